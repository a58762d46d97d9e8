/*
 * Puts a name to board edits in two directions. For an edit made here, infer compares the forward
 * delta with its inverse and picks a verb, serialising rows to JSON when it has to tell a pure
 * move from other changes. For a delta alone, describe reduces it to one kind and a count, and
 * touchedIds lists the entities it concerns. Nothing is kept between calls.
 */
#include "features/tactics/domain/collaboration/tactic_live_entity.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/json/json.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"

namespace corvane::tactics {
namespace {

// A change confined to these keys still counts as a move. They include the placement ids and
// anchors of an arrow's ends, so attaching an end to another player is a move too.
constexpr std::array<std::string_view, 16> kPositionKeys{
    "canonicalX",  "canonicalY", "rotationDegrees", "startX",    "startY",           "endX",
    "endY",        "pathPoints", "midHeight",       "endHeight", "startPlacementId", "endPlacementId",
    "startAnchor", "endAnchor",  "extentX",         "extentY"};
// These may differ after any save, so they are ignored when deciding whether a row only moved.
constexpr std::array<std::string_view, 5> kBookkeepingKeys{"version", "createdAt", "updatedAt", "deletedAt",
                                                           "isDirty"};

bool skippedKey(std::string_view key) {
    return std::find(kPositionKeys.begin(), kPositionKeys.end(), key) != kPositionKeys.end() ||
           std::find(kBookkeepingKeys.begin(), kBookkeepingKeys.end(), key) != kBookkeepingKeys.end();
}

std::size_t removedCount(const BoardDelta& delta) {
    return delta.removedPlacementIds.size() + delta.removedArrowIds.size() + delta.removedNoteIds.size() +
           delta.removedFrameIds.size() + delta.removedPoseIds.size();
}

// Filters both rows the same way before comparing them, so a key outside the two lists that
// appears on one side only still reaches the comparison.
bool sameOutsidePosition(const OrderedJson& before, const OrderedJson& after) {
    // `sameRow` of the two objects without the position keys is this comparison.
    OrderedJson left = OrderedJson::object();
    OrderedJson right = OrderedJson::object();
    for (const auto& [key, value] : before.items()) {
        if (!skippedKey(key)) {
            left[key] = value;
        }
    }
    for (const auto& [key, value] : after.items()) {
        if (!skippedKey(key)) {
            right[key] = value;
        }
    }
    return BoardEdit::sameRow(left, right);
}

template <typename Row>
void indexRows(std::map<std::string, OrderedJson>& index, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        // emplace keeps the first row stored under an id. One index serves placements, arrows,
        // notes and poses, so ids are expected to be distinct across them.
        index.emplace(row.id, row.toJson());
    }
}

template <typename Row>
void listRows(std::vector<std::pair<std::string, OrderedJson>>& list, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        list.emplace_back(row.id, row.toJson());
    }
}

// The inverse holds the rows as they were and the forward delta the rows as they became, paired by
// id. Any upserted frame rules out a move.
bool onlyPositions(const BoardDelta& inverse, const BoardDelta& forward) {
    if (!forward.frames.empty()) {
        return false;
    }
    std::map<std::string, OrderedJson> index;
    indexRows(index, inverse.placements);
    indexRows(index, inverse.arrows);
    indexRows(index, inverse.notes);
    indexRows(index, inverse.poses);
    std::vector<std::pair<std::string, OrderedJson>> rows;
    listRows(rows, forward.placements);
    listRows(rows, forward.arrows);
    listRows(rows, forward.notes);
    listRows(rows, forward.poses);
    if (rows.empty()) {
        // all_of is true for an empty range, so without this check a delta with no such rows would
        // pass as a move.
        return false;
    }
    return std::all_of(rows.begin(), rows.end(), [&](const auto& row) {
        const auto found = index.find(row.first);
        // A row with no earlier state in the inverse cannot be shown to have merely moved.
        return found != index.end() && sameOutsidePosition(found->second, row.second);
    });
}

}  // namespace

