#pragma once

// The container's sync engine, its scheduler and the sync status, built over the database and the
// backend client. What they need of the session, the connectivity, the workspaces, the shares and the
// application's lifecycle lives in subsystems above this one: `syncHooksProvider` carries it, and the
// composition root overrides it with adapters over those subsystems.
#include <QFuture>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/async/observable.h"
#include "core/async/stream.h"
#include "core/providers/provider_container.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_scheduler.h"
#include "core/sync/sync_status_kind.h"

namespace corvane {

struct SyncHooks {
    /// The workspace repository's remote pull; none: nothing to pull.
    std::function<QFuture<void>()> pullWorkspaces{};
    /// The share pull, then the inbox pull; none: nothing to pull.
    std::function<QFuture<void>()> pullSocial{};
    /// The latest connectivity: online unless the platform reported no connection.
    std::function<bool()> isOnline{};
    /// Calls `changed` after every connectivity report until the subscription ends.
    std::function<Subscription(std::function<void()> changed)> watchConnectivity{};
    /// Whether the authentication holds a current session; none: the backend client's own session.
    std::function<bool()> isSignedIn{};
    /// The scheduler's gate (online, signed in, not local mode, a cloud session); none: online and
    /// signed in.
    std::function<bool()> mayRun{};
    std::function<void(SyncScheduler*)> observeLifecycle{};
    std::function<void(SyncScheduler*)> unobserveLifecycle{};
    /// The user's documents folder, for the export of a reset; none: the platform's.
    std::function<std::filesystem::path()> documentsDirectory{};
};

/// By default a build without those subsystems: nothing to pull, always online, the client's session.
extern const Provider<SyncHooks> syncHooksProvider;

/// The one engine, rebuilt when the database or the backend client changes; none (a null pointer)
/// in local mode, where nothing is synchronised.
extern const Provider<std::shared_ptr<SyncEngine>> syncEngineProvider;

/// The one scheduler, created idle (the session bootstrap starts it); each pass runs on the engine of
/// that moment. Disposing it stops its timers and removes its hook.
extern const Provider<SyncScheduler> syncSchedulerProvider;

/// The engine's `statusFor`, read again whenever the outbox, a pull cursor, the connectivity or the
/// engine's activity changes; `onDevice` without an engine.
class SyncStatusNotifier : public Observable<SyncStatusKind> {
public:
    using Observable::Observable;
};
extern const Provider<SyncStatusNotifier> syncStatusProvider;

/// The engine's activity (a pass running, a reset's progress); idle without an engine. Follows the
/// engine across rebuilds.
extern const Provider<Observable<SyncActivity>> syncActivityProvider;

}  // namespace corvane
