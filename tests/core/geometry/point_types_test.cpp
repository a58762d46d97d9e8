/*
 * Pins down the value types for points and vectors, the scaling from canonical coordinates to
 * metres, and the collinearity decision. The point types are plain copyable values that follow
 * IEEE rules: both zeros are equal and hash alike, and NaN equals nothing, itself included. JSON
 * goes out through toJson and comes back through fromJson, which reports an error for a bad shape.
 * Arithmetic is unguarded, so NaN and infinity pass through to the caller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "core/geometry/canonical_metric.h"
#include "core/geometry/pitch_point.h"
#include "core/geometry/point2.h"
#include "core/geometry/vec3.h"
#include "core/json/json_read.h"
#include "tests/support/test_values.h"

namespace corvane::geometry {
namespace {

using testing::kNaN;

static_assert(std::is_trivially_copyable_v<Point2>);
static_assert(std::is_trivially_copyable_v<Vec3>);
static_assert(std::is_trivially_copyable_v<PitchPoint>);
static_assert(std::is_trivially_copyable_v<CanonicalMetric>);
// Points of different kinds never compare, even with the same coordinates.
static_assert(!std::equality_comparable_with<Point2, PitchPoint>);
static_assert(!std::equality_comparable_with<Vec3, PitchPoint>);
static_assert(!std::equality_comparable_with<Point2, Vec3>);

// value() needs text that parses, so a refusal seen by the tests below comes from fromJson and not
// from the parser.
OrderedJson parsed(const char* text) {
    return json::parseOrdered(text).value();
}

TEST(Point2, WritesWholeRealsWithAFraction) {
    EXPECT_EQ(json::compact(Point2{0.5, 1}.toJson()), R"({"x":0.5,"y":1.0})");
    // 0.1 + 0.2 is written with all the digits needed to read back the same double, and the sign
    // of zero is kept.
    EXPECT_EQ(json::compact(Point2{0.1 + 0.2, -0.0}.toJson()), R"({"x":0.30000000000000004,"y":-0.0})");
}

TEST(Point2, ReadsIntegersAsRealsAndIgnoresOtherMembers) {
    const auto point = Point2::fromJson(parsed(R"({"x": 1, "y": 0, "z": "ignored"})"));
    ASSERT_TRUE(point.ok());
    EXPECT_EQ(*point, (Point2{1.0, 0.0}));
    EXPECT_EQ(Point2::fromJson(Point2{0.125, -7.5}.toJson()).value(), (Point2{0.125, -7.5}));
}

TEST(Point2, RefusesMissingNullAndNonNumberCoordinates) {
    // Each entry is valid JSON of the wrong shape. A boolean or a quoted number is not converted,
    // and an array is not read by position.
    for (const char* bad : {R"({"x": "0.5", "y": 1})", R"({"y": 1})", R"({"x": 1, "y": null})",
                            R"({"x": true, "y": 1})", R"([0.5, 1])", "null"}) {
        const auto point = Point2::fromJson(parsed(bad));
        EXPECT_FALSE(point.ok()) << bad;
        EXPECT_FALSE(point.error().empty());
    }
}

TEST(Point2, EqualityAndHashFollowIeee) {
    EXPECT_EQ((Point2{0, 0}), (Point2{-0.0, 0}));
    // Equal points must hash alike, so the sign of zero may not reach the hash. Otherwise the set
    // below could hold {-0.0, 1} and {0, 1} as two points.
    EXPECT_EQ(std::hash<Point2>{}({0, 0}), std::hash<Point2>{}({-0.0, -0.0}));
    const Point2 nan{kNaN, 0};
    EXPECT_FALSE(nan == nan);
    EXPECT_NE(std::hash<Point2>{}({1, 2}), std::hash<Point2>{}({2, 1}));
    const std::unordered_set<Point2> set = {{0.5, 0.5}, {-0.0, 1}, {0, 1}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Point2, Arithmetic) {
    const Point2 a{0.5, 1};
    const Point2 b{0.25, -1};
    EXPECT_EQ(a + b, (Point2{0.75, 0}));
    EXPECT_EQ(a - b, (Point2{0.25, 2}));
    EXPECT_EQ(a * 4, (Point2{2, 4}));
    EXPECT_EQ((Point2{0, 0}).distanceTo({3, 4}), 5.0);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan((Point2{inf, 0} - Point2{inf, 0}).x));
}

TEST(PointTypes, TextForms) {
    EXPECT_EQ((Point2{0.5, 1}).toString(), "Point2(0.5, 1.0)");
    EXPECT_EQ((Vec3{-2, 0.1, 1e21}).toString(), "Vec3(-2.0, 0.1, 1e+21)");
    EXPECT_EQ((PitchPoint{34, 52.5, 1e-8}).toString(), "PitchPoint(34.0, 52.5, 1e-8)");
    // Non-finite values have a text form here, and the small numbers around this line show the
    // switch of notation: 0.000001 stays decimal while 1e-8 takes an exponent.
    EXPECT_EQ((Point2{kNaN, -std::numeric_limits<double>::infinity()}).toString(), "Point2(NaN, -Infinity)");
    EXPECT_EQ((Point2{100, 0.000001}).toString(), "Point2(100.0, 0.000001)");
}

TEST(Vec3, CrossNegationAndLength) {
    EXPECT_EQ((Vec3{1, 0, 0}).cross({0, 1, 0}), (Vec3{0, 0, 1}));
    EXPECT_EQ((Vec3{0, 1, 0}).cross({1, 0, 0}), (Vec3{0, 0, -1}));
    // Negation has to flip the sign bit; computing 0 - x would give +0.0 and fail the next check.
    const Vec3 negatedZero = -Vec3{};
    EXPECT_TRUE(std::signbit(negatedZero.x) && std::signbit(negatedZero.y) && std::signbit(negatedZero.z));
    EXPECT_EQ(negatedZero, Vec3{});
    EXPECT_EQ(std::hash<Vec3>{}(negatedZero), std::hash<Vec3>{}(Vec3{}));
    EXPECT_EQ((Vec3{2, 3, 6}).length(), 7.0);
    EXPECT_EQ((Vec3{0, 3, 4}).normalized(), (Vec3{0, 0.6, 0.8}));
    EXPECT_EQ(((Vec3{1, 2, 3}) * 2 - Vec3{1, 1, 1} + Vec3{0, 0, 1}), (Vec3{1, 3, 6}));
}

TEST(Vec3, NormalizedHasNoGuard) {
    // The length is 0 and 0 / 0 is NaN, so code that may hold a zero vector has to check before or
    // after the call.
    const Vec3 zero = Vec3{}.normalized();
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));
}

TEST(Vec3, WritesRealsInKeyOrder) {
    EXPECT_EQ(json::compact((Vec3{1, 0.5, -3}).toJson()), R"({"x":1.0,"y":0.5,"z":-3.0})");
}

TEST(PitchPoint, EqualityAndHash) {
    EXPECT_EQ((PitchPoint{1, 2, 0}), (PitchPoint{1, 2, -0.0}));
    EXPECT_EQ(std::hash<PitchPoint>{}({1, 2, 0}), std::hash<PitchPoint>{}({1, 2, -0.0}));
    EXPECT_FALSE((PitchPoint{1, 2, 3}) == (PitchPoint{1, 2, 4}));
    const PitchPoint nan{kNaN, 0, 0};
    EXPECT_FALSE(nan == nan);
}

TEST(CanonicalMetric, MeasuresCanonicalDifferencesInMetres) {
    // The metric reads widthM and lengthM from whatever type it is given, so a local struct is
    // enough.
    struct Pitch {
        double widthM;
        double lengthM;
    };
    const CanonicalMetric metric = CanonicalMetric::of(Pitch{68, 105});
    EXPECT_EQ(metric, (CanonicalMetric{68, 105}));
    // x scales by the width and y by the length: 0.5 * 68 = 34 and -0.1 * 105 = -10.5.
    EXPECT_EQ(metric.toMetres({0.5, -0.1}), (Point2{34, -10.5}));
    EXPECT_DOUBLE_EQ(metric.distanceM({0, 0}, {1, 1}), std::sqrt(68.0 * 68.0 + 105.0 * 105.0));
    EXPECT_DOUBLE_EQ(metric.distanceM({0.5, 0.5}, {0.5, 0.6}), 10.5);
}

TEST(Collinearity, DecidesByCountThenByTheCrossValue) {
    struct Case {
        std::vector<Point2> points;
        bool collinear;
    };
    // Fewer than two points are not collinear, and exactly two are, even when they coincide. From
    // three on the cross value decides: with a first side of length 1 it equals the third point's
    // y offset, so 0.000002 is too much and 0.0000005 still passes. In the last case the first
    // three points share a line and only the fourth breaks it.
    const std::vector<Case> cases = {
        {{}, false},
        {{{0.3, 0.3}}, false},
        {{{0, 0}, {1, 1}}, true},
        {{{0.2, 0.2}, {0.2, 0.2}}, true},
        {{{0, 0}, {0.5, 0.5}, {1, 1}}, true},
        {{{0, 0}, {1, 0}, {1, 0.000002}}, false},
        {{{0, 0}, {1, 0}, {1, 0.0000005}}, true},
        // The second and third points coincide with the first and are skipped.
        {{{0, 0}, {0, 0}, {0.0000001, 0}, {1, 1}}, true},
        {{{0.4, 0.4}, {0.4, 0.4}, {0.4, 0.4}}, true},
        {{{0, 0}, {1, 0}, {0, 1}}, false},
        {{{1, 1}, {0, 0}, {0.5, 0.5}, {2, 2.5}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointsAreCollinear(c.points), c.collinear) << ::testing::PrintToString(c.points);
    }
}

}  // namespace
}  // namespace corvane::geometry
