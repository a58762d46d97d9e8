#pragma once

#include "features/tactics/domain/editing/board_delta.h"
#include "features/tactics/domain/editing/tactic_board_snapshot.h"

namespace corvane::tactics {

/// The in-memory twin of the repository's delta application: applies a delta to a snapshot.
namespace BoardSnapshotPatch {

/// A new snapshot with `delta` applied, removals first: a row whose id exists keeps its place
/// and takes the new value, a new id is appended in upsert order. Rows are not checked against
/// each other (a pose of a removed placement stays unless the delta removes it too).
TacticBoardSnapshot applying(const TacticBoardSnapshot& snapshot, const BoardDelta& delta);

}  // namespace BoardSnapshotPatch

}  // namespace corvane::tactics
