#pragma once

// The active workspace and what the user may do there, resolved from the user's memberships and the
// stored active workspace id.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/workspaces_table.h"
#include "features/workspaces/domain/workspace_role.h"

namespace corvane {

using Workspace = db::Workspace;

struct WorkspaceMembership {
    Workspace workspace;
    WorkspaceRole role = WorkspaceRole::viewer;
    /// The member row's status as stored.
    std::string status;

    bool operator==(const WorkspaceMembership&) const = default;
};

/// Orders memberships by workspace name, comparing UTF-16 code units (every upper-case letter
/// before every lower-case one); equal names keep no defined order.
void sortMembershipsByName(std::vector<WorkspaceMembership>& memberships);

class WorkspaceAccess {
public:
    /// No membership at all: no workspace, a viewer, nothing revoked, no memberships.
    WorkspaceAccess() = default;

    /// The membership of the active id, else the first of the list (the name that sorts first);
    /// the empty context without memberships.
    static WorkspaceAccess resolve(std::vector<WorkspaceMembership> memberships,
                                   const std::optional<std::string>& activeId);

    const std::optional<Workspace>& workspace() const { return _workspace; }
    WorkspaceRole role() const { return _role; }
    bool revokedLocally() const { return _revokedLocally; }
    const std::vector<WorkspaceMembership>& memberships() const { return _memberships; }

    bool canWrite() const;
    bool isViewer() const;
    bool showViewOnlyChrome() const;
    bool canManagePeople() const;
    /// Only the owner, and never of the personal workspace (whose id is the user's).
    bool canDelete(const std::optional<std::string>& userId) const;
    /// Two or more active memberships.
    bool showSwitcher() const;
    /// The active workspace's sport, "football" without one.
    std::string sportId() const;
    /// The first active membership whose workspace has the trimmed sport id; none for a blank id.
    std::optional<WorkspaceMembership> workspaceForSport(std::string_view sportId) const;

    bool operator==(const WorkspaceAccess&) const = default;

private:
    std::optional<Workspace> _workspace;
    WorkspaceRole _role = WorkspaceRole::viewer;
    bool _revokedLocally = false;
    std::vector<WorkspaceMembership> _memberships;
};

/// The workspace was made by somebody else.
bool isSharedWithUser(const Workspace& workspace, std::string_view userId);

/// One member of a workspace as the people list shows it.
struct WorkspacePerson {
    std::optional<std::string> displayName;
    std::optional<std::string> nickname;
    WorkspaceRole role = WorkspaceRole::viewer;
    std::string userId;

    /// `workspacePersonLabel` of this person.
    std::string label(const std::optional<std::string>& currentUserId,
                      const std::optional<std::string>& fallback) const;

    bool operator==(const WorkspacePerson&) const = default;
};

/// The trimmed display name; else, for the current user, the trimmed fallback; else "Member".
std::string workspacePersonLabel(const std::optional<std::string>& currentUserId,
                                 const std::optional<std::string>& fallback,
                                 const std::optional<std::string>& displayName, std::string_view personUserId);

}  // namespace corvane
