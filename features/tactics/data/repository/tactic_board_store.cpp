/*
 * Reads a tactic's board through a database session and writes changes back. Most edits pass
 * through `edit`: it takes a snapshot, lets the board rules work on it, and hands the resulting
 * change to `writeChange`, which deletes, updates and inserts rows. `applyBoardDelta` instead
 * merges ready-made rows, checks them against a snapshot and reports those that belong to another
 * tactic. Both delete from children to parents and write from parents to children. No transaction
 * is opened here, so a group of statements is atomic only if the caller's session makes it so.
 */
#include "features/tactics/data/repository/tactic_board_store.h"

#include <algorithm>
#include <type_traits>

#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "features/tactics/domain/board_edits/frame_edits.h"
#include "features/tactics/domain/board_edits/note_edits.h"
#include "features/tactics/domain/board_edits/placement_edits.h"
#include "features/tactics/domain/board_edits/placement_moves.h"
#include "features/tactics/domain/editing/board_edit.h"
#include "features/tactics/domain/playback/tactic_clip.h"

namespace corvane::tactics {

namespace {

using db::Query;
using db::TacticActionsTable;
using db::TacticFramePosesTable;
using db::TacticFramesTable;
using db::TacticNotesTable;
using db::TacticPlacementsTable;
using db::TacticsTable;
using geometry::Point2;

// Linear search by id that gives null when the row is absent. The pointer looks into `rows`, so
// the vector must outlive it and stay unchanged.
template <typename Row>
const Row* storedWithId(const std::vector<Row>& rows, const std::string& id) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == id; });
    return it == rows.end() ? nullptr : &*it;
}

/// An update of every data column from `row`: its identity (id, tactic, a pose's frame and
/// placement) and creation time stay as stored.
template <typename Row>
auto dataColumnsOf(const Row& row) {
    // Columns cleared here are left out of the update. `updatedAt` is still the row's own, so a
    // caller that wants the present time sets it afterwards, as `revive` does. A pose has no
    // tactic column, hence the two branches.
    auto companion = row.toCompanion(false);
    companion.id = {};
    companion.createdAt = {};
    if constexpr (std::is_same_v<Row, db::TacticFramePose>) {
        companion.frameId = {};
        companion.placementId = {};
    } else {
        companion.tacticId = {};
    }
    return companion;
}

template <typename Table>
void deleteIds(db::DatabaseSession& session, const OrderedIdSet& ids) {
    // With no ids there is nothing to delete, and no statement is sent.
    if (!ids.empty()) {
        session.deleteWhere<Table>(Table::id.isIn(ids.inOrder()));
    }
}

// Chooses between update and insert by looking in `before`, the board as it was read, without
// asking the database. The table must not have changed for these rows since then, and an id must
// not be both removed and written in one change: the update would find no row.
template <typename Table, typename Row>
void writeRows(db::DatabaseSession& session, const std::vector<Row>& before, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        if (storedWithId(before, row.id) != nullptr) {
            session.update(dataColumnsOf(row), Table::id.equals(row.id));
        } else {
            session.insertRow(row);
        }
    }
}

// Position is left out because `rewriteNote` tests it separately and moves the note in an edit of
// its own.
bool sameNoteStyle(const db::TacticNote& a, const db::TacticNote& b) {
    return a.body == b.body && a.font == b.font && a.fontSize == b.fontSize &&
           a.orientation == b.orientation && a.inkColor == b.inkColor && a.paperColor == b.paperColor &&
           a.width == b.width && a.height == b.height && a.kind == b.kind &&
           a.sourcePlacementId == b.sourcePlacementId && a.targetPlacementId == b.targetPlacementId &&
           a.frameId == b.frameId && a.extentX == b.extentX && a.extentY == b.extentY &&
           a.zoneVertices == b.zoneVertices && a.rotationDegrees == b.rotationDegrees &&
           a.showOnFirstFrame == b.showOnFirstFrame;
}

std::string skipped(const char* kind, const std::string& id, const std::string& tacticId) {
    return std::string("Skipped ") + kind + " " + id + ": it belongs to another tactic than " + tacticId;
}

// The view borrows the text, so the string behind it must live until the view's last use.
std::optional<std::string_view> textView(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

}  // namespace

