// Automatic framing of the sport camera: at most 1 + 74 + 32 cameras of eight projected corners.
#include <benchmark/benchmark.h>

#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"

namespace {

using corvane::geometry::OrbitCameraState;
using corvane::sports::fitCameraToSport;
namespace SportRegistry = corvane::sports::SportRegistry;

const char* sportAt(int index) {
    return SportRegistry::profiles().at(static_cast<std::size_t>(index))->id().c_str();
}

// The usual case: the own elevation fits, so only the distance is bisected.
void BM_FitCameraToSport(benchmark::State& state) {
    const char* sport = sportAt(static_cast<int>(state.range(0)));
    state.SetLabel(sport);
    const OrbitCameraState start{270, 35, 60, 10, 10, 40};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fitCameraToSport(start, sport));
    }
}
BENCHMARK(BM_FitCameraToSport)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// A square view over the basketball court from 50 degrees fits at no distance, so the elevations
// are searched before the bisection.
void BM_FitCameraToSportSearchingElevations(benchmark::State& state) {
    const OrbitCameraState start{45, 50, 60, 10, 10, 40};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fitCameraToSport(start, "basketball", 1.0));
    }
}
BENCHMARK(BM_FitCameraToSportSearchingElevations)->Unit(benchmark::kMicrosecond);

// The bound: a one-degree lens never fits, so all 1 + 74 + 32 cameras are tried.
void BM_FitCameraToSportNothingFits(benchmark::State& state) {
    const char* sport = sportAt(static_cast<int>(state.range(0)));
    state.SetLabel(sport);
    const OrbitCameraState start{270, 35, 60, 10, 10, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fitCameraToSport(start, sport));
    }
}
BENCHMARK(BM_FitCameraToSportNothingFits)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
