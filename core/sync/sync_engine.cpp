/*
 * Runs synchronisation between the local database and the cloud transport as coroutines. A pass
 * pulls, pushes the due outbox rows in chunks, carries out a reset if the first pull asked for
 * one, and pulls again. Cloud rows are applied in database transactions that fill a copy of an
 * apply context; the engine then publishes the diagnostics and forks in it and fetches images for
 * the applied rows. Members such as _changed, _passFailure and _deferReset carry results between
 * the coroutines of a pass, so two passes must not overlap.
 */
#include "core/sync/sync_engine.h"

#include <QLoggingCategory>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/coroutines/future_task.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "core/ids/uuid_v7.h"
#include "core/json/json_read.h"
#include "core/sync/agreed_rows.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/remote_image_store.h"
#include "core/sync/sync_engine_rows.h"
#include "core/sync/sync_error_classifier.h"
#include "core/sync/sync_revision.h"
#include "core/sync_codec/aggregate_json.h"

Q_LOGGING_CATEGORY(corvaneSyncLog, "corvane.sync")

namespace corvane {

namespace sync_engine_detail {

using db::SyncOutboxData;
using db::SyncOutboxTable;

/// One operation of a chunk on its way: the outbox row as read, the operation id it went out
/// under and the root as serialised.
struct PendingOp {
    SyncOutboxData row;
    // Differs from row.opId when the outbox row had none and an id was made during preparation.
    // Later comparisons with the outbox must use this one.
    std::string sentOpId;
    // Its update time is what applyApplied compares with the stored root to see whether the root
    // changed while the push was on its way.
    SerializedRoot serialized;
};

/// A chunk ready to send, and whether it recorded failures of its own (rows without workspace).
struct PreparedChunk {
    // Operations and wire entries are added together, so both lists have the same length and
    // order.
    std::vector<PendingOp> ops;
    OrderedJson wire = OrderedJson::array();
};

/// The reply's results must name their operation, code and message with texts.
class PushReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr const char* kNoWorkspaceMessage = "This item does not belong to a workspace.";
constexpr const char* kNoResultMessage = "The cloud did not report an outcome for this item.";
constexpr const char* kStaleMessage = "The cloud has a newer copy.";

// Turns outbox rows into operations and cleans up those that cannot be sent. It runs in the
// caller's transaction, so the operation ids it stores are committed before anything goes out.
PreparedChunk prepareChunk(db::DatabaseSession& session, const std::vector<SyncOutboxData>& rows,
                           Timestamp now, const std::function<std::string()>& newId) {
    PreparedChunk chunk;
    for (const SyncOutboxData& row : rows) {
        const auto table = syncRootTableFromWireName(row.rootTable);
        // The outbox row is addressed by table, root id and kind, so another kind of work waiting
        // for the same root is left alone.
        const auto key = SyncOutboxTable::rootTable.equals(row.rootTable) &&
                         SyncOutboxTable::rootId.equals(row.rootId) && SyncOutboxTable::kind.equals(row.kind);
        // A table name that no root table matches can never be serialised, so its outbox row is
        // dropped instead of coming up as due again.
        if (!table) {
            session.deleteWhere<SyncOutboxTable>(key);
            continue;
        }
        auto serialized = RootSerializer::serialize(session, SyncRoot{*table, row.rootId});
        // The root row is gone, or it is a field view without a workspace. There is nothing to
        // send, so the outbox row goes too.
        if (!serialized) {
            session.deleteWhere<SyncOutboxTable>(key);
            continue;
        }
        // The failure is recorded against the operation id as read, which may be null, because an
        // id is assigned only to operations that are really sent.
        if (serialized->workspaceId.empty()) {
            sync_rows::recordFailure(
                session, row, row.opId,
                SyncFailure{SyncFailureKind::permanent, "no_workspace", kNoWorkspaceMessage}, now);
            continue;
        }
        std::string opId = row.opId.value_or("");
        // An id stored earlier is used again, so that a repeated push of the same change carries
        // the same operation id. A new id is written to the outbox row before it is put on the
        // wire.
        if (opId.empty()) {
            opId = newId();
            session.update(db::SyncOutboxCompanion{.opId = std::optional<std::string>(opId)}, key);
        }
        // The wire entry reads the serialised root, so it must be built before the root is moved
        // into the pending operation on the next line.
        chunk.wire.push_back(pushOperation(opId, serialized->root, serialized->baseVersion, serialized->row));
        chunk.ops.push_back(PendingOp{row, opId, std::move(*serialized)});
    }
    return chunk;
}

/// An "applied" result: the new version, the dirty flag cleared unless the root changed after it
/// was read, and the outbox row dropped when it still holds the operation sent. A root counts as
/// changed when its `updated_at` moved on, or when a newer write replaced the operation id (times
/// are whole seconds, so a write in the same second as the read shows only there).
void applyApplied(db::DatabaseSession& session, const PendingOp& op, std::optional<std::int64_t> version) {
    const SyncRoot& root = op.serialized.root;
    const std::string table(wireName(root.table));
    // The root and its outbox row are read again here, because either may have changed or gone
    // since the operation was prepared. Both reads belong to the transaction that writes the
    // result.
    const auto meta = sync_rows::readRootMeta(session, root.table, root.id);
    const auto outbox = session.selectOptional(db::Query<SyncOutboxTable>().where(
        SyncOutboxTable::rootTable.equals(op.row.rootTable) &&
        SyncOutboxTable::rootId.equals(op.row.rootId) && SyncOutboxTable::kind.equals(op.row.kind)));
    // A missing outbox row does not count as replaced; only a row that now holds another operation
    // id does.
    const bool replaced = outbox && outbox->opId != std::optional<std::string>(op.sentOpId);
    // For example, a root read at 10:00:05 and edited again in that second has an equal update
    // time, but the new operation id makes this true and the root stays dirty.
    const bool changedSince = meta && (meta->updatedAt > op.serialized.updatedAt || replaced);
    // The new version is stored even when the root changed meanwhile, since the next push has to
    // be based on what the cloud now holds. Only the dirty flag depends on the later change.
    if (version && *version > 0) {
        session.customStatement("UPDATE " + table + " SET version = ?, is_dirty = ? WHERE id = ?",
                                {*version, std::int64_t{changedSince ? 1 : 0}, root.id}, {table});
    } else if (!changedSince) {
        // Without a usable version the stored one stays as it is and only the flag is cleared.
        session.customStatement("UPDATE " + table + " SET is_dirty = 0 WHERE id = ?", {root.id}, {table});
    }
    // The outbox row of a root that changed meanwhile stays, because it stands for the state that
    // has not been sent yet.
    if (outbox && !replaced && !changedSince) {
        sync_rows::deleteOutbox(session, op.row.rootTable, op.row.rootId, op.row.kind);
    }
    if (root.table == SyncRootTable::tactics && version && *version > 0 && meta) {
        // What the push carried is what the cloud now holds.
        OrderedJson agreed = op.serialized.row;
        // The agreed copy gets the version the cloud gave the push, not the one the push was based
        // on.
        agreed["version"] = *version;
        AgreedRows::keepPushed(session, root.id, agreed);
    }
}

/// A "stale" result with the cloud's row: decide with the local side counted as dirty.
void resolveStale(db::DatabaseSession& session, const PendingOp& op, const OrderedJson& remote,
                  sync_rows::ApplyContext& context) {
    const SyncRoot& root = op.serialized.root;
    const auto meta = sync_rows::readRootMeta(session, root.table, root.id);
    if (root.table == SyncRootTable::tactics && meta) {
        // Merged like a pulled row; a merged board that differs from the cloud's goes out again
        // at once under a new operation.
        sync_rows::RootMeta dirty = *meta;
        dirty.isDirty = true;
        sync_rows::mergeTacticRow(session, root.id, dirty, remote, context, true);
        return;
    }
    const OrderedJson* deleted = json::member(remote, "deleted_at");
    // If the local root is gone, its update time at serialisation stands in for the stored one. On
    // the cloud side a missing "deleted_at" and a JSON null both mean that the row is alive.
    const SyncConflictFacts facts{
        .localDirty = true,
        .localDeleted = meta && meta->deletedAt.has_value(),
        .localUpdatedAt = meta ? meta->updatedAt : op.serialized.updatedAt,
        .remoteDeleted = deleted != nullptr && !deleted->is_null(),
        .remoteUpdatedAt = sync_rows::remoteUpdatedAt(remote),
        .table = std::string(wireName(root.table)),
    };
    // The policy looks only at the facts above. Its choice then passes through withoutRepeatedFork
    // together with the live and open marks of the root, and the result is the action carried out.
    const SyncConflictAction action = sync_rows::withoutRepeatedFork(
        session, root.table, root.id, SyncConflictPolicy::decide(facts),
        context.liveTacticIds.count(root.id) != 0, context.openTacticIds.count(root.id) != 0);
    switch (action) {
        case SyncConflictAction::keepLocal:
            // The cloud's version is adopted before the operation is queued again under a new id.
            // Pushed on the old version, the change would come back as stale once more.
            sync_rows::adoptRemoteVersion(session, root.table, root.id, remote);
            sync_rows::requeueOutbox(session, op.row, context.now, context.newId(), false);
            return;
        case SyncConflictAction::forkLocalThenApplyRemote:
            // The copy has to be made before the cloud row overwrites the local root. When no copy
            // comes back, the cloud row is applied all the same.
            if (auto copy = sync_rows::forkLocal(session, root.table, root.id, context.now, context.newId)) {
                context.forks.push_back(std::move(*copy));
            }
            [[fallthrough]];
        case SyncConflictAction::applyRemote: {
            const ExplodeResult applied = RootApplier::apply(session, root.table, remote);
            // Throwing leaves the transaction, so a fork made just above is rolled back with it
            // and never announced.
            if (!applied.ok()) {
                throw sync_rows::RemoteRowError("The cloud row of " + root.toString() +
                                                " cannot be read: " + applied.error());
            }
            context.diagnostics.insert(context.diagnostics.end(), applied.value().begin(),
                                       applied.value().end());
            // Remembered so that the images of this row can be fetched once the transaction has
            // ended.
            context.applied.emplace_back(root.table, remote);
            // The local change has been given up or lives on in the fork, so its operation must
            // not go out again.
            sync_rows::deleteOutbox(session, op.row.rootTable, op.row.rootId, op.row.kind);
            return;
        }
    }
}

/// A text member of a push result, or nothing; another type stops the reading of the reply.
std::optional<std::string> resultText(const OrderedJson& result, const char* key) {
    const OrderedJson* value = json::member(result, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw PushReplyError(std::string("A push result carries a ") + key + " that is not a text");
    }
    return value->get<std::string>();
}

// Only a real boolean true asks for another page. A missing member or the text "true" ends the
// paging.
bool hasMorePages(const OrderedJson& reply) {
    const OrderedJson* more = json::member(reply, "has_more");
    return more != nullptr && more->is_boolean() && more->get<bool>();
}

bool cursorTooOld(const OrderedJson& reply) {
    return json::textMember(reply, "status") == std::optional<std::string>("cursor_too_old");
}

/// A stall of a pull cursor, recorded so that the status shows it; the cursor itself stays.
void recordStall(db::DatabaseSession& session, const std::string& cursorId, const std::string& message) {
    // The insert serves a cursor that has no row yet. On an existing row only the error text
    // changes, so the pull later resumes from the same place.
    session.customStatement(
        "INSERT INTO sync_state (workspace_id, last_error) VALUES (?, ?) "
        "ON CONFLICT (workspace_id) DO UPDATE SET last_error = excluded.last_error",
        {cursorId, message}, {"sync_state"});
}

/// A paging reply that promises more without moving its cursor would be asked again for ever.
class StuckCursorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The pass marked as running until it ends. The copy of the observable shares its state, so the
/// mark is cleared even when the engine is gone by then.
QFuture<void> trackPass(Observable<SyncActivity> activity, QFuture<void> pass) {
    SyncActivity running = activity.state();
    running.passRunning = true;
    activity.set(running);
    // The failure is put aside so that the running mark is cleared on both paths before the error
    // goes on to whoever waits for the pass.
    std::exception_ptr failure;
    try {
        co_await awaitFuture(pass);
    } catch (...) {
        failure = std::current_exception();
    }
    // The state is read afresh, because the pass may have added reset progress or fork copies.
    // Writing back the earlier value would erase them.
    SyncActivity ended = activity.state();
    ended.passRunning = false;
    activity.set(ended);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void showReset(Observable<SyncActivity>& activity, SyncResetStep step, std::int64_t pulled = 0,
               std::int64_t total = 0) {
    // Builds on the current state so that the running mark and the list of fork copies survive the
    // change.
    SyncActivity next = activity.state();
    next.reset = SyncResetProgress{step, pulled, total};
    activity.set(next);
}

}  // namespace sync_engine_detail

using namespace sync_engine_detail;

// A missing clock or id source is replaced by the system clock and newUuidV7. The local reset is
// given _clock, not options.clock, which has been moved from by then, so _clock must stay declared
// before _localReset in the class.
SyncEngine::SyncEngine(Options options)
    : _database(options.database)
    , _transport(std::move(options.transport))
    , _pullWorkspaces(std::move(options.pullWorkspaces))
    , _pullSocial(std::move(options.pullSocial))
    , _isOnline(std::move(options.isOnline))
    , _isSignedIn(std::move(options.isSignedIn))
    , _isLiveTactic(std::move(options.isLiveTactic))
    , _isOpenTactic(std::move(options.isOpenTactic))
    , _clock(options.clock ? std::move(options.clock) : SystemClock::shared())
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(&newUuidV7))
    , _localReset(LocalReset::Options{options.database, std::move(options.documentsDirectory), _clock}) {
    // Image work needs both a transport and image access. Otherwise _imageSync stays null, and the
    // backfill, upload and hydration steps are skipped.
    if (_transport && options.imageIO) {
        RemoteImageStore* store =
            options.imageStore != nullptr ? options.imageStore : &RemoteImageStore::instance();
        _imageSync = std::make_unique<SyncedImageSync>(
            SyncedImageSync::Options{_database, *options.imageIO, store, _clock, _newId});
        // The lambda holds its own copy of the download function and no pointer to the engine,
        // because the process-wide store can outlive it. If the store already has a download, that
        // one stays and this one is dropped.
        store->installStorageDownload([download = options.imageIO->download](std::string objectPath) {
            // The bucket is worked out first, because the path is moved away in the next call.
            const std::string bucket = SyncedImage::bucketForPath(objectPath);
            return download(bucket, std::move(objectPath)).then(QtFuture::Launch::Sync, [](QByteArray bytes) {
                return std::optional<QByteArray>(std::move(bytes));
            });
        });
    }
}

SyncEngine::~SyncEngine() = default;

// Without a transport or a sign-in check this is true, so callers that need the cloud test
// _transport themselves.
bool SyncEngine::signedIn() const {
    return !_transport || !_isSignedIn || _isSignedIn();
}

QFuture<bool> SyncEngine::online() {
    // An engine built without an online check counts as online.
    if (!_isOnline) {
        co_return true;
    }
    co_return co_await awaitFuture(_isOnline());
}

std::set<std::string> SyncEngine::liveIds(const std::vector<std::string>& ids) const {
    std::set<std::string> out;
    for (const std::string& id : ids) {
        if (_isLiveTactic && _isLiveTactic(id)) {
            out.insert(id);
        }
    }
    return out;
}

// Collects what a transaction needs beforehand, so that the database work calls neither the live
// and open checks nor the transport. The context also fixes one time for everything written with
// it.
sync_rows::ApplyContext SyncEngine::contextFor(const std::vector<std::string>& tacticIds) const {
    sync_rows::ApplyContext context;
    context.liveTacticIds = liveIds(tacticIds);
    context.openTacticIds = openIds(tacticIds);
    context.now = _clock->now();
    context.newId = _newId;
    context.userId = _transport ? _transport->currentUserId() : std::nullopt;
    return context;
}

void SyncEngine::noteForks(const std::vector<sync_rows::ForkCopy>& forks) {
    // An empty list returns early, and a longer one is published in a single change, so observers
    // are not woken without news or once per copy.
    if (forks.empty()) {
        return;
    }
    SyncActivity next = _activity.state();
    for (const sync_rows::ForkCopy& fork : forks) {
        qCInfo(corvaneSyncLog, "kept this device's side of %s as %s", fork.tacticId.c_str(), fork.copyId.c_str());
        next.forkCopies.push_back(SyncForkCopy{fork.tacticId, fork.copyId, fork.copyName});
    }
    _activity.set(next);
}

void SyncEngine::notePassFailure(std::exception_ptr error) {
    // Only the first failure of a pass is kept; later ones do not replace it. The error is stored
    // in its classified form, whose code statusFor examines.
    if (!_passFailure) {
        _passFailure = SyncErrorClassifier::fromException(error);
    }
}

std::set<std::string> SyncEngine::openIds(const std::vector<std::string>& ids) const {
    std::set<std::string> out;
    for (const std::string& id : ids) {
        if (_isOpenTactic && _isOpenTactic(id)) {
            out.insert(id);
        }
    }
    return out;
}

void SyncEngine::keepDiagnostics(const std::vector<SyncDiagnostic>& found) {
    for (const SyncDiagnostic& diagnostic : found) {
        qCWarning(corvaneSyncLog, "%s %s: %s", diagnostic.code.c_str(), diagnostic.root.toString().c_str(),
                  diagnostic.message.c_str());
        _diagnostics.push_back(diagnostic);
    }
    // The oldest entries go first: with three more than the limit, the first three are erased and
    // the newest stay.
    if (_diagnostics.size() > kKeptDiagnostics) {
        _diagnostics.erase(
            _diagnostics.begin(),
            _diagnostics.begin() + static_cast<std::ptrdiff_t>(_diagnostics.size() - kKeptDiagnostics));
    }
}

void SyncEngine::fireLibraryRefresh() {
    if (const auto& hook = libraryRefreshHook()) {
        hook();
    }
}

// The pass.

QFuture<void> SyncEngine::syncNow() {
    // A call during a running pass gets the future of that pass, so two passes never share the
    // flags below. A change queued after the running pass has read the outbox waits for the next
    // one.
    if (_inFlight && !_inFlight->isFinished()) {
        return *_inFlight;
    }
    // The pass holds a shared owner of the engine, which keeps it alive until the coroutine ends.
    // Locking the weak pointer gives null where shared_from_this would throw for an engine that no
    // shared pointer owns.
    _inFlight = trackPass(_activity, runPass(weak_from_this().lock()));
    return *_inFlight;
}

QFuture<void> SyncEngine::runPass(std::shared_ptr<SyncEngine> keepAlive) {
    (void)keepAlive;
    // Leaving here or at the online check ends the pass quietly: no sync time is written, and the
    // failure of the previous pass stays as it was.
    if (!_transport || !signedIn()) {
        co_return;
    }
    if (!co_await awaitFuture(online())) {
        co_return;
    }
    // These results belong to one pass and must be cleared before its first step, or the previous
    // pass would show through.
    _changed = false;
    _passFailure.reset();
    // A reset the first pull asks for would wipe what the push is about to send: it waits.
    _deferReset = true;
    _resetRequested = false;
    // Pull, push and reset each have their own try block, so a failure in one does not keep the
    // others from running. Pulling first lets local changes meet newer cloud rows before they are
    // sent.
    try {
        co_await awaitFuture(pull());
    } catch (...) {
        qCInfo(corvaneSyncLog, "pull failed: %s", describeError(std::current_exception()).c_str());
    }
    // From here on a reset is no longer put off, so the last pull can carry one out at once.
    _deferReset = false;
    try {
        co_await awaitFuture(push());
    } catch (...) {
        qCInfo(corvaneSyncLog, "push failed: %s", describeError(std::current_exception()).c_str());
    }
    // The request is read and cleared in one step, so a reset runs at most once for it. By now the
    // push has had its chance to send local work.
    if (std::exchange(_resetRequested, false)) {
        try {
            co_await awaitFuture(resetAndResyncInner());
        } catch (...) {
            qCWarning(corvaneSyncLog, "reset failed: %s", describeError(std::current_exception()).c_str());
        }
    }
    // The closing pull takes in what the cloud changed because of the push and retries cursors
    // that failed earlier in the pass. It runs whether or not the push went through.
    try {
        co_await awaitFuture(pull());
    } catch (...) {
        qCInfo(corvaneSyncLog, "pull failed: %s", describeError(std::current_exception()).c_str());
    }
    // Copied even when empty, so a pass without failures clears what statusFor reported before.
    _lastPassFailure = _passFailure;
    // Written even when some steps failed: it marks the end of a pass, not its success.
    co_await awaitFuture(_database->setSetting(setting_keys::kLastSyncAt, time::toIso8601(_clock->now())));
    // Views are refreshed once for the whole pass, however many pages and results changed
    // something.
    if (_changed) {
        fireLibraryRefresh();
    }
}

// The push.

QFuture<void> SyncEngine::push() {
    if (!_transport) {
        co_return;
    }
    // Runs before the outbox is read, so that changes which this device may not write are taken
    // out first and do not go up with the rest.
    auto cleaning = takeCloudRowsOfUnwritable();
    co_await awaitFuture(std::move(cleaning));
    if (_imageSync) {
        try {
            MutationWriter writer(MutationWriter::Options{_database, [] {}, _clock, _newId});
            auto backfill = _imageSync->enqueueBackfill(writer);
            co_await awaitFuture(std::move(backfill));
        } catch (...) {
            // A workspace that may not be written refuses the backfill; the pass goes on.
            qCInfo(corvaneSyncLog, "image backfill failed: %s",
                   describeError(std::current_exception()).c_str());
        }
    }
    // Selects pending rows whose next attempt time has come, oldest first. With upsertsOnly set,
    // uploads are left out, as they take their own path.
    const auto due = [](Timestamp now, bool upsertsOnly) {
        db::Expr where =
            SyncOutboxTable::status.equals("pending") && SyncOutboxTable::nextAttemptAt.isSmallerOrEqual(now);
        if (upsertsOnly) {
            where = where && SyncOutboxTable::kind.equals("upsert");
        }
        return db::Query<SyncOutboxTable>().where(where).orderBy(SyncOutboxTable::createdAt.asc());
    };
    const auto first = co_await awaitFuture(_database->select(due(_clock->now(), false)));
    if (first.empty()) {
        co_return;
    }
    // Uploads run one at a time and before the upserts. Each records its own failure, so one
    // failed image does not stop the next.
    for (const SyncOutboxData& upload : first) {
        if (upload.kind == "upload" && _imageSync) {
            auto uploaded = pushUpload(upload);
            co_await awaitFuture(std::move(uploaded));
        }
    }
    // The upserts are read again after the uploads, so the list shows the outbox as it stands now
    // and not as it was before they ran.
    auto rows = co_await awaitFuture(_database->select(due(_clock->now(), true)));
    // Rows are ordered by the priority of their table and then by age. For equal times the stable
    // sort keeps the order of the query.
    std::stable_sort(rows.begin(), rows.end(), [](const SyncOutboxData& a, const SyncOutboxData& b) {
        const int pa = sync_rows::pushPriority(a.rootTable);
        const int pb = sync_rows::pushPriority(b.rootTable);
        return pa != pb ? pa < pb : a.createdAt < b.createdAt;
    });
    // The last chunk may be shorter: with one row more than two full chunks, a third chunk carries
    // that single row. Each chunk is finished before the next starts, which keeps the priority
    // order across chunks.
    for (std::size_t start = 0; start < rows.size(); start += kPushChunk) {
        const auto end =
            rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), start + kPushChunk));
        auto pending1 =
            pushChunk(std::vector<SyncOutboxData>(rows.begin() + static_cast<std::ptrdiff_t>(start), end));
        co_await awaitFuture(std::move(pending1));
    }
}

