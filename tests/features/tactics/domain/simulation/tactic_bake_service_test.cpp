/*
 * Drives the bake service and its cache without real time or threads. A scheduled document waits
 * on a FakeTimer, its work then lands in a worker queue, and the finished work hands its result
 * over through a UI queue. Nothing moves along that path until a test advances the clock, runs a
 * worker or drains the UI, so the order and overlap of bakes are exact. The cache tests at the end
 * check eviction and the default bounds.
 */
#include "features/tactics/domain/simulation/tactic_bake_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>

#include "core/crypto/sha256.h"
#include "core/json/json_read.h"
#include "tests/features/tactics/domain/simulation/bake_scenarios.h"

namespace corvane::tactics {
namespace {

using scenarios::DocumentBuilder;

/// A hand-driven clock with one-shot timers.
class FakeClock {
public:
    int now = 0;
    std::map<int, std::pair<int, std::function<void()>>> timers;  // id -> (due, shot)
    int nextId = 0;

    // Keeps firing the earliest timer due up to and including the target time, so a timer armed by
    // a shot still fires in this call if it falls within the window. Timers due at the same moment
    // fire in id order, because only a strictly earlier one replaces the candidate.
    void advance(int ms) {
        const int until = now + ms;
        while (true) {
            auto due = timers.end();
            for (auto it = timers.begin(); it != timers.end(); ++it) {
                if (it->second.first <= until && (due == timers.end() || it->second.first < due->second.first)) {
                    due = it;
                }
            }
            if (due == timers.end()) {
                break;
            }
            // Time stands at the due moment while the shot runs. With a timer due at 80,
            // advance(200) lets the shot see 80, and an 80 ms timer started there is due at 160,
            // not 280.
            now = due->second.first;
            std::function<void()> shot = std::move(due->second.second);
            // The entry leaves the map first, since the shot may start or cancel timers and so
            // change the map.
            timers.erase(due);
            shot();
        }
        now = until;
    }
};

class FakeTimer : public BakeTimer {
public:
    explicit FakeTimer(FakeClock& clock) : _clock(clock) {}
    void start(int ms, std::function<void()> fire) override {
        cancel();
        _id = ++_clock.nextId;
        _clock.timers[_id] = {_clock.now + ms, [this, fire = std::move(fire)] {
                                  // Cleared before fire runs, so isActive is already false inside
                                  // the callback and a start made there keeps its new id.
                                  _id = 0;
                                  fire();
                              }};
    }
    void cancel() override {
        // Ids begin at 1, so with no timer running this erases id 0, which matches nothing.
        _clock.timers.erase(_id);
        _id = 0;
    }
    bool isActive() const override { return _id != 0; }

private:
    FakeClock& _clock;
    int _id = 0;
};

/// UI tasks wait here until the test runs them.
class QueuedUi : public UiExecutor {
public:
    void post(std::function<void()> task) override { tasks.push_back(std::move(task)); }
    // Each task leaves the queue before it runs, so a task may post more, and those run in the
    // same drain.
    void drain() {
        while (!tasks.empty()) {
            auto task = std::move(tasks.front());
            tasks.pop_front();
            task();
        }
    }
    std::deque<std::function<void()>> tasks;
};

struct Fixture {
    // Declared before the service, whose timer holds a reference to it. Members are destroyed in
    // reverse order, so the service goes first.
    FakeClock clock;
    std::shared_ptr<QueuedUi> ui = std::make_shared<QueuedUi>();
    /// Workers wait here until the test lets them run, so their order and overlap are the test's.
    std::deque<std::function<void()>> workers;
    int started = 0;
    std::vector<std::exception_ptr> errors;
    std::vector<std::pair<int, BakeResultPtr>> delivered;
    TacticBakeService service{std::make_unique<FakeTimer>(clock), ui,
                              [this](std::function<void()> work) {
                                  ++started;
                                  workers.push_back(std::move(work));
                              },
                              [this](std::exception_ptr error) { errors.push_back(error); }};

