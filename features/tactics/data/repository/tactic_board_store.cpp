#include "features/tactics/data/repository/tactic_board_store.h"

#include <algorithm>
#include <unordered_set>

#include "core/database/tables/all_tables.h"
#include "core/mapping/canonical_placement.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/editing/board_edit.h"
#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/arrows/rules/arrow_action.h"
#include "features/tactics/domain/arrows/rules/arrow_slot.h"
#include "features/tactics/domain/arrows/rules/linked_arrow.h"
#include "features/tactics/domain/arrows/score_targets.h"
#include "features/tactics/domain/painting/step_badge.h"
#include "features/tactics/domain/playback/tactic_clip.h"
#include "features/tactics/domain/steps/frame_arrival.h"
#include "features/tactics/domain/steps/possession_engine.h"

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

bool isBall(const std::optional<std::string>& roleCode) {
    const auto object = FieldObjects::parse(roleCode);
    return object && object->id == "ball";
}

bool isFieldObject(const db::TacticPlacement& placement) { return FieldObjects::isObjectRole(placement.roleCode); }

Point2 pointOf(const db::TacticPlacement& placement) { return {placement.canonicalX, placement.canonicalY}; }
Point2 pointOf(const db::TacticFramePose& pose) { return {pose.canonicalX, pose.canonicalY}; }

std::optional<db::TacticPlacement> firstBall(const std::vector<db::TacticPlacement>& placements) {
    for (const auto& placement : placements) {
        if (isBall(placement.roleCode)) {
            return placement;
        }
    }
    return std::nullopt;
}

/// An update of every column from `row` except its identity and creation time.
template <typename Row>
auto updateFrom(const Row& row, Timestamp now) {
    auto companion = row.toCompanion(false);
    companion.id = {};
    companion.createdAt = {};
    companion.updatedAt = now;
    return companion;
}

template <typename Row>
const Row* findById(const std::vector<Row>& rows, const std::string& id) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == id; });
    return it == rows.end() ? nullptr : &*it;
}

bool sameNoteStyle(const db::TacticNote& a, const db::TacticNote& b) {
    return a.body == b.body && a.font == b.font && a.fontSize == b.fontSize && a.orientation == b.orientation &&
           a.inkColor == b.inkColor && a.paperColor == b.paperColor && a.width == b.width && a.height == b.height &&
           a.kind == b.kind && a.sourcePlacementId == b.sourcePlacementId &&
           a.targetPlacementId == b.targetPlacementId && a.frameId == b.frameId && a.extentX == b.extentX &&
           a.extentY == b.extentY && a.zoneVertices == b.zoneVertices && a.rotationDegrees == b.rotationDegrees &&
           a.showOnFirstFrame == b.showOnFirstFrame;
}

std::string skipped(const char* kind, const std::string& id, const std::string& tacticId) {
    return std::string("Skipped ") + kind + " " + id + ": it belongs to another tactic than " + tacticId;
}

}  // namespace

db::Expr TacticBoardStore::posesOfTactic(const std::string& tacticId) {
    return {TacticFramePosesTable::frameId.qualified() + " IN (SELECT id FROM tactic_frames WHERE tactic_id = ?)",
            {db::SqlValue(tacticId)}};
}

TacticBoardStore::TacticBoardStore(db::DatabaseSession& session, std::function<std::string()> newId, Timestamp now)
    : _session(session), _newId(std::move(newId)), _now(now) {}

// Reads.

db::Tactic TacticBoardStore::tactic(const std::string& tacticId) {
    auto row = _session.selectOptional(Query<TacticsTable>().where(TacticsTable::id.equals(tacticId)));
    if (!row) {
        throw StateError("Tactic " + tacticId + " does not exist.");
    }
    return std::move(*row);
}

std::vector<db::TacticPlacement> TacticBoardStore::placements(const std::string& tacticId) {
    return _session.select(Query<TacticPlacementsTable>().where(TacticPlacementsTable::tacticId.equals(tacticId)));
}

std::vector<db::TacticFrame> TacticBoardStore::frames(const std::string& tacticId) {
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
    return !_session.select(Query<TacticPlacementsTable>().where(TacticPlacementsTable::id.equals(id))).empty();
}

bool TacticBoardStore::isLiveArrow(const std::string& id) {
    return !_session.select(Query<TacticActionsTable>().where(TacticActionsTable::id.equals(id))).empty();
}

bool TacticBoardStore::isLiveNote(const std::string& id) {
    return !_session.select(Query<TacticNotesTable>().where(TacticNotesTable::id.equals(id))).empty();
}

std::unordered_map<std::string, BoardPose> TacticBoardStore::posesOnFrame(
    const std::string& frameId, const std::vector<db::TacticPlacement>& placements) {
    std::unordered_map<std::string, db::TacticFramePose> stored;
    for (auto& pose : _session.select(Query<TacticFramePosesTable>().where(TacticFramePosesTable::frameId.equals(frameId)))) {
        stored.emplace(pose.placementId, std::move(pose));
    }
    std::unordered_map<std::string, BoardPose> poses;
    for (const auto& placement : placements) {
        const auto it = stored.find(placement.id);
        BoardPose pose{placement.id, pointOf(placement), placement.rotationDegrees, 0.0};
        if (it != stored.end()) {
            pose.point = pointOf(it->second);
            pose.rotationDeg = it->second.rotationDegrees;
        }
        poses.emplace(placement.id, pose);
    }
    return poses;
}

// Shared writes.

void TacticBoardStore::markDraft(const std::string& tacticId) {
    _session.update(db::TacticsCompanion{.hasUnsavedDraft = true}, TacticsTable::id.equals(tacticId));
}

