/*
 * Covers adding, deleting and retiming frames, and carrying an arrow's arrival over to the
 * following frame. Frame indexes must stay without gaps or duplicates, so adding or deleting a
 * frame also rewrites those behind it. A new frame's poses come from where the arrows of the frame
 * before it end, which is why the tests seed arrows before they open the work.
 */
#include "features/tactics/domain/board_edits/frame_edits.h"

#include "features/tactics/domain/board_edits/arrow_edits.h"
#include "tests/features/tactics/domain/board_edits/board_work_fixture.h"

namespace corvane::tactics::testing {
namespace {

class FrameEditsTest : public BoardWorkTest {};

TEST_F(FrameEditsTest, TheFirstFrameBringsFrameZeroFromTheBaseBoardAndFrameOneWhereItsPassArrives) {
    addPlacement("p1", {0.2, 0.2});
    addPlacement("p2", {0.5, 0.5});
    addPlacement("ball", {0.21, 0.2}, "object:ball");
    // Drawn slightly off, from 0.22, while the passer stands at 0.2 and the ball lies at 0.21. The
    // three different values show which one frame 0 takes for the ball.
    addArrow("pass", "pass", "p1", {0.22, 0.2}, {0.5, 0.5}, std::nullopt, "p2");

    auto edit = work();
    // No predecessor is given and the board has no frames yet, so a single call makes two: frame 0
    // and the frame that follows it.
    const auto frames = edits::addFrame(edit, std::nullopt, std::string("camera"), "football");
    const auto change = finish(std::move(edit));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].id, "id-1");
    // Frame 0 takes id-1 and its poses id-2 to id-4, so frame 1 gets id-5. Drawing ids in another
    // order would break this check.
    EXPECT_EQ(frames[1].id, "id-5") << "frame 0's three poses take the ids between";
    for (const auto& frame : frames) {
        EXPECT_EQ(frame.durationMs, kNewFrameDurationMs);
        EXPECT_EQ(frame.cameraConfig, std::optional<std::string>("camera"));
        EXPECT_EQ(frame.createdAt, kNow);
    }
    // On the start of the pass that carries it, which is bound to the passer's stand.
    expectAt(poseOn(frames[0].id, "ball")->canonicalX, poseOn(frames[0].id, "ball")->canonicalY, {0.2, 0.2});
    // By frame 1 the pass has been played, so the ball is at the receiver's (0.5, 0.5).
    EXPECT_NEAR(poseOn(frames[1].id, "ball")->canonicalX, 0.5, 1e-3);
    EXPECT_NEAR(poseOn(frames[1].id, "ball")->canonicalY, 0.5, 1e-3);
    // Three placements on two frames make six poses, so players who do not move are written as
    // well.
    EXPECT_EQ(change.delta.poses.size(), 6u);
    EXPECT_TRUE(change.marksDraft);
}

TEST_F(FrameEditsTest, AFrameInTheMiddleShiftsTheLaterOnesAndStartsWhereItsPredecessorsRunEnds) {
    addPlacement("p1", {0.2, 0.2});
    for (int i = 0; i < 4; ++i) {
        addFrame("f" + std::to_string(i), i);
    }
    // Set on the predecessor so that the test can tell it from the camera passed to addFrame(),
    // which is not used here.
    board.frames[1].cameraConfig = "camera-of-1";
    addArrow("run", "run", "p1", {0.2, 0.2}, {0.4, 0.2}, "f1");

    auto edit = work();
    const auto frames = edits::addFrame(edit, board.frames[1], std::string("ignored"), "football");
    finish(std::move(edit));
    // The new frame takes index 2, and the old frames 2 and 3 move up to 3 and 4. The call returns
    // the whole list in its new order, not just the added frame.
    const std::vector<std::string> order{"f0", "f1", "id-1", "f2", "f3"};
    ASSERT_EQ(frames.size(), order.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].id, order[i]);
        EXPECT_EQ(frames[i].frameIndex, static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(frames[2].cameraConfig, std::optional<std::string>("camera-of-1"));
    // p1 has no pose on f1, so the run starts from the base position and its end at 0.4 becomes
    // the pose on the new frame.
    EXPECT_NEAR(poseOn("id-1", "p1")->canonicalX, 0.4, 1e-3);
}

TEST_F(FrameEditsTest, AFrameAfterOneThatIsGoneIsRefused) {
    addFrame("f0", 0);
    auto edit = work();
    // Well formed, but its id is not on the board, so there is no place to insert after. The edit
    // throws and the work is never finished, which leaves the board as it was.
    const db::TacticFrame gone{"gone", "t1", 1, 800, std::nullopt, kBefore, kBefore};
    EXPECT_THROW(edits::addFrame(edit, gone, std::nullopt, "football"), StateError);
}

