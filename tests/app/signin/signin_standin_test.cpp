#include <gtest/gtest.h>

#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include "app/bootstrap.h"
#include "app/corvane_app.h"
#include "app/routing/app_router.h"
#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/storage/shared_preferences.h"
#include "features/authentication/data/auth_redirect.h"
#include "features/authentication/data/auth_repository.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/kept_session.h"
#include "features/authentication/data/session_provider.h"
#include "features/profiles/data/profile_repository.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/app/app_start.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/auth_doubles.h"
#include "tests/support/scripted_secure_store.h"
#include "tests/support/standin_client.h"

namespace corvane {
namespace {

using testing::await;
using testing::failureCode;
using testing::StandInClient;
using testing::StandInUser;
using testing::waitUntil;

/// One run of the app against a backend: the bootstrap's container over a database file and a
/// secure store that outlive the run, the kept session restored first, the root view offscreen.
class SignInRun : public testing::AppStart {
public:
    // `opened` is kept as a raw pointer by the browser double, so the vector must outlive the run.
    // With the default null, opened addresses are dropped.
    SignInRun(const std::string& databasePath, std::shared_ptr<SecureStorage> storage, AppConfig config,
              std::vector<std::string>* opened = nullptr)
        : AppStart(databasePath, {1280, 720}, doubles(std::move(storage), opened), std::move(config),
                   [](ProviderContainer& container) { await(restoreKeptSession(container)); }) {}

    std::string location() { return router().location(); }
    AuthRepository& auth() { return *container().read(authRepositoryProvider); }
    // Gives a copy of the state at this moment, so call it again inside a wait rather than keeping
    // the result.
    SessionState session() { return container().read(sessionProvider)->state(); }

private:
    /// The run's secure store, a connection that is always online and a browser that records.
    static std::vector<ProviderOverride> doubles(std::shared_ptr<SecureStorage> storage,
                                                 std::vector<std::string>* opened) {
        // Runs before the base class is constructed, which is why the function is static and works
        // from its arguments alone. The connection reports wifi even when the backend can't be
        // reached, so an offline run meets failing requests, not a connectivity check that says
        // no.
        return {secureStorageProvider.overrideWith([storage](ProviderRef&) { return storage; }),
                connectivityServiceProvider.overrideWithValue(std::shared_ptr<ConnectivityService>(
                    std::make_shared<testing::FixedConnectivity>("wifi"))),
                browserOpenerProvider.overrideWithValue(BrowserOpener([opened](const std::string& url) {
                    if (opened != nullptr) {
                        opened->push_back(url);
                    }
                    // Reports success even when nothing records the address, so the app goes on as
                    // if the browser had opened.
                    return true;
                }))};
    }
};

// Each test gets a new instance, and with it an empty device: its own database file and secure
// store. What a test creates at the backend isn't removed here.
class SignInStandInTest : public ::testing::Test {
protected:
    AppConfig config() { return AppConfig::fromValues(standIn.url(), standIn.publishableKey()); }
    /// A coach with a personal workspace at the backend.
    StandInUser coach() {
        // The personal workspace has the user's own id, which later checks rely on, and it counts
        // as one membership before any club is added. EXPECT is used because ASSERT can't return
        // from a function that gives a value.
        StandInUser user = standIn.createUser("coach");
        EXPECT_EQ(standIn.rpc(user, "ensure_personal_workspace", {{"p_sport_id", "football"}}).status, 200);
        return user;
    }
    /// Follows the sign-in page's redirect as the browser would and gives the app link that the
    /// product's callback page forwards to.
    std::string approve(const std::string& authorizeUrl) {
        // `authorizeUrl` must begin with the backend's address, which is cut off to leave the path
        // and query that `send` takes.
        const std::string path = authorizeUrl.substr(standIn.url().size());
        const auto reply = standIn.send("GET", path, {}, {{"apikey", standIn.publishableKey()}});
        // The redirect itself is the answer wanted here, so the 302 must not have been followed to
        // the page it points to.
        EXPECT_EQ(reply.status, 302) << reply.body.toStdString();
        const QUrl web(QString::fromStdString(reply.header("location")));
        EXPECT_EQ(web.toString(QUrl::RemoveQuery).toStdString(), AuthRedirect::oauthRedirectTo());
        // The query is passed on fully encoded, so escaped characters in it reach the app
        // unchanged.
        return AuthRedirect::callbackScheme() + "://login-callback?" + web.query(QUrl::FullyEncoded).toStdString();
    }

