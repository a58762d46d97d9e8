/*
 * Maps stored anchor texts to feet, feet to points beside a player's stand, and a point back to
 * the closest stand. The search reports the plant foot whatever side of the stand was hit.
 */
#include "core/painting/player_foot_anchors.h"

#include <limits>

namespace corvane::tactics {

using geometry::Point2;

PlayerFoot playerFootFromStored(std::optional<std::string_view> anchor) {
    if (anchor == "left") {
        return PlayerFoot::left;
    }
    if (anchor == "right") {
        return PlayerFoot::right;
    }
    return PlayerFoot::plant;
}

Point2 PlayerFootAnchors::of(Point2 stand, PlayerFoot foot) {
    switch (foot) {
        case PlayerFoot::left: return {geometry::clampReal(stand.x - 0.01, 0.0, 1.0), stand.y};
        case PlayerFoot::right: return {geometry::clampReal(stand.x + 0.01, 0.0, 1.0), stand.y};
        case PlayerFoot::plant: break;
    }
    return stand;
}

std::optional<FootHit> PlayerFootAnchors::nearest(Point2 point, std::span<const PlayerStand> stands,
                                                  std::optional<double> maxDistance, const StandReach& reach) {
    // A metric takes precedence, and `maxDistance` is then ignored. The limit shrinks to the best
    // distance found so far, so one comparison serves both the range and the search.
    double limit = reach.metric ? reach.maxMetres : maxDistance.value_or(std::numeric_limits<double>::infinity());
    const PlayerStand* best = nullptr;
    for (const auto& candidate : stands) {
        const double distance =
            reach.metric ? reach.metric->distanceM(point, candidate.stand) : point.distanceTo(candidate.stand);
        // Accepting equality lets a stand exactly at the limit count and gives a tie to the later
        // one.
        if (distance <= limit) {
            best = &candidate;
            limit = distance;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return FootHit{best->id, PlayerFoot::plant, best->stand};
}

}  // namespace corvane::tactics
