#pragma once

// The listeners of a small state holder: told synchronously, in order of listening, each time the
// state changes; a listening ends when its subscription is destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "core/async/stream.h"

namespace corvane {

template <typename T>
class StateListeners {
public:
    Subscription listen(std::function<void(const T&)> listener) {
        const std::uint64_t id = _shared->nextId++;
        _shared->listeners.emplace(id, std::move(listener));
        return Subscription([weak = std::weak_ptr<Shared>(_shared), id] {
            if (auto shared = weak.lock()) {
                shared->listeners.erase(id);
            }
        });
    }

    void notify(const T& value) const {
        // A copy, so that a listener may stop listening (or start) while it is told.
        const auto listeners = _shared->listeners;
        for (const auto& [id, listener] : listeners) {
            if (_shared->listeners.count(id)) {
                listener(value);
            }
        }
    }

private:
    struct Shared {
        std::map<std::uint64_t, std::function<void(const T&)>> listeners;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace corvane
