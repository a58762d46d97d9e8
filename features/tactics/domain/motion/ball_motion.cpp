/*
 * Works out where the ball is, and how high, at a fraction of a tactic step. A flight arrow is
 * looked for first, then an arrow that carries the ball; without a usable one the ball glides
 * straight between its start and end poses. The arrow lookups share the same helpers, so the query
 * for the current arrow and the sampling choose by the same rules. Player stands are taken from
 * the start poses, and the sport's anchors set the search radii and heights. Nothing is kept
 * between calls.
 */
#include "features/tactics/domain/motion/ball_motion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/geometry/canonical_metric.h"
#include "core/painting/player_foot_anchors.h"
#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/rules/linked_arrow.h"
#include "features/tactics/domain/arrows/score_targets.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/motion/path_motion.h"
#include "features/tactics/domain/simulation/carry_solver.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

// Stands in when the placements hold no ball or the ball has no start pose.
constexpr Point2 kPitchCentre{0.5, 0.5};

// What the rules read of the sport, looked up once per call.
struct Sport {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // three below are read from it.
    const sports::SportProfile& profile;
    geometry::CanonicalMetric metric;
    sports::AnchorSpec anchors;
    sports::BallCarryStyle carryStyle;

    explicit Sport(std::string_view sportId)
        : profile(sports::SportRegistry::require(sportId)),
          metric(geometry::CanonicalMetric::of(profile.pitch())),
          anchors(sports::SportProfileAdvanced::anchors(profile)),
          carryStyle(sports::SportProfileAdvanced::carryStyle(profile)) {}
};

// The placements that are players (not field objects) and have a pose, in placement order.
std::vector<PlayerStand> playersOf(std::span<const db::TacticPlacement> placements, const PoseMap& poses) {
    std::vector<PlayerStand> players;
    players.reserve(placements.size());
    for (const auto& placement : placements) {
        if (FieldObjects::isObjectRole(placement.roleCode)) {
            continue;
        }
        if (const BoardPose* pose = findPose(poses, placement.id)) {
            players.push_back({placement.id, pose->point});
        }
    }
    return players;
}

// The arrow's path resolved against the players' stands. Callers pass the start stands, so the
// path does not shift while the step plays. Should an id occur twice, its first stand is kept.
StrokePath linkedPath(const db::TacticAction& arrow, const std::vector<PlayerStand>& players) {
    PlacementStands stands;
    for (const auto& player : players) {
        stands.try_emplace(player.id, player.stand);
    }
    return LinkedArrow::path(arrow, stands);
}

// The first placement with an object role is taken as the ball; later ones are not looked at. The
// pointer refers to the caller's placements.
const db::TacticPlacement* ballOf(std::span<const db::TacticPlacement> placements) {
    for (const auto& placement : placements) {
        if (FieldObjects::isObjectRole(placement.roleCode)) {
            return &placement;
        }
    }
    return nullptr;
}

std::optional<Point2> pointIn(const PoseMap& poses, std::string_view id) {
    const BoardPose* pose = findPose(poses, id);
    return pose ? std::optional(pose->point) : std::nullopt;
}

// The id of the player nearest to the point in metres within the holder radius (later wins ties).
std::optional<std::string> carrierNear(const std::vector<PlayerStand>& players, Point2 point, const Sport& sport) {
    const auto hit = PlayerFootAnchors::nearest(point, players, std::nullopt,
                                                {.metric = sport.metric, .maxMetres = sport.anchors.footSearchM});
    return hit ? std::optional(hit->placementId) : std::nullopt;
}

// The only arrow of the step whose kind passes the test, or null when there is none or several.
template <typename Test>
const db::TacticAction* soleArrow(std::span<const db::TacticAction> arrows, Test test) {
    const db::TacticAction* found = nullptr;
    for (const auto& arrow : arrows) {
        if (test(TacticArrowLine::lineStyle(arrow).kind)) {
            if (found) {
                return nullptr;
            }
            found = &arrow;
        }
    }
    return found;
}

