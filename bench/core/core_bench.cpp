// UUID v7 generation, and the aggregate JSON writer (four-place rounding, integers for whole values)
// against a plain nlohmann dump of the same document, so the ratio can be read on a noisy machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/ids/uuid_v7.h"
#include "core/json/json.h"
#include "core/json/json_number.h"

namespace corvane {
namespace {

void BM_UuidV7(benchmark::State& state) {
    UuidV7Generator generator;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.next());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UuidV7);

// A board-sized document: 200 placements with positions and a few flags.
std::vector<std::array<double, 3>> samplePoints() {
    std::vector<std::array<double, 3>> points;
    for (int i = 0; i < 200; ++i) {
        points.push_back({std::fmod(i * 0.0137, 1.0), std::fmod(i * 0.291, 1.0), i * 1.5});
    }
    return points;
}

OrderedJson documentOf(const std::vector<std::array<double, 3>>& points, bool rounded) {
    OrderedJson rows = OrderedJson::array();
    int index = 0;
    for (const auto& [x, y, heading] : points) {
        OrderedJson row;
        row["id"] = "placement-" + std::to_string(index++);
        row["x"] = rounded ? json::roundedJson(x) : OrderedJson(x);
        row["y"] = rounded ? json::roundedJson(y) : OrderedJson(y);
        row["heading"] = rounded ? json::roundedJson(heading) : OrderedJson(heading);
        row["visible"] = true;
        rows.push_back(std::move(row));
    }
    return OrderedJson{{"placements", std::move(rows)}};
}

void BM_AggregateJsonWriter(benchmark::State& state) {
    const auto points = samplePoints();
    for (auto _ : state) {
        benchmark::DoNotOptimize(documentOf(points, true).dump());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_AggregateJsonWriter);

void BM_PlainNlohmannDump(benchmark::State& state) {
    const auto points = samplePoints();
    for (auto _ : state) {
        benchmark::DoNotOptimize(documentOf(points, false).dump());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_PlainNlohmannDump);

}  // namespace
}  // namespace corvane
