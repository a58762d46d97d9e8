#pragma once

// Naming live ops: the verb a sender gives a finished edit, and what a receiver says a delta touched.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/collaboration/tactic_session_message.h"
#include "features/tactics/domain/editing/board_edit.h"

namespace corvane::tactics {

enum class TacticLiveEntityKind { player, ball, object, arrow, note, frame, board };

/// The catalog's key of a kind ("player", "ball", "fieldObject", "arrow", "note", "frame", "board").
std::string_view catalogKeyOf(TacticLiveEntityKind kind);

/// What a received delta touched.
struct TacticLiveEntity {
    TacticLiveEntityKind kind = TacticLiveEntityKind::board;
    /// For a single arrow.
    std::optional<LineKind> lineKind{};
    std::int64_t count = 1;

    /// Players, arrows, notes and frames counted (poses are not); `board` unless exactly one of
    /// them is touched.
    static TacticLiveEntity describe(const BoardDelta& delta);
    /// Upserted placements, arrows and notes, then the removed ones; frames and poses left out.
    static std::vector<std::string> touchedIds(const BoardDelta& delta);

    friend bool operator==(const TacticLiveEntity&, const TacticLiveEntity&) = default;
};

namespace TacticOpVerbInference {

/// Deleted, then a drawn arrow, an added note, any other creation or removal, a pure move, else
/// edited.
TacticOpVerb infer(const BoardEdit& edit);

}  // namespace TacticOpVerbInference

}  // namespace corvane::tactics
