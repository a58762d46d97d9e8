/*
 * Checks path building and the measuring of its contours by distance travelled. A path collects
 * contours of line and cubic segments, and a ContourMeasure is built from one contour to answer
 * for length, position, direction and sub-pieces. Pieces are contours again, so several checks
 * measure a piece anew to confirm that it has the requested length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "features/tactics/domain/arrows/vector_path.h"
#include "tests/support/point_expect.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;

using corvane::testing::expectNear;

// A quarter circle of radius 100 px about the origin, from (100, 0) to (0, 100), as one cubic.
VectorPath quarterCircle() {
    // Control points at this fraction of the radius make one cubic follow a quarter circle to
    // within about 0.03 px at radius 100, which is why the checks below allow 0.05.
    constexpr double k = 0.5522847498 * 100.0;
    VectorPath path;
    path.moveTo({100.0, 0.0});
    path.cubicTo({100.0, k}, {k, 100.0}, {0.0, 100.0});
    return path;
}

TEST(VectorPath, MovesBeginContoursAndALoneMoveIsOne) {
    VectorPath path;
    EXPECT_TRUE(path.isEmpty());
    path.moveTo({1.0, 2.0});
    path.lineTo({4.0, 6.0});
    path.moveTo({10.0, 10.0});
    ASSERT_EQ(path.contours().size(), 2u);
    EXPECT_EQ(path.contours()[0].end(), (Point2{4.0, 6.0}));
    EXPECT_TRUE(path.contours()[1].segments.empty());

    VectorPath other;
    other.lineTo({3.0, 4.0});  // no move yet: starts at the origin
    EXPECT_EQ(ContourMeasure(other.contours()[0]).length(), 5.0);
    path.addPath(other);
    // The added path keeps its contour separate instead of extending the last one: two plus one.
    EXPECT_EQ(path.contours().size(), 3u);
}

TEST(ContourMeasure, LinesMeasureExactly) {
    VectorPath path;
    path.moveTo({0.0, 0.0});
    path.lineTo({30.0, 0.0});
    path.lineTo({30.0, 40.0});
    const ContourMeasure measure(path.contours()[0]);
    EXPECT_EQ(measure.length(), 70.0);
    EXPECT_EQ(measure.positionAt(10.0), (Point2{10.0, 0.0}));
    // The first segment uses up 30, leaving 20 along the second.
    EXPECT_EQ(measure.positionAt(50.0), (Point2{30.0, 20.0}));
    // Distances outside the contour are clamped to its ends rather than extrapolated.
    EXPECT_EQ(measure.positionAt(-5.0), (Point2{0.0, 0.0}));
    EXPECT_EQ(measure.positionAt(500.0), (Point2{30.0, 40.0}));
    EXPECT_EQ(measure.tangentAt(10.0), (Point2{1.0, 0.0}));
    EXPECT_EQ(measure.tangentAt(45.0), (Point2{0.0, 1.0}));

    const PathContour dash = measure.subPath(17.0, 27.0);
    EXPECT_EQ(dash.start, (Point2{17.0, 0.0}));
    EXPECT_EQ(dash.end(), (Point2{27.0, 0.0}));
    EXPECT_EQ(ContourMeasure(dash).length(), 10.0);

    // Across the corner the piece keeps both segments.
    const PathContour corner = measure.subPath(20.0, 40.0);
    // The range takes the last 10 of the first segment and the first 10 of the second, so the
    // piece ends at (30, 10).
    ASSERT_EQ(corner.segments.size(), 2u);
    EXPECT_EQ(corner.segments[0].to, (Point2{30.0, 0.0}));
    EXPECT_EQ(corner.end(), (Point2{30.0, 10.0}));

    // Cut at the end, and an empty range.
    EXPECT_EQ(measure.subPath(60.0, 90.0).end(), (Point2{30.0, 40.0}));
    EXPECT_TRUE(measure.subPath(30.0, 30.0).segments.empty());
    // A reversed range yields an empty piece, not one running backwards.
    EXPECT_TRUE(measure.subPath(40.0, 20.0).segments.empty());
}

TEST(ContourMeasure, CurvesMeasureCloseToTheirArcLength) {
    const ContourMeasure measure(quarterCircle().contours()[0]);
    // A quarter of the circumference 2 * pi * 100, about 157.08.
    const double arc = std::numbers::pi * 50.0;
    EXPECT_NEAR(measure.length(), arc, 0.05);
    const Point2 middle = measure.positionAt(measure.length() / 2.0);
    // Half the length must land at 45 degrees, which holds only if distance is mapped to the curve
    // by arc length.
    expectNear(middle, {100.0 / std::sqrt(2.0), 100.0 / std::sqrt(2.0)}, 0.05);
    const std::optional<Point2> tangent = measure.tangentAt(measure.length() / 2.0);
    ASSERT_TRUE(tangent.has_value());
    expectNear(*tangent, {-1.0 / std::sqrt(2.0), 1.0 / std::sqrt(2.0)}, 1e-3);
    expectNear(*measure.tangentAt(0.0), {0.0, 1.0}, 1e-9);
    expectNear(*measure.tangentAt(measure.length()), {-1.0, 0.0}, 1e-9);
}

TEST(ContourMeasure, PiecesOfACurveLieOnTheCurve) {
    const ContourMeasure measure(quarterCircle().contours()[0]);
    const PathContour piece = measure.subPath(40.0, 100.0);
    // A cut inside one cubic gives one shorter cubic, not a run of short lines.
    ASSERT_EQ(piece.segments.size(), 1u);
    expectNear(piece.start, measure.positionAt(40.0), 1e-9);
    expectNear(piece.end(), measure.positionAt(100.0), 1e-9);
    const ContourMeasure pieceMeasure(piece);
    EXPECT_NEAR(pieceMeasure.length(), 60.0, 0.05);
    // The ends already match, so these interior distances check that the piece keeps the curve's
    // shape: each point must still be 100 from the origin.
    for (const double d : {10.0, 30.0, 50.0}) {
        const Point2 p = pieceMeasure.positionAt(d);
        EXPECT_NEAR(std::hypot(p.x, p.y), 100.0, 0.05) << d;
    }
}

TEST(ContourMeasure, DirectionWhereTheDerivativeVanishes) {
    // Controls on the ends: no derivative at either end, yet the curve runs straight to the right.
    PathContour contour{{0.0, 0.0}, {{PathSegment::Kind::cubic, {0.0, 0.0}, {0.0, 0.0}, {10.0, 0.0}, {10.0, 0.0}}}};
    const ContourMeasure measure(contour);
    EXPECT_NEAR(measure.length(), 10.0, 1e-9);
    // The direction has to come from the curve's course near the end, because normalising the zero
    // derivative would give no usable vector.
    expectNear(*measure.tangentAt(0.0), {1.0, 0.0}, 1e-12);
    expectNear(*measure.tangentAt(10.0), {1.0, 0.0}, 1e-12);

    const ContourMeasure lone(PathContour{{5.0, 5.0}, {}});
    EXPECT_EQ(lone.length(), 0.0);
    EXPECT_EQ(lone.positionAt(3.0), (Point2{5.0, 5.0}));
    // A contour without segments has a position but no direction, so callers must handle an absent
    // tangent.
    EXPECT_EQ(lone.tangentAt(0.0), std::nullopt);
    EXPECT_EQ(lone.subPath(0.0, 1.0), (PathContour{{5.0, 5.0}, {}}));

    // Having a segment is not enough: one that starts and ends at the same point gives no
    // direction either.
    const ContourMeasure dot(PathContour{{1.0, 1.0}, {{PathSegment::Kind::line, {1.0, 1.0}, {}, {}, {1.0, 1.0}}}});
    EXPECT_EQ(dot.tangentAt(0.0), std::nullopt);
}

}  // namespace
}  // namespace corvane::tactics
