/*
 * Tests the calculations behind a camera editor: the presets of a sport, the undo history, single
 * steps of one value, and moving the camera by a point on the grass. They share one camera value,
 * written in braces as azimuth, elevation, distance, look-at x, look-at y and field of view.
 * Angles are in degrees and lengths in metres, with x across the pitch and y along it. Only the
 * history keeps state, a current camera between an undo and a redo stack; the other functions
 * return their result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometry/camera_limits.h"
#include "core/mapping/built_in_field_views.h"
#include "features/field_views/domain/camera_angle_adjustment.h"
#include "features/field_views/domain/camera_editor_preset.h"
#include "features/field_views/domain/camera_view_history.h"
#include "features/field_views/domain/orbit_camera_placement.h"

namespace corvane::field_views {
namespace {

using geometry::OrbitCameraState;

// Takes the last three characters of a built-in view id. They must belong to an existing view,
// since the result is dereferenced at once.
const OrbitCameraState& builtInCamera(const char* lastDigits) {
    return mapping::BuiltInFieldViews::byId(std::string("00000000-0000-4000-8000-000000000") + lastDigits)
        ->camera;
}

// Computed angles and lengths may differ in the last bits of a double, hence the tolerance; the
// field of view is compared exactly.
void expectCamera(const OrbitCameraState& actual, const OrbitCameraState& expected) {
    EXPECT_NEAR(actual.azimuthDeg, expected.azimuthDeg, 1e-9);
    EXPECT_NEAR(actual.elevationDeg, expected.elevationDeg, 1e-9);
    EXPECT_NEAR(actual.distanceM, expected.distanceM, 1e-9);
    EXPECT_NEAR(actual.lookAtX, expected.lookAtX, 1e-9);
    EXPECT_NEAR(actual.lookAtY, expected.lookAtY, 1e-9);
    EXPECT_EQ(actual.fovYDeg, expected.fovYDeg);
}

TEST(CameraEditorPreset, PicksBuiltInViewsAndComputesTheRest) {
    using enum CameraEditorPresetId;
    struct Case {
        const char* sport;
        std::vector<OrbitCameraState> cameras;
    };
    // On the 68 by 105 pitch used for the unknown sport, a camera aimed at the centre looks at 34
    // and 52.5, half of each side. Its two end views mirror each other: their look-at values 8.4
    // and 96.6 add up to 105, and their azimuths are half a turn apart.
    const Case cases[] = {
        {"football",
         {builtInCamera("006"), builtInCamera("00b"), builtInCamera("009"), builtInCamera("00a"),
          builtInCamera("001")}},
        {"futsal",
         {builtInCamera("103"),
          {0, 32, 32, 2.4, 20, 40},
          {90, 70, 28, 10, 10, 40},
          {0, 22, 24, 10, 36.8, 40},
          builtInCamera("101")}},
        // No built-in view carries this id, so every camera is computed over football's pitch.
        {"curling",
         {{270, 28, 84, 34, 52.5, 40},
          {0, 32, 77.7, 8.16, 52.5, 40},
          {180, 22, 37.8, 34, 8.4, 40},
          {0, 22, 37.8, 34, 96.6, 40},
          {0, 88, 101.85, 34, 52.5, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sport);
        const auto presets = CameraEditorPreset::forSport(c.sport);
        // One index links preset, id and expected camera, so the order in which forSport returns
        // them is checked as well.
        const CameraEditorPresetId order[] = {broadcast, sideline, endA, endB, top};
        for (std::size_t i = 0; i < presets.size(); ++i) {
            EXPECT_EQ(presets[i].id, order[i]);
            expectCamera(presets[i].camera, c.cameras[i]);
        }
    }
}

TEST(CameraEditorPreset, MatchingNeedsAllSixFields) {
    const auto presets = CameraEditorPreset::forSport("football");
    EXPECT_EQ(CameraEditorPreset::matching(builtInCamera("009"), presets), CameraEditorPresetId::endA);
    EXPECT_EQ(CameraEditorPreset::matching(builtInCamera("009").copyWith({.fovYDeg = 41}), presets),
              std::nullopt);
    // View 002 is a built-in camera too, but not one of the five presets, so it has no match.
    EXPECT_EQ(CameraEditorPreset::matching(builtInCamera("002"), presets), std::nullopt);
}

TEST(CameraViewHistory, UndoRedoAndDrags) {
    const OrbitCameraState a{0, 30, 80, 34, 52.5, 40};
    const OrbitCameraState b = a.copyWith({.azimuthDeg = 10});
    const OrbitCameraState c = a.copyWith({.azimuthDeg = 20});
    const OrbitCameraState d = a.copyWith({.azimuthDeg = 30});
    using Stack = std::vector<OrbitCameraState>;

    CameraViewHistory history(a);
    // With nothing to undo, the current camera is returned, so the result can be used without
    // asking canUndo first.
    EXPECT_EQ(history.undo(), a);
    EXPECT_FALSE(history.canUndo());

    // Committing the camera already shown adds no step; otherwise the next undo would change
    // nothing.
    history.commit(a);
    EXPECT_TRUE(history.undoStack().empty());
    history.commit(b);
    history.commit(c);
    EXPECT_EQ(history.undoStack(), (Stack{a, b}));
    EXPECT_EQ(history.undo(), b);
    EXPECT_EQ(history.redoStack(), (Stack{c}));
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(history.redo(), c);
    // The redo stack is empty by now, so the second redo returns the current camera as well.
    EXPECT_EQ(history.redo(), c);
    EXPECT_EQ(history.undo(), b);

    // A commit after an undo forgets what could be redone.
    history.commit(d);
    // The last undo left b current and a on the stack. Committing d pushes b, which gives a, b
    // again.
    EXPECT_EQ(history.undoStack(), (Stack{a, b}));
    EXPECT_TRUE(history.redoStack().empty());

    // A drag moves `current` live and records its start once, at the end.
    history.replace(a);
    history.replace(c);
    EXPECT_EQ(history.undoStack(), (Stack{a, b}));
    // The argument is the start of the drag. replace has already moved the current camera to c, so
    // d goes on the undo stack and the positions in between do not.
    history.commitFrom(d);
    EXPECT_EQ(history.current(), c);
    EXPECT_EQ(history.undoStack(), (Stack{a, b, d}));
    // A drag that ended where it started records nothing.
    history.commitFrom(c);
    EXPECT_EQ(history.undoStack(), (Stack{a, b, d}));

    // Restoring sets a new starting point: both stacks are emptied, so no undo leads back to
    // before it.
    history.restore(b);
    EXPECT_EQ(history.current(), b);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

TEST(CameraAngleAdjustment, StepsOneValue) {
    struct Wrap {
        double in;
        double out;
    };
    for (const Wrap w :
         {Wrap{-30, 330}, Wrap{350 + 15, 5}, Wrap{720, 0}, Wrap{-720.5, 359.5}, Wrap{359.5, 359.5}}) {
        // A negative remainder needs one more full turn: -720.5 leaves -0.5 after two turns and
        // becomes 359.5. A whole multiple such as 720 gives 0, not 360.
        EXPECT_DOUBLE_EQ(CameraAngleAdjustment::wrapAzimuth(w.in), w.out) << w.in;
    }
    const OrbitCameraState camera{350, 86, 215, 34, 52.5, 40};
    EXPECT_EQ(CameraAngleAdjustment::byAzimuth(camera, 15), camera.copyWith({.azimuthDeg = 5}));
    // Elevation and distance are not clamped here: the caller clamps to the sport's limits.
    EXPECT_EQ(CameraAngleAdjustment::byElevation(camera, 3), camera.copyWith({.elevationDeg = 89}));
    EXPECT_EQ(CameraAngleAdjustment::byDistance(camera, 8), camera.copyWith({.distanceM = 223}));
}

TEST(OrbitCameraPlacement, MovesTheEyeOrTheLookAtOnTheGrass) {
    // The distance of the eye from the look-at on the grass, divided by the cosine of the
    // elevation, gives the camera distance. The first eye is 10 m away across the pitch, so 10 /
    // 0.08 = 125 m at azimuth 0.
    const OrbitCameraState steep{270, 88, 100, 34, 52.5, 40};
    // The cosine of 88 degrees is floored at 0.08.
    expectCamera(OrbitCameraPlacement::withEyeOnGrass(steep, 105, 68, 44, 52.5), {0, 88, 125, 34, 52.5, 40});
    // 30 m / 0.08 is held at 220 m, which the limits of the 68 × 105 pitch bring down further.
    const OrbitCameraState far = OrbitCameraPlacement::withEyeOnGrass(steep, 105, 68, 34, 22.5);
    // This eye lies 30 m towards smaller y, which is azimuth 270. The division alone would give
    // 375 m, so both upper bounds take effect in turn.
    EXPECT_EQ(far.distanceM, geometry::CameraLimits::forSurface(105, 68).maxDistanceM);
    EXPECT_NEAR(far.distanceM, 210.75, 0.005);
    EXPECT_EQ(far.azimuthDeg, 270);
    const OrbitCameraState low{0, 30, 50, 34, 52.5, 40};
    const OrbitCameraState beyondEndB = OrbitCameraPlacement::withEyeOnGrass(low, 105, 68, 34, 52.5 + 30);
    // 30 m towards larger y is azimuth 90. The cosine of 30 degrees is well above the floor, so
    // the plain division applies: 30 / 0.866 is about 34.64 m.
    EXPECT_NEAR(beyondEndB.azimuthDeg, 90, 1e-12);
    EXPECT_NEAR(beyondEndB.distanceM, 30 / std::cos(30 * 3.14159265358979323846 / 180), 1e-9);

    expectCamera(OrbitCameraPlacement::withLookAt(low, 105, 68, 80, -5), {0, 30, 50, 68, 0, 40});
    // Reversing adds half a turn and wraps, so 270 gives 90 and 300 gives 120. The other fields
    // pass through even when out of range, as the second camera shows; nothing is clamped here.
    EXPECT_EQ(OrbitCameraPlacement::reversed(steep).azimuthDeg, 90);
    EXPECT_EQ(OrbitCameraPlacement::reversed({300, 100, 500, -9, 400, 40}),
              (OrbitCameraState{120, 100, 500, -9, 400, 40}));
}

}  // namespace
}  // namespace corvane::field_views
