#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

TEST(StandInGateway, EveryRequestNeedsTheKeyAndAValidToken) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser();
    const nlohmann::json expired =
        standIn.admin("POST", "tokens", {{"user_id", user.id}, {"expires_in", -5}});
    struct Case {
        const char* name;
        std::map<std::string, std::string> headers;
        int status;
        std::string code;
    };
    const std::vector<Case> cases{
        {"no key", {}, 401, ""},
        {"a user's token as the key", {{"apikey", user.accessToken}}, 401, ""},
        {"a key signed elsewhere",
         {{"apikey", "eyJhbGciOiJIUzI1NiJ9.eyJyb2xlIjoiYW5vbiJ9.c2lnbmF0dXJl"}},
         401,
         ""},
        {"expired session",
         {{"apikey", standIn.publishableKey()},
          {"Authorization", "Bearer " + expired["access_token"].get<std::string>()}},
         401,
         "PGRST301"},
        {"garbled session",
         {{"apikey", standIn.publishableKey()}, {"Authorization", "Bearer x.y.z"}},
         401,
         "PGRST301"},
        {"valid session",
         {{"apikey", standIn.publishableKey()}, {"Authorization", "Bearer " + user.accessToken}},
         200,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StandInReply reply = standIn.send("GET", "/rest/v1/profiles?select=id&limit=1", {}, c.headers);
        EXPECT_EQ(reply.status, c.status) << reply.body.toStdString();
        if (!c.code.empty()) {
            EXPECT_EQ(reply.json()["code"], c.code);
            EXPECT_EQ(reply.json()["message"],
                      c.name == std::string("expired session") ? "JWT expired" : "JWT could not be verified");
        }
    }
}

TEST(StandInGateway, AnonymousCallersSeeNoProjectRows) {
    StandInClient& standIn = StandInClient::shared();
    const StandInReply reply =
        standIn.send("GET", "/rest/v1/workspaces", {}, {{"apikey", standIn.publishableKey()}});
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json()["code"], "42501");
}

TEST(StandInGateway, TheAdminApiNeedsItsToken) {
    StandInClient& standIn = StandInClient::shared();
    EXPECT_EQ(standIn.send("POST", "/admin/users", R"({"email":"x@y.z","password":"123456"})").status, 403);
    EXPECT_EQ(standIn.send("GET", "/admin/log?user=anon", {}, {{"x-admin-token", "guess"}}).status, 403);
}

TEST(StandInGateway, TheRequestLogKeepsWhatWasSentWithoutSecrets) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser();
    const StandInReply reply =
        standIn.asUser(user, "POST", "/rest/v1/rpc/sync_pull",
                       {{"p_workspace_id", "nowhere"}, {"p_since_seq", 0}, {"p_limit", 500}},
                       {{"Prefer", "return=minimal"}});
    EXPECT_FALSE(reply.header("server-timing").empty());
    const nlohmann::json log = standIn.admin("GET", "log?user=" + user.id + "&path=/rest/v1/rpc/sync_pull");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["method"], "POST");
    EXPECT_EQ(log[0]["body"]["p_limit"], 500);
    EXPECT_EQ(log[0]["headers"]["prefer"], "return=minimal");
    EXPECT_EQ(log[0]["headers"]["authorization"], "***");
    EXPECT_EQ(log[0]["headers"]["apikey"], "***");
    EXPECT_EQ(log.dump().find(user.accessToken), std::string::npos);
}

}  // namespace
}  // namespace corvane::standin_tests
