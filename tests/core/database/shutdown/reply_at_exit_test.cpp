#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFuture>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "core/database/database_worker.h"

namespace corvane::db {
namespace {

/// Ends the process with a failure when the guarded scope does not finish in time: a deadlock fails
/// the test instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : _thread([this, limit] {
            std::unique_lock lock(_mutex);
            if (!_done.wait_for(lock, limit, [this] { return _finished; })) {
                std::fputs("The application did not go away: a reply deadlocked its clean-up\n", stderr);
                std::_Exit(1);
            }
        }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(_mutex);
            _finished = true;
        }
        _done.notify_one();
        _thread.join();
    }

private:
    std::mutex _mutex;
    std::condition_variable _done;
    bool _finished = false;
    std::thread _thread;
};

TEST(DatabaseReplyAtExit, AReplyStillQueuedWhenTheApplicationGoesNeitherDeadlocksNorRunsItsContinuation) {
    Watchdog watchdog(std::chrono::seconds(30));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::atomic<bool> ran{false};
    std::atomic<int> continued{0};
    // Outlives the application, as a long-lived service does; a watcher posts an event of its own
    // once its future ends, as awaiting coroutines do.
    QFutureWatcher<int> watcher;
    {
        int argc = 1;
        char name[] = "reply_at_exit_test";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        auto worker =
            DatabaseWorker::connect({QDir(folder.path()).filePath("exit.sqlite").toStdString(), {}});
        QObject::connect(&watcher, &QFutureWatcherBase::finished, [&continued] { ++continued; });
        watcher.setFuture(submit(*worker, [&ran](DatabaseSession&) {
            ran = true;
            return 1;
        }));
        while (!ran) {
            QThread::msleep(5);
        }
        worker->shutDown();  // the reply is now queued for this thread and never delivered
        worker.reset();
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(continued, 0) << "nothing runs for a thread whose application is gone";
}

}  // namespace
}  // namespace corvane::db
