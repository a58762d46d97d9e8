#pragma once

// A value that changes over the run, with listeners told synchronously, in order of listening, each
// time it changes. Whoever needs a change handled later posts it to the event loop itself. Touched
// only on one thread (the UI thread for everything the screens read).
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/async/stream.h"

namespace corvane {

template <typename T>
class Observable {
public:
    /// Hears the value before and after each change.
    using Listener = std::function<void(const T& previous, const T& next)>;

    explicit Observable(T initial = T{}) : _shared(std::make_shared<Shared>()) {
        _shared->state = std::move(initial);
    }

    const T& state() const { return _shared->state; }

    /// Stores `next`; listeners hear of it only when it differs from the current value.
    void set(T next) requires std::equality_comparable<T> {
        if (!(next == _shared->state)) {
            publish(std::move(next));
        }
    }

    /// Stores `next` and tells every listener, even when it equals the current value: for values
    /// whose every report is news, and for values that cannot be compared.
    void publish(T next) {
        const T previous = std::exchange(_shared->state, std::move(next));
        // A listener may stop listening (or start) while it runs: tell a copy of the list.
        const auto listeners = _shared->listeners;
        for (const auto& [id, listener] : listeners) {
            if (_shared->listeners.count(id) != 0) {
                listener(previous, _shared->state);
            }
        }
    }

    /// Hears every change until the subscription ends. The listener takes the next value, or the
    /// previous and the next one.
    template <typename F>
    [[nodiscard]] Subscription listen(F listener) {
        if constexpr (std::is_invocable_v<F&, const T&, const T&>) {
            return add(Listener(std::move(listener)));
        } else {
            static_assert(std::is_invocable_v<F&, const T&>, "a listener takes (next) or (previous, next)");
            return add([listener = std::move(listener)](const T&, const T& next) mutable { listener(next); });
        }
    }

    std::size_t listenerCount() const { return _shared->listeners.size(); }

private:
    struct Shared {
        T state;
        std::map<std::uint64_t, Listener> listeners;
        std::uint64_t nextId = 1;
    };

    Subscription add(Listener listener) {
        const std::uint64_t id = _shared->nextId++;
        _shared->listeners.emplace(id, std::move(listener));
        return Subscription([weak = std::weak_ptr<Shared>(_shared), id] {
            if (auto shared = weak.lock()) {
                shared->listeners.erase(id);
            }
        });
    }

    std::shared_ptr<Shared> _shared;
};

}  // namespace corvane
