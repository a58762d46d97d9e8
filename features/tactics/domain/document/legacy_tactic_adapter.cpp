/*
 * Converts stored board rows into a `TacticDocument` of actors and phases. `fromRows` first bounds
 * the coordinates and heights, then builds a `TacticPlayback` on the bounded copies and asks it
 * for the arrows and poses of each step. For a pair of neighbouring frames, `arrowIntents` turns
 * arrows into movements and ball actions, and `addPoseIntents` then adds straight moves for actors
 * whose position changes without an arrow. That order matters, because the second step reads the
 * intents of the first to see who already moves. Arrows on the last frame have no following frame
 * and get a phase of their own.
 */
#include "features/tactics/domain/document/legacy_tactic_adapter.h"

#include <charconv>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/geometry/canonical_metric.h"
#include "core/json/json.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/rules/linked_arrow.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/motion/path_motion.h"
#include "features/tactics/domain/playback/tactic_playback.h"

namespace corvane::tactics {

using geometry::CanonicalMetric;
using geometry::Point2;

namespace {

// No board made in the editor reaches beyond the goal nets; this wider range only stops values from
// synced rows (huge or infinite) from reaching the bake.
constexpr double kCanonicalMin = -1.0;
constexpr double kCanonicalMax = 2.0;

double boundCanonical(double value) {
    return geometry::clampReal(value, kCanonicalMin, kCanonicalMax);
}

// Written as a negated "inside" test so that NaN, for which both comparisons are false, counts as
// out of bounds.
bool outOfBounds(double value) {
    return !(value >= kCanonicalMin && value <= kCanonicalMax);
}

bool outOfBounds(Point2 point) {
    return outOfBounds(point.x) || outOfBounds(point.y);
}

// Whether any number written in a stored path may lie out of bounds, without decoding the JSON
// (which the conversion does once anyway): a number that does not read, or reads too large, counts.
bool mayLeaveBounds(std::string_view text) {
    // Deliberately loose: it also catches the "e" of a word, which then fails to read as a number.
    // Such a false alarm merely costs the caller a full decode, while a missed number would let a
    // bad value through.
    const auto isNumberChar = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at != end) {
        if (!isNumberChar(*at)) {
            ++at;
            continue;
        }
        const char* stop = at;
        while (stop != end && isNumberChar(*stop)) {
            ++stop;
        }
        double value = 0.0;
        const auto [read, error] = std::from_chars(at, stop, value);
        // For "[[0.2,0.5],[2.4,0.1]]" the first two numbers pass and 2.4 ends the scan with true.
        // Text such as "1-2" is read just up to the minus, so `read` falls short of `stop` and it
        // counts as well.
        if (error != std::errc{} || read != stop || outOfBounds(value)) {
            return true;
        }
        at = stop;
    }
    return false;
}

std::vector<db::TacticPlacement> boundedPlacements(std::span<const db::TacticPlacement> rows) {
    std::vector<db::TacticPlacement> bounded(rows.begin(), rows.end());
    for (auto& row : bounded) {
        row.canonicalX = boundCanonical(row.canonicalX);
        row.canonicalY = boundCanonical(row.canonicalY);
    }
    return bounded;
}

std::vector<db::TacticFramePose> boundedPoses(std::span<const db::TacticFramePose> rows) {
    std::vector<db::TacticFramePose> bounded(rows.begin(), rows.end());
    for (auto& row : bounded) {
        row.canonicalX = boundCanonical(row.canonicalX);
        row.canonicalY = boundCanonical(row.canonicalY);
    }
    return bounded;
}

// Works on a copy, so the caller's rows stay as they were. The end columns are bounded before the
// path is decoded, because the decoder is given them as the path's ends.
std::vector<db::TacticAction> boundedArrows(std::span<const db::TacticAction> rows) {
    std::vector<db::TacticAction> bounded(rows.begin(), rows.end());
    for (auto& row : bounded) {
        row.startX = boundCanonical(row.startX);
        row.startY = boundCanonical(row.startY);
        row.endX = boundCanonical(row.endX);
        row.endY = boundCanonical(row.endY);
        row.midHeight = clampArrowHeightM(row.midHeight);
        row.endHeight = clampArrowHeightM(row.endHeight);
        // The text scan spares ordinary arrows a JSON decode here. A hit is just a suspicion,
        // which the decoded points then confirm or dismiss.
        if (!row.pathPoints || !mayLeaveBounds(*row.pathPoints)) {
            continue;
        }
        const StrokePath stored = StrokePath::decode(*row.pathPoints, {row.startX, row.startY}, {row.endX, row.endY});
        bool clamp = false;
        for (const Point2 point : stored.points()) {
            clamp = clamp || outOfBounds(point);
        }
        // The stored text is replaced just when a decoded point really lies outside; otherwise it
        // stays exactly as it was. A point (2.4, 0.5) becomes (2.0, 0.5).
        if (clamp) {
            // Written as a list even for two points, which the stored form would leave to the end
            // columns.
            OrderedJson points = OrderedJson::array();
            for (const Point2 point : stored.points()) {
                points.push_back(OrderedJson::array({boundCanonical(point.x), boundCanonical(point.y)}));
            }
            row.pathPoints = points.dump();
        }
    }
    return bounded;
}

PlacementStands standsOf(const PoseMap& poses) {
    PlacementStands stands;
    for (const auto& pose : poses) {
        stands.emplace(pose.placementId, pose.point);
    }
    return stands;
}

std::optional<Point2> pointIn(const PoseMap& poses, std::string_view id) {
    const BoardPose* pose = findPose(poses, id);
    return pose ? std::optional(pose->point) : std::nullopt;
}

// The playback's pose maps follow the placements, as the actors do; look there first.
std::optional<Point2> pointIn(const PoseMap& poses, std::size_t hint, std::string_view id) {
    // The id is compared as well as the index, so a wrong hint costs a search but never returns
    // another placement's point.
    if (hint < poses.size() && poses[hint].placementId == id) {
        return poses[hint].point;
    }
    return pointIn(poses, id);
}

// Measured in metres through the pitch's metric, since canonical coordinates are fractions of the
// pitch and not lengths. A route of fewer than two points has length 0.
double routeLengthM(const std::vector<Point2>& route, const CanonicalMetric& metric) {
    double length = 0.0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        length += metric.distanceM(route[i - 1], route[i]);
    }
    return length;
}

