#pragma once

// The one thread of the process that owns the SQLite connection to a database file. Every opener of
// the same file in the process shares it; statements run there one at a time, and stream queries
// run again there after each commit that changed a table they read.
#include <QCoreApplication>
#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPromise>
#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/async/stream.h"
#include "core/database/database_session.h"

namespace corvane::db {

/// One piece of work for the worker: `run` on the worker's thread, or `fail` (on any thread) when
/// the worker has stopped before running it. `reply`, when given, follows `run`: after the stream
/// values of the commits that `run` made, so whoever awaits a write finds its rows already there.
struct DatabaseJob {
    std::function<void(DatabaseSession&)> run;
    std::function<void(std::exception_ptr)> fail;
    std::function<void()> reply{};
};

/// A stream query as the worker keeps it: the tables it reads, what to run, what to do at the end.
struct DatabaseWatcher {
    TableSet tables;
    std::function<void(DatabaseSession&)> run;
    std::function<void()> close;
};

class DatabaseWorker {
public:
    struct Options {
        std::string filePath;
        /// Runs on the worker after the connection is set up and before any other work (the schema
        /// creation and migrations); a failure here fails the open.
        std::function<void(DatabaseSession&)> setup;
        /// How long a statement waits for another connection's lock.
        int busyTimeoutMs = SqliteConnection::kBusyTimeoutMs;
    };

    /// The worker serving `options.filePath` in this process: the running one, or a new one when none
    /// is registered or the registered one no longer answers (its thread has ended, or its open
    /// failed). Returns at once; the new worker opens the file in the background before it runs any
    /// job.
    static std::shared_ptr<DatabaseWorker> connect(const Options& options);

    /// The last opener is gone: queued work still runs, then the connection closes and the thread
    /// ends.
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;

    void post(DatabaseJob job);
    /// Whether the calling thread is this worker's (then work runs inline, joining what runs now).
    bool isCurrentThread() const;
    /// The session; on the worker's thread only.
    DatabaseSession& session();
    /// Whether the thread still runs and the file opened (or is still opening).
    bool answers() const;
    const std::string& filePath() const;

    /// Registers a stream query: it runs at once (after the work queued before it), and again after
    /// every commit that changed one of its tables. Commits that come while a run is still queued
    /// share that run.
    std::uint64_t addWatcher(DatabaseWatcher watcher);
    void removeWatcher(std::uint64_t id);

    /// Ends the thread once the work queued so far has run, and waits for that unless called on the
    /// worker's own thread. Later work fails as closed; the worker stays registered, and the next
    /// `connect` for its file starts a fresh one.
    void shutDown();

private:
    struct Core;
    explicit DatabaseWorker(std::shared_ptr<Core> core);

    std::shared_ptr<Core> _core;
    QThread* _thread = nullptr;
};

/// A future that has already failed with `error`.
template <typename R>
QFuture<R> failedFuture(std::exception_ptr error) {
    QPromise<R> promise;
    promise.start();
    promise.setException(std::move(error));
    promise.finish();
    return promise.future();
}

namespace detail {

/// Keeps a reply that can no longer be delivered for the rest of the process.
void parkUndeliveredReply(std::shared_ptr<void> reply);

/// A reply queued for the calling thread. Qt destroys the replies still queued when the application
/// goes while it holds the event queue's lock; letting the promise go then would cancel it, and its
/// continuations (a watcher, an awaiting coroutine) would post events under that lock and
/// deadlock. Such a reply is parked instead: nobody can observe it any more.
template <typename Delivery>
struct QueuedReply {
    std::shared_ptr<Delivery> delivery;
    QObject* context = nullptr;
    bool delivered = false;

