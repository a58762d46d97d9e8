/*
 * Builds a provider container over a real database file and checks that the engine, scheduler,
 * status and activity it hands out react to each other. The hooks read the fixture's flags when
 * they are called, so a test steers a running container by changing a flag and, for connectivity,
 * reporting it. Much of the work arrives through the event loop, so tests wait for a state instead
 * of expecting it at once. The last two tests use the engine fixture and compare the activity that
 * passes and resets publish.
 */
#include "core/sync/sync_providers.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "core/sync/local_change_hook.h"
#include "tests/core/sync/sync_engine_fixture.h"

namespace corvane {
namespace {

using testing::await;
using testing::waitUntil;

/// The sync providers of a build with or without a backend, over a real database file and hooks
/// the test sets.
class SyncProvidersTest : public ::testing::Test {
protected:
    void SetUp() override { database = temp.open(); }
    // The container goes first, while the members its hooks point to still exist. The local change
    // hook is reached through free functions, not through the container, so it is cleared here to
    // keep it from leaking into the next test.
    void TearDown() override {
        container.reset();
        setLocalChangeHook({});
    }

    // The fixture owns the container. A second call replaces it, and a reference from the first
    // call then dangles.
    ProviderContainer& make(bool backend) {
        SyncHooks hooks;
        hooks.isOnline = [this] {
            return online;
        };
        hooks.watchConnectivity = [this](std::function<void()> changed) {
            connectivityListeners.push_back(std::move(changed));
            // Nothing takes a listener out of the vector again, so reportConnectivity belongs
            // before the container is reset.
            return Subscription([] {});
        };
        hooks.mayRun = [this] {
            return gateOpen;
        };
        hooks.observeLifecycle = [this](SyncScheduler*) {
            ++observers;
        };
        hooks.unobserveLifecycle = [this](SyncScheduler*) {
            --observers;
        };
        // A port nothing listens on: no pass gets far without a session anyway.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appConfigProvider.overrideWithValue(backend ? AppConfig::fromValues("http://127.0.0.1:9", "key")
                                                        : AppConfig::fromValues("", "")),
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            syncHooksProvider.overrideWithValue(hooks),
        });
        // A zero timer runs the work on a later turn of the event loop, not inside the call that
        // asked for it.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        return *container;
    }
    // The star unwraps what the read returns, not the engine, which is null in local mode.
    std::shared_ptr<SyncEngine> engine() { return *container->read(syncEngineProvider); }
    void reportConnectivity() {
        for (const auto& listener : connectivityListeners) {
            listener();
        }
    }

    // Declared before the database and the container, so it is destroyed after both.
    testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<ProviderContainer> container;
    bool online = true;
    bool gateOpen = true;
    // Registrations minus removals: 1 while the scheduler is observed, 0 once it has let go.
    int observers = 0;
    std::vector<std::function<void()>> connectivityListeners;
};

TEST_F(SyncProvidersTest, LocalModeHasNoEngineAndShowsWorkOnTheDevice) {
    ProviderContainer& c = make(false);
    EXPECT_EQ(engine(), nullptr);
    EXPECT_EQ(c.read(syncStatusProvider)->state(), SyncStatusKind::onDevice);
    EXPECT_FALSE(c.read(syncActivityProvider)->state().passRunning);
    // The scheduler runs nothing without an engine, and fails nothing either.
    EXPECT_NO_THROW(await(c.read(syncSchedulerProvider)->requestNow()));
}

TEST_F(SyncProvidersTest, TheEngineFollowsTheBackendClient) {
    ProviderContainer& c = make(true);
    const std::shared_ptr<SyncEngine> first = engine();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->hasTransport());
    // A repeated read gives the same engine; only the invalidation below brings a new one.
    EXPECT_EQ(engine(), first);
    c.invalidate(supabaseClientProvider);
    const std::shared_ptr<SyncEngine> second = engine();
    ASSERT_NE(second, nullptr);
    // Holding first keeps the old engine alive, so the new one cannot reuse its address and pass
    // for it.
    EXPECT_NE(second, first);
}

TEST_F(SyncProvidersTest, TheSchedulerRunsPassesBehindTheGateAndStopsWithTheContainer) {
    ProviderContainer& c = make(true);
    std::vector<bool> running;
    // The list is declared before the subscription, so it outlives the callback that writes to it.
    Subscription listening = engine()->activity().listen(
        [&](const SyncActivity& activity) { running.push_back(activity.passRunning); });
    const std::shared_ptr<SyncScheduler> scheduler = c.read(syncSchedulerProvider);

    gateOpen = false;
    // Behind a closed gate the request still completes, just without a pass.
    await(scheduler->requestNow());
    EXPECT_TRUE(running.empty());

    gateOpen = true;
    scheduler->start();
    // Starting twice must not register a second observer.
    scheduler->start();
    EXPECT_EQ(observers, 1);
    ASSERT_TRUE(waitUntil([&] { return running.size() == 2; }));
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
    ASSERT_TRUE(static_cast<bool>(localChangeHook()));

    // This test still holds the scheduler, so the cleanup checked below comes from disposing the
    // container, not from the scheduler's destructor.
    container.reset();
    EXPECT_FALSE(static_cast<bool>(localChangeHook()));
    EXPECT_EQ(observers, 0);
}

