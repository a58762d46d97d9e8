/*
 * Checks the geometry of the camera minimap and of the look-at marker with hand-computed numbers.
 * `MinimapMapper` turns pitch metres into box pixels and back, with the pitch's length running
 * across the box; the handle, drag and plan functions all build on that mapping. The marker tests
 * are separate and project the look-at point into a full-size view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/sports/sport_camera.h"
#include "features/field_views/presentation/rules/minimap_mapper.h"

namespace corvane::field_views {
namespace {

using geometry::OrbitCameraState;
using geometry::Point2;

const MinimapMapper kFootball({244.0, 96.0}, 68.0, 105.0);

// The 96-pixel height less 6 above and below leaves 84. That height stands for the 68 m width and
// its margins, so the length takes 84 × 105 / 68 = 129.7 pixels, centred at (244 − 129.7) / 2 =
// 57.1. The pitch itself is 1 / 1.56 of this: 83.1 by 53.8.
TEST(MinimapMapper, AFootballPitchInA244By96BoxIsLimitedByHeight) {
    const auto world = kFootball.world();
    EXPECT_NEAR(world.width, 84.0 * 105.0 / 68.0, 1e-9);
    EXPECT_NEAR(world.width, 129.7, 0.05);
    EXPECT_EQ(world.height, 84.0);
    EXPECT_NEAR(world.left, 57.1, 0.05);
    EXPECT_EQ(world.top, 6.0);
    const auto field = kFootball.field();
    EXPECT_NEAR(field.width, 83.1, 0.05);
    EXPECT_NEAR(field.height, 53.8, 0.05);
    // End A on the left, touchline x = 0 at the top.
    EXPECT_LT(kFootball.toScreen(34.0, 0.0).x, kFootball.toScreen(34.0, 105.0).x);
    EXPECT_LT(kFootball.toScreen(0.0, 52.5).y, kFootball.toScreen(68.0, 52.5).y);
}

// The mapped world reaches 0.28 of the pitch beyond each edge, so (-10, 120) still lies inside it
// and survives the round trip.
TEST(MinimapMapper, ToWorldUndoesToScreenAndLandsOutsidePointsOnTheEdge) {
    for (const Point2 pitch :
         {Point2{0.0, 0.0}, Point2{68.0, 105.0}, Point2{-10.0, 120.0}, Point2{34.0, 52.5}}) {
        const Point2 box = kFootball.toScreen(pitch.x, pitch.y);
        const Point2 back = kFootball.toWorld(box);
        EXPECT_NEAR(back.x, pitch.x, 1e-9);
        EXPECT_NEAR(back.y, pitch.y, 1e-9);
    }
    // The axes are swapped: the box's x of -500 limits the pitch's y to -0.28 × 105, and the box's
    // y of 1000 limits its x to 1.28 × 68.
    const Point2 far = kFootball.toWorld({-500.0, 1000.0});
    EXPECT_NEAR(far.x, 1.28 * 68.0, 1e-9);
    EXPECT_NEAR(far.y, -0.28 * 105.0, 1e-9);
}

TEST(MinimapMapper, AHandleIsTakenWithinItsRadiusTheNearerWinningAndTheCameraOnATie) {
    // A camera whose eye stands 48 box pixels right of its target, on the box's horizontal through it.
    const OrbitCameraState camera{90.0, 0.0, 0.0, 34.0, 40.0, 40.0};
    // About 163.8 m across 129.7 pixels, or 1.26 m a pixel, so 48 pixels make a distance of some
    // 60.6 m. At elevation 0 the whole distance lies along the ground.
    const double metresPerPixel = 1.56 * 105.0 / kFootball.world().width;
    const OrbitCameraState placed = camera.copyWith({.distanceM = 48.0 * metresPerPixel});
    const Point2 target = kFootball.toScreen(34.0, 40.0);
    const struct {
        const char* name;
        Point2 press;
        std::optional<CameraMinimapHandle> handle;
    } cases[] = {
        {"30 from the target, 18 from the eye", target + Point2{30.0, 0.0}, CameraMinimapHandle::camera},
        {"24 from each: a tie", target + Point2{24.0, 0.0}, CameraMinimapHandle::camera},
        {"10 from the target", target + Point2{10.0, 0.0}, CameraMinimapHandle::target},
        {"on the target", target, CameraMinimapHandle::target},
        {"far from both", target + Point2{-80.0, 0.0}, std::nullopt},
        {"40 from the eye only", target + Point2{88.0, 0.0}, CameraMinimapHandle::camera},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(minimapHandleAt(kFootball, placed, c.press), c.handle);
    }
}

TEST(MinimapMapper, DragsKeepTheLookAtOnThePitchAndTheEyeAtLeastTheLeastDistanceAway) {
    const OrbitCameraState camera{270.0, 28.0, 85.0, 34.0, 52.5, 40.0};
    // The box's corner maps to a point in the margin, outside the pitch, and the look-at is then
    // held at the pitch's own corner.
    const OrbitCameraState target = minimapDrag(kFootball, camera, CameraMinimapHandle::target, {0.0, 0.0});
    EXPECT_EQ(target.lookAtX, 0.0);
    EXPECT_EQ(target.lookAtY, 0.0);
    EXPECT_EQ(target.azimuthDeg, camera.azimuthDeg);

    const Point2 onLookAt = kFootball.toScreen(camera.lookAtX, camera.lookAtY);
    // Dropping the eye on the look-at asks for a distance of zero; 16 is the least it becomes.
    const OrbitCameraState eye = minimapDrag(kFootball, camera, CameraMinimapHandle::camera, onLookAt);
    EXPECT_EQ(eye.distanceM, 16.0);
    EXPECT_EQ(eye.lookAtX, camera.lookAtX);
    EXPECT_EQ(eye.lookAtY, camera.lookAtY);
}

// At elevation 88 the eye is 20 × cos 88° = 0.7 m from the target on the ground, about half a
// pixel, so 1.6 times that falls below the least length of 0.4 × 53.8 = 21.5 pixels. At elevation
// 28 the same rule gives about 95 pixels and the factor of 1.6 decides.
TEST(MinimapMapper, TheWedgeKeepsItsLeastLengthWhenTheEyeStandsOverTheTarget) {
    const OrbitCameraState steep{0.0, 88.0, 20.0, 34.0, 52.5, 40.0};
    const MinimapPlan plan = minimapPlan(kFootball, steep);
    const double shorter = std::min(plan.field.width, plan.field.height);
    EXPECT_NEAR(plan.wedge[1].distanceTo(plan.eye), 0.4 * shorter, 1e-9);
    EXPECT_NEAR(plan.wedge[2].distanceTo(plan.eye), 0.4 * shorter, 1e-9);
    EXPECT_NEAR(plan.centreCircleRadius, 0.16 * shorter, 1e-12);

    const OrbitCameraState broadcast{270.0, 28.0, 85.0, 34.0, 52.5, 40.0};
    const MinimapPlan wide = minimapPlan(kFootball, broadcast);
    EXPECT_NEAR(wide.wedge[1].distanceTo(wide.eye), 1.6 * wide.eye.distanceTo(wide.target), 1e-9);
    // Azimuth 270 puts the eye beyond end A, on the left of the box.
    EXPECT_LT(wide.eye.x, wide.field.left);
}

TEST(CameraLookAtMarker, SitsOnTheProjectedLookAtOrNowhereBehindTheCamera) {
    const OrbitCameraState camera{270.0, 28.0, 85.0, 34.0, 52.5, 40.0};
    const auto centre = lookAtMarkerCenter(camera, "football", {1600.0, 900.0});
    ASSERT_TRUE(centre);
    // The look-at point is the camera's aim: the middle of the view.
    EXPECT_NEAR(centre->x, 800.0, 1e-6);
    EXPECT_NEAR(centre->y, 450.0, 1e-6);
    // A view without width has no middle to project to, so there is no marker.
    EXPECT_FALSE(lookAtMarkerCenter(camera, "football", {0.0, 900.0}));
    // The board draws the camera clamped onto the pitch; a look-at far beyond end A is then behind it.
    EXPECT_FALSE(lookAtMarkerCenter(camera.copyWith({.lookAtY = -500.0}), "football", {1600.0, 900.0}));
}

}  // namespace
}  // namespace corvane::field_views
