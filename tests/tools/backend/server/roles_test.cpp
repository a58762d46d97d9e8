/*
 * Runs a table of procedures and one view as five accounts around one workspace, and compares each
 * outcome, reduced to a short string, with the expected one. The cases share the same workspace
 * and tactic and run from top to bottom, so what one case changes stays in place for the next and
 * the deletion has to be the last entry. A second test checks that a revocation takes effect for a
 * user who has already been writing.
 */
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

// What each role gets from each procedure: "ok", an SQLSTATE, "null" (nothing visible) or "rows:N".
struct RoleCase {
    // Only a label for the failure trace, so it may carry a remark as the deletion case does.
    const char* procedure;
    // Performs the request as the given user and returns the outcome. A std::function is needed
    // because some of the lambdas capture the tactic id.
    std::function<std::string(const RoleWorkspace&, const StandInUser&)> call;
    std::array<const char*, 5> expected;  // owner, editor, viewer, revoked, stranger
};

// Reduces a reply to one of the strings used in the table. Errors are tested first, since an error
// body is an object too and would otherwise end as "ok". An error without a code falls back to its
// HTTP status, for example "404".
std::string outcomeOf(const StandInReply& reply) {
    const nlohmann::json body = reply.json();
    if (reply.status >= 400) {
        return body.value("code", std::to_string(reply.status));
    }
    // Null has two meanings that only the status separates: 204 is a procedure that succeeded and
    // returns nothing, while 200 with null is a lookup that found no visible row.
    if (body.is_null()) {
        return reply.status == 204 ? "ok" : "null";
    }
    // The size is part of the outcome because a policy hides rows without an error: a member
    // reading the heads gets "rows:1" and a stranger "rows:0", both with status 200.
    if (body.is_array()) {
        return "rows:" + std::to_string(body.size());
    }
    return "ok";
}

