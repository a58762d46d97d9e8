/*
 * These tests drive the editor's undo and redo through its public calls and check the stacks, the
 * stored rows and what reaches a fake live session. An edit is opened by onBeforeEdit, changed by
 * the move calls, and becomes a stack entry when it is closed, either by a timer in a writable
 * session or by applyHistory. applyHistory(true) undoes and applyHistory(false) redoes. Time moves
 * through the fixture's timers, and row changes arrive asynchronously, so checks on rows wait for
 * them. The last tests follow a failed action to the reporter and check the text it shows in two
 * languages.
 */
#include "features/tactics/presentation/editor/action_failure_reporter.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "tests/features/tactics/presentation/editor/editor_fixture.h"

namespace corvane::tactics::testing {
namespace {

// Compares with a tolerance of 1e-9 because the coordinates are doubles. A row that is absent
// gives false, so waitForRows keeps waiting until the row exists at that point.
bool at(const TacticBoardSnapshot& rows, const std::string& id, Point2 point) {
    return std::any_of(rows.placements.begin(), rows.placements.end(), [&](const db::TacticPlacement& row) {
        return row.id == id && std::abs(row.canonicalX - point.x) < 1e-9 &&
               std::abs(row.canonicalY - point.y) < 1e-9;
    });
}

// Keeps the delta's order and its duplicates, so comparing with a one-element vector also proves
// that no other placement was upserted. Removed ids are not included.
std::vector<std::string> upsertedPlacements(const BoardDelta& delta) {
    std::vector<std::string> ids;
    for (const auto& row : delta.placements) {
        ids.push_back(row.id);
    }
    return ids;
}

class EditorHistoryTest : public EditorTest {
protected:
    /// A drag of p1 as the board reports it: the undo point at its start, the move on release.
    void drag(const std::string& id, Point2 to) {
        editor->onBeforeEdit();
        await(editor->onPlacementMoved(drawn(id), to));
        // A failed ASSERT returns from drag alone; the calling test carries on with its next line.
        ASSERT_TRUE(waitForRows([&](const TacticBoardSnapshot& rows) { return at(rows, id, to); }));
    }
};

// While the edit is open the undo stack is still empty, yet canUndo is true, because the open edit
// counts as undoable. Undo closes it first, so the entry ends up on the redo stack; redo then
// moves it to the undo stack and p1 goes from 0.2 back to 0.4.
TEST_F(EditorHistoryTest, UndoRightAfterADragClosesTheOpenEditAndUndoesIt) {
    addPlacement("p1", {0.2, 0.2});
    open();
    drag("p1", {0.4, 0.4});
    EXPECT_TRUE(editor->editOpen());
    EXPECT_TRUE(editor->undoStack().empty());
    EXPECT_TRUE(editor->canUndo());

    await(editor->applyHistory(true));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return at(rows, "p1", {0.2, 0.2}); }));
    EXPECT_FALSE(editor->editOpen());
    EXPECT_TRUE(editor->undoStack().empty());
    EXPECT_EQ(editor->redoStack().size(), 1u);

    await(editor->applyHistory(false));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return at(rows, "p1", {0.4, 0.4}); }));
    EXPECT_EQ(editor->undoStack().size(), 1u);
    EXPECT_TRUE(editor->redoStack().empty());
    EXPECT_TRUE(editor->sessionDirty());
}

// The open edit makes canUndo true before anything has moved. Closing it finds no difference, so
// neither stack gains an entry.
TEST_F(EditorHistoryTest, AnEditThatChangesNothingLeavesNoEntry) {
    addPlacement("p1", {0.2, 0.2});
    open();
    editor->onBeforeEdit();
    EXPECT_TRUE(editor->canUndo());
    await(editor->applyHistory(true));
    EXPECT_FALSE(editor->canUndo());
    EXPECT_TRUE(editor->redoStack().empty());
}

TEST_F(EditorHistoryTest, ANewEditClearsRedo) {
    addPlacement("p1", {0.2, 0.2});
    open();
    drag("p1", {0.4, 0.4});
    await(editor->applyHistory(true));
    ASSERT_EQ(editor->redoStack().size(), 1u);
    // Redo is dropped as soon as an edit opens, before any placement moves.
    editor->onBeforeEdit();
    EXPECT_TRUE(editor->redoStack().empty());
}

