#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/database/tables/tactic_placements_table.h"
#include "core/painting/kit_look.h"
#include "features/tactics/domain/arrows/line_style.h"

namespace corvane::tactics {

using teams::KitLook;

/// The style drawn in a kit colour: width 2 and the colour; kind and stroke kept.
LineStyle resolveTeamArrowStyle(const LineStyle& style, std::uint32_t color);

/// The owner details `resolveTeamArrowStyleForOwner` may use.
struct TeamArrowOwner {
    /// The primary position code of the player linked to the placement.
    std::optional<std::string_view> positionCode{};
    std::optional<KitLook> oppositionGoalkeeperLook{};
};

/// The style of a new arrow owned by the placement: own-team arrows (and arrows of no placement)
/// keep the style; opposition arrows take the primary colour of the opposition kit, or of the
/// opposition goalkeeper kit for a player in the specialist kit when that look is known.
LineStyle resolveTeamArrowStyleForOwner(const LineStyle& style, const KitLook& oppositionLook,
                                        const db::TacticPlacement* owner, std::string_view sportId,
                                        const TeamArrowOwner& details = {});

}  // namespace corvane::tactics
