/*
 * Installs two handlers on the push service, both of which run `refreshFromPush`; the open handler
 * goes on to the router afterwards. The refresh works through `PushRefreshSources`, so another set
 * of sources can be provided without touching the handlers. Both handlers drop the returned
 * future, so nobody waits for a refresh or sees how it ended.
 */
#include "app/push_bootstrap.h"

#include <QObject>

#include "app/routing/app_router_provider.h"
#include "core/coroutines/future_task.h"
#include "core/push/push_service.h"
#include "features/sharing/data/sharing_providers.h"

namespace corvane {

namespace {

/// The repositories of the moment: each pull reads the container's current one.
class SharingRefresh : public PushRefreshSources {
public:
    explicit SharingRefresh(ProviderContainer& container) : _container(container) {}

    QFuture<void> pullMine() override {
        return _container.read(sharing::shareRepositoryProvider)->pullMine();
    }
    QFuture<void> pullInbox() override {
        return _container.read(sharing::contentNotificationRepositoryProvider)->pullInbox();
    }
    // The payload and the sharing feature each have their own `ContentEntityType`; any value other
    // than `match` is passed on as `tactic`.
    QFuture<void> pullThread(std::string entityId, ContentEntityType type) override {
        return _container.read(sharing::commentRepositoryProvider)
            ->pullThread(std::move(entityId), type == ContentEntityType::match
                                                  ? sharing::ContentEntityType::match
                                                  : sharing::ContentEntityType::tactic);
    }

private:
    ProviderContainer& _container;
};

// The parameters are taken by value because the coroutine can outlive the handler call whose
// payload reference started it. The router is held weakly: if it is gone when the refresh ends,
// nothing is opened.
QFuture<void> refreshThenOpen(std::shared_ptr<PushRefreshSources> sources, std::weak_ptr<AppRouter> router,
                              PushPayload payload) {
    co_await awaitFuture(refreshFromPush(sources, payload));
    // Opening still navigates after a failed refresh.
    if (auto alive = router.lock()) {
        alive->go(payload.location());
    }
}

}  // namespace

const Provider<std::shared_ptr<PushRefreshSources>> pushRefreshSourcesProvider(
    "pushRefreshSourcesProvider", [](ProviderRef& ref) {
        return std::shared_ptr<PushRefreshSources>(std::make_shared<SharingRefresh>(ref.container()));
    });

QFuture<void> refreshFromPush(std::shared_ptr<PushRefreshSources> sources, PushPayload payload) {
    try {
        // One `try` covers the three pulls, so a failed `pullMine` also skips the inbox and the
        // thread.
        co_await awaitFuture(sources->pullMine());
        co_await awaitFuture(sources->pullInbox());
        if (payload.kind == "comment") {
            co_await awaitFuture(sources->pullThread(payload.entityId, payload.entityType));
        }
    } catch (...) {
        // The local data stays as it was.
    }
}

const Provider<PushBootstrap> pushBootstrapProvider("pushBootstrapProvider", [](ProviderRef& ref) {
    auto service = ref.watch(pushServiceProvider);
    auto sources = *ref.watch(pushRefreshSourcesProvider);
    std::weak_ptr<AppRouter> router = *ref.watch(appRouterProvider);
    service->setMessageHandler(
        [sources](const PushPayload& payload) { (void)refreshFromPush(sources, payload); });
    service->setOpenHandler(
        [sources, router](const PushPayload& payload) { (void)refreshThenOpen(sources, router, payload); });
    // The message and open handlers own `sources`, which by default holds a plain reference to the
    // container, so they are emptied on disposal.
    ref.onDispose([service] {
        service->setMessageHandler({});
        service->setOpenHandler({});
    });
    return PushBootstrap{};
});

}  // namespace corvane
