#pragma once

// The online-features condition over the container's facts: the latest connectivity value and the
// session state.
#include <functional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/providers/provider_container.h"
#include "features/authentication/domain/online_features.h"

namespace corvane {

namespace OnlineFeatures {

/// The condition now, read once.
bool available(ProviderContainer& container);
/// The condition now, with the view subscribed to every fact: `rebuild` runs whenever the
/// session or the connectivity changes, for as long as the view keeps `subscriptions`.
bool watch(ProviderContainer& container, std::vector<Subscription>& subscriptions,
           const std::function<void()>& rebuild);
/// The condition before a cloud action. When it fails and the view is still `mounted`,
/// `showSnackbar` receives the catalog key of the reason; an unmounted view gets false silently.
bool ensureAvailable(ProviderContainer& container, bool mounted,
                     const std::function<void(const std::string& messageKey)>& showSnackbar);

}  // namespace OnlineFeatures

}  // namespace corvane