// The arrow of the given kinds, in order, that the ball's holder runs or plays; null without one.
const db::TacticAction* holderArrow(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                                    const std::vector<PlayerStand>& players, const PoseMap& endPoses,
                                    Point2 ballStart, const Sport& sport, std::array<LineKind, 2> kinds) {
    const auto holder = carrierNear(players, ballStart, sport);
    if (!holder) {
        return nullptr;
    }
    // The dereference relies on `players` having been built from these same start poses: a holder
    // found there has a pose here.
    const Point2 from = *pointIn(startPoses, *holder);
    // A holder without an end pose is taken to stay where it starts.
    const Point2 to = pointIn(endPoses, *holder).value_or(from);
    // The order of the kinds ranks before the order of the arrows: a match of the first kind wins
    // even when an arrow of the second comes earlier in the step.
    for (const LineKind kind : kinds) {
        if (const auto* arrow = PathMotion::forKind(arrows, from, kind, *holder, to,
                                                    {.metric = sport.metric, .matchMetres = sport.anchors.pathMatchM})) {
            return arrow;
        }
    }
    return nullptr;
}

// Three tries, from the narrowest match to the loosest: the holder's own pass or shot, then a
// flight arrow starting near the ball, then the step's only flight arrow.
const db::TacticAction* passFor(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                                const std::vector<PlayerStand>& players, const PoseMap& endPoses, Point2 ballStart,
                                const Sport& sport) {
    if (const auto* arrow = holderArrow(arrows, startPoses, players, endPoses, ballStart, sport,
                                        {LineKind::pass, LineKind::shoot})) {
        return arrow;
    }
    // Reached when no player holds the ball or the holder has no matching arrow. The first arrow
    // in step order within the radius wins, not the nearest one.
    for (const auto& arrow : arrows) {
        if (isBallFlightKind(TacticArrowLine::lineStyle(arrow).kind) &&
            sport.metric.distanceM(TacticArrowLine::line(arrow).first(), ballStart) <= sport.anchors.footSearchM) {
            return &arrow;
        }
    }
    // Distance no longer matters here, but two or more flight arrows give none, since nothing
    // would tell them apart.
    return soleArrow(arrows, isBallFlightKind);
}

// As for a pass, but without the search by distance: the holder's own dribble or run with the
// ball, else the only carrying arrow of the step.
const db::TacticAction* dribbleFor(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                                   const std::vector<PlayerStand>& players, const PoseMap& endPoses,
                                   Point2 ballStart, const Sport& sport) {
    if (const auto* arrow = holderArrow(arrows, startPoses, players, endPoses, ballStart, sport,
                                        {LineKind::dribble, LineKind::runWithBall})) {
        return arrow;
    }
    return soleArrow(arrows, carriesBall);
}

// A resting ball is off the ground only in a hand-carry sport and with some player within the
// attach distance; one such player is enough, so the order of the players does not matter.
double restHeight(Point2 point, const std::vector<PlayerStand>& players, const Sport& sport) {
    if (!sport.anchors.handCarry) {
        return 0.0;
    }
    for (const auto& player : players) {
        if (sport.metric.distanceM(point, player.stand) <= sport.anchors.footAttachM) {
            return sport.anchors.handCarryHeightM;
        }
    }
    return 0.0;
}

// The first rule that applies wins: a score target at the line's end, then a height stored on the
// arrow, then a receiver, then the default lift of the arrow's line.
double flightEndHeight(const db::TacticAction& flight, const PoseMap& endPoses, const Sport& sport) {
    if (ScoreTargets::at(TacticArrowLine::line(flight).last(), sport.profile.id())) {
        return ScoreTargets::kRimHeightM;
    }
    if (flight.endHeight > 0.0) {
        return flight.endHeight;
    }
    // The receiver counts only when it has an end pose; an id without one falls through to the
    // default lift.
    if (flight.endPlacementId && findPose(endPoses, *flight.endPlacementId)) {
        return sport.anchors.handCarryHeightM;
    }
    return TacticArrowLine::lift(flight).endHeightM;
}

// Exact at both ends, so that the ball lies on its frame pose at a step's boundaries.
Point2 lerp(Point2 a, Point2 b, double t) {
    // In floating point a + (b - a) can miss b by a rounding error, hence the direct return at 1.
    return t >= 1.0 ? b : a + (b - a) * t;
}

