#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/sync_codec/board_layer_visibility.h"

namespace corvane::tactics {

/// Which arrows a board shows: on a frame of the animation, on the still board and on a match board.
/// Arrows keep their given order in every result.
class FrameArrows {
public:
    /// The arrow's kind (as `TacticArrowLine` reads it) is pass or shoot.
    static bool isBallFlight(const db::TacticAction& arrow);
    static std::vector<db::TacticAction> ballFlights(std::span<const db::TacticAction> arrows);
    /// The id of the first frame, in the given order, whose index is 0.
    static std::optional<std::string> firstFrameIdOf(std::span<const db::TacticFrame> frames);

    /// The arrows of the frame at the position (clamped) in frame-index order; without frames the
    /// frameless arrows. Frameless arrows stand for the first frame when there are any.
    static std::vector<db::TacticAction> on(std::span<const db::TacticAction> arrows, std::int64_t position,
                                            std::span<const db::TacticFrame> frames);
    /// The arrows without a frame, of the first frame, or shown on the first frame.
    static std::vector<db::TacticAction> stillBoard(std::span<const db::TacticAction> arrows,
                                                    std::span<const db::TacticFrame> frames = {});
    /// `on` while animated, else `stillBoard`.
    static std::vector<db::TacticAction> visible(std::span<const db::TacticAction> arrows, std::int64_t position,
                                                 std::span<const db::TacticFrame> frames, bool animated);
    /// Whether a match board shows the arrow: the tactic's per-arrow overrides decide, the still board
    /// being the default.
    static bool showsInMatch(const db::TacticAction& arrow, const BoardLayerVisibility& visibility,
                             const std::optional<std::string>& firstFrameId);
    static std::vector<db::TacticAction> matchStillBoard(std::span<const db::TacticAction> arrows,
                                                         std::span<const db::TacticFrame> frames,
                                                         const BoardLayerVisibility& visibility);
};

}  // namespace corvane::tactics
