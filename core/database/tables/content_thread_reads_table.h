#pragma once

// content_thread_reads: when a user last read an item's comment thread.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_CONTENT_THREAD_READS_COLUMNS(C) \
    C(userId, Text, Required)                      \
    C(entityType, Text, Required)                  \
    C(entityId, Text, Required)                    \
    C(lastReadAt, DateTime, Required)

CORVANE_DB_TABLE(ContentThreadReads, ContentThreadRead,
                 "content_thread_reads", CORVANE_DB_CONTENT_THREAD_READS_COLUMNS, ("userId", "entityType", "entityId"))

}  // namespace corvane::db
