/*
 * Checks two holders of a current value that tell their listeners of changes. Observable calls
 * them within set() or publish(), while StreamValue takes its values from a stream and so changes
 * only when the event loop runs. Both hand out a Subscription that ends the listening.
 */
#include "core/async/observable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/async/stream_value.h"

namespace corvane {
namespace {

TEST(ObservableTest, SetSkipsAnEqualValueWhilePublishTellsEveryReport) {
    Observable<std::optional<bool>> online(std::nullopt);
    std::vector<std::pair<std::optional<bool>, std::optional<bool>>> heard;
    const Subscription listening =
        online.listen([&](const std::optional<bool>& previous, const std::optional<bool>& next) {
            heard.emplace_back(previous, next);
        });

    // Four calls give three reports: nothing to false, then the equal set is skipped, publish
    // repeats false to false, and the last goes from false to true.
    online.set(false);
    online.set(false);
    online.publish(false);
    online.set(true);

    const std::vector<std::pair<std::optional<bool>, std::optional<bool>>> expected{
        {std::nullopt, false}, {false, false}, {false, true}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(online.state(), true);
}

TEST(ObservableTest, ListenersMayStopOrStartListeningWhileTheyAreTold) {
    Observable<int> value(0);
    std::vector<std::string> heard;
    // The handles are declared before the listeners because the first listener cancels one and
    // fills another while it is being told.
    Subscription first;
    Subscription second;
    Subscription late;
    first = value.listen([&](const int& next) {
        heard.push_back("first " + std::to_string(next));
        second.cancel();  // the second is not told of this change any more
        if (!late.active()) {
            late = value.listen([&](const int& later) { heard.push_back("late " + std::to_string(later)); });
        }
    });
    second = value.listen([&](const int& next) { heard.push_back("second " + std::to_string(next)); });

    // At 1 the first listener cancels the second before its turn and adds the late one, which does
    // not hear of 1. At 2 the late one is already active, so no further listener is added and both
    // are told in order.
    value.set(1);
    value.set(2);

    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
    EXPECT_EQ(value.listenerCount(), 2u);
    late.cancel();
    first.cancel();
    EXPECT_EQ(value.listenerCount(), 0u);
}

TEST(ObservableTest, ASubscriptionMayOutliveItsValue) {
    Subscription listening;
    {
        Observable<int> value(0);
        listening = value.listen([](const int&) {});
    }
    listening.cancel();  // must not touch the destroyed value
    EXPECT_FALSE(listening.active());
}

TEST(StreamValueTest, KeepsTheLastValueThroughAnError) {
    StreamController<int> source;
    StreamValue<int> value(source.stream());
    EXPECT_TRUE(value.state().isLoading());

    std::vector<AsyncValue<int>::State> heard;
    const Subscription listening =
        value.listen([&](const AsyncValue<int>& next) { heard.push_back(next.state); });
    // None of these three events has arrived before processEvents() below.
    source.add(3);
    source.add(3);  // values of a stream are each news
    source.addError(std::make_exception_ptr(std::runtime_error("gone")));
    QCoreApplication::processEvents();

    using State = AsyncValue<int>::State;
    EXPECT_EQ(heard, (std::vector<State>{State::data, State::data, State::error}));
    EXPECT_TRUE(value.state().hasError());
    // The error and the last value stand side by side, so a reader can go on showing 3.
    EXPECT_EQ(value.state().value, 3);
}

}  // namespace
}  // namespace corvane
