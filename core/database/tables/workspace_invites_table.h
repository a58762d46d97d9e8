/*
 * Declares the invites table from one column list, using the table macro variant without a
 * companion, which suits rows that are not inserted or updated.
 */
#pragma once

// workspace_invites: created with the schema and cleared by a workspace purge; never written.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// No column is nullable, and workspaceId is the one with a default; status has none, unlike its
// counterpart in workspace_members.
#define CORVANE_DB_WORKSPACE_INVITES_COLUMNS(C) \
    C(id, Text, Required)                       \
    C(workspaceId, Text, Default(""))           \
    C(email, Text, Required)                    \
    C(role, Text, Required)                     \
    C(invitedBy, Text, Required)                \
    C(token, Text, Required)                    \
    C(status, Text, Required)                   \
    C(expiresAt, DateTime, Required)            \
    C(createdAt, DateTime, Required)

CORVANE_DB_TABLE_WITHOUT_COMPANION(WorkspaceInvites, WorkspaceInvite,
                                   "workspace_invites", CORVANE_DB_WORKSPACE_INVITES_COLUMNS, ("id"))

}  // namespace corvane::db
