/*
 * Checks how the open editor handles frames, playback, cameras and field views against stored
 * rows. Most tests follow one path: seed rows, open the editor, act, let the manual clock run past
 * a debounce, then compare the build with the database. Baking, camera saves and view choices are
 * delayed, so a test that expects no write also has to let that delay pass before it looks. The
 * later tests swap in or store photo views, which have no camera and are drawn through a mapping
 * instead.
 */
#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "features/field_views/domain/camera_editor_preset.h"
#include "tests/features/tactics/presentation/editor/editor_fixture.h"
#include "tests/support/point_expect.h"

namespace corvane::tactics::testing {
namespace {

// Adds a seeded animation and a reader for the frame order to the shared fixture.
class EditorFramesTest : public EditorTest {
protected:
    /// Three frames of one player walking up the pitch.
    void seedThreeFrames() {
        addPlacement("p1", {0.2, 0.2});
        for (int i = 0; i < 3; ++i) {
            addFrame("f" + std::to_string(i), i, 1000);
            // The player stands at y 0.2, 0.3 and 0.4 in frames f0, f1 and f2, so the frames
            // differ and there is movement to bake.
            addPose("f" + std::to_string(i), "p1", {0.2, 0.2 + 0.1 * i});
        }
    }
    // Lists the indexes in the order the board holds the frames, so a comparison with {0, 1, 2}
    // finds a gap as well as a wrong order.
    std::vector<std::int64_t> frameIndexes() {
        std::vector<std::int64_t> indexes;
        for (const auto& frame : editor->build().snapshot.frames) {
            indexes.push_back(frame.frameIndex);
        }
        return indexes;
    }
};

TEST_F(EditorFramesTest, AnEditorsFirstBakeStoresTheDocumentAndAnUnchangedOneWritesNothing) {
    // t1 is as a pull leaves it: clean, nothing queued.
    seedThreeFrames();
    open();
    // Opening starts no bake by itself that is finished here, because the debounce runs on the
    // manual clock and that has not moved.
    EXPECT_EQ(editor->playback().baked(), nullptr);
    bake();
    ASSERT_NE(editor->playback().baked(), nullptr);
    // The baked document is in memory at once, but its row is written asynchronously, so the hash
    // has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return tacticRow().documentHash.has_value(); }));
    EXPECT_TRUE(tacticRow().documentJson.has_value());
    settle();
    // Opening it changed nothing the sync would push over newer cloud content.
    EXPECT_FALSE(tacticRow().isDirty);
    // The row keeps its seeded time, its clean flag and an empty outbox although the document was
    // stored. Storing a bake is thus not counted as an edit by the user.
    EXPECT_EQ(tacticRow().updatedAt, kStart);
    EXPECT_TRUE(await(database->select(db::Query<db::SyncOutboxTable>())).empty());
    EXPECT_EQ(writes, 0);
    const int before = writes;
    editor->toggleOrbitCamera();  // a rebuild with the same rows
    settle();
    bake();
    // The rebuild gave the bake a chance to run again; as the rows are the same, the count must
    // not move.
    EXPECT_EQ(writes, before);
}

TEST_F(EditorFramesTest, AViewerBakesForPlaybackButStoresNothing) {
    seedThreeFrames();
    open(WorkspaceRole::viewer);
    EXPECT_FALSE(editor->canEdit());
    bake();
    EXPECT_NE(editor->playback().baked(), nullptr);
    // A write started by the bake would arrive during this settle, so the checks below would see
    // it.
    settle();
    EXPECT_EQ(tacticRow().documentHash, std::nullopt);
    EXPECT_EQ(writes, 0);
}

// The bake seen before playing must stay in use until playback stops, even if rows change
// meanwhile. Stopping then lets the changed rows be baked.
TEST_F(EditorFramesTest, WhilePlayingNoBakeIsScheduled) {
    seedThreeFrames();
    open();
    bake();
    const auto first = editor->playback().baked();
    editor->togglePlay();
    ASSERT_TRUE(editor->playback().isPlaying());
    addPlacement("p2", {0.6, 0.6});
    // Makes sure that the new placement has reached the board. Without this wait the bake could
    // stay the same simply because nothing had changed yet.
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.placements.size() == 2; }));
    bake();
    EXPECT_EQ(editor->playback().baked(), first);
    editor->togglePlay();
    settle();
    // With playback stopped, the same debounce that did nothing above now yields a new bake with
    // p2 in it.
    bake();
    EXPECT_NE(editor->playback().baked(), first);
}

