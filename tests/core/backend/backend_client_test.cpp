/*
 * Runs the backend client, and the sync and image transports built on it, against a local HTTP
 * server that gives scripted replies and records the requests. A test scripts the reply to a path,
 * awaits the call, then checks the result, the stored session and what went over the wire.
 * Failures are mostly judged after SyncErrorClassifier has turned them into a kind and a code, as
 * that is what the sync acts on. Time comes from a manual clock, so sessions age only when a test
 * moves it.
 */
#include "core/backend/backend_client.h"

#include <gtest/gtest.h>

#include "core/backend/backend_errors.h"
#include "core/backend/pkce.h"
#include "core/sync/sync_error_classifier.h"
#include "core/sync/sync_transport.h"
#include "core/sync/synced_image_io.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qt_wait.h"
#include "tests/support/scripted_http_server.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using testing::await;
using Server = testing::ScriptedHttpServer;

constexpr const char* kKey = "publishable-key-123";
constexpr const char* kSession =
    R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3600,"user":{"id":"user-1","email":"c@x.org"}})";

class BackendClientTest : public ::testing::Test {
protected:
    std::shared_ptr<BackendClient> client(std::chrono::milliseconds timeout = 5s) {
        // The address ends in a slash, yet the targets expected below begin with a single one: the
        // client has to join the two without doubling it.
        BackendClient::Options options{AppConfig::fromValues(server.url() + "/", kKey)};
        options.transferTimeout = timeout;
        options.clock = clock;
        return std::make_shared<BackendClient>(options);
    }
    std::shared_ptr<BackendClient> signedIn() {
        auto c = client();
        // The reply has to be scripted before the call is made. The sign-in is therefore request 0
        // in each test that starts from here, and the tests' own requests count from 1.
        server.script("/auth/v1/token", {200, kSession});
        await(c->signInWithPassword("c@x.org", "secret"));
        return c;
    }
    /// The failure of a call, classified; with the error text checked for secrets.
    template <typename T>
    SyncFailure failureOf(QFuture<T> future) {
        try {
            await(std::move(future));
        } catch (...) {
            const std::string text = SyncErrorClassifier::fromException(std::current_exception()).toString();
            for (const char* secret : {kKey, "access-1", "refresh-1", "secret"}) {
                EXPECT_EQ(text.find(secret), std::string::npos) << text;
            }
            return SyncErrorClassifier::fromException(std::current_exception());
        }
        // A call that succeeds is recorded as a test failure, and the empty result lets the
        // caller's comparisons run on.
        ADD_FAILURE() << "the call succeeded";
        return {};
    }

