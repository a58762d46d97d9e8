/*
 * Declares the columns and key of the comment rows, each pointing at its subject through
 * entityType and entityId.
 */
#pragma once

// content_comments: the comment threads on tactics and matches.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// Only deletedAt may be NULL and nothing has a default, so an insert must supply all the others.
#define CORVANE_DB_CONTENT_COMMENTS_COLUMNS(C) \
    C(id, Text, Required)                      \
    C(entityType, Text, Required)              \
    C(entityId, Text, Required)                \
    C(authorId, Text, Required)                \
    C(body, Text, Required)                    \
    C(createdAt, DateTime, Required)           \
    C(updatedAt, DateTime, Required)           \
    C(deletedAt, DateTime, Nullable)

CORVANE_DB_TABLE(ContentComments, ContentComment,
                 "content_comments", CORVANE_DB_CONTENT_COMMENTS_COLUMNS, ("id"))

}  // namespace corvane::db
