/*
 * Exercises a row-major 4x4 matrix: the projection and view builders, the product, and the mapping
 * of a point to clip space and on to the image. One helper makes a matrix whose w is easy to set,
 * the other repeats the look-at arithmetic without its fallback. clipPoint returns the four raw
 * values, while transformPoint also divides by w and returns nothing when w is too small or not
 * finite. Comparisons are exact where the results should agree to the last bit and loose where
 * rounding enters.
 */
#include "core/geometry/mat4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>
#include "tests/support/test_values.h"

namespace corvane::geometry {
namespace {

static_assert(std::is_trivially_copyable_v<Mat4>);

using testing::kNaN;
constexpr double kInf = std::numeric_limits<double>::infinity();

// A matrix whose fourth row yields w = x: easy to aim at a chosen w.
Mat4 wEqualsX() {
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}};
}

// look-at exactly as written, without the guard: the reference for ordinary input.
Mat4 unguardedLookAt(Vec3 eye, Vec3 target) {
    const Vec3 f = (eye - target).normalized();
    // For a vertical f this cross product is zero and normalizing it gives NaN, so the helper
    // suits only views that are not straight up or down.
    const Vec3 r = Vec3{0, 0, 1}.cross(f).normalized();
    const Vec3 u = f.cross(r);
    const auto dot = [](Vec3 a, Vec3 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    };
    // Each of the first three rows ends in minus its axis dotted with the eye, which is what moves
    // the eye to the origin.
    return {
        {r.x, r.y, r.z, -dot(r, eye), u.x, u.y, u.z, -dot(u, eye), f.x, f.y, f.z, -dot(f, eye), 0, 0, 0, 1}};
}

