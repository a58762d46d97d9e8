/*
 * Applies a bundle of row changes to a board in one step and checks which rows are stored
 * afterwards. For an undo, a test takes a snapshot before and after an edit, lets
 * BoardEdit::between work out the inverse from the two, and applies that. Other tests build the
 * delta by hand to bring in a peer's pose, rows of another tactic or the same id twice. Together
 * they pin down that a step is one write, that it is kept or dropped as a whole, and that it
 * touches only the tactic it is applied to. The clock is advanced before some steps so that a kept
 * creation time can be told from a fresh update time.
 */
#include "tests/features/tactics/data/repository/repository_fixture.h"

#include "core/errors/app_exception.h"
#include "features/tactics/domain/editing/board_edit.h"

namespace corvane::tactics::testing {
namespace {

using namespace std::chrono_literals;

class BoardDeltaTest : public RepositoryTest {
protected:
    TacticBoardSnapshot snapshot(const std::string& tacticId = "t1") {
        return await(repository->boardSnapshot(tacticId));
    }
    // Rows still waiting to be sent; a refused edit must not leave one behind.
    std::int64_t outboxRows() { return await(database->pendingOutboxCount()); }
};

TEST_F(BoardDeltaTest, AnEmptyOrUnchangedDeltaWritesNothing) {
    addPlacement("p1", {0.2, 0.2});
    await(repository->applyBoardDelta("t1", BoardDelta{}));
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(tactic("t1").isDirty);

    const auto board = snapshot();
    BoardDelta same;
    same.placements = board.placements;
    // Asking to remove an id that the board does not hold has to pass without an error and without
    // a change.
    same.removedArrowIds.insert("not-on-the-board");
    await(repository->applyBoardDelta("t1", same));
    EXPECT_EQ(snapshot(), board);
}

TEST_F(BoardDeltaTest, UndoingAFrameDeletionBringsBackTheFrameItsArrowsAndPosesUnderTheirIds) {
    addPlacement("p1", {0.2, 0.2});
    addFrame("f0", 0);
    const auto one = addFrame("f1", 1);
    addFrame("f2", 2);
    addArrow("a1", "f1");
    addPose("pose-1", "f1", "p1", {0.4, 0.4});
    addNote("n1", "f1");
    const auto before = snapshot();

    // Removing the middle frame closes the gap, so f2 moves from index 2 to 1. The undo therefore
    // has to push f2 back to 2 as well as restore f1.
    await(repository->deleteFrame(one));
    const auto after = snapshot();
    ASSERT_EQ(after.frames.size(), 2u);
    EXPECT_EQ(after.frames[1].id, "f2");
    EXPECT_EQ(after.frames[1].frameIndex, 1);
    EXPECT_TRUE(after.arrows.empty());
    EXPECT_TRUE(after.poses.empty());
    EXPECT_TRUE(after.notes.empty()) << "the frame's notes go with it";

    // The order of the arguments matters: the inverse leads from the second snapshot back to the
    // first.
    const auto edit = BoardEdit::between(before, after);
    ASSERT_TRUE(edit);
    // Lets the restored rows show both times: createdAt stays at kStart as before the deletion,
    // while updatedAt is the moment of the undo, 30 seconds later.
    clock->advance(30s);
    writes = 0;
    await(repository->applyBoardDelta("t1", edit->inverse));
    EXPECT_EQ(writes, 1);
    const auto restored = snapshot();
    ASSERT_EQ(restored.frames.size(), 3u);
    EXPECT_EQ(restored.frames[1].id, "f1");
    EXPECT_EQ(restored.frames[1].createdAt, kStart);
    EXPECT_EQ(restored.frames[1].updatedAt, kStart + 30s);
    EXPECT_EQ(restored.frames[2].frameIndex, 2);
    ASSERT_EQ(restored.arrows.size(), 1u);
    EXPECT_EQ(restored.arrows[0].id, "a1");
    ASSERT_EQ(restored.poses.size(), 1u);
    EXPECT_EQ(restored.poses[0].id, "pose-1");
    EXPECT_EQ(restored.poses[0].createdAt, kStart);
    EXPECT_EQ(restored.poses[0].updatedAt, kStart + 30s);
    EXPECT_EQ(restored.notes.size(), 1u);
}

TEST_F(BoardDeltaTest, APoseOfAnotherDeviceForTheSameFrameAndPlayerReplacesTheOneHeldHere) {
    addPlacement("p1", {0.2, 0.2});
    addPlacement("p2", {0.6, 0.6});
    addFrame("f0", 0);
    addPose("mine", "f0", "p1", {0.4, 0.4});
    // A second pose on the same frame, to show that the replacement goes by frame and player
    // together and not by frame alone.
    addPose("other", "f0", "p2", {0.6, 0.6});
    // A peer posed p1 on f0 too, under its own row id; its op arrives, then it is undone here.
    BoardDelta theirs;
    theirs.poses.push_back(db::TacticFramePose{"theirs", "f0", "p1", 0.7, 0.3, 0.0, kStart, kStart});
    // The peer's op comes in through mirrorBoardDelta, the local undo below through
    // applyBoardDelta. Both must swap the row for the same frame and player, so the count stays at
    // 2 even though the ids differ.
    await(repository->mirrorBoardDelta("t1", theirs));
    auto poses = snapshot().poses;
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poseOn("f0", "p1")->id, "theirs");
    EXPECT_NEAR(poseOn("f0", "p1")->canonicalX, 0.7, 1e-12);
    EXPECT_EQ(poseOn("f0", "p2")->id, "other") << "another player's pose stays";

