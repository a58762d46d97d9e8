/*
 * The doubles live in memory, count calls, record arguments and can hold a future until the test
 * finishes it. ShellFixture hands them to the startup providers as shared pointers, so a test
 * changes a double's fields and the code under test meets the new values at its next call. In
 * FakeWorkspaces, ensuring and hydrating can rewrite `memberships`, which later listings return.
 * The container's scheduled work is posted to the Qt event loop, so a test has to let the loop run
 * before it checks results.
 */
#pragma once

// A provider container for the shell with doubles of the account, workspace and sync seams.
#include <QPromise>
#include <QTimer>
#include <memory>
#include <optional>

#include "app/startup/launch_progress.h"
#include "app/startup/session_bootstrap.h"
#include "core/config/app_config.h"
#include "core/push/push_service.h"
#include "core/storage/shared_preferences.h"
#include "shared/startup/startup_ports.h"
#include "tests/support/qt_wait.h"

namespace corvane::testing {

// The flags and lists are read at the time of each call, so set them before the code under test
// makes that call.
class FakeWorkspaces : public StartupWorkspaces {
public:
    // A failing call is counted too. The ready future carries the list as it is now; later changes
    // to `memberships` don't reach it.
    QFuture<std::vector<std::string>> listMemberships() override {
        ++listCalls;
        if (listFailure) {
            return QtFuture::makeExceptionalFuture<std::vector<std::string>>(listFailure);
        }
        return QtFuture::makeReadyFuture(memberships);
    }
    QFuture<void> ensurePersonal(std::string, std::string userId) override {
        ensured.push_back(userId);
        // Replaces the whole list: {"w1"} becomes {"u1"} when "u1" is ensured. This happens even
        // while the returned future is still held.
        if (personalOnEnsure) {
            memberships = {userId};
        }
        // The list keeps the promise alive, since a QPromise destroyed before it is finished
        // cancels its future.
        if (holdEnsure) {
            auto promise = std::make_shared<QPromise<void>>();
            promise->start();
            pendingEnsures.push_back(promise);
            return promise->future();
        }
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> hydrateSignedInUser(std::string, std::string userId) override {
        hydrated.push_back(userId);
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        // Stored before the check below, because `finishHydration` looks the promise up by its
        // index. Without a hold, the returned future is already finished.
        pending.push_back(promise);
        if (!holdHydration) {
            finishHydration(pending.size() - 1);
        }
        return promise->future();
    }
    /// The backend pull of hydration `index` answers with `pulled` memberships.
    void finishHydration(std::size_t index) {
        // The list is replaced before the future finishes, so a continuation that lists
        // memberships sees the pulled ones. An empty `pulled` leaves the user with none. `index`
        // must belong to an earlier hydration.
        memberships = pulled;
        pending[index]->finish();
    }

    std::vector<std::string> memberships;
    std::vector<std::string> pulled;
    bool personalOnEnsure = false;
    bool holdHydration = false;
    /// Each ensure waits until its promise in `pendingEnsures` is finished.
    bool holdEnsure = false;
    std::vector<std::shared_ptr<QPromise<void>>> pendingEnsures;
    // When set, listings fail with this exception until it is cleared.
    std::exception_ptr listFailure;
    int listCalls = 0;
    std::vector<std::string> ensured;
    std::vector<std::string> hydrated;
    // Parallel to `hydrated`: `pending[i]` belongs to the user in `hydrated[i]`.
    std::vector<std::shared_ptr<QPromise<void>>> pending;
};

// The path is just a string; no file is opened, and `reopen` does nothing but count.
class FakeDatabase : public StartupDatabase {
public:
    std::string filePath() override { return "/data/corvanes.sqlite"; }
    QFuture<std::optional<std::string>> keptAsideCopy() override { return QtFuture::makeReadyFuture(keptAside); }
    void reopen() override { ++reopens; }
    std::optional<std::string> keptAside;
    int reopens = 0;
};

class FakeSync : public StartupSync {
public:
    void startScheduler() override { ++schedulerStarts; }
    QFuture<void> syncNow() override {
        ++syncs;
        return QtFuture::makeReadyFuture();
    }
    int schedulerStarts = 0;
    int syncs = 0;
};

class CountingPushBackend : public PushBackend {
public:
    QFuture<void> unregisterDeviceToken(const std::string& token) override {
        unregistered.push_back(token);
        return QtFuture::makeReadyFuture();
    }
    std::vector<std::string> unregistered;
};

// The doubles are created by their member initializers before the constructor body runs, so the
// overrides can capture them. `session` is assigned in the body because it depends on the
// argument. `container` is declared last and therefore destroyed first, while the doubles still
// exist.
struct ShellFixture {
    explicit ShellFixture(StartupSession initial = StartupSession::localUser(), bool backend = false,
                          std::vector<ProviderOverride> extra = {}) {
        session = std::make_shared<Observable<StartupSession>>(initial);
        std::vector<ProviderOverride> overrides = {
            appConfigProvider.overrideWithValue(
                backend ? AppConfig::fromValues("https://backend.example", "key") : AppConfig{}),
            sharedPreferencesProvider.overrideWith([prefs = preferences](ProviderRef&) { return prefs; }),
            startupSessionProvider.overrideWith([s = session](ProviderRef&) { return s; }),
            startupConnectivityProvider.overrideWith([c = connectivity](ProviderRef&) { return c; }),
            startupHydrationProvider.overrideWith([h = hydration](ProviderRef&) { return h; }),
            startupMembershipsProvider.overrideWith([m = membershipStream](ProviderRef&) { return m; }),
            startupWorkspacesProvider.overrideWithValue(workspaces),
            startupSyncProvider.overrideWithValue(sync),
            startupDatabaseProvider.overrideWithValue(database),
            pushBackendProvider.overrideWithValue(pushBackend),
            cloudHydrationLimitProvider.overrideWithValue(200),
        };
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        // A zero timer runs the work in a later turn of the event loop, not inside the call that
        // scheduled it.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    }

    std::shared_ptr<SharedPreferences> preferences = SharedPreferences::inMemory();
    std::shared_ptr<Observable<StartupSession>> session;
    // Starts with a definite false, not with an empty value.
    std::shared_ptr<Observable<std::optional<bool>>> connectivity =
        std::make_shared<Observable<std::optional<bool>>>(false);
    std::shared_ptr<WorkspaceHydrationState> hydration = std::make_shared<WorkspaceHydrationState>();
    // Independent of `FakeWorkspaces::memberships`: a test that changes one has to change the
    // other itself.
    std::shared_ptr<Observable<MembershipList>> membershipStream =
        std::make_shared<Observable<MembershipList>>(std::vector<std::string>{});
    std::shared_ptr<FakeWorkspaces> workspaces = std::make_shared<FakeWorkspaces>();
    std::shared_ptr<FakeSync> sync = std::make_shared<FakeSync>();
    std::shared_ptr<FakeDatabase> database = std::make_shared<FakeDatabase>();
    std::shared_ptr<CountingPushBackend> pushBackend = std::make_shared<CountingPushBackend>();
    std::unique_ptr<ProviderContainer> container;
};

inline StartupSession cloudUser(const std::string& id, bool cloudSession = true) {
    return {id, "Coach " + id, false, true, cloudSession};
}

}  // namespace corvane::testing
