/*
 * Checks the solid parts a ball can strike in each sport: their ids, order, shape and place in
 * metres. BallObstacles::forSport turns a sport's profile into a list of capsules, boxes or slabs,
 * and goalCentres gives one point per end. The tests pick parts by index, so the order of the
 * list, end 0 before end 1, is itself under test. A dynamic_cast to a reference then proves the
 * shape, since a wrong type throws and fails the test.
 */
#include <gtest/gtest.h>

#include "core/sports/sport_registry.h"
#include "features/tactics/domain/simulation/ball_obstacles.h"

namespace corvane::tactics {
namespace {

std::vector<std::string> idsOf(const std::vector<BallObstaclePtr>& obstacles) {
    std::vector<std::string> ids;
    for (const BallObstaclePtr& obstacle : obstacles) {
        ids.push_back(obstacle->id());
    }
    return ids;
}

const sports::SportProfile& sport(std::string_view id) {
    return sports::SportRegistry::require(id);
}

// The tolerance of 1e-4 lets expected values be written with four decimals: two thirds of 2.44 is
// 1.62667 and passes as 1.6267.
void expectNear(Vec3 actual, Vec3 expected, double tolerance = 1e-4) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BallObstaclesForSport, FootballHasThreeCapsulesPerGoalOutsideTheFrame) {
    const auto obstacles = BallObstacles::forSport(sport("football"));
    EXPECT_EQ(idsOf(obstacles),
              (std::vector<std::string>{"goal0-bar0", "goal0-bar1", "goal0-bar2", "goal1-bar0", "goal1-bar1", "goal1-bar2"}));
    // Index 3 is goal1-bar0, a post at the far end. Its axis lies at 30.28, which is 0.06 outside
    // the inner edge at 34 - 7.32 / 2 = 30.34; the crossbar's axis is raised by the same amount,
    // 2.44 + 0.06 = 2.5.
    const auto& farLeft = dynamic_cast<const CapsuleObstacle&>(*obstacles[3]);
    EXPECT_NEAR(farLeft.a.x, 30.28, 1e-9);
    EXPECT_NEAR(farLeft.a.y, 105.0, 1e-9);
    const auto& bar = dynamic_cast<const CapsuleObstacle&>(*obstacles[2]);
    EXPECT_NEAR(bar.a.z, 2.5, 1e-9);
    EXPECT_EQ(bar.restitution(), 0.72);
    EXPECT_EQ(bar.skin(), 0.06);
}

TEST(BallObstaclesForSport, GoalFaceSportsHaveBoxesAndRugbyItsPads) {
    const auto futsal = BallObstacles::forSport(sport("futsal"));
    EXPECT_EQ(idsOf(futsal), (std::vector<std::string>{"goal0-solid0", "goal0-solid1", "goal0-solid2", "goal1-solid0",
                                                       "goal1-solid1", "goal1-solid2"}));
    // The opening is 3 m wide around x = 10, so the bar runs from 10 - 1.5 - 0.08 = 8.42 to 11.58
    // and reaches 0.04 to either side of the goal line.
    const auto& crossbar = dynamic_cast<const BoxObstacle&>(*futsal[2]);
    expectNear(crossbar.min, {8.42, -0.04, 2.0});
    expectNear(crossbar.max, {11.58, 0.04, 2.08});
    EXPECT_EQ(idsOf(BallObstacles::forSport(sport("handball"))), idsOf(futsal));

    const auto rugby = BallObstacles::forSport(sport("rugby"));
    ASSERT_EQ(rugby.size(), 10U);
    const auto& pad = dynamic_cast<const BoxObstacle&>(*rugby[9]);
    EXPECT_EQ(pad.id(), "goal1-solid4");
    expectNear(pad.min, {37.7, 99.82, 0.0});
    expectNear(pad.max, {38.06, 100.18, 1.2});
}

TEST(BallObstaclesForSport, BasketballHasRingChordsAndBackboardsPerEnd) {
    const auto obstacles = BallObstacles::forSport(sport("basketball"));
    // Each end adds 64 ring chords and then one backboard, so index 65 is the first chord of the
    // far ring and 129 the far backboard.
    ASSERT_EQ(obstacles.size(), 130U);
    EXPECT_EQ(obstacles[0]->id(), "ring0-0");
    EXPECT_EQ(obstacles[64]->id(), "backboard0");
    EXPECT_EQ(obstacles[129]->id(), "backboard1");
    EXPECT_EQ(obstacles[128]->id(), "ring1-63");
    const auto& chord = dynamic_cast<const CapsuleObstacle&>(*obstacles[65]);
    EXPECT_EQ(chord.skin(), 0.009);
    EXPECT_EQ(chord.restitution(), 0.5);
    EXPECT_NEAR(chord.a.z, 3.05, 1e-12);
    const auto& board = dynamic_cast<const SlabObstacle&>(*obstacles[129]);
    EXPECT_EQ(board.normal, (Vec3{0, -1, 0}));
    expectNear(board.origin, {6.6, 26.801, 2.9});
    expectNear(board.u, {1.8, 0, 0});
    expectNear(board.v, {0, 0, 1.05});
}

TEST(BallObstaclesForSport, GoalCentresPerSport) {
    const auto football = BallObstacles::goalCentres(sport("football"));
    ASSERT_EQ(football.size(), 2U);
    expectNear(football[0], {34.0, 0.0, 1.6267});
    expectNear(football[1], {34.0, 105.0, 1.6267});
    expectNear(BallObstacles::goalCentres(sport("handball"))[1], {10.0, 40.0, 1.3333});
    expectNear(BallObstacles::goalCentres(sport("rugby"))[0], {35.0, 0.0, 4.0});
    const auto basketball = BallObstacles::goalCentres(sport("basketball"));
    ASSERT_EQ(basketball.size(), 2U);
    EXPECT_EQ(basketball[1], (Vec3{7.5, 26.425, 3.05}));
}

}  // namespace
}  // namespace corvane::tactics
