#pragma once

// What a coach would call a broken layout, read off the item tree of a window: texts painted over
// one another, controls that lie outside the window or under the system's insets where nothing
// scrolls them into sight, and texts cut short.
#include <QColor>
#include <QMarginsF>
#include <QQuickItem>
#include <QRectF>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

namespace corvane::testing {

namespace detail {

/// Whether the item and every item above it are shown and not fully transparent.
inline bool painted(const QQuickItem* item) {
    for (const QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0.01) {
            return false;
        }
    }
    return true;
}

/// The part of `box` (scene coordinates) that the clipping items above `item` and the window leave.
inline QRectF seenPart(const QQuickItem* item, QRectF box, QSize window) {
    box &= QRectF(QPointF(0, 0), QSizeF(window));
    for (const QQuickItem* above = item->parentItem(); above != nullptr; above = above->parentItem()) {
        if (above->clip()) {
            box &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
        }
    }
    return box;
}

/// Whether a view above the item can scroll it into sight.
inline bool scrolls(const QQuickItem* item) {
    for (const QQuickItem* above = item->parentItem(); above != nullptr; above = above->parentItem()) {
        if (above->inherits("QQuickFlickable") &&
            (above->property("contentHeight").toReal() > above->height() + 1 ||
             above->property("contentWidth").toReal() > above->width() + 1)) {
            return true;
        }
    }
    return false;
}

/// The box of `contentWidth` by `contentHeight` that a text item's alignment places its glyphs in,
/// in its own coordinates.
inline QRectF alignedBox(const QQuickItem* text, qreal contentWidth, qreal contentHeight) {
    const int h = text->property("horizontalAlignment").toInt();
    const int v = text->property("verticalAlignment").toInt();
    const qreal x = (h & Qt::AlignRight) ? text->width() - contentWidth
                    : (h & Qt::AlignHCenter) ? (text->width() - contentWidth) / 2
                                            : 0;
    const qreal y = (v & Qt::AlignBottom) ? text->height() - contentHeight
                    : (v & Qt::AlignVCenter) ? (text->height() - contentHeight) / 2
                                            : 0;
    return {x, y, contentWidth, contentHeight};
}

/// The box a text item paints its glyphs in, from its alignment and its content size within its
/// own, in its own coordinates.
inline QRectF ownGlyphBox(const QQuickItem* text) {
    return alignedBox(text, std::min(text->property("contentWidth").toReal(), text->width()),
                      std::min(text->property("contentHeight").toReal(), text->height()));
}

/// `ownGlyphBox` in scene coordinates.
inline QRectF glyphBox(const QQuickItem* text) { return text->mapRectToScene(ownGlyphBox(text)); }

/// The box a text item paints its glyphs in, in its own coordinates: a text that neither elides nor
/// wraps paints past its own width, and a field shows the part its own width leaves.
inline QRectF paintedBox(const QQuickItem* text) {
    return text->inherits("QQuickTextInput")
               ? ownGlyphBox(text)
               : alignedBox(text, text->property("contentWidth").toReal(), text->property("contentHeight").toReal());
}

/// Whether an item that clips, the text itself or one above it, hides part of what the text paints
/// where scrolling cannot show it: up to the first view above the text, the text must lie inside
/// every item that clips, and inside that view's content when the view clips, within a viewport's
/// size. Above that view the text moves with its scrolling, so the items there are not asked; a
/// sliding title is never cut.
inline bool clipped(const QQuickItem* text) {
    const QRectF box = paintedBox(text);
    const auto inside = [](const QRectF& inner, const QRectF& outer) {
        return outer.adjusted(-1, -1, 1, 1).contains(inner);
    };
    if (text->clip() && !inside(box, QRectF(0, 0, text->width(), text->height()))) {
        return true;
    }
    for (const QQuickItem* above = text->parentItem(); above != nullptr; above = above->parentItem()) {
        // A sliding title shows all of itself in turn.
        if (above->objectName() == QLatin1String("marquee-offset")) {
            return false;
        }
        if (above->inherits("QQuickFlickable")) {
            // A list or grid view's origin and content size are estimates of the rows it has not
            // made, so only a plain view's content tells what scrolling reaches.
            const auto* content = above->property("contentItem").value<QQuickItem*>();
            if (!above->clip() || above->inherits("QQuickItemView") || content == nullptr ||
                !content->isAncestorOf(text)) {
                return false;
            }
            const QRectF shown = text->mapRectToItem(content, box);
            const QRectF reach(above->property("originX").toReal(), above->property("originY").toReal(),
                               std::max(above->property("contentWidth").toReal(), above->width()),
                               std::max(above->property("contentHeight").toReal(), above->height()));
            return !inside(shown, reach) || shown.width() > above->width() + 1 ||
                   shown.height() > above->height() + 1;
        }
        if (above->clip() && !inside(text->mapRectToItem(above, box), QRectF(0, 0, above->width(), above->height()))) {
            return true;
        }
    }
    return false;
}

/// The shown items under `root` in the order they are painted: an item before its children (after
/// those stacked below zero), the children by their stacking order (z, then their order).
inline void paintOrder(QQuickItem* root, std::vector<QQuickItem*>& order) {
    if (!root->isVisible() || root->opacity() <= 0.01) {
        return;
    }
    QList<QQuickItem*> children = root->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    // Children stacked below zero are painted under their parent.
    bool placed = false;
    for (QQuickItem* child : children) {
        if (!placed && child->z() >= 0) {
            order.push_back(root);
            placed = true;
        }
        paintOrder(child, order);
    }
    if (!placed) {
        order.push_back(root);
    }
}

/// Whether an item painted after `item` in `order` (a panel, a card) hides the middle of its box
/// behind a fill of at least `least` cover (60 % unless told).
inline bool covered(const QQuickItem* item, const std::vector<QQuickItem*>& order, qreal least = 0.6) {
    const auto at = std::find(order.begin(), order.end(), item);
    if (at == order.end()) {
        return false;
    }
    const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (auto later = at + 1; later != order.end(); ++later) {
        const QQuickItem* over = *later;
        if (item->isAncestorOf(over) || !over->inherits("QQuickRectangle") ||
            !over->mapRectToScene(QRectF(0, 0, over->width(), over->height())).contains(middle)) {
            continue;
        }
        qreal cover = over->property("color").value<QColor>().alphaF();
        for (const QQuickItem* above = over; above != nullptr; above = above->parentItem()) {
            cover *= above->opacity();
        }
        if (cover >= least && painted(over) &&
            !seenPart(over, over->mapRectToScene(QRectF(0, 0, over->width(), over->height())), QSize(1 << 16, 1 << 16))
                 .isEmpty()) {
            return true;
        }
    }
    return false;
}

inline void collect(QQuickItem* item, std::vector<QQuickItem*>& texts, std::vector<QQuickItem*>& controls) {
    if (!item->isVisible()) {
        return;
    }
    if ((item->inherits("QQuickText") || item->inherits("QQuickTextInput")) &&
        !item->property("text").toString().trimmed().isEmpty() && painted(item)) {
        texts.push_back(item);
    }
    if ((item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput")) && item->isEnabled() &&
        item->width() > 0 && painted(item)) {
        controls.push_back(item);
    }
    for (QQuickItem* child : item->childItems()) {
        collect(child, texts, controls);
    }
}

inline std::string nameOf(const QQuickItem* item) {
    const QString text = item->property("text").toString().left(24);
    // A QML type's class name carries a number that changes from run to run.
    std::string name = item->objectName().isEmpty()
                           ? QString::fromLatin1(item->metaObject()->className())
                                 .remove(QRegularExpression(QStringLiteral("_QML(TYPE)?_[0-9]+$")))
                                 .toStdString()
                           : item->objectName().toStdString();
    // An unnamed item is told by the nearest named item above it.
    if (item->objectName().isEmpty()) {
        for (const QQuickItem* above = item->parentItem(); above != nullptr; above = above->parentItem()) {
            if (!above->objectName().isEmpty()) {
                name += " in " + above->objectName().toStdString();
                break;
            }
        }
    }
    return name + (text.isEmpty() ? "" : " \"" + text.toStdString() + "\"");
}

}  // namespace detail

/// The faults of the layout under `root` in a window of `window`: each pair of texts whose glyphs
/// overlap by more than 2 pixels both ways, and each enabled control (button or field) not whole
/// inside the window and the views it stands in, unless one of those views scrolls.
inline std::vector<std::string> layoutFaults(QQuickItem* root, QSize window) {
    std::vector<QQuickItem*> texts;
    std::vector<QQuickItem*> controls;
    detail::collect(root, texts, controls);
    std::vector<std::string> faults;
    std::vector<QRectF> seen;
    seen.reserve(texts.size());
    for (QQuickItem* text : texts) {
        seen.push_back(detail::seenPart(text, detail::glyphBox(text), window));
    }
    // A text behind a panel or a modal's scrim is not read together with the texts over it.
    std::vector<QQuickItem*> order;
    detail::paintOrder(root, order);
    std::vector<bool> behind;
    behind.reserve(texts.size());
    for (QQuickItem* text : texts) {
        behind.push_back(detail::covered(text, order, 0.4));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF both = seen[i] & seen[j];
            if (both.width() > 2 && both.height() > 2 && !behind[i] && !behind[j] && !texts[i]->isAncestorOf(texts[j]) &&
                !texts[j]->isAncestorOf(texts[i])) {
                faults.push_back("overlap: " + detail::nameOf(texts[i]) + " / " + detail::nameOf(texts[j]));
            }
        }
    }
    for (QQuickItem* control : controls) {
        const QRectF box = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        if (!detail::seenPart(control, box, window).contains(box.adjusted(1, 1, -1, -1)) && !detail::scrolls(control)) {
            faults.push_back("out of reach: " + detail::nameOf(control));
        }
    }
    return faults;
}

