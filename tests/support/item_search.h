#pragma once

#include <QQuickItem>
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

}  // namespace corvane::testing
