#pragma once

// sync_outbox: the queue of local changes still to be sent, one row per synchronised root and kind.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_SYNC_OUTBOX_COLUMNS(C) \
    C(rootTable, Text, Required)          \
    C(rootId, Text, Required)             \
    C(kind, Text, Default("upsert"))      \
    C(status, Text, Default("pending"))   \
    C(payload, Text, Nullable)            \
    C(opId, Text, Nullable)               \
    C(attemptCount, Integer, Default(0))  \
    C(nextAttemptAt, DateTime, Required)  \
    C(lastError, Text, Nullable)          \
    C(lastErrorCode, Text, Nullable)      \
    C(createdAt, DateTime, Required)      \
    C(updatedAt, DateTime, Required)

CORVANE_DB_TABLE(SyncOutbox, SyncOutboxData,
                 "sync_outbox", CORVANE_DB_SYNC_OUTBOX_COLUMNS, ("rootTable", "rootId", "kind"))

}  // namespace corvane::db