QFuture<void> SyncEngine::takeCloudRowsOfUnwritable() {
    // The transport is used without a check, so this may be called only after push has made sure
    // that there is one.
    const std::optional<std::string> userId = _transport->currentUserId();
    auto finding = _database->run(
        [userId](db::DatabaseSession& session) { return sync_rows::unwritableChangedTactics(session, userId); });
    const std::vector<std::string> ids = co_await awaitFuture(std::move(finding));
    // Each tactic has its own fetch and transaction, so those already handled stay done when a
    // later one fails. A failed fetch ends the loop, while a failed transaction goes on to the
    // caller and ends the push.
    for (const std::string& id : ids) {
        std::optional<OrderedJson> row;
        try {
            row = co_await awaitFuture(_transport->fetchRow("tactics", id));
        } catch (...) {
            notePassFailure(std::current_exception());
            break;  // the next pass asks again
        }
        if (!row) {
            continue;  // nothing in the cloud to follow
        }
        sync_rows::ApplyContext context = contextFor({id});
        // The transaction changes its own copy of the context and returns it. The outer copy stays
        // as it was, so the findings must be read from the result.
        auto taking = _database->transaction([id, remote = *row, context](db::DatabaseSession& session) mutable {
            if (sync_rows::takeCloudRowOfUnwritable(session, id, remote, context)) {
                qCInfo(corvaneSyncLog, "dropped the change of %s, which this device may not write", id.c_str());
            }
            return context;
        });
        const auto taken = co_await awaitFuture(std::move(taking));
        keepDiagnostics(taken.diagnostics);
        _changed = _changed || !taken.applied.empty();
        auto hydrated = hydrate(taken.applied);
        co_await awaitFuture(std::move(hydrated));
    }
}

