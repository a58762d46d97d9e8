/*
 * Keeps the layout flags and the safe area that QML binds to in step with the window. A new window
 * or a new size leads to `refresh`, which computes the adapter and then the safe area, because the
 * latter depends on the former. Changed system insets or cutouts skip the adapter and go straight
 * to `resolveSafeArea`. The results are stored before their signals are emitted, so a handler that
 * reads back gets the new values.
 */
#include "shared/theme/ui_adapter_object.h"

#include <QRectF>
#include <vector>

namespace corvane {

UiAdapterObject::UiAdapterObject(QObject* parent) : QObject(parent) {
    refresh();
}

void UiAdapterObject::setWindow(QQuickWindow* window) {
    if (_window == window) {
        return;
    }
    if (_window) {
        // Drops all connections from the old window to this object; otherwise resizing a window no
        // longer in use would still trigger `refresh`.
        disconnect(_window, nullptr, this, nullptr);
    }
    _window = window;
    if (_window) {
        connect(_window, &QWindow::widthChanged, this, &UiAdapterObject::refresh);
        connect(_window, &QWindow::heightChanged, this, &UiAdapterObject::refresh);
    }
    Q_EMIT windowChanged();
    refresh();
}

void UiAdapterObject::refresh() {
    // Without a window a size of 1280 by 800 stands in, so the flags have usable values from the
    // constructor on.
    const LogicalSize size = _window ? LogicalSize{static_cast<double>(_window->width()),
                                                   static_cast<double>(_window->height())}
                                     : LogicalSize{1280, 800};
    const AppUiAdapter next = AppUiAdapter::from(currentTargetPlatform(), size);
    // With no window this is false even for an equal adapter, so `changed` is then emitted on each
    // call.
    const bool same = next == _adapter && _window;
    _adapter = next;
    if (!same) {
        Q_EMIT changed();
    }
    resolveSafeArea();  // a cutout's side depends on the width too
}

// The member pointer selects the side, so the four setters share one check:
// `setSystemInsetLeft(44)` compares and writes `_system.left` only. Setting an equal value emits
// nothing.
void UiAdapterObject::setSystemInset(double EdgeInsets::*side, qreal inset) {
    if (inset != _system.*side) {
        _system.*side = inset;
        Q_EMIT systemInsetsChanged();
        resolveSafeArea();
    }
}

void UiAdapterObject::setSystemInsetLeft(qreal inset) {
    setSystemInset(&EdgeInsets::left, inset);
}

void UiAdapterObject::setSystemInsetRight(qreal inset) {
    setSystemInset(&EdgeInsets::right, inset);
}

void UiAdapterObject::setSystemInsetTop(qreal inset) {
    setSystemInset(&EdgeInsets::top, inset);
}

void UiAdapterObject::setSystemInsetBottom(qreal inset) {
    setSystemInset(&EdgeInsets::bottom, inset);
}

void UiAdapterObject::setCutouts(const QVariantList& cutouts) {
    if (cutouts != _cutouts) {
        _cutouts = cutouts;
        Q_EMIT systemInsetsChanged();
        resolveSafeArea();
    }
}

void UiAdapterObject::resolveSafeArea() {
    EdgeInsets next = _system;
    if (_adapter.usePhoneLandscapeChrome()) {
        std::vector<DisplayFeature> features;
        for (const QVariant& cutout : _cutouts) {
            const QRectF rect = cutout.toRectF();
            features.push_back({DisplayFeature::Kind::cutout, rect.left(), rect.top(), rect.right(), rect.bottom()});
        }
        const LogicalSize size = _window ? LogicalSize{static_cast<double>(_window->width()),
                                                       static_cast<double>(_window->height())}
                                         : LogicalSize{0, 0};
        // The system reports one set of insets here; it stands for both padding and view padding.
        next = PhoneLandscapeInsets::resolve(features, _system, size, _system).viewPadding;
    }
    // Notifies only on a real difference, so resizing with unchanged insets does not make pages
    // lay out again.
    if (!(next == _safeArea)) {
        _safeArea = next;
        Q_EMIT safeAreaChanged();
    }
}

QString UiAdapterObject::widthClass() const {
    switch (_adapter.widthClass) {
        case LayoutWidthClass::compact:
            return QStringLiteral("compact");
        case LayoutWidthClass::medium:
            return QStringLiteral("medium");
        case LayoutWidthClass::expanded:
            break;
    }
    return QStringLiteral("expanded");
}

QString UiAdapterObject::formFactor() const {
    switch (_adapter.formFactor) {
        case AppFormFactor::phone:
            return QStringLiteral("phone");
        case AppFormFactor::tablet:
            return QStringLiteral("tablet");
        case AppFormFactor::desktop:
            break;
    }
    return QStringLiteral("desktop");
}

}  // namespace corvane

#include "moc_ui_adapter_object.cpp"