// Poses carry a frame id but no tactic id, so the tactic is reached through its frames. The id is
// bound to the placeholder, not joined into the SQL text.
db::Expr TacticBoardStore::posesOfTactic(const std::string& tacticId) {
    return {
        TacticFramePosesTable::frameId.qualified() + " IN (SELECT id FROM tactic_frames WHERE tactic_id = ?)",
        {db::SqlValue(tacticId)}};
}

TacticBoardStore::TacticBoardStore(db::DatabaseSession& session, std::function<std::string()> newId,
                                   Timestamp now)
    : _session(session), _newId(std::move(newId)), _now(now) {}

// Reads.

db::Tactic TacticBoardStore::tactic(const std::string& tacticId) {
    // A missing tactic throws here, whereas `contextFor` looks for the same row and carries on
    // without it.
    auto row = _session.selectOptional(Query<TacticsTable>().where(TacticsTable::id.equals(tacticId)));
    if (!row) {
        throw StateError("Tactic " + tacticId + " does not exist.");
    }
    return std::move(*row);
}

std::vector<db::TacticPlacement> TacticBoardStore::placements(const std::string& tacticId) {
    return _session.select(
        Query<TacticPlacementsTable>().where(TacticPlacementsTable::tacticId.equals(tacticId)));
}

std::vector<db::TacticFrame> TacticBoardStore::frames(const std::string& tacticId) {
    // The one board read with a fixed order; the other lists come as the database returns them, so
    // callers must not rely on their sequence.
    return _session.select(Query<TacticFramesTable>()
                               .where(TacticFramesTable::tacticId.equals(tacticId))
                               .orderBy(TacticFramesTable::frameIndex.asc()));
}

std::vector<db::TacticFramePose> TacticBoardStore::poses(const std::string& tacticId) {
    return _session.select(Query<TacticFramePosesTable>().where(posesOfTactic(tacticId)));
}

std::vector<db::TacticAction> TacticBoardStore::arrows(const std::string& tacticId) {
    return _session.select(Query<TacticActionsTable>().where(TacticActionsTable::tacticId.equals(tacticId)));
}

std::vector<db::TacticNote> TacticBoardStore::notes(const std::string& tacticId) {
    return _session.select(Query<TacticNotesTable>().where(TacticNotesTable::tacticId.equals(tacticId)));
}

TacticBoardSnapshot TacticBoardStore::snapshot(const std::string& tacticId) {
    TacticBoardSnapshot snapshot;
    snapshot.placements = placements(tacticId);
    snapshot.arrows = arrows(tacticId);
    snapshot.notes = notes(tacticId);
    snapshot.frames = frames(tacticId);
    snapshot.poses = poses(tacticId);
    return snapshot;
}

std::optional<db::TacticFrame> TacticBoardStore::frame(const std::string& frameId) {
    return _session.selectOptional(Query<TacticFramesTable>().where(TacticFramesTable::id.equals(frameId)));
}

std::string TacticBoardStore::tacticIdForFrame(const std::string& frameId) {
    // Throws for a frame that is gone, which stops callers that must know whose frame it is.
    // `updatePose` calls `frame` itself so that it can return quietly instead.
    const auto row = frame(frameId);
    if (!row) {
        throw StateError("Frame " + frameId + " no longer exists.");
    }
    return row->tacticId;
}

