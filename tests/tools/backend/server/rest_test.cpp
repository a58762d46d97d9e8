/*
 * Sends HTTP requests to the server's /rest/v1 routes and checks the status, the error code and
 * the rows that come back. The tests share one client and one database, so each makes its own
 * users or workspace and narrows its reads to them instead of counting on empty tables. Requests
 * mostly go through asUser, which acts as one signed-in user; the bad-input test calls send with
 * raw bytes and its own headers. A row hidden by a policy shows up as a shorter result, while a
 * forbidden write or relation shows up as an error status.
 */
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

TEST(StandInRest, MembershipsEmbedTheirWorkspaceAndProfile) {
    StandInClient& standIn = StandInClient::shared();
    const RoleWorkspace w = RoleWorkspace::make();
    // The workspace has four membership rows, two of them with the role editor. The status filter
    // drops the revoked editor, so sorting by role leaves editor, owner, viewer, and the checks on
    // rows 0 and 2 rest on that order.
    const StandInReply reply =
        standIn.asUser(w.editor, "GET",
                       "/rest/v1/workspace_members?select=id,workspace_id,user_id,role,status,workspaces(*),"
                       "profiles(id,display_name,nickname)&workspace_id=in.(" +
                           w.id + ")&status=eq.active&order=role.asc");
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const nlohmann::json rows = reply.json();
    // Stops the test on a wrong count, because indexing a const JSON array past its end is
    // undefined behaviour.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["role"], "editor");
    EXPECT_EQ(rows[0]["workspaces"]["id"], w.id);
    EXPECT_EQ(rows[2]["role"], "viewer");
    EXPECT_EQ(rows[2]["profiles"]["id"], w.viewer.id);

    // The stranger sees none of them, the revoked member only the own row.
    EXPECT_EQ(
        standIn.asUser(w.stranger, "GET", "/rest/v1/workspace_members?workspace_id=eq." + w.id).json().size(),
        0u);
    const nlohmann::json own =
        standIn.asUser(w.revoked, "GET", "/rest/v1/workspace_members?workspace_id=eq." + w.id).json();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["status"], "revoked");
}