    BoardDelta back;
    back.poses.push_back(db::TacticFramePose{"mine", "f0", "p1", 0.4, 0.4, 0.0, kStart, kStart});
    await(repository->applyBoardDelta("t1", back));
    poses = snapshot().poses;
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poseOn("f0", "p1")->id, "mine");
    EXPECT_NEAR(poseOn("f0", "p1")->canonicalX, 0.4, 1e-12);
}

TEST_F(BoardDeltaTest, AnUndoOfMovedPlayersIsOneWriteThatRollsBackWhole) {
    for (int i = 0; i < 3; ++i) {
        // Puts the players at x 0.0, 0.1 and 0.2. The move takes p0 to 0.1, so its x tells whether
        // the undo has been applied.
        addPlacement("p" + std::to_string(i), {0.1 * i, 0.1});
    }
    const auto before = snapshot();
    await(repository->movePlayersOnFrame({0.1, 0.1}, std::nullopt, before.placements));
    const auto edit = BoardEdit::between(before, snapshot());
    ASSERT_TRUE(edit);
    // A copy, so that a failing row can be added and later taken out again.
    BoardDelta undo = edit->inverse;
    // A pose on a frame that does not exist fails the step; nothing of the undo may stay.
    undo.poses.push_back(db::TacticFramePose{"ghost", "no-frame", "p0", 0.0, 0.0, 0.0, kStart, kStart});
    EXPECT_EQ(failureOf(repository->applyBoardDelta("t1", undo)), "Frame no-frame no longer exists.");
    // Still the moved position. Had the placements been kept from the failed step, p0 would be
    // back at 0.0.
    EXPECT_NEAR(placement("p0").canonicalX, 0.1, 1e-12);

    // Without the bad pose the same delta goes through, and the players return in a single write.
    undo.poses.clear();
    writes = 0;
    await(repository->applyBoardDelta("t1", undo));
    EXPECT_EQ(writes, 1);
    EXPECT_NEAR(placement("p0").canonicalX, 0.0, 1e-12);
    EXPECT_NEAR(placement("p2").canonicalX, 0.2, 1e-12);
}

TEST_F(BoardDeltaTest, RowsOfAnotherTacticAreSkippedAndTheRestApplies) {
    const auto foreign = addPlacement("foreign", {0.9, 0.9}, "t2");
    addFrame("their-frame", 0, "t2");
    addPose("their-pose", "their-frame", "foreign", {0.9, 0.9});
    BoardDelta delta;
    // Named for another tactic, or stored under one: neither may change.
    auto renamed = foreign;
    // This copy claims t1 while the stored row belongs to t2, so checking only the tactic named in
    // the delta would let it through. The other copy names t2 openly.
    renamed.tacticId = "t1";
    renamed.canonicalX = 0.1;
    auto moved = foreign;
    moved.canonicalX = 0.2;
    // The third row, "new", is a valid one for t1. It must be stored although its neighbours are
    // skipped, which is why t1 ends with exactly one placement.
    delta.placements = {renamed, moved,
                        db::TacticPlacement{"new", "t1", std::nullopt, "own", std::nullopt, 0.5, 0.5, 0.0, 0, kStart, kStart}};
    // A pose carries no tactic id of its own; it belongs to t2 through its frame.
    delta.poses = {db::TacticFramePose{"their-pose", "their-frame", "foreign", 0.0, 0.0, 0.0, kStart, kStart}};
    // The note is first stored under t2; then only the copy in the delta is relabelled and given a
    // new body.
    delta.notes = {addNote("their-note", std::nullopt, "t2")};
    delta.notes[0].tacticId = "t1";
    delta.notes[0].body = "taken";

    await(repository->applyBoardDelta("t1", delta));
    EXPECT_NEAR(placement("foreign").canonicalX, 0.9, 1e-12);
    EXPECT_EQ(placement("foreign").tacticId, "t2");
    EXPECT_NEAR(poseOn("their-frame", "foreign")->canonicalX, 0.9, 1e-12);
    const auto theirNote = await(database->selectSingle(
        db::Query<db::TacticNotesTable>().where(db::TacticNotesTable::id.equals("their-note"))));
    EXPECT_EQ(theirNote.body, "");
    EXPECT_EQ(theirNote.tacticId, "t2");
    EXPECT_EQ(placements("t1").size(), 1u);
    EXPECT_FALSE(tactic("t2").isDirty);
}

