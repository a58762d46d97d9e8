#include <QByteArray>
#include <QCryptographicHash>
#include <QUrl>
#include <QUrlQuery>

#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

StandInReply authPost(const std::string& path, const nlohmann::json& body) {
    StandInClient& standIn = StandInClient::shared();
    return standIn.send("POST", "/auth/v1/" + path, QByteArray::fromStdString(body.dump()),
                        {{"apikey", standIn.publishableKey()}});
}

TEST(StandInAuth, SignUpThenPasswordSignInGiveWorkingSessions) {
    const std::string email = "signup." + freshId() + "@corvane.test";
    const StandInReply signUp = authPost("signup", {{"email", email}, {"password", "long-enough"}});
    ASSERT_EQ(signUp.status, 200) << signUp.body.toStdString();
    EXPECT_EQ(signUp.json()["user"]["email"], email);
    EXPECT_EQ(authPost("signup", {{"email", email}, {"password", "long-enough"}}).json()["error_code"],
              "user_already_exists");

    const StandInReply wrong =
        authPost("token?grant_type=password", {{"email", email}, {"password", "nope-nope"}});
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(wrong.json()["error_code"], "invalid_credentials");

    const StandInReply signIn =
        authPost("token?grant_type=password", {{"email", email}, {"password", "long-enough"}});
    ASSERT_EQ(signIn.status, 200);
    StandInUser user;
    user.accessToken = signIn.json()["access_token"];
    const StandInReply me = StandInClient::shared().asUser(user, "GET", "/auth/v1/user");
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.json()["email"], email);
    // A new user has a profile row of its own.
    const StandInReply profile = StandInClient::shared().asUser(
        user, "GET", "/rest/v1/profiles?id=eq." + me.json()["id"].get<std::string>());
    EXPECT_EQ(profile.json().size(), 1u);
}

TEST(StandInAuth, SignUpRefusesWeakInput) {
    for (const nlohmann::json& body :
         {nlohmann::json{{"email", "short." + freshId() + "@corvane.test"}, {"password", "123"}},
          nlohmann::json{{"email", "no-at-sign"}, {"password", "long-enough"}},
          nlohmann::json{{"email", 7}}}) {
        SCOPED_TRACE(body.dump());
        const StandInReply reply = authPost("signup", body);
        EXPECT_GE(reply.status, 400);
        EXPECT_LT(reply.status, 500);
    }
}

TEST(StandInAuth, RefreshTokensWorkOnceAndLogoutEndsThem) {
    StandInClient& standIn = StandInClient::shared();
    StandInUser user = standIn.createUser();
    const StandInReply first =
        authPost("token?grant_type=refresh_token", {{"refresh_token", user.refreshToken}});
    ASSERT_EQ(first.status, 200);
    const std::string next = first.json()["refresh_token"];
    EXPECT_NE(next, user.refreshToken);
    EXPECT_EQ(authPost("token?grant_type=refresh_token", {{"refresh_token", user.refreshToken}}).status, 400);

    user.accessToken = first.json()["access_token"];
    EXPECT_EQ(standIn.asUser(user, "POST", "/auth/v1/logout").status, 204);
    EXPECT_EQ(authPost("token?grant_type=refresh_token", {{"refresh_token", next}}).status, 400);
}

TEST(StandInAuth, BrowserSignInApprovesTheConfiguredUserWithAnS256CodeUsedOnce) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser("oauth");
    standIn.admin("POST", "oauth", {{"email", user.email}});
    const std::string verifier = "verifier-" + freshId() + freshId();
    const std::string challenge =
        QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            .toStdString();
    const std::string redirect = "corvanes://login-callback?from=test";
    const auto authorize = [&](const std::string& method) {
        QUrlQuery query;
        query.addQueryItem("provider", "google");
        query.addQueryItem("redirect_to", QString::fromStdString(redirect));
        query.addQueryItem("code_challenge", QString::fromStdString(challenge));
        query.addQueryItem("code_challenge_method", QString::fromStdString(method));
        return standIn.send("GET", "/auth/v1/authorize?" + query.toString(QUrl::FullyEncoded).toStdString(),
                            {}, {{"apikey", standIn.publishableKey()}});
    };
    EXPECT_EQ(authorize("plain").status, 400);
    const StandInReply approved = authorize("s256");
    ASSERT_EQ(approved.status, 302);
    const QUrl location(QString::fromStdString(approved.header("location")));
    EXPECT_EQ(location.scheme(), "corvanes");
    EXPECT_EQ(QUrlQuery(location).queryItemValue("from"), "test");
    const std::string code = QUrlQuery(location).queryItemValue("code").toStdString();
    ASSERT_FALSE(code.empty());

    EXPECT_EQ(authPost("token?grant_type=pkce", {{"auth_code", code}, {"code_verifier", "wrong"}}).status,
              400);
    const StandInReply exchanged =
        authPost("token?grant_type=pkce", {{"auth_code", code}, {"code_verifier", verifier}});
    ASSERT_EQ(exchanged.status, 200) << exchanged.body.toStdString();
    EXPECT_EQ(exchanged.json()["user"]["id"], user.id);
    EXPECT_EQ(authPost("token?grant_type=pkce", {{"auth_code", code}, {"code_verifier", verifier}}).status,
              400);
}

TEST(StandInAuth, BrowserSignInReturnsOnlyToAllowedAddressesAndApprovesTheProvidersUser) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser("apple");
    standIn.admin("POST", "oauth", {{"provider", "apple"}, {"email", user.email}});
    const auto authorize = [&](const std::string& redirect) {
        QUrlQuery query;
        query.addQueryItem("provider", "apple");
        query.addQueryItem("redirect_to", QString::fromStdString(redirect));
        query.addQueryItem("code_challenge", "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
        query.addQueryItem("code_challenge_method", "S256");
        return standIn.send("GET", "/auth/v1/authorize?" + query.toString(QUrl::FullyEncoded).toStdString(), {},
                            {{"apikey", standIn.publishableKey()}});
    };
    for (const char* refused : {"https://evil.example/steal", "http://evil.example/login-callback",
                                "corvanes://elsewhere?x=1"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(authorize(refused).status, 400);
    }
    const StandInReply approved = authorize("https://corvanes.app/login-callback");
    ASSERT_EQ(approved.status, 302) << approved.body.toStdString();
    const std::string code =
        QUrlQuery(QUrl(QString::fromStdString(approved.header("location")))).queryItemValue("code").toStdString();
    const StandInReply exchanged = standIn.send(
        "POST", "/auth/v1/token?grant_type=pkce",
        QByteArray::fromStdString(
            nlohmann::json{{"auth_code", code}, {"code_verifier", "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"}}.dump()),
        {{"apikey", standIn.publishableKey()}, {"content-type", "application/json"}});
    ASSERT_EQ(exchanged.status, 200) << exchanged.body.toStdString();
    EXPECT_EQ(exchanged.json()["user"]["id"], user.id);
}

TEST(StandInAuth, RecoveryAnswersAlikeForKnownAndUnknownAddresses) {
    const StandInUser user = StandInClient::shared().createUser();
    const StandInReply known = authPost("recover", {{"email", user.email}});
    const StandInReply unknown = authPost("recover", {{"email", "nobody." + freshId() + "@corvane.test"}});
    EXPECT_EQ(known.status, 200);
    EXPECT_EQ(unknown.status, known.status);
    EXPECT_EQ(unknown.body, known.body);
}

}  // namespace
}  // namespace corvane::standin_tests