QFuture<void> SyncEngine::pushUpload(SyncOutboxData rowParameter) {
    const SyncOutboxData row = rowParameter;
    // The error is kept instead of thrown, because it is written to the outbox row below and must
    // not end the push.
    std::exception_ptr error;
    try {
        auto uploading = _imageSync->pushUpload(row);
        co_await awaitFuture(std::move(uploading));
    } catch (...) {
        error = std::current_exception();
    }
    // Only while the row still holds the operation sent: a pick made during the upload refreshed it
    // with a new id and goes up in the next pass.
    auto recorded = _database->run([row, error, now = _clock->now()](db::DatabaseSession& session) {
        if (error) {
            sync_rows::recordFailure(session, row, row.opId, SyncErrorClassifier::fromException(error), now);
            return;
        }
        // The operation id is compared with IS, since in SQL a comparison with = NULL is never
        // true and a row without an id would stay behind.
        session.customStatement(
            "DELETE FROM sync_outbox WHERE root_table = ? AND root_id = ? AND kind = ? AND op_id IS ?",
            {row.rootTable, row.rootId, row.kind, row.opId ? db::SqlValue(*row.opId) : db::SqlValue()},
            {"sync_outbox"});
    });
    co_await awaitFuture(std::move(recorded));
    if (!error) {
        _changed = true;
    }
}