    Server server;
    // The session above lasts 3600 seconds, so a sign-in at this time expires at 1'740'003'600.
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(Timestamp{std::chrono::seconds(1'740'000'000)});
};

TEST_F(BackendClientTest, ThePasswordGrantGivesTheSessionThatLaterRequestsCarry) {
    auto c = signedIn();
    const auto& grant = server.requests().at(0);
    EXPECT_EQ(grant.method, "POST");
    EXPECT_EQ(grant.target, "/auth/v1/token?grant_type=password");
    EXPECT_EQ(grant.headers.at("apikey"), kKey);
    // Without a session the key doubles as the bearer token. After the sign-in the access token
    // takes that place, while the apikey header stays the same.
    EXPECT_EQ(grant.headers.at("authorization"), std::string("Bearer ") + kKey);
    EXPECT_EQ(OrderedJson::parse(grant.body), OrderedJson({{"email", "c@x.org"}, {"password", "secret"}}));
    ASSERT_TRUE(c->currentSession());
    EXPECT_EQ(c->currentSession()->userId, "user-1");
    EXPECT_EQ(SyncTransport::supabase(c).currentUserId(), "user-1");

    server.script("/rest/v1/rpc/sync_pull", {200, R"({"rows":[],"next_seq":3})"});
    const OrderedJson reply = await(SyncTransport::supabase(c).pull("w", 7, 500));
    EXPECT_EQ(reply.at("next_seq"), 3);
    const auto& pull = server.requests().at(1);
    EXPECT_EQ(pull.method, "POST");
    EXPECT_EQ(pull.headers.at("authorization"), "Bearer access-1");
    EXPECT_EQ(pull.headers.at("apikey"), kKey);
    EXPECT_EQ(pull.body, R"({"p_workspace_id":"w","p_since_seq":7,"p_limit":500})");
}

TEST_F(BackendClientTest, HeadsReadTheTableWithQuotedEncodedValuesAndReadTheSequencesLeniently) {
    auto transport = SyncTransport::supabase(client());
    // Asking for no workspaces is answered with an empty map and sends no request.
    EXPECT_TRUE(await(transport.heads({})).empty());
    EXPECT_TRUE(server.requests().empty());

    server.script("/rest/v1/workspace_sync_heads",
                  {200, R"([{"workspace_id":"a","head_seq":"12"},{"workspace_id":"b,c","head_seq":null},
                            {"workspace_id":"d","head_seq":4.9},{"workspace_id":"a","head_seq":13},7])"});
    // The reply is read row by row: "12" as text counts as a number, but the later row for "a"
    // replaces it with 13. A null becomes 0, 4.9 is cut to 4, and the bare 7 is skipped. No row
    // came for d"e, so it has no entry instead of a zero.
    const auto heads = await(transport.heads({"a", "b,c", "d\"e"}));
    EXPECT_EQ(heads, (std::map<std::string, std::int64_t>{{"a", 13}, {"b,c", 0}, {"d", 4}}));
    // Each value stands in quotes, so the comma in "b,c" does not split it in two. The quote
    // within d"e gets a backslash first and is percent-encoded with the rest, giving %5C%22.
    EXPECT_EQ(server.requests().at(0).target,
              "/rest/v1/workspace_sync_heads?select=workspace_id%2C%20head_seq&workspace_id=in."
              "%28%22a%22%2C%22b%2Cc%22%2C%22d%5C%22e%22%29");
}

TEST_F(BackendClientTest, RefusalsBecomeTypedErrorsForTheClassifier) {
    auto transport = SyncTransport::supabase(signedIn());
    // The code comes from the reply's body if it has one, such as 23505, and otherwise from the
    // HTTP status, such as 503. A successful reply of the wrong shape gives "local", and a lost
    // connection gives "network". Only the 503 and the lost connection are worth another try;
    // repeating the others would not help.
    const struct {
        const char* name;
        Server::Reply reply;
        SyncFailureKind kind;
        std::optional<std::string> code;
    } cases[] = {
        {"procedure error",
         {409, R"({"code":"23505","message":"duplicate key","details":null})"},
         SyncFailureKind::permanent,
         "23505"},
        {"denied",
         {403, R"({"code":"42501","message":"permission denied"})"},
         SyncFailureKind::permanent,
         "42501"},
        {"no body", {503, ""}, SyncFailureKind::transient, "503"},
        {"not found without code", {404, "<html>"}, SyncFailureKind::permanent, "404"},
        {"not an object", {200, "[1,2]"}, SyncFailureKind::permanent, "local"},
        {"not JSON", {200, "{oops"}, SyncFailureKind::permanent, "local"},
        {"dropped", {200, "", 0, true}, SyncFailureKind::transient, "network"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.script("/rest/v1/rpc/sync_push", c.reply);
        if (c.reply.drop) {
            server.script("/rest/v1/rpc/sync_push", c.reply);  // the network layer sends once more
        }
        const SyncFailure failure = failureOf(transport.push(OrderedJson::array()));
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.code, c.code);
    }
    // The message of the procedure reaches the failure unchanged.
    server.script("/rest/v1/rpc/sync_push", {409, R"({"code":"23505","message":"duplicate key"})"});
    EXPECT_EQ(failureOf(transport.push(OrderedJson::array())).message, "duplicate key");

    server.script("/rest/v1/rpc/sync_fetch_row", {200, "null"});
    // A body of null means that there is no such row, which is an empty result and not an error.
    EXPECT_EQ(await(transport.fetchRow("tactics", "t")), std::nullopt);
    EXPECT_EQ(server.requests().back().body, R"({"p_table":"tactics","p_id":"t"})");
}

TEST_F(BackendClientTest, StorageCallsSendTheBytesWithTheirOptionsAndTypeTheirRefusals) {
    auto io = SyncedImageIO::supabase(signedIn());
    // The space in the path is encoded as %20, while the slashes between its parts stay as they
    // are.
    server.script("/storage/v1/object/team-logos/w%201/t/logo_v2.png", {200, R"({"Key":"k"})"});
    // The length is given because the bytes hold a zero after PNG; without it the data would end
    // there, after 4 of its 10 bytes.
    await(io.upload("team-logos", "w 1/t/logo_v2.png", QByteArray("\x89PNG\0bytes", 10)));
    const auto& upload = server.requests().back();
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.headers.at("content-type"), "image/png");
    EXPECT_EQ(upload.headers.at("cache-control"), "3600");
    EXPECT_EQ(upload.headers.at("x-upsert"), "true");
    EXPECT_EQ(upload.headers.at("authorization"), "Bearer access-1");
    EXPECT_EQ(upload.body, std::string("\x89PNG\0bytes", 10));
    server.script("/storage/v1/object/player-photos/w/t/p/profile_v1.jpg", {200, R"({"Key":"k"})"});
    await(io.upload("player-photos", "w/t/p/profile_v1.jpg", "jpeg"));
    // The content type follows the extension of the path; the bytes sent here are no real picture.
    EXPECT_EQ(server.requests().back().headers.at("content-type"), "image/jpeg");

    server.script("/storage/v1/object/team-logos/w/t/logo_v2.png", {200, std::string("\0binary\xff", 8)});
    // Read back with its length as well, since the data begins with a zero byte.
    EXPECT_EQ(await(io.download("team-logos", "w/t/logo_v2.png")), QByteArray("\0binary\xff", 8));
    EXPECT_EQ(server.requests().back().method, "GET");

    // The code is the HTTP status here, whether or not the body can be read. Being throttled or a
    // server error is transient, while a 408 counts as permanent although it speaks of time.
    const struct {
        const char* name;
        Server::Reply reply;
        SyncFailureKind kind;
        std::string code;
    } cases[] = {
        {"refused",
         {403, R"({"statusCode":"403","error":"Unauthorized","message":"no"})"},
         SyncFailureKind::permanent,
         "403"},
        {"missing",
         {404, R"({"statusCode":"404","error":"not_found","message":"Object not found"})"},
         SyncFailureKind::permanent,
         "404"},
        {"time-out status", {408, "late"}, SyncFailureKind::permanent, "408"},
        {"throttled", {429, ""}, SyncFailureKind::transient, "429"},
        {"server error", {500, "<html>"}, SyncFailureKind::transient, "500"},
    };
    // Remembers how many requests were sent, to show that the bad paths below add none.
    const std::size_t sent = server.requests().size();
    // A path that is empty or has an empty, "." or ".." part is refused before anything is sent,
    // with the code 400 that a server would give. Otherwise "../player-photos" could lead out of
    // the bucket that was asked for.
    for (const char* path : {"../player-photos/t/logo_v1.png", "w/./logo_v1.png", "w//t/logo_v1.png", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(failureOf(io.download("team-logos", path)).code, "400");
        EXPECT_EQ(failureOf(io.upload("team-logos", path, "x")).code, "400");
    }
    EXPECT_EQ(server.requests().size(), sent);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted for the start of the path, which covers the file asked for below.
        server.script("/storage/v1/object/team-logos/", c.reply);
        const SyncFailure failure = failureOf(io.download("team-logos", "w/t/logo_v3.png"));
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.code, c.code);
    }
}

TEST_F(BackendClientTest, ASlowAnswerTimesOut) {
    auto transport = SyncTransport::supabase(client(150ms));
    // The reply is held back for 2000 ms against a limit of 150 ms. The failure looks like a lost
    // connection, so the sync may try again.
    server.script("/rest/v1/rpc/sync_pull_shared", {200, "{}", 2000});
    const SyncFailure failure = failureOf(transport.pullShared(0, 500));
    EXPECT_EQ(failure.code, "network");
    EXPECT_EQ(failure.kind, SyncFailureKind::transient);
}

TEST_F(BackendClientTest, A401RefreshesOnceAndRetriesWithTheNewToken) {
    auto c = signedIn();
    server.script("/rest/v1/rpc/sync_pull_shared", {401, R"({"code":"PGRST301","message":"JWT expired"})"});
    server.script(
        "/auth/v1/token",
        {200,
         R"({"access_token":"access-2","refresh_token":"refresh-2","expires_in":3600,"user":{"id":"user-1"}})"});
    server.script("/rest/v1/rpc/sync_pull_shared", {200, R"({"rows":[]})"});
    await(SyncTransport::supabase(c).pullShared(4, 500));
    const auto& requests = server.requests();
    // The sign-in, the refused call, the refresh and the repeated call make four.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].target, "/auth/v1/token?grant_type=refresh_token");
    EXPECT_EQ(requests[2].body, R"({"refresh_token":"refresh-1"})");
    // The repeated request has to be built anew with the fresh token; sending the first one again
    // would be refused again.
    EXPECT_EQ(requests[3].headers.at("authorization"), "Bearer access-2");

    // A second 401 is the caller's: no endless refreshing.
    server.script("/rest/v1/rpc/sync_pull_shared", {401, R"({"code":"PGRST301","message":"JWT expired"})"});
    server.script("/auth/v1/token",
                  {200, R"({"access_token":"access-3","refresh_token":"refresh-3","user":{"id":"user-1"}})"});
    server.script("/rest/v1/rpc/sync_pull_shared", {401, R"({"code":"PGRST301","message":"JWT expired"})"});
    EXPECT_EQ(failureOf(SyncTransport::supabase(c).pullShared(4, 500)).code, "PGRST301");
    // Three more than before: the call, one refresh and one retry, whose 401 is handed on with the
    // code from its body.
    EXPECT_EQ(server.requests().size(), 7u);
}

TEST_F(BackendClientTest, ASessionNearItsExpiryIsRefreshedBeforeTheRequest) {
    auto c = signedIn();
    // Ten of the 3600 seconds are left. The token is still valid, but it could run out on the way,
    // so the client renews it first.
    clock->advance(3590s);
    server.script("/auth/v1/token",
                  {200, R"({"access_token":"access-2","refresh_token":"refresh-2","user":{"id":"user-1"}})"});
    server.script("/functions/v1/coach", {200, R"({"ok":true})"});
    EXPECT_EQ(await(c->invokeFunction("coach", OrderedJson{{"q", 1}})), OrderedJson({{"ok", true}}));
    const auto& requests = server.requests();
    // No refused call is among the three: sign-in, refresh, then the function with the new token.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].target, "/auth/v1/token?grant_type=refresh_token");
    EXPECT_EQ(requests[2].target, "/functions/v1/coach");
    EXPECT_EQ(requests[2].headers.at("authorization"), "Bearer access-2");
}

TEST_F(BackendClientTest, ARefusedSignInIsAnAuthenticationError) {
    auto c = client();
    server.script("/auth/v1/token",
                  {400, R"({"error":"invalid_grant","error_description":"Invalid login credentials"})"});
    const SyncFailure failure = failureOf(c->signInWithPassword("c@x.org", "secret"));
    // A refused sign-in gets the code "auth" in place of its status 400, and the text for the user
    // is taken from error_description.
    EXPECT_EQ(failure.code, "auth");
    EXPECT_EQ(failure.message, "Invalid login credentials");
    EXPECT_FALSE(c->currentSession());
}

TEST_F(BackendClientTest, ASignInReplyNestedTooDeepFailsAsAnUnreadableReply) {
    auto c = client();
    std::string metadata;
    // The reply is well-formed, with as many closing braces as opening ones, so its depth is the
    // only thing that can make it fail.
    for (int i = 0; i < 10'000; ++i) {
        metadata += R"({"a":)";
    }
    metadata += "1" + std::string(10'000, '}');
    server.script("/auth/v1/token",
                  {200, R"({"access_token":"access-1","user":{"id":"user-1","user_metadata":)" + metadata +
                            R"(,"email":"c@x.org"},"expires_in":3600})"});
    EXPECT_THROW(await(c->signInWithPassword("c@x.org", "secret")), BackendFormatError);
    // A failed reading must leave no half-filled session, although the access token comes before
    // the deep part.
    EXPECT_FALSE(c->currentSession());
}

TEST_F(BackendClientTest, TheSessionLifetimeIsHeldToTenYearsAndABadOneIsExpired) {
    // Ten years of 366 days each, so 3660 days.
    const std::chrono::seconds tenYears = std::chrono::hours(24 * 366 * 10);
    // A missing lifetime, or one given as text, falls back to an hour. Numbers that are too large
    // are held to the limit before they are added to the clock, among them the largest unsigned
    // 64-bit value, which a signed count cannot hold. A negative one becomes 0 and 0.5 is cut to
    // 0, so the session expires at the moment it begins.
    const struct {
        const char* expiresIn;  // the member's text; empty leaves it out
        std::chrono::seconds lifetime;
    } cases[] = {
        {"7200", 7200s},
        {"", 3600s},
        {R"("7200")", 3600s},
        {"1e13", tenYears},
        {"10000000000000", tenYears},
        {"18446744073709551615", tenYears},
        {"-5", 0s},
        {"0.5", 0s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiresIn);
        const std::string member = *c.expiresIn ? std::string(R"(,"expires_in":)") + c.expiresIn : "";
        // Each row gets a client of its own, so no session is left over from the row before.
        auto backend = client();
        server.script("/auth/v1/token", {200, R"({"access_token":"a","user":{"id":"u"})" + member + "}"});
        await(backend->signInWithPassword("c@x.org", "secret"));
        ASSERT_TRUE(backend->currentSession());
        EXPECT_EQ(backend->currentSession()->expiresAt, clock->now() + c.lifetime);
    }
}

/// Records what the client asks its store to keep.
class RecordingSessionStore : public BackendSessionStore {
public:
    void keep(const BackendSession& session) override { kept.push_back(session.toKeptText()); }
    void forget() override { kept.push_back("<forgotten>"); }
    // Both calls write to the one list, which keeps their order: the last entry tells whether the
    // session is kept or gone.
    std::vector<std::string> kept;
};

TEST_F(BackendClientTest, TheKeptSessionFollowsSignInRefreshAndARefusedRefreshEndsIt) {
    auto store = std::make_shared<RecordingSessionStore>();
    BackendClient::Options options{AppConfig::fromValues(server.url(), kKey)};
    options.clock = clock;
    options.sessionStore = store;
    BackendClient c(options);
    server.script("/auth/v1/token", {200, kSession});
    await(c.signInWithPassword("c@x.org", "secret"));
    ASSERT_EQ(store->kept.size(), 1u);
    // What was kept must read back as the very session the client holds, expiry included.
    const auto kept = BackendSession::fromKeptText(store->kept[0]);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, *c.currentSession());

