/*
 * Opens the local SQLite file, brings its schema to the current version and answers settings, raw
 * SQL and outbox queries. The constructor hands the worker a closure around openSchema, which
 * picks creation, upgrade or neither from the stored version and commits the result as one step.
 * Later calls go through run() or watch() to the same worker, so they share one session. The
 * instance and the open also share the holder of the kept copy's path. After close() there is no
 * worker, and run() answers with a failed future.
 */
#include "core/database/app_database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/database/reference_data.h"
#include "core/database/schema_migrations.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/database/tables/app_schema.h"

namespace corvane {

namespace {

using namespace db;

// The rows of "PRAGMA foreign_key_check" name the child table, its rowid and the parent table.
void requireNoForeignKeyViolation(DatabaseSession& session) {
    const auto violations = session.customSelect("PRAGMA foreign_key_check");
    if (violations.empty()) {
        return;
    }
    const ResultRow& first = violations.front();
    throw std::runtime_error("The schema upgrade left " + std::to_string(violations.size()) +
                             " rows whose foreign key names no parent, the first in " + first.text("table") +
                             " (parent " + first.text("parent") + ")");
}

/// A name beside `filePath` for its copy at schema version `version`: "<name>-v<version>-<local
/// date>-<time>.sqlite", with "-2", "-3" ... when an earlier copy took it.
QString copyPathFor(const std::string& filePath, int version, Timestamp at) {
    const QFileInfo file(QString::fromStdString(filePath));
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    // completeBaseName cuts at the last dot only, so "team.a.sqlite" at version 30 gives
    // "team.a-v30-" followed by the local date and time.
    const QString stem = file.completeBaseName() + QStringLiteral("-v%1-").arg(version) +
                         QDateTime::fromMSecsSinceEpoch(milliseconds).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = file.dir().filePath(stem + QStringLiteral(".sqlite"));
    // VACUUM INTO refuses a target that already holds data, so the name must be free. The name
    // without a number counts as the first, hence the start at 2.
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
        candidate = file.dir().filePath(stem + QStringLiteral("-%1.sqlite").arg(n));
    }
    return candidate;
}

/// A consistent copy of the open file, write-ahead log included, made before anything of it is
/// dropped; a copy that fails stops the open with its error.
std::string keepCopy(DatabaseSession& session, const std::string& filePath, int version, Timestamp at) {
    const QString target = copyPathFor(filePath, version, at);
    try {
        // The path is bound as a parameter, so a quote in a folder name needs no escaping.
        session.customStatement("VACUUM INTO ?", {target.toStdString()});
    } catch (...) {
        QFile::remove(target);  // a part-made copy would pass for the coach's data
        throw;
    }
    return target.toStdString();
}

}  // namespace

std::string AppDatabase::defaultFilePath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        // A QDir made from an empty path means the current directory, so without this return the
        // database would land wherever the program was started.
        return {};
    }
    return QDir(documents).filePath(QStringLiteral("corvanes.sqlite")).toStdString();
}

AppDatabase::AppDatabase(Options options) : _filePath(options.filePath), _clock(std::move(options.clock)) {
    // options.clock has been moved from by now, so the default strategy takes the member. A
    // strategy given in the options replaces the default one as a whole; the two are not merged.
    const MigrationStrategy strategy = options.migration ? *options.migration : migration(_clock);
    OpenContext context{_filePath, _clock};
    // Taken before the closure below copies the context. Both copies point to the same optional,
    // so what the open writes there is visible through this member.
    _keptAside = context.keptAside;
    _worker = DatabaseWorker::connect(DatabaseWorker::Options{
        _filePath, [strategy, context](DatabaseSession& session) { openSchema(session, strategy, context); },
        options.busyTimeoutMs});
}

AppDatabase::~AppDatabase() { close(); }

// Repeated calls are harmless, and the destructor relies on that after an explicit close. run()
// tests the pointer this clears.
void AppDatabase::close() { _worker.reset(); }

std::exception_ptr AppDatabase::closedError() {
    return std::make_exception_ptr(std::runtime_error("The database is closed"));
}

