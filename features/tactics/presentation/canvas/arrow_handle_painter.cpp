/*
 * Draws the grips of a selected arrow and reports the area they cover. Both functions take the
 * same marks: arrowHandleBounds unites a padded square round each point, while paintArrowHandles
 * draws stem, shadow and body for each mark in turn. The sizes below feed both, so a larger grip
 * must still fit the padding in the bounds.
 */
#include "features/tactics/presentation/canvas/arrow_handle_painter.h"

#include <QPainterPath>
#include <QPen>

#include "shared/widgets/board/box_shadow.h"

namespace corvane::tactics {

namespace {

constexpr double kEndpointDiameterPx = 17.0;
constexpr double kBendDiameterPx = 15.0;
constexpr double kKnobSidePx = 18.0;
constexpr double kKnobCornerPx = 4.0;
constexpr double kBorderPx = 2.0;
constexpr double kStemWidthPx = 2.0;
constexpr double kGroundDotRadiusPx = 3.2;

QRectF squareAbout(QPointF centre, double side) {
    return {centre.x() - side / 2.0, centre.y() - side / 2.0, side, side};
}

// The result builds the outline for a given spread, so one shape serves both the shadow and the
// inset body.
std::function<QPainterPath(double)> shapeOf(const ArrowHandleMark& mark) {
    switch (mark.look) {
        case ArrowHandleLook::heightKnob:
            return board::roundedRectShape(squareAbout(mark.centre, kKnobSidePx), kKnobCornerPx);
        case ArrowHandleLook::bend:
            return board::circleShape(mark.centre, kBendDiameterPx / 2.0);
        case ArrowHandleLook::endpoint:
            break;
    }
    return board::circleShape(mark.centre, kEndpointDiameterPx / 2.0);
}

}  // namespace

QRectF arrowHandleBounds(std::span<const ArrowHandleMark> marks) {
    // Uniting with a null rectangle gives the other one, so the first mark sets the bounds and no
    // marks give a null rectangle.
    QRectF bounds;
    for (const ArrowHandleMark& mark : marks) {
        // The shadow's blur and offset reach a few pixels past the largest grip.
        bounds |= squareAbout(mark.centre, kKnobSidePx + 16.0);
        if (mark.ground) {
            // The dot reaches 3.2 px and the square 5.2 px from the ground point. The united
            // rectangle spans both ends, so it holds the stem between them.
            bounds |= squareAbout(*mark.ground, 2.0 * kGroundDotRadiusPx + 4.0);
        }
    }
    return bounds;
}

void paintArrowHandles(QPainter& canvas, std::span<const ArrowHandleMark> marks, const QColor& highlight) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    for (const ArrowHandleMark& mark : marks) {
        if (mark.look == ArrowHandleLook::heightKnob && mark.ground) {
            QColor stem = highlight;
            // Scales the highlight's own opacity instead of replacing it: 0.5 becomes 0.425.
            stem.setAlphaF(0.85 * highlight.alphaF());
            canvas.setPen(QPen(stem, kStemWidthPx, Qt::SolidLine, Qt::RoundCap));
            canvas.drawLine(*mark.ground, mark.centre);
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(highlight);
            canvas.drawEllipse(*mark.ground, kGroundDotRadiusPx, kGroundDotRadiusPx);
        }
        const auto shape = shapeOf(mark);
        board::paintBoxShadow(canvas, {QColor::fromRgba(0x66000000), QPointF(0, 1), 4.0, 0.0}, shape);
        // The border lies inside the grip's size.
        const QPainterPath body = shape(-kBorderPx / 2.0);
        // A 2 px pen straddles its path, so on an outline inset by 1 px an endpoint's outer edge
        // stays at 8.5 px from the centre.
        QPen border(highlight, kBorderPx);
        QColor fill = highlight;
        if (mark.look == ArrowHandleLook::bend) {
            fill = Qt::white;
        } else if (mark.look == ArrowHandleLook::endpoint) {
            border.setColor(Qt::white);
        }
        canvas.setPen(border);
        canvas.setBrush(fill);
        canvas.drawPath(body);
    }
    canvas.restore();
}

}  // namespace corvane::tactics
