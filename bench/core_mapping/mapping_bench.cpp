// The two hot paths of the field mapping: projecting pitch points through a pitch camera (every drawn
// point of every frame) and fitting a homography (every calibration step and every saved camera).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/geometry/pitch_camera.h"
#include "core/mapping/homography.h"
#include "core/mapping/pitch_frustum_clip.h"

namespace {

using corvane::geometry::PitchCamera;
using corvane::geometry::Point2;
using corvane::mapping::Correspondence;
namespace Homography = corvane::mapping::Homography;
using corvane::mapping::Matrix3x3;

constexpr int kProjections = 100000;

// Canonical points over the pitch and a little beyond it, seen by the broadcast camera.
const std::vector<Point2>& canonicalPoints() {
    static const std::vector<Point2> points = [] {
        std::vector<Point2> result;
        result.reserve(kProjections);
        for (int i = 0; i < kProjections; ++i) {
            result.push_back({-0.1 + (i % 400) * 0.003, -0.1 + (i / 400) * 0.0048});
        }
        return result;
    }();
    return points;
}

// 100,000 pitch points through one camera, the camera built inside the timed loop as a frame does.
void BM_ProjectCanonical100k(benchmark::State& state) {
    const std::vector<Point2>& input = canonicalPoints();
    for (auto _ : state) {
        const PitchCamera camera({270, 28, 85, 34, 52.5}, 16.0 / 9, 68, 105);
        double sum = 0.0;
        for (const Point2& p : input) {
            if (const auto view = camera.projectCanonical(p)) {
                sum += view->x + view->y;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kProjections);
}
BENCHMARK(BM_ProjectCanonical100k)->Unit(benchmark::kMicrosecond);

// The baseline: the same multiply and division written out by hand over the same points.
void BM_HandWrittenProjection100k(benchmark::State& state) {
    const std::vector<Point2>& input = canonicalPoints();
    for (auto _ : state) {
        const PitchCamera camera({270, 28, 85, 34, 52.5}, 16.0 / 9, 68, 105);
        const auto& e = camera.viewProjection().elements;
        double sum = 0.0;
        for (const Point2& p : input) {
            const double x = p.x * 68;
            const double y = p.y * 105;
            const double w = e[12] * x + e[13] * y + e[15];
            if (w > 1e-6) {
                sum +=
                    ((e[0] * x + e[1] * y + e[3]) / w + 1) / 2 + (1 - (e[4] * x + e[5] * y + e[7]) / w) / 2;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kProjections);
}
BENCHMARK(BM_HandWrittenProjection100k)->Unit(benchmark::kMicrosecond);

// A photo calibration with 24 landmarks: a 6 × 4 grid through a perspective transform, slightly noisy.
std::vector<Correspondence> landmarks24() {
    const Matrix3x3 photo({0.6, 0.15, 0.2, -0.05, 0.5, 0.3, 0.1, 0.35, 1.0});
    std::vector<Correspondence> result;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j) {
            const Point2 canonical{i / 5.0, j / 3.0};
            const Point2 image = photo.transform(canonical);
            result.push_back(
                {canonical, {image.x + ((i + j) % 3 - 1) * 0.002, image.y + ((i * j) % 3 - 1) * 0.002}});
        }
    }
    return result;
}

void BM_HomographyFit24(benchmark::State& state) {
    const std::vector<Correspondence> pairs = landmarks24();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Homography::compute(pairs));
    }
}
BENCHMARK(BM_HomographyFit24);

// For scale: the four-point fit of a saved camera's grass mapping.
void BM_HomographyFit4(benchmark::State& state) {
    const std::vector<Correspondence> all = landmarks24();
    const std::vector<Correspondence> pairs = {all[0], all[3], all[20], all[23]};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Homography::compute(pairs));
    }
}
BENCHMARK(BM_HomographyFit4);

// Clipping the pitch outline as the pitch painter does every frame.
void BM_ClipPitchPolygon(benchmark::State& state) {
    const PitchCamera camera({215, 30, 48, 23.8, 10.5}, 16.0 / 9, 68, 105);
    const corvane::mapping::PitchFrustumClip clip(camera, 4);
    const std::vector<corvane::geometry::PitchPoint> pitch = {
        {0, 0, 0}, {68, 0, 0}, {68, 105, 0}, {0, 105, 0}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(clip.clipPolygon(pitch));
    }
}
BENCHMARK(BM_ClipPitchPolygon);

}  // namespace
