#pragma once

// A value that changes over the run, with listeners that hear each change at once (previous and next
// value). The state holders of the shell (launch progress, hydration readiness, the session facts)
// are these; whoever needs a change handled later posts it to the event loop itself.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "core/async/stream.h"

namespace corvane {

template <typename T>
class StateHolder {
public:
    using Listener = std::function<void(const T& previous, const T& next)>;

    explicit StateHolder(T initial = T{}) : _shared(std::make_shared<Shared>()) { _shared->state = std::move(initial); }

    const T& state() const { return _shared->state; }

    /// Stores `next`; listeners hear of it when it differs from the current value.
    void set(T next) {
        if (next == _shared->state) {
            return;
        }
        T previous = std::exchange(_shared->state, std::move(next));
        // A listener may unsubscribe (or subscribe) while it runs: notify a copy.
        auto listeners = _shared->listeners;
        for (const auto& [id, listener] : listeners) {
            if (_shared->listeners.count(id) != 0) {
                listener(previous, _shared->state);
            }
        }
    }

    /// Hears every change until the subscription ends.
    [[nodiscard]] Subscription listen(Listener listener) {
        const std::uint64_t id = _shared->nextId++;
        _shared->listeners.emplace(id, std::move(listener));
        std::weak_ptr<Shared> weak = _shared;
        return Subscription([weak, id] {
            if (auto shared = weak.lock()) {
                shared->listeners.erase(id);
            }
        });
    }

    std::size_t listenerCount() const { return _shared->listeners.size(); }

private:
    struct Shared {
        T state;
        std::map<std::uint64_t, Listener> listeners;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<Shared> _shared;
};

}  // namespace corvane