    StandInClient& standIn = StandInClient::shared();
    testing::TempDatabase file;
    // The scripted store is the single one in use; the list of further stores is empty.
    std::shared_ptr<SecureStorage> storage = std::make_shared<SecureStorage>(
        std::make_shared<testing::ScriptedSecureStore>(), std::vector<std::shared_ptr<SecureStore>>{});
};

TEST_F(SignInStandInTest, APasswordSignInLeavesTheSignInPageForTheMatches) {
    const StandInUser user = coach();
    SignInRun run(file.path(), storage, config());
    // Nothing is kept in the new secure store, so the first start has no session and ends on the
    // sign-in page.
    ASSERT_TRUE(waitUntil([&] { return run.location() == "/auth"; }));
    // A refused password comes first, to show that it reports the backend's message and leaves the
    // same repository able to sign in afterwards.
    EXPECT_EQ(failureCode(run.auth().signInWithEmail(user.email, "wrong")), "Invalid login credentials");
    await(run.auth().signInWithEmail(user.email, user.password));
    ASSERT_TRUE(waitUntil([&] { return run.location() == "/matches"; })) << run.location();
    EXPECT_EQ(run.session().userId(), user.id);
    // The personal workspace came from the backend.
    const auto memberships = await((*run.container().read(workspaceRepositoryProvider)).listMemberships());
    ASSERT_EQ(memberships.size(), 1u);
    EXPECT_EQ(memberships[0].workspace.id, user.id);
}

TEST_F(SignInStandInTest, BrowserSignInCompletesInTheNextProcessAndTheSessionOutlivesAnOfflineRestart) {
    const StandInUser user = coach();
    // Ties the Apple identity to the coach's e-mail, so the browser sign-in is expected to end in
    // the same account; the second run compares the user id.
    standIn.admin("POST", "oauth", {{"provider", "apple"}, {"email", user.email}});
    std::vector<std::string> opened;
    std::string link;
    {
        // This run ends before the link is redeemed. The next one shares just the database file
        // and the secure store with it, so whatever redeeming needs must have been stored there.
        SignInRun first(file.path(), storage, config(), &opened);
        await(first.auth().signInWithApple());
        ASSERT_EQ(opened.size(), 1u);
        link = approve(opened[0]);
        // Opening the browser and approving there doesn't sign this process in; that takes the
        // link.
        EXPECT_FALSE(first.session().signedIn());
    }
    {
        // The browser's link starts a new process, which redeems it.
        SignInRun second(file.path(), storage, config());
        EXPECT_TRUE(await(second.auth().handleCallbackLink(link)));
        ASSERT_TRUE(waitUntil([&] { return second.location() == "/matches"; })) << second.location();
        EXPECT_EQ(second.session().userId(), user.id);
        // A reused code signs nobody in again.
        EXPECT_FALSE(await(second.auth().handleCallbackLink(link)));
    }
    {
        // No backend reachable: the kept session opens the app all the same.
        SignInRun offline(file.path(), storage, AppConfig::fromValues("http://127.0.0.1:9", standIn.publishableKey()));
        // Read without waiting, because the constructor has already restored the kept session by
        // the time it returns.
        EXPECT_EQ(offline.session().userId(), user.id);
        ASSERT_TRUE(waitUntil([&] { return offline.location() == "/matches"; })) << offline.location();
        // Asked again once the app has settled on its page, so a request that failed in the
        // meantime would show if it had ended the session.
        EXPECT_TRUE(offline.session().signedIn());
    }
}

TEST_F(SignInStandInTest, ASlowSignOutStillEndsTheSessionAndItsKeptCopy) {
    const StandInUser user = coach();
    SignInRun run(file.path(), storage, config());
    await(run.auth().signInWithEmail(user.email, user.password));
    // The session state follows the client's session through a queued delivery.
    ASSERT_TRUE(waitUntil([&] { return run.session().signedIn(); }));
    // The delay is limited to this user's logout, so other users of the shared backend aren't
    // slowed down.
    standIn.admin("POST", "faults", {{"kind", "slow"}, {"path", "/auth/v1/logout"}, {"user", user.id}, {"delay_ms", 1500}});
    await(run.auth().signOut(true));
    // The client's own session is gone as soon as `signOut` returns, whereas the session state and
    // the route follow later and have to be waited for.
    EXPECT_FALSE(run.auth().currentSession().has_value());
    EXPECT_TRUE(waitUntil([&] { return !run.session().signedIn(); }));
    ASSERT_TRUE(waitUntil([&] { return run.location() == "/auth"; }));
    // A copy left in the store would be restored at the next start and sign the user in again.
    EXPECT_FALSE(await(storage->readSecureValue(kAuthSessionSecureKey)).has_value());
    // The backend revoked the session: its refresh token no longer works.
    const auto refreshed = standIn.send("POST", "/auth/v1/token?grant_type=refresh_token",
                                        QByteArray::fromStdString(nlohmann::json{{"refresh_token", user.refreshToken}}.dump()),
                                        {{"apikey", standIn.publishableKey()}, {"content-type", "application/json"}});
    EXPECT_EQ(refreshed.status, 400);
}

TEST_F(SignInStandInTest, TheBackendRefusesStrangersViewersSecondNicknamesAndBadTokens) {
    const StandInUser owner = standIn.createUser("owner");
    const StandInUser viewer = standIn.createUser("viewer");
    const StandInUser removed = standIn.createUser("removed");
    const StandInUser stranger = standIn.createUser("stranger");
    // The club has three membership rows: the owner's, the active viewer's and the revoked
    // editor's. A revoked membership is still a row, which is why the owner and the viewer both
    // count 3 below.
    const std::string club =
        standIn.createWorkspace(owner, {{&viewer, "viewer", "active"}, {&removed, "editor", "revoked"}});
    // The same request is sent for all four users, so a difference in the result comes from who is
    // asking.
    const std::string members = "/rest/v1/workspace_members?select=user_id&workspace_id=eq." + club;

    EXPECT_EQ(standIn.asUser(owner, "GET", members).json().size(), 3u);
    EXPECT_EQ(standIn.asUser(viewer, "GET", members).json().size(), 3u);
    // A stranger gets an empty list: the rows are filtered out of the answer.
    EXPECT_EQ(standIn.asUser(stranger, "GET", members).json().size(), 0u);
    // A removed member sees only the own row, which tells the app of the removal.
    const auto seenByRemoved = standIn.asUser(removed, "GET", members).json();
    ASSERT_EQ(seenByRemoved.size(), 1u);
    EXPECT_EQ(seenByRemoved[0]["user_id"], removed.id);

    // The viewer tries to rename the club and to raise the members' role. The path picks the
    // column: "owner" is written to `role` for the members path and to `name` for the workspaces
    // path.
    for (const std::string& path : {"/rest/v1/workspaces?id=eq." + club, members}) {
        SCOPED_TRACE(path);
        const auto patched =
            standIn.asUser(viewer, "PATCH", path, {{path.find("members") != std::string::npos ? "role" : "name", "owner"}},
                           {{"prefer", "return=representation"}});
        // The backend may refuse with an error or match no row. The `prefer` header asks for the
        // changed rows in the reply, so an empty list means that nothing was changed.
        EXPECT_TRUE(patched.status >= 400 || patched.json().empty()) << patched.status;
    }
    // Read back as the owner, so the name is confirmed from the stored row and not just from the
    // reply to the viewer.
    EXPECT_EQ(standIn.asUser(owner, "GET", "/rest/v1/workspaces?select=name&id=eq." + club).json()[0]["name"], "Club");

    // Part of the user's id goes into the nickname to keep it apart from those of other users at
    // the shared backend.
    EXPECT_EQ(standIn.rpc(stranger, "set_my_nickname", {{"p_nickname", "first_" + stranger.id.substr(0, 8)}}).status, 200);
    const auto second = standIn.rpc(stranger, "set_my_nickname", {{"p_nickname", "second_" + stranger.id.substr(0, 8)}});
    EXPECT_GE(second.status, 400);
    // The backend's code and message are turned into the text the user reads. A missing field
    // becomes an empty string instead of throwing.
    EXPECT_EQ(ProfileRepository::nicknameRefusalMessage(second.json().value("code", ""), second.json().value("message", "")),
              "Your nickname is already set.");

    // A negative lifetime gives a token that ran out a minute ago.
    const auto expired = standIn.admin("POST", "tokens", {{"user_id", viewer.id}, {"email", viewer.email}, {"expires_in", -60}});
    StandInUser forged = viewer;
    // The token keeps its length and its beginning; the last four characters are replaced, so it
    // no longer matches what the backend issued.
    forged.accessToken = viewer.accessToken.substr(0, viewer.accessToken.size() - 4) + "AAAA";
    StandInUser late = viewer;
    late.accessToken = expired.value("access_token", std::string());
    for (const StandInUser* bad : {&forged, &late}) {
        // Bad tokens are refused with 401, unlike the stranger's valid token, which gets an empty
        // list. Both belong to the viewer, who could otherwise read these rows.
        EXPECT_EQ(standIn.asUser(*bad, "GET", members).status, 401);
    }
}

TEST_F(SignInStandInTest, ARemovedMembersPullEvictsTheWorkspaceFromTheDevice) {
    const StandInUser owner = standIn.createUser("owner");
    const StandInUser member = coach();
    const std::string club = standIn.createWorkspace(owner, {{&member, "editor", "active"}});
    SignInRun run(file.path(), storage, config());
    await(run.auth().signInWithEmail(member.email, member.password));
    ASSERT_TRUE(waitUntil([&] { return run.location() == "/matches"; }));
    // Reads the provider at each use instead of holding one repository across the whole test.
    const auto repository = [&] {
        return run.container().read(workspaceRepositoryProvider);
    };
    await(repository()->pullRemote());
    // The personal workspace and the club make two.
    ASSERT_EQ(await(repository()->listMemberships()).size(), 2u);

    standIn.rpc(owner, "revoke_workspace_member", {{"p_workspace_id", club}, {"p_user_id", member.id}});
    // The revocation happens at the backend alone; the device learns of it through this pull,
    // which has to drop the club and keep the personal workspace.
    await(repository()->pullRemote());
    const auto left = await(repository()->listMemberships());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].workspace.id, member.id);
}