db::TacticFramePose TacticBoardStore::insertPose(Point2 point, const std::string& frameId,
                                                 const std::string& placementId, double rotationDegrees) {
    tacticIdForFrame(frameId);
    db::TacticFramePose pose{_newId(), frameId, placementId, point.x, point.y, rotationDegrees, _now, _now};
    _session.insertRow(pose);
    return pose;
}

void TacticBoardStore::writePoseSnapshot(const db::TacticFramePose& pose, double x, double y,
                                         std::optional<double> rotationDegrees) {
    db::TacticFramePosesCompanion changes{.canonicalX = x, .canonicalY = y, .updatedAt = _now};
    if (rotationDegrees) {
        changes.rotationDegrees = *rotationDegrees;
    }
    _session.update(changes, TacticFramePosesTable::id.equals(pose.id));
}

void TacticBoardStore::updatePose(const db::TacticFramePose& pose, Point2 target) {
    const auto placement = _session.selectOptional(
        Query<TacticPlacementsTable>().where(TacticPlacementsTable::id.equals(pose.placementId)));
    const Point2 clamped = clampPlant(target, placement ? placement->roleCode : std::nullopt);
    writePoseSnapshot(pose, clamped.x, clamped.y);
}

void TacticBoardStore::upsertCanonicalPose(Point2 point, const std::string& frameId, const std::string& placementId,
                                           double rotationDegrees) {
    if (const auto pose = poseOn(frameId, placementId)) {
        updatePose(*pose, point);
    } else {
        insertPose(point, frameId, placementId, rotationDegrees);
    }
}

void TacticBoardStore::syncFrameZeroPose(const std::string& tacticId, const std::string& placementId, Point2 point) {
    const auto all = frames(tacticId);
    const auto zero = std::find_if(all.begin(), all.end(), [](const auto& f) { return f.frameIndex == 0; });
    if (zero == all.end()) {
        return;
    }
    if (const auto pose = poseOn(zero->id, placementId)) {
        updatePose(*pose, point);
    } else {
        insertPose(point, zero->id, placementId, 0.0);
    }
}

void TacticBoardStore::addPosesForPlacement(const db::TacticPlacement& placement) {
    for (const auto& frame : frames(placement.tacticId)) {
        insertPose(pointOf(placement), frame.id, placement.id, placement.rotationDegrees);
    }
}

// Placements.

Point2 TacticBoardStore::clampPlant(Point2 point, const std::optional<std::string>& roleCode) {
    return isBall(roleCode) ? mapping::clampCanonicalToPitchOrGoalNet(point) : mapping::clampCanonicalToPitch(point);
}

std::optional<std::string> TacticBoardStore::sideOf(const std::vector<db::TacticPlacement>& placements,
                                                    const std::optional<std::string>& placementId) {
    if (!placementId) {
        return std::nullopt;
    }
    const auto* placement = findById(placements, *placementId);
    if (placement == nullptr) {
        return std::nullopt;
    }
    return placement->side;
}

db::TacticPlacement TacticBoardStore::insertSlot(Point2 point, const std::string& tacticId,
                                                 const std::optional<std::string>& roleCode, const std::string& side) {
    db::TacticPlacement placement{_newId(), tacticId, std::nullopt, side, roleCode, point.x, point.y, 0.0, 0, _now, _now};
    _session.insertRow(placement);
    markDraft(tacticId);
    return placement;
}

std::vector<db::TacticPlacement> TacticBoardStore::pastePlayers(const PlayerClipboard& clipboard,
                                                                const std::string& tacticId, double step) {
    std::int64_t order = 0;
    for (const auto& placement : placements(tacticId)) {
        order = std::max(order, placement.displayOrder);
    }
    const Point2 offset = clipboard.offset(step);
    std::vector<db::TacticPlacement> pasted;
    for (const auto& copied : clipboard.placements()) {
        std::optional<std::string> role = copied.roleCode;
        if (!role && copied.playerId) {
            const auto player = _session.selectOptional(
                Query<db::PlayersTable>().where(db::PlayersTable::id.equals(*copied.playerId)));
            if (player) {
                role = player->primaryPositionCode;
            }
        }
        db::TacticPlacement placement{_newId(),
                                      tacticId,
                                      std::nullopt,
                                      copied.side,
                                      role,
                                      copied.canonicalX + offset.x,
                                      copied.canonicalY + offset.y,
                                      copied.rotationDegrees,
                                      ++order,
                                      _now,
                                      _now};
        _session.insertRow(placement);
        addPosesForPlacement(placement);
        pasted.push_back(std::move(placement));
    }
    markDraft(tacticId);
    return pasted;
}

void TacticBoardStore::removePlacement(const db::TacticPlacement& placement) {
    _session.deleteWhere<TacticPlacementsTable>(TacticPlacementsTable::id.equals(placement.id));
    markDraft(placement.tacticId);
}

void TacticBoardStore::removePlayers(const std::vector<db::TacticPlacement>& placements) {
    if (placements.empty()) {
        return;
    }
    const std::string& tacticId = placements.front().tacticId;
    std::vector<std::string> ids;
    for (const auto& placement : placements) {
        if (placement.tacticId == tacticId) {
            ids.push_back(placement.id);
        }
    }
    _session.deleteWhere<TacticPlacementsTable>(TacticPlacementsTable::id.isIn(ids));
    markDraft(tacticId);
}

