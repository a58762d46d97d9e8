// Building each sport's surface scene, against copying a scene already built (what a reader that
// caches per sport pays instead).
#include <benchmark/benchmark.h>

#include <array>

#include "core/surfaces/sport_surfaces.h"

namespace {

namespace SportSurfaces = corvane::surfaces::SportSurfaces;
using corvane::surfaces::SurfaceScene;

constexpr std::array<const char*, 5> kSports{"football", "futsal", "handball", "basketball", "rugby"};

// Gives the size shown beside the build times: the points of fills, markings and net strands, two
// for each goal frame entry and one for each zone. A fill of 4 points, a goal with 6 frame entries
// and no net, and 2 zones give 4 + 12 + 2 = 18.
std::size_t pointsIn(const SurfaceScene& scene) {
    std::size_t points = 0;
    for (const auto& fill : scene.fills) {
        points += fill.points.size();
    }
    for (const auto& marking : scene.markings) {
        points += marking.points.size();
    }
    for (const auto& goal : scene.goals) {
        points += 2 * goal.frame.size();
        for (const auto& strand : goal.netPanels) {
            points += strand.size();
        }
    }
    return points + scene.zones.size();
}

void BM_BuildScene(benchmark::State& state) {
    // The checked `at` throws on an index past the five sports, so DenseRange(0, 4), whose ends
    // are both included, has to follow the array's length.
    const char* sport = kSports.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(sport);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SportSurfaces::of(sport));
    }
    // Counted on a scene built after the loop, so the counting stays out of the measured time.
    state.counters["points"] = static_cast<double>(pointsIn(SportSurfaces::of(sport)));
}
BENCHMARK(BM_BuildScene)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_CopyBuiltScene(benchmark::State& state) {
    const char* sport = kSports.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(sport);
    // Built once before the loop; an iteration then pays for the copy and for destroying it.
    const SurfaceScene built = SportSurfaces::of(sport);
    for (auto _ : state) {
        SurfaceScene copy = built;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyBuiltScene)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
