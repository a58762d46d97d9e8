/*
 * Runs the authentication repository against a scripted HTTP server, a temporary database and an
 * in-memory secure store, covering e-mail sign-in, browser sign-in, sign-out and session restore.
 * The browser is replaced by a callback that records the page address. A browser sign-in leaves a
 * verifier in the secure store, and the callback link is redeemed with it, so that store is what
 * links the two halves of the flow. Tests therefore look at the store and at the server's request
 * list as well as at the client's session.
 */
#include "features/authentication/data/auth_repository.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include "core/backend/pkce.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "features/authentication/data/auth_redirect.h"
#include "features/authentication/data/client_session_source.h"
#include "features/authentication/data/kept_session.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/scripted_secure_store.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using testing::await;
using testing::failureCode;

// The token reply used for both password and code sign-in; user-1, access-1 and Ann are checked
// later against these values.
constexpr const char* kSession =
    R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3600,"user":{"id":"user-1","email":"c@x.org","user_metadata":{"full_name":"Ann"}}})";

// The query argument brings its own ? or #, so one helper builds both query and fragment links.
std::string appLink(const std::string& query) {
    return AuthRedirect::callbackScheme() + "://login-callback" + query;
}

TEST(AuthRedirectTest, RecognisesCallbackLinksByScheme_HostAndKeys) {
    const std::string scheme = AuthRedirect::callbackScheme();
    struct Case {
        std::string link;
        bool callback;
    };
    const Case cases[] = {
        {scheme + "://login-callback#access_token=a&refresh_token=b", true},
        {scheme + "://login-callback?code=abc", true},
        {scheme + "://login-callback?error_description=denied", true},
        {scheme + "://login-callback#error=access_denied", true},
        {scheme + "://other-host?code=abc", false},
        {"https://login-callback?code=abc", false},
        {scheme + "://login-callback?state=x#type=recovery", false},
        {"not a link", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.link);
        // Scheme, host and a known key must all match. A link with just state and type is refused
        // even though its scheme and host are right.
        EXPECT_EQ(AuthRedirect::isAuthCallback(test.link), test.callback);
    }
    // When a key stands in both the query and the fragment, the query wins.
    EXPECT_EQ(AuthRedirect::callbackValue(scheme + "://login-callback?code=q#code=f", "code"), "q");
    EXPECT_EQ(AuthRedirect::oauthRedirectTo().rfind("https://", 0), 0u);
    EXPECT_TRUE(AuthRedirect::oauthRedirectTo().ends_with("/login-callback"));
}

