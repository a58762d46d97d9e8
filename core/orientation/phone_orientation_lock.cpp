/*
 * Holds a wish for certain screen orientations while the item is visible in a window of phone
 * size. Window changes, resizes and visibility changes all lead to syncHold, which compares the
 * present state with _holding and adds or removes the wish in the shared PhoneOrientationScope.
 */
#include "core/orientation/phone_orientation_lock.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml>

// Written by the QML module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Orientation();

namespace corvane {

PhoneOrientationLock::PhoneOrientationLock(std::vector<DeviceOrientation> orientations, QQuickItem* parent)
    : QQuickItem(parent), _orientations(std::move(orientations)) {
    // Back in the foreground the platform is told again: it may have forgotten the wish.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && _holding) {
            PhoneOrientationScope::instance().apply();
        }
    });
}

PhoneOrientationLock::~PhoneOrientationLock() {
    // The wish is registered under this object's pointer, so it has to be withdrawn before the
    // object is gone.
    if (_holding) {
        PhoneOrientationScope::instance().remove(this);
    }
}

void PhoneOrientationLock::setOrientations(std::vector<DeviceOrientation> orientations) {
    _orientations = std::move(orientations);
    // While nothing is held, the new list just waits in _orientations until syncHold next adds it.
    if (_holding) {
        PhoneOrientationScope::instance().add(this, _orientations);
    }
}

void PhoneOrientationLock::componentComplete() {
    QQuickItem::componentComplete();
    watchWindow(window());
}

void PhoneOrientationLock::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // Scene changes before completion are skipped because componentComplete starts the first watch
    // itself.
    if (change == ItemSceneChange && isComponentComplete()) {
        watchWindow(value.window);
    }
    // A screen kept alive behind another (a branch left for another tab) is not shown: its wish
    // goes until it shows again.
    if (change == ItemVisibleHasChanged && isComponentComplete()) {
        syncHold();
    }
}

void PhoneOrientationLock::watchWindow(QQuickWindow* window) {
    // Without this, a window the item has left would go on triggering syncHold on resize. On the
    // first call the handles are empty and disconnecting does nothing.
    disconnect(_widthWatch);
    disconnect(_heightWatch);
    if (window != nullptr) {
        _widthWatch = connect(window, &QWindow::widthChanged, this, &PhoneOrientationLock::syncHold);
        _heightWatch = connect(window, &QWindow::heightChanged, this, &PhoneOrientationLock::syncHold);
    }
    syncHold();
}

void PhoneOrientationLock::syncHold() {
    QQuickWindow* current = window();
    const bool shownOnPhone =
        current != nullptr && isVisible() &&
        AppUiAdapter::formFactorFor(currentTargetPlatform(), {static_cast<double>(current->width()),
                                                              static_cast<double>(current->height())}) ==
            AppFormFactor::phone;
    // Acting only on a change pairs each start of a hold with one removal, however many resize
    // signals arrive. The flag is set before the signal, so its handlers already see the new
    // state.
    if (shownOnPhone && !_holding) {
        _holding = true;
        PhoneOrientationScope::instance().add(this, _orientations);
        Q_EMIT holdingChanged();
    } else if (!shownOnPhone && _holding) {
        _holding = false;
        PhoneOrientationScope::instance().remove(this);
        Q_EMIT holdingChanged();
    }
}

void registerOrientationQmlTypes() {
    // The initializer of a local static runs once, so repeated calls do not register the types
    // again.
    static const bool registered = [] {
        qml_register_types_Corvane_Orientation();
        return true;
    }();
    (void)registered;
}

}  // namespace corvane

#include "moc_phone_orientation_lock.cpp"
