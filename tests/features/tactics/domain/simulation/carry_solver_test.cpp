#include "features/tactics/domain/simulation/carry_solver.h"

#include <gtest/gtest.h>

namespace corvane::tactics {
namespace {

using geometry::Point2;
using sports::BallCarryStyle;

const Point2 kAnchor{0.5, 0.5};

TEST(CarrySolver, EnvelopeKeepsTheBallWithThePlayerAtBothEnds) {
    for (const double elapsed : {0.0, 2.0, 5.0}) {
        const CarrySample foot = CarrySolver::sample(kAnchor, BallCarryStyle::footClose, 2.0, elapsed, 0.0, 9.0, 0.3);
        EXPECT_EQ(foot.point, kAnchor) << elapsed;
        const CarrySample bounce =
            CarrySolver::sample(kAnchor, BallCarryStyle::bounceDribble, 2.0, elapsed, 0.279, 9.0, 0.3);
        EXPECT_DOUBLE_EQ(bounce.heightM, 0.279) << elapsed;
    }
    // No path run: the foot-close ball never leaves the anchor.
    EXPECT_EQ(CarrySolver::sample(kAnchor, BallCarryStyle::footClose, 2.0, 1.0, 0.0, 0.0, 0.5).point, kAnchor);
    // Mid carry, half a touch cycle run (0.625 m): 0.2 m straight ahead along the heading (+y here).
    const CarrySample ahead = CarrySolver::sample(kAnchor, BallCarryStyle::footClose, 2.0, 1.0, 0.0, 1.25, 0.5,
                                                  {.headingRadians = std::numbers::pi / 2});
    EXPECT_NEAR(ahead.point.y, 0.5 + 0.2 / 105.0, 1e-12);
    EXPECT_NEAR(ahead.point.x, 0.5, 1e-12);
}

TEST(CarrySolver, CarriedAndBounceHeights) {
    EXPECT_EQ(CarrySolver::sample(kAnchor, BallCarryStyle::carried, 0.0, 3.0, 1.149, 5, 1).heightM, 1.149);
    EXPECT_EQ(CarrySolver::sample(kAnchor, BallCarryStyle::bounceDribble, 2.0, 1.0, 0.0, 5, 1).heightM, 0.0);
    EXPECT_EQ(CarrySolver::sample(kAnchor, BallCarryStyle::heldOrBounce, 2.0, 1.0, -1.0, 5, 1).heightM, 0.0);
    EXPECT_NEAR(CarrySolver::bouncePeriodFor(1.2), 0.989, 1e-3);
    EXPECT_EQ(CarrySolver::bouncePeriodFor(-1.0), 0.0);
    // One ground contact half a period after each hand moment.
    const double period = CarrySolver::bouncePeriodFor(0.279);
    EXPECT_NEAR(CarrySolver::sample(kAnchor, BallCarryStyle::bounceDribble, 3.0, 1.5 * period, 0.279, 5, 1).heightM,
                0.0, 1e-12);
    EXPECT_NEAR(CarrySolver::sample(kAnchor, BallCarryStyle::bounceDribble, 3.0, 2 * period, 0.279, 5, 1).heightM,
                0.279, 1e-12);
    // A held carry shorter than one period bounces once, at its middle.
    EXPECT_NEAR(CarrySolver::sample(kAnchor, BallCarryStyle::heldOrBounce, 0.4, 0.2, 0.328, 5, 1).heightM, 0.0, 1e-12);
}

TEST(CarrySolver, RunningLeavesTheAnchorWhereThereIsNoRun) {
    const std::vector<Point2> stands{{0.5, 0.0}, {0.5, 0.1}, {0.5, 0.2}};
    EXPECT_EQ(CarrySolver::running(kAnchor, {{0.5, 0.0}}, 105, 0.5, 4.5, 68).point, kAnchor);
    EXPECT_EQ(CarrySolver::running(kAnchor, stands, 105, 0.5, 4.5, 0).point, kAnchor);
    EXPECT_EQ(CarrySolver::running(kAnchor, {{0.5, 0.0}, {0.5, 0.0}}, 105, 0.5, 4.5, 68).point, kAnchor);
    EXPECT_EQ(CarrySolver::running(kAnchor, stands, 105, 0.0, 4.5, 68).point, kAnchor);
    EXPECT_EQ(CarrySolver::running(kAnchor, stands, 105, 2.0, 4.5, 68).point, kAnchor);
}

TEST(CarrySolver, RunningLeadsTheBallBetweenTouches) {
    // 21 m run cut into 5 touches of 4.2 m; at mid-interval the ball is 0.2 × 4.2 m ahead.
    const std::vector<Point2> stands{{0.5, 0.0}, {0.5, 0.1}, {0.5, 0.2}};
    const double index = 2.1 / 10.5;
    const CarrySample ball = CarrySolver::running({0.4, 0.02}, stands, 105, index, 4.5, 68);
    EXPECT_NEAR(ball.point.x, 0.4, 1e-12);
    EXPECT_NEAR(ball.point.y, 0.02 + 0.84 / 105.0, 1e-12);
    EXPECT_EQ(ball.heightM, 0.0);
    // Below 0.1 m per touch counts as 0.1 m: 210 touches, so at 2.1 m the ball is at the foot.
    EXPECT_NEAR(CarrySolver::running({0.4, 0.02}, stands, 105, index, 0.0, 68).point.y, 0.02, 1e-9);
}

}  // namespace
}  // namespace corvane::tactics