    // The tag shows which schedule call was answered, which the result alone cannot tell when one
    // document is scheduled twice.
    TacticBakeService::ResultCallback record(int tag) {
        return [this, tag](const BakeResultPtr& result) { delivered.emplace_back(tag, result); };
    }
    /// Runs the oldest waiting worker and hands its result to the UI thread.
    void finishOldest() {
        auto work = std::move(workers.front());
        workers.pop_front();
        work();
        ui->drain();
    }
    void finishNewest() {
        auto work = std::move(workers.back());
        workers.pop_back();
        work();
        ui->drain();
    }
};

// The id is part of the hashed JSON, so another id alone gives another cache key, while equal
// arguments give equal keys.
TacticDocument documentNamed(const std::string& id, double x = 0.3) {
    DocumentBuilder b(id, "football", 68, 105);
    b.player("p", "own", {x, 0.3}).phase("f").run("r", "p", 1, {x, 0.35});
    return b.build();
}

/// An intent whose JSON does not read back: a movement without its style.
class BrokenIntent final : public Intent {
public:
    BrokenIntent() : Intent("broken", "p", 0) {}
    OrderedJson toJson() const override { return {{"type", "movement"}, {"id", "broken"}, {"actorId", "p"}}; }
    bool equals(const Intent& other) const override { return dynamic_cast<const BrokenIntent*>(&other) != nullptr; }
};

TEST(TacticBakeService, SchedulesWithin80MsStartOneBakeForTheLastDocument) {
    Fixture f;
    // The first timer would fire at 80. The second schedule, at 50, moves the bake to 130, so at
    // 129 nothing has started and one more millisecond starts a single worker.
    f.service.schedule(documentNamed("a"), f.record(1));
    f.clock.advance(50);
    f.service.schedule(documentNamed("b"), f.record(2));
    f.clock.advance(79);
    EXPECT_EQ(f.started, 0);
    EXPECT_TRUE(f.service.hasPendingTimer());
    f.clock.advance(1);
    EXPECT_EQ(f.started, 1);
    EXPECT_EQ(f.service.latestKey(), TacticBakeService::hashOf(documentNamed("b")));
    f.finishOldest();
    ASSERT_EQ(f.delivered.size(), 1U);
    EXPECT_EQ(f.delivered[0].first, 2);
    EXPECT_GT(f.delivered[0].second->timeline.samples.size(), 1U);
    EXPECT_TRUE(f.service.cache().contains(TacticBakeService::hashOf(documentNamed("b"))));
}

TEST(TacticBakeService, BakedDocumentIsAnsweredFromTheCacheWithoutAWorker) {
    Fixture f;
    f.service.schedule(documentNamed("a"), f.record(1));
    f.clock.advance(80);
    f.finishOldest();
    f.service.schedule(documentNamed("a"), f.record(2));
    // A cached document still waits out the 80 ms; the cache saves the worker, not the delay.
    f.clock.advance(79);
    EXPECT_EQ(f.delivered.size(), 1U);
    f.clock.advance(1);
    EXPECT_EQ(f.started, 1);
    // Nothing was drained since the timer fired: a cached answer is delivered from the timer's
    // shot itself, not through the UI queue.
    ASSERT_EQ(f.delivered.size(), 2U);
    EXPECT_EQ(f.delivered[1].second, f.delivered[0].second);  // the very same shared result

    bool answered = false;
    f.service.runNow(documentNamed("a"), [&](BakeOutcome outcome) {
        answered = true;
        EXPECT_EQ(outcome.result, f.delivered[0].second);
    });
    EXPECT_TRUE(answered);  // at once, no worker
    EXPECT_EQ(f.started, 1);
}

TEST(TacticBakeService, StaleResultIsCachedButNotDelivered) {
    Fixture f;
    f.service.schedule(documentNamed("a"), f.record(1));
    f.clock.advance(80);
    f.service.schedule(documentNamed("b"), f.record(2));
    f.clock.advance(80);
    ASSERT_EQ(f.started, 2);
    // B's arrival delivers tag 2. When A arrives the latest key is B's, so tag 1 is never called,
    // yet the bake is kept and tag 3 below needs no third worker.
    f.finishNewest();  // B first
    f.finishOldest();  // then the slow A
    ASSERT_EQ(f.delivered.size(), 1U);
    EXPECT_EQ(f.delivered[0].first, 2);
    EXPECT_TRUE(f.service.cache().contains(TacticBakeService::hashOf(documentNamed("a"))));

    f.service.schedule(documentNamed("a"), f.record(3));
    f.clock.advance(80);
    EXPECT_EQ(f.started, 2);
    ASSERT_EQ(f.delivered.size(), 2U);
    EXPECT_EQ(f.delivered[1].first, 3);
}

TEST(TacticBakeService, SameDocumentTwiceWhileTheFirstBakeRunsDeliversTwiceEqualResults) {
    Fixture f;
    f.service.schedule(documentNamed("a"), f.record(1));
    f.clock.advance(80);
    f.service.schedule(documentNamed("a"), f.record(2));
    f.clock.advance(80);
    // The first bake has not finished, so the cache cannot answer the second schedule and another
    // worker starts. Both results are delivered because the first one's key is still the latest
    // when it arrives.
    EXPECT_EQ(f.started, 2);
    f.finishOldest();
    f.finishOldest();
    ASSERT_EQ(f.delivered.size(), 2U);
    EXPECT_EQ(*f.delivered[0].second, *f.delivered[1].second);
}

TEST(TacticBakeService, CachedAnswerWhileAnOlderBakeRunsKeepsTheOlderUndelivered) {
    Fixture f;
    f.service.schedule(documentNamed("a"), f.record(1));
    f.clock.advance(80);
    f.finishOldest();
    f.service.schedule(documentNamed("b"), f.record(2));
    f.clock.advance(80);
    f.service.schedule(documentNamed("a"), f.record(3));
    f.clock.advance(80);
    // Tags 1 and 3. Answering A from the cache also makes A the latest key, which is why B's bake
    // is stored but not delivered.
    ASSERT_EQ(f.delivered.size(), 2U);
    EXPECT_EQ(f.delivered[1].first, 3);
    f.finishOldest();  // B arrives late
    EXPECT_EQ(f.delivered.size(), 2U);
    EXPECT_TRUE(f.service.cache().contains(TacticBakeService::hashOf(documentNamed("b"))));
}

TEST(TacticBakeService, FailedBakeDeliversAndCachesNothingAndIsRetried) {
    Fixture f;
    TacticDocument broken = documentNamed("bad");
    broken.phases[0].intents.push_back(std::make_shared<BrokenIntent>());
    f.service.schedule(broken, f.record(1));
    f.clock.advance(80);
    f.finishOldest();
    EXPECT_TRUE(f.delivered.empty());
    EXPECT_EQ(f.errors.size(), 1U);
    EXPECT_EQ(f.service.cache().size(), 0U);
    // A failed bake's key stays the latest, but with no cache entry under it the next schedule
    // must start a worker again.
    EXPECT_EQ(f.service.latestKey(), TacticBakeService::hashOf(broken));

    f.service.schedule(broken, f.record(2));
    f.clock.advance(80);
    EXPECT_EQ(f.started, 2);

    std::exception_ptr runNowError;
    f.service.runNow(broken, [&](BakeOutcome outcome) { runNowError = outcome.error; });
    // Two workers wait now, the retry from above and the one runNow queued. The newest is
    // runNow's, and its failure comes back in outcome.error.
    f.finishNewest();
    EXPECT_TRUE(runNowError);
}

TEST(TacticBakeService, DisposeCancelsThePendingBakeButNotARunningOne) {
    Fixture f;
    f.service.schedule(documentNamed("a"), f.record(1));
    f.clock.advance(80);
    f.service.schedule(documentNamed("b"), f.record(2));
    f.service.dispose();
    f.clock.advance(500);
    // B was still counting down, so it never starts. A remains the newest bake, and its result is
    // delivered even after dispose.
    EXPECT_EQ(f.started, 1);
    f.finishOldest();
    EXPECT_EQ(f.delivered.size(), 1U);
}

TEST(TacticBakeService, ResultArrivingAfterTheServiceIsGoneIsDropped) {
    // No Fixture here, because the service has to end before its worker runs. The clock, UI queue
    // and workers sit outside the inner block to outlive it.
    auto ui = std::make_shared<QueuedUi>();
    FakeClock clock;
    std::deque<std::function<void()>> workers;
    int delivered = 0;
    {
        TacticBakeService service(std::make_unique<FakeTimer>(clock), ui,
                                  [&](std::function<void()> work) { workers.push_back(std::move(work)); });
        service.schedule(documentNamed("a"), [&](const BakeResultPtr&) { ++delivered; });
        clock.advance(80);
    }
    workers.front()();
    ui->drain();
    EXPECT_EQ(delivered, 0);
}

TEST(TacticBakeService, KeyIsTheDigestOfEngineAndDocument) {
    const TacticDocument a = documentNamed("a");
    // Pins the hashed text exactly, key order included. The engine name is part of it, so a change
    // of engine gives every document a new key and older bakes are no longer found.
    const std::string text = R"({"engine":"sport-motion-2.5","document":)" + json::compact(a.toJson()) + "}";
    EXPECT_EQ(TacticBakeService::hashOf(a), crypto::sha256Hex(text));
    EXPECT_EQ(TacticBakeService::hashOf(a).size(), 64U);
    EXPECT_EQ(TacticBakeService::hashOf(a), TacticBakeService::hashOf(documentNamed("a")));
    EXPECT_NE(TacticBakeService::hashOf(a), TacticBakeService::hashOf(documentNamed("a2")));
}

TEST(TacticBakeService, BakeMapReadsBakesAndWritesTheResult) {
    const OrderedJson result = TacticBakeService::bakeMap(documentNamed("a").toJson());
    const auto read = BakeResultJson::fromJson(result);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->timeline.engineProfile, "sport-motion-2.5");
    // The worker's shared result is the same value as the JSON road gives.
    EXPECT_EQ(TacticBakeService::bakeDocumentJson(documentNamed("a").toJson()), *read);
    // An unreadable document is reported by an exception, not by an empty result.
    EXPECT_THROW(TacticBakeService::bakeMap(OrderedJson{{"id", "x"}}), std::runtime_error);
}

TEST(BakeCache, EvictsTheLeastRecentlyUsedBeyondEitherBound) {
    const auto result = [](int samples) {
        auto r = std::make_shared<BakeResult>();
        r->timeline.samples.resize(static_cast<std::size_t>(samples));
        return BakeResultPtr(std::move(r));
    };
    // The byte bound of 1 GiB is out of reach, so only the limit of three entries evicts. After
    // the find, the order from oldest is b, c, a, and putting d drops b.
    BakeCache byCount({3, std::size_t{1} << 30});
    byCount.put("a", result(1));
    byCount.put("b", result(1));
    byCount.put("c", result(1));
    ASSERT_TRUE(byCount.find("a"));  // a becomes the most recent
    byCount.put("d", result(1));
    EXPECT_EQ(byCount.size(), 3U);
    EXPECT_FALSE(byCount.contains("b"));
    EXPECT_TRUE(byCount.contains("a"));
    byCount.put("a", result(2));  // replacing keeps one entry
    EXPECT_EQ(byCount.size(), 3U);

    // Room for two and a half results of 100 samples: the third put exceeds it and drops a, the
    // oldest, although 100 entries are allowed.
    const std::size_t one = approximateBytes(*result(100));
    BakeCache byBytes({100, one * 2 + one / 2});
    byBytes.put("a", result(100));
    byBytes.put("b", result(100));
    byBytes.put("c", result(100));
    EXPECT_EQ(byBytes.size(), 2U);
    EXPECT_FALSE(byBytes.contains("a"));
    EXPECT_LE(byBytes.bytes(), byBytes.limits().maxBytes);
    // A result larger than the whole bound is still kept, alone.
    byBytes.put("huge", result(1000));
    EXPECT_EQ(byBytes.size(), 1U);
    EXPECT_TRUE(byBytes.contains("huge"));
}

TEST(BakeCache, DefaultBoundKeepsRecentStatesOfALargeTactic) {
    // Undo and redo walk back over recent states: the default keeps dozens of them.
    BakeCache cache;
    EXPECT_GE(cache.limits().maxEntries, 32U);
    const auto large =
        std::make_shared<const BakeResult>(TacticBakeService::bakeDocumentJson(scenarios::largeFootball().toJson()));
    // Integer division counts whole results, so at least twelve of this size must fit.
    EXPECT_GE(cache.limits().maxBytes / approximateBytes(*large), 12U);
}

}  // namespace
}  // namespace corvane::tactics