QFuture<void> SyncEngine::hydrate(std::vector<std::pair<SyncRootTable, OrderedJson>> rowsParameter) {
    const std::vector<std::pair<SyncRootTable, OrderedJson>> rows = rowsParameter;
    if (!_imageSync) {
        co_return;
    }
    // Every row has its own try block. Its data is already committed, so an image that cannot be
    // fetched is only logged.
    for (const auto& [table, row] : rows) {
        try {
            auto hydrating = _imageSync->hydrateRow(table, row);
            co_await awaitFuture(std::move(hydrating));
        } catch (...) {
            qCInfo(corvaneSyncLog, "image hydration failed: %s",
                   describeError(std::current_exception()).c_str());
        }
    }
}

QFuture<void> SyncEngine::pushChunk(std::vector<SyncOutboxData> chunkRows) {
    // Locals, not the parameters, go into the lambdas: GCC 12 miscompiles captured coroutine parameters.
    const std::vector<SyncOutboxData> rows = chunkRows;
    // This transaction ends before the network call, so the operation ids are already stored if
    // the app stops while waiting for the answer.
    auto pending2 =
        _database->transaction([rows, now = _clock->now(), newId = _newId](db::DatabaseSession& session) {
            return prepareChunk(session, rows, now, newId);
        });
    const PreparedChunk chunk = co_await awaitFuture(std::move(pending2));
    if (chunk.ops.empty()) {
        co_return;
    }
    // The pointers lead into chunk.ops, which is constant and lives as long as this coroutine, so
    // they stay valid across every wait below.
    std::map<std::string, const PendingOp*> byOpId;
    std::vector<std::string> tacticIds;
    for (const PendingOp& op : chunk.ops) {
        byOpId[op.sentOpId] = &op;
        if (op.serialized.root.table == SyncRootTable::tactics) {
            tacticIds.push_back(op.serialized.root.id);
        }
    }

    OrderedJson reply;
    // A co_await is not allowed inside a catch handler, so the error is noted here and recorded
    // after it.
    std::exception_ptr callError;
    try {
        reply = co_await awaitFuture(_transport->push(chunk.wire));
    } catch (...) {
        callError = std::current_exception();
    }
    if (callError) {
        notePassFailure(callError);
        // A failed call says nothing about single operations, so all of the chunk gets the same
        // failure, in one transaction.
        const SyncFailure failure = SyncErrorClassifier::fromException(callError);
        auto pending3 = _database->transaction(
            [ops = chunk.ops, failure, now = _clock->now()](db::DatabaseSession& session) {
                for (const PendingOp& op : ops) {
                    sync_rows::recordFailure(session, op.row, op.sentOpId, failure, now);
                }
            });
        co_await awaitFuture(std::move(pending3));
        co_return;
    }

    std::set<std::string> answered;
    const OrderedJson* results = json::member(reply, "results");
    // A reply without a list of results is not an error at this point. All operations then count
    // as unanswered and are recorded as such after the loop.
    if (results != nullptr && results->is_array()) {
        for (const OrderedJson& result : *results) {
            if (!result.is_object()) {
                continue;
            }
            // A value that is present but not a text throws and ends the handling of the reply.
            // Results handled before it keep their own transactions.
            const auto opId = resultText(result, "op_id");
            const auto code = resultText(result, "code");
            const auto message = resultText(result, "message");
            // A result without an operation id, or with one that this chunk did not send, is
            // skipped, as there is no outbox row to settle with it.
            const auto found = opId ? byOpId.find(*opId) : byOpId.end();
            if (found == byOpId.end()) {
                continue;
            }
            // Marked before the status is looked at, so an unexpected status is recorded under its
            // own code and not a second time as a missing result.
            answered.insert(*opId);
            const PendingOp op = *found->second;
            const OrderedJson* statusValue = json::member(result, "status");
            // A status that is missing or not a text becomes empty here and ends in the unknown
            // case below.
            const std::string status =
                statusValue != nullptr && statusValue->is_string() ? statusValue->get<std::string>() : "";
            const Timestamp now = _clock->now();
            if (status == "applied") {
                const auto version = AggregateJson::readInt(json::member(result, "version"));
                // Each result is settled in its own transaction, so trouble with a later one does
                // not undo it.
                auto pending4 = _database->transaction(
                    [op, version](db::DatabaseSession& session) { applyApplied(session, op, version); });
                co_await awaitFuture(std::move(pending4));
                _changed = true;
                continue;
            }
            if (status == "stale") {
                const OrderedJson* remote = json::member(result, "row");
                if (remote != nullptr && remote->is_object()) {
                    // The live and open marks are asked for again at each stale result, because
                    // they may have changed while earlier results were awaited.
                    sync_rows::ApplyContext context = contextFor(tacticIds);
                    auto pending5 = _database->transaction(
                        [op, row = *remote, context](db::DatabaseSession& session) mutable {
                            resolveStale(session, op, row, context);
                            return context;
                        });
                    const auto resolved = co_await awaitFuture(std::move(pending5));
                    keepDiagnostics(resolved.diagnostics);
                    noteForks(resolved.forks);
                    _changed = true;
                    auto hydrated = hydrate(resolved.applied);
                    co_await awaitFuture(std::move(hydrated));
                    continue;
                }
                // Without the cloud's row there is nothing to decide on or to apply, so the
                // operation is recorded as a passing failure.
                auto pending6 = _database->run([op, now](db::DatabaseSession& session) {
                    sync_rows::recordFailure(session, op.row, op.sentOpId,
                                             SyncFailure{SyncFailureKind::transient, "stale", kStaleMessage},
                                             now);
                });
                co_await awaitFuture(std::move(pending6));
                continue;
            }
            // Only "rejected" is classified by its code and message. Any other status is a passing
            // failure whose message shows the raw value: the number 5 gives "Unexpected outcome
            // 5." and a missing status gives "Unexpected outcome null."
            const SyncFailure failure =
                status == "rejected" ? SyncErrorClassifier::fromRejected(code, message)
                                     : SyncFailure{SyncFailureKind::transient, "unknown_status",
                                                   "Unexpected outcome " +
                                                       (statusValue == nullptr     ? std::string("null")
                                                        : statusValue->is_string() ? status
                                                                                   : statusValue->dump()) +
                                                       "."};
            auto pending7 = _database->run([op, failure, now](db::DatabaseSession& session) {
                sync_rows::recordFailure(session, op.row, op.sentOpId, failure, now);
            });
            co_await awaitFuture(std::move(pending7));
        }
    }
    std::vector<PendingOp> unanswered;
    // Collects the operations the reply passed over. Without this step they would keep no trace of
    // having been sent.
    for (const PendingOp& op : chunk.ops) {
        if (answered.count(op.sentOpId) == 0) {
            unanswered.push_back(op);
        }
    }
    if (!unanswered.empty()) {
        auto pending8 =
            _database->transaction([unanswered, now = _clock->now()](db::DatabaseSession& session) {
                for (const PendingOp& op : unanswered) {
                    sync_rows::recordFailure(
                        session, op.row, op.sentOpId,
                        SyncFailure{SyncFailureKind::transient, "no_result", kNoResultMessage}, now);
                }
            });
        co_await awaitFuture(std::move(pending8));
    }
}

