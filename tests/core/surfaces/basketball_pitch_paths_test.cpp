/*
 * Checks the outlines from which a basketball court, its two stands and their shadows are drawn,
 * with x across the 15 m width, y along the 28 m length and z up, all in metres. End 0 lies at y 0
 * and the other end is its mirror image at y 28. Solid parts are built as boxes or slanted square
 * tubes, then turned into faces, edges or flattened shadow hulls. Coordinates copied straight from
 * constants are compared exactly, and those that go through trigonometry or inexact sums get a
 * small tolerance.
 */
#include "core/surfaces/basketball_pitch_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/surfaces/basketball_pitch_geometry.h"
#include "tests/core/surfaces/point_matchers.h"

namespace corvane::surfaces {
namespace {

using testing::kTight;
using testing::NearPoint;
namespace Paths = BasketballPitchPaths;

// Uses the shoelace formula: the sum of cross products of neighbouring corners, halved. The modulo
// joins the last corner to the first. The result is positive for counter-clockwise corners,
// negative for clockwise ones and zero for an empty polygon.
double signedArea(const PitchPolyline& polygon) {
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PitchPoint p = polygon[i];
        const PitchPoint q = polygon[(i + 1) % polygon.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2;
}

TEST(BasketballCourt, RingStartsAndEndsOnTheRimAtAngleZero) {
    // End 7 must give the far basket just as end 1 does, so an end other than 0 doesn't need to be
    // exactly 1.
    for (const auto& [end, basketY] : {std::pair{0, 1.575}, std::pair{1, 26.425}, std::pair{7, 26.425}}) {
        const PitchPolyline ring = Paths::ring(end);
        ASSERT_EQ(ring.size(), 65u);
        EXPECT_EQ(ring.front(), (PitchPoint{7.725, basketY, 3.05})) << end;
        // The full turn is computed, and sine of 2π isn't exactly zero in floating point, so only
        // the first point can be compared exactly.
        EXPECT_THAT(ring.back(), NearPoint(7.725, basketY, 3.05, kTight));
        // A circle has 64 steps, so index 16 is a quarter turn and points along +y.
        EXPECT_THAT(ring[16], NearPoint(7.5, basketY + 0.225, 3.05, kTight));
    }
}

TEST(BasketballCourt, ThreePointLineRunsUpTheSidesAndThroughTheCourt) {
    const PitchPolyline near = Paths::threePointLine(0);
    // Two straight-line points, 65 arc points and two more straight-line points make 69. The arc
    // takes indexes 2 to 66, which puts its middle at 34.
    ASSERT_EQ(near.size(), 69u);
    EXPECT_EQ(near[0], (PitchPoint{0.9, 0.0, 0.0}));
    // The straight part lies 7.5 - 0.9 = 6.6 m from the basket's axis, so it meets the arc at
    // 1.575 + √(6.75² - 6.6²) ≈ 2.990.
    EXPECT_EQ(near[1], (PitchPoint{0.9, 2.990097169808492, 0.0}));
    EXPECT_THAT(near[2], NearPoint(0.9, 2.990097169808492, 0, kTight));
    // The middle of the sweep is the top of the arc, 6.75 m in front of the basket.
    EXPECT_THAT(near[34], NearPoint(7.5, 1.575 + 6.75, 0, kTight));
    EXPECT_THAT(near[66], NearPoint(14.1, 2.990097169808492, 0, kTight));
    EXPECT_EQ(near[67], (PitchPoint{14.1, 2.990097169808492, 0.0}));
    EXPECT_EQ(near.back(), (PitchPoint{14.1, 0.0, 0.0}));

    const PitchPolyline far = Paths::threePointLine(1);
    ASSERT_EQ(far.size(), 69u);
    // The far line also starts at x 0.9, so it is mirrored along the court and not rotated.
    EXPECT_EQ(far[0], (PitchPoint{0.9, 28.0, 0.0}));
    EXPECT_THAT(far[1], NearPoint(0.9, 26.425 - 1.4150971698084922, 0, kTight));
    EXPECT_THAT(far[34], NearPoint(7.5, 26.425 - 6.75, 0, kTight));
    EXPECT_EQ(far.back(), (PitchPoint{14.1, 28.0, 0.0}));
}

TEST(BasketballCourt, MarkingsOfEachEnd) {
    // Four points leave the side on the end line open. The lane is 4.9 m wide, centred on x 7.5.
    EXPECT_EQ(Paths::restrictedArea(1),
              (PitchPolyline{{5.05, 28, 0}, {5.05, 28 - 5.8, 0}, {9.95, 28 - 5.8, 0}, {9.95, 28, 0}}));
    const std::vector<PitchPolyline> stubs = Paths::noChargeStubs(0);
    ASSERT_EQ(stubs.size(), 2u);
    // The stubs stand 1.3 m to either side of the basket and run from its centre back to y 1.2.
    EXPECT_EQ(stubs[0], (PitchPolyline{{6.2, 1.575, 0}, {6.2, 1.2, 0}}));
    EXPECT_EQ(stubs[1], (PitchPolyline{{8.8, 1.575, 0}, {8.8, 1.2, 0}}));
    const PitchPolyline circle = Paths::centreCircle();
    ASSERT_EQ(circle.size(), 65u);
    // Radius 1.8 m around the court's centre at (7.5, 14).
    EXPECT_EQ(circle.front(), (PitchPoint{9.3, 14, 0}));
    EXPECT_THAT(circle.back(), NearPoint(9.3, 14, 0, kTight));
}

TEST(BasketballCourt, ThrowInMarksAndSlabLieOutsideTheCourt) {
    // Each mark is 0.15 m long and touches the sideline from outside. Their y of 8.325 is 1.575 +
    // 6.75, level with the top of the three-point arc, and 19.675 is its mirror.
    EXPECT_EQ(Paths::throwInMarks(), (std::vector<PitchPolyline>{{{-0.15, 8.325, 0}, {0, 8.325, 0}},
                                                                 {{15, 8.325, 0}, {15.15, 8.325, 0}},
                                                                 {{-0.15, 19.675, 0}, {0, 19.675, 0}},
                                                                 {{15, 19.675, 0}, {15.15, 19.675, 0}}}));
    const std::vector<PitchPolyline> slab = Paths::slabSides();
    ASSERT_EQ(slab.size(), 4u);
    // The slab reaches 0.4 m past the court and 0.3 m below it. Sides follow one another round the
    // court, so side 3 ends at the corner where side 0 began.
    EXPECT_EQ(slab[0],
              (PitchPolyline{{-0.4, -0.4, -0.3}, {15.4, -0.4, -0.3}, {15.4, -0.4, 0}, {-0.4, -0.4, 0}}));
    EXPECT_EQ(slab[3],
              (PitchPolyline{{-0.4, 28.4, -0.3}, {-0.4, -0.4, -0.3}, {-0.4, -0.4, 0}, {-0.4, 28.4, 0}}));
}

TEST(BasketballStand, BackboardAndItsRectangles) {
    EXPECT_EQ(
        Paths::backboardFace(1),
        (PitchPolyline{{6.6, 26.801, 2.9}, {8.4, 26.801, 2.9}, {8.4, 26.801, 3.95}, {6.6, 26.801, 3.95}}));
    const std::vector<PitchSegment> outline = Paths::backboard(0);
    ASSERT_EQ(outline.size(), 4u);
    // The last segment returns to the first corner, which closes the outline.
    EXPECT_EQ(outline[3], (PitchSegment{{6.6, 1.199, 3.95}, {6.6, 1.199, 2.9}}));

    const PitchBoxBounds near = Paths::detail::backboardBox(0);
    // The board is 0.1 m thick and its thickness extends away from the court. The playing face is
    // therefore y1 at the near end but y0 at the far end, while y0 stays below y1 in both.
    EXPECT_EQ(near.y0, 1.099);
    EXPECT_EQ(near.y1, 1.199);
    const PitchBoxBounds far = Paths::detail::backboardBox(1);
    EXPECT_EQ(far.y0, 26.801);
    EXPECT_EQ(far.y1, 26.901);
    EXPECT_EQ(Paths::backboardFaces(1).size(), 6u);

    // The border is inset by 0.025 m on every side of the 1.8 by 1.05 m face.
    EXPECT_EQ(Paths::backboardBorder(0),
              (std::vector<PitchSegment>{{{6.625, 1.199, 2.925}, {8.375, 1.199, 2.925}},
                                         {{8.375, 1.199, 2.925}, {8.375, 1.199, 3.925}},
                                         {{8.375, 1.199, 3.925}, {6.625, 1.199, 3.925}},
                                         {{6.625, 1.199, 3.925}, {6.625, 1.199, 2.925}}}));
    const std::vector<PitchSegment> inner = Paths::backboardInnerRectangle(0);
    ASSERT_EQ(inner.size(), 4u);
    // These two corners are diagonal, so together they fix the whole rectangle: 0.59 m wide and
    // 0.45 m high, with its lower edge at ring height.
    EXPECT_THAT(inner[0].a, NearPoint(7.205, 1.199, 3.05, kTight));
    EXPECT_THAT(inner[1].b, NearPoint(7.795, 1.199, 3.5, kTight));

    const std::vector<PitchSegment> support = Paths::ringSupport(1);
    ASSERT_EQ(support.size(), 1u);
    EXPECT_EQ(support[0].a, (PitchPoint{7.5, 26.801, 3.05}));
    // The support stops at the rim, 26.425 + 0.225 = 26.65, and not at the ring's centre.
    EXPECT_THAT(support[0].b, NearPoint(7.5, 26.65, 3.05, kTight));
}

TEST(BasketballStand, ArmsRiseAtFortyFiveDegreesFromTheUprights) {
    // At 45 degrees an arm rises as far as it runs forward. From y -0.45 to the board's back at
    // 1.099 is 1.549 m, and 3.425 - 1.549 = 1.876.
    EXPECT_NEAR(BasketballPitchGeometry::stanchionBendHeightMeters(0), 1.876, 1e-12);
    EXPECT_NEAR(BasketballPitchGeometry::stanchionBendHeightMeters(1), 1.876, 1e-12);
    const std::vector<PitchAxis> arms = Paths::detail::armAxes(0);
    ASSERT_EQ(arms.size(), 2u);
    EXPECT_THAT(arms[0].first, NearPoint(7.34, -0.45, 1.876, 1e-12));
    EXPECT_EQ(arms[0].second, (PitchPoint{7.34, 1.099, 3.425}));
    EXPECT_EQ(arms[1].second, (PitchPoint{7.66, 1.099, 3.425}));
    const std::vector<PitchAxis> far = Paths::detail::armAxes(1);
    EXPECT_THAT(far[0].first, NearPoint(7.34, 28.45, 1.876, 1e-12));
    EXPECT_EQ(far[0].second, (PitchPoint{7.34, 26.901, 3.425}));

    const std::vector<PitchBoxBounds> uprights = Paths::detail::uprightBoxes(0);
    ASSERT_EQ(uprights.size(), 2u);
    // Posts are 0.16 m square around their axis, so the second one spans 7.66 ± 0.08.
    EXPECT_NEAR(uprights[1].x0, 7.58, 1e-12);
    EXPECT_NEAR(uprights[1].x1, 7.74, 1e-12);
    EXPECT_NEAR(uprights[0].y0, -0.53, 1e-12);
    EXPECT_EQ(uprights[0].z0, 0.0);
    // The post ends at the very height where the arm starts, so both have to come from the same
    // calculation or the joint would open.
    EXPECT_EQ(uprights[0].z1, BasketballPitchGeometry::stanchionBendHeightMeters(0));

    // Two uprights and two arms give four solids, each with 12 edges and 6 faces.
    EXPECT_EQ(Paths::stanchion(0).size(), 48u);
    EXPECT_EQ(Paths::stanchionFaces(1).size(), 24u);
}

TEST(BasketballStand, BoxFacesAndEdgesFollowTheCornerNumbering) {
    // Six different values, so a swapped axis or bound changes at least one expected corner.
    const PitchBoxBounds box{0, 1, 2, 3, 4, 5};
    const std::vector<PitchPolyline> faces = Paths::detail::boxFaces(box);
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[0], Paths::detail::rect(0, 1, 2, 3, 4));
    EXPECT_EQ(faces[1], (PitchPolyline{{0, 2, 5}, {1, 2, 5}, {1, 3, 5}, {0, 3, 5}}));
    EXPECT_EQ(faces[2], (PitchPolyline{{0, 2, 4}, {1, 2, 4}, {1, 2, 5}, {0, 2, 5}}));
    EXPECT_EQ(faces[3], (PitchPolyline{{1, 2, 4}, {1, 3, 4}, {1, 3, 5}, {1, 2, 5}}));
    EXPECT_EQ(faces[4], (PitchPolyline{{1, 3, 4}, {0, 3, 4}, {0, 3, 5}, {1, 3, 5}}));
    EXPECT_EQ(faces[5], (PitchPolyline{{0, 3, 4}, {0, 2, 4}, {0, 2, 5}, {0, 3, 5}}));

    const std::vector<PitchSegment> edges = Paths::detail::box(box);
    ASSERT_EQ(edges.size(), 12u);
    // Edges 0 to 3 go round the bottom, 4 to 7 round the top and 8 to 11 join the two. The last of
    // each group is checked, and for the two rounds that is the edge that wraps back to the first
    // corner.
    EXPECT_EQ(edges[3], (PitchSegment{{0, 3, 4}, {0, 2, 4}}));
    EXPECT_EQ(edges[7], (PitchSegment{{0, 3, 5}, {0, 2, 5}}));
    EXPECT_EQ(edges[11], (PitchSegment{{0, 3, 4}, {0, 3, 5}}));
}

TEST(BasketballStand, TubeCornersChooseAReferenceAxisAwayFromTheAxis) {
    // A zero vector has no direction, so it yields straight up instead of a division by zero.
    EXPECT_EQ(Paths::detail::unit({0, 0, 0}), (PitchPoint{0, 0, 1}));
    EXPECT_EQ(Paths::detail::unit({0, 3, 4}), (PitchPoint{0, 0.6, 0.8}));

    // A vertical axis keeps the reference (1, 0, 0): u = 0.08 y, v = -0.08 x.
    const std::vector<PitchPoint> vertical = Paths::detail::tubeCorners({0, 0, 0}, {0, 0, 2});
    ASSERT_EQ(vertical.size(), 8u);
    // Corners 0 to 3 surround the start of the axis and 4 to 7 its end, in the same order. Corner
    // 0 is u + v, corner 2 its opposite, and corner 5 is u - v at the far end.
    EXPECT_EQ(vertical[0], (PitchPoint{-0.08, 0.08, 0}));
    EXPECT_EQ(vertical[2], (PitchPoint{0.08, -0.08, 0}));
    EXPECT_EQ(vertical[5], (PitchPoint{0.08, 0.08, 2}));

    // An axis along x falls back to (0, 1, 0): u = 0.08 z, v = -0.08 y.
    const std::vector<PitchPoint> along = Paths::detail::tubeCorners({0, 0, 0}, {1, 0, 0});
    // The reference (1, 0, 0) is parallel to this axis, and their cross product would be zero and
    // leave no sideways direction.
    EXPECT_EQ(along[0], (PitchPoint{0, -0.08, 0.08}));
    EXPECT_EQ(along[4], (PitchPoint{1, -0.08, 0.08}));

    // Every arm corner lies 0.08·√2 from the arm's axis.
    const auto [from, to] = Paths::detail::armAxes(0)[0];
    for (const PitchPoint& corner : Paths::detail::tubeCorners(from, to)) {
        const PitchPoint d = Paths::detail::sub(to, from);
        const PitchPoint offset = Paths::detail::sub(corner, from);
        // Crossing with the unit axis removes the part of the offset that runs along the arm.
        // Corners at both ends can therefore be measured from the same start point.
        const PitchPoint across = Paths::detail::cross(Paths::detail::unit(d), offset);
        EXPECT_NEAR(std::hypot(across.x, across.y, across.z), 0.08 * std::sqrt(2.0), 1e-12);
    }
    EXPECT_EQ(Paths::detail::tubeFaces(from, to).size(), 6u);
    EXPECT_EQ(Paths::detail::tubeEdges(from, to).size(), 12u);
}

TEST(BasketballStand, ShadowsAreConvexCounterClockwiseOutlines) {
    // The shift grows with height: at 0.9 m the point moves -0.35 in x and +0.25 in y, so (1, 2)
    // lands on about (0.65, 2.25).
    EXPECT_EQ(Paths::detail::groundShadow({1, 2, 0.9}),
              (PitchPoint{1 - 0.9 * 0.35 / 0.9, 2 + 0.9 * 0.25 / 0.9, 0}));
    for (const int end : {0, 1}) {
        const std::vector<PitchPolyline> outlines = Paths::shadows(end);
        ASSERT_EQ(outlines.size(), 5u);
        for (const PitchPolyline& outline : outlines) {
            EXPECT_GE(outline.size(), 3u);
            // A box or a tube has eight corners, so its hull can't have more.
            EXPECT_LE(outline.size(), 8u);
            // A strictly positive area rules out clockwise order and also a shadow that has
            // collapsed to a line.
            EXPECT_GT(signedArea(outline), 0);
            for (const PitchPoint& p : outline) {
                EXPECT_EQ(p.z, 0.0);
                // Each outline starts at a point with the lowest x.
                EXPECT_LE(outline.front().x, p.x);
            }
        }
    }
}

TEST(BasketballStand, ShadowHullDropsInnerCollinearAndDuplicatePoints) {
    // Ground points keep their place: a square with a duplicate corner, an edge midpoint and an
    // inner point becomes its four corners from the lowest x, lowest y.
    const PitchPolyline hull = Paths::detail::shadowHull(
        {{1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}, {0, 1, 0}, {0.5, 0.5, 0}, {1, 1, 0}, {0, 0, 0}});
    // The output starts at the lowest point, goes counter-clockwise and doesn't repeat the first
    // corner at the end.
    EXPECT_EQ(hull, (PitchPolyline{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    // No input points give an empty hull and no failure.
    EXPECT_TRUE(Paths::detail::shadowHull({}).empty());
}

TEST(BasketballStand, ShadowHullKeepsPointsWhoseTurnIsNotANumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a test that drops points on a non-positive turn never
    // drops this one.
    const PitchPolyline hull = Paths::detail::shadowHull({{0, 0, 0}, {1, 0, 0}, {nan, 0, 0}, {0, 1, 0}});
    // The NaN point sorts last and, turning by NaN, is kept rather than popped.
    const auto nanPoints =
        std::count_if(hull.begin(), hull.end(), [](PitchPoint p) { return std::isnan(p.x); });
    // Counted with isnan because NaN doesn't equal itself, so comparing against an expected point
    // would always fail.
    EXPECT_EQ(nanPoints, 1);
    EXPECT_EQ(hull.front(), (PitchPoint{0, 0, 0}));
}

}  // namespace
}  // namespace corvane::surfaces
