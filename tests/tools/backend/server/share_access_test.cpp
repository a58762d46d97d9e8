// Access that procedures decide from stored rows: what a match share reaches, what a resent op id
// answers, who hears of a comment, and what a push without a base version does.
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

// Asks as the user itself, so the lookup does not depend on what others may see of the profile.
std::string nicknameOf(const StandInUser& user) {
    return StandInClient::shared()
        .asUser(user, "GET", "/rest/v1/profiles?select=nickname&id=eq." + user.id)
        .json()[0]["nickname"];
}

// Returns void because ASSERT_EQ can only be used in such a function. A failed assertion leaves
// this helper but not the calling test, which goes on with its next line.
void share(const StandInUser& from, const std::string& type, const std::string& id, const StandInUser& to) {
    const StandInReply reply = StandInClient::shared().rpc(
        from, "share_content", {{"p_entity_type", type}, {"p_entity_id", id}, {"p_nickname", nicknameOf(to)}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
}

// Creates a match and returns its id. The home team id is passed on without a check of its
// workspace, so a test can name a team from elsewhere; the away team is a fresh id with no team
// behind it.
std::string pushMatch(const StandInUser& owner, const std::string& workspace, const std::string& homeTeam) {
    const std::string match = freshId();
    // One op gives one result, so the first entry of the map is the one for this match. EXPECT is
    // used since the function returns a value.
    EXPECT_EQ(pushResults(owner, nlohmann::json::array({pushOp(freshId(), "matches", match, 0,
                                                               {{"workspace_id", workspace},
                                                                {"home_team_id", homeTeam},
                                                                {"away_team_id", freshId()}})}))
                  .begin()
                  ->second["status"],
              "applied");
    return match;
}

TEST(StandInShareAccess, AMatchShareReachesOnlyTheTeamsOfTheMatchsWorkspace) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser victim = standIn.createUser("victim", "vi" + freshId().substr(0, 8));
    const StandInUser attacker = standIn.createUser("attacker", "at" + freshId().substr(0, 8));
    const StandInUser accomplice = standIn.createUser("accomplice", "ac" + freshId().substr(0, 8));
    const std::string victimSpace = standIn.createWorkspace(victim);
    const std::string team = freshId();
    const std::string player = freshId();
    // The team comes before the player in the same call, because the player refers to it by
    // team_id.
    pushResults(victim, nlohmann::json::array(
                            {pushOp(freshId(), "teams", team, 0, {{"workspace_id", victimSpace}, {"name", "Private"}}),
                             pushOp(freshId(), "players", player, 0,
                                    {{"workspace_id", victimSpace}, {"team_id", team}, {"name", "Secret"}})}));

    // A match of the attacker's own workspace that names the victim's team, shared to a second account.
    const std::string attackerSpace = standIn.createWorkspace(attacker);
    // Both the push and the share are expected to succeed, so the zero counts below come from the
    // access rules and not from a failed setup.
    share(attacker, "match", pushMatch(attacker, attackerSpace, team), accomplice);
    // Counts how often the team and the player can be reached over four routes: the two tables,
    // the single-row fetch and the shared feed. A user who sees both everywhere gets 1 + 1 + 1 + 2
    // = 5, and zero means that every route is closed.
    const auto reads = [&](const StandInUser& user) {
        const nlohmann::json teams = standIn.asUser(user, "GET", "/rest/v1/teams?select=id&id=eq." + team).json();
        const nlohmann::json players =
            standIn.asUser(user, "GET", "/rest/v1/players?select=id&id=eq." + player).json();
        const nlohmann::json fetched =
            standIn.rpc(user, "sync_fetch_row", {{"p_table", "teams"}, {"p_id", team}}).json();
        const nlohmann::json feed =
            standIn.rpc(user, "sync_pull_shared", {{"p_since_seq", 0}, {"p_limit", 1000}}).json();
        int fromFeed = 0;
        for (const nlohmann::json& row : feed.value("rows", nlohmann::json::array())) {
            // Accepts a feed entry that nests the record under "row" as well as one that is the
            // record itself.
            const nlohmann::json& body = row.contains("row") ? row["row"] : row;
            // The comparison adds 1 for a match and 0 otherwise.
            fromFeed += body.value("id", std::string()) == team || body.value("id", std::string()) == player;
        }
        return teams.size() + players.size() + (fetched.is_object() ? 1 : 0) + static_cast<std::size_t>(fromFeed);
    };
    EXPECT_EQ(reads(accomplice), 0u);
    // Naming a foreign team in a match gives nothing to the match's own author either.
    EXPECT_EQ(reads(attacker), 0u);

    // The victim's own match share still brings its teams and players.
    share(victim, "match", pushMatch(victim, victimSpace, team), accomplice);
    // The two table reads and the fetch make 3. The feed may add more, so only a lower bound is
    // checked.
    EXPECT_GE(reads(accomplice), 3u);
}

TEST(StandInShareAccess, AResentOpIdAnswersFromTheRecordOnlyToAWriterOfItsRoot) {
    const RoleWorkspace w = RoleWorkspace::make();
    const std::string opId = freshId();
    const std::string tactic = freshId();
    // Kept in one variable so that the resends below carry exactly the same op id and row.
    const nlohmann::json op = pushOp(opId, "tactics", tactic, 0, {{"workspace_id", w.id}, {"name", "Press"}});
    EXPECT_EQ(pushResults(w.owner, nlohmann::json::array({op}))[opId]["status"], "applied");
    // The same op again from its author and from another writer: answered as the first time.
    for (const StandInUser* writer : {&w.owner, &w.editor}) {
        const nlohmann::json again = pushResults(*writer, nlohmann::json::array({op}))[opId];
        EXPECT_EQ(again["status"], "applied");
        // The first write produced version 1. Applying the op a second time could not give that
        // answer again, so the 1 shows that it came from the record.
        EXPECT_EQ(again["version"], 1);
    }
    // A stranger, a viewer and a revoked editor learn nothing from it, even naming their own workspace.
    const std::string elsewhere = StandInClient::shared().createWorkspace(w.stranger);
    for (const StandInUser* other : {&w.stranger, &w.viewer, &w.revoked}) {
        nlohmann::json resent = op;
        // The stranger may write to its own workspace, so a check of only the workspace named in
        // the row would let it through. The refusal has to come from the workspace of the recorded
        // op. The viewer and the revoked editor name the original one.
        resent["row"]["workspace_id"] = other == &w.stranger ? elsewhere : w.id;
        const nlohmann::json result = pushResults(*other, nlohmann::json::array({resent}))[opId];
        EXPECT_EQ(result.value("status", ""), "rejected") << result.dump();
        EXPECT_EQ(result.value("code", ""), "42501");
        // The version is part of the recorded answer, so its absence shows that nothing of the
        // record is passed on.
        EXPECT_FALSE(result.contains("version"));
    }
}

TEST(StandInShareAccess, APushWithoutAnIntegerBaseVersionIsRejected) {
    const RoleWorkspace w = RoleWorkspace::make();
    const std::string tactic = freshId();
    // Stores version 1 with the name "v1", the state that must survive all three pushes below.
    pushResults(w.owner, nlohmann::json::array(
                             {pushOp(freshId(), "tactics", tactic, 0, {{"workspace_id", w.id}, {"name", "v1"}})}));
    nlohmann::json missing = pushOp(freshId(), "tactics", tactic, 0, {{"workspace_id", w.id}, {"name", "over"}});
    missing.erase("base_version");
    // Copied after the erase, so the variants differ from the valid op only in base_version. Each
    // needs its own op_id, because the results are keyed by it and a repeated id counts as a
    // resend.
    nlohmann::json null = missing;
    null["op_id"] = freshId();
    null["base_version"] = nullptr;
    nlohmann::json text = missing;
    text["op_id"] = freshId();
    // The text holds the number that would be right for the stored row, so the refusal is due to
    // its type and not to a version conflict.
    text["base_version"] = "1";
    const auto results = pushResults(w.owner, nlohmann::json::array({missing, null, text}));
    for (const nlohmann::json& op : {missing, null, text}) {
        // Throws when an op has no result, so an op that was silently dropped fails the test too.
        const nlohmann::json& result = results.at(op["op_id"]);
        EXPECT_EQ(result.value("status", ""), "rejected") << result.dump();
        // 22023 is PostgreSQL's code for an invalid parameter value, which sets this apart from a
        // refusal for lack of access.
        EXPECT_EQ(result.value("code", ""), "22023");
    }
    const nlohmann::json stored =
        StandInClient::shared().rpc(w.owner, "sync_fetch_row", {{"p_table", "tactics"}, {"p_id", tactic}}).json();
    // Reads the row back, since a rejected status alone would not prove that the name "over" was
    // never written.
    EXPECT_EQ(stored["name"], "v1");
    EXPECT_EQ(stored["version"], 1);
}

TEST(StandInShareAccess, CommentNotificationsGoOnlyToWhoeverCanStillReadTheItem) {
    StandInClient& standIn = StandInClient::shared();
    const RoleWorkspace w = RoleWorkspace::make();
    const StandInUser recipient = standIn.createUser("recipient", "rc" + freshId().substr(0, 8));
    const StandInUser editor = standIn.createUser("leaver", "lv" + freshId().substr(0, 8));
    // Adds this editor as a further member directly through the admin route, without an
    // invitation.
    standIn.admin("POST", "members", {{"workspace_id", w.id}, {"user_id", editor.id}, {"role", "editor"}});
    const std::string tactic = freshId();
    pushResults(w.owner, nlohmann::json::array({pushOp(freshId(), "tactics", tactic, 0, {{"workspace_id", w.id}})}));
    // The recipient is no member of the workspace and reaches the tactic only through this share.
    share(w.owner, "tactic", tactic, recipient);
    const auto comment = [&](const StandInUser& author) {
        const StandInReply reply = standIn.rpc(
            author, "add_content_comment",
            {{"p_entity_type", "tactic"}, {"p_entity_id", tactic}, {"p_body", "Hold the line"}});
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    };
    // Each user counts its own notices. The kind filter leaves out the notice that the recipient
    // got for the share itself.
    const auto commentNotices = [&](const StandInUser& user) {
        return standIn
            .asUser(user, "GET", "/rest/v1/content_notifications?select=id&kind=eq.comment&entity_id=eq." + tactic)
            .json()
            .size();
    };
    // Authors get no notice of their own comments. The editor's comment reaches the owner and the
    // recipient, the recipient's reaches the owner and the editor, and the owner's later one
    // reaches only the recipient. That gives the final counts: editor 1, recipient 2, owner 2.
    comment(editor);
    comment(recipient);
    // Taken before the removal as the baseline for the same count afterwards.
    EXPECT_EQ(commentNotices(editor), 1u);
    ASSERT_EQ(standIn
                  .rpc(w.owner, "revoke_workspace_member", {{"p_workspace_id", w.id}, {"p_user_id", editor.id}})
                  .status,
              204);
    comment(w.owner);
    // The notice received while still a member stays readable, so the count remains 1 and does not
    // fall to 0.
    EXPECT_EQ(commentNotices(editor), 1u);  // nothing after the removal
    EXPECT_EQ(commentNotices(recipient), 2u);
    EXPECT_EQ(commentNotices(w.owner), 2u);
}

}  // namespace
}  // namespace corvane::standin_tests
