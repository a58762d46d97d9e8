/*
 * Follows a tactic from a changed session through save, sync and leave. The tests open the editor,
 * change the camera or the sync state, and then compare three things: the stored row, the sync
 * status the editor shows, and what the fake UI was asked to do. Writes, sync passes and status
 * reads are counted by the fixture, so most checks take a count first and compare the difference.
 * The fake sync holds a status that tests set by hand; the editor shows it only after reading it
 * again.
 */
#include "tests/features/tactics/presentation/editor/editor_fixture.h"

namespace corvane::tactics::testing {
namespace {

class EditorSaveTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        addPlacement("p1", {0.2, 0.2});
    }
    // Needs an open editor whose camera is set, since it dereferences it. Turning by 25 degrees is
    // enough to make the session dirty without touching a placement.
    void moveCamera() {
        auto camera = *editor->camera();
        camera.azimuthDeg += 25;
        editor->applySessionCamera(camera);
    }
};

TEST_F(EditorSaveTest, SavingTwiceQuicklyWritesOneRevision) {
    open();
    moveCamera();
    const int before = writes;
    const auto tactic = *editor->build().tactic;
    auto first = editor->save(tactic);
    // Started before the first save is awaited, and with the same tactic, as a double click would
    // do.
    auto second = editor->save(tactic);
    await(first);
    await(second);
    // Both calls share one revision, yet each still runs its own sync pass, which is why two
    // passes are counted below.
    EXPECT_EQ(writes, before + 1);
    const db::Tactic stored = tacticRow();
    EXPECT_EQ(stored.status, "active");
    EXPECT_FALSE(stored.hasUnsavedDraft);
    EXPECT_FALSE(editor->sessionDirty());
    EXPECT_TRUE(stored.cameraConfig.has_value());
    EXPECT_EQ(sync->passes, 2);
}

TEST_F(EditorSaveTest, AfterSaveAndRetryTheStatusIsReadAgainNotAssumed) {
    open();
    const struct {
        SyncStatusKind after;
    } cases[] = {{SyncStatusKind::offline}, {SyncStatusKind::failed}, {SyncStatusKind::synchronized}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.after));
        sync->status = c.after;
        await(editor->save(*editor->build().tactic));
        EXPECT_EQ(editor->syncStatus(), c.after);
        sync->status = SyncStatusKind::syncing;
        // The status changes only while the pass runs, from syncing to the case's value. An editor
        // that kept the status from before the pass would still show syncing.
        sync->onPass = [&] {
            sync->status = c.after;
        };
        await(editor->retrySync());
        EXPECT_EQ(editor->syncStatus(), c.after);
        // Removed so that the next case's save runs its pass without this hook.
        sync->onPass = nullptr;
    }
}

TEST_F(EditorSaveTest, InLocalModeTheTacticIsShownOnTheDevice) {
    sync->status = SyncStatusKind::syncing;  // the outbox holds rows, but nothing is ever pushed
    open(WorkspaceRole::owner, StartupSession::localUser());
    ASSERT_TRUE(waitUntil([&] { return editor->syncStatusLoaded(); }));
    settle();
    EXPECT_EQ(editor->syncStatus(), SyncStatusKind::onDevice);
    // Neither a retry nor a save may replace the on-device status with the syncing that the fake
    // still reports.
    await(editor->retrySync());
    EXPECT_EQ(editor->syncStatus(), SyncStatusKind::onDevice);
    await(editor->save(*editor->build().tactic));
    EXPECT_EQ(editor->syncStatus(), SyncStatusKind::onDevice);
}

TEST_F(EditorSaveTest, TheStatusIsReadOnceAndAgainAfterEachRevision) {
    open();
    settle();
    // Taken after settling, so the reads that belong to opening are already in the number.
    const int reads = sync->statusReads;
    EXPECT_GE(reads, 1);
    // A tap on the empty board is no revision, so it must not cost another status read.
    editor->onTapEmpty();
    settle();
    EXPECT_EQ(sync->statusReads, reads);
    container->read(syncRevisionProvider)->bump();
    ASSERT_TRUE(waitUntil([&] {
        editor->flushRebuild();
        return sync->statusReads > reads;
    }));
}

TEST_F(EditorSaveTest, APassThatFailedIsShownThoughItRaisedNoRevision) {
    open();
    settle();
    ASSERT_EQ(editor->syncStatus(), SyncStatusKind::synchronized);
    // The backend is unreachable: the scheduler's pass fails and changes nothing.
    for (const SyncStatusKind after : {SyncStatusKind::failed, SyncStatusKind::offline}) {
        sync->status = after;
        // Signals the end of a pass without bumping the revision. Each status differs from the one
        // shown before, so the wait cannot succeed on an old value.
        sync->endPass();
        ASSERT_TRUE(waitUntil([&] { return editor->syncStatus() == after; }));
    }
}