// Holds the surroundings that outlive a single client or repository. A test can build several of
// either over the same store and database, which is how it plays a restarted process.
class AuthRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { database = temp.open(); }

    // Each call gives a new client without a session in memory, but over the shared secure
    // storage, so what an earlier client saved is still there.
    std::shared_ptr<BackendClient> makeClient() {
        BackendClient::Options options{AppConfig::fromValues(server.url(), "key-1")};
        options.sessionStore = std::make_shared<SecureSessionStore>(storage);
        return std::make_shared<BackendClient>(options);
    }
    // A null client stands for an app without a configured backend; the session source is then
    // left unset as well. Tests that must run into the sign-out limit pass a shorter one than the
    // default 8 s.
    AuthRepository repository(std::shared_ptr<BackendClient> client, std::chrono::milliseconds signOutTimeout = 8s) {
        AuthRepository::Options options;
        options.client = client;
        options.database = database;
        options.secureStorage = storage;
        if (client) {
            options.sessionSource =
                std::make_shared<ClientSessionSource>(client, std::make_shared<BackendAuthEvents>(client));
        }
        // Captures the fixture and reads browserOpens at call time, so a test can make the launch
        // fail after the repository is built.
        options.openBrowser = [this](const std::string& url) {
            opened.push_back(url);
            return browserOpens;
        };
        options.signOutTimeout = signOutTimeout;
        return AuthRepository(std::move(options));
    }
    // The status is part of the root id, so rows of different status belong to different roots,
    // such as t-rejected and t-pending.
    void addPendingOutboxRow(const std::string& status) {
        const Timestamp at = time::fromDatabaseSeconds(1'740'000'000);
        await(database->insert(db::SyncOutboxCompanion{
            .rootTable = "tactics", .rootId = "t-" + status, .status = status, .nextAttemptAt = at, .createdAt = at, .updatedAt = at}));
    }
    /// The verifier kept for the flow that the last opened page started, checked against its challenge.
    std::string pendingVerifier() {
        const auto verifier = secure->peek(kAuthPkceVerifierSecureKey);
        EXPECT_TRUE(verifier);
        // Needs at least one opened page, since back() on an empty vector is undefined.
        const QUrlQuery query(QUrl(QString::fromStdString(opened.back())));
        // The page carries just the challenge. Deriving it again from the stored verifier proves
        // that the two belong to the same flow.
        EXPECT_EQ(query.queryItemValue("code_challenge").toStdString(), pkce::challengeOf(verifier.value_or("")));
        EXPECT_EQ(query.queryItemValue("code_challenge_method"), "s256");
        return verifier.value_or("");
    }

    testing::ScriptedHttpServer server;
    // Declared before the database pointer, so the fixture lets go of its database before the
    // temporary one is destroyed.
    testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<testing::ScriptedSecureStore> secure = std::make_shared<testing::ScriptedSecureStore>();
    std::shared_ptr<SecureStorage> storage =
        std::make_shared<SecureStorage>(secure, std::vector<std::shared_ptr<SecureStore>>{});
    std::vector<std::string> opened;
    bool browserOpens = true;
};

TEST_F(AuthRepositoryTest, WithoutABackendEveryCloudOperationFailsWithMissingConfig) {
    AuthRepository auth = repository(nullptr);
    EXPECT_EQ(failureCode(auth.signInWithEmail("a@b.c", "pw")), "missing_config");
    EXPECT_EQ(failureCode(auth.signUpWithEmail("a@b.c", "pw")), "missing_config");
    EXPECT_EQ(failureCode(auth.resetPassword("a@b.c")), "missing_config");
    EXPECT_EQ(failureCode(auth.signInWithGoogle()), "missing_config");
    EXPECT_EQ(failureCode(auth.signInWithApple()), "missing_config");
    EXPECT_EQ(failureCode(auth.requestAccountDeletion()), "missing_config");
    // Signing out has to work without a backend, unlike the operations above.
    EXPECT_EQ(failureCode(auth.signOut(true)), "(no failure)");
    auto states = testing::record(auth.authState());
    testing::waitUntil([&] { return states->done; });
    // The state stream reports signed out once and then ends, so a listener is not left waiting
    // for a first value.
    EXPECT_EQ(states->values, std::vector<std::optional<BackendSession>>{std::nullopt});
    EXPECT_TRUE(opened.empty());
}

TEST_F(AuthRepositoryTest, ARefusedSignInIsAnAuthExceptionWithTheBackendsTextAndNoCode) {
    AuthRepository auth = repository(makeClient());
    server.script("/auth/v1/token", {400, R"({"error_code":"invalid_credentials","msg":"Invalid login credentials"})"});
    try {
        await(auth.signInWithEmail("c@x.org", "wrong"));
        // FAIL returns from the test at once, so a sign-in that wrongly succeeds cannot pass for
        // the expected exception.
        FAIL() << "signed in";
    } catch (const AuthException& error) {
        EXPECT_EQ(error.message(), "Invalid login credentials");
        // The backend's error_code is not passed on as the exception's code; callers get its msg
        // as the text and the original error as the cause.
        EXPECT_FALSE(error.code());
        EXPECT_TRUE(error.cause());
    }
    EXPECT_FALSE(secure->peek(kAuthSessionSecureKey));
}

