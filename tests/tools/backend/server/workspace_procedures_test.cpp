/*
 * Checks the procedures for workspaces, membership, nicknames and content sharing, mostly by their
 * refusals. Calls go through the shared client as a particular user, and `expectRefused` compares
 * the HTTP status, the error code and a piece of the message. Within a test the order matters,
 * because later steps rely on what earlier ones stored: an invitation comes before its acceptance,
 * a transfer before the former owner leaves, a share before the comment on it. Refused calls often
 * come first, so the success that follows also shows that they changed nothing that stands in its
 * way.
 */
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

// The parts of an error reply that the tests compare. `code` and `message` are empty when the body
// is no JSON object.
struct Refusal {
    int status;
    std::string code;
    std::string message;
};

Refusal refusalOf(const StandInReply& reply) {
    const nlohmann::json body = reply.json();
    // `value` throws on anything but an object, and successful replies here can be a bare string
    // or number. The check turns such a reply into a failed comparison and not an exception.
    return {reply.status, body.is_object() ? body.value("code", std::string()) : std::string(),
            body.is_object() ? body.value("message", std::string()) : std::string()};
}

// `words` need only occur somewhere in the message, so its wording may change around them. The
// full body or message is printed on a mismatch, since the status alone seldom explains it.
void expectRefused(const StandInReply& reply, int status, const std::string& code, const std::string& words) {
    const Refusal refusal = refusalOf(reply);
    EXPECT_EQ(refusal.status, status) << reply.body.toStdString();
    EXPECT_EQ(refusal.code, code);
    EXPECT_NE(refusal.message.find(words), std::string::npos) << refusal.message;
}

TEST(StandInWorkspaces, APersonalWorkspaceIsEnsuredOnceAndNeverDeletedOrLeft) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser();
    const StandInReply first = standIn.rpc(user, "ensure_personal_workspace", {{"p_sport_id", "futsal"}});
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const std::string personal = first.json();
    // A personal workspace has its user's own id, so there can be just one for each user.
    EXPECT_EQ(personal, user.id);
    // The second call names no sport. It returns the same workspace, and the last check finds
    // "futsal" still in place.
    EXPECT_EQ(standIn.rpc(user, "ensure_personal_workspace", nlohmann::json::object()).json(), personal);
    expectRefused(standIn.rpc(user, "delete_workspace", {{"p_workspace_id", personal}}), 403, "42501",
                  "personal");
    expectRefused(standIn.rpc(user, "leave_workspace", {{"p_workspace_id", personal}}), 403, "42501",
                  "personal");
    const nlohmann::json workspace =
        standIn.asUser(user, "GET", "/rest/v1/workspaces?id=eq." + personal).json();
    EXPECT_EQ(workspace[0]["sport_id"], "futsal");
}

