#pragma once

// sync_state: the pull cursor of each workspace, and of the shared content under "shared".
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_SYNC_STATE_COLUMNS(C)     \
    C(workspaceId, Text, Required)           \
    C(lastSeq, Integer, Default(0))          \
    C(schemaGeneration, Integer, Default(0)) \
    C(lastSyncAt, DateTime, Nullable)        \
    C(lastError, Text, Nullable)

CORVANE_DB_TABLE(SyncState, SyncStateData, "sync_state", CORVANE_DB_SYNC_STATE_COLUMNS, ("workspaceId"))

}  // namespace corvane::db
