/*
 * Declares the membership table from one column list, keyed by the row's own id rather than by the
 * workspace and user pair.
 */
#pragma once

// workspace_members: one row per membership of a user in a workspace.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// workspaceId and userId carry no References option, so this list declares no link to workspaces
// that would delete memberships along with one.
#define CORVANE_DB_WORKSPACE_MEMBERS_COLUMNS(C) \
    C(id, Text, Required)                       \
    C(workspaceId, Text, Default(""))           \
    C(userId, Text, Required)                   \
    C(role, Text, Required)                     \
    C(status, Text, Default("active"))          \
    C(revokedAt, DateTime, Nullable)            \
    C(createdAt, DateTime, Required)            \
    C(updatedAt, DateTime, Required)

CORVANE_DB_TABLE(WorkspaceMembers, WorkspaceMember,
                 "workspace_members", CORVANE_DB_WORKSPACE_MEMBERS_COLUMNS, ("id"))

}  // namespace corvane::db
