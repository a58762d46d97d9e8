/*
 * Checks how a drawn path becomes timed positions: the fixed time steps, the least time a run
 * needs, the sampled run itself and the speed curve below it. LocomotionSolver::along takes a
 * budget in milliseconds, raises it to the minimum if it is too short, and stores one point per
 * step plus one on the exact end. Its result then answers at(t) and indexAt(t) from those points.
 * SpeedProfile gives the share of the way covered at a time, and alongArc turns such a share into
 * a point on the path.
 */
#include "features/tactics/domain/simulation/locomotion_solver.h"

#include <gtest/gtest.h>

#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/simulation/simulation_clock.h"
#include "features/tactics/domain/simulation/speed_profile.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using sports::MovementStyle;

const sports::SportMotionProfile& football() {
    return sports::SportProfileAdvanced::motion(sports::SportRegistry::require("football"));
}

TEST(SimulationClock, StepsAreRoundedWholeMilliseconds) {
    EXPECT_EQ(SimulationClock::bakeStepMs(), 33);
    EXPECT_EQ(SimulationClock::locomotionStepMs(), 17);
    EXPECT_EQ(SimulationClock::ballStepMs(), 8);
    // Unlike std::fmod, which would keep the sign and give -0.25, the result is wrapped up into
    // the range from 0 to the divisor.
    EXPECT_EQ(positiveModulo(-0.25, 1.0), 0.75);
}

TEST(LocomotionSolver, MinimumDurationOfTriangleTrapezoidAndNothing) {
    // Ten metres are too short to reach 9.5 m/s, so the run only speeds up and brakes. The peak is
    // sqrt(2 * 10 * 3.5 * 4.5 / 8) = 6.275 m/s, and 6.275 / 3.5 + 6.275 / 4.5 = 3.1873 s is
    // rounded up to 3188 ms.
    EXPECT_EQ(LocomotionSolver::minimumDurationMs(3.5, 4.5, 10.0, 9.5), 3188);
    // 30 m at 6.5 m/s reaches cruise: 30/6.5 + 6.5/7 + 6.5/9 seconds.
    EXPECT_EQ(LocomotionSolver::minimumDurationMs(3.5, 4.5, 30.0, 6.5), 6267);
    EXPECT_EQ(LocomotionSolver::minimumDurationMs(3.5, 4.5, 0.0, 6.5), 0);
    // Zero rates must not divide by zero. The result matches rates of 0.1: the peak is sqrt(0.001)
    // = 0.0316 m/s and the run takes 0.6325 s.
    EXPECT_EQ(LocomotionSolver::minimumDurationMs(0.0, 0.0, 0.01, 0.0), 633);
}

TEST(LocomotionSolver, RaisesAShortBudgetAndEndsExactlyOnTheLastPoint) {
    // 10 m along the length of a football pitch.
    const std::vector<Point2> path{{0.5, 0.0}, {0.5, 10.0 / 105.0}};
    const LocomotionResult result = LocomotionSolver::along(1000, path, football(), 17, MovementStyle::sprint, 105, 68);
    EXPECT_EQ(result.durationMs, 3188);
    // There are 187 whole steps of 17 ms up to 3179, plus the start and the end at 3188, which
    // gives 189 points.
    EXPECT_EQ(result.points.size(), 3188u / 17u + 2u);
    EXPECT_EQ(result.at(0), path.front());
    EXPECT_EQ(result.at(3188), path.back());
    EXPECT_EQ(result.at(99999), path.back());
    EXPECT_EQ(result.indexAt(3188), static_cast<double>(result.points.size() - 1));
    // The gentler acceleration takes longer than the braking, so half the time covers less than half the way.
    EXPECT_LT(result.at(1594).y, path.back().y / 2.0);
}

TEST(LocomotionSolver, ShortLastSegmentOfABudgetThatIsNoStepMultiple) {
    const std::vector<Point2> path{{0.5, 0.5}, {0.5, 0.5 + 0.005 / 105.0}};
    const LocomotionResult result = LocomotionSolver::along(100, path, football(), 17, MovementStyle::run, 105, 68);
    // The points lie at 0, 17, 34, 51, 68, 85 and 100 ms. The 5 mm run needs only about 72 ms, so
    // the budget of 100 stands.
    ASSERT_EQ(result.points.size(), 7u);
    EXPECT_EQ(result.durationMs, 100);
    // Time 92 lies in the last segment (85..100, 15 ms long).
    EXPECT_DOUBLE_EQ(result.indexAt(92), 5.0 + 7.0 / 15.0);
    EXPECT_DOUBLE_EQ(result.indexAt(34), 2.0);
}

TEST(LocomotionSolver, DegeneratePaths) {
    struct Case {
        std::vector<Point2> path;
        Point2 expected;
        std::size_t points;
    };
    const std::vector<Case> cases{
        {{}, {0.0, 0.0}, 0},
        {{{0.2, 0.3}}, {0.2, 0.3}, 1},
        {{{0.2, 0.3}, {0.2, 0.3}, {0.2, 0.3}}, {0.2, 0.3}, 31},
    };
    for (const Case& c : cases) {
        const LocomotionResult result = LocomotionSolver::along(500, c.path, football(), 17, MovementStyle::jog, 105, 68);
        EXPECT_EQ(result.durationMs, 500);
        // A standing path is still sampled over the whole budget, 500 / 17 = 29 steps plus 2,
        // while an empty or single-point path keeps just its own points.
        EXPECT_EQ(result.points.size(), c.points);
        for (const int t : {-5, 0, 250, 500, 900}) {
            EXPECT_EQ(result.at(t), c.expected) << t;
        }
    }
}

TEST(SpeedProfile, RunsFromZeroToOneContinuously) {
    const SpeedProfile profile(3.5, 4.5, 20.0, 5.0);
    EXPECT_EQ(profile.fractionAt(0.0), 0.0);
    EXPECT_EQ(profile.fractionAt(5.0), 1.0);
    for (const double joint : {profile.accelT, 5.0 - profile.decelT}) {
        EXPECT_NEAR(profile.fractionAt(joint - 1e-9), profile.fractionAt(joint + 1e-9), 1e-8);
    }
    // With no distance to cover, the share is 1 at once instead of 0 divided by 0.
    EXPECT_EQ(SpeedProfile(3.5, 4.5, 0.0, 5.0).fractionAt(0.5), 1.0);
}

TEST(AlongArc, PicksTheSegmentThatReachesTheShare) {
    const std::vector<Point2> path{{0, 0}, {1, 0}, {1, 1}};
    const std::vector<double> cumulative{0, 1, 2};
    // Shares are of the total length 2, so 0.25 means 0.5 along the first segment and 0.75 means
    // half of the second; a share above 1 stops at the last point.
    EXPECT_EQ(alongArc(path, cumulative, 0.25), (Point2{0.5, 0.0}));
    EXPECT_EQ(alongArc(path, cumulative, 0.75), (Point2{1.0, 0.5}));
    EXPECT_EQ(alongArc(path, cumulative, 7.0), (Point2{1.0, 1.0}));
}

}  // namespace
}  // namespace corvane::tactics
