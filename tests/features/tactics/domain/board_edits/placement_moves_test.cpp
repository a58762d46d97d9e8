/*
 * Covers moving single placements and groups, on the base board and on frames, with what comes
 * along: the ball, the bound arrows and the frame 0 poses. A move without a frame changes the base
 * position and keeps frame 0 in step with it, while a move on a later frame writes poses alone.
 * Several tests run a table of cases and empty the board at the start of each, so that no row
 * leaks from one case into the next.
 */
#include "features/tactics/domain/board_edits/placement_moves.h"

#include "tests/features/tactics/domain/board_edits/board_work_fixture.h"

namespace corvane::tactics::testing {
namespace {

class PlacementMovesTest : public BoardWorkTest {};

TEST_F(PlacementMovesTest, DropsClampPlayersToThePitchAndTheBallIntoTheGoalMouth) {
    struct Case {
        const char* name;
        std::optional<std::string> role;
        Point2 target;
        Point2 stored;
    };
    // A player is clamped on both axes. The ball may go slightly past the goal line when its x
    // lies within the goal, so (0.5, -0.01) is kept, while at x = 0.3 the same y is pulled back to
    // 0.
    const std::vector<Case> cases{
        {"player outside", std::nullopt, {1.3, -0.2}, {1.0, 0.0}},
        {"ball in the goal mouth", "object:ball", {0.5, -0.01}, {0.5, -0.01}},
        {"ball beside the goal", "object:ball", {0.3, -0.01}, {0.3, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board = {};
        const auto moved = addPlacement("moved", {0.5, 0.5}, c.role);
        auto edit = work();
        // The last argument asks for the ball to follow. It has no effect here, since the board
        // holds nothing but the moved row.
        ASSERT_TRUE(edits::movePlacement(edit, moved, c.target, true));
        const auto change = finish(std::move(edit));
        EXPECT_TRUE(change.marksDraft);
        expectAt(placement("moved").canonicalX, placement("moved").canonicalY, c.stored);
        EXPECT_EQ(placement("moved").updatedAt, kNow);
    }
}

TEST_F(PlacementMovesTest, ABallDroppedOnTheBaseBoardSnapsOnlyOntoAPlayerWithinTheRadius) {
    struct Case {
        const char* name;
        Point2 drop;
        Point2 lands;
    };
    // Binary fractions, so that equal distances are equal.
    const std::vector<Case> cases{
        {"nearer the first", {0.5078125, 0.5}, {0.5, 0.5}},
        {"as near to both: the later stand", {0.53125, 0.5}, {0.5625, 0.5}},
        {"beyond the radius", {0.5, 0.5 + kBallSnapRadius + 1e-3}, {0.5, 0.5 + kBallSnapRadius + 1e-3}},
        {"next to another ball only", {0.71, 0.25}, {0.71, 0.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board = {};
        addPlacement("p1", {0.5, 0.5});
        addPlacement("p2", {0.5625, 0.5});
        // Placed well away from both players, so that only the last case comes near it.
        addPlacement("other ball", {0.7, 0.25}, "object:ball");
        const auto ball = addPlacement("ball", {0.9, 0.9}, "object:ball");
        auto edit = work();
        edits::movePlacement(edit, ball, c.drop, true);
        finish(std::move(edit));
        expectAt(placement("ball").canonicalX, placement("ball").canonicalY, c.lands);
    }
}

TEST_F(PlacementMovesTest, OnALaterFrameTheBallStaysWhereItIsDropped) {
    addPlacement("p1", {0.40, 0.40});
    const auto ball = addPlacement("ball", {0.9, 0.9}, "object:ball");
    const auto later = addFrame("f2", 2);
    auto edit = work();
    // The drop is 0.03 from p1, a distance at which a ball on the base board would snap. On a
    // later frame it keeps the exact spot where it was dropped.
    ASSERT_TRUE(edits::moveOnFrame(edit, {0.43, 0.40}, later, ball, true));
    const auto change = finish(std::move(edit));
    ASSERT_TRUE(poseOn("f2", "ball"));
    expectAt(poseOn("f2", "ball")->canonicalX, poseOn("f2", "ball")->canonicalY, {0.43, 0.40});
    expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {0.9, 0.9});
    EXPECT_FALSE(change.marksDraft) << "a pose alone leaves the draft mark";
    // The ball had no pose on f2, so one is created and takes the first new id.
    EXPECT_EQ(poseOn("f2", "ball")->id, "id-1");
}

TEST_F(PlacementMovesTest, AMoveOnFrameZeroTakesTheBasePositionTheFrameZeroPoseAndTheCarriedBall) {
    const auto player = addPlacement("p1", {0.2, 0.2});
    addPlacement("ball", {0.21, 0.2}, "object:ball");
    addFrame("f0", 0);
    // The player already has a pose on frame 0 and the ball has none, so one edit covers both
    // updating a pose and creating one.
    addPose("pose-p1", "f0", "p1", {0.2, 0.2});
    addFrame("f1", 1);

    auto edit = work();
    // No frame means the base board. Frame 0 shows the same moment, so both must move together or
    // they would disagree about where the player stands.
    ASSERT_TRUE(edits::moveOnFrame(edit, {0.5, 0.5}, std::nullopt, player, true));
    const auto change = finish(std::move(edit));
    EXPECT_TRUE(change.marksDraft);
    expectAt(placement("p1").canonicalX, placement("p1").canonicalY, {0.5, 0.5});
    expectAt(poseOn("f0", "p1")->canonicalX, poseOn("f0", "p1")->canonicalY, {0.5, 0.5});
    // The ball started 0.01 to the right of the player but lands exactly on the new stand; that
    // small gap is not kept.
    expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {0.5, 0.5});
    ASSERT_TRUE(poseOn("f0", "ball")) << "frame 0 gets a pose for the carried ball";
    expectAt(poseOn("f0", "ball")->canonicalX, poseOn("f0", "ball")->canonicalY, {0.5, 0.5});
    EXPECT_FALSE(poseOn("f1", "p1")) << "later frames are not touched";
    // The player and the ball each count once as a placement and once as a frame 0 pose.
    EXPECT_EQ(change.delta.placements.size(), 2u);
    EXPECT_EQ(change.delta.poses.size(), 2u);
}

TEST_F(PlacementMovesTest, WithoutFollowingTheBallOrFromTooFarTheBallStays) {
    struct Case {
        const char* name;
        double ballX;
        bool followBall;
    };
    for (const Case c :
         {Case{"not asked", 0.21, false}, Case{"too far", 0.2 + kBallCarryRadius + 1e-3, true}}) {
        SCOPED_TRACE(c.name);
        board = {};
        const auto player = addPlacement("p1", {0.2, 0.2});
        addPlacement("ball", {c.ballX, 0.2}, "object:ball");
        auto edit = work();
        edits::movePlacement(edit, player, {0.5, 0.5}, c.followBall);
        finish(std::move(edit));
        expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {c.ballX, 0.2});
    }
}

TEST_F(PlacementMovesTest, AMoveOfAPlacementNoLongerOnTheBoardWritesNothing) {
    const auto frame = addFrame("f2", 2);
    db::TacticPlacement gone{"gone", "t1", std::nullopt, "own",  std::nullopt, 0.2, 0.2,
                             0.0,    0,    kBefore,      kBefore};
    // Both routes are tried, since the base board looks for a placement row and a frame would
    // otherwise create a new pose for a player who is gone.
    for (const auto& onFrame : {std::optional<db::TacticFrame>(), std::optional(frame)}) {
        auto edit = work();
        EXPECT_FALSE(edits::moveOnFrame(edit, {0.5, 0.5}, onFrame, gone, true));
        const auto change = finish(std::move(edit));
        EXPECT_TRUE(change.delta.isEmpty());
        EXPECT_FALSE(change.marksDraft);
    }
}

TEST_F(PlacementMovesTest, AGroupKeepsItsSpacingAtThePitchEdge) {
    const std::vector<db::TacticPlacement> group{
        addPlacement("a", {0.80, 0.5}), addPlacement("b", {0.85, 0.5}), addPlacement("c", {0.90, 0.5})};
    auto edit = work();
    // The asked 0.2 would take c to 1.1, so the shift is cut to 0.1 for all three. Clamping each
    // player alone would put all of them on x = 1.0.
    edits::movePlayersOnFrame(edit, {0.2, 0.0}, std::nullopt, group);
    finish(std::move(edit));
    EXPECT_NEAR(placement("a").canonicalX, 0.90, 1e-12);
    EXPECT_NEAR(placement("b").canonicalX, 0.95, 1e-12);
    EXPECT_NEAR(placement("c").canonicalX, 1.00, 1e-12);
}

TEST_F(PlacementMovesTest, AGroupOnALaterFrameTakesTheBallAlongOnlyFromClose) {
    struct Case {
        double ballX;
        double expectedX;
    };
    // The nearest player is b at 0.3. A ball 0.03 away goes along and shifts by the same 0.1, from
    // 0.33 to 0.43, so it keeps its distance from b; a ball 0.05 away stays.
    for (const Case c : {Case{0.33, 0.43}, Case{0.35, 0.35}}) {
        SCOPED_TRACE(c.ballX);
        board = {};
        const auto a = addPlacement("a", {0.1, 0.5});
        const auto b = addPlacement("b", {0.3, 0.5});
        // The base position is far from the group, so the ball can come along only if its distance
        // is measured from its pose on f2.
        addPlacement("ball", {0.0, 0.0}, "object:ball");
        const auto frame = addFrame("f2", 2);
        addPose("ball-2", "f2", "ball", {c.ballX, 0.5});
        auto edit = work();
        edits::movePlayersOnFrame(edit, {0.1, 0.0}, frame, {a, b});
        finish(std::move(edit));
        EXPECT_NEAR(poseOn("f2", "ball")->canonicalX, c.expectedX, 1e-12);
        expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {0.0, 0.0});
        // Without a pose on f2, a starts from its base x of 0.1 and gets a new pose at 0.2.
        expectAt(poseOn("f2", "a")->canonicalX, poseOn("f2", "a")->canonicalY, {0.2, 0.5});
    }
}

TEST_F(PlacementMovesTest, ASelectionOfOtherTacticsAndFieldObjectsMovesNothing) {
    const auto ball = addPlacement("ball", {0.5, 0.5}, "object:ball");
    auto stranger = addPlacement("stranger", {0.2, 0.2});
    // Changes the copy, not the row on the board. The selection is judged by the tactic each
    // passed row names, so this one is left out, as is the ball for being a field object.
    stranger.tacticId = "t2";
    auto edit = work();
    edits::movePlayersOnFrame(edit, {0.1, 0.1}, std::nullopt, {ball, stranger});
    EXPECT_TRUE(finish(std::move(edit)).delta.isEmpty());
}

TEST_F(PlacementMovesTest, ArrowsFollowTheirMovedPlayerButARunDoesNotFollowAPlayerAtItsEnd) {
    const auto runner = addPlacement("runner", {0.3, 0.5});
    addPlacement("mate", {0.6, 0.5});
    // Four arrows touch the runner: a run from him, a pass to him, a run that ends at him and a
    // run on another frame. Moving him on the base board must change the first two and leave the
    // others.
    addArrow("run", "run", "runner", {0.3, 0.5}, {0.3, 0.2});
    addArrow("pass", "pass", "mate", {0.6, 0.5}, {0.3, 0.5}, std::nullopt, "runner");
    addArrow("onto", "run", "mate", {0.6, 0.5}, {0.3, 0.5}, std::nullopt, "runner");
    addArrow("elsewhere", "run", "runner", {0.3, 0.5}, {0.3, 0.2}, "f1");

    auto edit = work();
    edits::movePlacement(edit, runner, {0.35, 0.55}, true);
    const auto change = finish(std::move(edit));
    const auto arrowOf = [&](const std::string& id) {
        for (const auto& row : board.arrows) {
            if (row.id == id) {
                return row;
            }
        }
        throw std::out_of_range(id);
    };
    expectAt(arrowOf("run").startX, arrowOf("run").startY, {0.35, 0.55});
    // Only the bound start follows; the far end stays where it was drawn, so the run changes its
    // length and direction.
    expectAt(arrowOf("run").endX, arrowOf("run").endY, {0.3, 0.2});
    expectAt(arrowOf("pass").endX, arrowOf("pass").endY, {0.35, 0.55});
    // A run that ends at a player keeps its end when that player moves, although the row names him
    // as its end placement.
    expectAt(arrowOf("onto").endX, arrowOf("onto").endY, {0.3, 0.5});
    expectAt(arrowOf("elsewhere").startX, arrowOf("elsewhere").startY, {0.3, 0.5});
    EXPECT_EQ(change.delta.arrows.size(), 2u);
}

TEST_F(PlacementMovesTest, TheSameEditOnTheSameBoardGivesTheSameDelta) {
    const auto player = addPlacement("p1", {0.2, 0.2});
    addPlacement("ball", {0.21, 0.2}, "object:ball");
    addFrame("f0", 0);
    addArrow("run", "run", "p1", {0.2, 0.2}, {0.2, 0.6});
    const TacticBoardSnapshot start = board;
    std::vector<BoardChange> changes;
    for (int i = 0; i < 2; ++i) {
        // The board and the id counter are both reset, since a counter that ran on would give new
        // rows other ids and make the deltas differ. The fixed time of the work rules out a
        // difference in timestamps.
        board = start;
        ids = 0;
        auto edit = work();
        edits::movePlacement(edit, player, {0.5, 0.5}, true);
        changes.push_back(finish(std::move(edit)));
    }
    EXPECT_EQ(changes[0].delta, changes[1].delta);
    // Two empty deltas would be equal as well, so this makes sure that the edit did something.
    EXPECT_FALSE(changes[0].delta.isEmpty());
}

}  // namespace
}  // namespace corvane::tactics::testing
