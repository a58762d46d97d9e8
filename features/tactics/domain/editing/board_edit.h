#pragma once

#include <optional>

#include "core/json/json_fwd.h"
#include "features/tactics/domain/editing/board_delta.h"
#include "features/tactics/domain/editing/tactic_board_snapshot.h"

namespace corvane::tactics {

/// An undoable board change: `inverse` takes the later board back to the earlier one (undo),
/// `forward` the earlier to the later (redo, live op).
struct BoardEdit {
    BoardDelta inverse;
    BoardDelta forward;

    /// The edit from `before` to `after`, or nothing when both hold the same rows as far as
    /// `sameRow` can tell. Per kind, forward upserts list changed rows in `before` order, then new
    /// rows in `after` order; no id is both removed and upserted. A list that holds an id twice
    /// counts it once, at its first position, with its last row. Linear in the number of rows.
    static std::optional<BoardEdit> between(const TacticBoardSnapshot& before, const TacticBoardSnapshot& after);

    /// Whether two row JSON objects hold the same content, ignoring the bookkeeping keys "version",
    /// "createdAt", "updatedAt", "deletedAt" and "isDirty". A missing key reads as null; numbers
    /// compare by value (1 equals 1.0, NaN equals nothing).
    static bool sameRow(const OrderedJson& a, const OrderedJson& b);

    friend bool operator==(const BoardEdit&, const BoardEdit&) = default;
};

}  // namespace corvane::tactics
