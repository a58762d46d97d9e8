/*
 * Builds in-memory placement, action, frame and pose rows with fixed defaults, so a test states
 * only the values it is about. Each builder value-initialises a row, fills in its fields and
 * returns it by value. Rows refer to one another by plain string ids, so a test has to pass
 * matching ids itself; placements, actions and frames share the tactic id "t". Timestamps are
 * epoch zero, so no row depends on the clock.
 */
#pragma once

// Small builders of board rows for the motion, playback and document tests.
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/geometry/point2.h"
#include "core/time/timestamp.h"

namespace corvane::tactics::testing {

// Passing std::nullopt as role leaves the row without a role code, whereas leaving the argument
// out gives "CM". Coordinates are copied unclamped.
inline db::TacticPlacement player(std::string id, geometry::Point2 at, std::string side = "own",
                                  std::optional<std::string> role = "CM") {
    db::TacticPlacement row{};
    row.id = std::move(id);
    row.tacticId = "t";
    row.side = std::move(side);
    row.roleCode = std::move(role);
    row.canonicalX = at.x;
    row.canonicalY = at.y;
    row.createdAt = time::fromEpochMilliseconds(0);
    row.updatedAt = row.createdAt;
    return row;
}

inline db::TacticPlacement ball(geometry::Point2 at, std::string id = "ball") {
    return player(std::move(id), at, "own", "object:ball");
}

// Designated initialisers must follow the declaration order, so moving a member can break calls
// such as {.from = "p", .to = "q"}.
struct ArrowFields {
    std::optional<std::string> from{};
    std::optional<std::string> to{};
    std::optional<std::string> frameId{};
    std::optional<std::string> pathPoints{};
    double midHeight = 0.0;
    double endHeight = 0.0;
    std::optional<std::string> startAnchor{};
    std::int64_t displayOrder = 0;
};

inline db::TacticAction arrow(std::string id, std::string kind, geometry::Point2 start, geometry::Point2 end,
                              ArrowFields fields = {}) {
    db::TacticAction row{};
    row.id = std::move(id);
    row.tacticId = "t";
    row.frameId = std::move(fields.frameId);
    row.kind = std::move(kind);
    row.strokeStyle = "dash";
    row.strokeWidth = 3.0;
    row.strokeColor = 0xFFF5F8FC;
    row.startX = start.x;
    row.startY = start.y;
    row.endX = end.x;
    row.endY = end.y;
    row.pathPoints = std::move(fields.pathPoints);
    row.midHeight = fields.midHeight;
    row.endHeight = fields.endHeight;
    row.startPlacementId = std::move(fields.from);
    row.startAnchor = std::move(fields.startAnchor);
    row.endPlacementId = std::move(fields.to);
    row.displayOrder = fields.displayOrder;
    row.stepT = 0.5;
    row.createdAt = time::fromEpochMilliseconds(0);
    row.updatedAt = row.createdAt;
    return row;
}

inline db::TacticFrame frame(std::string id, std::int64_t index, std::int64_t durationMs = 1000) {
    db::TacticFrame row{};
    row.id = std::move(id);
    row.tacticId = "t";
    row.frameIndex = index;
    row.durationMs = durationMs;
    row.createdAt = time::fromEpochMilliseconds(0);
    row.updatedAt = row.createdAt;
    return row;
}

inline db::TacticFramePose pose(std::string frameId, std::string placementId, geometry::Point2 at,
                                double rotationDegrees = 0.0) {
    db::TacticFramePose row{};
    // Join the id before the moves below, which leave both strings with unspecified contents.
    // Frame "f1" and placement "p" give "f1/p", so repeating the pair repeats the id.
    row.id = frameId + "/" + placementId;
    row.frameId = std::move(frameId);
    row.placementId = std::move(placementId);
    row.canonicalX = at.x;
    row.canonicalY = at.y;
    row.rotationDegrees = rotationDegrees;
    row.createdAt = time::fromEpochMilliseconds(0);
    row.updatedAt = row.createdAt;
    return row;
}

}  // namespace corvane::tactics::testing
