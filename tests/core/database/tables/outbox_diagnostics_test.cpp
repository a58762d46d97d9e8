/*
 * Checks how summarize turns outbox rows, sync cursors and an optional last-sync setting into the
 * counts, last error and last sync time. The small builders below fill the fields that the tests
 * don't care about, so a test spells out only id, status, error and time. Each test makes its own
 * input and calls summarize directly, with no shared state or database.
 */
#include "core/database/tables/outbox_diagnostics.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace std::chrono;

// The fixed day is the one in the setting text "2025-03-01T10:00:00.000Z", so comparisons with it
// turn on the time of day alone.
Timestamp clock(int hour, int minute) { return Timestamp{sys_days{2025y / 3 / 1} + hours{hour} + minutes{minute}}; }

db::SyncOutboxData row(const char* id, const char* status, std::optional<std::string> error, Timestamp created) {
    return db::SyncOutboxData{.rootTable = "tactics", .rootId = id, .kind = "upsert", .status = status,
                              .payload = {}, .opId = {}, .attemptCount = 0, .nextAttemptAt = created,
                              .lastError = std::move(error), .lastErrorCode = {}, .createdAt = created,
                              .updatedAt = created};
}

db::SyncStateData state(const char* workspace, std::optional<Timestamp> lastSync) {
    return db::SyncStateData{.workspaceId = workspace, .lastSeq = 0, .schemaGeneration = 0, .lastSyncAt = lastSync,
                             .lastError = {}};
}

TEST(OutboxDiagnostics, EmptyOutboxHasNothingToReport) {
    const auto summary = OutboxDiagnostics::summarize({}, {}, std::nullopt);
    EXPECT_EQ(summary.pendingCount, 0);
    EXPECT_EQ(summary.failedCount, 0);
    EXPECT_EQ(summary.lastError, std::nullopt);
    EXPECT_TRUE(summary.rows.empty());
    EXPECT_EQ(summary.lastSyncAt, std::nullopt);
}

// Row a counts twice: as pending, and with b and c as failed because it carries an error, which
// gives 2 and 3. Its "timeout" is listed first and still loses to "forbidden", the error of the
// first rejected row. The done row adds to neither count.
TEST(OutboxDiagnostics, RejectedRowsComeFirstForTheLastError) {
    const auto summary = OutboxDiagnostics::summarize(
        {row("a", "pending", "timeout", clock(9, 0)), row("b", "rejected", "forbidden", clock(10, 0)),
         row("c", "rejected", "conflict", clock(10, 5)), row("d", "pending", std::nullopt, clock(10, 6)),
         row("e", "done", "odd", clock(10, 7))},
        {}, std::nullopt);
    EXPECT_EQ(summary.failedCount, 3);
    EXPECT_EQ(summary.pendingCount, 2);
    EXPECT_EQ(summary.lastError, "forbidden");
    EXPECT_EQ(summary.rows.size(), 5U);  // rows of another status stay listed
    // Stops the test here on a wrong size, since the next line reads index 1.
    ASSERT_EQ(summary.rejected().size(), 2U);
    EXPECT_EQ(summary.rejected()[1].rootId, "c");
}

TEST(OutboxDiagnostics, PendingErrorsCountAsFailedWithoutRejectedRows) {
    const auto summary = OutboxDiagnostics::summarize(
        {row("a", "pending", std::nullopt, clock(9, 0)), row("b", "pending", "offline", clock(9, 1)),
         row("c", "pending", "later", clock(9, 2))},
        {}, std::nullopt);
    EXPECT_EQ(summary.pendingCount, 3);
    EXPECT_EQ(summary.failedCount, 2);
    EXPECT_EQ(summary.lastError, "offline");
}

TEST(OutboxDiagnostics, LastSyncIsTheLatestOfSettingAndCursors) {
    EXPECT_EQ(OutboxDiagnostics::summarize({}, {state("w", clock(10, 30)), state("x", std::nullopt)},
                                           "2025-03-01T10:00:00.000Z")
                  .lastSyncAt,
              clock(10, 30));
    EXPECT_EQ(OutboxDiagnostics::summarize({}, {state("w", clock(9, 0))}, "2025-03-01T10:00:00.000Z").lastSyncAt,
              clock(10, 0));
    // A setting that can't be parsed is ignored instead of failing, so the cursor's 9:00 stands.
    EXPECT_EQ(OutboxDiagnostics::summarize({}, {state("w", clock(9, 0))}, "yesterday").lastSyncAt, clock(9, 0));
    EXPECT_EQ(OutboxDiagnostics::summarize({}, {}, "yesterday").lastSyncAt, std::nullopt);
}

}  // namespace
}  // namespace corvane
