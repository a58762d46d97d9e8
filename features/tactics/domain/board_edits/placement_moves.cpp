/*
 * Moves markers and drags along what is tied to them: linked arrow ends and a ball lying close by.
 * A move without a frame, or on frame 0, changes the base placement and mirrors it into frame 0's
 * pose, while a later frame changes only its own pose. After the marker is written,
 * followPlayerLinks reshapes the arrows of the same layer and may call back into the move
 * functions for the ball. The old stand must therefore be known before the write.
 */
#include "features/tactics/domain/board_edits/placement_moves.h"

#include <algorithm>

#include "core/mapping/canonical_placement.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/player_clipboard.h"
#include "features/tactics/domain/board_edits/arrow_edits.h"
#include "features/tactics/domain/board_edits/board_rows.h"

namespace corvane::tactics::edits {

using detail::firstBallOf;
using detail::isBallRole;
using detail::isFieldObject;
using detail::standOf;
using geometry::Point2;

// The ball may also rest in the goal net, which is off limits to other markers.
Point2 clampPlant(Point2 point, const std::optional<std::string>& roleCode) {
    return isBallRole(roleCode) ? mapping::clampCanonicalToPitchOrGoalNet(point)
                                : mapping::clampCanonicalToPitch(point);
}

// The pose is read again by id, and one that is gone is skipped silently. The role comes from the
// board's placement, so the ball keeps its wider range, and the pose's rotation is left as it is.
void updatePose(BoardWork& work, const db::TacticFramePose& pose, Point2 target) {
    const auto stored = work.pose(pose.id);
    if (!stored) {
        return;
    }
    const auto placement = work.placement(stored->placementId);
    const Point2 clamped = clampPlant(target, placement ? placement->roleCode : std::nullopt);
    work.writePose(*stored, clamped.x, clamped.y);
}

// The rotation applies only to a newly inserted pose; an existing one keeps its own. A new pose
// takes the point unclamped, so pass one that is already within bounds.
void upsertCanonicalPose(BoardWork& work, Point2 point, const std::string& frameId,
                         const std::string& placementId, double rotationDegrees) {
    if (const auto pose = work.poseOn(frameId, placementId)) {
        updatePose(work, *pose, point);
    } else {
        work.insertPose(point, frameId, placementId, rotationDegrees);
    }
}

void syncFrameZeroPose(BoardWork& work, const std::string& placementId, Point2 point) {
    const auto& frames = work.board().frames;
    const auto zero =
        std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.frameIndex == 0; });
    if (zero == frames.end()) {
        return;
    }
    // The id is copied out of the board's frame row before any writing starts.
    const std::string zeroId = zero->id;
    upsertCanonicalPose(work, point, zeroId, placementId, 0.0);
}

bool movePlacement(BoardWork& work, const db::TacticPlacement& placement, Point2 point, bool followBall) {
    Point2 target = clampPlant(point, placement.roleCode);
    if (isBallRole(placement.roleCode)) {
        std::optional<Point2> nearest;
        // The search radius shrinks to the best distance so far, and its edge counts as inside.
        // With stands 0.04 and 0.03 away the ball lands on the second; a stand 0.06 away is never
        // considered. Distances are measured from the clamped target.
        double best = kBallSnapRadius;
        for (const auto& other : work.board().placements) {
            if (other.id == placement.id || isFieldObject(other)) {
                continue;
            }
            const double distance = standOf(other).distanceTo(target);
            if (distance <= best) {  // the later of equally near stands wins
                best = distance;
                nearest = standOf(other);
            }
        }
        if (nearest) {
            target = *nearest;
        }
    }
    auto stored = work.placement(placement.id);
    if (!stored) {
        return false;
    }
    stored->canonicalX = target.x;
    stored->canonicalY = target.y;
    stored->updatedAt = work.now();
    work.put(*stored);
    work.markDraft();
    // Frame 0 shows the base board, so its pose has to move along or the two would disagree.
    syncFrameZeroPose(work, placement.id, target);
    if (!isFieldObject(placement)) {
        // The old stand comes from the row the caller passed, since the board already holds the
        // new position by now. Passing no frame selects the base board's arrows.
        followPlayerLinks(work, placement.id, standOf(placement), target, followBall, std::nullopt);
    }
    return true;
}

