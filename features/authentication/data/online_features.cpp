/*
 * Joins the session state and the latest connectivity value into one yes or no for the cloud
 * features. The rule itself lies in `OnlineFeatureRules`; these functions read the facts from the
 * container.
 */
#include "features/authentication/data/online_features.h"

#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/session_provider.h"

namespace corvane {

bool OnlineFeatures::available(ProviderContainer& container) {
    return OnlineFeatureRules::available(container.read(isOnlineProvider)->state(),
                                         container.read(sessionProvider)->state());
}

// Appends two subscriptions and clears none, so a view that calls this again with the same vector
// must empty it first, or `rebuild` runs twice per change.
bool OnlineFeatures::watch(ProviderContainer& container, std::vector<Subscription>& subscriptions,
                           const std::function<void()>& rebuild) {
    subscriptions.push_back(container.read(sessionProvider)->listen([rebuild](const SessionState&) { rebuild(); }));
    subscriptions.push_back(container.read(isOnlineProvider)->listen([rebuild](const std::optional<bool>&) { rebuild(); }));
    return available(container);
}

bool OnlineFeatures::ensureAvailable(ProviderContainer& container, bool mounted,
                                     const std::function<void(const std::string&)>& showSnackbar) {
    if (available(container)) {
        return true;
    }
    if (mounted && showSnackbar) {
        // The reason is chosen from the session state alone.
        showSnackbar(OnlineFeatureRules::unavailableMessageKey(container.read(sessionProvider)->state()));
    }
    return false;
}

}  // namespace corvane