// Walks the frame count through 0, 2, 3, 4, 3 and back to 4. An added frame becomes the selected
// one, and a deletion closes the gap in the indexes.
TEST_F(EditorFramesTest, AddingAndDeletingFramesMovesTheSelection) {
    addPlacement("p1", {0.2, 0.2});
    open();
    // No frames yet: frames 0 and 1, frame 1 shown in animate mode.
    await(editor->addFrame(editor->build().snapshot, "football"));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames.size() == 2; }));
    EXPECT_TRUE(editor->animateMode());
    EXPECT_EQ(editor->playback().selectedFrame(), 1);
    EXPECT_TRUE(editor->canUndo());

    await(editor->addFrame(editor->build().snapshot, "football"));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames.size() == 3; }));
    // The board had frames 0 and 1 with 1 selected, so the new frame is 2.
    EXPECT_EQ(editor->playback().selectedFrame(), 2);

    // With the last of three selected, the new frame is 3 and shown.
    await(editor->addFrame(editor->build().snapshot, "football"));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames.size() == 4; }));
    EXPECT_EQ(editor->playback().selectedFrame(), 3);

    editor->playback().snapToFrame(0);
    // Deletes the frame that is selected, here 0. The old frames 1, 2 and 3 move down to 0, 1 and
    // 2, and the selection stays at 0, which is now the former frame 1.
    await(editor->deleteFrame(editor->build().snapshot));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames.size() == 3; }));
    EXPECT_EQ(frameIndexes(), (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(editor->playback().selectedFrame(), 0);

    // Undo brings the deleted frame back.
    await(editor->applyHistory(true));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames.size() == 4; }));
}

// The frame rows can reach the board before the write that made them returns: a play or a frame
// chosen in between is the user's, and the add or delete must not stop or move it afterwards.
TEST_F(EditorFramesTest, APlayOrAFrameChosenWhileAFrameIsAddedOrDeletedWins) {
    seedThreeFrames();
    open();
    bake();
    editor->playback().snapToFrame(0);
    // The future is kept and not awaited yet, so that the play on the next line falls between the
    // start of the add and its end. Awaiting it here would remove the overlap this test is about.
    auto added = editor->addFrame(editor->build().snapshot, "football");
    editor->togglePlay();
    await(added);
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames.size() == 4; }));
    settle();
    EXPECT_TRUE(editor->playback().isPlaying()) << "the add stopped the playback";
    // Stops the playback again, so the next part starts from a board at rest.
    editor->togglePlay();

    editor->playback().snapToFrame(0);
    auto deleted = editor->deleteFrame(editor->build().snapshot);
    // Four frames exist at this point. After the deletion three remain, 0 to 2, so the chosen
    // index 2 is still a valid frame.
    editor->chooseFrame(2);
    await(deleted);
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames.size() == 3; }));
    settle();
    EXPECT_EQ(editor->playback().selectedFrame(), 2);

    auto addedAgain = editor->addFrame(editor->build().snapshot, "football");
    // Without this choice the new frame would be selected, as the test before this one shows. The
    // choice of frame 1 was made after the add began and has to survive it.
    editor->chooseFrame(1);
    await(addedAgain);
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames.size() == 4; }));
    settle();
    EXPECT_EQ(editor->playback().selectedFrame(), 1) << "the rows arriving later moved the choice";
}

// There is no minimum number of frames: the last one can go, and a further delete on the empty
// list returns without a write.
TEST_F(EditorFramesTest, TheOnlyFrameCanBeDeleted) {
    addPlacement("p1", {0.2, 0.2});
    addFrame("f0", 0);
    open();
    await(editor->deleteFrame(editor->build().snapshot));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames.empty(); }));
    // Without frames there is nothing to delete.
    const int before = writes;
    await(editor->deleteFrame(editor->build().snapshot));
    EXPECT_EQ(writes, before);
}

