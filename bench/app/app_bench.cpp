// Cold start of the application to its first frames, and photo processing of a camera photo.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <string>

#include "app/routing/app_router.h"
#include "app/view_controller.h"
#include "bench/support/camera_photo.h"
#include "core/photo/photo_processor.h"
#include "shared/qml_engine/engine_singleton.h"

namespace corvane {
namespace {

bool runUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

ViewControllerOptions localMode() {
    ViewControllerOptions options;
    options.config = AppConfig::fromValues("", "");
    options.steps.openPreferences = [] {
        return SharedPreferences::inMemory();
    };
    options.steps.prepareImageStore = [] {
    };
    return options;
}

/// From creating the engine's view to the first frame of the launch screen, and on to the first
/// frame of the screen the start-up leads to (the first-run sport choice of a fresh local user).
void BM_ColdStartToFirstFrames(benchmark::State& state) {
    double launchSum = 0;
    double landingSum = 0;
    bool first = true;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        ViewController controller(1280, 800, localMode());
        bool launchFrame = false;
        double launchMs = 0;
        double landingMs = 0;
        QObject::connect(controller.view(), &QQuickWindow::frameSwapped, controller.view(), [&] {
            if (!launchFrame) {
                launchFrame = true;
                launchMs = clock.nsecsElapsed() / 1e6;
            }
        });
        controller.show();
        if (!runUntil([&] { return launchFrame; })) {
            state.SkipWithError("no first frame");
            return;
        }
        if (!runUntil([&] { return controller.container() != nullptr; })) {
            state.SkipWithError("no container");
            return;
        }
        AppRouter* router = engineSingleton<AppRouter>(controller.view()->engine());
        if (router == nullptr || !runUntil([&] {
                return router->location() == "/onboarding/sport" || router->location() == "/matches";
            })) {
            state.SkipWithError("the start-up did not leave the launch screen");
            return;
        }
        const qint64 routed = clock.nsecsElapsed();
        controller.view()->update();
        bool painted = false;
        QObject::connect(controller.view(), &QQuickWindow::frameSwapped, controller.view(),
                         [&] { painted = true; });
        runUntil([&] { return painted; });
        landingMs = std::max(routed, clock.nsecsElapsed()) / 1e6;
        if (first) {
            // The process's first start: nothing of the QML is compiled or cached yet.
            state.counters["first_launch_frame_ms"] = launchMs;
            state.counters["first_landing_frame_ms"] = landingMs;
            first = false;
        }
        launchSum += launchMs;
        landingSum += landingMs;
        controller.view()->close();
    }
    state.counters["launch_frame_ms"] = benchmark::Counter(launchSum, benchmark::Counter::kAvgIterations);
    state.counters["landing_frame_ms"] = benchmark::Counter(landingSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColdStartToFirstFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

QByteArray cameraPhoto() {
    return bench::cameraPhotoJpeg();
}

long peakRssKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void resetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// A 4000 x 3000 JPEG stored at 1024 with its thumbnail; the peak resident memory is measured from
/// just before the run (the input bytes already in memory).
void BM_ProcessCameraPhoto(benchmark::State& state) {
    const QByteArray bytes = cameraPhoto();
    QTemporaryDir root;
    const PhotoProcessor processor(root.path());
    long peakDelta = 0;
    for (auto _ : state) {
        resetPeakRss();
        const long before = peakRssKib();
        const ProcessedImage stored = processor.processBytes("photo", bytes, 1024, "player-photos");
        benchmark::DoNotOptimize(stored.width);
        peakDelta = std::max(peakDelta, peakRssKib() - before);
    }
    state.counters["peak_extra_MiB"] = static_cast<double>(peakDelta) / 1024.0;
    state.counters["input_MiB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ProcessCameraPhoto)->Unit(benchmark::kMillisecond);

/// The same photo decoded at full size, as a plain decoder would: the baseline.
void BM_FullDecodeBaseline(benchmark::State& state) {
    const QByteArray bytes = cameraPhoto();
    for (auto _ : state) {
        QImage image = QImage::fromData(bytes);
        benchmark::DoNotOptimize(image.width());
    }
}
BENCHMARK(BM_FullDecodeBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
