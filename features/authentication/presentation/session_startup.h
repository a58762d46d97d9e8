#pragma once

#include <vector>

#include "core/providers/provider_container.h"
#include "features/authentication/domain/session_state.h"
#include "shared/startup/startup_ports.h"

namespace corvane {

/// The start-up's view of a session state.
StartupSession startupSessionOf(const SessionState& state);

/// Feeds the start-up's session and connectivity seams from `sessionProvider` and
/// `isOnlineProvider`, keeps the backend session in secure storage and opens browser sign-in in the
/// system browser.
std::vector<ProviderOverride> sessionStartupOverrides();

}  // namespace corvane
