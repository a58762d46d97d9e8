#pragma once

// The field views library's list: the catalog items of the query's tab that pass the favourites
// switch, the chip and the search, sorted, paged, with one item picked as selected. A pure function
// of its arguments; the library runs it on every rebuild and for the filter sheet's count.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "features/field_views/domain/field_view_catalog.h"
#include "features/field_views/presentation/rules/field_views_query.h"

namespace corvane::field_views {

struct FieldViewsSnapshot {
    /// The query presented, its `selectedId` replaced by the picked item's id when one was picked.
    FieldViewsQuery query;
    std::vector<FieldViewCatalogItem> results;
    /// The first `visibleCount` results.
    std::vector<FieldViewCatalogItem> visible;
    std::optional<FieldViewCatalogItem> selected;
    /// The items of the tab before favourites, chip and search.
    std::int64_t tabTotal = 0;
    /// Built-in and other items among all items given.
    std::int64_t presetCount = 0;
    std::int64_t mineCount = 0;

    /// The tab holds views but none passes.
    bool isEmptySearch() const { return tabTotal >= 1 && results.empty(); }
};

/// The name a view is shown and sorted by (the localized name of a built-in view).
using FieldViewDisplayName = std::function<std::string(const FieldViewCatalogItem&)>;

namespace FieldViewsPresenter {

/// `items` in stored order. Sorting is stable: items that compare equal keep that order, so a page
/// does not reshuffle between rebuilds.
FieldViewsSnapshot build(std::span<const FieldViewCatalogItem> items, const FieldViewDisplayName& displayName,
                         const std::optional<std::string>& lastSelectedId, const FieldViewsQuery& query);

bool inTab(const FieldViewCatalogItem& item, FieldViewsTab tab);
bool chipMatches(const FieldViewCatalogItem& item, FieldViewChip chip);
/// Favourites switch, chip, then the trimmed, lower-cased search against the haystack words and
/// the display name.
bool matches(const FieldViewCatalogItem& item, const FieldViewsQuery& query,
             const FieldViewDisplayName& displayName);
/// Negative when `a` sorts first.
int compare(const FieldViewCatalogItem& a, const FieldViewCatalogItem& b, FieldViewSort sort,
            const FieldViewDisplayName& displayName);
/// The selected id's item among the results, else among the tab items; then the same for the last
/// selected id; then the first result.
std::optional<FieldViewCatalogItem> pickSelected(std::span<const FieldViewCatalogItem> results,
                                                 std::span<const FieldViewCatalogItem> tabItems,
                                                 const std::optional<std::string>& lastSelectedId,
                                                 const std::optional<std::string>& selectedId);

}  // namespace FieldViewsPresenter

/// Lower-cased text for the library's search and name order: ASCII directly, anything else by the
/// root locale's case mapping.
std::string fieldViewsLowerText(std::string_view text);

}  // namespace corvane::field_views
