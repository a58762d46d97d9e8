/*
 * Exercises the camera angle editor: previews, gestures and presets change the shown camera, which
 * is compared with a baseline taken from the stored row. Saving goes through one of two ports, an
 * update of the user's own view or a new preset when the view is built in. Leaving, reverting and
 * reloading all depend on whether the shown camera differs from the baseline. Tests take a
 * snapshot of the stored state before an action and compare it afterwards to prove that a refused
 * write left nothing behind.
 */
#include <gtest/gtest.h>

#include "core/sports/built_in_field_views.h"
#include "tests/features/field_views/presentation/screen_fixture.h"

namespace corvane::field_views::testing {
namespace {

using geometry::OrbitCameraState;

class CameraViewEditorTest : public FieldViewScreensTest {
protected:
    // The row must exist and hold a readable camera, since the decoded value is dereferenced
    // unchecked. The stored camera becomes the baseline, and the optional initial one is what the
    // editor shows first.
    std::unique_ptr<CameraViewEditorController> editor(
        const std::string& viewId, std::optional<OrbitCameraState> initial = std::nullopt) {
        const db::FieldView row = view(viewId);
        // Two write paths: the first updates the row with the given id and takes an optional new
        // name, the second stores a camera as a new view.
        CameraViewEditorController::Ports ports{
            screenPorts(),
            [this](OrbitCameraState c, std::string id, std::optional<std::string> name) {
                return repository->updateCamera(c, std::move(id), std::move(name));
            },
            [this](OrbitCameraState c, std::string name) {
                return repository->saveCameraPreset(c, std::move(name));
            }};
        return std::make_unique<CameraViewEditorController>(
            std::move(ports), row, *OrbitCameraState::tryDecode(row.cameraConfig), initial);
    }
    // Stores a custom view and returns its id. The values are azimuth 200, elevation 30, distance
    // 70, a look-at point of (34, 50) and a field of view of 40. The role must still permit
    // writing when this runs.
    std::string ownView() {
        return await(repository->saveCameraPreset({200.0, 30.0, 70.0, 34.0, 50.0, 40.0}, "Stand")).id;
    }
};

TEST_F(CameraViewEditorTest, SavingABuiltInViewMakesACustomCopyAndOpensItsEditor) {
    const StoredState before = stored();
    auto controller = editor(kBroadcast);
    EXPECT_EQ(controller->title(), "Broadcast");
    controller->preview(controller->camera().copyWith({.azimuthDeg = 250.0}));
    EXPECT_TRUE(await(controller->save()));

    const db::FieldView builtIn = view(kBroadcast);
    // Finds the same id in the earlier snapshot and compares whole rows, so a change to any field
    // of the built-in view would show.
    EXPECT_EQ(
        builtIn,
        before.views[std::distance(before.views.begin(),
                                   std::find_if(before.views.begin(), before.views.end(),
                                                [](const db::FieldView& v) { return v.id == kBroadcast; }))]);
    ASSERT_EQ(navigations.size(), 1U);
    // The new id is read from the navigation: what follows "/field-views/" in the location names
    // the copy.
    const std::string newId = navigations[0].location.substr(std::string("/field-views/").size());
    const db::FieldView copy = view(newId);
    EXPECT_EQ(copy.name, "Broadcast - Copy");
    EXPECT_EQ(copy.sourceType, "custom");
    EXPECT_EQ(OrbitCameraState::tryDecode(copy.cameraConfig)->azimuthDeg, 250.0);
    EXPECT_EQ(toasts, (std::vector<FieldViewsToast>{{"View created", false}}));
    // After the save the copy's angle is the new baseline, so the editor no longer counts as
    // changed.
    EXPECT_FALSE(controller->changed());
}

TEST_F(CameraViewEditorTest, APreviewCameraStartsChangedAndRevertReturnsToTheStoredAngle) {
    const std::string id = ownView();
    const OrbitCameraState stored = *OrbitCameraState::tryDecode(view(id).cameraConfig);
    // The stored elevation is 30 and the editor opens at 45, so it differs from its baseline
    // before any edit.
    auto controller = editor(id, stored.copyWith({.elevationDeg = 45.0}));
    EXPECT_TRUE(controller->changed());
    controller->revert();
    EXPECT_FALSE(controller->changed());
    EXPECT_EQ(controller->camera(), stored);

    // A stored camera that differs only in a NaN still reads as changed.
    controller->preview(stored.copyWith({.fovYDeg = std::nan("")}));
    EXPECT_TRUE(controller->changed());
}

TEST_F(CameraViewEditorTest, PhoneGesturesAreUndoStepsAndAPresetAlreadyShownRecordsNone) {
    auto controller = editor(ownView());
    const OrbitCameraState start = controller->camera();
    // One drag is two previews between begin and end, for 100 first 95 and then 100. The pair must
    // record a single undo step.
    const auto drag = [&controller](double azimuth) {
        controller->beginGesture();
        controller->preview(controller->camera().copyWith({.azimuthDeg = azimuth - 5.0}));
        controller->preview(controller->camera().copyWith({.azimuthDeg = azimuth}));
        controller->endGesture();
    };
    drag(100.0);
    drag(120.0);
    // Two undos for two drags lead back to the start; if each preview were a step, four would be
    // needed.
    controller->undo();
    controller->undo();
    EXPECT_EQ(controller->camera(), start);
    EXPECT_FALSE(controller->canUndo());
    controller->redo();
    EXPECT_EQ(controller->camera().azimuthDeg, 100.0);
    // The undone drag to 120 is still waiting for redo here, and a new gesture drops it.
    drag(140.0);
    EXPECT_FALSE(controller->canRedo());

    // A tap that moves nothing records nothing.
    controller->beginGesture();
    controller->endGesture();
    controller->selectPreset(CameraEditorPresetId::top);
    EXPECT_EQ(controller->selectedPreset(), CameraEditorPresetId::top);
    // Counts by undoing down to the start, so it moves the camera and has to come last.
    const auto undoDepth = [&controller] {
        int depth = 0;
        for (; controller->canUndo(); ++depth) {
            controller->undo();
        }
        return depth;
    };
    controller->selectPreset(CameraEditorPresetId::top);
    EXPECT_EQ(undoDepth(), 3);  // the first drag, the third one and the preset
}

TEST_F(CameraViewEditorTest, LeavingAsksWhenChangedAndAFailedSaveStaysWithItsReason) {
    const std::string id = ownView();
    auto controller = editor(id);
    // With nothing changed, leaving navigates at once and asks nothing.
    controller->leave();
    EXPECT_EQ(navigations.back().location, "/field-views");
    navigations.clear();

    controller->preview(controller->camera().copyWith({.elevationDeg = 70.0}));
    EXPECT_TRUE(controller->needsLeavePrompt());
    controller->leave();
    EXPECT_TRUE(navigations.empty());
    // Answering with none keeps the editor open and the changed angle in place.
    await(controller->answerLeave(CameraViewEditorController::LeaveAnswer::none));
    EXPECT_TRUE(navigations.empty());

    // A camera from which no pitch mapping can be made (the repository refuses it as it refuses an
    // angle that shows too little grass).
    const OrbitCameraState sky{std::nan(""), 28.0, 85.0, 34.0, 52.5, 40.0};
    controller->preview(sky);
    const StoredState before = stored();
    await(controller->answerLeave(CameraViewEditorController::LeaveAnswer::save));
    EXPECT_TRUE(navigations.empty());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), (FieldViewsToast{std::string(texts().fieldViewsInvalidCamera()), true}));
    // NaN is unequal even to itself, so comparing the cameras directly would fail. The azimuth is
    // tested on its own, then set to 0 on both sides to compare the other five values.
    EXPECT_TRUE(std::isnan(controller->camera().azimuthDeg));
    EXPECT_EQ(controller->camera().copyWith({.azimuthDeg = 0.0}), sky.copyWith({.azimuthDeg = 0.0}));
    // The saving flag must drop after a refusal too, since the user still has to answer again, as
    // the discard below does.
    EXPECT_FALSE(controller->saving());
    EXPECT_EQ(stored(), before);

