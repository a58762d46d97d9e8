// The library screen's rebuild: 5,000 tactics searched, filtered and sorted, against the build with
// no search or filter.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/sports/sport_registry.h"
#include "features/tactics/domain/library/tactic_library.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;
using namespace std::chrono_literals;

// A fixed clock: the rows' ages and the "this month" filter are both measured from it, so a run
// does not depend on the day it is made.
const Timestamp kNow = time::fromEpochMilliseconds(1'700'000'000'000);

TacticLibraryInput library5000() {
    TacticLibraryInput input{.tactics = {},
                             .taxonomy = sports::SportRegistry::require("football").taxonomy()};
    std::vector<db::Tactic> tactics;
    const char* categories[] = {"open_play", "corners", "free_kicks", "press", "throws"};
    for (int i = 0; i < 5000; ++i) {
        db::Tactic row{};
        row.id = "tactic-" + std::to_string(i);
        // "over" occurs in "Wide overload" but not in "Compact block", so the searched term is in
        // the names of 1,667 of the 5,000 rows.
        row.name = (i % 3 == 0 ? "Wide overload " : "Compact block ") + std::to_string(i);
        // Category and tags both follow i % 5, so the 1,000 tagged rows are exactly the
        // "open_play" ones.
        row.category = categories[i % 5];
        row.playType = i % 4 == 0 ? "defense" : "attack";
        row.phaseSide = "centre";
        row.style = i % 2 == 0 ? "direct" : "mixed";
        row.tags = i % 5 == 0 ? R"([{"key":"Press","value":"High"},"tempo"])" : "[]";
        row.createdAt = kNow - 400 * 24h;
        // Ages run from 0 to 899 hours, about 37 days, which puts rows on both sides of a month's
        // limit. Creation lies 400 days back, so it precedes every update.
        row.updatedAt = kNow - std::chrono::hours(i % 900);
        // The id is read here, before the row is moved into the list below.
        input.usageCounts[row.id] = i % 7;
        tactics.push_back(std::move(row));
    }
    input.tactics = std::move(tactics);
    return input;
}

void BM_LibraryOf5000Searched(benchmark::State& state) {
    const TacticLibraryInput input = library5000();
    const TacticLibraryQuery query =
        TacticLibraryQuery{}.copyWith({.search = "over",
                                       .updated = TacticLibraryUpdatedFilter::thisMonth,
                                       .sort = TacticLibrarySort::name});
    for (auto _ : state) {
        auto snapshot = TacticLibrary::build(input, query, kNow);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_LibraryOf5000Searched)->Unit(benchmark::kMillisecond);

void BM_LibraryOf5000MostUsed(benchmark::State& state) {
    const TacticLibraryInput input = library5000();
    // Usage counts take just the values 0 to 6, so sorting by use meets ties of 714 or 715 rows
    // each.
    const TacticLibraryQuery query =
        TacticLibraryQuery{}.copyWith({.sort = TacticLibrarySort::mostUsed, .clearPlayType = true});
    for (auto _ : state) {
        auto snapshot = TacticLibrary::build(input, query, kNow);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_LibraryOf5000MostUsed)->Unit(benchmark::kMillisecond);

}  // namespace
