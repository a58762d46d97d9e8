#pragma once

// What the workspace repository asks of the backend. The sync subsystem provides it over the
// backend client; in local mode there is none.
#include <QFuture>
#include <optional>
#include <string>

namespace corvane {

class WorkspaceBackend {
public:
    virtual ~WorkspaceBackend() = default;
    /// The backend client holds a current session.
    virtual bool hasSession() const = 0;
    /// The remote procedure `ensure_personal_workspace`, with `p_sport_id` when a sport is given;
    /// its result is ignored.
    virtual QFuture<void> ensurePersonalWorkspace(std::optional<std::string> sportId) = 0;
    /// The pull of the user's workspaces, members and profiles into the local tables: accepts the
    /// pending invitations, stores the active memberships and evicts the workspaces the user lost.
    virtual QFuture<void> pullRemote(std::string userId) = 0;
};

}  // namespace corvane
