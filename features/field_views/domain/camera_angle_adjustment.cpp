/*
 * Steps one orbit camera value at a time on a copy and leaves the input camera as it was; only the
 * azimuth wraps round.
 */
#include "features/field_views/domain/camera_angle_adjustment.h"

#include <cmath>

namespace corvane::field_views {

double CameraAngleAdjustment::wrapAzimuth(double degrees) {
    // fmod keeps the sign of its input, so -10 leaves -10 and becomes 350, while 725 leaves 5 and
    // is returned as it is.
    const double remainder = std::fmod(degrees, 360.0);
    return remainder < 0 ? remainder + 360.0 : remainder;
}

geometry::OrbitCameraState CameraAngleAdjustment::byAzimuth(const geometry::OrbitCameraState& camera,
                                                            double delta) {
    return camera.copyWith({.azimuthDeg = wrapAzimuth(camera.azimuthDeg + delta)});
}

geometry::OrbitCameraState CameraAngleAdjustment::byElevation(const geometry::OrbitCameraState& camera,
                                                              double delta) {
    return camera.copyWith({.elevationDeg = camera.elevationDeg + delta});
}

geometry::OrbitCameraState CameraAngleAdjustment::byDistance(const geometry::OrbitCameraState& camera,
                                                             double delta) {
    return camera.copyWith({.distanceM = camera.distanceM + delta});
}

}  // namespace corvane::field_views
