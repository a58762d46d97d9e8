#pragma once

#include <optional>
#include <string_view>

#include "core/sports/pitch.h"

namespace corvane::sports {

/// The accent colour of a sport on sport choice cards and sport marks.
namespace SportVisuals {

/// `iconColor` when given; else the surface colour of the sport's pitch (id trimmed, exact);
/// football's surface colour 0xFF1F5D2A for an id the registry does not know.
ArgbColor colorFor(std::string_view sportId, std::optional<ArgbColor> iconColor = std::nullopt);

}  // namespace SportVisuals

}  // namespace corvane::sports
