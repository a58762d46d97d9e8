#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// The user's role in a workspace; its stored and wire form is the value's name.
enum class WorkspaceRole { owner, editor, viewer };

/// Exactly "owner" or "editor" name those roles; every other text (other case, empty, unknown) is
/// a viewer.
WorkspaceRole workspaceRoleFrom(std::string_view text);
/// "owner", "editor" or "viewer".
std::string workspaceRoleName(WorkspaceRole role);

}  // namespace corvane
