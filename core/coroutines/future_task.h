#pragma once

// Coroutines that return QFuture: a function declared to return QFuture<T> may `co_await
// awaitFuture(f)` on other futures and `co_return` its value; an exception that leaves it fails its
// future. A suspended coroutine resumes on the thread it awaited on (which must run a Qt event loop),
// never on the thread that completed the awaited future.
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QTimer>
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace corvane {

/// An awaited future was cancelled without a result.
class FutureCancelled : public std::runtime_error {
public:
    FutureCancelled() : std::runtime_error("The operation was cancelled.") {}
};

/// A time limit ran out before the operation completed.
class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(int milliseconds)
        : std::runtime_error("No answer within " + std::to_string(milliseconds) + " ms.") {}
};

namespace coroutine_detail {

template <typename T>
struct PromiseBase {
    QPromise<T> promise;

    QFuture<T> get_return_object() {
        QFuture<T> future = promise.future();
        promise.start();
        return future;
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        promise.setException(std::current_exception());
        promise.finish();
    }
};

template <typename T>
struct Promise : PromiseBase<T> {
    template <typename U>
    void return_value(U&& value) {
        this->promise.addResult(std::forward<U>(value));
        this->promise.finish();
    }
};

template <>
struct Promise<void> : PromiseBase<void> {
    void return_void() { this->promise.finish(); }
};

template <typename T>
struct Awaiter {
    QFuture<T> future;

    bool await_ready() const { return future.isFinished(); }
    void await_suspend(std::coroutine_handle<> handle) {
        // The watcher lives on the awaiting thread, so `finished` is delivered there.
        auto* watcher = new QFutureWatcher<T>();
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, handle] {
            watcher->deleteLater();
            handle.resume();
        });
        watcher->setFuture(future);
    }
    T await_resume() {
        future.waitForFinished();  // rethrows the future's exception
        if (future.isCanceled() && future.resultCount() == 0) {
            throw FutureCancelled();
        }
        if constexpr (!std::is_void_v<T>) {
            return future.result();
        }
    }
};

}  // namespace coroutine_detail

/// `co_await awaitFuture(future)` inside a coroutine that returns QFuture.
template <typename T>
coroutine_detail::Awaiter<T> awaitFuture(QFuture<T> future) {
    return {std::move(future)};
}

/// Completes in the next turn of the event loop of the calling thread.
inline QFuture<void> nextTurn() {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    QTimer::singleShot(0, [promise] { promise->finish(); });
    return future;
}

/// `future`, or a failure with `TimeoutError` once `milliseconds` pass first. The operation itself
/// is not stopped: it may still finish in the background.
template <typename T>
QFuture<T> withTimeout(QFuture<T> future, int milliseconds) {
    auto promise = std::make_shared<QPromise<T>>();
    auto settled = std::make_shared<bool>(false);
    promise->start();
    QFuture<T> result = promise->future();
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    auto* watcher = new QFutureWatcher<T>();
    QObject::connect(timer, &QTimer::timeout, timer, [promise, settled, timer, milliseconds] {
        timer->deleteLater();
        if (!std::exchange(*settled, true)) {
            promise->setException(std::make_exception_ptr(TimeoutError(milliseconds)));
            promise->finish();
        }
    });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [promise, settled, watcher, timer] {
        watcher->deleteLater();
        if (std::exchange(*settled, true)) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        try {
            QFuture<T> done = watcher->future();
            done.waitForFinished();
            if constexpr (!std::is_void_v<T>) {
                // A future cancelled without an error has no result to read.
                if (done.resultCount() == 0) {
                    throw std::runtime_error("The operation was cancelled.");
                }
                promise->addResult(done.result());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    watcher->setFuture(future);
    timer->start(milliseconds);
    return result;
}

}  // namespace corvane

template <typename T, typename... Args>
struct std::coroutine_traits<QFuture<T>, Args...> {
    using promise_type = corvane::coroutine_detail::Promise<T>;
};
