/*
 * Checks how edits of player and ball placements reach storage: single moves on the base board and
 * on frames, group moves, pasting, removing and adding slots. The tests seed rows straight into
 * the database through the fixture, run an edit, wait for its future and read the rows back. The
 * counter `writes` shows how many operations an edit became, and the tactic's draft and dirty
 * flags show whether it was marked as changed. A base position is mirrored by the pose on frame 0,
 * so several checks look at both.
 */
#include "tests/features/tactics/data/repository/repository_fixture.h"

#include "core/errors/app_exception.h"

namespace corvane::tactics::testing {
namespace {

class PlacementEditsTest : public RepositoryTest {};

TEST_F(PlacementEditsTest, DragsClampPlayersToThePitchAndTheBallIntoTheGoalMouth) {
    struct Case {
        const char* name;
        std::optional<std::string> role;
        Point2 target;
        Point2 stored;
    };
    const std::vector<Case> cases{
        {"player outside", std::nullopt, {1.3, -0.2}, {1.0, 0.0}},
        {"ball in the goal mouth", "object:ball", {0.5, -0.01}, {0.5, -0.01}},
        {"ball beside the goal", "object:ball", {0.3, -0.01}, {0.3, 0.0}},
    };
    // The cases share tactic t1 and their rows stay on the board. A new ball case needs a target
    // away from the players stored before it, or the ball lands on one of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto moved = addPlacement(std::string("p-") + c.name, {0.5, 0.5}, "t1", c.role);
        await(repository->movePlacement(moved, c.target));
        const auto stored = placement(moved.id);
        expectAt(stored.canonicalX, stored.canonicalY, c.stored);
    }
}

TEST_F(PlacementEditsTest, ABallDroppedOnTheBaseBoardLandsOnANearbyStandOnly) {
    addPlacement("p1", {0.40, 0.40});
    const auto ball = addPlacement("ball", {0.9, 0.9}, "t1", "object:ball");
    // This drop is 0.03 from p1 and is pulled to p1's exact position. The next one is 0.06 away
    // and stays at 0.46.
    await(repository->movePlacement(ball, {0.43, 0.40}));
    expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {0.40, 0.40});
    await(repository->movePlacement(placement("ball"), {0.46, 0.40}));
    expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {0.46, 0.40});

    // On a later frame the ball stays where it is dropped.
    const auto frame = addFrame("f0", 0);
    const auto later = addFrame("f2", 2);
    // The same point was pulled to p1 on the base board above; here it is kept as given.
    await(repository->moveOnFrame({0.43, 0.40}, later, placement("ball")));
    const auto pose = poseOn("f2", "ball");
    ASSERT_TRUE(pose);
    expectAt(pose->canonicalX, pose->canonicalY, {0.43, 0.40});
    (void)frame;
}

TEST_F(PlacementEditsTest, MovingOnFrameZeroIsOneWriteOfBaseFramePoseAndTheCarriedBall) {
    const auto player = addPlacement("p1", {0.2, 0.2});
    addPlacement("ball", {0.21, 0.2}, "t1", "object:ball");
    addFrame("f0", 0);
    // Only the player is given a pose on frame 0. The ball's pose there, read further down, has to
    // be created by the move itself.
    addPose("pose-p1", "f0", "p1", {0.2, 0.2});
    addFrame("f1", 1);

    // Without a frame the move applies to the base board. Both placements and both frame 0 poses
    // share one operation id, so they count as a single write.
    await(repository->moveOnFrame({0.5, 0.5}, std::nullopt, player));
    EXPECT_EQ(writes, 1);
    expectAt(placement("p1").canonicalX, placement("p1").canonicalY, {0.5, 0.5});
    const auto frameZero = poseOn("f0", "p1");
    ASSERT_TRUE(frameZero);
    expectAt(frameZero->canonicalX, frameZero->canonicalY, {0.5, 0.5});
    // The ball stood at the player's feet and went along, frame 0 included.
    expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {0.5, 0.5});
    const auto ballZero = poseOn("f0", "ball");
    ASSERT_TRUE(ballZero);
    expectAt(ballZero->canonicalX, ballZero->canonicalY, {0.5, 0.5});
    EXPECT_TRUE(tactic("t1").hasUnsavedDraft);
    EXPECT_TRUE(tactic("t1").isDirty);
}