// The edit stays open for 250 ms after the drag, then closes as one op and one undo entry. The
// clock stops at 249 ms and then takes the last millisecond, which pins the delay from both sides.
TEST_F(EditorHistoryTest, InAWritableSessionOneDragIsOneOpAfter250msAndOneEntry) {
    addPlacement("p1", {0.2, 0.2});
    liveSession->join();
    open();
    drag("p1", {0.4, 0.4});
    EXPECT_TRUE(liveSession->ops.empty());
    timers.advance(249);
    // Lets pending work finish, so an op sent too early would be seen by the next check.
    settle();
    EXPECT_TRUE(liveSession->ops.empty());
    timers.advance(1);
    ASSERT_TRUE(waitUntil([&] { return !editor->editOpen(); }));
    ASSERT_EQ(liveSession->ops.size(), 1u);
    EXPECT_EQ(upsertedPlacements(liveSession->ops[0]), std::vector<std::string>{"p1"});
    EXPECT_EQ(editor->undoStack().size(), 1u);

    // Undo sends the inverse as an edit.
    await(editor->applyHistory(true));
    // There are two ops but one recorded verb, so the two lists do not match up by index.
    ASSERT_EQ(liveSession->ops.size(), 2u);
    EXPECT_EQ(liveSession->verbs, std::vector<TacticOpVerb>{TacticOpVerb::edited});
}

TEST_F(EditorHistoryTest, OutsideAWritableSessionNothingIsFlushedOrSent) {
    addPlacement("p1", {0.2, 0.2});
    liveSession->join(false);
    open();
    drag("p1", {0.4, 0.4});
    // Four times the 250 ms delay of a writable session, and the edit is still open with no op
    // sent.
    timers.advance(1000);
    settle();
    EXPECT_TRUE(editor->editOpen());
    EXPECT_TRUE(liveSession->ops.empty());
}

TEST_F(EditorHistoryTest, UndoingACreationClearsTheSelectionOfTheCreatedRow) {
    open();
    await(editor->dropCatalogItem({0.5, 0.5}, "note:sticky", editor->build().snapshot, "football"));
    ASSERT_TRUE(editor->selectedNoteId());
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.notes.size() == 1; }));
    await(editor->applyHistory(true));
    // Checked straight after the undo, before waiting for the rows: the selection must not depend
    // on the note's removal reaching the board first.
    EXPECT_EQ(editor->selectedNoteId(), std::nullopt);
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.notes.empty(); }));
}

TEST_F(EditorHistoryTest, APeerRemovingThePrimarySelectionClearsItAndKeepsTheStacks) {
    addPlacement("p1", {0.2, 0.2});
    addPlacement("p2", {0.3, 0.3});
    liveSession->join();
    open();
    drag("p2", {0.5, 0.5});
    timers.advance(250);
    ASSERT_TRUE(waitUntil([&] { return editor->undoStack().size() == 1; }));
    editor->selectPlacement(drawn("p1"));
    // The true adds p2 to the selection and leaves p1 as the primary one. Removing p1 therefore
    // empties the whole selection, although p2 still exists.
    editor->selectPlacement(drawn("p2"), true);
    ASSERT_EQ(editor->selectedPlacementIds().size(), 2u);

    BoardDelta removal;
    removal.removedPlacementIds.insert("p1");
    liveSession->deliverRemote(removal);
    EXPECT_EQ(editor->selectedPlacementId(), std::nullopt);
    EXPECT_TRUE(editor->selectedPlacementIds().empty());
    // The entry is the local drag of p2, which the peer's removal of p1 does not touch.
    EXPECT_EQ(editor->undoStack().size(), 1u);
}

// The peer moves p2 from x 0.3 to 0.9 while the local edit is open. If the entry were a plain
// before-and-after difference of the board, it would contain p2 as well, and undo would send p2
// back to 0.3.
TEST_F(EditorHistoryTest, APeersChangeDuringALocalDragStaysOutOfTheLocalEntry) {
    const auto p2 = addPlacement("p2", {0.3, 0.3});
    addPlacement("p1", {0.2, 0.2});
    open();
    editor->onBeforeEdit();
    // The peer's op, applied to the rows as the live-session controller does, then reported.
    db::TacticPlacement moved = p2;
    moved.canonicalX = 0.9;
    BoardDelta peer;
    peer.placements = {moved};
    await(container->read(tacticRepositoryProvider)->applyBoardDelta("t1", peer));
    liveSession->deliverRemote(peer);
    await(editor->onPlacementMoved(drawn("p1"), {0.6, 0.6}));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return at(rows, "p1", {0.6, 0.6}); }));

    await(editor->applyHistory(true));
    ASSERT_EQ(editor->redoStack().size(), 1u);
    // The forward delta is what redo would apply, so it must name p1 alone.
    EXPECT_EQ(upsertedPlacements(editor->redoStack()[0].forward), std::vector<std::string>{"p1"});
    ASSERT_TRUE(waitForRows([](const auto& rows) { return at(rows, "p1", {0.2, 0.2}); }));
    EXPECT_TRUE(at(editor->build().snapshot, "p2", {0.9, 0.3}));
}

