/*
 * Checks where players and ball stand once a frame's arrows have been played. Arrows, start poses
 * and placements go in, and a list of poses comes out, either by the plain rule, which works from
 * the arrows alone, or by a simulated bake. A further rule moves the ball to the start of the
 * arrow that carries it.
 */
#include "features/tactics/domain/steps/frame_arrival.h"

#include <gtest/gtest.h>

#include "tests/features/tactics/domain/steps/step_rows.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::arrow;
using testing::ball;
using testing::placement;

const std::vector<db::TacticPlacement> kPlacements{placement("p1", 0.3, 0.3, "own", "CM", 10.0),
                                                   placement("p2", 0.6, 0.3, "own", "ST", 20.0),
                                                   ball("ball", 0.3, 0.3)};

// p2 stands at y 0.4 here but at 0.3 in his placement row, and the players' rotations differ too,
// so a result shows which source it came from. Tests index this list by position: 0 is p1, 1 is
// p2, 2 is the ball.
PoseMap startPoses() {
    return {{"p1", {0.3, 0.3}, 15.0, 0.0}, {"p2", {0.6, 0.4}, 25.0, 0.0}, {"ball", {0.3, 0.3}, 0.0, 0.0}};
}

// The id must have a pose, as the found pose is dereferenced directly.
Point2 pointOf(const PoseMap& poses, const std::string& id) {
    return findPose(poses, id)->point;
}

void expectPoint(Point2 actual, Point2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
}

TEST(FrameArrival, RunnersEndAtTheirArrowsAndUnknownStartsMoveNobody) {
    const PoseMap start{{"p1", {0.3, 0.3}, 15.0, 0.0}};  // p2 and the ball have no start pose
    const std::vector<db::TacticAction> arrows{arrow("r1", "run", "p1", 0.3, 0.3, 0.3, 0.5),
                                               arrow("r2", "run", "ghost", 0.6, 0.3, 0.9, 0.9)};
    const PoseMap arrived = FrameArrival::poses(arrows, start, kPlacements);
    // One pose for each placement: p2 and the ball are filled in from their rows, and the arrow of
    // the unknown ghost adds none.
    ASSERT_EQ(arrived.size(), 3U);
    expectPoint(pointOf(arrived, "p1"), {0.3, 0.5});
    EXPECT_EQ(findPose(arrived, "p1")->rotationDeg, 15.0);
    // From the row, with the row's rotation.
    EXPECT_EQ(*findPose(arrived, "p2"), (BoardPose{"p2", {0.6, 0.3}, 20.0, 0.0}));
}

TEST(FrameArrival, RunToAPlayerEndsAtHisStartStandAndAPassAtTheReceiversStartStand) {
    const std::vector<db::TacticAction> arrows{
        arrow("r", "run", "p2", 0.6, 0.4, 0.8, 0.8),
        arrow("pass", "pass", "p1", 0.3, 0.3, 0.55, 0.45, "p2"),
        arrow("toP1", "run", "p2", 0.6, 0.4, 0.35, 0.35, "p1"),
    };
    // Takes only the first two arrows. The pass is drawn to (0.55, 0.45), a point that is neither
    // p2's start nor his end.
    const PoseMap arrived = FrameArrival::poses({arrows.begin(), 2}, startPoses(), kPlacements);
    // The receiver runs on, but the plain arrival plays the ball to where he stood.
    expectPoint(pointOf(arrived, "ball"), {0.6, 0.4});
    EXPECT_EQ(findPose(arrived, "ball")->heightM, 0.0);
    // The third arrow alone: drawn to (0.35, 0.35), it ends on p1's stand because it names p1 as
    // its target.
    const PoseMap toMate = FrameArrival::poses({arrows.begin() + 2, 1}, startPoses(), kPlacements);
    expectPoint(pointOf(toMate, "p2"), {0.3, 0.3});
}

