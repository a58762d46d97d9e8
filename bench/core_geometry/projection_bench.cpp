// Projection of pitch points through a view-projection matrix, against the same multiply written
// out by hand over the same points in the same run: the matrix type must cost next to nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "core/geometry/pitch_camera.h"

namespace {

using corvane::geometry::Mat4;
using corvane::geometry::PitchCamera;
using corvane::geometry::Vec3;

constexpr int kPoints = 4096;

// A grid over the football pitch and around it, at ground and goal height, seen by the broadcast
// camera: most points are in front of the eye, a few lie behind it.
const std::vector<Vec3>& points() {
    static const std::vector<Vec3> grid = [] {
        std::vector<Vec3> result;
        result.reserve(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            result.push_back({-20.0 + (i % 64) * 1.7, -150.0 + (i / 64) * 4.0, (i % 3) * 1.2});
        }
        return result;
    }();
    return grid;
}

const Mat4& viewProjection() {
    static const PitchCamera camera({270, 28, 85, 34, 52.5, 40}, 16.0 / 9, 68, 105);
    return camera.viewProjection();
}

[[gnu::noinline]] double throughMat4(const Mat4& m, const std::vector<Vec3>& input) {
    double sum = 0.0;
    for (const Vec3& p : input) {
        if (const auto ndc = m.transformPoint(p.x, p.y, p.z)) {
            sum += ndc->x + ndc->y;
        }
    }
    return sum;
}

// The baseline: the same arithmetic and the same behind-the-eye test, inlined by hand.
[[gnu::noinline]] double byHand(const Mat4& m, const std::vector<Vec3>& input) {
    const auto& e = m.elements;
    double sum = 0.0;
    for (const Vec3& p : input) {
        const double w = e[12] * p.x + e[13] * p.y + e[14] * p.z + e[15];
        if (w > 1e-6) {
            sum += (e[0] * p.x + e[1] * p.y + e[2] * p.z + e[3]) / w +
                   (e[4] * p.x + e[5] * p.y + e[6] * p.z + e[7]) / w;
        }
    }
    return sum;
}

void BM_TransformPoint(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(throughMat4(viewProjection(), points()));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_TransformPoint);

void BM_HandInlinedMultiply(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(byHand(viewProjection(), points()));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_HandInlinedMultiply);

// Both, alternating within each iteration, so that a busy machine slows them alike: the counter
// `ratio` is the matrix type's time over the hand-written one's (target: at most 1.2).
void BM_TransformPointOverHandInlined(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration matrix{};
    Clock::duration hand{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(throughMat4(viewProjection(), points()));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(byHand(viewProjection(), points()));
        const auto t2 = Clock::now();
        matrix += t1 - t0;
        hand += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(matrix.count()) / static_cast<double>(hand.count());
}
BENCHMARK(BM_TransformPointOverHandInlined);

// The pitch camera's own projection to view points, for reference.
void BM_PitchCameraProject(benchmark::State& state) {
    const PitchCamera camera({270, 28, 85, 34, 52.5, 40}, 16.0 / 9, 68, 105);
    const std::vector<Vec3>& input = points();
    for (auto _ : state) {
        double sum = 0.0;
        for (const Vec3& p : input) {
            if (const auto view = camera.project(p.x, p.y, p.z)) {
                sum += view->x + view->y;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PitchCameraProject);

}  // namespace