// Two moves of one drag send two gestures but claim the lock once. Both happen at the same timer
// time, so the release is due at 3000 ms: nothing at 2999, one release a millisecond later. The
// next move has to claim again.
TEST_F(EditorHistoryTest, ADragQuietFor3SecondsGivesItsLockBack) {
    addPlacement("p1", {0.2, 0.2});
    liveSession->join();
    open();
    editor->onLiveDrag("p1", TacticGestureKind::placement, {0.3, 0.3}, std::nullopt);
    editor->onLiveDrag("p1", TacticGestureKind::placement, {0.35, 0.3}, std::nullopt);
    EXPECT_EQ(liveSession->claims, std::vector<std::string>{"p1"});
    EXPECT_EQ(liveSession->gestures.size(), 2u);
    timers.advance(2999);
    EXPECT_TRUE(liveSession->releases.empty());
    timers.advance(1);
    EXPECT_EQ(liveSession->releases, std::vector<std::string>{"p1"});
    EXPECT_EQ(editor->liveDragEntityId(), std::nullopt);
    editor->onLiveDrag("p1", TacticGestureKind::placement, {0.4, 0.3}, std::nullopt);
    EXPECT_EQ(liveSession->claims.size(), 2u);
}

TEST_F(EditorHistoryTest, AFailedUndoDropsItsEntryAndTellsTheCaller) {
    addPlacement("p1", {0.2, 0.2});
    open();
    drag("p1", {0.4, 0.4});
    await(editor->applyHistory(true));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return at(rows, "p1", {0.2, 0.2}); }));
    // A viewer may not write, so the redo that follows throws. Its entry is taken off the redo
    // stack without being put on the undo stack.
    await(database->setSetting("active_workspace_role", "viewer"));
    EXPECT_THROW(await(editor->applyHistory(false)), AppException);
    EXPECT_TRUE(editor->undoStack().empty());
    EXPECT_TRUE(editor->redoStack().empty());
    EXPECT_FALSE(editor->canUndo());
    // The history is free again.
    await(database->setSetting("active_workspace_role", "owner"));
    drag("p1", {0.7, 0.7});
    EXPECT_TRUE(editor->canUndo());
}

}  // namespace
}  // namespace corvane::tactics::testing

namespace corvane::tactics::testing {
namespace {

TEST_F(EditorTest, AFailureAnInvokableDoesNotCatchGoesToTheReporter) {
    addPlacement("p1", {0.2, 0.2});
    open();
    editor->onBeforeEdit();
    await(editor->onPlacementMoved(drawn("p1"), {0.4, 0.4}));
    await(editor->applyHistory(true));
    await(database->setSetting("active_workspace_role", "viewer"));
    // Unlike applyHistory, this call is not awaited here, so its failure can be seen only through
    // the reporter's list.
    editor->redo();
    ASSERT_TRUE(waitUntil([&] { return failures.size() == 1; }));
    try {
        // An exception_ptr can be inspected only by rethrowing it. Any type other than
        // AppException would escape the catch and fail the test.
        std::rethrow_exception(failures[0]);
    } catch (const AppException& error) {
        EXPECT_EQ(error.code(), std::optional<std::string>("workspace_read_only"));
    }
}

TEST(ActionFailureReporter, ToastsTheFailuresCatalogTextAndNeverAnErrorsOwnWords) {
    const auto en = lookupAppLocalizations(Locale("en"));
    const auto de = lookupAppLocalizations(Locale("de"));
    std::vector<std::string> shown;
    const ActionFailureReporter reporter([&](const std::string& text) { shown.push_back(text); });
    const struct {
        // Holding an exception_ptr lets one table mix error types, even a thrown int.
        std::exception_ptr error;
        std::string english;
        std::string german;
    } cases[] = {
        // A code without a catalog text shows its English message, as the error labels do.
        {std::make_exception_ptr(AppException("Boom", "workspace_read_only")), "Boom", "Boom"},
        {std::make_exception_ptr(AppException("raw", "same_teams")), std::string(en->errorSameTeams()),
         std::string(de->errorSameTeams())},
        {std::make_exception_ptr(AppException("raw", "database.disk_full")), std::string(en->errorStorageFull()),
         std::string(de->errorStorageFull())},
        // Anything else, or nothing to show, is the generic text: the error's own words stay in the log.
        {std::make_exception_ptr(std::runtime_error("SqliteException(1): no such table")),
         std::string(en->errorActionFailed()), std::string(de->errorActionFailed())},
        {std::make_exception_ptr(AppException("")), std::string(en->errorActionFailed()),
         std::string(de->errorActionFailed())},
        {std::make_exception_ptr(42), std::string(en->errorActionFailed()), std::string(de->errorActionFailed())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        shown.clear();
        reporter.report(c.error, *en);
        reporter.report(c.error, *de);
        // The order is English, then German, and the equality also proves one toast per report.
        EXPECT_EQ(shown, (std::vector<std::string>{c.english, c.german}));
    }
    // If both languages had the same text, the rows above could not show that the reporter uses
    // the localizations it is given.
    EXPECT_NE(std::string(en->errorActionFailed()), std::string(de->errorActionFailed()));
}

}  // namespace
}  // namespace corvane::tactics::testing