std::string_view catalogKeyOf(TacticLiveEntityKind kind) {
    switch (kind) {
        case TacticLiveEntityKind::player:
            return "player";
        case TacticLiveEntityKind::ball:
            return "ball";
        case TacticLiveEntityKind::object:
            return "fieldObject";
        case TacticLiveEntityKind::arrow:
            return "arrow";
        case TacticLiveEntityKind::note:
            return "note";
        case TacticLiveEntityKind::frame:
            return "frame";
        case TacticLiveEntityKind::board:
            break;
    }
    return "board";
}

TacticLiveEntity TacticLiveEntity::describe(const BoardDelta& delta) {
    const auto players =
        static_cast<std::int64_t>(delta.placements.size() + delta.removedPlacementIds.size());
    const auto arrows = static_cast<std::int64_t>(delta.arrows.size() + delta.removedArrowIds.size());
    const auto notes = static_cast<std::int64_t>(delta.notes.size() + delta.removedNoteIds.size());
    const auto frames = static_cast<std::int64_t>(delta.frames.size() + delta.removedFrameIds.size());
    // Each comparison adds 0 or 1. Two players and one arrow give 2, and a delta of poses alone
    // gives 0; both fall back to the board with a count of 1.
    const int kinds = (players > 0) + (arrows > 0) + (notes > 0) + (frames > 0);
    if (kinds != 1) {
        return {TacticLiveEntityKind::board, std::nullopt, 1};
    }
    if (players == 1) {
        const bool object =
            !delta.placements.empty() && FieldObjects::isObjectRole(delta.placements.front().roleCode);
        return {object ? TacticLiveEntityKind::ball : TacticLiveEntityKind::player, std::nullopt, 1};
    }
    if (players > 1) {
        return {TacticLiveEntityKind::player, std::nullopt, players};
    }
    if (arrows > 0) {
        std::optional<LineKind> lineKind;
        // A removed arrow leaves only its id in the delta, so its line kind stays unset, as it
        // does when several arrows are touched.
        if (arrows == 1 && !delta.arrows.empty()) {
            lineKind = TacticArrowLine::lineStyle(delta.arrows.front()).kind;
        }
        return {TacticLiveEntityKind::arrow, lineKind, arrows};
    }
    if (notes > 0) {
        return {TacticLiveEntityKind::note, std::nullopt, notes};
    }
    return {TacticLiveEntityKind::frame, std::nullopt, frames};
}

std::vector<std::string> TacticLiveEntity::touchedIds(const BoardDelta& delta) {
    std::vector<std::string> ids;
    // Keeps the first occurrence of an id, so an entity both upserted and removed is listed once,
    // at its upsert position. The search is linear in the ids gathered so far.
    const auto add = [&ids](const std::string& id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    };
    for (const auto& row : delta.placements) {
        add(row.id);
    }
    for (const auto& row : delta.arrows) {
        add(row.id);
    }
    for (const auto& row : delta.notes) {
        add(row.id);
    }
    for (const auto* set : {&delta.removedPlacementIds, &delta.removedArrowIds, &delta.removedNoteIds}) {
        for (const std::string& id : set->inOrder()) {
            add(id);
        }
    }
    return ids;
}

TacticOpVerb TacticOpVerbInference::infer(const BoardEdit& edit) {
    // Undoing a creation means removing the row, so the inverse's removals count what the edit
    // created, while the forward removals count what it deleted.
    const std::size_t added = removedCount(edit.inverse);
    const std::size_t removed = removedCount(edit.forward);
    if (removed > 0 && added == 0) {
        return TacticOpVerb::deleted;
    }
    // The order of the tests settles mixed edits: one that creates an arrow and a note reports the
    // arrow, and one that deletes two arrows while creating another is not a deletion, because
    // added is 1.
    if (!edit.inverse.removedArrowIds.empty()) {
        return TacticOpVerb::drewPass;
    }
    if (!edit.inverse.removedNoteIds.empty()) {
        return TacticOpVerb::addedNote;
    }
    if (added > 0 || removed > 0) {
        return TacticOpVerb::edited;
    }
    // Reached only when no row was created or removed, so what remains is a change to existing
    // rows.
    return onlyPositions(edit.inverse, edit.forward) ? TacticOpVerb::moved : TacticOpVerb::edited;
}

}  // namespace corvane::tactics
