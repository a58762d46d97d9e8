// Playback of what the arrows move: runners on their drawn runs, the ball along its passes and the
// fading of arrows whose ball has gone.
#include <gtest/gtest.h>

#include "features/tactics/domain/playback/tactic_playback.h"
#include "tests/features/tactics/domain/motion/board_rows.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::arrow;
using testing::ball;
using testing::frame;
using testing::player;
using testing::pose;

// Three frames of a second each: p runs a curve to (0.5, 0.5) while q walks straight, then p
// passes to q.
TacticClip threeSteps() {
    return TacticClip{
        .frames = {frame("f2", 2, 1000), frame("f0", 0, 0), frame("f1", 1, 1000)},
        .poses = {pose("f0", "p", {0.2, 0.5}), pose("f0", "q", {0.6, 0.2}), pose("f0", "ball", {0.2, 0.5}),
                  pose("f1", "p", {0.5, 0.5}, 90), pose("f1", "q", {0.6, 0.4}), pose("f1", "ball", {0.5, 0.5}),
                  pose("f2", "p", {0.5, 0.5}), pose("f2", "q", {0.6, 0.4}), pose("f2", "ball", {0.6, 0.4})},
        .placements = {player("p", {0.2, 0.5}), player("q", {0.6, 0.2}), ball({0.2, 0.5})},
        .arrows = {arrow("run", "dribble", {0.2, 0.5}, {0.5, 0.5},
                         {.from = "p", .frameId = "f0", .pathPoints = "[[0.2,0.5],[0.35,0.3],[0.5,0.5]]"}),
                   arrow("pass", "pass", {0.5, 0.5}, {0.6, 0.4}, {.from = "p", .to = "q", .frameId = "f1"})},
    };
}

TEST(TacticPlaybackMotion, RunnersFollowTheirCurveAndOthersTheStraightLine) {
    const TacticPlayback playback(threeSteps());
    const PoseMap half = playback.poseAtTime(500);
    ASSERT_EQ(half.size(), 3u);
    // On the drawn curve through (0.35, 0.3), not on the line y = 0.5; facing as on frame 0.
    EXPECT_NEAR(half[0].point.x, 0.35, 1e-12);
    EXPECT_NEAR(half[0].point.y, 0.3, 1e-12);
    EXPECT_EQ(half[0].rotationDeg, 0.0);
    EXPECT_NEAR(half[1].point.y, 0.3, 1e-12);
    EXPECT_NEAR(half[1].point.x, 0.6, 1e-12);
    // The ball is dribbled along with p.
    EXPECT_NEAR(half[2].point.y, 0.3, 0.01);
}

TEST(TacticPlaybackMotion, PosesAreExactlyTheFramesAtStepBoundaries) {
    const TacticPlayback playback(threeSteps());
    for (const auto& [ms, frameIndex] : {std::pair{0.0, 0}, std::pair{1000.0, 1}, std::pair{2000.0, 2},
                                         std::pair{9000.0, 2}, std::pair{-5.0, 0}}) {
        const PoseMap at = playback.poseAtTime(ms);
        const PoseMap expected = playback.poseAtFrame(frameIndex);
        ASSERT_EQ(at.size(), expected.size());
        for (std::size_t i = 0; i < at.size(); ++i) {
            EXPECT_EQ(at[i].point, expected[i].point) << ms << " " << at[i].placementId;
            EXPECT_EQ(at[i].heightM, expected[i].heightM) << ms << " " << at[i].placementId;
        }
        EXPECT_EQ(playback.ballAtTime(ms).point, expected[2].point) << ms;
        EXPECT_EQ(playback.frameIndexAt(ms), frameIndex);
    }
    // At a boundary the arrows already are the later frame's.
    EXPECT_EQ(playback.arrowsAtTime(999).front().id, "run");
    EXPECT_EQ(playback.arrowsAtTime(1000).front().id, "pass");
    EXPECT_EQ(playback.arrowsForStep(7).size(), 0u);
    EXPECT_EQ(playback.arrowsForStep(-1).front().id, "run");
}

