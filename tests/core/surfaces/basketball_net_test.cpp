/*
 * Covers the basketball net in three stages: its resting mesh and ground shadow, the detection of
 * a ball falling through a ring, and the movement that follows. A detected hit records which
 * basket was crossed, when, and the ball's horizontal velocity. The motion combines that hit with
 * the current time and maps each resting point to its displaced place. Expected positions are
 * worked out from the same formulas in metres and seconds, while hit and frame times are in
 * milliseconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "core/surfaces/basketball_net_motion.h"
#include "core/surfaces/basketball_pitch_paths.h"
#include "tests/core/surfaces/point_matchers.h"

namespace corvane::surfaces {
namespace {

using testing::kTight;
using testing::NearPoint;
namespace Paths = BasketballPitchPaths;

constexpr double kPi = std::numbers::pi;

TEST(BasketballNet, MeshIsSixRowsOfDiamondsAndABottomRing) {
    const std::vector<PitchPolyline> mesh = Paths::netMesh(0);
    // Six rows of 24 strands make 144 lines, and the bottom ring is the 145th. Each of the 12
    // knots in a row sends out two strands, one back and one forward.
    ASSERT_EQ(mesh.size(), 145u);
    for (std::size_t i = 0; i < 144; ++i) {
        ASSERT_EQ(mesh[i].size(), 2u);
    }
    // The first strand runs from the rim at angle 0 down to row 1, half a knot spacing back.
    EXPECT_THAT(mesh[0][0], NearPoint(7.725, 1.575, 3.05, kTight));
    // Knots are 2π/12 apart, so half a spacing is 2π/24, or 15 degrees. Each row drops 0.07 m and
    // narrows by 0.02 m, which takes row 1 to height 2.98 and radius 0.205.
    const double back = -2 * kPi / 24;
    EXPECT_THAT(mesh[0][1],
                NearPoint(7.5 + 0.205 * std::cos(back), 1.575 + 0.205 * std::sin(back), 2.98, kTight));
    EXPECT_THAT(mesh[1][1],
                NearPoint(7.5 + 0.205 * std::cos(-back), 1.575 + 0.205 * std::sin(-back), 2.98, kTight));
    // Row 1 starts half a knot round, where row 0's strands arrive.
    EXPECT_THAT(mesh[24][0],
                NearPoint(7.5 + 0.205 * std::cos(-back), 1.575 + 0.205 * std::sin(-back), 2.98, kTight));
    // The last strand arrives on the bottom row.
    EXPECT_NEAR(mesh[143][1].z, 2.63, kTight);

    const PitchPolyline& bottom = mesh[144];
    // Twelve knots plus the first one repeated, which closes the ring.
    ASSERT_EQ(bottom.size(), 13u);
    EXPECT_THAT(bottom.front(), NearPoint(7.605, 1.575, 2.63, kTight));
    EXPECT_THAT(bottom.back(), NearPoint(7.605, 1.575, 2.63, kTight));
    for (const PitchPoint& p : bottom) {
        EXPECT_NEAR(std::hypot(p.x - 7.5, p.y - 1.575), 0.105, kTight);
    }
    // The far basket mirrors the near one along the court: 28 - 1.575 = 26.425.
    EXPECT_THAT(Paths::netMesh(1)[0][0], NearPoint(7.725, 26.425, 3.05, kTight));
}

TEST(BasketballNet, ShadowIsTheRingThenEveryStrandOnTheGround) {
    const std::vector<PitchPolyline> shadow = Paths::basketShadow(1);
    // One rim outline comes before the 145 mesh lines, so mesh line i is found at shadow index i +
    // 1.
    ASSERT_EQ(shadow.size(), 146u);
    ASSERT_EQ(shadow[0].size(), 65u);
    EXPECT_EQ(shadow[0][0], Paths::detail::groundShadow(Paths::ring(1)[0]));
    EXPECT_EQ(shadow[145], [] {
        PitchPolyline ring;
        const std::vector<PitchPolyline> mesh = Paths::netMesh(1);
        for (const PitchPoint& p : mesh[144]) {
            ring.push_back(Paths::detail::groundShadow(p));
        }
        return ring;
    }());
    for (const PitchPolyline& line : shadow) {
        for (const PitchPoint& p : line) {
            ASSERT_EQ(p.z, 0.0);
        }
    }
}

TEST(BasketballNetHit, FindsTheBallDroppingThroughARing) {
    // Half way down the step the ball is 5 cm across from the centre of the near ring.
    const std::optional<BasketballNetHit> near =
        BasketballNetHit::crossing({7.5, 1.575, 3.55}, 1000, {7.6, 1.575, 2.55}, 1100);
    // The height falls from 3.55 to 2.55 and meets the ring at 3.05 after half the step, hence
    // 1050 ms. Moving 0.1 m in 0.1 s gives 1 m/s.
    ASSERT_TRUE(near.has_value());
    EXPECT_EQ(near->end, 0);
    EXPECT_DOUBLE_EQ(near->timeMs, 1050);
    EXPECT_NEAR(near->velocityX, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(near->velocityY, 0.0);

    const std::optional<BasketballNetHit> far =
        BasketballNetHit::crossing({7.5, 26.0, 4.05}, 0, {7.5, 26.5, 3.05}, 250);
    // The step ends exactly on the ring plane and still counts, at its full 250 ms. The ball is
    // then at y 26.5, 0.075 m from the centre, and 0.5 m in 0.25 s gives 2 m/s.
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->end, 1);
    EXPECT_DOUBLE_EQ(far->timeMs, 250);
    EXPECT_DOUBLE_EQ(far->velocityY, 2.0);
}

TEST(BasketballNetHit, FindsNothingUnlessTheBallMovesDownInsideARing) {
    struct Case {
        const char* what;
        PitchPoint from;
        std::int64_t fromMs;
        PitchPoint to;
        std::int64_t toMs;
    };
    // Each row breaks one condition. A start on the plane is refused while an end on it is
    // accepted, so a ball sampled exactly at ring height is counted once over two steps. The edge
    // case lies at 1.8 - 1.575 = 0.225, the ring's radius, which is already outside. Without
    // elapsed time there would be no velocity to compute.
    const Case cases[] = {
        {"moving up", {7.5, 1.575, 2.9}, 0, {7.5, 1.575, 3.2}, 16},
        {"equal times", {7.5, 1.575, 3.2}, 16, {7.5, 1.575, 2.9}, 16},
        {"decreasing times", {7.5, 1.575, 3.2}, 32, {7.5, 1.575, 2.9}, 16},
        {"starting on the ring plane", {7.5, 1.575, 3.05}, 0, {7.5, 1.575, 2.9}, 16},
        {"staying above", {7.5, 1.575, 3.3}, 0, {7.5, 1.575, 3.1}, 16},
        {"on the ring's edge", {7.5, 1.8, 3.2}, 0, {7.5, 1.8, 2.9}, 16},
        {"beside the ring", {8.0, 1.575, 3.2}, 0, {8.0, 1.575, 2.9}, 16},
        {"mid court", {7.5, 14, 3.2}, 0, {7.5, 14, 2.9}, 16},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(BasketballNetHit::crossing(c.from, c.fromMs, c.to, c.toMs).has_value()) << c.what;
    }
    // Just inside the edge is a hit.
    EXPECT_TRUE(
        BasketballNetHit::crossing({7.5, 1.7999999999999998, 3.2}, 0, {7.5, 1.7999999999999998, 2.9}, 16)
            .has_value());
}

TEST(BasketballNetMotion, LeavesTheNetAloneOutsideTheSwish) {
    const BasketballNetHit hit{0, 1000, 3, -2};
    const PitchPoint bottom{7.605, 1.575, 2.63};
    // The movement lasts 1400 ms and both ends are excluded: 1000 and 2400 return the point
    // exactly, while 1000.5 and 2399 already move it.
    for (const double now : {0.0, 999.0, 1000.0, 2400.0, 5000.0}) {
        EXPECT_EQ((BasketballNetMotion{hit, now}.deform(bottom)), bottom) << now;
    }
    EXPECT_NE((BasketballNetMotion{hit, 1000.5}.deform(bottom)), bottom);
    EXPECT_NE((BasketballNetMotion{hit, 2399.0}.deform(bottom)), bottom);
}

TEST(BasketballNetMotion, RingAndAboveNeverMove) {
    const BasketballNetHit hit{1, 0, 4, 4};
    for (const double now : {50.0, 160.0, 700.0}) {
        // Displacement grows from zero at rim height, so ring points must come back bit for bit,
        // or the net would part from the rim.
        for (const PitchPoint& p : Paths::ring(1)) {
            ASSERT_EQ((BasketballNetMotion{hit, now}.deform(p)), p);
        }
        const PitchPoint above{7.9, 26.9, 3.6};
        EXPECT_EQ((BasketballNetMotion{hit, now}.deform(above)), above);
    }
}

TEST(BasketballNetMotion, BottomBulgesOutAndDownAtTheHumpsPeak) {
    // 160 ms after the hit: bulge 1, ripple 0, decay (1 - 0.16/1.4)² ≈ 0.7845.
    const double decay = std::pow(1 - 0.16 / 1.4, 2);
    ASSERT_NEAR(decay, 0.7845, 1e-4);
    const PitchPoint bottom{7.605, 1.575, 2.63};

    const PitchPoint still = BasketballNetMotion{{0, 1000, 0, 0}, 1160}.deform(bottom);
    // The hump widens the bottom by 65 percent without decay, while the 0.22 m drop is scaled by
    // it.
    EXPECT_THAT(still, NearPoint(7.5 + 0.105 * 1.65, 1.575, 2.63 - 0.22 * decay, 1e-12));
    EXPECT_NEAR(2.63 - still.z, 0.1726, 1e-4);

    // The sway follows the ball, its speed clamped to 4 m/s on each axis.
    const double sway = 0.035 * std::sin(12 * 0.16) * decay;
    const PitchPoint swaying = BasketballNetMotion{{0, 1000, 2, -9}, 1160}.deform(bottom);
    EXPECT_THAT(swaying,
                NearPoint(7.5 + 0.105 * 1.65 + 2 * sway, 1.575 - 4 * sway, 2.63 - 0.22 * decay, 1e-12));

    // Half way down the net moves a quarter as much; the far basket swings about its own centre.
    const PitchPoint middle{7.5, 26.425 - 0.165, 2.84};
    const PitchPoint moved = BasketballNetMotion{{1, 0, 0, 0}, 160}.deform(middle);
    EXPECT_THAT(moved, NearPoint(7.5, 26.425 - 0.165 * (1 + 0.65 * 0.25), 2.84 - 0.25 * 0.22 * decay, 1e-12));
}

TEST(BasketballNetMotion, BouncesAfterTheHump) {
    // 500 ms: the hump is over (bulge sin π = 0) and the damped ripple lowers or lifts the net.
    const double t = 0.5;
    const double decay = std::pow(1 - t / 1.4, 2);
    // The ripple starts when the hump ends at 0.32 s. Here it is about -0.022, so the net sits
    // slightly above rest.
    const double ripple = std::sin(18 * (t - 0.32)) * std::exp(-3 * t);
    const PitchPoint bottom{7.605, 1.575, 2.63};
    const PitchPoint p = BasketballNetMotion{{0, 0, 0, 0}, 500}.deform(bottom);
    // The ripple changes height only, so the width is back at its resting value.
    EXPECT_NEAR(p.x, 7.605, 1e-12);
    EXPECT_NEAR(p.z, 2.63 - (0.22 * std::sin(kPi) + 0.07 * ripple) * decay, 1e-12);
}

}  // namespace
}  // namespace corvane::surfaces
