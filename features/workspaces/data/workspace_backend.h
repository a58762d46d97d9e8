#pragma once

// What the workspace repository asks of the backend: one call per request of the hydration, the
// personal workspace, the workspace and member procedures and the storage purge.
// `ClientWorkspaceBackend` speaks them over the backend client; in local mode there is none.
#include <QFuture>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_fwd.h"

namespace corvane {

class WorkspaceBackend {
public:
    virtual ~WorkspaceBackend() = default;
    /// The backend client holds a current session.
    virtual bool hasSession() const = 0;
    /// The remote procedure `ensure_personal_workspace`, with `p_sport_id` when a sport is given;
    /// its result is ignored.
    virtual QFuture<void> ensurePersonalWorkspace(std::optional<std::string> sportId) = 0;
    /// The remote procedure `accept_pending_invites`; its result is ignored.
    virtual QFuture<void> acceptPendingInvites() = 0;
    /// The user's member rows, each with its workspace embedded as `workspaces`.
    virtual QFuture<OrderedJson> fetchMemberships(std::string userId) = 0;
    /// The member rows of the workspaces, each with its profile embedded as `profiles`.
    virtual QFuture<OrderedJson> fetchMembers(std::vector<std::string> workspaceIds) = 0;

    // The workspace and member procedures. Doubles that only hydrate need not answer them: by
    // default each call fails as one this backend does not offer.

    /// `create_workspace`; its result taken as text (the new workspace's id).
    virtual QFuture<std::string> createWorkspace(std::string name, std::string sportId);
    virtual QFuture<void> renameWorkspace(std::string workspaceId, std::string name);
    virtual QFuture<void> deleteWorkspace(std::string workspaceId);
    virtual QFuture<void> leaveWorkspace(std::string workspaceId);
    /// `invite_workspace_member`; `role` is the role's name.
    virtual QFuture<void> inviteMember(std::string workspaceId, std::string email, std::string role);
    virtual QFuture<void> revokeMember(std::string workspaceId, std::string userId);
    virtual QFuture<void> transferOwnership(std::string workspaceId, std::string userId);
    virtual QFuture<void> updateMemberRole(std::string workspaceId, std::string userId, std::string role);

    /// The first page of a storage folder: entries with `name`, and `id` for a file.
    virtual QFuture<OrderedJson> listStorageFolder(std::string bucket, std::string prefix);
    /// Removes the objects of those paths from the bucket.
    virtual QFuture<void> removeStorageObjects(std::string bucket, std::vector<std::string> objectPaths);
};

}  // namespace corvane
