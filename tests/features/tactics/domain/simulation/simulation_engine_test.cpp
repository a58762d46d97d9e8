/*
 * Bakes whole tactics and checks the timeline that comes out, then checks the helpers that time
 * and bend the ball's flight. A document is compiled against its sport into a plan, and
 * SimulationEngine::bake turns the plan into samples, phases and diagnostics. Samples follow one
 * another in time and carry the poses, the ball and the ids of the intents active at that moment,
 * so many tests scan them for a change of ball handling. Turning, spin and flight build on the
 * sample before, which is why the order of samples matters and why bakeLast is compared with a
 * full bake.
 */
#include "features/tactics/domain/simulation/simulation_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "core/crypto/sha256.h"
#include "core/json/json_read.h"
#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/simulation/ball_obstacles.h"
#include "features/tactics/domain/simulation/locomotion_solver.h"
#include "features/tactics/domain/simulation/simulation_clock.h"
#include "tests/features/tactics/domain/simulation/bake_scenarios.h"

namespace corvane::tactics {
namespace {

using scenarios::DocumentBuilder;

// The sport is looked up from the document's own id, so a scenario cannot be baked against the
// rules of another sport.
BakeResult bake(const TacticDocument& document) {
    return SimulationEngine::bake(TacticCompiler::compile(document, sports::SportRegistry::require(document.sportId)));
}

// Turns the entire result, diagnostics included, into one compact string, so that two bakes can be
// compared or hashed as a whole.
std::string textOf(const BakeResult& result) {
    return json::compact(BakeResultJson::toJson(result));
}

// Id, actor and step are fixed because the flight helpers are tested on geometry and heights
// alone. An apex or end height left at 0 counts as not given where the sport has a height of its
// own.
BallActionIntent action(BallActionFamily family, TrajectoryPreset trajectory, Point2 origin, Point2 target,
                        std::optional<std::string> receiver = std::nullopt, double apexM = 0.0,
                        double endHeightM = 0.0) {
    return {"a", "p", 1, family, trajectory, origin, target, std::move(receiver), apexM, endHeightM, 0.0};
}

bool hasIntent(const BakedSample& sample, const std::string& id) {
    return std::find(sample.intents.begin(), sample.intents.end(), id) != sample.intents.end();
}

TEST(SimulationEngine, DocumentWithoutPhasesGivesOneSampleAtZero) {
    const BakeResult result = bake(DocumentBuilder("d", "football", 68, 105).player("p", "own", {0.2, 0.3}).build());
    // The size is asserted before the first sample is read. Even a tactic without phases yields
    // one sample, so callers can rely on a starting picture.
    ASSERT_EQ(result.timeline.samples.size(), 1U);
    EXPECT_EQ(result.timeline.samples[0].t, 0);
    EXPECT_TRUE(result.timeline.phases.empty());
    EXPECT_EQ(result.timeline.engineProfile, "sport-motion-2.5");
    EXPECT_EQ(result.timeline.sampleRateHz, 30);
    // Without a ball actor the ball starts at the first player.
    EXPECT_EQ(result.timeline.samples[0].ball.position, (Point2{0.2, 0.3}));

    // With neither ball nor player the last fallback is the middle of the pitch, on the ground and
    // held by nobody.
    const BakeResult empty = bake(DocumentBuilder("e", "football", 68, 105).build());
    EXPECT_EQ(empty.timeline.samples[0].ball.position, (Point2{0.5, 0.5}));
    EXPECT_EQ(empty.timeline.samples[0].ball.heightM, 0.0);
    EXPECT_EQ(empty.timeline.samples[0].ball.handling, BallHandling::loose);
}

TEST(SimulationEngine, FirstBallActorIsTheBallAndASecondIsAPlayer) {
    DocumentBuilder b("d", "football", 68, 105);
    b.ball("b1", {0.4, 0.4}).ball("b2", {0.6, 0.6}).phase("f").run("r", "b2", 1, {0.6, 0.7});
    const BakeResult result = bake(b.build());
    EXPECT_EQ(result.timeline.ballActorId, "b1");
    // b2 runs as a player.
    EXPECT_NEAR(result.timeline.samples.back().poseOf("b2")->point.y, 0.7, 1e-12);
}

TEST(SimulationEngine, PhaseSamplesFall33MsApartAndTheLastOnItsEnd) {
    DocumentBuilder b("d", "football", 68, 105);
    b.player("p", "own", {0.5, 0.5}).phase("f0").run("r", "p", 1, {0.5, 0.55}).phase("f1").run("r2", "p", 1, {0.5, 0.6});
    const BakeResult result = bake(b.build());
    ASSERT_EQ(result.timeline.phases.size(), 2U);
    const BakedPhase first = result.timeline.phases[0];
    EXPECT_EQ(first.startMs, 0);
    EXPECT_EQ(first.endMs % 33, 0);  // automatic phases are whole steps
    // Phases join without a gap. The strictly rising times checked below also prove that the
    // shared moment is sampled once and not as both the end of one phase and the start of the
    // next.
    EXPECT_EQ(result.timeline.phases[1].startMs, first.endMs);
    const auto& samples = result.timeline.samples;
    EXPECT_EQ(samples[1].t, 33);
    EXPECT_EQ(samples[2].t, 66);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        EXPECT_GT(samples[i].t, samples[i - 1].t);
    }
    EXPECT_EQ(samples.back().t, result.timeline.phases[1].endMs);
}

TEST(SimulationEngine, EmptyPhaseIsSkippedWithoutSamples) {
    DocumentBuilder b("d", "football", 68, 105);
    b.player("p", "own", {0.5, 0.5}).phase("empty").phase("f").run("r", "p", 1, {0.5, 0.55});
    const BakeResult result = bake(b.build());
    // Positions in timeline.phases can differ from those in the document, because a phase without
    // length is left out and takes up no time; the next one starts at 0. Match phases by id.
    ASSERT_EQ(result.timeline.phases.size(), 1U);
    EXPECT_EQ(result.timeline.phases[0].id, "f");
    EXPECT_EQ(result.timeline.phases[0].startMs, 0);
}

TEST(SimulationEngine, TwoBallActionsInOneStepRaiseOneDiagnostic) {
    struct Case {
        std::vector<int> steps;
        std::optional<std::string> named;
    };
    // The diagnostic names the second action of the first step that holds more than one. Steps 0
    // and 1 count as the same step, so {0, 1} clashes, while {1, 2} does not. Three actions in one
    // step still raise a single entry.
    const std::vector<Case> cases{{{0, 1}, "a1"}, {{2, 2, 2}, "a1"}, {{1, 2}, std::nullopt}, {{1, 2, 2}, "a2"}};
    for (const Case& c : cases) {
        DocumentBuilder b("d", "football", 68, 105);
        b.player("p", "own", {0.5, 0.5}).player("q", "own", {0.5, 0.6}).phase("f");
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Passes alternate between p and q, so each passer is the receiver of the pass before
            // and only the step numbers decide the outcome.
            b.pass("a" + std::to_string(i), i % 2 == 0 ? "p" : "q", c.steps[i], i % 2 == 0 ? "q" : "p");
        }
        const BakeResult result = bake(b.build());
        if (!c.named) {
            EXPECT_TRUE(result.diagnostics.empty());
            continue;
        }
        ASSERT_EQ(result.diagnostics.size(), 1U);
        const TacticDiagnostic& d = result.diagnostics[0];
        EXPECT_EQ(d.id, "f-possession");
        EXPECT_EQ(d.messageKey, "two-ball-actions");
        EXPECT_EQ(d.category, DiagnosticCategory::possession);
        EXPECT_EQ(d.intentId, c.named);
        EXPECT_EQ(d.phaseId, "f");
        EXPECT_FALSE(d.actorId);
        EXPECT_FALSE(d.suggestedFix);
    }
}

