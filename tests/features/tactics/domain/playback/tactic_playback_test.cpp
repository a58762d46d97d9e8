/*
 * Checks how a tactic's frames, placements and cameras turn into playback. A clip is built from
 * literal rows, then either asked directly for order, poses and the camera in force, or wrapped in
 * a playback object that answers by time in milliseconds. The later tests cover the speed names
 * and the choice of the board's opening camera. Most expectations are exact comparisons, so the
 * fixtures use numbers whose blends come out exact.
 */
#include "features/tactics/domain/playback/tactic_playback.h"

#include <gtest/gtest.h>

#include "core/json/json.h"
#include "core/time/timestamp.h"

namespace corvane::tactics {
namespace {

using geometry::OrbitCameraState;

// One fixed instant for the created and updated fields, so that no result depends on the clock.
const Timestamp kT = time::fromEpochMilliseconds(0);
// Azimuths 350 and 10 lie on either side of zero, 20 degrees apart. A blend that took the long way
// round would pass through 180, so the camera tests can tell the two ways apart.
const OrbitCameraState kCamA{.azimuthDeg = 350, .elevationDeg = 40, .distanceM = 60, .lookAtX = 34, .lookAtY = 52,
                             .fovYDeg = 40};
const OrbitCameraState kCamB{.azimuthDeg = 10, .elevationDeg = 60, .distanceM = 80, .lookAtX = 34, .lookAtY = 52,
                             .fovYDeg = 40};

// The camera is stored as JSON text, or as null when none is given, so tests that pass one also
// exercise the parsing of cameraConfig.
db::TacticFrame keyframe(std::string id, std::int64_t index, std::int64_t durationMs,
                      std::optional<OrbitCameraState> camera = std::nullopt) {
    return {.id = std::move(id), .tacticId = "t", .frameIndex = index, .durationMs = durationMs,
            .cameraConfig = camera ? std::optional(camera->toJson().dump()) : std::nullopt, .createdAt = kT,
            .updatedAt = kT};
}

// The fixed rotation of 15 marks a placement that no pose has overridden. A role of "object:ball"
// in place of the default makes the placement the ball.
db::TacticPlacement placement(std::string id, double x, double y, std::optional<std::string> role = "CM") {
    return {.id = std::move(id), .tacticId = "t", .playerId = std::nullopt, .side = "own", .roleCode = std::move(role),
            .canonicalX = x, .canonicalY = y, .rotationDegrees = 15.0, .displayOrder = 0, .createdAt = kT,
            .updatedAt = kT};
}

TEST(TacticClip, OrdersFramesAndPosesPlacementsOnAFrame) {
    // The frames are listed as 2, 0, 1 so that list order and frameIndex disagree. The "ghost"
    // pose names a placement the clip doesn't have and must add nothing to the result.
    TacticClip clip{.frames = {keyframe("f2", 2, 600), keyframe("f0", 0, 1800), keyframe("f1", 1, 1200)},
                    .poses = {{.id = "q", .frameId = "f1", .placementId = "a", .canonicalX = 0.9, .canonicalY = 0.8,
                               .rotationDegrees = 90, .createdAt = kT, .updatedAt = kT},
                              {.id = "ghost", .frameId = "f1", .placementId = "zz", .canonicalX = 0, .canonicalY = 0,
                               .rotationDegrees = 0, .createdAt = kT, .updatedAt = kT}},
                    .placements = {placement("a", 0.1, 0.2), placement("ball", 0.5, 0.5, "object:ball")}};
    const auto ordered = clip.orderedFrames();
    EXPECT_EQ(ordered[0].id, "f0");
    EXPECT_EQ(ordered[2].id, "f2");
    // Both poses belong to f1. Placement "a" takes its pose (0.9, 0.8, 90 degrees) in place of its
    // own 0.1, 0.2, while the ball has no pose here and keeps its own position and rotation.
    const PoseMap poses = clip.posesForFrame(ordered[1]);
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0], (BoardPose{"a", {0.9, 0.8}, 90, 0}));
    EXPECT_EQ(poses[1], (BoardPose{"ball", {0.5, 0.5}, 15, 0}));
    ASSERT_NE(clip.ballPlacement(), nullptr);
    EXPECT_EQ(clip.ballPlacement()->id, "ball");
}

