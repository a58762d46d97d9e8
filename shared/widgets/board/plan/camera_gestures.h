#pragma once

// Raw pointer input turned into orbit camera changes, without a window: one pointer orbits, two
// pinch, twist and pan, a trackpad's pan-and-zoom gesture does the same, and the wheel zooms. Each
// phase measures from the camera current when it began.
#include <map>
#include <optional>

#include "core/geometry/camera_limits.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"

namespace corvane::board {

/// What one input event asks of the owner.
struct CameraGestureOutput {
    /// The new camera, already clamped.
    std::optional<geometry::OrbitCameraState> camera{};
    bool interactionStarted = false;
    bool interactionEnded = false;
};

class PitchCameraGestureTracker {
public:
    /// `spanPx`: the size that one 180° turn and the metres per pixel refer to; 1 when not above 0.
    explicit PitchCameraGestureTracker(double spanPx = 1.0) { setSpanPx(spanPx); }

    void setSpanPx(double spanPx) { _spanPx = spanPx > 0 ? spanPx : 1.0; }
    double spanPx() const { return _spanPx; }

    /// `current`: the camera the owner holds now; each phase starts from it.
    CameraGestureOutput pointerDown(int id, geometry::Point2 position,
                                    const geometry::OrbitCameraState& current,
                                    const geometry::CameraLimits& limits);
    CameraGestureOutput pointerMove(int id, geometry::Point2 position, const geometry::CameraLimits& limits);
    /// Also for a cancelled pointer.
    CameraGestureOutput pointerUp(int id, const geometry::OrbitCameraState& current);
    /// Every pointer lost at once (a cancelled touch sequence): the interaction ends.
    CameraGestureOutput cancelPointers();

    /// A trackpad pan-and-zoom gesture; it starts only while no pointer is down.
    CameraGestureOutput panZoomStart(const geometry::OrbitCameraState& current);
    /// `pan`: the gesture's accumulated pan in pixels; `scale`: its accumulated scale; `rotation`:
    /// its accumulated rotation in radians.
    CameraGestureOutput panZoomUpdate(geometry::Point2 pan, double scale, double rotation,
                                      const geometry::CameraLimits& limits);
    CameraGestureOutput panZoomEnd();

    /// A scroll of `deltaY` pixels (positive down: farther); nothing while a pointer is down or a
    /// trackpad gesture runs.
    std::optional<geometry::OrbitCameraState> wheel(double deltaY, const geometry::OrbitCameraState& current,
                                                    const geometry::CameraLimits& limits) const;

    bool idle() const { return !_startCamera; }
    std::size_t pointerCount() const { return _pointers.size(); }
    bool panZoomActive() const { return _panZoomActive; }

private:
    void begin(const geometry::OrbitCameraState& camera);
    CameraGestureOutput endInteraction();
    CameraGestureOutput emitTouch(const geometry::CameraLimits& limits);
    geometry::Point2 focal() const;
    double span() const;
    double angle() const;
    double metresPerPixel() const;

    double _spanPx = 1.0;
    std::optional<geometry::OrbitCameraState> _startCamera;
    // Ordered by pointer id, as the two-finger values take them.
    std::map<int, geometry::Point2> _pointers;
    std::optional<geometry::Point2> _lastFocal;
    std::optional<double> _startSpan;
    std::optional<double> _lastAngle;
    double _orbitAzimuth = 0.0;
    double _orbitElevation = 0.0;
    double _panX = 0.0;
    double _panY = 0.0;
    bool _panZoomActive = false;
};

}  // namespace corvane::board
