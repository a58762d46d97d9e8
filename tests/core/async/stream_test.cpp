/*
 * Checks the streams: values, errors and the end are queued to the subscriber's thread and arrive
 * in order when its event loop runs. A subscription is owned by the listener, and cancelling or
 * destroying it also drops what is still queued for it. The last test covers StreamDeliveryBatch,
 * which holds back the deliveries of several controllers and releases them together in one turn of
 * the loop.
 */
#include "core/async/stream.h"

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using testing::drainEvents;
using testing::waitUntil;

TEST(Stream, DeliversThroughTheEventLoopInOrder) {
    StreamController<int> controller;
    std::vector<int> received;
    // The returned handle has to be kept: letting it go would end the listening at once.
    auto subscription = controller.stream().listen([&](const int& v) { received.push_back(v); });
    controller.add(1);
    controller.add(2);
    EXPECT_TRUE(received.empty()) << "nothing is delivered before the loop runs";
    drainEvents();
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
}

TEST(Stream, DeliversOnTheSubscribersThreadWhateverThreadAdds) {
    StreamController<int> controller;
    std::vector<Qt::HANDLE> threads;
    // The vector needs no lock although another thread adds the values, because the listener runs
    // on the test's own thread.
    auto subscription =
        controller.stream().listen([&](const int&) { threads.push_back(QThread::currentThreadId()); });
    std::unique_ptr<QThread> producer(QThread::create([&] {
        for (int i = 0; i < 50; ++i) {
            controller.add(i);
        }
    }));
    producer->start();
    // Waiting here blocks the test's loop, so all 50 values are queued before the first one is
    // delivered.
    producer->wait();
    ASSERT_TRUE(waitUntil([&] { return threads.size() == 50; }));
    for (Qt::HANDLE thread : threads) {
        EXPECT_EQ(thread, QThread::currentThreadId());
    }
}

TEST(Stream, NothingArrivesAfterTheSubscriptionIsDestroyed) {
    StreamController<int> controller;
    int received = 0;
    {
        auto subscription = controller.stream().listen([&](const int&) { ++received; });
        controller.add(1);  // queued, then dropped with the subscription
    }
    // This value finds no listener, and the first was dropped from the queue, so the count stays
    // at 0.
    controller.add(2);
    drainEvents();
    EXPECT_EQ(received, 0);
    EXPECT_EQ(controller.listenerCount(), 0u);
}

TEST(Stream, CarriesErrorsAndTheEnd) {
    StreamController<int> controller;
    std::string error;
    bool done = false;
    auto subscription = controller.stream().listen([](const int&) {},
                                                   [&](const std::exception_ptr& e) {
                                                       try {
                                                           // The error arrives as an exception pointer;
                                                           // rethrowing it is the way to read its text.
                                                           std::rethrow_exception(e);
                                                       } catch (const std::exception& ex) {
                                                           error = ex.what();
                                                       }
                                                   },
                                                   [&] { done = true; });
    controller.addError(std::make_exception_ptr(std::runtime_error("disk full")));
    controller.close();
    drainEvents();
    EXPECT_EQ(error, "disk full");
    EXPECT_TRUE(done);
}

TEST(Stream, ReplaysTheLatestValueToNewListeners) {
    StreamController<std::string> controller(/*replayLatest=*/true);
    // Both values are added before anyone listens. Only the latest is held for a newcomer, so
    // "first" is lost.
    controller.add("first");
    controller.add("second");
    std::vector<std::string> received;
    auto subscription = controller.stream().listen([&](const std::string& v) { received.push_back(v); });
    drainEvents();
    EXPECT_EQ(received, (std::vector<std::string>{"second"}));
}

