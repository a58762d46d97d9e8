// CPU time of the sharing screens' local reads. Targets: the inbox query with its mapping and the
// list model under 20 ms, also after switching the unread filter, and under 2x the same join through
// raw sqlite3; the unread count of a 2,000-comment thread after one new comment under 5 ms, beside
// the raw count query.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include "bench/support/bench_values.h"
#include "core/database/tables/all_tables.h"
#include "features/sharing/presentation/notifications_screen_model.h"
#include "l10n/app_localizations.h"
#include "tests/support/qt_wait.h"

namespace {

using namespace corvane;
using namespace corvane::sharing;
using bench::numbered;

const Timestamp kAt = time::fromDatabaseSeconds(1'765'000'000);
constexpr const char* kUser = "coach";

struct BenchTexts : LocalizationScope {
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    const AppLocalizations* localizations() const override { return en.get(); }
};

/// A device with 1,000 notifications from 50 actors (every third unread) and a 2,000-comment thread.
struct SharingFixture {
    SharingFixture() {
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
        auto profiles =
            std::make_shared<ProfileRepository>(ProfileRepository::Options{nullptr, database, kUser});
        testing::await(database->transaction([](db::DatabaseSession& s) {
            for (int a = 0; a < 50; ++a) {
                s.upsert(db::ProfilesCompanion{.id = numbered("actor-", a),
                                               .displayName = std::optional(numbered("Coach ", a)),
                                               .nickname = std::optional(numbered("coach", a)),
                                               .createdAt = kAt,
                                               .updatedAt = kAt});
            }
            for (int i = 0; i < 1000; ++i) {
                const Timestamp at = kAt - std::chrono::minutes(i);
                s.insertRow(db::ContentNotification{
                    numbered("n-", i), kUser, i % 2 == 0 ? "share" : "comment",
                    i % 5 == 0 ? "match" : "tactic", numbered("item-", i % 300), numbered("actor-", i % 50),
                    numbered("r-", i), at, i % 3 == 0 ? std::nullopt : std::optional(at), std::nullopt});
            }
            for (int c = 0; c < 2000; ++c) {
                s.insertRow(db::ContentComment{numbered("c-", c), "tactic", "thread",
                                               numbered("actor-", c % 50), "A comment on the press",
                                               kAt + std::chrono::seconds(c), kAt, std::nullopt});
            }
            s.upsertRow(db::ContentThreadRead{kUser, "tactic", "thread", kAt + std::chrono::seconds(1000)});
        }));
        notifications = std::make_shared<ContentNotificationRepository>(
            ContentNotificationRepository::Options{nullptr, database, profiles, kUser});
        shares =
            std::make_shared<ShareRepository>(ShareRepository::Options{nullptr, database, profiles, kUser});
        comments = std::make_shared<CommentRepository>(
            CommentRepository::Options{{nullptr, database, profiles, kUser}, notifications});
    }
    ~SharingFixture() { database->close(); }

    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<ContentNotificationRepository> notifications;
    std::shared_ptr<ShareRepository> shares;
    std::shared_ptr<CommentRepository> comments;
    BenchTexts texts;
};

SharingFixture& fixture() {
    static SharingFixture shared;
    return shared;
}

/// The inbox stream's first list: the join, the mapping to notifications, the delivery.
void BM_InboxQuery(benchmark::State& state) {
    SharingFixture& f = fixture();
    for (auto _ : state) {
        std::optional<std::size_t> size;
        Subscription listening = f.notifications->watchInbox().listen(
            [&size](const std::vector<ContentNotification>& inbox) { size = inbox.size(); });
        // Sleeps until the delivery arrives: a polling wait would spin beside the database worker
        // and measure the scheduler more than the query.
        while (!size) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        benchmark::DoNotOptimize(size);
    }
}
// The query runs on the database worker: wall time and the whole process's CPU time are the figures.
BENCHMARK(BM_InboxQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

/// The screen's list model over the inbox after each switch of the unread filter.
void BM_ScreenFilterSwitch(benchmark::State& state) {
    SharingFixture& f = fixture();
    NotificationsScreenModel model({f.notifications, f.shares, f.database}, f.texts);
    testing::waitUntil([&] { return model.notifications()->count() == 1000; }, 60000);
    for (auto _ : state) {
        model.setUnreadOnly(!model.unreadOnly());
        benchmark::DoNotOptimize(model.notifications()->count());
    }
}
BENCHMARK(BM_ScreenFilterSwitch)->Unit(benchmark::kMillisecond);

/// Baseline: the same join read through raw sqlite3, every column stepped.
void BM_InboxRawSqlite(benchmark::State& state) {
    SharingFixture& f = fixture();
    sqlite3* handle = nullptr;
    sqlite3_open_v2(f.folder.filePath("bench.sqlite").toUtf8().constData(), &handle, SQLITE_OPEN_READONLY,
                    nullptr);
    const char* sql =
        "SELECT n.*, p.* FROM content_notifications n LEFT OUTER JOIN profiles p ON p.id = n.actor_id"
        " WHERE n.user_id = ? ORDER BY n.created_at DESC";
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, kUser, -1, SQLITE_STATIC);
        std::size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, c));
            }
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(handle);
}
BENCHMARK(BM_InboxRawSqlite)->Unit(benchmark::kMillisecond);

/// One new comment by another user, until the thread's unread count shows it.
void BM_UnreadCountAfterComment(benchmark::State& state) {
    SharingFixture& f = fixture();
    int latest = -1;
    Subscription listening =
        f.comments->watchUnreadCount("thread", ContentEntityType::tactic).listen([&latest](const int& count) {
            latest = count;
        });
    // 999 at first; the library runs this function more than once, and each run adds comments.
    testing::waitUntil([&] { return latest >= 999; }, 60000);
    // Ids stay unique across the runs the library makes of this function.
    static int added = 0;
    for (auto _ : state) {
        const int expected = latest + 1;
        testing::await(f.database->insertRow(
            db::ContentComment{numbered("new-", added++), "tactic", "thread", "actor-1", "One more",
                               kAt + std::chrono::hours(1), kAt, std::nullopt}));
        testing::waitUntil([&] { return latest == expected; }, 60000);
    }
    state.counters["unread"] = latest;
}
BENCHMARK(BM_UnreadCountAfterComment)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Baseline: the raw count of the same thread's unread comments.
void BM_UnreadCountRawSqlite(benchmark::State& state) {
    SharingFixture& f = fixture();
    sqlite3* handle = nullptr;
    sqlite3_open_v2(f.folder.filePath("bench.sqlite").toUtf8().constData(), &handle, SQLITE_OPEN_READONLY,
                    nullptr);
    const char* sql =
        "SELECT COUNT(*) FROM content_comments c WHERE c.entity_type = 'tactic' AND c.entity_id = ?"
        " AND c.deleted_at IS NULL AND c.author_id <> ? AND c.created_at >"
        " (SELECT last_read_at FROM content_thread_reads WHERE user_id = ? AND entity_id = ?)";
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, "thread", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, kUser, -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, kUser, -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 4, "thread", -1, SQLITE_STATIC);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
}
BENCHMARK(BM_UnreadCountRawSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace
