#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/database/tables/tactic_placements_table.h"
#include "core/geometry/point2.h"

namespace corvane::tactics {

struct BoardPoseChanges;

/// Where one placement stands at one instant.
struct BoardPose {
    std::string placementId;
    /// Canonical pitch point.
    geometry::Point2 point;
    /// Facing in degrees, not normalised.
    double rotationDeg = 0.0;
    /// Height above the ground in metres; 0 for poses read from stored frame poses.
    double heightM = 0.0;

    /// Position and height linear, rotation along the shorter arc (a half turn goes through
    /// decreasing angles); t is clamped to 0..1 and the id is a's.
    static BoardPose lerp(const BoardPose& a, const BoardPose& b, double t);
    BoardPose copyWith(const BoardPoseChanges& changes) const;

    friend bool operator==(const BoardPose&, const BoardPose&) = default;
};

struct BoardPoseChanges {
    std::optional<geometry::Point2> canonical{};
    std::optional<double> rotationDegrees{};
    std::optional<double> heightM{};
};

/// The placements with the pose under each one's key applied (point and rotation; the height is
/// not carried over). The key is `poseKey` of the placement when it gives one, else the id.
std::vector<db::TacticPlacement> posedPlacements(
    const std::vector<db::TacticPlacement>& placements, const std::unordered_map<std::string, BoardPose>& poses,
    const std::function<std::optional<std::string>(const db::TacticPlacement&)>& poseKey = {});

}  // namespace corvane::tactics