// The pulls.

QFuture<std::vector<std::string>> SyncEngine::myWorkspaceIds() {
    const std::optional<std::string> userId = _transport ? _transport->currentUserId() : std::nullopt;
    auto pending9 = _database->run([userId](db::DatabaseSession& session) {
        std::vector<std::string> ids;
        // Empty and repeated ids are dropped and the order of arrival is kept, so each workspace
        // is pulled once.
        const auto add = [&](const std::string& id) {
            if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) {
                ids.push_back(id);
            }
        };
        // The active workspace comes first and is included even without a signed-in user or a
        // membership row.
        add(AppDatabase::setting(session, setting_keys::kActiveWorkspaceId).value_or(""));
        if (userId) {
            using db::WorkspaceMembersTable;
            for (const auto& member : session.select(db::Query<WorkspaceMembersTable>().where(
                     WorkspaceMembersTable::userId.equals(*userId) &&
                     WorkspaceMembersTable::status.equals("active")))) {
                add(member.workspaceId);
            }
        }
        return ids;
    });
    co_return co_await awaitFuture(std::move(pending9));
}

QFuture<void> SyncEngine::pull() {
    if (!_transport) {
        co_return;
    }
    // This runs before myWorkspaceIds, which reads the local membership table, so whatever it
    // writes there counts in the same pull. A failure is noted, and the pull goes on with the
    // memberships already stored.
    try {
        if (_pullWorkspaces) {
            co_await awaitFuture(_pullWorkspaces());
        }
    } catch (...) {
        notePassFailure(std::current_exception());
    }
    // Placed before the shared pull, which works out its fingerprint from the local shares and so
    // sees what this step stored.
    try {
        if (_pullSocial) {
            co_await awaitFuture(_pullSocial());
        }
    } catch (...) {
        notePassFailure(std::current_exception());
    }
    const std::vector<std::string> ids = co_await awaitFuture(myWorkspaceIds());
    const auto states = co_await awaitFuture(_database->select(db::Query<db::SyncStateTable>()));
    std::map<std::string, std::int64_t> cursors;
    for (const auto& state : states) {
        cursors[state.workspaceId] = state.lastSeq;
    }
    // The heads serve only to skip workspaces that have nothing new. If the call fails, the map is
    // empty and every workspace is asked.
    std::map<std::string, std::int64_t> heads;
    try {
        heads = co_await awaitFuture(_transport->heads(ids));
    } catch (...) {
        notePassFailure(std::current_exception());
        heads.clear();
    }
    for (const std::string& id : ids) {
        const auto cursor = cursors.find(id);
        const auto head = heads.find(id);
        // With a cursor of 40, a head of 40 is skipped and a head of 41 is pulled. A workspace
        // without a stored cursor is pulled from 0 whatever its head says.
        if (cursor != cursors.end() && head != heads.end() && cursor->second >= head->second) {
            continue;
        }
        // A workspace that fails is noted and logged, and the others still get their turn.
        try {
            co_await awaitFuture(pullWorkspace(id, cursor == cursors.end() ? 0 : cursor->second));
        } catch (...) {
            notePassFailure(std::current_exception());
            qCInfo(corvaneSyncLog, "pull of a workspace failed: %s",
                   describeError(std::current_exception()).c_str());
        }
    }
    // Shared content is not part of the heads call, so it is asked for at every pull.
    try {
        const auto shared = cursors.find(kSharedCursor);
        co_await awaitFuture(pullShared(shared == cursors.end() ? 0 : shared->second));
    } catch (...) {
        notePassFailure(std::current_exception());
        qCInfo(corvaneSyncLog, "shared pull failed: %s", describeError(std::current_exception()).c_str());
    }
}

