#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/sync_outbox_table.h"
#include "core/database/tables/sync_state_table.h"
#include "core/time/timestamp.h"

namespace corvane {

/// A snapshot of the sync outbox for the sync status and the diagnostics screen.
struct OutboxDiagnostics {
    /// Rows whose status is "pending".
    std::int64_t pendingCount = 0;
    /// Rejected rows plus pending rows that carry an error (they failed and wait for a retry).
    std::int64_t failedCount = 0;
    /// The error of the oldest rejected row, else of the oldest pending row with an error.
    std::optional<std::string> lastError;
    /// Every outbox row, oldest first.
    std::vector<db::SyncOutboxData> rows;
    /// The latest of the "last_sync_at" setting and every pull cursor's last sync.
    std::optional<Timestamp> lastSyncAt;

    /// The rejected rows of `rows`, in order.
    std::vector<db::SyncOutboxData> rejected() const;

    /// The summary of rows read oldest first, the pull cursors and the "last_sync_at" setting (ISO
    /// 8601 text; a value that does not read counts as absent).
    static OutboxDiagnostics summarize(std::vector<db::SyncOutboxData> rowsOldestFirst,
                                       const std::vector<db::SyncStateData>& states,
                                       const std::optional<std::string>& lastSyncSetting);
};

}  // namespace corvane
