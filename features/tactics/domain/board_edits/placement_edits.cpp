/*
 * Adds markers to the board and takes them off together with their poses. New markers get their
 * row first; pasted ones then receive a pose on each existing frame, so they show up throughout
 * the sequence. Removal runs the other way, poses before the marker, through one shared helper.
 */
#include "features/tactics/domain/board_edits/placement_edits.h"

#include <algorithm>

namespace corvane::tactics::edits {

namespace {

/// The placement goes with its poses, as the database deletes them with it.
void removeWithPoses(BoardWork& work, const std::string& placementId) {
    // The ids are gathered before any removal, since removePose changes the list being read.
    std::vector<std::string> poses;
    for (const auto& pose : work.board().poses) {
        if (pose.placementId == placementId) {
            poses.push_back(pose.id);
        }
    }
    for (const auto& id : poses) {
        work.removePose(id);
    }
    work.removePlacement(placementId);
}

}  // namespace

// The point is stored as given, without clamping, so a caller that needs it on the pitch must
// clamp first. Rotation and display order start at 0.
db::TacticPlacement insertSlot(BoardWork& work, geometry::Point2 point,
                               const std::optional<std::string>& roleCode, const std::string& side) {
    db::TacticPlacement placement{work.newId(), work.tacticId(), std::nullopt, side, roleCode,
                                  point.x,      point.y,         0.0,          0,    work.now(),
                                  work.now()};
    work.put(placement);
    work.markDraft();
    return placement;
}

std::vector<db::TacticPlacement> pastePlayers(BoardWork& work, const PlayerClipboard& clipboard, double step,
                                              const RosterRoles& rosterRoles) {
    // With a highest order of 4 on the board, the pasted markers get 5, 6 and so on in clipboard
    // order. On an empty board they start at 1.
    std::int64_t order = 0;
    for (const auto& placement : work.board().placements) {
        order = std::max(order, placement.displayOrder);
    }
    const auto frames = work.framesInOrder();
    const geometry::Point2 offset = clipboard.offset(step);
    std::vector<db::TacticPlacement> pasted;
    for (const auto& copied : clipboard.placements()) {
        std::optional<std::string> role = copied.roleCode;
        // A role on the copy wins over the roster. The role stays empty when the player is not on
        // the roster or is listed there without a position code.
        if (!role && copied.playerId) {
            if (const auto roster = rosterRoles.find(*copied.playerId); roster != rosterRoles.end()) {
                role = roster->second;
            }
        }
        db::TacticPlacement placement{work.newId(),
                                      work.tacticId(),
                                      std::nullopt,
                                      copied.side,
                                      role,
                                      copied.canonicalX + offset.x,
                                      copied.canonicalY + offset.y,
                                      copied.rotationDegrees,
                                      ++order,
                                      work.now(),
                                      work.now()};
        work.put(placement);
        for (const auto& frame : frames) {
            work.insertPose({placement.canonicalX, placement.canonicalY}, frame.id, placement.id,
                            placement.rotationDegrees);
        }
        pasted.push_back(std::move(placement));
    }
    work.markDraft();
    return pasted;
}

// Arrows that name the marker as their start or end are not touched here.
void removePlacement(BoardWork& work, const db::TacticPlacement& placement) {
    removeWithPoses(work, placement.id);
    work.markDraft();
}

void removePlayers(BoardWork& work, const std::vector<db::TacticPlacement>& placements) {
    if (placements.empty()) {
        return;
    }
    // The first entry decides the tactic; entries of other tactics are passed over without an
    // error. An empty list returns earlier and leaves the draft mark alone.
    const std::string& tacticId = placements.front().tacticId;
    for (const auto& placement : placements) {
        if (placement.tacticId == tacticId) {
            removeWithPoses(work, placement.id);
        }
    }
    work.markDraft();
}

}  // namespace corvane::tactics::edits
