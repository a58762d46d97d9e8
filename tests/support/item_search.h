#pragma once

#include <QQuickItem>
#include <QRectF>
#include <QSize>
#include <QString>

namespace corvane::testing {

/// The first item of that name in the visual tree below `item` (delegates are not QObject children
/// of their view); with `visibleOnly`, hidden branches are skipped.
inline QQuickItem* findItem(QQuickItem* item, const QString& name, bool visibleOnly = false) {
    if (item == nullptr || (visibleOnly && !item->isVisible())) {
        return nullptr;
    }
    if (item->objectName() == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name, visibleOnly)) {
            return found;
        }
    }
    return nullptr;
}

/// Whether `item` lies wholly inside a window of `window` size and inside every clipping ancestor
/// (a scrolled row, a list, a sheet), where a pointer reaches all of it.
inline bool shownWhole(const QQuickItem* item, QSize window) {
    if (item == nullptr) {
        return false;
    }
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QRectF seen(QPointF(0, 0), QSizeF(window));
    for (const QQuickItem* above = item->parentItem(); above != nullptr; above = above->parentItem()) {
        if (above->clip()) {
            seen &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
        }
    }
    return seen.contains(box.adjusted(1, 1, -1, -1));
}

}  // namespace corvane::testing
