#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::sports {

/// One option of the tactic catalog: a stored id and its English display label.
struct TacticCatalogOption {
    std::string id;
    std::string label;

    friend bool operator==(const TacticCatalogOption&, const TacticCatalogOption&) = default;
};

/// The label of the first option with exactly this id, else the id itself.
std::string categoryLabelFor(std::span<const TacticCatalogOption> options, std::string_view id);

/// The short badge of a category id: the fixed badge of the id where it has one (the same for every
/// sport: "corners" is always "CORNER"), else the upper-cased `categoryLabelFor` among `options`.
std::string categoryBadgeLabel(std::string_view id, std::span<const TacticCatalogOption> options);

/// A sport's tactic categories, in display order (rails and chips); never empty for a built-in
/// sport. Stored categories are normalised on every read, never rewritten.
struct TacticTaxonomy {
    std::vector<TacticCatalogOption> categories;

    /// The legacy "press" and "transition" read as "defensive_transition" and
    /// "offensive_transition" where the sport has the successor and not the legacy id; every other
    /// category is returned as it is.
    std::string normalizeCategory(std::string_view category) const;

    /// The label of the normalised category, else the normalised id.
    std::string labelForCategory(std::string_view category) const;

    /// The badge of the normalised category.
    std::string badgeLabel(std::string_view category) const;
};

}  // namespace corvane::sports
