#pragma once

// The workspace access of a user with one membership, for suites that open screens in a workspace.
#include <string>

#include "core/time/timestamp.h"
#include "features/workspaces/domain/workspace_access.h"

namespace corvane::testing {

/// The access of a member with `role` in workspace `id` of the sport ("Club", made by "coach").
inline WorkspaceAccess workspaceAccessAs(WorkspaceRole role, const std::string& id = "w1",
                                         const std::string& sportId = "football") {
    db::Workspace workspace{};
    workspace.id = id;
    workspace.name = "Club";
    workspace.createdBy = "coach";
    workspace.sportId = sportId;
    workspace.createdAt = time::fromDatabaseSeconds(1'750'000'000);
    workspace.updatedAt = workspace.createdAt;
    return WorkspaceAccess::resolve({WorkspaceMembership{workspace, role, "active"}}, id);
}

}  // namespace corvane::testing
