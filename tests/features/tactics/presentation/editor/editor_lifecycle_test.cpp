/*
 * These tests cover the editor from start to disposal: what it pulls and polls, when it rebuilds,
 * what it shows while access or data changes, and what happens to work still waiting when it goes.
 * The fixture supplies fakes that count calls, and open() starts the editor, so state that matters
 * at the start is set before it. Timers are advanced by hand, while settle and drainEvents let
 * queued work run before a check.
 */
#include <future>

#include "tests/features/tactics/presentation/editor/editor_fixture.h"

namespace corvane::tactics::testing {
namespace {

// A second start must neither pull again nor add a second poll timer. From one pull at the start,
// 45 s gives 2 and another 90 s gives 4; a doubled timer would count faster.
TEST_F(EditorTest, StartsOncePullsTheThreadAndPollsItEvery45Seconds) {
    open();
    EXPECT_EQ(sync->sharedPulls, 1);
    EXPECT_EQ(comments->pulls, 1);
    editor->start();  // a second dependency change
    EXPECT_EQ(sync->sharedPulls, 1);
    EXPECT_EQ(comments->pulls, 1);
    timers.advance(45'000);
    EXPECT_EQ(comments->pulls, 2);
    timers.advance(90'000);
    EXPECT_EQ(comments->pulls, 4);
    editor->dispose();
    // Long enough for two more polls, so an unchanged count shows that disposal stopped the timer.
    timers.advance(90'000);
    EXPECT_EQ(comments->pulls, 4);
}

// Each change only asks for a rebuild, which runs once the events are drained. The three requests
// therefore share one rebuild, and it shows the last mode set.
TEST_F(EditorTest, ManyChangesInOneTurnRebuildOnce) {
    addPlacement("p1", {0.2, 0.2});
    open();
    const auto before = editor->rebuildCount();
    editor->onTapEmpty();
    editor->toggleOrbitCamera();
    editor->setMode(EditorMode::draw);
    drainEvents();
    EXPECT_EQ(editor->rebuildCount(), before + 1);
    EXPECT_EQ(editor->build().mode, EditorMode::draw);
}

TEST_F(EditorTest, ATacticOutsideTheActiveWorkspaceIsGatedAndTheEditorKeepsItsStateUntilItLifts) {
    addFrame("f1", 0);
    addFrame("f2", 1);
    open();
    editor->setMode(EditorMode::draw);
    settle();
    ASSERT_EQ(editor->build().gate, sharing::ContentGate::open);
    // Another workspace becomes active: this tactic is no longer viewable from there.
    container->read(workspaceAccessProvider)
        ->set(::corvane::testing::workspaceAccessAs(WorkspaceRole::owner, "w9"));
    settle();
    EXPECT_EQ(editor->build().gate, sharing::ContentGate::shareUnavailable);
    EXPECT_FALSE(editor->build().showsBoard);
    // Without a workspace id the access is for the fixture's usual workspace, so the gate lifts.
    // The draw mode set earlier shows that the same editor state survived.
    container->read(workspaceAccessProvider)->set(::corvane::testing::workspaceAccessAs(WorkspaceRole::owner));
    settle();
    EXPECT_EQ(editor->build().gate, sharing::ContentGate::open);
    EXPECT_EQ(editor->build().mode, EditorMode::draw);
}

TEST_F(EditorTest, ASyncRevisionKeepsTheBoardShownUntilTheNewRowsHaveLoaded) {
    addPlacement("p1", {0.2, 0.2});
    open();
    ASSERT_EQ(editor->build().gate, sharing::ContentGate::open);
    // The database worker is held, so the streams of the new repository cannot load yet.
    std::promise<void> release;
    // A shared future can be copied, which keeps the lambda copyable. The task occupies the worker
    // until the promise is set; if an assertion leaves the test early, destroying the promise ends
    // the wait too.
    const QFuture<int> held = database->run([gate = release.get_future().share()](db::DatabaseSession&) {
        gate.wait();
        return 0;
    });
    const auto repository = [&] { return container->read(tacticRepositoryProvider); };
    // Holding the old repository keeps it alive, so the new one cannot reuse its address and the
    // comparison below is reliable.
    const std::shared_ptr<TacticRepository> before = repository();
    container->read(syncRevisionProvider)->bump();
    ASSERT_NE(repository(), before);
    drainEvents();
    // Forces the rebuild now, while the worker is still held, so the checks see the board in the
    // middle of loading.
    editor->flushRebuild();
    // The board a coach may be dragging on stays, with its rows, while the new streams load.
    EXPECT_TRUE(editor->build().showsBoard);
    EXPECT_EQ(editor->build().gate, sharing::ContentGate::open);
    EXPECT_EQ(editor->build().snapshot.placements.size(), 1u);
    // Must come before the await, since the held task cannot finish until it is released.
    release.set_value();
    await(held);

    // Once loaded, the new rows are the ones shown: a later write reaches the board.
    addPlacement("p2", {0.4, 0.4});
    EXPECT_TRUE(waitForRows([](const TacticBoardSnapshot& rows) { return rows.placements.size() == 2; }));
    EXPECT_TRUE(editor->build().showsBoard);
}

TEST_F(EditorTest, OpensTheCommentsOnceAfterTheFirstFrameWhenAsked) {
    openCommentsOnStart = true;
    open();
    ASSERT_EQ(ui->sheets.size(), 1u);
    EXPECT_TRUE(ui->sheets[0]);
    settle();
    EXPECT_EQ(ui->sheets.size(), 1u);
}

TEST_F(EditorTest, NeverOpensTheCommentsByItself) {
    open();
    settle();
    EXPECT_TRUE(ui->sheets.empty());
}

// Frames are matched by their stored index, not by their place in the list: f2 is second in the
// list but has index 2, so index 1 finds nothing. Index 0 gives none even though f0 exists.
TEST_F(EditorTest, TheSelectedFrameIdIsNoneOnFrameZeroAndForUnknownIndexes) {
    open();
    const std::vector<db::TacticFrame> none;
    EXPECT_EQ(editor->selectedFrameId(none), std::nullopt);
    const std::vector<db::TacticFrame> frames{{"f0", "t1", 0, 0, std::nullopt, kStart, kStart},
                                              {"f2", "t1", 2, 800, std::nullopt, kStart, kStart}};
    EXPECT_EQ(editor->selectedFrameId(frames), std::nullopt);  // index 0
    editor->playback().snapToFrame(1);
    EXPECT_EQ(editor->selectedFrameId(frames), std::nullopt);  // no frame has index 1
    editor->playback().snapToFrame(2);
    EXPECT_EQ(editor->selectedFrameId(frames), std::optional<std::string>("f2"));
}

// Opened again while the session an earlier editor left is still the provider's, the editor joins
// it again; any other status is the controller's own to follow.
TEST_F(EditorTest, AnEditorOpenedOverALeftSessionJoinsItAgain) {
    const std::vector<std::pair<TacticSessionStatus, int>> cases{
        {TacticSessionStatus::left, 1},   {TacticSessionStatus::idle, 0},   {TacticSessionStatus::joining, 0},
        {TacticSessionStatus::joined, 0}, {TacticSessionStatus::failed, 0},
    };
    for (const auto& [status, retries] : cases) {
        SCOPED_TRACE(toString(status));
        // Each status needs a fresh editor, because the session is looked at when the editor
        // opens.
        if (editor) {
            editor->dispose();
            editor.reset();
        }
        // Reset before opening, so the count belongs to this editor alone.
        liveSession->retries = 0;
        liveSession->setStatus(status);
        open();
        EXPECT_EQ(liveSession->retries, retries);
    }
}

TEST_F(EditorTest, DisposingDropsAWaitingCameraSaveAndWritesNothing) {
    open();
    const auto camera = *editor->camera();
    editor->applySessionCamera(camera.copyWith({.azimuthDeg = 30}));
    // Taken after the camera change, so the count covers what happens from disposal on. The empty
    // cameraConfig at the end shows that nothing was saved earlier either.
    const int before = writes;
    editor->dispose();
    timers.advance(1000);
    drainEvents();
    EXPECT_EQ(writes, before);
    EXPECT_EQ(tacticRow().cameraConfig, std::nullopt);
}

}  // namespace
}  // namespace corvane::tactics::testing

namespace corvane::tactics::testing {
namespace {

// Five operations are started without being awaited, and then the editor is destroyed under them.
// Each future must still finish without throwing, or its await would fail the test, and leave must
// not navigate once the editor is gone.
TEST_F(EditorTest, OperationsWaitingWhenTheEditorGoesStopQuietly) {
    addPlacement("p1", {0.2, 0.2});
    addFrame("f0", 0);
    open();
    editor->selectPlacement(drawn("p1"));
    // Copying the selected p1 gives the paste something to insert, and the open edit below gives
    // the undo something to close.
    editor->copyPlayers();
    editor->onBeforeEdit();
    std::vector<QFuture<void>> waiting;
    waiting.push_back(editor->pastePlayers());
    waiting.push_back(editor->onPlacementMoved(drawn("p1"), {0.6, 0.6}));
    waiting.push_back(editor->addFrame(editor->build().snapshot, "football"));
    waiting.push_back(editor->applyHistory(true));
    waiting.push_back(editor->leave(*editor->build().tactic));
    editor.reset();
    for (auto& future : waiting) {
        await(future);
    }
    drainEvents();
    EXPECT_TRUE(ui->locations.empty());
}

}  // namespace
}  // namespace corvane::tactics::testing