QFuture<bool> SyncEngine::writePage(std::string cursorIdParameter, OrderedJson rowsParameter,
                                    std::int64_t cursorParameter,
                                    std::optional<std::int64_t> generationParameter,
                                    std::optional<std::string> fingerprintParameter) {
    // Locals, not the parameters, go into the lambdas: GCC 12 miscompiles captured coroutine parameters.
    const std::string cursorId = cursorIdParameter;
    const OrderedJson rows = rowsParameter;
    const std::int64_t cursor = cursorParameter;
    const std::optional<std::int64_t> generation = generationParameter;
    const std::optional<std::string> fingerprint = fingerprintParameter;
    const std::vector<std::string> tacticIds = sync_rows::tacticIdsOfPage(rows);
    sync_rows::ApplyContext context = contextFor(tacticIds);
    std::exception_ptr failure;
    std::pair<bool, sync_rows::ApplyContext> done;
    try {
        // The rows and the cursor behind them are stored in one transaction. Written apart, a stop
        // between the two could leave the cursor past rows that were never stored.
        auto pending10 = _database->transaction(
            [cursorId, rows, cursor, generation, fingerprint, context](db::DatabaseSession& session) mutable {
                const auto written = sync_rows::applyPageRows(session, rows, context);
                // The error is set to null explicitly, so a page that succeeds clears a stall
                // recorded earlier for this cursor.
                db::SyncStateCompanion state{.workspaceId = cursorId,
                                             .lastSeq = cursor,
                                             .lastSyncAt = std::optional<Timestamp>(context.now),
                                             .lastError = std::optional<std::string>()};
                // Only workspace pages carry a generation. A missing one is stored as 0, which
                // pullWorkspace reads as not known; for shared pages the field is left unset.
                if (!fingerprint) {
                    state.schemaGeneration = generation.value_or(0);
                }
                session.upsert(state);
                // The fingerprint is saved with the page it belongs to. If a pull breaks off
                // before its first page is stored, the old fingerprint remains and the next pull
                // starts from 0 again.
                if (fingerprint) {
                    AppDatabase::setSetting(session, setting_keys::kSyncSharedShareIds, *fingerprint);
                }
                return std::make_pair(!written.empty(), context);
            });
        done = co_await awaitFuture(std::move(pending10));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The page rolled back as a whole; the stall is recorded so that the status shows it.
        auto pending11 =
            _database->run([cursorId, message = describeError(failure)](db::DatabaseSession& session) {
                recordStall(session, cursorId, message);
            });
        co_await awaitFuture(std::move(pending11));
        std::rethrow_exception(failure);
    }
    // Findings are published only after the commit, so a page that was rolled back leaves no
    // diagnostics and no notice of a copy that does not exist.
    const auto& [wrote, reported] = done;
    keepDiagnostics(reported.diagnostics);
    noteForks(reported.forks);
    if (wrote) {
        _changed = true;
    }
    auto hydrated = hydrate(reported.applied);
    co_await awaitFuture(std::move(hydrated));
    co_return wrote;
}

QFuture<void> SyncEngine::pullWorkspace(std::string workspaceIdParameter, std::int64_t since) {
    // Locals, not the parameters, go into the lambdas: GCC 12 miscompiles captured coroutine parameters.
    const std::string workspaceId = workspaceIdParameter;
    std::int64_t cursor = since;
    while (true) {
        const OrderedJson reply = co_await awaitFuture(_transport->pull(workspaceId, cursor, kPageLimit));
        // The reset either runs now and pulls everything itself, or is noted for later, or is
        // already under way. In each case this pull has nothing more to do.
        if (cursorTooOld(reply)) {
            co_await awaitFuture(resetWanted());
            co_return;
        }
        const auto generation = AggregateJson::readInt(json::member(reply, "schema_generation"));
        if (generation) {
            const auto stored = co_await awaitFuture(_database->selectOptional(
                db::Query<db::SyncStateTable>().where(db::SyncStateTable::workspaceId.equals(workspaceId))));
            // This is checked before the page is written. A stored 3 against a received 4 asks for
            // a reset; a stored 0 means not known, so the pull goes on and writePage stores the 4.
            if (stored && stored->schemaGeneration != 0 && stored->schemaGeneration != *generation) {
                co_await awaitFuture(resetWanted());
                co_return;
            }
        }
        const std::int64_t previous = cursor;
        // If the reply has no readable position, the cursor stays where it was. That is accepted
        // on the last page and stopped below when more pages are promised.
        if (const auto next = AggregateJson::readInt(json::member(reply, "next_seq"))) {
            cursor = *next;
        }
        const bool more = hasMorePages(reply);
        // With the cursor at 50, a reply with position 50 and more to come is refused before its
        // rows are written. The same position without more to come is simply the last page.
        if (more && cursor <= previous) {
            const std::string message = "The cloud promised more changes without moving the cursor past " +
                                        std::to_string(previous) + ".";
            auto pending12 = _database->run([workspaceId, message](db::DatabaseSession& session) {
                recordStall(session, workspaceId, message);
            });
            co_await awaitFuture(std::move(pending12));
            throw StuckCursorError(message);
        }
        const OrderedJson* rows = json::member(reply, "rows");
        // Named before it is awaited: GCC 12 destroys a temporary of a co_await expression twice.
        const OrderedJson pageRows = rows != nullptr ? *rows : OrderedJson(nullptr);
        // Each page is committed before the next is asked for, so an interrupted pull resumes
        // after the last page that was stored.
        auto written = writePage(workspaceId, pageRows, cursor, generation, std::nullopt);
        co_await awaitFuture(std::move(written));
        if (!more) {
            co_return;
        }
    }
}

QFuture<std::string> SyncEngine::activeShareIds() {
    const std::optional<std::string> userId = _transport ? _transport->currentUserId() : std::nullopt;
    if (!userId) {
        co_return std::string();
    }
    auto pending13 = _database->run([user = *userId](db::DatabaseSession& session) {
        using db::ContentSharesTable;
        std::vector<std::string> ids;
        for (const auto& share : session.select(db::Query<ContentSharesTable>().where(
                 ContentSharesTable::toUserId.equals(user) && ContentSharesTable::status.equals("active")))) {
            ids.push_back(share.id);
        }
        // Sorting makes the text depend only on which shares are active: "b" and "a" give "a,b" in
        // whatever order the rows were read.
        std::sort(ids.begin(), ids.end());
        std::string joined;
        for (const std::string& id : ids) {
            joined += (joined.empty() ? "" : ",") + id;
        }
        return joined;
    });
    co_return co_await awaitFuture(std::move(pending13));
}

QFuture<void> SyncEngine::pullShared(std::int64_t since) {
    if (!_transport) {
        co_return;
    }
    const std::string fingerprint = co_await awaitFuture(activeShareIds());
    const auto stored = co_await awaitFuture(_database->setting(setting_keys::kSyncSharedShareIds));
    // A changed set of shares starts again from 0, since content shared only now may lie before
    // the cursor. For example, going from "a" to "a,b" with the cursor at 90 pulls from 0, or
    // older items of "b" could be missed.
    std::int64_t cursor = stored == std::optional<std::string>(fingerprint) ? since : 0;
    while (true) {
        const OrderedJson reply = co_await awaitFuture(_transport->pullShared(cursor, kPageLimit));
        if (cursorTooOld(reply)) {
            if (cursor == 0) {
                // Asking again from 0 would get the same answer for ever.
                const std::string message = "The cloud cannot serve the shared changes even from the start.";
                auto pending14 = _database->run([message](db::DatabaseSession& session) {
                    recordStall(session, kSharedCursor, message);
                });
                co_await awaitFuture(std::move(pending14));
                throw StuckCursorError(message);
            }
            // Unlike in a workspace pull, an outdated cursor wipes nothing here: the same loop
            // begins again from the start.
            cursor = 0;
            continue;
        }
        const std::int64_t previous = cursor;
        if (const auto next = AggregateJson::readInt(json::member(reply, "next_seq"))) {
            cursor = *next;
        }
        const bool more = hasMorePages(reply);
        // The same rule as for a workspace: a promise of more pages must move the cursor, or this
        // loop would not end.
        if (more && cursor <= previous) {
            const std::string message =
                "The cloud promised more shared changes without moving the cursor past " +
                std::to_string(previous) + ".";
            auto pending15 = _database->run(
                [message](db::DatabaseSession& session) { recordStall(session, kSharedCursor, message); });
            co_await awaitFuture(std::move(pending15));
            throw StuckCursorError(message);
        }
        const OrderedJson* rows = json::member(reply, "rows");
        const OrderedJson pageRows = rows != nullptr ? *rows : OrderedJson(nullptr);
        // The fingerprint was taken before the first request. Shares that change during the pull
        // therefore differ from it next time and cause a new start from 0.
        auto written = writePage(kSharedCursor, pageRows, cursor, std::nullopt, fingerprint);
        co_await awaitFuture(std::move(written));
        if (!more) {
            co_return;
        }
    }
}

