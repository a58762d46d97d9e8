#pragma once

// A provider's observable value, followed across the provider's rebuilds, for a screen that must
// hear of every new value and of every rebuild. A rebuilt stream's value starts with what the one
// it replaces showed (the container carries it over), so following it never blinks a screen empty.
#include <functional>
#include <memory>
#include <utility>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"

namespace corvane {

template <typename T>
class FollowedValue {
public:
    void follow(ProviderContainer& container, const Provider<T>& provider, std::function<void()> changed) {
        _changed = std::move(changed);
        _provider = container.listen<T>(provider, [this](const std::shared_ptr<T>& value) {
            bind(value);
            _changed();
        });
        bind(container.read(provider));
    }
    T* get() const { return _value.get(); }

private:
    void bind(std::shared_ptr<T> value) {
        _value = std::move(value);
        _listening = _value->listen([this](const auto&) { _changed(); });
    }

    std::function<void()> _changed;
    ProviderSubscription _provider;
    std::shared_ptr<T> _value;
    Subscription _listening;
};

}  // namespace corvane
