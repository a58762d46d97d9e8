#include "app/push_bootstrap.h"

#include <QObject>

#include "app/routing/app_router_provider.h"
#include "core/coroutines/future_task.h"
#include "core/push/push_service.h"

namespace corvane {

namespace {

class NoRefresh : public PushRefreshSources {
public:
    QFuture<void> pullMine() override { return QtFuture::makeReadyFuture(); }
    QFuture<void> pullInbox() override { return QtFuture::makeReadyFuture(); }
    QFuture<void> pullThread(std::string, ContentEntityType) override { return QtFuture::makeReadyFuture(); }
};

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
    "pushRefreshSourcesProvider",
    [](ProviderRef&) { return std::shared_ptr<PushRefreshSources>(std::make_shared<NoRefresh>()); });

QFuture<void> refreshFromPush(std::shared_ptr<PushRefreshSources> sources, PushPayload payload) {
    try {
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
    service->setMessageHandler([sources](const PushPayload& payload) { (void)refreshFromPush(sources, payload); });
    service->setOpenHandler([sources, router](const PushPayload& payload) {
        (void)refreshThenOpen(sources, router, payload);
    });
    ref.onDispose([service] {
        service->setMessageHandler({});
        service->setOpenHandler({});
    });
    return PushBootstrap{};
});

}  // namespace corvane
