#pragma once

#include "core/geometry/orbit_camera_state.h"

namespace corvane::field_views {

/// Step changes of one camera value, for the step buttons; the callers clamp to the sport's limits.
namespace CameraAngleAdjustment {

/// The degrees modulo 360, in 0..360 (a negative remainder gets 360 added).
double wrapAzimuth(double degrees);
/// A copy with the azimuth moved by `delta` degrees and wrapped.
geometry::OrbitCameraState byAzimuth(const geometry::OrbitCameraState& camera, double delta);
/// A copy with the elevation moved by `delta` degrees, not clamped.
geometry::OrbitCameraState byElevation(const geometry::OrbitCameraState& camera, double delta);
/// A copy with the distance moved by `delta` metres, not clamped.
geometry::OrbitCameraState byDistance(const geometry::OrbitCameraState& camera, double delta);

}  // namespace CameraAngleAdjustment

}  // namespace corvane::field_views
