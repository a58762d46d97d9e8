/*
 * Checks where the ball is at a moment of a step, how high it is, and which arrow and player move
 * it. Each test places players and a ball, gives their poses at the start and end of the step, and
 * samples BallMotion at a time t between 0 and 1. The cases run from a ball without arrows through
 * passes and shots to dribbles, runs and a bounce on the spot. Points are fractions of the pitch
 * and heights are metres, so the expected values convert with the sport's pitch size.
 */
#include "features/tactics/domain/motion/ball_motion.h"

#include <gtest/gtest.h>

#include "core/painting/player_foot_anchors.h"
#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/score_targets.h"
#include "tests/features/tactics/domain/motion/board_rows.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::arrow;
using testing::ball;
using testing::player;

// Reads the height from the sport's own profile, so the tests check which height is used without
// fixing its number.
double carryHeight(std::string_view sport) {
    return sports::SportProfileAdvanced::anchors(sports::SportRegistry::require(sport)).handCarryHeightM;
}

// Keeps the order of the given pairs. A player or ball that is left out has no pose at all, which
// several tests rely on.
PoseMap posesOf(std::vector<std::pair<std::string, Point2>> points) {
    PoseMap poses;
    for (auto& [id, point] : points) {
        poses.push_back({id, point, 0.0, 0.0});
    }
    return poses;
}

