/*
 * Runs a caller's row changes and the outbox bookkeeping in one transaction, repeats it while the
 * database is locked, and then signals the change. A write passes from run to attempt, which
 * checks for a refusal, executes the body, marks the roots and then either settles the caller's
 * promise or schedules the next attempt. Uploads take a shorter path of one job and one outbox
 * row. The state of a write lives in a shared PendingWrite and not in the writer, so a write can
 * outlast the object that began it.
 */
#include "core/sync/mutation_writer.h"

#include <QPromise>
#include <QTimer>

#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "core/ids/uuid_v7.h"
#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane {

namespace {

// Built on first use, so it is ready even for static initialisers elsewhere. Nothing locks it;
// callers have to keep to one thread.
std::function<void()>& hookSlot() {
    static std::function<void()> hook;
    return hook;
}

// The timer fires through the event loop of the calling thread; without one the future never
// finishes.
QFuture<void> timerWait(std::chrono::milliseconds delay) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    QTimer::singleShot(delay, [promise] { promise->finish(); });
    return future;
}

}  // namespace

const std::function<void()>& localChangeHook() {
    return hookSlot();
}
void setLocalChangeHook(std::function<void()> hook) {
    hookSlot() = std::move(hook);
}

// Empty options are replaced here, so the clock, the id function and the wait can be called later
// without a test. An empty onLocalChange is kept, since notifyChange gives it a meaning.
MutationWriter::MutationWriter(Options options)
    : _database(std::move(options.database))
    , _onLocalChange(std::move(options.onLocalChange))
    , _clock(options.clock ? std::move(options.clock) : SystemClock::shared())
    , _newOperationId(options.newOperationId ? std::move(options.newOperationId)
                                             : std::function<std::string()>(&newUuidV7))
    , _wait(options.wait ? std::move(options.wait) : &timerWait) {}

// A missing setting compares unequal to both texts and so lets the write through. The frozen flag
// is looked at first: a frozen workspace with the viewer role reports workspace_revoked.
void MutationWriter::refuseUnwritable(db::DatabaseSession& session) {
    if (AppDatabase::setting(session, setting_keys::kWritesFrozen) == std::optional<std::string>("true")) {
        throw AppException(kRevokedMessage, "workspace_revoked");
    }
    if (AppDatabase::setting(session, setting_keys::kActiveWorkspaceRole) == std::optional<std::string>("viewer")) {
        throw AppException(kReadOnlyMessage, "workspace_read_only");
    }
}

// Searches the error's description for SQLite's message or its result code 5; an error whose text
// has neither is not retried.
bool MutationWriter::isDatabaseLocked(const std::exception_ptr& error) {
    const std::string text = describeError(error);
    return text.find("database is locked") != std::string::npos ||
           text.find("SqliteException(5)") != std::string::npos;
}

void MutationWriter::markDirty(db::DatabaseSession& session, const SyncRoot& root, Timestamp now,
                               const std::function<std::string()>& newOperationId) {
    // The table name comes from the fixed list of root tables, never from outside input.
    const std::string table(wireName(root.table));
    session.customStatement("UPDATE " + table + " SET is_dirty = 1 WHERE id = ?", {root.id}, {table});
    upsertOutboxRow(session, root, "upsert", std::nullopt, now, newOperationId);
}

// Finds the row by root table, root id and kind, so an upsert and an upload of the same root stand
// side by side, while a second change of the same kind reuses the first row. Either way the row
// gets a new operation id and the payload given here, even when that is null.
void MutationWriter::upsertOutboxRow(db::DatabaseSession& session, const SyncRoot& root,
                                     const std::string& kind, const std::optional<std::string>& payload,
                                     Timestamp now, const std::function<std::string()>& newOperationId) {
    using db::SyncOutboxTable;
    const std::string table(wireName(root.table));
    const std::string opId = newOperationId ? newOperationId() : newUuidV7();
    const db::Expr key = SyncOutboxTable::rootTable.equals(table) &&
                         SyncOutboxTable::rootId.equals(root.id) && SyncOutboxTable::kind.equals(kind);
    if (!session.selectOptional(db::Query<SyncOutboxTable>().where(key))) {
        session.insert(db::SyncOutboxCompanion{.rootTable = table,
                                               .rootId = root.id,
                                               .kind = kind,
                                               .payload = payload,
                                               .opId = opId,
                                               .nextAttemptAt = now,
                                               .createdAt = now,
                                               .updatedAt = now});
        return;
    }
    // The creation time is left out and so keeps its first value. The error fields get an explicit
    // empty optional, which clears them instead of leaving them alone.
    session.update(db::SyncOutboxCompanion{.status = std::string("pending"),
                                           .payload = payload,
                                           .opId = opId,
                                           .attemptCount = 0,
                                           .nextAttemptAt = now,
                                           .lastError = std::optional<std::string>(),
                                           .lastErrorCode = std::optional<std::string>(),
                                           .updatedAt = now},
                   key);
}