TEST(StandInRoles, EachRoleGetsWhatItsMembershipAllows) {
    StandInClient& standIn = StandInClient::shared();
    const RoleWorkspace w = RoleWorkspace::make();
    const std::string tactic = freshId();
    pushResults(w.owner,
                nlohmann::json::array({pushOp(freshId(), "tactics", tactic, 0, {{"workspace_id", w.id}})}));

    const std::vector<RoleCase> cases{
        {"sync_push",
         [](const RoleWorkspace& ws, const StandInUser& user) {
             // The id is new for each call, because an op id sent before is answered from the
             // stored record and would not test this user's right to write.
             const std::string op = freshId();
             auto results = pushResults(
                 user,
                 nlohmann::json::array({pushOp(op, "tactics", freshId(), 0, {{"workspace_id", ws.id}})}));
             // A refused op still arrives in a reply with status 200, so outcomeOf would report
             // "ok"; the verdict is in the op's own result. An op with no result at all ends as
             // "?", as the lookup then yields an empty entry without a code.
             return results[op]["status"] == "applied" ? std::string("ok")
                                                       : results[op].value("code", std::string("?"));
         },
         {"ok", "ok", "42501", "42501", "42501"}},
        {"sync_pull",
         [](const RoleWorkspace& ws, const StandInUser& user) {
             return outcomeOf(StandInClient::shared().rpc(
                 user, "sync_pull", {{"p_workspace_id", ws.id}, {"p_since_seq", 0}, {"p_limit", 10}}));
         },
         {"ok", "ok", "ok", "42501", "42501"}},
        {"sync_fetch_row",
         [&](const RoleWorkspace&, const StandInUser& user) {
             // A row the caller may not see is answered with null and not with 42501, so the reply
             // does not tell a hidden row from one that does not exist.
             return outcomeOf(StandInClient::shared().rpc(user, "sync_fetch_row",
                                                          {{"p_table", "tactics"}, {"p_id", tactic}}));
         },
         {"ok", "ok", "ok", "null", "null"}},
        {"workspace_sync_heads",
         [](const RoleWorkspace& ws, const StandInUser& user) {
             return outcomeOf(StandInClient::shared().asUser(
                 user, "GET", "/rest/v1/workspace_sync_heads?workspace_id=eq." + ws.id));
         },
         {"rows:1", "rows:1", "rows:1", "rows:0", "rows:0"}},
        {"rename_workspace",
         [](const RoleWorkspace& ws, const StandInUser& user) {
             return outcomeOf(StandInClient::shared().rpc(
                 user, "rename_workspace", {{"p_workspace_id", ws.id}, {"p_name", "Renamed"}}));
         },
         {"ok", "42501", "42501", "42501", "42501"}},
        {"invite_workspace_member",
         [](const RoleWorkspace& ws, const StandInUser& user) {
             // A new invitee for each role keeps one role's invitation from affecting the next.
             const StandInUser invitee = StandInClient::shared().createUser("invitee");
             return outcomeOf(StandInClient::shared().rpc(
                 user, "invite_workspace_member",
                 {{"p_workspace_id", ws.id}, {"p_email", invitee.email}, {"p_role", "viewer"}}));
         },
         {"ok", "42501", "42501", "42501", "42501"}},
        {"share_content",
         [&](const RoleWorkspace&, const StandInUser& user) {
             const StandInUser target =
                 StandInClient::shared().createUser("target", "t" + freshId().substr(0, 12));
             // Read as the target, who can see the own profile whatever the calling role may see.
             const nlohmann::json nickname =
                 StandInClient::shared()
                     .asUser(target, "GET", "/rest/v1/profiles?select=nickname&id=eq." + target.id)
                     .json()[0]["nickname"];
             return outcomeOf(StandInClient::shared().rpc(
                 user, "share_content",
                 {{"p_entity_type", "tactic"}, {"p_entity_id", tactic}, {"p_nickname", nickname}}));
         },
         {"ok", "ok", "42501", "42501", "42501"}},
        {"add_content_comment",
         [&](const RoleWorkspace&, const StandInUser& user) {
             // Commenting needs only read access, so the viewer succeeds here although it may
             // neither push nor share.
             return outcomeOf(StandInClient::shared().rpc(
                 user, "add_content_comment",
                 {{"p_entity_type", "tactic"}, {"p_entity_id", tactic}, {"p_body", " Nice "}}));
         },
         {"ok", "ok", "ok", "42501", "42501"}},
        {"delete_workspace (last, so the others lose it)",
         [](const RoleWorkspace& ws, const StandInUser& user) {
             return outcomeOf(
                 StandInClient::shared().rpc(user, "delete_workspace", {{"p_workspace_id", ws.id}}));
         },
         {"ok", "42501", "42501", "42501", "42501"}},
    };
    // The order must match that of RoleCase::expected, since one index picks both the user and the
    // expected outcome.
    const std::array<std::pair<const char*, const StandInUser*>, 5> roles{{{"owner", &w.owner},
                                                                           {"editor", &w.editor},
                                                                           {"viewer", &w.viewer},
                                                                           {"revoked", &w.revoked},
                                                                           {"stranger", &w.stranger}}};
    for (const RoleCase& c : cases) {
        // The owner goes last, so that a deletion does not decide the others' outcomes.
        for (int i = 4; i >= 0; --i) {
            // The index is signed because the loop ends when it reaches -1; an unsigned one would
            // wrap around and never end. The casts are for the array access.
            SCOPED_TRACE(std::string(c.procedure) + " as " + roles[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(c.call(w, *roles[static_cast<std::size_t>(i)].second),
                      c.expected[static_cast<std::size_t>(i)]);
        }
    }
    // Once the workspace is deleted, former members find nothing.
    EXPECT_EQ(outcomeOf(standIn.rpc(w.editor, "sync_pull",
                                    {{"p_workspace_id", w.id}, {"p_since_seq", 0}, {"p_limit", 1}})),
              "42501");
    // Even the former owner gets null here, while the pull above is an error: a fetch treats the
    // deleted workspace's tactic as not visible.
    EXPECT_EQ(outcomeOf(standIn.rpc(w.owner, "sync_fetch_row", {{"p_table", "tactics"}, {"p_id", tactic}})),
              "null");
}

TEST(StandInRoles, ARevocationActsAtTheNextRequestOfAnOpenSession) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const StandInUser editor = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner, {{&editor, "editor", "active"}});
    const std::string tactic = freshId();
    // Base version 0 creates the tactic, which then has version 1. This shows that the editor
    // could write before the revocation.
    auto before = pushResults(
        editor,
        nlohmann::json::array({pushOp("a" + tactic, "tactics", tactic, 0, {{"workspace_id", workspace}})}));
    EXPECT_EQ(before["a" + tactic]["status"], "applied");

    ASSERT_EQ(
        standIn
            .rpc(owner, "revoke_workspace_member", {{"p_workspace_id", workspace}, {"p_user_id", editor.id}})
            .status,
        204);
    // The op has its own id, so it is not taken for a resend, and base version 1 matches the
    // stored row. With the same user object as before, the lost membership is the only reason left
    // for a refusal.
    auto after = pushResults(
        editor,
        nlohmann::json::array({pushOp("b" + tactic, "tactics", tactic, 1, {{"workspace_id", workspace}})}));
    EXPECT_EQ(after["b" + tactic]["code"], "42501");
    EXPECT_EQ(standIn.rpc(editor, "sync_fetch_row", {{"p_table", "tactics"}, {"p_id", tactic}}).json(),
              nullptr);
}

}  // namespace
}  // namespace corvane::standin_tests