// Filters joined by or=(…) and and=(…), nested and negated, as the platform's client writes them.
TEST(StandInRest, LogicTreesSelectTheRowsTheirTermsJoin) {
    StandInClient& standIn = StandInClient::shared();
    const RoleWorkspace w = RoleWorkspace::make();
    const std::string base = "/rest/v1/workspace_members?select=id,user_id&workspace_id=eq." + w.id + "&";
    // The membership ids come from the server, so they are read back before the id filters can be
    // built. The owner sees the revoked row too, which gives four entries; the stranger has no
    // membership.
    std::map<std::string, std::string> rowOf;  // user id -> membership row id
    for (const nlohmann::json& row : standIn.asUser(w.owner, "GET", base + "order=id").json()) {
        rowOf[row["user_id"]] = row["id"];
    }
    ASSERT_EQ(rowOf.size(), 4u);
    // The users are compared as a set, so the order in which the server returns rows does not
    // matter.
    struct Case {
        std::string filter;
        std::set<std::string> users;
    };
    // Each filter is joined by AND to the workspace filter in base. In the second case owner and
    // viewer pass role.neq.editor and the revoked member passes the status term, while the active
    // editor fails both. In the third the inner and(...) matches only the revoked editor. In the
    // last the quotes keep the comma inside one value: no role equals "a,b", so only the user_id
    // term selects a row, whereas splitting at that comma would break the term in two.
    const std::vector<Case> cases{
        {"or=(id.eq." + rowOf[w.editor.id] + ",id.eq." + rowOf[w.viewer.id] + ")",
         {w.editor.id, w.viewer.id}},
        {"or=(role.neq.editor,status.eq.revoked)", {w.owner.id, w.viewer.id, w.revoked.id}},
        {"or=(role.eq.owner,and(role.eq.editor,status.neq.active))", {w.owner.id, w.revoked.id}},
        {"or=(user_id.in.(" + w.viewer.id + "," + w.revoked.id + "),and(role.eq.owner,revoked_at.is.null))",
         {w.owner.id, w.viewer.id, w.revoked.id}},
        {"not.or=(role.eq.owner,status.eq.revoked)", {w.editor.id, w.viewer.id}},
        {"and=(status.eq.active,not.or(role.eq.\"owner\",role.eq.\"viewer\"))", {w.editor.id}},
        {"or=(role.eq.\"a,b\",user_id.eq." + w.owner.id + ")", {w.owner.id}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const StandInReply reply = standIn.asUser(w.owner, "GET", base + c.filter);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        std::set<std::string> users;
        for (const nlohmann::json& row : reply.json()) {
            users.insert(row["user_id"].get<std::string>());
        }
        EXPECT_EQ(users, c.users);
    }
    // A name outside the table is refused as a top-level filter's is, and the policies still decide.
    const StandInReply unknown = standIn.asUser(w.owner, "GET", base + "or=(id.eq.a,secret.eq.b)");
    EXPECT_EQ(unknown.status, 400);
    // 42703 is PostgreSQL's code for an undefined column.
    EXPECT_EQ(unknown.json().value("code", ""), "42703");
    // The two terms together hold for whatever role a row has, so the filter excludes nothing and
    // the empty result comes from the policies alone.
    EXPECT_EQ(standIn.asUser(w.stranger, "GET", base + "or=(role.eq.owner,role.neq.owner)").json().size(),
              0u);
}

TEST(StandInRest, NotificationsEmbedTheActorByItsForeignKey) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser sharer = standIn.createUser("sharer", "sh" + freshId().substr(0, 8));
    const StandInUser recipient = standIn.createUser("recipient", "re" + freshId().substr(0, 8));
    const std::string workspace = standIn.createWorkspace(sharer);
    const std::string tactic = freshId();
    pushResults(sharer, nlohmann::json::array(
                            {pushOp(freshId(), "tactics", tactic, 0, {{"workspace_id", workspace}})}));
    // The nickname is read from the stored profile, since share_content finds its recipient by
    // that value.
    const nlohmann::json recipientProfile =
        standIn.asUser(recipient, "GET", "/rest/v1/profiles?select=nickname&id=eq." + recipient.id).json();
    ASSERT_EQ(standIn
                  .rpc(sharer, "share_content",
                       {{"p_entity_type", "tactic"},
                        {"p_entity_id", tactic},
                        {"p_nickname", recipientProfile[0]["nickname"]}})
                  .status,
              200);
    // The part after the exclamation mark names the foreign key column to follow, so the embedded
    // profile is the sharer's and not the recipient's. The recipient is a new user, so the single
    // share is its only notification.
    const StandInReply reply = standIn.asUser(
        recipient, "GET",
        "/rest/v1/content_notifications?select=id,kind,entity_id,actor_id,profiles!actor_id(id,nickname)"
        "&order=created_at.desc.nullslast&limit=100");
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    ASSERT_EQ(reply.json().size(), 1u);
    EXPECT_EQ(reply.json()[0]["kind"], "share");
    EXPECT_EQ(reply.json()[0]["profiles"]["id"], sharer.id);
    // Without the hint two foreign keys lead to profiles.
    EXPECT_EQ(standIn.asUser(recipient, "GET", "/rest/v1/content_notifications?select=*,profiles(*)").status,
              300);
}

TEST(StandInRest, SingleObjectAcceptNeedsExactlyOneRow) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser();
    // This media type asks for a bare object instead of an array, which is why the reply is
    // indexed by "id" directly and not by row 0.
    const std::map<std::string, std::string> single{{"Accept", "application/vnd.pgrst.object+json"}};
    const StandInReply one =
        standIn.asUser(user, "GET", "/rest/v1/profiles?id=eq." + user.id, nullptr, single);
    EXPECT_EQ(one.status, 200);
    EXPECT_EQ(one.json()["id"], user.id);
    // A fresh id matches no profile. A plain read would answer that with an empty array, but the
    // single-object form has no way to express zero rows and fails with 406.
    const StandInReply none =
        standIn.asUser(user, "GET", "/rest/v1/profiles?id=eq." + freshId(), nullptr, single);
    EXPECT_EQ(none.status, 406);
    EXPECT_EQ(none.json()["code"], "PGRST116");
}

