#pragma once

#include <optional>
#include <string>

#include "core/geometry/pitch_camera.h"
#include "core/json/json_fwd.h"
#include "core/mapping/field_mapping.h"

namespace corvane::playsage {

/// What the coach sees of the board: the visible part of the pitch, where the goals and corners show
/// and which way the pitch runs, for a 3-D camera over the procedural pitch or (no camera) a
/// calibrated photo through its mapping. A photo point at infinity counts as outside the photo and
/// projects to nothing, as a point behind a camera does.
OrderedJson playsageViewContext(const std::optional<geometry::PitchCamera>& camera, const std::string& viewId,
                                const std::optional<mapping::FieldMapping>& mapping, const std::string& name,
                                const std::string& orientation);

}  // namespace corvane::playsage