bool TacticBoardStore::movePlacement(const db::TacticPlacement& placement, Point2 point, bool followBall) {
    Point2 target = clampPlant(point, placement.roleCode);
    if (isBall(placement.roleCode)) {
        std::optional<Point2> nearest;
        double best = kBallSnapRadius;
        for (const auto& other : placements(placement.tacticId)) {
            if (other.id == placement.id || isFieldObject(other)) {
                continue;
            }
            const double distance = pointOf(other).distanceTo(target);
            if (distance <= best) {  // the later of equally near stands wins
                best = distance;
                nearest = pointOf(other);
            }
        }
        if (nearest) {
            target = *nearest;
        }
    }
    if (!isLivePlacement(placement.id)) {
        return false;
    }
    _session.update(db::TacticPlacementsCompanion{.canonicalX = target.x, .canonicalY = target.y, .updatedAt = _now},
                    TacticPlacementsTable::id.equals(placement.id));
    markDraft(placement.tacticId);
    syncFrameZeroPose(placement.tacticId, placement.id, target);
    if (!isFieldObject(placement)) {
        followPlayerLinks(placement.tacticId, placement.id, pointOf(placement), target, followBall, std::nullopt);
    }
    return true;
}

bool TacticBoardStore::moveOnFrame(Point2 target, const std::optional<db::TacticFrame>& frame,
                                   const db::TacticPlacement& placement, bool followBall) {
    if (!isLivePlacement(placement.id)) {
        return false;
    }
    if (!frame || frame->frameIndex == 0) {
        return movePlacement(placement, target, followBall);
    }
    const auto pose = poseOn(frame->id, placement.id);
    const Point2 oldStand = pose ? pointOf(*pose) : pointOf(placement);
    const Point2 clamped = clampPlant(target, placement.roleCode);
    if (pose) {
        updatePose(*pose, target);
    } else {
        insertPose(clamped, frame->id, placement.id, placement.rotationDegrees);
    }
    if (!isFieldObject(placement)) {
        followPlayerLinks(placement.tacticId, placement.id, oldStand, clamped, followBall, frame);
    }
    return true;
}

void TacticBoardStore::movePlayersOnFrame(Point2 offset, const std::optional<db::TacticFrame>& frame,
                                          const std::vector<db::TacticPlacement>& selection) {
    if (selection.empty()) {
        return;
    }
    const std::string tacticId = selection.front().tacticId;
    std::vector<db::TacticPlacement> moved;
    for (const auto& placement : selection) {
        if (placement.tacticId == tacticId && !isFieldObject(placement)) {
            moved.push_back(placement);
        }
    }
    const Point2 limited = playerGroupDelta(moved, offset);
    const auto ball = firstBall(placements(tacticId));
    std::optional<Point2> ballAt;
    if (ball) {
        ballAt = pointOf(*ball);
        if (frame && frame->frameIndex > 0) {
            if (const auto pose = poseOn(frame->id, ball->id)) {
                ballAt = pointOf(*pose);
            }
        }
    }
    const bool carried = ballAt && std::any_of(moved.begin(), moved.end(), [&](const auto& placement) {
                             return pointOf(placement).distanceTo(*ballAt) <= kBallCarryRadius;
                         });
    for (const auto& placement : moved) {
        moveOnFrame(pointOf(placement) + limited, frame, placement, false);
    }
    if (ball && carried) {
        moveOnFrame(*ballAt + limited, frame, *ball, true);
    }
}

void TacticBoardStore::followPlayerLinks(const std::string& tacticId, const std::string& placementId,
                                         Point2 oldStand, Point2 newStand, bool followBall,
                                         const std::optional<db::TacticFrame>& frame) {
    const auto layer = frame ? std::optional(frame->id) : std::nullopt;
    for (const auto& arrow : arrowsOn(tacticId, layer)) {
        const LineKind kind = TacticArrowLine::lineStyle(arrow).kind;
        const bool startsAt = arrow.startPlacementId == placementId;
        const bool endsAt = arrow.endPlacementId == placementId && kind != LineKind::run;
        if (!startsAt && !endsAt) {
            continue;
        }
        const StrokePath line = TacticArrowLine::line(arrow);
        if (line.size() == 0) {
            continue;
        }
        // A refused move leaves the arrow as it was.
        moveArrow(arrow, line.reshaped(startsAt ? newStand : line.first(), endsAt ? newStand : line.last()));
    }
    if (!followBall) {
        return;
    }
    const auto ball = firstBall(placements(tacticId));
    if (!ball) {
        return;
    }
    Point2 ballAt = pointOf(*ball);
    if (frame) {
        if (const auto pose = poseOn(frame->id, ball->id)) {
            ballAt = pointOf(*pose);
        }
    }
    if (ballAt.distanceTo(oldStand) > kBallCarryRadius) {
        return;
    }
    if (frame) {
        moveOnFrame(newStand, frame, *ball, true);
    } else {
        movePlacement(*ball, newStand, true);
    }
}

// Notes.

namespace {

db::TacticNotesCompanion styleColumns(const BoardNoteStyle& style) {
    const db::TacticNote row = style.writtenTo(db::TacticNote{});
    return db::TacticNotesCompanion{.body = row.body,
                                    .font = row.font,
                                    .fontSize = row.fontSize,
                                    .inkColor = row.inkColor,
                                    .paperColor = row.paperColor,
                                    .width = row.width,
                                    .orientation = row.orientation,
                                    .kind = row.kind,
                                    .sourcePlacementId = row.sourcePlacementId,
                                    .targetPlacementId = row.targetPlacementId,
                                    .frameId = row.frameId,
                                    .zoneVertices = row.zoneVertices,
                                    .extentX = row.extentX,
                                    .extentY = row.extentY,
                                    .height = row.height,
                                    .rotationDegrees = row.rotationDegrees,
                                    .showOnFirstFrame = row.showOnFirstFrame};
}

}  // namespace

