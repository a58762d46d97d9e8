/*
 * Keeps arrows attached to players: it redraws a stored arrow from where its players stand and
 * finds players for the ends of a drawn or moved path. The move routine first decides which ends
 * are already settled, then hands them to the general binding, which searches for the rest and
 * reshapes the path. Stands and sides are looked up in the placements of the call, so nothing is
 * remembered between calls.
 */
#include "features/tactics/domain/arrows/rules/linked_arrow.h"

#include <algorithm>

#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/arrows/rules/arrow_action.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

std::optional<std::string> sideOf(std::span<const db::TacticPlacement> placements,
                                  const std::optional<std::string>& placementId) {
    if (!placementId) {
        return std::nullopt;
    }
    const auto found = std::find_if(placements.begin(), placements.end(),
                                    [&](const db::TacticPlacement& placement) { return placement.id == *placementId; });
    if (found == placements.end()) {
        return std::nullopt;
    }
    return found->side;
}

std::optional<std::string> idOf(const std::optional<FootHit>& hit) {
    return hit ? std::optional<std::string>(hit->placementId) : std::nullopt;
}

}  // namespace

// The hit lies on the player's stand itself; the foot is only recorded and does not shift the
// point.
FootHit PlayerLogicalAnchor::hit(std::string placementId, Point2 stand, PlayerFoot foot) {
    return {std::move(placementId), foot, stand};
}

// Field objects are left out, so an arrow end that refers to one is treated as having no stand. If
// an id occurs twice, the later placement wins.
PlacementStands LinkedArrow::standsOf(std::span<const db::TacticPlacement> placements) {
    PlacementStands stands;
    for (const db::TacticPlacement& placement : placements) {
        if (!FieldObjects::parse(placement.roleCode)) {
            stands.insert_or_assign(placement.id, Point2{placement.canonicalX, placement.canonicalY});
        }
    }
    return stands;
}

std::optional<FootHit> LinkedArrow::anchorHit(const std::optional<std::string>& placementId,
                                              const std::optional<std::string>& anchor,
                                              const PlacementStands& stands) {
    if (!placementId) {
        return std::nullopt;
    }
    const auto stand = stands.find(*placementId);
    if (stand == stands.end()) {
        return std::nullopt;
    }
    return PlayerLogicalAnchor::hit(*placementId, stand->second, playerFootFromStored(anchor));
}

// Each end is resolved separately: a linked player with a stand supplies the point, and a free end
// or a player without a stand keeps the stored one. The line is reshaped only if an end really
// differs.
StrokePath LinkedArrow::path(const db::TacticAction& arrow, const PlacementStands& stands) {
    const StrokePath line = TacticArrowLine::line(arrow);
    const auto standOr = [&](const std::optional<std::string>& id, Point2 fallback) {
        if (id) {
            if (const auto stand = stands.find(*id); stand != stands.end()) {
                return stand->second;
            }
        }
        return fallback;
    };
    const Point2 start = standOr(arrow.startPlacementId, line.first());
    const Point2 end = standOr(arrow.endPlacementId, line.last());
    if (line.first() == start && line.last() == end) {
        return line;
    }
    return line.reshaped(start, end);
}

ArrowBinding LinkedArrow::bind(const StrokePath& path, std::span<const db::TacticPlacement> placements,
                               std::optional<std::string_view> startOwnerId, std::optional<FootHit> endHit,
                               std::optional<FootHit> startHit, const std::set<std::string>& occupiedOwners,
                               bool snapEnd, const BindRules& rules) {
    // The searches below read the first and last points, which an empty path does not have.
    if (path.size() == 0) {
        return {path, std::nullopt, std::nullopt};
    }
    // The start is settled before the end because the end search takes its side from the start's
    // player. A start hit passed in skips the occupied, excluded and distance conditions, which
    // apply only to this search.
    if (!startHit) {
        std::vector<PlayerStand> candidates = ArrowAction::anchorStands(placements, {.sameSideAs = rules.startSameSideAs});
        std::erase_if(candidates, [&](const PlayerStand& stand) {
            return occupiedOwners.contains(stand.id) || stand.id == rules.excludeStartId;
        });
        startHit = PlayerFootAnchors::nearest(path.first(), candidates, rules.startMaxDistance);
    }
    if (!endHit && snapEnd) {
        std::vector<PlayerStand> candidates =
            ArrowAction::anchorStands(placements, {.sameSideAs = sideOf(placements, idOf(startHit))});
        std::erase_if(candidates, [&](const PlayerStand& stand) { return startOwnerId && stand.id == *startOwnerId; });
        endHit = PlayerFootAnchors::nearest(path.last(), candidates, rules.endSnapDistance);
    }
    // Without a start player the path keeps its shape even if an end player was found, so the end
    // hit is reported but the path is not pulled to it.
    if (!startHit) {
        return {path, std::nullopt, std::move(endHit)};
    }
    StrokePath bound = path.reshaped(startHit->point, endHit ? endHit->point : path.last());
    return {std::move(bound), std::move(startHit), std::move(endHit)};
}