// While the live link is down a peer's edit reaches this device only by a pass: no "Synced" until
// the link is back and a pass has run, which starts at once instead of at the next minute.
TEST_F(EditorSaveTest, AfterTheLiveLinkWasLostThePassThatBringsPeersEditsComesFirst) {
    open();
    liveSession->join();
    settle();
    ASSERT_EQ(editor->syncStatus(), SyncStatusKind::synchronized);
    const int passesBefore = sync->passes;
    liveSession->setStatus(tactics::TacticSessionStatus::joining);
    ASSERT_TRUE(waitUntil([&] { return editor->syncStatus() == SyncStatusKind::syncing; }));
    sync->endPass();  // the minute's pass: the link is still down, so a peer may edit after it
    settle();
    // The fake's own status has not changed since it was shown as synchronized, so the syncing
    // seen here comes from the lost link alone.
    EXPECT_EQ(editor->syncStatus(), SyncStatusKind::syncing);
    EXPECT_EQ(sync->passes, passesBefore);

    liveSession->setStatus(tactics::TacticSessionStatus::joined);
    ASSERT_TRUE(waitUntil([&] { return editor->syncStatus() == SyncStatusKind::synchronized; }));
    // Exactly one pass runs for the rejoin; the pass ended by hand above is not in this count.
    EXPECT_EQ(sync->passes, passesBefore + 1);
}

TEST_F(EditorSaveTest, AViewerLeavesWithoutBeingAskedToSave) {
    open(WorkspaceRole::viewer);
    moveCamera();
    await(editor->leave(*editor->build().tactic));
    // The camera was moved, but a viewer has nothing to save, so the editor goes straight to the
    // library and leaves the live session once.
    EXPECT_EQ(ui->dialogs, 0);
    EXPECT_EQ(ui->locations, std::vector<std::string>{"/tactics"});
    EXPECT_EQ(liveSession->leaves, 1);
}

TEST_F(EditorSaveTest, LeavingWithoutChangesOpensTheLibraryWithoutAsking) {
    open();
    await(editor->leave(*editor->build().tactic));
    EXPECT_EQ(ui->dialogs, 0);
    EXPECT_EQ(ui->locations, std::vector<std::string>{"/tactics"});
    EXPECT_EQ(liveSession->leaves, 1);
}

TEST_F(EditorSaveTest, LeavingAfterOnlyACameraChangeStoresItAndAsks) {
    open();
    moveCamera();
    // Dismissed: the editor stays with its state.
    await(editor->leave(*editor->build().tactic));
    EXPECT_EQ(ui->dialogs, 1);
    EXPECT_TRUE(ui->locations.empty());
    // The camera is written before the question is asked, so it is stored even though the dialog
    // was dismissed.
    EXPECT_TRUE(tacticRow().cameraConfig.has_value());
    EXPECT_TRUE(tacticRow().hasUnsavedDraft);
    EXPECT_TRUE(editor->sessionDirty());

    // Keep draft and Discard leave and write nothing.
    for (const char* choice : {"draft", "discard"}) {
        SCOPED_TRACE(choice);
        ui->unsavedChoice = choice;
        // The fake UI keeps adding locations, so the list is emptied to see this choice's
        // navigation alone.
        ui->locations.clear();
        const int before = writes;
        await(editor->leave(*editor->build().tactic));
        EXPECT_EQ(ui->locations, std::vector<std::string>{"/tactics"});
        EXPECT_EQ(writes, before);
        EXPECT_TRUE(tacticRow().hasUnsavedDraft);
    }
}

TEST_F(EditorSaveTest, SaveInTheDialogSavesTheRevisionAndLeavesWithoutWaitingForTheSync) {
    open();
    moveCamera();
    ui->unsavedChoice = "save";
    await(editor->leave(*editor->build().tactic));
    EXPECT_EQ(ui->locations, std::vector<std::string>{"/tactics"});
    EXPECT_EQ(tacticRow().status, "active");
    EXPECT_FALSE(tacticRow().hasUnsavedDraft);
    // The save still starts its one pass; leaving does not depend on how it ends.
    EXPECT_EQ(sync->passes, 1);
}

TEST_F(EditorSaveTest, AFailingRevisionKeepsTheUserInTheEditor) {
    open();
    moveCamera();
    // Changes the role in the database under an editor opened as owner, so the refusal comes while
    // saving and not from the editor's own role.
    await(database->setSetting("active_workspace_role", "viewer"));
    EXPECT_THROW(await(editor->save(*editor->build().tactic)), AppException);
    EXPECT_TRUE(editor->sessionDirty());
    // A later save tries again.
    await(database->setSetting("active_workspace_role", "owner"));
    // Also shows that a failed save leaves nothing behind that would block the next one.
    await(editor->save(*editor->build().tactic));
    EXPECT_FALSE(editor->sessionDirty());
}

}  // namespace
}  // namespace corvane::tactics::testing
