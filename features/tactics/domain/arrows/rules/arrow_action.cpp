/*
 * Decides what an arrow may be and where it may end, computing each answer from the rows passed in
 * and keeping no state between calls. A pointer position becomes a destination, the destination
 * and the owner's arrows settle the kind, and the kind decides which slot the arrow needs. A
 * player has a movement slot and a ball-action slot, and the occupancy checks allow one arrow in
 * each, per step when a step is given. The create check runs that chain from kind to duplicates,
 * while the drop checks apply the parts that matter when one end of an existing arrow moves.
 */
#include "features/tactics/domain/arrows/rules/arrow_action.h"

#include <algorithm>

#include "core/mapping/canonical_placement.h"
#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

LineKind kindOf(const db::TacticAction& arrow) { return TacticArrowLine::lineStyle(arrow).kind; }

bool isCarry(LineKind kind) { return kind == LineKind::dribble || kind == LineKind::runWithBall; }

LineKind flightByEnd(bool endsAtPlayer) { return endsAtPlayer ? LineKind::pass : LineKind::shoot; }

// A foot search in metres when both the metric and the metre limit are there, else canonical.
std::optional<FootHit> nearestFoot(Point2 point, std::span<const PlayerStand> stands, double canonicalLimit,
                                   const std::optional<geometry::CanonicalMetric>& metric,
                                   std::optional<double> metreLimit) {
    if (metric && metreLimit) {
        return PlayerFootAnchors::nearest(point, stands, std::nullopt, {.metric = metric, .maxMetres = *metreLimit});
    }
    return PlayerFootAnchors::nearest(point, stands, canonicalLimit);
}

// Copies the stands except the given one, so that a player standing on top of the owner can still
// be found. Without an id the whole list is kept.
std::vector<PlayerStand> without(std::span<const PlayerStand> stands, std::optional<std::string_view> id) {
    std::vector<PlayerStand> kept;
    for (const PlayerStand& stand : stands) {
        if (!id || stand.id != *id) {
            kept.push_back(stand);
        }
    }
    return kept;
}

// Run stays first because a caller that falls back to the first allowed kind must land on the
// plain movement.
std::vector<LineKind> movementKinds(std::string_view sportId) {
    if (sportId == "football" || sportId == "futsal") {
        return {LineKind::run, LineKind::dribble, LineKind::runWithBall};
    }
    return {LineKind::run, LineKind::dribble};
}

}  // namespace

// An arrow without a start placement matches nobody and is skipped. With steps 2, 1 in the given
// order and both runs, the step 2 run is returned, so a caller that wants the lowest step must
// sort first.
PlayerArrowSlots PlayerArrowSlots::ofPlayer(std::string_view placementId, std::span<const db::TacticAction> arrows) {
    PlayerArrowSlots slots;
    for (const db::TacticAction& arrow : arrows) {
        if (arrow.startPlacementId != placementId) {
            continue;
        }
        // Binding a reference to the chosen slot lets the one test below serve both slots: a
        // filled slot is left alone, which is what makes the first arrow win.
        std::optional<db::TacticAction>& slot =
            slotOfKind(kindOf(arrow)) == ArrowSlot::movement ? slots.movement : slots.ballAction;
        if (!slot) {
            slot = arrow;
        }
    }
    return slots;
}

bool ArrowAction::canAnchor(const db::TacticPlacement& placement) {
    return !FieldObjects::isObjectRole(placement.roleCode);
}

// Keeps the order of the placements and drops field objects. Without a side in the filter, players
// of both sides are kept.
std::vector<PlayerStand> ArrowAction::anchorStands(std::span<const db::TacticPlacement> placements,
                                                   const AnchorStandFilter& filter) {
    std::vector<PlayerStand> stands;
    for (const db::TacticPlacement& placement : placements) {
        if (!canAnchor(placement) || (filter.sameSideAs && placement.side != *filter.sameSideAs)) {
            continue;
        }
        // A missing callback and a callback that returns nothing both end at the stored canonical
        // point, so a player without a pose on the frame still gets a stand.
        std::optional<Point2> stand = filter.standOf ? filter.standOf(placement) : std::nullopt;
        stands.push_back({placement.id, stand.value_or(Point2{placement.canonicalX, placement.canonicalY})});
    }
    return stands;
}