ArrowBinding LinkedArrow::bindForMove(const db::TacticAction& arrow, const StrokePath& newPath,
                                      std::span<const db::TacticPlacement> placements, bool endMayBindPlayer,
                                      const std::optional<FootHit>& lockedEndHit,
                                      const std::optional<FootHit>& lockedStartHit,
                                      const std::set<std::string>& occupiedOwners, bool endIsScoreTarget) {
    if (newPath.size() == 0) {
        return {newPath, std::nullopt, std::nullopt};
    }
    const PlacementStands stands = standsOf(placements);
    const std::optional<FootHit> currentStart = anchorHit(arrow.startPlacementId, arrow.startAnchor, stands);
    const std::optional<FootHit> currentEnd = anchorHit(arrow.endPlacementId, arrow.endAnchor, stands);
    const StrokePath linked = path(arrow, stands);

    // A flight stays with its passer's team at both ends; a movement may start at anyone.
    const std::optional<std::string> sameSide =
        FrameArrows::isBallFlight(arrow) ? sideOf(placements, arrow.startPlacementId) : std::nullopt;

    // A locked start from another side is ignored for a flight, and the current start then stays
    // in place.
    std::optional<FootHit> start = currentStart;
    if (lockedStartHit && (!sameSide || sideOf(placements, lockedStartHit->placementId) == sameSide)) {
        start = lockedStartHit;
    }

    const bool endedAtPlayer = arrow.endPlacementId.has_value();
    // An end that was on a player searches within 0.05, a free end within 0.02, so a free end must
    // come closer before it catches a player.
    const double endSnap = endedAtPlayer ? 0.05 : 0.02;
    const Point2 last = newPath.last();
    const std::vector<PlayerStand> endStands = ArrowAction::anchorStands(placements, {.sameSideAs = sameSide});
    const std::optional<FootHit> nearest = PlayerFootAnchors::nearest(last, endStands, endSnap);

    std::optional<FootHit> end;
    if (!endIsScoreTarget) {
        if (lockedEndHit) {
            // The old link is kept unless the player's other foot is nearer by more than 1e-6,
            // which stops the foot from flipping on rounding noise. With the current point 0.010
            // away, another foot at 0.008 leaves the end open for the search in the binding.
            end = lockedEndHit;
        } else if (currentEnd && nearest && nearest->placementId == currentEnd->placementId &&
                   (nearest->foot == currentEnd->foot ||
                    !(nearest->point.distanceTo(last) < currentEnd->point.distanceTo(last) - 1e-6))) {
            end = currentEnd;
        }
    }
    // Moving only the start must not link a free end that happens to lie near a player, so an end
    // that stayed within 1e-6 of its place is not searched.
    const bool unchangedFreeEnd = !endedAtPlayer && last.distanceTo(linked.last()) <= 1e-6;
    const bool snapEnd = !endIsScoreTarget && endMayBindPlayer && !end && !unchangedFreeEnd;

    // If no start was resolved, the stored owner's id still serves to keep the end from snapping
    // to that same player.
    const std::optional<std::string> startOwner = start ? idOf(start) : arrow.startPlacementId;
    // The excluded start id is the player the arrow ended at, so a start search cannot pick that
    // player. The 0.05 start limit is given only when a search is needed.
    return bind(newPath, placements, startOwner, std::move(end), start, occupiedOwners, snapEnd,
                {.endSnapDistance = endSnap,
                 .excludeStartId = arrow.endPlacementId,
                 .startMaxDistance = start ? std::nullopt : std::optional<double>(0.05),
                 .startSameSideAs = sameSide});
}

}  // namespace corvane::tactics