TEST_F(PlacementEditsTest, MovingOnALaterFrameWritesOnlyThatFramesPose) {
    const auto player = addPlacement("p1", {0.2, 0.2});
    addFrame("f0", 0);
    const auto two = addFrame("f2", 2);
    addPose("pose-0", "f0", "p1", {0.2, 0.2});

    // f2 holds no pose for p1 yet, so the move has to add one. Base position, frame 0 and the
    // draft flag stay as they were.
    await(repository->moveOnFrame({0.7, 0.8}, two, player));
    const auto pose = poseOn("f2", "p1");
    ASSERT_TRUE(pose);
    expectAt(pose->canonicalX, pose->canonicalY, {0.7, 0.8});
    expectAt(placement("p1").canonicalX, placement("p1").canonicalY, {0.2, 0.2});
    const auto zero = poseOn("f0", "p1");
    expectAt(zero->canonicalX, zero->canonicalY, {0.2, 0.2});
    EXPECT_FALSE(tactic("t1").hasUnsavedDraft);
}

TEST_F(PlacementEditsTest, AFailedMoveLeavesNothingHalfWritten) {
    const auto player = addPlacement("p1", {0.2, 0.2});
    addFrame("f0", 0);
    // The trigger below fires on UPDATE only, so this pose must exist beforehand; a move that
    // inserted a new pose would get past it.
    addPose("pose-0", "f0", "p1", {0.2, 0.2});
    // The frame-0 pose cannot be written: the base position must not stay moved without it.
    await(database->customStatement(
        "CREATE TRIGGER refuse_pose BEFORE UPDATE ON tactic_frame_poses BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Base row and pose stand or fall together: refusing the pose also undoes the new position and
    // the draft flag.
    EXPECT_NE(failureOf(repository->movePlacement(player, {0.6, 0.6})), "");
    expectAt(placement("p1").canonicalX, placement("p1").canonicalY, {0.2, 0.2});
    EXPECT_FALSE(tactic("t1").hasUnsavedDraft);
}

TEST_F(PlacementEditsTest, AReadOnlyWorkspaceRefusesTheMove) {
    const auto player = addPlacement("p1", {0.2, 0.2});
    setRole("viewer");
    try {
        await(repository->movePlacement(player, {0.6, 0.6}));
        ADD_FAILURE() << "the move was not refused";
    } catch (const AppException& error) {
        EXPECT_EQ(error.code(), std::optional<std::string>("workspace_read_only"));
    }
    expectAt(placement("p1").canonicalX, placement("p1").canonicalY, {0.2, 0.2});
}

TEST_F(PlacementEditsTest, AGroupKeepsItsSpacingAtThePitchEdge) {
    std::vector<db::TacticPlacement> group{addPlacement("a", {0.80, 0.5}), addPlacement("b", {0.85, 0.5}),
                                           addPlacement("c", {0.90, 0.5})};
    // The shift of 0.2 is cut for the whole group to what its outermost player allows. c at 0.90
    // has 0.10 left, so all three move by 0.10; clamping them one by one would put all three at
    // 1.0.
    await(repository->movePlayersOnFrame({0.2, 0.0}, std::nullopt, group));
    EXPECT_EQ(writes, 1);
    EXPECT_NEAR(placement("a").canonicalX, 0.90, 1e-12);
    EXPECT_NEAR(placement("b").canonicalX, 0.95, 1e-12);
    EXPECT_NEAR(placement("c").canonicalX, 1.00, 1e-12);
}

TEST_F(PlacementEditsTest, AGroupOnALaterFrameTakesTheBallAlongOnlyFromClose) {
    struct Case {
        double ballX;
        double expectedX;
    };
    // The nearest player is b at 0.3. A ball at 0.33 is 0.03 away and goes along to 0.43; at 0.35
    // it is 0.05 away and stays.
    for (const Case c : {Case{0.33, 0.43}, Case{0.35, 0.35}}) {
        SCOPED_TRACE(c.ballX);
        const auto a = addPlacement("a", {0.1, 0.5});
        const auto b = addPlacement("b", {0.3, 0.5});
        const auto ball = addPlacement("ball", {0.0, 0.0}, "t1", "object:ball");
        const auto frame = addFrame("f2", 2);
        // The ball's base position is far off at (0, 0), so it can only be carried if closeness is
        // measured from its pose on this frame.
        addPose("ball-2", "f2", "ball", {c.ballX, 0.5});
        await(repository->movePlayersOnFrame({0.1, 0.0}, frame, {a, b}));
        EXPECT_NEAR(poseOn("f2", "ball")->canonicalX, c.expectedX, 1e-12);
        expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {0.0, 0.0});
        // Both passes use the same ids, so the first pass has to clear its rows before the second
        // seeds them again.
        await(database->customStatement("DELETE FROM tactic_placements", {}, {"tactic_placements"}));
        await(database->customStatement("DELETE FROM tactic_frames", {}, {"tactic_frames"}));
    }
}

TEST_F(PlacementEditsTest, ASelectionOfOnlyTheBallMovesNothingButStillWrites) {
    const auto ball = addPlacement("ball", {0.5, 0.5}, "t1", "object:ball");
    // A group move shifts players only, so the ball stays put. The operation is still recorded and
    // the tactic marked dirty, so a write is no proof that something moved.
    await(repository->movePlayersOnFrame({0.1, 0.1}, std::nullopt, {ball}));
    expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {0.5, 0.5});
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(tactic("t1").isDirty);
}

