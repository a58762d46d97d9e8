#include "core/sync/sync_engine_rows.h"

#include <algorithm>

#include "core/database/tables/all_tables.h"
#include "core/json/json_read.h"
#include "core/sync/aggregate_store.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/sync_error_classifier.h"
#include "core/sync_codec/aggregate_json.h"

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

void throwIfFailed(const ExplodeResult& result, const SyncRoot& root) {
    if (!result.ok()) {
        throw RemoteRowError("The cloud row of " + root.toString() + " cannot be read: " + result.error());
    }
}

}  // namespace

std::optional<RootMeta> readRootMeta(db::DatabaseSession& session, SyncRootTable table,
                                     const std::string& id) {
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
    return read ? std::chrono::floor<std::chrono::seconds>(*read) : Timestamp{};
}

void adoptRemoteVersion(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                        const OrderedJson& row) {
    const auto version = AggregateJson::readInt(json::member(row, "version"));
    if (!version) {
        return;
    }
    const std::string name = tableName(table);
    session.customStatement("UPDATE " + name + " SET version = ? WHERE id = ?", {*version, id}, {name});
}

void deleteOutbox(db::DatabaseSession& session, const std::string& table, const std::string& id,
                  const std::string& kind) {
    using db::SyncOutboxTable;
    session.deleteWhere<SyncOutboxTable>(SyncOutboxTable::rootTable.equals(table) &&
                                         SyncOutboxTable::rootId.equals(id) &&
                                         SyncOutboxTable::kind.equals(kind));
}

bool hasPendingFork(db::DatabaseSession& session, const std::string& tacticId) {
    const auto rows = session.customSelect(
        "SELECT name FROM tactics WHERE cloned_from_tactic_id = ? AND is_dirty = 1 AND deleted_at IS NULL",
        {tacticId});
    for (const db::ResultRow& row : rows) {
        if (SyncConflictPolicy::isCopyName(row.text("name"))) {
            return true;
        }
    }
    return false;
}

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

void forkLocal(db::DatabaseSession& session, SyncRootTable table, const std::string& id, Timestamp now,
               const std::function<std::string()>& newId) {
    if (table == SyncRootTable::tactics) {
        using db::TacticsTable;
        const auto row = session.selectOptional(db::Query<TacticsTable>().where(TacticsTable::id.equals(id)));
        if (!row || row->deletedAt) {
            return;
        }
        const OrderedJson board = TacticBoardCodec::remapIds(TacticBoardCodec::serialize(session, id), newId);
        const std::string copyId = newId();
        session.insert(
            row->toCompanion(false).copyWith(copyId, SyncConflictPolicy::copyName(row->name), id, now, now));
        throwIfFailed(TacticBoardCodec::explode(session, copyId, &board, now), {table, copyId});
        MutationWriter::markDirty(session, SyncRoot{table, copyId}, now, newId);
        return;
    }
    if (table == SyncRootTable::matchTactics) {
        using db::MatchTacticsTable;
        const auto row =
            session.selectOptional(db::Query<MatchTacticsTable>().where(MatchTacticsTable::id.equals(id)));
        if (!row || row->deletedAt) {
            return;
        }
        const OrderedJson lineup =
            MatchLineupCodec::remapIds(MatchLineupCodec::serialize(session, id), newId);
        const std::string copyId = newId();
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
    }
}

void applyRemote(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                 const OrderedJson& row, ApplyContext& context) {
    const ExplodeResult applied = RootApplier::apply(session, table, row);
    throwIfFailed(applied, {table, id});
    context.diagnostics.insert(context.diagnostics.end(), applied.value().begin(), applied.value().end());
    context.applied.emplace_back(table, row);
    deleteOutbox(session, tableName(table), id, "upsert");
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
    if (!meta || !version || *version == meta->version || !newId) {
        return;
    }
    session.customStatement(
        "UPDATE sync_outbox SET op_id = ? WHERE root_table = ? AND root_id = ? AND kind = 'upsert'",
        {newId(), tableName(table), id}, {"sync_outbox"});
}

bool reconcileRemoteRow(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                        const std::optional<RootMeta>& meta, const OrderedJson& row, ApplyContext& context,
                        bool allowFork) {
    const OrderedJson* deleted = json::member(row, "deleted_at");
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
            forkLocal(session, table, id, context.now, context.newId);
            [[fallthrough]];
        case SyncConflictAction::applyRemote:
            applyRemote(session, table, id, row, context);
            return true;
    }
    return false;
}

namespace {

/// The entries of one board section by id, each with the ids nested in it (a frame's poses);
/// an entry without an id is keyed by its place.
struct BoardEntry {
    const nlohmann::json* value = nullptr;
    std::vector<std::string> nested;
};

std::map<std::string, BoardEntry> boardEntries(const nlohmann::json& section) {
    std::map<std::string, BoardEntry> out;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const nlohmann::json& entry = section[i];
        const auto id = entry.is_object() ? entry.find("id") : entry.end();
        BoardEntry found{&entry, {}};
        if (entry.is_object()) {
            for (const auto& [key, value] : entry.items()) {
                if (!value.is_array()) {
                    continue;
                }
                for (const nlohmann::json& child : value) {
                    if (child.is_object() && child.contains("id") && child["id"].is_string()) {
                        found.nested.push_back(child["id"].get<std::string>());
                    }
                }
            }
        }
        const bool named = entry.is_object() && id != entry.end() && id->is_string();
        out.emplace(named ? id->get<std::string>() : "#" + std::to_string(i), std::move(found));
    }
    return out;
}

bool anyTouched(const BoardEntry* entry, const std::set<std::string>& touched) {
    return entry != nullptr && std::any_of(entry->nested.begin(), entry->nested.end(),
                                           [&](const std::string& id) { return touched.count(id) != 0; });
}