// Excluded players are removed before the search rather than after it; otherwise an excluded
// player that is nearest would hide an allowed one slightly farther away.
std::optional<FootHit> ArrowAction::footAt(Point2 point, std::span<const PlayerStand> stands,
                                           const FootSearch& search) {
    std::vector<PlayerStand> candidates;
    for (const PlayerStand& stand : stands) {
        if (std::find(search.exclude.begin(), search.exclude.end(), stand.id) == search.exclude.end()) {
            candidates.push_back(stand);
        }
    }
    if (search.metric) {
        return PlayerFootAnchors::nearest(point, candidates, std::nullopt,
                                          {.metric = search.metric, .maxMetres = search.maxMetres.value_or(0.0)});
    }
    return PlayerFootAnchors::nearest(point, candidates, search.maxDistance);
}

// The checks run from most to least specific and the first match wins: owner, other player, score
// target, goal net, then open pitch or refusal. Reordering them changes results, for example a
// player standing near a score target would lose the end to the target.
ArrowDestination ArrowAction::destination(bool goalNetAllowed, std::optional<std::string_view> ownerId,
                                          std::span<const PlayerStand> stands, Point2 point, bool ballAction,
                                          const DestinationRules& rules) {
    // The search covers all stands, not just the owner's, so the end is refused only when the
    // owner is the nearest one. If the owner's foot is 0.015 away and a teammate's 0.010, the
    // teammate is nearest and the code goes on to snap to that teammate.
    if (ownerId) {
        const std::optional<FootHit> nearest =
            nearestFoot(point, stands, kOwnerRadius, rules.metric, rules.ownerInvalidMetres);
        if (nearest && nearest->placementId == *ownerId) {
            return ArrowDestination::invalid(point);
        }
    }
    // A run-only arrow links to no player and snaps to no score target, so it skips straight to
    // the goal net and pitch tests.
    if (!rules.runOnly) {
        const std::vector<PlayerStand> others = without(stands, ownerId);
        if (std::optional<FootHit> hit = nearestFoot(point, others, rules.snapRadius, rules.metric, rules.snapMetres)) {
            return ArrowDestination::player(std::move(*hit));
        }
        if (!rules.scoreTargets.empty()) {
            // The reach starts from the canonical radius and gains a metre limit only when metric
            // and limit are both present, the same condition that the foot search uses.
            ScoreTargetReach reach{.maxDistance = rules.snapRadius};
            if (rules.metric && rules.snapMetres) {
                reach.metric = rules.metric;
                reach.maxMetres = *rules.snapMetres;
            }
            if (const std::optional<ScoreTarget> target = ScoreTargets::nearest(point, rules.scoreTargets, reach)) {
                return ArrowDestination::free(target->point);
            }
        }
    }
    // The result is the clamped point, which can differ from the pointer's, so callers should
    // store the destination's point.
    if (goalNetAllowed && mapping::isInsideGoalNet(point)) {
        return ArrowDestination::free(mapping::clampCanonicalToPitchOrGoalNet(point));
    }
    if (!ballAction || rules.runOnly) {
        // The small margin absorbs rounding at the pitch edge: x = 1.0000000005 still counts as on
        // the pitch, while x = 1.000001 is refused. The accepted point is passed on as it is, not
        // clamped to the range 0 to 1.
        constexpr double kLow = -1e-9;
        constexpr double kHigh = 1.000000001;
        const bool onPitch = point.x >= kLow && point.x <= kHigh && point.y >= kLow && point.y <= kHigh;
        return onPitch ? ArrowDestination::free(point) : ArrowDestination::invalid(point);
    }
    // Reached only by a ball action that hit no player, listed target or goal net. A point that
    // already is a known score target is still accepted, even when the rules list no targets.
    if (const std::optional<ScoreTarget> target = ScoreTargets::knownAt(point)) {
        return ArrowDestination::free(target->point);
    }
    return ArrowDestination::invalid(point);
}

bool ArrowAction::isTargetedBallEnd(const ArrowDestination& destination) {
    switch (destination.kind) {
        case ArrowDestKind::invalid:
            return false;
        case ArrowDestKind::player:
            return true;
        case ArrowDestKind::free:
            break;
    }
    // A free destination carries no record of what it snapped to, so the point itself is tested
    // again. A point snapped to a target from the rules therefore passes only if it is in a goal
    // net or is recognised as a known target.
    return destination.point &&
           (mapping::isInsideGoalNet(*destination.point) || ScoreTargets::knownAt(*destination.point).has_value());
}

