/*
 * Exercises the tactics editor's board handlers through their stored results: which rows appear,
 * what is selected, how many writes happen and which toasts or menus the fake UI records. Tests
 * seed rows, open the editor, call a handler and await its future. They then wait for the rows to
 * show in the snapshot from build(), because a finished handler alone does not mean the snapshot
 * has caught up. The editor, database, UI, live session and write counter are shared with the
 * fixture base, so a test that checks counts must control what ran before.
 */
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "tests/features/tactics/presentation/editor/editor_fixture.h"

namespace corvane::tactics::testing {
namespace {

// Starts each test with two placements, "own" at (0.3, 0.3) and "opp" at (0.6, 0.6) on the
// opposition side. Row counts and move deltas in the tests build on these two, so changing them
// shifts the expected numbers.
class EditorBoardTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        addPlacement("own", {0.3, 0.3});
        addPlacement("opp", {0.6, 0.6}, std::nullopt, "opposition");
    }
    /// A run drawn from a player's feet to a free point.
    QFuture<void> drawRun(const std::string& from, Point2 start, Point2 end) {
        // The start is pinned to the player by a foot hit at the same point as the stroke's first
        // point, while the end has no hit, so the arrow belongs to that player and ends in open
        // space.
        return editor->onCreateArrow(StrokePath{start, end}, FootHit{from, PlayerFoot::plant, start},
                                     std::nullopt, LineKind::run, std::nullopt);
    }
    /// The stored row of the selected arrow (a new arrow is selected).
    std::optional<db::TacticAction> storedArrow() {
        const auto& arrows = editor->build().snapshot.arrows;
        // The id is wrapped in an optional so that it compares directly with the selection. With
        // nothing selected no row matches, and the result is empty.
        const auto it = std::find_if(arrows.begin(), arrows.end(), [&](const auto& row) {
            return std::optional(row.id) == editor->selectedArrowId();
        });
        return it == arrows.end() ? std::nullopt : std::optional(*it);
    }
};

// An owner first creates one arrow and one note, so that the viewer later has real rows to try to
// change.
TEST_F(EditorBoardTest, AViewerGetsNoEditCallbacksAndTheirCallsWriteNothing) {
    open();
    await(drawRun("own", {0.3, 0.3}, {0.3, 0.5}));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.arrows.size() == 1; }));
    await(editor->dropCatalogItem({0.5, 0.5}, "note:sticky", editor->build().snapshot, "football"));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.notes.size() == 1; }));
    const EditorBoardCallbacks owner = editor->build().callbacks;
    EXPECT_TRUE(owner.noteMoved && owner.eraseStart && owner.eraseArrow && owner.eraseNote);
    // Copied before the owner's editor goes away. It supplies the rows for the viewer's calls and
    // is the state the board must still equal at the end.
    const TacticBoardSnapshot rows = editor->build().snapshot;

    editor.reset();
    container.reset();
    // The owner's own writes are dropped from the count, so the final zero speaks for the viewer
    // session alone.
    writes = 0;
    open(WorkspaceRole::viewer);
    const EditorBoardCallbacks viewer = editor->build().callbacks;
    const struct {
        const char* name;
        bool given;
    } cases[] = {{"noteMoved", viewer.noteMoved},
                 {"eraseStart", viewer.eraseStart},
                 {"eraseArrow", viewer.eraseArrow},
                 {"eraseNote", viewer.eraseNote},
                 {"catalogDrop", viewer.catalogDrop},
                 {"createArrow", viewer.createArrow},
                 {"moveArrow", viewer.moveArrow},
                 {"arrowMenu", viewer.arrowMenu},
                 {"stepT", viewer.stepT},
                 {"noteStyle", viewer.noteStyle}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.given);
    }
    // This hook is still given to a viewer, unlike the editing callbacks above.
    EXPECT_TRUE(viewer.beforeEdit);
    // The handlers are called directly, past the missing callbacks, to show that they refuse a
    // viewer by themselves.
    await(editor->onNoteMoved(rows.notes[0], {0.9, 0.9}));
    editor->onEraseStart();
    await(editor->onEraseArrow(rows.arrows[0]));
    await(editor->onEraseNote(rows.notes[0]));
    await(editor->dropCatalogItem({0.1, 0.1}, "slot:own", rows, "football"));
    await(editor->onPlacementMoved(drawn("own"), {0.9, 0.9}));
    EXPECT_FALSE(await(editor->onMoveArrow(rows.arrows[0], StrokePath{{0.3, 0.3}, {0.8, 0.8}})));
    settle();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(editor->build().snapshot, rows);
}