TEST_F(FrameEditsTest, DeletingAFrameTakesItsArrowsPosesAndNotesAndClosesTheGap) {
    addPlacement("p1", {0.2, 0.2});
    addFrame("f0", 0);
    const auto one = addFrame("f1", 1);
    addFrame("f2", 2);
    addPose("on-1", "f1", "p1", {0.3, 0.3});
    addPose("on-2", "f2", "p1", {0.4, 0.4});
    // One run on the deleted frame and one on the frame behind it. Together with the two poses
    // they show that removal goes by frame id and not by player.
    addArrow("run-1", "run", "p1", {0.3, 0.3}, {0.5, 0.3}, "f1");
    addArrow("run-2", "run", "p1", {0.4, 0.4}, {0.6, 0.4}, "f2");
    db::TacticNote note{};
    note.id = "note-1";
    note.tacticId = "t1";
    note.frameId = "f1";
    board.notes.push_back(note);

    auto edit = work();
    edits::deleteFrame(edit, one);
    const auto change = finish(std::move(edit));
    EXPECT_EQ(change.delta.removedFrameIds, (OrderedIdSet{"f1"}));
    EXPECT_EQ(change.delta.removedArrowIds, (OrderedIdSet{"run-1"}));
    EXPECT_EQ(change.delta.removedPoseIds, (OrderedIdSet{"on-1"}));
    EXPECT_EQ(change.delta.removedNoteIds, (OrderedIdSet{"note-1"}));
    // f2 moves from index 2 to 1 to close the gap. f0 lies before the gap, so it must not appear
    // in the delta.
    ASSERT_EQ(change.delta.frames.size(), 1u);
    EXPECT_EQ(change.delta.frames[0].id, "f2");
    EXPECT_EQ(change.delta.frames[0].frameIndex, 1);
    EXPECT_EQ(change.delta.frames[0].updatedAt, kNow);
    EXPECT_TRUE(change.marksDraft);
}

TEST_F(FrameEditsTest, ADurationIsAtLeastTheShortestAndAnUnchangedOneWritesNothing) {
    const auto frame = addFrame("f0", 0);
    struct Case {
        std::int64_t asked;
        bool writes;
        std::int64_t stored;
    };
    // Asking for the stored 800 is no change, 50 is raised to the minimum and 2500 is stored as
    // asked. The return value tells whether anything was written.
    for (const Case c :
         {Case{800, false, 800}, Case{50, true, kMinFrameDurationMs}, Case{2500, true, 2500}}) {
        SCOPED_TRACE(c.asked);
        auto edit = work();
        EXPECT_EQ(edits::updateFrameDuration(edit, frame, c.asked), c.writes);
        // Taken before finish() replaces the board. Restoring it below lets each case start from
        // 800 again, in step with the frame row passed to the edit.
        auto copy = board;
        const auto change = finish(std::move(edit));
        EXPECT_EQ(board.frames[0].durationMs, c.stored);
        // A new duration is written to the frame but does not mark the tactic as a draft, unlike
        // adding or deleting a frame.
        EXPECT_FALSE(change.marksDraft);
        board = copy;
        board.frames[0].durationMs = 800;
    }
}

TEST_F(FrameEditsTest, AnArrowsArrivalMovesOnlyWhatItMovesOnTheNextFrame) {
    struct Case {
        const char* kind;
        bool runnerMoves;
        bool ballMoves;
    };
    // A pass moves the ball and leaves the passer, a run moves the runner and leaves the ball, and
    // a dribble moves both.
    for (const Case c : {Case{"pass", false, true}, Case{"run", true, false}, Case{"dribble", true, true}}) {
        SCOPED_TRACE(c.kind);
        board = {};
        addPlacement("p1", {0.2, 0.2});
        addPlacement("p2", {0.6, 0.6});
        addPlacement("ball", {0.2, 0.2}, "object:ball");
        addFrame("f1", 1);
        addFrame("f2", 2);
        // Both already have poses on the next frame at the arrow's start. The arrival must
        // overwrite these, so an x that is still 0.2 afterwards means the piece was left alone.
        addPose("runner-2", "f2", "p1", {0.2, 0.2});
        addPose("ball-2", "f2", "ball", {0.2, 0.2});
        // Only the pass is bound to a player at its end; the run and the dribble end on open
        // grass.
        const auto arrow =
            addArrow("a", c.kind, "p1", {0.2, 0.2}, {0.6, 0.6}, "f1",
                     std::string(c.kind) == "pass" ? std::optional<std::string>("p2") : std::nullopt);
        auto edit = work();
        edits::applyArrowArrivalToNextFrame(edit, arrow);
        finish(std::move(edit));
        // The exact comparison works because the arrival stores the arrow's end point itself; a
        // position that was merely close to 0.6 would count as not moved.
        EXPECT_EQ(poseOn("f2", "p1")->canonicalX == 0.6, c.runnerMoves);
        EXPECT_EQ(poseOn("f2", "ball")->canonicalX == 0.6, c.ballMoves);
    }
}

}  // namespace
}  // namespace corvane::tactics::testing
