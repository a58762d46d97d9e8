/*
 * Exercises the key-value settings and the sync outbox through the app database, each test on a
 * temporary file of its own. Settings are read, overwritten, removed and watched by key. The
 * outbox tests insert rows with known states and times, then check the summary built from them and
 * the reset of their retry delay.
 */
#include <gtest/gtest.h>

#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using namespace db;
using namespace std::chrono;
using testing::await;
using testing::record;
using testing::TempDatabase;
using testing::waitUntil;

Timestamp clock(int hour, int minute) { return Timestamp{sys_days{2025y / 3 / 1} + hours{hour} + minutes{minute}}; }

TEST(SettingsStore, ReadsWritesAndRemovesByKey) {
    TempDatabase temp;
    auto database = temp.open();
    EXPECT_EQ(await(database->setting("never")), std::nullopt);
    // The second write to the same key replaces the first, which the row count of 1 below
    // confirms. Removing a key that is not there is accepted without a failure.
    await(database->setSetting("active_workspace_role", "editor"));
    await(database->setSetting("active_workspace_role", "viewer"));
    EXPECT_EQ(await(database->setting("active_workspace_role")), "viewer");
    EXPECT_EQ(await(database->customSelect("SELECT COUNT(*) AS n FROM app_settings")).front().integer("n"), 1);
    await(database->removeSetting("absent"));
    await(database->removeSetting("active_workspace_role"));
    EXPECT_EQ(await(database->setting("active_workspace_role")), std::nullopt);
    await(database->setSetting("home_club_id:w1", "it's \"quoted\""));  // any text is kept as it is
    EXPECT_EQ(await(database->setting("home_club_id:w1")), "it's \"quoted\"");
    EXPECT_EQ(await(database->setting("home_club_id:w2")), std::nullopt);
}

TEST(SettingsStore, TheWatchedKeyEmitsNullThenEachValue) {
    TempDatabase temp;
    auto database = temp.open();
    auto watched = record(database->watchSetting("active_workspace_id"));
    // Each step waits for its emission before the next write. Without the first wait, the setting
    // could be written before the initial empty value had been delivered, and the expected
    // sequence of three would no longer be certain.
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 1; }));
    await(database->setSetting("active_workspace_id", "w1"));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 2; }));
    await(database->removeSetting("active_workspace_id"));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 3; }));
    EXPECT_EQ(watched->values, (std::vector<std::optional<std::string>>{std::nullopt, "w1", std::nullopt}));
}

// The single time fills all three timestamps, so next_attempt_at starts out equal to the creation
// time. The id becomes the root id and, with "op-" in front, the operation id.
SyncOutboxCompanion outboxRow(const char* id, const char* status, std::optional<std::string> error, Timestamp created) {
    auto row = SyncOutboxCompanion::insert("tactics", id, created, created, created);
    row.status = status;
    row.lastError = std::move(error);
    row.opId = std::optional<std::string>("op-" + std::string(id));
    row.attemptCount = 3;
    return row;
}

TEST(OutboxDiagnosticsQuery, SummarisesTheOutboxOldestFirst) {
    TempDatabase temp;
    auto database = temp.open();
    auto empty = await(database->outboxDiagnostics());
    EXPECT_EQ(empty.pendingCount, 0);
    EXPECT_EQ(empty.lastSyncAt, std::nullopt);

    // Inserted out of order on purpose; by time they run first, fine, early, late. Two are
    // pending, and three carry an error, "first" among them although it is still pending. The
    // expected last error is that of "early", the oldest rejected row.
    await(database->insert(outboxRow("late", "rejected", "conflict", clock(10, 5))));
    await(database->insert(outboxRow("early", "rejected", "forbidden", clock(10, 0))));
    await(database->insert(outboxRow("first", "pending", "offline", clock(9, 0))));
    await(database->insert(outboxRow("fine", "pending", std::nullopt, clock(9, 30))));
    await(database->setSetting("last_sync_at", "2025-03-01T10:00:00.000Z"));
    auto state = SyncStateCompanion::insert("w1");
    state.lastSyncAt = std::optional<Timestamp>(clock(10, 30));
    await(database->insert(state));
    await(database->insert(SyncStateCompanion::insert("shared")));

    const OutboxDiagnostics summary = await(database->outboxDiagnostics());
    EXPECT_EQ(summary.pendingCount, 2);
    EXPECT_EQ(summary.failedCount, 3);
    EXPECT_EQ(summary.lastError, "forbidden");
    ASSERT_EQ(summary.rows.size(), 4U);
    EXPECT_EQ(summary.rows.front().rootId, "first");
    // The time comes from the sync state of w1, not from the 10:00 in the settings; the "shared"
    // state has no time and does not disturb it.
    EXPECT_EQ(summary.lastSyncAt, clock(10, 30));
    EXPECT_EQ(await(database->pendingOutboxCount()), 2);
}

TEST(OutboxDiagnosticsQuery, ResetMakesPendingRowsDueNowAndLeavesTheRest) {
    TempDatabase temp;
    auto now = std::make_shared<ManualClock>(clock(12, 0));
    auto database = temp.open(std::nullopt, now);
    await(database->insert(outboxRow("p", "pending", "offline", clock(9, 0))));
    await(database->insert(outboxRow("r", "rejected", "forbidden", clock(9, 0))));
    await(database->resetOutboxBackoff());
    // Sorting by root id fixes the positions: index 0 is the pending "p", index 1 the rejected
    // "r".
    const auto rows =
        await(database->select(Query<SyncOutboxTable>().orderBy(SyncOutboxTable::rootId.asc())));
    ASSERT_EQ(rows.size(), 2U);
    // For the pending row the attempts go from 3 to 0 and the due time from 9:00 to the clock's
    // 12:00, while its error and operation id stay.
    EXPECT_EQ(rows[0].attemptCount, 0);
    EXPECT_EQ(rows[0].nextAttemptAt, clock(12, 0));
    EXPECT_EQ(rows[0].lastError, "offline");
    EXPECT_EQ(rows[0].opId, "op-p");
    EXPECT_EQ(rows[1].attemptCount, 3);
    EXPECT_EQ(rows[1].nextAttemptAt, clock(9, 0));
}

}  // namespace
}  // namespace corvane
