// The calibration editor's hot paths: `calibrate`, which runs on every drag of a marker, and the
// camera fit that follows a validated calibration (14 refinement steps when a view is saved, 64 for
// the photo import). Both against `Homography::compute` of the same points, measured alternately in
// the same iterations so that a busy machine slows them alike: the `ratio` counters read as times the
// homography alone (targets: calibrate within 1.5×, the fits under 10 ms and 40 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "core/mapping/calibration_service.h"
#include "core/mapping/camera_from_calibration.h"
#include "core/mapping/football_landmarks.h"
#include "core/sports/sport_camera.h"

namespace {

using corvane::mapping::CalibrationInput;
using corvane::mapping::Correspondence;
using corvane::mapping::ReferencePoint;
namespace CalibrationService = corvane::mapping::CalibrationService;
namespace CameraFromCalibration = corvane::mapping::CameraFromCalibration;
namespace Homography = corvane::mapping::Homography;

// The football landmarks as a stand camera behind end A that sees all of them, each marker a little
// off as a hand places it.
std::vector<ReferencePoint> markedLandmarks(std::size_t count) {
    const auto camera = corvane::sports::cameraForSport({270, 40, 130, 34, 48, 40}, "football");
    std::vector<ReferencePoint> points;
    for (const auto& landmark : corvane::mapping::FootballLandmarks::all()) {
        if (points.size() == count) {
            break;
        }
        const auto view = camera.projectCanonical(landmark.point);
        const double nudge = (static_cast<double>(points.size() % 5) - 2) * 0.0008;
        points.push_back({landmark.code,
                          landmark.point,
                          {view->x + nudge, view->y - nudge},
                          std::nullopt,
                          static_cast<int>(points.size())});
    }
    return points;
}

std::vector<Correspondence> correspondencesOf(const std::vector<ReferencePoint>& points) {
    std::vector<Correspondence> pairs;
    for (const ReferencePoint& point : points) {
        pairs.push_back(point.correspondence());
    }
    return pairs;
}

template <typename Measured>
void againstHomography(benchmark::State& state, const std::vector<ReferencePoint>& points,
                       Measured measured) {
    using Clock = std::chrono::steady_clock;
    const std::vector<Correspondence> pairs = correspondencesOf(points);
    Clock::duration spent{};
    Clock::duration baseline{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        measured();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Homography::compute(pairs));
        const auto t2 = Clock::now();
        spent += t1 - t0;
        baseline += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["measured_us"] = std::chrono::duration<double, std::micro>(spent).count() / iterations;
    state.counters["homography_us"] =
        std::chrono::duration<double, std::micro>(baseline).count() / iterations;
    state.counters["ratio"] = static_cast<double>(spent.count()) / static_cast<double>(baseline.count());
}

// 23 markers: every football landmark, as the calibration editor recalculates on a drag move.
void BM_Calibrate23(benchmark::State& state) {
    const CalibrationInput input{markedLandmarks(23)};
    againstHomography(state, input.points,
                      [&] { benchmark::DoNotOptimize(CalibrationService::calibrate(input)); });
}
BENCHMARK(BM_Calibrate23)->Unit(benchmark::kMicrosecond);

// The camera fit of 15 markers with the given refinement steps.
void BM_CameraFit15(benchmark::State& state) {
    const std::vector<ReferencePoint> points = markedLandmarks(15);
    const int steps = static_cast<int>(state.range(0));
    againstHomography(state, points, [&] {
        benchmark::DoNotOptimize(CameraFromCalibration::fit(points, "football", 16.0 / 9.0, steps));
    });
}
BENCHMARK(BM_CameraFit15)
    ->Arg(CameraFromCalibration::kDefaultRefinementSteps)
    ->Arg(CameraFromCalibration::kLongRefinementSteps)
    ->Unit(benchmark::kMillisecond);

}  // namespace
