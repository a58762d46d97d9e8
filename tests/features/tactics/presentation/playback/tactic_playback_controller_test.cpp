/*
 * Plays, steps, seeks and loops short clips on a hand-driven ticker and checks the frame, time,
 * poses, arrows, camera and net motions that the controller reports. Small builders make the rows,
 * tied together by ids such as "f1" and "p". Times follow the frame durations until a baked
 * timeline is installed, whose phases and samples then take over. An idle controller answers for
 * its selected frame, while a playing, stepping or scrubbing one answers for the current time. A
 * clip has to be attached before play, step or seek has an effect.
 */
#include "features/tactics/presentation/playback/tactic_playback_controller.h"

#include <gtest/gtest.h>

#include "core/json/json.h"
#include "core/time/timestamp.h"
#include "tests/support/manual_ticker.h"

namespace corvane::tactics {
namespace {

using geometry::OrbitCameraState;
using testing::ManualTicker;

const Timestamp kT = time::fromEpochMilliseconds(0);
// The two cameras differ in azimuth alone, 0 against 90 degrees, so a blend halfway between them
// is easy to check.
const OrbitCameraState kCamA{
    .azimuthDeg = 0, .elevationDeg = 40, .distanceM = 60, .lookAtX = 34, .lookAtY = 52, .fovYDeg = 40};
const OrbitCameraState kCamB{
    .azimuthDeg = 90, .elevationDeg = 40, .distanceM = 60, .lookAtX = 34, .lookAtY = 52, .fovYDeg = 40};

db::TacticFrame frame(int index, std::int64_t durationMs,
                      std::optional<OrbitCameraState> camera = std::nullopt) {
    return {.id = "f" + std::to_string(index),
            .tacticId = "t",
            .frameIndex = index,
            .durationMs = durationMs,
            .cameraConfig = camera ? std::optional(camera->toJson().dump()) : std::nullopt,
            .createdAt = kT,
            .updatedAt = kT};
}

db::TacticPlacement player(std::string id, double x, double y) {
    return {.id = std::move(id),
            .tacticId = "t",
            .playerId = std::nullopt,
            .side = "own",
            .roleCode = std::nullopt,
            .canonicalX = x,
            .canonicalY = y,
            .rotationDegrees = 0.0,
            .displayOrder = 0,
            .createdAt = kT,
            .updatedAt = kT};
}

db::TacticFramePose pose(int frameIndex, std::string placementId, double x, double y) {
    // The id joins frame and placement, so frame 1 and "p" give "q1p". The frameId below must
    // match the id that frame() makes for the same index, or the pose belongs to no frame.
    return {.id = "q" + std::to_string(frameIndex) + placementId,
            .frameId = "f" + std::to_string(frameIndex),
            .placementId = std::move(placementId),
            .canonicalX = x,
            .canonicalY = y,
            .rotationDegrees = 0.0,
            .createdAt = kT,
            .updatedAt = kT};
}

db::TacticAction arrow(std::string id, int frameIndex, std::string kind) {
    db::TacticAction row{};
    row.id = std::move(id);
    row.tacticId = "t";
    row.frameId = "f" + std::to_string(frameIndex);
    row.kind = std::move(kind);
    row.strokeStyle = "solid";
    row.startX = 0.1;
    row.startY = 0.1;
    row.endX = 0.5;
    row.endY = 0.5;
    row.createdAt = kT;
    row.updatedAt = kT;
    return row;
}

/// Frames 0..n−1, frame i (i ≥ 1) reached after `stepMs`; one player walking along y.
TacticClip clipOf(int frames, std::int64_t stepMs = 1000) {
    TacticClip clip;
    clip.placements = {player("p", 0.5, 0.0)};
    for (int i = 0; i < frames; ++i) {
        // Frame 0 takes no time to reach. For clipOf(3) the frames start at 0, 1000 and 2000 ms,
        // the player's y is 0.0, 0.1 and 0.2, and the clip lasts 2000 ms.
        clip.frames.push_back(frame(i, i == 0 ? 0 : stepMs));
        clip.poses.push_back(pose(i, "p", 0.5, 0.1 * i));
    }
    return clip;
}

BakedSample sampleAt(int t, std::vector<std::string> intents = {}) {
    BakedSample sample;
    sample.t = t;
    // y grows by 0.1 per 1000 ms, the same walk as in clipOf() with its default step, so baked and
    // unbaked poses agree: 500 ms gives 0.05 in both.
    sample.poses = {{"p", BoardPose{"p", {0.5, t / 10000.0}, 0.0, 0.0}}};
    sample.intents = std::move(intents);
    return sample;
}

/// Samples every 100 ms up to `durationMs`, with the given phases (index, start, end).
BakedTimelinePtr timelineOf(int durationMs, std::vector<BakedPhase> phases) {
    auto timeline = std::make_shared<BakedTimeline>();
    // Both ends are included: 1500 gives 16 samples and 0 gives a single one. Pass multiples of
    // 100, or the last sample falls short of durationMs.
    for (int t = 0; t <= durationMs; t += 100) {
        timeline->samples.push_back(sampleAt(t));
    }
    timeline->phases = std::move(phases);
    return timeline;
}

class PlaybackControllerTest : public ::testing::Test {
protected:
    PlaybackControllerTest() {
        auto owned = std::make_unique<ManualTicker>();
        // Taken before ownership moves to the controller, so that the tests can still drive the
        // clock.
        ticker = owned.get();
        controller = std::make_unique<TacticPlaybackController>(std::move(owned));
        listening = controller->listen([this] { ++notifications; });
    }

