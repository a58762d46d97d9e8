#pragma once

// local_drafts: drafts kept on this device; only created with the schema and cleared (local reset,
// workspace purge). tactic_id names a tactic by value, without a foreign key.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_LOCAL_DRAFTS_COLUMNS(C) \
    C(id, Text, Required)                  \
    C(tacticId, Text, Required)            \
    C(payload, Text, Required)             \
    C(updatedAt, DateTime, Required)

CORVANE_DB_TABLE_WITHOUT_COMPANION(LocalDrafts, LocalDraft,
                                   "local_drafts", CORVANE_DB_LOCAL_DRAFTS_COLUMNS, ("id"))

}  // namespace corvane::db