TEST_F(EditorBoardTest, DropsCreateAndSelectWhatTheRoleCodeNames) {
    open();
    const auto drop = [&](const char* role, std::optional<std::string> target = std::nullopt) {
        await(editor->dropCatalogItem({0.5, 0.4}, role, editor->build().snapshot, "football",
                                      std::move(target)));
        settle();
    };
    // A blocked zone needs two players, so dropping its code alone leaves nothing to undo.
    drop("note:blocked");
    EXPECT_FALSE(editor->canUndo());
    drop("object:ball");
    drop("object:ball");
    // Two seeded players plus two balls make four. The same object may be dropped twice, and each
    // drop adds its own row.
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.placements.size() == 4; }));
    const auto balls =
        std::count_if(editor->build().snapshot.placements.begin(), editor->build().snapshot.placements.end(),
                      [](const auto& row) { return row.roleCode == "object:ball"; });
    EXPECT_EQ(balls, 2);
    // An edit still open is not on the undo stack yet, so it is added by hand. The sum of 2 shows
    // that the two drops did not merge into one entry.
    EXPECT_EQ(editor->undoStack().size() + (editor->editOpen() ? 1 : 0), 2u);

    drop("slot:opposition");
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.placements.size() == 5; }));
    EXPECT_EQ(drawn(*editor->selectedPlacementId()).side, "opposition");
    drop("slot:own");
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.placements.size() == 6; }));
    EXPECT_EQ(drawn(*editor->selectedPlacementId()).side, "own");

    // The same note kind is dropped with and without a target. The order matters, as notes[0] must
    // be the targeted one below.
    drop("note:callout", "own");
    drop("note:callout");
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.notes.size() == 2; }));
    const auto& notes = editor->build().snapshot.notes;
    EXPECT_EQ(BoardNoteStyle::fromStored(notes[0]).targetPlacementId, std::optional<std::string>("own"));
    EXPECT_EQ(BoardNoteStyle::fromStored(notes[1]).targetPlacementId, std::nullopt);
    EXPECT_EQ(editor->selectedNoteId(), std::optional(notes[1].id));
    // Selecting the new note clears the placement selection left by the previous slot drop.
    EXPECT_EQ(editor->selectedPlacementId(), std::nullopt);
}

TEST_F(EditorBoardTest, ABlockedZoneIsANoteBetweenTwoPlayers) {
    open();
    // The point is the midpoint of the two players: (0.3 + 0.6) / 2 = 0.45 on both axes.
    await(editor->placeBlocked({0.45, 0.45}, editor->build().snapshot, "own", "opp"));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.notes.size() == 1; }));
    const BoardNoteStyle style = BoardNoteStyle::fromStored(editor->build().snapshot.notes[0]);
    EXPECT_EQ(style.kind, BoardNoteKind::blocked);
    EXPECT_EQ(style.body, "Blocked");
    EXPECT_EQ(style.sourcePlacementId, std::optional<std::string>("own"));
    EXPECT_EQ(style.targetPlacementId, std::optional<std::string>("opp"));
}

// In animate mode an arrow's order is the shown frame's index plus one, so frame 2 gives "f2" and
// 3. Frame 0 is stored without a frame id and with order 1, and select mode gives that same result
// whatever frame is shown.
TEST_F(EditorBoardTest, NewArrowsTakeTheFrameShownAndItsStep) {
    for (int i = 0; i < 3; ++i) {
        addFrame("f" + std::to_string(i), i);
    }
    open();
    const struct {
        bool animate;
        int frame;
        std::optional<std::string> frameId;
        std::int64_t order;
    } cases[] = {{true, 2, "f2", 3}, {true, 0, std::nullopt, 1}, {false, 2, std::nullopt, 1}};
    int count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        editor->setMode(c.animate ? EditorMode::animate : EditorMode::select);
        editor->playback().snapToFrame(c.frame);
        settle();
        // Each pass draws from a fresh player, since a player can have only one action.
        const std::string owner = "p" + std::to_string(count);
        addPlacement(owner, {0.1 + 0.2 * count, 0.2});
        // Two seeded players plus one per pass: 3 when count is 0, up to 5 when it is 2.
        ASSERT_TRUE(waitForRows([&](const auto& rows) { return rows.placements.size() == 3u + count; }));
        await(drawRun(owner, {0.1 + 0.2 * count, 0.2}, {0.1 + 0.2 * count, 0.4}));
        ++count;
        ASSERT_TRUE(waitForRows(
            [&](const auto& rows) { return rows.arrows.size() == static_cast<std::size_t>(count); }));
        const auto arrow = storedArrow();
        ASSERT_TRUE(arrow);
        EXPECT_EQ(arrow->frameId, c.frameId);
        EXPECT_EQ(arrow->displayOrder, c.order);
    }
}