    /// Runs the frame clock for `ms` in 16 ms frames.
    void run(std::int64_t ms) { ticker->advanceInFrames(ms); }

    ManualTicker* ticker = nullptr;
    std::unique_ptr<TacticPlaybackController> controller;
    // Declared after controller because members are destroyed in reverse order, which ends the
    // subscription while the controller still exists.
    Subscription listening;
    int notifications = 0;
};

TEST_F(PlaybackControllerTest, WithoutAClipEverythingHasItsFixedAnswer) {
    controller->play();
    controller->stepNext();
    controller->stepPrevious();
    EXPECT_FALSE(controller->isAnimating());
    EXPECT_EQ(controller->totalDurationMs(), 0);
    EXPECT_EQ(controller->elapsedMs(), 0);
    EXPECT_TRUE(controller->poses().empty());
    EXPECT_TRUE(controller->visibleArrows().empty());
    EXPECT_EQ(controller->camera(), std::nullopt);
    EXPECT_EQ(controller->arrowOpacity("a"), 1.0);
    EXPECT_TRUE(controller->frameStartsMs().empty());
    controller->seekToMs(500);
    EXPECT_FALSE(controller->isScrubbing());
    EXPECT_EQ(controller->frameIndex(), 0);
}

TEST_F(PlaybackControllerTest, ASingleFrameHasNoAnimation) {
    controller->attach(clipOf(1));
    EXPECT_FALSE(controller->hasAnimation());
    EXPECT_EQ(controller->totalDurationMs(), 0);
    EXPECT_EQ(controller->frameStartsMs(), (std::vector<std::int64_t>{0}));
    controller->play();
    EXPECT_FALSE(controller->isPlaying());
}

TEST_F(PlaybackControllerTest, ABakedTimelineOfNoDurationHasNoAnimationWhateverTheFrames) {
    controller->attach(clipOf(3));
    EXPECT_TRUE(controller->hasAnimation());
    // This timeline holds one sample at 0 and no phases. It is still accepted, and its zero length
    // outweighs the 2000 ms of the three frames.
    EXPECT_TRUE(controller->setBaked(timelineOf(0, {})));
    EXPECT_FALSE(controller->hasAnimation());
}

TEST_F(PlaybackControllerTest, PlayRunsToTheEndAndStopsOnTheLastFrame) {
    controller->attach(clipOf(3));
    controller->play();
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_EQ(ticker->durationMs(), 2000);
    // 75 ticks of 16 ms, which is 200 ms into the walk from frame 1 to frame 2, so y is 0.1 + 0.2
    // × 0.1 = 0.12.
    run(1200);
    EXPECT_EQ(controller->selectedFrame(), 1);
    EXPECT_NEAR(findPose(controller->poses(), "p")->point.y, 0.12, 0.005);
    run(900);
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_EQ(controller->frameIndex(), 2);
    EXPECT_EQ(controller->elapsedMs(), 2000);

    // Playing again from the end starts over from frame 0.
    controller->play();
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_EQ(controller->elapsedMs(), 0);
    EXPECT_EQ(controller->selectedFrame(), 0);
}

TEST_F(PlaybackControllerTest, LoopNotifiesTheEndOnceAndStartsOverAtFrameZero) {
    controller->attach(clipOf(2));
    controller->setLoop(true);
    controller->play();
    // 62 ticks of 16 ms reach 992, so the next tick crosses the end at 1000. The second listener
    // starts after this run to catch just the notifications around that point.
    run(992);
    std::vector<std::int64_t> seen;
    auto watching = controller->listen([&] { seen.push_back(controller->elapsedMs()); });
    run(16);
    ASSERT_GE(seen.size(), 2u);
    // The tick lands on 1008, but listeners first see the exact end and then the restart, without
    // the 8 ms left over.
    EXPECT_EQ(seen[0], 1000);
    EXPECT_EQ(seen[1], 0);
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_EQ(controller->frameIndex(), 0);
}

TEST_F(PlaybackControllerTest, TheSpeedChangesOnlyTheWallClockLengthOfARun) {
    controller->attach(clipOf(2));
    // The clip lasts 1000 ms, so half speed takes 2000 ms of wall time, and one and a half times
    // the speed takes 1000 / 1.5, rounded to 667. Standard comes last so that it is a real change
    // in the loop and a silent repeat after it.
    const struct {
        TacticPlaybackSpeed speed;
        std::int64_t wallMs;
    } cases[] = {{TacticPlaybackSpeed::slower, 2000},
                 {TacticPlaybackSpeed::faster, 667},
                 {TacticPlaybackSpeed::standard, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(TacticPlaybackSpeeds::name(c.speed)));
        const int before = notifications;
        controller->setSpeed(c.speed);
        EXPECT_EQ(notifications, before + 1);
        EXPECT_EQ(ticker->durationMs(), c.wallMs);
        EXPECT_EQ(controller->totalDurationMs(), 1000);
    }
    const int before = notifications;
    controller->setSpeed(TacticPlaybackSpeed::standard);
    EXPECT_EQ(notifications, before);
}

TEST_F(PlaybackControllerTest, StepsBetweenFrames) {
    controller->attach(clipOf(3));
    controller->stepNext();
    EXPECT_TRUE(controller->isStepping());
    run(1008);
    EXPECT_FALSE(controller->isAnimating());
    EXPECT_EQ(controller->frameIndex(), 1);

    // Back without animating, to the start of the previous frame.
    controller->stepPrevious();
    EXPECT_FALSE(controller->isAnimating());
    EXPECT_FALSE(ticker->framesOn());
    EXPECT_EQ(controller->frameIndex(), 0);
    EXPECT_EQ(controller->elapsedMs(), 0);

    // On frame 0 there is no previous step.
    const int before = notifications;
    controller->stepPrevious();
    EXPECT_EQ(notifications, before);

    // On the last frame: pause and stay there.
    controller->snapToFrame(2);
    controller->stepNext();
    EXPECT_FALSE(controller->isAnimating());
    EXPECT_EQ(controller->frameIndex(), 2);
    EXPECT_EQ(controller->elapsedMs(), 2000);
}

TEST_F(PlaybackControllerTest, StepNextDuringPlaybackReplaysTheCurrentTransitionAsAStep) {
    controller->attach(clipOf(3));
    controller->play();
    // Halfway from frame 1 to frame 2. The step goes back to 1000 ms, where that transition
    // begins, and needs its full 1000 ms again to land.
    run(1500);
    controller->stepNext();
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_TRUE(controller->isStepping());
    EXPECT_EQ(controller->elapsedMs(), 1000);
    run(1008);
    EXPECT_EQ(controller->frameIndex(), 2);
    EXPECT_FALSE(controller->isAnimating());
}

TEST_F(PlaybackControllerTest, AnInterruptedStepNeverLands) {
    controller->attach(clipOf(3));
    controller->stepNext();
    run(400);
    // The pause comes 400 ms into a step of 1000 ms. The 2000 ms that follow would be enough to
    // finish it, so they show that the step was dropped and not just delayed.
    controller->pause();
    EXPECT_EQ(controller->frameIndex(), 0);
    run(2000);
    EXPECT_EQ(controller->frameIndex(), 0);
}

TEST_F(PlaybackControllerTest, PauseSelectsTheFrameShownAndTheNextAttachSnapsToItsStart) {
    controller->attach(clipOf(3));
    controller->play();
    // 94 ticks end inside the stretch from 1000 to 2000 ms that belongs to frame 1. Pausing keeps
    // that exact position; attaching a clip again does not.
    run(1504);
    controller->pause();
    EXPECT_EQ(controller->frameIndex(), 1);
    EXPECT_NEAR(static_cast<double>(controller->elapsedMs()), 1504, 1);
    controller->attach(clipOf(3));
    EXPECT_EQ(controller->elapsedMs(), 1000);
}

TEST_F(PlaybackControllerTest, SeekClampsAndHoldsThePositionTimeDriven) {
    controller->attach(clipOf(3));
    controller->seekToMs(5000);
    EXPECT_TRUE(controller->isScrubbing());
    EXPECT_EQ(controller->elapsedMs(), 2000);
    EXPECT_EQ(controller->selectedFrame(), 2);
    controller->seekToMs(500);
    EXPECT_EQ(controller->selectedFrame(), 0);
    EXPECT_NEAR(findPose(controller->poses(), "p")->point.y, 0.05, 1e-9);
    controller->snapToFrame(1);
    EXPECT_FALSE(controller->isScrubbing());
}

TEST_F(PlaybackControllerTest, AttachingFewerFramesResetsTheSelection) {
    controller->attach(clipOf(4));
    controller->snapToFrame(3);
    // Index 3 does not exist in the shorter clip, and the selection falls back to 0 rather than to
    // the last frame.
    controller->attach(clipOf(2));
    EXPECT_EQ(controller->frameIndex(), 0);
    EXPECT_EQ(controller->elapsedMs(), 0);
}

TEST_F(PlaybackControllerTest, SetBakedIgnoresTheTimelineAlreadyInstalled) {
    controller->attach(clipOf(2));
    const auto timeline = timelineOf(1000, {{"f0", 0, 0, 1000}});
    EXPECT_TRUE(controller->setBaked(timeline));
    const int before = notifications;
    EXPECT_FALSE(controller->setBaked(timeline));
    EXPECT_EQ(notifications, before);
    // Equal content in a new object still counts as a new timeline, so a rebuilt one is always
    // installed.
    EXPECT_TRUE(controller->setBaked(timelineOf(1000, {{"f0", 0, 0, 1000}})));
}

TEST_F(PlaybackControllerTest, BakedPhasesDecideFrameTimes) {
    controller->attach(clipOf(3));
    // Phases for frames 0 and 1 only: the last frame starts where the last phase ends.
    controller->setBaked(timelineOf(1500, {{"f0", 0, 0, 600}, {"f1", 1, 600, 1500}}));
    EXPECT_EQ(controller->totalDurationMs(), 1500);
    EXPECT_EQ(controller->frameStartsMs(), (std::vector<std::int64_t>{0, 600, 1500}));
    // A phase includes its start and excludes its end, so 599 is still frame 0 and 600 is frame 1.
    // The end of the last phase belongs to the last frame, and a negative time counts as the
    // start.
    const struct {
        std::int64_t ms;
        int frame;
    } cases[] = {{0, 0}, {599, 0}, {600, 1}, {1499, 1}, {1500, 2}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(controller->frameIndexAt(c.ms), c.frame);
    }

    // Without a phase at a time: 0 at the start, else the last frame.
    controller->setBaked(timelineOf(1500, {{"f1", 1, 600, 1000}}));
    EXPECT_EQ(controller->frameIndexAt(0), 0);
    EXPECT_EQ(controller->frameIndexAt(1200), 2);
}

TEST_F(PlaybackControllerTest, StepsFollowTheBakedPhasesIncludingOneForTheLastFrame) {
    controller->attach(clipOf(2));
    // The phase of frame 1 runs on after the frame is reached, which leaves 600 ms to step through
    // although no later frame exists. The step then ends at 1600 ms with the selection unchanged.
    controller->setBaked(timelineOf(1600, {{"f0", 0, 0, 1000}, {"f1", 1, 1000, 1600}}));
    controller->snapToFrame(1);
    EXPECT_EQ(controller->elapsedMs(), 1000);
    controller->stepNext();
    EXPECT_TRUE(controller->isStepping());
    run(608);
    EXPECT_FALSE(controller->isAnimating());
    EXPECT_EQ(controller->frameIndex(), 1);
    EXPECT_EQ(controller->elapsedMs(), 1600);
}

TEST_F(PlaybackControllerTest, TimeDrivenPosesComeFromTheBakedSample) {
    controller->attach(clipOf(2));
    controller->setBaked(timelineOf(1000, {{"f0", 0, 0, 1000}}));
    EXPECT_NEAR(findPose(controller->poses(), "p")->point.y, 0.0, 1e-9);  // idle: frame 0's pose
    controller->seekToMs(500);
    EXPECT_NEAR(findPose(controller->poses(), "p")->point.y, 0.05, 1e-9);
}

TEST_F(PlaybackControllerTest, AFlownPassFadesForTheRestOfItsPhase) {
    TacticClip clip = clipOf(3);
    // Both arrows belong to frame 0 and are active in the same samples, so apart from the id it is
    // the kind that sets them apart.
    clip.arrows = {arrow("pass", 0, "pass"), arrow("run", 0, "run")};
    controller->attach(clip);
    auto timeline = std::make_shared<BakedTimeline>();
    for (int t = 0; t <= 2000; t += 100) {
        std::vector<std::string> intents;
        // Active from 200 to 400 ms, inside the first phase. The pass is therefore full at 100 and
        // 300, drops to 0.28 at 600 and 999, and is full again at 1200, where the next phase is
        // running.
        if (t >= 200 && t <= 400) {
            intents = {"pass", "run"};
        }
        timeline->samples.push_back(sampleAt(t, intents));
    }
    timeline->phases = {{"f0", 0, 0, 1000}, {"f1", 1, 1000, 2000}};
    controller->setBaked(timeline);
    const struct {
        std::string arrow;
        std::int64_t ms;
        double opacity;
    } cases[] = {{"pass", 100, 1.0},  {"pass", 300, 1.0},  {"pass", 600, 0.28},
                 {"pass", 999, 0.28}, {"pass", 1200, 1.0}, {"run", 600, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrow + " at " + std::to_string(c.ms));
        controller->seekToMs(c.ms);
        EXPECT_EQ(controller->arrowOpacity(c.arrow), c.opacity);
    }
    controller->snapToFrame(0);
    EXPECT_EQ(controller->arrowOpacity("pass"), 1.0);
}

TEST_F(PlaybackControllerTest, TheCameraFollowsFramesIdleAndBlendsAcrossABakedPhase) {
    TacticClip clip = clipOf(2);
    clip.frames[0] = frame(0, 0, kCamA);
    clip.frames[1] = frame(1, 1000, kCamB);
    controller->attach(clip);
    EXPECT_EQ(controller->camera(), kCamA);
    controller->snapToFrame(1);
    EXPECT_EQ(controller->camera(), kCamB);
    controller->setBaked(timelineOf(1000, {{"f0", 0, 0, 1000}}));
    // After the seek the time decides and not the selected frame: 500 of 1000 ms is half of the
    // phase, which gives 45 degrees between 0 and 90.
    controller->seekToMs(500);
    ASSERT_TRUE(controller->camera());
    EXPECT_NEAR(controller->camera()->azimuthDeg, 45.0, 1e-9);
}

TEST_F(PlaybackControllerTest, BasketballNetsSwishForAWhileAfterEachCrossing) {
    TacticClip clip = clipOf(2, 4000);
    clip.sportId = "basketball";
    controller->attach(clip);
    // The ball drops through the near ring (7.5, 1.575 m on a 15 × 28 m court) at 1000 ms and
    // through it again at 1500 ms.
    auto timeline = std::make_shared<BakedTimeline>();
    const geometry::Point2 ring{7.5 / 15.0, 1.575 / 28.0};
    for (int t = 0; t <= 4000; t += 100) {
        BakedSample sample = sampleAt(t);
        sample.ball.position = ring;
        // The ball drops between the samples at 900 and 1000 ms and again between 1400 and 1500.
        // Its rise between 1100 and 1200 must not count as a crossing.
        const bool above = t < 1000 || (t >= 1200 && t < 1500);
        sample.ball.heightM = above ? 3.5 : 2.0;
        timeline->samples.push_back(sample);
    }
    timeline->phases = {{"f0", 0, 0, 4000}};
    controller->setBaked(timeline);
    EXPECT_TRUE(controller->basketballNetMotions().empty());  // idle
    // A hit falls between two samples, so their midpoint is expected with 30 ms of room. The
    // newest crossing replaces the older one: 1200 still reports the first, 1600 the second. That
    // motion is present at 2800 and over by 2900.
    const struct {
        std::int64_t ms;
        std::optional<double> hitMs;
    } cases[] = {{900, std::nullopt}, {1200, 950.0}, {1600, 1450.0}, {2800, 1450.0}, {2900, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        controller->seekToMs(c.ms);
        const auto motions = controller->basketballNetMotions();
        if (!c.hitMs) {
            EXPECT_TRUE(motions.empty());
            continue;
        }
        ASSERT_EQ(motions.size(), 1u);
        EXPECT_NEAR(motions.at(0).hit.timeMs, *c.hitMs, 30.0);
        EXPECT_EQ(motions.at(0).nowMs, static_cast<double>(c.ms));
    }
}

}  // namespace
}  // namespace corvane::tactics
