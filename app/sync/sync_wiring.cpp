/*
 * Joins the sync engine and its scheduler to the application through provider overrides. The core
 * sync code receives hooks for pulls, session, connectivity and lifecycle, while the start-up and
 * the tactics editor receive adapters. The adapters look the engine up at each call, so they
 * follow a replacement and have an answer for a null engine. The hooks share a flag that turns
 * false when their provider is disposed; the pull, session and online checks test it before they
 * touch the container.
 */
#include "app/sync/sync_wiring.h"

#include "core/coroutines/future_task.h"
#include "core/sync/sync_providers.h"
#include "features/authentication/data/auth_session_source.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/session_provider.h"
#include "features/authentication/presentation/provider_bridge.h"
#include "features/sharing/data/sharing_providers.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/startup/startup_ports.h"

namespace corvane {

namespace sync_wiring_detail {

std::shared_ptr<SyncEngine> engineOf(ProviderContainer& container) {
    // The inner pointer may be null, which the callers take as having no engine. It is returned by
    // value, so the caller shares ownership.
    return *container.read(syncEngineProvider);
}

/// The start-up's sync: the container's scheduler and engine.
class SchedulerStartupSync : public StartupSync {
public:
    explicit SchedulerStartupSync(ProviderContainer& container) : _container(container) {}

    void startScheduler() override { _container.read(syncSchedulerProvider)->start(); }
    QFuture<void> syncNow() override {
        const auto engine = engineOf(_container);
        // Without an engine the start-up gets a finished future and has nothing to wait for.
        return engine ? engine->syncNow() : QtFuture::makeReadyFuture();
    }

private:
    // Not owned: this object must not be used after the container is gone.
    ProviderContainer& _container;
};

// The coroutines hold the engine: a new client may replace it in the container while they run.

QFuture<void> passIgnoringFailure(std::shared_ptr<SyncEngine> engine) {
    try {
        co_await awaitFuture(engine->syncNow());
    } catch (...) {
        // The editor's badge reads the outcome from the status.
    }
}

// Taking the pointer by value puts a share in the coroutine frame, where a reference to the
// caller's local would dangle after the first suspension. Unlike its two neighbours this one
// catches nothing, so a failed status query reaches the editor.
QFuture<SyncStatusKind> statusHolding(std::shared_ptr<SyncEngine> engine) {
    co_return co_await awaitFuture(engine->statusFor());
}

QFuture<void> refreshHolding(std::shared_ptr<SyncEngine> engine) {
    try {
        co_await awaitFuture(engine->refreshShared());
    } catch (...) {
        // Nobody waits for it; the next pass pulls again.
    }
}

/// The editor's sync: the engine of the moment, or on-device work without one.
class EngineEditorSync : public tactics::EditorSync {
public:
    explicit EngineEditorSync(ProviderContainer& container) : _container(container) {}