    // A server failure is no refusal: the session stays for a later try.
    server.script("/auth/v1/token", {503, R"({"msg":"unavailable"})"});
    // Both failed refreshes throw the same type, so the exception alone does not tell a caller
    // whether the session has ended. It stays after the 503 and is gone after the 400.
    EXPECT_THROW(await(c.refreshSession()), BackendAuthError);
    EXPECT_TRUE(c.currentSession());

    server.script("/auth/v1/token",
                  {400, R"({"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})"});
    EXPECT_THROW(await(c.refreshSession()), BackendAuthError);
    EXPECT_FALSE(c.currentSession());
    EXPECT_EQ(store->kept.back(), "<forgotten>");
    // The kept text holds the session's tokens but must not hold the key of the configuration.
    for (const std::string& text : store->kept) {
        EXPECT_EQ(text.find(kKey), std::string::npos);
    }
}

TEST_F(BackendClientTest, AKeptSessionIsRestoredWithoutTheNetworkAndDamagedOnesAreRefused) {
    BackendSession session{"access-1", "refresh-1", "user-1", "c@x.org",
                           Timestamp{std::chrono::seconds(1'740'003'600)}};
    session.userMetadata = OrderedJson{{"full_name", "Ann Lee"}};
    EXPECT_EQ(BackendSession::fromKeptText(session.toKeptText()), session);
    // All members are there and the brackets match, so this text is refused for its depth of
    // 100,000 alone. A reader that calls itself for each level could run out of stack on it.
    const std::string deep = R"({"access_token":"a","user_id":"u","user_metadata":{"a":)" +
                             std::string(100'000, '[') + std::string(100'000, ']') + R"(},"expires_at":1})";
    // The other texts fail on their content: no JSON, no object, no expiry, an empty token, or a
    // user id that is a number. Each gives an empty result and no exception, so a start with a
    // damaged store goes on signed out.
    for (const std::string& damaged : {std::string(), std::string("not json"), std::string("[]"), deep,
                                      std::string(R"({"access_token":"a","user_id":"u"})"),
                                      std::string(R"({"access_token":"","user_id":"u","expires_at":1})"),
                                      std::string(R"({"access_token":"a","user_id":7,"expires_at":1})")}) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(BackendSession::fromKeptText(damaged));
    }
    // A kept expiry beyond what the clock can hold is held to the last second it shows.
    const auto far = BackendSession::fromKeptText(
        R"({"access_token":"a","user_id":"u","expires_at":9000000000000000000})");
    ASSERT_TRUE(far);
    EXPECT_EQ(far->expiresAt, Timestamp{std::chrono::seconds(253'402'300'799)});

    auto c = client();
    int changes = 0;
    c->setSessionListener([&] { ++changes; });
    c->restoreSession(session);
    // The listener is told once, within the call, so no event loop has to run first.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(c->currentSession()->userMetadata.at("full_name"), "Ann Lee");
}

TEST_F(BackendClientTest, SignUpRecoverAuthorizeAndThePkceGrantSpeakTheAuthProtocol) {
    auto c = client();
    // A registration waiting for confirmation answers with the user alone.
    server.script("/auth/v1/signup", {200, R"({"id":"user-9","email":"n@x.org"})"});
    // The result tells whether a session came with the reply: false while the confirmation is
    // open, true once tokens are there.
    EXPECT_FALSE(await(c->signUp("n@x.org", "pw")));
    EXPECT_FALSE(c->currentSession());
    server.script("/auth/v1/signup", {200, kSession});
    EXPECT_TRUE(await(c->signUp("c@x.org", "pw")));
    EXPECT_EQ(c->currentSession()->accessToken, "access-1");

    server.script("/auth/v1/recover", {200, "{}"});
    await(c->resetPasswordForEmail("c@x.org", "https://corvanes.app/login-callback"));
    EXPECT_EQ(server.requests().at(2).target,
              "/auth/v1/recover?redirect_to=https%3A%2F%2Fcorvanes.app%2Flogin-callback");
    EXPECT_EQ(server.requests().at(2).body, R"({"email":"c@x.org"})");

    // Only builds the address for a browser and sends nothing, so the next request is number 3.
    // The redirect is encoded in full, while the challenge passes unchanged because its alphabet
    // needs no encoding.
    EXPECT_EQ(c->authorizeUrl("google", "https://corvanes.app/login-callback", "abc-_"),
              server.url() +
                  "/auth/v1/authorize?provider=google&redirect_to=https%3A%2F%2Fcorvanes.app%2Flogin-callback"
                  "&code_challenge=abc-_&code_challenge_method=s256");

    server.script("/auth/v1/token", {200, kSession});
    await(c->exchangeCodeForSession("code-1", "verifier-1"));
    EXPECT_EQ(server.requests().at(3).target, "/auth/v1/token?grant_type=pkce");
    // The verifier itself is sent only now; the address above carried just its challenge.
    EXPECT_EQ(server.requests().at(3).body, R"({"auth_code":"code-1","code_verifier":"verifier-1"})");

    server.script("/auth/v1/user", {200, R"({"id":"user-1"})"});
    EXPECT_EQ(await(c->fetchUser()).at("id"), "user-1");
    // The user is fetched with the token of the session that the exchange has just set.
    EXPECT_EQ(server.requests().at(4).headers.at("authorization"), "Bearer access-1");
}

TEST_F(BackendClientTest, LogoutDropsTheSessionUnlessTheBackendFailed) {
    struct Case {
        int status;
        int delayMs;
        bool signedOut;
    };
    // The last case answers after the time-out.
    for (const Case& test : {Case{204, 0, true}, Case{401, 0, true}, Case{404, 0, true}, Case{500, 0, false},
                             Case{204, 1500, false}}) {
        SCOPED_TRACE(test.status);
        auto c = signedIn();
        // A delay of 1500 ms overruns the 500 ms given to logout(), so the last row fails in spite
        // of its 204.
        server.script("/auth/v1/logout", {test.status, "", test.delayMs});
        try {
            await(c->logout(500ms));
        } catch (...) {
            // An exception is accepted only in the rows that keep the session; a call that returns
            // is judged by the check below.
            EXPECT_FALSE(test.signedOut);
        }
        EXPECT_EQ(!c->currentSession(), test.signedOut);
        EXPECT_EQ(server.requests().back().headers.at("authorization"), "Bearer access-1");
    }
}

TEST(PkceTest, VerifiersAreFreshAndTheChallengeIsTheUnpaddedBase64UrlDigest) {
    const std::string first = pkce::newVerifier();
    // 43 characters is the shortest verifier that RFC 7636 allows.
    EXPECT_EQ(first.size(), 43u);
    // A verifier used twice would tie two sign-ins to one secret, so each call has to give a new
    // one.
    EXPECT_NE(first, pkce::newVerifier());
    EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    // The example of RFC 7636, appendix B.
    EXPECT_EQ(pkce::challengeOf("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(BackendClientTest, TableUpsertsMergeOnTheKeyAndDeletesNeedAFilter) {
    auto c = signedIn();
    server.script("/rest/v1/user_sports_credentials", {201, ""});
    // The last argument names the column that decides whether a row exists already. It goes into
    // the query, while the prefer header asks for a merge in place of an error on a duplicate.
    await(c->upsert("user_sports_credentials", OrderedJson{{"user_id", "user-1"}, {"api_key", "k"}},
                    "user_id"));
    server.script("/rest/v1/user_sports_credentials", {204, ""});
    // The filter becomes a part of the query, user_id=eq.user-1, and the reply has no body to
    // read.
    await(c->deleteWhere("user_sports_credentials", {BackendFilter::eq("user_id", "user-1")}));
    const auto& requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, "/rest/v1/user_sports_credentials?on_conflict=user_id");
    EXPECT_EQ(requests[1].headers.at("prefer"), "resolution=merge-duplicates,return=minimal");
    EXPECT_EQ(requests[2].method, "DELETE");
    EXPECT_EQ(requests[2].target, "/rest/v1/user_sports_credentials?user_id=eq.user-1");

    // Without a filter the request would address the whole table, so it is refused on the device
    // and the number of requests stays at 3.
    EXPECT_THROW(await(c->deleteWhere("user_sports_credentials", {})), std::invalid_argument);
    EXPECT_EQ(server.requests().size(), 3u);
    server.script("/rest/v1/user_sports_credentials", {403, R"({"code":"42501","message":"denied"})"});
    // For table calls the refusal keeps its own type, so a caller can tell it from a failed
    // function or a failed sign-in.
    EXPECT_THROW(await(c->upsert("user_sports_credentials", OrderedJson::object(), "user_id")),
                 PostgrestError);
}

TEST_F(BackendClientTest, ARefusedFunctionCallCarriesItsStatusAndBody) {
    auto c = signedIn();
    struct Case {
        const char* name;
        Server::Reply reply;
        // The expected details: a JSON body as parsed, other text as a string, and null for no
        // body at all.
        OrderedJson details;
    };
    const std::vector<Case> cases{
        {"JSON body",
         {403, R"({"error":"Plan limit","code":"plan"})"},
         OrderedJson{{"error", "Plan limit"}, {"code", "plan"}}},
        {"text body", {502, "Bad gateway"}, OrderedJson("Bad gateway")},
        {"empty body", {500, ""}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        server.script("/functions/v1/sports-proxy", k.reply);
        // Only EdgeFunctionError is caught; an exception of another type would leave the test and
        // fail it.
        try {
            await(c->invokeFunction("sports-proxy", OrderedJson::object()));
            ADD_FAILURE() << "the call succeeded";
        } catch (const EdgeFunctionError& error) {
            EXPECT_EQ(error.status(), k.reply.status);
            EXPECT_EQ(error.details(), k.details);
            // The reason is made from the function's name and the status alone, so the body's text
            // is found in details() and not here.
            EXPECT_EQ(error.reason(),
                      "The function sports-proxy failed (HTTP " + std::to_string(k.reply.status) + ").");
        }
    }
}

}  // namespace
}  // namespace corvane
