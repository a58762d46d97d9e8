/*
 * Condenses the sync outbox into counts, one error text and a last sync time, with one pass over
 * the rows and one over the pull cursors. Nothing is sorted here, so the caller must pass the
 * oldest row first. The rows are moved into the result, and rejected() filters that snapshot.
 */
#include "core/database/tables/outbox_diagnostics.h"

namespace corvane {

std::vector<db::SyncOutboxData> OutboxDiagnostics::rejected() const {
    std::vector<db::SyncOutboxData> out;
    for (const auto& row : rows) {
        if (row.status == "rejected") {
            out.push_back(row);
        }
    }
    return out;
}

OutboxDiagnostics OutboxDiagnostics::summarize(std::vector<db::SyncOutboxData> rowsOldestFirst,
                                               const std::vector<db::SyncStateData>& states,
                                               const std::optional<std::string>& lastSyncSetting) {
    OutboxDiagnostics out;
    std::optional<std::string> firstRejectedError;
    std::optional<std::string> firstPendingError;
    // A flag marks the first rejected row because that row may carry no error; lastError then
    // stays empty instead of taking a later row's text.
    bool sawRejected = false;
    bool sawPendingWithError = false;
    // Pending without an error, pending with error A, then rejected with error B gives
    // pendingCount 2, failedCount 2 and lastError B: a failed pending row counts in both totals.
    for (const auto& row : rowsOldestFirst) {
        if (row.status == "pending") {
            ++out.pendingCount;
            if (row.lastError) {
                ++out.failedCount;
                if (!sawPendingWithError) {
                    sawPendingWithError = true;
                    firstPendingError = row.lastError;
                }
            }
        } else if (row.status == "rejected") {
            ++out.failedCount;
            if (!sawRejected) {
                sawRejected = true;
                firstRejectedError = row.lastError;
            }
        }
    }
    out.lastError = sawRejected ? firstRejectedError : firstPendingError;
    out.rows = std::move(rowsOldestFirst);

    if (lastSyncSetting) {
        out.lastSyncAt = time::parseIso8601(*lastSyncSetting);
    }
    for (const auto& state : states) {
        if (state.lastSyncAt && (!out.lastSyncAt || *out.lastSyncAt < *state.lastSyncAt)) {
            out.lastSyncAt = state.lastSyncAt;
        }
    }
    return out;
}

}  // namespace corvane
