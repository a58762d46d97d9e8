#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSize>
#include <QString>
#include <unordered_set>
#include <vector>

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

/// The kit icon a button of the app's style shows, empty without one.
inline QString buttonIcon(QQuickItem* button) {
    QQuickItem* icon = findItem(button, QStringLiteral("button-icon"), true);
    return icon != nullptr ? icon->property("name").toString() : QString();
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

/// Whether `unsettled` holds for no object of the window's tree (popups and delegates included).
inline bool noneUnsettled(QQuickWindow& window, bool (*unsettled)(const QObject&)) {
    std::unordered_set<const QObject*> seen;
    std::vector<QObject*> open{window.contentItem()};
    while (!open.empty()) {
        QObject* object = open.back();
        open.pop_back();
        if (object == nullptr || !seen.insert(object).second) {
            continue;
        }
        if (unsettled(*object)) {
            return false;
        }
        for (QObject* child : object->children()) {
            open.push_back(child);
        }
        // Delegates and popups' items are items of the tree, not always QObject children.
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            for (QQuickItem* child : item->childItems()) {
                open.push_back(child);
            }
        }
    }
    return true;
}

/// Whether a popup is in its opening or closing transition: shown but not yet `opened`, or the
/// reverse.
inline bool popupMoving(const QObject& object) {
    return object.inherits("QQuickPopup") &&
           object.property("visible").toBool() != object.property("opened").toBool();
}

/// Whether no popup of the window is in its opening or closing transition (`popupMoving`).
inline bool popupsSettled(QQuickWindow& window) {
    return noneUnsettled(window, popupMoving);
}

/// Whether the window has come to rest for a look at it: no popup in its opening or closing
/// transition, no state transition or finite top-level animation running, no stack view busy, no
/// image still loading and no item still painting its picture off the UI thread (a true `painting`
/// property). Looping animations (spinners, pulses) never end, so they are not waited for.
inline bool transitionsSettled(QQuickWindow& window) {
    return noneUnsettled(window, [](const QObject& object) {
        if (popupMoving(object) || object.property("painting").toBool()) {
            return true;
        }
        if (object.inherits("QQuickTransition") || object.inherits("QQuickAbstractAnimation")) {
            const bool topLevel =
                object.parent() == nullptr || !object.parent()->inherits("QQuickAbstractAnimation");
            return topLevel && object.property("running").toBool() && object.property("loops").toInt() != -1;
        }
        if (object.inherits("QQuickStackView")) {
            return object.property("busy").toBool();
        }
        if (object.inherits("QQuickImageBase")) {
            return object.property("status").toInt() == 2;  // Image.Loading
        }
        return false;
    });
}

}  // namespace corvane::testing