db::TacticNote TacticBoardStore::addNote(const std::string& tacticId, Point2 point, const BoardNoteStyle& style) {
    const Point2 at = mapping::clampCanonicalToPitch(point);
    db::TacticNote note{};
    note.id = _newId();
    note.tacticId = tacticId;
    note.canonicalX = at.x;
    note.canonicalY = at.y;
    note.displayOrder = 0;
    note.createdAt = _now;
    note.updatedAt = _now;
    note = style.writtenTo(std::move(note));
    _session.insertRow(note);
    markDraft(tacticId);
    return note;
}

bool TacticBoardStore::moveNote(const db::TacticNote& note, Point2 point) {
    if (!isLiveNote(note.id)) {
        return false;
    }
    const Point2 at = mapping::clampCanonicalToPitch(point);
    _session.update(db::TacticNotesCompanion{.canonicalX = at.x, .canonicalY = at.y, .updatedAt = _now},
                    TacticNotesTable::id.equals(note.id));
    markDraft(note.tacticId);
    return true;
}

bool TacticBoardStore::updateNoteStyle(const db::TacticNote& note, const BoardNoteStyle& style) {
    if (!isLiveNote(note.id)) {
        return false;
    }
    auto changes = styleColumns(style);
    changes.updatedAt = _now;
    _session.update(changes, TacticNotesTable::id.equals(note.id));
    markDraft(note.tacticId);
    return true;
}

void TacticBoardStore::removeNote(const db::TacticNote& note) {
    _session.deleteWhere<TacticNotesTable>(TacticNotesTable::id.equals(note.id));
    markDraft(note.tacticId);
}

// Arrows.

namespace {

std::string footName(PlayerFoot foot) {
    switch (foot) {
        case PlayerFoot::left:
            return "left";
        case PlayerFoot::right:
            return "right";
        case PlayerFoot::plant:
            break;
    }
    return "plant";
}

std::optional<std::string_view> viewOf(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

/// The stored lift of a row: start 0, its mid and end heights, whatever its kind.
ArrowLift storedLift(const db::TacticAction& arrow) { return ArrowLift{0.0, arrow.midHeight, arrow.endHeight}; }

}  // namespace

std::vector<db::TacticAction> TacticBoardStore::arrowsOn(const std::string& tacticId,
                                                         const std::optional<std::string>& frameId) {
    auto all = arrows(tacticId);
    std::erase_if(all, [&](const db::TacticAction& arrow) { return arrow.frameId != frameId; });
    return all;
}

std::string TacticBoardStore::sportOf(const db::Tactic& tactic) {
    std::optional<std::string> viewSport;
    if (tactic.preferredFieldViewId) {
        if (const auto view = _session.selectOptional(
                Query<db::FieldViewsTable>().where(db::FieldViewsTable::id.equals(*tactic.preferredFieldViewId)))) {
            viewSport = view->sportId;
        }
    }
    std::optional<std::string> teamSport;
    if (tactic.teamId) {
        if (const auto team =
                _session.selectOptional(Query<db::TeamsTable>().where(db::TeamsTable::id.equals(*tactic.teamId)))) {
            teamSport = team->sportId;
        }
    }
    const auto workspace =
        _session.selectOptional(Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(tactic.workspaceId)));
    return resolveTacticSport(viewOf(teamSport), workspace ? workspace->sportId : std::string("football"),
                              viewOf(viewSport));
}

bool TacticBoardStore::isScoreTarget(const std::string& tacticId, Point2 point) {
    if (!ScoreTargets::knownAt(point)) {
        return false;
    }
    return ScoreTargets::at(point, sportOf(tactic(tacticId))).has_value();
}

bool TacticBoardStore::isRunOnlyStart(const std::optional<std::string>& placementId,
                                      const std::vector<db::TacticPlacement>& all, const std::string& tacticId) {
    if (!placementId) {
        return false;
    }
    const auto* placement = findById(all, *placementId);
    if (placement == nullptr) {
        return false;
    }
    return PossessionEngine::isRunOnly(tacticModeFromString(tactic(tacticId).playType), *placement);
}

