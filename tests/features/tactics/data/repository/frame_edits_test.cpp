/*
 * Adds, deletes and derives animation frames, and checks the order of the frames and the poses on
 * them. A new frame takes over the positions its predecessor's arrows lead to, so the tests place
 * players and a ball, lay an arrow with arrowFrom and read the poses of the next frame. Frame
 * indexes must stay gapless from 0 after an insertion, a deletion or a failure. One test calls the
 * board store directly to look at the arrival of an arrow on its own, and the last one derives
 * frames from the base board, with and without storing them.
 */
#include "tests/features/tactics/data/repository/repository_fixture.h"

namespace corvane::tactics::testing {
namespace {

class FrameEditsTest : public RepositoryTest {
protected:
    // Inserts a row through the fixture and then overwrites its kind, ends and bindings directly,
    // so the repository's drawing rules do not apply. With no frameId the arrow belongs to the
    // base board, and with no endId its end is bound to nobody.
    db::TacticAction arrowFrom(const std::string& id, const char* kind, const std::string& startId, Point2 from,
                               Point2 to, std::optional<std::string> frameId = std::nullopt,
                               std::optional<std::string> endId = std::nullopt) {
        auto arrow = addArrow(id, std::move(frameId));
        await(database->update(db::TacticActionsCompanion{.kind = std::string(kind),
                                                          .startX = from.x,
                                                          .startY = from.y,
                                                          .endX = to.x,
                                                          .endY = to.y,
                                                          .startPlacementId = std::optional(startId),
                                                          .endPlacementId = endId},
                               db::TacticActionsTable::id.equals(id)));
        return await(database->selectSingle(
            db::Query<db::TacticActionsTable>().where(db::TacticActionsTable::id.equals(id))));
    }
    static geometry::OrbitCameraState camera() {
        geometry::OrbitCameraState state;
        state.elevationDeg = 50.0;
        state.distanceM = 90.0;
        return state;
    }
};

TEST_F(FrameEditsTest, TheFirstAddedFrameBringsFrameZeroFromTheBaseBoardAndFrameOneAfterIt) {
    addPlacement("p1", {0.2, 0.2});
    addPlacement("p2", {0.5, 0.5});
    addPlacement("ball", {0.21, 0.2}, "t1", "object:ball");
    // The passer stands at x 0.2, the ball at 0.21 and the arrow begins at 0.22. The three differ
    // so that the ball's pose on frame 0 shows which one was used: it has to be 0.2.
    arrowFrom("pass", "pass", "p1", {0.22, 0.2}, {0.5, 0.5}, std::nullopt, "p2");

    // The board has no frames yet, so this one call creates two, both with the given camera, in a
    // single write.
    const auto frames = await(repository->addFrame("t1", std::nullopt, camera(), "football"));
    EXPECT_EQ(writes, 1);
    ASSERT_EQ(frames.size(), 2u);
    for (const auto& frame : frames) {
        EXPECT_EQ(frame.durationMs, 1800);
        EXPECT_EQ(frame.cameraConfig, TacticRepository::encodeCamera(camera()));
    }
    const auto ballOnZero = poseOn(frames[0].id, "ball");
    ASSERT_TRUE(ballOnZero);
    // On the start of the pass that carries it, which is bound to the passer's stand.
    expectAt(ballOnZero->canonicalX, ballOnZero->canonicalY, {0.2, 0.2});
    const auto p1OnZero = poseOn(frames[0].id, "p1");
    expectAt(p1OnZero->canonicalX, p1OnZero->canonicalY, {0.2, 0.2});
    // The pass of the base board plays as frame 0's: the ball arrives at the receiver on frame 1.
    const auto ballOnOne = poseOn(frames[1].id, "ball");
    ASSERT_TRUE(ballOnOne);
    EXPECT_NEAR(ballOnOne->canonicalX, 0.5, 1e-3);
    EXPECT_NEAR(ballOnOne->canonicalY, 0.5, 1e-3);
    EXPECT_TRUE(tactic("t1").hasUnsavedDraft);
}

TEST_F(FrameEditsTest, AFrameAddedInTheMiddleShiftsTheLaterOnesAndTakesItsPredecessorsCamera) {
    addPlacement("p1", {0.2, 0.2});
    for (int i = 0; i < 4; ++i) {
        addFrame("f" + std::to_string(i), i);
    }
    // A recognisable value on f1. The new frame must copy it even though the call below passes a
    // camera of its own.
    await(database->update(db::TacticFramesCompanion{.cameraConfig = std::optional<std::string>("camera-of-1")},
                           db::TacticFramesTable::id.equals("f1")));
    // Lies on f1, the frame the new one follows, so the runner has to stand at the run's end, x
    // 0.4, on the new frame.
    arrowFrom("run", "run", "p1", {0.2, 0.2}, {0.4, 0.2}, "f1");
    const auto one = await(repository->liveFrames("t1"))[1];

    const auto frames = await(repository->addFrame("t1", one, camera(), "football"));
    EXPECT_EQ(writes, 1);
    ASSERT_EQ(frames.size(), 5u);
    // The new frame takes index 2, and f2 and f3 move up to 3 and 4. Its id is generated, so it is
    // read from the result.
    const std::vector<std::string> order{"f0", "f1", frames[2].id, "f2", "f3"};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].id, order[i]);
        EXPECT_EQ(frames[i].frameIndex, static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(frames[2].cameraConfig, std::optional<std::string>("camera-of-1"));
    const auto runner = poseOn(frames[2].id, "p1");
    ASSERT_TRUE(runner);
    EXPECT_NEAR(runner->canonicalX, 0.4, 1e-3);

    // Without a frame to follow, the new one goes to the end: five frames exist, so it gets index
    // 5.
    const auto appended = await(repository->addFrame("t1", std::nullopt, std::nullopt, "football"));
    EXPECT_EQ(appended.back().frameIndex, 5);
}

TEST_F(FrameEditsTest, AFrameThatCannotBeCompletedLeavesTheFramesAsTheyWere) {
    // Gives the new frame a pose to store, which is what sets off the trigger below.
    addPlacement("p1", {0.2, 0.2});
    for (int i = 0; i < 3; ++i) {
        addFrame("f" + std::to_string(i), i);
    }
    const auto one = await(repository->liveFrames("t1"))[1];
    // Makes the addition fail at its poses, after work on the frames may have begun. Inserting
    // after f1 would move f2 to index 3, so finding it at 2 shows that nothing was kept.
    await(database->customStatement(
        "CREATE TRIGGER refuse_pose BEFORE INSERT ON tactic_frame_poses BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_NE(failureOf(repository->addFrame("t1", one, std::nullopt, "football")), "");
    const auto frames = await(repository->liveFrames("t1"));
    ASSERT_EQ(frames.size(), 3u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].id, "f" + std::to_string(i));
        EXPECT_EQ(frames[i].frameIndex, static_cast<std::int64_t>(i));
    }
}

TEST_F(FrameEditsTest, DeletingFrameZeroMakesTheNextOneFrameZero) {
    const auto zero = addFrame("f0", 0);
    addFrame("f1", 1);
    await(repository->deleteFrame(zero));
    const auto frames = await(repository->liveFrames("t1"));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, "f1");
    EXPECT_EQ(frames[0].frameIndex, 0);
}

