#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/database/tables/tactic_actions_table.h"
#include "core/painting/arrow_slot.h"
#include "features/tactics/domain/arrows/line_kind.h"

namespace corvane::tactics {

/// A player's movement arrow and ball-action arrow.
struct PlayerArrowSlots {
    std::optional<db::TacticAction> movement{};
    std::optional<db::TacticAction> ballAction{};

    /// Movement for run, dribble and run with the ball; ball action for pass and shoot.
    static constexpr ArrowSlot slotOfKind(LineKind kind) {
        return isBallFlightKind(kind) ? ArrowSlot::ballAction : ArrowSlot::movement;
    }
    /// The first arrow of each slot among those the player starts, in the given order.
    static PlayerArrowSlots ofPlayer(std::string_view placementId, std::span<const db::TacticAction> arrows);

    const std::optional<db::TacticAction>& of(ArrowSlot slot) const {
        return slot == ArrowSlot::movement ? movement : ballAction;
    }
};

}  // namespace corvane::tactics
