#pragma once

// Moving markers: the drop clamp, the ball's snap onto a nearby stand on the base board, the ball
// carried by a player who stood on it, a group move kept on the pitch with its spacing, frame 0's
// pose following the base position, and the arrows that start or end at a moved player.
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/point2.h"
#include "features/tactics/domain/board_edits/board_work.h"

namespace corvane::tactics::edits {

/// The pitch for players, the pitch or a goal mouth for the ball.
geometry::Point2 clampPlant(geometry::Point2 point, const std::optional<std::string>& roleCode);

/// The move on frame 0 (and on a board without frames): base position, frame-0 pose, then what
/// follows the player. `placement` carries the position the board showed (the old stand). False
/// when the placement is gone: nothing was written.
bool movePlacement(BoardWork& work, const db::TacticPlacement& placement, geometry::Point2 target,
                   bool followBall);
/// The move on `frame` (frame 0 or none: `movePlacement`); false when the placement is gone.
bool moveOnFrame(BoardWork& work, geometry::Point2 target, const std::optional<db::TacticFrame>& frame,
                 const db::TacticPlacement& placement, bool followBall);
/// The selection's players of the first one's tactic by one offset, limited so that all stay on the
/// pitch; the ball goes along when it stood within the carry radius of one of them.
void movePlayersOnFrame(BoardWork& work, geometry::Point2 offset, const std::optional<db::TacticFrame>& frame,
                        const std::vector<db::TacticPlacement>& selection);
/// What follows a moved player: the arrows of the layer that start or end at it and, with
/// `followBall`, the ball within the carry radius of its old stand (on `frame` when given, else on
/// the base board).
void followPlayerLinks(BoardWork& work, const std::string& placementId, geometry::Point2 oldStand,
                       geometry::Point2 newStand, bool followBall,
                       const std::optional<db::TacticFrame>& frame);

/// The pose moved to `target`, clamped for its placement's role; the rotation stays. Nothing when
/// the pose is no longer on the board.
void updatePose(BoardWork& work, const db::TacticFramePose& pose, geometry::Point2 target);
/// `updatePose` of the placement's pose on the frame, else a new pose there, unclamped.
void upsertCanonicalPose(BoardWork& work, geometry::Point2 point, const std::string& frameId,
                         const std::string& placementId, double rotationDegrees);
/// Frame 0's pose of the placement follows its base position.
void syncFrameZeroPose(BoardWork& work, const std::string& placementId, geometry::Point2 point);

}  // namespace corvane::tactics::edits
