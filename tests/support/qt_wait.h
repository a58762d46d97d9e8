#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace corvane::testing {

/// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held. The
/// default leaves room for a sanitizer build sharing the machine with a full parallel test run.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return true;
}

/// Runs the events that are already queued.
inline void drainEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

/// The future's result once it has finished, running the event loop meanwhile (futures complete
/// through it); rethrows the future's error.
template <typename T>
T await(QFuture<T> future, int timeoutMs = 10000) {
    if (!waitUntil([&] { return future.isFinished(); }, timeoutMs)) {
        throw std::runtime_error("The future did not finish in time");
    }
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();
    } else {
        return future.result();
    }
}

}  // namespace corvane::testing