TEST(SimulationEngine, FlightSecondsOfGroundLoftedAndCurlingBalls) {
    // A 30 m ground pass in football: natural 30/11 s, fastest 30/30 s.
    const auto ground = action(BallActionFamily::pass, TrajectoryPreset::ground, {0.5, 0.0}, {0.5, 30.0 / 105.0});
    const double natural = SimulationEngine::detail::flightSeconds(ground, 0.0, 11.0, 0.0, 68, 105);
    // 30 / 11 = 2.72727 s, which rounds up to 2728 ms. Rounding up keeps the flight from ending
    // before the ball has covered the distance.
    EXPECT_EQ(static_cast<int>(std::ceil(natural * 1000)), 2728);
    // A lofted pass with apex 8 from the ground hangs longer than it travels.
    const auto lofted = action(BallActionFamily::pass, TrajectoryPreset::lofted, {0.5, 0.0}, {0.5, 20.0 / 105.0},
                               std::nullopt, 8.0);
    // The flight takes the longer of hang time and travel time. Rising 8 m takes sqrt(16 / 9.81) =
    // 1.277 s and falling the same, 2.554 s in all, against 20 / 11 = 1.818 s of travel.
    EXPECT_NEAR(SimulationEngine::detail::flightSeconds(lofted, 0.0, 11.0, 0.0, 68, 105),
                2 * std::sqrt(16 / 9.81), 1e-12);
    // A launch height above the apex leaves no rise.
    EXPECT_NEAR(SimulationEngine::detail::flightSeconds(lofted, 9.0, 11.0, 0.0, 68, 105), 20.0 / 11.0, 1e-9);

    // A curling pass of 20 m bends 1 m and travels 20 + 8/60 m.
    const auto football = BallObstacles::goalCentres(sports::SportRegistry::require("football"));
    const auto curling = action(BallActionFamily::pass, TrajectoryPreset::curling, {0.2, 0.5}, {0.2, 0.5 + 20.0 / 105.0});
    const double swerve =
        SimulationEngine::detail::swerveFor(curling, curling.origin(), curling.target(), football, 68, 105);
    EXPECT_NEAR(std::fabs(swerve), 1.0, 1e-9);
    // With a speed of 1 m/s the seconds equal the metres of the bent path. The extra length is 8 *
    // s * s / (3 * d), here 8 / 60 = 0.133 m for a bend of 1 m over 20 m.
    EXPECT_NEAR(SimulationEngine::detail::flightSeconds(curling, 0.0, 1.0, swerve, 68, 105),
                20.0 + 8.0 / 60.0, 1e-9);
}

