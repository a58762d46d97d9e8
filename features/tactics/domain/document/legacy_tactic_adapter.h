#pragma once

#include <span>
#include <string_view>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "features/tactics/domain/simulation/tactic_document.h"

namespace corvane::tactics {

/// Where the board meets the simulation: the rows of one tactic as a tactic document.
class LegacyTacticAdapter {
public:
    /// One actor per placement, in the given order; one phase per transition between consecutive
    /// frames (the arrows of the earlier frame, then moves that no arrow explains) and a last phase
    /// for the arrows of the last frame when it has any (always when there are fewer than two
    /// frames). Arrow heights are read within 0..15 m and canonical coordinates within -1..2, so a
    /// synced row with absurd values cannot make an endless bake; rows made on a board are read as
    /// they are.
    static TacticDocument fromRows(std::span<const db::TacticAction> arrows, std::span<const db::TacticFrame> frames,
                                   std::span<const db::TacticPlacement> placements, std::string_view sportId,
                                   std::string_view tacticId, std::span<const db::TacticFramePose> poses = {});
};

}  // namespace corvane::tactics
