/*
 * Declares the workspaces table from one column list keyed by id.
 */
#pragma once

// workspaces: the workspaces the device knows; not a synchronised root.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// There is a version and a nullable deletedAt, as in teams, but no isDirty column, in keeping with
// a table that is not a synchronised root.
#define CORVANE_DB_WORKSPACES_COLUMNS(C)  \
    C(id, Text, Required)                 \
    C(name, Text, Required, OneLine)      \
    C(createdBy, Text, Required)          \
    C(sportId, Text, Default("football")) \
    C(version, Integer, Default(1))       \
    C(createdAt, DateTime, Required)      \
    C(updatedAt, DateTime, Required)      \
    C(deletedAt, DateTime, Nullable)      \
    C(isRevokedLocally, Boolean, Default(false))

CORVANE_DB_TABLE(Workspaces, Workspace, "workspaces", CORVANE_DB_WORKSPACES_COLUMNS, ("id"))

}  // namespace corvane::db
