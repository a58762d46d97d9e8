#pragma once

// A provider's observable value, followed across the provider's rebuilds, for a screen that must
// hear of every new value and of every rebuild.
#include <functional>
#include <memory>
#include <utility>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"

namespace corvane {

template <typename T>
class FollowedValue {
public:
    /// With `ready`, a rebuilt provider's value that is not ready yet (a stream before its first
    /// value) waits behind a ready current one, which stays shown until its successor is ready: a
    /// rebuild does not blink what the screen shows away.
    void follow(ProviderContainer& container, const Provider<T>& provider, std::function<void()> changed,
                std::function<bool(const T&)> ready = {}) {
        _changed = std::move(changed);
        _ready = std::move(ready);
        _provider = container.listen<T>(provider, [this](const std::shared_ptr<T>& value) { offer(value); });
        bind(container.read(provider));
    }
    T* get() const { return _value.get(); }

private:
    void offer(std::shared_ptr<T> value) {
        _successorListening = {};
        _successor.reset();
        if (_ready && _value && _ready(*_value) && !_ready(*value)) {
            _successor = std::move(value);
            _successorListening = _successor->listen([this](const auto&) {
                if (_ready(*_successor)) {
                    _successorListening = {};
                    bind(std::move(_successor));
                    _changed();
                }
            });
            return;
        }
        bind(std::move(value));
        _changed();
    }
    void bind(std::shared_ptr<T> value) {
        _value = std::move(value);
        _listening = _value->listen([this](const auto&) { _changed(); });
    }

    std::function<void()> _changed;
    std::function<bool(const T&)> _ready;
    ProviderSubscription _provider;
    std::shared_ptr<T> _value;
    Subscription _listening;
    std::shared_ptr<T> _successor;
    Subscription _successorListening;
};

}  // namespace corvane
