#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;

TEST(ArrowLift, HeightAlongTheParabolaThroughTheThreeHeights) {
    const struct {
        ArrowLift lift;
        double t;
        double height;
    } cases[] = {
        {{0.0, 3.0, 0.0}, 0.25, 2.25}, {{0.0, 3.0, 0.0}, 0.5, 3.0},  {{0.0, 3.0, 0.0}, 1.7, 0.0},
        {{0.0, 3.0, 0.0}, -2.0, 0.0},  {{0.0, 0.0, 20.0}, 1.0, 15.0}, {{1.0, 2.0, 1.0}, 0.0, 1.0},
        {{0.0, 2.0, 1.0}, 0.75, 1.875}, {{0.0, 0.0, 0.0}, 0.3, 0.0},  {{0.0, -4.0, 0.0}, 0.4, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.lift.heightAt(c.t), c.height) << c.t;
    }
    EXPECT_EQ((ArrowLift{0.0, 3.0, 0.0}.heightAt(NAN)), 0.0);
}

TEST(ArrowLift, ClampsCopiesAndFlatness) {
    EXPECT_EQ(ArrowLift::clampHeight(-1.0), 0.0);
    EXPECT_EQ(ArrowLift::clampHeight(16.0), 15.0);
    EXPECT_EQ(ArrowLift::clampHeight(NAN), 0.0);
    EXPECT_EQ((ArrowLift{-1.0, 7.0, 99.0}.clamped()), (ArrowLift{0.0, 7.0, 15.0}));

    const ArrowLift lift{20.0, 2.0, 1.0};
    EXPECT_EQ(lift.copyWith({.endHeightM = -2.0}), (ArrowLift{15.0, 2.0, 0.0}));
    EXPECT_EQ(lift.copyWith({.midHeightM = 4.0}), (ArrowLift{15.0, 4.0, 1.0}));
    EXPECT_EQ(lift.copyWith({}).startHeightM, 15.0);

    EXPECT_TRUE(ArrowLift{}.isFlat());
    EXPECT_TRUE((ArrowLift{-1.0, 0.0, -0.5}.isFlat()));
    EXPECT_FALSE((ArrowLift{0.0, 0.01, 0.0}.isFlat()));

    EXPECT_EQ((std::unordered_set<ArrowLift>{ArrowLift{}, ArrowLift{0.0, 1.0, 0.0}, ArrowLift{-0.0, 0.0, 0.0}}).size(),
              2u);
}

TEST(ArrowLift, SamplesEveryBitOfPathLength) {
    const StrokePath metre{{0.0, 0.0}, {1.0, 0.0}};
    const std::vector<ElevatedPoint> long_ = sampleElevated(metre, {0.0, 2.0, 0.0});
    ASSERT_EQ(long_.size(), 57u);
    EXPECT_EQ(long_[28].point, (Point2{0.5, 0.0}));
    EXPECT_EQ(long_[28].heightM, 2.0);
    EXPECT_EQ(long_.back().heightM, 0.0);

    EXPECT_EQ(sampleElevated(StrokePath{{0.0, 0.0}, {0.1, 0.0}}, {0.0, 2.0, 0.0}).size(), 25u);
    // A bent flat path is sampled too, for its curve.
    EXPECT_EQ(sampleElevated(StrokePath{{0.0, 0.0}, {0.05, 0.05}, {0.1, 0.0}}, {}).size(), 25u);

    EXPECT_EQ(sampleElevated(metre, {}), (std::vector<ElevatedPoint>{{{0.0, 0.0}, 0.0}, {{1.0, 0.0}, 0.0}}));
    EXPECT_EQ(sampleElevated(StrokePath{{0.3, 0.3}, {0.3, 0.3}, {0.3, 0.3}}, {0.5, 3.0, 1.0}),
              (std::vector<ElevatedPoint>{{{0.3, 0.3}, 0.5}, {{0.3, 0.3}, 1.0}}));
    EXPECT_EQ(sampleElevated(StrokePath{{0.4, 0.4}}, {0.0, 3.0, 0.0}),
              (std::vector<ElevatedPoint>{{{0.4, 0.4}, 0.0}}));
    EXPECT_TRUE(sampleElevated(StrokePath{}, {}).empty());
}

TEST(ArrowLift, PolylineDistance) {
    EXPECT_TRUE(std::isinf(polylineDistance({}, {0.0, 0.0})));
    const std::vector<Point2> one{{0.0, 0.0}};
    EXPECT_DOUBLE_EQ(polylineDistance(one, {0.3, 0.4}), 0.5);
    const std::vector<Point2> corner{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}};
    EXPECT_DOUBLE_EQ(polylineDistance(corner, {0.8, 0.5}), 0.2);
    EXPECT_DOUBLE_EQ(polylineDistance(corner, {0.5, -0.1}), 0.1);
}

TEST(ArrowLift, HeightHandleDragFollowsTheScreenVertical) {
    const Point2 origin{100.0, 200.0};
    const Point2 oneMetreUp{100.0, 180.0};  // 20 px per metre
    EXPECT_DOUBLE_EQ(liftFromAxisDrag(oneMetreUp, origin, {130.0, 160.0}, {130.0, 200.0}, 1.0), 3.0);
    EXPECT_EQ(liftFromAxisDrag(oneMetreUp, origin, {100.0, 300.0}, {100.0, 200.0}, 1.0), 0.0);
    EXPECT_EQ(liftFromAxisDrag(oneMetreUp, origin, {100.0, -400.0}, {100.0, 200.0}, 1.0), 15.0);
    // Sideways movement does not lift.
    EXPECT_DOUBLE_EQ(liftFromAxisDrag(oneMetreUp, origin, {180.0, 200.0}, {100.0, 200.0}, 1.0), 1.0);
    // A vertical shorter than a pixel counts as 8 px per metre up the screen.
    EXPECT_DOUBLE_EQ(liftFromAxisDrag(origin, origin, {100.0, 184.0}, {100.0, 200.0}, 0.0), 2.0);
}

TEST(ArrowLift, HeightKnobStaysClearOfTheGroundPoint) {
    const Point2 ground{50.0, 50.0};
    EXPECT_EQ(heightKnobScreen(ground, ground), (Point2{50.0, 14.0}));
    EXPECT_EQ(heightKnobScreen({50.0, 40.0}, ground), (Point2{50.0, 14.0}));
    EXPECT_EQ(heightKnobScreen({62.0, 50.0}, ground), (Point2{86.0, 50.0}));
    EXPECT_EQ(heightKnobScreen({50.0, -50.0}, ground), (Point2{50.0, -50.0}));
}

}  // namespace
}  // namespace corvane::tactics
