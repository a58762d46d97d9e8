/*
 * Checks how points travel between a view and the pitch, through a fitted photo mapping or a 3D
 * camera, and what builds on that: clamping and dropping points, pointer positions, image
 * rectangles and marker sizes. Both projections answer the same questions, so the drop and scale
 * functions can take either. View points run from 0 to 1 with y growing downwards; canonical
 * points run from 0 to 1 across and along a 68 × 105 m pitch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "core/geometry/pitch_camera.h"
#include "core/mapping/canonical_placement.h"
#include "core/mapping/field_projection.h"
#include "core/mapping/grass_mapping.h"
#include "core/mapping/pitch_scale.h"
#include "core/mapping/pointer_mapping.h"

namespace corvane::mapping {
namespace {

using geometry::OrbitCameraState;
using geometry::PitchCamera;
using geometry::Point2;

constexpr double kAspect = 16.0 / 9;
const Matrix3x3 kIdentity = Matrix3x3::identity();
const std::vector<Point2> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

PitchCamera footballCamera(const OrbitCameraState& state) { return PitchCamera(state, kAspect, 68, 105); }

// ASSERT_TRUE leaves just this helper, so after an empty result the calling test goes on with its
// next line.
void expectNear(std::optional<Point2> actual, Point2 expected, double tolerance = 1e-12) {
    ASSERT_TRUE(actual);
    EXPECT_NEAR(actual->x, expected.x, tolerance);
    EXPECT_NEAR(actual->y, expected.y, tolerance);
}

TEST(GrassMapping, FitsTheProjectedPitchOfAWholePitchView) {
    const PitchCamera camera = footballCamera({0, 88, 102, 34, 52.5});
    const auto mapping = mappingFromGrass(camera);
    ASSERT_TRUE(mapping);
    for (const Point2 corner : kUnitSquare) {
        expectNear(mapping->canonicalToImage(corner), *camera.projectCanonical(corner), 1e-12);
    }
    // Grass is a plane, so the fitted homography agrees with the camera everywhere on it.
    expectNear(mapping->canonicalToImage({0.3, 0.8}), *camera.projectCanonical({0.3, 0.8}), 1e-9);
    expectNear(mapping->imageToCanonical(*camera.projectCanonical({0.3, 0.8})), {0.3, 0.8}, 1e-9);
    EXPECT_EQ(mapping->visiblePolygon(), kUnitSquare);
    EXPECT_EQ(mapping->orientation(), "goal_a_to_goal_b");
    EXPECT_EQ(mapping->coverage(), FieldViewCoverage::full);
}

TEST(GrassMapping, OrientationFollowsTheLookAtPoint) {
    struct Case {
        double lookAtY;
        const char* orientation;
    };
    // The band from 0.35 to 0.65 of the length counts as the middle, limits included: 36.75 and
    // 68.25 m give the whole-pitch code, while 36.7 and 68.26 m tip over to an end. The codes are
    // not symmetrical: end A is near and end B is far.
    const Case cases[] = {{0.35 * 105, "goal_a_to_goal_b"}, {0.65 * 105, "goal_a_to_goal_b"}, {68.26, "goal_b_far"},
                          {36.7, "goal_a_near"},             {94, "goal_b_far"},                {52.5, "goal_a_to_goal_b"}};
    for (const Case& c : cases) {
        const auto mapping = mappingFromGrass(footballCamera({90, 60, 80, 34, c.lookAtY}));
        ASSERT_TRUE(mapping) << c.lookAtY;
        EXPECT_EQ(mapping->orientation(), c.orientation) << c.lookAtY;
    }
}

TEST(GrassMapping, NothingWhenThePitchIsBehindTheEye) {
    // Far beyond end A looking away from the pitch.
    EXPECT_FALSE(mappingFromGrass(footballCamera({90, 30, 50, 34, -200})));
}

TEST(HomographyProjection, LiftsByTheLocalMetreAlongThePitch) {
    const HomographyProjection photo(FieldMapping(kIdentity, kIdentity, kUnitSquare, "goal_a_to_goal_b"));
    EXPECT_EQ(photo.toViewElevated({0.3, 0.4}, 0), (Point2{0.3, 0.4}));
    EXPECT_EQ(photo.toViewElevated({0.3, 0.4}, -1), (Point2{0.3, 0.4}));
    // With the identity mapping one metre along the pitch is 1/105 of the view, so a height of 2 m
    // moves the point 2/105 towards the top, where y is smaller.
    expectNear(photo.toViewElevated({0.3, 0.4}, 2), {0.3, 0.4 - 2.0 / 105});
    // At end B the metre further on is clamped back onto the pitch: no distance, so 0.008 per metre.
    expectNear(photo.toViewElevated({0.3, 1.0}, 2), {0.3, 1.0 - 0.016});
    // A mapping that sends every point to one place has no local scale either.
    const Matrix3x3 flat({0, 0, 0.5, 0, 0, 0.5, 0, 0, 1});
    const HomographyProjection degenerate(FieldMapping(flat, kIdentity, kUnitSquare, "goal_a_to_goal_b"));
    expectNear(degenerate.toViewElevated({0.2, 0.2}, 3), {0.5, 0.5 - 0.024});
    // A photo mapping holds no eye position, so the depth stays empty and callers must cope
    // without it.
    EXPECT_FALSE(photo.distanceToViewer({0.5, 0.5}));
    EXPECT_EQ(photo.coveragePolygon(), kUnitSquare);
}

TEST(CameraProjection, VisibilityMarginAndDepth) {
    const PitchCamera camera = footballCamera({270, 28, 85, 34, 52.5});
    const CameraProjection projection(camera);
    EXPECT_EQ(projection.margin(), 0.04);
    // Grass just inside and just outside the margin at each edge of the view.
    for (const Point2 edge : {Point2{-0.04, 0.5}, Point2{1.04, 0.5}, Point2{0.5, -0.04}, Point2{0.5, 1.04}}) {
        // Each edge is 0.54 from the centre, so these points lie about 0.0005 to either side of
        // it. They are turned into canonical points first, and isVisible must project them back to
        // the same place.
        const Point2 inward{0.5 + (edge.x - 0.5) * 0.999, 0.5 + (edge.y - 0.5) * 0.999};
        const Point2 outward{0.5 + (edge.x - 0.5) * 1.001, 0.5 + (edge.y - 0.5) * 1.001};
        EXPECT_TRUE(projection.isVisible(*projection.toCanonical(inward))) << edge;
        EXPECT_FALSE(projection.isVisible(*projection.toCanonical(outward))) << edge;
    }
    EXPECT_FALSE(projection.isVisible({0.5, -2}));  // behind the eye
    // The canonical middle is the look-at point (34, 52.5), so its depth equals the camera
    // distance of 85.
    EXPECT_NEAR(*projection.distanceToViewer({0.5, 0.5}), 85, 1e-9);
    EXPECT_NEAR(*projection.distanceToViewer({0.5, 0.5}, 3), camera.viewDepth(34, 52.5, 3), 1e-12);
    expectNear(projection.toViewElevated({0.2, 0.6}, 1.5), *camera.projectCanonical({0.2, 0.6}, 1.5));
    EXPECT_EQ(projection.coveragePolygon(), kUnitSquare);
}

TEST(CanonicalPlacement, ClampsToThePitchOrAGoalNet) {
    EXPECT_EQ(clampCanonicalToPitch({-0.2, 1.3}), (Point2{0, 1}));
    // The goal mouth runs from 30.34 / 68 = 0.4462 to 37.66 / 68 = 0.5538 in x, and the net is 2 /
    // 105 = 0.0190 deep. A point in that strip may keep a y beyond the goal line, whereas x = 0.3
    // is outside the posts and is pulled back to y = 0.
    EXPECT_EQ(clampCanonicalToPitchOrGoalNet({0.5, -0.01}), (Point2{0.5, -0.01}));
    EXPECT_EQ(clampCanonicalToPitchOrGoalNet({0.3, -0.01}), (Point2{0.3, 0}));
    EXPECT_EQ(clampCanonicalToPitchOrGoalNet({0.5, -0.5}), (Point2{0.5, -0.01904761904761905}));
    EXPECT_EQ(clampCanonicalToPitchOrGoalNet({0.5, 1.5}), (Point2{0.5, 1.019047619047619}));
    EXPECT_EQ(clampCanonicalToPitchOrGoalNet({1.4, 0.7}), (Point2{1, 0.7}));
    // This x is 30.34 / 68, the post itself, which still counts as part of the mouth.
    EXPECT_EQ(clampCanonicalToPitchOrGoalNet({0.4461764705882353, 1.01}), (Point2{0.4461764705882353, 1.01}));
    EXPECT_EQ(clampCanonicalToPitchOrGoalNet({0.44, 1.01}), (Point2{0.44, 1}));
    EXPECT_TRUE(isInsideGoalNet({0.5, 1.01}));
    EXPECT_FALSE(isInsideGoalNet({0.3, 1.01}));
    EXPECT_FALSE(isInsideGoalNet({0.5, 0.5}));
}

TEST(CanonicalPlacement, DropsAboveTheHorizonOntoTheNearestGrassBelow) {
    const CameraProjection low(footballCamera({270, 15, 85, 34, 52.5}));
    const auto place = [](Point2 p) { return clampCanonicalToPitch(p); };
    // Straight onto the grass where there is grass.
    expectNear(dropPlantOnGrass(low, {0.4, 0.7}, place), clampCanonicalToPitch(*low.toCanonical({0.4, 0.7})));
    // From the sky: the first step down the view that shows grass.
    ASSERT_FALSE(low.toCanonical({0.3, 0.0}));
    // Works out the expected answer separately: down the same column in steps of 1/80 of the view
    // until toCanonical finds grass. The assertion above rules out step 0, so the search starts at
    // 1.
    int firstGrass = 1;
    while (!low.toCanonical({0.3, firstGrass * 0.0125})) {
        ++firstGrass;
    }
    // A callback that returns its point unchanged exposes the raw grass point, where clamping
    // could hide a wrong step.
    const auto dropped = dropPlantOnGrass(low, {0.3, 0.0}, [](Point2 p) { return p; });
    expectNear(dropped, *low.toCanonical({0.3, firstGrass * 0.0125}));
    // No grass anywhere: an inverse that sends everything to infinity.
    const HomographyProjection nowhere(FieldMapping(kIdentity, Matrix3x3({1, 0, 0, 0, 1, 0, 0, 0, 0}), kUnitSquare, "goal_a_to_goal_b"));
    int calls = 0;
    EXPECT_FALSE(dropPlantOnGrass(nowhere, {0.5, 0.2}, [&](Point2 p) { ++calls; return p; }));
    EXPECT_EQ(calls, 0);
}

TEST(PointerMapping, NormalisesPointerPositions) {
    const ViewRect image{100, 50, 400, 200};
    // The rectangle is left, top, width, height: (300 - 100) / 400 = 0.5 and (100 - 50) / 200 =
    // 0.25.
    expectNear(normalizedPointFromLocal(image, {300, 100}), {0.5, 0.25});
    expectNear(normalizedPointFromLocal(image, {0, 300}), {0, 1});
    // Passing false turns the clamp off, so the raw -100 / 400 = -0.25 and 250 / 200 = 1.25
    // remain.
    expectNear(normalizedPointFromLocal(image, {0, 300}, false), {-0.25, 1.25});
    // A rectangle with no width or a negative height has no relative position, so the result is
    // empty and nothing is divided by zero.
    EXPECT_FALSE(normalizedPointFromLocal({100, 50, 0, 200}, {300, 100}));
    EXPECT_FALSE(normalizedPointFromLocal({100, 50, 400, -1}, {300, 100}));
    const auto globalToLocal = [](Point2 p) { return p - Point2{20, 10}; };
    expectNear(normalizedPointFromGlobal(globalToLocal, {320, 110}, image), {0.5, 0.25});
    expectNear(normalizedPointFromGlobal(globalToLocal, {9000, 110}, image), {1, 0.25});
    // The first argument is an offset that is subtracted from the pointer: 0.5 - 0.05 = 0.45 and
    // 0.5 + 0.02 = 0.52. Clamping comes after that, as -0.03 and 1.01 in the next case show.
    expectNear(imagePointFromPointer({0.05, -0.02}, {0.5, 0.5}), {0.45, 0.52});
    expectNear(imagePointFromPointer({0.05, -0.02}, {0.02, 0.99}), {0, 1});
}

TEST(PointerMapping, FitsAnImageIntoAViewport) {
    // Contain takes the smaller of 600 / 1000 and 600 / 500, so the image is 300 high and centred
    // at y = 150. Cover takes the larger, 1.2, and overflows by 300 on the left and right.
    EXPECT_EQ(fittedImageRect({1000, 500}, {600, 600}), (ViewRect{0, 150, 600, 300}));
    EXPECT_EQ(fittedImageRect({1000, 500}, {600, 600}, ImageFit::cover), (ViewRect{-300, 0, 1200, 600}));
    // The padding is left, top, right, bottom. It leaves 560 × 540, so the scale is 0.56 and the
    // top is 20 + (540 - 280) / 2 = 150.
    EXPECT_EQ(fittedImageRect({1000, 500}, {600, 600}, ImageFit::contain, {10, 20, 30, 40}), (ViewRect{10, 150, 560, 280}));
    // The padding uses up the whole width, which gives the same empty rectangle as an image
    // without width.
    EXPECT_EQ(fittedImageRect({1000, 500}, {600, 600}, ImageFit::contain, {300, 0, 300, 0}), ViewRect{});
    EXPECT_EQ(fittedImageRect({0, 500}, {600, 600}), ViewRect{});
    // This variant keeps 44 free on the left and right, so the scale is 512 / 1000.
    EXPECT_EQ(containedImageRect({1000, 500}, {600, 600}), (ViewRect{44, 300 - 128, 512, 256}));
}

TEST(PitchScale, MedianOfSamples) {
    EXPECT_EQ(medianOf({3, 1, 2}), 2.0);
    EXPECT_EQ(medianOf({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(medianOf({7}), 7.0);
    EXPECT_FALSE(medianOf({}));
}

TEST(PitchScale, PhotoMarkersAllTakeTheMedianScale) {
    // The identity photo: 4 m across is 4/68 of 1000 px, 4 m along 4/105 of it; every ground sample is
    // their mean and the polygon's edges do not move the median.
    const HomographyProjection photo(FieldMapping(kIdentity, kIdentity, kUnitSquare, "goal_a_to_goal_b"));
    // This is about 12.1 pixels per metre and an extent of about 41.1. In a photo the position
    // plays no part, so the markers in the middle, in a corner and near an edge get the same size.
    const double expected = (1000.0 / 68 + 1000.0 / 105) / 2 * 1.8 / 0.53;
    for (const Point2 p : {Point2{0.5, 0.5}, Point2{0, 0}, Point2{0.9, 0.2}}) {
        EXPECT_NEAR(playerJerseyExtent(p, false, photo, 1000, 1000, 105, 1.8, 68), expected, 1e-9) << p;
    }
    // A photo in which nothing of the pitch shows falls back to 10 pixels per metre.
    const HomographyProjection offImage(FieldMapping(Matrix3x3({1, 0, 10, 0, 1, 10, 0, 0, 1}), kIdentity, kUnitSquare, "goal_a_to_goal_b"));
    // The matrix shifts the pitch by 10 whole images, so no sample point is visible and there is
    // no median to use.
    EXPECT_DOUBLE_EQ(playerJerseyExtent({0.5, 0.5}, false, offImage, 1000, 1000, 105, 1.8, 68), 10 * 1.8 / 0.53);
}

TEST(PitchScale, CameraMarkersAreDampedTowardsTheMedian) {
    const PitchCamera camera = footballCamera({270, 28, 85, 34, 52.5});
    const CameraProjection projection(camera);
    const Point2 nearPoint{0.5, 0.1};
    const Point2 farPoint{0.5, 0.9};
    // The view height of 900 is passed before the width of 1600, in keeping with the 16:9 camera.
    const double nearExtent = playerJerseyExtent(nearPoint, true, projection, 900, 1600, 105, 1.8, 68);
    const double farExtent = playerJerseyExtent(farPoint, true, projection, 900, 1600, 105, 1.8, 68);
    // Billboard scales go as 1 / depth; the damping keeps the power 0.32 of their ratio.
    const double depthRatio = *projection.distanceToViewer(farPoint) / *projection.distanceToViewer(nearPoint);
    EXPECT_GT(nearExtent, farExtent);
    // The overall scale cancels out of this ratio. A marker twice as far away shrinks by 2 to the
    // power 0.32, about 1.25, instead of by 2.
    EXPECT_NEAR(nearExtent / farExtent, std::pow(depthRatio, 0.32), 1e-9);
    // The overall scale is the median of the billboard scales of the visible points of a 9 × 9 grid.
    const auto billboard = [&](Point2 p) {
        // At depth d the view is 2 × d × tan(20°) metres high, so dividing 900 pixels by that
        // gives the pixels per metre for something facing the viewer.
        return 900 / (*projection.distanceToViewer(p) * 2 * std::tan(20 * std::numbers::pi / 180));
    };
    std::vector<double> samples;
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
            if (projection.isVisible({i / 8.0, j / 8.0})) {
                samples.push_back(billboard({i / 8.0, j / 8.0}));
            }
        }
    }
    // Guards the dereference of the median below and makes sure that it rests on a fair share of
    // the 81 grid points.
    ASSERT_GT(samples.size(), 10u);
    const double overall = *medianOf(samples);
    const double local = billboard({0.5, 0.5});
    EXPECT_NEAR(playerJerseyExtent({0.5, 0.5}, true, projection, 900, 1600, 105, 1.8, 68),
                overall * std::pow(local / overall, 0.32) * 1.8 / 0.53, 1e-9);
}

}  // namespace
}  // namespace corvane::mapping