std::optional<db::TacticFramePose> TacticBoardStore::poseOn(const std::string& frameId,
                                                            const std::string& placementId) {
    auto rows = _session.select(Query<TacticFramePosesTable>()
                                    .where(TacticFramePosesTable::frameId.equals(frameId) &&
                                           TacticFramePosesTable::placementId.equals(placementId))
                                    .limit(1));
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

bool TacticBoardStore::isLivePlacement(const std::string& id) {
    // A row that exists counts as live; no column of it is examined. The two checks below work the
    // same way.
    return !_session.select(Query<TacticPlacementsTable>().where(TacticPlacementsTable::id.equals(id)))
                .empty();
}

bool TacticBoardStore::isLiveArrow(const std::string& id) {
    return !_session.select(Query<TacticActionsTable>().where(TacticActionsTable::id.equals(id))).empty();
}

bool TacticBoardStore::isLiveNote(const std::string& id) {
    return !_session.select(Query<TacticNotesTable>().where(TacticNotesTable::id.equals(id))).empty();
}

// Gives each listed placement a pose on the frame. The placement's own position and rotation are
// the starting point and a stored pose replaces them: a player at (10, 20) with a pose at (30, 20)
// appears at (30, 20), one without a pose stays at (10, 20). Stored poses of placements outside
// the list are ignored.
std::unordered_map<std::string, BoardPose> TacticBoardStore::posesOnFrame(
    const std::string& frameId, const std::vector<db::TacticPlacement>& placements) {
    std::unordered_map<std::string, db::TacticFramePose> stored;
    for (auto& pose : _session.select(
             Query<TacticFramePosesTable>().where(TacticFramePosesTable::frameId.equals(frameId)))) {
        // `emplace` keeps the first pose read if a placement has two on the frame.
        stored.emplace(pose.placementId, std::move(pose));
    }
    std::unordered_map<std::string, BoardPose> poses;
    for (const auto& placement : placements) {
        const auto it = stored.find(placement.id);
        BoardPose pose{
            placement.id, {placement.canonicalX, placement.canonicalY}, placement.rotationDegrees, 0.0};
        if (it != stored.end()) {
            pose.point = {it->second.canonicalX, it->second.canonicalY};
            pose.rotationDeg = it->second.rotationDegrees;
        }
        poses.emplace(placement.id, pose);
    }
    return poses;
}

// Collects up to three candidates and leaves the choice to `resolveTacticSport`. A team or view id
// whose row is gone counts the same as no id, and a missing workspace falls back to football.
std::string TacticBoardStore::sportOf(const db::Tactic& tactic) {
    std::optional<std::string> viewSport;
    if (tactic.preferredFieldViewId) {
        if (const auto view = _session.selectOptional(Query<db::FieldViewsTable>().where(
                db::FieldViewsTable::id.equals(*tactic.preferredFieldViewId)))) {
            viewSport = view->sportId;
        }
    }
    std::optional<std::string> teamSport;
    if (tactic.teamId) {
        if (const auto team = _session.selectOptional(
                Query<db::TeamsTable>().where(db::TeamsTable::id.equals(*tactic.teamId)))) {
            teamSport = team->sportId;
        }
    }
    const auto workspace = _session.selectOptional(
        Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(tactic.workspaceId)));
    return resolveTacticSport(textView(teamSport), workspace ? workspace->sportId : std::string("football"),
                              textView(viewSport));
}

// Edits: one read of the board, the rules, one write of what they decided.

BoardEditContext TacticBoardStore::contextFor(const std::string& tacticId, bool withFacts) {
    BoardEditContext context{.tacticId = tacticId, .newId = _newId, .now = _now};
    // The facts cost up to four more reads (tactic, view, team and workspace), so each edit states
    // whether it wants them. If the tactic row is missing, play type and sport stay at the
    // context's defaults.
    if (withFacts) {
        if (const auto row =
                _session.selectOptional(Query<TacticsTable>().where(TacticsTable::id.equals(tacticId)))) {
            context.playType = row->playType;
            context.sportId = sportOf(*row);
        }
    }
    return context;
}

// The shared path of the edits: one snapshot, the rules in `body`, one write. If `body` throws,
// `writeChange` is not reached and stores nothing. `facts` says whether the tactic's play type and
// sport are read: never, always, or when the board has at least one arrow.
template <typename F>
auto TacticBoardStore::edit(const std::string& tacticId, Facts facts, F body) {
    const TacticBoardSnapshot before = snapshot(tacticId);
    BoardWork work(before, contextFor(tacticId, facts == Facts::always ||
                                                    (facts == Facts::whenArrows && !before.arrows.empty())));
    // The result waits in a variable until the write is done, so `body` has to return a value.
    // That is why lambdas around rules without a result return true.
    auto result = body(work);
    writeChange(tacticId, before, std::move(work).finish());
    return result;
}