    await(controller->answerLeave(CameraViewEditorController::LeaveAnswer::discard));
    EXPECT_EQ(navigations.back().location, "/field-views");
    EXPECT_EQ(stored(), before);
}

TEST_F(CameraViewEditorTest, RenamingSavesTheAngleUnderATrimmedNameAndBlankSavesNothing) {
    const std::string id = ownView();
    auto controller = editor(id);
    const StoredState before = stored();
    EXPECT_FALSE(await(controller->rename("   ")));
    EXPECT_EQ(stored(), before);
    // Renaming also writes the shown angle: the distance goes from 70 to 90 in the same save as
    // the name.
    controller->preview(controller->camera().copyWith({.distanceM = 90.0}));
    EXPECT_TRUE(await(controller->rename("  Wide stand ")));
    const db::FieldView renamed = view(id);
    EXPECT_EQ(renamed.name, "Wide stand");
    EXPECT_EQ(OrbitCameraState::tryDecode(renamed.cameraConfig)->distanceM, 90.0);
    EXPECT_EQ(toasts.back(), (FieldViewsToast{"View saved", false}));
    EXPECT_FALSE(controller->changed());
}

TEST_F(CameraViewEditorTest, AReloadFollowsTheStoredAngleOnlyWhileUnchanged) {
    const std::string id = ownView();
    auto controller = editor(id);
    const OrbitCameraState stored = controller->camera();
    const OrbitCameraState elsewhere = stored.copyWith({.lookAtX = 20.0});
    // The camera equals the baseline here, so a reload moves both to the new stored angle.
    controller->reload(view(id), elsewhere);
    EXPECT_EQ(controller->baseline(), elsewhere);
    EXPECT_EQ(controller->camera(), elsewhere);

    // A commit records an undo step and takes the camera off the baseline. The next reload must
    // then leave baseline, camera and steps alone, or the user's edit would be lost.
    controller->commit(elsewhere.copyWith({.lookAtY = 30.0}));
    controller->reload(view(id), stored);
    EXPECT_EQ(controller->baseline(), elsewhere);
    EXPECT_EQ(controller->camera().lookAtY, 30.0);
    EXPECT_TRUE(controller->canUndo());
}

TEST_F(CameraViewEditorTest, AViewerCannotSaveAndKeepsTheAngleAndItsSteps) {
    const std::string id = ownView();
    // The view is stored first because a viewer's writes are refused. Editing needs no such right:
    // the commit below works and only save() fails.
    setRole("viewer");
    auto controller = editor(id);
    controller->commit(controller->camera().copyWith({.elevationDeg = 50.0}));
    const OrbitCameraState shown = controller->camera();
    const StoredState before = stored();
    EXPECT_FALSE(await(controller->save()));
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(toasts.back().error);
    EXPECT_EQ(controller->camera(), shown);
    EXPECT_TRUE(controller->canUndo());
    EXPECT_TRUE(controller->changed());
}

}  // namespace
}  // namespace corvane::field_views::testing
