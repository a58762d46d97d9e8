/*
 * Draws one anchor marker from its handle state and the theme's brightness. The slot picks the
 * base colour, and the target, active and selected flags decide how fill, icon and border use it.
 * paint centres the disc on a point and layers shadow, glow, disc and icon, while extent gives the
 * area to reserve for that. fadeIn only computes a factor, which the caller has to apply, since
 * paint does not.
 */
#include "shared/widgets/board/player_anchor_handle.h"

#include <QEasingCurve>
#include <QPainterPath>
#include <algorithm>

#include "shared/widgets/board/box_shadow.h"
#include "shared/widgets/board/jersey_painter.h"

namespace corvane::board {

namespace {

constexpr QRgb kShadowInk = 0xFF0A1524;
constexpr QRgb kDarkInk = 0xFF0A1524;
constexpr QRgb kLightInk = 0xFFF5F8FC;
constexpr QRgb kIdleFill = 0xFF071526;

// Works on its own copy and replaces the alpha, whatever the colour had before.
QColor handleTint(QColor color, double alpha) {
    color.setAlphaF(alpha);
    return color;
}

// The icons on a 24-unit grid, scaled to the icon's side.
QPainterPath checkMark() {
    QPainterPath path;
    path.moveTo(4.5, 12.5);
    path.lineTo(9.5, 17.5);
    path.lineTo(19.5, 7.0);
    return path;
}

QPainterPath upRightArrow() {
    QPainterPath path;
    path.moveTo(6.5, 17.5);
    path.lineTo(17.5, 6.5);
    path.moveTo(8.5, 6.5);
    path.lineTo(17.5, 6.5);
    path.lineTo(17.5, 15.5);
    return path;
}

// A running figure: head, body, arms and legs in stride.
void paintRunner(QPainter& painter, const QColor& ink) {
    // Without a pen the head keeps its exact radius of 2.3; the brush and pen set here stay on the
    // painter until paint restores it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(14.5, 4.5), 2.3, 2.3);
    QPainterPath limbs;
    limbs.moveTo(12.5, 8.5);  // body
    limbs.lineTo(10.0, 14.5);
    limbs.moveTo(12.5, 8.5);  // arms
    limbs.lineTo(16.5, 11.0);
    limbs.moveTo(12.0, 9.5);
    limbs.lineTo(7.5, 10.5);
    limbs.moveTo(10.0, 14.5);  // legs
    limbs.lineTo(14.0, 17.0);
    limbs.lineTo(13.0, 21.0);
    limbs.moveTo(10.0, 14.5);
    limbs.lineTo(8.5, 18.0);
    limbs.lineTo(5.0, 18.5);
    painter.strokePath(limbs, QPen(ink, 2.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace

QColor PlayerAnchorHandlePainter::slotColor() const {
    if (_handle.slot == tactics::ArrowSlot::movement) {
        return QColor::fromRgba(0xFF08C7C5);
    }
    // Only this green depends on the theme; the movement colour above is the same in both.
    return QColor::fromRgba(_brightness == Brightness::dark ? 0xFF19DF83 : 0xFF16794A);
}

QColor PlayerAnchorHandlePainter::contrastColor() const {
    // Movement takes dark ink without a measurement. For the other slot the bright green of the
    // dark theme gets dark ink and the deeper green light ink.
    const bool darkInk =
        _handle.slot == tactics::ArrowSlot::movement || argb::luminance(slotColor().rgba()) > 0.45;
    return QColor::fromRgba(darkInk ? kDarkInk : kLightInk);
}

QColor PlayerAnchorHandlePainter::fillColor() const {
    return _handle.target || _handle.active ? slotColor() : QColor::fromRgba(kIdleFill);
}

QColor PlayerAnchorHandlePainter::iconColor() const {
    // Must test the same condition as fillColor: the two swap roles together, and otherwise the
    // icon could be drawn in the colour of the disc beneath it.
    return _handle.target || _handle.active ? contrastColor() : slotColor();
}

double PlayerAnchorHandlePainter::borderWidth() const {
    // Being a target does not thicken the border, although it does fill the disc.
    return _handle.active || _handle.selected ? 2.0 : 1.25;
}

double PlayerAnchorHandlePainter::fadeIn(double elapsedMs) const {
    // The clamp holds the result at 0.82 before the start and at 1 once the time is over.
    const double t = std::clamp(elapsedMs / fadeInMs(), 0.0, 1.0);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // A Bezier easing curve has to end at (1, 1). For a source handle 60 of 120 ms is t = 0.5,
    // which eases to about 0.68 and gives a scale of about 0.94.
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return kFadeFrom + (1.0 - kFadeFrom) * curve.valueForProgress(t);
}

QRectF PlayerAnchorHandlePainter::extent(QPointF centre) const {
    // The radius is 11 at rest and 12.32 when active, matching the scale paint applies.
    const double radius = kSide / 2.0 * (_handle.active ? kActiveScale : 1.0);
    // Three sigmas of the widest blur past the disc.
    const double reach = radius + 3.0 * blurSigmaOfRadius(_handle.active ? 8.0 : 2.0) + 2.0;
    return {centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach};
}

void PlayerAnchorHandlePainter::paint(QPainter& painter, QPointF centre) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(centre);
    if (_handle.active) {
        // Scaling after the move to the centre makes the marker grow about its own middle instead
        // of shifting.
        painter.scale(kActiveScale, kActiveScale);
    }
    const double radius = kSide / 2.0;
    const auto disc = circleShape(QPointF(0, 0), radius);
    paintBoxShadow(painter, {handleTint(QColor::fromRgba(kShadowInk), 0.28), {0, 1}, 2, 0}, disc);
    if (_handle.active) {
        paintBoxShadow(painter, {handleTint(slotColor(), 0.45), {}, 8, 0}, disc);
    }
    const double border = borderWidth();
    painter.setPen(QPen(slotColor(), border));
    painter.setBrush(fillColor());
    // A pen straddles the outline, so the radius shrinks by half the border: with a 2 px border it
    // is 10, and the outer edge stays at 11.
    painter.drawEllipse(QPointF(0, 0), radius - border / 2.0, radius - border / 2.0);

    // Moves to the top left corner of the icon box first, while units are still pixels, and only
    // then switches to the 24-unit grid. The pen width of 2.6 is therefore in grid units, about
    // 1.4 px.
    painter.translate(-kIconSide / 2.0, -kIconSide / 2.0);
    painter.scale(kIconSide / 24.0, kIconSide / 24.0);
    const QColor ink = iconColor();
    const QPen pen(ink, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The check mark replaces the slot's icon on any active marker, targets included.
    if (_handle.active) {
        painter.strokePath(checkMark(), pen);
    } else if (_handle.slot == tactics::ArrowSlot::movement) {
        paintRunner(painter, ink);
    } else {
        painter.strokePath(upRightArrow(), pen);
    }
    painter.restore();
}

QString PlayerAnchorHandlePainter::accessibleLabel() const {
    // A missing foot and the plant foot both add nothing to the label.
    const QString side = !_handle.foot || *_handle.foot == tactics::PlayerFoot::plant ? QString()
                         : *_handle.foot == tactics::PlayerFoot::left             ? QStringLiteral(", left")
                                                                                   : QStringLiteral(", right");
    // Tested before the slot, so a target reads as a pass target even in the movement slot.
    if (_handle.target) {
        return QStringLiteral("Pass target") + side;
    }
    if (_handle.slot == tactics::ArrowSlot::movement) {
        return QStringLiteral("Movement");
    }
    return QStringLiteral("Ball action") + side;
}

}  // namespace corvane::board