// The chrome is hidden when two things hold together: the screen is not a desktop and playback
// runs. The last part plays again as a desktop, and there the chrome stays.
TEST_F(EditorFramesTest, PlaybackOnAPhoneHidesTheChromeUntilItStops) {
    seedThreeFrames();
    ui->desktop = false;
    open();
    editor->togglePlay();
    EXPECT_TRUE(editor->chromeHiddenForPlayback());
    editor->togglePlay();
    EXPECT_FALSE(editor->chromeHiddenForPlayback());

    ui->desktop = true;
    editor->togglePlay();
    EXPECT_FALSE(editor->chromeHiddenForPlayback());
}

TEST_F(EditorFramesTest, WhilePlayingTheBoardShowsNoArrowsOrNotesAndTheCanvasGetsNoEditCallbacks) {
    seedThreeFrames();
    open();
    // Puts a note on the board first and checks that it is drawn, so that the empty list during
    // playback means hidden and not missing.
    await(editor->dropCatalogItem({0.5, 0.5}, "note:sticky", editor->build().snapshot, "football"));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.notes.size() == 1; }));
    EXPECT_EQ(editor->build().notes.size(), 1u);
    editor->togglePlay();
    // One tick of 16 ms, about one frame at 60 Hz, moves the playback on so that the build below
    // is one made while playing.
    playbackTicker().advance(16);
    settle();
    const TacticEditorBuild& build = editor->build();
    EXPECT_TRUE(build.playing);
    EXPECT_TRUE(build.arrows.empty());
    EXPECT_TRUE(build.notes.empty());
    EXPECT_EQ(build.canvasTool, EditorTool::players);
    // An unset callback tests as false. The canvas has nothing to call for these edits, whatever
    // the user does on it.
    EXPECT_FALSE(build.callbacks.beforeEdit);
    EXPECT_FALSE(build.callbacks.catalogDrop);
    EXPECT_FALSE(build.callbacks.createArrow);
    EXPECT_FALSE(build.callbacks.cameraChanged);
}

// Gives the camera and view tests a group name of their own and keeps seedThreeFrames() for those
// that need frames.
class EditorCameraTest : public EditorFramesTest {};

// Ten moves 50 ms apart add up to 500 ms, which is within the 600 ms delay, so nothing may be
// stored by then. After another 600 ms the stored camera must be the last one, turned by 10 times
// 3, or 30 degrees.
TEST_F(EditorCameraTest, TenMovesWithin600msAreOneWrite) {
    addPlacement("p1", {0.2, 0.2});
    open();
    auto camera = *editor->camera();
    for (int i = 0; i < 10; ++i) {
        camera.azimuthDeg += 3;
        editor->applySessionCamera(camera);
        timers.advance(50);
    }
    EXPECT_EQ(tacticRow().cameraConfig, std::nullopt);
    timers.advance(600);
    ASSERT_TRUE(waitUntil([&] { return tacticRow().cameraConfig.has_value(); }));
    // The column holds encoded text, so it is decoded first and the angle compared with a small
    // tolerance.
    const auto stored = geometry::OrbitCameraState::tryDecode(tacticRow().cameraConfig);
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->azimuthDeg, camera.azimuthDeg, 1e-9);
}

// A viewer can look around freely: orbit, snap and session camera all work. Each way to a stored
// camera is tried, the delayed save and the direct call, and the column stays empty.
TEST_F(EditorCameraTest, AViewerOrbitsAndSnapsButNothingIsStored) {
    addPlacement("p1", {0.2, 0.2});
    open(WorkspaceRole::viewer);
    EXPECT_EQ(editor->build().tool, EditorTool::camera);
    // For a viewer the board opens with the camera tool on, so this first toggle switches it off.
    editor->toggleReadOnlyOrbit();
    settle();
    EXPECT_EQ(editor->build().tool, EditorTool::players);
    auto camera = *editor->camera();
    camera.azimuthDeg += 40;
    editor->applySessionCamera(camera);
    editor->snapCameraTo(camera.copyWith({.distanceM = 90}));
    snapTicker().advanceInFrames(300);
    // Lets more time pass than the 600 ms save delay, so a save wrongly scheduled by the moves
    // above would have run.
    timers.advance(1000);
    await(editor->persistCamera());
    settle();
    EXPECT_EQ(tacticRow().cameraConfig, std::nullopt);
    EXPECT_NEAR(editor->camera()->distanceM, 90, 1e-6);
}