TEST_F(SignInStandInTest, TheWorkspaceLastChosenIsActiveAgainAfterARestart) {
    const StandInUser owner = standIn.createUser("owner");
    const StandInUser member = coach();
    const std::string club = standIn.createWorkspace(owner, {{&member, "editor", "active"}});
    // Gives an empty string while no workspace is active, so a wait comparing it with the club's
    // id simply goes on.
    const auto activeOf = [](SignInRun& run) {
        const std::optional<Workspace>& workspace = run.container().read(workspaceAccessProvider)->state().workspace();
        return workspace ? workspace->id : std::string();
    };
    {
        SignInRun first(file.path(), storage, config());
        await(first.auth().signInWithEmail(member.email, member.password));
        ASSERT_TRUE(waitUntil([&] { return first.location() == "/matches"; }));
        const auto repository = first.container().read(workspaceRepositoryProvider);
        // The club arrives from the backend and may come later than the route change. It has to be
        // on the device before it is chosen.
        ASSERT_TRUE(waitUntil([&] { return await(repository->listMemberships()).size() == 2u; }));
        await(repository->setActive(club, WorkspaceRole::editor));
        // Waits until the choice has reached the app's access state, so the run isn't ended
        // halfway through the change.
        ASSERT_TRUE(waitUntil([&] { return activeOf(first) == club; }));
    }
    SignInRun second(file.path(), storage, config());
    ASSERT_TRUE(waitUntil([&] { return second.location() == "/matches"; })) << second.location();
    // The start's hydration and first pass have run: the club is still the one chosen.
    await(second.container().read(workspaceRepositoryProvider)->hydrateSignedInUser("Coach", member.id));
    // The stored id and the access state are checked separately: the first is what a later start
    // reads, the second is what the app works with now.
    EXPECT_EQ(await(second.container().read(workspaceRepositoryProvider)->activeId()), club);
    EXPECT_EQ(activeOf(second), club);
}

