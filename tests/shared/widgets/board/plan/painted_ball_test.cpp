#include "shared/widgets/board/plan/painted_ball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace corvane::board {
namespace {

void expectSameRuns(const std::vector<std::vector<geometry::Point2>>& a,
                    const std::vector<std::vector<geometry::Point2>>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size());
        for (std::size_t j = 0; j < a[i].size(); ++j) {
            EXPECT_NEAR(a[i][j].x, b[i][j].x, 1e-9);
            EXPECT_NEAR(a[i][j].y, b[i][j].y, 1e-9);
        }
    }
}

TEST(PaintedBall, AFullTurnAndAnUndefinedSpinDrawLikeNone) {
    for (bool rugby : {false, true}) {
        SCOPED_TRACE(rugby ? "rugby" : "basketball");
        const auto still = ballSeamRuns(0.0, rugby);
        expectSameRuns(ballSeamRuns(2 * std::numbers::pi, rugby), still);
        expectSameRuns(ballSeamRuns(std::numeric_limits<double>::infinity(), rugby), still);
        expectSameRuns(ballSeamRuns(std::nan(""), rugby), still);
        expectSameRuns(ballSeamRuns(-2 * std::numbers::pi, rugby), still);
    }
}

TEST(PaintedBall, SeamsBreakWhereTheyPassBehindTheBall) {
    // An eighth of a turn: the x–y and x–z seams each keep one front half; the y–z seam starts in
    // front, passes behind and comes back, so it shows as two runs meeting where it started.
    const auto runs = ballSeamRuns(std::numbers::pi / 4, false);
    ASSERT_EQ(runs.size(), 4u);
    for (const auto& run : runs) {
        EXPECT_GE(run.size(), 2u);
        for (const auto& p : run) {
            EXPECT_LE(std::hypot(p.x, p.y), 1.0 + 1e-9);
        }
    }
    EXPECT_NEAR(runs[3].back().x, runs[2].front().x, 1e-9);
    EXPECT_NEAR(runs[3].back().y, runs[2].front().y, 1e-9);
    // A quarter turn shows the rugby ball's two seams that face the viewer, whole.
    const auto rugby = ballSeamRuns(std::numbers::pi / 2, true);
    ASSERT_EQ(rugby.size(), 2u);
    EXPECT_EQ(rugby[0].size(), 65u);
}

TEST(PaintedBall, PebblesFaceTheViewer) {
    const auto pebbles = ballPebbles(0.3, false);
    EXPECT_GT(pebbles.size(), 20u);
    EXPECT_LT(pebbles.size(), 110u);
    for (const BallPebble& pebble : pebbles) {
        EXPECT_GT(pebble.depthScale, 0.12);
    }
    const geometry::Vec3 p = turnBallPoint({0, 1, 0}, std::numbers::pi / 2, true);
    EXPECT_NEAR(p.y, 0, 1e-12);
    EXPECT_NEAR(p.z, 1, 1e-12) << "a quarter turn about x brings y towards the viewer";
}

}  // namespace
}  // namespace corvane::board
