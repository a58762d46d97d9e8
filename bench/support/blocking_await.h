#pragma once

// A benchmark's wait on a future with the calling thread asleep in its event loop until the future
// finishes. The tests' waits poll the loop and yield in turn; timed that way, the polling thread
// takes a core from the workers it waits on, and a busy machine turns that into the figure.
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <type_traits>

namespace corvane::bench {

/// The future's result (its error rethrown), the event loop running meanwhile: futures complete
/// and coroutines resume through it.
template <typename T>
T awaitBlocking(QFuture<T> future) {
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        // A future that finishes before the watcher sees it still reports `finished`, later.
        watcher.setFuture(future);
        loop.exec();
    }
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();
    } else {
        return future.result();
    }
}

}  // namespace corvane::bench