TEST_F(BoardDeltaTest, ANoteIsMovedAndRestyledByWhatChanged) {
    const auto stored = addNote("n1");
    auto flagged = stored;
    flagged.showOnFirstFrame = true;
    // Outside the pitch, so it is stored as 1.0: a delta gets the same clamping as a direct edit.
    flagged.canonicalX = 1.4;
    BoardDelta delta;
    delta.notes = {flagged};
    await(repository->applyBoardDelta("t1", delta));
    const auto note =
        await(database->selectSingle(db::Query<db::TacticNotesTable>().where(db::TacticNotesTable::id.equals("n1"))));
    EXPECT_TRUE(note.showOnFirstFrame);
    EXPECT_EQ(note.canonicalX, 1.0);
    EXPECT_TRUE(tactic("t1").hasUnsavedDraft);
}

TEST_F(BoardDeltaTest, ARefusedDeltaWritesNothing) {
    addPlacement("p1", {0.2, 0.2});
    // The role changes only after the placement is stored, so the refusal concerns the delta
    // alone.
    setRole("viewer");
    BoardDelta delta;
    delta.removedPlacementIds.insert("p1");
    EXPECT_NE(failureOf(repository->applyBoardDelta("t1", delta)), "");
    EXPECT_EQ(placements().size(), 1u);
    EXPECT_EQ(outboxRows(), 0);
}

TEST_F(BoardDeltaTest, ARowRevivedTwiceKeepsOrTakesTheDisplayOrderByItsKind) {
    // The second row of an id the delta lists twice finds the first one stored and rewrites it.
    db::TacticPlacement placement = addPlacement("p-new", {0.2, 0.2});
    // Adding and then deleting the row leaves a complete placement in memory with nothing stored
    // under its id. The delta's first copy therefore inserts it; the arrow below is prepared the
    // same way.
    await(database->deleteWhere<db::TacticPlacementsTable>(db::TacticPlacementsTable::id.equals("p-new")));
    placement.displayOrder = 3;
    db::TacticAction arrow = addArrow("a-new", std::nullopt);
    await(database->deleteWhere<db::TacticActionsTable>(db::TacticActionsTable::id.equals("a-new")));
    arrow.displayOrder = 3;
    BoardDelta delta;
    delta.placements = {placement, placement};
    // The first copies insert with order 3, then the second ones, with order 5 and x 0.6, meet
    // those rows. The placement ends with 5 and the arrow with 3, while both take the new
    // coordinate.
    delta.placements[1].displayOrder = 5;
    delta.placements[1].canonicalX = 0.6;
    delta.arrows = {arrow, arrow};
    delta.arrows[1].displayOrder = 5;
    delta.arrows[1].endX = 0.6;
    clock->advance(1s);
    await(repository->applyBoardDelta("t1", delta));

    const auto board = snapshot();
    ASSERT_EQ(board.placements.size(), 1u);
    EXPECT_EQ(board.placements[0].displayOrder, 5) << "a placement takes the upserted order";
    EXPECT_EQ(board.placements[0].canonicalX, 0.6);
    EXPECT_EQ(board.placements[0].createdAt, kStart);
    EXPECT_EQ(board.placements[0].updatedAt, kStart + 1s);
    ASSERT_EQ(board.arrows.size(), 1u);
    EXPECT_EQ(board.arrows[0].displayOrder, 3) << "an arrow keeps its stored order";
    EXPECT_EQ(board.arrows[0].endX, 0.6);
    EXPECT_TRUE(tactic("t1").hasUnsavedDraft);
}

}  // namespace
}  // namespace corvane::tactics::testing
