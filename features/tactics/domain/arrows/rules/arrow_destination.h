#pragma once

#include <optional>

#include "core/geometry/point2.h"
#include "core/painting/player_foot_anchors.h"

namespace corvane::tactics {

enum class ArrowDestKind { invalid, free, player };

/// Where an arrow being drawn or dragged would end: nowhere valid, a free point or a player's foot.
struct ArrowDestination {
    ArrowDestKind kind = ArrowDestKind::invalid;
    /// Set only for `player`.
    std::optional<FootHit> hit{};
    /// The hit's point for `player`, the (possibly snapped) point for `free`, the refused point or
    /// nothing for `invalid`.
    std::optional<geometry::Point2> point{};

    static ArrowDestination invalid(std::optional<geometry::Point2> point = std::nullopt) {
        return {ArrowDestKind::invalid, std::nullopt, point};
    }
    static ArrowDestination free(geometry::Point2 point) { return {ArrowDestKind::free, std::nullopt, point}; }
    static ArrowDestination player(FootHit hit) {
        const geometry::Point2 point = hit.point;
        return {ArrowDestKind::player, std::move(hit), point};
    }

    friend bool operator==(const ArrowDestination&, const ArrowDestination&) = default;
};

}  // namespace corvane::tactics
