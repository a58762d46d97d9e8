#pragma once

#include "core/json/json_fwd.h"

namespace corvane::playsage {

/// Whether a structurally valid plan contradicts the context: a new player the view cannot see, or a
/// corner taken from away from the ball or shot at the far half.
bool playsageContextConflict(const OrderedJson& plan, const OrderedJson& context);

/// Whether the point {"x", "y"} lies inside the polygon (a list of {"x", "y"}, even-odd rule) or
/// within 0.03 of one of its edges; false for fewer than three vertices.
bool playsageNearView(const OrderedJson& point, const OrderedJson& polygon);

}  // namespace corvane::playsage
