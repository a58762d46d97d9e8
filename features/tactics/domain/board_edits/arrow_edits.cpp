/*
 * Creates, moves and restyles arrows in a BoardWork, and carries the result of each edit into the
 * following frame. Adding and moving share one path: clamp the stroke, bind its ends to players,
 * settle the line kind, then derive the path shape and lift from that kind. Their checks come
 * before the first write, so a refused edit leaves the work unchanged. A successful edit puts the
 * row, marks the draft and then calls applyArrowArrivalToNextFrame with the new row.
 */
#include "features/tactics/domain/board_edits/arrow_edits.h"

#include <algorithm>

#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/arrows/rules/arrow_action.h"
#include "features/tactics/domain/arrows/rules/arrow_slot.h"
#include "features/tactics/domain/arrows/rules/linked_arrow.h"
#include "features/tactics/domain/arrows/score_targets.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board_edits/board_rows.h"
#include "features/tactics/domain/board_edits/placement_moves.h"
#include "features/tactics/domain/motion/pose_map.h"
#include "features/tactics/domain/painting/step_badge.h"
#include "features/tactics/domain/steps/frame_arrival.h"
#include "features/tactics/domain/steps/possession_engine.h"

namespace corvane::tactics::edits {

namespace {

using geometry::Point2;

std::string anchorName(PlayerFoot foot) {
    switch (foot) {
        case PlayerFoot::left:
            return "left";
        case PlayerFoot::right:
            return "right";
        case PlayerFoot::plant:
            break;
    }
    return "plant";
}

// The view points into the text passed in, so that optional must outlive the result; don't pass a
// temporary whose view is kept.
std::optional<std::string_view> viewOfText(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

/// The stored lift of a row: start 0, its mid and end heights, whatever its kind.
ArrowLift liftOfRow(const db::TacticAction& arrow) {
    return ArrowLift{0.0, arrow.midHeight, arrow.endHeight};
}

std::optional<std::string> sideOfPlacement(const BoardWork& work, const std::string& placementId) {
    const auto placement = work.placement(placementId);
    return placement ? std::optional(placement->side) : std::nullopt;
}

/// Each placement at its first pose on the frame, else at its base position; height 0.
PoseMap posesOnFrameInOrder(const BoardWork& work, const std::string& frameId) {
    PoseMap poses;
    for (const auto& placement : work.board().placements) {
        BoardPose pose{placement.id, detail::standOf(placement), placement.rotationDegrees, 0.0};
        if (const auto stored = work.poseOn(frameId, placement.id)) {
            pose.point = detail::standOf(*stored);
            pose.rotationDeg = stored->rotationDegrees;
        }
        poses.push_back(pose);
    }
    return poses;
}

}  // namespace

bool isScoreTarget(const BoardWork& work, Point2 point) {
    // This test takes no sport and rejects the point early; the sport's own targets decide only
    // after it.
    if (!ScoreTargets::knownAt(point)) {
        return false;
    }
    return ScoreTargets::at(point, work.sportId()).has_value();
}

// A missing id or an unknown placement counts as not run-only.
bool isRunOnlyStart(const BoardWork& work, const std::optional<std::string>& placementId) {
    if (!placementId) {
        return false;
    }
    const auto placement = work.placement(*placementId);
    if (!placement) {
        return false;
    }
    return PossessionEngine::isRunOnly(tacticModeFromString(work.playType()), *placement);
}

// Plays one arrow by itself from its frame's poses and stores where the runner or ball ends up as
// poses on the next frame. It does nothing when the arrow's frame or a following one isn't found.
void applyArrowArrivalToNextFrame(BoardWork& work, const db::TacticAction& arrow) {
    const auto allFrames = work.framesInOrder();
    if (allFrames.empty()) {
        return;
    }
    const auto own = std::find_if(allFrames.begin(), allFrames.end(), [&](const db::TacticFrame& frame) {
        // An arrow without a frame id belongs to the frame with index 0.
        return arrow.frameId ? frame.id == *arrow.frameId : frame.frameIndex == 0;
    });
    if (own == allFrames.end()) {
        return;
    }
    const auto next = std::find_if(allFrames.begin(), allFrames.end(), [&](const db::TacticFrame& frame) {
        // The next frame is found by index, not by list position, so after index 2 only a frame
        // with index 3 will do.
        return frame.frameIndex == own->frameIndex + 1;
    });
    if (next == allFrames.end()) {
        return;
    }
    const auto all = work.board().placements;
    // Only this arrow is played, so other arrows on the frame have no part in the poses written
    // here.
    const std::vector<db::TacticAction> alone{arrow};
    // The start poses are adjusted for the ball first, because the arrival is worked out from
    // them.
    const PoseMap start = FrameArrival::withBallOnActionStart(alone, posesOnFrameInOrder(work, own->id), all);
    const PoseMap arrival = FrameArrival::poses(alone, start, all);
    const LineKind kind = TacticArrowLine::lineStyle(arrow).kind;
    // The movement and ball tests are independent: a kind that fills both writes a pose for the
    // runner and one for the ball.
    if (fillsMovement(kind) && arrow.startPlacementId) {
        if (const BoardPose* runner = findPose(arrival, *arrow.startPlacementId)) {
            upsertCanonicalPose(work, runner->point, next->id, runner->placementId, runner->rotationDeg);
        }
    }
    if (fillsBall(kind)) {
        if (const auto ball = detail::firstBallOf(all)) {
            if (const BoardPose* pose = findPose(arrival, ball->id)) {
                upsertCanonicalPose(work, pose->point, next->id, ball->id, pose->rotationDeg);
            }
        }
    }
}

// Returns the stored row, or nothing when the stroke has no start player or the destination breaks
// a rule. The kind in the request steers the checks, but the row gets the kind that defaultKind
// picks.
std::optional<db::TacticAction> addArrow(BoardWork& work, const NewArrow& request) {
    const auto all = work.board().placements;
    const auto frameArrows = work.arrowsOn(request.frameId);
    const std::optional<std::string> startId =
        request.startHit ? std::optional(request.startHit->placementId) : std::nullopt;
    const bool runOnly = isRunOnlyStart(work, startId);
    // Without a requested kind the slot stays empty, so both the movement and the ball action
    // comparisons below are false.
    const std::optional<ArrowSlot> slot =
        request.kind ? std::optional(PlayerArrowSlots::slotOfKind(*request.kind)) : std::nullopt;
    const auto ownerArrows =
        startId ? ArrowAction::actionsOf(*startId, frameArrows) : std::vector<db::TacticAction>{};
    const bool goalNet = ArrowAction::allowsGoalNet(request.kind, ownerArrows, runOnly, slot);
    const bool movement = slot == ArrowSlot::movement;
    // A shot at a score target needs a start that may play the ball, a kind outside the movement
    // slot and no player hit at the end. The size test must come before last() is read.
    const bool scoreTarget = !runOnly && !movement && !request.endHit && request.stroke.size() > 0 &&
                             isScoreTarget(work, request.stroke.last());
    const StrokePath clamped = request.stroke.clamped(goalNet);
    const auto occupied = ArrowAction::occupiedOwners(frameArrows, request.step);
    const ArrowBinding binding =
        LinkedArrow::bind(clamped, all, viewOfText(startId), request.endHit, request.startHit, occupied,
                          !movement && !runOnly && !scoreTarget);
    // Each arrow made here belongs to a start player, so an unbound start ends the attempt.
    if (!binding.startHit || binding.path.size() == 0) {
        return std::nullopt;
    }
    const FootHit& start = *binding.startHit;
    const std::string& sport = work.sportId();
    ArrowDestination destination;
    // A score target is settled first, then a bound player; only an end that is neither is
    // resolved from the stands and targets nearby.
    if (scoreTarget) {
        destination = ArrowDestination::free(binding.path.last());
    } else if (binding.endHit) {
        destination = ArrowDestination::player(*binding.endHit);
    } else {
        const auto side = sideOfPlacement(work, start.placementId);
        auto stands = ArrowAction::anchorStands(all, {.sameSideAs = side});
        // The start player is removed from the candidates so that the arrow isn't offered its own
        // owner as a target.
        std::erase_if(stands, [&](const PlayerStand& stand) { return stand.id == start.placementId; });
        const auto targets = ScoreTargets::of(sport);
        destination = ArrowAction::destination(
            goalNet, start.placementId, stands, binding.path.last(),
            !runOnly && slot == ArrowSlot::ballAction,
            {.runOnly = runOnly || movement,
             .scoreTargets = std::vector<ScoreTarget>(targets.begin(), targets.end())});
    }
    // Last refusal before an id is taken and the row is written.
    if (!ArrowAction::isValidCreate(frameArrows, destination, runOnly, slot, start, request.step) ||
        !binding.path.isUsable()) {
        return std::nullopt;
    }
    const bool endsAtPlayer = destination.kind == ArrowDestKind::player;
    // From here on the chosen kind counts, not request.kind: it decides the path shape, the lift,
    // the step and the stroke style.
    const LineKind kind = ArrowAction::defaultKind(
        endsAtPlayer, runOnly, {.current = request.kind, .ownerArrows = ownerArrows, .slot = slot});
    // The end columns and the encoded points below are all taken from this one path, so they
    // describe the same line.
    const StrokePath path = isBallFlightKind(kind) ? binding.path.asBallFlight() : binding.path;
    const ArrowLift lift = permittedLift(kind, request.lift.value_or(ArrowLift{}));
    // Worked out from the frame's arrows as read at the top, before the new row joins them; it is
    // stored as displayOrder.
    const std::int64_t step = ArrowAction::newArrowStep(request.step, kind, start.placementId, frameArrows);

    db::TacticAction row{};
    row.id = work.newId();
    row.tacticId = request.tacticId;
    row.frameId = request.frameId;
    row.kind = std::string(nameOf(kind));
    row.strokeStyle = std::string(nameOf(stroke(kind)));
    row.strokeWidth = request.baseStyle.width;
    row.strokeColor = request.baseStyle.color;
    row.startX = path.first().x;
    row.startY = path.first().y;
    row.endX = path.last().x;
    row.endY = path.last().y;
    row.pathPoints = path.encode();
    row.midHeight = lift.midHeightM;
    row.endHeight = lift.endHeightM;
    row.startPlacementId = start.placementId;
    row.startAnchor = anchorName(start.foot);
    // An end on a score target or in open space leaves the end placement and anchor unset.
    if (endsAtPlayer && destination.hit) {
        row.endPlacementId = destination.hit->placementId;
        row.endAnchor = anchorName(destination.hit->foot);
    }
    row.showOnFirstFrame = false;
    row.displayOrder = step;
    row.stepT = defaultStepT(path);
    row.createdAt = work.now();
    row.updatedAt = work.now();
    work.put(row);
    work.markDraft();
    applyArrowArrivalToNextFrame(work, row);
    return row;
}

// Rebinds and reshapes an existing arrow. It returns false, with nothing written, when the new
// path is empty or too short, comes back to its owner, or gives a ball arrow an end or start it
// may not have.
bool moveArrow(BoardWork& work, const db::TacticAction& arrow, const StrokePath& newPath,
               const std::optional<ArrowLift>& lift, const std::optional<FootHit>& lockStart,
               const std::optional<FootHit>& lockEnd) {
    if (newPath.size() == 0) {
        return false;
    }
    const auto all = work.board().placements;
    const auto frameArrows = work.arrowsOn(arrow.frameId);
    // Judged by the stored start player; binding may pick another one, which is why the new start
    // is checked again further down.
    const bool storedRunOnly = isRunOnlyStart(work, arrow.startPlacementId);
    const LineKind storedKind = lineKindFromStored(arrow.kind);
    const auto ownerArrows = arrow.startPlacementId
                                 ? ArrowAction::actionsOf(*arrow.startPlacementId, frameArrows)
                                 : std::vector<db::TacticAction>{};
    const bool goalNet = ArrowAction::allowsGoalNet(storedKind, ownerArrows, storedRunOnly);
    const bool flight = FrameArrows::isBallFlight(arrow);
    const bool scoreTarget = !storedRunOnly && flight && !lockEnd && isScoreTarget(work, newPath.last());
    const StrokePath clamped = newPath.clamped(goalNet);
    const auto occupied = ArrowAction::occupiedOwners(frameArrows, std::nullopt, arrow.id, storedKind);
    const ArrowBinding binding = LinkedArrow::bindForMove(arrow, clamped, all, flight && !storedRunOnly,
                                                          lockEnd, lockStart, occupied, scoreTarget);
    if (!binding.startHit || binding.path.size() == 0) {
        return false;
    }
    const FootHit& start = *binding.startHit;
    // An arrow can't start and end on the same player.
    if (binding.endHit && binding.endHit->placementId == start.placementId) {
        return false;
    }
    // The length is tested after binding, since snapping the ends to players can change the
    // stroke.
    if (binding.path.length() < 1e-4) {
        return false;
    }
    // An end bound to another player is exempt, so two players standing close together can still
    // be linked.
    if (!binding.endHit && binding.path.last().distanceTo(start.point) <= ArrowAction::kOwnerRadius) {
        return false;
    }
    // The edit goes into the row held by the work, so the width, colour, order and step time it
    // doesn't touch keep their current values.
    auto stored = work.arrow(arrow.id);
    if (!stored) {
        return false;
    }
    // A ball arrow can't be dragged onto a start player who may only run.
    if (fillsBall(storedKind) && isRunOnlyStart(work, start.placementId)) {
        return false;
    }
    // The kind depends on whether the end is now bound to a player, so a move alone can change it.
    const LineKind kind = ArrowAction::kindFor(storedKind, binding.endHit.has_value(), storedRunOnly);
    // A ball flight with no bound player must still resolve to a targeted end; otherwise the move
    // is refused.
    if (isBallFlightKind(kind) && !binding.endHit) {
        const auto targets = ScoreTargets::of(work.sportId());
        const ArrowDestination destination = ArrowAction::destination(
            goalNet, start.placementId, ArrowAction::anchorStands(all), binding.path.last(), true,
            {.scoreTargets = std::vector<ScoreTarget>(targets.begin(), targets.end())});
        if (!ArrowAction::isTargetedBallEnd(destination)) {
            return false;
        }
    }
    const StrokePath path = isBallFlightKind(kind) ? binding.path.asBallFlight() : binding.path;
    // Without a new lift the row's own heights are reused, again limited to what the kind permits.
    const ArrowLift heights = permittedLift(kind, lift.value_or(liftOfRow(arrow)));
    stored->kind = std::string(nameOf(kind));
    stored->strokeStyle = std::string(nameOf(stroke(kind)));
    stored->startX = path.first().x;
    stored->startY = path.first().y;
    stored->endX = path.last().x;
    stored->endY = path.last().y;
    stored->pathPoints = path.encode();
    stored->midHeight = heights.midHeightM;
    stored->endHeight = heights.endHeightM;
    stored->startPlacementId = start.placementId;
    stored->startAnchor = anchorName(start.foot);
    // Assigned in both cases: leaving a player must clear the old link, or the row would still
    // name that player.
    stored->endPlacementId = binding.endHit ? std::optional(binding.endHit->placementId) : std::nullopt;
    stored->endAnchor = binding.endHit ? std::optional(anchorName(binding.endHit->foot)) : std::nullopt;
    stored->updatedAt = work.now();
    work.put(*stored);
    work.markDraft();
    // Uses the updated row, since the arrow passed in still has the old path and ends.
    applyArrowArrivalToNextFrame(work, *stored);
    return true;
}

// Changes kind, width and colour while leaving the linked players alone. It returns false when the
// row is gone or no kind is allowed.
bool updateArrowStyle(BoardWork& work, const db::TacticAction& arrow, const LineStyle& wanted) {
    const bool runOnly = isRunOnlyStart(work, arrow.startPlacementId);
    const auto frameArrows = work.arrowsOn(arrow.frameId);
    const std::string& sport = work.sportId();
    const auto allowed =
        ArrowAction::allowedKinds(arrow.endPlacementId.has_value(), arrow.id, viewOfText(arrow.frameId),
                                  viewOfText(arrow.startPlacementId), runOnly, frameArrows, sport);
    auto stored = work.arrow(arrow.id);
    if (!stored || allowed.empty()) {
        return false;
    }
    // A kind that isn't allowed is replaced by the first allowed one, while the wanted width and
    // colour still apply.
    const LineKind kind = std::find(allowed.begin(), allowed.end(), wanted.kind) != allowed.end()
                              ? wanted.kind
                              : allowed.front();
    const ArrowLift lift = permittedLift(kind, liftOfRow(arrow));
    const StrokePath line = TacticArrowLine::line(arrow);
    // The points are encoded again because the new kind may be a ball flight, which needs its own
    // path shape.
    const StrokePath path = isBallFlightKind(kind) ? line.asBallFlight() : line;
    stored->kind = std::string(nameOf(kind));
    stored->strokeStyle = std::string(nameOf(stroke(kind)));
    stored->strokeWidth = wanted.width;
    stored->strokeColor = static_cast<std::int64_t>(wanted.color);
    stored->pathPoints = path.encode();
    stored->midHeight = lift.midHeightM;
    stored->endHeight = lift.endHeightM;
    stored->updatedAt = work.now();
    work.put(*stored);
    work.markDraft();
    // The kind decides whether the runner, the ball or both move, so a restyle has to update the
    // next frame too.
    applyArrowArrivalToNextFrame(work, *stored);
    return true;
}

}  // namespace corvane::tactics::edits
