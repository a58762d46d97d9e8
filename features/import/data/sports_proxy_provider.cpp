/*
 * Builds the proxy client from the backend client, the key store and the connection state, and
 * hands out a null pointer without a backend or a known connection. Replaced inputs are noticed
 * through the watches; a change of the connection value arrives through a listener that
 * invalidates the provider. That subscription belongs to one build and is cancelled on its
 * disposal.
 */
#include "features/import/data/sports_proxy_provider.h"

#include "core/backend/backend_client.h"
#include "features/authentication/data/connectivity.h"
#include "features/import/data/sports_api_key_store.h"

namespace corvane::import {

namespace {

// Sports data is fetched only on a known connection: a value still loading counts as offline.
bool countsAsOnline(const std::optional<bool>& online) {
    return online.value_or(false);
}

}  // namespace

const Provider<std::shared_ptr<SportsProxyClient>> sportsProxyClientProvider(
    "sportsProxyClientProvider", [](ProviderRef& ref) {
        const std::shared_ptr<BackendClient> backend = *ref.watch(supabaseClientProvider);
        const std::shared_ptr<SportsApiKeyStore> store = ref.watch(sportsApiKeyStoreProvider);
        const std::shared_ptr<OnlineNotifier> online = ref.watch(isOnlineProvider);
        ProviderContainer* container = &ref.container();
        auto subscription = std::make_shared<Subscription>(
            online->listen([container](const std::optional<bool>& previous, const std::optional<bool>& next) {
                // Both values pass through the same rule, so a step from unknown to offline (false
                // to false) rebuilds nothing, while one from unknown to online does.
                if (countsAsOnline(previous) != countsAsOnline(next)) {
                    container->invalidate(sportsProxyClientProvider);
                }
            }));
        ref.onDispose([subscription] { subscription->cancel(); });
        if (!backend || !countsAsOnline(online->state())) {
            return std::shared_ptr<SportsProxyClient>();
        }
        return std::make_shared<SportsProxyClient>(
            SportsProxyClient::Options{SportsProxyClient::invokeThrough(backend), [store] {
                                           return store->hasKey();
                                       }});
    });

}  // namespace corvane::import
