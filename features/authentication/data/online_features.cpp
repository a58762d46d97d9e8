#include "features/authentication/data/online_features.h"

#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/session_provider.h"

namespace corvane {

bool OnlineFeatures::available(ProviderContainer& container) {
    return OnlineFeatureRules::available(container.read(isOnlineProvider)->state(),
                                         container.read(sessionProvider)->state());
}

bool OnlineFeatures::ensureAvailable(ProviderContainer& container, bool mounted,
                                     const std::function<void(const std::string&)>& showSnackbar) {
    if (available(container)) {
        return true;
    }
    if (mounted && showSnackbar) {
        showSnackbar(OnlineFeatureRules::unavailableMessageKey(container.read(sessionProvider)->state()));
    }
    return false;
}

}  // namespace corvane
