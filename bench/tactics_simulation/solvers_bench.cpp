// The solvers of the motion simulation over the large tactic: 20 phases of 10 arrows (5 runs along
// 25-point curves and 5 passes or shots), football.
#include <benchmark/benchmark.h>

#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/simulation/ball_solver.h"
#include "features/tactics/domain/simulation/carry_solver.h"
#include "features/tactics/domain/simulation/locomotion_solver.h"
#include "features/tactics/domain/simulation/phase_schedule.h"
#include "features/tactics/domain/simulation/simulation_clock.h"
#include "features/tactics/domain/simulation/tactic_document.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;
using geometry::Point2;

// The phase benchmark counts up to this value to index the runs and passes, while the others
// iterate over the vectors themselves, so the constructor has to fill exactly this many phases.
constexpr int kPhases = 20;
constexpr int kRunsPerPhase = 5;
constexpr int kPassesPerPhase = 5;

std::vector<Point2> curve(int phase, int run) {
    std::vector<Point2> points;
    for (int i = 0; i <= 24; ++i) {
        // The divisor is a double; with an integer 24 each t before the last would truncate to 0.
        const double t = i / 24.0;
        points.push_back({0.1 + 0.15 * run + 0.05 * t, 0.1 + 0.03 * phase + 0.2 * t * (1 - t)});
    }
    return points;
}

// Holds each intent twice: by its concrete type in runs and passes, which the solver benchmarks
// read, and as a shared copy in the document, which the JSON benchmark writes out.
struct LargeTactic {
    std::vector<std::vector<MovementIntent>> runs;
    std::vector<std::vector<BallActionIntent>> passes;
    TacticDocument document;

    LargeTactic() {
        document.id = "large";
        document.sportId = "football";
        document.engineProfile = "football-physics-1.1";
        // Actors p0 to p10 are "own" and p11 to p22 "opposition"; p22 alone has the flag set.
        for (int a = 0; a < 23; ++a) {
            document.actors.push_back(
                {"p" + std::to_string(a), a < 11 ? "own" : "opposition", "", {0.04 * a, 0.5}, a == 22, 0.0});
        }
        for (int p = 0; p < kPhases; ++p) {
            runs.emplace_back();
            passes.emplace_back();
            Phase phase{"f" + std::to_string(p), p, 0, "Phase " + std::to_string(p), {}};
            for (int r = 0; r < kRunsPerPhase; ++r) {
                runs.back().emplace_back("r" + std::to_string(p) + "-" + std::to_string(r),
                                         "p" + std::to_string(r + 1), r + 1, curve(p, r), MovementStyle::run,
                                         std::nullopt, false, false);
                // The document gets its own copy, not a pointer into runs, because the inner
                // vector may move its elements while it grows.
                phase.intents.push_back(std::make_shared<MovementIntent>(runs.back().back()));
            }
            for (int b = 0; b < kPassesPerPhase; ++b) {
                // With five actions a phase, b = 4 is the shot and b = 0 to 3 are passes.
                const bool shot = b == kPassesPerPhase - 1;
                // Pass b goes from player b to player b + 1, so pass 1 runs from (0.3, 0.5) to
                // (0.4, 0.6) and names p2 as its receiver. The shot has no receiver; the explicit
                // optional gives both branches of the conditional a common type.
                passes.back().emplace_back(
                    "b" + std::to_string(p) + "-" + std::to_string(b), "p" + std::to_string(b), b + 1,
                    shot ? BallActionFamily::shot : BallActionFamily::pass, TrajectoryPreset::driven,
                    Point2{0.2 + 0.1 * b, 0.5}, shot ? Point2{0.5, 0.0} : Point2{0.3 + 0.1 * b, 0.6},
                    shot ? std::nullopt : std::optional<std::string>("p" + std::to_string(b + 1)), 1.5, 0.5,
                    0.0);
                phase.intents.push_back(std::make_shared<BallActionIntent>(passes.back().back()));
            }
            document.phases.push_back(std::move(phase));
        }
    }
};

// Built once, on the first call, and shared by the benchmarks as const, so pointers taken into its
// vectors stay valid.
const LargeTactic& large() {
    static const LargeTactic tactic;
    return tactic;
}

const sports::SportProfile& football() {
    return sports::SportRegistry::require("football");
}

// One iteration solves 100 runs, so divide the reported time by 100 for the cost of one.
void BM_LocomotionAlongEveryRun(benchmark::State& state) {
    const auto& motion = sports::SportProfileAdvanced::motion(football());
    for (auto _ : state) {
        for (const auto& phase : large().runs) {
            for (const MovementIntent& run : phase) {
                benchmark::DoNotOptimize(
                    LocomotionSolver::along(2500, run.path(), motion, 17, run.style(), 105, 68));
            }
        }
    }
}
BENCHMARK(BM_LocomotionAlongEveryRun)->Unit(benchmark::kMicrosecond);

