/*
 * Carries images between this device and object storage during a sync. pushUpload sends a queued
 * file and then, in one transaction, points the root at the stored object and marks it dirty.
 * enqueueBackfill reads its candidates in one pass and queues uploads for local picks that have
 * none. The hydrate methods end in one routine that yields to a waiting upload or a standing pick,
 * and otherwise caches the cloud image and records its path. A waiting upload row in sync_outbox
 * is the signal both the backfill and the hydration respect.
 */
#include "core/sync/synced_image_sync.h"

#include <QFileInfo>

#include "core/coroutines/future_task.h"
#include "core/ids/uuid_v7.h"
#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/remote_image_store.h"
#include "core/text/utf16.h"

namespace corvane {

namespace synced_image_detail {

/// A payload member as text: a text itself, nothing for absent or null, else its JSON form.
std::string memberText(const OrderedJson& payload, const char* key) {
    const OrderedJson* value = json::member(payload, key);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    // A text is taken by value because dump() would keep its JSON quotes. The number 12 comes back
    // as "12", so a path member of the wrong kind is not empty and passes the empty check in
    // pushUpload.
    return value->is_string() ? value->get<std::string>() : value->dump();
}

/// The columns a table has for its image, as the schema names them (never outside text).
std::string imageColumns(SyncedImageKind kind) {
    const SyncedImageColumns& c = SyncedImage::columnsOf(kind);
    return std::string(c.objectPath) + ", " + std::string(c.version) + ", " + std::string(c.localFile);
}

// Turns an image kind into the root table that the outbox addresses. Photos leave the switch by
// break and reach the final return, so the function returns a table on every path.
SyncRootTable rootTableOf(SyncedImageKind kind) {
    switch (kind) {
        case SyncedImageKind::teamLogo:
            return SyncRootTable::teams;
        case SyncedImageKind::fieldView:
            return SyncRootTable::fieldViews;
        case SyncedImageKind::playerPhoto:
            break;
    }
    return SyncRootTable::players;
}

/// One root whose image the backfill looks at.
struct BackfillCandidate {
    SyncedImageKind kind;
    std::string id;
    std::string workspaceId;
    // Filled for player photos; for the other kinds the query supplies an empty text.
    std::string teamId;
    std::optional<std::string> objectPath;
    std::int64_t version = 0;
    std::optional<std::string> localPath;
    // True when the outbox holds an upload row for this root, whatever state that row is in.
    bool hasUpload = false;
};

// Reads the live roots of the three image tables, one query per kind, without filtering on the
// image itself; enqueueBackfill decides which ones qualify. The order of the list of kinds is the
// order in which uploads are queued later.
std::vector<BackfillCandidate> backfillCandidates(db::DatabaseSession& session) {
    std::vector<BackfillCandidate> out;
    for (const SyncedImageKind kind :
         {SyncedImageKind::playerPhoto, SyncedImageKind::teamLogo, SyncedImageKind::fieldView}) {
        const SyncedImageColumns& c = SyncedImage::columnsOf(kind);
        const std::string table(c.table);
        // Only the players query reads a real team_id column. The others select an empty text
        // under the same name, so one row-reading loop serves all three tables.
        const std::string team = kind == SyncedImageKind::playerPhoto ? "team_id" : "'' AS team_id";
        // The table name is spliced into the SQL as an identifier and also bound as the value
        // compared with root_table, so the outbox must store exactly these table names.
        const auto rows = session.customSelect(
            "SELECT id, workspace_id, " + team + ", " + imageColumns(kind) +
                ", EXISTS (SELECT 1 FROM sync_outbox o WHERE o.root_table = ? AND o.root_id = " + table +
                ".id AND o.kind = 'upload') AS queued FROM " + table + " WHERE deleted_at IS NULL",
            {table});
        for (const db::ResultRow& row : rows) {
            // A null workspace or team becomes an empty text and a null version becomes 0, so the
            // first upload of such a root goes out as version 1.
            out.push_back(
                BackfillCandidate{kind, row.text("id"), row.optionalText("workspace_id").value_or(""),
                                  row.optionalText("team_id").value_or(""), row.optionalText(c.objectPath),
                                  row.optionalInteger(c.version).value_or(0), row.optionalText(c.localFile),
                                  row.boolean("queued")});
        }
    }
    return out;
}

}  // namespace synced_image_detail

using namespace synced_image_detail;

// Replaces a null store, clock or id generator with its default, so later code can use them
// unchecked. The store is a plain pointer that this object does not own, so a store passed in must
// outlive it.
SyncedImageSync::SyncedImageSync(Options options)
    : _database(std::move(options.database))
    , _io(std::move(options.io))
    , _store(options.store != nullptr ? options.store : &RemoteImageStore::instance())
    , _clock(options.clock ? std::move(options.clock) : SystemClock::shared())
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(&newUuidV7)) {}

