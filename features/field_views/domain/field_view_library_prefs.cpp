/*
 * Keeps the favourites as a list without repeats, using linear searches so that the order of
 * adding survives.
 */
#include "features/field_views/domain/field_view_library_prefs.h"

#include <algorithm>

namespace corvane::field_views {

FieldViewLibraryPrefs FieldViewLibraryPrefs::fromStored(const std::vector<std::string>& favorites,
                                                        std::optional<std::string> lastSelected) {
    FieldViewLibraryPrefs prefs{{}, std::move(lastSelected)};
    // Stored [a, b, a] becomes [a, b]: the test runs against the list built so far.
    for (const std::string& id : favorites) {
        if (!prefs.isFavorite(id)) {
            prefs.favoriteIds.push_back(id);
        }
    }
    return prefs;
}

std::vector<std::string> FieldViewLibraryPrefs::favoritesToggled(const std::string& viewId) const {
    std::vector<std::string> next = favoriteIds;
    if (const auto it = std::find(next.begin(), next.end(), viewId); it != next.end()) {
        // Erasing one element relies on each id occurring once; with [a, b, c], toggling b gives
        // [a, c] and toggling it again [a, c, b].
        next.erase(it);
    } else {
        next.push_back(viewId);
    }
    return next;
}

bool FieldViewLibraryPrefs::isFavorite(const std::string& viewId) const {
    return std::find(favoriteIds.begin(), favoriteIds.end(), viewId) != favoriteIds.end();
}

}  // namespace corvane::field_views
