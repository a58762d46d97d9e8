/*
 * Runs the start-up hydration against a fixture whose workspace, sync, connectivity, push and
 * database seams can be held, made to fail and counted. A test sets those seams first, then
 * listens to the bootstrap provider, and from there steers the run through session changes,
 * connectivity and held answers. Results are read from the hydration state, the launch progress
 * and the seams' counters, so the order of setup, listen and release is what each case depends on.
 * Two shorter tests check the push locale code and the launch screen's values and texts without a
 * fixture.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/startup/launch_progress.h"
#include "app/startup/session_bootstrap.h"
#include "core/database/sqlite_connection.h"
#include "tests/app/shell_fixture.h"
#include "l10n/app_localizations.h"

namespace corvane {
namespace {

using testing::cloudUser;
using testing::ShellFixture;
using testing::waitUntil;

/// Records every launch value the bootstrap reports.
struct ProgressLog {
    // The value already standing is stored before listening, because the listener adds only later
    // changes. Titles get no such first entry and so run one behind the values: titles[1] belongs
    // to values[2], the 0.58 step.
    explicit ProgressLog(ShellFixture& fixture) {
        auto progress = fixture.container->read(launchProgressProvider);
        values.push_back(progress->state().value);
        listening = progress->listen([this](const LaunchProgress&, const LaunchProgress& next) {
            values.push_back(next.value);
            titles.push_back(next.title);
        });
    }
    std::vector<double> values;
    std::vector<std::string> titles;
    // Declared last, so it is destroyed before the vectors its callback writes to. The callback
    // holds this object's address, so a log must stay where it was built.
    Subscription listening;
};

// Without a cloud user the run ensures a workspace for the local user id and pulls nothing, which
// is why the hydrated list stays empty although a workspace is found.
TEST(SessionBootstrap, LocalModeEnsuresThePersonalWorkspaceAndNeverStartsSync) {
    ShellFixture f;
    f.workspaces->personalOnEnsure = true;
    // Attached before the bootstrap is listened to; the other way round, steps reported during
    // that call could be missing from the exact sequence checked below.
    ProgressLog log(f);
    auto bootstrap = f.container->listen(sessionBootstrapProvider);
    ASSERT_TRUE(waitUntil([&] { return f.hydration->state().ready; }));
    EXPECT_EQ(log.values, (std::vector<double>{0.18, 0.34, 0.58, 1.0}));
    EXPECT_EQ(log.titles[1], "Opening your workspace");
    EXPECT_EQ(f.workspaces->ensured, std::vector<std::string>{"local-dev-user"});
    EXPECT_TRUE(f.hydration->state().hasWorkspace);
    EXPECT_TRUE(f.workspaces->hydrated.empty());
    EXPECT_EQ(f.sync->schedulerStarts, 0);
}

// The pull is held open to look at the state in between: the request has gone out, but neither
// readiness nor sync may follow until it is answered.
TEST(SessionBootstrap, NewCloudUserWaitsForThePullThenStartsSync) {
    ShellFixture f(cloudUser("u1"), true);
    f.connectivity->set(true);
    f.workspaces->holdHydration = true;
    f.workspaces->pulled = {"u1"};
    ProgressLog log(f);
    auto bootstrap = f.container->listen(sessionBootstrapProvider);
    ASSERT_TRUE(waitUntil([&] { return !f.workspaces->hydrated.empty(); }));
    // Handles what is still queued, so that a wrongly early ready would have shown itself before
    // the check that it is false.
    testing::drainEvents();
    EXPECT_FALSE(f.hydration->state().ready);  // held on the launch screen at 0.58
    EXPECT_EQ(log.values.back(), 0.58);
    EXPECT_EQ(log.titles.back(), "Loading your workspace");
    f.workspaces->finishHydration(0);
    ASSERT_TRUE(waitUntil([&] { return f.hydration->state().ready; }));
    EXPECT_TRUE(f.hydration->state().hasWorkspace);
    EXPECT_EQ(f.sync->schedulerStarts, 1);
    EXPECT_EQ(f.sync->syncs, 1);
    EXPECT_EQ(log.values.back(), 1.0);
}

// The held pull is never answered before ready is expected, so only the time limit can open the
// app here. With nothing stored locally it opens without a workspace.
TEST(SessionBootstrap, SlowPullStillOpensFromLocalDataAfterTheLimit) {
    ShellFixture f(cloudUser("u1"), true);
    f.connectivity->set(true);
    f.workspaces->holdHydration = true;
    auto bootstrap = f.container->listen(sessionBootstrapProvider);
    ASSERT_TRUE(waitUntil([&] { return f.hydration->state().ready; }));
    EXPECT_FALSE(f.hydration->state().hasWorkspace);
    EXPECT_EQ(f.sync->schedulerStarts, 0);  // not until a later hydration succeeds
    // The answer to the pull that ran out of time comes in late, and it must not start the
    // scheduler by itself.
    f.workspaces->finishHydration(0);
    testing::drainEvents();
    EXPECT_EQ(f.sync->schedulerStarts, 0);
}

// Connectivity is never set at first, so the membership already stored is what lets the app open
// with no pull. Going online then starts the pull, which is asked for by user id (u1), not by
// workspace id (w1).
TEST(SessionBootstrap, OfflineUserWithMembershipsOpensLocallyAndHydratesWhenBackOnline) {
    ShellFixture f(cloudUser("u1"), true);
    f.workspaces->memberships = {"w1"};
    f.workspaces->pulled = {"w1"};
    auto bootstrap = f.container->listen(sessionBootstrapProvider);
    ASSERT_TRUE(waitUntil([&] { return f.hydration->state().ready; }));
    EXPECT_TRUE(f.workspaces->hydrated.empty());
    f.connectivity->set(true);
    ASSERT_TRUE(waitUntil([&] { return f.sync->schedulerStarts == 1; }));
    EXPECT_EQ(f.workspaces->hydrated, std::vector<std::string>{"u1"});
}

TEST(SessionBootstrap, TokenRefreshLeavesItIdleAndSignOutResets) {
    ShellFixture f(cloudUser("u1"), true);
    f.workspaces->memberships = {"w1"};
    ProgressLog log(f);
    auto bootstrap = f.container->listen(sessionBootstrapProvider);
    ASSERT_TRUE(waitUntil([&] { return f.hydration->state().ready; }));
    // Baseline for the refresh: the user id stays u1 and only the display name changes, so a
    // further listing would mean the hydration had run again.
    const int listed = f.workspaces->listCalls;
    StartupSession refreshed = cloudUser("u1");
    refreshed.displayName = "Coach renamed";
    f.session->set(refreshed);
    testing::drainEvents();
    EXPECT_EQ(f.workspaces->listCalls, listed);

    f.container->read(pushServiceProvider)->setToken("device-token");
    f.session->set(StartupSession::signedOut());
    ASSERT_TRUE(waitUntil([&] { return !f.hydration->state().ready; }));
    testing::drainEvents();
    EXPECT_EQ(f.pushBackend->unregistered, std::vector<std::string>{"device-token"});
    // Sign-out takes the launch progress back from 1.0 to its first step, ready for the next user.
    EXPECT_EQ(log.values.back(), 0.18);
    EXPECT_EQ(log.titles.back(), "Preparing Corvane");
    // Signing out again finds no token left to unregister.
    f.session->set(StartupSession::signedOut());
    testing::drainEvents();
    EXPECT_EQ(f.pushBackend->unregistered, std::vector<std::string>{"device-token"});
}

TEST(SessionBootstrap, SecondUserWinsOverAStaleFirstRun) {
    ShellFixture f(cloudUser("a"), true);
    f.connectivity->set(true);
    f.workspaces->holdHydration = true;
    auto bootstrap = f.container->listen(sessionBootstrapProvider);
    // The first pull has to be under way before the user changes. Pulls are answered by their
    // position, so this fixes 0 as user a's and 1 as user b's.
    ASSERT_TRUE(waitUntil([&] { return f.workspaces->hydrated.size() == 1; }));
    f.session->set(cloudUser("b"));
    ASSERT_TRUE(waitUntil([&] { return f.workspaces->hydrated.size() == 2; }));
    f.workspaces->pulled = {"b"};
    f.workspaces->finishHydration(1);
    ASSERT_TRUE(waitUntil([&] { return f.hydration->state().ready; }));
    EXPECT_EQ(f.sync->schedulerStarts, 1);
    // The first user's pull answers late: it neither reports nor starts anything.
    f.workspaces->pulled = {};
    // The pulled list was emptied just before, so a stale answer that was still applied would show
    // up as a lost workspace or a second scheduler start.
    f.workspaces->finishHydration(0);
    testing::drainEvents();
    EXPECT_TRUE(f.hydration->state().hasWorkspace);
    EXPECT_EQ(f.sync->schedulerStarts, 1);
}

TEST(SessionBootstrap, EnterOfflineFailsWithTheListingButStillOpens) {
    ShellFixture f(cloudUser("u1"), true);
    auto bootstrap = f.container->listen(sessionBootstrapProvider);
    ASSERT_TRUE(waitUntil([&] { return f.hydration->state().ready; }));
    // Set only after the first user has opened, so the failure meets the second user's listing and
    // the offline entry.
    f.workspaces->listFailure = std::make_exception_ptr(std::runtime_error("database locked"));
    f.session->set(cloudUser("u2"));
    ASSERT_TRUE(waitUntil([&] { return f.hydration->state().ready; }));
    QFuture<void> offline = f.container->read(sessionBootstrapProvider)->enterOffline();
    // Waits with waitUntil first, since waitForFinished blocks the calling thread; on the finished
    // future it only rethrows the stored exception.
    ASSERT_TRUE(waitUntil([&] { return offline.isFinished(); }));
    EXPECT_THROW(offline.waitForFinished(), std::runtime_error);
    EXPECT_TRUE(f.hydration->state().ready);
    EXPECT_FALSE(f.hydration->state().hasWorkspace);
}

TEST(PushLocaleCode, FollowingTheSystemSendsEnglish) {
    // "system" is a setting rather than a language, so it is replaced by a real code; a concrete
    // choice such as pt_BR passes through unchanged.
    EXPECT_EQ(pushLocaleCode("system"), "en");
    EXPECT_EQ(pushLocaleCode("pt_BR"), "pt_BR");
}

TEST(LaunchProgress, ValuesAndCopy) {
    EXPECT_EQ(LaunchProgress::forPhase(LaunchPhase::syncingLibrary).value, 0.82);
    EXPECT_EQ(LaunchProgress::forPhase(LaunchPhase::openingWorkspace, true).title, "Opening your workspace");
    // The second argument picks between the local and the cloud wording of the opening step; in
    // the ready phase it makes no difference.
    EXPECT_EQ(LaunchProgress::forPhase(LaunchPhase::ready, true), LaunchProgress::forPhase(LaunchPhase::ready));
    // Both variants stand at 0.58 and differ in their text, so the hash has to take in more than
    // the value.
    EXPECT_NE(hashValue(LaunchProgress::openingWorkspace(true)), hashValue(LaunchProgress::openingWorkspace(false)));

    // With no localizations given, the copy falls back to built-in English.
    const LaunchCopy plain = launchCopy(LaunchProgress::forPhase(LaunchPhase::restoringSession), nullptr);
    EXPECT_EQ(plain.progressLabel, "Loading progress");
    EXPECT_EQ(plain.progressValue, "34 percent");
    auto german = lookupAppLocalizations(Locale("de"));
    const LaunchCopy cloud = launchCopy(LaunchProgress::openingWorkspace(false), german.get());
    EXPECT_EQ(cloud.title, german->launchTitleWorkspaceCloud());
    // The percentage has to be rounded, not cut off: in double arithmetic 0.58 * 100 lands just
    // below 58 and would otherwise read 57.
    EXPECT_EQ(cloud.progressValue, "58 Prozent");
    const LaunchCopy local = launchCopy(LaunchProgress::openingWorkspace(true), german.get());
    EXPECT_EQ(local.detail, german->launchDetailWorkspaceLocal());
    LaunchProgress beyond = LaunchProgress::forPhase(LaunchPhase::ready);
    beyond.value = 1.4;
    // A value above the full bar is capped, so 1.4 gives a fraction of 1.0.
    EXPECT_EQ(launchCopy(beyond, nullptr).fraction, 1.0);
}

// The local data's failure is told by its cause, not as an empty app; Try again opens the file again
// and hydrates anew, and the page goes once the listing works; the kept-aside copy is then told.
TEST(SessionBootstrap, ADataFailureIsToldByItsCauseAndTryAgainReopensAndHydratesAgain) {
    ShellFixture f;
    f.workspaces->personalOnEnsure = true;
    f.workspaces->listFailure =
        std::make_exception_ptr(db::SqliteException(SQLITE_BUSY, "database is locked", "PRAGMA journal_mode=WAL;"));
    // Set from the start, so the copy is known during the failure too and its absence from the
    // state is a matter of order, not of missing data.
    f.database->keptAside = "/data/corvanes-v32-20250601-091500.sqlite";
    auto data = f.container->read(startupDataProvider);
    auto bootstrap = f.container->listen(sessionBootstrapProvider);
    ASSERT_TRUE(waitUntil([&] { return data->state().failure.has_value(); }));
    EXPECT_EQ(data->state().failure, db::DatabaseFailure::locked);
    EXPECT_FALSE(data->state().keptAsideCopy) << "nothing is told of a copy while the data cannot be read";

    f.workspaces->listFailure = nullptr;  // the other program let go
    std::vector<StartupData> seen;
    // Listening begins after the failure has been reported, so the first entry seen is the change
    // made by the retry itself.
    Subscription watching = data->listen([&](const StartupData&, const StartupData& next) { seen.push_back(next); });
    f.container->read(sessionBootstrapProvider)->retryData();
    // Checked without waiting: the reopen is requested within the retryData call, while the
    // hydration that follows takes further turns of the event loop.
    EXPECT_EQ(f.database->reopens, 1);
    ASSERT_TRUE(waitUntil([&] { return !data->state().retrying && f.hydration->state().ready; }));
    EXPECT_EQ(data->state().failure, std::nullopt);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front().retrying && seen.front().failure) << "the page stays, busy, while the file opens again";
    EXPECT_TRUE(f.hydration->state().hasWorkspace);
    ASSERT_TRUE(waitUntil([&] { return data->state().keptAsideCopy.has_value(); }));
    EXPECT_EQ(data->state().keptAsideCopy, f.database->keptAside);
    // Without a failure there is nothing to retry.
    f.container->read(sessionBootstrapProvider)->retryData();
    // Still 1, because the failure was cleared by the successful retry and the second call
    // therefore did nothing.
    EXPECT_EQ(f.database->reopens, 1);
}

// A step that completes after the container went resumes the hydration, which then reads none of
// the start-up's seams: they may stand on freed services.
TEST(SessionBootstrap, AHydrationResumedAfterTheContainerWentTouchesNothing) {
    ShellFixture f;
    // Keeps the ensure step pending, so the hydration is suspended at a known point when its
    // container is destroyed.
    f.workspaces->holdEnsure = true;
    auto bootstrap = f.container->listen(sessionBootstrapProvider);
    ASSERT_TRUE(waitUntil([&] { return !f.workspaces->pendingEnsures.empty(); }));
    // The subscription is closed before the container it came from is destroyed; only then is the
    // pending step finished, which resumes the hydration with its container gone.
    bootstrap.close();
    f.container.reset();
    f.workspaces->pendingEnsures.front()->finish();
    testing::drainEvents();
    // The listing is not reached after the resumed step, so a count of 0 shows that the run
    // stopped there.
    EXPECT_EQ(f.workspaces->listCalls, 0);
    EXPECT_FALSE(f.hydration->state().ready);
}

}  // namespace
}  // namespace corvane