TEST(StandInRest, UpsertWritesTheOwnRowAndThePoliciesRefuseOthers) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser();
    const StandInUser other = standIn.createUser();
    // merge-duplicates turns the POST into an insert that updates the row already holding the same
    // key, and return=representation sends the written row back for the checks.
    const std::map<std::string, std::string> merge{
        {"Prefer", "resolution=merge-duplicates,return=representation"}};
    const StandInReply own =
        standIn.asUser(user, "POST", "/rest/v1/profiles", {{"id", user.id}, {"display_name", "Ana"}}, merge);
    ASSERT_EQ(own.status, 201) << own.body.toStdString();
    EXPECT_EQ(own.json()[0]["display_name"], "Ana");
    // An upsert that names another user's id is an error, 42501 (insufficient privilege), unlike
    // the PATCH further down, which finds no row to change.
    const StandInReply foreign =
        standIn.asUser(user, "POST", "/rest/v1/profiles", {{"id", other.id}, {"display_name", "Bo"}}, merge);
    EXPECT_EQ(foreign.status, 403) << foreign.body.toStdString();
    EXPECT_EQ(foreign.json()["code"], "42501");
    // A column the caller may not write is refused by its grant.
    const StandInReply nickname =
        standIn.asUser(user, "PATCH", "/rest/v1/profiles?id=eq." + user.id, {{"nickname", "x"}});
    EXPECT_EQ(nickname.status, 403);

    const StandInReply patch =
        standIn.asUser(user, "PATCH", "/rest/v1/profiles?id=eq." + other.id, {{"display_name", "Hijacked"}},
                       {{"Prefer", "return=representation"}});
    EXPECT_EQ(patch.status, 200);
    EXPECT_EQ(patch.json().size(), 0u);  // the policy hides the row, so nothing changes
    // Read as the row's owner, since the caller's empty reply alone would not show that the stored
    // name is still unset.
    EXPECT_EQ(standIn.asUser(other, "GET", "/rest/v1/profiles?id=eq." + other.id).json()[0]["display_name"],
              nullptr);
}

TEST(StandInRest, BadInputGetsAnErrorBodyNeverACrash) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser();
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string body;
        int status;
    };
    // The statuses separate similar refusals: sync_root_rows exists but is not granted, hence 403,
    // while secrets is no known table, hence 404. An unknown column is 400, because the table
    // itself was found. The filter "like" has an operator but no value.
    const std::vector<Case> cases{
        {"body not JSON", "POST", "/rest/v1/rpc/sync_push", "{not json", 400},
        {"arguments not an object", "POST", "/rest/v1/rpc/sync_push", "[1,2]", 400},
        {"unknown procedure", "POST", "/rest/v1/rpc/sync_feed_page", R"({"p_workspace_id":"w"})", 404},
        {"argument of the wrong type", "POST", "/rest/v1/rpc/sync_pull",
         R"({"p_workspace_id":"w","p_since_seq":"many","p_limit":1})", 400},
        {"a view granted to no caller", "GET", "/rest/v1/sync_root_rows", "", 403},
        {"unknown table", "GET", "/rest/v1/secrets", "", 404},
        {"unknown column", "GET", "/rest/v1/profiles?select=password", "", 400},
        {"bad filter", "GET", "/rest/v1/profiles?id=like", "", 400},
        {"nested path", "GET", "/rest/v1/profiles/1", "", 404},
        {"method not served", "PUT", "/rest/v1/profiles", "{}", 405},
        {"insert of no columns", "POST", "/rest/v1/profiles", "{}", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The body goes out as raw bytes because text such as "{not json" cannot be held in the
        // JSON value that asUser takes.
        const StandInReply reply = standIn.send(
            c.method, c.path, QByteArray::fromStdString(c.body),
            {{"apikey", standIn.publishableKey()}, {"Authorization", "Bearer " + user.accessToken}});
        EXPECT_EQ(reply.status, c.status) << reply.body.toStdString();
        const nlohmann::json body = reply.json();
        ASSERT_TRUE(body.is_object()) << reply.body.toStdString();
        // Clients read these four keys from each error, so they must be present even when they
        // hold null.
        EXPECT_TRUE(body.contains("code") && body.contains("message") && body.contains("details") &&
                    body.contains("hint"));
    }
}

}  // namespace
}  // namespace corvane::standin_tests