// Frame 2 takes the camera for itself, while frame 0 also passes it to the tactic. The part with
// frame 2 comes first, because the tactic's camera has to be still empty for that check.
TEST_F(EditorCameraTest, InAnimateModeACameraIsStoredOnTheFrameShownAndFrameZeroAlsoOnTheTactic) {
    seedThreeFrames();
    open();
    editor->setMode(EditorMode::animate);
    editor->playback().snapToFrame(2);
    // The frame shown decides where the camera goes, so the change of frame has to be through
    // before the camera is applied and stored.
    settle();
    auto camera = *editor->camera();
    camera.azimuthDeg = 123;
    editor->applySessionCamera(camera);
    await(editor->persistCamera());
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.frames[2].cameraConfig.has_value(); }));
    EXPECT_EQ(editor->build().snapshot.frames[0].cameraConfig, std::nullopt);
    EXPECT_EQ(tacticRow().cameraConfig, std::nullopt);

    editor->playback().snapToFrame(0);
    settle();
    camera.azimuthDeg = 77;
    editor->applySessionCamera(camera);
    await(editor->persistCamera());
    ASSERT_TRUE(waitUntil([&] { return tacticRow().cameraConfig.has_value(); }));
    EXPECT_NEAR(geometry::OrbitCameraState::tryDecode(tacticRow().cameraConfig)->azimuthDeg, 77, 1e-9);
}

// The camera is expected right after chooseFrame, with no settle between, so it has to be taken
// within that call.
TEST_F(EditorCameraTest, ChoosingAFrameTakesItsCamera) {
    seedThreeFrames();
    const auto frameCamera =
        sports::BuiltInFieldViews::fullFor("football").camera.copyWith({.azimuthDeg = 45});
    // The seeding helper for frames takes no camera, so the column is filled by SQL before the
    // editor opens. The statement also names the table it changes.
    await(database->run([json = frameCamera.toJson().dump()](db::DatabaseSession& session) {
        session.customStatement("UPDATE tactic_frames SET camera_config = ? WHERE id = 'f2'", {json},
                                {"tactic_frames"});
    }));
    open();
    editor->chooseFrame(2);
    EXPECT_EQ(editor->playback().selectedFrame(), 2);
    ASSERT_TRUE(editor->camera());
    EXPECT_NEAR(editor->camera()->azimuthDeg, 45, 1e-9);
}

TEST_F(EditorCameraTest, ASnapEasesToTheTargetAndKeepsTheFieldOfView) {
    addPlacement("p1", {0.2, 0.2});
    open();
    // All three values are fixed, so the snap has a known start: angle 0 to 90, distance 60 to
    // 100, and a field of view of 40 that the target would change to 55.
    const auto from = editor->camera()->copyWith({.azimuthDeg = 0, .distanceM = 60, .fovYDeg = 40});
    editor->applySessionCamera(from);
    const auto target = from.copyWith({.azimuthDeg = 90, .distanceM = 100, .fovYDeg = 55});
    editor->snapCameraTo(target);
    snapTicker().advance(120);  // half the time, well past half the way (ease-out)
    // A steady turn would stand at 45 degrees after half the time. More than 60 shows that the
    // motion starts fast, and less than 90 that it has not finished.
    EXPECT_GT(editor->camera()->azimuthDeg, 60);
    EXPECT_LT(editor->camera()->azimuthDeg, 90);
    snapTicker().advanceInFrames(200);
    EXPECT_NEAR(editor->camera()->azimuthDeg, 90, 1e-9);
    EXPECT_NEAR(editor->camera()->distanceM, 100, 1e-9);
    // The target's 55 is ignored, and the value is compared exactly because it must not have been
    // touched at all.
    EXPECT_EQ(editor->camera()->fovYDeg, 40);
}

