/*
 * Decides what becomes of a pulled cloud row: written over the local one, merged with it, set
 * aside for local work, or applied after the local version is copied. applyPageRows feeds each
 * usable element to applyRemoteRow, which sends known tactics to mergeTacticRow and other changed
 * rows to reconcileRemoteRow; both write through RootApplier and collect copies, diagnostics and
 * applied rows in the shared ApplyContext. Versions, dirty flags, outbox rows and the agreed row
 * must change together, yet nothing here opens a transaction, so callers have to run these
 * functions inside one. The remaining functions find tactics that may not be written and update
 * outbox rows after failures or for another try.
 */
#include "core/sync/sync_engine_rows.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/database/tables/all_tables.h"
#include "core/json/json_read.h"
#include "core/sync/agreed_rows.h"
#include "core/sync/aggregate_store.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/sync_error_classifier.h"
#include "core/database/setting_keys.h"
#include "core/sync_codec/aggregate_json.h"
#include "core/sync_codec/tactic_board_merge.h"

namespace corvane::sync_rows {

namespace {

std::string tableName(SyncRootTable table) {
    return std::string(wireName(table));
}

db::SqlValue optionalText(const std::optional<std::string>& text) {
    return text ? db::SqlValue(*text) : db::SqlValue();
}

db::SqlValue seconds(Timestamp instant) {
    return db::SqlValue(time::toDatabaseSeconds(instant));
}

// Turns a failed explode or apply into a RemoteRowError that names the root, so the steps after
// it, such as clearing the outbox, do not run.
void throwIfFailed(const ExplodeResult& result, const SyncRoot& root) {
    if (!result.ok()) {
        throw RemoteRowError("The cloud row of " + root.toString() + " cannot be read: " + result.error());
    }
}

}  // namespace

// None means that the device has no such row, which callers treat differently from a row marked
// deleted. A null version reads as 0 and a null dirty flag as clean.
std::optional<RootMeta> readRootMeta(db::DatabaseSession& session, SyncRootTable table,
                                     const std::string& id) {
    // The table name is joined into the text because SQL cannot bind identifiers; it comes from
    // the enum's wire name, never from pulled data, while the id is bound.
    const auto rows = session.customSelect(
        "SELECT version, updated_at, deleted_at, is_dirty FROM " + tableName(table) + " WHERE id = ?", {id});
    if (rows.empty()) {
        return std::nullopt;
    }
    const db::ResultRow& row = rows.front();
    return RootMeta{row.optionalInteger("version").value_or(0), row.timestamp("updated_at"),
                    row.optionalTimestamp("deleted_at"), row.optionalBoolean("is_dirty").value_or(false)};
}

Timestamp remoteUpdatedAt(const OrderedJson& row) {
    const auto read = AggregateJson::readTime(json::member(row, "updated_at"));
    // Cut down to whole seconds, the unit in which this file writes times to the database:
    // 12:00:05.900 becomes 12:00:05, so a fraction alone cannot make the cloud's row look newer. A
    // missing or unreadable time becomes the default Timestamp.
    return read ? std::chrono::floor<std::chrono::seconds>(*read) : Timestamp{};
}

// Moves only the version number and leaves content and dirty flag alone, so a kept local change is
// pushed on top of the cloud's version. A row without a readable version changes nothing.
void adoptRemoteVersion(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                        const OrderedJson& row) {
    const auto version = AggregateJson::readInt(json::member(row, "version"));
    if (!version) {
        return;
    }
    const std::string name = tableName(table);
    session.customStatement("UPDATE " + name + " SET version = ? WHERE id = ?", {*version, id}, {name});
}

// Rows of other kinds for the same root stay queued: dropping an "upsert" does not cancel an
// "upload".
void deleteOutbox(db::DatabaseSession& session, const std::string& table, const std::string& id,
                  const std::string& kind) {
    using db::SyncOutboxTable;
    session.deleteWhere<SyncOutboxTable>(SyncOutboxTable::rootTable.equals(table) &&
                                         SyncOutboxTable::rootId.equals(id) &&
                                         SyncOutboxTable::kind.equals(kind));
}

// Looks for a conflict copy of this tactic that is still dirty and not deleted. Once that copy is
// clean it no longer counts, and a later conflict may make another.
bool hasPendingFork(db::DatabaseSession& session, const std::string& tacticId) {
    const auto rows = session.customSelect(
        "SELECT name FROM tactics WHERE cloned_from_tactic_id = ? AND is_dirty = 1 AND deleted_at IS NULL",
        {tacticId});
    for (const db::ResultRow& row : rows) {
        // A tactic can be cloned from this one without being a conflict copy, so the name decides
        // as well.
        if (SyncConflictPolicy::isCopyName(row.text("name"))) {
            return true;
        }
    }
    return false;
}

// Turns a fork into keepLocal for a tactic that is live, open or already has a pending copy.
// Otherwise each pull that met the same conflict could add one more copy, or replace a board while
// it is in use. Other tables and other actions pass through unchanged.
SyncConflictAction withoutRepeatedFork(db::DatabaseSession& session, SyncRootTable table,
                                       const std::string& id, SyncConflictAction action, bool live,
                                       bool open) {
    if (action != SyncConflictAction::forkLocalThenApplyRemote) {
        return action;
    }
    if (table == SyncRootTable::tactics && (live || open || hasPendingFork(session, id))) {
        return SyncConflictAction::keepLocal;
    }
    return action;
}

// Copies the local root under new ids and queues the copy for pushing; the original is left as it
// is. Returns none when the row is missing or deleted, and for tables other than tactics and match
// tactics. It reads the board from the database, so it must run before the cloud's row is applied.
std::optional<ForkCopy> forkLocal(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                                  Timestamp now, const std::function<std::string()>& newId) {
    if (table == SyncRootTable::tactics) {
        using db::TacticsTable;
        const auto row = session.selectOptional(db::Query<TacticsTable>().where(TacticsTable::id.equals(id)));
        if (!row || row->deletedAt) {
            return std::nullopt;
        }
        // The copy's parts need ids of their own, because the original's parts remain in the same
        // database under the old ones.
        const OrderedJson board = TacticBoardCodec::remapIds(TacticBoardCodec::serialize(session, id), newId);
        const std::string copyId = newId();
        const std::string copyName = SyncConflictPolicy::copyName(row->name);
        session.insert(row->toCompanion(false).copyWith(copyId, copyName, id, now, now));
        // The copy's row has to exist before its board is written under it. A failure here throws
        // with that row already inserted, so the caller's transaction must undo it.
        throwIfFailed(TacticBoardCodec::explode(session, copyId, &board, now), {table, copyId});
        MutationWriter::markDirty(session, SyncRoot{table, copyId}, now, newId);
        return ForkCopy{id, copyId, copyName};
    }
    if (table == SyncRootTable::matchTactics) {
        using db::MatchTacticsTable;
        const auto row =
            session.selectOptional(db::Query<MatchTacticsTable>().where(MatchTacticsTable::id.equals(id)));
        if (!row || row->deletedAt) {
            return std::nullopt;
        }
        const OrderedJson lineup =
            MatchLineupCodec::remapIds(MatchLineupCodec::serialize(session, id), newId);
        const std::string copyId = newId();
        // The copy starts at version 1 whatever the original's version was, since the cloud has
        // not seen this id yet.
        session.insert(row->toCompanion(false).copyWith(db::MatchTacticsCompanion{
            .id = copyId,
            .name = SyncConflictPolicy::copyName(row->name),
            .version = std::int64_t{1},
            .createdAt = now,
            .updatedAt = now,
            .isDirty = true,
        }));
        throwIfFailed(MatchLineupCodec::explode(session, copyId, &lineup, now), {table, copyId});
        MutationWriter::markDirty(session, SyncRoot{table, copyId}, now, newId);
        return ForkCopy{id, copyId, SyncConflictPolicy::copyName(row->name)};
    }
    return std::nullopt;
}

// Replaces the local root with the cloud's row without asking about local changes; callers decide
// that first. The queued upsert is dropped only after the write succeeded, so a row that cannot be
// read throws and leaves the pending change queued. For tactics the row also becomes the agreed
// one, the base of the next merge.
void applyRemote(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                 const OrderedJson& row, ApplyContext& context) {
    const ExplodeResult applied = RootApplier::apply(session, table, row);
    throwIfFailed(applied, {table, id});
    context.diagnostics.insert(context.diagnostics.end(), applied.value().begin(), applied.value().end());
    context.applied.emplace_back(table, row);
    deleteOutbox(session, tableName(table), id, "upsert");
    if (table == SyncRootTable::tactics) {
        keepAgreedRow(session, id, row);
    }
}

/// The cloud's version adopted as the base of a local change that is kept. From then on the queued
/// change is another operation: the backend answers an operation id it has seen with that first
/// outcome, so a row whose earlier push went through unanswered would otherwise be "applied" at the
/// old version, marked clean and never sent on the new base.
void adoptRemoteVersionAsNewOperation(db::DatabaseSession& session, SyncRootTable table,
                                      const std::string& id, const std::optional<RootMeta>& meta,
                                      const OrderedJson& row, const std::function<std::string()>& newId) {
    adoptRemoteVersion(session, table, id, row);
    const auto version = AggregateJson::readInt(json::member(row, "version"));
    // Here meta still holds the version read before the update above. With local version 4 and
    // cloud version 6 the queued upsert gets a new operation id; with 4 on both sides it keeps the
    // old one, so that a repeated push is still recognised as the same operation.
    if (!meta || !version || *version == meta->version || !newId) {
        return;
    }
    session.customStatement(
        "UPDATE sync_outbox SET op_id = ? WHERE root_table = ? AND root_id = ? AND kind = 'upsert'",
        {newId(), tableName(table), id}, {"sync_outbox"});
}

// Settles a whole row by the conflict policy, without merging parts. True means that the cloud's
// row was written, false that the local one stayed. With allowFork false, a conflict that would
// make a copy keeps the local row instead.
bool reconcileRemoteRow(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                        const std::optional<RootMeta>& meta, const OrderedJson& row, ApplyContext& context,
                        bool allowFork) {
    const OrderedJson* deleted = json::member(row, "deleted_at");
    // Without a local row the facts read as clean, not deleted and without a time.
    const SyncConflictFacts facts{
        .localDirty = meta && meta->isDirty,
        .localDeleted = meta && meta->deletedAt.has_value(),
        .localUpdatedAt = meta ? std::optional<Timestamp>(meta->updatedAt) : std::nullopt,
        .remoteDeleted = deleted != nullptr && !deleted->is_null(),
        .remoteUpdatedAt = remoteUpdatedAt(row),
        .table = tableName(table),
    };
    SyncConflictAction action = SyncConflictPolicy::decide(facts);
    if (!allowFork && action == SyncConflictAction::forkLocalThenApplyRemote) {
        action = SyncConflictAction::keepLocal;
    } else {
        action = withoutRepeatedFork(session, table, id, action, context.liveTacticIds.count(id) != 0,
                                     context.openTacticIds.count(id) != 0);
    }
    switch (action) {
        case SyncConflictAction::keepLocal:
            adoptRemoteVersionAsNewOperation(session, table, id, meta, row, context.newId);
            return false;
        case SyncConflictAction::forkLocalThenApplyRemote:
            // The copy is taken first because applyRemote overwrites the content it is made from.
            // If forkLocal returns none, the cloud's row is applied all the same.
            if (auto copy = forkLocal(session, table, id, context.now, context.newId)) {
                context.forks.push_back(std::move(*copy));
            }
            [[fallthrough]];
        case SyncConflictAction::applyRemote:
            applyRemote(session, table, id, row, context);
            return true;
    }
    return false;
}

// Answers from the most general rule to the weakest: frozen writes refuse everything, then the
// user's active membership decides, then the stored role if this is the active workspace. When
// nothing is known the answer is yes. A member with role "viewer" is refused even if the stored
// role says otherwise, as the membership is read first.
bool mayWrite(db::DatabaseSession& session, const std::string& workspaceId, const std::optional<std::string>& userId) {
    if (AppDatabase::setting(session, setting_keys::kWritesFrozen) == std::optional<std::string>("true")) {
        return false;
    }
    if (userId) {
        const auto rows = session.customSelect(
            "SELECT role FROM workspace_members WHERE workspace_id = ? AND user_id = ? AND status = 'active'",
            {workspaceId, *userId});
        if (!rows.empty()) {
            return rows.front().text("role") != "viewer";
        }
    }
    if (AppDatabase::setting(session, setting_keys::kActiveWorkspaceId) == std::optional<std::string>(workspaceId)) {
        return AppDatabase::setting(session, setting_keys::kActiveWorkspaceRole) != std::optional<std::string>("viewer");
    }
    return true;
}

std::optional<OrderedJson> agreedRow(db::DatabaseSession& session, const std::string& tacticId) {
    return AgreedRows::read(session, tacticId);
}

void keepAgreedRow(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row) {
    AgreedRows::keepPulled(session, tacticId, row);
}

// Three-way merge of a tactic: the agreed row is the base, the local board and the cloud's row are
// the two sides. If either side is deleted, or the local root cannot be serialised, there is
// nothing to merge and the whole-row policy decides. Returns true only when the local board was
// written.
bool mergeTacticRow(db::DatabaseSession& session, const std::string& tacticId, const RootMeta& meta,
                    const OrderedJson& row, ApplyContext& context, bool allowFork) {
    const SyncRoot root{SyncRootTable::tactics, tacticId};
    const OrderedJson* deleted = json::member(row, "deleted_at");
    const bool remoteDeleted = deleted != nullptr && !deleted->is_null();
    const auto local = remoteDeleted || meta.deletedAt ? std::nullopt : RootSerializer::serialize(session, root);
    if (!local) {
        return reconcileRemoteRow(session, SyncRootTable::tactics, tacticId, meta, row, context, allowFork);
    }
    if (!mayWrite(session, local->workspaceId, context.userId)) {
        // Nothing of this device goes out: its board follows the cloud's.
        applyRemote(session, SyncRootTable::tactics, tacticId, row, context);
        return true;
    }
    // The cloud's row as this device's codec writes it, as the agreed row and the local row are: a
    // default or a real another writer spelled otherwise is no change of the cloud's.
    const OrderedJson remote = AgreedRows::canonicalRow(row);
    auto agreed = agreedRow(session, tacticId);
    std::set<std::string> sentLater;
    if (agreed) {
        AgreedRows::seeSent(session, tacticId, *agreed, remote);
        AgreedRows::seeLagging(session, tacticId, *agreed, local->row, remote);
        sentLater = AgreedRows::sentStanding(session, tacticId, *agreed, local->row, remote);
    }
    // Without an agreed row a clean board has nothing of its own; a dirty one keeps both sides.
    const OrderedJson* base = agreed ? &*agreed : meta.isDirty ? nullptr : &local->row;
    // Who wins a deletion conflict depends on whether a copy can be made: if so the cloud's side
    // wins and the copy keeps the local board; if not, the local side wins, as its work would
    // otherwise have no other place.
    const bool forkAllowed = allowFork && !hasPendingFork(session, tacticId);
    const TacticMergeResult merged = TacticBoardMerge::merge(
        base, local->row, remote, forkAllowed ? MergeDeletionRule::remoteSide : MergeDeletionRule::localSide,
        sentLater);
    // Must come before the apply below, since forkLocal reads the stored board, which is still the
    // local one here.
    if (forkAllowed && !merged.deletionConflicts.empty()) {
        if (auto copy = forkLocal(session, SyncRootTable::tactics, tacticId, context.now, context.newId)) {
            context.forks.push_back(std::move(*copy));
        }
    }
    if (agreed) {
        AgreedRows::forgetReplaced(session, tacticId, local->row, merged.row);
    }
    bool written = false;
    if (merged.sameAsLocal) {
        adoptRemoteVersion(session, SyncRootTable::tactics, tacticId, remote);
    } else {
        // The unsaved-draft flag is read before the apply and set again after it, so that merging
        // in cloud changes does not lose the mark of an unsaved draft.
        const auto draft = session.customSelect("SELECT has_unsaved_draft FROM tactics WHERE id = ?", {tacticId});
        const ExplodeResult applied = RootApplier::apply(session, SyncRootTable::tactics, merged.row);
        throwIfFailed(applied, root);
        context.diagnostics.insert(context.diagnostics.end(), applied.value().begin(), applied.value().end());
        context.applied.emplace_back(SyncRootTable::tactics, merged.row);
        if (!draft.empty() && draft.front().optionalBoolean("has_unsaved_draft").value_or(false)) {
            session.customStatement("UPDATE tactics SET has_unsaved_draft = 1 WHERE id = ?", {tacticId}, {"tactics"});
        }
        written = true;
    }
    // When the result equals the cloud's row nothing is left to send, so the flag and the queued
    // upsert go together. Otherwise the board is marked dirty, even if it was clean before the
    // merge.
    if (merged.sameAsRemote) {
        session.customStatement("UPDATE tactics SET is_dirty = 0 WHERE id = ?", {tacticId}, {"tactics"});
        deleteOutbox(session, "tactics", tacticId, "upsert");
    } else {
        // Pushed on the cloud's version, under a new operation: the backend answers an id it has
        // seen with its first outcome.
        MutationWriter::markDirty(session, root, context.now, context.newId);
    }
    // The cloud's row is kept, not the merged one: local changes still waiting to be pushed must
    // show up as differences from the base in the next merge.
    keepAgreedRow(session, tacticId, remote);
    return written;
}

// Either sign of a change is enough, the dirty flag or a queued upsert, so a tactic whose two
// marks disagree is found too.
std::vector<std::string> unwritableChangedTactics(db::DatabaseSession& session,
                                                  const std::optional<std::string>& userId) {
    const auto rows = session.customSelect(
        "SELECT id, workspace_id FROM tactics t WHERE t.is_dirty = 1 OR EXISTS (SELECT 1 FROM sync_outbox o "
        "WHERE o.root_table = 'tactics' AND o.root_id = t.id AND o.kind = 'upsert')");
    std::vector<std::string> ids;
    // The answer is remembered per workspace: fifty changed tactics in one workspace cost one
    // mayWrite call.
    std::map<std::string, bool> writable;
    for (const db::ResultRow& row : rows) {
        const std::string workspaceId = row.optionalText("workspace_id").value_or("");
        auto known = writable.find(workspaceId);
        if (known == writable.end()) {
            known = writable.emplace(workspaceId, mayWrite(session, workspaceId, userId)).first;
        }
        if (!known->second) {
            ids.push_back(row.text("id"));
        }
    }
    return ids;
}

// Checks the right to write again, because it may have changed since the tactic was listed. False,
// with nothing touched, when the tactic is gone or may now be written; its pending change then
// stays queued.
bool takeCloudRowOfUnwritable(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row,
                              ApplyContext& context) {
    const auto workspace = session.customSelect("SELECT workspace_id FROM tactics WHERE id = ?", {tacticId});
    if (workspace.empty() ||
        mayWrite(session, workspace.front().optionalText("workspace_id").value_or(""), context.userId)) {
        return false;
    }
    applyRemote(session, SyncRootTable::tactics, tacticId, row, context);
    session.customStatement("UPDATE tactics SET is_dirty = 0 WHERE id = ?", {tacticId}, {"tactics"});
    return true;
}

// Entry for one pulled row; true when it changed local content. A missing or null id skips the
// row, while an id of another type throws and so stops the whole page.
bool applyRemoteRow(db::DatabaseSession& session, SyncRootTable table, const OrderedJson& row,
                    ApplyContext& context) {
    const OrderedJson* idValue = json::member(row, "id");
    if (idValue == nullptr || idValue->is_null()) {
        return false;
    }
    if (!idValue->is_string()) {
        throw AggregateTypeError("A pulled " + tableName(table) + " row has an id that is not a text");
    }
    const std::string id = idValue->get<std::string>();
    const auto meta = readRootMeta(session, table, id);
    const std::int64_t version = AggregateJson::readInt(json::member(row, "version")).value_or(0);
    // Equal versions mean there is nothing new from the cloud, so a dirty row at version 7 that
    // meets a pulled 7 keeps its change for the push. The test is for equality, not order: a
    // pulled 6 goes on to be reconciled. A pulled row without a version counts as 0.
    if (meta && version == meta->version) {
        return false;
    }
    if (meta && table == SyncRootTable::tactics) {
        return mergeTacticRow(session, id, *meta, row, context, true);
    }
    return reconcileRemoteRow(session, table, id, meta, row, context, true);
}

// Applies the elements in page order and returns the pulled rows that led to a local write. For a
// merged tactic this is the cloud's row, whereas context.applied holds the merged one.
std::vector<std::pair<SyncRootTable, OrderedJson>> applyPageRows(db::DatabaseSession& session,
                                                                 const OrderedJson& rows,
                                                                 ApplyContext& context) {
    std::vector<std::pair<SyncRootTable, OrderedJson>> written;
    if (!rows.is_array()) {
        return written;
    }
    for (const OrderedJson& element : rows) {
        if (!element.is_object()) {
            continue;
        }
        const OrderedJson* tableValue = json::member(element, "table");
        if (tableValue == nullptr || tableValue->is_null()) {
            continue;
        }
        if (!tableValue->is_string()) {
            throw AggregateTypeError("A pulled element names its table with a value that is not a text");
        }
        const auto table = syncRootTableFromWireName(tableValue->get<std::string>());
        const OrderedJson* row = json::member(element, "row");
        // Unknown table names and elements without a row object are passed over, so one such
        // element does not hold up the rest of the page.
        if (!table || row == nullptr || !row->is_object()) {
            continue;
        }
        if (applyRemoteRow(session, *table, *row, context)) {
            written.emplace_back(*table, *row);
        }
    }
    return written;
}

// Collects the tactic ids of a page without touching the database, so they can be had before any
// row is applied. Duplicates are kept.
std::vector<std::string> tacticIdsOfPage(const OrderedJson& rows) {
    std::vector<std::string> ids;
    if (!rows.is_array()) {
        return ids;
    }
    for (const OrderedJson& element : rows) {
        if (!element.is_object() ||
            json::textMember(element, "table") != std::optional<std::string>("tactics")) {
            continue;
        }
        const OrderedJson* row = json::member(element, "row");
        if (row != nullptr && row->is_object()) {
            if (auto id = json::textMember(*row, "id")) {
                ids.push_back(std::move(*id));
            }
        }
    }
    return ids;
}

// Books a failed push on its outbox row. A transient failure stays "pending" and waits for the
// backoff: with an attempt count of 2 this is attempt 3, due at now plus backoff(3). Any other
// failure becomes "rejected".
void recordFailure(db::DatabaseSession& session, const db::SyncOutboxData& row,
                   const std::optional<std::string>& opId, const SyncFailure& failure, Timestamp now) {
    const int attempt = static_cast<int>(row.attemptCount) + 1;
    const Timestamp due = failure.transient() ? now + SyncErrorClassifier::backoff(attempt) : now;
    // The operation id is part of the match, so a change queued again under a new id while the
    // push was running is not marked with the old one's failure. IS rather than = lets a null id
    // match a null.
    session.customStatement(
        "UPDATE sync_outbox SET status = ?, attempt_count = ?, last_error = ?, last_error_code = ?, "
        "next_attempt_at = ?, updated_at = ? WHERE root_table = ? AND root_id = ? AND kind = ? AND op_id IS "
        "?",
        {std::string(failure.transient() ? "pending" : "rejected"), std::int64_t{attempt}, failure.message,
         optionalText(failure.code), seconds(due), seconds(now), row.rootTable, row.rootId, row.kind,
         optionalText(opId)},
        {"sync_outbox"});
}

// Makes an outbox row due now under a new operation id, whatever its status was. With clearErrors
// it starts afresh at 0 attempts; without it the attempt count and last error stay, so a further
// transient failure continues the backoff where it stood.
void requeueOutbox(db::DatabaseSession& session, const db::SyncOutboxData& row, Timestamp now,
                   const std::string& opId, bool clearErrors) {
    if (clearErrors) {
        session.customStatement(
            "UPDATE sync_outbox SET status = 'pending', op_id = ?, attempt_count = 0, next_attempt_at = ?, "
            "last_error = NULL, last_error_code = NULL, updated_at = ? WHERE root_table = ? AND root_id = ? "
            "AND "
            "kind = ?",
            {opId, seconds(now), seconds(now), row.rootTable, row.rootId, row.kind}, {"sync_outbox"});
        return;
    }
    session.customStatement(
        "UPDATE sync_outbox SET status = 'pending', op_id = ?, next_attempt_at = ?, updated_at = ? "
        "WHERE root_table = ? AND root_id = ? AND kind = ?",
        {opId, seconds(now), seconds(now), row.rootTable, row.rootId, row.kind}, {"sync_outbox"});
}

// The priority is the table's position in SyncRootTable, so reordering that enum changes it. A
// name the enum does not know gets 99.
int pushPriority(const std::string& rootTable) {
    const auto table = syncRootTableFromWireName(rootTable);
    return table ? static_cast<int>(*table) : 99;
}

}  // namespace corvane::sync_rows