void expectNear(Point2 actual, Point2 expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(BallMotion, WithoutArrowsTheBallMovesStraightAtItsRestHeight) {
    const std::vector placements{player("p", {0.3, 0.5}), ball({0.2, 0.5})};
    const PoseMap start = posesOf({{"p", {0.3, 0.5}}, {"ball", {0.2, 0.5}}});
    const PoseMap end = posesOf({{"p", {0.3, 0.5}}, {"ball", {0.4, 0.5}}});
    for (const char* sport : {"football", "handball"}) {
        const BallSample sample = BallMotion::sample({}, start, placements, sport, end, 1.0, 0.5);
        // Halfway from 0.2 to 0.4 is 0.3, exactly where p stands. The start of the ball is 2 m
        // from p on a 20 m wide court, so the carry height in handball must be judged at the
        // sampled point.
        expectNear(sample.point, {0.3, 0.5});
        EXPECT_EQ(sample.heightM, sport == std::string_view("handball") ? carryHeight("handball") : 0.0) << sport;
        EXPECT_EQ(sample.arrowId, std::nullopt);
        EXPECT_EQ(sample.carrierPlacementId, std::nullopt);
    }
    // Nobody near the ball in handball: on the ground.
    const PoseMap alone = posesOf({{"p", {0.9, 0.9}}, {"ball", {0.2, 0.5}}});
    EXPECT_EQ(BallMotion::sample({}, alone, placements, "handball", end, 1.0, 0.5).heightM, 0.0);
    // t is clamped, and a ball without an end pose stays where it started.
    expectNear(BallMotion::sample({}, start, placements, "football", end, 1.0, -2.0).point, {0.2, 0.5});
    expectNear(BallMotion::sample({}, start, placements, "football", end, 1.0, 9.0).point, {0.4, 0.5});
    expectNear(BallMotion::sample({}, start, placements, "football", {}, 1.0, 0.7).point, {0.2, 0.5});
}

TEST(BallMotion, ATacticWithoutABallHasItOnTheGroundAtThePitchCentre) {
    const std::vector placements{player("p", {0.3, 0.5})};
    const PoseMap poses = posesOf({{"p", {0.3, 0.5}}});
    EXPECT_EQ(BallMotion::sample({}, poses, placements, "football", poses, 1.0, 0.5),
              (BallSample{{0.5, 0.5}, 0.0, std::nullopt, std::nullopt}));
}

TEST(BallMotion, TheHoldersPassIsTheFlightWhereverItsFirstPointLies) {
    const std::vector placements{player("p", {0.3, 0.5}), player("q", {0.6, 0.2}), ball({0.31, 0.5})};
    const PoseMap start = posesOf({{"p", {0.3, 0.5}}, {"q", {0.6, 0.2}}, {"ball", {0.31, 0.5}}});
    // The drawn ends match neither player, so the points expected below can come only from the
    // poses of p and q.
    const std::vector arrows{arrow("pass", "pass", {0.9, 0.9}, {0.7, 0.1}, {.from = "p", .to = "q", .midHeight = 2.0})};
    const BallSample atStart = BallMotion::sample(arrows, start, placements, "football", start, 1.0, 0.0);
    EXPECT_EQ(atStart.arrowId, "pass");
    // The flight runs from the holder's stand to the receiver's, lofted through its mid height.
    expectNear(atStart.point, {0.3, 0.5});
    expectNear(BallMotion::sample(arrows, start, placements, "football", start, 1.0, 1.0).point, {0.6, 0.2});
    // The stored mid height is reached exactly at half time.
    EXPECT_DOUBLE_EQ(BallMotion::sample(arrows, start, placements, "football", start, 1.0, 0.5).heightM, 2.0);
    EXPECT_EQ(BallMotion::carryingArrow(arrows, start, placements, start)->id, "pass");
}

TEST(BallMotion, AFlightNobodyHoldsCountsOnlyNearTheBallOrAsTheStepsOnlyFlight) {
    // Futsal: 20 m across, so 1.5 m is 0.075; the nearest player stands well beyond 1.0 m.
    const std::vector placements{player("p", {0.9, 0.9}), ball({0.5, 0.5})};
    const PoseMap poses = posesOf({{"p", {0.9, 0.9}}, {"ball", {0.5, 0.5}}});
    const auto pass = [](std::string id, double y) { return arrow(std::move(id), "pass", {0.575, y}, {0.575, 0.8}); };
    // The pass starts at x 0.575, which is 1.5 m from the ball and so not near it. It counts
    // because it is the only flight of the step.
    const std::vector one{pass("only", 0.5)};
    EXPECT_EQ(BallMotion::sample(one, poses, placements, "futsal", poses, 1.0, 0.5).arrowId, "only");
    // Now there are two flights and neither starts near the ball, so none is chosen and the ball
    // rests where it is.
    const std::vector two{pass("a", 0.5), pass("b", 0.55)};
    const BallSample none = BallMotion::sample(two, poses, placements, "futsal", poses, 1.0, 0.5);
    EXPECT_EQ(none.arrowId, std::nullopt);
    expectNear(none.point, {0.5, 0.5});
    // Within the holder radius of the ball the first such flight counts, whatever else is drawn.
    const std::vector nearBall{pass("far", 0.5), arrow("near", "pass", {0.52, 0.5}, {0.5, 0.9})};
    EXPECT_EQ(BallMotion::sample(nearBall, poses, placements, "futsal", poses, 1.0, 0.5).arrowId, "near");
}

TEST(BallMotion, AShotAtABasketArcsAboveTheRimAndEndsAtIt) {
    // The shooter stands 6 m out from basket A.
    const Point2 shooter{0.5, 0.05625 + 6.0 / 28.0};
    // The ball and the shooter share one point, which makes p the holder whose shot is the flight.
    const std::vector placements{player("p", shooter), ball(shooter)};
    const PoseMap poses = posesOf({{"p", shooter}, {"ball", shooter}});
    const std::vector arrows{arrow("shot", "shoot", shooter, {0.5, 0.05625}, {.from = "p"})};
    const auto at = [&](double t) { return BallMotion::sample(arrows, poses, placements, "basketball", poses, 1.0, t); };
    EXPECT_EQ(at(0.0).heightM, carryHeight("basketball"));
    // At half time the ball is above the 3.05 m at which it ends, so the shot comes down to the
    // rim from above.
    EXPECT_NEAR(at(0.5).heightM, 4.22, 1e-9);
    EXPECT_EQ(at(1.0).heightM, 3.05);
    EXPECT_EQ(at(1.0).arrowId, "shot");
}

TEST(BallMotion, APassToAPosedTeammateEndsAtTheCarryHeight) {
    const std::vector placements{player("p", {0.3, 0.5}), player("q", {0.5, 0.5}), ball({0.3, 0.5})};
    const PoseMap poses = posesOf({{"p", {0.3, 0.5}}, {"q", {0.5, 0.5}}, {"ball", {0.3, 0.5}}});
    const std::vector toTeammate{arrow("pass", "pass", {0.3, 0.5}, {0.5, 0.5}, {.from = "p", .to = "q"})};
    // No end height is stored, so the receiver's hands decide it in rugby.
    EXPECT_EQ(BallMotion::sample(toTeammate, poses, placements, "rugby", poses, 1.0, 1.0).heightM,
              carryHeight("rugby"));
    // A stored end height wins over the carry height of the sport.
    const std::vector stored{arrow("pass", "pass", {0.3, 0.5}, {0.5, 0.5}, {.from = "p", .to = "q", .endHeight = 2.0})};
    EXPECT_EQ(BallMotion::sample(stored, poses, placements, "rugby", poses, 1.0, 1.0).heightM, 2.0);
    // A ground pass in football stays on the ground.
    EXPECT_EQ(BallMotion::sample(toTeammate, poses, placements, "football", poses, 1.0, 0.5).heightM, 0.0);
}

TEST(BallMotion, ADribbleIsCarriedFromTheFootItsStartAnchorNames) {
    const std::vector placements{player("p", {0.3, 0.5}), ball({0.3, 0.5})};
    const PoseMap start = posesOf({{"p", {0.3, 0.5}}, {"ball", {0.3, 0.5}}});
    const PoseMap end = posesOf({{"p", {0.3, 0.7}}, {"ball", {0.3, 0.7}}});
    // The foot shifts the ball by 0.01 across the pitch, to 0.29 or 0.31. Anchor names are matched
    // with case, so LEFT counts as no foot and the ball stays at the player's centre.
    for (const auto& [anchor, x] : {std::pair<std::optional<std::string>, double>{"left", 0.29},
                                    {"right", 0.31}, {std::nullopt, 0.3}, {"LEFT", 0.3}}) {
        const std::vector arrows{arrow("d", "dribble", {0.3, 0.5}, {0.3, 0.7}, {.from = "p", .startAnchor = anchor})};
        const BallSample sample = BallMotion::sample(arrows, start, placements, "football", end, 2.0, 0.0);
        expectNear(sample.point, {x, 0.5});
        EXPECT_EQ(sample.arrowId, "d");
        EXPECT_EQ(sample.carrierPlacementId, "p");
    }
    // A carrier without an end pose gives up the carry.
    const std::vector arrows{arrow("d", "dribble", {0.3, 0.5}, {0.3, 0.7}, {.from = "p"})};
    // The ball has an end pose here and p has none, which is enough for the dribble to report no
    // arrow.
    EXPECT_EQ(BallMotion::sample(arrows, start, placements, "football", posesOf({{"ball", {0.3, 0.7}}}), 2.0, 0.5)
                  .arrowId,
              std::nullopt);
}

TEST(BallMotion, ARunWithTheBallKicksItAheadBetweenTouchesOfTheSportsSpacing) {
    // A straight run of 0.4 along the pitch: 42 m in football (ten touches of 4.2 m), 16 m in futsal
    // (seven touches of 16/7 m). At t 0.05 the carrier is 0.02 along.
    const std::vector placements{player("p", {0.5, 0.2}), ball({0.5, 0.2})};
    const PoseMap start = posesOf({{"p", {0.5, 0.2}}, {"ball", {0.5, 0.2}}});
    const PoseMap end = posesOf({{"p", {0.5, 0.6}}, {"ball", {0.5, 0.6}}});
    const std::vector arrows{arrow("r", "runWithBall", {0.5, 0.2}, {0.5, 0.6}, {.from = "p"})};
    struct Case {
        const char* sport;
        double lengthM;
        double aheadM;
    };
    // At 0.02 along, the football carrier has run 2.1 m, half of a 4.2 m touch, and the lead is
    // 4.2 * 0.8 * 0.5 * 0.5 = 0.84 m, so y is 0.22 + 0.008 = 0.228. In futsal 0.8 m is 0.35 of a
    // touch, which gives the factors 0.35 and 0.65, a lead of 0.416 m and y 0.2304.
    for (const Case c : {Case{"football", 105, 4.2 * 0.8 * 0.25}, Case{"futsal", 40, 16.0 / 7 * 0.8 * 0.35 * 0.65}}) {
        const BallSample sample = BallMotion::sample(arrows, start, placements, c.sport, end, 4.0, 0.05);
        EXPECT_NEAR(sample.point.y, 0.22 + c.aheadM / c.lengthM, 1e-9) << c.sport;
        EXPECT_NEAR(sample.point.x, 0.5, 1e-12);
        EXPECT_EQ(sample.heightM, 0.0);
    }
    // A dribble keeps the ball at the foot: it never runs a touch ahead.
    const std::vector dribble{arrow("d", "dribble", {0.5, 0.2}, {0.5, 0.6}, {.from = "p"})};
    const BallSample close = BallMotion::sample(dribble, start, placements, "football", end, 4.0, 0.05);
    // Turned into metres on the 105 m pitch, the ball stays within 0.25 m of the carrier, well
    // short of the 0.84 m lead of the run.
    EXPECT_LT(std::abs(close.point.y - 0.22) * 105, 0.25);
}

TEST(BallMotion, ABasketballPlayerWhoKeepsTheBallBouncesItInPlace) {
    const std::vector placements{player("p", {0.5, 0.5}), ball({0.5, 0.5})};
    const PoseMap start = posesOf({{"p", {0.5, 0.5}}, {"ball", {0.5, 0.5}}});
    const PoseMap end = posesOf({{"p", {0.52, 0.5}}, {"ball", {0.52, 0.5}}});
    // No arrow is passed, yet p is reported as the carrier, since ball and player start and end
    // the step together.
    const BallSample held = BallMotion::sample({}, start, placements, "basketball", end, 2.0, 0.0);
    EXPECT_EQ(held.carrierPlacementId, "p");
    EXPECT_EQ(held.arrowId, std::nullopt);
    EXPECT_EQ(held.heightM, carryHeight("basketball"));
    // A quarter of a second in, the bounce has brought the ball near the ground.
    const BallSample bounced = BallMotion::sample({}, start, placements, "basketball", end, 2.0, 0.12);
    EXPECT_LT(bounced.heightM, carryHeight("basketball"));
    // The bounce changes only the height. Along the floor the ball follows the player: 0.5 + 0.12
    // * 0.02 = 0.5024.
    expectNear(bounced.point, {0.5024, 0.5});
}

TEST(BallMotion, CarryingArrowPrefersTheFlightThenTheCarry) {
    const std::vector placements{player("p", {0.3, 0.5}), player("q", {0.6, 0.5}), ball({0.3, 0.5})};
    const PoseMap poses = posesOf({{"p", {0.3, 0.5}}, {"q", {0.6, 0.5}}, {"ball", {0.3, 0.5}}});
    const std::vector both{arrow("d", "dribble", {0.3, 0.5}, {0.3, 0.6}, {.from = "p"}),
                           arrow("s", "shoot", {0.3, 0.5}, {0.5, 0.0}, {.from = "p"})};
    // The dribble comes first in the list and the shot still wins, so the kind of arrow decides
    // and not its place.
    EXPECT_EQ(BallMotion::currentArrow(both, poses, placements, "football", poses)->id, "s");
    // The span is cut to its first arrow, which hides the shot and leaves the dribble as the
    // answer.
    EXPECT_EQ(BallMotion::carryingArrow(std::span(both).first(1), poses, placements, poses)->id, "d");
    // From another ball start the holder is q, who plays nothing; the only flight still counts.
    EXPECT_EQ(BallMotion::carryingArrow(both, poses, placements, poses, Point2{0.6, 0.5})->id, "s");
    // Without arrows the result is a null pointer, so callers have to test it before reading the
    // id.
    EXPECT_EQ(BallMotion::carryingArrow({}, poses, placements, poses), nullptr);
}

TEST(BallMotion, RestHeightNeedsHandsAndAPlayerWithinReach) {
    const std::vector placements{player("p", {0.5, 0.5}), ball({0.5, 0.5})};
    const PoseMap poses = posesOf({{"p", {0.5, 0.5}}, {"ball", {0.5, 0.5}}});
    // 0.8 m away on a 20 m wide handball court.
    EXPECT_EQ(BallMotion::restHeightM({0.54, 0.5}, placements, poses, "handball"), carryHeight("handball"));
    // 0.045 of 20 m is 0.9 m, just out of reach, so the ball lies on the ground.
    EXPECT_EQ(BallMotion::restHeightM({0.545, 0.5}, placements, poses, "handball"), 0.0);
    // The player stands right at the ball, but in football it is not held in the hands and rests
    // on the ground.
    EXPECT_EQ(BallMotion::restHeightM({0.5, 0.5}, placements, poses, "football"), 0.0);
    // The ball itself is no player.
    EXPECT_EQ(BallMotion::restHeightM({0.5, 0.5}, {&placements[1], 1}, poses, "handball"), 0.0);
}

}  // namespace
}  // namespace corvane::tactics
