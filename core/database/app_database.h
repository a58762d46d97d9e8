#pragma once

// The one local database of the process: the SQLite file "corvanes.sqlite" in the user's documents
// folder at schema version 38. Every call runs on the database worker and returns a future that
// completes on the calling thread (never block that thread waiting for it); stream queries deliver
// on the listening thread. Called from inside a transaction body or a stream query (that is, on the
// worker), a call runs at once and joins what runs there.
#include <QFuture>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/database/database_session.h"
#include "core/database/database_worker.h"
#include "core/database/tables/outbox_diagnostics.h"
#include "core/providers/provider_container.h"
#include "core/time/clock.h"

namespace corvane {

/// The steps that bring a file to schema version 38, run on the worker while the database opens,
/// before any other query. The query layer runs `onCreate` for a new file (stored version 0),
/// `onUpgrade` when the stored version differs from 38, then `beforeOpen`, and stores 38 — all in one
/// transaction, so an interrupted or failed open leaves the file as it was.
///
/// SQLite ignores "PRAGMA foreign_keys" inside a transaction, so the pragma is the query layer's:
/// foreign keys are on for every open, except that an upgrade for which `withoutForeignKeys(from)`
/// holds (the rebuild of an old file, whose drops must not cascade or trip old constraints) runs
/// with them switched off before BEGIN; "PRAGMA foreign_key_check" must then find nothing before
/// COMMIT (else the open fails and rolls back), and they are switched on again after COMMIT or
/// ROLLBACK.
struct MigrationStrategy {
    std::function<void(db::DatabaseSession&)> onCreate;
    std::function<void(db::DatabaseSession&, int from, int to)> onUpgrade;
    std::function<void(db::DatabaseSession&)> beforeOpen;
    std::function<bool(int from)> withoutForeignKeys{};
    /// An upgrade for which this holds drops the user's data (the rebuild of an old file): before
    /// it, the query layer keeps a copy of the file beside it, named with the stored version and the
    /// time ("corvanes-v32-20250601-091500.sqlite"), and the open fails when the copy cannot be made.
    std::function<bool(int from)> dropsData{};
};

class AppDatabase {
public:
    static constexpr int schemaVersion = 38;

    struct Options {
        /// The database file; `defaultFilePath()` for the app, a temporary file in tests.
        std::string filePath{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
        /// Replaces `migration()` (tests of the open).
        std::optional<MigrationStrategy> migration{};
        /// How long a statement waits for another program's lock (shorter in tests of a locked file).
        int busyTimeoutMs = db::SqliteConnection::kBusyTimeoutMs;
    };

    /// "corvanes.sqlite" in the user's documents folder; empty when the platform reports none (the
    /// open then fails).
    static std::string defaultFilePath();

    /// Returns at once; the file is opened, set up and migrated on the worker before the first query
    /// runs, and queries issued meanwhile wait. A failed open fails that query and every later one;
    /// nothing retries it.
    explicit AppDatabase(Options options);
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    /// Lets go of the worker; the connection closes when no opener in the process holds it. Later
    /// calls fail.
    void close();
    const std::string& filePath() const { return _filePath; }
    /// Where this open kept the old file before its rebuild dropped the data; none when the open
    /// dropped nothing. Fails as every query does when the open failed.
    QFuture<std::optional<std::string>> keptAsideCopy();

    /// The strategy of schema version 38: creation (schema, reference data, partial
    /// unique indexes); the rebuild of a file of version 32 or lower, with foreign keys off; the
    /// ordered changes from 33 to 37; a later version opens unchanged; on every open the refresh
    /// of the built-in field views. `clock` stamps the seeded rows and the remapped ones.
    static MigrationStrategy migration(std::shared_ptr<const Clock> clock = SystemClock::shared());
    /// Writes the sports, sport landmarks and built-in field views (creation and rebuild only).
    static void seedReferenceData(db::DatabaseSession& session, const Clock& clock);
    /// Brings the built-in field views in line with the application's list (every open).
    static void refreshBuiltInFieldViews(db::DatabaseSession& session, const Clock& clock);
    /// Creates the 28 tables and their 23 indexes, in the schema's order.
    static void createAll(db::DatabaseSession& session);

    // Work on the worker.

    /// Runs `work(session)` on the worker; the future carries its result or its error.
    template <typename F>
    auto run(F work) -> QFuture<std::invoke_result_t<F&, db::DatabaseSession&>> {
        if (!_worker) {
            return db::failedFuture<std::invoke_result_t<F&, db::DatabaseSession&>>(closedError());
        }
        return db::submit(*_worker, std::move(work));
    }
    /// Runs `body(session)` in one transaction (a body that throws rolls everything back); one opened
    /// inside another joins it.
    template <typename F>
    auto transaction(F body) {
        return run([body = std::move(body)](db::DatabaseSession& session) mutable { return session.transaction(body); });
    }

