/*
 * Checks how the sync diagnostics model turns outbox rows into groups, counts and messages, and
 * which engine calls its actions lead to. The engine double logs the actions as strings in call
 * order, so one vector comparison shows both what ran and what was held back. Reads of the summary
 * are not logged. A test sets the engine's state first, then builds the model, and changes that
 * state later only before a reload or another action.
 */
#include "features/settings/presentation/sync_diagnostics_model.h"

#include <gtest/gtest.h>

#include <QPromise>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "core/errors/app_exception.h"
#include "tests/features/settings/presentation/settings_test_support.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qt_wait.h"

namespace corvane::settings {
namespace {

using corvane::testing::waitUntil;

// The status and the error together decide the group: a pending row with an error is shown as
// failed, and one without an error as plain pending.
db::SyncOutboxData row(std::string table, std::string id, std::string status,
                       std::optional<std::string> error) {
    db::SyncOutboxData r;
    r.rootTable = std::move(table);
    r.rootId = std::move(id);
    r.kind = "upsert";
    r.status = std::move(status);
    r.lastError = std::move(error);
    return r;
}

// Goes through the real summarize(), so the grouping under test comes from production code and not
// from counts written by hand.
OutboxDiagnostics summaryOf(std::vector<db::SyncOutboxData> rows) {
    return OutboxDiagnostics::summarize(std::move(rows), {}, std::nullopt);
}

struct EngineDouble {
    OutboxDiagnostics summary;
    std::int64_t ahead = 0;
    bool online = true;
    std::vector<std::string> calls;
    std::exception_ptr resetFailure;
    std::optional<std::filesystem::path> exported;
    // Keeps a discard unfinished until the test calls finish(), which opens a window for trying
    // other actions while the model is busy.
    std::shared_ptr<QPromise<void>> heldDiscard;
    QString clipboard;

    SyncDiagnosticsModel::Ports ports() {
        SyncDiagnosticsModel::Ports p;
        p.readDiagnostics = [this] {
            return QtFuture::makeReadyFuture(summary);
        };
        // The callbacks below copy this lambda, so it can go out of scope when ports() returns. It
        // still points at this double, which must outlive the model.
        const auto record = [this](std::string call) {
            calls.push_back(std::move(call));
            return QtFuture::makeReadyFuture();
        };
        p.syncNow = [record] {
            return record("sync");
        };
        p.retryNow = [record] {
            return record("retry all");
        };
        p.retryRejected = [record](SyncRoot root) {
            return record("retry " + root.toString());
        };
        p.discardRejected = [record](SyncRoot root) {
            return record("discard " + root.toString());
        };
        // The held branch logs its own text whatever the flag is, so a test can tell it from a
        // discard that completes at once.
        p.discardAll = [this, record](bool rejectedOnly) {
            if (heldDiscard) {
                calls.push_back("discard all held");
                return heldDiscard->future();
            }
            return record(rejectedOnly ? "discard rejected" : "discard remaining");
        };
        p.resetAndResync = [this] {
            // The call is logged before the outcome is chosen, so a failing reset also appears in
            // the list.
            calls.push_back("reset");
            return resetFailure ? QtFuture::makeExceptionalFuture(resetFailure) : QtFuture::makeReadyFuture();
        };
        p.inspectRemote = [this] {
            calls.push_back("inspect");
            return QtFuture::makeReadyFuture(ahead);
        };
        p.lastExportPath = [this] {
            return exported;
        };
        p.cloudAvailable = [this] {
            return online;
        };
        p.setClipboard = [this](QString text) {
            clipboard = std::move(text);
        };
        return p;
    }
};

class SyncDiagnosticsModelTest : public ::testing::Test {
protected:
    std::unique_ptr<SyncDiagnosticsModel> make() {
        auto model = std::make_unique<SyncDiagnosticsModel>(texts, engine.ports(), clock);
        // The first read of the diagnostics arrives through the event loop; without this the
        // groups would be checked before they are filled.
        corvane::testing::drainEvents();
        return model;
    }

