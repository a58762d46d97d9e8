#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "core/geometry/camera_limits.h"
#include "core/geometry/reals.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"

namespace corvane::geometry {

struct OrbitCameraChanges;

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

    /// The look-at point moved on the ground in the camera's own frame, then clamped: positive
    /// `forwardM` away from the viewer, positive `rightM` towards the right edge of the view.
    OrbitCameraState panned(const CameraLimits& limits, double forwardM, double rightM) const;

    /// A plain copy with the given fields replaced, not clamped:
    /// `camera.copyWith({.elevationDeg = 30})`.
    OrbitCameraState copyWith(const OrbitCameraChanges& changes) const;

    /// The stored form: {"azimuth", "elevation", "distance", "lookAtX", "lookAtY", "fovY"} in that
    /// order, every value a real (270 is written 270.0).
    OrderedJson toJson() const;

    /// Reads the stored form as it stands, without clamping. The first five keys are required
    /// numbers (integers are converted); "fovY" may be absent or null (40). Other keys are ignored.
    static json::ReadResult<OrbitCameraState> fromJson(const OrderedJson& value);

    /// A stored camera text, or nothing for no text, an empty text, text that is not a JSON object
    /// or an object `fromJson` refuses: a damaged camera reads as no camera.
    static std::optional<OrbitCameraState> tryDecode(std::optional<std::string_view> text);

    friend constexpr bool operator==(const OrbitCameraState&, const OrbitCameraState&) = default;
};

/// The fields `OrbitCameraState::copyWith` replaces; the ones left empty keep their value.
struct OrbitCameraChanges {
    std::optional<double> azimuthDeg{};
    std::optional<double> elevationDeg{};
    std::optional<double> distanceM{};
    std::optional<double> lookAtX{};
    std::optional<double> lookAtY{};
    std::optional<double> fovYDeg{};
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