// The kind stays within its slot: a movement never turns into a flight or the reverse, unless the
// caller names another slot. A pass whose end is dragged from a player into the goal becomes a
// shot, a dribble stays a dribble, and a pass put in the movement slot becomes a run.
LineKind ArrowAction::kindFor(LineKind kind, bool endsAtPlayer, bool runOnly, std::optional<ArrowSlot> slot) {
    if (runOnly) {
        return LineKind::run;
    }
    if (slot.value_or(PlayerArrowSlots::slotOfKind(kind)) == ArrowSlot::movement) {
        return isCarry(kind) ? kind : LineKind::run;
    }
    return flightByEnd(endsAtPlayer);
}

// The current kind counts only for the movement slot, where a carry is kept. With no slot and a
// free end the owner's other arrows decide: a first arrow is a run, but once the owner has a
// movement the next one is a shot.
LineKind ArrowAction::defaultKind(bool endsAtPlayer, bool runOnly, const KindContext& context) {
    if (runOnly || context.slot == ArrowSlot::movement) {
        return context.current && isCarry(*context.current) && !runOnly ? *context.current : LineKind::run;
    }
    if (context.slot == ArrowSlot::ballAction || endsAtPlayer) {
        return flightByEnd(endsAtPlayer);
    }
    const bool moves = std::any_of(context.ownerArrows.begin(), context.ownerArrows.end(),
                                   [](const db::TacticAction& arrow) { return fillsRun(arrow); });
    return moves ? LineKind::shoot : LineKind::run;
}

// Explicit slots are answered first, then the kind of an existing arrow. For a new arrow the
// answer follows from the default kind for a free end, so a player without a movement gets no goal
// net, and one who already has a run does.
bool ArrowAction::allowsGoalNet(std::optional<LineKind> current, std::span<const db::TacticAction> ownerArrows,
                                bool runOnly, std::optional<ArrowSlot> slot) {
    if (runOnly || slot == ArrowSlot::movement) {
        return false;
    }
    if (slot == ArrowSlot::ballAction) {
        return true;
    }
    if (current) {
        return isBallFlightKind(*current);
    }
    return defaultKind(false, runOnly, {.ownerArrows = ownerArrows, .slot = slot}) == LineKind::shoot;
}

std::vector<LineKind> ArrowAction::allowedKinds(bool endsAtPlayer, std::optional<std::string_view> arrowId,
                                                std::optional<std::string_view> frameId,
                                                std::optional<std::string_view> startPlacementId, bool runOnly,
                                                std::span<const db::TacticAction> arrows, std::string_view sportId) {
    if (runOnly) {
        return {LineKind::run};
    }
    // Without an arrow id the predicate matches nothing, so a new arrow takes the path below. A
    // known arrow is offered only kinds of the slot it already fills, whatever other arrows the
    // player has.
    const auto self = std::find_if(arrows.begin(), arrows.end(),
                                   [&](const db::TacticAction& arrow) { return arrowId && arrow.id == *arrowId; });
    if (self != arrows.end()) {
        return fillsBallAction(*self) ? std::vector{flightByEnd(endsAtPlayer)} : movementKinds(sportId);
    }
    if (endsAtPlayer) {
        return {LineKind::pass};
    }
    // Each id that is absent drops its condition instead of failing it. Without a start placement,
    // a movement by any player in the frame is enough to leave only the shot.
    const bool moves = std::any_of(arrows.begin(), arrows.end(), [&](const db::TacticAction& arrow) {
        return (!arrowId || arrow.id != *arrowId) && (!startPlacementId || arrow.startPlacementId == *startPlacementId) &&
               (!frameId || arrow.frameId == *frameId) && fillsRun(arrow);
    });
    return moves ? std::vector{LineKind::shoot} : movementKinds(sportId);
}

std::vector<db::TacticAction> ArrowAction::actionsOf(std::string_view placementId,
                                                     std::span<const db::TacticAction> arrows) {
    std::vector<db::TacticAction> own;
    std::copy_if(arrows.begin(), arrows.end(), std::back_inserter(own),
                 [&](const db::TacticAction& arrow) { return arrow.startPlacementId == placementId; });
    // The sort must be stable so that arrows sharing a step keep their given order. The step
    // functions below rely on the ascending result: they read the lowest step at the front and the
    // highest at the back.
    std::stable_sort(own.begin(), own.end(), [](const db::TacticAction& a, const db::TacticAction& b) {
        return a.displayOrder < b.displayOrder;
    });
    return own;
}

