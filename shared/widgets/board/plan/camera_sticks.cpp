/*
 * Maps knob offsets and slider distances to new cameras without keeping state: each function takes
 * the present camera and returns a changed one, so a held stick moves on by feeding the result
 * back in on the next tick.
 */
#include "shared/widgets/board/plan/camera_sticks.h"

#include <algorithm>
#include <cmath>

namespace corvane::board::CameraSticks {

geometry::Point2 clampedStick(geometry::Point2 offset) {
    const double length = std::hypot(offset.x, offset.y);
    // Also covers a centred knob, so the division below never sees length 0. An offset of (30, 40)
    // has length 50 and becomes (24, 32).
    if (length <= kStickRadius) {
        return offset;
    }
    return {offset.x * kStickRadius / length, offset.y * kStickRadius / length};
}

geometry::OrbitCameraState nudgePan(const geometry::OrbitCameraState& camera,
                                    const geometry::CameraLimits& limits, geometry::Point2 knob) {
    return camera.panned(limits, -knob.y / kStickRadius * kPanStepM, knob.x / kStickRadius * kPanStepM);
}

geometry::OrbitCameraState nudgeOrbit(const geometry::OrbitCameraState& camera,
                                      const geometry::CameraLimits& limits, geometry::Point2 knob) {
    // Screen y grows downward, hence the minus for elevation: a knob at (20, -40) adds 0.9° to
    // both angles.
    return camera
        .copyWith({.azimuthDeg = camera.azimuthDeg + knob.x / kStickRadius * kOrbitAzimuthStepDeg,
                   .elevationDeg = camera.elevationDeg - knob.y / kStickRadius * kOrbitElevationStepDeg})
        .clamped(limits);
}

geometry::OrbitCameraState zoomed(const geometry::OrbitCameraState& camera,
                                  const geometry::CameraLimits& limits, double distanceM) {
    return camera.copyWith({.distanceM = distanceM}).clamped(limits);
}

double sliderValue(const geometry::OrbitCameraState& camera, const geometry::CameraLimits& limits) {
    // std::clamp requires the minimum not to exceed the maximum.
    return std::clamp(camera.distanceM, limits.minDistanceM, limits.maxDistanceM);
}

}  // namespace corvane::board::CameraSticks
