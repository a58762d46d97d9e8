/*
 * Converts roles to and from their stored text; unknown text gets the role with the fewest rights.
 */
#include "features/workspaces/domain/workspace_role.h"

namespace corvane {

WorkspaceRole workspaceRoleFrom(std::string_view text) {
    if (text == "owner") {
        return WorkspaceRole::owner;
    }
    if (text == "editor") {
        return WorkspaceRole::editor;
    }
    return WorkspaceRole::viewer;
}

std::string workspaceRoleName(WorkspaceRole role) {
    switch (role) {
        case WorkspaceRole::owner:
            return "owner";
        case WorkspaceRole::editor:
            return "editor";
        case WorkspaceRole::viewer:
            break;
    }
    // Reached by viewer through the break, and by a value outside the enum.
    return "viewer";
}

}  // namespace corvane
