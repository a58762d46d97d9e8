#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvane::field_views {

/// The field views library's preferences of this device: the favourite views and the last one
/// selected.
struct FieldViewLibraryPrefs {
    /// Favourite view ids, each once, in the order they were added.
    std::vector<std::string> favoriteIds{};
    std::optional<std::string> lastSelectedId{};

    /// The stored values as read: a repeated favourite counts once, in its first place.
    static FieldViewLibraryPrefs fromStored(const std::vector<std::string>& favorites,
                                            std::optional<std::string> lastSelected);

    bool isFavorite(const std::string& viewId) const;
    /// The favourites with the id added at the end, or removed when it is one.
    std::vector<std::string> favoritesToggled(const std::string& viewId) const;

    /// A value not given keeps the current one, so `lastSelectedId` cannot be cleared here.
    FieldViewLibraryPrefs copyWith(std::optional<std::vector<std::string>> nextFavorites,
                                   std::optional<std::string> nextLastSelected = std::nullopt) const {
        return {nextFavorites ? std::move(*nextFavorites) : favoriteIds,
                nextLastSelected ? std::move(nextLastSelected) : lastSelectedId};
    }

    friend bool operator==(const FieldViewLibraryPrefs&, const FieldViewLibraryPrefs&) = default;
};

}  // namespace corvane::field_views