TEST(SimulationEngine, SwerveBendsAwayFromTheNearestGoalAndOnlyForCurls) {
    const auto centres = BallObstacles::goalCentres(sports::SportRegistry::require("football"));
    // Up the left wing towards the far goal: the goal (x 34) lies on the normal's negative side, so +size.
    const auto wing = action(BallActionFamily::cross, TrajectoryPreset::curling, {0.05, 0.8}, {0.05, 0.95});
    // Only the sign is checked here. The second cross mirrors the first on the right wing, where
    // the same goal lies on the other side of the line, so the bend must change sign.
    EXPECT_GT(SimulationEngine::detail::swerveFor(wing, wing.origin(), wing.target(), centres, 68, 105), 0.0);
    const auto other = action(BallActionFamily::cross, TrajectoryPreset::curling, {0.95, 0.8}, {0.95, 0.95});
    EXPECT_LT(SimulationEngine::detail::swerveFor(other, other.origin(), other.target(), centres, 68, 105),
              0.0);
    // Size is clamped to 0.3 .. 1.5 m.
    const auto tiny = action(BallActionFamily::pass, TrajectoryPreset::curling, {0.5, 0.5}, {0.5, 0.51});
    // The pass is only 0.01 * 105 = 1.05 m long. A twentieth of that, the share by which the 20 m
    // pass bends 1 m, would be 0.05 m, so the lower limit of 0.3 applies.
    EXPECT_NEAR(
        std::fabs(SimulationEngine::detail::swerveFor(tiny, tiny.origin(), tiny.target(), centres, 68, 105)),
        0.3, 1e-12);
    const auto driven = action(BallActionFamily::pass, TrajectoryPreset::driven, {0.05, 0.8}, {0.05, 0.95});
    EXPECT_EQ(SimulationEngine::detail::swerveFor(driven, driven.origin(), driven.target(), centres, 68, 105),
              0.0);
    // A pass that ends where it starts has no direction and so no side to bend to. Without goals
    // there is nothing to bend away from. Both must give 0 rather than a division by zero or a
    // read from an empty list.
    EXPECT_EQ(SimulationEngine::detail::swerveFor(wing, wing.origin(), wing.origin(), centres, 68, 105), 0.0);
    EXPECT_EQ(SimulationEngine::detail::swerveFor(wing, wing.origin(), wing.target(), {}, 68, 105), 0.0);
}

TEST(SimulationEngine, EndHeightsPerSport) {
    const auto& basketball = sports::SportRegistry::require("basketball");
    const auto& handball = sports::SportRegistry::require("handball");
    const auto& football = sports::SportRegistry::require("football");
    const auto shot = action(BallActionFamily::shot, TrajectoryPreset::lofted, {0, 0}, {1, 1});
    // An end height of 0 lets the sport decide: a basketball shot ends at the ring, 3.05 m. A
    // height given by the action itself, such as 2.0 below, takes precedence.
    EXPECT_EQ(SimulationEngine::detail::endHeight(shot, basketball), 3.05);
    EXPECT_EQ(SimulationEngine::detail::endHeight(action(BallActionFamily::shot, TrajectoryPreset::lofted,
                                                         {0, 0}, {1, 1}, std::nullopt, 0, 2.0),
                                                  basketball),
              2.0);
    const auto toReceiver = action(BallActionFamily::pass, TrajectoryPreset::ground, {0, 0}, {1, 1}, "r");
    // A pass to a receiver ends where that sport's players hold the ball, at hand height in
    // handball and on the ground in football.
    EXPECT_NEAR(SimulationEngine::detail::endHeight(toReceiver, handball), 0.328, 5e-4);
    EXPECT_EQ(SimulationEngine::detail::endHeight(toReceiver, football), 0.0);
    EXPECT_EQ(SimulationEngine::detail::endHeight(shot, football), 0.0);
}