// One iteration builds 20 schedules. The pointer lists and flight times are made inside the loop,
// so their small cost is part of the result.
void BM_PhaseScheduleOfEveryPhase(benchmark::State& state) {
    const auto& motion = sports::SportProfileAdvanced::motion(football());
    for (auto _ : state) {
        for (int p = 0; p < kPhases; ++p) {
            std::vector<const MovementIntent*> movements;
            for (const MovementIntent& run : large().runs[static_cast<std::size_t>(p)]) {
                movements.push_back(&run);
            }
            std::vector<const BallActionIntent*> actions;
            for (const BallActionIntent& pass : large().passes[static_cast<std::size_t>(p)]) {
                actions.push_back(&pass);
            }
            // One flight time for each action, in the same order as the actions.
            const std::vector<int> flights(actions.size(), 900);
            // Flights and run durations are fixed numbers, the runs' through a callback that
            // returns 1800 for each, so the time holds no ball or locomotion solving.
            benchmark::DoNotOptimize(PhaseSchedule::build(
                actions, motion.relayGapMs, 0, flights, motion.controlMs, movements,
                [](const MovementIntent&) { return 1800; }, motion.releaseMs, 0, 350,
                SimulationClock::bakeStepMs()));
        }
    }
}
BENCHMARK(BM_PhaseScheduleOfEveryPhase)->Unit(benchmark::kMicrosecond);

std::vector<BallObstaclePtr> footballGoals() {
    std::vector<BallObstaclePtr> all;
    for (const int end : {0, 1}) {
        const double y = end == 0 ? 0.0 : 105.0;
        const auto capsules = BallObstacles::goalFrameCapsules(end, {{{30.34, y, 0}, {30.34, y, 2.44}},
                                                                     {{37.66, y, 0}, {37.66, y, 2.44}},
                                                                     {{30.34, y, 2.44}, {37.66, y, 2.44}}});
        all.insert(all.end(), capsules.begin(), capsules.end());
    }
    return all;
}

// Passes fly unswept; every fifth action is a shot swept against both football goals and ending on
// the near post's capsule, so each one rebounds and settles.
void BM_BallFlightOfEveryAction(benchmark::State& state) {
    // Made before the timed loop, so building the capsules is not measured.
    const std::vector<BallObstaclePtr> goals = footballGoals();
    for (auto _ : state) {
        for (const auto& phase : large().passes) {
            for (const BallActionIntent& action : phase) {
                const bool shot = action.family() == BallActionFamily::shot;
                BallFlightRequest request;
                request.durationMs = 900;
                request.origin = action.origin();
                // The shot's own target, the goal centre, would miss the posts. This one puts the
                // ball's centre at x = 30.28, which is 0.06 from the post's axis at 30.34 and less
                // than the ball's radius of 0.10982, so they touch whatever the post's thickness.
                request.target = shot ? Point2{30.28 / 68.0, 0.0} : action.target();
                request.apexM = action.apexM();
                // A height of 1.0 meets the post between the ground and the bar at 2.44.
                request.endHeightM = shot ? 1.0 : action.endHeightM();
                request.ballRadiusM = 0.10982;
                request.liftExponent = shot ? 1.35 : 1.0;
                request.settleMs = shot ? 350 : 0;
                if (shot) {
                    request.obstacles = goals;
                }
                benchmark::DoNotOptimize(BallSolver::gravityArc(request));
            }
        }
    }
}
BENCHMARK(BM_BallFlightOfEveryAction)->Unit(benchmark::kMicrosecond);

// A 2.5 s dribble along each run, sampled at every bake tick.
void BM_CarryAtEveryTickOfEveryRun(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& phase : large().runs) {
            for (const MovementIntent& run : phase) {
                const std::vector<Point2>& stands = run.path();
                // The ticks run from 0 to 2475, 76 in all, since the next step would pass 2500.
                // Over 100 runs that makes 7,600 calls of each function per iteration.
                for (int t = 0; t <= 2500; t += 33) {
                    // Turns time into a fractional position among the 25 points: t = 1650 gives
                    // 0.66 * 24 = 15.84, between points 15 and 16. The last tick gives 23.76, so
                    // the index stays below the final point.
                    const double index = t / 2500.0 * static_cast<double>(stands.size() - 1);
                    benchmark::DoNotOptimize(
                        CarrySolver::running(stands.front(), stands, 105, index, 4.5, 68));
                    benchmark::DoNotOptimize(CarrySolver::sample(stands.front(),
                                                                 sports::BallCarryStyle::footClose, 2.5,
                                                                 t / 1000.0, 0.0, 12.0, t / 2500.0));
                }
            }
        }
    }
}
BENCHMARK(BM_CarryAtEveryTickOfEveryRun)->Unit(benchmark::kMicrosecond);

// Times both steps, building the JSON value from 200 intents and writing it as text.
void BM_DocumentTextOfTheLargeTactic(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(json::compact(large().document.toJson()));
    }
}
BENCHMARK(BM_DocumentTextOfTheLargeTactic)->Unit(benchmark::kMicrosecond);

}  // namespace