namespace {

/// One write in flight: the promise of its caller and what each attempt needs.
struct PendingWrite {
    QPromise<void> promise;
    std::shared_ptr<AppDatabase> database;
    std::vector<SyncRoot> roots;
    std::function<void(db::DatabaseSession&)> body;
    std::shared_ptr<const Clock> clock;
    std::function<std::string()> newOperationId;
    std::function<QFuture<void>(std::chrono::milliseconds)> wait;
    std::function<void()> onCommitted;
};

void fail(const std::shared_ptr<PendingWrite>& write, std::exception_ptr error) {
    write->promise.setException(std::move(error));
    write->promise.finish();
}

// Waiting rethrows the exception held by the future. Both callers pass a future that has already
// finished, so this does not block.
std::exception_ptr failureOf(QFuture<void> future) {
    try {
        future.waitForFinished();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The first call passes retry 0 and the last possible one 5, which makes six attempts at most,
// with 2480 ms of pauses between them.
void attempt(const std::shared_ptr<PendingWrite>& write, int retry) {
    write->database
        ->transaction([write](db::DatabaseSession& session) {
            // Checked in the write's own transaction, so a revocation cannot land in between.
            MutationWriter::refuseUnwritable(session);
            write->body(session);
            // Read once per attempt, so all roots of a commit share one time and a retry does not
            // reuse an old one.
            const Timestamp now = write->clock->now();
            for (const SyncRoot& root : write->roots) {
                MutationWriter::markDirty(session, root, now, write->newOperationId);
            }
        })
        .then(QtFuture::Launch::Sync, [write, retry](QFuture<void> done) {
            // The continuation takes the future itself, so it runs after a failure too; one
            // without that parameter would be skipped and the caller's promise would stay open.
            std::exception_ptr error = failureOf(done);
            if (!error) {
                // The signal goes out before the promise finishes, so the change function has run
                // by the time the caller learns of the commit.
                write->onCommitted();
                write->promise.finish();
                return;
            }
            if (retry >= MutationWriter::kLockedRetries || !MutationWriter::isDatabaseLocked(error)) {
                fail(write, std::move(error));
                return;
            }
            // The shift doubles the pause: 80 << 0 is 80 ms and 80 << 4 is 1280 ms.
            write->wait(std::chrono::milliseconds(80 << retry)).then(QtFuture::Launch::Sync, [write, retry] {
                attempt(write, retry + 1);
            });
        });
}

}  // namespace

QFuture<void> MutationWriter::run(std::vector<SyncRoot> roots,
                                  std::function<void(db::DatabaseSession&)> body) {
    auto write = std::make_shared<PendingWrite>();
    write->promise.start();
    QFuture<void> future = write->promise.future();
    write->database = _database;
    write->roots = std::move(roots);
    write->body = std::move(body);
    write->clock = _clock;
    write->newOperationId = _newOperationId;
    write->wait = _wait;
    write->onCommitted = [onChange = _onLocalChange] {
        notifyChange(onChange);
    };
    attempt(write, 0);
    return future;
}

// The payload is turned into text and the clock read before the job is queued, so the row carries
// the time of the call and not that of the write.
QFuture<void> MutationWriter::enqueueUpload(OrderedJson payload, SyncRoot root) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    _database
        ->run([text = json::compact(payload), root = std::move(root), now = _clock->now(),
               newId = _newOperationId](db::DatabaseSession& session) {
            refuseUnwritable(session);
            upsertOutboxRow(session, root, "upload", text, now, newId);
        })
        .then(QtFuture::Launch::Sync, [promise, onChange = _onLocalChange](QFuture<void> written) {
            if (std::exception_ptr error = failureOf(written)) {
                promise->setException(error);
            } else {
                notifyChange(onChange);
            }
            promise->finish();
        });
    return future;
}

// A writer's own function replaces the process-wide hook; the two never both run for one write. A
// function that does nothing thus silences the hook, and with neither set nothing happens.
void MutationWriter::notifyChange(const std::function<void()>& onLocalChange) {
    if (onLocalChange) {
        onLocalChange();
    } else if (const auto& hook = localChangeHook()) {
        hook();
    }
}

const Provider<MutationWriter> mutationWriterProvider("mutationWriterProvider", [](ProviderRef& ref) {
    return std::make_shared<MutationWriter>(MutationWriter::Options{ref.watch(appDatabaseProvider)});
});

}  // namespace corvane