TEST_F(SyncProvidersTest, TheStatusFollowsTheOutboxAndTheConnectivity) {
    ProviderContainer& c = make(true);
    await(database->setSetting("active_workspace_id", "w"));
    const std::shared_ptr<SyncStatusNotifier> status = c.read(syncStatusProvider);
    ASSERT_TRUE(waitUntil([&] { return status->state() == SyncStatusKind::synchronized; }));

    MutationWriter writer(MutationWriter::Options{database, [] {
                                                  }});
    const Timestamp now = SystemClock::shared()->now();
    // The write goes through the outbox, and the entry waiting there is what turns the status to
    // syncing.
    await(writer.write(SyncRoot{SyncRootTable::teams, "team-1"}, [now](db::DatabaseSession& session) {
        session.insert(db::TeamsCompanion{.id = "team-1",
                                          .workspaceId = "w",
                                          .sportId = "football",
                                          .name = "Firsts",
                                          .createdAt = now,
                                          .updatedAt = now});
    }));
    ASSERT_TRUE(waitUntil([&] { return status->state() == SyncStatusKind::syncing; }));

    // The flag changes before the report, so a listener that asks isOnline right away gets the new
    // answer.
    online = false;
    reportConnectivity();
    ASSERT_TRUE(waitUntil([&] { return status->state() == SyncStatusKind::offline; }));

    online = true;
    reportConnectivity();
    ASSERT_TRUE(waitUntil([&] { return status->state() == SyncStatusKind::syncing; }));
    // Rejecting the waiting entry by SQL stands in for a refusal by the cloud; the last argument
    // names the table the statement changes.
    await(database->customStatement("UPDATE sync_outbox SET status = 'rejected'", {}, {"sync_outbox"}));
    ASSERT_TRUE(waitUntil([&] { return status->state() == SyncStatusKind::failed; }));
}

class SyncActivityTest : public testing::SyncEngineFixture {};

TEST_F(SyncActivityTest, APassAndAResetShowWhatTheyAreDoing) {
    std::vector<SyncActivity> seen;
    Subscription listening =
        engine().activity().listen([&](const SyncActivity& next) { seen.push_back(next); });
    await(engine().syncNow());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].passRunning);
    EXPECT_FALSE(seen[1].passRunning);

    // Drops the two events of the pass, so the steps below come from the reset alone.
    seen.clear();
    await(engine().resetAndResync());
    std::vector<SyncResetProgress> steps;
    for (const SyncActivity& activity : seen) {
        // Each event of a reset must carry its progress; stopping here also guards the dereference
        // below.
        ASSERT_TRUE(activity.reset);
        steps.push_back(*activity.reset);
    }
    // One workspace (the active one) and the shared content.
    EXPECT_EQ(steps, (std::vector<SyncResetProgress>{{SyncResetStep::exporting, 0, 0},
                                                     {SyncResetStep::wiping, 0, 0},
                                                     {SyncResetStep::pulling, 0, 2},
                                                     {SyncResetStep::pulling, 1, 2},
                                                     {SyncResetStep::pulling, 2, 2},
                                                     {SyncResetStep::done, 2, 2}}));
}

TEST_F(SyncActivityTest, AResetThatCannotExportPendingWorkShowsItEnded) {
    seed(SyncRootTable::teams, testing::cloudTeam("team-1", "Firsts", 1, 0));
    // The rename leaves work that is not pushed, which the reset has to export before it may wipe.
    rename(SyncRootTable::teams, "team-1", "Seconds", 5);
    // No folder can be created under this path, so the export fails.
    documents = "/proc/no-such-folder";
    std::vector<SyncActivity> seen;
    Subscription listening =
        engine().activity().listen([&](const SyncActivity& next) { seen.push_back(next); });
    EXPECT_ANY_THROW(await(engine().resetAndResync()));
    ASSERT_FALSE(seen.empty());
    ASSERT_TRUE(seen.back().reset);
    // The failed reset still ends on done, so a listener is not left showing a running step.
    EXPECT_EQ(seen.back().reset->step, SyncResetStep::done);
    // The team is still there: the failure came before the wipe.
    EXPECT_TRUE(team("team-1").has_value());
}

}  // namespace
}  // namespace corvane