TEST(Stream, MapTransformsAndTurnsThrowsIntoErrors) {
    StreamController<int> controller;
    std::vector<std::string> received;
    int errors = 0;
    auto subscription = controller.stream()
                            .map([](const int& v) {
                                // With 2, -1 and 5 the listener gets "4", then one error, then
                                // "10": a throw costs its own value and leaves the stream open.
                                if (v < 0) {
                                    throw std::invalid_argument("negative");
                                }
                                return std::to_string(v * 2);
                            })
                            .listen([&](const std::string& v) { received.push_back(v); },
                                    [&](const std::exception_ptr&) { ++errors; });
    controller.add(2);
    controller.add(-1);
    controller.add(5);
    drainEvents();
    EXPECT_EQ(received, (std::vector<std::string>{"4", "10"}));
    EXPECT_EQ(errors, 1);
    subscription.cancel();
    EXPECT_EQ(controller.listenerCount(), 0u) << "cancelling the mapped stream stops its source";
}

TEST(Stream, AProducerHearsOfTheCancel) {
    std::atomic<bool> stopped = false;
    // The producer function is run with a sink when someone listens, and the function it returns
    // is what a cancel calls.
    Stream<int> stream([&](StreamSink<int> sink) {
        sink.add(1);
        return std::function<void()>([&] { stopped = true; });
    });
    int value = 0;
    auto subscription = stream.listen([&](const int& v) { value = v; });
    drainEvents();
    EXPECT_EQ(value, 1);
    subscription.cancel();
    // Read without draining events, so the producer has to be told before cancel() returns.
    EXPECT_TRUE(stopped);
}

TEST(Stream, AThrowingListenerDoesNotStopLaterValues) {
    StreamController<int> controller;
    std::vector<int> received;
    auto subscription = controller.stream().listen([&](const int& v) {
        // The value is recorded before the throw, which is why 1 is in the result too.
        received.push_back(v);
        if (v == 1) {
            throw std::runtime_error("listener bug");
        }
    });
    controller.add(1);
    controller.add(2);
    drainEvents();
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
}

TEST(Stream, ABatchReachesEveryListenerInOneTurnAndACancelledOneTakesOnlyItsOwn) {
    StreamController<int> first;
    StreamController<int> second;
    StreamController<int> third;
    std::vector<std::string> seen;
    // Lives on the test's thread, so the marker posted to it goes through the same event loop as
    // the deliveries.
    QObject context;
    bool markerPosted = false;
    // The first delivery posts a marker: a later turn of the loop.
    const auto heard = [&](const std::string& name) {
        // The name is copied because the parameter is gone once heard() returns; the rest refers
        // to locals of the test.
        return [&, name](const int& value) {
            seen.push_back(name + std::to_string(value));
            // The exchange returns the old flag, so only the first delivery of a round posts the
            // marker.
            if (!std::exchange(markerPosted, true)) {
                QMetaObject::invokeMethod(
                    &context, [&] { seen.push_back("next turn"); }, Qt::QueuedConnection);
            }
        };
    };
    auto a = first.stream().listen(heard("a"));
    auto b = second.stream().listen(heard("b"));
    auto c = third.stream().listen(heard("c"));
    std::unique_ptr<QThread> producer(QThread::create([&] {
        // The batch closes when the thread's function returns. The marker is posted during a1, yet
        // comes after a2: all four values were handed out in that same turn, in the order they
        // were added across the controllers.
        const StreamDeliveryBatch together;
        first.add(1);
        second.add(1);
        third.add(1);
        first.add(2);
    }));
    producer->start();
    producer->wait();
    drainEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "c1", "a2", "next turn"}));

    // Held until the batch closes; the listener whose receiver was posted to first is cancelled
    // before the delivery, and the others still get theirs.
    seen.clear();
    // Allows the second round a marker of its own, posted by b3 since a3 is not delivered.
    markerPosted = false;
    {
        const StreamDeliveryBatch together;
        first.add(3);
        second.add(3);
        {
            const StreamDeliveryBatch inner;  // joins the open one
            third.add(3);
        }
        // The inner batch has closed by now, but only the end of the outermost one releases
        // anything, so draining finds nothing.
        drainEvents();
        EXPECT_TRUE(seen.empty());
    }
    // The cancel falls between the release and the delivery: a3 is dropped, while b3 and c3 still
    // share one turn.
    a.cancel();
    drainEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"b3", "c3", "next turn"}));
}

}  // namespace
}  // namespace corvane