TEST(TacticClip, FindsTheCameraInForceAndItsChanges) {
    TacticClip clip{.frames = {keyframe("f0", 0, 0, kCamA), keyframe("f1", 1, 500), keyframe("f2", 2, 500)}};
    // Index 7 is past the last frame and still gets f0's camera, because a camera stays in force
    // until a later frame sets another.
    EXPECT_EQ(clip.cameraOnFrame(7), kCamA);
    // The first frame has no previous one to differ from, and frame 1 inherits its camera, so
    // neither counts as a change.
    EXPECT_FALSE(clip.cameraDiffersFromPrevious(0));
    EXPECT_FALSE(clip.cameraDiffersFromPrevious(1));

    TacticClip none{.frames = {keyframe("f0", 0, 0), keyframe("f1", 1, 500), keyframe("f2", 2, 500, kCamB)}};
    // A camera set on a later frame doesn't reach back: only f2 has one, so frame 1 has none.
    EXPECT_EQ(none.cameraOnFrame(1), std::nullopt);
    EXPECT_TRUE(none.cameraDiffersFromPrevious(2));
    // The clip's own camera covers frames before the first keyframed one. It equals f2's camera
    // here, so the change seen at frame 2 a moment ago disappears, and index 3, past the end,
    // reports no change either.
    none.camera = kCamB;
    EXPECT_EQ(none.cameraOnFrame(0), kCamB);
    EXPECT_FALSE(none.cameraDiffersFromPrevious(2));
    EXPECT_FALSE(none.cameraDiffersFromPrevious(3));
}

TEST(ResolveTacticSport, PrefersTheViewThenTheTeamThenTheFallback) {
    // The third argument wins, then the first, then the second. Text made up of spaces counts as
    // absent, just like nullopt.
    EXPECT_EQ(resolveTacticSport("rugby", "football", "futsal"), "futsal");
    EXPECT_EQ(resolveTacticSport("rugby", "football", "  "), "rugby");
    EXPECT_EQ(resolveTacticSport("   ", "handball"), "handball");
    EXPECT_EQ(resolveTacticSport(std::nullopt, "football"), "football");
}

TEST(TacticPlayback, TimesStepsWithExactValuesAtTheirBoundaries) {
    const TacticPlayback playback(
        TacticClip{.frames = {keyframe("f0", 0, 1800), keyframe("f1", 1, 1200), keyframe("f2", 2, 600)}});
    // A frame's duration is the time taken to reach it, so the first frame's 1800 isn't counted:
    // 1200 + 600 = 1800. Step 1 therefore runs from frame 1 to frame 2, lasts 600 and starts at
    // 1200.
    EXPECT_EQ(playback.totalDurationMs(), 1800);
    EXPECT_EQ(playback.step(1), (PlaybackStep{1, 2, 600, 1200}));
    // Three frames make two steps, numbered 0 and 1.
    EXPECT_EQ(playback.step(2), std::nullopt);
    // A time on a boundary belongs to the step that ends there, at progress 1.0, and not to the
    // next one at 0.0.
    EXPECT_EQ(playback.segmentAt(1200), (PlaybackTimeSegment{0, 1, 1.0}));
    EXPECT_EQ(playback.frameIndexAt(1200), 1);
    // (1500 - 1200) / 600 = 0.5. The frame index stays at the last frame reached until the next is
    // reached in full.
    EXPECT_EQ(playback.segmentAt(1500), (PlaybackTimeSegment{1, 2, 0.5}));
    EXPECT_EQ(playback.frameIndexAt(1500), 1);
    // Times outside the playback clamp: 5000 gives the last frame and -3 the start of the first
    // step.
    EXPECT_EQ(playback.frameIndexAt(5000), 2);
    EXPECT_EQ(playback.segmentAt(-3), (PlaybackTimeSegment{0, 1, 0.0}));

    const TacticPlayback instant(TacticClip{.frames = {keyframe("f0", 0, 0), keyframe("f1", 1, 0), keyframe("f2", 2, 400)}});
    // A step of zero length is complete as soon as it begins. Its progress is 1.0, where dividing
    // elapsed time by duration would be 0 / 0.
    EXPECT_EQ(instant.segmentAt(0), (PlaybackTimeSegment{0, 1, 1.0}));
    EXPECT_EQ(instant.frameIndexAt(0), 1);
}

TEST(TacticPlayback, OneFrameOrNoneHasNoAnimation) {
    const TacticPlayback single(TacticClip{.frames = {keyframe("f0", 0, 900)}, .placements = {placement("a", 0.1, 0.2)}});
    EXPECT_FALSE(single.hasAnimation());
    // The 900 never plays, since no earlier frame leads into this one.
    EXPECT_EQ(single.totalDurationMs(), 0);
    EXPECT_EQ(single.segmentAt(100), std::nullopt);
    EXPECT_EQ(single.frameIndexAt(100), 0);

    const TacticPlayback empty(TacticClip{.placements = {placement("a", 0.1, 0.2)}, .camera = kCamA});
    // With no frames, any index falls back to the placements as they stand, and any time to the
    // clip's camera.
    EXPECT_EQ(empty.poseAtFrame(3), (PoseMap{{"a", {0.1, 0.2}, 15, 0}}));
    EXPECT_EQ(empty.cameraAtTime(500), kCamA);
}