void TacticBoardStore::writeChange(const std::string& tacticId, const TacticBoardSnapshot& before,
                                   const BoardChange& change) {
    const BoardDelta& delta = change.delta;
    // Rows that point to others go before the rows they point to: poses name frames and
    // placements, so poses are deleted first and placements last. Removals also precede the writes
    // below, so a replacement row does not meet the one it replaces.
    deleteIds<TacticFramePosesTable>(_session, delta.removedPoseIds);
    deleteIds<TacticActionsTable>(_session, delta.removedArrowIds);
    deleteIds<TacticNotesTable>(_session, delta.removedNoteIds);
    deleteIds<TacticFramesTable>(_session, delta.removedFrameIds);
    deleteIds<TacticPlacementsTable>(_session, delta.removedPlacementIds);
    // Parents before children, so that a new frame or placement exists before its poses.
    writeRows<TacticPlacementsTable>(_session, before.placements, delta.placements);
    writeRows<TacticFramesTable>(_session, before.frames, delta.frames);
    writeRows<TacticActionsTable>(_session, before.arrows, delta.arrows);
    writeRows<TacticNotesTable>(_session, before.notes, delta.notes);
    writeRows<TacticFramePosesTable>(_session, before.poses, delta.poses);
    if (change.marksDraft) {
        markDraft(tacticId);
    }
}

// Shared writes.

void TacticBoardStore::markDraft(const std::string& tacticId) {
    // Sets this one column and leaves the tactic's `updatedAt` alone.
    _session.update(db::TacticsCompanion{.hasUnsavedDraft = true}, TacticsTable::id.equals(tacticId));
}

db::TacticFramePose TacticBoardStore::insertPose(Point2 point, const std::string& frameId,
                                                 const std::string& placementId, double rotationDegrees) {
    // A new pose needs its frame: if that is gone, `tacticIdForFrame` throws before the edit
    // starts, whereas `updatePose` returns without a change.
    return edit(tacticIdForFrame(frameId), Facts::never, [&](BoardWork& work) {
        return work.insertPose(point, frameId, placementId, rotationDegrees);
    });
}

void TacticBoardStore::updatePose(const db::TacticFramePose& pose, Point2 target) {
    const auto frameRow = frame(pose.frameId);
    if (!frameRow) {
        return;  // the pose went with its frame
    }
    edit(frameRow->tacticId, Facts::never, [&](BoardWork& work) {
        edits::updatePose(work, pose, target);
        return true;
    });
}

// Placements.

db::TacticPlacement TacticBoardStore::insertSlot(Point2 point, const std::string& tacticId,
                                                 const std::optional<std::string>& roleCode,
                                                 const std::string& side) {
    return edit(tacticId, Facts::never,
                [&](BoardWork& work) { return edits::insertSlot(work, point, roleCode, side); });
}

std::vector<db::TacticPlacement> TacticBoardStore::pastePlayers(const PlayerClipboard& clipboard,
                                                                const std::string& tacticId, double step) {
    // The paste rules receive the players' main roles as data, so these are read beforehand. This
    // covers copies that have a player but no role code of their own. A player already found is
    // not read again, and one that no longer exists gets no entry.
    edits::RosterRoles roles;
    for (const auto& copied : clipboard.placements()) {
        if (!copied.roleCode && copied.playerId && !roles.contains(*copied.playerId)) {
            if (const auto player = _session.selectOptional(
                    Query<db::PlayersTable>().where(db::PlayersTable::id.equals(*copied.playerId)))) {
                roles.emplace(*copied.playerId, player->primaryPositionCode);
            }
        }
    }
    return edit(tacticId, Facts::never,
                [&](BoardWork& work) { return edits::pastePlayers(work, clipboard, step, roles); });
}

void TacticBoardStore::removePlacement(const db::TacticPlacement& placement) {
    edit(placement.tacticId, Facts::never, [&](BoardWork& work) {
        edits::removePlacement(work, placement);
        return true;
    });
}

void TacticBoardStore::removePlayers(const std::vector<db::TacticPlacement>& placements) {
    // The first placement names the tactic for the whole batch, so the list must not be empty and
    // has to come from one board.
    if (placements.empty()) {
        return;
    }
    edit(placements.front().tacticId, Facts::never, [&](BoardWork& work) {
        edits::removePlayers(work, placements);
        return true;
    });
}

bool TacticBoardStore::movePlacement(const db::TacticPlacement& placement, Point2 target, bool followBall) {
    return edit(placement.tacticId, Facts::whenArrows,
                [&](BoardWork& work) { return edits::movePlacement(work, placement, target, followBall); });
}

bool TacticBoardStore::moveOnFrame(Point2 target, const std::optional<db::TacticFrame>& frame,
                                   const db::TacticPlacement& placement, bool followBall) {
    return edit(placement.tacticId, Facts::whenArrows, [&](BoardWork& work) {
        return edits::moveOnFrame(work, target, frame, placement, followBall);
    });
}

