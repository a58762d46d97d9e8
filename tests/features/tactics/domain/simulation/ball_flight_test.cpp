/*
 * Checks the geometry behind a ball's flight: the height curve of an arrow, the nearest point on
 * each obstacle shape, the obstacles made from goal frames, and the solver that flies a ball among
 * them. Obstacles work in metres, while requests give origin and target as fractions of the pitch,
 * so the solver tests divide by 105. The solver samples a flight in steps of 8 ms, which explains
 * the point counts expected below.
 */
#include <gtest/gtest.h>

#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/simulation/ball_obstacles.h"
#include "features/tactics/domain/simulation/ball_solver.h"

namespace corvane::tactics {
namespace {

using geometry::PitchPoint;
using geometry::PitchSegment;
using geometry::Point2;

void expectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

TEST(ArrowLift, QuadraticThroughThreeHeightsWithinTheBoardClamp) {
    // The heights are those at the start, the middle and the end. The quadratic through them is
    // -6t² + 7t, so t = 0.25 gives -0.375 + 1.75 = 1.375. Values of t outside 0 to 1 use the
    // nearer end.
    const ArrowLift lift{0.0, 2.0, 1.0};
    EXPECT_EQ(lift.heightAt(-1.0), 0.0);
    EXPECT_EQ(lift.heightAt(0.5), 2.0);
    EXPECT_EQ(lift.heightAt(2.0), 1.0);
    EXPECT_DOUBLE_EQ(lift.heightAt(0.25), 1.375);
    EXPECT_EQ((ArrowLift{0.0, 1e9, 0.0}.heightAt(0.5)), 15.0);
    EXPECT_EQ(clampArrowHeightM(-3.0), 0.0);
    EXPECT_EQ(clampArrowHeightM(INFINITY), 15.0);
    // NaN compares false with everything, so an ordinary clamp could let it through; here it must
    // become 0.
    EXPECT_EQ(clampArrowHeightM(NAN), 0.0);
}

TEST(BallObstacles, NearestPointsOfTheThreeShapes) {
    const CapsuleObstacle capsule("c", 0.72, {0, 0, 0}, {0, 0, 2}, 0.06);
    // On the axis there is no direction to push the ball, so a fixed upward one is returned with
    // distance 0.
    EXPECT_EQ(capsule.nearest({0, 0, 1}), (std::pair<double, Vec3>{0.0, {0, 0, 1}}));
    // Distance is measured to the axis, without subtracting the 0.06 radius: from (3, 0, 5) to the
    // end at (0, 0, 2) is 3 across and 3 up.
    EXPECT_DOUBLE_EQ(capsule.nearest({3, 0, 5}).first, std::hypot(3.0, 3.0));
    // Equal end points make a sphere. The segment has no length, so projecting onto it mustn't
    // divide by that length.
    const CapsuleObstacle sphere("s", 0.72, {1, 1, 1}, {1, 1, 1}, 0.06);
    expectVec(sphere.nearest({1, 1, 3}).second, {0, 0, 1});

    const BoxObstacle cube("b", 0.72, {0, 0, 0}, {2, 2, 2});
    // Inside the box the distance is 0 and the direction is that of the nearest face. The centre
    // is equally far from them all, and the tie goes to -x; at y = 1.9 the face at y = 2 wins.
    EXPECT_EQ(cube.nearest({1, 1, 1}), (std::pair<double, Vec3>{0.0, {-1, 0, 0}}));
    EXPECT_EQ(cube.nearest({1, 1.9, 1}).second, (Vec3{0, 1, 0}));
    EXPECT_EQ(cube.nearest({1, 1, 5}), (std::pair<double, Vec3>{3.0, {0, 0, 1}}));

    const SlabObstacle board("bb", 0.6, {6.6, 1.199, 2.9}, {1.8, 0, 0}, {0, 0, 1.05}, {0, 1, 0});
    // On the board itself its own normal is used. From the other side the direction flips to face
    // the ball, and beyond the edge at x = 6.6 it points sideways.
    EXPECT_EQ(board.nearest({7.5, 1.199, 3.4}), (std::pair<double, Vec3>{0.0, {0, 1, 0}}));
    EXPECT_EQ(board.nearest({7.5, 1.0, 3.4}).second, (Vec3{0, -1, 0}));
    expectVec(board.nearest({5.6, 1.199, 3.4}).second, {-1, 0, 0});
}

TEST(BallObstacles, FootballFrameCapsulesSitOutsideTheFrameLine) {
    const std::vector<PitchSegment> frame{{{30.34, 0, 0}, {30.34, 0, 2.44}},
                                          {{37.66, 0, 0}, {37.66, 0, 2.44}},
                                          {{30.34, 0, 2.44}, {37.66, 0, 2.44}}};
    const auto capsules = BallObstacles::goalFrameCapsules(0, frame);
    ASSERT_EQ(capsules.size(), 3u);
    const auto& left = dynamic_cast<const CapsuleObstacle&>(*capsules[0]);
    const auto& right = dynamic_cast<const CapsuleObstacle&>(*capsules[1]);
    const auto& bar = dynamic_cast<const CapsuleObstacle&>(*capsules[2]);
    // Posts move outwards and the bar upwards by 0.06, leaving the goal's opening at full size:
    // 30.34 becomes 30.28, 37.66 becomes 37.72 and 2.44 becomes 2.5. The bar's own ends keep their
    // x.
    EXPECT_NEAR(left.a.x, 30.28, 1e-12);
    EXPECT_NEAR(right.b.x, 37.72, 1e-12);
    EXPECT_NEAR(bar.a.z, 2.5, 1e-12);
    EXPECT_EQ(bar.a.x, 30.34);
    EXPECT_EQ(bar.id(), "goal0-bar2");
    EXPECT_TRUE(BallObstacles::goalFrameCapsules(1, {}).empty());

    // Six faces together describe one solid, so they give a single box.
    std::vector<std::vector<PitchPoint>> faces(6, {{8.42, 39.96, 0}, {8.5, 40.04, 2.08}});
    const auto boxes = BallObstacles::goalFaceBoxes(1, faces);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->id(), "goal1-solid0");
    EXPECT_EQ(dynamic_cast<const BoxObstacle&>(*boxes[0]).max, (Vec3{8.5, 40.04, 2.08}));