bool ArrowAction::fillsRun(const db::TacticAction& arrow) { return fillsMovement(kindOf(arrow)); }

bool ArrowAction::fillsBallAction(const db::TacticAction& arrow) { return FrameArrows::isBallFlight(arrow); }

// Occupancy is counted per slot, not per kind, so a run blocks a dribble. For a player with just a
// run, another run is refused, a pass is allowed, and no kind at all is allowed because the
// ball-action slot is open. Without a step, arrows of all steps count together.
bool ArrowAction::canStart(std::string_view placementId, std::span<const db::TacticAction> arrows,
                           std::optional<LineKind> kind, const StartContext& context) {
    bool moves = false;
    bool plays = false;
    for (const db::TacticAction& arrow : arrows) {
        if (arrow.startPlacementId != placementId || arrow.id == context.exceptArrowId ||
            (context.step && arrow.displayOrder != *context.step)) {
            continue;
        }
        moves = moves || fillsRun(arrow);
        plays = plays || fillsBallAction(arrow);
    }
    if (!kind) {
        return !(moves && plays);
    }
    return fillsMovement(*kind) ? !moves : !plays;
}

// Only players that start a counted arrow are examined, since a player without one has both slots
// open. Each is then tested against the full list with the same exception and step, so the set
// agrees with what the start check would answer.
std::set<std::string> ArrowAction::occupiedOwners(std::span<const db::TacticAction> arrows,
                                                  std::optional<std::int64_t> atStep,
                                                  std::optional<std::string_view> exceptArrowId,
                                                  std::optional<LineKind> forKind) {
    const StartContext context{.exceptArrowId = exceptArrowId ? std::optional<std::string>(*exceptArrowId)
                                                              : std::nullopt,
                               .step = atStep};
    std::set<std::string> owners;
    for (const db::TacticAction& arrow : arrows) {
        if (!arrow.startPlacementId || arrow.id == context.exceptArrowId || (atStep && arrow.displayOrder != *atStep)) {
            continue;
        }
        if (!owners.contains(*arrow.startPlacementId) && !canStart(*arrow.startPlacementId, arrows, forKind, context)) {
            owners.insert(*arrow.startPlacementId);
        }
    }
    return owners;
}

// Two arrows are duplicates when they link the same two players in the same direction, whatever
// their kinds. Arrows with a free end are never duplicates, and without a step a match at any step
// counts.
bool ArrowAction::isDuplicate(std::span<const db::TacticAction> arrows, std::optional<std::string_view> endPlacementId,
                              std::string_view startPlacementId, std::optional<std::int64_t> step) {
    if (!endPlacementId) {
        return false;
    }
    return std::any_of(arrows.begin(), arrows.end(), [&](const db::TacticAction& arrow) {
        return arrow.startPlacementId == startPlacementId && arrow.endPlacementId == *endPlacementId &&
               (!step || arrow.displayOrder == *step);
    });
}

bool ArrowAction::isValidCreate(std::span<const db::TacticAction> arrows, const ArrowDestination& destination,
                                bool runOnly, std::optional<ArrowSlot> slot, const FootHit& startHit,
                                std::optional<std::int64_t> step) {
    const bool atPlayer = destination.kind == ArrowDestKind::player;
    if (destination.kind == ArrowDestKind::invalid || (atPlayer && (runOnly || slot == ArrowSlot::movement))) {
        return false;
    }
    if (destination.hit && destination.hit->placementId == startHit.placementId) {
        return false;
    }
    // The kind is derived from the owner's arrows at all steps, while the occupancy check below
    // looks only at the given step. A player with a run at step 1 who draws to open grass gets a
    // shot, which the next test refuses for lack of a target.
    const std::vector<db::TacticAction> ownerArrows = actionsOf(startHit.placementId, arrows);
    const LineKind kind = defaultKind(atPlayer, runOnly, {.ownerArrows = ownerArrows, .slot = slot});
    if (isBallFlightKind(kind) && !isTargetedBallEnd(destination)) {
        return false;
    }
    if (!canStart(startHit.placementId, arrows, kind, {.step = step})) {
        return false;
    }
    const std::optional<std::string_view> endId =
        destination.hit ? std::optional<std::string_view>(destination.hit->placementId) : std::nullopt;
    return !isDuplicate(arrows, endId, startHit.placementId, step);
}