std::optional<db::TacticAction> TacticBoardStore::addArrow(const NewArrow& request) {
    const std::string& tacticId = request.tacticId;
    const auto all = placements(tacticId);
    const auto frameArrows = arrowsOn(tacticId, request.frameId);
    const std::optional<std::string> startId =
        request.startHit ? std::optional(request.startHit->placementId) : std::nullopt;
    const bool runOnly = isRunOnlyStart(startId, all, tacticId);
    const std::optional<ArrowSlot> slot =
        request.kind ? std::optional(PlayerArrowSlots::slotOfKind(*request.kind)) : std::nullopt;
    const auto ownerArrows = startId ? ArrowAction::actionsOf(*startId, frameArrows) : std::vector<db::TacticAction>{};
    const bool goalNet = ArrowAction::allowsGoalNet(request.kind, ownerArrows, runOnly, slot);
    const bool movement = slot == ArrowSlot::movement;
    const bool scoreTarget = !runOnly && !movement && !request.endHit && request.stroke.size() > 0 &&
                             isScoreTarget(tacticId, request.stroke.last());
    const StrokePath clamped = request.stroke.clamped(goalNet);
    const auto occupied = ArrowAction::occupiedOwners(frameArrows, request.step);
    const ArrowBinding binding = LinkedArrow::bind(clamped, all, viewOf(startId), request.endHit, request.startHit,
                                                   occupied, !movement && !runOnly && !scoreTarget);
    if (!binding.startHit || binding.path.size() == 0) {
        return std::nullopt;
    }
    const FootHit& start = *binding.startHit;
    const std::string sport = sportOf(tactic(tacticId));
    ArrowDestination destination;
    if (scoreTarget) {
        destination = ArrowDestination::free(binding.path.last());
    } else if (binding.endHit) {
        destination = ArrowDestination::player(*binding.endHit);
    } else {
        const auto side = sideOf(all, start.placementId);
        auto stands = ArrowAction::anchorStands(all, {.sameSideAs = side});
        std::erase_if(stands, [&](const PlayerStand& stand) { return stand.id == start.placementId; });
        const auto targets = ScoreTargets::of(sport);
        destination = ArrowAction::destination(
            goalNet, start.placementId, stands, binding.path.last(), !runOnly && slot == ArrowSlot::ballAction,
            {.runOnly = runOnly || movement, .scoreTargets = std::vector<ScoreTarget>(targets.begin(), targets.end())});
    }
    if (!ArrowAction::isValidCreate(frameArrows, destination, runOnly, slot, start, request.step) ||
        !binding.path.isUsable()) {
        return std::nullopt;
    }
    const bool endsAtPlayer = destination.kind == ArrowDestKind::player;
    const LineKind kind =
        ArrowAction::defaultKind(endsAtPlayer, runOnly, {.current = request.kind, .ownerArrows = ownerArrows, .slot = slot});
    const StrokePath path = isBallFlightKind(kind) ? binding.path.asBallFlight() : binding.path;
    const ArrowLift lift = permittedLift(kind, request.lift.value_or(ArrowLift{}));
    const std::int64_t step = ArrowAction::newArrowStep(request.step, kind, start.placementId, frameArrows);

    db::TacticAction row{};
    row.id = _newId();
    row.tacticId = tacticId;
    row.frameId = request.frameId;
    row.kind = std::string(nameOf(kind));
    row.strokeStyle = std::string(nameOf(stroke(kind)));
    row.strokeWidth = request.baseStyle.width;
    row.strokeColor = request.baseStyle.color;
    row.startX = path.first().x;
    row.startY = path.first().y;
    row.endX = path.last().x;
    row.endY = path.last().y;
    row.pathPoints = path.encode();
    row.midHeight = lift.midHeightM;
    row.endHeight = lift.endHeightM;
    row.startPlacementId = start.placementId;
    row.startAnchor = footName(start.foot);
    if (endsAtPlayer && destination.hit) {
        row.endPlacementId = destination.hit->placementId;
        row.endAnchor = footName(destination.hit->foot);
    }
    row.showOnFirstFrame = false;
    row.displayOrder = step;
    row.stepT = defaultStepT(path);
    row.createdAt = _now;
    row.updatedAt = _now;
    _session.insertRow(row);
    markDraft(tacticId);
    applyArrowArrivalToNextFrame(row);
    return row;
}

bool TacticBoardStore::moveArrow(const db::TacticAction& arrow, const StrokePath& newPath,
                                 const std::optional<ArrowLift>& lift, const std::optional<FootHit>& lockStart,
                                 const std::optional<FootHit>& lockEnd) {
    if (newPath.size() == 0) {
        return false;
    }
    const std::string& tacticId = arrow.tacticId;
    const auto all = placements(tacticId);
    const auto frameArrows = arrowsOn(tacticId, arrow.frameId);
    const bool storedRunOnly = isRunOnlyStart(arrow.startPlacementId, all, tacticId);
    const LineKind storedKind = lineKindFromStored(arrow.kind);
    const auto ownerArrows = arrow.startPlacementId ? ArrowAction::actionsOf(*arrow.startPlacementId, frameArrows)
                                                    : std::vector<db::TacticAction>{};
    const bool goalNet = ArrowAction::allowsGoalNet(storedKind, ownerArrows, storedRunOnly);
    const bool flight = FrameArrows::isBallFlight(arrow);
    const bool scoreTarget = !storedRunOnly && flight && !lockEnd && isScoreTarget(tacticId, newPath.last());
    const StrokePath clamped = newPath.clamped(goalNet);
    const auto occupied = ArrowAction::occupiedOwners(frameArrows, std::nullopt, arrow.id, storedKind);
    const ArrowBinding binding = LinkedArrow::bindForMove(arrow, clamped, all, flight && !storedRunOnly, lockEnd,
                                                          lockStart, occupied, scoreTarget);
    if (!binding.startHit || binding.path.size() == 0) {
        return false;
    }
    const FootHit& start = *binding.startHit;
    if (binding.endHit && binding.endHit->placementId == start.placementId) {
        return false;
    }
    if (binding.path.length() < 1e-4) {
        return false;
    }
    if (!binding.endHit && binding.path.last().distanceTo(start.point) <= ArrowAction::kOwnerRadius) {
        return false;
    }
    if (!isLiveArrow(arrow.id)) {
        return false;
    }
    if (fillsBall(storedKind) && isRunOnlyStart(start.placementId, all, tacticId)) {
        return false;
    }
    const LineKind kind = ArrowAction::kindFor(storedKind, binding.endHit.has_value(), storedRunOnly);
    if (isBallFlightKind(kind) && !binding.endHit) {
        const auto targets = ScoreTargets::of(sportOf(tactic(tacticId)));
        const ArrowDestination destination = ArrowAction::destination(
            goalNet, start.placementId, ArrowAction::anchorStands(all), binding.path.last(), true,
            {.scoreTargets = std::vector<ScoreTarget>(targets.begin(), targets.end())});
        if (!ArrowAction::isTargetedBallEnd(destination)) {
            return false;
        }
    }
    const StrokePath path = isBallFlightKind(kind) ? binding.path.asBallFlight() : binding.path;
    const ArrowLift heights = permittedLift(kind, lift.value_or(storedLift(arrow)));
    _session.update(
        db::TacticActionsCompanion{
            .kind = std::string(nameOf(kind)),
            .strokeStyle = std::string(nameOf(stroke(kind))),
            .startX = path.first().x,
            .startY = path.first().y,
            .endX = path.last().x,
            .endY = path.last().y,
            .pathPoints = path.encode(),
            .midHeight = heights.midHeightM,
            .endHeight = heights.endHeightM,
            .startPlacementId = std::optional(start.placementId),
            .startAnchor = std::optional(footName(start.foot)),
            .endPlacementId = binding.endHit ? std::optional(binding.endHit->placementId) : std::nullopt,
            .endAnchor = binding.endHit ? std::optional(footName(binding.endHit->foot)) : std::nullopt,
            .updatedAt = _now},
        TacticActionsTable::id.equals(arrow.id));
    markDraft(tacticId);
    if (const auto stored =
            _session.selectOptional(Query<TacticActionsTable>().where(TacticActionsTable::id.equals(arrow.id)))) {
        applyArrowArrivalToNextFrame(*stored);
    }
    return true;
}

