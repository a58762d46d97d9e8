#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "core/database/tables/tactic_actions_table.h"
#include "core/geometry/point2.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

/// What the actor of an action does, one value per line kind.
enum class ActionType { run, pass, shoot, dribble, runWithBall };

constexpr bool carriesBall(ActionType type) { return type == ActionType::dribble || type == ActionType::runWithBall; }

/// An action that ends at a canonical point.
struct SpatialDestination {
    geometry::Point2 point;

    friend bool operator==(const SpatialDestination&, const SpatialDestination&) = default;
};

/// An action that ends at a player, wherever that player stands when the tactic is compiled.
struct ParticipantAnchorDestination {
    std::string placementId;

    friend bool operator==(const ParticipantAnchorDestination&, const ParticipantAnchorDestination&) = default;
};

using ActionDestination = std::variant<SpatialDestination, ParticipantAnchorDestination>;

/// One stored arrow in the step compiler's terms.
struct CanonicalAction {
    /// The actor of an arrow that starts at no player.
    static constexpr std::string_view kFreeVector = "free_vector";

    std::string id;
    /// At least 1.
    std::int64_t step = 1;
    ActionType type = ActionType::run;
    std::string actorId;
    ActionDestination destination;
    StrokePath path;

    static CanonicalAction fromArrow(const db::TacticAction& arrow);

    friend bool operator==(const CanonicalAction&, const CanonicalAction&) = default;
};

}  // namespace corvane::tactics
