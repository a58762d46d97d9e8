/*
 * Works out where placements and the ball stand when a frame's arrows are done, in a plain
 * geometric way and in a simulated one. The plain way moves runners first and asks BallMotion for
 * the carrying arrow afterwards, because that call takes the runners' arrivals. The simulated way
 * starts from the plain result and overwrites points and heights with the last baked sample. Every
 * result is a fresh map, matched to rows by placement id.
 */
#include "features/tactics/domain/steps/frame_arrival.h"

#include <algorithm>
#include <vector>

#include "core/geometry/reals.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/document/legacy_tactic_adapter.h"
#include "features/tactics/domain/motion/ball_motion.h"
#include "features/tactics/domain/simulation/simulation_engine.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

bool isPlacement(std::span<const db::TacticPlacement> placements, std::string_view id) {
    return std::any_of(placements.begin(), placements.end(),
                       [&](const db::TacticPlacement& placement) { return placement.id == id; });
}

// The drawn line style decides, so an arrow of another kind leaves its start placement where it
// stood.
bool movesItsStart(const db::TacticAction& arrow) {
    const LineKind kind = TacticArrowLine::lineStyle(arrow).kind;
    return kind == LineKind::run || kind == LineKind::dribble || kind == LineKind::runWithBall;
}

/// Every placement's start pose, or its row where it has none.
PoseMap startMap(const PoseMap& startPoses, std::span<const db::TacticPlacement> placements) {
    // Gives one entry per placement in row order; start poses without a row are dropped. Lookups
    // by placement id in poses rely on this and skip the null check.
    PoseMap map;
    map.reserve(placements.size());
    for (const db::TacticPlacement& placement : placements) {
        const BoardPose* pose = findPose(startPoses, placement.id);
        map.push_back(pose != nullptr ? *pose
                                      : BoardPose{placement.id, {placement.canonicalX, placement.canonicalY},
                                                  placement.rotationDegrees, 0.0});
    }
    return map;
}

/// The arrow's end with the placement's offset from the arrow's start kept, within the pitch.
Point2 standAtPathEnd(const StrokePath& path, Point2 current) {
    // A path from (0.40, 0.50) to (0.70, 0.50) takes a player at (0.42, 0.53) to (0.72, 0.53); a
    // sum of 1.01 is cut to 1.0. The path must not be empty.
    const Point2 shifted = path.last() + (current - path.first());
    return {geometry::clampReal(shifted.x, 0.0, 1.0), geometry::clampReal(shifted.y, 0.0, 1.0)};
}

/// Where the carrying arrow leaves the ball.
Point2 ballEnd(const db::TacticAction& arrow, const PlacementStands& startStands) {
    // The linked case sees only the stands passed in. These are frame-start points, so an end
    // player's own run in the frame does not shift the ball's end.
    if (!arrow.endPlacementId) {
        return TacticArrowLine::line(arrow).last();
    }
    return LinkedArrow::path(arrow, startStands).last();
}

}  // namespace

// Row order decides when several role codes parse. Callers read nullopt as no ball to place.
std::optional<std::string> FrameArrival::detail::ballId(std::span<const db::TacticPlacement> placements) {
    for (const db::TacticPlacement& placement : placements) {
        if (FieldObjects::parse(placement.roleCode)) {
            return placement.id;
        }
    }
    return std::nullopt;
}

PlacementStands FrameArrival::detail::standsOf(const PoseMap& poses,
                                               std::span<const db::TacticPlacement> placements) {
    PlacementStands stands;
    for (const db::TacticPlacement& placement : placements) {
        if (FieldObjects::isObjectRole(placement.roleCode)) {
            continue;
        }
        // A placement without a pose gets no stand, so the result can be smaller than the list.
        if (const BoardPose* pose = findPose(poses, placement.id)) {
            stands.insert_or_assign(placement.id, pose->point);
        }
    }
    return stands;
}