// The cases cover wide and tall boards. 390 by 844 is a ratio of about 0.46, and 0.0 stands for a
// board whose shape is not known, where the default aspect must be used.
TEST_F(EditorCameraTest, TheTopDownCameraIsTheSportsTopPresetFramedForTheBoard) {
    const struct {
        const char* sport;
        double aspect;
    } cases[] = {{"football", 16.0 / 9}, {"basketball", 1440.0 / 900}, {"basketball", 390.0 / 844},
                 {"futsal", 844.0 / 390}, {"curling", 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sport) + " at " + std::to_string(c.aspect));
        const auto camera = TacticEditorScreenState::topDownCamera(c.sport, c.aspect);
        ASSERT_TRUE(camera.has_value());
        const double aspect = c.aspect > 0 ? c.aspect : geometry::kDefaultViewAspect;
        // Index 4 is the top view in the preset list of each sport used here, so a change in the
        // order of that list breaks this check.
        EXPECT_EQ(*camera, sports::frameOverheadCamera(field_views::CameraEditorPreset::forSport(c.sport)[4].camera,
                                                       c.sport, aspect));
        EXPECT_GE(camera->elevationDeg, 80);
    }
    // The court is only framed further out where the board's shape needs it.
    EXPECT_GT(TacticEditorScreenState::topDownCamera("basketball", 390.0 / 844)->distanceM,
              TacticEditorScreenState::topDownCamera("basketball", 1440.0 / 900)->distanceM);
}

TEST_F(EditorCameraTest, SelectingAViewShowsItsCameraAtOnceAndStoresTheView) {
    addPlacement("p1", {0.2, 0.2});
    open();
    // A copy, not a reference, because the choice below causes a new build while `other` still
    // points into this list.
    const auto views = editor->build().views;
    ASSERT_GE(views.size(), 2u);
    const db::FieldView& other = views[1];
    editor->selectView(other.id, views);
    // Checked before the timers move: the camera is shown at once, while the choice of view is
    // stored after the 600 ms delay.
    EXPECT_EQ(editor->camera(), viewCamera(other));
    timers.advance(600);
    ASSERT_TRUE(waitUntil([&] { return tacticRow().preferredFieldViewId == std::optional(other.id); }));
    EXPECT_TRUE(tacticRow().hasUnsavedDraft);
}

// Compares the nine numbers exactly. The fallback mapping has to be the identity itself, so a
// matrix that comes merely close does not pass.
bool isIdentity(const mapping::Matrix3x3& m) {
    for (int i = 0; i < 9; ++i) {
        if (m[i] != mapping::Matrix3x3::identity()[i]) {
            return false;
        }
    }
    return true;
}

/// A photo view (no camera, no stored transforms) beside the built-in full field.
class PhotoAndFullViews final : public EditorFieldViews {
public:
    // The order matters to the test that uses this class: views[0] is the full field with a camera
    // and views[1] the photo without one.
    PhotoAndFullViews() {
        const auto& full = sports::BuiltInFieldViews::fullFor("football");
        db::FieldView procedural{};
        procedural.id = full.id;
        procedural.sportId = "football";
        procedural.name = full.name;
        procedural.cameraConfig = full.camera.toJson().dump();
        // Starts as a copy of the full view and then loses its camera, which is what makes the
        // editor treat it as a photo.
        db::FieldView photo = procedural;
        photo.id = "photo";
        photo.name = "Photo";
        photo.cameraConfig = std::nullopt;
        photo.orientation = "goal_a_near";
        views.publish({procedural, photo});
    }
    Observable<std::vector<db::FieldView>>& selectableViews() override { return views; }
    QFuture<void> saveCameraPreset(geometry::OrbitCameraState, std::string) override {
        return QtFuture::makeReadyFuture();
    }
    // No stored mapping for any view, so the editor has to make one itself; for the photo that is
    // the identity.
    std::optional<mapping::FieldMapping> mappingFor(const db::FieldView&) override { return std::nullopt; }

    Observable<std::vector<db::FieldView>> views;
};

