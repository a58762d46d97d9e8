#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/database/tables/tactic_frames_table.h"
#include "features/tactics/domain/simulation/bake_result.h"

namespace corvane::tactics {

/// A frame to lengthen and its proposed duration.
struct FrameStretch {
    db::TacticFrame frame;
    /// ms; always longer than the frame's current duration.
    int durationMs = 0;

    friend bool operator==(const FrameStretch&, const FrameStretch&) = default;
};

/// Maps bake diagnostics back onto a tactic's frames.
namespace TacticFrameLookup {

/// From the "over-profile" diagnostics with a fix: per landing frame the largest stretch that
/// exceeds its current duration, frames in the order first proposed.
std::vector<FrameStretch> autoStretches(const std::vector<TacticDiagnostic>& diagnostics,
                                        std::span<const db::TacticFrame> frames);
/// The frame after the one whose id is the phase id (frames by index); none for the last frame,
/// an unknown id or no id.
std::optional<db::TacticFrame> landingFrame(std::span<const db::TacticFrame> frames,
                                            std::optional<std::string_view> phaseId);

}  // namespace TacticFrameLookup

}  // namespace corvane::tactics
