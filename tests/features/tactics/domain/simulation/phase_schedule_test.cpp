/*
 * Checks how the runs and ball actions of one phase are laid out in time. PhaseSchedule::build
 * first places the items at their natural durations by step, by actor and by who receives the
 * ball, which gives naturalMs. It then scales that layout to requiredMs, the authored length or,
 * without one, a whole number of 33 ms steps. The expected spans below are therefore natural times
 * multiplied by requiredMs / naturalMs and rounded.
 */
#include "features/tactics/domain/simulation/phase_schedule.h"

#include <gtest/gtest.h>

namespace corvane::tactics {
namespace {

MovementIntent run(std::string id, std::string actor, int step, bool carries = false) {
    return {std::move(id), std::move(actor), step, {{0, 0}, {0, 1}}, MovementStyle::run, std::nullopt, carries, false};
}

BallActionIntent pass(std::string id, std::string actor, int step, std::optional<std::string> receiver) {
    return {std::move(id), std::move(actor), step, BallActionFamily::pass, TrajectoryPreset::ground, {0, 0}, {1, 1},
            std::move(receiver), 0, 0, 0};
}

// Holds the input of one build. The flights match the actions by index, and natural must name each
// movement, because at() throws for a missing id.
struct PhaseCase {
    std::vector<MovementIntent> movements;
    std::vector<BallActionIntent> actions;
    std::vector<int> flights;
    std::map<std::string, int> natural;