void TacticBoardStore::movePlayersOnFrame(Point2 offset, const std::optional<db::TacticFrame>& frame,
                                          const std::vector<db::TacticPlacement>& selection) {
    // As in `removePlayers`, the first entry decides the tactic, and an empty selection changes
    // nothing.
    if (selection.empty()) {
        return;
    }
    edit(selection.front().tacticId, Facts::whenArrows, [&](BoardWork& work) {
        edits::movePlayersOnFrame(work, offset, frame, selection);
        return true;
    });
}

// Notes.

db::TacticNote TacticBoardStore::addNote(const std::string& tacticId, Point2 point,
                                         const BoardNoteStyle& style) {
    return edit(tacticId, Facts::never, [&](BoardWork& work) { return edits::addNote(work, point, style); });
}

bool TacticBoardStore::moveNote(const db::TacticNote& note, Point2 point) {
    return edit(note.tacticId, Facts::never,
                [&](BoardWork& work) { return edits::moveNote(work, note, point); });
}

bool TacticBoardStore::updateNoteStyle(const db::TacticNote& note, const BoardNoteStyle& style) {
    return edit(note.tacticId, Facts::never,
                [&](BoardWork& work) { return edits::updateNoteStyle(work, note, style); });
}

void TacticBoardStore::removeNote(const db::TacticNote& note) {
    // Deletes directly, with no snapshot and no rules. The draft is marked even if the note was
    // already gone.
    _session.deleteWhere<TacticNotesTable>(TacticNotesTable::id.equals(note.id));
    markDraft(note.tacticId);
}

// Arrows.

std::optional<db::TacticAction> TacticBoardStore::addArrow(const NewArrow& request) {
    // The facts are read even on a board without arrows, because this call may be adding the first
    // one.
    return edit(request.tacticId, Facts::always,
                [&](BoardWork& work) { return edits::addArrow(work, request); });
}

bool TacticBoardStore::moveArrow(const db::TacticAction& arrow, const StrokePath& newPath,
                                 const std::optional<ArrowLift>& lift,
                                 const std::optional<FootHit>& lockStart,
                                 const std::optional<FootHit>& lockEnd) {
    // A path needs at least one point; an empty one is refused before the board is read.
    if (newPath.size() == 0) {
        return false;
    }
    return edit(arrow.tacticId, Facts::always, [&](BoardWork& work) {
        return edits::moveArrow(work, arrow, newPath, lift, lockStart, lockEnd);
    });
}

bool TacticBoardStore::updateArrowStyle(const db::TacticAction& arrow, const LineStyle& wanted) {
    return edit(arrow.tacticId, Facts::always,
                [&](BoardWork& work) { return edits::updateArrowStyle(work, arrow, wanted); });
}

void TacticBoardStore::removeArrow(const db::TacticAction& arrow) {
    // Direct like `removeNote`: the row is deleted and the draft marked without a look at the rest
    // of the board.
    _session.deleteWhere<TacticActionsTable>(TacticActionsTable::id.equals(arrow.id));
    markDraft(arrow.tacticId);
}

void TacticBoardStore::applyArrowArrivalToNextFrame(const db::TacticAction& arrow) {
    edit(arrow.tacticId, Facts::never, [&](BoardWork& work) {
        edits::applyArrowArrivalToNextFrame(work, arrow);
        return true;
    });
}

// Frames.

void TacticBoardStore::deleteFrame(const db::TacticFrame& frame) {
    edit(frame.tacticId, Facts::never, [&](BoardWork& work) {
        edits::deleteFrame(work, frame);
        return true;
    });
}

std::vector<db::TacticFrame> TacticBoardStore::addFrame(const std::string& tacticId,
                                                        const std::optional<db::TacticFrame>& after,
                                                        const std::optional<std::string>& cameraText,
                                                        std::string_view sportId) {
    return edit(tacticId, Facts::never,
                [&](BoardWork& work) { return edits::addFrame(work, after, cameraText, sportId); });
}

