/*
 * Turns points picked on the ground into camera changes, each returned as a copy. Placing the eye
 * works in polar form around the look-at point: the direction gives the azimuth, and the ground
 * distance with the elevation gives the camera distance.
 */
#include "features/field_views/domain/orbit_camera_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/geometry/camera_limits.h"
#include "features/field_views/domain/camera_angle_adjustment.h"

namespace corvane::field_views {

namespace {

constexpr double kLeastCosine = 0.08;
constexpr double kNearestEyeM = 16.0;
constexpr double kFarthestEyeM = 220.0;

}  // namespace

geometry::OrbitCameraState OrbitCameraPlacement::withLookAt(const geometry::OrbitCameraState& camera,
                                                            double lengthM, double widthM, double x,
                                                            double y) {
    return camera.copyWith({.lookAtX = x, .lookAtY = y})
        .clamped(geometry::CameraLimits::forSurface(lengthM, widthM));
}

geometry::OrbitCameraState OrbitCameraPlacement::withEyeOnGrass(const geometry::OrbitCameraState& camera,
                                                                double lengthM, double widthM, double x,
                                                                double y) {
    // Camera distance runs along the line of sight, so the ground distance is divided by the
    // cosine: at 60 degrees, 20 m on the ground needs 40 m. Near 90 degrees the cosine approaches
    // zero, and the floor keeps the quotient from growing without bound.
    const double c =
        std::clamp(std::fabs(std::cos(camera.elevationDeg * std::numbers::pi / 180)), kLeastCosine, 1.0);
    const double dx = x - camera.lookAtX;
    const double dy = y - camera.lookAtY;
    // `atan2` yields -180..180; adding 360 before `fmod` keeps the result non-negative, so -90
    // becomes 270.
    const double azimuth = std::fmod(std::atan2(dy, dx) * 180 / std::numbers::pi + 360, 360.0);
    const double distance = std::clamp(std::sqrt(dx * dx + dy * dy) / c, kNearestEyeM, kFarthestEyeM);
    return camera.copyWith({.azimuthDeg = azimuth, .distanceM = distance})
        .clamped(geometry::CameraLimits::forSurface(lengthM, widthM));
}

geometry::OrbitCameraState OrbitCameraPlacement::reversed(const geometry::OrbitCameraState& camera) {
    return camera.copyWith({.azimuthDeg = CameraAngleAdjustment::wrapAzimuth(camera.azimuthDeg + 180)});
}

}  // namespace corvane::field_views
