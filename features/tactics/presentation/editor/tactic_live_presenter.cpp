/*
 * Turns live session state into what the board draws, and lays drags in flight over copies of the
 * stored rows. The overlay is built in passes whose order decides which ring an entity gets; the
 * two gesture functions look each row up by its id and leave the rows passed in unchanged.
 */
#include "features/tactics/presentation/editor/tactic_live_presenter.h"

#include "core/sports/football_positions.h"

namespace corvane::tactics {

FieldLiveOverlay TacticLivePresenter::overlay(const TacticLiveSessionState& state) {
    FieldLiveOverlay overlay;
    if (state.status != TacticSessionStatus::joined) {
        return overlay;
    }
    // Without a known self no lock can be recognised as this user's own, so every lock then counts
    // as a peer's.
    const std::optional<std::string> selfId = state.self ? std::optional(state.self->userId) : std::nullopt;
    for (const auto& [entityId, holder] : state.locks) {
        if (selfId && holder == *selfId) {
            continue;
        }
        // Inserted before the holder is looked up, so the entity stays locked even when no peer
        // matches.
        overlay.lockedEntityIds.insert(entityId);
        if (const TacticPeer* peer = state.peer(holder)) {
            overlay.rings[entityId] = {PeerPalette::indexFor(peer->userId), peer->displayName};
        }
    }
    for (const TacticPeer& peer : state.peers) {
        std::vector<std::string> selected;
        // A list that is present wins even when it is empty: the single id is read only when there
        // is no list at all.
        if (peer.selectedEntityIds) {
            selected = *peer.selectedEntityIds;
        } else if (peer.selectedEntityId) {
            selected = {*peer.selectedEntityId};
        }
        for (const auto& id : selected) {
            // try_emplace keeps a ring that exists, so a lock holder's ring outranks a selection,
            // and of two peers selecting one entity the earlier in state.peers gives the ring.
            overlay.rings.try_emplace(id,
                                      FieldLiveRing{PeerPalette::indexFor(peer.userId), peer.displayName});
        }
    }
    for (const TacticPeer& peer : state.peers) {
        if (peer.cursor) {
            overlay.cursors.push_back(
                {peer.userId, peer.displayName, PeerPalette::indexFor(peer.userId), *peer.cursor});
        }
    }
    return overlay;
}

std::vector<db::TacticPlacement> TacticLivePresenter::placementsWithGestures(
    const std::vector<db::TacticPlacement>& placements,
    const std::map<std::string, TacticLiveGesture>& gestures, const std::optional<std::string>& frameId) {
    if (gestures.empty()) {
        return placements;
    }
    std::vector<db::TacticPlacement> moved = placements;
    for (auto& placement : moved) {
        const auto it = gestures.find(placement.id);
        // The optionals are compared whole: a gesture on frame "a" is skipped while frame "b" or
        // no frame is shown.
        if (it != gestures.end() && it->second.kind == TacticGestureKind::placement &&
            it->second.frameId == frameId) {
            placement.canonicalX = it->second.point.x;
            placement.canonicalY = it->second.point.y;
        }
    }
    return moved;
}

std::vector<db::TacticNote> TacticLivePresenter::notesWithGestures(
    const std::vector<db::TacticNote>& notes, const std::map<std::string, TacticLiveGesture>& gestures) {
    if (gestures.empty()) {
        return notes;
    }
    std::vector<db::TacticNote> moved = notes;
    for (auto& note : moved) {
        const auto it = gestures.find(note.id);
        if (it != gestures.end() && it->second.kind == TacticGestureKind::note) {
            note.canonicalX = it->second.point.x;
            note.canonicalY = it->second.point.y;
        }
    }
    return moved;
}

bool TacticEditorPresenter::shouldLeaveAfterUnsavedChoice(const std::optional<std::string>& choice) {
    return choice && (*choice == "save" || *choice == "draft" || *choice == "discard");
}

std::string TacticEditorPresenter::positionCaption(std::string_view primaryPositionCode) {
    return std::string(primaryPositionCode) + " · " +
           sports::FootballPositions::labelFor(primaryPositionCode);
}

}  // namespace corvane::tactics