    EXPECT_EQ(BallObstacles::ringCentre(7), (Vec3{7.5, 26.425, 3.05}));
    EXPECT_NEAR(BallObstacles::ballRadiusM(sports::SportRegistry::require("football")), 0.10982, 1e-5);
}

BallFlightRequest pass(int durationMs) {
    BallFlightRequest request;
    request.durationMs = durationMs;
    request.origin = {0.5, 0.5};
    request.target = {0.5, 0.6};
    request.ballRadiusM = 0.11;
    return request;
}

TEST(BallSolver, ShapedFlightWithoutObstacles) {
    // A duration of 3 ms is raised to one whole step of 8, which has a start and an end point.
    const BallFlight short_ = BallSolver::gravityArc(pass(3));
    EXPECT_EQ(short_.durationMs, 8);
    EXPECT_EQ(short_.points.size(), 2u);

    BallFlightRequest still = pass(800);
    // With origin and target equal there is no direction to swerve in, so the ball must rise and
    // fall on the spot.
    still.target = still.origin;
    still.swerveM = 3.0;
    still.apexM = 2.0;
    still.settleMs = 5000;
    const BallFlight flight = BallSolver::gravityArc(still);
    // 800 / 8 = 100 steps plus the starting point. The settle time adds nothing, because it counts
    // only after a contact.
    EXPECT_EQ(flight.points.size(), 101u);
    EXPECT_EQ(flight.at(0.5), (std::pair<Point2, double>{{0.5, 0.5}, 2.0}));
    EXPECT_EQ(flight.contactAt, std::nullopt);
    EXPECT_EQ(flight.at(-1.0).second, 0.0);

    EXPECT_EQ(BallSolver::progressWithDrag(0.3, 0.0, 1.0), 0.3);
    // Drag makes the ball fastest at first, so it is ahead of even progress on the way, yet it
    // still arrives exactly at 1.
    EXPECT_GT(BallSolver::progressWithDrag(0.3, 0.55, 2.0), 0.3);
    EXPECT_EQ(BallSolver::progressWithDrag(1.0, 0.55, 2.0), 1.0);
}

TEST(BallSolver, ShotIntoABoxReboundsAndSettles) {
    // A ground shot along y into a wall across the pitch at 60 m.
    BallFlightRequest shot = pass(1000);
    // The target lies 10 m behind the wall's near face, so the ball has to meet it.
    shot.target = {0.5, 70.0 / 105.0};
    shot.obstacles = {std::make_shared<BoxObstacle>("wall", 0.72, Vec3{0, 60, 0}, Vec3{68, 61, 5})};
    shot.settleMs = 400;
    const BallFlight flight = BallSolver::gravityArc(shot);
    ASSERT_TRUE(flight.contactAt.has_value());
    // 1000 / 8 = 125 steps of flight, 400 / 8 = 50 of settling, and the starting point.
    EXPECT_EQ(flight.points.size(), 125u + 50u + 1u);
    EXPECT_EQ(flight.durationMs, 1400);
    for (const double h : flight.heights) {
        EXPECT_GE(h, 0.0);
    }
    // Bounced back: the last sample lies in front of the wall.
    EXPECT_LT(flight.points.back().y * 105.0, 60.0 - 0.11 + 1e-9);

    // The same wall behind a ball moving away from it makes no contact.
    BallFlightRequest away = pass(1000);
    // 59.95 m is 0.05 m from the wall, less than the ball's radius of 0.11, so being within reach
    // isn't enough: the ball must also be approaching.
    away.origin = {0.5, 59.95 / 105.0};
    away.target = {0.5, 40.0 / 105.0};
    away.obstacles = shot.obstacles;
    EXPECT_EQ(BallSolver::gravityArc(away).contactAt, std::nullopt);

    // Starting within reach and moving towards it: contact at t = 0 of the first step.
    BallFlightRequest touching = pass(1000);
    touching.origin = {0.5, 59.95 / 105.0};
    touching.target = {0.5, 70.0 / 105.0};
    touching.obstacles = shot.obstacles;
    EXPECT_EQ(BallSolver::gravityArc(touching).contactAt, 0.0);
}

}  // namespace
}  // namespace corvane::tactics
