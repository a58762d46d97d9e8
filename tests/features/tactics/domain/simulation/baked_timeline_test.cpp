/*
 * Checks how a baked timeline answers for any time between its samples, how phases are looked up,
 * and how it is written to and read from JSON. A small timeline of three samples and two phases
 * serves most of the tests. Its placements come and go between samples, which shows what blending
 * does with one that is missing on one side.
 */
#include "features/tactics/domain/simulation/baked_timeline.h"

#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>

#include "core/json/json.h"

namespace corvane::tactics {
namespace {

// Ball position, height and intent name all follow from t, so a result shows which samples it came
// from: t = 100 gives y 0.6, height 1.0 and intent "i100".
BakedSample sample(int t, std::vector<std::pair<std::string, BoardPose>> poses, BallHandling handling, double spin) {
    BakedSample s;
    s.t = t;
    s.poses = std::move(poses);
    s.ball = {{0.5, 0.5 + t / 1000.0}, t / 100.0, spin, handling, std::nullopt};
    s.intents = {"i" + std::to_string(t)};
    return s;
}

BakedTimeline timeline() {
    BakedTimeline tl;
    tl.ballActorId = "ball";
    // "p" and the ball are in the first two samples, "q" in the last two, so no placement spans
    // the whole timeline.
    tl.samples = {sample(0, {{"p", {"p", {0, 0}, 350, 0}}, {"ball", {"ball", {0.5, 0.5}, 0, 0}}}, BallHandling::flight, 0),
                  sample(100, {{"p", {"p", {1, 1}, 10, 2}}, {"ball", {"ball", {0.5, 0.6}, 0, 0}}, {"q", {"q", {0, 1}, 0, 0}}},
                         BallHandling::settling, std::numbers::pi),
                  sample(200, {{"q", {"q", {1, 1}, 0, 0}}}, BallHandling::loose, 0)};
    // The phases share the instant 100, which the lookup test uses to see which one owns it.
    tl.phases = {{"a", 0, 0, 100}, {"b", 1, 100, 200}};
    return tl;
}

TEST(BakedTimeline, InterpolatesBetweenNeighbours) {
    const BakedTimeline tl = timeline();
    const BakedSample mid = tl.sampleAt(50);
    ASSERT_EQ(mid.poses.size(), 2u);
    EXPECT_EQ(mid.poses[0].second.point, (geometry::Point2{0.5, 0.5}));
    EXPECT_DOUBLE_EQ(mid.poses[0].second.rotationDeg, 360.0);  // 350 to 10 the short way round
    // Spin goes from 0 to pi radians, so halfway it is pi / 2, or 90 degrees, although both stored
    // rotations are 0.
    EXPECT_DOUBLE_EQ(mid.poses[1].second.rotationDeg, 90.0);   // the ball turns with its spin
    // Handling can't be blended, so the earlier sample's value holds until the next sample is
    // reached.
    EXPECT_EQ(mid.ball.handling, BallHandling::flight);
    EXPECT_DOUBLE_EQ(mid.ball.heightM, 0.5);
    EXPECT_EQ(mid.intents, std::vector<std::string>{"i0"});

    // Exactly at an inner sample: its values, but only the placements of both, and the earlier intents.
    const BakedSample at = tl.sampleAt(100);
    EXPECT_EQ(at.ball.handling, BallHandling::settling);
    EXPECT_EQ(at.poses.size(), 2u);
    EXPECT_EQ(at.poseOf("q"), nullptr);
    EXPECT_EQ(at.intents, std::vector<std::string>{"i0"});

    // Times outside the range give the whole first or last sample, not a blend, so nothing is
    // dropped from it.
    EXPECT_EQ(tl.sampleAt(-5), tl.samples.front());
    EXPECT_EQ(tl.sampleAt(900), tl.samples.back());
    EXPECT_EQ(tl.durationMs(), 200);
    EXPECT_THROW((void)BakedTimeline{}.sampleAt(0), std::logic_error);
}

TEST(BakedTimeline, PhaseLookups) {
    const BakedTimeline tl = timeline();
    // A shared boundary belongs to the phase that starts there.
    EXPECT_EQ(tl.phaseAt(100)->id, "b");
    EXPECT_EQ(tl.phaseAt(20)->id, "a");
    // Unlike sampleAt, this doesn't clamp: past the last phase there is none.
    EXPECT_EQ(tl.phaseAt(201), nullptr);
    // The argument is a phase's index, not a time.
    EXPECT_EQ(tl.phaseFrom(1)->id, "b");
    EXPECT_EQ(tl.phaseFrom(7), nullptr);
    EXPECT_EQ(BakedTimeline{}.phaseAt(0), nullptr);
}

TEST(BakedTimeline, JsonFormRoundTripsAndLeavesOutWhatIsUnset) {
    const BakedTimeline tl = timeline();
    const json::ReadResult<BakedTimeline> back = BakedTimeline::fromJson(tl.toJson());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, tl);

    BakedTimeline bare;
    bare.samples = {sample(0, {{"p", {"p", {0, 1}, 0, 0}}}, BallHandling::held, 0)};
    // Unset ballActorId and phases leave no key behind, while an unset camera is written as null.
    EXPECT_EQ(json::compact(bare.toJson()),
              R"({"sampleRateHz":30,"engineProfile":"sport-motion-2.5","samples":[{"t":0,"ball":{"x":0.5,"y":0.5,)"
              R"("z":0.0,"spin":0.0,"handling":"held"},"camera":null,"intents":["i0"],"poses":{"p":{"x":0.0,)"
              R"("y":1.0,"z":0.0,"r":0.0}}}]})");

    const json::ReadResult<OrderedJson> text = json::parseOrdered(
        R"({"sampleRateHz":30,"samples":[{"t":0,"ball":{"x":0,"y":0,"z":0,"handling":"spinning"},"poses":{"p":{"x":0,"y":1}}}]})");
    const json::ReadResult<BakedTimeline> read = BakedTimeline::fromJson(*text);
    ASSERT_TRUE(read.ok()) << read.error();
    // A missing profile reads as this name, not as the "sport-motion-2.5" that a newly made
    // timeline carries.
    EXPECT_EQ(read->engineProfile, "football-physics-1.0");
    EXPECT_EQ(read->ballActorId, std::nullopt);
    EXPECT_TRUE(read->phases.empty());
    // An unknown handling name reads as loose and doesn't fail, whereas a sample without a ball,
    // tried below, fails the whole read.
    EXPECT_EQ(read->samples[0].ball.handling, BallHandling::loose);
    EXPECT_FALSE(BakedTimeline::fromJson(*json::parseOrdered(R"({"sampleRateHz":30,"samples":[{"t":0,"poses":{}}]})")).ok());
}

}  // namespace
}  // namespace corvane::tactics