std::int64_t SyncedImageSync::versionOf(const OrderedJson* value) {
    if (value == nullptr || !value->is_number()) {
        return 1;
    }
    // The kinds are told apart because the JSON library keeps reals, unsigned and signed integers
    // separately. A stored 3.7 gives 3, while the text "4" has already left with 1.
    if (value->is_number_float()) {
        return static_cast<std::int64_t>(value->get<double>());
    }
    return value->is_number_unsigned() ? static_cast<std::int64_t>(value->get<std::uint64_t>())
                                       : value->get<std::int64_t>();
}

// Absent and blank paths compare as equal, so a pick that was never uploaded also stands while the
// cloud row has no image. With "a/1.png" stored and "a/2.png" in the cloud the result is false,
// and the cloud image may replace the pick. The file test comes last, so the disk is touched only
// when the other conditions hold.
bool SyncedImageSync::keepUserPickedLocal(const std::optional<std::string>& storedObjectPath,
                                          const std::optional<std::string>& cloudObjectPath,
                                          SyncedImageKind kind, const std::optional<std::string>& localPath) {
    const std::string local = text::trim(localPath.value_or(""));
    return text::trim(cloudObjectPath.value_or("")) == text::trim(storedObjectPath.value_or("")) &&
           SyncedImage::isUserPickedLocal(kind, local) && QFileInfo::exists(QString::fromStdString(local));
}

QFuture<void> SyncedImageSync::pushUpload(db::SyncOutboxData rowParameter) {
    // Locals, not the parameters, go into the lambdas: GCC 12 miscompiles captured coroutine parameters.
    const db::SyncOutboxData row = rowParameter;
    // The kind is looked up only for a known table name, so a kind that is present guarantees that
    // table holds a value when the root is built below.
    const auto table = syncRootTableFromWireName(row.rootTable);
    const auto kind = table ? SyncedImage::kindOfTable(row.rootTable) : std::nullopt;
    if (!kind) {
        co_return;
    }
    OrderedJson payload = OrderedJson::object();
    if (row.payload) {
        auto parsed = json::parseOrdered(*row.payload);
        if (!parsed) {
            // A logic error: permanent for the classifier, as the text will not change.
            throw ImageUploadError("Image upload payload is not JSON: " + parsed.error());
        }
        payload = std::move(parsed).value();
        // An absent payload and a JSON null both end as an empty object, so they fail below with
        // the missing path message rather than the one about a payload that is not an object.
        if (payload.is_null()) {
            payload = OrderedJson::object();
        }
    }
    if (!payload.is_object()) {
        throw ImageUploadError("Image upload payload is not an object.");
    }
    const std::string localPath = memberText(payload, "local_path");
    const std::string objectPath = memberText(payload, "object_path");
    if (localPath.empty() || objectPath.empty()) {
        throw ImageUploadError(kMissingPathMessage);
    }
    auto reading = _io.readFile(localPath);
    QByteArray bytes = co_await awaitFuture(std::move(reading));
    if (bytes.isEmpty()) {
        throw ImageUploadError(kEmptyFileMessage);
    }
    // The upload must finish before the transaction starts. If reading or uploading throws, the
    // coroutine ends here and the root never points at an object that was not stored.
    auto uploading = _io.upload(std::string(SyncedImage::bucketOf(*kind)), objectPath, std::move(bytes));
    co_await awaitFuture(std::move(uploading));

    const SyncedImageColumns& c = SyncedImage::columnsOf(*kind);
    // The payload carries the version under the same name as the table's version column, so
    // renaming the column also changes the key read here.
    const std::int64_t version = versionOf(json::member(payload, std::string(c.version).c_str()));
    const SyncRoot root{*table, row.rootId};
    // The update and the dirty mark share one transaction and one time. Split apart, a failure
    // between them could leave the new object path on this device with no upsert queued to tell
    // the cloud.
    auto marked = _database->transaction([root, c, objectPath, version, now = _clock->now(),
                                          newId = _newId](db::DatabaseSession& session) {
        const std::string tableName(c.table);
        session.customStatement("UPDATE " + tableName + " SET " + std::string(c.objectPath) + " = ?, " +
                                    std::string(c.version) + " = ?, updated_at = ? WHERE id = ?",
                                {objectPath, version, time::toDatabaseSeconds(now), root.id}, {tableName});
        MutationWriter::markDirty(session, root, now, newId);
    });
    co_await awaitFuture(std::move(marked));
}

