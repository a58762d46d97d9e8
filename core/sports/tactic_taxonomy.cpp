/*
 * Turns stored category ids into the labels and badges shown for a sport. The member functions
 * first map legacy ids to their successors, then pass the result with the sport's own categories
 * to the free functions. An unknown id is never an error: it comes back as its own text.
 */
#include "core/sports/tactic_taxonomy.h"

#include <algorithm>

#include "core/sports/internal/code_text.h"
#include "core/sports/internal/sport_tables.h"

namespace corvane::sports {

std::string categoryLabelFor(std::span<const TacticCatalogOption> options, std::string_view id) {
    for (const TacticCatalogOption& option : options) {
        if (option.id == id) {
            return option.label;
        }
    }
    return std::string(id);
}

std::string categoryBadgeLabel(std::string_view id, std::span<const TacticCatalogOption> options) {
    // The fixed badge wins over the label, so "corners" gives "CORNER" and not "CORNERS". "scrum"
    // has no fixed badge and becomes "SCRUM" from its label.
    if (const std::optional<std::string_view> badge = internal::fixedCategoryBadge(id)) {
        return std::string(*badge);
    }
    return internal::upperAscii(categoryLabelFor(options, id));
}

std::string TacticTaxonomy::normalizeCategory(std::string_view category) const {
    std::string_view candidate = category;
    if (category == "press") {
        candidate = "defensive_transition";
    } else if (category == "transition") {
        candidate = "offensive_transition";
    }
    // Any id other than the two legacy ones leaves here, without a search of the categories.
    if (candidate == category) {
        return std::string(category);
    }
    const auto has = [&](std::string_view id) {
        return std::any_of(categories.begin(), categories.end(),
                           [&](const TacticCatalogOption& option) { return option.id == id; });
    };
    // Both conditions matter. Football lists "defensive_transition" but not "press", so "press" is
    // replaced; futsal lists "press" itself and keeps it. When neither id is listed, the category
    // also stays as given.
    return std::string(has(candidate) && !has(category) ? candidate : category);
}

std::string TacticTaxonomy::labelForCategory(std::string_view category) const {
    return categoryLabelFor(categories, normalizeCategory(category));
}

std::string TacticTaxonomy::badgeLabel(std::string_view category) const {
    return categoryBadgeLabel(normalizeCategory(category), categories);
}

}  // namespace corvane::sports
