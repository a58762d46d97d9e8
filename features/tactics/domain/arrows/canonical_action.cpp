/*
 * Translates a stored arrow row into the action the step compiler works with, reading its kind and
 * its path through TacticArrowLine.
 */
#include "features/tactics/domain/arrows/canonical_action.h"

#include "features/tactics/domain/arrows/tactic_arrow_line.h"

namespace corvane::tactics {

namespace {

ActionType actionTypeOf(LineKind kind) {
    switch (kind) {
        case LineKind::pass:
            return ActionType::pass;
        case LineKind::shoot:
            return ActionType::shoot;
        case LineKind::dribble:
            return ActionType::dribble;
        case LineKind::runWithBall:
            return ActionType::runWithBall;
        case LineKind::run:
            break;
    }
    // Reached for a run, and for a value outside the enumerators.
    return ActionType::run;
}

}  // namespace

CanonicalAction CanonicalAction::fromArrow(const db::TacticAction& arrow) {
    ActionDestination destination = SpatialDestination{{arrow.endX, arrow.endY}};
    // An end player takes precedence: the stored end coordinates then no longer decide the
    // destination, though the path is still built from the whole arrow.
    if (arrow.endPlacementId) {
        destination = ParticipantAnchorDestination{*arrow.endPlacementId};
    }
    return {.id = arrow.id,
            .step = arrow.displayOrder < 1 ? 1 : arrow.displayOrder,
            .type = actionTypeOf(TacticArrowLine::lineStyle(arrow).kind),
            .actorId = arrow.startPlacementId.value_or(std::string(kFreeVector)),
            .destination = std::move(destination),
            .path = TacticArrowLine::line(arrow)};
}

}  // namespace corvane::tactics