// Places the ball relative to the carrier, whose stand is moved along the arrow to `t` and shifted
// to the foot stored with the arrow. The carry solver then turns that foot point into the ball's
// point and height, by one of two ways depending on the arrow's kind and the sport's carry style.
BallSample carried(const db::TacticAction& carry, const std::string& carrier, Point2 carrierStart,
                   Point2 carrierEnd, const std::vector<PlayerStand>& players, const Sport& sport, double durationS,
                   double t) {
    const StrokePath path = linkedPath(carry, players);
    const Point2 foot = PlayerFootAnchors::of(PathMotion::standAlong(path, carrierStart, carrierEnd, t),
                                              playerFootFromStored(carry.startAnchor));
    const double widthM = sport.metric.widthM;
    const double lengthM = sport.metric.lengthM;

    // The curve's length is approximated by 32 straight chords, each measured in metres because
    // the path's points are in canonical board units.
    double pathLengthM = 0.0;
    Point2 previous = path.first();
    for (int i = 1; i <= 32; ++i) {
        const Point2 next = path.curvePoint(i / 32.0);
        pathLengthM += sport.metric.distanceM(previous, next);
        previous = next;
    }

    CarrySample ball;
    if (TacticArrowLine::lineStyle(carry).kind == LineKind::runWithBall &&
        sport.carryStyle == sports::BallCarryStyle::footClose) {
        std::vector<Point2> stands;
        stands.reserve(65);
        // The run is sampled at 65 stands, 0 to 64, so `t * 64.0` below is a position in this
        // list: t = 0.25 gives 16, and t = 1 gives 64, the last index.
        for (int j = 0; j <= 64; ++j) {
            stands.push_back(PathMotion::standAlong(path, carrierStart, carrierEnd, j / 64.0));
        }
        const double touchM = sport.profile.id() == "futsal" ? 2.5 : 4.5;
        ball = CarrySolver::running(foot, stands, lengthM, t * 64.0, touchM, widthM);
    } else {
        // The heading comes from the points 0.01 before and after `t`. Clamping makes it one-sided
        // at the ends: t = 0 compares 0 with 0.01.
        const Point2 ahead = path.curvePoint(std::clamp(t + 0.01, 0.0, 1.0));
        const Point2 behind = path.curvePoint(std::clamp(t - 0.01, 0.0, 1.0));
        // Both differences are scaled to metres first; board units differ in length along the two
        // axes and would skew the angle.
        const double heading = std::atan2((ahead.y - behind.y) * lengthM, (ahead.x - behind.x) * widthM);
        ball = CarrySolver::sample(foot, sport.carryStyle, durationS, t * durationS, sport.anchors.handCarryHeightM,
                                   pathLengthM, t, {.headingRadians = heading, .lengthM = lengthM, .widthM = widthM});
    }
    return {ball.point, ball.heightM, carry.id, carrier};
}

}  // namespace

