#pragma once

// The three-way merge of a tactic's cloud rows: the base (the last row this device and the cloud
// agreed on), the local row and the cloud's row. Each entity (a root field such as the camera, a
// placement, frame, pose, arrow or note) takes the side that changed it; where both changed it the
// local change stands. A deletion on one side against an edit on the other cannot keep both: it is
// reported, and the caller decides which side the merged row follows there. Pure; rows in, row out.
#include <set>
#include <string>
#include <vector>

#include "core/json/json_fwd.h"

namespace corvane {

/// Which side an entity deleted on one side and edited on the other follows in the merged row.
enum class MergeDeletionRule {
    /// The cloud's side: the caller keeps the local side in a copy.
    remoteSide,
    /// The local side, pushed over the cloud's.
    localSide,
};

struct TacticMergeResult {
    /// The cloud row with the local changes laid over it; id, version and times are the cloud's.
    OrderedJson row;
    /// Nothing of the local side is left to push: the merged row equals the cloud's.
    bool sameAsRemote = true;
    /// Nothing of the cloud's side is new here: the merged row equals the local one.
    bool sameAsLocal = true;
    /// Entities one side deleted while the other edited them, as "section:id" (a root field as
    /// "root:key").
    std::vector<std::string> deletionConflicts;
};

namespace TacticBoardMerge {

/// `base` may be null (nothing agreed yet): then every entity of either side counts as added and
/// nothing as deleted, so both sides' entities are kept and, where both hold one, the local side.
/// `localLater` names entities, as "section:id" (a pose as "poses:frame/player"), whose local side is
/// known to have come after the cloud's: where the sides differ the local one stands, even when it
/// equals the base (an undo), and a deletion on either side is no conflict.
TacticMergeResult merge(const OrderedJson* base, const OrderedJson& local, const OrderedJson& remote,
                        MergeDeletionRule rule, const std::set<std::string>& localLater = {});

}  // namespace TacticBoardMerge
}  // namespace corvane