// Enqueues one root at a time and stops at the first failure. The coroutine keeps using the writer
// by reference after it first suspends, so the writer must live until the returned future
// finishes.
QFuture<void> SyncedImageSync::enqueueBackfill(MutationWriter& writer) {
    auto read = _database->run([](db::DatabaseSession& session) { return backfillCandidates(session); });
    const std::vector<BackfillCandidate> candidates = co_await awaitFuture(std::move(read));
    for (const BackfillCandidate& candidate : candidates) {
        // All three tests are needed: the file must be a pick, the root must not have a stored
        // object yet, and no upload row may exist. The last one keeps a repeated backfill from
        // queueing the same image twice.
        if (!SyncedImage::isUserPickedLocal(candidate.kind, candidate.localPath) ||
            SyncedImage::isStorageObjectPath(candidate.objectPath) || candidate.hasUpload) {
            continue;
        }
        const std::string workspaceId = text::trim(candidate.workspaceId);
        const std::string localPath = text::trim(candidate.localPath.value_or(""));
        if (workspaceId.empty() || localPath.empty()) {
            continue;  // a built-in field view belongs to no workspace
        }
        // A root at version 0 is queued as version 1. The root itself keeps its old version until
        // pushUpload writes the new one after the upload.
        const std::int64_t version = candidate.version + 1;
        OrderedJson payload;
        switch (candidate.kind) {
            case SyncedImageKind::playerPhoto:
                payload = SyncedImage::playerUploadPayload(localPath, version, candidate.id, candidate.teamId,
                                                           workspaceId);
                break;
            case SyncedImageKind::teamLogo:
                payload = SyncedImage::teamUploadPayload(localPath, version, candidate.id, workspaceId);
                break;
            case SyncedImageKind::fieldView:
                // This builder takes the version before the local path, the reverse of the other
                // two.
                payload = SyncedImage::fieldViewUploadPayload(version, localPath, candidate.id, workspaceId);
                break;
        }
        auto queued =
            writer.enqueueUpload(std::move(payload), SyncRoot{rootTableOf(candidate.kind), candidate.id});
        co_await awaitFuture(std::move(queued));
    }
}

// Passes on the future of the matching hydration without being a coroutine itself. A table without
// images gets a future that is already finished.
QFuture<void> SyncedImageSync::hydrateRow(SyncRootTable table, OrderedJson row) {
    switch (table) {
        case SyncRootTable::players:
            return hydratePlayer(std::move(row));
        case SyncRootTable::teams:
            return hydrateTeam(std::move(row));
        case SyncRootTable::fieldViews:
            return hydrateFieldView(std::move(row));
        default:
            return QtFuture::makeReadyFuture();
    }
}

QFuture<void> SyncedImageSync::hydrateTeam(OrderedJson row) {
    return hydrate(SyncedImageKind::teamLogo, std::move(row));
}

