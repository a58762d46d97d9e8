#pragma once

#include <optional>

#include "core/geometry/pitch_camera.h"
#include "core/mapping/field_mapping.h"

namespace corvane::mapping {

/// A photo-style field mapping of what a 3-D camera sees of the grass, so that procedural views
/// can be stored like photo views: a homography fitted to four extreme grid points of the pitch in
/// front of the eye, the unit square as visible polygon, and an orientation from the look-at point.
/// Nothing when fewer than four grid points lie in front of the eye, the extremes coincide or the
/// fit fails; it never throws. (A free function: the pitch camera's module sits below this one.)
std::optional<FieldMapping> mappingFromGrass(const geometry::PitchCamera& camera);

}  // namespace corvane::mapping
