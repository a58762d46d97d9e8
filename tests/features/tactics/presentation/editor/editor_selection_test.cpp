/*
 * Covers choosing, copying, pasting and deleting placements. Two pieces of editor state work
 * together here: the set of selected players and the single primary selection, which may also be
 * the ball. Copy fills the clipboard from the players in the set, paste writes shifted copies and
 * selects them, and delete acts on whatever is selected. Edits reach the drawn rows through the
 * database, so the tests wait for the rows before they read positions.
 */
#include "tests/features/tactics/presentation/editor/editor_fixture.h"

namespace corvane::tactics::testing {
namespace {

class EditorSelectionTest : public EditorTest {
protected:
    void SetUp() override {
        // Three players in a row, 0.1 apart, and the ball. Later counts rest on this: four
        // placements, of which three can be in a multi-selection.
        EditorTest::SetUp();
        addPlacement("a", {0.2, 0.2});
        addPlacement("b", {0.3, 0.2});
        addPlacement("c", {0.4, 0.2});
        addPlacement("ball", {0.5, 0.5}, "object:ball");
    }
    // The multi-selection only; a selected ball shows up in selectedPlacementId() and leaves this
    // empty.
    std::vector<std::string> ids() const { return editor->selectedPlacementIds(); }
};

TEST_F(EditorSelectionTest, TapsSelectAloneOrAddAndRemove) {
    open();
    editor->selectPlacement(drawn("a"));
    editor->selectPlacement(drawn("b"), true);
    editor->selectPlacement(drawn("c"), true);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "c"}));
    // Adding players keeps the first one as primary.
    EXPECT_EQ(editor->selectedPlacementId(), std::optional<std::string>("a"));
    // A plain tap on a selected player keeps the multi-selection.
    editor->selectPlacement(drawn("c"));
    EXPECT_EQ(ids().size(), 3u);
    EXPECT_EQ(editor->selectedPlacementId(), std::optional<std::string>("c"));
    // A Shift-tap on a selected player removes it; the primary is the first remaining.
    editor->selectPlacement(drawn("a"), true);
    EXPECT_EQ(ids(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(editor->selectedPlacementId(), std::optional<std::string>("b"));
    // The ball clears the set and is selected alone; Delete then removes it.
    editor->selectPlacement(drawn("ball"));
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(editor->selectedPlacementId(), std::optional<std::string>("ball"));
    await(editor->deleteSelection());
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.placements.size() == 3; }));
}

