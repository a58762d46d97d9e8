/*
 * Translates workspace requests into calls on the shared backend client: remote procedures for
 * changes, table selects for reads and object calls for storage. Each method starts its request
 * and returns a future at once. Rows and listings are passed on as raw JSON for the caller to
 * check, and replies without use are reduced to a `void` future. The `p_` keys are the procedures'
 * parameter names and have to match them exactly.
 */
#include "features/workspaces/data/client_workspace_backend.h"

namespace corvane {

QFuture<void> ClientWorkspaceBackend::ensurePersonalWorkspace(std::optional<std::string> sportId) {
    OrderedJson parameters = OrderedJson::object();
    // Without a sport the key is left out altogether rather than sent as null.
    if (sportId) {
        parameters["p_sport_id"] = *sportId;
    }
    // The empty continuation only drops the reply: when the request fails it is skipped and the
    // failure passes on to the returned future.
    return _client->rpc("ensure_personal_workspace", std::move(parameters)).then([](const OrderedJson&) {});
}

QFuture<void> ClientWorkspaceBackend::acceptPendingInvites() {
    return _client->rpc("accept_pending_invites", OrderedJson::object()).then([](const OrderedJson&) {});
}

// Selects by user, so the answer holds one person's rows across workspaces, whatever their status;
// the caller picks the active ones.
QFuture<OrderedJson> ClientWorkspaceBackend::fetchMemberships(std::string userId) {
    return _client->select("workspace_members", kMembershipColumns,
                           {BackendFilter::eq("user_id", std::move(userId))});
}

// Selects by workspace, so one request covers the people of all the given workspaces.
QFuture<OrderedJson> ClientWorkspaceBackend::fetchMembers(std::vector<std::string> workspaceIds) {
    return _client->select("workspace_members", kMemberColumns,
                           {BackendFilter::in("workspace_id", std::move(workspaceIds))});
}

namespace {

// The shared path of the procedures whose reply does not matter. The continuation captures
// nothing, and a failed request still fails the returned future.
QFuture<void> callIgnoringResult(BackendClient& client, const char* name, OrderedJson parameters) {
    return client.rpc(name, std::move(parameters)).then([](const OrderedJson&) {});
}

}  // namespace

QFuture<std::string> ClientWorkspaceBackend::createWorkspace(std::string name, std::string sportId) {
    return _client->rpc("create_workspace", {{"p_name", std::move(name)}, {"p_sport_id", std::move(sportId)}})
        .then([](const OrderedJson& reply) {
            // A text result arrives as a JSON string; anything else is taken in its text form.
            return reply.is_string() ? reply.get<std::string>() : reply.dump();
        });
}

QFuture<void> ClientWorkspaceBackend::renameWorkspace(std::string workspaceId, std::string name) {
    return callIgnoringResult(*_client, "rename_workspace",
                              {{"p_workspace_id", std::move(workspaceId)}, {"p_name", std::move(name)}});
}

QFuture<void> ClientWorkspaceBackend::deleteWorkspace(std::string workspaceId) {
    return callIgnoringResult(*_client, "delete_workspace", {{"p_workspace_id", std::move(workspaceId)}});
}

QFuture<void> ClientWorkspaceBackend::leaveWorkspace(std::string workspaceId) {
    return callIgnoringResult(*_client, "leave_workspace", {{"p_workspace_id", std::move(workspaceId)}});
}

QFuture<void> ClientWorkspaceBackend::inviteMember(std::string workspaceId, std::string email,
                                                   std::string role) {
    return callIgnoringResult(*_client, "invite_workspace_member",
                              {{"p_workspace_id", std::move(workspaceId)},
                               {"p_email", std::move(email)},
                               {"p_role", std::move(role)}});
}

QFuture<void> ClientWorkspaceBackend::revokeMember(std::string workspaceId, std::string userId) {
    return callIgnoringResult(*_client, "revoke_workspace_member",
                              {{"p_workspace_id", std::move(workspaceId)}, {"p_user_id", std::move(userId)}});
}

QFuture<void> ClientWorkspaceBackend::transferOwnership(std::string workspaceId, std::string userId) {
    return callIgnoringResult(*_client, "transfer_workspace_ownership",
                              {{"p_workspace_id", std::move(workspaceId)}, {"p_user_id", std::move(userId)}});
}

QFuture<void> ClientWorkspaceBackend::updateMemberRole(std::string workspaceId, std::string userId,
                                                       std::string role) {
    // The role travels as plain text and is not checked here.
    return callIgnoringResult(*_client, "update_workspace_member_role",
                              {{"p_workspace_id", std::move(workspaceId)},
                               {"p_user_id", std::move(userId)},
                               {"p_role", std::move(role)}});
}

QFuture<OrderedJson> ClientWorkspaceBackend::listStorageFolder(std::string bucket, std::string prefix) {
    return _client->listObjects(std::move(bucket), std::move(prefix));
}

QFuture<void> ClientWorkspaceBackend::removeStorageObjects(std::string bucket,
                                                           std::vector<std::string> objectPaths) {
    // The reply is dropped, so a caller learns of success or failure but not which objects were
    // removed.
    return _client->removeObjects(std::move(bucket), std::move(objectPaths)).then([](const OrderedJson&) {});
}

}  // namespace corvane