    QFuture<void> syncNow() override {
        const auto engine = engineOf(_container);
        return engine ? passIgnoringFailure(engine) : QtFuture::makeReadyFuture();
    }
    QFuture<SyncStatusKind> statusFor() override {
        const auto engine = engineOf(_container);
        return engine ? statusHolding(engine) : QtFuture::makeReadyFuture(SyncStatusKind::onDevice);
    }
    void refreshShared() override {
        if (const auto engine = engineOf(_container)) {
            (void)refreshHolding(engine);
        }
    }
    // Calls the listener each time a running pass stops. Two subscriptions are nested: the outer
    // one watches for a new activity object, and the inner one watches the state of the current
    // one.
    Subscription onPassEnded(std::function<void()> listener) override {
        // The activity of the engine of the moment: a new client brings a new engine.
        struct Following {
            ProviderSubscription provider;
            Subscription activity;
            bool running = false;
        };
        // The returned subscription is meant to be the lasting owner of this state. The callbacks
        // hold it weakly, because a strong capture would form a cycle: the state owns the
        // subscriptions, and these would own the state.
        auto following = std::make_shared<Following>();
        auto shared = std::make_shared<std::function<void()>>(std::move(listener));
        const auto bind = [weak = std::weak_ptr<Following>(following),
                           shared](const std::shared_ptr<Observable<SyncActivity>>& activity) {
            auto held = weak.lock();
            if (!held) {
                return;
            }
            // Starting from the current state means that attaching in the middle of a pass still
            // reports its end. On a switch of engines the old engine's value is overwritten, so
            // its pass is not mistaken for one of the new engine.
            held->running = activity->state().passRunning;
            held->activity = activity->listen([weak, shared](const SyncActivity& now) {
                auto alive = weak.lock();
                if (!alive) {
                    return;
                }
                // Only the step from running to idle counts: true then false calls the listener,
                // while false then false does not. The new value is stored before the call, so a
                // change made by the listener itself is compared with the right state.
                const bool ended = alive->running && !now.passRunning;
                alive->running = now.passRunning;
                if (ended) {
                    (*shared)();
                }
            });
        };
        following->provider = _container.listen<Observable<SyncActivity>>(syncActivityProvider, bind);
        // The line above covers later replacements; this call attaches to the activity that exists
        // now.
        bind(_container.read(syncActivityProvider));
        return Subscription([following]() mutable { following.reset(); });
    }

private:
    ProviderContainer& _container;
};

/// The user's shares, then the notification inbox; each repository held while its pull runs.
QFuture<void> pullSocialOf(ProviderContainer* container) {
    // Both repositories are read before the first await, because the container may be gone when
    // the coroutine resumes. The local pointers then keep them alive.
    const std::shared_ptr<sharing::ShareRepository> shares =
        container->read(sharing::shareRepositoryProvider);
    const std::shared_ptr<sharing::ContentNotificationRepository> inbox =
        container->read(sharing::contentNotificationRepositoryProvider);
    QFuture<void> sharesPulled = shares->pullMine();
    co_await awaitFuture(std::move(sharesPulled));
    // Started only after the shares have arrived, so the two pulls never overlap within one call,
    // and an exception from the first skips this one.
    QFuture<void> inboxPulled = inbox->pullInbox();
    co_await awaitFuture(std::move(inboxPulled));
}

SyncHooks hooksOver(ProviderContainer* container, std::shared_ptr<const bool> alive,
                    std::shared_ptr<AppLifecycleObservers> lifecycle) {
    // A pass may still be running when the container goes: from then on the hooks answer that
    // nothing may run rather than read a container that is gone.
    SyncHooks hooks;
    hooks.pullWorkspaces = [container, alive] {
        return *alive ? container->read(workspaceRepositoryProvider)->pullRemote()
                      : QtFuture::makeReadyFuture();
    };
    hooks.pullSocial = [container, alive] {
        return *alive ? pullSocialOf(container) : QtFuture::makeReadyFuture();
    };
    // No value yet counts as online; the engine's own calls fail soon enough when it is not.
    hooks.isOnline = [container, alive] {
        return *alive && container->read(isOnlineProvider)->state().value_or(true);
    };
    hooks.watchConnectivity = [container](std::function<void()> changed) {
        // The new value is dropped: the callback says only that connectivity changed, and the
        // answer has to be asked for through isOnline.
        return container->read(isOnlineProvider)
            ->listen([changed = std::move(changed)](const std::optional<bool>&) { changed(); });
    };
    hooks.isSignedIn = [container, alive] {
        return *alive && (*container->read(authSessionSourceProvider))->currentSession().has_value();
    };
    hooks.mayRun = [container, alive] {
        if (!*alive) {
            return false;
        }
        // Stricter than isSignedIn: a session in local mode, or one without a cloud session, may
        // not run a pass even when online. With a signed-in cloud session and connectivity still
        // unknown, value_or gives true and the pass may run.
        const SessionState session = container->read(sessionProvider)->state();
        const bool online = container->read(isOnlineProvider)->state().value_or(true);
        return online && session.signedIn() && !session.localMode() && session.cloudSession();
    };
    hooks.observeLifecycle = [lifecycle](SyncScheduler* scheduler) {
        lifecycle->add(scheduler);
    };
    // Both lifecycle hooks own a share of the observers instead of reading the container, so a
    // scheduler can still unregister after the container has gone.
    hooks.unobserveLifecycle = [lifecycle](SyncScheduler* scheduler) {
        lifecycle->remove(scheduler);
    };
    return hooks;
}

}  // namespace sync_wiring_detail

using namespace sync_wiring_detail;

const Provider<AppLifecycleObservers> appLifecycleProvider("appLifecycleProvider", [](ProviderRef&) {
    return std::make_shared<AppLifecycleObservers>();
});

std::vector<ProviderOverride> syncWiringOverrides() {
    return {
        syncHooksProvider.overrideWith([](ProviderRef& ref) {
            // Each build makes its own flag, so disposing one set of hooks silences that set
            // alone.
            auto alive = std::make_shared<bool>(true);
            ref.onDispose([alive] { *alive = false; });
            return hooksOver(&ref.container(), alive, ref.watch(appLifecycleProvider));
        }),
        startupSyncProvider.overrideWith([](ProviderRef& ref) {
            return std::shared_ptr<StartupSync>(std::make_shared<SchedulerStartupSync>(ref.container()));
        }),
        tactics::editorSyncProvider.overrideWith([](ProviderRef& ref) {
            return std::shared_ptr<tactics::EditorSync>(std::make_shared<EngineEditorSync>(ref.container()));
        }),
    };
}

}  // namespace corvane