    PhaseSchedule build(int authoredMs = 0, int tailMs = 0, int ballPathMs = 0) const {
        std::vector<const MovementIntent*> m;
        for (const auto& movement : movements) {
            m.push_back(&movement);
        }
        std::vector<const BallActionIntent*> a;
        for (const auto& action : actions) {
            a.push_back(&action);
        }
        // The fixed times are 300 ms to set up the next ball action, 350 ms for a receiver to
        // control the ball and 250 ms for a passer to finish the kick. An authored length of 0
        // means automatic.
        return PhaseSchedule::build(a, 300, ballPathMs, flights, 350, m,
                                    [this](const MovementIntent& i) { return natural.at(i.id()); }, 250, authoredMs,
                                    tailMs, 33);
    }
};

TEST(PhaseSchedule, EmptyPhaseHasNoLength) {
    const PhaseSchedule schedule = PhaseCase{}.build();
    EXPECT_EQ(schedule.naturalMs, 0);
    EXPECT_EQ(schedule.requiredMs, 0);
    EXPECT_TRUE(schedule.movementSpans.empty());
}

TEST(PhaseSchedule, AutomaticPhaseIsAtLeast600AndWholeSteps) {
    const PhaseSchedule schedule = PhaseCase{{run("r", "a", 0)}, {}, {}, {{"r", 200}}}.build();
    EXPECT_EQ(schedule.naturalMs, 600);
    // 600 is no multiple of 33, so the length rises to 19 * 33 = 627. The run takes up the whole
    // phase although it needs only 200 ms.
    EXPECT_EQ(schedule.requiredMs, 627);
    EXPECT_EQ(schedule.movementSpans.at("r"), (IntentSpan{0, 627}));
    EXPECT_EQ(PhaseCase{}.build(0, 0, 1).requiredMs, 627);
}

TEST(PhaseSchedule, PassArrivesAsTheReceiversRunEnds) {
    const PhaseCase phase{{run("r", "b", 1)}, {pass("p", "a", 1, "b")}, {1200}, {{"r", 2000}}};
    const PhaseSchedule schedule = phase.build();
    EXPECT_EQ(schedule.naturalMs, 2000);
    EXPECT_EQ(schedule.requiredMs, 2013);
    // The flight is held back to 2000 - 1200 = 800 so that ball and receiver arrive together.
    // Scaled by 2013 / 2000, 800 becomes 805.
    EXPECT_EQ(schedule.actionSpans, (std::vector<IntentSpan>{{805, 2013}}));
    EXPECT_EQ(schedule.movementSpans.at("r"), (IntentSpan{0, 2013}));
    EXPECT_EQ(schedule.actionSpans[0].toString(), "IntentSpan(805..2013)");
}

TEST(PhaseSchedule, KickAndControlKeepPasserAndReceiverBusy) {
    // Step 2 runs of both: the passer is free at 800 + 250, the receiver at 2000 + 350.
    PhaseCase phase{{run("r", "b", 1), run("a2", "a", 2), run("b2", "b", 2)},
                {pass("p", "a", 1, "b")},
                {1200},
                {{"r", 2000}, {"a2", 100}, {"b2", 100}}};
    const PhaseSchedule schedule = phase.build(4000);
    EXPECT_EQ(schedule.naturalMs, 2450);
    const double scale = 4000.0 / 2450.0;
    EXPECT_EQ(schedule.movementSpans.at("a2").startMs, static_cast<int>(std::round(1050 * scale)));
    EXPECT_EQ(schedule.movementSpans.at("b2").startMs, static_cast<int>(std::round(2350 * scale)));
    EXPECT_EQ(schedule.movementSpans.at("b2").endMs, 4000);
    // The receiver runs on after the ball, so the pass keeps its own scaled window.
    EXPECT_EQ(schedule.actionSpans[0], (IntentSpan{static_cast<int>(std::round(800 * scale)), 3265}));
}

TEST(PhaseSchedule, SecondPassWaitsForTheSetUpOrTheRuns) {
    // Passer a runs 1500 ms in step 1, so its step 2 pass starts at 1800 rather than 1000 + 300.
    PhaseCase phase{{run("ra", "a", 1)},
                {pass("p1", "c", 1, "d"), pass("p2", "a", 2, "e")},
                {1000, 500},
                {{"ra", 1500}}};
    const PhaseSchedule schedule = phase.build(5000);
    // The second pass leaves 300 ms after a's run, at 1800, and flies for 500. Without the run it
    // leaves 300 ms after the first flight, at 1300, which gives the 1800 in total further down.
    EXPECT_EQ(schedule.naturalMs, 2300);
    const double scale = 5000.0 / 2300.0;
    EXPECT_EQ(schedule.actionSpans[0], (IntentSpan{0, static_cast<int>(std::round(1000 * scale))}));
    EXPECT_EQ(schedule.actionSpans[1], (IntentSpan{static_cast<int>(std::round(1800 * scale)), 5000}));
    phase.movements.clear();
    EXPECT_EQ(phase.build(5000).naturalMs, 1800);
}

TEST(PhaseSchedule, ShotTailEndsBeforeThePhaseEnd) {
    const PhaseCase phase{{}, {pass("s", "a", 1, std::nullopt)}, {1000}, {}};
    const PhaseSchedule schedule = phase.build(0, 350);
    EXPECT_EQ(schedule.naturalMs, 1350);
    EXPECT_EQ(schedule.requiredMs, 1353);
    // The tail is scaled like the rest: 350 * 1353 / 1350 = 350.8, rounded to 351. The flight gets
    // what is left, 1353 - 351 = 1002.
    EXPECT_EQ(schedule.tailMs, 351);
    EXPECT_EQ(schedule.actionSpans[0], (IntentSpan{0, 1002}));
}

TEST(PhaseSchedule, AuthoredLengthStretchesOrIsExceeded) {
    const PhaseCase phase{{run("r1", "a", 1), run("r2", "a", 2), run("q", "b", 1)},
                      {},
                      {},
                      {{"r1", 1000}, {"r2", 1000}, {"q", 500}}};
    const PhaseSchedule slow = phase.build(3000);
    EXPECT_EQ(slow.requiredMs, 3000);
    EXPECT_EQ(slow.movementSpans.at("r1"), (IntentSpan{0, 1500}));
    EXPECT_EQ(slow.movementSpans.at("r2"), (IntentSpan{1500, 3000}));
    // The last item of an actor is drawn out to the phase end, so q fills 3000 ms although its own
    // scaled time would be 750.
    EXPECT_EQ(slow.movementSpans.at("q"), (IntentSpan{0, 3000}));
    EXPECT_FALSE(slow.stretchedFrom(3000));
    const PhaseSchedule tight = phase.build(1500);
    // A natural length beyond the authored one wins and is kept as it is; only automatic phases
    // are rounded up to whole steps, which would give 2013 here.
    EXPECT_EQ(tight.requiredMs, 2000);
    EXPECT_EQ(tight.movementSpans.at("r1"), (IntentSpan{0, 1000}));
    EXPECT_TRUE(tight.stretchedFrom(1500));
    EXPECT_FALSE(tight.stretchedFrom(0));
}

TEST(PhaseSchedule, CarryAfterThePassOfTheSameStep) {
    const PhaseCase phase{{run("c", "a", 1, true)}, {pass("p", "a", 1, "b")}, {400}, {{"c", 1000}}};
    const PhaseSchedule schedule = phase.build(2000);
    EXPECT_EQ(schedule.naturalMs, 1250);
    // The start of 400 is not the flight time. The passer is free after the 250 ms kick, and 250 *
    // 2000 / 1250 = 400; the carry does not wait for the ball to land.
    EXPECT_EQ(schedule.movementSpans.at("c"), (IntentSpan{400, 2000}));
}

}  // namespace
}  // namespace corvane::tactics