// Lengths are rounded up, never down, because a shorter stretch would still be too short: 1501
// becomes 1600, while 1200 stays. Values such as 120 are lifted to the minimum of 200.
TEST(SimulationEngine, SuggestedStretchIsWholeHundredsAndAtLeast200) {
    for (const auto& [required, stretch] : std::vector<std::pair<int, int>>{
             {1234, 1300}, {150, 200}, {1200, 1200}, {1530, 1600}, {1600, 1600}, {120, 200}, {1501, 1600}}) {
        EXPECT_EQ(SimulationEngine::suggestedStretchMs(required), stretch) << required;
    }
}

TEST(SimulationEngine, FitFlightsChoosesTheSlowestFlightsThatFit) {
    // Runs need 500 ms on top of the flight: natural flights 2000 (2500 in all), fastest 1400 (1900).
    std::vector<std::vector<int>> tried;
    // Stands in for the real scheduler and records each set of flights it is asked about, so the
    // number of attempts can be checked as well as the result.
    const auto scheduleWith = [&tried](const std::vector<int>& flights) {
        tried.push_back(flights);
        PhaseSchedule schedule;
        schedule.naturalMs = 500 + flights[0];
        schedule.requiredMs = std::max(2000, schedule.naturalMs);
        return schedule;
    };
    // The natural flights are tried first, then the fastest. Only if the limit lies between them
    // does the search halve the gap eight times, which makes ten calls. The flight may last 1500
    // ms here, and 600 / 256 = 2.3 ms is the remaining error.
    const PhaseSchedule fitted = SimulationEngine::detail::fitFlights(scheduleWith, {1400}, {2000}, 2000);
    EXPECT_LE(fitted.naturalMs, 2000);
    EXPECT_GE(fitted.naturalMs, 1990);  // eight halvings of 600 ms get within 3 ms of the limit
    EXPECT_EQ(tried.size(), 10U);

    tried.clear();
    // Even the fastest flights need 1900 ms. The search is then pointless, so the fastest schedule
    // is returned after two calls and the phase has to grow.
    EXPECT_EQ(SimulationEngine::detail::fitFlights(scheduleWith, {1400}, {2000}, 1800).naturalMs,
              1900);  // nothing fits
    EXPECT_EQ(tried.size(), 2U);
    tried.clear();
    EXPECT_EQ(SimulationEngine::detail::fitFlights(scheduleWith, {1400}, {2000}, 0).naturalMs,
              2500);  // automatic
    EXPECT_EQ(SimulationEngine::detail::fitFlights(scheduleWith, {1400}, {2000}, 3000).naturalMs,
              2500);  // already fits
    // The list was not cleared between the last two calls, so the 2 means one attempt each: an
    // automatic phase or one that already fits uses the natural flights straight away.
    EXPECT_EQ(tried.size(), 2U);
}

TEST(SimulationEngine, AuthoredPhaseFitsItsFlightsWithoutDiagnostic) {
    // A 30 m pass needs 2728 ms natural, 1000 ms at the fastest; authored 2000 ms fits in between.
    DocumentBuilder b("d", "football", 68, 105);
    b.player("p", "own", {0.5, 0.2}).player("q", "own", {0.5, 0.2 + 30.0 / 105.0}).ball("b", {0.5, 0.2});
    b.phase("f", 2000).pass("pass", "p", 1, "q");
    const BakeResult result = bake(b.build());
    EXPECT_TRUE(result.diagnostics.empty());
    ASSERT_EQ(result.timeline.phases.size(), 1U);
    // The phase keeps its authored length because the ball is sped up within its range. Stretching
    // the phase or reporting it is left for cases where even the fastest flight is too slow.
    EXPECT_EQ(result.timeline.phases[0].endMs, 2000);
}

