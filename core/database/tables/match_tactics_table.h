#pragma once

// match_tactics: a library tactic copied into a match; a synchronised root whose slots and assignments
// are deleted with it.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_MATCH_TACTICS_COLUMNS(C) \
    C(id, Text, Required)                   \
    C(workspaceId, Text, Default(""))       \
    C(matchId, Text, Required)              \
    C(sourceTacticId, Text, Nullable)       \
    C(name, Text, Required, OneLine)        \
    C(category, Text, Default("open_play")) \
    C(preferredFieldViewId, Text, Nullable) \
    C(cameraConfig, Text, Nullable)         \
    C(sortOrder, Integer, Default(0))       \
    C(version, Integer, Default(1))         \
    C(createdAt, DateTime, Required)        \
    C(updatedAt, DateTime, Required)        \
    C(deletedAt, DateTime, Nullable)        \
    C(isDirty, Boolean, Default(false))

// The sync engine forks a match tactic with the row's `toCompanion(false)` (nulls kept) and then the
// companion's `copyWith` giving a new `id` and `name`, `createdAt` and `updatedAt` the time of the
// fork, `version` 1 and `isDirty` true; every other slot is carried over.
CORVANE_DB_TABLE_WITH(MatchTactics, MatchTactic, "match_tactics", CORVANE_DB_MATCH_TACTICS_COLUMNS, ("id"), (),
                      (CORVANE_DB_COMPANION_COPY_WITH(MatchTactics)))

}  // namespace corvane::db
