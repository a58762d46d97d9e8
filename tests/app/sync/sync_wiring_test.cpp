/*
 * Checks how the sync parts are put together: platform application states mapped and dispatched to
 * the scheduler, and the container that syncWiringOverrides() yields once the fixture has added
 * its own configuration, session, connectivity and database. A test steers the two scripted
 * doubles and reads the outcome through the hooks, the startup sync or the editor's port. Work the
 * container defers runs in the Qt event loop, so a change made in a double is waited for instead
 * of being read on the next line.
 */
#include "app/sync/sync_wiring.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "core/database/app_database.h"
#include "core/sync/local_change_hook.h"
#include "core/sync/sync_providers.h"
#include "features/authentication/data/auth_session_source.h"
#include "features/authentication/data/connectivity.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "shared/startup/startup_ports.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/auth_doubles.h"

namespace corvane {
namespace {

using testing::await;
using testing::waitUntil;

/// The composition's sync overrides over a real database, a session and a connectivity the test sets.
class SyncWiringTest : public ::testing::Test {
protected:
    void SetUp() override { database = temp.open(); }
    void TearDown() override {
        // The container goes first, while the members it was built from are still alive. The local
        // change hook is reached through free functions, not through the container, so it has to
        // be cleared separately or it would carry over into the next test.
        container.reset();
        setLocalChangeHook({});
    }

    // A second call replaces the container: the new one is built, then the assignment destroys the
    // old one. A reference returned by an earlier call dangles from then on.
    ProviderContainer& make(bool backend = true) {
        std::vector<ProviderOverride> overrides = syncWiringOverrides();
        overrides.push_back(appConfigProvider.overrideWithValue(
            backend ? AppConfig::fromValues("http://127.0.0.1:9", "key") : AppConfig::fromValues("", "")));
        overrides.push_back(
            authSessionSourceProvider.overrideWithValue(std::shared_ptr<AuthSessionSource>(auth)));
        overrides.push_back(connectivityServiceProvider.overrideWithValue(
            std::shared_ptr<ConnectivityService>(connectivity)));
        // The lambda holds its own shared pointer, so each container made within one test works on
        // the same open database.
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        // A zero timer puts the work into a later turn of the event loop. Nothing deferred runs
        // until a test waits, awaits or drains events.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        return *container;
    }

    static std::shared_ptr<testing::ScriptedAuthSession> makeAuth() {
        auto auth = std::make_shared<testing::ScriptedAuthSession>();
        // The session is set before any container exists, so the tests start signed in and sign
        // out through announce().
        auth->session = AuthSessionUser{"u-1", std::nullopt, {}};
        return auth;
    }

    testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<testing::ScriptedAuthSession> auth = makeAuth();
    std::shared_ptr<testing::ScriptedConnectivity> connectivity =
        std::make_shared<testing::ScriptedConnectivity>();
    std::unique_ptr<ProviderContainer> container;
};

TEST(AppLifecycle, PlatformStatesMapToTheSchedulersNames) {
    const struct {
        Qt::ApplicationState platform;
        AppLifecycleState expected;
    } cases[] = {
        {Qt::ApplicationActive, AppLifecycleState::resumed},
        {Qt::ApplicationInactive, AppLifecycleState::inactive},
        {Qt::ApplicationSuspended, AppLifecycleState::paused},
        {Qt::ApplicationHidden, AppLifecycleState::hidden},
    };
    for (const auto& c : cases) {
        // A failed row is reported by the number of its platform state.
        SCOPED_TRACE(static_cast<int>(c.platform));
        EXPECT_EQ(lifecycleStateOf(c.platform), c.expected);
    }
}

TEST(AppLifecycle, OnlyAResumeOfAnObserverRequestsAPass) {
    int runs = 0;
    // The gate is open at all times, so a pass that does not come is down to the dispatched state
    // and not to a refusal.
    SyncScheduler scheduler(SyncScheduler::Options{.run =
                                                       [&] {
                                                           ++runs;
                                                           return QtFuture::makeReadyFuture();
                                                       },
                                                   .gate =
                                                       [] {
                                                           return QtFuture::makeReadyFuture(true);
                                                       }});
    // The observers are given the scheduler's bare address. Declared after it, they are destroyed
    // before it.
    AppLifecycleObservers observers;
    observers.add(&scheduler);
    // Adding the same observer again leaves one entry; with two, one resume would reach the
    // scheduler twice.
    observers.add(&scheduler);
    EXPECT_EQ(observers.size(), 1u);
    observers.dispatch(AppLifecycleState::paused);
    observers.dispatch(AppLifecycleState::hidden);
    // A pass could be queued instead of run at once, so the loop is drained before the count is
    // trusted to be zero.
    testing::drainEvents();
    EXPECT_EQ(runs, 0);
    observers.dispatch(AppLifecycleState::resumed);
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
    observers.remove(&scheduler);
    observers.dispatch(AppLifecycleState::resumed);
    testing::drainEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(SyncWiringTest, TheStartupStartsTheSchedulerOnceAndItObservesTheLifecycle) {
    ProviderContainer& c = make();
    const std::shared_ptr<StartupSync> sync = *c.read(startupSyncProvider);
    sync->startScheduler();
    // The repeated start must not register a second lifecycle observer, which the size of 1 below
    // shows.
    sync->startScheduler();
    EXPECT_TRUE(c.read(syncSchedulerProvider)->started());
    EXPECT_EQ(c.read(appLifecycleProvider)->size(), 1u);
    EXPECT_TRUE(static_cast<bool>(localChangeHook()));
    // No session at the backend client yet: the pass ends at its preconditions.
    EXPECT_NO_THROW(await(sync->syncNow()));
}

TEST_F(SyncWiringTest, TheGateNeedsTheConnectionAndACloudSession) {
    ProviderContainer& c = make();
    // The hooks are copied out once, yet their answers change further down: they look up the
    // current state at each call.
    const SyncHooks hooks = *c.read(syncHooksProvider);
    // Before the platform has answered the device counts as online.
    EXPECT_TRUE(hooks.isOnline());
    EXPECT_TRUE(hooks.mayRun());
    EXPECT_TRUE(hooks.isSignedIn());

    // The one-time check answers first; reports of later changes come through a separate stream.
    connectivity->check.addResult(std::vector<std::string>{"none"});
    connectivity->check.finish();
    ASSERT_TRUE(waitUntil([&] { return !hooks.isOnline(); }));
    EXPECT_FALSE(hooks.mayRun());

    // The change is added only once the stream has its listener, so that there is someone to
    // receive it.
    ASSERT_TRUE(waitUntil([&] { return connectivity->changes.listenerCount() == 1; }));
    connectivity->changes.add({"wifi"});
    ASSERT_TRUE(waitUntil([&] { return hooks.isOnline(); }));
    EXPECT_TRUE(hooks.mayRun());

    // The connection is still up here, so it is the missing session alone that closes the gate.
    auth->announce(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !hooks.mayRun(); }));
    EXPECT_FALSE(hooks.isSignedIn());
}

TEST_F(SyncWiringTest, TheEditorSeesTheEnginesStatusOrWorkOnTheDevice) {
    {
        // The block ends the use of this container and drops its editor port before the next
        // make() destroys the container.
        ProviderContainer& local = make(false);
        const auto editor = *local.read(tactics::editorSyncProvider);
        EXPECT_EQ(await(editor->statusFor()), SyncStatusKind::onDevice);
        EXPECT_NO_THROW(await(editor->syncNow()));
    }
    ProviderContainer& c = make(true);
    const auto editor = *c.read(tactics::editorSyncProvider);
    EXPECT_EQ(await(editor->statusFor()), SyncStatusKind::synchronized);
    EXPECT_NO_THROW(await(editor->syncNow()));
    // Not waited for, and the engine may be replaced meanwhile: the refresh keeps it until it ends.
    editor->refreshShared();
    c.invalidate(supabaseClientProvider);
    // The loop runs on for 200 ms so that the refresh can end while the container and the database
    // still exist. Nothing is asserted afterwards: getting through is the result.
    testing::runEventsFor(200);
}

}  // namespace
}  // namespace corvane