TEST_F(EditorCameraTest, APhotoViewIsStoredWithoutACameraAndShownThroughTheIdentity) {
    // Has to be set before open(), which builds the container from it.
    extraOverrides = {editorFieldViewsProvider.overrideWithValue(
        std::shared_ptr<EditorFieldViews>(std::make_shared<PhotoAndFullViews>()))};
    addPlacement("p1", {0.2, 0.2});
    open();
    ASSERT_TRUE(editor->build().procedural);
    ASSERT_TRUE(editor->build().mapping);
    // With a camera the mapping is a real projection. This is the starting point that makes the
    // identity further down a visible change.
    EXPECT_FALSE(isIdentity(editor->build().mapping->homography()));
    // Turns the camera tool on, so the test can see that choosing the photo takes it away again.
    editor->toggleOrbitCamera();
    settle();
    EXPECT_EQ(editor->build().tool, EditorTool::camera);

    const auto views = editor->build().views;
    editor->selectView("photo", views);
    timers.advance(600);
    ASSERT_TRUE(
        waitUntil([&] { return tacticRow().preferredFieldViewId == std::optional<std::string>("photo"); }));
    // Choosing the photo must not leave a camera from the view before it on the tactic.
    EXPECT_EQ(tacticRow().cameraConfig, std::nullopt);
    settle();
    const TacticEditorBuild& build = editor->build();
    EXPECT_FALSE(build.procedural);
    EXPECT_EQ(build.tool, EditorTool::players);  // no orbiting without a camera
    EXPECT_TRUE(isIdentity(build.mapping->homography()));
    EXPECT_EQ(build.mapping->visiblePolygon().size(), 4u);
    EXPECT_EQ(build.mapping->orientation(), "goal_a_near");
    EXPECT_FALSE(build.callbacks.cameraChanged);
    EXPECT_FALSE(build.callbacks.saveCameraPreset);

    // The photo's coverage goes with its orientation "goal_a_near", as it has no camera to judge
    // by.
    EXPECT_EQ(editor->coverageFor(views[1]), mapping::FieldViewCoverage::goalA);
    EXPECT_EQ(editor->coverageFor(views[0]), mapping::FieldViewCoverage::full);

    // The way back: a view with a camera stores that camera on the tactic again, and decoding it
    // must give the same camera as the view's own.
    editor->selectView(views[0].id, views);
    timers.advance(600);
    ASSERT_TRUE(waitUntil([&] { return tacticRow().cameraConfig.has_value(); }));
    EXPECT_EQ(geometry::OrbitCameraState::tryDecode(tacticRow().cameraConfig), viewCamera(views[0]));
}

/// A photo of the pitch from the stand: a perspective homography and its inverse.
const mapping::Matrix3x3 kStandPhotoHomography({0.5, 0.12, 0.2, 0.04, -0.42, 0.75, 0.05, -0.3, 1.3});