    testing::EnglishTexts texts;
    std::shared_ptr<corvane::ManualClock> clock = std::make_shared<corvane::ManualClock>(Timestamp{});
    EngineDouble engine;
};

TEST_F(SyncDiagnosticsModelTest, AnEmptyOutboxOfflineShowsNothingToRepair) {
    engine.online = false;
    const auto model = make();
    EXPECT_FALSE(model->showBanner());
    EXPECT_FALSE(model->hasMenu());
    EXPECT_FALSE(model->canSync());
    EXPECT_EQ(model->rejected()->count() + model->failed()->count() + model->pending()->count(), 0);
    EXPECT_EQ(model->lastSyncedText(), "Not yet");
    EXPECT_EQ(model->pendingText(), "0 changes");
}

TEST_F(SyncDiagnosticsModelTest, RowsAreGroupedAndTheBannerCountsEveryFailure) {
    // One row for each case: two rejected, with and without an error text, one pending that has
    // failed before, and one pending that has not been tried or has no error to show.
    engine.summary = summaryOf(
        {row("tactics", "t1", "rejected", "denied"), row("teams", "k1", "rejected", std::nullopt),
         row("players", "p1", "pending", "HTTP 503"), row("matches", "m1", "pending", std::nullopt)});
    const auto model = make();
    EXPECT_EQ(model->rejected()->count(), 2);
    EXPECT_EQ(model->failed()->count(), 1);
    EXPECT_EQ(model->pending()->count(), 1);
    // Two rejected rows plus one pending row with an error give 3. The untouched match row is left
    // out, so the banner speaks of 3 changes although 4 rows are queued.
    EXPECT_EQ(model->failedCount(), 3);
    EXPECT_EQ(model->bannerMessage(), "3 changes couldn't be synced. Your other data is safe.");
    EXPECT_TRUE(model->menuDiscardFailed());
    EXPECT_TRUE(model->menuDiscardPending());
    EXPECT_EQ(model->failed()->rows().front().summary, "HTTP 503");

    engine.summary = summaryOf({row("matches", "m1", "pending", std::nullopt)});
    // The model keeps its old summary until it is told to read again, and the new one arrives only
    // once events are drained.
    model->reload();
    corvane::testing::drainEvents();
    EXPECT_EQ(model->bannerMessage(), "Waiting to upload. Retry sync if this stays here.");
    EXPECT_FALSE(model->menuDiscardFailed());
}

TEST_F(SyncDiagnosticsModelTest, CloudCheckRunsAtStartAndAfterAManualSync) {
    engine.ahead = 2;
    const auto model = make();
    model->start();
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    EXPECT_EQ(model->remoteAhead(), 2);
    EXPECT_TRUE(model->showCloudHint());
    EXPECT_EQ(model->incomingText(), "2 changes");

    engine.ahead = 0;
    QFuture<void> flow = model->manualSyncFlow(false);
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    // The first inspect comes from start(). The manual sync then adds a sync followed by a second
    // inspect, and that order matters: without the later look the count would stay at 2 instead of
    // dropping to 0.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"inspect", "sync", "inspect"}));
    EXPECT_EQ(model->remoteAhead(), 0);
}

TEST_F(SyncDiagnosticsModelTest, WhileADiscardRunsTheViewIsBusyAndIgnoresOtherActions) {
    engine.summary = summaryOf({row("tactics", "t1", "rejected", "denied")});
    engine.heldDiscard = std::make_shared<QPromise<void>>();
    engine.heldDiscard->start();
    const auto model = make();
    QFuture<void> flow = model->discardAllFlow(true);
    // The model must be busy as soon as the flow is started, before any event is processed, or a
    // quick second tap could slip through.
    EXPECT_TRUE(model->busy());
    // Both actions are tried while the discard is held. Had they not been ignored, "sync" and
    // "retry tactics/t1" would appear in the log next to the one held call.
    model->manualSync();
    model->retryItem(QStringLiteral("tactics"), QStringLiteral("t1"));
    engine.heldDiscard->finish();
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(engine.calls, std::vector<std::string>{"discard all held"});
}

TEST_F(SyncDiagnosticsModelTest, PerRowActionsNeedAKnownRootTable) {
    const auto model = make();
    // The table name arrives as plain text from a row. One that matches no root table is dropped
    // before the engine is called, for retry and discard alike.
    model->retryItem(QStringLiteral("legacy_things"), QStringLiteral("x"));
    model->discardItem(QStringLiteral("legacy_things"), QStringLiteral("x"));
    EXPECT_TRUE(engine.calls.empty());
    // This flow takes an already typed root, so no name lookup is involved; true selects the
    // discard, as the logged call shows.
    QFuture<void> flow = model->itemFlow(SyncRoot{SyncRootTable::tactics, "t1"}, true);
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    EXPECT_EQ(engine.calls, std::vector<std::string>{"discard tactics/t1"});
}

TEST_F(SyncDiagnosticsModelTest, ResetReportsTheDownloadOnlyWhenItSucceeded) {
    std::vector<db::SyncOutboxData> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(row("tactics", "t" + std::to_string(i), "pending", std::nullopt));
    }
    engine.summary = summaryOf(rows);
    engine.exported = std::filesystem::path("/home/coach/Documents/sync-exports/a.json");
    const auto model = make();
    EXPECT_TRUE(model->resetBody().endsWith(
        QStringLiteral("\n\n4 unsent changes will be saved to a file on this device first.")));

    // Each message is taken out of the spy when it is read, so the count is 1 again after the
    // second reset.
    QSignalSpy snackbar(model.get(), &SyncDiagnosticsModel::snackbar);
    QFuture<void> flow = model->resetFlow();
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    ASSERT_EQ(snackbar.count(), 1);
    EXPECT_EQ(
        snackbar.takeFirst().front().toString(),
        "Local data re-downloaded. Unsent changes were saved to /home/coach/Documents/sync-exports/a.json");

    // The export path stays set while the download fails. The message must then not claim success,
    // but it still has to say where the unsent changes were saved.
    engine.resetFailure =
        std::make_exception_ptr(AppException("pulling it again failed", "sync_resync_failed"));
    QFuture<void> failed = model->resetFlow();
    ASSERT_TRUE(waitUntil([&] { return failed.isFinished(); }));
    ASSERT_EQ(snackbar.count(), 1);
    const QString message = snackbar.takeFirst().front().toString();
    EXPECT_FALSE(message.startsWith(QStringLiteral("Local data re-downloaded.")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("/home/coach/Documents/sync-exports/a.json")));
    EXPECT_FALSE(model->busy());
}

TEST_F(SyncDiagnosticsModelTest, CopyPutsTheReportWithTheIncomingCountOnTheClipboard) {
    engine.summary = summaryOf({row("tactics", "t1", "rejected", "denied")});
    engine.ahead = 3;
    const auto model = make();
    // The incoming count is known only after the cloud check, so the report is copied once that
    // has finished; otherwise it could not contain the 3.
    model->start();
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    model->copyReport();
    // The rejected row counts under Failed and not under Pending, and its error text goes on a
    // line of its own below the row.
    EXPECT_EQ(
        engine.clipboard.toStdString(),
        "App 1.0.0 (12)\nSchema 38\nPending 0\nIncoming 3\nFailed 1\n\ntactics upsert t1 rejected\ndenied\n");
}

}  // namespace
}  // namespace corvane::settings
