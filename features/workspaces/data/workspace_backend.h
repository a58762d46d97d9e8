#pragma once

// What the workspace repository asks of the backend: one call per request of the hydration and the
// personal workspace. `ClientWorkspaceBackend` speaks them over the backend client; in local mode
// there is none.
#include <QFuture>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json.h"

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
};

}  // namespace corvane
