/*
 * Turns catalog items and a query into a snapshot of results, page, counts and selection, keeping
 * no state between calls. The build narrows to the tab first, then filters, sorts pointers beside
 * ready-made lower-cased names, copies the results out and picks the selection last. The
 * single-item match and the pairwise compare run on the same chip, search and ordering helpers, so
 * a rule changed there reaches both paths. The favourites test is written out in both places and
 * has to change in both.
 */
#include "features/field_views/presentation/rules/field_views_presenter.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <numeric>

#include "core/text/utf16.h"

namespace corvane::field_views {

namespace {

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass the
// comparison. Empty text counts as ASCII.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// Negative, zero or positive by the sort alone; `aName` and `bName` are lower-cased display names.
int compareKeyed(const FieldViewCatalogItem& a, const std::string& aName, const FieldViewCatalogItem& b,
                 const std::string& bName, FieldViewSort sort) {
    switch (sort) {
        case FieldViewSort::recent:
            // Newest first, no tie-break.
            return a.view.updatedAt > b.view.updatedAt ? -1 : (a.view.updatedAt < b.view.updatedAt ? 1 : 0);
        case FieldViewSort::mostUsed:
            // Only equal usage reaches the name: counts 5 and 3 decide at once, 4 and 4 fall
            // through to the name order below.
            if (a.usageCount != b.usageCount) {
                return a.usageCount > b.usageCount ? -1 : 1;
            }
            [[fallthrough]];
        case FieldViewSort::name:
            // Two less-than tests make a three-way result. Names that are equal after lower-casing
            // give 0, which leaves their order to the stable sort.
            if (text::lessByUtf16(aName, bName)) {
                return -1;
            }
            return text::lessByUtf16(bName, aName) ? 1 : 0;
    }
    return 0;
}

// Points into the given span, so the result lives no longer than the span's storage. With
// duplicate ids the first item wins.
const FieldViewCatalogItem* findById(std::span<const FieldViewCatalogItem> items, const std::string& id) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&id](const FieldViewCatalogItem& item) { return item.view.id == id; });
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

std::string fieldViewsLowerText(std::string_view text) {
    if (isAscii(text)) {
        return text::lowerAscii(text);
    }
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string lowered;
    unicode.toUTF8String(lowered);
    return lowered;
}

bool FieldViewsPresenter::inTab(const FieldViewCatalogItem& item, FieldViewsTab tab) {
    return tab == FieldViewsTab::presets ? item.isBuiltIn() : !item.isBuiltIn();
}

bool FieldViewsPresenter::chipMatches(const FieldViewCatalogItem& item, FieldViewChip chip) {
    switch (chip) {
        case FieldViewChip::all:
            return true;
        case FieldViewChip::goalA:
            return item.coverage == mapping::FieldViewCoverage::goalA;
        case FieldViewChip::goalB:
            return item.coverage == mapping::FieldViewCoverage::goalB;
        case FieldViewChip::fullField:
            return item.coverage == mapping::FieldViewCoverage::full;
        case FieldViewChip::topDown:
            return item.cameraMode == FieldViewCameraMode::top;
        case FieldViewChip::perspective:
            return item.cameraMode == FieldViewCameraMode::perspective;
    }
    return false;
}

namespace {

bool searchMatches(const FieldViewCatalogItem& item, const std::string& needle,
                   const FieldViewDisplayName& displayName) {
    // The needle has to arrive trimmed and lower-cased, as only the words are lowered here. An
    // empty one passes the item without asking for its display name.
    if (needle.empty()) {
        return true;
    }
    const auto contains = [&needle](std::string_view word) {
        return fieldViewsLowerText(word).find(needle) != std::string::npos;
    };
    for (const std::string& word : item.searchHaystack()) {
        if (contains(word)) {
            return true;
        }
    }
    // The display name is asked for last, so the callback runs only when no haystack word matched.
    return contains(displayName(item));
}

}  // namespace

bool FieldViewsPresenter::matches(const FieldViewCatalogItem& item, const FieldViewsQuery& query,
                                  const FieldViewDisplayName& displayName) {
    if (query.favoritesOnly && !item.isFavorite) {
        return false;
    }
    if (!chipMatches(item, query.chip)) {
        return false;
    }
    // Trimming comes before the empty test, so a search of nothing but spaces matches like no
    // search.
    return searchMatches(item, fieldViewsLowerText(text::trim(query.search)), displayName);
}

