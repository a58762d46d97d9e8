/*
 * Runs the settings features against a shared test backend with real sync engines, databases and
 * authentication, to check what the in-memory doubles cannot: what reaches the cloud, what access
 * rules hide, and what is left on the device. Each test makes its own users, and a workspace where
 * it needs one, so tests do not meet in the shared data. Changes are queued by switching a device
 * offline, and a sync pass is run explicitly when one is wanted. Results are then read from the
 * device, from the backend as a given user, or from the backend's request log.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <filesystem>

#include "core/backend/backend_client.h"
#include "core/push/push_service.h"
#include "features/authentication/data/auth_repository.h"
#include "features/settings/data/pending_work_discard.h"
#include "features/settings/presentation/settings_screen_model.h"
#include "features/settings/presentation/sync_diagnostics_model.h"
#include "tests/core/sync/standin/standin_device.h"
#include "tests/features/settings/presentation/settings_test_support.h"
#include "tests/support/qt_wait.h"
#include "tests/support/standin_client.h"

namespace corvane::settings {
namespace {

using corvane::testing::await;
using corvane::testing::StandInAccount;
using corvane::testing::StandInClient;
using corvane::testing::StandInDevice;
using corvane::testing::StandInUser;
using corvane::testing::waitUntil;

// Random ids keep rows of different tests apart on the shared backend. Without braces the text is
// the plain 36-character form.
std::string newSettingsId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

StandInAccount settingsAccount(const StandInUser& user, const std::string& workspace) {
    const StandInClient& standIn = StandInClient::shared();
    return {standIn.url(), standIn.publishableKey(), user.email, user.password, workspace};
}

/// The diagnostics over a device's own engine and database, online.
SyncDiagnosticsModel::Ports devicePorts(StandInDevice& device) {
    // The callbacks hold a reference to the device, so it must be declared before the model that
    // uses them. No clipboard callback is set, so these ports do not serve tests that copy the
    // report.
    SyncDiagnosticsModel::Ports p;
    p.readDiagnostics = [&device] {
        return device.database().outboxDiagnostics();
    };
    p.syncNow = [&device] {
        return device.engine().syncNow();
    };
    p.retryNow = [&device] {
        return device.engine().retryNow();
    };
    p.retryRejected = [&device](SyncRoot root) {
        return device.engine().retryRejected(std::move(root));
    };
    p.discardRejected = [&device](SyncRoot root) {
        return device.engine().discardRejected(std::move(root));
    };
    p.discardAll = [&device](bool rejectedOnly) {
        return device.engine().discardAll(rejectedOnly);
    };
    p.resetAndResync = [&device] {
        return device.engine().resetAndResync();
    };
    p.inspectRemote = [&device] {
        return device.engine().inspectRemote();
    };
    p.lastExportPath = [&device] {
        return device.engine().lastExportPath();
    };
    p.cloudAvailable = [] {
        return true;
    };
    return p;
}

// Asks the backend directly, from sequence 0 and as the given user, so the count does not depend
// on what any device has in its own database. One request covers at most 500 rows, plenty for a
// workspace that one test has filled.
std::size_t cloudTactics(const StandInUser& user, const std::string& workspace) {
    const nlohmann::json reply =
        StandInClient::shared()
            .rpc(user, "sync_pull", {{"p_workspace_id", workspace}, {"p_since_seq", 0}, {"p_limit", 500}})
            .json();
    std::size_t count = 0;
    // A reply object without rows counts as zero, and rows of other tables are skipped.
    for (const nlohmann::json& element : reply.value("rows", nlohmann::json::array())) {
        count += element.value("table", std::string()) == "tactics" ? 1 : 0;
    }
    return count;
}

/// A tactic made while the device is offline, so its row waits in the outbox; back online after.
void queueTacticOffline(StandInDevice& device, const std::string& name) {
    device.online = false;
    device.createTactic(newSettingsId(), name);
    // A fatal assertion leaves only this helper, not the calling test. In that case the device
    // also stays offline, because the next line is not reached.
    ASSERT_EQ(device.outbox().size(), 1u);
    device.online = true;
}

/// The app's own authentication over the device's client and database.
std::shared_ptr<AuthRepository> deviceAuth(StandInDevice& device) {
    AuthRepository::Options options;
    options.client = device.client();
    // The device owns the database, so the shared pointer gets a deleter that does nothing; a
    // normal one would delete it a second time. The device must therefore outlive the repository.
    options.database = std::shared_ptr<AppDatabase>(&device.database(), [](AppDatabase*) {});
    return std::make_shared<AuthRepository>(std::move(options));
}

/// The settings' sign-out through `auth`, with no push token to stop; where it goes lands in `went`.
SettingsScreenModel::Ports signOutPorts(const std::shared_ptr<AuthRepository>& auth, std::vector<std::string>& went) {
    // The callbacks share ownership of the repository but hold the list of locations by reference,
    // so the list must outlive the model. A test that goes on to discard work adds that callback
    // itself.
    SettingsScreenModel::Ports ports;
    ports.hasPendingChanges = [auth] {
        return auth->hasPendingChanges();
    };
    ports.stopPush = [] {
        return QtFuture::makeReadyFuture();
    };
    ports.signOut = [auth](bool force) {
        return auth->signOut(force);
    };
    // Does nothing, but has to be set, since calling an empty std::function throws.
    ports.invalidateAuthState = [] {
    };
    ports.go = [&went](std::string location) {
        went.push_back(std::move(location));
    };
    return ports;
}

class SettingsAgainstStandIn : public ::testing::Test {
protected:
    // The folder is new for each test and is removed with the fixture, after the devices local to
    // the test body are gone. File names therefore need to differ only within one test.
    std::string pathOf(const std::string& name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir folder;
    testing::EnglishTexts texts;
};

TEST_F(SettingsAgainstStandIn, DiscardBeforeSignOutExportsThePendingWorkAndNothingIsPushedLater) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const std::string workspace = standIn.createWorkspace(coach);
    // Both rounds use the same user and workspace, but each has its own database file, so the
    // second device does not start with the first one's rows.
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        StandInDevice device(settingsAccount(coach, workspace), pathOf(online ? "on.sqlite" : "off.sqlite"));
        queueTacticOffline(device, "Unsent press");
        // The helper leaves the device online, so the state for this round is set after it.
        device.online = online;

        PendingWorkDiscard discard;
        discard.engine = std::shared_ptr<SyncEngine>(&device.engine(), [](SyncEngine*) {});
        discard.database = std::shared_ptr<AppDatabase>(&device.database(), [](AppDatabase*) {});
        discard.online = online;
        await(discard.run());

        // The outbox must be empty in the offline round too: dropping the queued work does not
        // depend on reaching the cloud.
        EXPECT_TRUE(device.outbox().empty());
        const auto exported = device.engine().lastExportPath();
        ASSERT_TRUE(exported.has_value());
        QFile file(QString::fromStdString(exported->string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Looks for the tactic's name inside the file, as an export that merely exists would not
        // prove that the unsent work is in it.
        EXPECT_TRUE(file.readAll().contains("Unsent press"));

        // A later pass (another sign-in on this device) has nothing of it to push.
        device.online = true;
        await(device.pass());
        // Zero in the cloud after a successful pass shows that the row was really dropped and not
        // just held back until the device was online again.
        EXPECT_EQ(cloudTactics(coach, workspace), 0u);
    }
}

TEST_F(SettingsAgainstStandIn, ResetWithFourQueuedRowsWritesTheirExportAndReportsTheDownload) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const std::string workspace = standIn.createWorkspace(coach);
    StandInDevice device(settingsAccount(coach, workspace), pathOf("reset.sqlite"));
    device.online = false;
    for (int i = 0; i < 4; ++i) {
        device.createTactic(newSettingsId(), "Queued " + std::to_string(i));
    }
    // Going online does not push anything by itself here, so the four rows are still queued when
    // the model reads them.
    device.online = true;
    SyncDiagnosticsModel model(texts, devicePorts(device));
    // The model reads its summary without start() being called, but the result arrives later, so
    // the test waits for the four rows before checking the text built from them.
    ASSERT_TRUE(waitUntil([&] { return model.summary().rows.size() == 4; }));
    EXPECT_TRUE(model.resetBody().endsWith(
        QStringLiteral("4 unsent changes will be saved to a file on this device first.")));

    QSignalSpy snackbar(&model, &SyncDiagnosticsModel::snackbar);
    QFuture<void> reset = model.resetFlow();
    ASSERT_TRUE(waitUntil([&] { return reset.isFinished(); }));
    ASSERT_EQ(snackbar.count(), 1);
    const QString message = snackbar.front().front().toString();
    // Only the beginning is compared, because the export path that follows differs from run to
    // run.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Local data re-downloaded. Unsent changes were saved to ")))
        << message.toStdString();
    ASSERT_TRUE(device.engine().lastExportPath().has_value());
    EXPECT_TRUE(std::filesystem::exists(*device.engine().lastExportPath()));
    // The summary is read from the model and not from the device, so this also checks that the
    // flow refreshed it after the reset.
    EXPECT_EQ(model.summary().rows.size(), 0u);
}

TEST_F(SettingsAgainstStandIn, AFailedDownloadAfterTheResetIsReportedAsAFailure) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const std::string workspace = standIn.createWorkspace(coach);
    StandInDevice device(settingsAccount(coach, workspace), pathOf("broken.sqlite"));
    SyncDiagnosticsModel model(texts, devicePorts(device));
    // The fault is tied to this user and to the pull call, so the reset itself can go ahead and
    // only the download after it fails.
    standIn.admin("POST", "faults",
                  {{"kind", "status"},
                   {"path", "/rest/v1/rpc/sync_pull"},
                   {"user", coach.id},
                   {"status", 500},
                   {"body", R"({"code":"XX000","message":"down"})"},
                   {"count", 20}});
    QSignalSpy snackbar(&model, &SyncDiagnosticsModel::snackbar);
    QFuture<void> reset = model.resetFlow();
    ASSERT_TRUE(waitUntil([&] { return reset.isFinished(); }));
    // Cleared before the next fatal assertion, which would otherwise end the test with the fault
    // still set on the shared backend.
    standIn.admin("DELETE", "faults", {{"user", coach.id}});
    ASSERT_EQ(snackbar.count(), 1);
    EXPECT_FALSE(snackbar.front().front().toString().startsWith(QStringLiteral("Local data re-downloaded.")));
}

TEST_F(SettingsAgainstStandIn, AViewersPushEndsRejectedAndItsDiscardTakesTheCloudVersion) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const StandInUser assistant = standIn.createUser("assistant");
    const std::string workspace = standIn.createWorkspace(coach, {{&assistant, "editor", "active"}});
    StandInDevice device(settingsAccount(assistant, workspace), pathOf("viewer.sqlite"));
    const std::string tactic = newSettingsId();
    device.createTactic(tactic, "Press");
    // The first pass runs while the assistant is still an editor, so the cloud holds the tactic
    // under the name "Press" before the role changes.
    await(device.pass());
    device.online = false;
    // The rename is made offline to keep it queued until the role is a viewer's. Pushed earlier,
    // it would have been accepted.
    device.renameTactic(tactic, "Low block");
    standIn.admin(
        "POST", "members",
        {{"workspace_id", workspace}, {"user_id", assistant.id}, {"role", "viewer"}, {"status", "active"}});
    device.online = true;
    await(device.pass());

    SyncDiagnosticsModel model(texts, devicePorts(device));
    // The push was refused, so the row stays in the outbox as rejected and is counted as the one
    // failure.
    ASSERT_TRUE(waitUntil([&] { return model.rejected()->count() == 1; }));
    EXPECT_EQ(model.rejected()->rows().front().rootId.toStdString(), tactic);
    EXPECT_EQ(model.failedCount(), 1);

    QFuture<void> discard = model.itemFlow(SyncRoot{SyncRootTable::tactics, tactic}, true);
    ASSERT_TRUE(waitUntil([&] { return discard.isFinished(); }));
    EXPECT_EQ(model.rejected()->count(), 0);
    ASSERT_EQ(device.tactics().size(), 1u);
    // Discarding must not delete the tactic. The device still has one, and its name is back from
    // "Low block" to the cloud's "Press".
    EXPECT_EQ(device.tactics().front().name, "Press");
}

TEST_F(SettingsAgainstStandIn, AnotherDevicesPushShowsAsOneFromTheCloud) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const std::string workspace = standIn.createWorkspace(coach);
    StandInDevice phone(settingsAccount(coach, workspace), pathOf("phone.sqlite"));
    StandInDevice laptop(settingsAccount(coach, workspace), pathOf("laptop.sqlite"));
    // Brings the laptop up to date before the phone pushes, so the phone's tactic is the only
    // thing it is missing.
    await(laptop.pass());
    phone.createTactic(newSettingsId(), "From the phone");
    await(phone.pass());

    SyncDiagnosticsModel model(texts, devicePorts(laptop));
    model.start();
    // Waits for the count as well as for the model to be idle, so the text below is read after the
    // cloud check has arrived.
    ASSERT_TRUE(waitUntil([&] { return !model.busy() && model.remoteAhead() == 1; }));
    EXPECT_EQ(model.incomingText(), "1 changes");
    QFuture<void> sync = model.manualSyncFlow(false);
    ASSERT_TRUE(waitUntil([&] { return sync.isFinished(); }));
    // The manual sync looks at the cloud again once it has pulled, which takes the count from 1 to
    // 0.
    EXPECT_EQ(model.remoteAhead(), 0);
    EXPECT_EQ(laptop.tactics().size(), 1u);
}

TEST_F(SettingsAgainstStandIn, AnotherUsersKeyRowCanBeNeitherReadWrittenNorDeleted) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser("keys");
    const StandInUser stranger = standIn.createUser("keys");
    // The owner's row must really exist first. Without it the empty read below would prove
    // nothing.
    ASSERT_LT(standIn
                  .asUser(owner, "POST", "/rest/v1/user_sports_credentials",
                          {{"user_id", owner.id}, {"api_key", "owners-key-123"}})
                  .status,
              300);
    const std::string row = "/rest/v1/user_sports_credentials?user_id=eq." + owner.id;

    const auto read = standIn.asUser(stranger, "GET", row);
    // A hidden row gives an empty list and not an error, so the reply does not reveal that the row
    // exists.
    EXPECT_EQ(read.json(), nlohmann::json::array());
    // The replies to the update and the delete are not checked, because a filter that matches no
    // visible row can still succeed. The owner's read at the end shows whether anything changed.
    standIn.asUser(stranger, "PATCH", row, {{"api_key", "stolen"}}, {{"Prefer", "return=representation"}});
    standIn.asUser(stranger, "DELETE", row);
    // An insert has no hidden row to miss, so here the backend has to refuse outright: the row
    // names the owner's id but comes from the stranger's session.
    EXPECT_GE(standIn
                  .asUser(stranger, "POST", "/rest/v1/user_sports_credentials",
                          {{"user_id", owner.id}, {"api_key", "planted-key-1"}})
                  .status,
              400);

    const nlohmann::json kept = standIn.asUser(owner, "GET", row).json();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].value("api_key", std::string()), "owners-key-123");
}

TEST_F(SettingsAgainstStandIn, AccountDeletionIsRecordedForTheCallerOnly) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser leaving = standIn.createUser("leaving");
    const StandInUser staying = standIn.createUser("staying");
    // No user id is passed, so the backend can only take the account from the caller's session.
    // The second user is there to show that nobody else gets marked.
    EXPECT_LT(standIn.rpc(leaving, "request_account_deletion", nlohmann::json::object()).status, 300);
    const auto mine = standIn.asUser(leaving, "GET", "/auth/v1/user").json();
    const auto theirs = standIn.asUser(staying, "GET", "/auth/v1/user").json();
    EXPECT_TRUE(mine["user_metadata"].contains("deletion_requested_at")) << mine.dump();
    EXPECT_FALSE(theirs["user_metadata"].contains("deletion_requested_at"));
}

TEST_F(SettingsAgainstStandIn, SignOutWithAPendingRowAsksStaysAndThenDiscardsThroughTheRealRepository) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("leaving");
    const std::string workspace = standIn.createWorkspace(coach);
    StandInDevice device(settingsAccount(coach, workspace), pathOf("signout.sqlite"));
    queueTacticOffline(device, "Unsent shape");

    auto auth = deviceAuth(device);
    std::vector<std::string> went;
    SettingsScreenModel::Ports ports = signOutPorts(auth, went);
    ports.discardPendingWork = [&device] {
        PendingWorkDiscard discard;
        discard.engine = std::shared_ptr<SyncEngine>(&device.engine(), [](SyncEngine*) {});
        discard.database = std::shared_ptr<AppDatabase>(&device.database(), [](AppDatabase*) {});
        discard.online = true;
        return discard.run();
    };
    SettingsScreenModel model(std::make_shared<testing::ScriptedFacts>(), texts, ports);

    // The pending row stops the sign-out and asks; staying signed in changes nothing.
    QSignalSpy asked(&model, &SettingsScreenModel::unsyncedChangesConfirmation);
    QFuture<void> first = model.signOutFlow();
    ASSERT_TRUE(waitUntil([&] { return first.isFinished(); }));
    EXPECT_EQ(asked.count(), 1);
    EXPECT_TRUE(auth->currentSession().has_value());
    EXPECT_EQ(device.outbox().size(), 1u);
    EXPECT_TRUE(went.empty());

    // Discard and sign out: the row is exported and gone, the backend session ended, then "/auth".
    standIn.admin("DELETE", "log?user=" + coach.id);
    // The request log was emptied just before, so the logout counted below belongs to this step
    // and not to the first attempt.
    QFuture<void> discard = model.discardAndSignOutFlow();
    // Waits for the navigation too, since the checks that follow include where the app went.
    ASSERT_TRUE(waitUntil([&] { return discard.isFinished() && !went.empty(); }));
    EXPECT_EQ(went, std::vector<std::string>{"/auth"});
    EXPECT_FALSE(auth->currentSession().has_value());
    EXPECT_TRUE(device.outbox().empty());
    ASSERT_TRUE(device.engine().lastExportPath().has_value());
    EXPECT_TRUE(std::filesystem::exists(*device.engine().lastExportPath()));
    // Filtered by user and path, so requests from other tests are not counted. Exactly one logout
    // must have reached the backend.
    const nlohmann::json log = standIn.admin("GET", "log?user=" + coach.id + "&path=/auth/v1/logout");
    EXPECT_EQ(log.size(), 1u) << log.dump();
    // The row was exported and dropped, so signing out must not have pushed it on the way.
    EXPECT_EQ(cloudTactics(coach, workspace), 0u);
}

/// The device tokens the user's own session can read, by token.
std::vector<std::string> tokensOf(const StandInUser& user) {
    std::vector<std::string> tokens;
    // The backend sorts by token, so the result can be compared with a fixed list.
    for (const nlohmann::json& row :
         StandInClient::shared().asUser(user, "GET", "/rest/v1/device_tokens?select=token&order=token").json()) {
        tokens.push_back(row.value("token", std::string()));
    }
    return tokens;
}

TEST_F(SettingsAgainstStandIn, SignOutUnregistersTheHeldPushTokenOnceAndOnlyTheCallers) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("push");
    const StandInUser other = standIn.createUser("push");
    const std::string workspace = standIn.createWorkspace(coach);
    // Both users hold a token with the same text, "device-a". Removing by text alone would also
    // take the other user's row, and removing by user alone would take the coach's "device-b".
    for (const auto& [user, token] : std::vector<std::pair<const StandInUser*, std::string>>{
             {&coach, "device-a"}, {&coach, "device-b"}, {&other, "device-a"}}) {
        ASSERT_LT(standIn.asUser(*user, "POST", "/rest/v1/device_tokens", {{"token", token}}).status, 300);
    }
    // A token row cannot be planted under another user's id.
    EXPECT_GE(standIn.asUser(other, "POST", "/rest/v1/device_tokens", {{"user_id", coach.id}, {"token", "x"}})
                  .status,
              400);
    StandInDevice device(settingsAccount(coach, workspace), pathOf("push.sqlite"));

    // The app's own push service over the device's client, holding the token of this device.
    ProviderContainer container({supabaseClientProvider.overrideWithValue(device.client())});
    const std::shared_ptr<PushService> push = container.read(pushServiceProvider);
    // Only this token belongs to the device, so "device-b", as if registered from another device,
    // has to survive the sign-out.
    push->setToken("device-a");
    auto auth = deviceAuth(device);
    std::vector<std::string> went;
    SettingsScreenModel::Ports ports = signOutPorts(auth, went);
    // Replaces the callback that does nothing with the real one. The push service and the
    // repository use the same client, so the request runs under the session that is about to end.
    ports.stopPush = [push] {
        return push->stop();
    };
    SettingsScreenModel model(std::make_shared<testing::ScriptedFacts>(), texts, ports);

    standIn.admin("DELETE", "log?user=" + coach.id);
    // The second round signs out when the session and the token are already gone. It must still
    // finish, and without sending another request.
    for (int round = 0; round < 2; ++round) {
        QFuture<void> signingOut = model.signOutFlow();
        ASSERT_TRUE(waitUntil([&] { return signingOut.isFinished(); })) << round;
    }
    EXPECT_FALSE(auth->currentSession().has_value());
    EXPECT_EQ(push->token(), std::nullopt);
    const nlohmann::json calls =
        standIn.admin("GET", "log?user=" + coach.id + "&path=/rest/v1/rpc/unregister_device_token");
    // Two sign-outs but a single unregister call, because stopping clears the held token and the
    // second round finds none.
    EXPECT_EQ(calls.size(), 1u) << calls.dump();
    EXPECT_EQ(tokensOf(coach), std::vector<std::string>{"device-b"});
    EXPECT_EQ(tokensOf(other), std::vector<std::string>{"device-a"});
}

TEST_F(SettingsAgainstStandIn, ARemovedMemberSeesNoHeadsOfTheOldWorkspace) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const StandInUser assistant = standIn.createUser("removed");
    const std::string workspace = standIn.createWorkspace(coach, {{&assistant, "editor", "active"}});
    StandInDevice own(settingsAccount(coach, workspace), pathOf("own.sqlite"));
    StandInDevice removed(settingsAccount(assistant, workspace), pathOf("removed.sqlite"));
    // Synced while the workspace is still empty, so the one tactic pushed next is exactly what
    // this device lacks.
    await(removed.pass());
    own.createTactic(newSettingsId(), "Before the removal");
    await(own.pass());
    const std::string heads =
        "/rest/v1/workspace_sync_heads?select=workspace_id,head_seq&workspace_id=eq." + workspace;
    // Shows that the member can read the head before the removal, so the empty reply later on is
    // due to the removal and not to a wrong query.
    ASSERT_EQ(standIn.asUser(assistant, "GET", heads).json().size(), 1u);
    EXPECT_EQ(await(removed.engine().inspectRemote()), 1);

    standIn.admin(
        "POST", "members",
        {{"workspace_id", workspace}, {"user_id", assistant.id}, {"role", "editor"}, {"status", "revoked"}});
    // Moves the head once more after the removal. A device that could still see it would be behind
    // and would not report 0.
    own.createTactic(newSettingsId(), "After the removal");
    await(own.pass());
    // Neither a direct read nor the diagnostics' look at the cloud shows the workspace's head.
    EXPECT_EQ(standIn.asUser(assistant, "GET", heads).json(), nlohmann::json::array());
    // The same engine reported 1 a moment ago. It has pulled nothing since, so the drop to 0 comes
    // from the hidden head and not from catching up.
    EXPECT_EQ(await(removed.engine().inspectRemote()), 0);
    // The model goes through the same check, so the screen must show nothing incoming as well and
    // must not stay busy.
    SyncDiagnosticsModel model(texts, devicePorts(removed));
    model.start();
    ASSERT_TRUE(waitUntil([&] { return !model.busy(); }));
    EXPECT_EQ(model.remoteAhead(), 0);
    // The owner still reads it.
    EXPECT_EQ(standIn.asUser(coach, "GET", heads).json().size(), 1u);
}

}  // namespace
}  // namespace corvane::settings