// A raised ball played from a corner of the pitch, and every cross, bends.
bool curls(BallActionFamily family, Point2 origin, double apexM) {
    if (family == BallActionFamily::cross) {
        return true;
    }
    // Both coordinates must be near an edge: (0.02, 0.98) is a corner, (0.02, 0.5) is a point on
    // the side. A pass from a corner needs an apex of at least 1.5 m to bend.
    const bool corner = (origin.x <= 0.03 || origin.x >= 0.97) && (origin.y <= 0.03 || origin.y >= 0.97);
    return family == BallActionFamily::pass && corner && apexM >= 1.5;
}

// The order of the tests decides: bending comes before any height rule. Otherwise 0.1 m at both
// points is ground, and a middle of 3 m compares the end with 1.8 m, so an end of 2 m is chipped
// and one of 1 m lofted. What remains, such as a middle of 1 m, is driven.
TrajectoryPreset trajectoryOf(BallActionFamily family, Point2 origin, double midM, double endM) {
    if (curls(family, origin, midM)) {
        return TrajectoryPreset::curling;
    }
    if (midM <= 0.15 && endM <= 0.15) {
        return TrajectoryPreset::ground;
    }
    if (midM >= 2.0) {
        return endM > 0.6 * midM ? TrajectoryPreset::chipped : TrajectoryPreset::lofted;
    }
    return TrajectoryPreset::driven;
}

// Holds references and no copies, so the arrows and poses it was built from must outlive it.
struct PhaseInput {
    const std::vector<db::TacticAction>& arrows;
    const PoseMap& from;
    // The poses at the next frame; the from-poses again for the last phase.
    const PoseMap& to;
    bool last = false;
};

