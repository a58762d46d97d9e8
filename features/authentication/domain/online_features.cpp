/*
 * Pure checks over a session state and a connectivity report that decide whether backend features
 * may run and which message key explains a refusal.
 */
#include "features/authentication/domain/online_features.h"

#include <algorithm>

namespace corvane {

bool OnlineFeatureRules::available(std::optional<bool> online, const SessionState& session) {
    return online.value_or(true) && session.signedIn() && !session.localMode() && session.cloudSession();
}

std::string OnlineFeatureRules::unavailableMessageKey(const SessionState& session) {
    // Tested before `signedIn()` because the local user counts as signed in too and would
    // otherwise get "onlineRequiredMessage".
    if (session.localMode()) {
        return "onlineSignInCloud";
    }
    if (session.signedIn()) {
        return "onlineRequiredMessage";
    }
    return "onlineSignInRequired";
}

bool OnlineFeatureRules::isOnline(const std::vector<std::string>& connectionKinds) {
    return std::any_of(connectionKinds.begin(), connectionKinds.end(),
                       [](const std::string& kind) { return kind != "none"; });
}

}  // namespace corvane
