#pragma once

// The workspace subsystem behind the start-up's seams: the hydration flag, the membership list the
// router reads and the operations the session bootstrap runs.
#include <vector>

#include "core/providers/provider_container.h"
#include "shared/startup/startup_ports.h"

namespace corvane {

/// Whether the current user's workspace context has been read, and whether a workspace was found.
using WorkspaceHydrationReady = WorkspaceHydrationState;
extern const Provider<WorkspaceHydrationReady> workspaceHydrationReadyProvider;

/// Feeds `startupHydrationProvider`, `startupMembershipsProvider` and `startupWorkspacesProvider`
/// from the workspace providers.
std::vector<ProviderOverride> workspaceStartupOverrides();

}  // namespace corvane
