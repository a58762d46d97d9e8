/*
 * Recolours an arrow for the opposition side and leaves other arrows untouched.
 */
#include "features/tactics/domain/arrows/team_arrow_style.h"

#include "core/painting/board_note_style.h"
#include "core/sports/sport_registry.h"

namespace corvane::tactics {

LineStyle resolveTeamArrowStyle(const LineStyle& style, std::uint32_t color) {
    return style.copyWith({.color = color, .width = 2.0});
}

LineStyle resolveTeamArrowStyleForOwner(const LineStyle& style, const KitLook& oppositionLook,
                                        const db::TacticPlacement* owner, std::string_view sportId,
                                        const TeamArrowOwner& details) {
    // The null check must come first, as the side is read through the pointer.
    if (owner == nullptr || !ClubLogoNote::isOpposition(owner->side)) {
        return style;
    }
    // The sport's composition decides from the role code and the position code, either of which
    // may be absent.
    const bool specialist = sports::SportRegistry::require(sportId).composition().wearsSpecialistKit(
        owner->roleCode ? std::optional<std::string_view>(*owner->roleCode) : std::nullopt,
        details.positionCode);
    // Without a known goalkeeper look, a specialist falls back to the ordinary opposition kit.
    const KitLook& look =
        specialist && details.oppositionGoalkeeperLook ? *details.oppositionGoalkeeperLook : oppositionLook;
    return resolveTeamArrowStyle(style, look.primary);
}

}  // namespace corvane::tactics