TEST(StandInWorkspaces, CreatedWorkspacesAreManagedByTheirOwnerAlone) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const StandInUser colleague = standIn.createUser();
    const StandInReply created =
        standIn.rpc(owner, "create_workspace", {{"p_name", "  U17  "}, {"p_sport_id", "handball"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string workspace = created.json();
    // A name of blanks counts as no name, while the padded "  U17  " above is accepted.
    expectRefused(standIn.rpc(owner, "create_workspace", {{"p_name", "   "}, {"p_sport_id", "handball"}}),
                  400, "22023", "name");

    // Invitation: refusals first, then an invite that the colleague accepts.
    expectRefused(standIn.rpc(owner, "invite_workspace_member",
                              {{"p_workspace_id", workspace},
                               {"p_email", "nobody." + freshId() + "@corvane.test"},
                               {"p_role", "editor"}}),
                  400, "P0001", "no user");
    expectRefused(
        standIn.rpc(owner, "invite_workspace_member",
                    {{"p_workspace_id", workspace}, {"p_email", owner.email}, {"p_role", "editor"}}),
        400, "22023", "yourself");
    // Ownership cannot be given by invitation; it passes on through the transfer further down.
    expectRefused(
        standIn.rpc(owner, "invite_workspace_member",
                    {{"p_workspace_id", workspace}, {"p_email", colleague.email}, {"p_role", "owner"}}),
        400, "22023", "role");
    // Blanks around the address are ignored, so the invitation still finds the colleague.
    ASSERT_EQ(standIn
                  .rpc(owner, "invite_workspace_member",
                       {{"p_workspace_id", workspace},
                        {"p_email", "  " + colleague.email + " "},
                        {"p_role", "editor"}})
                  .status,
              204);
    // The reply is the number of invitations accepted. The three refused ones left none behind for
    // the colleague.
    EXPECT_EQ(standIn.rpc(colleague, "accept_pending_invites", nlohmann::json::object()).json(), 1);
    // Inviting a current member again is a conflict even with another role, so an invitation
    // cannot be used to change a role.
    expectRefused(
        standIn.rpc(owner, "invite_workspace_member",
                    {{"p_workspace_id", workspace}, {"p_email", colleague.email}, {"p_role", "viewer"}}),
        409, "23505", "already");

    // An owner can neither leave nor revoke themselves, which keeps the workspace from being left
    // without one.
    expectRefused(standIn.rpc(owner, "leave_workspace", {{"p_workspace_id", workspace}}), 403, "42501",
                  "owner");
    expectRefused(standIn.rpc(owner, "revoke_workspace_member",
                              {{"p_workspace_id", workspace}, {"p_user_id", owner.id}}),
                  400, "22023", "yourself");
    ASSERT_EQ(standIn
                  .rpc(owner, "transfer_workspace_ownership",
                       {{"p_workspace_id", workspace}, {"p_user_id", colleague.id}})
                  .status,
              204);
    // The transfer takes effect at once: the former owner may no longer rename the workspace.
    expectRefused(standIn.rpc(owner, "rename_workspace", {{"p_workspace_id", workspace}, {"p_name", "Mine"}}),
                  403, "42501", "owner");
    // Leaving was refused before the transfer and works now. The pull afterwards gets 403, so
    // membership has ended along with ownership.
    EXPECT_EQ(standIn.rpc(owner, "leave_workspace", {{"p_workspace_id", workspace}}).status, 204);
    EXPECT_EQ(
        standIn.rpc(owner, "sync_pull", {{"p_workspace_id", workspace}, {"p_since_seq", 0}, {"p_limit", 1}})
            .status,
        403);
}

TEST(StandInProfiles, NicknamesAreCheckedOnceAndUnique) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser first = standIn.createUser();
    const StandInUser second = standIn.createUser();
    // The leading "n" matters: a fresh id may start with a digit, and "9lives" below is refused
    // for its format. The rest keeps the nickname unique between runs.
    const std::string nickname = "n" + freshId().substr(0, 8);
    expectRefused(standIn.rpc(first, "set_my_nickname", {{"p_nickname", "admin"}}), 400, "22023", "reserved");
    expectRefused(standIn.rpc(first, "set_my_nickname", {{"p_nickname", "9lives"}}), 400, "22023", "format");
    EXPECT_EQ(standIn.rpc(first, "set_my_nickname", {{"p_nickname", "  " + nickname + " "}}).json(),
              nickname);
    // Sending the same nickname again succeeds, so a client may repeat the call. Only a different
    // one is refused as already set.
    EXPECT_EQ(standIn.rpc(first, "set_my_nickname", {{"p_nickname", nickname}}).json(), nickname);
    expectRefused(standIn.rpc(first, "set_my_nickname", {{"p_nickname", nickname + "x"}}), 400, "22023",
                  "already set");
    expectRefused(standIn.rpc(second, "set_my_nickname", {{"p_nickname", nickname}}), 409, "23505", "taken");

    const nlohmann::json found =
        standIn.rpc(second, "lookup_profile_by_nickname", {{"p_nickname", nickname}}).json();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["id"], first.id);
    // An unknown nickname gives an empty list and not an error.
    EXPECT_EQ(
        standIn.rpc(second, "lookup_profile_by_nickname", {{"p_nickname", "zz" + nickname}}).json().size(),
        0u);
}

