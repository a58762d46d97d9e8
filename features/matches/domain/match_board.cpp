/*
 * Turns a match's slots, assignments and source tactic into what a board draws. The placements
 * function builds the list of players and field objects, and posed runs that same list through the
 * playback poses. The preference functions take the tactic that sourceOf finds and decode its look
 * and layers, falling back to the last known values. Everything works on its arguments alone and
 * returns new values, so no state is kept between calls.
 */
#include "features/matches/domain/match_board.h"

#include "features/tactics/domain/board/field_objects.h"

namespace corvane::matches {

namespace match_board_detail {

// The view handed to parse points into the caller's string, so it only has to live for this call.
bool namesFieldObject(const std::optional<std::string>& roleCode) {
    return tactics::FieldObjects::parse(roleCode ? std::optional<std::string_view>(*roleCode) : std::nullopt)
        .has_value();
}

// The placement takes over the slot's id, which is what lets posed find the slot again from a
// placement. The player is passed separately because a slot does not carry one.
db::TacticPlacement placementOf(const db::MatchSlot& slot, std::optional<std::string> playerId) {
    db::TacticPlacement placement{};
    placement.id = slot.id;
    placement.tacticId = slot.matchTacticId;
    placement.playerId = std::move(playerId);
    placement.side = slot.side;
    placement.roleCode = slot.roleCode;
    placement.canonicalX = slot.canonicalX;
    placement.canonicalY = slot.canonicalY;
    placement.rotationDegrees = slot.rotationDegrees;
    placement.displayOrder = slot.displayOrder;
    placement.createdAt = slot.createdAt;
    placement.updatedAt = slot.updatedAt;
    return placement;
}

}  // namespace match_board_detail

using namespace match_board_detail;

std::vector<db::TacticPlacement> MatchBoardContent::placements(
    const AssignmentsBySlot& assignments, const std::vector<db::MatchSlot>& slots,
    const std::vector<db::TacticPlacement>& sourcePlacements) {
    std::vector<db::TacticPlacement> result;
    result.reserve(slots.size());
    for (const db::MatchSlot& slot : slots) {
        if (namesFieldObject(slot.roleCode)) {
            continue;
        }
        const auto assigned = assignments.find(slot.id);
        // A slot without an assignment still gets its placement, with no player, so the position
        // stays on the board.
        result.push_back(placementOf(
            slot, assigned == assignments.end() ? std::nullopt : std::optional(assigned->second.playerId)));
    }
    bool sourceHasObjects = false;
    for (const db::TacticPlacement& placement : sourcePlacements) {
        if (namesFieldObject(placement.roleCode)) {
            // Copied unchanged, so an object from the source keeps its source id and not a slot
            // id.
            result.push_back(placement);
            sourceHasObjects = true;
        }
    }
    // All or nothing: one object in the source and three object slots in the match give one object
    // on the board, not four.
    if (!sourceHasObjects) {
        for (const db::MatchSlot& slot : slots) {
            if (namesFieldObject(slot.roleCode)) {
                result.push_back(placementOf(slot, std::nullopt));
            }
        }
    }
    return result;
}

std::vector<db::TacticPlacement> MatchBoardContent::posed(
    const AssignmentsBySlot& assignments, const std::unordered_map<std::string, tactics::BoardPose>& poses,
    const std::vector<db::MatchSlot>& slots, const std::vector<db::TacticPlacement>& sourcePlacements) {
    std::unordered_map<std::string, std::optional<std::string>> sourceOfSlot;
    for (const db::MatchSlot& slot : slots) {
        sourceOfSlot[slot.id] = slot.sourceSlotId;
    }
    return tactics::posedPlacements(placements(assignments, slots, sourcePlacements), poses,
                                    [&](const db::TacticPlacement& placement) -> std::optional<std::string> {
                                        // Poses are looked up by source placement id. A slot
                                        // copied from a source answers with that id; a slot
                                        // without one, or an object taken from the source, answers
                                        // with its own id.
                                        const auto found = sourceOfSlot.find(placement.id);
                                        if (found != sourceOfSlot.end() && found->second) {
                                            return found->second;
                                        }
                                        return placement.id;
                                    });
}

std::map<std::string, std::string> MatchBoardContent::placementAliases(
    const std::vector<db::MatchSlot>& slots) {
    std::map<std::string, std::string> aliases;
    for (const db::MatchSlot& slot : slots) {
        // A slot with no source placement gets no entry, so callers must expect a lookup to miss.
        if (slot.sourceSlotId) {
            aliases[*slot.sourceSlotId] = slot.id;
        }
    }
    return aliases;
}

std::vector<db::TacticAction> MatchBoardContent::visibleArrows(const std::vector<db::TacticAction>& arrows,
                                                               const BoardLayerVisibility& layers) {
    std::vector<db::TacticAction> visible;
    for (const db::TacticAction& arrow : arrows) {
        if (!layers.hiddenMatchArrowIds.contains(arrow.id)) {
            visible.push_back(arrow);
        }
    }
    return visible;
}

// An empty id counts as no source, the same as an absent one.
bool MatchBoardPrefs::showsPreferences(const std::optional<std::string>& sourceTacticId) {
    return sourceTacticId && !sourceTacticId->empty();
}

std::optional<db::Tactic> MatchBoardPrefs::sourceOf(const std::vector<db::Tactic>& workspaceTactics,
                                                    const std::optional<std::string>& sourceTacticId,
                                                    const std::optional<db::Tactic>& loaded) {
    // A loaded tactic wins before the id is looked at, even when the id is absent or names another
    // tactic.
    if (loaded) {
        return loaded;
    }
    if (!showsPreferences(sourceTacticId)) {
        return std::nullopt;
    }
    // The check above has established that the id is present, which the dereference in this loop
    // needs.
    for (const db::Tactic& tactic : workspaceTactics) {
        if (tactic.id == *sourceTacticId) {
            return tactic;
        }
    }
    return std::nullopt;
}

models::MarkerAppearance MatchBoardPrefs::appearanceOf(
    const std::optional<db::Tactic>& source, const std::optional<models::MarkerAppearance>& lastKnown) {
    // The stored value is decoded afresh on each call; lastKnown matters only while there is no
    // source, and keeps the look from dropping to the default.
    if (source) {
        return models::MarkerAppearance::decode(source->markerAppearance);
    }
    return lastKnown.value_or(models::MarkerAppearance{});
}

BoardLayerVisibility MatchBoardPrefs::layersOf(const std::optional<db::Tactic>& source,
                                               const std::optional<BoardLayerVisibility>& lastKnown) {
    // Same precedence as appearanceOf, so look and layers come from the same source.
    if (source) {
        return BoardLayerVisibility::decode(source->layerVisibility);
    }
    return lastKnown.value_or(BoardLayerVisibility{});
}

// Without a home club the answer is false, so false covers both playing at home and not taking
// part. With club "a" on both sides the last test also gives false.
bool MatchBoardSides::weAreAway(std::string_view awayTeamId, std::string_view homeTeamId,
                                const std::optional<std::string>& homeClubId) {
    return homeClubId && *homeClubId == awayTeamId && *homeClubId != homeTeamId;
}

}  // namespace corvane::matches
