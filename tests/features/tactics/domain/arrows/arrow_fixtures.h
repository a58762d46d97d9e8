/*
 * Builds complete rows in memory, without a database, so that arrow rules can be tested on plain
 * values. The linked arrow starts from the basic one and replaces its ends, and the rows share
 * tactic "t1" and the same two times.
 */
#pragma once

// Small arrow and placement rows for the arrow tests.
#include <optional>
#include <string>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/geometry/point2.h"
#include "core/time/timestamp.h"

namespace corvane::tactics::testing {

inline Timestamp at(std::int64_t ms) { return time::fromEpochMilliseconds(ms); }

/// A run from (0.5, 0.5) to (0.6, 0.6) without players or frame.
inline db::TacticAction arrowRow(std::string id, std::string kind = "run") {
    // Designated initialisers must follow the order in which the row declares its fields. Creation
    // and update times differ, so mixing them up would show.
    return {.id = std::move(id), .tacticId = "t1", .frameId = std::nullopt, .kind = std::move(kind),
            .strokeStyle = "dash", .strokeWidth = 3.0, .strokeColor = 0xFFF5F8FC, .startX = 0.5, .startY = 0.5,
            .endX = 0.6, .endY = 0.6, .pathPoints = std::nullopt, .midHeight = 0.0, .endHeight = 0.0,
            .startPlacementId = std::nullopt, .startAnchor = std::nullopt, .endPlacementId = std::nullopt,
            .endAnchor = std::nullopt, .showOnFirstFrame = false, .displayOrder = 1, .stepT = 0.5,
            .createdAt = at(1'000), .updatedAt = at(2'000)};
}

/// An arrow of the kind from `from` to `to`, started and ended at the given placements.
inline db::TacticAction linkedArrowRow(std::string kind, std::optional<std::string> start,
                                       std::optional<std::string> end, geometry::Point2 from, geometry::Point2 to,
                                       std::optional<std::string> path = std::nullopt) {
    // The id is fixed to "a", so a test that needs several linked arrows has to rename them.
    // Coordinates are taken as given and not compared with the placements, which allows an end
    // that lies away from its player.
    db::TacticAction arrow = arrowRow("a", std::move(kind));
    arrow.startPlacementId = std::move(start);
    arrow.endPlacementId = std::move(end);
    arrow.startX = from.x;
    arrow.startY = from.y;
    arrow.endX = to.x;
    arrow.endY = to.y;
    arrow.pathPoints = std::move(path);
    return arrow;
}

// The role defaults to "CM"; pass an empty optional for a placement without one.
inline db::TacticPlacement placementRow(std::string id, double x, double y, std::string side = "own",
                                        std::optional<std::string> roleCode = "CM") {
    return {.id = std::move(id), .tacticId = "t1", .playerId = std::nullopt, .side = std::move(side),
            .roleCode = std::move(roleCode), .canonicalX = x, .canonicalY = y, .rotationDegrees = 0.0,
            .displayOrder = 0, .createdAt = at(1'000), .updatedAt = at(2'000)};
}

}  // namespace corvane::tactics::testing
