/*
 * Checks the back-to-front drawing order, in which later items cover earlier ones. paintFarToNear
 * takes sprites with a depth, a payload and two flags and returns just the payloads in drawing
 * order; strings serve as payloads so that the expected order can be read directly.
 * loftedPaintSpans is independent of it and cuts an arrow's point list into short runs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "features/tactics/domain/painting/board_paint_order.h"

namespace corvane::tactics {
namespace {

using Sprite = BoardPaintSprite<std::string>;

Sprite marker(double depth, std::string name, bool aboveArrows = false) { return {depth, std::move(name), false, aboveArrows}; }
Sprite arrow(double depth, std::string name) { return {depth, std::move(name), true, false}; }

TEST(BoardPaintOrder, PaintsFarthestFirstWithArrowsUnderItemsOfEqualDepth) {
    EXPECT_EQ(paintFarToNear<std::string>({marker(5, "5"), marker(9, "9"), marker(7, "7")}),
              (std::vector<std::string>{"9", "7", "5"}));
    EXPECT_EQ(paintFarToNear<std::string>({marker(4, "marker"), arrow(4, "arrow")}),
              (std::vector<std::string>{"arrow", "marker"}));
    // Equal depth and kind keep the given order; the dragged marker (−∞) comes last.
    EXPECT_EQ(paintFarToNear<std::string>({marker(-std::numeric_limits<double>::infinity(), "dragged"),
                                           marker(3, "a"), marker(3, "b"), arrow(3, "x"), arrow(3, "y")}),
              (std::vector<std::string>{"x", "y", "a", "b", "dragged"}));
    EXPECT_TRUE(paintFarToNear<std::string>({}).empty());
}

TEST(BoardPaintOrder, HoldsMarkersAboveArrowsBackUntilTheNearestArrow) {
    // m10 and m8 are farther than the last arrow, a6, so they wait until it is painted and then
    // follow in their own far-to-near order. p7 lacks the flag and keeps its place by depth.
    const std::vector<Sprite> sprites{marker(10, "m10", true), arrow(9, "a9"), marker(8, "m8", true),
                                      marker(7, "p7"), arrow(6, "a6")};
    EXPECT_EQ(paintFarToNear(sprites), (std::vector<std::string>{"a9", "p7", "a6", "m10", "m8"}));
    // Nearer than every arrow, or with no arrow at all, the flag changes nothing.
    EXPECT_EQ(paintFarToNear<std::string>({arrow(9, "a9"), marker(2, "m2", true), marker(3, "p3")}),
              (std::vector<std::string>{"a9", "p3", "m2"}));
    EXPECT_EQ(paintFarToNear<std::string>({marker(1, "m1", true), marker(8, "p8"), marker(5, "m5", true)}),
              (std::vector<std::string>{"p8", "m5", "m1"}));
}

TEST(BoardPaintOrder, DepthThatIsNotANumberPaintsNearest) {
    // NaN compares false with every number, so sorting on raw depths would break the strict weak
    // ordering that standard sorts require.
    EXPECT_EQ(paintFarToNear<std::string>({marker(std::numeric_limits<double>::quiet_NaN(), "nan"), marker(1, "1"),
                                           marker(2, "2")}),
              (std::vector<std::string>{"2", "1", "nan"}));
}

TEST(BoardPaintOrder, CutsLoftedArrowsIntoSpansOfTwoToFiveSegments) {
    // Spans hold inclusive point indices, and neighbours share a point so the line has no gap.
    // Seven points make six segments, split 4 + 2, as 5 + 1 would leave a single segment; ten
    // points make nine, split 4 + 5.
    const std::vector<std::pair<std::size_t, std::vector<PaintSpan>>> cases{
        {0, {}},
        {1, {}},
        {2, {{0, 1}}},
        {3, {{0, 2}}},
        {6, {{0, 5}}},
        {7, {{0, 4}, {4, 6}}},
        {10, {{0, 4}, {4, 9}}},
        {11, {{0, 4}, {4, 8}, {8, 10}}},
    };
    for (const auto& [points, spans] : cases) {
        EXPECT_EQ(loftedPaintSpans(points), spans) << points << " points";
    }
    for (std::size_t points = 2; points < 60; ++points) {
        const std::vector<PaintSpan> spans = loftedPaintSpans(points);
        EXPECT_EQ(spans.front().first, 0u);
        EXPECT_EQ(spans.back().last, points - 1);
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const std::size_t segments = spans[i].last - spans[i].first;
            // Two points have just one segment, the sole case allowed below the minimum of two.
            EXPECT_TRUE(segments <= 5 && (segments >= 2 || points == 2)) << points << " points, span " << i;
            if (i > 0) {
                EXPECT_EQ(spans[i].first, spans[i - 1].last);
            }
        }
    }
}

}  // namespace
}  // namespace corvane::tactics
