/*
 * Declares the workspace backend that works over a `BackendClient`, together with the column lists
 * its two table reads ask for. The client is shared, and the object keeps no other state, so each
 * call stands alone.
 */
#pragma once

#include <memory>

#include "core/backend/backend_client.h"
#include "features/workspaces/data/workspace_backend.h"

namespace corvane {

/// The workspace requests over the backend client (PostgREST tables and remote procedures).
class ClientWorkspaceBackend : public WorkspaceBackend {
public:
    // The embedded `workspaces(*)` is what the hydration stores as the workspace row; without it a
    // membership still counts as active but nothing is stored for it.
    static constexpr const char* kMembershipColumns =
        "id, workspace_id, user_id, role, status, revoked_at, created_at, updated_at, workspaces(*)";
    // Names the profile fields explicitly, and the hydration looks them up by these names. A name
    // dropped here reads as missing there, which for `display_name` empties the stored one.
    static constexpr const char* kMemberColumns =
        "id, workspace_id, user_id, role, status, revoked_at, created_at, updated_at, "
        "profiles(id, display_name, nickname, created_at, updated_at)";

    explicit ClientWorkspaceBackend(std::shared_ptr<BackendClient> client) : _client(std::move(client)) {}

    // Asks the client each time, so the answer can change between two calls.
    bool hasSession() const override { return _client->currentSession().has_value(); }
    QFuture<void> ensurePersonalWorkspace(std::optional<std::string> sportId) override;
    QFuture<void> acceptPendingInvites() override;
    QFuture<OrderedJson> fetchMemberships(std::string userId) override;
    QFuture<OrderedJson> fetchMembers(std::vector<std::string> workspaceIds) override;
    QFuture<std::string> createWorkspace(std::string name, std::string sportId) override;
    QFuture<void> renameWorkspace(std::string workspaceId, std::string name) override;
    QFuture<void> deleteWorkspace(std::string workspaceId) override;
    QFuture<void> leaveWorkspace(std::string workspaceId) override;
    QFuture<void> inviteMember(std::string workspaceId, std::string email, std::string role) override;
    QFuture<void> revokeMember(std::string workspaceId, std::string userId) override;
    QFuture<void> transferOwnership(std::string workspaceId, std::string userId) override;
    QFuture<void> updateMemberRole(std::string workspaceId, std::string userId, std::string role) override;
    QFuture<OrderedJson> listStorageFolder(std::string bucket, std::string prefix) override;
    QFuture<void> removeStorageObjects(std::string bucket, std::vector<std::string> objectPaths) override;

private:
    std::shared_ptr<BackendClient> _client;
};

}  // namespace corvane