MigrationStrategy AppDatabase::migration(std::shared_ptr<const Clock> clock) {
    return MigrationStrategy{
        [clock](DatabaseSession& session) {
            // The tables must exist before reference rows can go into them.
            db::createAll(session);
            db::seedReferenceData(session, *clock);
            db::createExternalIdIndexes(session);
        },
        [clock](DatabaseSession& session, int from, int to) {
            if (from > to) {
                return;  // a file written by a later version opens unchanged and is stored as this one
            }
            // The two predicates at the end of this strategy test the same bound, so a rebuild
            // comes with a kept copy and with foreign keys off. Move all three together: a rebuild
            // beyond the predicates' bound would drop data without a copy.
            if (from <= kLastRebuiltSchemaVersion) {
                db::rebuildSchema(session, *clock);
            } else {
                db::upgradeFromVersion(session, from, *clock);
            }
        },
        // Foreign keys are already on (the open's pragma runs outside the transaction).
        [clock](DatabaseSession& session) { db::refreshBuiltInFieldViews(session, *clock); },
        [](int from) { return from <= kLastRebuiltSchemaVersion; },
        [](int from) { return from <= kLastRebuiltSchemaVersion; },
    };
}

void AppDatabase::openSchema(DatabaseSession& session, const MigrationStrategy& strategy,
                             const OpenContext& context) {
    // SQLite reports 0 for a file whose version was never set, which is how a new file is
    // recognised.
    const int stored = session.userVersion();
    // Also true for a file newer than this program. With schemaVersion 38, a stored 0 creates, 35
    // and 40 both go to onUpgrade, and 38 runs beforeOpen only.
    const bool upgrading = stored != 0 && stored != schemaVersion;
    // A strategy may leave its predicates empty, and calling an empty std::function throws, so
    // each is tested before its call.
    if (upgrading && strategy.dropsData && strategy.dropsData(stored)) {
        // VACUUM INTO runs outside a transaction; the rebuild's own transaction follows.
        *context.keptAside = keepCopy(session, context.filePath, stored, context.clock->now());
    }
    const bool keysOff = upgrading && strategy.withoutForeignKeys && strategy.withoutForeignKeys(stored);
    // The pragma has no effect inside a transaction, so it runs before BEGIN and after COMMIT.
    session.execute(keysOff ? "PRAGMA foreign_keys = OFF" : "PRAGMA foreign_keys = ON");
    try {
        // Creation (or upgrade), the step of every open and the version write commit together: an
        // open that fails half-way leaves the file as it was, and the next open starts over.
        session.transaction([&](DatabaseSession& inner) {
            if (stored == 0) {
                strategy.onCreate(inner);
            } else if (upgrading) {
                strategy.onUpgrade(inner, stored, schemaVersion);
            }
            if (strategy.beforeOpen) {
                strategy.beforeOpen(inner);
            }
            // The version number is part of the database file and rolls back with the transaction,
            // so a failed step cannot leave the new number on an old schema.
            if (stored != schemaVersion) {
                inner.setUserVersion(schemaVersion);
            }
            // Runs last, so that it sees the rows as onUpgrade and beforeOpen left them, and still
            // before COMMIT, so that a violation undoes the whole upgrade.
            if (keysOff) {
                requireNoForeignKeyViolation(inner);
            }
        });
    } catch (...) {
        // The setting belongs to the connection and no rollback restores it, so both the failing
        // and the successful path switch it back on.
        if (keysOff) {
            try {
                session.execute("PRAGMA foreign_keys = ON");
            } catch (...) {
                // The open has failed already; its own error is the one to report.
            }
        }
        throw;
    }
    if (keysOff) {
        session.execute("PRAGMA foreign_keys = ON");
    }
}

void AppDatabase::createAll(DatabaseSession& session) { db::createAll(session); }

QFuture<std::optional<std::string>> AppDatabase::keptAsideCopy() {
    // The closure holds the shared optional and not this, so it stays valid when the AppDatabase
    // is destroyed before the worker reaches it.
    return run([kept = _keptAside](DatabaseSession&) { return *kept; });
}

void AppDatabase::seedReferenceData(DatabaseSession& session, const Clock& clock) {
    db::seedReferenceData(session, clock);
}

void AppDatabase::refreshBuiltInFieldViews(DatabaseSession& session, const Clock& clock) {
    db::refreshBuiltInFieldViews(session, clock);
}