bool TacticBoardStore::updateArrowStyle(const db::TacticAction& arrow, const LineStyle& wanted) {
    const auto all = placements(arrow.tacticId);
    const bool runOnly = isRunOnlyStart(arrow.startPlacementId, all, arrow.tacticId);
    const auto frameArrows = arrowsOn(arrow.tacticId, arrow.frameId);
    const std::string sport = sportOf(tactic(arrow.tacticId));
    const auto allowed = ArrowAction::allowedKinds(arrow.endPlacementId.has_value(), arrow.id, viewOf(arrow.frameId),
                                                   viewOf(arrow.startPlacementId), runOnly, frameArrows, sport);
    if (!isLiveArrow(arrow.id) || allowed.empty()) {
        return false;
    }
    const LineKind kind =
        std::find(allowed.begin(), allowed.end(), wanted.kind) != allowed.end() ? wanted.kind : allowed.front();
    const ArrowLift lift = permittedLift(kind, storedLift(arrow));
    const StrokePath line = TacticArrowLine::line(arrow);
    const StrokePath path = isBallFlightKind(kind) ? line.asBallFlight() : line;
    _session.update(db::TacticActionsCompanion{.kind = std::string(nameOf(kind)),
                                               .strokeStyle = std::string(nameOf(stroke(kind))),
                                               .strokeWidth = wanted.width,
                                               .strokeColor = static_cast<std::int64_t>(wanted.color),
                                               .pathPoints = path.encode(),
                                               .midHeight = lift.midHeightM,
                                               .endHeight = lift.endHeightM,
                                               .updatedAt = _now},
                    TacticActionsTable::id.equals(arrow.id));
    markDraft(arrow.tacticId);
    if (const auto stored =
            _session.selectOptional(Query<TacticActionsTable>().where(TacticActionsTable::id.equals(arrow.id)))) {
        applyArrowArrivalToNextFrame(*stored);
    }
    return true;
}

// Frames.

void TacticBoardStore::removeArrow(const db::TacticAction& arrow) {
    _session.deleteWhere<TacticActionsTable>(TacticActionsTable::id.equals(arrow.id));
    markDraft(arrow.tacticId);
}

void TacticBoardStore::tombstonePose(const db::TacticFramePose& pose) {
    tacticIdForFrame(pose.frameId);
    _session.deleteWhere<TacticFramePosesTable>(TacticFramePosesTable::id.equals(pose.id));
}

void TacticBoardStore::deleteFrame(const db::TacticFrame& frame) {
    for (const auto& arrow : arrows(frame.tacticId)) {
        if (arrow.frameId == frame.id) {
            removeArrow(arrow);
        }
    }
    for (const auto& pose :
         _session.select(Query<TacticFramePosesTable>().where(TacticFramePosesTable::frameId.equals(frame.id)))) {
        tombstonePose(pose);
    }
    // Notes of a frame go with it: nothing would show them or let them be erased afterwards.
    _session.deleteWhere<TacticNotesTable>(TacticNotesTable::tacticId.equals(frame.tacticId) &&
                                           TacticNotesTable::frameId.equals(frame.id));
    _session.deleteWhere<TacticFramesTable>(TacticFramesTable::id.equals(frame.id));
    const auto remaining = frames(frame.tacticId);
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        if (remaining[i].frameIndex != index) {
            _session.update(db::TacticFramesCompanion{.frameIndex = index, .updatedAt = _now},
                            TacticFramesTable::id.equals(remaining[i].id));
        }
    }
    markDraft(frame.tacticId);
}

db::TacticFrame TacticBoardStore::insertFrame(const std::optional<std::string>& cameraText, std::int64_t frameIndex,
                                              const std::string& tacticId) {
    db::TacticFrame frame{_newId(), tacticId, frameIndex, kNewFrameDurationMs, cameraText, _now, _now};
    _session.insertRow(frame);
    markDraft(tacticId);
    return frame;
}

