/*
 * Drives a SyncScheduler whose run callback returns futures that stay open until the test finishes
 * them, so the test decides how long a pass lasts. The callbacks in the options capture the
 * fixture and count passes and lifecycle observers, while a flag answers the gate. Tests pump the
 * Qt event loop until a counter reaches the expected value, then keep pumping for a while to show
 * that it goes no higher. The local change hook lives outside the scheduler and the fixture, so it
 * is cleared after each test.
 */
#include "core/sync/sync_scheduler.h"

#include <gtest/gtest.h>

#include <QPromise>

#include "core/sync/local_change_hook.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using testing::waitUntil;

/// A scheduler with short timers whose passes wait until the test lets them finish.
class SyncSchedulerTest : public ::testing::Test {
protected:
    SyncScheduler::Options options() {
        return SyncScheduler::Options{
            .run =
                [this] {
                    // Counted when a pass starts, not when it ends: waiting for `runs == 1` leaves
                    // that pass still open.
                    ++runs;
                    auto promise = std::make_shared<QPromise<void>>();
                    promise->start();
                    passes.push_back(promise);
                    return promise->future();
                },
            .gate = [this] { return QtFuture::makeReadyFuture(gateOpen); },
            .interval = 10min,
            .debounce = 200ms,
            .observeLifecycle = [this](SyncScheduler*) { ++observers; },
            .unobserveLifecycle = [this](SyncScheduler*) { --observers; },
        };
    }
    void finishPasses() {
        for (auto& pass : passes) {
            // Skipping finished passes lets a test call this repeatedly as new passes are added;
            // the drain afterwards lets the scheduler react before the test goes on.
            if (!pass->future().isFinished()) {
                pass->finish();
            }
        }
        testing::drainEvents();
    }
    void TearDown() override {
        // The scheduler is a local of the test body and is already destroyed here, so a pass left
        // open finishes without it.
        finishPasses();
        setLocalChangeHook({});
    }

    int runs = 0;
    int observers = 0;
    bool gateOpen = true;
    std::vector<std::shared_ptr<QPromise<void>>> passes;
};

TEST_F(SyncSchedulerTest, ABurstOfChangesMakesOnePassAfterTheLast) {
    SyncScheduler scheduler(options());
    scheduler.start();
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
    finishPasses();
    // The changes come about 30 ms apart, well inside the 200 ms debounce, so each one has to
    // restart the wait. About 90 ms after the first change there is still only the starting pass.
    for (int i = 0; i < 3; ++i) {
        localChangeHook()();
        testing::runEventsFor(30);
    }
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(waitUntil([&] { return runs == 2; }));
    finishPasses();
    // Twice the debounce time, so a further pass left over from the burst would show up.
    testing::runEventsFor(400);
    EXPECT_EQ(runs, 2);
}

TEST_F(SyncSchedulerTest, RequestsDuringAPassFoldIntoOneMoreAndJoinTheRunningOne) {
    SyncScheduler scheduler(options());
    QFuture<void> first = scheduler.requestNow();
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
    QFuture<void> joined;
    // Five requests during one open pass must add one pass in total: `runs` ends at 2, not 6.
    for (int i = 0; i < 5; ++i) {
        joined = scheduler.requestNow();
    }
    EXPECT_FALSE(joined.isFinished());
    // Only the first pass is finished here. `joined` has to complete although nothing finishes the
    // follow-up pass yet, which shows that it belongs to the running pass and not to the rerun.
    passes[0]->finish();
    ASSERT_TRUE(waitUntil([&] { return first.isFinished() && joined.isFinished(); }));
    ASSERT_TRUE(waitUntil([&] { return runs == 2; }));
    finishPasses();
    testing::runEventsFor(100);
    EXPECT_EQ(runs, 2);
}

TEST_F(SyncSchedulerTest, AClosedGateRunsNothingAndRecordsNoRerun) {
    gateOpen = false;
    SyncScheduler scheduler(options());
    QFuture<void> refused = scheduler.requestNow();
    // A refused request still completes its future, so callers waiting on it do not hang.
    ASSERT_TRUE(waitUntil([&] { return refused.isFinished(); }));
    EXPECT_EQ(runs, 0);
    gateOpen = true;
    scheduler.requestNow();
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
    finishPasses();
    testing::runEventsFor(100);
    // Had the refused request been remembered as a rerun, the count would reach 2 here.
    EXPECT_EQ(runs, 1);
}

TEST_F(SyncSchedulerTest, StartTwiceObservesOnceAndDisposeStopsTheHook) {
    SyncScheduler scheduler(options());
    scheduler.start();
    scheduler.start();
    EXPECT_EQ(observers, 1);
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
    finishPasses();
    scheduler.dispose();
    EXPECT_EQ(observers, 0);
    EXPECT_FALSE(static_cast<bool>(localChangeHook()));

    // Disposing is not final: a later start installs the hook again and makes its own pass, the
    // second one.
    scheduler.start();
    ASSERT_TRUE(static_cast<bool>(localChangeHook()));
    ASSERT_TRUE(waitUntil([&] { return runs == 2; }));
}

TEST_F(SyncSchedulerTest, OnlyReturningToTheForegroundRequestsAPass) {
    SyncScheduler scheduler(options());
    scheduler.didChangeAppLifecycleState(AppLifecycleState::paused);
    scheduler.didChangeAppLifecycleState(AppLifecycleState::inactive);
    testing::drainEvents();
    EXPECT_EQ(runs, 0);
    scheduler.didChangeAppLifecycleState(AppLifecycleState::resumed);
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
}

TEST_F(SyncSchedulerTest, AFailingPassNeverLeavesTheScheduler) {
    SyncScheduler::Options failing = options();
    // Only `run` is replaced in the copied options; this one fails at once and adds nothing to
    // `passes`.
    failing.run = [this] {
        ++runs;
        return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("boom")));
    };
    SyncScheduler scheduler(failing);
    QFuture<void> done = scheduler.requestNow();
    ASSERT_TRUE(waitUntil([&] { return done.isFinished(); }));
    // `waitForFinished` rethrows an exception stored in the future, so this shows that the pass's
    // error was absorbed before it reached the caller.
    EXPECT_NO_THROW(done.waitForFinished());
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace corvane