TEST(SimulationEngine, OverProfileWhenRunsNeedMoreThan100MsBeyondTheFrame) {
    const auto& football = sports::SportRegistry::require("football");
    const auto& motion = sports::SportProfileAdvanced::motion(football);
    // The short run covers only 0.105 m and could finish in about a third of a second. The
    // authored 1000 ms are therefore exceeded by the long run alone.
    const auto bakeRun = [](double metres) {
        DocumentBuilder b("d", "football", 68, 105);
        b.player("p", "own", {0.5, 0.5}).player("q", "own", {0.2, 0.5});
        b.phase("f", 1000).run("long", "p", 1, {0.5, 0.5 + metres / 105.0}).run("short", "q", 1, {0.2, 0.501});
        return bake(b.build());
    };
    // The expected length comes from the same solver and profile the engine uses, so it follows
    // changes of the acceleration rates. The top speed of 6.5 m/s for a run is written out here
    // and in the expected data, and must be changed in both.
    const auto needed = [&](double metres) {
        return LocomotionSolver::minimumDurationMs(motion.accelerationMps2, motion.decelerationMps2, metres, 6.5);
    };

    const BakeResult over = bakeRun(2.2);
    const int required = needed(2.2);
    // Guards the scenario itself: 2.2 m takes about 1495 ms, well over the 100 ms of tolerance. If
    // the rates change and this no longer holds, the test stops here instead of failing further
    // down for an unclear reason.
    ASSERT_GT(required - 1000, 100);
    EXPECT_EQ(over.timeline.phases[0].endMs, required);
    // The short run ends with the phase too (its actor's last item), so both are reported.
    ASSERT_EQ(over.diagnostics.size(), 2U);
    const TacticDiagnostic& d = over.diagnostics[0];
    EXPECT_EQ(d.id, "long-capability");
    EXPECT_EQ(d.category, DiagnosticCategory::capability);
    EXPECT_EQ(d.actorId, "p");
    EXPECT_EQ(d.intentId, "long");
    EXPECT_EQ(d.phaseId, "f");
    // The required speed is the top speed scaled by needed over authored time: 6.5 * 1.495 = 9.72
    // m/s. Both sides are compared as compact text, so names and values must agree.
    EXPECT_EQ(json::compact(d.data), json::compact(OrderedJson{{"requiredSpeedMs", required / 1000.0 * 6.5},
                                                               {"maxSpeedMs", 6.5},
                                                               {"currentMs", 1000},
                                                               {"requiredMs", required},
                                                               {"style", "run"}}));
    ASSERT_TRUE(d.suggestedFix);
    EXPECT_EQ(d.suggestedFix->label, "Stretch this frame");
    // 1495 ms leads to a suggested length of 1500.
    EXPECT_EQ(d.suggestedFix->stretchMs, SimulationEngine::suggestedStretchMs(required));

    // Stretched by at most 100 ms: longer phase, no diagnostic.
    const BakeResult slight = bakeRun(1.15);
    // 1.15 m needs about 1081 ms, which lies between the authored length and the limit of 1100.
    // Both asserts keep the example inside that narrow band.
    ASSERT_GT(needed(1.15), 1000);
    ASSERT_LE(needed(1.15) - 1000, 100);
    EXPECT_EQ(slight.timeline.phases[0].endMs, needed(1.15));
    EXPECT_TRUE(slight.diagnostics.empty());
}

TEST(SimulationEngine, PlayersTurnAtMost240DegreesPerSecond) {
    DocumentBuilder b("d", "football", 68, 105);
    b.player("p", "own", {0.5, 0.2}, 0.0).phase("f").run("r", "p", 1, {0.5, 0.4});
    const BakeResult result = bake(b.build());
    const auto& samples = result.timeline.samples;
    // Index of the first sample that faces 90°, with -1 for not yet found. As samples are one step
    // apart, it is also the number of turning steps.
    int facing = -1;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double before = samples[i - 1].poseOf("p")->rotationDeg;
        const double now = samples[i].poseOf("p")->rotationDeg;
        // One step of 33 ms allows 240 * 0.033 = 7.92°. Eleven such turns reach 87.12°, and the
        // twelfth adds the remaining 2.88°.
        EXPECT_LE(std::fabs(now - before), 7.92 + 1e-9);
        if (facing < 0 && std::fabs(now - 90.0) < 1e-9) {
            facing = static_cast<int>(i);
        }
    }
    // Running up the pitch faces 90°: 11 full turns of 7.92° and a last short one.
    EXPECT_EQ(facing, 12);
}

TEST(SimulationEngine, BackpedallingPlayerFacesAway) {
    DocumentBuilder b("d", "football", 68, 105);
    b.player("p", "own", {0.5, 0.4}, 90.0).phase("f").run("r", "p", 1, {0.5, 0.3}, MovementStyle::backpedal);
    b.player("q", "own", {0.3, 0.4}, 90.0).run("s", "q", 1, {0.3, 0.3}, MovementStyle::jog);
    const BakeResult result = bake(b.build());
    // Moving towards lower y (heading −90°) while facing +90°; a jogger on the same line turns round.
    const BakedSample& sample = result.timeline.samples[10];
    EXPECT_EQ(sample.poseOf("p")->rotationDeg, 90.0);
    // Ten steps after the start q has turned 10 * 7.92 = 79.2° of his 180°. The absolute value is
    // used because a half turn may go either way round.
    EXPECT_NEAR(std::fabs(sample.poseOf("q")->rotationDeg - 90.0), 79.2, 1e-9);
}

