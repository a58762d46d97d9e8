/*
 * Checks how an arrow's path and lift are settled: drafting from a pointer trace, straightening by
 * kind, then giving a basketball shot its height. The first test feeds a shared curved capture to
 * draftPath, and the later ones hand fixed paths to constrainFlight, shotLiftFor and liftForPath.
 * Points are fractions of the field, while lift heights are in metres.
 */
#include "features/tactics/domain/canvas/arrow_tool_rules.h"

#include <gtest/gtest.h>

namespace corvane::tactics {
namespace {

using geometry::Point2;

// Traces a parabola from (0.1, 0.5) to (0.4, 0.5). At t = 0.5 the y term is 0.2 × 0.25 × 4 = 0.2,
// so the trace peaks at y = 0.7. It stops at x = 0.4, short of the 0.45 used as the arrow's end.
FreehandCapture curvedCapture() {
    FreehandCapture capture({{0.1, 0.5}});
    for (int i = 1; i <= 20; ++i) {
        const double t = i / 20.0;
        capture.add({0.1 + 0.3 * t, 0.5 + 0.2 * t * (1.0 - t) * 4.0});
    }
    return capture;
}

TEST(ArrowToolRules, OnlyAMovementArrowWithADrawingCaptureFollowsTheFreehandTrace) {
    const Point2 start{0.1, 0.5};
    const Point2 end{0.45, 0.5};
    EXPECT_EQ(ArrowToolRules::draftPath(false, std::nullopt, end, start), (StrokePath{start, end}));
    EXPECT_EQ(ArrowToolRules::draftPath(true, curvedCapture(), end, start), (StrokePath{start, end}));
    // A trace of two points 0.003 apart counts as no drawing, so the result is the plain line.
    EXPECT_EQ(ArrowToolRules::draftPath(false, FreehandCapture({start, {0.103, 0.5}}), end, start),
              (StrokePath{start, end}));

    const StrokePath drawn = ArrowToolRules::draftPath(false, curvedCapture(), end, start);
    EXPECT_GT(drawn.size(), 2u);
    EXPECT_NEAR(drawn.last().x, end.x, 1e-9);
    EXPECT_NEAR(drawn.last().y, end.y, 1e-9);
}

TEST(ArrowToolRules, PassesAndShotsFlyStraightToTheGivenEnd) {
    const StrokePath bent{{0.1, 0.1}, {0.3, 0.4}, {0.5, 0.1}};
    EXPECT_EQ(ArrowToolRules::constrainFlight(bent, Point2{0.6, 0.2}, LineKind::pass),
              (StrokePath{{0.1, 0.1}, {0.6, 0.2}}));
    EXPECT_EQ(ArrowToolRules::constrainFlight(bent, std::nullopt, LineKind::shoot),
              (StrokePath{{0.1, 0.1}, {0.5, 0.1}}));
    for (const LineKind kind : {LineKind::run, LineKind::dribble, LineKind::runWithBall}) {
        EXPECT_EQ(ArrowToolRules::constrainFlight(bent, Point2{0.6, 0.2}, kind), bent);
    }
}

TEST(ArrowToolRules, AShotAtABasketTakesTheHoopArcAndEveryOtherArrowKeepsItsLift) {
    const Point2 basket{0.5, 0.05625};
    // 0.3 along a 28 m court is 8.4 m: apex 0.12 × 8.4 + 0.45 above the rim.
    const StrokePath atBasket{{0.5, 0.35625}, basket};
    const ArrowLift arc = ArrowToolRules::shotLiftFor(atBasket, "basketball");
    EXPECT_EQ(arc.startHeightM, 0.0);
    EXPECT_NEAR(arc.midHeightM, 0.12 * 8.4 + 0.45 + 3.05, 1e-9);
    EXPECT_EQ(arc.endHeightM, 3.05);
    EXPECT_TRUE(ArrowToolRules::shotLiftFor(atBasket, "football").isFlat());
    // This path ends 0.00025 from the basket, and that is already too far off for the hoop arc.
    EXPECT_TRUE(ArrowToolRules::shotLiftFor({{0.5, 0.5}, {0.5, 0.0565}}, "basketball").isFlat());

    const ArrowLift kept{0.0, 4.0, 1.0};
    EXPECT_EQ(ArrowToolRules::liftForPath(atBasket, kept, "basketball"), arc);
    EXPECT_EQ(ArrowToolRules::liftForPath({{0.5, 0.5}, {0.2, 0.3}}, kept, "basketball"), kept);
}

}  // namespace
}  // namespace corvane::tactics