int FieldViewsPresenter::compare(const FieldViewCatalogItem& a, const FieldViewCatalogItem& b,
                                 FieldViewSort sort, const FieldViewDisplayName& displayName) {
    // The recent sort compares timestamps alone, so the display name callback is skipped and empty
    // strings stand in.
    const bool byName = sort != FieldViewSort::recent;
    return compareKeyed(a, byName ? fieldViewsLowerText(displayName(a)) : std::string(), b,
                        byName ? fieldViewsLowerText(displayName(b)) : std::string(), sort);
}

std::optional<FieldViewCatalogItem> FieldViewsPresenter::pickSelected(
    std::span<const FieldViewCatalogItem> results, std::span<const FieldViewCatalogItem> tabItems,
    const std::optional<std::string>& lastSelectedId, const std::optional<std::string>& selectedId) {
    // Each id is tried in both lists before the next id gets a turn. A selected view that the chip
    // hides but the tab still holds therefore beats a last selected view that is among the
    // results.
    for (const auto* id : {&selectedId, &lastSelectedId}) {
        if (!*id) {
            continue;
        }
        if (const auto* found = findById(results, **id)) {
            return *found;
        }
        if (const auto* found = findById(tabItems, **id)) {
            return *found;
        }
    }
    if (results.empty()) {
        return std::nullopt;
    }
    return results.front();
}

FieldViewsSnapshot FieldViewsPresenter::build(std::span<const FieldViewCatalogItem> items,
                                              const FieldViewDisplayName& displayName,
                                              const std::optional<std::string>& lastSelectedId,
                                              const FieldViewsQuery& query) {
    FieldViewsSnapshot snapshot;
    std::vector<FieldViewCatalogItem> tabItems;
    // The two counts cover all items whatever the tab, so they are taken before the tab test.
    for (const FieldViewCatalogItem& item : items) {
        (item.isBuiltIn() ? snapshot.presetCount : snapshot.mineCount) += 1;
        if (inTab(item, query.tab)) {
            tabItems.push_back(item);
        }
    }
    snapshot.tabTotal = static_cast<std::int64_t>(tabItems.size());

    const std::string needle = fieldViewsLowerText(text::trim(query.search));
    const bool byName = query.sort != FieldViewSort::recent;
    // The display names are lower-cased once per item, not once per comparison.
    struct Passing {
        // Points into the tab's own list, which must not grow or be reordered until the results
        // have been copied out.
        const FieldViewCatalogItem* item;
        std::string lowerName;
    };
    std::vector<Passing> passing;
    passing.reserve(tabItems.size());
    for (const FieldViewCatalogItem& item : tabItems) {
        if ((query.favoritesOnly && !item.isFavorite) || !chipMatches(item, query.chip) ||
            !searchMatches(item, needle, displayName)) {
            continue;
        }
        passing.push_back({&item, byName ? fieldViewsLowerText(displayName(item)) : std::string()});
    }
    // The comparator must stay strictly "less than zero"; answering true for equal items would
    // break the sort's ordering requirement.
    std::stable_sort(passing.begin(), passing.end(), [&query](const Passing& a, const Passing& b) {
        return compareKeyed(*a.item, a.lowerName, *b.item, b.lowerName, query.sort) < 0;
    });
    snapshot.results.reserve(passing.size());
    for (const Passing& entry : passing) {
        snapshot.results.push_back(*entry.item);
    }
    // The clamp comes before the cast because a negative count would wrap to a huge unsigned one.
    // The second limit is the number of results: a count of 6 with 20 items in the tab and 4
    // results stays 6 here and becomes 4 below.
    const auto visibleCount =
        static_cast<std::size_t>(std::clamp<std::int64_t>(query.visibleCount, 0, snapshot.tabTotal));
    snapshot.visible.assign(snapshot.results.begin(),
                            snapshot.results.begin() +
                                static_cast<std::ptrdiff_t>(std::min(visibleCount, snapshot.results.size())));
    // Picks from all results, not only the visible page, so the selected item may lie beyond what
    // the page shows.
    snapshot.selected = pickSelected(snapshot.results, tabItems, lastSelectedId, query.selectedId);
    snapshot.query = query;
    // When nothing was picked, the requested id stays in the query as it came.
    if (snapshot.selected) {
        snapshot.query.selectedId = snapshot.selected->view.id;
    }
    return snapshot;
}

}  // namespace corvane::field_views
