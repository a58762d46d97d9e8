/*
 * Turns an arrow's computed geometry into painter calls. The paths are converted to Qt's form
 * once, then the layers from illustrationStrokeLayers are drawn in their order, so later ones
 * cover earlier ones. Path strokes go through strokeWide, and the shadow does so inside a blurred
 * layer. The canvas gets its own state back at the end.
 */
#include "features/tactics/presentation/painting/stroke_painter.h"

#include <QPen>

#include "shared/widgets/board/painting/image_blur.h"
#include "shared/widgets/board/painting/qt_paint.h"
#include "shared/widgets/board/painting/wide_stroke.h"

namespace corvane::tactics {
namespace {

// Round leaves the switch instead of returning, so the last line also serves as the result for a
// value outside the enum.
Qt::PenCapStyle toQtCap(StrokeCap cap) {
    switch (cap) {
        case StrokeCap::butt:
            return Qt::FlatCap;
        case StrokeCap::square:
            return Qt::SquareCap;
        case StrokeCap::round:
            break;
    }
    return Qt::RoundCap;
}

QPen penOf(const IllustrationLayer& layer) {
    QPen pen(toQColor(layer.strokeColor), layer.strokeWidth);
    pen.setCapStyle(toQtCap(layer.cap));
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void strokePath(QPainter& canvas, const QPainterPath& path, const IllustrationLayer& layer) {
    strokeWide(canvas, path, penOf(layer));
}

// Outline first, then the fill over its inner half, as the dot and the head are drawn.
void outlineAndFill(QPainter& canvas, const QPainterPath& shape, const IllustrationLayer& layer) {
    strokePath(canvas, shape, layer);
    // strokeWide leaves its pen set and the brush empty, so both are set again before the fill.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(toQColor(layer.fillColor));
    canvas.drawPath(shape);
}

}  // namespace

// Contours are not closed explicitly: one counts as closed only if its last segment ends at its
// start.
QPainterPath toQPainterPath(const VectorPath& path) {
    QPainterPath painted;
    for (const PathContour& contour : path.contours()) {
        painted.moveTo(toQPoint(contour.start));
        for (const PathSegment& segment : contour.segments) {
            if (segment.kind == PathSegment::Kind::line) {
                painted.lineTo(toQPoint(segment.to));
            } else {
                painted.cubicTo(toQPoint(segment.control1), toQPoint(segment.control2), toQPoint(segment.to));
            }
        }
    }
    return painted;
}

void paintIllustrationStroke(QPainter& canvas, const IllustrationStroke& stroke, const VectorPath* shadowPath,
                             const StrokeRender& render) {
    IllustrationStroke effective = stroke;
    // The flag follows the pointer because the shadow case below dereferences it without a check.
    effective.hasShadow = shadowPath != nullptr;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath path = toQPainterPath(render.path);
    const QPainterPath styled = toQPainterPath(render.styledPath);
    for (const IllustrationLayer& layer : illustrationStrokeLayers(effective, render)) {
        switch (layer.shape) {
            case IllustrationLayer::Shape::shadowPath: {
                const QPainterPath shadow = toQPainterPath(*shadowPath);
                // The bounding box covers the bare path, while the stroke reaches half its width
                // to each side: a width of 6 adds 3. The blur's own spread is left to
                // paintBlurred.
                const double spread = layer.strokeWidth / 2;
                paintBlurred(canvas, shadow.boundingRect().adjusted(-spread, -spread, spread, spread), layer.blurSigma,
                             [&](QPainter& painter) { strokePath(painter, shadow, layer); });
                break;
            }
            case IllustrationLayer::Shape::path:
                strokePath(canvas, path, layer);
                break;
            case IllustrationLayer::Shape::styledPath:
                strokePath(canvas, styled, layer);
                break;
            case IllustrationLayer::Shape::originDot: {
                const QPointF centre = toQPoint(render.origin);
                // This works only with an opaque fill. With radius 5 and stroke width 2 the outer
                // disc reaches 6 and the fill hides it up to 5, leaving the same ring as a stroke
                // from 4 to 6 filled over. A translucent fill would let the whole outer disc show
                // through.
                if (qAlpha(layer.fillColor) == 255) {
                    // The outline's outer half and the fill within: two discs cost less than a stroke.
                    const double rim = layer.radius + layer.strokeWidth / 2;
                    canvas.setPen(Qt::NoPen);
                    canvas.setBrush(toQColor(layer.strokeColor));
                    canvas.drawEllipse(centre, rim, rim);
                    canvas.setBrush(toQColor(layer.fillColor));
                    canvas.drawEllipse(centre, layer.radius, layer.radius);
                } else {
                    QPainterPath dot;
                    dot.addEllipse(centre, layer.radius, layer.radius);
                    outlineAndFill(canvas, dot, layer);
                }
                break;
            }
            case IllustrationLayer::Shape::head: {
                QPainterPath head;
                head.addPolygon(toQPolygon(render.head));
                // Closing the contour makes the outline run along the last side too and gives that
                // corner a join instead of two caps.
                head.closeSubpath();
                outlineAndFill(canvas, head, layer);
                break;
            }
        }
    }
    canvas.restore();
}

}  // namespace corvane::tactics