QFuture<std::vector<ResultRow>> AppDatabase::customSelect(std::string sql, std::vector<SqlValue> args) {
    return run([sql = std::move(sql), args = std::move(args)](DatabaseSession& s) { return s.customSelect(sql, args); });
}

QFuture<std::int64_t> AppDatabase::customStatement(std::string sql, std::vector<SqlValue> args, TableSet writes) {
    return run([sql = std::move(sql), args = std::move(args), writes = std::move(writes)](DatabaseSession& s) {
        return s.customStatement(sql, args, writes);
    });
}

Stream<std::vector<ResultRow>> AppDatabase::watchCustom(std::string sql, std::vector<SqlValue> args, TableSet reads) {
    return watch(std::move(reads), [sql = std::move(sql), args = std::move(args)](DatabaseSession& s) {
        return s.customSelect(sql, args);
    });
}

std::optional<std::string> AppDatabase::setting(DatabaseSession& session, const std::string& key) {
    auto row = session.selectOptional(Query<AppSettingsTable>().where(AppSettingsTable::key.equals(key)));
    // A stored empty text comes back as an empty string, which callers can tell from the nullopt
    // of an absent key.
    return row ? std::optional(std::move(row->value)) : std::nullopt;
}

void AppDatabase::setSetting(DatabaseSession& session, const std::string& key, const std::string& value) {
    session.upsert(AppSettingsCompanion::insert(key, value));
}

void AppDatabase::removeSetting(DatabaseSession& session, const std::string& key) {
    session.deleteWhere<AppSettingsTable>(AppSettingsTable::key.equals(key));
}

QFuture<std::optional<std::string>> AppDatabase::setting(std::string key) {
    // The two-argument call picks the static overload, which works directly on the session it is
    // given.
    return run([key = std::move(key)](DatabaseSession& s) { return setting(s, key); });
}

QFuture<void> AppDatabase::setSetting(std::string key, std::string value) {
    return run([key = std::move(key), value = std::move(value)](DatabaseSession& s) { setSetting(s, key, value); });
}

QFuture<void> AppDatabase::removeSetting(std::string key) {
    return run([key = std::move(key)](DatabaseSession& s) { removeSetting(s, key); });
}

Stream<std::optional<std::string>> AppDatabase::watchSetting(std::string key) {
    return watch(tablesOf<AppSettingsTable>(), [key = std::move(key)](DatabaseSession& s) { return setting(s, key); });
}

QFuture<OutboxDiagnostics> AppDatabase::outboxDiagnostics() {
    return run([](DatabaseSession& s) {
        auto rows = s.select(Query<SyncOutboxTable>().orderBy(SyncOutboxTable::createdAt.asc()));
        auto states = s.select(Query<SyncStateTable>());
        auto lastSync = setting(s, setting_keys::kLastSyncAt);
        return OutboxDiagnostics::summarize(std::move(rows), states, lastSync);
    });
}

QFuture<std::int64_t> AppDatabase::pendingOutboxCount() {
    return run([](DatabaseSession& s) {
        const auto rows = s.customSelect("SELECT COUNT(*) AS pending FROM sync_outbox WHERE status = ?",
                                         {std::string("pending")});
        // COUNT without GROUP BY yields exactly one row, even for an empty outbox, so front() is
        // valid here.
        return rows.front().integer("pending");
    });
}

QFuture<void> AppDatabase::resetOutboxBackoff() {
    // The clock is read when the method is called, not when the worker gets to the update, so time
    // spent waiting in the queue does not move the due time.
    return run([now = _clock->now()](DatabaseSession& s) {
        s.update(SyncOutboxCompanion{.attemptCount = 0, .nextAttemptAt = now}, SyncOutboxTable::status.equals("pending"));
    });
}

const Provider<AppDatabase> appDatabaseProvider("appDatabaseProvider", [](ProviderRef& ref) {
    auto database = std::make_shared<AppDatabase>(AppDatabase::Options{AppDatabase::defaultFilePath()});
    // The callback holds a weak pointer so that it does not keep the database alive itself. If
    // others still hold the database at disposal, it is closed under them and their later calls
    // fail.
    ref.onDispose([weak = std::weak_ptr<AppDatabase>(database)] {
        if (const auto alive = weak.lock()) {
            alive->close();
        }
    });
    return database;
});

}  // namespace corvane
