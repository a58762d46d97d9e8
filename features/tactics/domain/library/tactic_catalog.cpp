/*
 * Supplies the fixed option lists of a tactic, maps stored ids to labels or normalised ids, and
 * picks the colours of a play type. The colour choice goes through normalizeType, so it treats
 * absent and unknown play types as attack.
 */
#include "features/tactics/domain/library/tactic_catalog.h"

namespace corvane::tactics {

const std::vector<TacticCatalogOption>& TacticCatalog::playTypes() {
    // Built on the first call and kept until the program ends, so references and spans to the list
    // stay valid for callers.
    static const std::vector<TacticCatalogOption> options{{"attack", "Attack"}, {"defense", "Defense"}};
    return options;
}

const std::vector<TacticCatalogOption>& TacticCatalog::phaseSides() {
    static const std::vector<TacticCatalogOption> options{
        {"own", "Own"}, {"opposition", "Opposition"}, {"centre", "Centre"}};
    return options;
}

const std::vector<TacticCatalogOption>& TacticCatalog::styles() {
    static const std::vector<TacticCatalogOption> options{
        {"possession", "Possession"}, {"direct", "Direct"}, {"mixed", "Mixed"}};
    return options;
}

std::optional<std::string> TacticCatalog::labelFor(std::span<const TacticCatalogOption> options,
                                                   std::optional<std::string_view> id) {
    if (!id) {
        return std::nullopt;
    }
    return sports::categoryLabelFor(options, *id);
}

std::string TacticCatalog::normalizeType(std::optional<std::string_view> value) {
    // The comparison is exact, so "Defense" with a capital also yields "attack".
    return value && *value == "defense" ? "defense" : "attack";
}

std::string TacticCatalog::normalizeFootballCategory(std::string_view category, std::string_view sportId) {
    if (sportId == "football") {
        if (category == "press") {
            return "defensive_transition";
        }
        if (category == "transition") {
            return "offensive_transition";
        }
    }
    return std::string(category);
}

std::string TacticCatalog::badgeLabel(std::string_view category, std::span<const TacticCatalogOption> options) {
    return sports::categoryBadgeLabel(category, options);
}

PlayTypeLook PlayTypeLook::of(const PlayTypeColorScheme& scheme, std::optional<std::string_view> playType) {
    // Light schemes use fixed colour pairs and ignore the scheme's own colours. Otherwise accent
    // and highlight are equal: primary for defense, and for attack tertiary or, without one,
    // secondary.
    if (TacticCatalog::normalizeType(playType) == "defense") {
        return scheme.isLight ? PlayTypeLook{0xFF0E54D8, 0xFF00BDB2} : PlayTypeLook{scheme.primary, scheme.primary};
    }
    if (scheme.isLight) {
        return {0xFFB45309, 0xFFF0A020};
    }
    const std::uint32_t colour = scheme.tertiary.value_or(scheme.secondary);
    return {colour, colour};
}

}  // namespace corvane::tactics
