/*
 * Builds the router with a redirect that reads the startup states anew on each call, and runs it
 * again when readiness, session entry or memberships change. The first navigation comes last, once
 * the subscriptions are in place.
 */
#include "app/routing/app_router_provider.h"

#include <QTimer>

#include "app/routing/app_startup.h"
#include "shared/startup/startup_ports.h"

namespace corvane {

namespace {

struct RouterRefresh {
    std::vector<Subscription> sources;
};

}  // namespace

const Provider<std::shared_ptr<AppRouter>> appRouterProvider("appRouterProvider", [](ProviderRef& ref) {
    auto session = ref.watch(startupSessionProvider);
    auto hydration = ref.watch(startupHydrationProvider);
    auto memberships = ref.watch(startupMembershipsProvider);
    auto ready = ref.watch(appStartupReadyProvider);

    auto router =
        std::make_shared<AppRouter>([session, hydration, memberships, ready](const std::string& path) {
            const bool entry = startupEntry(session->state());
            const bool needsSport = firstRunSportNeeded(hydration->state(), memberships->state());
            return AppStartup::next(entry, path, needsSport, ready->state());
        });

    // Each change pings once, after it has settled.
    std::weak_ptr<AppRouter> weak = router;
    // The zero timer runs `refresh` from the event loop, after the notifying state holder has
    // returned. The weak pointer keeps a pending ping from using a destroyed router.
    const auto pingSoon = [weak] {
        QTimer::singleShot(0, [weak] {
            if (auto alive = weak.lock()) {
                alive->refresh();
            }
        });
    };
    auto refresh = std::make_shared<RouterRefresh>();
    refresh->sources.push_back(ready->listen([pingSoon](bool, bool) { pingSoon(); }));
    refresh->sources.push_back(
        session->listen([pingSoon](const StartupSession& previous, const StartupSession& next) {
            // Session changes that leave the entry answer the same cannot alter the redirect, so
            // they are skipped.
            if (startupEntry(previous) != startupEntry(next)) {
                pingSoon();
            }
        }));
    refresh->sources.push_back(memberships->listen([pingSoon](const auto&, const auto&) { pingSoon(); }));
    ref.onDispose([refresh] { refresh->sources.clear(); });

    // The explicit `std::string` selects one of the two `go` overloads; a literal could convert to
    // `QString` too.
    router->go(std::string("/launch"));
    return router;
});

}  // namespace corvane
