/*
 * Blends and edits single poses and applies a map of poses to copies of placement rows, leaving
 * its inputs untouched.
 */
#include "features/tactics/domain/board/board_pose.h"

#include <algorithm>
#include <cmath>

namespace corvane::tactics {

BoardPose BoardPose::lerp(const BoardPose& a, const BoardPose& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Wraps the difference into -180 up to but not including 180. From 350 to 10: -340 + 180 =
    // -160, plus 360 is 200, minus 180 is a turn of 20, so halfway gives 360 and not 0.
    double turn = std::fmod(b.rotationDeg - a.rotationDeg + 180.0, 360.0);
    if (turn < 0) {
        turn += 360.0;
    }
    turn -= 180.0;
    return {a.placementId, a.point + (b.point - a.point) * t, a.rotationDeg + turn * t,
            a.heightM + (b.heightM - a.heightM) * t};
}

BoardPose BoardPose::copyWith(const BoardPoseChanges& changes) const {
    return {placementId, changes.canonical.value_or(point), changes.rotationDegrees.value_or(rotationDeg),
            changes.heightM.value_or(heightM)};
}

std::vector<db::TacticPlacement> posedPlacements(
    const std::vector<db::TacticPlacement>& placements, const std::unordered_map<std::string, BoardPose>& poses,
    const std::function<std::optional<std::string>(const db::TacticPlacement&)>& poseKey) {
    std::vector<db::TacticPlacement> out;
    out.reserve(placements.size());
    for (const auto& placement : placements) {
        // An empty function must not be called, so it is tested first.
        std::optional<std::string> key = poseKey ? poseKey(placement) : std::nullopt;
        const auto found = poses.find(key ? *key : placement.id);
        db::TacticPlacement posed = placement;
        // A placement without a pose is still added unchanged, keeping count and order.
        if (found != poses.end()) {
            posed.canonicalX = found->second.point.x;
            posed.canonicalY = found->second.point.y;
            posed.rotationDegrees = found->second.rotationDeg;
        }
        out.push_back(std::move(posed));
    }
    return out;
}

}  // namespace corvane::tactics
