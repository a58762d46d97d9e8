#pragma once

#include <cstddef>
#include <functional>

#include "core/geometry/camera_limits.h"
#include "core/geometry/reals.h"

namespace corvane::geometry {

/// A camera orbiting a look-at point on the ground. Azimuth 0 puts the eye on the +x side, 90
/// beyond end B (+y), 180 on the −x side, 270 beyond end A. Equality is IEEE equality of all six
/// fields.
struct OrbitCameraState {
    /// Compass direction of the eye seen from the look-at point, degrees.
    double azimuthDeg = 0.0;
    /// Angle of the line from the look-at point to the eye above the ground, degrees.
    double elevationDeg = 0.0;
    /// Distance from the look-at point to the eye, metres.
    double distanceM = 0.0;
    /// The look-at point in pitch metres.
    double lookAtX = 0.0;
    double lookAtY = 0.0;
    /// Vertical field of view of the lens, degrees.
    double fovYDeg = 40.0;

    /// A copy inside the limits: the azimuth reduced into [0, 360), the elevation clamped to 15..88,
    /// the distance and the look-at point clamped to the limits; the field of view unchanged.
    OrbitCameraState clamped(const CameraLimits& limits) const;

    friend constexpr bool operator==(const OrbitCameraState&, const OrbitCameraState&) = default;
};

}  // namespace corvane::geometry

template <>
struct std::hash<corvane::geometry::OrbitCameraState> {
    std::size_t operator()(const corvane::geometry::OrbitCameraState& s) const noexcept {
        using namespace corvane::geometry;
        std::size_t seed = hashReal(s.azimuthDeg);
        for (const double field : {s.elevationDeg, s.distanceM, s.lookAtX, s.lookAtY, s.fovYDeg}) {
            seed = combineHash(seed, hashReal(field));
        }
        return seed;
    }
};
