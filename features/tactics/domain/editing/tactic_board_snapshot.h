#pragma once

#include <vector>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_notes_table.h"
#include "core/database/tables/tactic_placements_table.h"

namespace corvane::tactics {

/// The board rows of one tactic at one moment, as the repository reads them.
struct TacticBoardSnapshot {
    std::vector<db::TacticPlacement> placements{};
    std::vector<db::TacticAction> arrows{};
    std::vector<db::TacticNote> notes{};
    std::vector<db::TacticFrame> frames{};
    std::vector<db::TacticFramePose> poses{};

    friend bool operator==(const TacticBoardSnapshot&, const TacticBoardSnapshot&) = default;
};

}  // namespace corvane::tactics
