/*
 * Runs the library page's controller from route and data to preview camera, navigation and stored
 * views. The route sets the query, the data gives the views to filter, and drawn frames bind the
 * selected view's camera, by a jump or a transition. Frames, the search delay, dialogs, the photo
 * picker and the current location are all played by the fixture, so each test decides when they
 * happen. After a write the tests hand over fresh data before they expect the controller to know
 * the new rows.
 */
#include <gtest/gtest.h>

#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "tests/features/field_views/presentation/screen_fixture.h"

namespace corvane::field_views::testing {
namespace {

using geometry::OrbitCameraState;

class FieldViewsLibraryTest : public FieldViewScreensTest {
protected:
    /// A library shown with the stored views, its first binding done.
    std::unique_ptr<FieldViewsLibraryController> shown(bool canWrite = true) {
        // The order follows the page: the route fixes the query, the data fills the results, and
        // the frames then bind the selected view. Until the frames have run there is no live
        // camera.
        auto controller = library();
        controller->readRoute({});
        controller->setData(dataFor(canWrite));
        drawFrames(*controller);
        return controller;
    }
    // Reads the database on each call and dereferences the decoded camera, so it suits only views
    // with a readable one.
    OrbitCameraState storedCamera(const std::string& id) {
        return *OrbitCameraState::tryDecode(view(id).cameraConfig);
    }
    // Stands in for the page receiving changed rows. The controller works from the data it was
    // last given, so a test calls this after a write and before checking results or bindings.
    void refresh(FieldViewsLibraryController& controller, bool canWrite = true) {
        controller.setData(dataFor(canWrite));
        drawFrames(controller);
    }
};

TEST_F(FieldViewsLibraryTest, TheLocationCarriesTheQueryBothWays) {
    auto controller = library();
    // An empty route matches the default query, so reading it reports no change.
    EXPECT_FALSE(controller->readRoute({}));
    EXPECT_TRUE(controller->readRoute({{"tab", "mine"}, {"q", "stand "}, {"layout", "list"}}));
    EXPECT_EQ(controller->searchText(), "stand ");
    EXPECT_EQ(controller->query().tab, FieldViewsTab::mine);
    // Taking the query from the location must not navigate in turn, or the two would keep
    // answering each other.
    EXPECT_TRUE(navigations.empty());

    // The location is set by hand to what the router would now report; the controller compares its
    // next location with this one. The trailing space typed in the search stays in the text field
    // but not in the location.
    currentLocation = "/field-views?tab=mine&q=stand&layout=list";
    controller->sortChanged(FieldViewSort::name);
    ASSERT_EQ(navigations.size(), 1U);
    EXPECT_EQ(navigations[0].location, "/field-views?tab=mine&q=stand&sort=name&layout=list");
    // Choosing the layout already shown changes nothing in the location, so nothing navigates.
    controller->layoutChanged(FieldViewLayout::list);
    EXPECT_EQ(navigations.size(), 1U);
}

TEST_F(FieldViewsLibraryTest, TypingUpdatesTheQueryOnce250MsAfterTheLastKeyAndResetsThePage) {
    auto controller = shown();
    // The page grows from 6 to 12 items here, so the reset to 6 after the search can be seen.
    controller->loadMore();
    EXPECT_EQ(controller->query().visibleCount, 12);
    for (const char* text : {"b", "br", "bro"}) {
        controller->searchChanged(text);
    }
    // Each key replaces the waiting call, so three keys leave one, and the query stays unchanged
    // until it runs.
    EXPECT_EQ(debounce.size(), 1U);
    EXPECT_EQ(controller->query().search, "");
    // Cleared so that the count below covers only what the fired search does.
    navigations.clear();
    fireDebounce();
    EXPECT_EQ(controller->query().search, "bro");
    EXPECT_EQ(controller->query().visibleCount, 6);
    EXPECT_EQ(navigations.size(), 1U);
    EXPECT_EQ(controller->snapshot().results.size(), 1U);
}

TEST_F(FieldViewsLibraryTest, TheFirstBindingJumpsLaterOnesEaseAndReducedMotionJumps) {
    auto controller = library();
    controller->readRoute({{"selected", kBroadcast}});
    controller->setData(dataFor());
    // Handing over data only prepares the binding; the camera appears with the next frame.
    EXPECT_FALSE(controller->liveCamera());
    // A single frame is enough for a jump but not for an eased transition, which is how the tests
    // tell them apart.
    drawFrames(*controller, 1);
    EXPECT_EQ(controller->liveCamera(), storedCamera(kBroadcast));
    EXPECT_FALSE(controller->transitionRunning());
    EXPECT_EQ(lastSelected, std::vector<std::string>{kBroadcast});

    controller->select(kFootballFullField);
    drawFrames(*controller, 1);
    EXPECT_TRUE(controller->transitionRunning());
    // One frame into the transition the camera is still on its way; the full run of frames below
    // brings it exactly to the stored one.
    EXPECT_NE(controller->liveCamera(), storedCamera(kFootballFullField));
    drawFrames(*controller);
    EXPECT_FALSE(controller->transitionRunning());
    EXPECT_EQ(controller->liveCamera(), storedCamera(kFootballFullField));
    // Once the transition ends the live camera must equal the stored one, or the page would offer
    // to save an angle nobody changed.
    EXPECT_FALSE(controller->liveDirty(*controller->snapshot().selected));
    // The tool follows the bound view: top for the full field, orbit for the broadcast angle
    // further down.
    EXPECT_EQ(controller->previewTool(), FieldViewPreviewTool::top);

    reducedMotion = true;
    controller->select(kBroadcast);
    drawFrames(*controller, 1);
    EXPECT_FALSE(controller->transitionRunning());
    EXPECT_EQ(controller->liveCamera(), storedCamera(kBroadcast));
    EXPECT_EQ(controller->previewTool(), FieldViewPreviewTool::orbit);
}

TEST_F(FieldViewsLibraryTest, TransitionsAndTheTopToolEndOnCamerasOfTheViewsOwnSport) {
    // A basketball library with a custom camera nearer than football's least distance.
    auto basketball = repositoryFor("coach", "w1", "basketball");
    // The distance is exactly basketball's minimum, so clamping with football's limits would push
    // the camera back and the comparisons below would fail.
    const OrbitCameraState close{30.0, 40.0, sports::SportCameraLimits::of("basketball").minDistanceM,
                                 7.5,  14.0, 40.0};
    const std::string closeId = await(basketball->saveCameraPreset(close, "Under the rim")).id;
    auto controller = library();
    controller->readRoute({{"tab", "mine"}});
    controller->setData({liveViews("basketball"), std::nullopt, {}, {}, true});
    drawFrames(*controller);
    // The route names no view and no last selection is given, so the only result is selected.
    EXPECT_EQ(controller->snapshot().selected->view.id, closeId);
    const OrbitCameraState storedClose = storedCamera(closeId);

    controller->previewCameraChanged(storedClose.copyWith({.azimuthDeg = 90.0, .distanceM = 20.0}));
    EXPECT_TRUE(controller->offersSaveAngle());
    // Reset eases back to the stored camera, undoing both the turn to 90 and the distance of 20,
    // and the offer to save goes away with it.
    controller->previewReset();
    drawFrames(*controller);
    EXPECT_EQ(controller->liveCamera(), storedClose);
    EXPECT_FALSE(controller->offersSaveAngle());

    controller->previewToolChanged(FieldViewPreviewTool::top);
    drawFrames(*controller);
    // The top tool changes only the elevation, to 88, and then applies the sport's own limits; the
    // distance has to stay at the basketball minimum.
    EXPECT_EQ(
        controller->liveCamera(),
        storedClose.copyWith({.elevationDeg = 88.0}).clamped(sports::SportCameraLimits::of("basketball")));
    EXPECT_EQ(controller->liveCamera()->distanceM, storedClose.distanceM);
}

TEST_F(FieldViewsLibraryTest, SavingTheAngleOfABuiltInViewMakesASelectedCopyInMyViews) {
    auto controller = shown();
    controller->select(kBroadcast);
    drawFrames(*controller);
    // The first touch of the preview is enough to put the gesture help away, even before the
    // camera moves.
    controller->previewInteraction();
    EXPECT_FALSE(controller->showGestureHelp());
    const OrbitCameraState orbited = storedCamera(kBroadcast).copyWith({.azimuthDeg = 300.0});
    controller->previewCameraChanged(orbited);
    ASSERT_TRUE(controller->offersSaveAngle());
    const db::FieldView builtIn = view(kBroadcast);

    await(controller->saveLiveAngle());
    EXPECT_EQ(view(kBroadcast), builtIn);
    EXPECT_EQ(toasts.back(), (FieldViewsToast{"View created", false}));
    // The copy is an own view, so the query moves to the tab that lists it and selects it;
    // otherwise the result of the save would be out of sight.
    EXPECT_EQ(controller->query().tab, FieldViewsTab::mine);
    const std::string copyId = *controller->query().selectedId;
    EXPECT_EQ(view(copyId).name, "Broadcast - Copy");
    EXPECT_EQ(storedCamera(copyId), orbited);

    // Saving an own view keeps its id and binds the stored angle without a transition.
    refresh(*controller);
    const OrbitCameraState again = orbited.copyWith({.elevationDeg = 40.0});
    controller->previewCameraChanged(again);
    await(controller->saveLiveAngle());
    EXPECT_EQ(toasts.back(), (FieldViewsToast{"View saved", false}));
    EXPECT_EQ(storedCamera(copyId), again);
    // The stored angle now equals the live one, so binding it again has nothing to ease.
    refresh(*controller);
    EXPECT_EQ(controller->boundViewId(), copyId);
    EXPECT_FALSE(controller->transitionRunning());
    EXPECT_FALSE(controller->offersSaveAngle());
}

TEST_F(FieldViewsLibraryTest, CreatingStoresThePreviewOrTheBroadcastCamera) {
    auto controller = library();
    controller->readRoute({{"tab", "mine"}});
    controller->setData(dataFor());
    drawFrames(*controller);
    ASSERT_FALSE(controller->liveCamera());  // an empty "My views": nothing selected
    await(controller->create());
    const std::string first = *controller->query().selectedId;
    EXPECT_EQ(view(first).name, "Custom view");
    // With nothing selected there is no live camera to store, so the broadcast camera is used.
    EXPECT_EQ(storedCamera(first), sports::BuiltInFieldViews::broadcastCamera());

    // Binds the view just created. From here on there is a live camera, and the second create()
    // stores that one, with its elevation of 60.
    refresh(*controller);
    const OrbitCameraState previewed = storedCamera(first).copyWith({.elevationDeg = 60.0});
    controller->previewCameraChanged(previewed);
    await(controller->create());
    EXPECT_EQ(storedCamera(*controller->query().selectedId), previewed);
}

TEST_F(FieldViewsLibraryTest, DeletingTheSelectedViewAfterConfirmingClearsTheSelection) {
    // Two views, so that one result is left to be picked once the selected one is gone.
    const std::string a = await(repository->saveCameraPreset({200, 30, 70, 34, 50, 40}, "A stand")).id;
    const std::string b = await(repository->saveCameraPreset({210, 30, 70, 34, 50, 40}, "B stand")).id;
    auto controller = library();
    controller->readRoute({{"tab", "mine"}, {"selected", b}});
    controller->setData(dataFor());
    drawFrames(*controller);

    // A refused prompt leaves the row alone, though the prompt has already been shown with the
    // view's name.
    confirmAnswer = false;
    await(controller->deleteView(b));
    EXPECT_FALSE(view(b).deletedAt);
    EXPECT_EQ(deletePrompts, std::vector<std::string>{"B stand"});

    confirmAnswer = true;
    await(controller->deleteView(b));
    // Deleting marks the row with a time and does not remove it, which is why it can still be read
    // here.
    EXPECT_TRUE(view(b).deletedAt);
    EXPECT_FALSE(controller->query().selectedId);
    refresh(*controller);
    // The last selected id was the deleted one: the first result is picked.
    EXPECT_EQ(controller->snapshot().selected->view.id, a);
}

TEST_F(FieldViewsLibraryTest, TheEditorGetsTheOrbitedCameraOnlyForTheBoundView) {
    auto controller = shown();
    controller->select(kBroadcast);
    drawFrames(*controller);
    const OrbitCameraState orbited = storedCamera(kBroadcast).copyWith({.azimuthDeg = 250.0});
    controller->previewCameraChanged(orbited);
    // The orbited camera belongs to the bound view, so only its editor receives it; the full field
    // opens with no camera and uses its stored one.
    controller->openEditor(kBroadcast);
    controller->openEditor(kFootballFullField);
    controller->use(kBroadcast);
    ASSERT_EQ(navigations.size(), 4U);  // the selection, then the three above
    EXPECT_EQ(navigations[1].location, "/field-views/" + kBroadcast);
    EXPECT_EQ(navigations[1].camera, orbited);
    EXPECT_FALSE(navigations[2].camera);
    EXPECT_EQ(navigations[3].location, "/tactics?applyView=" + kBroadcast);
}

TEST_F(FieldViewsLibraryTest, AViewerCannotSaveAndAFailedWriteLeavesQuerySelectionAndCamera) {
    auto viewer = shown(false);
    // A viewer may still orbit the preview; just the offer to save the angle is withheld.
    viewer->previewCameraChanged(viewer->liveCamera()->copyWith({.azimuthDeg = 10.0}));
    EXPECT_FALSE(viewer->offersSaveAngle());

    // The role changes under a writer: the write path refuses and nothing else moves.
    auto controller = shown();
    controller->previewCameraChanged(controller->liveCamera()->copyWith({.azimuthDeg = 10.0}));
    // The controller's data still says that writing is allowed, so the refusal has to come from
    // the write itself.
    setRole("viewer");
    // Query, camera and selected id are copied before the three attempts, so the checks below
    // compare with the earlier state.
    const FieldViewsQuery query = controller->query();
    const auto camera = controller->liveCamera();
    const auto selected = controller->snapshot().selected->view.id;
    const StoredState before = stored();
    await(controller->saveLiveAngle());
    await(controller->create());
    await(controller->duplicate(kBroadcast));
    EXPECT_EQ(stored(), before);
    // One error toast for each refused action: saving the angle, creating and duplicating.
    ASSERT_EQ(toasts.size(), 3U);
    for (const auto& toast : toasts) {
        EXPECT_TRUE(toast.error);
        EXPECT_FALSE(toast.text.empty());
    }
    EXPECT_EQ(controller->query(), query);
    EXPECT_EQ(controller->liveCamera(), camera);
    EXPECT_EQ(controller->snapshot().selected->view.id, selected);
}

TEST_F(FieldViewsLibraryTest, ImportingAPhotoNamesADraftAndOpensItsEditor) {
    auto controller = shown();
    // An unanswered picker means cancelled, and the import ends before any image is processed.
    picker->answer.reset();
    await(controller->importPhoto());
    EXPECT_TRUE(processed.empty());

    picker->answer = "/home/coach/pitch.png";
    // The processing message reaches the toast word for word, and no draft is made.
    processingError = "The image is larger than 10 MB.";
    await(controller->importPhoto());
    EXPECT_EQ(toasts.back(), (FieldViewsToast{"The image is larger than 10 MB.", true}));

    processingError.reset();
    const StoredState before = stored();
    nameAnswer.reset();  // the name dialog cancelled: no draft
    await(controller->importPhoto());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(namePrefills.back(), "Custom field");

    nameAnswer = "  Home ground ";
    navigations.clear();
    await(controller->importPhoto());
    // The clock value names the processed image and appears again in the draft's local path, so
    // the row and its file stay linked.
    EXPECT_EQ(processed.back(), "/home/coach/pitch.png as " + std::to_string(nowMs));
    ASSERT_EQ(navigations.size(), 1U);
    const db::FieldView draft = view(navigations[0].location.substr(std::string("/field-views/").size()));
    EXPECT_EQ(draft.name, "Home ground");
    EXPECT_EQ(draft.calibrationStatus, "draft");
    EXPECT_EQ(draft.imageWidth, 2048);
    EXPECT_EQ(draft.localImagePath, "/support/field-images/" + std::to_string(nowMs) + ".jpg");
}

TEST_F(FieldViewsLibraryTest, PhonePreviewOpensTheFullScreenPageWhichReportsBackWithoutARebuild) {
    auto controller = shown();
    // With the phone layout, preview() opens the full-screen page as well as selecting the view.
    controller->setLayout({.phoneChrome = true});
    controller->preview(kBroadcast);
    EXPECT_EQ(fullscreens, std::vector<std::string>{kBroadcast});
    // Binds the view before the page reports back, so the moved camera below is not overtaken by
    // the binding.
    drawFrames(*controller);
    const OrbitCameraState moved = storedCamera(kBroadcast).copyWith({.distanceM = 60.0});
    controller->fullscreenCameraChanged(moved);
    controller->fullscreenToolChanged(FieldViewPreviewTool::top);
    controller->fullscreenClosed();
    // No data or frames follow the close, so what the page reported must already be in the
    // controller's state.
    EXPECT_EQ(controller->liveCamera(), moved);
    EXPECT_EQ(controller->previewTool(), FieldViewPreviewTool::top);
    // Counts for a chip that is not chosen, through a copied query, so the shown results stay as
    // they are. The expected number comes from counting the goalB items among those results.
    EXPECT_EQ(
        controller->resultCountFor(controller->query().copyWith({.chip = FieldViewChip::goalB})),
        static_cast<std::int64_t>(std::count_if(
            controller->snapshot().results.begin(), controller->snapshot().results.end(),
            [](const FieldViewCatalogItem& i) { return i.coverage == mapping::FieldViewCoverage::goalB; })));
}

TEST(FieldViewUsage, CountsOneUsePerTacticWithAPreferredView) {
    // The first and third tactic prefer "a" and the second has no preference, so the result is one
    // entry with 2 and none for the missing id.
    std::vector<db::Tactic> tactics(3, db::Tactic{});
    tactics[0].preferredFieldViewId = "a";
    tactics[2].preferredFieldViewId = "a";
    EXPECT_EQ(fieldViewUsageCounts(tactics), (std::map<std::string, std::int64_t>{{"a", 2}}));
}

}  // namespace
}  // namespace corvane::field_views::testing
