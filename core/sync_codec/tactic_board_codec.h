#pragma once

// The board aggregate of a tactic: its placements, frames with their poses, arrows and notes as one
// JSON object under "board" of the tactic's cloud row. This is the pure side; reading a board from
// the database and writing one back (serialize, explode) live in core/sync.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_notes_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"
#include "core/time/timestamp.h"

namespace corvane {

/// The insert records of one decoded board, in aggregate order (poses frame by frame); every record
/// carries every column, stamped with the decode's time.
struct DecodedBoard {
    std::vector<db::TacticPlacementsCompanion> placements;
    std::vector<db::TacticFramesCompanion> frames;
    std::vector<db::TacticFramePosesCompanion> poses;
    std::vector<db::TacticActionsCompanion> actions;
    std::vector<db::TacticNotesCompanion> notes;
};

/// A function of no arguments that returns a new id text.
using IdGenerator = std::function<std::string()>;

namespace TacticBoardCodec {

/// The aggregate of rows already read: placements and actions and notes in display order, frames by
/// index, poses in any order (grouped by frame here). Throws `AggregateTypeError` for a stored path
/// point whose first two entries are not numbers.
OrderedJson encode(const std::vector<db::TacticPlacement>& placements, const std::vector<db::TacticFrame>& frames,
                   const std::vector<db::TacticFramePose>& poses, const std::vector<db::TacticAction>& actions,
                   const std::vector<db::TacticNote>& notes, const std::set<std::string>& hiddenMatchArrowIds,
                   const std::set<std::string>& shownMatchArrowIds);

/// The records of an aggregate for `tacticId`. Missing sections, non-object entries and entries
/// without an id are ignored, references to elements the aggregate lacks are dropped; a text field
/// holding another kind of value fails the whole decode with an error value.
json::ReadResult<DecodedBoard> decode(const std::string& tacticId, const OrderedJson& aggregate, Timestamp now);

/// The aggregate as `encode` writes what `decode` reads from it: defaults left out, reals rounded,
/// unknown keys and dangling references dropped, so two forms of one board compare equal entity by
/// entity. Keys of the board other than its sections are kept; an unreadable board comes back as it is.
OrderedJson canonical(const OrderedJson& aggregate);

/// A copy with every element id replaced by a fresh one and every reference following; one old id
/// gets one new id wherever it occurs. Keys other than the five of the format are not carried.
OrderedJson remapIds(const OrderedJson& aggregate, const IdGenerator& nextId);

}  // namespace TacticBoardCodec
}  // namespace corvane
