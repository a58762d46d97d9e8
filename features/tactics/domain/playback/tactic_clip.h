#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/geometry/orbit_camera_state.h"
#include "features/tactics/domain/board/board_pose.h"
#include "features/tactics/domain/motion/pose_map.h"

namespace corvane::tactics {

/// One tactic's board as the playback, the board and the match workspace read it. Frames may come
/// in any order; `orderedFrames` sorts them by index.
struct TacticClip {
    std::vector<db::TacticFrame> frames{};
    std::vector<db::TacticFramePose> poses{};
    std::vector<db::TacticPlacement> placements{};
    std::vector<db::TacticAction> arrows{};
    /// The camera stored with the tactic.
    std::optional<geometry::OrbitCameraState> camera{};
    std::string sportId = "football";

    std::vector<db::TacticFrame> orderedFrames() const;
    bool hasAnimation() const { return frames.size() > 1; }
    /// The arrows shown on the ordered frame at `index` (clamped), in the clip's order.
    std::vector<db::TacticAction> arrowsOnFrame(std::int64_t index) const;
    /// Every placement's pose on the frame: its frame pose when it has one, else its own point and
    /// rotation; height 0. Poses of placements the clip lacks are ignored.
    PoseMap posesForFrame(const db::TacticFrame& frame) const;
    /// The first placement that is the ball, or null.
    const db::TacticPlacement* ballPlacement() const;
    /// The camera in force on the ordered frame at `index` (clamped): the nearest frame at or
    /// before it that stores one, else the tactic's camera.
    std::optional<geometry::OrbitCameraState> cameraOnFrame(int index) const;
    /// Whether the frame at `index` stores a camera other than the one in force before it.
    bool cameraDiffersFromPrevious(int index) const;
};

/// The sport of a tactic: its preferred view's sport, else its team's, else the fallback (blank
/// texts count as none).
std::string resolveTacticSport(std::optional<std::string_view> teamSportId, std::string_view fallbackSportId,
                               std::optional<std::string_view> preferredViewSportId = std::nullopt);

}  // namespace corvane::tactics
