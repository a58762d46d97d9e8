#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/geometry/canonical_metric.h"
#include "core/geometry/point2.h"

namespace corvane::tactics {

/// The foot an arrow is anchored at; stored as "left" or "right", anything else is the plant foot.
enum class PlayerFoot { left, right, plant };

/// The foot of a stored anchor text ("left", "right"; anything else, none included, is `plant`).
PlayerFoot playerFootFromStored(std::optional<std::string_view> anchor);

/// A hit on a player's foot anchor.
struct FootHit {
    std::string placementId;
    PlayerFoot foot = PlayerFoot::plant;
    /// Canonical point of the hit.
    geometry::Point2 point;

    friend bool operator==(const FootHit&, const FootHit&) = default;
};

/// A player's placement id and canonical stand.
struct PlayerStand {
    std::string id;
    geometry::Point2 stand;
};

/// The limit of a nearest-stand search: none, a canonical distance, or metres with a metric.
struct StandReach {
    std::optional<geometry::CanonicalMetric> metric{};
    double maxMetres = 0.0;
};

class PlayerFootAnchors {
public:
    /// The foot's point: the stand for `plant`, 0.01 towards smaller x for `left` and larger x for
    /// `right` (x clamped to 0..1), whatever way the player faces.
    static geometry::Point2 of(geometry::Point2 stand, PlayerFoot foot);
    /// The plant-foot hit of the stand nearest to the point within the limit (in metres with a
    /// metric, else `maxDistance` canonical units, else unlimited); the later stand wins a tie.
    static std::optional<FootHit> nearest(geometry::Point2 point, std::span<const PlayerStand> stands,
                                          std::optional<double> maxDistance = std::nullopt,
                                          const StandReach& reach = {});
};

}  // namespace corvane::tactics