TEST(TacticPlayback, BlendsCamerasAcrossAStepTheShorterWay) {
    const TacticPlayback playback(TacticClip{.frames = {keyframe("f0", 0, 0, kCamA), keyframe("f1", 1, 1000, kCamB)}});
    // At both ends of a step the keyframe's camera comes back unchanged, hence the whole-value
    // comparison.
    EXPECT_EQ(playback.cameraAtTime(0), kCamA);
    const auto half = playback.cameraAtTime(500);
    ASSERT_TRUE(half);
    // From 350 the short way to 10 is +20 degrees, so halfway is 360, reported here as 0. The
    // shortestAzimuth helper below returns the unwrapped 360.
    EXPECT_DOUBLE_EQ(half->azimuthDeg, 0.0);
    EXPECT_DOUBLE_EQ(half->elevationDeg, 50.0);
    EXPECT_EQ(playback.cameraAtTime(1000), kCamB);
    EXPECT_DOUBLE_EQ(OrbitCameraLerp::shortestAzimuth(350, 10, 0.5), 360.0);
    EXPECT_DOUBLE_EQ(OrbitCameraLerp::shortestAzimuth(10, 350, 0.5), 0.0);
    // Even at the very end of a blend the values are limited: distance 900 comes out as 220 and
    // lookAtX 200 as 68.
    const auto far = OrbitCameraLerp::lerp(kCamA, kCamB.copyWith({.distanceM = 900, .lookAtX = 200}), 1.0);
    EXPECT_EQ(far.distanceM, 220.0);
    EXPECT_EQ(far.lookAtX, 68.0);
}

TEST(TacticPlaybackSpeed, ScalesWallTimeAndReadsStoredNames) {
    using S = TacticPlaybackSpeed;
    // Wall time is tactic time divided by the speed: 1800 takes 3600 at half speed and 1200 at one
    // and a half times.
    EXPECT_EQ(TacticPlaybackSpeeds::wallMs(S::slower, 1800), 3600);
    EXPECT_EQ(TacticPlaybackSpeeds::wallMs(S::standard, 1800), 1800);
    EXPECT_EQ(TacticPlaybackSpeeds::wallMs(S::faster, 1800), 1200);
    // 1 / 1.5 is about 0.67 and gives 1, so the shortest step doesn't vanish, while 0 stays 0.
    EXPECT_EQ(TacticPlaybackSpeeds::wallMs(S::faster, 1), 1);
    EXPECT_EQ(TacticPlaybackSpeeds::wallMs(S::faster, 0), 0);
    EXPECT_EQ(TacticPlaybackSpeeds::fromStored("faster"), S::faster);
    EXPECT_EQ(TacticPlaybackSpeeds::fromStored("slower"), S::slower);
    // Stored names match exactly, case included. Unknown text and a missing value both read as the
    // standard speed and raise no error.
    for (const auto text : {std::optional<std::string_view>("fast"), std::optional<std::string_view>("Faster"),
                            std::optional<std::string_view>()}) {
        EXPECT_EQ(TacticPlaybackSpeeds::fromStored(text), S::standard);
    }
}

TEST(TacticBoardCamera, OpensWithTheTacticsCameraOnlyThroughItsOwnProceduralView) {
    const std::string own = kCamA.toJson().dump();
    // With the third argument false there is no camera at all, not even the fallback kCamB.
    EXPECT_EQ(TacticBoardCamera::resolve(own, std::nullopt, false, "v", kCamB), std::nullopt);
    // Camera text that can't be parsed gives the fallback.
    EXPECT_EQ(TacticBoardCamera::resolve("broken", std::nullopt, true, "v", kCamB), kCamB);
    // With the last argument true, the tactic's camera is used only if the second and fourth
    // arguments match: "other" against "v" falls back, "v" against "v" gives kCamA. Left at its
    // default, the mismatch is ignored.
    EXPECT_EQ(TacticBoardCamera::resolve(own, "other", true, "v", kCamB, true), kCamB);
    EXPECT_EQ(TacticBoardCamera::resolve(own, "v", true, "v", kCamB, true), kCamA);
    EXPECT_EQ(TacticBoardCamera::resolve(own, "other", true, "v", kCamB), kCamA);
}

}  // namespace
}  // namespace corvane::tactics
