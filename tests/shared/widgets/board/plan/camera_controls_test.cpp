/*
 * Checks how stick, slider, finger, wheel and trackpad input becomes an orbit camera. The stick
 * functions keep no state: a camera and its limits go in and a new camera comes out. The gesture
 * tracker does keep state, so its tests feed it events in order through a fixture that holds the
 * current camera and hands it back when a gesture begins or ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/sports/sport_camera.h"
#include "shared/widgets/board/plan/camera_gestures.h"
#include "shared/widgets/board/plan/camera_sticks.h"

namespace corvane::board {
namespace {

using geometry::CameraLimits;
using geometry::OrbitCameraState;
using geometry::Point2;
namespace sticks = CameraSticks;

// In order: azimuth, elevation, distance, look-at x and y, and the vertical field of view.
const OrbitCameraState kCamera{90, 40, 60, 34, 52.5, 40};

TEST(CameraSticks, KnobsStopAtTheirTravel) {
    EXPECT_EQ(sticks::clampedStick({100, 0}), (Point2{40, 0}));
    EXPECT_EQ(sticks::clampedStick({30, 0}), (Point2{30, 0}));
    // The pull is 100 long and is cut to 40 along its own direction, so both parts shrink by 0.4;
    // limiting each axis alone would bend the direction.
    const Point2 diagonal = sticks::clampedStick({60, -80});
    EXPECT_NEAR(diagonal.x, 24, 1e-12);
    EXPECT_NEAR(diagonal.y, -32, 1e-12);
}

TEST(CameraSticks, NudgesPerTickAtFullDeflection) {
    const CameraLimits limits;
    const OrbitCameraState right = sticks::nudgeOrbit(kCamera, limits, {40, 0});
    EXPECT_DOUBLE_EQ(right.azimuthDeg, 91.8);
    EXPECT_DOUBLE_EQ(right.elevationDeg, 40);
    EXPECT_DOUBLE_EQ(sticks::nudgeOrbit(kCamera, limits, {0, -40}).elevationDeg, 40.9) << "knob up raises";
    // 359.5 + 1.8 is 361.3, which wraps round to 1.3.
    EXPECT_NEAR(sticks::nudgeOrbit(kCamera.copyWith({.azimuthDeg = 359.5}), limits, {40, 0}).azimuthDeg, 1.3,
                1e-9);
    EXPECT_DOUBLE_EQ(
        sticks::nudgeOrbit(kCamera.copyWith({.elevationDeg = 88}), limits, {0, -40}).elevationDeg, 88);
    // A full step down is 0.9, which would reach 14.3, so the lower limit of 15 takes over.
    EXPECT_DOUBLE_EQ(
        sticks::nudgeOrbit(kCamera.copyWith({.elevationDeg = 15.2}), limits, {0, 40}).elevationDeg, 15);
    // Azimuth 90 puts the eye beyond end B: away from the viewer is towards end A.
    const OrbitCameraState away = sticks::nudgePan(kCamera, limits, {0, -40});
    EXPECT_NEAR(away.lookAtY, 52.5 - 0.55, 1e-9);
    EXPECT_NEAR(away.lookAtX, 34, 1e-9);
    // A step of 0.55 m from 0.2 would end at -0.35, beyond the edge.
    const OrbitCameraState atEdge = sticks::nudgePan(kCamera.copyWith({.lookAtY = 0.2}), limits, {0, -40});
    EXPECT_DOUBLE_EQ(atEdge.lookAtY, 0.0) << "stopped at the look-at bounds";
    EXPECT_EQ(sticks::nudgePan(kCamera, limits, {0, 0}), kCamera.clamped(limits)) << "at rest it only clamps";
}

TEST(CameraSticks, TheSliderShowsTheDistanceWithinTheLimits) {
    const CameraLimits limits;
    EXPECT_DOUBLE_EQ(sticks::sliderValue(kCamera.copyWith({.distanceM = 500}), limits), limits.maxDistanceM);
    EXPECT_DOUBLE_EQ(sticks::sliderValue(kCamera.copyWith({.distanceM = 2}), limits), limits.minDistanceM);
    EXPECT_DOUBLE_EQ(sticks::zoomed(kCamera, limits, 1000).distanceM, limits.maxDistanceM);
    EXPECT_DOUBLE_EQ(sticks::zoomed(kCamera, limits, 80).distanceM, 80);
}

class GestureTest : public ::testing::Test {
protected:
    CameraLimits limits;
    // The view's span in pixels, which sets the scale of drags: 500 px make half a turn, so 50 px
    // make 18 degrees.
    PitchCameraGestureTracker tracker{500};
    OrbitCameraState current = kCamera;

    // The owner takes every camera it is handed, as the board does.
    CameraGestureOutput apply(CameraGestureOutput output) {
        // An output without a camera means that nothing changed, and the one held has to stay.
        if (output.camera) {
            current = *output.camera;
        }
        return output;
    }
    // Touching and lifting pass the current camera because a gesture may start from it. A move
    // does not: the tracker works from what it kept at the start.
    CameraGestureOutput down(int id, Point2 p) { return apply(tracker.pointerDown(id, p, current, limits)); }
    CameraGestureOutput move(int id, Point2 p) { return apply(tracker.pointerMove(id, p, limits)); }
    CameraGestureOutput up(int id) { return apply(tracker.pointerUp(id, current)); }
};

TEST_F(GestureTest, OneFingerOrbitsHalfATurnPerSpan) {
    EXPECT_TRUE(down(1, {100, 100}).interactionStarted);
    move(1, {225, 100});
    move(1, {350, 150});
    EXPECT_DOUBLE_EQ(current.azimuthDeg, 180.0) << "250 px of a 500 px span is 90 degrees";
    EXPECT_DOUBLE_EQ(current.elevationDeg, 40 + 18.0) << "dragging down raises the camera";
    EXPECT_TRUE(up(1).interactionEnded);
    EXPECT_TRUE(tracker.idle());
}

TEST_F(GestureTest, TwoFingersPinchTwistAndPanFromTheCameraAtTheSecondTouch) {
    down(1, {100, 100});
    move(1, {150, 100});  // orbit first: +18 degrees
    const OrbitCameraState atSecond = current;
    down(2, {250, 100});  // span 100
    move(2, {350, 100});  // span 200, focal moved 50 px right
    EXPECT_NEAR(current.distanceM, atSecond.distanceM / 2, 1e-9) << "a doubled span halves the distance";
    EXPECT_NEAR(current.azimuthDeg, atSecond.azimuthDeg, 1e-9);
    // A twist of the pair by 90 degrees about the first finger.
    move(2, {150, 300});
    // The second finger goes from right of the first to straight below it, a quarter turn on a
    // screen whose y points down.
    EXPECT_NEAR(current.azimuthDeg, atSecond.azimuthDeg + 90, 1e-9);
    // A third finger only joins; lifting it leaves two and does not restart either.
    const OrbitCameraState beforeThird = current;
    down(3, {400, 400});
    up(3);
    EXPECT_EQ(current, beforeThird);
    EXPECT_EQ(tracker.pointerCount(), 2u);
    // Lifting one of two restarts the orbit from the camera now held.
    up(2);
    const OrbitCameraState atOne = current;
    move(1, {150 + 50, 100});
    EXPECT_NEAR(current.azimuthDeg, std::fmod(atOne.azimuthDeg + 18, 360), 1e-9);
    EXPECT_NEAR(current.distanceM, atOne.distanceM, 1e-9);
}

TEST_F(GestureTest, APinchTheLimitsStopAndFingersTooCloseToMeasure) {
    down(1, {100, 100});
    down(2, {100.5, 100});  // half a pixel apart
    const OrbitCameraState before = current;
    // At under a pixel apart, a tiny movement would multiply the span, so no zoom is worked out
    // from it.
    EXPECT_FALSE(move(2, {100.8, 100}).camera) << "no change until they part";
    EXPECT_EQ(current, before);
    move(2, {110, 100});  // now measured from a 10 px span
    move(2, {200, 100});  // ten times the span
    // Ten times the span would bring 60 m down to 6 m, and the lower limit stops it before that.
    EXPECT_DOUBLE_EQ(current.distanceM, limits.minDistanceM);
}

TEST_F(GestureTest, PanMetresPerPixelFollowTheStartDistanceAndLens) {
    current = OrbitCameraState{90, 40, 50, 34, 52.5, 40};
    down(1, {100, 100});
    down(2, {200, 100});
    move(1, {100, 0});
    // After the first move alone the pair is 141 px apart and turned by 45 degrees. This move
    // undoes both, which leaves a pure pan because readings are taken from the start of the pinch.
    move(2, {200, 0});  // the focal point moved 100 px up
    // The view at 50 m is 36.4 m high and spread over 500 px, about 0.073 m a pixel. The 100 px
    // drag is then some 7.28 m.
    const double m = 2 * 50 * std::tan(20.0 * std::numbers::pi / 180) / 500;
    EXPECT_NEAR(m * 500, 36.4, 0.05);
    // 100 px up is forward, away from the viewer (towards end A from beyond end B).
    EXPECT_NEAR(current.lookAtY, 52.5 - 100 * m, 1e-6);
}

TEST_F(GestureTest, TheWheelZoomsOnlyWhenNothingElseRuns) {
    const auto wheeled = tracker.wheel(100, current, limits);
    ASSERT_TRUE(wheeled);
    // The zoom multiplies the distance, so scrolling 100 one way and 100 back returns to the same
    // place, short of the limits.
    EXPECT_NEAR(wheeled->distanceM / current.distanceM, std::exp(0.08), 1e-12) << "about 8.3 % farther";
    down(1, {10, 10});
    EXPECT_FALSE(tracker.wheel(100, current, limits)) << "not during a drag";
}

TEST_F(GestureTest, ATrackpadGestureStartsOnlyFromIdleAndShutsOutItsTouches) {
    down(1, {10, 10});
    EXPECT_FALSE(tracker.panZoomStart(current).interactionStarted);
    up(1);
    EXPECT_TRUE(tracker.panZoomStart(current).interactionStarted);
    const OrbitCameraState start = current;
    down(7, {50, 50});
    // The turn is given in radians and the camera holds degrees, so half of pi has to come out as
    // 90. The scale of 2 acts like a doubled finger span.
    const auto updated = apply(tracker.panZoomUpdate({0, 0}, 2.0, std::numbers::pi / 2, limits));
    ASSERT_TRUE(updated.camera);
    EXPECT_NEAR(current.distanceM, start.distanceM / 2, 1e-9);
    EXPECT_NEAR(current.azimuthDeg, start.azimuthDeg + 90, 1e-9);
    EXPECT_DOUBLE_EQ(current.elevationDeg, start.elevationDeg);
    EXPECT_FALSE(tracker.wheel(100, current, limits));
    EXPECT_TRUE(tracker.panZoomEnd().interactionEnded);
    // The touch begun during the gesture was never registered.
    EXPECT_FALSE(move(7, {80, 80}).camera);
    EXPECT_EQ(tracker.pointerCount(), 0u);
}

}  // namespace
}  // namespace corvane::board