// Five photo views are stored, one intact and four with a single damaged or absent column each. A
// view that can't be read in full falls back to the identity as a whole: a good homography is not
// kept beside a bad polygon.
TEST_F(EditorCameraTest, APhotoViewFromTheRepositoryShowsItsStoredMappingOrFallsBackToTheIdentity) {
    // The matrix has a determinant of about -0.16, so it can be inverted and the result can be
    // used without a check.
    const std::string goodInverse = kStandPhotoHomography.inverted()->toJson().dump();
    const std::string homography = kStandPhotoHomography.toJson().dump();
    // Covers half the height, so its third corner (1, 0.5) differs from the (1, 1) of the full
    // square used as the fallback.
    const std::string polygon = "[[0,0],[1,0],[1,0.5],[0,0.5]]";
    const struct {
        const char* name;
        std::optional<std::string> transform;
        std::optional<std::string> inverse;
        std::string polygon;
        bool stored;
    } cases[] = {
        {"intact", homography, goodInverse, polygon, true},
        {"no inverse", homography, std::nullopt, polygon, false},
        {"matrix of eight numbers", "[1,0,0,0,1,0,0,0]", goodInverse, polygon, false},
        {"matrix that is not json", "{oops", goodInverse, polygon, false},
        {"damaged polygon", homography, goodInverse, "[[0,0],[1", false},
    };
    // The rows are written before the editor opens, so the five views are already in its first
    // list and one editor can go through them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = db::FieldViewsCompanion::insert(std::string("photo-") + c.name, "football",
                                                   std::string("Stand ") + c.name, kStart, kStart);
        row.workspaceId = std::string("w1");
        // The views offered by the editor are validated ones of its sport, as the last test
        // checks, so the row is given that status.
        row.calibrationStatus = std::string("validated");
        row.orientation = std::string("goal_a_near");
        row.transformMatrix = c.transform;
        row.inverseTransformMatrix = c.inverse;
        row.visiblePolygon = c.polygon;
        row.sourceType = std::string("custom");
        await(database->insert(row));
    }
    open();
    const auto views = editor->build().views;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = std::string("photo-") + c.name;
        // Looked up by id, because the list holds built-in views as well and their places are not
        // fixed here.
        const auto it =
            std::find_if(views.begin(), views.end(), [&](const db::FieldView& v) { return v.id == id; });
        ASSERT_NE(it, views.end());
        editor->selectView(id, views);
        // The timers are not advanced, so what is checked next is shown from the choice itself,
        // before it is stored.
        settle();
        const TacticEditorBuild& build = editor->build();
        ASSERT_EQ(build.view->id, id);
        EXPECT_FALSE(build.procedural);
        ASSERT_TRUE(build.mapping);
        EXPECT_EQ(build.mapping->orientation(), "goal_a_near");
        if (c.stored) {
            // Compares where a point lands instead of the matrix entries, which allows for
            // rounding and checks the mapping as it is used.
            const geometry::Point2 spot{0.3, 0.7};
            ::corvane::testing::expectNear(build.mapping->homography().transform(spot),
                                           kStandPhotoHomography.transform(spot));
            EXPECT_EQ(build.mapping->visiblePolygon().size(), 4u);
            EXPECT_EQ(build.mapping->visiblePolygon()[2], (geometry::Point2{1, 0.5}));
        } else {
            // Both directions must fall back together. For the case with an intact homography and
            // no inverse this shows that the good half was dropped too.
            EXPECT_TRUE(isIdentity(build.mapping->homography()));
            EXPECT_TRUE(isIdentity(build.mapping->inverse()));
            EXPECT_EQ(build.mapping->visiblePolygon()[2], (geometry::Point2{1, 1}));
        }
        EXPECT_EQ(editor->playsageViewContext()["kind"], "photo");
    }
    // Five views were chosen without the clock moving. Once the delay is over, the last one chosen
    // is what the tactic stores.
    timers.advance(600);
    ASSERT_TRUE(waitUntil([&] {
        return tacticRow().preferredFieldViewId == std::optional<std::string>("photo-damaged polygon");
    }));
    EXPECT_EQ(tacticRow().cameraConfig, std::nullopt);
}

// Follows the list of views from the repository to the board, first with a preset saved through
// the editor and then after the repository itself has been replaced.
TEST_F(EditorCameraTest, TheEditorsViewsAreTheWorkspacesSelectableViewsAndSavedPresetsJoinThem) {
    open();
    const auto before = editor->build().views;
    ASSERT_FALSE(before.empty());
    for (const auto& view : before) {
        EXPECT_EQ(view.sportId, "football");
        EXPECT_EQ(view.calibrationStatus, "validated");
    }
    auto camera = *editor->camera();
    camera.azimuthDeg = 30;
    editor->applySessionCamera(camera);
    settle();
    // The preset is saved from the camera now in use, which was turned to 30 degrees above.
    await(editor->saveCameraPreset("Corner"));
    ASSERT_TRUE(waitUntil([&] {
        // The new row arrives through a stream, so the rebuild is flushed on each try before the
        // list is searched.
        editor->flushRebuild();
        const auto& views = editor->build().views;
        return std::any_of(views.begin(), views.end(),
                           [](const db::FieldView& v) { return v.name == "Corner"; });
    }));
    EXPECT_EQ(editor->build().views.size(), before.size() + 1);

    // A new repository (as after a sync revision) keeps the list live.
    container->invalidate(field_views::fieldViewRepositoryProvider);
    settle();
    editor->flushRebuild();
    EXPECT_EQ(editor->build().views.size(), before.size() + 1) << "the board stays while the new list loads";
    EXPECT_TRUE(editor->build().showsBoard);
    // This save goes out after the swap. Its view appearing, two more than at the start, shows
    // that the editor listens to the new repository and not still to the old one.
    await(editor->saveCameraPreset("Far post"));
    ASSERT_TRUE(waitUntil([&] {
        editor->flushRebuild();
        return editor->build().views.size() == before.size() + 2;
    }));
}

}  // namespace
}  // namespace corvane::tactics::testing