    template <typename Companion>
    QFuture<void> insert(Companion companion, db::InsertMode mode = db::InsertMode::insert) {
        return run([companion = std::move(companion), mode](db::DatabaseSession& s) { s.insert(companion, mode); });
    }
    template <typename Companion>
    QFuture<void> upsert(Companion companion) {
        return run([companion = std::move(companion)](db::DatabaseSession& s) { s.upsert(companion); });
    }
    template <typename Row>
    QFuture<void> insertRow(Row row, db::InsertMode mode = db::InsertMode::insert) {
        return run([row = std::move(row), mode](db::DatabaseSession& s) { s.insertRow(row, mode); });
    }
    template <typename Row>
    QFuture<void> upsertRow(Row row) {
        return run([row = std::move(row)](db::DatabaseSession& s) { s.upsertRow(row); });
    }
    /// A batch: every companion inserted in order, as one unit of work.
    template <typename Companion>
    QFuture<void> insertAll(std::vector<Companion> companions, db::InsertMode mode = db::InsertMode::insert) {
        return run([companions = std::move(companions), mode](db::DatabaseSession& s) { s.insertAll(companions, mode); });
    }
    template <typename Companion>
    QFuture<std::int64_t> update(Companion companion, db::Expr where) {
        return run([companion = std::move(companion), where = std::move(where)](db::DatabaseSession& s) {
            return s.update(companion, where);
        });
    }
    template <typename Table>
    QFuture<std::int64_t> deleteWhere(db::Expr where) {
        return run([where = std::move(where)](db::DatabaseSession& s) { return s.deleteWhere<Table>(where); });
    }
    template <typename Table>
    QFuture<std::vector<typename Table::Row>> select(db::Query<Table> query) {
        return run([query = std::move(query)](db::DatabaseSession& s) { return s.select(query); });
    }
    template <typename Table>
    QFuture<std::optional<typename Table::Row>> selectOptional(db::Query<Table> query) {
        return run([query = std::move(query)](db::DatabaseSession& s) { return s.selectOptional(query); });
    }
    template <typename Table>
    QFuture<typename Table::Row> selectSingle(db::Query<Table> query) {
        return run([query = std::move(query)](db::DatabaseSession& s) { return s.selectSingle(query); });
    }
    QFuture<std::vector<db::ResultRow>> customSelect(std::string sql, std::vector<db::SqlValue> args = {});
    QFuture<std::int64_t> customStatement(std::string sql, std::vector<db::SqlValue> args = {}, db::TableSet writes = {});

    // Stream queries.

    /// `query(session)` now and after every commit that changed one of `reads`.
    template <typename F>
    auto watch(db::TableSet reads, F query) {
        return db::watch(std::weak_ptr<db::DatabaseWorker>(_worker), std::move(reads), std::move(query));
    }
    template <typename Table>
    Stream<std::vector<typename Table::Row>> watchRows(db::Query<Table> query) {
        return watch(db::tablesOf<Table>(),
                     [query = std::move(query)](db::DatabaseSession& s) { return s.select(query); });
    }
    template <typename Table>
    Stream<std::optional<typename Table::Row>> watchOptional(db::Query<Table> query) {
        return watch(db::tablesOf<Table>(),
                     [query = std::move(query)](db::DatabaseSession& s) { return s.selectOptional(query); });
    }
    /// A raw select over the tables it names in `reads` (joins included).
    Stream<std::vector<db::ResultRow>> watchCustom(std::string sql, std::vector<db::SqlValue> args, db::TableSet reads);

    // Settings: a key-value store of text; an absent key reads as nothing.

    QFuture<std::optional<std::string>> setting(std::string key);
    /// Inserts the key or overwrites its value; the last call wins.
    QFuture<void> setSetting(std::string key, std::string value);
    /// Deletes the key; an absent key is no error.
    QFuture<void> removeSetting(std::string key);
    /// The key's value now and after every change of the settings.
    Stream<std::optional<std::string>> watchSetting(std::string key);
    /// The same operations inside work that runs on the worker.
    static std::optional<std::string> setting(db::DatabaseSession& session, const std::string& key);
    static void setSetting(db::DatabaseSession& session, const std::string& key, const std::string& value);
    static void removeSetting(db::DatabaseSession& session, const std::string& key);

    // Outbox diagnostics.

    /// A snapshot of the outbox; the outbox, the pull cursors and the setting are read by separate
    /// statements, not in one transaction.
    QFuture<OutboxDiagnostics> outboxDiagnostics();
    QFuture<std::int64_t> pendingOutboxCount();
    /// Makes every pending row due now with its attempt count back at 0; rejected rows stay as they
    /// are, and so do errors and operation ids.
    QFuture<void> resetOutboxBackoff();

private:
    static std::exception_ptr closedError();
    struct OpenContext {
        std::string filePath;
        std::shared_ptr<const Clock> clock;
        /// Written on the worker during the open, read by later work there.
        std::shared_ptr<std::optional<std::string>> keptAside = std::make_shared<std::optional<std::string>>();
    };
    static void openSchema(db::DatabaseSession& session, const MigrationStrategy& strategy,
                           const OpenContext& context);

    std::string _filePath;
    std::shared_ptr<const Clock> _clock;
    std::shared_ptr<std::optional<std::string>> _keptAside;
    std::shared_ptr<db::DatabaseWorker> _worker;
};

/// The one database of the process, opened on first read and closed when the container disposes it.
extern const Provider<AppDatabase> appDatabaseProvider;

}  // namespace corvane