TEST(StandInSharing, SharesRefuseTheirSpecialCasesAndWriteNotifications) {
    StandInClient& standIn = StandInClient::shared();
    // Both nicknames share this suffix and differ in their first two letters, so "zz" with the
    // same suffix is a well-formed name that nobody has.
    const std::string suffix = freshId().substr(0, 8);
    const StandInUser owner = standIn.createUser("owner", "ow" + suffix);
    const StandInUser guest = standIn.createUser("guest", "gu" + suffix);
    const std::string workspace = standIn.createWorkspace(owner);
    const std::string tactic = freshId();
    pushResults(owner, nlohmann::json::array(
                           {pushOp(freshId(), "tactics", tactic, 0, {{"workspace_id", workspace}})}));
    const auto share = [&](const std::string& id, const std::string& nickname) {
        return standIn.rpc(owner, "share_content",
                           {{"p_entity_type", "tactic"}, {"p_entity_id", id}, {"p_nickname", nickname}});
    };
    expectRefused(share(tactic, "zz" + suffix), 400, "P0001", "no user");
    expectRefused(share(tactic, "ow" + suffix), 400, "22023", "yourself");
    // The recipient is valid here, so the refusal is about the tactic, whose id was never stored.
    expectRefused(share(freshId(), "gu" + suffix), 400, "P0001", "no longer available");
    const StandInReply made = share(tactic, "gu" + suffix);
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    expectRefused(share(tactic, "gu" + suffix), 409, "23505", "already shared");

    const nlohmann::json inbox =
        standIn.asUser(guest, "GET", "/rest/v1/content_notifications?select=kind,record_id").json();
    // One entry after five attempts: the refused shares sent the guest no notification. The
    // entry's `record_id` is the id that `share_content` returned.
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0]["record_id"], made.json());

    // A comment by the guest reaches the owner; the owner's read mark clears it.
    ASSERT_EQ(standIn
                  .rpc(guest, "add_content_comment",
                       {{"p_entity_type", "tactic"}, {"p_entity_id", tactic}, {"p_body", " Go "}})
                  .status,
              200);
    const nlohmann::json comments =
        standIn
            .asUser(owner, "GET",
                    "/rest/v1/content_comments?select=body,profiles(id,nickname)&entity_id=eq." + tactic)
            .json();
    ASSERT_EQ(comments.size(), 1u);
    // The body was sent as " Go " and is stored without the blanks. The author comes along as a
    // nested profile, so no second request is needed.
    EXPECT_EQ(comments[0]["body"], "Go");
    EXPECT_EQ(comments[0]["profiles"]["id"], guest.id);
    EXPECT_EQ(standIn
                  .rpc(owner, "mark_content_notifications_read",
                       {{"p_entity_type", "tactic"}, {"p_entity_id", tactic}})
                  .status,
              204);
    // Asks for unread entries only, so it holds whether marking keeps the notification or removes
    // it.
    EXPECT_EQ(standIn.asUser(owner, "GET", "/rest/v1/content_notifications?read_at=is.null").json().size(),
              0u);

    ASSERT_EQ(standIn.rpc(owner, "revoke_content_share", {{"p_share_id", made.json()}}).status, 204);
    // The first call ended the share, so a repeated revocation finds nothing to end and is
    // refused, unlike a repeated nickname.
    expectRefused(standIn.rpc(owner, "revoke_content_share", {{"p_share_id", made.json()}}), 400, "P0001",
                  "no longer available");
    // The same guest could comment on this tactic before, so that right came from the share and
    // ended with it.
    expectRefused(standIn.rpc(guest, "add_content_comment",
                              {{"p_entity_type", "tactic"}, {"p_entity_id", tactic}, {"p_body", "x"}}),
                  403, "42501", "no longer available");
}

}  // namespace
}  // namespace corvane::standin_tests