TEST(Mat4, Perspective) {
    const Mat4 m = Mat4::perspective(std::numbers::pi / 2, 1, 100);
    EXPECT_DOUBLE_EQ(m(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(m(1, 1), 1.0);
    // The depth terms follow from a near plane of 0.1: -(100 + 0.1) / (100 - 0.1) here, and -2 *
    // 100 * 0.1 / 99.9 = -20 / 99.9 in the next column.
    EXPECT_EQ(m(2, 2), -100.1 / 99.9);
    EXPECT_EQ(m(2, 3), -20 / 99.9);
    EXPECT_EQ(m(3, 2), -1.0);
    EXPECT_EQ(m(3, 3), 0.0);
    EXPECT_EQ(m(0, 1), 0.0);
    // The aspect narrows x only.
    EXPECT_DOUBLE_EQ(Mat4::perspective(std::numbers::pi / 2, 2, 100)(0, 0), 0.5);
}

TEST(Mat4, LookAtMapsTheEyeToTheOriginAndTheTargetDownTheAxis) {
    const Mat4 view = Mat4::lookAt({0, -10, 10}, {0, 0, 0});
    const ClipPoint eye = view.clipPoint(0, -10, 10);
    EXPECT_NEAR(eye.x, 0, 1e-12);
    EXPECT_NEAR(eye.y, 0, 1e-12);
    EXPECT_NEAR(eye.z, 0, 1e-12);
    EXPECT_EQ(eye.w, 1.0);
    const ClipPoint target = view.clipPoint(0, 0, 0);
    EXPECT_NEAR(target.x, 0, 1e-12);
    EXPECT_NEAR(target.y, 0, 1e-12);
    EXPECT_NEAR(target.z, -std::sqrt(200.0), 1e-12);
}

TEST(Mat4, ProductIsRowTimesColumn) {
    const Mat4 a = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    const Mat4 b = {{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}};
    const Mat4 ab = a * b;
    // b swaps columns 0 and 1 and columns 2 and 3 of a.
    EXPECT_EQ(ab.elements, (std::array<double, 16>{2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11, 14, 13, 16, 15}));
    // From the left, b swaps rows instead: ba(0, 0) is a(1, 0) = 5 and ba(2, 0) is a(3, 0) = 13.
    const Mat4 ba = b * a;
    EXPECT_EQ(ba(0, 0), 5.0);
    EXPECT_EQ(ba(2, 0), 13.0);
}

TEST(Mat4, ClipPointAndDepth) {
    const Mat4 m = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    const ClipPoint clip = m.clipPoint(1, -1, 2);
    EXPECT_EQ(clip.x, 1 - 2 + 6 + 4.0);
    EXPECT_EQ(clip.y, 5 - 6 + 14 + 8.0);
    EXPECT_EQ(clip.z, 9 - 10 + 22 + 12.0);
    EXPECT_EQ(clip.w, 13 - 14 + 30 + 16.0);
    EXPECT_EQ(m.depthOf(1, -1, 2), clip.w);
}

TEST(Mat4, TransformPointGivesNothingAtOrBehindTheEye) {
    const Mat4 m = wEqualsX();
    // Here w is x, and a w of exactly 1e-6 is still refused while 2e-6 passes. For (2, 3, 0) w is
    // 2, which gives (2 / 2, 3 / 2) = (1, 1.5).
    EXPECT_FALSE(m.transformPoint(1e-6, 0, 0));
    EXPECT_FALSE(m.transformPoint(-1, 0, 0));
    EXPECT_FALSE(m.transformPoint(0, 0, 0));
    const auto ahead = m.transformPoint(2, 3, 0);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(*ahead, (Point2{1, 1.5}));
    EXPECT_TRUE(m.transformPoint(2e-6, 1, 0));
}

TEST(Mat4, TransformPointGivesNothingForANonFiniteW) {
    const Mat4 m = wEqualsX();
    EXPECT_FALSE(m.transformPoint(kNaN, 0, 0));
    EXPECT_FALSE(m.transformPoint(kInf, 0, 0));
    Mat4 nanRow = m;
    // Element 13 is the y factor of w. NaN times a y of zero is still NaN, so w is not finite even
    // for this point.
    nanRow.elements[13] = kNaN;
    EXPECT_FALSE(nanRow.transformPoint(1, 0, 0));
    // A finite w with an overflowing x' still projects: only w is guarded.
    Mat4 huge = m;
    huge.elements[0] = 1e308;
    const auto point = huge.transformPoint(10, 0, 0);
    ASSERT_TRUE(point);
    EXPECT_TRUE(std::isinf(point->x));
}

TEST(Mat4, LookAtStraightDownUsesTheFallbackRightAxis) {
    for (const Vec3 eye : {Vec3{3, 4, 20}, Vec3{3, 4, -20}}) {
        const Mat4 view = Mat4::lookAt(eye, {3, 4, 0});
        for (const double e : view.elements) {
            EXPECT_TRUE(std::isfinite(e));
        }
        EXPECT_EQ((Vec3{view(0, 0), view(0, 1), view(0, 2)}), (Vec3{0, 1, 0}));
        // Still a view matrix: the eye lands on the origin.
        const ClipPoint origin = view.clipPoint(eye.x, eye.y, eye.z);
        EXPECT_NEAR(origin.x, 0, 1e-12);
        EXPECT_NEAR(origin.y, 0, 1e-12);
        EXPECT_NEAR(origin.z, 0, 1e-12);
    }
    EXPECT_EQ(lookAtRightAxis({0, 0, 1}), (Vec3{0, 1, 0}));
    EXPECT_EQ(lookAtRightAxis({kNaN, 0, 1}), (Vec3{0, 1, 0}));
    EXPECT_EQ(lookAtRightAxis({kInf, 0, 0}), (Vec3{0, 1, 0}));
}

TEST(Mat4, LookAtIsUnchangedForOrdinaryInput) {
    // The fourth camera is only 1e-9 off the vertical at height 5, so its cross product is about
    // 2e-10 long, and the fallback must not take over yet.
    const std::array<std::pair<Vec3, Vec3>, 5> cameras = {{
        {{0, -10, 10}, {0, 0, 0}},
        {{37.5599, 52.5, 101.9378}, {34, 52.5, 0}},
        {{-12.3, 88.1, 0.4}, {10, 20, 0}},
        {{1e-9, 0, 5}, {0, 0, 0}},
        {{34, 52.5 - 1e-3, 200}, {34, 52.5, 0}},
    }};
    for (const auto& [eye, target] : cameras) {
        EXPECT_EQ(Mat4::lookAt(eye, target).elements, unguardedLookAt(eye, target).elements) << eye;
    }
}

}  // namespace
}  // namespace corvane::geometry
