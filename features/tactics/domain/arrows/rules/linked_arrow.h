#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/geometry/point2.h"
#include "core/painting/player_foot_anchors.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

/// Placement id → canonical stand of every placement that is a player.
using PlacementStands = std::map<std::string, geometry::Point2, std::less<>>;

/// A path bound to players' feet.
struct ArrowBinding {
    /// Reshaped onto the bound start and end.
    StrokePath path;
    std::optional<FootHit> startHit{};
    /// None for a free end.
    std::optional<FootHit> endHit{};

    friend bool operator==(const ArrowBinding&, const ArrowBinding&) = default;
};

namespace PlayerLogicalAnchor {

/// The hit of the placement's foot at its stand; the foot is logical only.
FootHit hit(std::string placementId, geometry::Point2 stand, PlayerFoot foot = PlayerFoot::plant);

}  // namespace PlayerLogicalAnchor

/// How `LinkedArrow::bind` finds the ends it is not given.
struct BindRules {
    double endSnapDistance = 0.05;
    /// A placement that may not be the start (the arrow's own end player).
    std::optional<std::string> excludeStartId{};
    /// No limit when absent.
    std::optional<double> startMaxDistance{};
    std::optional<std::string> startSameSideAs{};
};

/// Arrows linked to players: their lines follow the players, and drawn or moved paths bind to feet.
class LinkedArrow {
public:
    static PlacementStands standsOf(std::span<const db::TacticPlacement> placements);
    /// The hit of a stored anchor ("left", "right", else the plant foot) at the placement's stand;
    /// none when the placement is absent or not in the map.
    static std::optional<FootHit> anchorHit(const std::optional<std::string>& placementId,
                                            const std::optional<std::string>& anchor, const PlacementStands& stands);
    /// The arrow's line with its ends on the current stands of its players, its shape kept.
    static StrokePath path(const db::TacticAction& arrow, const PlacementStands& stands);
    /// Binds a new path: the start to the given hit or the nearest free player, the end (when it may
    /// snap) to a teammate of the start player.
    static ArrowBinding bind(const StrokePath& path, std::span<const db::TacticPlacement> placements,
                             std::optional<std::string_view> startOwnerId, std::optional<FootHit> endHit,
                             std::optional<FootHit> startHit, const std::set<std::string>& occupiedOwners,
                             bool snapEnd, const BindRules& rules = {});
    /// Binds the new path of an existing arrow (as stored before the edit), keeping its current ends
    /// where the edit leaves them.
    static ArrowBinding bindForMove(const db::TacticAction& arrow, const StrokePath& newPath,
                                    std::span<const db::TacticPlacement> placements, bool endMayBindPlayer,
                                    const std::optional<FootHit>& lockedEndHit,
                                    const std::optional<FootHit>& lockedStartHit,
                                    const std::set<std::string>& occupiedOwners, bool endIsScoreTarget);
};

}  // namespace corvane::tactics