bool ArrowAction::isValidEndDrop(const ArrowDestination& destination, Point2 startPoint,
                                 std::optional<std::string_view> startPlacementId, bool runOnly,
                                 std::optional<LineKind> current, std::optional<ArrowSlot> slot) {
    if (destination.kind == ArrowDestKind::invalid || (destination.kind == ArrowDestKind::player && runOnly)) {
        return false;
    }
    // An end on a player is settled here by identity alone, so the distance and target tests below
    // concern free ends only.
    if (destination.hit) {
        return !startPlacementId || destination.hit->placementId != *startPlacementId;
    }
    // A free end within 0.02 of the start is refused, which keeps out arrows too short to show a
    // direction.
    if (!destination.point || destination.point->distanceTo(startPoint) <= kOwnerRadius) {
        return false;
    }
    const bool ballAction = slot == ArrowSlot::ballAction || (current && isBallFlightKind(*current));
    if (!runOnly && ballAction) {
        return isTargetedBallEnd(destination);
    }
    return true;
}

bool ArrowAction::isValidStartDrop(std::string_view arrowId, std::span<const db::TacticAction> arrows,
                                   std::optional<std::string_view> endPlacementId, const std::optional<FootHit>& hit) {
    if (!hit || (endPlacementId && hit->placementId == *endPlacementId)) {
        return false;
    }
    const auto arrow =
        std::find_if(arrows.begin(), arrows.end(), [&](const db::TacticAction& row) { return row.id == arrowId; });
    // An id that is not in the list leaves the kind empty, so the new owner then needs just one
    // open slot of either sort. The moved arrow is excluded from the count, or dropping it back on
    // its own player would be refused.
    const std::optional<LineKind> kind =
        arrow == arrows.end() ? std::nullopt : std::optional<LineKind>(lineKindFromStored(arrow->kind));
    return canStart(hit->placementId, arrows, kind, {.exceptArrowId = std::string(arrowId)});
}

std::optional<std::int64_t> ArrowAction::sharedStep(std::string_view placementId,
                                                    std::span<const db::TacticAction> arrows) {
    const std::vector<db::TacticAction> own = actionsOf(placementId, arrows);
    if (own.empty()) {
        return std::nullopt;
    }
    return own.front().displayOrder;
}

std::int64_t ArrowAction::nextStepForPlayer(std::string_view placementId, std::span<const db::TacticAction> arrows) {
    const std::vector<db::TacticAction> own = actionsOf(placementId, arrows);
    return own.empty() ? 1 : own.back().displayOrder + 1;
}

std::optional<std::int64_t> ArrowAction::nextBallActionStep(std::span<const db::TacticAction> arrows) {
    std::optional<std::int64_t> highest;
    for (const db::TacticAction& arrow : arrows) {
        if (fillsBallAction(arrow)) {
            // Both defaults are 1, so the result is at least 2 once a pass or shot exists. Steps 0
            // and 3 give 4, and a single flight at step 0 gives 2.
            highest = std::max(highest.value_or(1), std::max<std::int64_t>(arrow.displayOrder, 1));
        }
    }
    if (!highest) {
        return std::nullopt;
    }
    return *highest + 1;
}

std::int64_t ArrowAction::newArrowStep(std::optional<std::int64_t> explicitStep, LineKind kind,
                                       std::optional<std::string_view> ownerId,
                                       std::span<const db::TacticAction> frameArrows) {
    if (explicitStep) {
        return *explicitStep;
    }
    // Flights are numbered across the whole frame, whoever plays them, so that they follow one
    // another. The first flight finds no earlier one and falls through to the owner's step.
    if (isBallFlightKind(kind)) {
        if (const std::optional<std::int64_t> next = nextBallActionStep(frameArrows)) {
            return *next;
        }
    }
    if (!ownerId) {
        return 1;
    }
    // A further arrow joins the owner's lowest step instead of opening a new one. Both calls read
    // the same rows, so the fallback matters only for an owner without arrows, where it gives 1.
    return sharedStep(*ownerId, frameArrows).value_or(nextStepForPlayer(*ownerId, frameArrows));
}

}  // namespace corvane::tactics