CompiledTacticGraph TacticBoardStore::syncCanonicalFrames(const std::string& tacticId, bool commit) {
    // Compiles the stored arrows and placements into frames and poses. Without `commit` the graph
    // is a preview and nothing is written.
    std::vector<CanonicalAction> actions;
    for (const auto& arrow : arrows(tacticId)) {
        actions.push_back(CanonicalAction::fromArrow(arrow));
    }
    const auto all = placements(tacticId);
    CompiledTacticGraph graph = StepCompiler::compile(actions, all, tacticId, _now);
    if (!commit) {
        return graph;
    }
    for (std::size_t index = 0; index < graph.frames.size(); ++index) {
        const db::TacticFrame& frame = graph.frames[index];
        // Written before its poses, which refer to it. The camera is not among the columns, so
        // this upsert passes no value for it.
        _session.upsert(db::TacticFramesCompanion{.id = frame.id,
                                                  .tacticId = frame.tacticId,
                                                  .frameIndex = frame.frameIndex,
                                                  .durationMs = frame.durationMs,
                                                  .createdAt = frame.createdAt,
                                                  .updatedAt = frame.updatedAt});
        // `graph.poses` is keyed by the frame's position in the list. A frame without an entry
        // still gets its own row but no poses.
        const auto poses = graph.poses.find(static_cast<int>(index));
        if (poses == graph.poses.end()) {
            continue;
        }
        for (const BoardPose& pose : poses->second) {
            // The id is built from frame and placement, so compiling again to the same frame ids
            // meets the same rows instead of adding second ones: frame `f1` and placement `p1`
            // give `f1_p1`.
            _session.upsert(db::TacticFramePosesCompanion{.id = frame.id + "_" + pose.placementId,
                                                          .frameId = frame.id,
                                                          .placementId = pose.placementId,
                                                          .canonicalX = pose.point.x,
                                                          .canonicalY = pose.point.y,
                                                          .rotationDegrees = pose.rotationDeg,
                                                          .createdAt = frame.createdAt,
                                                          .updatedAt = frame.updatedAt});
        }
    }
    return graph;
}

bool TacticBoardStore::updateFrameDuration(const db::TacticFrame& frame, std::int64_t durationMs) {
    // The minimum is applied before comparing. If it were 500, asking for 200 on a frame of 500
    // would return false without reading the board. The value goes on to the rules as it was
    // given.
    if (std::max(durationMs, kMinFrameDurationMs) == frame.durationMs) {
        return false;
    }
    return edit(frame.tacticId, Facts::never,
                [&](BoardWork& work) { return edits::updateFrameDuration(work, frame, durationMs); });
}

// Board deltas.