// Reset.

QFuture<void> SyncEngine::resetWanted() {
    // The pulls of a running reset can end up here as well, and starting another reset from inside
    // it would nest them.
    if (_resetting) {
        co_return;
    }
    // During the first pull of a pass the wish is only noted; runPass carries it out after the
    // push.
    if (_deferReset) {
        _resetRequested = true;
        co_return;
    }
    co_await awaitFuture(resetAndResyncInner());
}

QFuture<std::vector<std::string>> SyncEngine::resetAndResyncInner() {
    if (_resetting) {
        co_return std::vector<std::string>{};
    }
    _resetting = true;
    // Clears the flag on every way out, exceptions included, as the locals of a coroutine are
    // destroyed when it ends. A flag left set would block all later resets.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{_resetting};
    // Every way out of the reset, failures included, shows it ended.
    struct ShowDone {
        Observable<SyncActivity> activity;
        ~ShowDone() {
            // The last counts are repeated with the final step, so a display at 3 of 3 does not
            // fall back to 0.
            const SyncResetProgress last = activity.state().reset.value_or(SyncResetProgress{});
            showReset(activity, SyncResetStep::done, last.pulled, last.total);
        }
    } showDone{_activity};
    showReset(_activity, SyncResetStep::exporting);

    // The queued rows are counted before the export, because the count decides below whether a
    // failed export may be ignored.
    auto pending17 = _database->run([](db::DatabaseSession& session) {
        return session.customSelect("SELECT COUNT(*) AS queued FROM sync_outbox").front().integer("queued");
    });
    const std::int64_t queued = co_await awaitFuture(std::move(pending17));
    std::exception_ptr exportError;
    try {
        _lastExportPath = co_await awaitFuture(_localReset.exportPendingWork());
    } catch (...) {
        exportError = std::current_exception();
    }
    // With an empty outbox a failed export is passed over, since no queued work depends on it.
    // With even one row queued, the reset stops before anything is wiped.
    if (exportError && queued > 0) {
        // Wiping now would lose work that exists nowhere else; the reset is tried again later.
        std::rethrow_exception(exportError);
    }
    showReset(_activity, SyncResetStep::wiping);
    co_await awaitFuture(_localReset.wipe());
    // The stored share ids describe content that is now gone. Without them pullShared finds no
    // match and begins at 0.
    co_await awaitFuture(_database->removeSetting(setting_keys::kSyncSharedShareIds));
    // Set straight after the wipe, so the views are refreshed even if the pulls below bring
    // nothing back.
    _changed = true;
    std::vector<std::string> failures;
    // Without a transport there is nothing to pull from, so the reset ends after the wipe with an
    // empty list of failures.
    if (!_transport) {
        co_return failures;
    }
    std::vector<std::string> ids;
    try {
        ids = co_await awaitFuture(myWorkspaceIds());
    } catch (...) {
        failures.push_back(describeError(std::current_exception()));
    }
    // The extra one stands for the shared content: two workspaces give a total of 3, and the
    // shared pull moves the count from 2 to 3.
    const auto total = static_cast<std::int64_t>(ids.size()) + 1;
    std::int64_t pulled = 0;
    showReset(_activity, SyncResetStep::pulling, pulled, total);
    for (const std::string& id : ids) {
        // A failure is collected and the step still counts as done, so the progress reaches its
        // total and the remaining workspaces are pulled.
        try {
            co_await awaitFuture(pullWorkspace(id, 0));
        } catch (...) {
            failures.push_back(describeError(std::current_exception()));
        }
        showReset(_activity, SyncResetStep::pulling, ++pulled, total);
    }
    try {
        co_await awaitFuture(pullShared(0));
    } catch (...) {
        failures.push_back(describeError(std::current_exception()));
    }
    showReset(_activity, SyncResetStep::pulling, ++pulled, total);
    co_return failures;
}

QFuture<std::optional<std::filesystem::path>> SyncEngine::exportPendingWork() {
    _lastExportPath = co_await awaitFuture(_localReset.exportPendingWork());
    co_return _lastExportPath;
}

QFuture<void> SyncEngine::resetAndResync() {
    const std::vector<std::string> failures = co_await awaitFuture(resetAndResyncInner());
    // The refresh comes before the throw, because the local data has been replaced even when
    // pulling it again failed. If the reset stops before the wipe, its exception leaves this
    // method earlier and no refresh is made.
    fireLibraryRefresh();
    if (!failures.empty()) {
        throw AppException("The local data was reset, but pulling it again failed: " + failures.front(),
                           "sync_resync_failed");
    }
}

QFuture<void> SyncEngine::refreshShared() {
    // A running pass already pulls the shared content and uses the same _changed flag, so this
    // only waits for it. The failure of that pass is not passed on to this caller.
    if (_inFlight && !_inFlight->isFinished()) {
        try {
            co_await awaitFuture(*_inFlight);
        } catch (...) {
        }
        co_return;
    }
    if (!_transport || !signedIn() || !co_await awaitFuture(online())) {
        co_return;
    }
    _changed = false;
    try {
        if (_pullSocial) {
            co_await awaitFuture(_pullSocial());
        }
    } catch (...) {
    }
    // Failures are dropped here and do not touch the failure kept for the status. Without a stored
    // cursor the pull starts from 0.
    try {
        const auto state = co_await awaitFuture(_database->selectOptional(
            db::Query<db::SyncStateTable>().where(db::SyncStateTable::workspaceId.equals(kSharedCursor))));
        co_await awaitFuture(pullShared(state ? state->lastSeq : 0));
    } catch (...) {
    }
    // Pages stored before a failure count too, so the views are refreshed even when the pull broke
    // off halfway.
    if (_changed) {
        fireLibraryRefresh();
    }
}

// Diagnostics and repairs.

QFuture<SyncStatusKind> SyncEngine::statusFor() {
    // The checks go from the strongest statement to the weakest, and the first that applies
    // decides: being offline hides failures, and failures hide pending work.
    const OutboxDiagnostics outbox = co_await awaitFuture(_database->outboxDiagnostics());
    if (!co_await awaitFuture(online())) {
        co_return SyncStatusKind::offline;
    }
    if (_lastPassFailure) {
        // Nothing pending says nothing about what the cloud holds when it could not be asked.
        co_return _lastPassFailure->code == std::optional<std::string>("network") ? SyncStatusKind::offline
                                                                                 : SyncStatusKind::failed;
    }
    // Counts the cursors whose last page failed or whose paging got stuck. Such a stall lasts
    // until a page of that cursor is stored again.
    auto pending18 = _database->run([](db::DatabaseSession& session) {
        return session.customSelect("SELECT COUNT(*) AS stalls FROM sync_state WHERE last_error IS NOT NULL")
            .front()
            .integer("stalls");
    });
    const std::int64_t stalls = co_await awaitFuture(std::move(pending18));
    if (outbox.failedCount > 0 || stalls > 0) {
        co_return SyncStatusKind::failed;
    }
    co_return outbox.pendingCount > 0 ? SyncStatusKind::syncing : SyncStatusKind::synchronized;
}