TEST_F(FrameEditsTest, AnArrowsArrivalMovesOnlyWhatItMovesOnTheNextFrame) {
    struct Case {
        const char* kind;
        bool runnerMoves;
        bool ballMoves;
    };
    // A pass moves the ball and leaves the passer, a run moves the player and leaves the ball, and
    // a dribble takes both along. Both start at (0.2, 0.2) in each round, so only the kind of
    // arrow decides who arrives.
    for (const Case c : {Case{"pass", false, true}, Case{"run", true, false}, Case{"dribble", true, true}}) {
        SCOPED_TRACE(c.kind);
        addPlacement("p1", {0.2, 0.2});
        addPlacement("p2", {0.6, 0.6});
        addPlacement("ball", {0.2, 0.2}, "t1", "object:ball");
        addFrame("f1", 1);
        addFrame("f2", 2);
        addPose("runner-2", "f2", "p1", {0.2, 0.2});
        addPose("ball-2", "f2", "ball", {0.2, 0.2});
        // Only the pass is given an end player; the run and the dribble end at the same point
        // unbound.
        const auto arrow = arrowFrom("a", c.kind, "p1", {0.2, 0.2}, {0.6, 0.6}, "f1",
                                     std::string(c.kind) == "pass" ? std::optional<std::string>("p2") : std::nullopt);
        // Calls the store inside a database session, without the repository around it. Both poses
        // on f2 exist already, so the arrival has rows to change.
        await(database->run([arrow](db::DatabaseSession& session) {
            TacticBoardStore(session, [] { return std::string("new"); }, kStart).applyArrowArrivalToNextFrame(arrow);
        }));
        // The exact comparison works because an arriving pose takes the arrow's end as it is,
        // while one that stays keeps 0.2.
        EXPECT_EQ(poseOn("f2", "p1")->canonicalX == 0.6, c.runnerMoves);
        EXPECT_EQ(poseOn("f2", "ball")->canonicalX == 0.6, c.ballMoves);
        // The next round adds rows under the same ids, so the board has to be emptied. Poses get
        // no delete of their own; they go with the placements and frames they belong to.
        await(database->customStatement("DELETE FROM tactic_placements", {}, {"tactic_placements"}));
        await(database->customStatement("DELETE FROM tactic_frames", {}, {"tactic_frames"}));
        await(database->customStatement("DELETE FROM tactic_actions", {}, {"tactic_actions"}));
    }
}

TEST_F(FrameEditsTest, CommittedCanonicalFramesKeepTheirIdsOnTheSecondCommit) {
    addPlacement("p1", {0.2, 0.2});
    arrowFrom("run", "run", "p1", {0.2, 0.2}, {0.4, 0.2});
    // Without the second argument the two frames are only worked out and returned, and the next
    // check finds none stored.
    const auto dry = await(repository->syncCanonicalFrames("t1"));
    EXPECT_EQ(dry.frames.size(), 2u);
    EXPECT_TRUE(await(repository->liveFrames("t1")).empty());
    await(repository->syncCanonicalFrames("t1", true));
    // The repeated commit must find its own rows again. With fresh ids there would be four frames
    // instead of two; the two poses are p1 on each frame.
    await(repository->syncCanonicalFrames("t1", true));
    EXPECT_EQ(await(repository->liveFrames("t1")).size(), 2u);
    EXPECT_EQ(await(repository->livePoses("t1")).size(), 2u);
}

}  // namespace
}  // namespace corvane::tactics::testing