TEST(SimulationEngine, PassFliesToWhereTheRunningReceiverArrivesAndThenFollowsHim) {
    DocumentBuilder b("d", "football", 68, 105);
    b.player("p", "own", {0.5, 0.3}).player("q", "own", {0.3, 0.4}).ball("ball", {0.5, 0.3});
    b.phase("f").run("r", "q", 1, {0.3, 0.5}).add(std::make_shared<BallActionIntent>(
        "pass", "p", 1, BallActionFamily::pass, TrajectoryPreset::ground, Point2{0.5, 0.3}, Point2{0.3, 0.4}, "q", 0.0,
        0.0, 0.0));
    b.run("on", "q", 2, {0.3, 0.6});
    // The drawn target is q's start: the engine aims at the run's end instead.
    const BakeResult result = bake(b.build());
    const auto& samples = result.timeline.samples;
    // Zero means not found in both indexes. That works because the ball cannot leave at once: q's
    // run of 10.5 m takes about 3.3 s and the pass of 25 m about 2.3 s, so the kick waits for
    // roughly a second.
    std::size_t firstFlight = 0;
    std::size_t afterFlight = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].ball.handling == BallHandling::flight) {
            EXPECT_FALSE(samples[i].ball.carrierPlacementId);
            EXPECT_TRUE(hasIntent(samples[i], "pass"));
            firstFlight = firstFlight == 0 ? i : firstFlight;
        } else if (firstFlight != 0 && afterFlight == 0) {
            afterFlight = i;
        }
    }
    ASSERT_GT(firstFlight, 0U);
    ASSERT_GT(afterFlight, firstFlight);
    const BakedSample& caught = samples[afterFlight];
    EXPECT_EQ(caught.ball.handling, BallHandling::held);
    EXPECT_EQ(caught.ball.carrierPlacementId, "q");
    // The catch happens at the end of q's first run, y = 0.5, and not at the drawn target of 0.4.
    // He is still there on this sample, because his second run has not yet moved him on.
    EXPECT_NEAR(caught.ball.position.y, 0.5, 1e-9);
    EXPECT_FALSE(hasIntent(caught, "pass"));
    // The ball actor's pose carries the ball: its point, its height and the spin in degrees.
    const BoardPose* ballPose = caught.poseOf("ball");
    EXPECT_EQ(ballPose->point, caught.ball.position);
    EXPECT_NEAR(ballPose->rotationDeg, caught.ball.spin * 180.0 / M_PI, 1e-9);
}

TEST(SimulationEngine, LastShotWithoutReceiverSettlesAndBouncesTwice) {
    DocumentBuilder b("d", "football", 68, 105);
    b.player("p", "own", {0.2, 0.5}).ball("ball", {0.2, 0.5});
    // Away from both goals: nothing to strike.
    b.phase("f").shot("shot", "p", 1, {0.05, 0.55}, 3.0, 2.44, TrajectoryPreset::lofted);
    const BakeResult result = bake(b.build());
    const auto& samples = result.timeline.samples;
    std::vector<double> settling;
    bool idLeft = true;
    for (const BakedSample& sample : samples) {
        if (sample.ball.handling == BallHandling::settling) {
            // Only the first settling sample is examined: the shot's id must be gone as soon as
            // the flight is over, not some time later.
            if (settling.empty()) {
                idLeft = !hasIntent(sample, "shot");
            }
            settling.push_back(sample.ball.heightM);
        }
    }
    ASSERT_GT(settling.size(), 10U);
    EXPECT_TRUE(idLeft);
    // The ball is already falling on the first settling sample, so it lies below the height at
    // which the flight ended. Free fall from 2.44 m takes about 0.7 s, which leaves time in the
    // tail for the bounces to die out.
    EXPECT_LT(settling.front(), 2.44);
    EXPECT_EQ(settling.back(), 0.0);
    // Drops to the ground, rises twice (0.3 of the impact speed each time), then rests.
    int rises = 0;
    for (std::size_t i = 1; i < settling.size(); ++i) {
        // A bounce counts only if the sample before it lies exactly on the ground. Contact may
        // fall between two samples and go uncounted, which is why the check below is an upper
        // limit and not an exact number.
        if (settling[i] > settling[i - 1] && settling[i - 1] == 0.0) {
            ++rises;
        }
        EXPECT_GE(settling[i], 0.0);
    }
    EXPECT_LE(rises, 2);
    // The tail after a shot ending above 1 m is 1600 ms: the phase ends about that long after the flight.
    EXPECT_GE(samples.back().t - 1600, 0);
}