    QueuedReply(std::shared_ptr<Delivery> d, QObject* c) : delivery(std::move(d)), context(c) {}
    QueuedReply(const QueuedReply&) = delete;
    QueuedReply& operator=(const QueuedReply&) = delete;
    ~QueuedReply() {
        if (!delivered && QCoreApplication::closingDown()) {
            parkUndeliveredReply(std::move(delivery));
        }
    }
};

/// Work for the worker with its result type alone: the machinery below is made once per result type,
/// not once per caller's lambda.
template <typename R>
using Work = std::function<R(DatabaseSession&)>;

/// `work` as a `Work`; work that cannot be copied is shared.
template <typename F>
auto eraseWork(F work) -> Work<std::invoke_result_t<F&, DatabaseSession&>> {
    using R = std::invoke_result_t<F&, DatabaseSession&>;
    if constexpr (std::is_copy_constructible_v<F>) {
        return Work<R>(std::move(work));
    } else {
        return [shared = std::make_shared<F>(std::move(work))](DatabaseSession& session) -> R {
            return (*shared)(session);
        };
    }
}

template <typename R>
QFuture<R> submitWork(DatabaseWorker& worker, Work<R> work) {
    if (worker.isCurrentThread()) {
        QPromise<R> promise;
        promise.start();
        try {
            if constexpr (std::is_void_v<R>) {
                work(worker.session());
            } else {
                promise.addResult(work(worker.session()));
            }
        } catch (...) {
            promise.setException(std::current_exception());
        }
        promise.finish();
        return promise.future();
    }
    struct Delivery {
        QPromise<R> promise;
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
        std::exception_ptr error;
    };
    auto delivery = std::make_shared<Delivery>();
    delivery->promise.start();
    QFuture<R> future = delivery->promise.future();
    QObject* context = new QObject();  // lives on the calling thread; deleted when it delivers
    auto deliver = [delivery, context] {
        auto reply = std::make_shared<QueuedReply<Delivery>>(delivery, context);
        QMetaObject::invokeMethod(
            context,
            [reply] {
                reply->delivered = true;
                Delivery& done = *reply->delivery;
                if (done.error) {
                    done.promise.setException(done.error);
                } else if constexpr (!std::is_void_v<R>) {
                    done.promise.addResult(std::move(*done.value));
                }
                done.promise.finish();
                delete reply->context;
            },
            Qt::QueuedConnection);
    };
    auto shared = std::make_shared<Work<R>>(std::move(work));
    worker.post(DatabaseJob{[delivery, shared](DatabaseSession& session) {
                                try {
                                    if constexpr (std::is_void_v<R>) {
                                        (*shared)(session);
                                    } else {
                                        delivery->value.emplace((*shared)(session));
                                    }
                                } catch (...) {
                                    delivery->error = std::current_exception();
                                }
                            },
                            [delivery, deliver](std::exception_ptr error) {
                                delivery->error = std::move(error);
                                deliver();
                            },
                            deliver});
    return future;
}

template <typename R>
Stream<R> watchWork(const std::weak_ptr<DatabaseWorker>& worker, TableSet tables, Work<R> query) {
    auto shared = std::make_shared<Work<R>>(std::move(query));
    return Stream<R>(
        [worker, tables = std::move(tables), shared](StreamSink<R> sink) -> std::function<void()> {
            const std::shared_ptr<DatabaseWorker> alive = worker.lock();
            if (!alive) {
                sink.addError(std::make_exception_ptr(std::runtime_error("The database is closed")));
                sink.close();
                return {};
            }
            const std::uint64_t id =
                alive->addWatcher(DatabaseWatcher{tables,
                                                  [sink, shared](DatabaseSession& session) {
                                                      if (sink.cancelled()) {
                                                          return;
                                                      }
                                                      try {
                                                          sink.add((*shared)(session));
                                                      } catch (...) {
                                                          sink.addError(std::current_exception());
                                                      }
                                                  },
                                                  [sink] {
                                                      sink.close();
                                                  }});
            return [worker, id] {
                if (const auto still = worker.lock()) {
                    still->removeWatcher(id);
                }
            };
        });
}

}  // namespace detail

/// Runs `work(session)` on the worker and completes the future on the calling thread (through its
/// event loop), or at once when called on the worker itself. Never wait for such a future by blocking
/// the thread that made it; attach a continuation or run an event loop.
template <typename F>
auto submit(DatabaseWorker& worker, F work) -> QFuture<std::invoke_result_t<F&, DatabaseSession&>> {
    return detail::submitWork(worker, detail::eraseWork(std::move(work)));
}

/// A stream of `query(session)`: its first value comes at once, and a new one after every commit that
/// changed one of `tables`, on the listener's thread and in commit order. A failing run sends its
/// error and the stream goes on; it ends when the worker stops.
template <typename F>
auto watch(const std::weak_ptr<DatabaseWorker>& worker, TableSet tables, F query)
    -> Stream<std::invoke_result_t<F&, DatabaseSession&>> {
    return detail::watchWork(worker, std::move(tables), detail::eraseWork(std::move(query)));
}

}  // namespace corvane::db