// Tries the flight, then the carry, then the plain glide, and returns at the first that can be
// worked out. A step with both a pass and a dribble therefore shows the pass for its whole length.
BallSample BallMotion::sample(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                              std::span<const db::TacticPlacement> placements, std::string_view sportId,
                              const PoseMap& endPoses, double durationS, double t) {
    const db::TacticPlacement* ball = ballOf(placements);
    if (!ball) {
        return {kPitchCentre, 0.0, std::nullopt, std::nullopt};
    }
    const Sport sport(sportId);
    const Point2 ballStart = pointIn(startPoses, ball->id).value_or(kPitchCentre);
    // Without an end pose the ball stays at its start.
    const Point2 ballEnd = pointIn(endPoses, ball->id).value_or(ballStart);
    t = std::clamp(t, 0.0, 1.0);
    const std::vector<PlayerStand> players = playersOf(placements, startPoses);

    if (const auto* flight = passFor(arrows, startPoses, players, endPoses, ballStart, sport)) {
        const StrokePath path = linkedPath(*flight, players);
        const double startHeightM = restHeight(ballStart, players, sport);
        // A path ending on a score target takes its whole lift from the shot rules. Any other
        // flight rises from the ball's resting height through the arrow's own middle height to the
        // end height chosen above.
        const ArrowLift lift =
            ScoreTargets::at(path.last(), sport.profile.id())
                ? ScoreTargets::shotLift(path.last(), sport.profile.id(), path.first(), startHeightM)
                : ArrowLift{startHeightM, TacticArrowLine::lift(*flight).midHeightM, flightEndHeight(*flight, endPoses, sport)};
        return {path.curvePoint(t), lift.heightAt(t), flight->id, std::nullopt};
    }

    if (const auto* carry = dribbleFor(arrows, startPoses, players, endPoses, ballStart, sport)) {
        // The player the arrow is linked to goes before the one nearest to the ball. If that
        // linked player lacks a pose, no other is searched for.
        const auto carrier = carry->startPlacementId ? carry->startPlacementId : carrierNear(players, ballStart, sport);
        const auto from = carrier ? pointIn(startPoses, *carrier) : std::nullopt;
        const auto to = carrier ? pointIn(endPoses, *carrier) : std::nullopt;
        // Both poses are needed to move the carrier; if either is missing, control falls through
        // to the straight glide.
        if (from && to) {
            return carried(*carry, *carrier, *from, *to, players, sport, durationS, t);
        }
    }

    const Point2 ground = lerp(ballStart, ballEnd, t);
    if (sport.carryStyle == sports::BallCarryStyle::bounceDribble) {
        const auto keeper = carrierNear(players, ballStart, sport);
        // The ball bounces along only if the same player holds it at both ends of the step.
        // `keeper` is tested first because two empty optionals compare equal, which would pass for
        // a shared holder.
        if (keeper && keeper == carrierNear(playersOf(placements, endPoses), ballEnd, sport)) {
            const CarrySample bounced = CarrySolver::sample(ground, sports::BallCarryStyle::bounceDribble, durationS,
                                                            t * durationS, sport.anchors.handCarryHeightM, 0.0, t);
            return {bounced.point, bounced.heightM, std::nullopt, keeper};
        }
    }
    // The height is judged against the players' start stands, so it can change as the ball glides
    // into or out of reach of one of them.
    return {ground, restHeight(ground, players, sport), std::nullopt, std::nullopt};
}

// Follows the order of `sample`, flight before carry, but does not check the carrier's poses: it
// can name a carry for which `sample` falls back to the glide. The pointer refers to the caller's
// arrows, which must outlive its use.
const db::TacticAction* BallMotion::carryingArrow(std::span<const db::TacticAction> arrows,
                                                  const PoseMap& startPoses,
                                                  std::span<const db::TacticPlacement> placements,
                                                  const PoseMap& endPoses, std::optional<Point2> ballStart,
                                                  std::string_view sportId) {
    const Sport sport(sportId);
    // A ball start given by the caller replaces the ball's own pose; the pitch centre serves both
    // a missing ball and a missing pose.
    if (!ballStart) {
        const db::TacticPlacement* ball = ballOf(placements);
        ballStart = (ball ? pointIn(startPoses, ball->id) : std::nullopt).value_or(kPitchCentre);
    }
    const std::vector<PlayerStand> players = playersOf(placements, startPoses);
    if (const auto* flight = passFor(arrows, startPoses, players, endPoses, *ballStart, sport)) {
        return flight;
    }
    return dribbleFor(arrows, startPoses, players, endPoses, *ballStart, sport);
}

const db::TacticAction* BallMotion::currentArrow(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                                                 std::span<const db::TacticPlacement> placements,
                                                 std::string_view sportId, const PoseMap& endPoses) {
    // The empty ball start makes the lookup use the ball's start pose.
    return carryingArrow(arrows, startPoses, placements, endPoses, std::nullopt, sportId);
}

double BallMotion::restHeightM(Point2 point, std::span<const db::TacticPlacement> placements, const PoseMap& poses,
                               std::string_view sportId) {
    const Sport sport(sportId);
    // The check spares building the player list where the height is zero anyway.
    return sport.anchors.handCarry ? restHeight(point, playersOf(placements, poses), sport) : 0.0;
}

}  // namespace corvane::tactics
