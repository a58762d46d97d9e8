/*
 * Turns the child rows of a synced root into one JSON aggregate and writes a pulled aggregate back
 * as rows. The serialize functions query the rows and hand them to encode. The explode functions
 * run the other way: decode, delete the root's own rows, drop records whose id another root holds,
 * mend or drop what referred to them, then insert the rest. Decoding comes before the first
 * delete, so a decode error leaves the tables as they were. Later steps can still throw after rows
 * are deleted, which is why the caller's transaction has to surround the whole call.
 */
#include "core/sync/aggregate_store.h"

#include <unordered_set>

#include "core/database/tables/all_tables.h"
#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"
#include "core/sync_codec/board_layer_visibility.h"

namespace corvane {

namespace {

using Ids = std::unordered_set<std::string>;

// Called once per explode, so a single timestamp goes into the decoding of the whole aggregate.
// The clock's value is cut to whole microseconds; a value passed in is used as it is.
Timestamp nowOr(std::optional<Timestamp> now) {
    return now ? *now
               : std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

/// Which of `ids` a row of `Table` holds. Run after the root's own rows were deleted, so every hit
/// belongs to another root.
template <typename Table>
Ids heldIds(db::DatabaseSession& session, const Ids& ids) {
    Ids held;
    std::vector<std::string> all(ids.begin(), ids.end());
    // Bounds the number of parameters bound in one statement: 1,200 ids run as three queries of
    // 500, 500 and 200. An empty set runs none.
    constexpr std::size_t kChunk = 500;
    for (std::size_t start = 0; start < all.size(); start += kChunk) {
        const std::size_t end = std::min(all.size(), start + kChunk);
        // Only the table's own name is joined into the SQL text; the ids are bound as parameters,
        // so their content can't change the statement.
        std::string sql = "SELECT id FROM " + std::string(Table::sqlTableName) + " WHERE id IN (";
        std::vector<db::SqlValue> args;
        for (std::size_t i = start; i < end; ++i) {
            sql += i == start ? "?" : ", ?";
            args.emplace_back(all[i]);
        }
        sql += ")";
        for (const db::ResultRow& row : session.customSelect(sql, args)) {
            held.insert(row.text("id"));
        }
    }
    return held;
}

/// Drops the records whose id another root holds, reporting each; returns the dropped ids.
template <typename Table, typename Companion>
Ids dropForeign(db::DatabaseSession& session, std::vector<Companion>& records, const SyncRoot& root,
                const char* what, std::vector<SyncDiagnostic>& diagnostics) {
    // A set, so an id repeated within the aggregate is looked up and reported once, and its
    // records are kept or dropped together.
    Ids ids;
    for (const Companion& record : records) {
        ids.insert(record.id.value());
    }
    Ids foreign = ids.empty() ? Ids{} : heldIds<Table>(session, ids);
    if (foreign.empty()) {
        return foreign;
    }
    // The survivors keep their order, which insertAll relies on to let the later of two records
    // with one id win.
    std::erase_if(records, [&](const Companion& record) { return foreign.count(record.id.value()) != 0; });
    for (const std::string& id : foreign) {
        diagnostics.push_back(SyncDiagnostic{root, "foreign_child_row",
                                             std::string("Skipped ") + what + " " + id + " of " +
                                                 root.toString() + ": its id belongs to another " + "root"});
    }
    return foreign;
}

/// A reference to a skipped element becomes null, as for an element the aggregate lacks.
void unlink(db::Value<std::optional<std::string>>& reference, const Ids& skipped) {
    // A field that was never set stays unset and a null stays null; only an id found in the
    // skipped set is replaced.
    if (reference.present() && reference.value() && skipped.count(*reference.value()) != 0) {
        reference = std::optional<std::string>();
    }
}

// Inserts in list order, each record replacing an earlier one with the same id. Call it only after
// dropForeign on the same list, because the replace mode would otherwise overwrite another root's
// row.
template <typename Companion>
void insertAll(db::DatabaseSession& session, const std::vector<Companion>& records) {
    for (const Companion& record : records) {
        session.insert(record, db::InsertMode::insertOrReplace);
    }
}

// Replaces both arrow id sets in the tactic's layer visibility as a whole, or leaves the row alone
// when no action carries a boolean flag. For actions a with hidden_in_matches true, b with
// shown_in_matches false and c with neither, the hidden set becomes just a and the shown set
// becomes empty, whatever they held before.
void rewriteMatchArrowFlags(db::DatabaseSession& session, const std::string& tacticId,
                            const OrderedJson& aggregate) {
    const auto actions = AggregateJson::list(json::member(aggregate, "actions"));
    bool flagged = false;
    std::set<std::string> hidden;
    std::set<std::string> shown;
    for (const OrderedJson* action : actions) {
        const OrderedJson* hiddenFlag = json::member(*action, "hidden_in_matches");
        const OrderedJson* shownFlag = json::member(*action, "shown_in_matches");
        // A flag of false counts too: it is how an aggregate says that the sets should be emptied.
        // This is noted before the id check, so an action without a text id still counts.
        flagged = flagged || (hiddenFlag != nullptr && hiddenFlag->is_boolean()) ||
                  (shownFlag != nullptr && shownFlag->is_boolean());
        const OrderedJson* id = json::member(*action, "id");
        if (id == nullptr || !id->is_string()) {
            continue;
        }
        if (hiddenFlag != nullptr && *hiddenFlag == true) {
            hidden.insert(id->get<std::string>());
        }
        if (shownFlag != nullptr && *shownFlag == true) {
            shown.insert(id->get<std::string>());
        }
    }
    if (!flagged) {
        return;
    }
    using db::TacticsTable;
    // Throws when the tactic row is missing, but this is reached only for an aggregate that
    // carries flags.
    const db::Tactic tactic =
        session.selectSingle(db::Query<TacticsTable>().where(TacticsTable::id.equals(tacticId)));
    // Decoding the stored value and overwriting two of its sets lets the other visibility settings
    // pass through to encode.
    BoardLayerVisibility visibility = BoardLayerVisibility::decode(tactic.layerVisibility);
    visibility.hiddenMatchArrowIds = std::move(hidden);
    visibility.shownMatchArrowIds = std::move(shown);
    session.update(db::TacticsCompanion{.layerVisibility = std::optional(visibility.encode())},
                   TacticsTable::id.equals(tacticId));
}

}  // namespace

OrderedJson TacticBoardCodec::serialize(db::DatabaseSession& session, const std::string& tacticId) {
    using namespace db;
    auto placements = session.select(Query<TacticPlacementsTable>()
                                         .where(TacticPlacementsTable::tacticId.equals(tacticId))
                                         .orderBy(TacticPlacementsTable::displayOrder.asc()));
    auto frames = session.select(Query<TacticFramesTable>()
                                     .where(TacticFramesTable::tacticId.equals(tacticId))
                                     .orderBy(TacticFramesTable::frameIndex.asc()));
    std::vector<TacticFramePose> poses;
    // Poses are found through the ids of the tactic's frames, so without frames there is nothing
    // to look up and the query is skipped.
    if (!frames.empty()) {
        std::vector<std::string> frameIds;
        for (const TacticFrame& frame : frames) {
            frameIds.push_back(frame.id);
        }
        poses = session.select(
            Query<TacticFramePosesTable>().where(TacticFramePosesTable::frameId.isIn(frameIds)));
    }
    auto actions = session.select(Query<TacticActionsTable>()
                                      .where(TacticActionsTable::tacticId.equals(tacticId))
                                      .orderBy(TacticActionsTable::displayOrder.asc()));
    auto notes = session.select(Query<TacticNotesTable>()
                                    .where(TacticNotesTable::tacticId.equals(tacticId))
                                    .orderBy(TacticNotesTable::displayOrder.asc()));
    const Tactic tactic =
        session.selectSingle(Query<TacticsTable>().where(TacticsTable::id.equals(tacticId)));
    // The match flags of arrows live in the tactic's row and not in the action rows, so encode
    // gets them as two separate id sets. rewriteMatchArrowFlags is the way back.
    const BoardLayerVisibility visibility = BoardLayerVisibility::decode(tactic.layerVisibility);
    return encode(placements, frames, poses, actions, notes, visibility.hiddenMatchArrowIds,
                  visibility.shownMatchArrowIds);
}

ExplodeResult TacticBoardCodec::explode(db::DatabaseSession& session, const std::string& tacticId,
                                        const OrderedJson* aggregate, std::optional<Timestamp> now) {
    using namespace db;
    // Stays empty for a null aggregate, which means the board is to be cleared; a decode error
    // returns before this matters.
    std::optional<DecodedBoard> board;
    if (aggregate != nullptr) {
        auto decoded = decode(tacticId, *aggregate, nowOr(now));
        if (!decoded) {
            return ExplodeResult::failure(decoded.error());
        }
        board = std::move(decoded).value();
    }
    // Has to come before the dropForeign calls. Otherwise pulling the same board twice would find
    // the tactic's own ids still in the tables and skip its records as foreign.
    session.deleteWhere<TacticPlacementsTable>(TacticPlacementsTable::tacticId.equals(tacticId));
    session.deleteWhere<TacticFramesTable>(TacticFramesTable::tacticId.equals(tacticId));
    session.deleteWhere<TacticActionsTable>(TacticActionsTable::tacticId.equals(tacticId));
    session.deleteWhere<TacticNotesTable>(TacticNotesTable::tacticId.equals(tacticId));
    std::vector<SyncDiagnostic> diagnostics;
    if (!board) {
        return ExplodeResult::success(std::move(diagnostics));
    }
    rewriteMatchArrowFlags(session, tacticId, *aggregate);

    const SyncRoot root{SyncRootTable::tactics, tacticId};
    // Placements and frames are checked first because the ids dropped here decide which poses go
    // and which references are cleared below.
    const Ids placements =
        dropForeign<TacticPlacementsTable>(session, board->placements, root, "placement", diagnostics);
    const Ids frames = dropForeign<TacticFramesTable>(session, board->frames, root, "frame", diagnostics);
    // A pose has no meaning without its frame and player, so it goes with either one. If frame f1
    // is held by another tactic, its poses vanish here and only f1 is reported. Left in, they
    // would attach to the other tactic's frame.
    std::erase_if(board->poses, [&](const TacticFramePosesCompanion& pose) {
        return placements.count(pose.placementId.value()) != 0 || frames.count(pose.frameId.value()) != 0;
    });
    dropForeign<TacticFramePosesTable>(session, board->poses, root, "pose", diagnostics);
    dropForeign<TacticActionsTable>(session, board->actions, root, "arrow", diagnostics);
    dropForeign<TacticNotesTable>(session, board->notes, root, "note", diagnostics);
    // Arrows and notes can stand without a frame or a player, so unlike poses they are kept and
    // lose only the reference.
    for (TacticActionsCompanion& action : board->actions) {
        unlink(action.frameId, frames);
        unlink(action.startPlacementId, placements);
        unlink(action.endPlacementId, placements);
    }
    for (TacticNotesCompanion& note : board->notes) {
        unlink(note.frameId, frames);
        unlink(note.sourcePlacementId, placements);
        unlink(note.targetPlacementId, placements);
    }
    // Placements and frames go in first, so that the rows named by poses, arrows and notes already
    // exist when those are inserted.
    insertAll(session, board->placements);
    insertAll(session, board->frames);
    insertAll(session, board->poses);
    insertAll(session, board->actions);
    insertAll(session, board->notes);
    return ExplodeResult::success(std::move(diagnostics));
}

OrderedJson MatchLineupCodec::serialize(db::DatabaseSession& session, const std::string& matchTacticId) {
    using namespace db;
    auto slotRows = session.select(Query<MatchSlotsTable>()
                                       .where(MatchSlotsTable::matchTacticId.equals(matchTacticId))
                                       .orderBy(MatchSlotsTable::displayOrder.asc()));
    // Read without an order, unlike the slots, so nothing may rely on the sequence of these rows.
    auto assignments = session.select(
        Query<MatchAssignmentsTable>().where(MatchAssignmentsTable::matchTacticId.equals(matchTacticId)));
    return encode(assignments, slotRows);
}

// Follows the same sequence as the tactic board: decode, delete, drop foreign ids, insert. A null
// aggregate stops after the deletes and leaves the match tactic without slots or assignments.
ExplodeResult MatchLineupCodec::explode(db::DatabaseSession& session, const std::string& matchTacticId,
                                        const OrderedJson* aggregate, std::optional<Timestamp> now) {
    using namespace db;
    std::optional<DecodedLineup> lineup;
    if (aggregate != nullptr) {
        auto decoded = decode(matchTacticId, *aggregate, nowOr(now));
        if (!decoded) {
            return ExplodeResult::failure(decoded.error());
        }
        lineup = std::move(decoded).value();
    }
    session.deleteWhere<MatchSlotsTable>(MatchSlotsTable::matchTacticId.equals(matchTacticId));
    session.deleteWhere<MatchAssignmentsTable>(MatchAssignmentsTable::matchTacticId.equals(matchTacticId));
    std::vector<SyncDiagnostic> diagnostics;
    if (!lineup) {
        return ExplodeResult::success(std::move(diagnostics));
    }
    const SyncRoot root{SyncRootTable::matchTactics, matchTacticId};
    const Ids skippedSlots =
        dropForeign<MatchSlotsTable>(session, lineup->slotRecords, root, "slot", diagnostics);
    // An assignment to a skipped slot would point into another match tactic's lineup. It is
    // removed without a diagnostic of its own, since the slot's covers it.
    std::erase_if(lineup->assignments, [&](const MatchAssignmentsCompanion& assignment) {
        return skippedSlots.count(assignment.slotId.value()) != 0;
    });
    dropForeign<MatchAssignmentsTable>(session, lineup->assignments, root, "assignment", diagnostics);
    // Slots before assignments, which name them by slotId.
    insertAll(session, lineup->slotRecords);
    insertAll(session, lineup->assignments);
    return ExplodeResult::success(std::move(diagnostics));
}

ExplodeResult FieldViewPointsCodec::explode(db::DatabaseSession& session, const std::string& fieldViewId,
                                            const OrderedJson* value) {
    using namespace db;
    // A null pointer is passed on as a JSON null, so there is no early return here: clearing the
    // points takes the same path as replacing them, with an empty list to insert.
    auto decoded = decode(fieldViewId, value != nullptr ? *value : OrderedJson(), nowOr(std::nullopt));
    if (!decoded) {
        return ExplodeResult::failure(decoded.error());
    }
    auto points = std::move(decoded).value();
    session.deleteWhere<FieldViewReferencePointsTable>(
        FieldViewReferencePointsTable::fieldViewId.equals(fieldViewId));
    std::vector<SyncDiagnostic> diagnostics;
    // The returned ids are not needed, because no other record written here refers to a reference
    // point.
    dropForeign<FieldViewReferencePointsTable>(
        session, points, SyncRoot{SyncRootTable::fieldViews, fieldViewId}, "reference point", diagnostics);
    insertAll(session, points);
    return ExplodeResult::success(std::move(diagnostics));
}

}  // namespace corvane
