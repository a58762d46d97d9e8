/*
 * Feeds touch, mouse, wheel and trackpad events to one gesture tracker and emits what it returns.
 * Touch points and the mouse enter as pointers with ids, while native gestures enter as running
 * totals between a begin and an end. The item keeps its own camera unchanged when it emits a
 * request: the owner has to set `camera`, which the tracker is given at the next press, lift,
 * wheel step or native begin.
 */
#include "shared/widgets/board/camera_gestures_item.h"

#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <numbers>

#include "core/sports/sport_camera.h"

namespace corvane::board {

namespace {

// The mouse is one more pointer, under an id no touch point takes.
constexpr int kMousePointer = -1;

geometry::Point2 toPoint2(QPointF p) {
    return {p.x(), p.y()};
}

}  // namespace

// The tracker starts with the same span of 1 that `_spanPx` holds, so the early return in
// `setSpanPx` cannot leave the two apart.
PitchCameraGesturesItem::PitchCameraGesturesItem(QQuickItem* parent)
    : QQuickItem(parent), _limits(sports::SportCameraLimits::of("football")), _tracker(1.0) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setFlag(ItemAcceptsInputMethod, false);
}

void PitchCameraGesturesItem::setCamera(const CameraValue& camera) {
    if (camera == _camera) {
        return;
    }
    _camera = camera;
    Q_EMIT cameraChanged();
}

void PitchCameraGesturesItem::setSportId(const QString& sportId) {
    if (sportId == _sportId) {
        return;
    }
    _sportId = sportId;
    _limits = sports::SportCameraLimits::of(sportId.toStdString());
    Q_EMIT sportIdChanged();
}

void PitchCameraGesturesItem::setSpanPx(double spanPx) {
    if (spanPx == _spanPx) {
        return;
    }
    _spanPx = spanPx;
    _tracker.setSpanPx(spanPx);
    Q_EMIT spanPxChanged();
}

void PitchCameraGesturesItem::deliver(const CameraGestureOutput& output) {
    // The order matters to listeners: the start is announced before the first change and the end
    // after the last one, even when one output carries all three.
    if (output.interactionStarted) {
        Q_EMIT interactionStarted();
    }
    if (output.camera) {
        Q_EMIT changeRequested(CameraValue::of(*output.camera));
    }
    if (output.interactionEnded) {
        Q_EMIT interactionEnded();
    }
}

void PitchCameraGesturesItem::touchEvent(QTouchEvent* event) {
    // One event can carry several fingers in different states, so each point is passed on by its
    // own id. A stationary point falls to the default case and is not reported.
    for (const QEventPoint& point : event->points()) {
        const int id = point.id();
        switch (point.state()) {
            case QEventPoint::Pressed:
                deliver(_tracker.pointerDown(id, toPoint2(point.position()), _camera.state(), _limits));
                break;
            case QEventPoint::Updated:
                // A move passes no camera, unlike a press or a lift, so a drag does not depend on
                // the owner having written the last request back.
                deliver(_tracker.pointerMove(id, toPoint2(point.position()), _limits));
                break;
            case QEventPoint::Released:
                deliver(_tracker.pointerUp(id, _camera.state()));
                break;
            default:
                break;
        }
    }
    // A cancelled sequence brings no normal release for its fingers, so the pointers are dropped
    // here; otherwise the tracker would go on counting them as down.
    if (event->type() == QEvent::TouchCancel) {
        releaseAll();
    }
    event->accept();
}

void PitchCameraGesturesItem::mousePressEvent(QMouseEvent* event) {
    deliver(_tracker.pointerDown(kMousePointer, toPoint2(event->position()), _camera.state(), _limits));
    event->accept();
}

void PitchCameraGesturesItem::mouseMoveEvent(QMouseEvent* event) {
    deliver(_tracker.pointerMove(kMousePointer, toPoint2(event->position()), _limits));
    event->accept();
}

void PitchCameraGesturesItem::mouseReleaseEvent(QMouseEvent* event) {
    deliver(_tracker.pointerUp(kMousePointer, _camera.state()));
    event->accept();
}

void PitchCameraGesturesItem::mouseUngrabEvent() {
    // Losing the grab, for example to another item, can mean that no release event follows, so the
    // mouse pointer is lifted here as well.
    deliver(_tracker.pointerUp(kMousePointer, _camera.state()));
}

void PitchCameraGesturesItem::touchUngrabEvent() {
    releaseAll();
}

void PitchCameraGesturesItem::releaseAll() {
    deliver(_tracker.cancelPointers());
}

// The sign is flipped: an angle delta of 120, one usual notch, gives -120 / 1.2 = -100, and a
// pixel delta of 30 gives -30. Pixel values win when a device sends both.
void PitchCameraGesturesItem::wheelEvent(QWheelEvent* event) {
    // A notch of the wheel counts as 100 px; devices that scroll by pixels give their own.
    const double deltaY =
        !event->pixelDelta().isNull() ? -event->pixelDelta().y() : -event->angleDelta().y() / 1.2;
    if (const auto camera = _tracker.wheel(deltaY, _camera.state(), _limits)) {
        Q_EMIT changeRequested(CameraValue::of(*camera));
    }
    event->accept();
}

bool PitchCameraGesturesItem::event(QEvent* event) {
    if (event->type() != QEvent::NativeGesture) {
        // Touch, mouse and wheel events reach their handlers through the base class, so whatever
        // is not a native gesture must be passed on.
        return QQuickItem::event(event);
    }
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            // Totals restart with each gesture; left over, they would make the new one begin with
            // the previous pan, zoom and turn.
            _nativePan = {};
            _nativeScale = 1.0;
            _nativeRotation = 0.0;
            deliver(_tracker.panZoomStart(_camera.state()));
            break;
        case Qt::ZoomNativeGesture:
            // Zoom steps multiply: two steps of 0.1 give 1.1 × 1.1 = 1.21. The update gets all
            // three totals, so zooming keeps the pan and turn made so far.
            _nativeScale *= 1.0 + gesture->value();
            deliver(_tracker.panZoomUpdate(_nativePan, _nativeScale, _nativeRotation, _limits));
            break;
        case Qt::RotateNativeGesture:
            // Qt reports rotation steps in degrees and the total is kept in radians, so 90 adds
            // about 1.571.
            _nativeRotation += gesture->value() * std::numbers::pi / 180.0;
            deliver(_tracker.panZoomUpdate(_nativePan, _nativeScale, _nativeRotation, _limits));
            break;
        case Qt::PanNativeGesture:
            _nativePan = _nativePan + toPoint2(gesture->delta());
            deliver(_tracker.panZoomUpdate(_nativePan, _nativeScale, _nativeRotation, _limits));
            break;
        case Qt::EndNativeGesture:
            deliver(_tracker.panZoomEnd());
            break;
        default:
            return QQuickItem::event(event);
    }
    event->accept();
    return true;
}

}  // namespace corvane::board

#include "moc_camera_gestures_item.cpp"