// A coach who only signs in sees the club the first hydration shows, and the same club with its
// tactic at every later start (a run ends here as a kill ends it: nothing more is stored on the way
// out, so a normal quit is no different).
TEST_F(SignInStandInTest, TheClubShownAtTheFirstSignInIsShownWithItsTacticsAfterEachRestart) {
    const StandInUser owner = standIn.createUser("owner");
    const StandInUser member = coach();
    const std::string club = standIn.createWorkspace(owner, {{&member, "editor", "active"}});
    // The id is made here so that the tactic's card can be looked up by name later.
    const std::string tactic = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    const nlohmann::json op = {{"op_id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()},
                               {"table", "tactics"},
                               {"id", tactic},
                               {"base_version", 0},
                               {"row", {{"id", tactic}, {"workspace_id", club}, {"name", "Press"}}}};
    // The owner pushes the tactic before the member ever signs in, so the device can get it from
    // the backend alone. Without it the card could never appear, hence ASSERT.
    ASSERT_EQ(standIn.rpc(owner, "sync_push", {{"p_ops", {op}}}).status, 200);
    const auto shown = [](SignInRun& run) {
        const std::optional<Workspace>& workspace =
            run.container().read(workspaceAccessProvider)->state().workspace();
        return workspace ? workspace->id : std::string();
    };
    // Leaves the app on the tactics page, so any check of the start page must come before this
    // call. The card's name is "tactic-card-" followed by the tactic's id.
    const auto tacticShown = [&](SignInRun& run) {
        run.router().go(std::string("/tactics"));
        return waitUntil(
            [&] { return run.shownInWindow(QString::fromStdString("tactic-card-" + tactic)) != nullptr; });
    };
    {
        SignInRun first(file.path(), storage, config());
        await(first.auth().signInWithEmail(member.email, member.password));
        ASSERT_TRUE(waitUntil([&] { return first.location() == "/matches"; }));
        // No `setActive` call comes before this: the club has to become active through the
        // sign-in's own hydration.
        ASSERT_TRUE(waitUntil([&] { return shown(first) == club; })) << shown(first);
        ASSERT_TRUE(tacticShown(first));
        // The stored id may be written later than the club is shown, so it is waited for before
        // the run ends; the starts below depend on it.
        EXPECT_TRUE(waitUntil(
            [&] { return await(first.container().read(workspaceRepositoryProvider)->activeId()) == club; }));
    }
    // The first pass starts from what the sign-in run stored, the second from what a plain restart
    // left behind, so a start that spoils the stored choice is noticed too.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        SignInRun next(file.path(), storage, config());
        ASSERT_TRUE(waitUntil([&] { return next.location() == "/matches"; })) << next.location();
        // The start's hydration has run and the personal workspace is ensured: the club stays.
        await(next.container().read(workspaceRepositoryProvider)->hydrateSignedInUser("Coach", member.id));
        EXPECT_EQ(await(next.container().read(workspaceRepositoryProvider)->activeId()), club);
        EXPECT_EQ(shown(next), club);
        // Checked last because it navigates away. The card must be found again in this start's own
        // window.
        EXPECT_TRUE(tacticShown(next));
    }
}

}  // namespace
}  // namespace corvane