TEST(FrameArrival, TwoMovesOfOnePlayerAddUpWithinThePitch) {
    const std::vector<db::TacticAction> arrows{arrow("a", "run", "p2", 0.6, 0.4, 0.9, 0.4),
                                               arrow("b", "dribble", "p2", 0.6, 0.4, 0.6, 0.8)};
    const PoseMap arrived = FrameArrival::poses(arrows, startPoses(), kPlacements);
    // Both paths start at the frame's start stand; the second is shifted by the first's (0.3, 0).
    expectPoint(pointOf(arrived, "p2"), {0.9, 0.8});
    // The shifts of 0.3 and 0.35 would take p2 from 0.6 to 1.25, so x is held at the pitch edge,
    // 1.0.
    const std::vector<db::TacticAction> far{arrow("a", "run", "p2", 0.6, 0.4, 0.9, 0.4),
                                            arrow("b", "run", "p2", 0.6, 0.4, 0.95, 0.4)};
    expectPoint(pointOf(FrameArrival::poses(far, startPoses(), kPlacements), "p2"), {1.0, 0.4});
}

TEST(FrameArrival, BallWithoutCarryingArrowStaysInBothRules) {
    // A run by p2 does not carry the ball, so neither rule may change its pose.
    const std::vector<db::TacticAction> arrows{arrow("r", "run", "p2", 0.6, 0.4, 0.8, 0.8)};
    EXPECT_EQ(*findPose(FrameArrival::poses(arrows, startPoses(), kPlacements), "ball"), startPoses()[2]);
    EXPECT_EQ(FrameArrival::withBallOnActionStart(arrows, startPoses(), kPlacements), startPoses());
}

TEST(FrameArrival, BallGoesToTheStartOfTheArrowThatCarriesIt) {
    PoseMap start = startPoses();
    // The ball, the drawn arrow start and p1's stand are now three different points and the ball
    // has a height, so the check below shows which point is taken and that the height returns to
    // 0.
    start[2].point = {0.31, 0.31};
    start[2].heightM = 0.4;
    const std::vector<db::TacticAction> arrows{arrow("d", "dribble", "p1", 0.25, 0.25, 0.3, 0.6)};
    const PoseMap moved = FrameArrival::withBallOnActionStart(arrows, start, kPlacements);
    // The dribble's linked path starts at p1's stand.
    EXPECT_EQ(*findPose(moved, "ball"), (BoardPose{"ball", {0.3, 0.3}, 0.0, 0.0}));
    EXPECT_EQ(*findPose(moved, "p2"), start[1]);

    // Without a ball, or a ball without a start pose: an unchanged copy.
    const std::vector<db::TacticPlacement> players{kPlacements[0], kPlacements[1]};
    EXPECT_EQ(FrameArrival::withBallOnActionStart(arrows, start, players), start);
    const PoseMap noBallPose{start[0], start[1]};
    EXPECT_EQ(FrameArrival::withBallOnActionStart(arrows, noBallPose, kPlacements), noBallPose);
}

TEST(FrameArrival, SimulatedArrivalTakesTheBakedPositionsAndKeepsRotations) {
    EXPECT_EQ(FrameArrival::simulated({}, startPoses(), kPlacements, "football"),
              FrameArrival::poses({}, startPoses(), kPlacements));

    const std::vector<db::TacticAction> arrows{arrow("r", "run", "p2", 0.6, 0.4, 0.6, 0.6),
                                               arrow("pass", "pass", "p1", 0.3, 0.3, 0.6, 0.6, "p2")};
    const PoseMap simulated = FrameArrival::simulated(arrows, startPoses(), kPlacements, "football");
    // The plain arrival is the reference for order, ids and rotations, but not for positions. It
    // plays the ball to p2's start, y 0.4, while the bake brings it to him at 0.6.
    const PoseMap plain = FrameArrival::poses(arrows, startPoses(), kPlacements);
    ASSERT_EQ(simulated.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(simulated[i].placementId, plain[i].placementId);
        EXPECT_EQ(simulated[i].rotationDeg, plain[i].rotationDeg);
    }
    // The run ends where it was drawn; the ball was played to the runner and is with him.
    expectPoint(pointOf(simulated, "p2"), {0.6, 0.6});
    EXPECT_NEAR(pointOf(simulated, "ball").y, 0.6, 1e-6);
    // An unknown sport bakes as football.
    EXPECT_EQ(FrameArrival::simulated(arrows, startPoses(), kPlacements, "curling"), simulated);
}

}  // namespace
}  // namespace corvane::tactics
