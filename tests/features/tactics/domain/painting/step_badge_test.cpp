#include <gtest/gtest.h>

#include <vector>

#include "features/tactics/domain/painting/step_badge.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using Points = std::vector<Point2>;

void expectNearPx(Point2 actual, Point2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << actual;
}

TEST(StepBadge, ClampsEveryStepPositionAwayFromTheEnds) {
    EXPECT_EQ(clampStepT(0), 0.08);
    EXPECT_EQ(clampStepT(0.5), 0.5);
    EXPECT_EQ(clampStepT(1), 0.92);
    EXPECT_EQ(clampStepT(-4), 0.08);
}

TEST(StepBadge, SitsFourteenPixelsAboveOrBesideThePolyline) {
    const Points level{{0, 100}, {200, 100}};
    expectNearPx(offsetBesidePolyline(level, 0.5), {100, 86});
    EXPECT_NEAR(offsetBesidePolyline(level, 0).x, 16, 1e-9);
    EXPECT_NEAR(offsetBesidePolyline(level, 1).x, 184, 1e-9);
    // Drawn right to left it still sits above.
    expectNearPx(offsetBesidePolyline(Points{{200, 100}, {0, 100}}, 0.5), {100, 86});
    // Left of a stretch drawn down the screen, right of one drawn up.
    expectNearPx(offsetBesidePolyline(Points{{50, 0}, {50, 100}}, 0.5), {36, 50});
    expectNearPx(offsetBesidePolyline(Points{{50, 100}, {50, 0}}, 0.5), {64, 50});

    // Along a bent polyline the fraction is of its total length: 0.75 of 200 px lies on the second leg.
    const Points bent{{0, 0}, {100, 0}, {100, 100}};
    expectNearPx(pointAlongPolyline(bent, 0.75), {100, 50});
    expectNearPx(offsetBesidePolyline(bent, 0.75), {86, 50});

    // Degenerate polylines: no segment, a lone point, no length.
    expectNearPx(pointAlongPolyline(Points{}, 0.5), {0, 0});
    expectNearPx(offsetBesidePolyline(Points{{7, 8}}, 0.5), {7, 8});
    expectNearPx(offsetBesidePolyline(Points{{7, 8}, {7, 8}}, 0.5), {7, 8});
    // A zero-length segment inside is skipped over.
    expectNearPx(pointAlongPolyline(Points{{0, 0}, {0, 0}, {100, 0}}, 0.5), {50, 0});
}

TEST(StepBadge, DraggingProjectsOntoTheNearestSegment) {
    const Points level{{0, 100}, {200, 100}};
    EXPECT_EQ(projectOntoPolyline(level, {500, 40}), 0.92);
    EXPECT_EQ(projectOntoPolyline(level, {-30, 100}), 0.08);
    EXPECT_NEAR(projectOntoPolyline(level, {100, 300}), 0.5, 1e-12);

    const Points bent{{0, 0}, {100, 0}, {100, 100}};
    EXPECT_NEAR(projectOntoPolyline(bent, {130, 70}), 0.85, 1e-12);
    // Equally near both legs (the corner): the earlier segment wins.
    EXPECT_NEAR(projectOntoPolyline(bent, {120, -20}), 0.5, 1e-12);

    EXPECT_EQ(projectOntoPolyline(Points{{3, 3}}, {9, 9}), 0.5);
    EXPECT_EQ(projectOntoPolyline(Points{{3, 3}, {3, 3}}, {9, 9}), 0.5);
}

TEST(StepBadge, DefaultsAwayFromTheMiddleAndTheBends) {
    EXPECT_EQ(defaultStepT(StrokePath{{0, 0}, {1, 0}}), 0.32);
    // Both candidates 0.18 from the middle: the earlier stays.
    EXPECT_EQ(defaultStepT(StrokePath{{0, 0}, {0.5, 0}, {1, 0}}), 0.32);
    // A bend at 0.3 of the length.
    EXPECT_EQ(defaultStepT(StrokePath{{0, 0}, {0.3, 0}, {0.3, 0.7}}), 0.68);

    EXPECT_EQ(stepBadgeAnchorTs(StrokePath{{0, 0}, {1, 0}}), (std::vector<double>{0.5}));
    EXPECT_EQ(stepBadgeAnchorTs(StrokePath{{0, 0}, {0, 0}, {0, 0}}), (std::vector<double>{0.5}));
    const std::vector<double> freehand = stepBadgeAnchorTs(StrokePath{{0, 0}, {0.25, 0}, {0.25, 0.5}, {0.5, 0.5}, {1, 0.5}});
    ASSERT_EQ(freehand.size(), 4u);
    EXPECT_EQ(freehand[0], 0.5);
    EXPECT_NEAR(freehand[1], 0.25 / 1.5, 1e-12);
    EXPECT_NEAR(freehand[2], 0.75 / 1.5, 1e-12);
    EXPECT_NEAR(freehand[3], 1.0 / 1.5, 1e-12);
}

TEST(StepBadge, LabelsTheStepWithTheKindsGlyph) {
    EXPECT_EQ(stepBadgeLabel(LineKind::pass, 12), "12 \u2794");
    EXPECT_EQ(stepBadgeLabel(LineKind::shoot, 1), "1 \u26A1");
    EXPECT_EQ(stepBadgeLabel(LineKind::run, 3), "3 \u21E2");
    EXPECT_EQ(stepBadgeLabel(LineKind::runWithBall, 3), "3 \u21E2");
    EXPECT_EQ(stepBadgeLabel(LineKind::dribble, 4), "4 \u223F");
    EXPECT_EQ(stepNumberOf(0), 1);
    EXPECT_EQ(stepNumberOf(-3), 1);
    EXPECT_EQ(stepNumberOf(7), 7);
}

TEST(StepBadge, LaysTheCapsuleAroundTheLabel) {
    const StepBadgeLayout layout = StepBadgeLayout::of({100, 50}, 20, 12, 2);
    EXPECT_EQ(layout.width, 44);
    EXPECT_EQ(layout.height, 24);
    expectNearPx(layout.topLeft, {78, 38});
    EXPECT_EQ(layout.cornerRadius, 12);
    EXPECT_EQ(layout.shadowOffsetY, 3);
    EXPECT_NEAR(layout.borderWidth, 2.4, 1e-12);
    EXPECT_EQ(layout.fontSize, 20);
    expectNearPx(layout.labelTopLeft, {90, 44});
}

}  // namespace
}  // namespace corvane::tactics
