#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "features/tactics/domain/arrows/freehand_capture.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;

TEST(FreehandCapture, DropsPointsTooCloseToTheLastAndNeedsReachToDraw) {
    FreehandCapture capture({{0.5, 0.5}});
    EXPECT_FALSE(capture.add({0.5039, 0.5}));
    EXPECT_TRUE(capture.add({0.505, 0.5}));
    EXPECT_EQ(capture.points().size(), 2u);
    // 0.005 from the first point is not yet a drawing (0.008 is needed).
    EXPECT_FALSE(capture.isDrawing());
    EXPECT_EQ(capture.finish({0.505, 0.5}), std::nullopt);

    FreehandCapture reaching({{0.5, 0.5}});
    reaching.add({0.508, 0.5});
    EXPECT_TRUE(reaching.isDrawing());
    EXPECT_FALSE(FreehandCapture({{0.5, 0.5}}).isDrawing());
}

TEST(FreehandCapture, FinishCondensesTheTrace) {
    FreehandCapture capture({{0.2, 0.5}});
    for (int i = 1; i <= 50; ++i) {
        capture.add({0.2 + 0.01 * i, 0.5});
    }
    const std::optional<StrokePath> path = capture.finish({0.71, 0.5});
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, (StrokePath{{0.2, 0.5}, {0.71, 0.5}}));
}

TEST(StrokeSmoothing, AcceptsSteppingFromTheLastPoint) {
    EXPECT_TRUE(StrokeSmoothing::accepts({0.0, 0.0}, {0.004, 0.0}));
    EXPECT_FALSE(StrokeSmoothing::accepts({0.0, 0.0}, {0.0039, 0.0}));
}

TEST(StrokeSmoothing, TooShortOrTooFewPointsGiveNothing) {
    EXPECT_EQ(StrokeSmoothing::condense(std::vector<Point2>{}), std::nullopt);
    EXPECT_EQ(StrokeSmoothing::condense(std::vector<Point2>{{0.5, 0.5}}), std::nullopt);
    EXPECT_EQ(StrokeSmoothing::condense(std::vector<Point2>{{0.5, 0.5}, {0.5, 0.6}, {0.5, 0.502}}), std::nullopt);
    EXPECT_EQ(StrokeSmoothing::condense(std::vector<Point2>{{0.5, 0.5}, {0.6, 0.5}}),
              (StrokePath{{0.5, 0.5}, {0.6, 0.5}}));
}

TEST(StrokeSmoothing, AWobblyButNearlyStraightTraceBecomesTwoPoints) {
    std::vector<Point2> trace;
    for (int i = 0; i <= 40; ++i) {
        trace.push_back({0.1 + 0.01 * i, 0.5 + (i % 2 == 0 ? 0.015 : -0.015) * (i > 0 && i < 40 ? 1.0 : 0.0)});
    }
    const std::optional<StrokePath> path = StrokeSmoothing::condense(trace);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, (StrokePath{trace.front(), trace.back()}));
}

TEST(StrokeSmoothing, ACurvedTraceKeepsItsEndsAndItsBend) {
    std::vector<Point2> trace;
    for (int i = 0; i <= 60; ++i) {
        const double angle = std::numbers::pi * i / 60.0;
        trace.push_back({0.5 - 0.2 * std::cos(angle), 0.5 + 0.2 * std::sin(angle)});
    }
    const std::optional<StrokePath> path = StrokeSmoothing::condense(trace);
    ASSERT_TRUE(path.has_value());
    EXPECT_GE(path->size(), 3u);
    EXPECT_EQ(path->first(), trace.front());
    EXPECT_EQ(path->last(), trace.back());
    // The simplified curve stays close to the drawn arc.
    for (const Point2& point : trace) {
        EXPECT_LT(path->distanceTo(point), 0.02);
    }
}

TEST(StrokeSmoothing, ALongScribbleCondensesToAtMostSixtyFourPoints) {
    std::vector<Point2> trace;
    for (int i = 0; i <= 4000; ++i) {
        const double s = i / 4000.0;
        trace.push_back({0.05 + 0.9 * s, 0.5 + 0.3 * std::sin(s * 80.0) * std::cos(s * 7.0)});
    }
    const std::optional<StrokePath> path = StrokeSmoothing::condense(trace);
    ASSERT_TRUE(path.has_value());
    EXPECT_LE(path->size(), 64u);
    EXPECT_GE(path->size(), 3u);
    EXPECT_EQ(path->first(), trace.front());
    EXPECT_EQ(path->last(), trace.back());
}

}  // namespace
}  // namespace corvane::tactics
