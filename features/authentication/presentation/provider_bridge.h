#pragma once

// A start-up seam fed from a subsystem's provider. The start-up's holders must outlive the rebuilds
// of the providers they mirror (the router watches them, and a rebuilt router would start over at
// the launch screen), so the bridge listens to the provider instead of watching it.
#include <functional>
#include <memory>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"

namespace corvane {

/// A holder of `map(state)` of the notifier that `provider` gives, following every state change and
/// every rebuild of the provider until the bridging provider is disposed.
template <typename S, typename N, typename F>
std::shared_ptr<Observable<S>> followProvider(ProviderRef& ref, const Provider<N>& provider, F map) {
    struct Bridge {
        ProviderSubscription provider;
        Subscription state;
    };
    auto bridge = std::make_shared<Bridge>();
    auto holder = std::make_shared<Observable<S>>(map(ref.container().read(provider)->state()));
    std::weak_ptr<Observable<S>> weakHolder = holder;
    std::weak_ptr<Bridge> weakBridge = bridge;
    std::function<void(const std::shared_ptr<N>&)> attach = [weakHolder, weakBridge,
                                                             map](const std::shared_ptr<N>& notifier) {
        auto alive = weakHolder.lock();
        auto link = weakBridge.lock();
        if (!alive || !link || !notifier) {
            return;
        }
        link->state = notifier->listen([weakHolder, map](const auto& next) {
            if (auto target = weakHolder.lock()) {
                target->set(map(next));
            }
        });
        alive->set(map(notifier->state()));
    };
    bridge->provider = ref.container().listen(provider, attach, true);
    ref.onDispose([bridge] {
        bridge->state.cancel();
        bridge->provider.close();
    });
    return holder;
}

}  // namespace corvane