std::vector<std::string> TacticBoardStore::applyBoardDelta(const std::string& tacticId,
                                                           const BoardDelta& delta) {
    // Read once and not refreshed, so the comparisons below are with the board as it was before
    // this call. Removals start from this list too: an id that is not on this tactic's board is
    // passed over without a report.
    const TacticBoardSnapshot board = snapshot(tacticId);
    std::vector<std::string> skips;

    for (const auto& pose : board.poses) {
        if (delta.removedPoseIds.contains(pose.id)) {
            // Called for its check alone: it throws if the pose's frame is gone.
            tacticIdForFrame(pose.frameId);
            _session.deleteWhere<TacticFramePosesTable>(TacticFramePosesTable::id.equals(pose.id));
        }
    }
    for (const auto& arrow : board.arrows) {
        if (delta.removedArrowIds.contains(arrow.id)) {
            removeArrow(arrow);
        }
    }
    for (const auto& note : board.notes) {
        if (delta.removedNoteIds.contains(note.id)) {
            removeNote(note);
        }
    }
    for (const auto& frame : board.frames) {
        if (delta.removedFrameIds.contains(frame.id)) {
            deleteFrame(frame);
        }
    }
    for (const auto& placement : board.placements) {
        if (delta.removedPlacementIds.contains(placement.id)) {
            // Deletes the one row directly; the rules behind `removePlacement` do not run.
            _session.deleteWhere<TacticPlacementsTable>(TacticPlacementsTable::id.equals(placement.id));
            markDraft(placement.tacticId);
        }
    }

    // How each kind of row comes back when the snapshot lacks it: whether a row found in the table
    // keeps its display order, and when the tactic becomes a draft. Frames mark it on insert
    // alone, poses not at all.
    constexpr ReviveRule placementRevive{.keepsDisplayOrder = false, .draft = DraftOnRevive::always};
    constexpr ReviveRule frameRevive{.keepsDisplayOrder = false, .draft = DraftOnRevive::afterInsert};
    constexpr ReviveRule arrowRevive{.keepsDisplayOrder = true, .draft = DraftOnRevive::always};
    constexpr ReviveRule noteRevive{.keepsDisplayOrder = true, .draft = DraftOnRevive::always};
    constexpr ReviveRule poseRevive{.keepsDisplayOrder = false, .draft = DraftOnRevive::never};

    // Placements and frames come before poses, which are checked against their frame further down.
    for (const auto& row : delta.placements) {
        const auto* stored = storedWithId(board.placements, row.id);
        if (stored != nullptr) {
            // An equal row is passed over, so repeating a delta neither writes it nor marks a
            // draft.
            if (!BoardEdit::sameRow(stored->toJson(), row.toJson())) {
                writePlacementSnapshot(row);
            }
            continue;
        }
        // The snapshot does not hold the id, but the table may: under another tactic, or inserted
        // a moment ago because the delta lists the id twice. The first case is skipped and
        // reported, the second becomes an update.
        const auto other = _session.selectOptional(
            Query<TacticPlacementsTable>().where(TacticPlacementsTable::id.equals(row.id)));
        if (row.tacticId != tacticId || (other && other->tacticId != tacticId)) {
            skips.push_back(skipped("placement", row.id, tacticId));
            continue;
        }
        revive(row, other.has_value(), placementRevive, row.tacticId);
    }
    for (const auto& row : delta.frames) {
        const auto* stored = storedWithId(board.frames, row.id);
        if (stored != nullptr) {
            // Three columns are compared and written, together with a new update time; the rest of
            // the stored frame stays. No draft is marked for such a change.
            if (stored->frameIndex != row.frameIndex || stored->durationMs != row.durationMs ||
                stored->cameraConfig != row.cameraConfig) {
                _session.update(db::TacticFramesCompanion{.frameIndex = row.frameIndex,
                                                          .durationMs = row.durationMs,
                                                          .cameraConfig = row.cameraConfig,
                                                          .updatedAt = _now},
                                TacticFramesTable::id.equals(row.id));
            }
            continue;
        }
        const auto other = frame(row.id);
        if (row.tacticId != tacticId || (other && other->tacticId != tacticId)) {
            skips.push_back(skipped("frame", row.id, tacticId));
            continue;
        }
        revive(row, other.has_value(), frameRevive, row.tacticId);
    }
    for (const auto& row : delta.arrows) {
        const auto* stored = storedWithId(board.arrows, row.id);
        if (stored != nullptr) {
            if (!BoardEdit::sameRow(stored->toJson(), row.toJson())) {
                writeArrowSnapshot(row);
            }
            continue;
        }
        const auto other =
            _session.selectOptional(Query<TacticActionsTable>().where(TacticActionsTable::id.equals(row.id)));
        if (row.tacticId != tacticId || (other && other->tacticId != tacticId)) {
            skips.push_back(skipped("arrow", row.id, tacticId));
            continue;
        }
        revive(row, other.has_value(), arrowRevive, row.tacticId);
    }
    for (const auto& row : delta.notes) {
        const auto* stored = storedWithId(board.notes, row.id);
        if (stored != nullptr) {
            rewriteNote(*stored, row);
            continue;
        }
        const auto other =
            _session.selectOptional(Query<TacticNotesTable>().where(TacticNotesTable::id.equals(row.id)));
        if (row.tacticId != tacticId || (other && other->tacticId != tacticId)) {
            skips.push_back(skipped("note", row.id, tacticId));
            continue;
        }
        revive(row, other.has_value(), noteRevive, row.tacticId);
    }
    for (const auto& row : delta.poses) {
        // Frames accepted from this delta are in the table by now. A pose whose frame is not there
        // throws and ends the call, while one on another tactic's frame is skipped.
        if (tacticIdForFrame(row.frameId) != tacticId) {
            skips.push_back(skipped("pose", row.id, tacticId));
            continue;
        }
        // One pose per frame and player: a row of another device for them (a peer's op, an undo
        // over a merge) replaces the one held here, which the board would otherwise show beside it.
        for (const auto& held : board.poses) {
            if (held.id != row.id && held.frameId == row.frameId && held.placementId == row.placementId) {
                _session.deleteWhere<TacticFramePosesTable>(TacticFramePosesTable::id.equals(held.id));
            }
        }
        const auto* stored = storedWithId(board.poses, row.id);
        if (stored != nullptr) {
            if (stored->canonicalX != row.canonicalX || stored->canonicalY != row.canonicalY ||
                stored->rotationDegrees != row.rotationDegrees) {
                writePoseSnapshot(*stored, row.canonicalX, row.canonicalY, row.rotationDegrees);
            }
            continue;
        }
        const auto other = _session.selectOptional(
            Query<TacticFramePosesTable>().where(TacticFramePosesTable::id.equals(row.id)));
        // The same pose id may sit on another tactic's frame, and updating it would change that
        // board.
        if (other && tacticIdForFrame(other->frameId) != tacticId) {
            skips.push_back(skipped("pose", row.id, tacticId));
            continue;
        }
        revive(row, other.has_value(), poseRevive, tacticId);
    }
    return skips;
}

