/*
 * Moves one synced root between its local tables and its cloud row, in both directions. Reading
 * selects the root by id, lets the row codec build the cloud object, with the children nested for
 * field views, tactics and match tactics, and packs it with the version and update time seen at
 * that moment. Writing decodes the cloud row first, upserts the root and then hands the aggregate
 * to its codec, which replaces the children. Root and children are written in separate steps,
 * which is why writing insists on an open transaction.
 */
#include "core/sync/root_serializer.h"

#include <stdexcept>

#include "core/database/tables/all_tables.h"
#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"
#include "core/sync_codec/root_row_codec.h"

namespace corvane {

namespace {

using namespace db;

// The query filters on the id alone, so a soft-deleted row is found like any other and an empty
// result means that no row has this id.
template <typename Table>
std::optional<typename Table::Row> rootRow(DatabaseSession& session, const std::string& id) {
    return session.selectOptional(Query<Table>().where(Table::id.equals(id)));
}

// Version and update time come from the very row the cloud object was built from, so a push result
// can later be compared with exactly what was sent.
template <typename Row>
SerializedRoot packed(const SyncRoot& root, const Row& row, std::string workspaceId, OrderedJson cloud) {
    return SerializedRoot{root, row.version, row.updatedAt, std::move(workspaceId), std::move(cloud)};
}

Timestamp currentTime() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

/// The aggregate handed to a codec: nothing for a deleted row.
const OrderedJson* liveAggregate(const OrderedJson& row, const char* key, bool deleted, bool objectOnly) {
    // A deleted row yields null whatever aggregate it still carries, and the codec then gets no
    // children to write.
    if (deleted) {
        return nullptr;
    }
    const OrderedJson* value = json::member(row, key);
    // With objectOnly a null, a list or a text under the key counts as absent. Without it,
    // whatever value is found goes on to the codec, which judges it.
    if (value == nullptr || (objectOnly && !value->is_object())) {
        return nullptr;
    }
    return value;
}

// Empty text stands for success, which is how withAggregate tells a readable aggregate from a
// failed one. The decoded value itself is dropped, as only the check matters here.
template <typename T>
std::string errorOf(const json::ReadResult<T>& decoded) {
    return decoded.ok() ? std::string() : decoded.error();
}

template <typename Companion>
ExplodeResult upsertRow(DatabaseSession& session, const json::ReadResult<Companion>& partial) {
    if (!partial) {
        return ExplodeResult::failure(partial.error());
    }
    session.upsert(partial.value());
    // The list is empty because these roots have no aggregate that could give diagnostics.
    return ExplodeResult::success({});
}

/// Upserts the row, then hands its aggregate (nothing for a deleted row) to the codec. The aggregate
/// is decoded once before anything is written, so an unreadable one writes nothing.
template <typename Companion, typename Readable, typename Explode>
ExplodeResult withAggregate(DatabaseSession& session, const json::ReadResult<Companion>& partial,
                            const OrderedJson& row, const char* key, bool objectOnly, Readable readable,
                            Explode explode) {
    if (!partial) {
        return ExplodeResult::failure(partial.error());
    }
    // The id is taken from the decoded row, not from the raw JSON, so the check and the explode
    // step both work with a value that has passed the row codec.
    const std::string& id = partial->id.value();
    const OrderedJson* aggregate =
        liveAggregate(row, key, partial->deletedAt.value().has_value(), objectOnly);
    // A null aggregate has nothing to check, but it still reaches explode below, where it stands
    // for a root without an aggregate.
    if (aggregate != nullptr) {
        if (std::string error = readable(id, *aggregate); !error.empty()) {
            return ExplodeResult::failure(std::move(error));
        }
    }
    // The root goes in before its children, which refer to it by id.
    session.upsert(partial.value());
    return explode(id, aggregate);
}

}  // namespace

std::optional<SerializedRoot> RootSerializer::serialize(DatabaseSession& session, const SyncRoot& root) {
    switch (root.table) {
        case SyncRootTable::teams:
            if (auto row = rootRow<TeamsTable>(session, root.id)) {
                return packed(root, *row, row->workspaceId, RootRowCodec::teamToCloud(*row));
            }
            return std::nullopt;
        case SyncRootTable::players:
            if (auto row = rootRow<PlayersTable>(session, root.id)) {
                return packed(root, *row, row->workspaceId, RootRowCodec::playerToCloud(*row));
            }
            return std::nullopt;
        case SyncRootTable::fieldViews: {
            auto row = rootRow<FieldViewsTable>(session, root.id);
            // The workspace of a field view is optional, unlike that of the other roots, so it is
            // tested here before it is dereferenced below.
            if (!row || !row->workspaceId) {
                return std::nullopt;
            }
            // Sorting by display order gives the nested list the order the points are shown in,
            // instead of whatever order the table returns.
            auto points =
                session.select(Query<FieldViewReferencePointsTable>()
                                   .where(FieldViewReferencePointsTable::fieldViewId.equals(root.id))
                                   .orderBy(FieldViewReferencePointsTable::displayOrder.asc()));
            return packed(root, *row, *row->workspaceId, RootRowCodec::fieldViewToCloud(*row, points));
        }
        case SyncRootTable::tactics:
            if (auto row = rootRow<TacticsTable>(session, root.id)) {
                return packed(
                    root, *row, row->workspaceId,
                    RootRowCodec::tacticToCloud(*row, TacticBoardCodec::serialize(session, root.id)));
            }
            return std::nullopt;
        case SyncRootTable::matches:
            if (auto row = rootRow<MatchesTable>(session, root.id)) {
                return packed(root, *row, row->workspaceId, RootRowCodec::matchToCloud(*row));
            }
            return std::nullopt;
        case SyncRootTable::matchTactics:
            if (auto row = rootRow<MatchTacticsTable>(session, root.id)) {
                return packed(
                    root, *row, row->workspaceId,
                    RootRowCodec::matchTacticToCloud(*row, MatchLineupCodec::serialize(session, root.id)));
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// The task owns its copy of the root, because it may run after the caller's variable is gone.
// Inside it the call picks the session overload above.
QFuture<std::optional<SerializedRoot>> RootSerializer::serialize(AppDatabase& database, SyncRoot root) {
    return database.run(
        [root = std::move(root)](DatabaseSession& session) { return serialize(session, root); });
}

ExplodeResult RootApplier::apply(DatabaseSession& session, SyncRootTable table, const OrderedJson& row) {
    // Misuse by the caller throws, while an unreadable row comes back as an error value. Without a
    // transaction, a failure while exploding would leave an updated root with its old children.
    if (!session.inTransaction()) {
        throw std::logic_error("A cloud row is applied only inside the caller's transaction");
    }
    // One time is taken for the row and its children, so that both are decoded with the same
    // moment.
    const Timestamp now = currentTime();
    switch (table) {
        case SyncRootTable::teams:
            return upsertRow(session, RootRowCodec::teamFromCloud(row, now));
        case SyncRootTable::players:
            return upsertRow(session, RootRowCodec::playerFromCloud(row, now));
        case SyncRootTable::matches:
            return upsertRow(session, RootRowCodec::matchFromCloud(row, now));
        case SyncRootTable::fieldViews:
            // Reference points are passed on in any JSON form, while a board or a lineup must be
            // an object. For example, a "board" holding a list is treated like a missing one, but
            // "reference_points" holding a text reaches the decoder.
            return withAggregate(
                session, RootRowCodec::fieldViewFromCloud(row, now), row, "reference_points", false,
                [&](const std::string& id, const OrderedJson& points) {
                    return errorOf(FieldViewPointsCodec::decode(id, points, now));
                },
                [&](const std::string& id, const OrderedJson* points) {
                    return FieldViewPointsCodec::explode(session, id, points);
                });
        case SyncRootTable::tactics:
            return withAggregate(
                session, RootRowCodec::tacticFromCloud(row, now), row, "board", true,
                [&](const std::string& id, const OrderedJson& board) {
                    return errorOf(TacticBoardCodec::decode(id, board, now));
                },
                [&](const std::string& id, const OrderedJson* board) {
                    return TacticBoardCodec::explode(session, id, board, now);
                });
        case SyncRootTable::matchTactics:
            return withAggregate(
                session, RootRowCodec::matchTacticFromCloud(row, now), row, "lineup", true,
                [&](const std::string& id, const OrderedJson& lineup) {
                    return errorOf(MatchLineupCodec::decode(id, lineup, now));
                },
                [&](const std::string& id, const OrderedJson* lineup) {
                    return MatchLineupCodec::explode(session, id, lineup, now);
                });
    }
    // Every case above returns, so only a table value that none of them names gets here.
    return ExplodeResult::failure("Unknown root table");
}

}  // namespace corvane
