/*
 * Pins down the orbit camera state and the projection built from it. The state is read from and
 * written to JSON, copied with changes and panned within limits; `PitchCamera` then combines it
 * with a view aspect and the pitch size, here 68 by 105 m. Pitch points are given in metres or as
 * canonical fractions of width and length, and view points run from 0 to 1 with y growing
 * downwards. Several tests run a conversion and its inverse against each other, as with encoding
 * and decoding or projecting and casting back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/pitch_camera.h"
#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane::geometry {
namespace {

OrbitCameraState decoded(const std::string& text) {
    const auto json = json::parseOrdered(text);
    // The ASSERT macros return from a void function, so a helper with a result has to use EXPECT.
    // A camera that cannot be read comes back as a default state.
    EXPECT_TRUE(json.ok()) << text;
    const auto camera = OrbitCameraState::fromJson(*json);
    EXPECT_TRUE(camera.ok()) << camera.error();
    return camera.valueOr({});
}

TEST(OrbitCameraJson, WritesEveryKeyInOrderAsReals) {
    EXPECT_EQ(json::compact(OrbitCameraState{270, 28, 85, 34, 52.5}.toJson()),
              R"({"azimuth":270.0,"elevation":28.0,"distance":85.0,"lookAtX":34.0,"lookAtY":52.5,"fovY":40.0})");
}

TEST(OrbitCameraJson, ReadsNumbersAsTheyStand) {
    // Integers convert, a missing or null field of view reads as 40, other keys are ignored, and
    // nothing is clamped.
    EXPECT_EQ(decoded(R"({"azimuth":90,"elevation":5,"distance":1000,"lookAtX":-3,"lookAtY":120})"),
              (OrbitCameraState{90, 5, 1000, -3, 120, 40}));
    EXPECT_EQ(decoded(R"({"azimuth":1,"elevation":2,"distance":3,"lookAtX":4,"lookAtY":5,"fovY":null,"x":"y"})"),
              (OrbitCameraState{1, 2, 3, 4, 5, 40}));
    EXPECT_EQ(decoded(R"({"lookAtY":5,"lookAtX":4,"distance":3,"elevation":2,"azimuth":1,"fovY":170})"),
              (OrbitCameraState{1, 2, 3, 4, 5, 170}));
}

TEST(OrbitCameraJson, RoundTripsFiniteStates) {
    // These values expose lost digits: 0.1 + 0.2 is 0.30000000000000004, so a writer that
    // shortened it to 0.3 would fail the exact comparison.
    for (const OrbitCameraState& state : {OrbitCameraState{0.1 + 0.2, 1e-300, 123456789.125, -0.0, 52.5, 39.999999999999},
                                          OrbitCameraState{359.99999999999994, 88, 16, 68, 105, 1e21}}) {
        const auto back = OrbitCameraState::tryDecode(json::compact(state.toJson()));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, state);
    }
}

TEST(OrbitCameraJson, DamagedTextDecodesToNothing) {
    const std::optional<std::string_view> none;
    EXPECT_FALSE(OrbitCameraState::tryDecode(none));
    // The cases go from text that is no complete object to objects with one bad field. A required
    // field may be neither absent nor null, and a string or boolean is not converted to a number.
    for (const char* text : {"", "null", "[]", "{}", "{", "camera", "42",
                             R"({"azimuth":1,"elevation":2,"distance":3,"lookAtX":4})",
                             R"({"azimuth":1,"elevation":2,"distance":3,"lookAtX":4,"lookAtY":null})",
                             R"({"azimuth":"1","elevation":2,"distance":3,"lookAtX":4,"lookAtY":5})",
                             R"({"azimuth":true,"elevation":2,"distance":3,"lookAtX":4,"lookAtY":5})",
                             R"({"azimuth":1,"elevation":2,"distance":3,"lookAtX":4,"lookAtY":5,"fovY":"40"})"}) {
        EXPECT_FALSE(OrbitCameraState::tryDecode(std::string_view(text))) << text;
    }
    // The default of 40 stands in for a missing or null field of view, not for one of the wrong
    // type, which fails the whole camera.
    const auto fovAsText = json::parseOrdered(R"({"azimuth":1,"elevation":2,"distance":3,"lookAtX":4,"lookAtY":5,"fovY":"40"})");
    EXPECT_FALSE(OrbitCameraState::fromJson(*fovAsText).ok());
    EXPECT_EQ(OrbitCameraState::tryDecode(std::string_view(R"({"azimuth":0,"elevation":88,"distance":102,"lookAtX":34,"lookAtY":52.5})")),
              (OrbitCameraState{0, 88, 102, 34, 52.5}));
}

TEST(OrbitCameraState, CopyWithReplacesOnlyTheGivenFields) {
    const OrbitCameraState camera{270, 28, 85, 34, 52.5};
    EXPECT_EQ(camera.copyWith({}), camera);
    EXPECT_EQ(camera.copyWith({.elevationDeg = 5, .fovYDeg = 60}), (OrbitCameraState{270, 5, 85, 34, 52.5, 60}));
    EXPECT_EQ(camera.copyWith({.azimuthDeg = -30, .distanceM = 1, .lookAtX = -3, .lookAtY = 200}),
              (OrbitCameraState{-30, 28, 1, -3, 200, 40}));
}

TEST(OrbitCameraState, PansInTheCameraFrameThenClamps) {
    const CameraLimits limits;
    // Seen from beyond end A, forward is towards end B; seen from +x, the view's right is +y too.
    const OrbitCameraState fromEndA = OrbitCameraState{270, 28, 85, 34, 52.5}.panned(limits, 10, 0);
    EXPECT_NEAR(fromEndA.lookAtX, 34, 1e-9);
    EXPECT_NEAR(fromEndA.lookAtY, 62.5, 1e-9);
    // The last argument moves the look-at point to the view's right, the one before it forward.
    // From azimuth 0, right is +y, so 52.5 becomes 57.5.
    const OrbitCameraState fromSide = OrbitCameraState{0, 40, 60, 34, 52.5}.panned(limits, 0, 5);
    EXPECT_NEAR(fromSide.lookAtX, 34, 1e-9);
    EXPECT_NEAR(fromSide.lookAtY, 57.5, 1e-9);
    // Moving forward from +x goes towards −x; the result is clamped, azimuth included.
    const OrbitCameraState far = OrbitCameraState{-360, 95, 500, 34, 52.5, 33}.panned(limits, 100, 0);
    // Azimuth -360 becomes 0, elevation 95 becomes 88, distance 500 becomes 220, and x goes to 34
    // - 100 = -66 and is clamped to 0, while the field of view stays 33. Setting `lookAtY` to 0
    // takes the one field with rounding error out of the exact comparison; it is checked by itself
    // below.
    EXPECT_EQ(far.copyWith({.lookAtY = 0}), (OrbitCameraState{0, 88, 220, 0, 0, 33}));
    EXPECT_NEAR(far.lookAtY, 52.5, 1e-9);
}

TEST(PitchCameraProjection, MapsTheLookAtPointToTheViewCentre) {
    // The last state looks straight down, where the viewing direction is parallel to the vertical
    // and cannot by itself tell which way is up in the view.
    for (const OrbitCameraState& state : {OrbitCameraState{0, 88, 102, 34, 52.5}, OrbitCameraState{90, 38, 66, 34, 80.85},
                                          OrbitCameraState{35, 30, 48, 23.8, 94.5}, OrbitCameraState{0, 90, 50, 34, 52.5}}) {
        const PitchCamera camera(state, 16.0 / 9, 68, 105);
        const auto centre = camera.projectCanonical({state.lookAtX / 68, state.lookAtY / 105});
        ASSERT_TRUE(centre);
        EXPECT_NEAR(centre->x, 0.5, 1e-12);
        EXPECT_NEAR(centre->y, 0.5, 1e-12);
        EXPECT_NEAR(camera.viewDepth(state.lookAtX, state.lookAtY, 0), state.distanceM, 1e-9);
    }
}

TEST(PitchCameraProjection, OrientsEndsAndTouchlines) {
    struct Case {
        OrbitCameraState state;
        Point2 right;  // canonical point expected right of the centre
        Point2 left;
        Point2 up;  // canonical point expected above the centre
        Point2 down;
    };
    // Full field from +x: end B to the right, the far touchline (x = 0) up. Broadcast from beyond
    // end A: +x to the right, end B up. From beyond end B: the mirror image.
    const Case cases[] = {
        {{0, 88, 102, 34, 52.5}, {0.5, 1}, {0.5, 0}, {0, 0.5}, {1, 0.5}},
        {{270, 28, 85, 34, 52.5}, {1, 0.5}, {0, 0.5}, {0.5, 1}, {0.5, 0}},
        {{90, 60, 85, 34, 52.5}, {0, 0.5}, {1, 0.5}, {0.5, 0}, {0.5, 1}},
    };
    for (const Case& c : cases) {
        const PitchCamera camera(c.state, 16.0 / 9, 68, 105);
        EXPECT_GT(camera.projectCanonical(c.right)->x, 0.5) << c.state.azimuthDeg;
        EXPECT_LT(camera.projectCanonical(c.left)->x, 0.5) << c.state.azimuthDeg;
        // View y grows downwards, so a point above the centre has the smaller value.
        EXPECT_LT(camera.projectCanonical(c.up)->y, 0.5) << c.state.azimuthDeg;
        EXPECT_GT(camera.projectCanonical(c.down)->y, 0.5) << c.state.azimuthDeg;
    }
    // The full-field camera sees the whole pitch; a raised point moves up the view.
    const PitchCamera full({0, 88, 102, 34, 52.5}, 16.0 / 9, 68, 105);
    for (const Point2 corner : {Point2{0, 0}, Point2{1, 0}, Point2{1, 1}, Point2{0, 1}}) {
        const auto v = full.projectCanonical(corner);
        EXPECT_TRUE(v->x > 0 && v->x < 1 && v->y > 0 && v->y < 1) << corner;
    }
    const PitchCamera broadcast({270, 28, 85, 34, 52.5}, 16.0 / 9, 68, 105);
    // Canonical (0.5, 0.5) is the look-at point (34, 52.5), which on the grass projects to the
    // exact centre. Raised by 2 m, it must come out above that.
    EXPECT_LT(broadcast.projectCanonical({0.5, 0.5}, 2.0)->y, 0.5);
}

TEST(PitchCameraProjection, DepthAndClipCoordinatesAgree) {
    const PitchCamera camera({270, 28, 85, 34, 52.5}, 16.0 / 9, 68, 105);
    const ClipPoint clip = camera.clipOf(10, 80, 2);
    EXPECT_EQ(clip.w, camera.viewDepth(10, 80, 2));
    // Dividing by w gives -1 to 1 across the view, which is mapped to 0 to 1. The sign of y is
    // turned over, so clip y / w = 1 is the top edge, view y 0.
    EXPECT_NEAR(camera.project(10, 80, 2)->x, (clip.x / clip.w + 1) / 2, 1e-15);
    EXPECT_NEAR(camera.project(10, 80, 2)->y, (1 - clip.y / clip.w) / 2, 1e-15);
    // Behind the eye the depth is negative and nothing projects.
    EXPECT_LT(camera.viewDepth(34, -100, 0), 0);
    EXPECT_FALSE(camera.project(34, -100, 0));
    // At the eye itself the depth is zero, and dividing by it would give no usable view point.
    EXPECT_FALSE(camera.project(camera.eye().x, camera.eye().y, camera.eye().z));
}

TEST(PitchCameraRays, CastViewPointsBackOntoTheGrass) {
    for (const OrbitCameraState& state : {OrbitCameraState{270, 28, 85, 34, 52.5}, OrbitCameraState{215, 30, 48, 23.8, 10.5},
                                          OrbitCameraState{0, 90, 50, 34, 52.5}}) {
        const PitchCamera camera(state, 4.0 / 3, 68, 105);
        for (const Point2 p : {Point2{0.5, 0.5}, Point2{0.1, 0.2}, Point2{0.9, 0.05}, Point2{0.3, 0.7}}) {
            const auto view = camera.projectCanonical(p);
            ASSERT_TRUE(view);
            const auto back = camera.canonicalOnPlane(*view);
            ASSERT_TRUE(back) << p;
            EXPECT_NEAR(back->x, p.x, 1e-9) << p;
            EXPECT_NEAR(back->y, p.y, 1e-9) << p;
        }
    }
    // The full view's left edge lies beyond end A: grass off the pitch is not clamped.
    const PitchCamera full({0, 88, 102, 34, 52.5}, 16.0 / 9, 68, 105);
    // Half the view is 102 tan 20° = 37.1 m high and 16/9 of that, 66 m, wide. The left edge lies
    // near y = 52.5 - 66 = -13.5 m, about -0.13 in canonical terms.
    EXPECT_LT(full.canonicalOnPlane({0, 0.5})->y, 0);
    // A low camera sees sky at the top of its view; NaN gives nothing.
    const PitchCamera low({270, 15, 85, 34, 52.5}, 16.0 / 9, 68, 105);
    // The view's axis points 15 degrees down and its top edge lies 20 degrees above the axis, so
    // this ray rises 5 degrees and never meets the grass. The bottom edge points 35 degrees down
    // and does.
    EXPECT_FALSE(low.canonicalOnPlane({0.5, 0}));
    EXPECT_TRUE(low.canonicalOnPlane({0.5, 1}));
    EXPECT_FALSE(low.canonicalOnPlane({std::nan(""), 0.5}));
}

}  // namespace
}  // namespace corvane::geometry
