/*
 * Watches the window of a scope item through an event filter and takes passive grabs away from
 * handlers outside that scope. A press made while active is delivered by the filter itself, so the
 * grabs it creates can be cancelled at once; later moves and releases are cleared first and then
 * delivered as usual. `_followed` links the two stages: it holds the pressed points whose grabs
 * are to be checked, and is emptied when the window changes.
 */
#include "shared/widgets/modal_pointer_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>

namespace corvane::widgets {

namespace {

/// The item a pointer handler belongs to.
QQuickItem* itemOf(QObject* grabber) {
    if (auto* item = qobject_cast<QQuickItem*>(grabber)) {
        return item;
    }
    // A pointer handler is no item itself; its `parent` property names the item it serves. The
    // walk up the QObject parents below is the fallback when that property gives none.
    if (auto* item = grabber->property("parent").value<QQuickItem*>()) {
        return item;
    }
    for (QObject* above = grabber->parent(); above != nullptr; above = above->parent()) {
        if (auto* item = qobject_cast<QQuickItem*>(above)) {
            return item;
        }
    }
    return nullptr;
}

bool isPointerEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

}  // namespace

ModalPointerGuard::ModalPointerGuard(QObject* parent) : QObject(parent) {}

ModalPointerGuard::~ModalPointerGuard() { watchWindow(nullptr); }

void ModalPointerGuard::setScope(QQuickItem* scope) {
    if (_scope == scope) {
        return;
    }
    // The former scope must stop reporting its window changes, or it could move the filter to a
    // window the new scope is not in.
    QObject::disconnect(_windowWatch);
    _scope = scope;
    if (scope != nullptr) {
        _windowWatch = connect(scope, &QQuickItem::windowChanged, this, &ModalPointerGuard::watchWindow);
    }
    watchWindow(scope != nullptr ? scope->window() : nullptr);
    Q_EMIT scopeChanged();
}

void ModalPointerGuard::setActive(bool active) {
    if (_active == active) {
        return;
    }
    _active = active;
    Q_EMIT activeChanged();
}

void ModalPointerGuard::watchWindow(QQuickWindow* window) {
    if (_window == window) {
        return;
    }
    if (_window != nullptr) {
        _window->removeEventFilter(this);
    }
    // Points followed in the former window are forgotten, as their releases will not pass this
    // filter.
    _followed.clear();
    _window = window;
    if (window != nullptr) {
        window->installEventFilter(this);
    }
}

bool ModalPointerGuard::eventFilter(QObject* watched, QEvent* event) {
    // `sendEvent` below runs the window's event filters again; `_delivering` lets that nested pass
    // through instead of delivering the press without end.
    if (watched != _window || _delivering || !isPointerEvent(event->type())) {
        return false;
    }
    auto& pointer = static_cast<QPointerEvent&>(*event);
    // Point ids can repeat between devices, so the device id is part of the key.
    const qint64 device = pointer.pointingDevice() != nullptr ? pointer.pointingDevice()->systemId() : 0;
    if (pointer.isBeginEvent() && _active) {
        for (const QEventPoint& point : pointer.points()) {
            if (point.state() == QEventPoint::Pressed) {
                _followed.insert({device, point.id()});
            }
        }
        // The grabs a press gives are made as it is delivered: the press is delivered here, so they
        // are taken back before anything else runs, and a tap handler beneath never counts a hold.
        const QPointer<ModalPointerGuard> self(this);
        _delivering = true;
        QCoreApplication::sendEvent(watched, event);
        // A handler of the press may have destroyed the guard; then no member may be touched. The
        // event still counts as handled, since it has been delivered.
        if (self.isNull()) {
            return true;
        }
        _delivering = false;
        dropForeignGrabs(pointer, device);
        return true;
    }
    dropForeignGrabs(pointer, device);
    for (const QEventPoint& point : pointer.points()) {
        // Removed after the grabs are dropped, because `dropForeignGrabs` skips points that are
        // not followed. A cancel ends all its points, whatever their state.
        if (point.state() == QEventPoint::Released || event->type() == QEvent::TouchCancel) {
            _followed.remove({device, point.id()});
        }
    }
    return false;
}

void ModalPointerGuard::dropForeignGrabs(QPointerEvent& event, qint64 device) {
    if (_followed.isEmpty()) {
        return;
    }
    for (const QEventPoint& point : event.points()) {
        if (!_followed.contains({device, point.id()})) {
            continue;
        }
        // `passiveGrabbers` returns a list by value, so removing a grabber inside the loop does
        // not disturb the iteration.
        for (const QPointer<QObject>& grabber : event.passiveGrabbers(point)) {
            if (grabber == nullptr) {
                continue;
            }
            QQuickItem* item = itemOf(grabber);
            // With the scope item destroyed, or a grabber without an item, the grab counts as
            // foreign.
            if (_scope == nullptr || item == nullptr || (item != _scope && !_scope->isAncestorOf(item))) {
                // Dropped quietly, a handler would stay pressed (a tap handler's hold timer runs on to
                // a long press); cancelled, it lets go as when another takes the point from it.
                if (const QPointingDevice* pointing = event.pointingDevice()) {
                    Q_EMIT pointing->grabChanged(grabber, QPointingDevice::CancelGrabPassive, &event, point);
                }
                event.removePassiveGrabber(point, grabber);
            }
        }
    }
}

}  // namespace corvane::widgets

#include "moc_modal_pointer_guard.cpp"
