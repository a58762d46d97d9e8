/*
 * Selects arrows by frame, by ball flight and by match visibility. Each selection is a predicate
 * handed to one filter, which copies the matching rows and leaves the input untouched. The
 * animated view picks a single frame by position, while the still board and the match board share
 * one rule built on the id of the first frame. There is no stored state, so callers pass arrows
 * and frames on each call.
 */
#include "features/tactics/domain/arrows/frame_arrows.h"

#include <algorithm>

#include "features/tactics/domain/arrows/tactic_arrow_line.h"

namespace corvane::tactics {

namespace {

template <typename Keep>
std::vector<db::TacticAction> filtered(std::span<const db::TacticAction> arrows, Keep keep) {
    std::vector<db::TacticAction> kept;
    std::copy_if(arrows.begin(), arrows.end(), std::back_inserter(kept), keep);
    return kept;
}

bool onStillBoard(const db::TacticAction& arrow, const std::optional<std::string>& firstFrameId) {
    // When there is no first frame, the second test fails for an arrow that has a frame, since a
    // set id never equals an empty optional. Such an arrow then shows only through its own flag.
    return !arrow.frameId || arrow.frameId == firstFrameId || arrow.showOnFirstFrame;
}

}  // namespace

bool FrameArrows::isBallFlight(const db::TacticAction& arrow) {
    return isBallFlightKind(TacticArrowLine::lineStyle(arrow).kind);
}

std::vector<db::TacticAction> FrameArrows::ballFlights(std::span<const db::TacticAction> arrows) {
    return filtered(arrows, [](const db::TacticAction& arrow) { return isBallFlight(arrow); });
}

std::optional<std::string> FrameArrows::firstFrameIdOf(std::span<const db::TacticFrame> frames) {
    // The search is for index 0 itself, not the lowest index: frames numbered 1 and 2 give no id.
    const auto first = std::find_if(frames.begin(), frames.end(),
                                    [](const db::TacticFrame& frame) { return frame.frameIndex == 0; });
    if (first == frames.end()) {
        return std::nullopt;
    }
    return first->id;
}

std::vector<db::TacticAction> FrameArrows::on(std::span<const db::TacticAction> arrows, std::int64_t position,
                                              std::span<const db::TacticFrame> frames) {
    const auto frameless = [](const db::TacticAction& arrow) {
        return !arrow.frameId.has_value();
    };
    if (frames.empty()) {
        return filtered(arrows, frameless);
    }
    // Pointers are sorted instead of the frames, so the caller's span keeps its order and no frame
    // is copied.
    std::vector<const db::TacticFrame*> ordered;
    for (const db::TacticFrame& frame : frames) {
        ordered.push_back(&frame);
    }
    // Stability matters for duplicate indices: frames that share one keep their given order, so a
    // position always maps to the same frame.
    std::stable_sort(ordered.begin(), ordered.end(), [](const db::TacticFrame* a, const db::TacticFrame* b) {
        return a->frameIndex < b->frameIndex;
    });
    const auto last = static_cast<std::int64_t>(ordered.size()) - 1;
    // The position counts places in the sorted order and is not a frame index. With indices 0, 2
    // and 5, position 1 picks the frame with index 2, and position 9 is clamped to the one with
    // index 5. The list is not empty here, so the upper bound is at least 0.
    const db::TacticFrame& frame =
        *ordered[static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, last))];
    // Arrows from before frames existed stand for the first frame.
    if (frame.frameIndex == 0 && std::any_of(arrows.begin(), arrows.end(), frameless)) {
        return filtered(arrows, frameless);
    }
    // A frameless arrow never matches here, because an empty optional differs from every id.
    return filtered(arrows, [&](const db::TacticAction& arrow) { return arrow.frameId == frame.id; });
}

std::vector<db::TacticAction> FrameArrows::stillBoard(std::span<const db::TacticAction> arrows,
                                                      std::span<const db::TacticFrame> frames) {
    const std::optional<std::string> first = firstFrameIdOf(frames);
    return filtered(arrows, [&](const db::TacticAction& arrow) { return onStillBoard(arrow, first); });
}

std::vector<db::TacticAction> FrameArrows::visible(std::span<const db::TacticAction> arrows,
                                                   std::int64_t position,
                                                   std::span<const db::TacticFrame> frames, bool animated) {
    return animated ? on(arrows, position, frames) : stillBoard(arrows, frames);
}

bool FrameArrows::showsInMatch(const db::TacticAction& arrow, const BoardLayerVisibility& visibility,
                               const std::optional<std::string>& firstFrameId) {
    // The still-board rule is passed along as the default for an arrow without an override.
    return visibility.showsArrowInMatch(arrow.id, onStillBoard(arrow, firstFrameId));
}

std::vector<db::TacticAction> FrameArrows::matchStillBoard(std::span<const db::TacticAction> arrows,
                                                           std::span<const db::TacticFrame> frames,
                                                           const BoardLayerVisibility& visibility) {
    // Looked up once, before filtering, so the frames are not searched again for each arrow.
    const std::optional<std::string> first = firstFrameIdOf(frames);
    return filtered(arrows,
                    [&](const db::TacticAction& arrow) { return showsInMatch(arrow, visibility, first); });
}

}  // namespace corvane::tactics