void compareBoards(const nlohmann::json& mine, const nlohmann::json& theirs, const std::set<std::string>& touched,
                   LiveDivergence& out) {
    std::set<std::string> keys;
    for (const auto& [key, value] : mine.items()) {
        keys.insert(key);
    }
    for (const auto& [key, value] : theirs.items()) {
        keys.insert(key);
    }
    static const nlohmann::json kNone = nlohmann::json::array();
    for (const std::string& key : keys) {
        const nlohmann::json& a = mine.contains(key) ? mine[key] : kNone;
        const nlohmann::json& b = theirs.contains(key) ? theirs[key] : kNone;
        if (a == b) {
            continue;
        }
        if (!a.is_array() || !b.is_array()) {
            out.outside = true;
            continue;
        }
        const auto left = boardEntries(a);
        const auto right = boardEntries(b);
        std::set<std::string> ids;
        for (const auto& [id, entry] : left) {
            ids.insert(id);
        }
        for (const auto& [id, entry] : right) {
            ids.insert(id);
        }
        for (const std::string& id : ids) {
            const auto l = left.find(id);
            const auto r = right.find(id);
            const BoardEntry* le = l != left.end() ? &l->second : nullptr;
            const BoardEntry* re = r != right.end() ? &r->second : nullptr;
            if (le != nullptr && re != nullptr && *le->value == *re->value) {
                continue;
            }
            // A frame counts as touched when one of its poses was.
            const bool byTheSession = touched.count(id) != 0 || anyTouched(le, touched) || anyTouched(re, touched);
            (byTheSession ? out.session : out.outside) = true;
        }
    }
}

}  // namespace

LiveDivergence liveDivergence(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row,
                              const std::set<std::string>& touched) {
    LiveDivergence out;
    const auto local = RootSerializer::serialize(session, SyncRoot{SyncRootTable::tactics, tacticId});
    if (!local) {
        return out;
    }
    // Compared without key order; the keys the backend adds of its own play no part.
    const nlohmann::json mine = nlohmann::json::parse(local->row.dump());
    const nlohmann::json theirs = nlohmann::json::parse(row.dump());
    for (const auto& [key, value] : mine.items()) {
        if (key == "version" || key == "updated_at") {
            continue;
        }
        const auto found = theirs.find(key);
        if (key == "board" && found != theirs.end() && value.is_object() && found->is_object()) {
            compareBoards(value, *found, touched, out);
        } else if (found == theirs.end() || *found != value) {
            out.outside = true;
        }
    }
    return out;
}

bool takeLiveTacticRow(db::DatabaseSession& session, const std::string& tacticId, const RootMeta& meta,
                       const OrderedJson& row, ApplyContext& context) {
    const auto touched = context.sessionTouched.find(tacticId);
    const LiveDivergence divergence = liveDivergence(
        session, tacticId, row, touched != context.sessionTouched.end() ? touched->second : std::set<std::string>{});
    // A row of the version this device holds brings nothing from outside: what differs is its own
    // work since (the row of its own push, stamped by the backend after the coach went on editing).
    const bool known = AggregateJson::readInt(json::member(row, "version")) == meta.version;
    // Not newer than the last local change: the local board is kept over it as a dirty copy would be.
    if (divergence.outside && !known && remoteUpdatedAt(row) > meta.updatedAt) {
        return false;
    }
    adoptRemoteVersionAsNewOperation(session, SyncRootTable::tactics, tacticId, meta, row, context.newId);
    if (divergence.session && !meta.isDirty) {
        // A peer's ops leave the board clean; the backend lacks some of them (a push crossed them).
        MutationWriter::markDirty(session, SyncRoot{SyncRootTable::tactics, tacticId}, context.now, context.newId);
    }
    return true;
}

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
    if (meta && table == SyncRootTable::tactics && context.liveTacticIds.count(id) != 0) {
        context.skippedLiveTacticIds.push_back(id);
        if (!takeLiveTacticRow(session, id, *meta, row, context)) {
            context.heldLiveRows.emplace_back(id, row);
        }
        return false;
    }
    const std::int64_t version = AggregateJson::readInt(json::member(row, "version")).value_or(0);
    if (!meta || version != meta->version) {
        return reconcileRemoteRow(session, table, id, meta, row, context, true);
    }
    return false;
}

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
        if (!table || row == nullptr || !row->is_object()) {
            continue;
        }
        if (applyRemoteRow(session, *table, *row, context)) {
            written.emplace_back(*table, *row);
        }
    }
    return written;
}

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

void recordFailure(db::DatabaseSession& session, const db::SyncOutboxData& row,
                   const std::optional<std::string>& opId, const SyncFailure& failure, Timestamp now) {
    const int attempt = static_cast<int>(row.attemptCount) + 1;
    const Timestamp due = failure.transient() ? now + SyncErrorClassifier::backoff(attempt) : now;
    session.customStatement(
        "UPDATE sync_outbox SET status = ?, attempt_count = ?, last_error = ?, last_error_code = ?, "
        "next_attempt_at = ?, updated_at = ? WHERE root_table = ? AND root_id = ? AND kind = ? AND op_id IS "
        "?",
        {std::string(failure.transient() ? "pending" : "rejected"), std::int64_t{attempt}, failure.message,
         optionalText(failure.code), seconds(due), seconds(now), row.rootTable, row.rootId, row.kind,
         optionalText(opId)},
        {"sync_outbox"});
}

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

int pushPriority(const std::string& rootTable) {
    const auto table = syncRootTableFromWireName(rootTable);
    return table ? static_cast<int>(*table) : 99;
}

}  // namespace corvane::sync_rows
