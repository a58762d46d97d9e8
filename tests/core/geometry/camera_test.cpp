/*
 * Checks the camera numbers from limits to screen: CameraLimits derives the allowed ranges from a
 * surface, OrbitCameraState is brought into them by clamped(), and PitchCamera turns a state into
 * an eye position and a projection. Angles are in degrees and lengths in metres, and projected
 * points are fractions of the view. Sizes are passed in different orders: forSurface() takes the
 * length first, while CameraLimits' own fields and PitchCamera take the width first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_set>

#include "core/geometry/camera_limits.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/pitch_camera.h"
#include "tests/support/test_values.h"

namespace corvane::geometry {
namespace {

// A member that owns memory, or a hand-written copy constructor, would stop the build here.
static_assert(std::is_trivially_copyable_v<CameraLimits>);
static_assert(std::is_trivially_copyable_v<OrbitCameraState>);

using testing::kNaN;

TEST(CameraLimits, DefaultSet) {
    const CameraLimits limits;
    EXPECT_EQ(limits, (CameraLimits{16, 220, 15, 88, 68, 105, 0, 0}));
}

TEST(CameraLimits, ScalesFromFootballAndReachesTheDiagonal) {
    const CameraLimits football = CameraLimits::forSurface(105, 68);
    EXPECT_DOUBLE_EQ(football.minDistanceM, 15.3);
    EXPECT_NEAR(football.maxDistanceM, 210.7538, 1e-4);
    EXPECT_EQ(football.minElevationDeg, 15.0);
    EXPECT_EQ(football.maxElevationDeg, 88.0);
    EXPECT_EQ(football.widthM, 68.0);
    EXPECT_EQ(football.lengthM, 105.0);
    EXPECT_EQ(football.minX, 0.0);
    EXPECT_EQ(football.minY, 0.0);

    // Small surfaces keep the 6 m floor; the far limit grows as 1 / aspect below 1.
    EXPECT_EQ(CameraLimits::forSurface(40, 20).minDistanceM, 6.0);
    EXPECT_NEAR(CameraLimits::forSurface(40, 20).maxDistanceM, 83.4756, 1e-4);
    // Half the width for the same height doubles the far limit: 210.7538 / 0.5 = 421.5076.
    EXPECT_NEAR(CameraLimits::forSurface(105, 68, 0.5).maxDistanceM, 421.5076, 1e-4);
    const CameraLimits wide = CameraLimits::forSurface(144, 70, 16.0 / 9, -22);
    EXPECT_DOUBLE_EQ(wide.minDistanceM, 18.225);
    EXPECT_NEAR(wide.maxDistanceM, 265.6507, 1e-4);
    EXPECT_EQ(wide.minY, -22.0);
}

// The 6 m floor must not hide a bad input. With std::max the operand order decides this:
// std::max(6.0, NaN) gives 6, std::max(NaN, 6.0) gives NaN.
TEST(CameraLimits, NaNInGivesNaNOut) {
    const CameraLimits limits = CameraLimits::forSurface(kNaN, 68);
    EXPECT_TRUE(std::isnan(limits.minDistanceM));
    EXPECT_TRUE(std::isnan(limits.maxDistanceM));
    EXPECT_TRUE(std::isnan(CameraLimits::forSurface(105, 68, kNaN).maxDistanceM));
}

TEST(OrbitCameraState, ClampedKeepsTheCameraInsideTheLimits) {
    const CameraLimits limits = CameraLimits::forSurface(105, 68);
    // Every field but the last is out of range: azimuth -30 wraps to 330, elevation 5 rises to 15,
    // distance 1000 drops to the far limit, and the look-at point (-3, 120) moves to (0, 105). The
    // field of view of 170 passes through, as the limits have no range for it.
    const OrbitCameraState wild{-30, 5, 1000, -3, 120, 170};
    const OrbitCameraState clamped = wild.clamped(limits);
    EXPECT_EQ(clamped.azimuthDeg, 330.0);
    EXPECT_EQ(clamped.elevationDeg, 15.0);
    EXPECT_EQ(clamped.distanceM, limits.maxDistanceM);
    EXPECT_EQ(clamped.lookAtX, 0.0);
    EXPECT_EQ(clamped.lookAtY, 105.0);
    EXPECT_EQ(clamped.fovYDeg, 170.0);
    EXPECT_EQ((OrbitCameraState{0, 90, 1, 30, -5}).clamped(limits).elevationDeg, 88.0);
    EXPECT_EQ((OrbitCameraState{0, 90, 1, 30, -5}).clamped(limits).distanceM, limits.minDistanceM);

    // A look-at point may sit behind end A by the limits' negative minimum y.
    const CameraLimits rugby = CameraLimits::forSurface(144, 70, 16.0 / 9, -22);
    EXPECT_EQ((OrbitCameraState{0, 40, 100, 35, -30}).clamped(rugby).lookAtY, -22.0);
    // The length is counted from the minimum y, not from 0, so the far end lies at -22 + 144 =
    // 122.
    EXPECT_EQ((OrbitCameraState{0, 40, 100, 35, 130}).clamped(rugby).lookAtY, 122.0);
}

// The result lies from 0 up to but not including 360. A plain std::fmod keeps the sign of its
// input and would leave -90 as it is, where 270 is wanted.
TEST(OrbitCameraState, AzimuthIsAFlooredRemainder) {
    const CameraLimits limits;
    for (const auto& [in, out] :
         {std::pair{-90.0, 270.0}, {450.0, 90.0}, {360.0, 0.0}, {-720.0, 0.0}, {359.5, 359.5}}) {
        EXPECT_EQ((OrbitCameraState{in, 40, 50, 30, 30}).clamped(limits).azimuthDeg, out) << in;
    }
    const double zero = (OrbitCameraState{-0.0, 40, 50, 30, 30}).clamped(limits).azimuthDeg;
    // The sign bit is read because -0.0 == 0.0, so an equality check would let a negative zero
    // through.
    EXPECT_FALSE(std::signbit(zero));
}

TEST(OrbitCameraState, EqualityAndHash) {
    const OrbitCameraState a{270, 28, 85, 34, 52.5};
    EXPECT_EQ(a.fovYDeg, 40.0);
    EXPECT_EQ(a, (OrbitCameraState{270, 28, 85, 34, 52.5, 40}));
    EXPECT_FALSE(a == (OrbitCameraState{270, 28, 85, 34, 52.5, 41}));
    // 0.0 and -0.0 compare equal, so the two states are equal and must hash alike; a hash over the
    // raw bytes would tell them apart and break lookups in unordered containers.
    EXPECT_EQ(std::hash<OrbitCameraState>{}({0, 0, 0, 0, 0, 40}),
              std::hash<OrbitCameraState>{}({-0.0, 0, 0, -0.0, 0, 40}));
    const std::unordered_set<OrbitCameraState> set = {a, a, {0, 88, 102, 34, 52.5}};
    EXPECT_EQ(set.size(), 2u);
    const OrbitCameraState nan{kNaN, 0, 0, 0, 0};
    // A state holding NaN is not equal to itself, so a set could never find it again.
    EXPECT_FALSE(nan == nan);
}

TEST(PitchCamera, ProjectsTheLookAtPointToTheViewCentre) {
    for (const OrbitCameraState& state :
         {OrbitCameraState{0, 88, 102, 34, 52.5}, OrbitCameraState{270, 28, 85, 34, 52.5},
          OrbitCameraState{215, 30, 48, 23.8, 10.5}}) {
        const PitchCamera camera(state, 16.0 / 9, 68, 105);
        const auto centre = camera.project(state.lookAtX, state.lookAtY, 0);
        ASSERT_TRUE(centre);
        // The view runs from 0 to 1 both ways, so its centre is (0.5, 0.5). The first state looks
        // down at 88 degrees, the steepest the limits allow.
        EXPECT_NEAR(centre->x, 0.5, 1e-12);
        EXPECT_NEAR(centre->y, 0.5, 1e-12);
    }
}

TEST(PitchCamera, OrientsTheViewAndRefusesPointsBehindTheEye) {
    // Eye beyond end A (azimuth 270) looking towards end B: end B is up the view, +x is to the right.
    const PitchCamera camera({270, 28, 85, 34, 52.5}, 16.0 / 9, 68, 105);
    EXPECT_NEAR(camera.eye().x, 34, 1e-9);
    // The distance splits into a ground part, 85 × cos 28° ≈ 75.05, and a height, 85 × sin 28° ≈
    // 39.9. Azimuth 270 points along -y, so the eye stands at y ≈ 52.5 - 75.05 = -22.55.
    EXPECT_NEAR(camera.eye().y, 52.5 - std::cos(28 * std::numbers::pi / 180) * 85, 1e-9);
    EXPECT_NEAR(camera.eye().z, std::sin(28 * std::numbers::pi / 180) * 85, 1e-9);
    // View y grows downwards, so a point higher in the view has the smaller value.
    EXPECT_LT(camera.project(34, 105, 0)->y, 0.5);
    EXPECT_GT(camera.project(68, 52.5, 0)->x, 0.5);
    // A point behind the eye gives nothing; one far off to the side gives a view x below 0.
    EXPECT_FALSE(camera.project(34, -200, 0));
    EXPECT_LT(camera.project(-200, 52.5, 0)->x, 0.0);
    const auto ndc = camera.viewProjection().transformPoint(68, 105, 0);
    // Normalised coordinates run from -1 to 1, and (x + 1) / 2 maps them to 0 to 1. The comparison
    // is exact, so project() has to give the very same result as viewProjection().
    EXPECT_EQ(camera.project(68, 105, 0)->x, (ndc->x + 1) / 2);
    EXPECT_EQ(camera.projection().elements,
              Mat4::perspective(40 * std::numbers::pi / 180, 16.0 / 9, 340).elements);
}

}  // namespace
}  // namespace corvane::geometry
