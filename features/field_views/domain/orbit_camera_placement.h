#pragma once

#include "core/geometry/orbit_camera_state.h"

namespace corvane::field_views {

/// Moves of the camera on the editor's minimap, over a pitch `lengthM` × `widthM` whose limits are
/// `CameraLimits::forSurface(lengthM, widthM)` (16:9, look-at y from 0).
namespace OrbitCameraPlacement {

/// A copy looking at the ground point (x, y) metres, clamped to the limits.
geometry::OrbitCameraState withLookAt(const geometry::OrbitCameraState& camera, double lengthM, double widthM,
                                      double x, double y);
/// The camera turned and moved so that its eye stands above the ground point (x, y) metres, with
/// the look-at point and the elevation kept: the ground distance over the elevation's cosine (floored
/// at 0.08) within 16..220 m, then clamped to the limits.
geometry::OrbitCameraState withEyeOnGrass(const geometry::OrbitCameraState& camera, double lengthM,
                                          double widthM, double x, double y);
/// A copy seen from the other side (azimuth + 180, wrapped); nothing else changes or is clamped.
geometry::OrbitCameraState reversed(const geometry::OrbitCameraState& camera);

}  // namespace OrbitCameraPlacement

}  // namespace corvane::field_views