TEST_F(EditorBoardTest, TheBoardWearsTheActiveTeamsKits) {
    db::TeamsCompanion club = db::TeamsCompanion::insert("club", "football", "Lions", kStart, kStart);
    club.workspaceId = std::string("w1");
    // The value does not fit a signed 32-bit integer, so it is held in 64 bits and stays positive
    // for the unsigned comparisons below.
    club.oppositionKitColor = std::int64_t{0xFF112233};
    await(database->insert(club));
    open();
    // The team arrives after opening. Drawing sooner could give the arrow the default kit colour
    // instead of the club's.
    ASSERT_TRUE(waitUntil([&] { return editor->build().kitLooks.team.has_value(); }));
    EXPECT_EQ(editor->build().kitLooks.team->id, "club");
    EXPECT_EQ(editor->build().kitLooks.opposition.primary, 0xFF112233u);
    await(drawRun("opp", {0.6, 0.6}, {0.6, 0.8}));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.arrows.size() == 1; }));
    EXPECT_EQ(storedArrow()->strokeColor, 0xFF112233u);
}

TEST_F(EditorBoardTest, AnOppositionArrowTakesTheOppositionKit) {
    open();
    await(drawRun("opp", {0.6, 0.6}, {0.6, 0.8}));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.arrows.size() == 1; }));
    EXPECT_EQ(storedArrow()->strokeWidth, 2.0);
    EXPECT_EQ(storedArrow()->strokeColor, EditorKitLooks{}.opposition.primary);
    // The new arrow takes over the selection, so storedArrow() now returns this row and no longer
    // the opposition's.
    await(drawRun("own", {0.3, 0.3}, {0.3, 0.5}));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.arrows.size() == 2; }));
    EXPECT_EQ(storedArrow()->strokeWidth, 3.0);
    EXPECT_EQ(storedArrow()->strokeColor, 0xFFF5F8FCu);
    EXPECT_EQ(storedArrow()->strokeStyle, "dash");
}

TEST_F(EditorBoardTest, TheArrowMenuOffersTheKindsOfItsOwnerAndItsEntriesWrite) {
    open();
    await(drawRun("own", {0.3, 0.3}, {0.3, 0.5}));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.arrows.size() == 1; }));
    const db::TacticAction arrow = *storedArrow();

    // No choice stands for a menu closed without picking: the menu is recorded and the arrow stays
    // selected.
    ui->menuChoice = std::nullopt;
    await(editor->openArrowMenu(arrow, 10, 20, editor->build().snapshot));
    ASSERT_EQ(ui->menus.size(), 1u);
    EXPECT_EQ(ui->menus[0].kinds,
              (std::vector<LineKind>{LineKind::run, LineKind::dribble, LineKind::runWithBall}));
    EXPECT_EQ(ui->menus[0].currentKind, LineKind::run);
    EXPECT_EQ(editor->selectedArrowId(), std::optional(arrow.id));

    // Show on Matches, off and on: two writes and nothing to undo.
    const std::size_t entries = editor->undoStack().size() + (editor->editOpen() ? 1 : 0);
    const int before = writes;
    for (int i = 0; i < 2; ++i) {
        ui->menuChoice = ArrowMenuChoice{ArrowMenuChoice::Action::showInMatches};
        // The arrow is read again on each pass, so the second toggle starts from the row the first
        // one wrote.
        await(editor->openArrowMenu(*storedArrow(), 10, 20, editor->build().snapshot));
        settle();
        ASSERT_TRUE(waitForRows([&](const auto& rows) { return !rows.arrows.empty(); }));
    }
    EXPECT_EQ(writes, before + 2);
    EXPECT_EQ(editor->undoStack().size() + (editor->editOpen() ? 1 : 0), entries);

    ui->menuChoice = ArrowMenuChoice{ArrowMenuChoice::Action::kind, LineKind::dribble};
    await(editor->openArrowMenu(*storedArrow(), 10, 20, editor->build().snapshot));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.arrows[0].kind == "dribble"; }));

    ui->menuChoice = ArrowMenuChoice{ArrowMenuChoice::Action::remove};
    await(editor->openArrowMenu(*storedArrow(), 10, 20, editor->build().snapshot));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.arrows.empty(); }));
    EXPECT_EQ(editor->selectedArrowId(), std::nullopt);
}

