#pragma once

// Stand-in for the arrows module's linked path until it is there: the arrow's line with its ends on
// the current stands of its placements.
#include <span>

#include "core/database/tables/tactic_actions_table.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/motion/player_foot_anchors.h"

namespace corvane::tactics::detail {

inline StrokePath linkedPath(const db::TacticAction& arrow, std::span<const PlayerStand> stands) {
    const StrokePath line = TacticArrowLine::line(arrow);
    const auto standOf = [&](const std::optional<std::string>& id, geometry::Point2 fallback) {
        if (id) {
            for (const auto& stand : stands) {
                if (stand.id == *id) {
                    return stand.stand;
                }
            }
        }
        return fallback;
    };
    const geometry::Point2 start = standOf(arrow.startPlacementId, line.first());
    const geometry::Point2 end = standOf(arrow.endPlacementId, line.last());
    if (line.first() == start && line.last() == end) {
        return line;
    }
    return line.reshaped(start, end);
}

}  // namespace corvane::tactics::detail
