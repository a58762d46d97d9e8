#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"
#include "core/mapping/reference_point.h"

namespace corvane::mapping {

/// The orbit camera whose projection of the marked landmarks best matches a photo calibration, so
/// that goal frames, players and balls can be drawn in perspective over the photo. A derivative-free
/// search: fixed seed cameras, each refined by a pattern search over azimuth, elevation, distance and
/// look-at, scored by the rms distance between projected and marked landmarks in a 16:9 view.
namespace CameraFromCalibration {

/// The repository's refinement; photo import asks for `kLongRefinementSteps`.
inline constexpr int kDefaultRefinementSteps = 14;
inline constexpr int kLongRefinementSteps = 64;

/// The camera for the points of a photo of `aspect` (width / height) on the sport's pitch, clamped
/// to the camera limits of the bare pitch; nothing with fewer than four usable points (finite
/// canonical point, image point within −1e-9..1.000000001), for a mirrored placement, or when no
/// seed sees every landmark. Runs synchronously; its cost is bounded by the fixed seeds and steps.
std::optional<geometry::OrbitCameraState> fit(std::span<const ReferencePoint> points,
                                              std::string_view sportId, double aspect,
                                              int refinementSteps = kDefaultRefinementSteps);

/// Where a normalised photo point lies in a 16:9 view that shows the whole photo centred: a wider
/// photo gets bands above and below, a narrower one bands left and right. An aspect ≤ 0 or within
/// 1e-6 of 16:9 leaves the point as it is.
geometry::Point2 containInAspect(geometry::Point2 point, double aspect);

}  // namespace CameraFromCalibration

}  // namespace corvane::mapping
