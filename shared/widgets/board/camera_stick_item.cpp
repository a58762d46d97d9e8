/*
 * Draws a stick as two filled discs, the knob over its base. The item handles no input: the knob
 * offset and colours are set from outside, and each real change emits its signal and schedules a
 * repaint.
 */
#include "shared/widgets/board/camera_stick_item.h"

#include <QPainter>

#include "shared/widgets/board/plan/camera_sticks.h"

namespace corvane::board {

CameraStickItem::CameraStickItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Only the default size comes from the pad constant; the radii in `paint` are fixed, so
    // resizing the item moves the centre but does not scale the discs.
    setImplicitSize(CameraSticks::kPadSize, CameraSticks::kPadSize);
}

void CameraStickItem::setKnob(QPointF knob) {
    if (knob == _knob) {
        return;
    }
    _knob = knob;
    Q_EMIT knobChanged();
    update();
}

void CameraStickItem::setBaseColor(const QColor& color) {
    if (color == _baseColor) {
        return;
    }
    _baseColor = color;
    Q_EMIT colorsChanged();
    update();
}

void CameraStickItem::setKnobColor(const QColor& color) {
    if (color == _knobColor) {
        return;
    }
    _knobColor = color;
    Q_EMIT colorsChanged();
    update();
}

void CameraStickItem::paint(QPainter* painter) {
    const QPointF centre(width() / 2, height() / 2);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(_baseColor);
    painter->drawEllipse(centre, CameraSticks::kStickRadius, CameraSticks::kStickRadius);
    painter->setBrush(_knobColor);
    // The offset is relative to the centre, so a zero knob sits in the middle.
    painter->drawEllipse(centre + _knob, CameraSticks::kKnobRadius, CameraSticks::kKnobRadius);
}

}  // namespace corvane::board

#include "moc_camera_stick_item.cpp"
