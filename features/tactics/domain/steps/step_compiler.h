#pragma once

#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/time/timestamp.h"
#include "features/tactics/domain/arrows/canonical_action.h"
#include "features/tactics/domain/motion/pose_map.h"

namespace corvane::tactics {

/// A tactic drawn as numbered steps, as frames: frame 0 with every placement where it stands, then
/// one frame per distinct step.
struct CompiledTacticGraph {
    /// The list position is the frame index.
    std::vector<db::TacticFrame> frames;
    /// Frame index → every placement's pose on that frame, placements in input order.
    std::map<int, PoseMap> poses;
};

namespace StepCompiler {

/// Every action's animation lasts this long, so every frame does too.
inline constexpr int kActionTimingMs = 900;

/// Frames get the ids T_f_1, T_f_2, … (frame index + 1) and `now` as their creation and update
/// time. Rotations follow the canonical vector of each move (atan2 + 90°, in 0..360), not the
/// move in metres.
CompiledTacticGraph compile(std::span<const CanonicalAction> actions,
                            std::span<const db::TacticPlacement> placements, std::string_view tacticId,
                            Timestamp now);
/// The same, stamped with the system clock's now.
CompiledTacticGraph compile(std::span<const CanonicalAction> actions,
                            std::span<const db::TacticPlacement> placements, std::string_view tacticId);

}  // namespace StepCompiler

}  // namespace corvane::tactics
