/*
 * Draws selected goal parts with a pitch painter built at each paint from the stored camera and
 * sport and the subclass's options. A single change signal serves the properties and is connected
 * to a repaint, so a setter only stores its value and emits.
 */
#include "shared/widgets/board/pitch_overlay_items.h"

#include <QPainter>
#include <QPainterPath>

#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace corvane::board {

PitchOverlayItem::PitchOverlayItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &PitchOverlayItem::changed, this, [this] { update(); });
}

PitchPainter PitchOverlayItem::painter() const {
    const std::string sport = _sportId.toStdString();
    return PitchPainter(letterboxedPitchCamera(_camera.state(), {0, 0, width(), height()}, sport), sport,
                        options());
}

void PitchOverlayItem::paint(QPainter* canvas) {
    canvas->setClipRect(QRectF(0, 0, width(), height()), Qt::IntersectClip);
    if (clipsToBall()) {
        // The clip follows the ball on every paint.
        QPainterPath ball;
        ball.addEllipse(_ballCenter, _ballRadius, _ballRadius);
        // Intersects with the item's clip set above, so a ball partly outside the item shows only
        // its inner part.
        canvas->setClipPath(ball, Qt::IntersectClip);
    }
    painter().paint(*canvas, QSizeF(width(), height()));
}

PitchRoofNetOverlayItem::PitchRoofNetOverlayItem(QQuickItem* parent) : PitchOverlayItem(parent) {
    setObjectName(QStringLiteral("pitch-roof-net"));
}

PitchNetOverlayItem::PitchNetOverlayItem(QQuickItem* parent) : PitchOverlayItem(parent) {
    setObjectName(QStringLiteral("pitch-net-0"));
}

void PitchNetOverlayItem::setEnd(int end) {
    if (end == _end) {
        return;
    }
    _end = end;
    // The name follows the end, so end 1 becomes "pitch-net-1"; the constructor's name matches the
    // default end 0.
    setObjectName(QStringLiteral("pitch-net-%1").arg(end));
    Q_EMIT changed();
}

}  // namespace corvane::board

#include "moc_pitch_overlay_items.cpp"