TEST(SimulationEngine, ShotIntoThePostIsLooseAfterTheFlightNeverSettling) {
    DocumentBuilder b("d", "football", 68, 105);
    // From 11 m straight at the left post (x 30.34 m) at knee height.
    b.player("p", "own", {30.34 / 68.0, 11.0 / 105.0}).ball("ball", {30.34 / 68.0, 11.0 / 105.0});
    // The target lies about 1 m behind the goal line, so the ball has to pass the plane of the
    // posts while still in flight. At x = 30.34 it is aimed 0.06 m from the post's axis, close
    // enough to hit.
    b.phase("f").shot("shot", "p", 1, {30.34 / 68.0, -0.01}, 0.5, 0.5);
    // The second phase shows that the ball stays loose beyond the phase of the shot: the last
    // sample read at the end belongs to this phase, in which nobody plays the ball.
    b.player("q", "own", {0.5, 0.5}).phase("after").run("r", "q", 1, {0.5, 0.55});
    const BakeResult result = bake(b.build());
    bool sawFlight = false;
    bool contactDropped = false;
    for (const BakedSample& sample : result.timeline.samples) {
        EXPECT_NE(sample.ball.handling, BallHandling::settling);
        if (sample.ball.handling == BallHandling::flight) {
            sawFlight = true;
            // Contact shows as a flight sample without the shot's id. From then on the ball still
            // flies, but no longer on the path the shot describes.
            contactDropped = contactDropped || !hasIntent(sample, "shot");
        }
    }
    EXPECT_TRUE(sawFlight);
    EXPECT_TRUE(contactDropped);
    EXPECT_EQ(result.timeline.samples.back().ball.handling, BallHandling::loose);
    // It came back off the post.
    EXPECT_GT(result.timeline.samples.back().ball.position.y, 0.0);
}

TEST(SimulationEngine, BasketballShotReboundsOffTheRing) {
    const BakeResult result = bake(scenarios::basketballRebound());
    bool struck = false;
    for (const BakedSample& sample : result.timeline.samples) {
        // The same sign as with the post: still in flight, but no longer tied to the shot. It has
        // to appear at least once, or the ring was missed.
        struck = struck || (sample.ball.handling == BallHandling::flight && !hasIntent(sample, "shot"));
        EXPECT_NE(sample.ball.handling, BallHandling::settling);
        EXPECT_GE(sample.ball.heightM, 0.0);
    }
    EXPECT_TRUE(struck);
}

TEST(SimulationEngine, BallWithoutHolderOrPathRestsWhereItIs) {
    DocumentBuilder b("d", "handball", 20, 40);
    // On a court 20 m wide the ball lies 0.01 * 20 = 0.2 m from p, near enough to count as beside
    // him. Since p has no run and no action, he still does not become its carrier.
    b.player("p", "own", {0.5, 0.5}).player("q", "own", {0.2, 0.2}).ball("ball", {0.51, 0.5});
    b.phase("f").run("r", "q", 1, {0.2, 0.3});
    const BakeResult result = bake(b.build());
    const double carry = sports::SportProfileAdvanced::anchors(sports::SportRegistry::require("handball")).handCarryHeightM;
    for (const BakedSample& sample : result.timeline.samples) {
        EXPECT_EQ(sample.ball.position, (Point2{0.51, 0.5}));
        // A hand sport's loose ball next to a player rests at hand height.
        EXPECT_EQ(sample.ball.heightM, carry);
        EXPECT_EQ(sample.ball.handling, BallHandling::loose);
    }
}

TEST(SimulationEngine, BasketballPlayerWithTheBallDribblesThenGathersBeforeThePass) {
    DocumentBuilder b("d", "basketball", 15, 28);
    b.player("p", "own", {0.5, 0.5}).player("q", "own", {0.5, 0.8}).ball("ball", {0.51, 0.5});
    b.phase("f").run("r", "q", 1, {0.6, 0.8}).run("s", "p", 1, {0.5, 0.6}).pass("pass", "p", 2, "q");
    const BakeResult result = bake(b.build());
    bool bounced = false;
    // Starts as dribble so that a flight without any gather sample before it fails the check. It
    // then follows the latest sample before the kick.
    BallHandling before = BallHandling::dribble;
    for (const BakedSample& sample : result.timeline.samples) {
        if (sample.ball.handling == BallHandling::flight) {
            EXPECT_EQ(before, BallHandling::gather);
            // Only the time up to the first flight is of interest; after it the ball belongs to q
            // and the carrier check would fail.
            break;
        }
        if (sample.t > 0) {
            EXPECT_EQ(sample.ball.carrierPlacementId, "p") << sample.t;
            // Samples are 33 ms apart and seldom meet the moment of ground contact, so any height
            // below 5 cm counts as a bounce.
            bounced = bounced || sample.ball.heightM < 0.05;
            before = sample.ball.handling;
        }
    }
    EXPECT_TRUE(bounced);
}

