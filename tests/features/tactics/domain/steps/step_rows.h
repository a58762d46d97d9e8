/*
 * Builds database rows with fixed defaults, so that a test spells out just the values it depends
 * on. The rows share the tactic id t1 and the same two timestamps, made by at(), so equal
 * arguments give equal rows.
 */
#pragma once

// Small tactic rows for the step rules' tests.
#include <optional>
#include <string>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/time/timestamp.h"

namespace corvane::tactics::testing {

inline Timestamp at(std::int64_t ms) { return time::fromEpochMilliseconds(ms); }

// The defaults describe an own-side midfielder without a roster player; display order is 0 for
// each row, so it cannot tell two placements apart.
inline db::TacticPlacement placement(std::string id, double x, double y, std::string side = "own",
                                     std::optional<std::string> role = "CM", double rotation = 0.0) {
    return {.id = std::move(id), .tacticId = "t1", .playerId = std::nullopt, .side = std::move(side),
            .roleCode = std::move(role), .canonicalX = x, .canonicalY = y, .rotationDegrees = rotation,
            .displayOrder = 0, .createdAt = at(1'000), .updatedAt = at(2'000)};
}

// The ball is an ordinary placement marked by its role code; its side is still "own", so code that
// looks at the side alone takes it for a team member.
inline db::TacticPlacement ball(std::string id, double x, double y) {
    return placement(std::move(id), x, y, "own", "object:ball");
}

// Start and end points are stored as given and are not derived from the linked placements, so a
// caller who passes ids must keep the coordinates in step with them.
inline db::TacticAction arrow(std::string id, std::string kind, std::optional<std::string> from, double startX,
                              double startY, double endX, double endY, std::optional<std::string> to = std::nullopt,
                              std::int64_t order = 1) {
    return {.id = std::move(id), .tacticId = "t1", .frameId = "f0", .kind = std::move(kind), .strokeStyle = "dash",
            .strokeWidth = 2.0, .strokeColor = 0xFFF5F8FC, .startX = startX, .startY = startY, .endX = endX,
            .endY = endY, .pathPoints = std::nullopt, .midHeight = 0.0, .endHeight = 0.0,
            .startPlacementId = std::move(from), .startAnchor = std::nullopt, .endPlacementId = std::move(to),
            .endAnchor = std::nullopt, .showOnFirstFrame = false, .displayOrder = order, .stepT = 0.5,
            .createdAt = at(1'000), .updatedAt = at(2'000)};
}

inline db::TacticFrame frame(std::string id, std::int64_t index, std::int64_t durationMs = 1000) {
    return {.id = std::move(id), .tacticId = "t1", .frameIndex = index, .durationMs = durationMs,
            .cameraConfig = std::nullopt, .createdAt = at(1'000), .updatedAt = at(2'000)};
}

}  // namespace corvane::tactics::testing
