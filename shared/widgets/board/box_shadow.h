#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <functional>

namespace corvane::board {

/// One box shadow: a colour, an offset, a blur radius (its sigma is `blurSigmaOfRadius`) and a
/// spread that grows the shape before it is blurred.
struct BoxShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0.0;
    double spread = 0.0;
};

/// Paints the shadow of a shape that `shapeGrownBy` gives for a spread in pixels.
void paintBoxShadow(QPainter& canvas, const BoxShadow& shadow,
                    const std::function<QPainterPath(double)>& shapeGrownBy);

/// A circle about `center`, grown by the spread.
std::function<QPainterPath(double)> circleShape(QPointF center, double radius);
/// A rounded rectangle, grown by the spread (corners too).
std::function<QPainterPath(double)> roundedRectShape(QRectF rect, double radius);

/// The theme's selected-item shadows in the accent: a 1-px spread at alpha 0.55 and a blur-20 glow
/// at alpha 0.14.
void paintSelectedShadows(QPainter& canvas, const QColor& accent,
                          const std::function<QPainterPath(double)>& shape);

}  // namespace corvane::board