QFuture<void> SyncEngine::refreshTactic(std::string tacticIdParameter) {
    // Locals, not the parameters, go into the lambdas: GCC 12 miscompiles captured coroutine parameters.
    const std::string id = tacticIdParameter;
    if (id.empty() || !_transport || !signedIn() || !co_await awaitFuture(online())) {
        co_return;
    }
    std::optional<OrderedJson> row;
    try {
        row = co_await awaitFuture(_transport->fetchRow("tactics", id));
    } catch (...) {
        co_return;  // the next pass brings it
    }
    if (!row) {
        co_return;
    }
    // The live and open marks are taken after the fetch, so they show how the tactic stands when
    // the merge begins and not when the request was sent.
    sync_rows::ApplyContext context = contextFor({id});
    auto merging = _database->transaction([id, remote = *row, context](db::DatabaseSession& session) mutable {
        const auto meta = sync_rows::readRootMeta(session, SyncRootTable::tactics, id);
        const auto version = AggregateJson::readInt(json::member(remote, "version"));
        // The local row is read inside the transaction, so an edit made during the fetch is seen.
        // Any difference in version leads to a merge, an equal version changes nothing, and a
        // tactic this device does not have is not created here.
        if (meta && version && *version != meta->version) {
            sync_rows::mergeTacticRow(session, id, *meta, remote, context, true);
        }
        return context;
    });
    const auto merged = co_await awaitFuture(std::move(merging));
    keepDiagnostics(merged.diagnostics);
    noteForks(merged.forks);
    auto hydrated = hydrate(merged.applied);
    co_await awaitFuture(std::move(hydrated));
}

QFuture<std::int64_t> SyncEngine::inspectRemote() {
    if (!_transport || !signedIn() || !co_await awaitFuture(online())) {
        co_return 0;
    }
    const std::vector<std::string> ids = co_await awaitFuture(myWorkspaceIds());
    const auto heads = co_await awaitFuture(_transport->heads(ids));
    const auto states = co_await awaitFuture(_database->select(db::Query<db::SyncStateTable>()));
    std::map<std::string, std::int64_t> cursors;
    for (const auto& state : states) {
        cursors[state.workspaceId] = state.lastSeq;
    }
    std::int64_t behind = 0;
    // Counts workspaces, not changes, and pulls nothing. A missing head or cursor counts as 0:
    // heads of 12, 5 and none against cursors of 10, 5 and none give 1.
    for (const std::string& id : ids) {
        const auto head = heads.find(id);
        const auto cursor = cursors.find(id);
        if ((head == heads.end() ? 0 : head->second) > (cursor == cursors.end() ? 0 : cursor->second)) {
            ++behind;
        }
    }
    co_return behind;
}

QFuture<void> SyncEngine::discardRejected(SyncRoot rootParameter) {
    // Locals, not the parameters, go into the lambdas: GCC 12 miscompiles captured coroutine parameters.
    const SyncRoot root = rootParameter;
    std::optional<OrderedJson> cloud;
    // Without a transport this check is skipped, cloud stays empty, and the root is deleted
    // locally below.
    if (_transport) {
        // Without a definite answer from the cloud the root may exist there: deleting it here would
        // lose it on this device with the cursor already past it.
        if (!signedIn() || !co_await awaitFuture(online())) {
            throw AppException("The cloud copy cannot be checked while offline; nothing was discarded.",
                               "sync_discard_offline");
        }
        // The error is kept until after the handler and attached to the new exception, so callers
        // get one stable code and can still reach the cause.
        std::exception_ptr fetchError;
        try {
            cloud = co_await awaitFuture(_transport->fetchRow(std::string(wireName(root.table)), root.id));
        } catch (...) {
            fetchError = std::current_exception();
        }
        if (fetchError) {
            throw AppException("The cloud copy could not be read; nothing was discarded.",
                               "sync_discard_unavailable", fetchError);
        }
    }
    sync_rows::ApplyContext context = contextFor({});
    // Removing the outbox rows and replacing the root happen in one transaction, so a failure
    // cannot leave the root changed here with no operation to send it.
    auto pending19 = _database->transaction([root, cloud, context](db::DatabaseSession& session) mutable {
        const std::string table(wireName(root.table));
        // The kind is left out on purpose of the condition, so a waiting upload of the root goes
        // together with its upsert.
        session.deleteWhere<SyncOutboxTable>(SyncOutboxTable::rootTable.equals(table) &&
                                             SyncOutboxTable::rootId.equals(root.id));
        // If the cloud has the root, its row replaces the local one. If it does not, the root
        // exists only on this device, and discarding the change means deleting it.
        if (cloud) {
            sync_rows::applyRemote(session, root.table, root.id, *cloud, context);
        } else {
            session.customStatement("DELETE FROM " + table + " WHERE id = ?", {root.id}, {table});
        }
        return context;
    });
    const auto discarded = co_await awaitFuture(std::move(pending19));
    keepDiagnostics(discarded.diagnostics);
    auto hydrated = hydrate(discarded.applied);
    co_await awaitFuture(std::move(hydrated));
    fireLibraryRefresh();
}

QFuture<void> SyncEngine::discardAll(bool rejectedOnly) {
    auto query = db::Query<SyncOutboxTable>();
    // Without this condition the query also takes rows that are still waiting to be sent, so their
    // local changes are given up as well.
    if (rejectedOnly) {
        query.where(SyncOutboxTable::status.equals("rejected"));
    }
    const auto rows = co_await awaitFuture(_database->select(query));
    std::vector<SyncRoot> roots;
    for (const SyncOutboxData& row : rows) {
        const auto table = syncRootTableFromWireName(row.rootTable);
        if (!table) {
            continue;
        }
        SyncRoot root{*table, row.rootId};
        // A root can have several outbox rows of different kinds. One discard removes them all, so
        // each root is listed once.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
            roots.push_back(std::move(root));
        }
    }
    // Children before the roots they refer to.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const SyncRoot& a, const SyncRoot& b) { return a.table > b.table; });
    // Every root is discarded in its own transaction. The first failure ends the loop, and the
    // roots before it stay discarded.
    for (const SyncRoot& root : roots) {
        co_await awaitFuture(discardRejected(root));
    }
}

QFuture<void> SyncEngine::retryRejected(SyncRoot rootParameter) {
    // Locals, not the parameters, go into the lambdas: GCC 12 miscompiles captured coroutine parameters.
    const SyncRoot root = rootParameter;
    auto pending20 =
        _database->run([root, now = _clock->now(), newId = _newId](db::DatabaseSession& session) {
            const auto rows = session.select(db::Query<SyncOutboxTable>().where(
                SyncOutboxTable::rootTable.equals(std::string(wireName(root.table))) &&
                SyncOutboxTable::rootId.equals(root.id)));
            // Each row gets an operation id of its own, because results are matched to operations
            // by that id.
            for (const SyncOutboxData& row : rows) {
                sync_rows::requeueOutbox(session, row, now, newId(), true);
            }
        });
    co_await awaitFuture(std::move(pending20));
    // If a pass is already running, this waits for that one, and a row queued after it read the
    // outbox goes out in the next pass.
    co_await awaitFuture(syncNow());
}

QFuture<void> SyncEngine::retryNow() {
    // Takes only rejected rows; those still pending keep their operation ids.
    auto pending21 = _database->run([now = _clock->now(), newId = _newId](db::DatabaseSession& session) {
        for (const SyncOutboxData& row :
             session.select(db::Query<SyncOutboxTable>().where(SyncOutboxTable::status.equals("rejected")))) {
            sync_rows::requeueOutbox(session, row, now, newId(), true);
        }
    });
    co_await awaitFuture(std::move(pending21));
    // Must come before the pass, since push picks only rows whose next attempt time has been
    // reached.
    co_await awaitFuture(_database->resetOutboxBackoff());
    co_await awaitFuture(syncNow());
}

}  // namespace corvane