PoseMap FrameArrival::poses(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                            std::span<const db::TacticPlacement> placements) {
    PoseMap result = startMap(startPoses, placements);
    // Taken once before anyone moves, so each path is resolved against the same frame-start
    // stands, whatever the arrow order.
    const PlacementStands stands = detail::standsOf(result, placements);
    const std::optional<std::string> ball = detail::ballId(placements);
    // Copied before the loop below writes into the same map. The lookup cannot miss, as ballId
    // returns the id of a row and startMap covered every row.
    const std::optional<Point2> ballStart =
        ball ? std::optional<Point2>(findPose(result, *ball)->point) : std::nullopt;
    for (const db::TacticAction& arrow : arrows) {
        if (!movesItsStart(arrow) || !arrow.startPlacementId || !isPlacement(placements, *arrow.startPlacementId)) {
            continue;
        }
        const StrokePath path = LinkedArrow::path(arrow, stands);
        if (path.size() == 0) {
            continue;
        }
        BoardPose* mover = findPose(result, *arrow.startPlacementId);
        // Starts from the point left by the previous arrow, so several moving arrows of one
        // placement add up their displacements.
        mover->point = standAtPathEnd(path, mover->point);
    }
    if (!ball) {
        return result;
    }
    BoardPose* ballPose = findPose(result, *ball);
    // Must follow the runner loop, since result is passed as the arrivals.
    const db::TacticAction* carrying = BallMotion::carryingArrow(arrows, startPoses, placements, result, ballStart);
    if (carrying != nullptr) {
        ballPose->point = ballEnd(*carrying, detail::standsOf(startPoses, placements));
        ballPose->heightM = 0.0;
    }
    return result;
}

PoseMap FrameArrival::withBallOnActionStart(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                                            std::span<const db::TacticPlacement> placements) {
    PoseMap result = startPoses;
    const std::optional<std::string> ball = detail::ballId(placements);
    BoardPose* ballPose = ball ? findPose(result, *ball) : nullptr;
    // Rows are not consulted for a missing pose here, so a ball without a start pose leaves the
    // map as it came.
    if (ballPose == nullptr) {
        return result;
    }
    // Nothing has moved yet, so the start poses also serve as the arrivals.
    const db::TacticAction* carrying =
        BallMotion::carryingArrow(arrows, startPoses, placements, startPoses, ballPose->point);
    if (carrying != nullptr) {
        const StrokePath path = LinkedArrow::path(*carrying, detail::standsOf(startPoses, placements));
        if (path.size() > 0) {
            ballPose->point = path.first();
            ballPose->heightM = 0.0;
        }
    }
    return result;
}

PoseMap FrameArrival::simulated(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                                std::span<const db::TacticPlacement> placements, std::string_view sportId) {
    PoseMap plain = poses(arrows, startPoses, placements);
    if (arrows.empty()) {
        return plain;
    }
    // The document is built from rows, so the start points are written into copies of them.
    // Rotation stays as stored in the row.
    std::vector<db::TacticPlacement> posed(placements.begin(), placements.end());
    for (db::TacticPlacement& placement : posed) {
        if (const BoardPose* pose = findPose(startPoses, placement.id)) {
            placement.canonicalX = pose->point.x;
            placement.canonicalY = pose->point.y;
        }
    }
    // Without frames every arrow falls into the one phase.
    std::vector<db::TacticAction> unframed(arrows.begin(), arrows.end());
    for (db::TacticAction& arrow : unframed) {
        arrow.frameId = std::nullopt;
    }
    // An empty list has no front row to take the id from.
    const std::string documentId = posed.empty() ? "arrival" : posed.front().tacticId;
    const TacticDocument document = LegacyTacticAdapter::fromRows(unframed, {}, posed, sportId, documentId);
    // Only where the play ends is read: the samples on the way are not kept.
    const BakedSample last = SimulationEngine::bakeLast(
        TacticCompiler::compile(document, sports::SportRegistry::require(sportId)));
    // A bake that covers no time has no arrival to offer, so the plain one stands.
    if (last.t <= 0) {
        return plain;
    }
    for (BoardPose& pose : plain) {
        // Placements missing from the sample keep their plain arrival.
        if (const BoardPose* arrived = last.poseOf(pose.placementId)) {
            pose.point = arrived->point;
            pose.heightM = arrived->heightM;
        }
    }
    return plain;
}

}  // namespace corvane::tactics
