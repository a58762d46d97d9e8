#include "shared/widgets/safe_area.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>

#include "shared/theme/ui_adapter_object.h"

namespace corvane::widgets {

SafeAreaAttached::SafeAreaAttached(QObject* parent)
    : QObject(parent), _item(qobject_cast<QQuickItem*>(parent)), _moves(this, [this] { refresh(); }) {
    _moves.watch(_item);
    refresh();
}

UiAdapterObject* SafeAreaAttached::adapter() {
    if (!_adapter && _item) {
        if (QQmlEngine* engine = qmlEngine(_item)) {
            _adapter = engine->singletonInstance<UiAdapterObject*>(qmlTypeId("Corvane.Theme", 1, 0, "AppUi"));
            if (_adapter) {
                connect(_adapter, &UiAdapterObject::safeAreaChanged, this, &SafeAreaAttached::refresh);
            }
        }
    }
    return _adapter;
}

void SafeAreaAttached::refresh() {
    Reach next;
    QQuickWindow* window = _item ? _item->window() : nullptr;
    if (UiAdapterObject* ui = adapter(); ui && window) {
        const QRectF box = _item->mapRectToScene(QRectF(0, 0, _item->width(), _item->height()));
        next.top = std::max<qreal>(0, ui->safeAreaTop() - box.top());
        next.bottom = std::max<qreal>(0, ui->safeAreaBottom() - (window->height() - box.bottom()));
        next.left = std::max<qreal>(0, ui->safeAreaLeft() - box.left());
        next.right = std::max<qreal>(0, ui->safeAreaRight() - (window->width() - box.right()));
    }
    if (!(next == _reach)) {
        _reach = next;
        Q_EMIT changed();
    }
}

}  // namespace corvane::widgets
