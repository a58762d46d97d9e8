#pragma once

#include <QFuture>
#include <QTimer>
#include <atomic>
#include <memory>

#include "features/tactics/domain/simulation/tactic_bake_service.h"

namespace corvane::tactics {

/// The debounce timer as a single-shot QTimer on the thread that creates it.
class QtBakeTimer final : public BakeTimer {
public:
    QtBakeTimer();
    void start(int ms, std::function<void()> fire) override;
    void cancel() override;
    bool isActive() const override;

private:
    std::unique_ptr<QTimer> _timer;
    std::function<void()> _fire;
};

/// Delivers tasks on the application's (UI) thread through its event queue. Posting from a worker is
/// safe: the target is the application object, which outlives every screen.
class QtUiExecutor final : public UiExecutor {
public:
    void post(std::function<void()> task) override;
};

/// How many bake workers run now and at most so far, across the process.
struct BakeWorkerCounts {
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::atomic<int> started{0};
};

/// A new QThread per bake, deleted on the UI thread once it finishes. With `counts`, the workers are
/// counted there.
BakeWorkerRunner qtWorkerRunner(std::shared_ptr<BakeWorkerCounts> counts = nullptr);

/// Reports a failed bake with qWarning (no exception leaves the event loop).
void warnOfBakeFailure(std::exception_ptr error);

/// A screen's bake service on the Qt event loop.
std::unique_ptr<TacticBakeService> makeQtBakeService(std::shared_ptr<BakeWorkerCounts> counts = nullptr,
                                                     BakeCache::Limits cacheLimits = {});

/// `runNow` as a future that completes on the UI thread (failing with the bake's error).
QFuture<BakeResultPtr> runNowFuture(TacticBakeService& service, TacticDocument document);

}  // namespace corvane::tactics