TEST_F(AuthRepositoryTest, SignInKeepsTheSessionWhichANewProcessRestoresAndSignOutRemoves) {
    auto client = makeClient();
    AuthRepository auth = repository(client);
    // Recording starts before the sign-in, so the signed-out state is seen first and the session
    // second.
    auto states = testing::record(auth.authState());
    server.script("/auth/v1/token", {200, kSession});
    await(auth.signInWithEmail("c@x.org", "pw"));
    testing::waitUntil([&] { return states->values.size() == 2; });
    EXPECT_FALSE(states->values.front());
    EXPECT_EQ(states->values.back()->userId, "user-1");
    ASSERT_TRUE(secure->peek(kAuthSessionSecureKey));

    // The next run: a fresh client over the same secure store, no request needed.
    ProviderContainer next({appConfigProvider.overrideWithValue(AppConfig::fromValues(server.url(), "key-1")),
                            secureStorageProvider.overrideWithValue(*storage), secureSessionStoreOverride()});
    // Counted before the restore, so the comparison below shows that the kept session was enough
    // without asking the server.
    const std::size_t requestsBefore = server.requests().size();
    await(restoreKeptSession(next));
    const auto restored = (*next.read(supabaseClientProvider))->currentSession();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->accessToken, "access-1");
    EXPECT_EQ(restored->refreshToken, "refresh-1");
    // The expiry is compared with a tolerance of one second, while tokens and metadata must match
    // exactly.
    EXPECT_LT(std::chrono::abs(restored->expiresAt - client->currentSession()->expiresAt), 1s);
    EXPECT_EQ(restored->userMetadata.at("full_name"), "Ann");
    EXPECT_EQ(server.requests().size(), requestsBefore);

    server.script("/auth/v1/logout", {204, ""});
    await(auth.signOut());
    EXPECT_FALSE(client->currentSession());
    EXPECT_FALSE(secure->peek(kAuthSessionSecureKey));
}

TEST_F(AuthRepositoryTest, SignOutWaitsForPendingChangesUnlessForcedAndTriesTheBackendTwice) {
    auto client = makeClient();
    // The 300 ms limit lets a reply held back for 1000 ms time out without slowing the test by the
    // default 8 s.
    AuthRepository auth = repository(client, 300ms);
    server.script("/auth/v1/token", {200, kSession});
    await(auth.signInWithEmail("c@x.org", "pw"));

    addPendingOutboxRow("rejected");
    // A rejected row does not count as a pending change, so it cannot block signing out.
    EXPECT_FALSE(await(auth.hasPendingChanges()));
    addPendingOutboxRow("pending");
    EXPECT_EQ(failureCode(auth.signOut()), "pending_changes");
    EXPECT_TRUE(client->currentSession());
    // The one request is the sign-in, so the refusal came before the backend was asked to log out.
    EXPECT_EQ(server.requests().size(), 1u);

    // Forced: the first attempt times out while the session is still held, so it is asked again.
    server.script("/auth/v1/logout", {204, "", 1000});
    server.script("/auth/v1/logout", {204, ""});
    await(auth.signOut(true));
    // The second logout, answered at once, is what ends the session here.
    EXPECT_FALSE(client->currentSession());

    // Both attempts failing leaves the session and reports the second failure.
    server.script("/auth/v1/token", {200, kSession});
    // The forced sign-out above removed the session, so a new one is needed for the failing case.
    await(auth.signInWithEmail("c@x.org", "pw"));
    server.script("/auth/v1/logout", {500, R"({"msg":"first"})"});
    server.script("/auth/v1/logout", {500, R"({"msg":"second"})"});
    // Scripted replies to one path are used up in order, so "second" shows that two attempts were
    // made.
    EXPECT_EQ(failureCode(auth.signOut(true)), "other: second");
    EXPECT_TRUE(client->currentSession());
}

