/*
 * Expands actions into a graph of frames and poses: frame 0 shows the placements as stored, and
 * each distinct step adds a frame. Actions are sorted by step and handled in groups, reading from
 * the points at the step's start and writing to a copy, so moves within a step happen at once.
 * Rotations carry over from step to step, so a player who stays put keeps the last heading. A step
 * without movers still gets its frame.
 */
#include "features/tactics/domain/steps/step_compiler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/time/clock.h"
#include "features/tactics/domain/simulation/simulation_clock.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

using Points = std::map<std::string, Point2, std::less<>>;
using Rotations = std::map<std::string, double, std::less<>>;

bool movesParticipant(ActionType type) {
    return type == ActionType::run || type == ActionType::dribble || type == ActionType::runWithBall;
}

Point2 destinationOf(const CanonicalAction& action, const Points& atStepStart) {
    if (const auto* spatial = std::get_if<SpatialDestination>(&action.destination)) {
        return spatial->point;
    }
    // An anchor means where that placement stood when the step began, not where it is heading. The
    // fallback to the path's end needs a non-empty path, which hasRoute has ensured for anchors.
    const auto& anchor = std::get<ParticipantAnchorDestination>(action.destination);
    const auto found = atStepStart.find(anchor.placementId);
    return found != atStepStart.end() ? found->second : action.path.last();
}

bool hasRoute(const CanonicalAction& action) {
    return action.path.size() > 0 || std::holds_alternative<SpatialDestination>(action.destination);
}

db::TacticFrame frameOf(std::string_view tacticId, int index, Timestamp now) {
    db::TacticFrame frame;
    // Ids count from 1 while frameIndex counts from 0: index 0 of tactic "t" gives "t_f_1".
    frame.id = std::string(tacticId) + "_f_" + std::to_string(index + 1);
    frame.tacticId = std::string(tacticId);
    frame.frameIndex = index;
    frame.durationMs = StepCompiler::kActionTimingMs;
    frame.createdAt = now;
    frame.updatedAt = now;
    return frame;
}

PoseMap posesOf(std::span<const db::TacticPlacement> placements, const Points& points, const Rotations& rotations) {
    PoseMap poses;
    poses.reserve(placements.size());
    // Follows the placements, so an actor that has moved but has no row does not appear.
    for (const db::TacticPlacement& placement : placements) {
        const auto point = points.find(placement.id);
        const auto rotation = rotations.find(placement.id);
        poses.push_back({placement.id,
                         point != points.end() ? point->second : Point2{placement.canonicalX, placement.canonicalY},
                         rotation != rotations.end() ? rotation->second : placement.rotationDegrees, 0.0});
    }
    return poses;
}

}  // namespace

CompiledTacticGraph StepCompiler::compile(std::span<const CanonicalAction> actions,
                                          std::span<const db::TacticPlacement> placements, std::string_view tacticId,
                                          Timestamp now) {
    std::vector<const CanonicalAction*> ordered;
    for (const CanonicalAction& action : actions) {
        ordered.push_back(&action);
    }
    // Stability matters: when an actor has two moves in one step, the later one in the input sets
    // the destination.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CanonicalAction* a, const CanonicalAction* b) { return a->step < b->step; });

    Points position;
    Rotations rotation;
    for (const db::TacticPlacement& placement : placements) {
        position.insert_or_assign(placement.id, Point2{placement.canonicalX, placement.canonicalY});
        rotation.insert_or_assign(placement.id, placement.rotationDegrees);
    }
    CompiledTacticGraph graph;
    graph.frames.push_back(frameOf(tacticId, 0, now));
    graph.poses[0] = posesOf(placements, position, rotation);

    int index = 0;
    for (std::size_t first = 0; first < ordered.size();) {
        const std::int64_t step = ordered[first]->step;
        std::size_t last = first;
        while (last < ordered.size() && ordered[last]->step == step) {
            ++last;
        }
        // Counts groups, not step values: steps 2, 2 and 7 give frames 1 and 2.
        ++index;
        Points next = position;
        for (std::size_t i = first; i < last; ++i) {
            const CanonicalAction& action = *ordered[i];
            if (!movesParticipant(action.type) || action.actorId == CanonicalAction::kFreeVector || !hasRoute(action)) {
                continue;
            }
            const Point2 to = destinationOf(action, position);
            next.insert_or_assign(action.actorId, to);
            const auto came = position.find(action.actorId);
            // An actor without a row starts at its path's first point, or at the destination
            // itself, which means no turn.
            const Point2 from = came != position.end() ? came->second : action.path.size() > 0 ? action.path.first() : to;
            // A move of no length has no direction; atan2(0, 0) is 0 and would turn the player to
            // 90.
            if (from.x != to.x || from.y != to.y) {
                // Canonical units on purpose: the board's frames turn players along the drawn vector.
                const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / std::numbers::pi + 90.0;
                // Going from (0.5, 0.5) to (0.2, 0.2) gives -135 + 90 = -45, wrapped to 315. The
                // check below folds a result rounded up to 360 back to 0.
                const double wrapped = positiveModulo(degrees, 360.0);
                rotation.insert_or_assign(action.actorId, wrapped >= 360.0 ? 0.0 : wrapped);
            }
        }
        graph.frames.push_back(frameOf(tacticId, index, now));
        graph.poses[index] = posesOf(placements, next, rotation);
        // Advances only after the whole group is done, so the next step starts from these
        // arrivals.
        position = std::move(next);
        first = last;
    }
    return graph;
}

CompiledTacticGraph StepCompiler::compile(std::span<const CanonicalAction> actions,
                                          std::span<const db::TacticPlacement> placements, std::string_view tacticId) {
    // Reads the clock once, so all frames share one timestamp.
    return compile(actions, placements, tacticId, SystemClock().now());
}

}  // namespace corvane::tactics