TEST(TacticPlaybackMotion, TheBallFliesAlongThePassAndItsArrowFadesInLaterSteps) {
    TacticClip clip = threeSteps();
    clip.frames.push_back(frame("f3", 3, 1000));
    const TacticPlayback playback(std::move(clip));
    const BallSample inFlight = playback.ballAtTime(1500);
    EXPECT_EQ(inFlight.arrowId, "pass");
    EXPECT_NEAR(inFlight.point.x, 0.55, 1e-12);
    EXPECT_NEAR(inFlight.point.y, 0.45, 1e-12);

    // While the pass plays both arrows are full; once its step is over, the run's and the pass's
    // flights have gone and both fade. An arrow that never moved the ball stays full.
    EXPECT_EQ(playback.arrowOpacity("run", 500), 1.0);
    EXPECT_EQ(playback.arrowOpacity("run", 1500), 0.28);
    EXPECT_EQ(playback.arrowOpacity("pass", 1500), 1.0);
    EXPECT_EQ(playback.arrowOpacity("pass", 2500), 0.28);
    EXPECT_EQ(playback.arrowOpacity("nothing", 2500), 1.0);
}

TEST(TacticPlaybackMotion, OneFrameShowsItsPosesAndEveryArrowFull) {
    TacticClip clip = threeSteps();
    clip.frames = {frame("f1", 1, 1000)};
    const TacticPlayback playback(std::move(clip));
    EXPECT_EQ(playback.poseAtTime(700), playback.poseAtFrame(0));
    EXPECT_EQ(playback.poseAtFrame(0)[0].point, (Point2{0.5, 0.5}));
    EXPECT_EQ(playback.arrowOpacity("pass", 700), 1.0);
    EXPECT_EQ(playback.ballAtTime(700).point, (Point2{0.5, 0.5}));
}

TEST(TacticPlaybackMotion, FramePosesAreTheClipsPosesOfEachFrame) {
    TacticClip clip = threeSteps();
    // A later pose of the same placement on a frame wins; poses of unknown placements or frames are
    // ignored.
    clip.poses.push_back(pose("f1", "p", {0.45, 0.55}, 30));
    clip.poses.push_back(pose("f1", "ghost", {0.1, 0.1}));
    clip.poses.push_back(pose("f9", "p", {0.1, 0.1}));
    const TacticPlayback playback(clip);
    const auto ordered = clip.orderedFrames();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        EXPECT_EQ(playback.poseAtFrame(static_cast<int>(i)), clip.posesForFrame(ordered[i])) << i;
    }
    EXPECT_EQ(playback.poseAtFrame(1)[0], (BoardPose{"p", {0.45, 0.55}, 30, 0}));
    EXPECT_EQ(playback.poseAtFrame(-4), playback.poseAtFrame(0));
    EXPECT_EQ(playback.poseAtFrame(40), playback.poseAtFrame(2));
}

TEST(TacticPlaybackMotion, AHeldBallRestsAtTheCarryHeightOnAFrame) {
    TacticClip clip = threeSteps();
    clip.sportId = "handball";
    const TacticPlayback handball(clip);
    EXPECT_GT(handball.poseAtFrame(0)[2].heightM, 0.3);
    EXPECT_EQ(handball.poseAtFrame(0)[0].heightM, 0.0);
    clip.sportId = "football";
    EXPECT_EQ(TacticPlayback(clip).poseAtFrame(0)[2].heightM, 0.0);
    // Without frames every pose is the placement's own, on the ground.
    clip.frames.clear();
    clip.sportId = "handball";
    EXPECT_EQ(TacticPlayback(clip).poseAtFrame(0)[2].heightM, 0.0);
}

}  // namespace
}  // namespace corvane::tactics
