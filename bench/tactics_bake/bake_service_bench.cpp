// The real bake service (QTimer debounce, QThread workers, delivery through the event queue) under
// the request patterns of an editor: a drag that schedules every frame, and bursts of edits with
// pauses. Wall-clock scenarios, one run each; the figures are counters.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "features/tactics/data/bake/qt_bake_service.h"
#include "tests/features/tactics/domain/simulation/bake_scenarios.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;

/// Runs the event loop for `ms` of wall time.
void pump(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
}

TacticDocument variant(const TacticDocument& base, int n) {
    TacticDocument document = base;
    document.id = base.id + "-" + std::to_string(n);
    return document;
}

/// A drag: `schedule` every 16 ms for 2 s, then a pause. Exactly one bake should run.
void BM_DragThenPause(benchmark::State& state) {
    const TacticDocument base = scenarios::typicalFootball();
    for (auto _ : state) {
        auto counts = std::make_shared<BakeWorkerCounts>();
        auto service = makeQtBakeService(counts);
        int delivered = 0;
        QElapsedTimer clock;
        qint64 lastScheduleMs = 0;
        qint64 deliveredMs = 0;
        clock.start();
        for (int n = 0; clock.elapsed() < 2000; ++n) {
            lastScheduleMs = clock.elapsed();
            service->schedule(variant(base, n), [&](const BakeResultPtr&) {
                ++delivered;
                deliveredMs = clock.elapsed();
            });
            pump(16);
        }
        pump(1000);
        state.counters["bakesRun"] = counts->started.load();
        state.counters["delivered"] = delivered;
        state.counters["peakWorkers"] = counts->peak.load();
        state.counters["lastLatencyMs"] = static_cast<double>(deliveredMs - lastScheduleMs);
    }
}
BENCHMARK(BM_DragThenPause)->Iterations(1)->Unit(benchmark::kSecond);

/// Bursts of edits (5 requests 16 ms apart) with 100 ms pauses; every burst's last document is new.
/// A delivery is stale when it is older than one delivered before it or than the latest request.
void BM_BurstsWithPauses(benchmark::State& state) {
    const TacticDocument base =
        state.range(0) == 0 ? scenarios::typicalFootball() : scenarios::largeFootball();
    for (auto _ : state) {
        auto counts = std::make_shared<BakeWorkerCounts>();
        auto service = makeQtBakeService(counts);
        int latestRequest = -1;
        int lastDelivered = -1;
        int stale = 0;
        int delivered = 0;
        QElapsedTimer clock;
        qint64 lastScheduleMs = 0;
        qint64 deliveredMs = 0;
        clock.start();
        int n = 0;
        for (int burst = 0; burst < 20; ++burst) {
            for (int edit = 0; edit < 5; ++edit, ++n) {
                latestRequest = n;
                lastScheduleMs = clock.elapsed();
                service->schedule(variant(base, n), [&, n](const BakeResultPtr&) {
                    ++delivered;
                    if (n <= lastDelivered) {
                        ++stale;
                    }
                    lastDelivered = n;
                    deliveredMs = clock.elapsed();
                });
                pump(16);
            }
            pump(100);
        }
        pump(3000);
        if (lastDelivered != latestRequest) {
            ++stale;
        }
        state.counters["bakesRun"] = counts->started.load();
        state.counters["delivered"] = delivered;
        state.counters["stale"] = stale;
        state.counters["peakWorkers"] = counts->peak.load();
        state.counters["lastLatencyMs"] = static_cast<double>(deliveredMs - lastScheduleMs);
    }
}
BENCHMARK(BM_BurstsWithPauses)->ArgNames({"large"})->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
