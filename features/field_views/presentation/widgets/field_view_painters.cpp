/*
 * Turns ready-made geometry into QPainter fills and strokes; positions come from the plan, point
 * or rectangle, while fixed mark sizes and opacities are written here. Each paint function saves
 * the painter first and restores it last, so the caller's pen, brush and font survive. Later
 * shapes cover earlier ones, so the order of the calls decides what stays visible.
 */
#include "features/field_views/presentation/widgets/field_view_painters.h"

#include <QPainterPath>

#include "core/sports/sport_registry.h"

namespace corvane::field_views {

namespace {

QPointF qPoint(geometry::Point2 p) {
    return {p.x, p.y};
}
QRectF qRect(const mapping::ViewRect& r) {
    return {r.left, r.top, r.width, r.height};
}
QColor argb(sports::ArgbColor color) {
    // fromRgba keeps the alpha byte, whereas the QColor constructor from the same number would
    // make the colour opaque.
    return QColor::fromRgba(color);
}
QColor faded(QColor color, double opacity) {
    // Scales the alpha the colour already has instead of replacing it: alpha 0.5 faded by 0.28
    // gives 0.14.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

}  // namespace

MinimapColors MinimapColors::forSport(std::string_view sportId, QColor accent, QColor target) {
    const sports::PitchPalette& palette = sports::SportRegistry::require(sportId).pitch().palette;
    // The values fill the struct by position, so their order here must follow the order of its
    // fields.
    return {std::move(accent), std::move(target), argb(palette.line), argb(palette.surface),
            argb(palette.surround)};
}

void paintMinimap(QPainter& painter, const MinimapPlan& plan, const MinimapColors& colors) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(qRect(plan.box), 8.0, 8.0);
    painter.fillPath(box, colors.surround);
    const QRectF field = qRect(plan.field);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(field, 4.0, 4.0);

    QPen line(faded(colors.line, 0.85), 1.0);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(field, 4.0, 4.0);
    painter.drawLine(qPoint(plan.halfwayTop), qPoint(plan.halfwayBottom));
    painter.drawEllipse(qPoint(plan.centre), plan.centreCircleRadius, plan.centreCircleRadius);

    painter.save();
    // The wedge is clipped to the rounded box, as it may reach past it. The inner save and restore
    // end the clip before the eye and the target are drawn.
    painter.setClipPath(box);
    QPainterPath wedge;
    wedge.moveTo(qPoint(plan.wedge[0]));
    wedge.lineTo(qPoint(plan.wedge[1]));
    wedge.lineTo(qPoint(plan.wedge[2]));
    wedge.closeSubpath();
    painter.fillPath(wedge, faded(colors.accent, 0.28));
    painter.restore();

    painter.setPen(Qt::NoPen);
    const QPointF eye = qPoint(plan.eye);
    // Three discs from large to small: a faint halo, the solid accent and a white core. In the
    // reverse order the larger ones would cover the smaller.
    painter.setBrush(faded(colors.accent, 0.35));
    painter.drawEllipse(eye, 11.0, 11.0);
    painter.setBrush(colors.accent);
    painter.drawEllipse(eye, 8.0, 8.0);
    painter.setBrush(Qt::white);
    painter.drawEllipse(eye, 3.2, 3.2);

    QPen target(colors.target, 1.8);
    target.setCapStyle(Qt::RoundCap);
    painter.setPen(target);
    painter.setBrush(Qt::NoBrush);
    const QPointF t = qPoint(plan.target);
    painter.drawEllipse(t, 7.0, 7.0);
    painter.drawLine(t - QPointF(10.0, 0.0), t + QPointF(10.0, 0.0));
    painter.drawLine(t - QPointF(0.0, 10.0), t + QPointF(0.0, 10.0));
    painter.restore();
}

void paintLookAtMark(QPainter& painter, geometry::Point2 centre, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 2.0);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF c = qPoint(centre);
    painter.drawEllipse(c, 11.0, 11.0);
    painter.drawLine(c - QPointF(14.0, 0.0), c + QPointF(14.0, 0.0));
    painter.drawLine(c - QPointF(0.0, 14.0), c + QPointF(0.0, 14.0));
    painter.restore();
}

void paintCalibrationMarker(QPainter& painter, const mapping::ViewRect& rect, CalibrationMarkerRing ring,
                            int number, const CalibrationMarkerColors& colors) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = calibrationMarkerRingWidth(ring);
    const QColor ringColor = ring == CalibrationMarkerRing::selected
                                 ? colors.selected
                                 : (ring == CalibrationMarkerRing::poorFit ? colors.poorFit : colors.good);
    // A pen is centred on its path, so the circle is drawn in by half the ring width to keep the
    // stroke inside the rectangle: with a rectangle 30 wide and a ring of 4, the circle is 26 wide
    // and the stroke's outer edge is again 30 wide.
    const QRectF circle = qRect(rect).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0);
    painter.setPen(QPen(ringColor, width));
    painter.setBrush(colors.fill);
    painter.drawEllipse(circle);
    painter.setPen(colors.label);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.drawText(qRect(rect), Qt::AlignCenter, QString::number(number));
    painter.restore();
}

}  // namespace corvane::field_views
