/*
 * Wires the sync engine, its scheduler, the status and the activity stream into the provider
 * graph. The engine is built from the database, the backend client and the hooks, and is null
 * while there is no client, so its consumers test for that. The scheduler looks the engine up at
 * each run, whereas status and activity watch it and are rebuilt with it. Status changes flow from
 * outbox, engine and connectivity events through one refresh callback into an asynchronous read.
 * Callbacks that could outlive their target hold it weakly, and subscriptions end when the
 * provider's value is disposed.
 */
#include "core/sync/sync_providers.h"

#include <QStandardPaths>
#include <vector>

#include "core/backend/backend_client.h"
#include "core/coroutines/future_task.h"
#include "core/database/app_database.h"
#include "core/sync/sync_revision.h"
#include "core/sync/synced_image_io.h"

namespace corvane {

namespace sync_providers_detail {

/// The subscriptions that feed the status, ended with the provider's value.
struct StatusFeeds {
    std::vector<Subscription> subscriptions;
    /// Only the newest read may set the status: reads can finish out of order.
    std::uint64_t reads = 0;
};

// Takes its arguments by value because the coroutine goes on after the caller has returned. Engine
// and feeds are kept alive until the read ends; the notifier is held weakly, so a result that
// arrives after it is gone is dropped.
QFuture<void> refreshStatus(std::shared_ptr<SyncEngine> engine, std::weak_ptr<SyncStatusNotifier> target,
                            std::shared_ptr<StatusFeeds> feeds) {
    const std::uint64_t read = ++feeds->reads;
    SyncStatusKind status = SyncStatusKind::failed;
    try {
        status = co_await awaitFuture(engine->statusFor());
    } catch (...) {
        // The database could not be read: nothing sensible to show but a failure.
    }
    auto alive = target.lock();
    // If reads 1 and 2 overlap and 2 finishes first, 2 sets the status; when 1 finishes it finds
    // `reads` at 2 and is discarded, even if it failed.
    if (alive && read == feeds->reads) {
        alive->set(status);
    }
}

std::filesystem::path platformDocuments() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}  // namespace sync_providers_detail

using namespace sync_providers_detail;

// With the default, empty hooks the providers below fall back: no `isOnline` counts as online, no
// `isSignedIn` asks the client's session, and no `mayRun` leaves the gate to its own check.
const Provider<SyncHooks> syncHooksProvider("syncHooksProvider", [](ProviderRef&) { return SyncHooks(); });

const Provider<std::shared_ptr<SyncEngine>> syncEngineProvider(
    "syncEngineProvider", [](ProviderRef& ref) -> std::shared_ptr<SyncEngine> {
        const std::shared_ptr<AppDatabase> database = ref.watch(appDatabaseProvider);
        const std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        if (!client) {
            return nullptr;
        }
        const SyncHooks hooks = *ref.watch(syncHooksProvider);
        const std::shared_ptr<LiveTacticSessions> live = ref.watch(liveTacticSessionsProvider);
        const std::shared_ptr<OpenTacticEditors> open = ref.watch(openTacticEditorsProvider);
        SyncEngine::Options options;
        options.database = database;
        options.transport = SyncTransport::supabase(client);
        options.imageIO = SyncedImageIO::supabase(client);
        options.pullWorkspaces = hooks.pullWorkspaces;
        options.pullSocial = hooks.pullSocial;
        // The hook is copied into the closure but called at each query, so the answer is current
        // rather than fixed when the engine is built.
        options.isOnline = [isOnline = hooks.isOnline] {
            return QtFuture::makeReadyFuture(!isOnline || isOnline());
        };
        if (hooks.isSignedIn) {
            options.isSignedIn = hooks.isSignedIn;
        } else {
            // Weak: the transport holds the client already, and the engine must not keep it longer.
            options.isSignedIn = [weak = std::weak_ptr<BackendClient>(client)] {
                const auto alive = weak.lock();
                return alive && alive->currentSession().has_value();
            };
        }
        // Shares ownership of the registry and asks it at call time, so the engine sees tactics
        // that went live after it was built. `isOpenTactic` works the same way.
        options.isLiveTactic = [live](const std::string& id) {
            return live->contains(id);
        };
        options.isOpenTactic = [open](const std::string& id) {
            return open->contains(id);
        };
        options.documentsDirectory = hooks.documentsDirectory ? hooks.documentsDirectory : &platformDocuments;
        auto engine = std::make_shared<SyncEngine>(std::move(options));
        // A tactic opened in an editor takes the cloud's newer row before it is edited stale.
        auto opened = std::make_shared<Subscription>(open->listen(
            [weak = std::weak_ptr<SyncEngine>(engine)](const std::set<std::string>& before,
                                                        const std::set<std::string>& now) {
                // The engine's options own the `open` registry, so a strong engine pointer in this
                // listener would tie the two into a cycle. Only newly opened ids are refreshed:
                // from {a} to {a, b} that is b, and closing a tactic refreshes nothing.
                const auto alive = weak.lock();
                for (const std::string& id : now) {
                    if (alive && before.count(id) == 0) {
                        (void)alive->refreshTactic(id);
                    }
                }
            }));
        // Ends the listening with this provider value, so an engine that has been replaced but is
        // still held elsewhere no longer reacts to opened editors.
        ref.onDispose([opened] { *opened = Subscription(); });
        return engine;
    });

const Provider<SyncScheduler> syncSchedulerProvider("syncSchedulerProvider", [](ProviderRef& ref) {
    const SyncHooks hooks = *ref.watch(syncHooksProvider);
    ProviderContainer* container = &ref.container();
    SyncScheduler::Options options;
    // The engine of the moment of each run: a new client or database makes a new one.
    options.run = [container] {
        // Read through the container, not watched, so a new engine does not rebuild the scheduler.
        // Without an engine the run completes at once with nothing done.
        const std::shared_ptr<SyncEngine> engine = *container->read(syncEngineProvider);
        return engine ? engine->syncNow() : QtFuture::makeReadyFuture();
    };
    options.gate = [container, hooks] {
        // `mayRun` replaces the whole gate, including the test for an engine; `run` copes with a
        // null engine by itself.
        if (hooks.mayRun) {
            return QtFuture::makeReadyFuture(hooks.mayRun());
        }
        const bool online = !hooks.isOnline || hooks.isOnline();
        return QtFuture::makeReadyFuture(online && *container->read(syncEngineProvider) != nullptr);
    };
    options.observeLifecycle = hooks.observeLifecycle;
    options.unobserveLifecycle = hooks.unobserveLifecycle;
    auto scheduler = std::make_shared<SyncScheduler>(std::move(options));
    // Weak, so that the dispose callback does not prolong the scheduler's life; one still held
    // elsewhere is stopped explicitly.
    ref.onDispose([weak = std::weak_ptr<SyncScheduler>(scheduler)] {
        if (auto alive = weak.lock()) {
            alive->dispose();
        }
    });
    return scheduler;
});

const Provider<SyncStatusNotifier> syncStatusProvider("syncStatusProvider", [](ProviderRef& ref) {
    const std::shared_ptr<SyncEngine> engine = *ref.watch(syncEngineProvider);
    // No feeds are set up here: the status stays `onDevice` until a new engine rebuilds this
    // provider.
    if (!engine) {
        return std::make_shared<SyncStatusNotifier>(SyncStatusKind::onDevice);
    }
    const SyncHooks hooks = *ref.watch(syncHooksProvider);
    const std::shared_ptr<AppDatabase> database = ref.watch(appDatabaseProvider);
    // Until the first read the outbox is unknown: the status says it is being worked on.
    auto notifier = std::make_shared<SyncStatusNotifier>(SyncStatusKind::syncing);
    auto feeds = std::make_shared<StatusFeeds>();
    ref.onDispose([feeds] { feeds->subscriptions.clear(); });
    const std::weak_ptr<SyncStatusNotifier> weak = notifier;
    const std::weak_ptr<SyncEngine> weakEngine = engine;
    const std::weak_ptr<StatusFeeds> weakFeeds = feeds;
    // The feeds own subscriptions whose callbacks hold this closure, so a strong pointer to the
    // feeds would keep them alive through themselves. Once engine or feeds are gone, a late event
    // does nothing.
    const auto refresh = [weak, weakEngine, weakFeeds] {
        auto alive = weakEngine.lock();
        auto held = weakFeeds.lock();
        if (alive && held) {
            (void)refreshStatus(alive, weak, held);
        }
    };
    // The stream delivers once at once, then after every commit that touched the outbox or a cursor.
    feeds->subscriptions.push_back(
        database->watchCustom("SELECT COUNT(*) AS queued FROM sync_outbox", {}, {"sync_outbox", "sync_state"})
            .listen([refresh](const std::vector<db::ResultRow>&) { refresh(); },
                    [](const std::exception_ptr&) {}));
    // Activity can change the status without a commit to the watched tables, so it triggers a read
    // of its own.
    feeds->subscriptions.push_back(engine->activity().listen([refresh](const SyncActivity&) { refresh(); }));
    if (hooks.watchConnectivity) {
        feeds->subscriptions.push_back(hooks.watchConnectivity(refresh));
    }
    return notifier;
});

// Without an engine the listeners get a default `Observable`, which spares them a null check.
const Provider<Observable<SyncActivity>> syncActivityProvider("syncActivityProvider", [](ProviderRef& ref) {
    const std::shared_ptr<SyncEngine> engine = *ref.watch(syncEngineProvider);
    // A copy shares the engine's state.
    return engine ? engine->activity() : Observable<SyncActivity>();
});

}  // namespace corvane
