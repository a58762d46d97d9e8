/*
 * Works out how far the safe-area insets reach into the item it is attached to, for each edge.
 * Moves of the item lead to a queued refresh, inset changes to an immediate one; both compare the
 * new reach with the stored one and signal the edges that differ.
 */
#include "shared/widgets/safe_area.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>

#include "shared/theme/ui_adapter_object.h"

namespace corvane::widgets {

SafeAreaAttached::SafeAreaAttached(QObject* parent)
    : QObject(parent), _item(qobject_cast<QQuickItem*>(parent)), _moves(this, [this] { refreshLater(); }) {
    _moves.watch(_item);
    _reach = reach();
}

UiAdapterObject* SafeAreaAttached::adapter() const {
    if (!_adapter && _item) {
        if (QQmlEngine* engine = qmlEngine(_item)) {
            _adapter = engine->singletonInstance<UiAdapterObject*>(qmlTypeId("Corvane.Theme", 1, 0, "AppUi"));
            if (_adapter) {
                // Found on the first read, which may come before the item has its engine.
                auto* self = const_cast<SafeAreaAttached*>(this);
                // Connected just once, as the adapter is kept after it is found.
                connect(_adapter, &UiAdapterObject::safeAreaChanged, self, &SafeAreaAttached::refresh);
            }
        }
    }
    return _adapter;
}

SafeAreaAttached::Reach SafeAreaAttached::reach() const {
    Reach reach;
    QQuickWindow* window = _item ? _item->window() : nullptr;
    if (UiAdapterObject* ui = adapter(); ui && window) {
        // Insets are measured from the window's edges, so the item's box is taken in scene
        // coordinates. A top inset of 48 reaches 18 into an item that starts at 30, and 0 into one
        // that starts at 60.
        const QRectF box = _item->mapRectToScene(QRectF(0, 0, _item->width(), _item->height()));
        reach.top = std::max<qreal>(0, ui->safeAreaTop() - box.top());
        reach.bottom = std::max<qreal>(0, ui->safeAreaBottom() - (window->height() - box.bottom()));
        reach.left = std::max<qreal>(0, ui->safeAreaLeft() - box.left());
        reach.right = std::max<qreal>(0, ui->safeAreaRight() - (window->width() - box.right()));
    }
    return reach;
}

void SafeAreaAttached::refreshLater() {
    // Several moves before the queued call runs share one refresh.
    if (_refreshPending) {
        return;
    }
    _refreshPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so a move caused by the refresh's own signals queues another one.
            _refreshPending = false;
            refresh();
        },
        Qt::QueuedConnection);
}

void SafeAreaAttached::refresh() {
    const Reach next = reach();
    const Reach was = _reach;
    // All four edges are stored before the first signal, so a handler of `topChanged` already
    // reads the new values of the others.
    _reach = next;
    if (next.top != was.top) {
        Q_EMIT topChanged();
    }
    if (next.bottom != was.bottom) {
        Q_EMIT bottomChanged();
    }
    if (next.left != was.left) {
        Q_EMIT leftChanged();
    }
    if (next.right != was.right) {
        Q_EMIT rightChanged();
    }
}

}  // namespace corvane::widgets
