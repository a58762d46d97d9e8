#pragma once

// matches: a match between two teams of a workspace; a synchronised root. The row class is `Matche`.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_MATCHES_COLUMNS(C)       \
    C(id, Text, Required)                   \
    C(workspaceId, Text, Default(""))       \
    C(homeTeamId, Text, Required)           \
    C(awayTeamId, Text, Required)           \
    C(kickoffAt, DateTime, Nullable)        \
    C(venue, Text, Nullable, OneLine)       \
    C(competition, Text, Nullable, OneLine) \
    C(notes, Text, Nullable, Lines)         \
    C(status, Text, Default("draft"))       \
    C(externalSource, Text, Nullable)       \
    C(externalId, Text, Nullable)           \
    C(version, Integer, Default(1))         \
    C(createdAt, DateTime, Required)        \
    C(updatedAt, DateTime, Required)        \
    C(deletedAt, DateTime, Nullable)        \
    C(isDirty, Boolean, Default(false))

// The match repository changes a status with the row's `copyWith` (a new `status` and `updatedAt`).
CORVANE_DB_TABLE_WITH(Matches, Matche, "matches", CORVANE_DB_MATCHES_COLUMNS, ("id"),
                      (CORVANE_DB_ROW_COPY_WITH(Matches, Matche)), ())

}  // namespace corvane::db
