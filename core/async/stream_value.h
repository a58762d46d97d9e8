#pragma once

// The value of a stream provider: loading until the stream's first value, then its latest value or
// its latest error. Watchers listen to the holder and hear every new state on the UI thread.
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "core/async/observable.h"
#include "core/async/stream.h"

namespace corvane {

template <typename T>
struct AsyncValue {
    enum class State { loading, data, error };
    State state = State::loading;
    /// The last value delivered, kept through a later error.
    std::optional<T> value{};
    std::exception_ptr error{};

    bool isLoading() const { return state == State::loading; }
    bool hasError() const { return state == State::error; }
    bool hasData() const { return state == State::data; }
};

/// Listens to a stream for as long as it lives; `state()` is its latest state.
template <typename T>
class StreamValue : public Observable<AsyncValue<T>> {
public:
    explicit StreamValue(const Stream<T>& stream) {
        _subscription = stream.listen(
            [this](const T& value) {
                AsyncValue<T> next;
                next.state = AsyncValue<T>::State::data;
                next.value = value;
                this->publish(std::move(next));
            },
            [this](const std::exception_ptr& error) {
                AsyncValue<T> next;
                next.state = AsyncValue<T>::State::error;
                next.value = this->state().value;
                next.error = error;
                this->publish(std::move(next));
            });
    }
    StreamValue(const StreamValue&) = delete;
    StreamValue& operator=(const StreamValue&) = delete;

    /// Made again for a new source (a sync pass, another user), it shows what `previous` showed
    /// until its own stream's first value, so a screen keeps its rows meanwhile.
    void carryOver(const StreamValue& previous) {
        if (this->state().isLoading() && !previous.state().isLoading()) {
            this->publish(previous.state());
        }
    }

private:
    Subscription _subscription;
};

}  // namespace corvane