TEST_F(EditorSelectionTest, PressingTheSelectedPlayerAgainAndTheDragsUndoPointRebuildNothing) {
    open();
    editor->selectPlacement(drawn("a"));
    // Lets the rebuild caused by the selection happen before the count is taken.
    drainEvents();
    const auto before = editor->rebuildCount();
    editor->onSelectPlacement(drawn("a"));
    // Creates the undo point that canUndo() sees below, but changes nothing drawn, so no rebuild
    // may follow.
    editor->onBeforeEdit();
    drainEvents();
    EXPECT_EQ(editor->rebuildCount(), before);
    EXPECT_TRUE(editor->canUndo());
    // Adding a player is a change.
    editor->selectPlacement(drawn("b"), true);
    drainEvents();
    EXPECT_EQ(editor->rebuildCount(), before + 1);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(EditorSelectionTest, SelectAllTakesThePlayersOnly) {
    open();
    editor->selectAllPlayers();
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(editor->selectPlayersMode());
    EXPECT_EQ(editor->tool(), EditorTool::players);
    // In multi-select mode a plain tap toggles.
    editor->selectPlacement(drawn("b"));
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(EditorSelectionTest, CopyingOnlyTheBallCopiesNothing) {
    open();
    editor->selectPlacement(drawn("ball"));
    editor->copyPlayers();
    // The ball is selected but is no player, so the clipboard stays empty and no message appears.
    EXPECT_FALSE(editor->clipboard());
    EXPECT_TRUE(ui->toasts.empty());
    editor->selectPlacement(drawn("a"));
    editor->copyPlayers();
    ASSERT_TRUE(editor->clipboard());
    ASSERT_EQ(ui->toasts.size(), 1u);
    EXPECT_EQ(ui->toasts[0].text, "1 jerseys copied. Pasted jerseys are unassigned.");
}

TEST_F(EditorSelectionTest, SevenPastesStepAwayAndStartOverAndEachIsOneUndoEntry) {
    open();
    editor->selectPlacement(drawn("a"));
    editor->copyPlayers();
    // Each paste moves 0.05 further on both axes, and after six steps the offset starts over. From
    // 0.2 the sixth copy lands at 0.5 and the seventh at 0.25 again.
    const double steps[] = {0.05, 0.10, 0.15, 0.20, 0.25, 0.30, 0.05};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        await(editor->pastePlayers());
        ASSERT_EQ(ids().size(), 1u);
        // A paste selects what it created, so the selection gives the new id.
        const std::string pasted = ids()[0];
        ASSERT_TRUE(waitForRows([&](const auto& rows) {
            return std::any_of(rows.placements.begin(), rows.placements.end(),
                               [&](const auto& row) { return row.id == pasted; });
        }));
        EXPECT_NEAR(drawn(pasted).canonicalX, 0.2 + steps[i], 1e-9);
        EXPECT_NEAR(drawn(pasted).canonicalY, 0.2 + steps[i], 1e-9);
        EXPECT_EQ(editor->undoStack().size(), static_cast<std::size_t>(i + 1));
        // The edit is closed after each paste, so the next one cannot join its undo entry.
        EXPECT_FALSE(editor->editOpen());
    }
    EXPECT_FALSE(editor->pasting());
}

TEST_F(EditorSelectionTest, APasteInAnimateModeStartsFromTheFramePositions) {
    addFrame("f0", 0);
    addFrame("f1", 1);
    addFrame("f2", 2);
    // Only the last frame moves the player. The copy must start from this pose: 0.6 + 0.05 = 0.65,
    // where the stored 0.2 would have given 0.25.
    addPose("f2", "a", {0.6, 0.7});
    open();
    editor->setMode(EditorMode::animate);
    editor->playback().snapToFrame(2);
    settle();
    editor->selectPlacement(drawn("a"));
    editor->copyPlayers();
    await(editor->pastePlayers());
    const std::string pasted = ids().at(0);
    ASSERT_TRUE(waitForRows([&](const auto& rows) { return rows.placements.size() == 5; }));
    EXPECT_NEAR(drawn(pasted).canonicalX, 0.65, 1e-9);
    EXPECT_NEAR(drawn(pasted).canonicalY, 0.75, 1e-9);
}

TEST_F(EditorSelectionTest, DeletingThreePlayersIsOneWriteAndOneUndo) {
    open();
    editor->selectAllPlayers();
    const int before = writes;
    await(editor->deleteSelection());
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.placements.size() == 1; }));
    // All three rows go in a single write, and a single undo below brings them back: one placement
    // left, then four again.
    EXPECT_EQ(writes, before + 1);
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(editor->selectPlayersMode());
    await(editor->applyHistory(true));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.placements.size() == 4; }));
}

TEST_F(EditorSelectionTest, AViewerSelectsAndCopiesButNeitherPastesNorDeletes) {
    open(WorkspaceRole::viewer);
    editor->selectAllPlayers();
    editor->copyPlayers();
    EXPECT_TRUE(editor->clipboard());
    EXPECT_FALSE(editor->canPastePlayers());
    await(editor->pastePlayers());
    editor->duplicatePlayers();
    await(editor->deleteSelection());
    // duplicatePlayers() returns nothing to wait for, so any write it might have started gets its
    // chance to run before the count is checked.
    settle();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(editor->build().snapshot.placements.size(), 4u);
}

TEST_F(EditorSelectionTest, DuplicateCopiesAndPastesAtTheFirstStep) {
    open();
    editor->selectPlacement(drawn("a"));
    editor->copyPlayers();
    await(editor->pastePlayers());
    editor->setSelectPlayersMode(false);  // a paste leaves multi-select on
    editor->selectPlacement(drawn("b"));
    editor->duplicatePlayers();
    // Waits for the paste inside duplicatePlayers(), which runs on after the call returns.
    ASSERT_TRUE(waitUntil([&] { return !editor->pasting(); }));
    ASSERT_TRUE(waitForRows([&](const auto& rows) { return rows.placements.size() == 6; }));
    // A copy sets the count back, so this paste takes the first step although one was made before:
    // b at 0.3 goes to 0.35, not 0.4.
    EXPECT_EQ(editor->pasteCount(), 1);
    const std::string pasted = ids().at(0);
    EXPECT_NEAR(drawn(pasted).canonicalX, 0.35, 1e-9);
}

TEST_F(EditorSelectionTest, EscapeLeavesMultiSelectFirstThenClearsTheSelection) {
    open();
    editor->selectAllPlayers();
    // With multi-select on, a single press leaves the mode and clears the players. The ball below
    // is selected outside the mode, so there the press clears the primary selection.
    editor->onEscape();
    EXPECT_FALSE(editor->selectPlayersMode());
    EXPECT_TRUE(ids().empty());
    editor->selectPlacement(drawn("ball"));
    editor->onEscape();
    EXPECT_EQ(editor->selectedPlacementId(), std::nullopt);
}

}  // namespace
}  // namespace corvane::tactics::testing
