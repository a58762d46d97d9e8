#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/geometry/canonical_metric.h"
#include "core/painting/player_foot_anchors.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/rules/arrow_destination.h"
#include "features/tactics/domain/arrows/rules/arrow_slot.h"
#include "features/tactics/domain/arrows/score_targets.h"

namespace corvane::tactics {

/// Which placements stand for arrows, and where.
struct AnchorStandFilter {
    /// Only placements of this side.
    std::optional<std::string> sameSideAs{};
    /// Where a placement stands when it returns a point (for instance its pose on a frame); else its
    /// stored canonical point.
    std::function<std::optional<geometry::Point2>(const db::TacticPlacement&)> standOf{};
};

/// The limits of a foot search: canonical units, or metres when a metric and `maxMetres` are given.
struct FootSearch {
    std::vector<std::string> exclude{};
    double maxDistance = 0.05;
    std::optional<double> maxMetres{};
    std::optional<geometry::CanonicalMetric> metric{};
};

/// The snapping of `ArrowAction::destination`. Each metre limit applies, in metres, when it is given
/// together with the metric; otherwise the canonical limit does.
struct DestinationRules {
    std::optional<geometry::CanonicalMetric> metric{};
    /// The radius about the owner inside which an end is refused.
    std::optional<double> ownerInvalidMetres{};
    bool runOnly = false;
    std::vector<ScoreTarget> scoreTargets{};
    std::optional<double> snapMetres{};
    double snapRadius = 0.05;
};

/// What a new arrow's kind depends on beside its end and the run-only flag.
struct KindContext {
    std::optional<LineKind> current{};
    std::span<const db::TacticAction> ownerArrows{};
    std::optional<ArrowSlot> slot{};
};

/// Which of a player's arrows `canStart` and `occupiedOwners` count.
struct StartContext {
    std::optional<std::string> exceptArrowId{};
    std::optional<std::int64_t> step{};
};

/// The arrow rules of the arrow tool and of the repository's arrow writes: anchors, slots, kinds,
/// destinations, validity and steps. Everything is pure and reads only the rows it is given.
class ArrowAction {
public:
    /// Radius about the arrow's own player inside which an end is refused, canonical units.
    static constexpr double kOwnerRadius = 0.02;

    // Anchors and feet.

    /// Only players anchor arrows; field objects do not.
    static bool canAnchor(const db::TacticPlacement& placement);
    static std::vector<PlayerStand> anchorStands(std::span<const db::TacticPlacement> placements,
                                                 const AnchorStandFilter& filter = {});
    static std::optional<FootHit> footAt(geometry::Point2 point, std::span<const PlayerStand> stands,
                                         const FootSearch& search = {});

    // Destinations.

    /// Where an arrow of the owner ends for a pointer at the point: refused on the owner itself,
    /// snapped to a teammate or score target, into a goal net, on the pitch, or refused (a ball action
    /// never ends on open grass).
    static ArrowDestination destination(bool goalNetAllowed, std::optional<std::string_view> ownerId,
                                        std::span<const PlayerStand> stands, geometry::Point2 point, bool ballAction,
                                        const DestinationRules& rules = {});
    /// Whether a ball flight may end there: at a player, in a goal net or at a known score target.
    static bool isTargetedBallEnd(const ArrowDestination& destination);

    // Kinds.

    /// The kind an existing arrow takes after its end moved.
    static LineKind kindFor(LineKind kind, bool endsAtPlayer, bool runOnly, std::optional<ArrowSlot> slot = {});
    /// The kind of a new arrow.
    static LineKind defaultKind(bool endsAtPlayer, bool runOnly, const KindContext& context = {});
    static bool allowsGoalNet(std::optional<LineKind> current, std::span<const db::TacticAction> ownerArrows,
                              bool runOnly, std::optional<ArrowSlot> slot = {});
    /// The kinds offered for an arrow; a writer given a kind not in the list takes the first.
    static std::vector<LineKind> allowedKinds(bool endsAtPlayer, std::optional<std::string_view> arrowId,
                                              std::optional<std::string_view> frameId,
                                              std::optional<std::string_view> startPlacementId, bool runOnly,
                                              std::span<const db::TacticAction> arrows, std::string_view sportId);

    // Occupancy and validity.

    /// The player's arrows by step, lowest first (stable).
    static std::vector<db::TacticAction> actionsOf(std::string_view placementId,
                                                   std::span<const db::TacticAction> arrows);
    static bool fillsRun(const db::TacticAction& arrow);
    static bool fillsBallAction(const db::TacticAction& arrow);
    /// Whether the player may take one more arrow of the kind (with no kind: of any slot).
    static bool canStart(std::string_view placementId, std::span<const db::TacticAction> arrows,
                         std::optional<LineKind> kind, const StartContext& context = {});
    /// The owners that may not start another arrow of `forKind` (at `atStep` when given).
    static std::set<std::string> occupiedOwners(std::span<const db::TacticAction> arrows,
                                                std::optional<std::int64_t> atStep = {},
                                                std::optional<std::string_view> exceptArrowId = {},
                                                std::optional<LineKind> forKind = {});
    static bool isDuplicate(std::span<const db::TacticAction> arrows, std::optional<std::string_view> endPlacementId,
                            std::string_view startPlacementId, std::optional<std::int64_t> step = {});
    static bool isValidCreate(std::span<const db::TacticAction> arrows, const ArrowDestination& destination,
                              bool runOnly, std::optional<ArrowSlot> slot, const FootHit& startHit,
                              std::optional<std::int64_t> step = {});
    static bool isValidEndDrop(const ArrowDestination& destination, geometry::Point2 startPoint,
                               std::optional<std::string_view> startPlacementId, bool runOnly,
                               std::optional<LineKind> current = {}, std::optional<ArrowSlot> slot = {});
    static bool isValidStartDrop(std::string_view arrowId, std::span<const db::TacticAction> arrows,
                                 std::optional<std::string_view> endPlacementId, const std::optional<FootHit>& hit);

    // Slots and steps.

    /// The player's lowest step, or none without arrows.
    static std::optional<std::int64_t> sharedStep(std::string_view placementId,
                                                  std::span<const db::TacticAction> arrows);
    /// One above the player's highest step; 1 without arrows.
    static std::int64_t nextStepForPlayer(std::string_view placementId, std::span<const db::TacticAction> arrows);
    /// One above the highest step of the passes and shots (steps below 1 count as 1), or none.
    static std::optional<std::int64_t> nextBallActionStep(std::span<const db::TacticAction> arrows);
    /// The step of a new arrow among the frame's arrows: the explicit step; for a pass or shot the step
    /// after the last ball action; the owner's shared step; else the owner's next (then 1).
    static std::int64_t newArrowStep(std::optional<std::int64_t> explicitStep, LineKind kind,
                                     std::optional<std::string_view> ownerId,
                                     std::span<const db::TacticAction> frameArrows);
};

}  // namespace corvane::tactics