TEST_F(PlacementEditsTest, PastedPlayersTakeTheNextOrdersAPoseOnEveryFrameAndNoRosterLink) {
    auto seven = addPlacement("old", {0.1, 0.1});
    // Seeded placements have order 0. Raising this one to 7 makes it the highest in t1, so the
    // three pasted players get 8, 9 and 10.
    await(database->update(db::TacticPlacementsCompanion{.displayOrder = 7},
                           db::TacticPlacementsTable::id.equals("old")));
    addFrame("f0", 0);
    addFrame("f1", 1);
    auto copied = addPlacement("c1", {0.2, 0.2}, "t2");
    // Set on the copy in memory, not in the stored row. The clipboard carries the link into the
    // paste, which has to drop it.
    copied.playerId = "roster-1";
    const PlayerClipboard clipboard({copied, addPlacement("c2", {0.3, 0.2}, "t2"), addPlacement("c3", {0.4, 0.2}, "t2")});
    const auto pasted = await(repository->pastePlayers(clipboard, "t1", 0.05));
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(writes, 1);
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        EXPECT_EQ(pasted[i].displayOrder, 8 + static_cast<std::int64_t>(i));
        EXPECT_EQ(pasted[i].playerId, std::nullopt);
        EXPECT_EQ(posesOf(pasted[i].id).size(), 2u);
    }
    (void)seven;
}

TEST_F(PlacementEditsTest, RemovingPlayersTouchesOnlyTheFirstOnesTactic) {
    const auto mine = addPlacement("mine", {0.1, 0.1});
    const auto theirs = addPlacement("theirs", {0.1, 0.1}, "t2");
    // The first placement decides the tactic. The one from t2 is skipped without an error, and the
    // removal in t1 still goes through.
    await(repository->removePlayers({mine, theirs}));
    EXPECT_TRUE(placements("t1").empty());
    EXPECT_EQ(placements("t2").size(), 1u);
}

TEST_F(PlacementEditsTest, ASlotGetsAPoseOnEveryFrame) {
    addFrame("f0", 0);
    addFrame("f1", 1);
    const auto slot = await(repository->addSlot({0.3, 0.4}, "t1", std::nullopt, "opposition"));
    EXPECT_EQ(slot.side, "opposition");
    EXPECT_EQ(posesOf(slot.id).size(), 2u);
    EXPECT_TRUE(tactic("t1").hasUnsavedDraft);
}

TEST_F(PlacementEditsTest, PosesOnAFrameFallBackToTheBasePosition) {
    const auto a = addPlacement("a", {0.1, 0.2});
    addFrame("f1", 1);
    const auto poses = await(database->run([a](db::DatabaseSession& session) {
        // f1 has no pose for a, so the store answers with the placement's own point and height 0
        // rather than leaving the key out.
        return TacticBoardStore(session, {}, kStart).posesOnFrame("f1", {a});
    }));
    ASSERT_EQ(poses.size(), 1u);
    expectAt(poses.at("a").point.x, poses.at("a").point.y, {0.1, 0.2});
    EXPECT_EQ(poses.at("a").heightM, 0.0);
}

TEST_F(PlacementEditsTest, EditsOfOneTacticRunInTheOrderTheyWereAsked) {
    const auto player = addPlacement("p1", {0.1, 0.1});
    // Both moves are requested before either is awaited, and both carry the same row read
    // beforehand. Waiting for the second is enough, because it starts only after the first has
    // finished.
    auto first = repository->movePlacement(player, {0.3, 0.3});
    auto second = repository->movePlacement(player, {0.6, 0.6});
    await(second);
    EXPECT_TRUE(first.isFinished());
    expectAt(placement("p1").canonicalX, placement("p1").canonicalY, {0.6, 0.6});
}

}  // namespace
}  // namespace corvane::tactics::testing
