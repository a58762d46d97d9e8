/*
 * Turns over-profile diagnostics into proposed longer durations for frames. For each one,
 * autoStretches asks landingFrame which frame follows the one the diagnostic names, then merges
 * proposals for the same frame by id. The input frames are only read: the results hold copies, and
 * applying them is left to the caller.
 */
#include "features/tactics/domain/steps/tactic_frame_lookup.h"

#include <algorithm>

namespace corvane::tactics {

std::optional<db::TacticFrame> TacticFrameLookup::landingFrame(std::span<const db::TacticFrame> frames,
                                                               std::optional<std::string_view> phaseId) {
    if (!phaseId) {
        return std::nullopt;
    }
    // The span is read-only and may come in any order, so a copy is sorted. The stable sort keeps
    // input order between equal indices.
    std::vector<db::TacticFrame> ordered(frames.begin(), frames.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const db::TacticFrame& a, const db::TacticFrame& b) { return a.frameIndex < b.frameIndex; });
    const auto from = std::find_if(ordered.begin(), ordered.end(),
                                   [&](const db::TacticFrame& frame) { return frame.id == *phaseId; });
    if (from == ordered.end() || std::next(from) == ordered.end()) {
        return std::nullopt;
    }
    return *std::next(from);
}

std::vector<FrameStretch> TacticFrameLookup::autoStretches(const std::vector<TacticDiagnostic>& diagnostics,
                                                           std::span<const db::TacticFrame> frames) {
    std::vector<FrameStretch> stretches;
    for (const TacticDiagnostic& diagnostic : diagnostics) {
        if (!diagnostic.suggestedFix || diagnostic.messageKey != "over-profile") {
            continue;
        }
        // The frame to lengthen is the one after the named frame: with frames A, B, C, a
        // diagnostic on A stretches B.
        const std::optional<db::TacticFrame> landing =
            landingFrame(frames, diagnostic.phaseId ? std::optional<std::string_view>(*diagnostic.phaseId) : std::nullopt);
        const int stretch = diagnostic.suggestedFix->stretchMs;
        // With a landing frame of 900 ms, a stretch of 900 proposes nothing and one of 1200 goes
        // on.
        if (!landing || landing->durationMs >= stretch) {
            continue;
        }
        const auto kept = std::find_if(stretches.begin(), stretches.end(),
                                       [&](const FrameStretch& entry) { return entry.frame.id == landing->id; });
        if (kept == stretches.end()) {
            stretches.push_back({*landing, stretch});
        } else {
            // After 1200, a second proposal of 1100 for the same frame leaves 1200.
            kept->durationMs = std::max(kept->durationMs, stretch);
        }
    }
    return stretches;
}

}  // namespace corvane::tactics
