/*
 * Turns the ball and palette into a paint plan for the given size, then draws that plan in layers:
 * shaded disc, panels with their seams, outline. The disc and panels share one clipped painter
 * state, and the outline gets a second, so the caller's painter state comes back unchanged.
 */
#include "shared/widgets/board/painting/football_ball_painter.h"

#include <QPainterPath>
#include <QRadialGradient>

#include "core/painting/football_ball_paint_plan.h"
#include "shared/widgets/board/painting/qt_paint.h"

namespace corvane::tactics {

void FootballBallPainter::paint(QPainter& canvas, QSizeF size) const {
    const FootballBallPaintPlan plan = FootballBallPaintPlan::of(_ball, _palette, size.width(), size.height());
    const QPointF center = toQPoint(plan.center);

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath circle;
    circle.addEllipse(center, plan.radius, plan.radius);
    // Seam strokes straddle the panel edges, so without this clip those at the rim would spill
    // outside the disc.
    canvas.setClipPath(circle);

    QRadialGradient gradient(toQPoint(plan.gradientCenter), plan.gradientRadius);
    gradient.setColorAt(0, toQColor(plan.highlightColor));
    gradient.setColorAt(1, toQColor(plan.baseColor));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(gradient);
    canvas.drawEllipse(center, plan.radius, plan.radius);

    QPen seam(toQColor(plan.seamColor), plan.seamWidth);
    seam.setJoinStyle(Qt::RoundJoin);
    // Plan order matters where panels touch: a later fill covers the inner half of a neighbour's
    // seam (1 of 2 units at width 2), and its own stroke then redraws it.
    for (const FootballBallPaintPlan::Panel& panel : plan.panels) {
        const QPolygonF polygon = toQPolygon(panel.points);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(toQColor(panel.fill));
        canvas.drawPolygon(polygon);
        canvas.setPen(seam);
        canvas.setBrush(Qt::NoBrush);
        canvas.drawPolygon(polygon);
    }
    // Drops the circle clip before the outline, which would otherwise lose whatever part of its
    // stroke lies beyond the disc.
    canvas.restore();

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(QPen(toQColor(plan.outlineColor), plan.outlineWidth));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(center, plan.outlineRadius, plan.outlineRadius);
    canvas.restore();
}

}  // namespace corvane::tactics
