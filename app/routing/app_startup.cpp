/*
 * Startup navigation is worked out from the session, the hydration and the current location by
 * plain functions, and a provider keeps the readiness part current. Entry feeds readiness, and
 * readiness then outranks entry when a path is chosen. Nothing here navigates: the caller gets a
 * path, or none.
 */
#include "app/routing/app_startup.h"

namespace corvane {

// The first unmet condition decides. A location already equal to its target yields none, so a
// redirect run again after arriving settles: with entry, readiness and no sport needed, "/auth"
// gives "/matches" and "/teams" gives none.
std::optional<std::string> AppStartup::next(bool entry, const std::string& location, bool needsSport,
                                            bool ready) {
    const auto goTo = [&location](const char* path) -> std::optional<std::string> {
        return location == path ? std::nullopt : std::optional<std::string>(path);
    };
    if (!ready) {
        return goTo("/launch");
    }
    if (!entry) {
        return goTo("/auth");
    }
    if (needsSport) {
        return goTo("/onboarding/sport");
    }
    if (location == "/launch" || location == "/auth" || location == "/onboarding/sport") {
        return "/matches";
    }
    return std::nullopt;
}

bool startupEntry(const StartupSession& session) {
    return session.signedIn || session.localMode;
}

// Hydration counts only with entry; waiting for it without entry would hold a signed-out user on
// "/launch", since `next` tests readiness first.
bool startupReady(const StartupSession& session, const WorkspaceHydrationFlags& hydration) {
    return startupEntry(session) ? hydration.ready : true;
}

namespace {

struct DerivedReady {
    std::shared_ptr<Observable<bool>> value;
    std::vector<Subscription> sources;
};

}  // namespace

const Provider<Observable<bool>> appStartupReadyProvider("appStartupReadyProvider", [](ProviderRef& ref) {
    auto session = ref.watch(startupSessionProvider);
    auto hydration = ref.watch(startupHydrationProvider);
    auto derived = std::make_shared<DerivedReady>();
    derived->value = std::make_shared<Observable<bool>>(startupReady(session->state(), hydration->state()));
    // Both states are read afresh, so either source may fire first. The weak pointer keeps the
    // listeners from owning the value they update.
    const auto recompute = [weak = std::weak_ptr<Observable<bool>>(derived->value), session, hydration] {
        if (auto value = weak.lock()) {
            value->set(startupReady(session->state(), hydration->state()));
        }
    };
    derived->sources.push_back(session->listen([recompute](const auto&, const auto&) { recompute(); }));
    derived->sources.push_back(hydration->listen([recompute](const auto&, const auto&) { recompute(); }));
    // This capture also keeps the holder, and with it both subscriptions, alive until disposal.
    ref.onDispose([derived] { derived->sources.clear(); });
    // The holder shares its state with the copy the provider keeps.
    return *derived->value;
});

}  // namespace corvane
