/*
 * Turns landmark categories into their stored names and back through one shared table, and sizes
 * player figures to the pitch.
 */
#include "core/sports/pitch.h"

#include <algorithm>
#include <array>

#include "core/sports/internal/enum_names.h"

namespace corvane::sports {

namespace {

// In the order of LandmarkCategory's enumerators; the texts are stored, so a renamed entry no
// longer matches saved rows.
constexpr std::array<std::string_view, 8> kCategoryNames = {
    "corner", "centre", "touchline", "goalLine", "penaltyArea", "goalArea", "penaltySpot", "goalpost"};

}  // namespace

std::string_view name(LandmarkCategory category) {
    return internal::enumName(kCategoryNames, category);
}

std::optional<LandmarkCategory> landmarkCategoryNamed(std::string_view text) {
    return internal::enumNamed<LandmarkCategory>(kCategoryNames, text);
}

double PitchSpec::playerHeightMeters() const {
    const double shortSide = std::min(widthM, lengthM);
    if (shortSide <= 0) {
        return 1.8;
    }
    // Futsal's 20 m short side gives 20 / 68 × 1.8 = 0.53; basketball's 15 m gives 0.40 and is
    // raised to 0.45.
    return std::max(shortSide / 68 * 1.8, 0.45);
}

}  // namespace corvane::sports
