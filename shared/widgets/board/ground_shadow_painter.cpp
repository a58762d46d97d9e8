/*
 * Paints soft ground shadows and white chevrons, from ready-made shapes if they are set and
 * otherwise from shapes worked out of the projection and subjects. Shapes wholly outside the
 * painter's clip are skipped, which saves their blur.
 */
#include "shared/widgets/board/ground_shadow_painter.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "shared/widgets/board/painting/image_blur.h"
#include "shared/widgets/board/painting/qt_paint.h"

namespace corvane::board {

// Must cover everything `paint` draws for the shape, or a shadow would be cut at a clip's edge.
// With sigma 2 the outline grows by 6 + 2 = 8 on each side. A shape with neither part gives an
// empty rectangle.
QRectF BoardGroundShadowPainter::extentOf(const GroundShadowShape& shape) {
    QRectF extent;
    if (shape.outline) {
        // The blur's layer reaches three sigmas and a pixel past the outline.
        const double reach = std::ceil(3.0 * shape.sigma) + 2.0;
        extent = tactics::toQPolygon(*shape.outline).boundingRect().adjusted(-reach, -reach, reach, reach);
    }
    if (shape.chevron) {
        // Half the pen's width lies outside the line, plus one pixel for smoothing: a width of 3
        // gives 2.5. Round joins add no longer spike at the tip.
        const double half = shape.chevronWidth / 2.0 + 1.0;
        extent |= tactics::toQPolygon(*shape.chevron).boundingRect().adjusted(-half, -half, half, half);
    }
    return extent;
}

void BoardGroundShadowPainter::paint(QPainter& canvas, QSizeF size) const {
    if (size.isEmpty() || (!_shapes && !_projection)) {
        return;
    }
    // Ready-made shapes win over the projection. This vector owns the computed ones, so it must
    // outlive the reference below; the early return ensures that a projection exists when it is
    // needed.
    const std::vector<GroundShadowShape> worked =
        _shapes ? std::vector<GroundShadowShape>{}
                : groundShadowShapes(*_projection, _pitchWidthM, _pitchLengthM, _subjects, size.width(),
                                     size.height());
    const std::vector<GroundShadowShape>& shapes = _shapes ? *_shapes : worked;
    // Without a clip there is nothing to test against, so every shape is drawn.
    const std::optional<QRectF> clip =
        canvas.hasClipping() ? std::optional(canvas.clipBoundingRect()) : std::nullopt;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    for (const GroundShadowShape& shape : shapes) {
        if (clip && !extentOf(shape).intersects(*clip)) {
            continue;
        }
        if (shape.outline) {
            QPainterPath outline;
            outline.addPolygon(tactics::toQPolygon(*shape.outline));
            outline.closeSubpath();
            QColor black(Qt::black);
            black.setAlphaF(static_cast<float>(shape.alpha));
            tactics::paintBlurred(canvas, outline.boundingRect(), shape.sigma,
                                  [&](QPainter& layer) { layer.fillPath(outline, black); });
        }
        if (shape.chevron) {
            QPainterPath vee;
            // The middle point is the tip, and the path stays open so that only two strokes
            // appear.
            vee.moveTo(tactics::toQPoint((*shape.chevron)[0]));
            vee.lineTo(tactics::toQPoint((*shape.chevron)[1]));
            vee.lineTo(tactics::toQPoint((*shape.chevron)[2]));
            QColor white(Qt::white);
            white.setAlphaF(0.7f);
            canvas.strokePath(vee,
                              QPen(white, shape.chevronWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    }
    canvas.restore();
}

}  // namespace corvane::board
