#pragma once

// What a control drew, read off a grabbed frame: whether an icon or a mark is there in its ink.
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvane::testing {

/// The item's own box in scene coordinates.
inline QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// `color` (straight alpha) laid over the opaque `ground`, as the renderer blends a fill on a page.
inline QColor blended(const QColor& color, const QColor& ground) {
    const double a = color.alphaF();
    return QColor::fromRgbF(color.redF() * a + ground.redF() * (1 - a), color.greenF() * a + ground.greenF() * (1 - a),
                            color.blueF() * a + ground.blueF() * (1 - a));
}

/// The largest difference of one colour channel (0 to 255).
inline int channelDistance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

/// Whether something is drawn in `ink` over `ground` in `area` (scene coordinates): the pixel farthest
/// from the ground lies on the way from the ground to the ink, at least 60 % of it (the pixels of a
/// thin stroke are blends of the two).
inline bool drawnIn(const QImage& frame, QRectF area, const QColor& ground, const QColor& ink) {
    QColor best = ground;
    for (int y = static_cast<int>(area.top()); y < static_cast<int>(area.bottom()); ++y) {
        for (int x = static_cast<int>(area.left()); x < static_cast<int>(area.right()); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (channelDistance(c, ground) > channelDistance(best, ground)) {
                best = c;
            }
        }
    }
    const double way[3] = {double(ink.red() - ground.red()), double(ink.green() - ground.green()),
                           double(ink.blue() - ground.blue())};
    const double got[3] = {double(best.red() - ground.red()), double(best.green() - ground.green()),
                           double(best.blue() - ground.blue())};
    const double length = way[0] * way[0] + way[1] * way[1] + way[2] * way[2];
    if (length == 0) {
        return false;
    }
    const double share = (way[0] * got[0] + way[1] * got[1] + way[2] * got[2]) / length;
    double off = 0;
    for (int i = 0; i < 3; ++i) {
        off = std::max(off, std::abs(got[i] - share * way[i]));
    }
    return share >= 0.6 && off <= 16;
}

/// Whether nothing but `ground` is in `area` (scene coordinates).
inline bool emptyIn(const QImage& frame, QRectF area, const QColor& ground) {
    for (int y = static_cast<int>(area.top()); y < static_cast<int>(area.bottom()); ++y) {
        for (int x = static_cast<int>(area.left()); x < static_cast<int>(area.right()); ++x) {
            if (channelDistance(frame.pixelColor(x, y), ground) > 1) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace corvane::testing
