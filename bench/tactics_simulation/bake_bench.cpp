// Whole bakes as the bake worker runs them (its copy of the document to JSON and read back, compile,
// bake, the shared result), the engine alone as the baseline, the same bake with its result written
// as a JSON tree and read back (the road the worker does not take), and the memory of cached results.
// Each repetition is one bake, so the p95 line is the 95th percentile of single bakes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "bench/support/bench_values.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/simulation/simulation_engine.h"
#include "features/tactics/domain/simulation/tactic_bake_service.h"
#include "tests/features/tactics/domain/simulation/bake_scenarios.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;

using bench::percentile95;

const TacticDocument& scenario(int which) {
    static const TacticDocument typical = scenarios::typicalFootball();
    static const TacticDocument large = scenarios::largeFootball();
    static const TacticDocument rebound = scenarios::basketballRebound();
    return which == 0 ? typical : which == 1 ? large : rebound;
}

void describe(benchmark::State& state, const TacticDocument& document) {
    const BakeResult result = SimulationEngine::bake(
        TacticCompiler::compile(document, sports::SportRegistry::require(document.sportId)));
    state.counters["playMs"] = result.timeline.durationMs();
    state.counters["samples"] = static_cast<double>(result.timeline.samples.size());
}

/// What the worker runs for one cache miss.
void BM_WorkerBake(benchmark::State& state) {
    const TacticDocument& document = scenario(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const TacticDocument copy = document;  // the worker's own copy
        benchmark::DoNotOptimize(
            std::make_shared<const BakeResult>(TacticBakeService::bakeDocumentJson(copy.toJson())));
    }
    describe(state, document);
}

/// The baseline: the engine without the JSON on either side.
void BM_EngineOnly(benchmark::State& state) {
    const TacticDocument& document = scenario(static_cast<int>(state.range(0)));
    const CompiledPlan plan =
        TacticCompiler::compile(document, sports::SportRegistry::require(document.sportId));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimulationEngine::bake(plan));
    }
}

/// The result through a JSON tree: written on the worker, read and freed on the UI thread.
void BM_ResultThroughJson(benchmark::State& state) {
    const TacticDocument& document = scenario(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BakeResultJson::fromJson(TacticBakeService::bakeMap(document.toJson())));
    }
}

void singleBakes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"tactic"})->Arg(0)->Arg(1)->Arg(2);
    b->Iterations(1)->Repetitions(60)->ReportAggregatesOnly(true)->ComputeStatistics("p95", percentile95);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WorkerBake)->Apply(singleBakes);
BENCHMARK(BM_EngineOnly)->Apply(singleBakes);
BENCHMARK(BM_ResultThroughJson)->Apply(singleBakes);

class InlineUi final : public UiExecutor {
public:
    void post(std::function<void()> task) override { task(); }
};

class NoTimer final : public BakeTimer {
public:
    void start(int, std::function<void()> fire) override { fire(); }
    void cancel() override {}
    bool isActive() const override { return false; }
};

/// 500 distinct documents through the service's cache (bakes run inline), and the estimated memory of
/// one cached result of each tactic.
void BM_CacheAfter500Documents(benchmark::State& state) {
    for (auto _ : state) {
        TacticBakeService service(std::make_unique<NoTimer>(), std::make_shared<InlineUi>(),
                                  [](std::function<void()> work) { work(); });
        std::size_t peakBytes = 0;
        for (int i = 0; i < 500; ++i) {
            TacticDocument document = scenario(0);
            document.id = "typical-" + std::to_string(i);
            service.runNow(std::move(document), [](BakeOutcome) {});
            peakBytes = std::max(peakBytes, service.cache().bytes());
        }
        state.counters["entries"] = static_cast<double>(service.cache().size());
        state.counters["cacheMiB"] = static_cast<double>(service.cache().bytes()) / (1 << 20);
        state.counters["peakCacheMiB"] = static_cast<double>(peakBytes) / (1 << 20);
        state.counters["boundEntries"] = static_cast<double>(service.cache().limits().maxEntries);
        state.counters["boundMiB"] = static_cast<double>(service.cache().limits().maxBytes >> 20);
    }
    for (int which = 0; which < 3; ++which) {
        const BakeResult result = TacticBakeService::bakeDocumentJson(scenario(which).toJson());
        state.counters[std::string("resultKiB_").append(std::to_string(which))] =
            static_cast<double>(approximateBytes(result)) / 1024;
    }
}
BENCHMARK(BM_CacheAfter500Documents)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
