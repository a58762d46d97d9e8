#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

StandInReply invoke(const StandInUser& user, const std::string& name, const nlohmann::json& body) {
    return StandInClient::shared().asUser(user, "POST", "/functions/v1/" + name, body);
}

TEST(StandInFunctions, SportsProxyNeedsTheCallersKeyRowAndAnswersFromItsFixture) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser();
    const nlohmann::json lookup{{"sport", "football"}, {"path", "teams?search=river"}};
    EXPECT_EQ(invoke(user, "sports-proxy", lookup).json()["error"], "api_key_required");

    const StandInReply saved = standIn.asUser(user, "POST", "/rest/v1/user_sports_credentials",
                                              {{"user_id", user.id}, {"api_key", "k-" + freshId()}},
                                              {{"Prefer", "resolution=merge-duplicates"}});
    ASSERT_EQ(saved.status, 201) << saved.body.toStdString();
    const nlohmann::json teams = invoke(user, "sports-proxy", lookup).json();
    ASSERT_EQ(teams["response"].size(), 1u);
    EXPECT_EQ(teams["response"][0]["team"]["name"], "Riverside Rovers");

    struct Case {
        const char* name;
        nlohmann::json body;
        std::function<void(const StandInReply&)> check;
    };
    const std::vector<Case> cases{
        {"paged season list",
         {{"sport", "football"}, {"path", "players?team=9001&season=2024&page=2"}},
         [](const StandInReply& r) {
             EXPECT_EQ(r.json()["paging"]["total"], 2);
             EXPECT_EQ(r.json()["response"].size(), 2u);
         }},
        {"season outside the plan",
         {{"sport", "football"}, {"path", "players?team=9001&season=2019"}},
         [](const StandInReply& r) {
             EXPECT_NE(r.json()["errors"]["plan"].get<std::string>().find("try from 2022 to 2024"),
                       std::string::npos);
         }},
        {"fixtures of a team",
         {{"sport", "football"}, {"path", "fixtures?team=9002&next=12"}},
         [](const StandInReply& r) {
             EXPECT_EQ(r.json()["response"][0]["teams"]["away"]["id"], 9001);
         }},
        {"sport not allowed",
         {{"sport", "chess"}, {"path", "countries"}},
         [](const StandInReply& r) {
             EXPECT_EQ(r.status, 400);
             EXPECT_EQ(r.json()["error"], "sports_lookup_not_allowed");
         }},
        {"path beyond the allow-list",
         {{"sport", "football"}, {"path", "fixtures?live=all"}},
         [](const StandInReply& r) {
             EXPECT_EQ(r.status, 400);
             EXPECT_EQ(r.json()["code"], "sports_lookup_not_allowed");
         }},
        {"a member beside sport and path",
         {{"sport", "football"}, {"path", "countries"}, {"key", "k"}},
         [](const StandInReply& r) {
             EXPECT_EQ(r.status, 400);
             EXPECT_EQ(r.json()["code"], "invalid_request");
         }},
        {"paging of a long squad",
         {{"sport", "football"}, {"path", "players?team=9003&season=2023"}},
         [](const StandInReply& r) {
             EXPECT_EQ(r.json()["paging"]["total"], 20);
         }},
        {"the team's own plan",
         {{"sport", "football"}, {"path", "players?team=9003&season=2024"}},
         [](const StandInReply& r) {
             EXPECT_EQ(r.json()["errors"]["plan"],
                       "Free plans do not have access to this season, try from 2021 to 2023.");
         }},
        {"crests and photos on loopback",
         {{"sport", "football"}, {"path", "players/squads?team=9001"}},
         [](const StandInReply& r) {
             const std::string photo = r.json()["response"][0]["players"][0]["photo"];
             const std::string path = photo.substr(photo.find("/media/v1/"));
             const StandInReply image = StandInClient::shared().send("GET", path);
             EXPECT_EQ(image.status, 200);
             EXPECT_TRUE(image.body.startsWith("\x89PNG"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(invoke(user, "sports-proxy", c.body));
    }
    // A key the service does not know is refused at 200, in the reply's errors.
    standIn.asUser(user, "POST", "/rest/v1/user_sports_credentials",
                   {{"user_id", user.id}, {"api_key", "rejected-" + freshId()}},
                   {{"Prefer", "resolution=merge-duplicates"}});
    const StandInReply rejected = invoke(user, "sports-proxy", lookup);
    EXPECT_EQ(rejected.status, 200);
    EXPECT_NE(rejected.json()["errors"]["token"].get<std::string>().find("Missing application key"),
              std::string::npos);
    // Another user cannot read the key row.
    const StandInUser other = standIn.createUser();
    EXPECT_EQ(standIn.asUser(other, "GET", "/rest/v1/user_sports_credentials?select=api_key").json().size(),
              0u);
}

TEST(StandInFunctions, PhotoAnalysisAndTheCoachAnswerMembersOfTheWorkspace) {
    StandInClient& standIn = StandInClient::shared();
    const RoleWorkspace w = RoleWorkspace::make();
    const nlohmann::json photo{
        {"workspaceId", w.id},
        {"sport", "handball"},
        {"language", "de"},
        {"image", "data:image/jpeg;base64,/9j/4AAQ"},
        {"landmarks",
         {{{"code", "handball.corner_sw"}, {"label", "Corner"}, {"canonical", {{"x", 0.0}, {"y", 0.0}}}}}},
        {"categories", {"fast_break", "set_play"}}};
    const nlohmann::json scene = invoke(w.viewer, "analyze-tactic-photo", photo).json()["scene"];
    EXPECT_EQ(scene["sport"], "handball");
    EXPECT_EQ(scene["category"], "fast_break");
    EXPECT_EQ(scene["landmarks"][0]["code"], "handball.corner_sw");
    EXPECT_EQ(invoke(w.stranger, "analyze-tactic-photo", photo).json()["error"], "workspace_denied");
    nlohmann::json png = photo;
    png["image"] = "data:image/png;base64,AAAA";
    EXPECT_EQ(invoke(w.owner, "analyze-tactic-photo", png).status, 400);

    const auto ask = [&](const std::string& prompt) {
        return invoke(w.editor, "playsage",
                      {{"protocolVersion", 2},
                       {"workspaceId", w.id},
                       {"sport", "football"},
                       {"prompt", prompt},
                       {"context", {{"language", "fr"}}},
                       {"history", nlohmann::json::array()},
                       {"previousProposal", nullptr},
                       {"task", nullptr}});
    };
    EXPECT_EQ(ask("How do we press?").json()["reply"]["kind"], "answer");
    EXPECT_EQ(ask("How do we press?").json()["reply"]["language"], "fr");
    EXPECT_EQ(ask("Which shape?").json()["reply"]["kind"], "clarify");
    EXPECT_EQ(ask("Refuse this").json()["reply"]["recommendations"].size(), 0u);

    // The error bodies the clients know come from a switch.
    standIn.admin("POST", "faults",
                  {{"kind", "status"},
                   {"path", "/functions/v1/playsage"},
                   {"user", w.editor.id},
                   {"status", 400},
                   {"body", R"({"error":"ai_not_configured"})"}});
    const StandInReply refused = ask("How do we press?");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["error"], "ai_not_configured");
    EXPECT_EQ(invoke(StandInUser{}, "playsage", {{"protocolVersion", 2}}).status, 401);
}

}  // namespace
}  // namespace corvane::standin_tests