std::vector<db::TacticFrame> TacticBoardStore::addFrame(const std::string& tacticId,
                                                        const std::optional<db::TacticFrame>& after,
                                                        const std::optional<std::string>& cameraText,
                                                        std::string_view sportId) {
    const auto existing = frames(tacticId);
    db::TacticFrame follows;
    std::optional<std::string> camera = cameraText;
    if (existing.empty()) {
        follows = insertFrame(cameraText, 0, tacticId);
        snapshotPlacementsAsPoses(follows.id, tacticId);
    } else {
        if (after) {
            const auto* stored = findById(existing, after->id);
            if (stored == nullptr) {
                throw StateError("Frame " + after->id + " no longer exists.");
            }
            follows = *stored;
        } else {
            follows = existing.back();
        }
        const std::int64_t from = follows.frameIndex + 1;
        // Highest first, so that no two frames ever share an index.
        for (const auto& frame : FrameIndexes::shiftUp<db::TacticFrame>(
                 existing, [](const db::TacticFrame& f) { return f.frameIndex; }, from)) {
            _session.update(db::TacticFramesCompanion{.frameIndex = frame.frameIndex + 1, .updatedAt = _now},
                            TacticFramesTable::id.equals(frame.id));
        }
        camera = follows.cameraConfig;
    }
    const db::TacticFrame inserted = insertFrame(camera, follows.frameIndex + 1, tacticId);
    insertArrivalPoses(follows, sportId, tacticId, inserted.id);
    return frames(tacticId);
}

namespace {

PoseMap basePoses(const std::vector<db::TacticPlacement>& placements) {
    PoseMap poses;
    for (const auto& placement : placements) {
        poses.push_back(BoardPose{placement.id, pointOf(placement), placement.rotationDegrees, 0.0});
    }
    return poses;
}

PoseMap inPlacementOrder(const std::unordered_map<std::string, BoardPose>& poses,
                         const std::vector<db::TacticPlacement>& placements) {
    PoseMap ordered;
    for (const auto& placement : placements) {
        ordered.push_back(poses.at(placement.id));
    }
    return ordered;
}

}  // namespace

void TacticBoardStore::snapshotPlacementsAsPoses(const std::string& frameId, const std::string& tacticId) {
    const auto all = placements(tacticId);
    const auto flights = FrameArrows::ballFlights(FrameArrows::stillBoard(arrows(tacticId)));
    const PoseMap poses = FrameArrival::withBallOnActionStart(flights, basePoses(all), all);
    for (const auto& placement : all) {
        const BoardPose* pose = findPose(poses, placement.id);
        insertPose(pose != nullptr ? pose->point : pointOf(placement), frameId, placement.id,
                   pose != nullptr ? pose->rotationDeg : placement.rotationDegrees);
    }
}

void TacticBoardStore::insertArrivalPoses(const db::TacticFrame& playing, std::string_view sportId,
                                          const std::string& tacticId, const std::string& receivingFrameId) {
    const auto all = placements(tacticId);
    const PoseMap start = inPlacementOrder(posesOnFrame(playing.id, all), all);
    const auto allFrames = frames(tacticId);
    const auto played = FrameArrows::on(arrows(tacticId), playing.frameIndex, allFrames);
    const PoseMap arrival = FrameArrival::simulated(played, start, all, sportId);
    for (const auto& placement : all) {
        const BoardPose* pose = findPose(arrival, placement.id);
        insertPose(pose != nullptr ? pose->point : pointOf(placement), receivingFrameId, placement.id,
                   pose != nullptr ? pose->rotationDeg : placement.rotationDegrees);
    }
}

void TacticBoardStore::applyArrowArrivalToNextFrame(const db::TacticAction& arrow) {
    const auto allFrames = frames(arrow.tacticId);
    if (allFrames.empty()) {
        return;
    }
    const auto own = std::find_if(allFrames.begin(), allFrames.end(), [&](const db::TacticFrame& frame) {
        return arrow.frameId ? frame.id == *arrow.frameId : frame.frameIndex == 0;
    });
    if (own == allFrames.end()) {
        return;
    }
    const auto next = std::find_if(allFrames.begin(), allFrames.end(), [&](const db::TacticFrame& frame) {
        return frame.frameIndex == own->frameIndex + 1;
    });
    if (next == allFrames.end()) {
        return;
    }
    const auto all = placements(arrow.tacticId);
    const std::vector<db::TacticAction> alone{arrow};
    const PoseMap start = FrameArrival::withBallOnActionStart(alone, inPlacementOrder(posesOnFrame(own->id, all), all), all);
    const PoseMap arrival = FrameArrival::poses(alone, start, all);
    const LineKind kind = TacticArrowLine::lineStyle(arrow).kind;
    if (fillsMovement(kind) && arrow.startPlacementId) {
        if (const BoardPose* runner = findPose(arrival, *arrow.startPlacementId)) {
            upsertCanonicalPose(runner->point, next->id, runner->placementId, runner->rotationDeg);
        }
    }
    if (fillsBall(kind)) {
        if (const auto ball = firstBall(all)) {
            if (const BoardPose* pose = findPose(arrival, ball->id)) {
                upsertCanonicalPose(pose->point, next->id, ball->id, pose->rotationDeg);
            }
        }
    }
}