TEST(SimulationEngine, DribbleCarriesTheBallAndGathersAtTheEnd) {
    DocumentBuilder b("d", "football", 68, 105);
    b.player("p", "own", {0.5, 0.3}).ball("ball", {0.5, 0.3}).phase("f").dribble("d", "p", 1, {0.5, 0.4}, true);
    const BakeResult result = bake(b.build());
    const auto& samples = result.timeline.samples;
    // Sample 5 lies 165 ms into a run of 10.5 m, well before the end, where the ball is gathered.
    EXPECT_EQ(samples[5].ball.handling, BallHandling::dribble);
    EXPECT_EQ(samples[5].ball.carrierPlacementId, "p");
    EXPECT_EQ(samples.back().ball.handling, BallHandling::gather);
    EXPECT_GT(samples.back().ball.spin, 0.0);
}

TEST(SimulationEngine, MovementWithoutRouteLeavesTheActorWhereHeStands) {
    DocumentBuilder b("d", "football", 68, 105);
    b.player("p", "own", {0.4, 0.4}).phase("f").add(std::make_shared<MovementIntent>(
        "empty", "p", 1, std::vector<Point2>{}, MovementStyle::run, std::nullopt, false, false));
    b.run("r", "p", 2, {0.4, 0.45});
    const BakeResult result = bake(b.build());
    for (const BakedSample& sample : result.timeline.samples) {
        // Sampling an empty path on its own would give the point (0, 0), as the solver's tests
        // show. A position below the starting y of 0.4, or another x, would mean that the actor
        // had jumped there during step 1.
        EXPECT_GE(sample.poseOf("p")->point.y, 0.4 - 1e-12);
        EXPECT_EQ(sample.poseOf("p")->point.x, 0.4);
    }
}

// Equal text on one thread rules out state left over from an earlier bake; equal text on two
// threads at once rules out state shared between bakes. Each thread writes only its own string,
// and both are joined before the strings are read.
TEST(SimulationEngine, SameDocumentGivesTheSameBytesTwiceAndOnTwoThreads) {
    const TacticDocument document = scenarios::largeFootball();
    const std::string once = textOf(bake(document));
    EXPECT_EQ(textOf(bake(document)), once);
    std::string left;
    std::string right;
    std::thread a([&] { left = textOf(bake(document)); });
    std::thread c([&] { right = textOf(bake(document)); });
    a.join();
    c.join();
    EXPECT_EQ(left, once);
    EXPECT_EQ(right, once);
}

TEST(SimulationEngine, BakeLastEndsWhereTheWholeBakeEnds) {
    // Turns, spin and the ball's flights read the sample before: keeping only the latest one must
    // end the same, bit for bit.
    DocumentBuilder settling("s", "football", 68, 105);
    settling.player("p", "own", {0.2, 0.5}).ball("ball", {0.2, 0.5});
    settling.phase("f").shot("shot", "p", 1, {0.05, 0.55}, 3.0, 2.44, TrajectoryPreset::lofted);
    DocumentBuilder still("n", "football", 68, 105);
    still.player("p", "own", {0.2, 0.3});
    // The cases cover what depends on earlier samples: long runs, a rebound, a ball that is still
    // bouncing, and a document whose only sample is the one at zero.
    const std::vector<std::pair<std::string, TacticDocument>> cases{
        {"typical", scenarios::typicalFootball()},
        {"large", scenarios::largeFootball()},
        {"rebound", scenarios::basketballRebound()},
        {"settling shot", settling.build()},
        {"no phases", still.build()}};
    for (const auto& [name, document] : cases) {
        // Both calls work on the same compiled plan, so a difference can only come from the way
        // the samples are kept. The comparison uses == on the sample, with no tolerance.
        const CompiledPlan plan =
            TacticCompiler::compile(document, sports::SportRegistry::require(document.sportId));
        const BakeResult whole = SimulationEngine::bake(plan);
        EXPECT_EQ(SimulationEngine::bakeLast(plan), whole.timeline.samples.back()) << name;
    }
}

// The digest covers the full text of the result, so a change to any value, key or diagnostic of
// this scenario makes it fail. It shows that something changed but not what, so read the more
// specific tests first.
TEST(SimulationEngine, TypicalTacticBakesToItsGoldenDigest) {
    // Regenerate after an intended change of the engine or a solver: run this test, check the new
    // timeline by eye (or with the playback), and paste the digest it prints here.
    const std::string digest = crypto::sha256Hex(textOf(bake(scenarios::typicalFootball())));
    // On failure the message prints the new digest in full, ready to be copied.
    EXPECT_EQ(digest, "86bd35965c1c0711c32874812d72805a2bff5a6022741240abeb67ac9ce9a4be") << digest;
}

}  // namespace
}  // namespace corvane::tactics
