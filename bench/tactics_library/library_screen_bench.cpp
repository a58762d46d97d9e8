// The library page's work after one edit (snapshot, rails, counts, selectable ids) over 1,000 tactics,
// against the bare library build of the same input, and the filter sheet's count of one draft.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/sports/sport_registry.h"
#include "features/tactics/presentation/library/tactic_library_screen.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;
using namespace std::chrono_literals;

const Timestamp kBenchNow = time::fromEpochMilliseconds(1'700'000'000'000);

TacticLibraryScreenInput workspaceOf1000() {
    TacticLibraryScreenInput input;
    input.library.taxonomy = sports::SportRegistry::require("football").taxonomy();
    const char* categories[] = {"open_play", "corners", "free_kicks", "throws", "kick_offs"};
    for (int i = 0; i < 1000; ++i) {
        db::Tactic row{};
        row.id = "tactic-" + std::to_string(i);
        row.workspaceId = "w";
        row.name = (i % 3 == 0 ? "Wide overload " : "Compact block ") + std::to_string(i);
        row.category = categories[i % 5];
        row.playType = i % 4 == 0 ? "defense" : "attack";
        row.phaseSide = "centre";
        row.style = i % 2 == 0 ? "direct" : "mixed";
        row.tags = i % 5 == 0 ? R"([{"key":"Press","value":"High"},"tempo"])" : R"(["set piece"])";
        row.createdAt = kBenchNow - 400 * 24h;
        row.updatedAt = kBenchNow - std::chrono::hours(i % 900);
        std::vector<db::TacticPlacement> placements;
        for (int p = 0; p < 11; ++p) {
            db::TacticPlacement placement{};
            placement.id = row.id + "-p" + std::to_string(p);
            placement.tacticId = row.id;
            placements.push_back(std::move(placement));
        }
        input.library.placementsByTactic[row.id] = std::move(placements);
        if (i % 3 == 0) {
            input.library.usageCounts[row.id] = 1 + i % 4;
        }
        input.library.tactics.push_back(std::move(row));
    }
    return input;
}

void BM_LibraryBuildOf1000(benchmark::State& state) {
    const TacticLibraryScreenInput input = workspaceOf1000();
    const TacticLibraryQuery query = TacticLibraryQuery{}.copyWith({.clearPlayType = true});
    for (auto _ : state) {
        auto snapshot = TacticLibrary::build(input.library, query, kBenchNow);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_LibraryBuildOf1000)->Unit(benchmark::kMillisecond);

void BM_LibraryScreenAfterOneEditOf1000(benchmark::State& state) {
    TacticLibraryScreenInput input = workspaceOf1000();
    const TacticLibraryScreenState screen;
    int edit = 0;
    for (auto _ : state) {
        input.library.tactics[static_cast<std::size_t>(edit++ % 1000)].updatedAt = kBenchNow;
        auto view = screen.build(input, TacticLibraryLayoutClass{}, kBenchNow);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_LibraryScreenAfterOneEditOf1000)->Unit(benchmark::kMillisecond);

void BM_LibraryFilterSheetCountOf1000(benchmark::State& state) {
    const TacticLibraryScreenInput input = workspaceOf1000();
    const TacticLibraryScreenState screen;
    TacticLibraryQuery draft = screen.query();
    draft.styleId = "direct";
    draft.usedIn = TacticLibraryUsedFilter::used;
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.resultCountOf(draft, input, TacticLibraryLayoutClass{}, kBenchNow));
    }
}
BENCHMARK(BM_LibraryFilterSheetCountOf1000)->Unit(benchmark::kMillisecond);

}  // namespace
