#include "features/workspaces/data/client_workspace_backend.h"

namespace corvane {

QFuture<void> ClientWorkspaceBackend::ensurePersonalWorkspace(std::optional<std::string> sportId) {
    OrderedJson parameters = OrderedJson::object();
    if (sportId) {
        parameters["p_sport_id"] = *sportId;
    }
    return _client->rpc("ensure_personal_workspace", std::move(parameters)).then([](const OrderedJson&) {});
}

QFuture<void> ClientWorkspaceBackend::acceptPendingInvites() {
    return _client->rpc("accept_pending_invites", OrderedJson::object()).then([](const OrderedJson&) {});
}

QFuture<OrderedJson> ClientWorkspaceBackend::fetchMemberships(std::string userId) {
    return _client->select("workspace_members", kMembershipColumns, {BackendFilter::eq("user_id", std::move(userId))});
}

QFuture<OrderedJson> ClientWorkspaceBackend::fetchMembers(std::vector<std::string> workspaceIds) {
    return _client->select("workspace_members", kMemberColumns,
                           {BackendFilter::in("workspace_id", std::move(workspaceIds))});
}

}  // namespace corvane
