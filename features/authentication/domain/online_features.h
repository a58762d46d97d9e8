#pragma once

// The one condition for features that need the backend at the moment of use: online, signed in,
// not in local mode, with a cloud session.
#include <optional>
#include <string>
#include <vector>

#include "features/authentication/domain/session_state.h"

namespace corvane {

namespace OnlineFeatureRules {

/// `online` is the latest connectivity value; none delivered yet counts as online.
bool available(std::optional<bool> online, const SessionState& session);
/// The catalog key of the message that says why cloud features are unavailable: local mode
/// first, then a signed-in user (offline or without a cloud session), else nobody signed in.
std::string unavailableMessageKey(const SessionState& session);
/// A connectivity report (a list of connection kinds) is online when any kind is other than
/// "none"; an empty report is offline.
bool isOnline(const std::vector<std::string>& connectionKinds);

}  // namespace OnlineFeatureRules

}  // namespace corvane
