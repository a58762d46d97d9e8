/*
 * Puts the bake service on Qt: QtBakeTimer delays work, qtWorkerRunner runs each bake on a thread
 * of its own, and QtUiExecutor queues tasks back to the application's thread. makeQtBakeService
 * wires these together with the failure reporter, and runNowFuture turns the callback of an
 * immediate bake into a future.
 */
#include "features/tactics/data/bake/qt_bake_service.h"

#include <QCoreApplication>
#include <QPromise>
#include <QThread>
#include <QtDebug>

namespace corvane::tactics {

QtBakeTimer::QtBakeTimer() : _timer(std::make_unique<QTimer>()) {
    _timer->setSingleShot(true);
    QObject::connect(_timer.get(), &QTimer::timeout, [this] {
        // The shot may arm the timer again, so it runs from a copy.
        std::function<void()> fire = std::move(_fire);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly. This
        // must come before the call, or a shot that starts the timer again would lose its new
        // callback.
        _fire = nullptr;
        if (fire) {
            fire();
        }
    });
}

void QtBakeTimer::start(int ms, std::function<void()> fire) {
    _fire = std::move(fire);
    _timer->start(ms);
}

void QtBakeTimer::cancel() {
    _timer->stop();
    _fire = nullptr;
}

bool QtBakeTimer::isActive() const {
    return _timer->isActive();
}

void QtUiExecutor::post(std::function<void()> task) {
    // Without an application there is no UI thread to deliver to (the process is shutting down).
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Queued even when posted from the UI thread itself, so the task runs after the current
        // handler has returned, not inside it.
        QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
    }
}

BakeWorkerRunner qtWorkerRunner(std::shared_ptr<BakeWorkerCounts> counts) {
    return [counts](std::function<void()> work) {
        QThread* thread = QThread::create([counts, work = std::move(work)] {
            if (counts) {
                const int now = ++counts->running;
                ++counts->started;
                int peak = counts->peak.load();
                // Raises the peak without a lock. With peak 2 and now 3 it stores 3; if another
                // worker stored 4 first, the failed exchange reloads peak as 4 and the loop ends.
                while (now > peak && !counts->peak.compare_exchange_weak(peak, now)) {
                }
            }
            work();
            if (counts) {
                --counts->running;
            }
        });
        // Connected before the start, so even a very short bake cannot finish unnoticed and leave
        // its thread object behind.
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
    };
}

void warnOfBakeFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning("Bake failed: %s", e.what());
    } catch (...) {
        qWarning("Bake failed");
    }
}

std::unique_ptr<TacticBakeService> makeQtBakeService(std::shared_ptr<BakeWorkerCounts> counts,
                                                     BakeCache::Limits cacheLimits) {
    return std::make_unique<TacticBakeService>(std::make_unique<QtBakeTimer>(), std::make_shared<QtUiExecutor>(),
                                               qtWorkerRunner(std::move(counts)), warnOfBakeFailure, cacheLimits);
}

QFuture<BakeResultPtr> runNowFuture(TacticBakeService& service, TacticDocument document) {
    auto promise = std::make_shared<QPromise<BakeResultPtr>>();
    promise->start();
    QFuture<BakeResultPtr> future = promise->future();
    // The callback shares ownership of the promise, which therefore outlives this function until
    // the outcome arrives.
    service.runNow(std::move(document), [promise](BakeOutcome outcome) {
        if (outcome.error) {
            promise->setException(outcome.error);
        } else {
            promise->addResult(outcome.result);
        }
        promise->finish();
    });
    return future;
}

}  // namespace corvane::tactics