// One locked member stops the whole group: the dragged player is free, yet nothing is written and
// a single toast names the peer.
TEST_F(EditorBoardTest, AGroupMoveWithAPlayerHeldByAPeerMovesNobody) {
    addPlacement("third", {0.4, 0.4});
    liveSession->join();
    liveSession->update([](TacticLiveSessionState& state) {
        state.peers = {TacticPeer{.userId = "u2", .displayName = "Sam"}};
        state.locks = {{"opp", "u2"}};
    });
    open();
    editor->selectAllPlayers();
    await(editor->onPlacementMoved(drawn("own"), {0.35, 0.35}));
    settle();
    EXPECT_EQ(writes, 0);
    ASSERT_EQ(ui->toasts.size(), 1u);
    EXPECT_EQ(ui->toasts[0].text, "Sam is moving this");
    EXPECT_EQ(ui->toasts[0].icon, EditorToastIcon::lock);

    // Without the lock the whole group moves by the drag's delta in one write.
    liveSession->update([](TacticLiveSessionState& state) { state.locks.clear(); });
    settle();
    // The selection survived the refused drag. Dragging "own" from 0.3 to 0.35 is a delta of 0.05,
    // which takes "opp" from 0.6 to 0.65.
    await(editor->onPlacementMoved(drawn("own"), {0.35, 0.35}));
    ASSERT_TRUE(waitForRows([](const auto& rows) {
        return std::all_of(rows.placements.begin(), rows.placements.end(), [](const auto& row) {
            // Only "opp" is checked, as it moves without being dragged itself. The tolerance
            // absorbs floating-point rounding in the sum.
            return row.id != "opp" || std::abs(row.canonicalX - 0.65) < 1e-9;
        });
    }));
    EXPECT_EQ(writes, 1);
}

TEST_F(EditorBoardTest, DraggingTheOnlySelectedPlayerMovesItAlone) {
    open();
    editor->selectPlacement(drawn("own"));
    await(editor->onPlacementMoved(drawn("own"), {0.1, 0.1}));
    ASSERT_TRUE(waitForRows([](const auto& rows) {
        return std::any_of(rows.placements.begin(), rows.placements.end(), [](const auto& row) {
            return row.id == "own" && std::abs(row.canonicalX - 0.1) < 1e-9;
        });
    }));
    // With a single player selected the drag's delta of -0.2 must not reach the other one.
    EXPECT_NEAR(drawn("opp").canonicalX, 0.6, 1e-9);
}

TEST_F(EditorBoardTest, TheSelectionIsPublishedOnlyWhileJoinedAndOnlyWhenItChanges) {
    liveSession->setStatus(TacticSessionStatus::failed);
    open();
    editor->selectPlacement(drawn("own"));
    settle();
    EXPECT_TRUE(liveSession->selections.empty());
    EXPECT_EQ(editor->publishedSelection(), std::nullopt);

    // Joining publishes the selection made earlier, once, without a new selection step.
    liveSession->join();
    settle();
    ASSERT_EQ(liveSession->selections.size(), 1u);
    EXPECT_EQ(liveSession->selections[0], std::set<std::string>{"own"});
    // A change of camera alters the editor but not the selection, so nothing is sent again.
    editor->toggleOrbitCamera();
    settle();
    EXPECT_EQ(liveSession->selections.size(), 1u);
    // The flag adds to the selection instead of replacing it, so the published set holds both
    // players.
    editor->selectPlacement(drawn("opp"), true);
    settle();
    ASSERT_EQ(liveSession->selections.size(), 2u);
    EXPECT_EQ(liveSession->selections[1], (std::set<std::string>{"own", "opp"}));
}

TEST_F(EditorBoardTest, ArrowNoticesShowTheirTexts) {
    open();
    editor->showArrowNotice(ArrowNotice::oneActionPerPlayer);
    editor->showArrowNotice(ArrowNotice::alreadyHasAction);
    editor->showArrowNotice(ArrowNotice::runOnly);
    ASSERT_EQ(ui->toasts.size(), 3u);
    EXPECT_EQ(ui->toasts[0].text, "Each player can have one action");
    EXPECT_EQ(ui->toasts[1].text, "This player already has an action");
    EXPECT_EQ(ui->toasts[2].text, "This player can only make a run");
}

}  // namespace
}  // namespace corvane::tactics::testing
