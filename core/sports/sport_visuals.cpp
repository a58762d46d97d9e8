#include "core/sports/sport_visuals.h"

#include "core/sports/sport_registry.h"

namespace corvane::sports {

ArgbColor SportVisuals::colorFor(std::string_view sportId, std::optional<ArgbColor> iconColor) {
    if (iconColor) {
        return *iconColor;
    }
    // An unknown id falls back to football, whose surface is the default mark colour.
    return SportRegistry::require(sportId).pitch().palette.surface;
}

}  // namespace corvane::sports
