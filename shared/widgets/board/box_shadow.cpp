/*
 * Fills grown shapes as drop shadows, either sharp or blurred. A shape travels as a function from
 * spread to path, so one caller's shape can be asked for at several spreads, as the selected-item
 * pair does with 1 and 0.
 */
#include "shared/widgets/board/box_shadow.h"

#include "shared/widgets/board/jersey_painter.h"
#include "shared/widgets/board/painting/image_blur.h"

namespace corvane::board {

void paintBoxShadow(QPainter& canvas, const BoxShadow& shadow,
                    const std::function<QPainterPath(double)>& shapeGrownBy) {
    const QPainterPath shape = shapeGrownBy(shadow.spread).translated(shadow.offset);
    if (shadow.blurRadius <= 0) {
        canvas.fillPath(shape, shadow.color);
        return;
    }
    tactics::paintBlurred(canvas, shape.boundingRect(), blurSigmaOfRadius(shadow.blurRadius),
                          [&](QPainter& layer) { layer.fillPath(shape, shadow.color); });
}

std::function<QPainterPath(double)> circleShape(QPointF center, double radius) {
    // Centre and radius are captured by value, so the returned function can outlive this call.
    return [center, radius](double spread) {
        QPainterPath path;
        path.addEllipse(center, radius + spread, radius + spread);
        return path;
    };
}

std::function<QPainterPath(double)> roundedRectShape(QRectF rect, double radius) {
    return [rect, radius](double spread) {
        QPainterPath path;
        // A 100 × 40 box with radius 8 and spread 1 becomes 102 × 42 with radius 9, which keeps
        // the corners' centres in place.
        path.addRoundedRect(rect.adjusted(-spread, -spread, spread, spread), radius + spread,
                            radius + spread);
        return path;
    };
}

void paintSelectedShadows(QPainter& canvas, const QColor& accent,
                          const std::function<QPainterPath(double)>& shape) {
    QColor ring = accent;
    ring.setAlphaF(0.55);
    QColor glow = accent;
    glow.setAlphaF(0.14);
    paintBoxShadow(canvas, {ring, {}, 0.0, 1.0}, shape);
    paintBoxShadow(canvas, {glow, {}, 20.0, 0.0}, shape);
}

}  // namespace corvane::board
