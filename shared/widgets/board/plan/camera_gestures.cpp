/*
 * Turns pointer, trackpad and wheel input into new orbit cameras by applying a phase's whole
 * movement so far to the camera held when that phase began, not to the last camera emitted. A
 * first or second pointer going down, or a trackpad start, stores that camera through begin();
 * moves add to the running sums, and endInteraction() drops the state. Going from one finger to
 * two, or back to one, restarts the phase so that orbit sums do not leak into a pinch. Touch
 * pointers and the trackpad gesture exclude each other, and wheel() changes no state and works
 * only while both are idle.
 */
#include "shared/widgets/board/plan/camera_gestures.h"

#include <cmath>
#include <numbers>

namespace corvane::board {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

// Zeroes the sums together with storing the camera, because emitTouch() adds them to this camera;
// keeping old sums would apply earlier movement twice. The callers set _lastFocal, and for two
// fingers the span and angle, after this call, since it clears them.
void PitchCameraGestureTracker::begin(const geometry::OrbitCameraState& camera) {
    _startCamera = camera;
    _orbitAzimuth = 0.0;
    _orbitElevation = 0.0;
    _panX = 0.0;
    _panY = 0.0;
    _startSpan.reset();
    _lastAngle.reset();
    _lastFocal.reset();
}

CameraGestureOutput PitchCameraGestureTracker::endInteraction() {
    // With the pointer map emptied, late moves or ups for the old ids find nothing and return an
    // empty output.
    _startCamera.reset();
    _pointers.clear();
    _lastFocal.reset();
    _startSpan.reset();
    _lastAngle.reset();
    _panZoomActive = false;
    return {.interactionEnded = true};
}

geometry::Point2 PitchCameraGestureTracker::focal() const {
    if (_pointers.empty()) {
        return {};
    }
    geometry::Point2 sum{};
    for (const auto& [id, position] : _pointers) {
        sum = sum + position;
    }
    return sum * (1.0 / static_cast<double>(_pointers.size()));
}

// Uses the two lowest pointer ids, so further fingers change focal() but not the span or the
// angle.
double PitchCameraGestureTracker::span() const {
    if (_pointers.size() < 2) {
        return 0.0;
    }
    const geometry::Point2 a = _pointers.begin()->second;
    const geometry::Point2 b = std::next(_pointers.begin())->second;
    return std::hypot(b.x - a.x, b.y - a.y);
}

double PitchCameraGestureTracker::angle() const {
    if (_pointers.size() < 2) {
        return 0.0;
    }
    const geometry::Point2 a = _pointers.begin()->second;
    const geometry::Point2 b = std::next(_pointers.begin())->second;
    // Screen y grows downward: a second pointer straight right of the first gives 0, straight
    // below gives π/2, so a clockwise twist raises the angle.
    return std::atan2(b.y - a.y, b.x - a.x);
}

// The height visible at the look-at distance divided by the span: 50 m at a 90° field of view
// shows 100 m, so a 1000 px span gives 0.1 m per pixel. It needs _startCamera to be set, and it
// keeps the scale of the phase's start even while a pinch changes the distance.
double PitchCameraGestureTracker::metresPerPixel() const {
    return _startCamera->distanceM * 2.0 * std::tan(_startCamera->fovYDeg / kDegreesPerRadian / 2.0) /
           _spanPx;
}

CameraGestureOutput PitchCameraGestureTracker::pointerDown(int id, geometry::Point2 position,
                                                           const geometry::OrbitCameraState& current,
                                                           const geometry::CameraLimits&) {
    if (_panZoomActive) {
        return {};
    }
    // Read before the insertion below, which would make the map non-empty.
    const bool first = _pointers.empty();
    _pointers[id] = position;
    CameraGestureOutput output;
    if (first) {
        begin(current);
        _lastFocal = position;
        output.interactionStarted = true;
    } else if (_pointers.size() == 2) {
        // The second finger restarts the phase from the camera the owner holds now.
        begin(current);
        _startSpan = span();
        _lastAngle = angle();
        _lastFocal = focal();
    }
    return output;
}

CameraGestureOutput PitchCameraGestureTracker::pointerMove(int id, geometry::Point2 position,
                                                           const geometry::CameraLimits& limits) {
    // Moves of unknown ids, such as a hover with no button down, are dropped rather than inserted
    // as new pointers.
    const auto found = _pointers.find(id);
    if (_panZoomActive || found == _pointers.end()) {
        return {};
    }
    found->second = position;
    return emitTouch(limits);
}

CameraGestureOutput PitchCameraGestureTracker::pointerUp(int id, const geometry::OrbitCameraState& current) {
    if (_panZoomActive || _pointers.erase(id) == 0) {
        return {};
    }
    if (_pointers.empty()) {
        return endInteraction();
    }
    if (_pointers.size() == 1) {
        // The finger that stays down starts a fresh orbit from the owner's present camera; without
        // this the next move would start from the camera the pinch began with and undo its zoom
        // and pan.
        begin(current);
        _lastFocal = _pointers.begin()->second;
    }
    return {};
}

CameraGestureOutput PitchCameraGestureTracker::cancelPointers() {
    if (_panZoomActive || _pointers.empty()) {
        return {};
    }
    return endInteraction();
}

CameraGestureOutput PitchCameraGestureTracker::emitTouch(const geometry::CameraLimits& limits) {
    if (!_startCamera || _pointers.empty()) {
        return {};
    }
    const geometry::Point2 now = focal();
    // Without an earlier focal point the delta is zero, so the first event cannot make the camera
    // jump.
    const geometry::Point2 delta = now - _lastFocal.value_or(now);
    _lastFocal = now;
    const geometry::OrbitCameraState& start = *_startCamera;
    if (_pointers.size() == 1) {
        // A drag across the full span turns 180°: 300 px of a 600 px span adds 90°. The sums
        // themselves are not clamped, so a drag that overshoots a limit has to come back by the
        // same amount before the camera moves again.
        _orbitAzimuth += delta.x * 180.0 / _spanPx;
        _orbitElevation += delta.y * 180.0 / _spanPx;
        return {.camera = start
                              .copyWith({.azimuthDeg = start.azimuthDeg + _orbitAzimuth,
                                         .elevationDeg = start.elevationDeg + _orbitElevation})
                              .clamped(limits)};
    }
    const double startSpan = _startSpan.value_or(span());
    if (startSpan < 1.0) {
        // Fingers that (nearly) touch give no ratio; measure again once they part.
        _startSpan = span();
        _lastAngle = angle();
        return {};
    }
    _startSpan = startSpan;
    const double currentAngle = angle();
    // Twist is added up step by step from the last angle, while the zoom below compares with the
    // span at the start of the phase.
    _orbitAzimuth += (_lastAngle ? currentAngle - *_lastAngle : 0.0) * kDegreesPerRadian;
    _lastAngle = currentAngle;
    _panX += delta.x;
    _panY += delta.y;
    const double m = metresPerPixel();
    // Fingers that part from 100 px to 200 px give ratio 2 and halve the distance. Fingers that
    // meet exactly give 0, which is replaced by 1 to avoid a division by zero.
    const double ratio = span() / startSpan;
    const double scale = ratio > 0 ? ratio : 1.0;
    return {.camera = start
                          .copyWith({.azimuthDeg = start.azimuthDeg + _orbitAzimuth,
                                     .elevationDeg = start.elevationDeg + _orbitElevation,
                                     .distanceM = start.distanceM / scale})
                          .panned(limits, -_panY * m, _panX * m)};
}

CameraGestureOutput PitchCameraGestureTracker::panZoomStart(const geometry::OrbitCameraState& current) {
    if (!_pointers.empty()) {
        return {};
    }
    // From here until panZoomEnd() the pointer methods ignore their input, so both kinds of
    // gesture cannot write the same sums.
    _panZoomActive = true;
    begin(current);
    return {.interactionStarted = true};
}

CameraGestureOutput PitchCameraGestureTracker::panZoomUpdate(geometry::Point2 pan, double scale,
                                                             double rotation,
                                                             const geometry::CameraLimits& limits) {
    if (!_panZoomActive || !_startCamera) {
        return {};
    }
    // The arguments are totals since the gesture began, so they are applied to the start camera
    // directly and nothing is summed here; adding them to the last camera would count earlier
    // movement again.
    const geometry::OrbitCameraState& start = *_startCamera;
    const double zoom = scale > 0 ? scale : 1.0;
    const double m = metresPerPixel();
    return {.camera = start
                          .copyWith({.azimuthDeg = start.azimuthDeg + rotation * kDegreesPerRadian,
                                     .distanceM = start.distanceM / zoom})
                          .panned(limits, -pan.y * m, pan.x * m)};
}

CameraGestureOutput PitchCameraGestureTracker::panZoomEnd() {
    if (!_panZoomActive) {
        return {};
    }
    return endInteraction();
}

std::optional<geometry::OrbitCameraState> PitchCameraGestureTracker::wheel(
    double deltaY, const geometry::OrbitCameraState& current, const geometry::CameraLimits& limits) const {
    if (!_pointers.empty() || _panZoomActive) {
        return std::nullopt;
    }
    // The exponential keeps the factor above zero and makes opposite scrolls cancel while no limit
    // is hit: 100 px multiplies the distance by about 1.083, -100 px divides it by the same.
    return current.copyWith({.distanceM = current.distanceM * std::exp(deltaY * 0.0008)}).clamped(limits);
}

}  // namespace corvane::board