// Runs over the arrows twice. The first pass makes the movements and records where the movers end
// up; the second makes the ball flights and aims them at those spots. With a single pass, a flight
// listed before its receiver's run would miss the new position.
std::vector<IntentPtr> arrowIntents(const std::unordered_set<std::string_view>& known, const PhaseInput& phase,
                                    const CanonicalMetric& metric) {
    const PlacementStands stands = standsOf(phase.from);
    // Built for all arrows, including ones skipped later, so that `paths[i]` belongs to
    // `phase.arrows[i]` in both passes.
    std::vector<StrokePath> paths;
    paths.reserve(phase.arrows.size());
    for (const auto& arrow : phase.arrows) {
        paths.push_back(LinkedArrow::path(arrow, stands));
    }

    std::vector<IntentPtr> intents;
    // Where each placement stands when the phase ends, by placement id.
    std::unordered_map<std::string, Point2> ends;
    for (std::size_t i = 0; i < phase.arrows.size(); ++i) {
        const db::TacticAction& arrow = phase.arrows[i];
        const LineKind kind = lineKindFromStored(arrow.kind);
        // A movement needs an actor to carry it out, so a movement arrow that starts at no
        // placement, or at one that is not among the actors, gives no intent.
        if (!fillsMovement(kind) || !arrow.startPlacementId || !known.contains(*arrow.startPlacementId)) {
            continue;
        }
        const std::string& mover = *arrow.startPlacementId;
        const StrokePath& path = paths[i];
        const Point2 start = pointIn(phase.from, mover).value_or(path.first());
        // The poses at the next frame win over the drawn end, so that one phase ends where the
        // next begins. In the last phase `to` repeats `from`, which would pull the route back to
        // its start, so the drawn end is used.
        const Point2 end = phase.last ? path.last() : pointIn(phase.to, mover).value_or(path.last());
        // A path with more than two points is sampled in 24 steps, giving 25 points; a straight
        // one needs just its two ends. The cast in the loop keeps the division real, so step 12 of
        // 24 is 0.5 and not 0.
        const int samples = path.size() > 2 ? 24 : 1;
        std::vector<Point2> route;
        route.reserve(static_cast<std::size_t>(samples) + 1);
        for (int s = 0; s <= samples; ++s) {
            route.push_back(PathMotion::standAlong(path, start, end, static_cast<double>(s) / samples));
        }
        // Must be read before the route is moved into the intent below. If a placement has several
        // movement arrows, the last one decides where it ends.
        ends[mover] = route.back();
        const MovementStyle style = routeLengthM(route, metric) >= 3.0 ? MovementStyle::run : MovementStyle::jog;
        intents.push_back(std::make_shared<const MovementIntent>(arrow.id, mover, static_cast<int>(arrow.displayOrder),
                                                                 std::move(route), style, arrow.endPlacementId,
                                                                 carriesBall(kind), kind == LineKind::runWithBall));
    }
    // Adds the placements that no movement arrow covers. `try_emplace` keeps the ends already
    // recorded above. The last phase has no next frame to take them from.
    if (!phase.last) {
        for (const auto& pose : phase.to) {
            ends.try_emplace(pose.placementId, pose.point);
        }
    }
    for (std::size_t i = 0; i < phase.arrows.size(); ++i) {
        const db::TacticAction& arrow = phase.arrows[i];
        const LineKind kind = lineKindFromStored(arrow.kind);
        if (!isBallFlightKind(kind)) {
            continue;
        }
        const StrokePath& path = paths[i];
        Point2 target = path.last();
        // The flight goes to where the receiver will be, not to where the arrow was drawn. If the
        // receiver runs from (0.4, 0.5) to (0.6, 0.5), a pass drawn to the first point targets the
        // second. An unknown receiver leaves the drawn end in place.
        if (arrow.endPlacementId) {
            if (const auto found = ends.find(*arrow.endPlacementId); found != ends.end()) {
                target = found->second;
            }
        }
        // A shot stays a shot at any height. Other flights split at a middle height of 3.5 m, and
        // from there on they also bend, because `curls` accepts every cross.
        const BallActionFamily family = kind == LineKind::shoot ? BallActionFamily::shot
                                        : arrow.midHeight >= 3.5 ? BallActionFamily::cross
                                                                 : BallActionFamily::pass;
        intents.push_back(std::make_shared<const BallActionIntent>(
            arrow.id, arrow.startPlacementId.value_or("free"), static_cast<int>(arrow.displayOrder), family,
            trajectoryOf(family, path.first(), arrow.midHeight, arrow.endHeight), path.first(), target,
            arrow.endPlacementId, arrow.midHeight, arrow.endHeight, 0.0));
    }
    return intents;
}

// Moves between the two frames that no arrow explains.
void addPoseIntents(std::vector<IntentPtr>& intents, const std::vector<Actor>& actors, const PhaseInput& phase,
                    const CanonicalMetric& metric, const std::string& frameId) {
    // The views refer to ids held by the intents, which sit behind shared pointers and so do not
    // move when the vector grows below.
    std::unordered_set<std::string_view> movers;
    // Set by a ball flight or by a movement that carries the ball. Either one already explains the
    // ball's new position, so a pose move as well would move it twice.
    bool ballMoves = false;
    for (const auto& intent : intents) {
        if (const auto* move = dynamic_cast<const MovementIntent*>(intent.get())) {
            movers.insert(move->actorId());
            ballMoves = ballMoves || move->carriesBall();
        } else if (dynamic_cast<const BallActionIntent*>(intent.get())) {
            ballMoves = true;
        }
    }
    for (std::size_t i = 0; i < actors.size(); ++i) {
        const Actor& actor = actors[i];
        if (movers.contains(actor.id) || (actor.ball && ballMoves)) {
            continue;
        }
        // `i` serves as the hint for the pose lookup. An actor without a pose in either frame has
        // no move to derive and is left out.
        const auto from = pointIn(phase.from, i, actor.id);
        const auto to = pointIn(phase.to, i, actor.id);
        if (!from || !to) {
            continue;
        }
        const double lengthM = metric.distanceM(*from, *to);
        // Differences under 5 cm count as standing still, so tiny shifts between frames make no
        // intents.
        if (lengthM < 0.05) {
            continue;
        }
        const MovementStyle style = actor.ball || lengthM >= 3.0 ? MovementStyle::run : MovementStyle::jog;
        // The id joins frame and actor, as in "f2-p7-pose", since there is no arrow id to reuse.
        // The route is the straight line between the two poses, with order 0 and no receiver.
        intents.push_back(std::make_shared<const MovementIntent>(frameId + "-" + actor.id + "-pose", actor.id, 0,
                                                                 std::vector<Point2>{*from, *to}, style, std::nullopt,
                                                                 false, false));
    }
}

}  // namespace

