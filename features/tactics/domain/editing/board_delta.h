#pragma once

#include <vector>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_notes_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "features/tactics/domain/editing/ordered_id_set.h"

namespace corvane::tactics {

/// A change set of board rows: whole rows to insert or overwrite and ids to delete, per row kind.
/// Row lists keep the order their producer gave; appliers remove first and upsert second. A delta
/// names no tactic: it applies to the tactic at hand. Built once and not changed afterwards.
struct BoardDelta {
    std::vector<db::TacticPlacement> placements{};
    std::vector<db::TacticAction> arrows{};
    std::vector<db::TacticNote> notes{};
    std::vector<db::TacticFrame> frames{};
    std::vector<db::TacticFramePose> poses{};
    OrderedIdSet removedPlacementIds{};
    OrderedIdSet removedArrowIds{};
    OrderedIdSet removedNoteIds{};
    OrderedIdSet removedFrameIds{};
    OrderedIdSet removedPoseIds{};

    bool isEmpty() const {
        return placements.empty() && arrows.empty() && notes.empty() && frames.empty() && poses.empty() &&
               removedPlacementIds.empty() && removedArrowIds.empty() && removedNoteIds.empty() &&
               removedFrameIds.empty() && removedPoseIds.empty();
    }

    friend bool operator==(const BoardDelta&, const BoardDelta&) = default;
};

}  // namespace corvane::tactics