/// The texts and controls under `root` that a coach cannot see whole in a window of `window` whose
/// edges the system covers by `insets` (a status bar, a notch, the home indicator): each text whose
/// glyphs or control whose box shows under an inset, or lies outside the window, unless a view above
/// it scrolls it into sight. Controls outside the window where nothing scrolls are `layoutFaults`'
/// "out of reach" already, so here they count only under an inset.
inline std::vector<std::string> insetFaults(QQuickItem* root, QSize window, QMarginsF insets) {
    std::vector<QQuickItem*> texts;
    std::vector<QQuickItem*> controls;
    detail::collect(root, texts, controls);
    const QRectF whole(QPointF(0, 0), QSizeF(window));
    const QRectF safe = whole.marginsRemoved(insets).adjusted(-1, -1, 1, 1);
    std::vector<std::string> faults;
    const auto check = [&](QQuickItem* item, const QRectF& box, bool text) {
        if (detail::scrolls(item)) {
            return;
        }
        // What the clips above leave of it, without the window's own edge.
        QRectF seen = box;
        for (const QQuickItem* above = item->parentItem(); above != nullptr; above = above->parentItem()) {
            if (above->clip()) {
                seen &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
            }
        }
        if (seen.isEmpty()) {
            return;
        }
        if (text && !whole.adjusted(-1, -1, 1, 1).contains(seen)) {
            faults.push_back("outside the window: " + detail::nameOf(item));
        } else if (!safe.contains(seen & whole)) {
            faults.push_back("under an inset: " + detail::nameOf(item));
        }
    };
    for (QQuickItem* text : texts) {
        check(text, detail::glyphBox(text), true);
    }
    for (QQuickItem* control : controls) {
        check(control, control->mapRectToScene(QRectF(0, 0, control->width(), control->height())), false);
    }
    return faults;
}

/// The painted texts under `root` that are cut (elided, left with fewer lines than they need, or
/// running out of an item that clips them where no scrolling shows the rest), each named as in
/// `layoutFaults`, except those whose object name is in `mayCut` (texts the screen allows to end
/// with an ellipsis, such as a user's name in a narrow tile).
inline std::vector<std::string> cutTexts(QQuickItem* root, const std::vector<QString>& mayCut = {}) {
    std::vector<QQuickItem*> texts;
    std::vector<QQuickItem*> controls;
    detail::collect(root, texts, controls);
    std::vector<std::string> cut;
    for (QQuickItem* text : texts) {
        if ((text->property("truncated").toBool() || detail::clipped(text)) &&
            std::find(mayCut.begin(), mayCut.end(), text->objectName()) == mayCut.end()) {
            cut.push_back(detail::nameOf(text));
        }
    }
    return cut;
}

}  // namespace corvane::testing