TEST_F(AuthRepositoryTest, BrowserSignInRedeemsOnlyTheCodeOfAPendingFlowAndOnlyOnce) {
    auto client = makeClient();
    AuthRepository auth = repository(client);

    // No flow pending: even a well-formed code link signs nobody in.
    EXPECT_FALSE(await(auth.handleCallbackLink(appLink("?code=stray"))));
    // Without a stored verifier the link is dropped before any request is sent.
    EXPECT_TRUE(server.requests().empty());

    await(auth.signInWithGoogle());
    ASSERT_EQ(opened.size(), 1u);
    // rfind with position 0 and result 0 is a test for a prefix; further query parameters may
    // follow.
    EXPECT_EQ(opened[0].rfind(server.url() + "/auth/v1/authorize?provider=google&", 0), 0u);
    // Read now, because redeeming the code removes it from the store and the request body is
    // checked against it later.
    const std::string verifier = pendingVerifier();

    // Tokens handed in a link, or a link of another app, do nothing and keep the flow pending.
    EXPECT_FALSE(await(auth.handleCallbackLink(appLink("#access_token=forged&refresh_token=x"))));
    // The code is the one redeemed below, so it is the foreign scheme alone that makes this link
    // fail.
    EXPECT_FALSE(await(auth.handleCallbackLink("https://login-callback?code=c-1")));
    EXPECT_FALSE(client->currentSession());
    EXPECT_TRUE(secure->peek(kAuthPkceVerifierSecureKey));

    // A new repository (a new process) finds the flow and redeems the code with its verifier.
    AuthRepository later = repository(client);
    server.script("/auth/v1/token", {200, kSession});
    EXPECT_TRUE(await(later.handleCallbackLink(appLink("?code=c-1"))));
    EXPECT_EQ(server.requests().back().target, "/auth/v1/token?grant_type=pkce");
    // The body must pair the link's code with the verifier made when the page was opened.
    EXPECT_EQ(OrderedJson::parse(server.requests().back().body),
              OrderedJson({{"auth_code", "c-1"}, {"code_verifier", verifier}}));
    EXPECT_EQ(client->currentSession()->userId, "user-1");
    // Removing the verifier is what makes the flow usable once.
    EXPECT_FALSE(secure->peek(kAuthPkceVerifierSecureKey));

    // The same link again finds no flow.
    const std::size_t requests = server.requests().size();
    EXPECT_FALSE(await(later.handleCallbackLink(appLink("?code=c-1"))));
    EXPECT_EQ(server.requests().size(), requests);
}

TEST_F(AuthRepositoryTest, ARefusedCodeOrAnErrorLinkEndsTheFlowAndAPageThatDidNotOpenFails) {
    auto client = makeClient();
    AuthRepository auth = repository(client);

    await(auth.signInWithApple());
    EXPECT_NE(opened.back().find("provider=apple"), std::string::npos);
    // An error link returns false without throwing, although it ends the flow; a code that the
    // backend refuses throws instead.
    EXPECT_FALSE(await(auth.handleCallbackLink(appLink("?error=access_denied&error_description=denied"))));
    EXPECT_FALSE(secure->peek(kAuthPkceVerifierSecureKey));

    // The error link used up the first flow, so a new one has to be started before a code can be
    // tried.
    await(auth.signInWithGoogle());
    server.script("/auth/v1/token", {400, R"({"error_code":"flow_state_not_found","msg":"invalid flow state"})"});
    try {
        await(auth.handleCallbackLink(appLink("?code=used")));
        FAIL() << "the refused code signed in";
    } catch (const AuthException& error) {
        EXPECT_EQ(error.message(), "invalid flow state");
    }
    EXPECT_FALSE(client->currentSession());
    // The verifier goes even when the exchange fails, so another try has to begin with a new
    // sign-in.
    EXPECT_FALSE(secure->peek(kAuthPkceVerifierSecureKey));

    browserOpens = false;
    EXPECT_EQ(failureCode(auth.signInWithGoogle()), "oauth_launch_failed");
    // A page that never opened must not leave a pending flow behind, or a later stray code link
    // would be tried against it.
    EXPECT_FALSE(secure->peek(kAuthPkceVerifierSecureKey));
}

}  // namespace
}  // namespace corvane
