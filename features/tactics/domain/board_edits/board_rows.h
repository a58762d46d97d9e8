/*
 * Reads a role code or a position out of placement and pose rows without changing them. A pose and
 * its placement can hold different coordinates, so callers pick the row whose stand they need.
 */
#pragma once

// Small readings of board rows that the edits share.
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/geometry/point2.h"
#include "features/tactics/domain/board/field_objects.h"

namespace corvane::tactics::detail {

// A role that does not parse, or that parses to another object, gives false, so the result is safe
// to use without a separate null test.
inline bool isBallRole(const std::optional<std::string>& roleCode) {
    const auto object = FieldObjects::parse(roleCode);
    return object && object->id == "ball";
}

inline bool isFieldObject(const db::TacticPlacement& placement) {
    return FieldObjects::isObjectRole(placement.roleCode);
}

inline geometry::Point2 standOf(const db::TacticPlacement& placement) {
    return {placement.canonicalX, placement.canonicalY};
}

inline geometry::Point2 standOf(const db::TacticFramePose& pose) {
    return {pose.canonicalX, pose.canonicalY};
}

/// The first placement whose role is the ball, in board order.
inline std::optional<db::TacticPlacement> firstBallOf(const std::vector<db::TacticPlacement>& placements) {
    for (const auto& placement : placements) {
        if (isBallRole(placement.roleCode)) {
            return placement;
        }
    }
    // Callers must handle a board without a ball.
    return std::nullopt;
}

}  // namespace corvane::tactics::detail
