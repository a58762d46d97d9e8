/*
 * Checks that scheduled bakes are debounced, run on worker threads and hand their result back on
 * the UI thread, and that only the newest request is delivered. The tests drive the Qt event loop
 * through wait helpers, because timers and queued deliveries need it running. `BakeWorkerCounts`
 * is shared with the worker runner, so a test can tell how many workers started and how many
 * overlapped.
 */
#include "features/tactics/data/bake/qt_bake_service.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

#include "tests/features/tactics/domain/simulation/bake_scenarios.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

using scenarios::DocumentBuilder;

TacticDocument small(const std::string& id) {
    DocumentBuilder b(id, "football", 68, 105);
    b.player("p", "own", {0.3, 0.3}).phase("f").run("r", "p", 1, {0.3, 0.4});
    return b.build();
}

TEST(QtBakeService, DebouncedBakeRunsOnAWorkerAndDeliversOnTheUiThread) {
    auto counts = std::make_shared<BakeWorkerCounts>();
    auto service = makeQtBakeService(counts);
    std::vector<BakeResultPtr> delivered;
    QThread* deliveredOn = nullptr;
    QElapsedTimer clock;
    clock.start();
    qint64 deliveredAt = 0;
    const auto record = [&](const BakeResultPtr& result) {
        delivered.push_back(result);
        deliveredOn = QThread::currentThread();
        deliveredAt = clock.elapsed();
    };
    service->schedule(small("a"), record);
    // The second request comes after at least 50 ms, while the first is still waiting in the
    // debounce, so it replaces the first and `a` is never baked.
    testing::waitUntil([&] { return clock.elapsed() >= 50; });
    service->schedule(small("b"), record);
    ASSERT_TRUE(testing::waitUntil([&] { return !delivered.empty(); }));
    // Keep the loop running after the first delivery, so that a second one would be counted below.
    testing::runEventsFor(200);
    ASSERT_EQ(delivered.size(), 1U);
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
    // `b` is scheduled at 50 ms at the earliest, so 130 means it waited about 80 ms of its own,
    // not just the rest of the wait for `a`.
    EXPECT_GE(deliveredAt, 130);
    EXPECT_EQ(counts->started.load(), 1);
    const auto expected = BakeResultJson::fromJson(TacticBakeService::bakeMap(small("b").toJson()));
    EXPECT_EQ(*delivered[0], *expected);

    // runNow answers the baked document from the cache.
    QFuture<BakeResultPtr> again = runNowFuture(*service, small("b"));
    // No events have run since the call, so a finished future means no worker was waited for; the
    // next line compares the pointers, not the contents.
    EXPECT_TRUE(again.isFinished());
    EXPECT_EQ(again.result(), delivered[0]);
}

TEST(QtBakeService, OnlyTheLatestOfOverlappingBakesIsDelivered) {
    auto counts = std::make_shared<BakeWorkerCounts>();
    // The first worker waits until the test lets it go, so the second request overtakes it.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto first = std::make_shared<std::atomic<bool>>(true);
    BakeWorkerRunner threads = qtWorkerRunner(counts);
    TacticBakeService service(std::make_unique<QtBakeTimer>(), std::make_shared<QtUiExecutor>(),
                              [threads, release, first](std::function<void()> work) {
                                  // `exchange` hands out true once, so the first piece of work is
                                  // held and later ones pass straight through.
                                  const bool held = first->exchange(false);
                                  threads([release, held, work = std::move(work)] {
                                      while (held && !release->load()) {
                                          QThread::msleep(1);
                                      }
                                      work();
                                  });
                              });
    std::vector<std::string> delivered;
    const TacticDocument slow = small("slow");
    const TacticDocument quick = small("quick");
    service.schedule(slow, [&](const BakeResultPtr&) { delivered.push_back("slow"); });
    // The first bake must have left the debounce before the second is scheduled; otherwise it
    // would be replaced there and the two would not overlap.
    ASSERT_TRUE(testing::waitUntil([&] { return counts->started.load() == 1; }));
    service.schedule(quick, [&](const BakeResultPtr&) { delivered.push_back("quick"); });
    ASSERT_TRUE(testing::waitUntil([&] { return !delivered.empty(); }));
    EXPECT_EQ(counts->peak.load(), 2);
    release->store(true);
    // The overtaken bake still lands in the cache; waiting for that proves it finished before the
    // delivery list is checked.
    ASSERT_TRUE(testing::waitUntil([&] { return service.cache().contains(TacticBakeService::hashOf(slow)); }));
    testing::drainEvents();
    EXPECT_EQ(delivered, (std::vector<std::string>{"quick"}));
    EXPECT_EQ(counts->started.load(), 2);
    ASSERT_TRUE(testing::waitUntil([&] { return counts->running.load() == 0; }));
}

TEST(QtBakeService, RunNowFailsWithTheBakesError) {
    auto service = makeQtBakeService();
    TacticDocument broken = small("broken");
    // A ball action without its fields does not read back.
    class Broken final : public Intent {
    public:
        Broken() : Intent("x", "p", 0) {}
        OrderedJson toJson() const override { return {{"type", "ballAction"}, {"id", "x"}}; }
        bool equals(const Intent&) const override { return false; }
    };
    broken.phases[0].intents.push_back(std::make_shared<Broken>());
    QFuture<BakeResultPtr> future = runNowFuture(*service, broken);
    ASSERT_TRUE(testing::waitUntil([&] { return future.isFinished(); }));
    EXPECT_THROW(future.result(), std::runtime_error);
    // A failed bake leaves no cache entry.
    EXPECT_EQ(service->cache().size(), 0U);
}

}  // namespace
}  // namespace corvane::tactics