TacticDocument LegacyTacticAdapter::fromRows(std::span<const db::TacticAction> arrows,
                                             std::span<const db::TacticFrame> frames,
                                             std::span<const db::TacticPlacement> placements, std::string_view sportId,
                                             std::string_view tacticId, std::span<const db::TacticFramePose> poses) {
    const auto& pitch = sports::SportRegistry::require(sportId).pitch();
    const CanonicalMetric metric = CanonicalMetric::of(pitch);
    // The playback gets the bounded copies, and everything below reads from it or its clip. Going
    // back to the raw spans would bring unbounded values into the document.
    const TacticPlayback playback(TacticClip{
        .frames = {frames.begin(), frames.end()},
        .poses = boundedPoses(poses),
        .placements = boundedPlacements(placements),
        .arrows = boundedArrows(arrows),
        .camera = std::nullopt,
        .sportId = std::string(sportId),
    });
    const TacticClip& clip = playback.clip();

    TacticDocument document;
    document.schemaVersion = 2;
    document.id = std::string(tacticId);
    document.sportId = std::string(sportId);
    document.engineProfile = std::string(sportId) + "-physics-1.1";
    document.widthM = pitch.widthM;
    document.lengthM = pitch.lengthM;
    document.actors.reserve(clip.placements.size());
    for (const auto& placement : clip.placements) {
        // Whatever `FieldObjects` recognises by its role code is flagged as a ball and filed under
        // the side "object", whatever side its row names.
        const bool isBall = FieldObjects::parse(placement.roleCode).has_value();
        document.actors.push_back({placement.id, isBall ? "object" : placement.side, placement.roleCode.value_or(""),
                                   {placement.canonicalX, placement.canonicalY}, isBall, placement.rotationDegrees});
    }
    // Filled after the actor list is complete, because the views point into the actors' ids.
    // Adding an actor later could move those strings and leave the views dangling.
    std::unordered_set<std::string_view> known;
    for (const auto& actor : document.actors) {
        known.insert(actor.id);
    }

    const std::vector<db::TacticFrame> ordered = clip.orderedFrames();
    const int count = static_cast<int>(ordered.size());
    // One phase per pair of neighbouring frames: three frames give 0 to 1 and 1 to 2. With one
    // frame or none the loop does not run.
    for (int j = 0; j + 1 < count; ++j) {
        const PhaseInput phase{playback.arrowsForStep(j), playback.poseAtFrame(j), playback.poseAtFrame(j + 1), false};
        std::vector<IntentPtr> intents = arrowIntents(known, phase, metric);
        const std::string& frameId = ordered[static_cast<std::size_t>(j)].id;
        addPoseIntents(intents, document.actors, phase, metric, frameId);
        document.phases.push_back({frameId, j, 0, "Phase " + std::to_string(j), std::move(intents)});
    }

    // Without frames, step 0 is used. The same poses are passed as start and end, so no pose
    // intents are added: nothing could differ between them.
    const int last = count > 0 ? count - 1 : 0;
    const PoseMap& at = playback.poseAtFrame(last);
    std::vector<IntentPtr> intents = arrowIntents(known, {playback.arrowsForStep(last), at, at, true}, metric);
    // An empty last phase is left out unless it would be the only one, so the document has at
    // least one phase. Three frames with no arrows on the last give two phases; no frames at all
    // give one.
    if (document.phases.empty() || !intents.empty()) {
        // With two or more frames the phase takes the last frame's id. Otherwise the id is made
        // from the tactic: "t1" gives "t1-phase-0", even if a single frame exists.
        std::string id = count >= 2 ? ordered[static_cast<std::size_t>(last)].id : std::string(tacticId) + "-phase-0";
        document.phases.push_back({std::move(id), last, 0, "Phase " + std::to_string(last), std::move(intents)});
    }
    return document;
}

}  // namespace corvane::tactics
