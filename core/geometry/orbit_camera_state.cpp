#include "core/geometry/orbit_camera_state.h"

#include <cmath>

namespace corvane::geometry {

namespace {

// A floored remainder: -90 gives 270, 360 gives 0, and -0.0 gives 0.0.
double wrapDegrees(double degrees) {
    double remainder = std::fmod(degrees, 360.0);
    if (remainder == 0.0) {
        return 0.0;
    }
    if (remainder < 0.0) {
        remainder += 360.0;
    }
    return remainder;
}

}  // namespace

OrbitCameraState OrbitCameraState::clamped(const CameraLimits& limits) const {
    OrbitCameraState result = *this;
    result.azimuthDeg = wrapDegrees(azimuthDeg);
    result.elevationDeg = clampReal(elevationDeg, 15.0, 88.0);
    result.distanceM = clampReal(distanceM, limits.minDistanceM, limits.maxDistanceM);
    result.lookAtX = clampReal(lookAtX, limits.minX, limits.minX + limits.widthM);
    result.lookAtY = clampReal(lookAtY, limits.minY, limits.minY + limits.lengthM);
    return result;
}

}  // namespace corvane::geometry