void TacticBoardStore::writePlacementSnapshot(const db::TacticPlacement& upserted) {
    // Writes the columns listed here. The display order is not one of them and stays as stored.
    _session.update(db::TacticPlacementsCompanion{.playerId = upserted.playerId,
                                                  .side = upserted.side,
                                                  .roleCode = upserted.roleCode,
                                                  .canonicalX = upserted.canonicalX,
                                                  .canonicalY = upserted.canonicalY,
                                                  .rotationDegrees = upserted.rotationDegrees,
                                                  .updatedAt = _now},
                    TacticPlacementsTable::id.equals(upserted.id));
    markDraft(upserted.tacticId);
}

void TacticBoardStore::writeArrowSnapshot(const db::TacticAction& upserted) {
    // Takes over all data columns, display order included, then replaces the row's own update time
    // with this store's.
    auto changes = dataColumnsOf(upserted);
    changes.updatedAt = _now;
    _session.update(changes, TacticActionsTable::id.equals(upserted.id));
    markDraft(upserted.tacticId);
}

void TacticBoardStore::writePoseSnapshot(const db::TacticFramePose& pose, double x, double y,
                                         std::optional<double> rotationDegrees) {
    // An absent rotation leaves the stored one in place. Neither this update nor a revived pose
    // marks a draft.
    db::TacticFramePosesCompanion changes{.canonicalX = x, .canonicalY = y, .updatedAt = _now};
    if (rotationDegrees) {
        changes.rotationDegrees = *rotationDegrees;
    }
    _session.update(changes, TacticFramePosesTable::id.equals(pose.id));
}

void TacticBoardStore::rewriteNote(const db::TacticNote& stored, const db::TacticNote& upserted) {
    // Position and style are two separate edits, each with its own snapshot and write, and the one
    // that has not changed is left out. Fields outside both tests are not carried over.
    if (stored.canonicalX != upserted.canonicalX || stored.canonicalY != upserted.canonicalY) {
        moveNote(stored, {upserted.canonicalX, upserted.canonicalY});
    }
    if (!sameNoteStyle(stored, upserted)) {
        updateNoteStyle(stored, BoardNoteStyle::fromStored(upserted));
    }
}

// Puts back a row that the snapshot lacked. `stored` says that the table already has the id: then
// the data columns are updated while id and creation time stay; otherwise the given row is
// inserted whole with a new update time. The tactic is passed in because pose rows do not name
// one.
template <typename Row>
void TacticBoardStore::revive(const Row& upserted, bool stored, ReviveRule rule,
                              const std::string& tacticId) {
    using Table = typename Row::Table;
    if (stored) {
        auto changes = dataColumnsOf(upserted);
        // The `requires` test lets this compile for tables without a display order. Clearing the
        // column keeps the stored order.
        if constexpr (requires { changes.displayOrder; }) {
            if (rule.keepsDisplayOrder) {
                changes.displayOrder = {};
            }
        }
        changes.updatedAt = _now;
        _session.update(changes, Table::id.equals(upserted.id));
    } else {
        auto row = upserted;
        row.updatedAt = _now;
        _session.insertRow(row);
    }
    if (rule.draft == DraftOnRevive::always || (rule.draft == DraftOnRevive::afterInsert && !stored)) {
        markDraft(tacticId);
    }
}

}  // namespace corvane::tactics
