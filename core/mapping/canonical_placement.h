#pragma once

#include <functional>
#include <optional>

#include "core/geometry/point2.h"
#include "core/mapping/field_projection.h"

namespace corvane::mapping {

/// Both coordinates clamped to 0..1.
geometry::Point2 clampCanonicalToPitch(geometry::Point2 canonical);

/// Clamped to the pitch, except that a point may stand up to 2 m behind either end line within the
/// goal mouth (a 7.32 m goal centred on a 68 × 105 m pitch, whatever the sport): inside a goal net.
geometry::Point2 clampCanonicalToPitchOrGoalNet(geometry::Point2 canonical);

/// Whether the goal-net clamp of the point leaves it behind an end line.
bool isInsideGoalNet(geometry::Point2 canonical);

/// Where a dragged object dropped at a view point lands: `place` (the caller's clamp to the sport's
/// interaction bounds) of the grass under the view point; above the horizon, of the first grass
/// found walking down the view in steps of 0.0125 (at most 80). Nothing when the view shows no grass
/// below the point.
std::optional<geometry::Point2> dropPlantOnGrass(const FieldProjection& projection, geometry::Point2 viewPoint,
                                                 const std::function<geometry::Point2(geometry::Point2)>& place);

}  // namespace corvane::mapping
