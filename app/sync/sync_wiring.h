#pragma once

// The sync subsystem joined to the rest of the application.
#include <vector>

#include "app/sync/app_lifecycle.h"
#include "core/providers/provider_container.h"

namespace corvane {

/// The application's lifecycle observers; the scheduler registers there while it runs.
extern const Provider<AppLifecycleObservers> appLifecycleProvider;

/// Overrides of `syncHooksProvider` (the workspace pull, the connectivity of `isOnlineProvider`, the
/// session of `authSessionSourceProvider` and `sessionProvider`, the lifecycle), of the start-up's
/// sync and connectivity seams (the scheduler and the engine, `isOnlineProvider`) and of the
/// editor's sync seam (the engine and its status).
std::vector<ProviderOverride> syncWiringOverrides();

}  // namespace corvane