CompiledTacticGraph TacticBoardStore::syncCanonicalFrames(const std::string& tacticId, bool commit) {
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
        _session.upsert(db::TacticFramesCompanion{.id = frame.id,
                                                  .tacticId = frame.tacticId,
                                                  .frameIndex = frame.frameIndex,
                                                  .durationMs = frame.durationMs,
                                                  .createdAt = frame.createdAt,
                                                  .updatedAt = frame.updatedAt});
        const auto poses = graph.poses.find(static_cast<int>(index));
        if (poses == graph.poses.end()) {
            continue;
        }
        for (const BoardPose& pose : poses->second) {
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
    const std::int64_t duration = std::max(durationMs, kMinFrameDurationMs);
    if (duration == frame.durationMs) {
        return false;
    }
    _session.update(db::TacticFramesCompanion{.durationMs = duration, .updatedAt = _now},
                    TacticFramesTable::id.equals(frame.id));
    return true;
}

// Board deltas.

std::vector<std::string> TacticBoardStore::applyBoardDelta(const std::string& tacticId, const BoardDelta& delta) {
    const TacticBoardSnapshot board = snapshot(tacticId);
    std::vector<std::string> skips;

    for (const auto& pose : board.poses) {
        if (delta.removedPoseIds.contains(pose.id)) {
            tombstonePose(pose);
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
            removePlacement(placement);
        }
    }

    for (const auto& row : delta.placements) {
        const auto* stored = findById(board.placements, row.id);
        if (stored != nullptr) {
            if (!BoardEdit::sameRow(stored->toJson(), row.toJson())) {
                writePlacementSnapshot(row);
            }
            continue;
        }
        const auto other =
            _session.selectOptional(Query<TacticPlacementsTable>().where(TacticPlacementsTable::id.equals(row.id)));
        if (row.tacticId != tacticId || (other && other->tacticId != tacticId)) {
            skips.push_back(skipped("placement", row.id, tacticId));
            continue;
        }
        revivePlacement(row, other);
    }
    for (const auto& row : delta.frames) {
        const auto* stored = findById(board.frames, row.id);
        if (stored != nullptr) {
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
        reviveFrame(row, other.has_value());
    }
    for (const auto& row : delta.arrows) {
        const auto* stored = findById(board.arrows, row.id);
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
        reviveArrow(row, other.has_value());
    }
    for (const auto& row : delta.notes) {
        const auto* stored = findById(board.notes, row.id);
        if (stored != nullptr) {
            rewriteNote(*stored, row);
            continue;
        }
        const auto other = _session.selectOptional(Query<TacticNotesTable>().where(TacticNotesTable::id.equals(row.id)));
        if (row.tacticId != tacticId || (other && other->tacticId != tacticId)) {
            skips.push_back(skipped("note", row.id, tacticId));
            continue;
        }
        reviveNote(row, other.has_value());
    }
    for (const auto& row : delta.poses) {
        if (tacticIdForFrame(row.frameId) != tacticId) {
            skips.push_back(skipped("pose", row.id, tacticId));
            continue;
        }
        const auto* stored = findById(board.poses, row.id);
        if (stored != nullptr) {
            if (stored->canonicalX != row.canonicalX || stored->canonicalY != row.canonicalY ||
                stored->rotationDegrees != row.rotationDegrees) {
                writePoseSnapshot(*stored, row.canonicalX, row.canonicalY, row.rotationDegrees);
            }
            continue;
        }
        const auto other =
            _session.selectOptional(Query<TacticFramePosesTable>().where(TacticFramePosesTable::id.equals(row.id)));
        if (other && tacticIdForFrame(other->frameId) != tacticId) {
            skips.push_back(skipped("pose", row.id, tacticId));
            continue;
        }
        revivePose(row, other.has_value());
    }
    return skips;
}

void TacticBoardStore::writePlacementSnapshot(const db::TacticPlacement& upserted) {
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
    auto changes = updateFrom(upserted, _now);
    changes.tacticId = {};
    _session.update(changes, TacticActionsTable::id.equals(upserted.id));
    markDraft(upserted.tacticId);
}

void TacticBoardStore::rewriteNote(const db::TacticNote& stored, const db::TacticNote& upserted) {
    if (stored.canonicalX != upserted.canonicalX || stored.canonicalY != upserted.canonicalY) {
        moveNote(stored, {upserted.canonicalX, upserted.canonicalY});
    }
    if (!sameNoteStyle(stored, upserted)) {
        updateNoteStyle(stored, BoardNoteStyle::fromStored(upserted));
    }
}

void TacticBoardStore::revivePlacement(const db::TacticPlacement& upserted,
                                       const std::optional<db::TacticPlacement>& stored) {
    if (stored) {
        auto changes = updateFrom(upserted, _now);
        changes.tacticId = {};
        _session.update(changes, TacticPlacementsTable::id.equals(upserted.id));
    } else {
        auto row = upserted;
        row.updatedAt = _now;
        _session.insertRow(row);
    }
    markDraft(upserted.tacticId);
}

void TacticBoardStore::reviveFrame(const db::TacticFrame& upserted, bool stored) {
    if (stored) {
        auto changes = updateFrom(upserted, _now);
        changes.tacticId = {};
        _session.update(changes, TacticFramesTable::id.equals(upserted.id));
        return;
    }
    auto row = upserted;
    row.updatedAt = _now;
    _session.insertRow(row);
    markDraft(upserted.tacticId);
}

void TacticBoardStore::reviveArrow(const db::TacticAction& upserted, bool stored) {
    if (stored) {
        auto changes = updateFrom(upserted, _now);
        changes.tacticId = {};
        changes.displayOrder = {};
        _session.update(changes, TacticActionsTable::id.equals(upserted.id));
    } else {
        auto row = upserted;
        row.updatedAt = _now;
        _session.insertRow(row);
    }
    markDraft(upserted.tacticId);
}

void TacticBoardStore::reviveNote(const db::TacticNote& upserted, bool stored) {
    if (stored) {
        auto changes = updateFrom(upserted, _now);
        changes.tacticId = {};
        changes.displayOrder = {};
        _session.update(changes, TacticNotesTable::id.equals(upserted.id));
    } else {
        auto row = upserted;
        row.updatedAt = _now;
        _session.insertRow(row);
    }
    markDraft(upserted.tacticId);
}

void TacticBoardStore::revivePose(const db::TacticFramePose& upserted, bool stored) {
    if (stored) {
        writePoseSnapshot(upserted, upserted.canonicalX, upserted.canonicalY, upserted.rotationDegrees);
        return;
    }
    auto row = upserted;
    row.updatedAt = _now;
    _session.insertRow(row);
}

}  // namespace corvane::tactics
