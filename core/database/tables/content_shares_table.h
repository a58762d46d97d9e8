/*
 * Declares the columns and key of the share rows.
 */
#pragma once

// content_shares: a tactic or match shared by one user with another.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// An insert that omits status stores 'active', and revokedAt may stay NULL.
#define CORVANE_DB_CONTENT_SHARES_COLUMNS(C) \
    C(id, Text, Required)                    \
    C(entityType, Text, Required)            \
    C(entityId, Text, Required)              \
    C(sourceWorkspaceId, Text, Required)     \
    C(fromUserId, Text, Required)            \
    C(toUserId, Text, Required)              \
    C(status, Text, Default("active"))       \
    C(createdAt, DateTime, Required)         \
    C(revokedAt, DateTime, Nullable)

// The key is id alone, so it does not itself stop the same item being shared twice with one user.
CORVANE_DB_TABLE(ContentShares, ContentShare, "content_shares", CORVANE_DB_CONTENT_SHARES_COLUMNS, ("id"))

}  // namespace corvane::db
