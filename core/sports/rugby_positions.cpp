/*
 * Looks up rugby codes in the shared sport tables; a shirt number is found through the canonical
 * code, so case, surrounding spaces and aliases do not affect the result.
 */
#include "core/sports/rugby_positions.h"

#include "core/sports/internal/sport_tables.h"

namespace corvane::sports {

std::string RugbyPositions::canonicalCode(std::string_view code) {
    return internal::compositionTable(internal::kRugby).canonicalCode(code);
}

std::optional<std::string> RugbyPositions::shirtNumber(std::string_view code) {
    const auto& numbers = internal::rugbyShirtNumberTable();
    const auto found = numbers.find(canonicalCode(code));
    if (found == numbers.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace corvane::sports