bool moveOnFrame(BoardWork& work, Point2 target, const std::optional<db::TacticFrame>& frame,
                 const db::TacticPlacement& placement, bool followBall) {
    if (!work.placement(placement.id)) {
        return false;
    }
    if (!frame || frame->frameIndex == 0) {
        return movePlacement(work, placement, target, followBall);
    }
    const auto pose = work.poseOn(frame->id, placement.id);
    // Read before the write below: followPlayerLinks compares the ball with where the player
    // stood, not with where it stands now. A placement without a pose on this frame counts as
    // standing at its base position.
    const Point2 oldStand = pose ? standOf(*pose) : standOf(placement);
    const Point2 clamped = clampPlant(target, placement.roleCode);
    if (pose) {
        updatePose(work, *pose, target);
    } else {
        work.insertPose(clamped, frame->id, placement.id, placement.rotationDegrees);
    }
    if (!isFieldObject(placement)) {
        followPlayerLinks(work, placement.id, oldStand, clamped, followBall, frame);
    }
    return true;
}

void movePlayersOnFrame(BoardWork& work, Point2 offset, const std::optional<db::TacticFrame>& frame,
                        const std::vector<db::TacticPlacement>& selection) {
    if (selection.empty()) {
        return;
    }
    const std::string& tacticId = selection.front().tacticId;
    std::vector<db::TacticPlacement> moved;
    for (const auto& placement : selection) {
        // Field objects are left out, which is why the ball needs its own handling further down.
        if (placement.tacticId == tacticId && !isFieldObject(placement)) {
            moved.push_back(placement);
        }
    }
    // One shared offset for the whole group keeps the players' distances to each other.
    const Point2 limited = playerGroupDelta(moved, offset);
    const auto ball = firstBallOf(work.board().placements);
    std::optional<Point2> ballAt;
    if (ball) {
        ballAt = standOf(*ball);
        if (frame && frame->frameIndex > 0) {
            if (const auto pose = work.poseOn(frame->id, ball->id)) {
                ballAt = standOf(*pose);
            }
        }
    }
    // One player within 0.04 of the ball is enough for the group to carry it.
    const bool carried = ballAt && std::any_of(moved.begin(), moved.end(), [&](const auto& placement) {
                             return standOf(placement).distanceTo(*ballAt) <= kBallCarryRadius;
                         });
    // Players move with ball following off; otherwise a nearby player would pull the ball onto its
    // own stand, and the group's step would then be added as well.
    for (const auto& placement : moved) {
        moveOnFrame(work, standOf(placement) + limited, frame, placement, false);
    }
    // The ball goes last, by the group's offset from where it was before. On the base board
    // movePlacement may snap it to a stand, and by now it finds the players at their new ones.
    if (ball && carried) {
        moveOnFrame(work, *ballAt + limited, frame, *ball, true);
    }
}

void followPlayerLinks(BoardWork& work, const std::string& placementId, Point2 oldStand, Point2 newStand,
                       bool followBall, const std::optional<db::TacticFrame>& frame) {
    const auto layer = frame ? std::optional(frame->id) : std::nullopt;
    for (const auto& arrow : work.arrowsOn(layer)) {
        const LineKind kind = TacticArrowLine::lineStyle(arrow).kind;
        const bool startsAt = arrow.startPlacementId == placementId;
        // The end of a run does not follow the placement it names; only its start does. Other
        // kinds follow at both ends, and an arrow that starts and ends at the same placement gets
        // the new stand for both.
        const bool endsAt = arrow.endPlacementId == placementId && kind != LineKind::run;
        if (!startsAt && !endsAt) {
            continue;
        }
        const StrokePath line = TacticArrowLine::line(arrow);
        // An empty line has no first or last point to reshape from.
        if (line.size() == 0) {
            continue;
        }
        // A refused move leaves the arrow as it was.
        moveArrow(work, arrow,
                  line.reshaped(startsAt ? newStand : line.first(), endsAt ? newStand : line.last()));
    }
    if (!followBall) {
        return;
    }
    const auto ball = firstBallOf(work.board().placements);
    if (!ball) {
        return;
    }
    // On a frame the ball's pose counts, with the base position as fallback when it has none.
    Point2 ballAt = standOf(*ball);
    if (frame) {
        if (const auto pose = work.poseOn(frame->id, ball->id)) {
            ballAt = standOf(*pose);
        }
    }
    // A ball 0.03 from the old stand is taken along and put exactly on the new stand, losing its
    // small gap; one 0.05 away stays where it is.
    if (ballAt.distanceTo(oldStand) > kBallCarryRadius) {
        return;
    }
    if (frame) {
        moveOnFrame(work, newStand, frame, *ball, true);
    } else {
        movePlacement(work, *ball, newStand, true);
    }
}

}  // namespace corvane::tactics::edits
