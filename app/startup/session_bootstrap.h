#pragma once

// Follows the signed-in session for the whole run: on a user change it resets the workspace
// hydration and reports launch phases, lists the memberships and marks the hydration ready from
// local data, and for an online user with a cloud session pulls the workspaces (within 8 seconds)
// before it starts the sync scheduler, the push service and a first synchronisation.
#include <QFuture>
#include <memory>
#include <optional>
#include <string>

#include "core/async/observable.h"
#include "core/database/database_failure.h"
#include "core/providers/provider_container.h"

namespace corvane {

namespace session_bootstrap_detail {
struct State;
}

/// The local data at the start, as its error page and the kept-aside notice show it.
struct StartupData {
    /// Why the database could not be opened, read or written; none while it opens and once it did.
    std::optional<db::DatabaseFailure> failure;
    /// A retry of the open runs.
    bool retrying = false;
    /// Where the open kept the old file before a rebuild dropped its data, until the coach has read it.
    std::optional<std::string> keptAsideCopy;

    bool operator==(const StartupData&) const = default;
};

class StartupDataNotifier : public Observable<StartupData> {
public:
    StartupDataNotifier() : Observable(StartupData{}) {}
    // Built in place: moving a copy whose string was just reset trips GCC's optimiser into a false
    // "may be used uninitialized" in the release build.
    void dismissKeptAside() { set(StartupData{state().failure, state().retrying, std::nullopt}); }
};

/// Lives for the whole run, across retries of the open.
extern const Provider<StartupDataNotifier> startupDataProvider;

class SessionBootstrap {
public:
    static constexpr int kCloudHydrationLimitMs = 8000;

    explicit SessionBootstrap(std::shared_ptr<session_bootstrap_detail::State> state) : _state(std::move(state)) {}

    /// Continue without the cloud: hydrate from local data only. Fails with the hydration's failure.
    QFuture<void> enterOffline() const;
    /// After a failure of the local data: opens the file again and starts the hydration over, so
    /// that the app opens once the cause is gone (a lock released, space freed). Does nothing
    /// without such a failure or while a retry runs.
    void retryData() const;

private:
    std::shared_ptr<session_bootstrap_detail::State> _state;
};

/// How long a cloud hydration may hold the launch screen (8 seconds; tests shorten it).
extern const Provider<int> cloudHydrationLimitProvider;

/// Creating it starts the bootstrap; the root view keeps it alive for the whole run.
extern const Provider<SessionBootstrap> sessionBootstrapProvider;

/// The language code sent with a push registration: the stored choice, or "en" when it follows the
/// system.
std::string pushLocaleCode(const std::string& storedLocaleCode);

}  // namespace corvane
