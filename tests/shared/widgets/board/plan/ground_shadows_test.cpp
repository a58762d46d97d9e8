/*
 * Checks where the shadows and heading chevrons of players and balls land in pixels, on a flat
 * projection of a 680 × 1050 px pitch. The tests place subjects in canonical 0 to 1 coordinates,
 * pass them to groundShadowShapes and read the result by index, so shape i must belong to subject
 * i. Outline and chevron are separate optional parts, and one can be absent while the other is
 * drawn.
 */
#include "shared/widgets/board/plan/ground_shadows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/flat_projection.h"

namespace corvane::board {
namespace {

using geometry::Point2;

using testing::FlatProjection;

// 10 px per metre on a 68 × 105 m pitch.
constexpr double kW = 680;
constexpr double kH = 1050;

// Averages every point but the last, which in a closed outline repeats the first and would pull
// the mean towards it. An outline of 25 points gives 24 weights of 1/24.
Point2 centreOf(const std::vector<Point2>& outline) {
    Point2 sum{};
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        sum = sum + outline[i] * (1.0 / static_cast<double>(outline.size() - 1));
    }
    return sum;
}

TEST(GroundShadows, HigherSubjectsCastPalerBlurrierShadowsFartherAway) {
    const FlatProjection flat;
    const GroundSubject subjects[] = {
        {.point = {0.5, 0.5}},
        {.point = {0.5, 0.5}, .heightM = 2.0, .isObject = true},
        {.point = {0.5, 0.5}, .heightM = -3.0},
    };
    const auto shapes = groundShadowShapes(flat, 68, 105, subjects, kW, kH);
    ASSERT_EQ(shapes.size(), 3u);
    struct Expect {
        double radiusM, l, alpha, sigma;
    };
    // The third row equals the first because a height below 0 counts as 0. For the ball 2 m up, l
    // = 2.12 shifts the centre 8.24 px against x and 5.89 px along y.
    const Expect expected[] = {{0.48, 0.8, 0.26, 1.0}, {0.38, 2.12, 0.26 / 1.7, 1.7}, {0.48, 0.8, 0.26, 1.0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(shapes[i].outline);
        EXPECT_EQ(shapes[i].outline->size(), 25u);
        const Point2 centre = centreOf(*shapes[i].outline);
        // A player's shadow lies about 0.31 m against x and 0.22 m along y from the foot.
        EXPECT_NEAR(centre.x, 340 - expected[i].l * 0.35 / 0.9 * 10, 1e-6);
        EXPECT_NEAR(centre.y, 525 + expected[i].l * 0.25 / 0.9 * 10, 1e-6);
        // The first outline point lies straight along x from the centre, so the difference in x
        // alone is the radius.
        EXPECT_NEAR((*shapes[i].outline)[0].x - centre.x, expected[i].radiusM * 10, 1e-6);
        EXPECT_DOUBLE_EQ(shapes[i].alpha, expected[i].alpha);
        EXPECT_DOUBLE_EQ(shapes[i].sigma, expected[i].sigma);
        EXPECT_FALSE(shapes[i].chevron);
    }
}

TEST(GroundShadows, TheChevronPointsAlongTheHeadingFromThePitchsXAxis) {
    const FlatProjection flat;
    const GroundSubject facingY{
        .point = {0.5, 0.5}, .headingDeg = 90, .showDirection = true, .directionScale = 1.0};
    const auto shapes = groundShadowShapes(flat, 68, 105, std::span(&facingY, 1), kW, kH);
    ASSERT_TRUE(shapes[0].chevron);
    const auto& vee = *shapes[0].chevron;
    EXPECT_NEAR(vee[1].x, 340, 1e-9);
    EXPECT_NEAR(vee[1].y, 535, 1e-9) << "the tip 1 m ahead";
    // The arm ends 0.7 m from the foot and 0.4 rad off the heading, here 6.45 px along y.
    EXPECT_NEAR(vee[0].y, 525 + 7 * std::cos(0.4), 1e-9);
    EXPECT_DOUBLE_EQ(shapes[0].chevronWidth, 1.5);
    const GroundSubject ball{.point = {0.5, 0.5}, .isObject = true, .showDirection = true};
    EXPECT_FALSE(groundShadowShapes(flat, 68, 105, std::span(&ball, 1), kW, kH)[0].chevron)
        << "balls have none";
}

TEST(GroundShadows, AnUnmappablePointDropsOnlyItsOwnPart) {
    // The shadow reaches left of x 0.5 m (canonical 0.5 / 68); the chevron points right.
    const FlatProjection refusing(0.5 / 68);
    // The first shadow's centre is at 0.5 - 0.31 = 0.19 m and its radius is 0.48 m, so it reaches
    // x = -0.29 m. One refused point drops the whole outline.
    const GroundSubject subjects[] = {
        {.point = {0.5 / 68, 0.5}, .headingDeg = 0, .showDirection = true},
        {.point = {0.5, 0.5}},
    };
    const auto shapes = groundShadowShapes(refusing, 68, 105, subjects, kW, kH);
    EXPECT_FALSE(shapes[0].outline);
    EXPECT_TRUE(shapes[0].chevron);
    EXPECT_TRUE(shapes[1].outline);
}

}  // namespace
}  // namespace corvane::board
