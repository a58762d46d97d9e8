/*
 * Answers questions about one tactic's stored data: where things stand on a frame, which arrows
 * show there and which camera applies. Camera lookups count frames by their position after
 * sorting, not by the stored frameIndex value. Nothing is cached, so they sort a fresh copy of the
 * frames. A free function at the end picks a sport from three candidates.
 */
#include "features/tactics/domain/playback/tactic_clip.h"

#include <algorithm>
#include <unordered_map>

#include "core/text/utf16.h"
#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/board/field_objects.h"

namespace corvane::tactics {

std::vector<db::TacticFrame> TacticClip::orderedFrames() const {
    std::vector<db::TacticFrame> ordered = frames;
    // Stable, so frames that share a frameIndex keep their stored order and a position means the
    // same frame on every call.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const db::TacticFrame& a, const db::TacticFrame& b) { return a.frameIndex < b.frameIndex; });
    return ordered;
}

std::vector<db::TacticAction> TacticClip::arrowsOnFrame(std::int64_t index) const {
    return FrameArrows::on(arrows, index, frames);
}

PoseMap TacticClip::posesForFrame(const db::TacticFrame& frame) const {
    std::unordered_map<std::string_view, const db::TacticFramePose*> onFrame;
    for (const auto& pose : poses) {
        if (pose.frameId == frame.id) {
            // When a placement has several poses on this frame, the last one stored wins.
            onFrame[pose.placementId] = &pose;
        }
    }
    PoseMap result;
    result.reserve(placements.size());
    for (const auto& placement : placements) {
        const auto found = onFrame.find(placement.id);
        if (found != onFrame.end()) {
            result.push_back({placement.id, {found->second->canonicalX, found->second->canonicalY},
                              found->second->rotationDegrees, 0.0});
        } else {
            result.push_back({placement.id, {placement.canonicalX, placement.canonicalY}, placement.rotationDegrees, 0.0});
        }
    }
    return result;
}

const db::TacticPlacement* TacticClip::ballPlacement() const {
    for (const auto& placement : placements) {
        const auto object = FieldObjects::parse(placement.roleCode);
        if (object && object->id == "ball") {
            // Points into `placements`, so it holds only until that vector changes or the clip
            // goes away.
            return &placement;
        }
    }
    return nullptr;
}

std::optional<geometry::OrbitCameraState> TacticClip::cameraOnFrame(int index) const {
    if (frames.empty()) {
        return camera;
    }
    const auto ordered = orderedFrames();
    // With cameras stored on frames 0 and 2 of four, index 1 gives frame 0's camera and index 3
    // gives frame 2's.
    for (int i = std::clamp(index, 0, static_cast<int>(ordered.size()) - 1); i >= 0; --i) {
        if (auto stored = geometry::OrbitCameraState::tryDecode(ordered[static_cast<std::size_t>(i)].cameraConfig)) {
            return stored;
        }
    }
    return camera;
}

bool TacticClip::cameraDiffersFromPrevious(int index) const {
    if (index <= 0 || index >= static_cast<int>(frames.size())) {
        return false;
    }
    const auto ordered = orderedFrames();
    const auto stored = geometry::OrbitCameraState::tryDecode(ordered[static_cast<std::size_t>(index)].cameraConfig);
    if (!stored) {
        return false;
    }
    // The camera in force may come from several frames back or from the tactic itself, so storing
    // the same camera again is no difference.
    const auto previous = cameraOnFrame(index - 1);
    return !previous || !(*previous == *stored);
}

std::string resolveTacticSport(std::optional<std::string_view> teamSportId, std::string_view fallbackSportId,
                               std::optional<std::string_view> preferredViewSportId) {
    // Trimming only tests for blank text; the chosen id is returned with its spaces.
    if (preferredViewSportId && !text::trim(*preferredViewSportId).empty()) {
        return std::string(*preferredViewSportId);
    }
    if (teamSportId && !text::trim(*teamSportId).empty()) {
        return std::string(*teamSportId);
    }
    return std::string(fallbackSportId);
}

}  // namespace corvane::tactics