QFuture<void> SyncedImageSync::hydratePlayer(OrderedJson row) {
    return hydrate(SyncedImageKind::playerPhoto, std::move(row));
}

QFuture<void> SyncedImageSync::hydrateFieldView(OrderedJson row) {
    return hydrate(SyncedImageKind::fieldView, std::move(row));
}

QFuture<void> SyncedImageSync::hydrate(SyncedImageKind kind, OrderedJson rowParameter) {
    const OrderedJson row = rowParameter;
    const SyncedImageColumns c = SyncedImage::columnsOf(kind);
    const auto id = json::textMember(row, "id");
    if (!id) {
        co_return;
    }
    // Checked before anything is fetched, so a root with a waiting upload costs no download.
    auto queued = hasUpload(SyncRoot{rootTableOf(kind), *id});
    if (co_await awaitFuture(std::move(queued))) {
        co_return;  // a pick waits for its upload; the cloud's older image must not replace it
    }
    const auto cloudPath = json::textMember(row, std::string(c.objectPath).c_str());
    // Only photos and logos get the check for a standing pick; a field view goes straight on to
    // the cached copy. A root with no local row also goes on, and the update below then matches
    // nothing.
    if (kind != SyncedImageKind::fieldView) {
        auto read = _database->customSelect(
            "SELECT " + imageColumns(kind) + " FROM " + std::string(c.table) + " WHERE id = ?", {*id});
        const auto local = co_await awaitFuture(std::move(read));
        if (!local.empty() && keepUserPickedLocal(local.front().optionalText(c.objectPath), cloudPath, kind,
                                                  local.front().optionalText(c.localFile))) {
            co_return;
        }
    }
    auto caching = cacheRemote(cloudPath);
    const auto cached = co_await awaitFuture(std::move(caching));
    // Nothing cached means the column keeps its value, so an offline pass does not blank an image
    // that was shown before.
    if (!cached) {
        co_return;
    }
    // Writes the local file column alone, with no new update time and no dirty mark, since a cache
    // path has meaning only on this device and need not be sent to the cloud.
    auto written = _database->customStatement(
        "UPDATE " + std::string(c.table) + " SET " + std::string(c.localFile) + " = ? WHERE id = ?",
        {*cached, *id}, {std::string(c.table)});
    co_await awaitFuture(std::move(written));
}

QFuture<bool> SyncedImageSync::hasUpload(SyncRoot root) {
    auto rows = _database->customSelect(
        "SELECT 1 FROM sync_outbox WHERE root_table = ? AND root_id = ? AND kind = 'upload'",
        {std::string(wireName(root.table)), root.id});
    co_return !(co_await awaitFuture(std::move(rows))).empty();
}

// A URL goes to the store's own fetch. A storage path is looked up in the cache first and
// downloaded on a miss. Each future is awaited inside the try block, so a failed lookup, download
// or write ends as nothing instead of failing the hydration.
QFuture<std::optional<std::string>> SyncedImageSync::cacheRemote(std::optional<std::string> pathParameter) {
    const std::string path = text::trim(pathParameter.value_or(""));
    try {
        if (SyncedImage::isRemoteUrl(path)) {
            auto ensured = _store->ensureCached(path);
            co_return co_await awaitFuture(std::move(ensured));
        }
        if (!SyncedImage::isStorageObjectPath(path)) {
            co_return std::nullopt;
        }
        auto finding = _store->cachedFile(path);
        if (auto cached = co_await awaitFuture(std::move(finding))) {
            co_return cached;
        }
        auto downloading = _io.download(SyncedImage::bucketForPath(path), path);
        const QByteArray bytes = co_await awaitFuture(std::move(downloading));
        // An empty download is not written, so it cannot become a cached copy that later lookups
        // would return.
        if (bytes.isEmpty()) {
            co_return std::nullopt;
        }
        auto writing = _store->writeCached(path, bytes);
        co_return co_await awaitFuture(std::move(writing));
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace corvane
