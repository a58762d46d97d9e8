/*
 * Supplies the defaults that the start-up runs on until a subsystem overrides them. The empty
 * workspace, sync and database implementations do no work and return futures that are already
 * finished, so a caller can wait on them without a special case. The session default depends on
 * whether the configuration has a backend, while the other defaults are fixed. A separate rule
 * combines the hydration and the memberships into the first-run decision.
 */
#include "shared/startup/startup_ports.h"

#include "core/config/app_config.h"

namespace corvane {

namespace {

/// A build without the workspace subsystem: no memberships, nothing to ensure or pull.
class NoWorkspaces : public StartupWorkspaces {
public:
    QFuture<std::vector<std::string>> listMemberships() override {
        return QtFuture::makeReadyFuture(std::vector<std::string>{});
    }
    QFuture<void> ensurePersonal(std::string, std::string) override { return QtFuture::makeReadyFuture(); }
    QFuture<void> hydrateSignedInUser(std::string, std::string) override {
        return QtFuture::makeReadyFuture();
    }
};

// A build without a sync engine: starting the scheduler has no effect, and a pass is complete as
// soon as it is asked for.
class NoSync : public StartupSync {
public:
    void startScheduler() override {}
    QFuture<void> syncNow() override { return QtFuture::makeReadyFuture(); }
};

/// A build without a local database: nothing kept aside, nothing to open again.
class NoDatabase : public StartupDatabase {
public:
    std::string filePath() override { return {}; }
    QFuture<std::optional<std::string>> keptAsideCopy() override {
        // The future's type is deduced from the argument, so the empty optional is spelled out
        // with its type; a bare nullopt would give a different future.
        return QtFuture::makeReadyFuture(std::optional<std::string>());
    }
    void reopen() override {}
};

}  // namespace

StartupSession StartupSession::localUser() {
    // The values are matched to the fields by position: user id, display name, then local mode,
    // signed in and cloud session. Reordering the three flags in the struct would still compile
    // and change their meaning here.
    return {"local-dev-user", std::nullopt, true, true, true};
}

StartupSession StartupSession::signedOut() {
    return {std::nullopt, std::nullopt, false, false, true};
}

bool firstRunSportNeeded(const WorkspaceHydrationFlags& hydration, const MembershipList& memberships) {
    // Until the hydration is ready, hasWorkspace says nothing yet, so the answer is no.
    if (!hydration.ready || hydration.hasWorkspace) {
        return false;
    }
    // A list that is still loading counts like an empty one. Ready without a workspace gives true
    // for an absent list, but false for a list holding one id.
    return !memberships || memberships->empty();
}

const Provider<Observable<StartupSession>> startupSessionProvider(
    "startupSessionProvider", [](ProviderRef& ref) {
        const bool backend = ref.watch(appConfigProvider)->hasSupabase();
        return Observable<StartupSession>(backend ? StartupSession::signedOut()
                                                  : StartupSession::localUser());
    });

// Starts absent rather than false, which keeps "not checked yet" apart from "offline".
const Provider<Observable<std::optional<bool>>> startupConnectivityProvider(
    "startupConnectivityProvider",
    [](ProviderRef&) { return Observable<std::optional<bool>>(std::nullopt); });

const Provider<WorkspaceHydrationState> startupHydrationProvider("startupHydrationProvider",
                                                                 [](ProviderRef&) {
                                                                     return WorkspaceHydrationState();
                                                                 });

const Provider<Observable<MembershipList>> startupMembershipsProvider("startupMembershipsProvider",
                                                                      [](ProviderRef&) {
                                                                          // An empty list, not an absent one, since absent
                                                                          // would mean that the memberships are still loading.
                                                                          return Observable<MembershipList>(
                                                                              std::vector<std::string>{});
                                                                      });

const Provider<std::shared_ptr<StartupWorkspaces>> startupWorkspacesProvider(
    "startupWorkspacesProvider",
    [](ProviderRef&) { return std::shared_ptr<StartupWorkspaces>(std::make_shared<NoWorkspaces>()); });

const Provider<std::shared_ptr<StartupSync>> startupSyncProvider("startupSyncProvider", [](ProviderRef&) {
    return std::shared_ptr<StartupSync>(std::make_shared<NoSync>());
});

const Provider<std::shared_ptr<StartupDatabase>> startupDatabaseProvider("startupDatabaseProvider", [](ProviderRef&) {
    return std::shared_ptr<StartupDatabase>(std::make_shared<NoDatabase>());
});

}  // namespace corvane
