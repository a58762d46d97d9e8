/*
 * Turns tactic rows into library items with labels, tags, preview view and usage, then filters,
 * sorts and groups them. There are two routes: TacticLibrary::build does everything for one query,
 * while TacticLibraryIndex prepares items, search texts and sort orders once and answers many
 * queries through select and snapshotOf. Both rely on the same helpers for making items, matching
 * facets and sorting, so a change there reaches both. Type counts and rails are then derived from
 * the resulting items, held either by value or by shared pointer.
 */
#include "features/tactics/domain/library/tactic_library.h"

#include <algorithm>
#include <chrono>
#include <type_traits>

#include "core/text/utf16.h"
#include "features/tactics/domain/editing/board_delta_codec.h"
#include "features/tactics/domain/library/tactic_catalog.h"

namespace corvane::tactics {
namespace {

const std::string kMiddleDot = " \xC2\xB7 ";

template <typename T>
T pick(const std::optional<T>& given, const T& current) {
    return given ? *given : current;
}

// Folds ASCII letters only. Bytes of multi-byte UTF-8 characters pass unchanged, so É and é stay
// different in a search.
char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds only the haystack, so the needle must already be in lower case: a capital in it would
// never match. The empty needle is settled earlier, in matchesSearch, because it would not be
// found in an empty text.
bool contains(std::string_view haystack, std::string_view lowerNeedle) {
    return std::search(haystack.begin(), haystack.end(), lowerNeedle.begin(), lowerNeedle.end(),
                       [](char h, char n) { return lowerChar(h) == n; }) != haystack.end();
}

// Calls `seen` with each text the search reads of the item until one answers true.
template <typename Seen>
bool anySearchText(const TacticLibraryItem& item, Seen&& seen) {
    // The one list of searchable texts, used both for direct matching and for the index's joined
    // text, which keeps the two searches in agreement. Labels are made one at a time, so a hit in
    // the name spares building the rest; each text is valid only during its call.
    if (seen(item.tactic.name) || seen(item.categoryLabel()) || seen(item.badgeLabel()) || seen(item.typeLabel()) ||
        seen(item.phaseSideLabel()) || seen(item.styleLabel())) {
        return true;
    }
    for (const auto& facet : item.facetLabels()) {
        if (seen(facet)) {
            return true;
        }
    }
    return std::any_of(item.tags.begin(), item.tags.end(),
                       [&](const TacticTag& tag) { return seen(TacticTags::label(tag)); });
}

// `needle` is the trimmed search in lower case.
bool matchesSearch(const TacticLibraryItem& item, std::string_view needle) {
    return needle.empty() || anySearchText(item, [&](std::string_view text) { return contains(text, needle); });
}

// The search texts of the item in lower case, one a line: a needle without a line break is in one
// of them exactly when it is in this text.
constexpr char kSearchTextBreak = '\n';

std::string searchTextOf(const TacticLibraryItem& item) {
    std::string text;
    // Answering false each time makes the walk visit every text instead of stopping at the first.
    // The item needs its decoded tags and its taxonomy by now, since the labels are built from
    // them.
    anySearchText(item, [&](std::string_view part) {
        text += lowerAscii(part);
        text += kSearchTextBreak;
        return false;
    });
    return text;
}

bool matchesUpdated(const TacticLibraryItem& item, TacticLibraryUpdatedFilter filter, Timestamp now) {
    using namespace std::chrono_literals;
    // The windows are rolling spans back from now, not calendar weeks or months, and their edge is
    // included: a tactic updated exactly 168 hours ago still passes thisWeek.
    switch (filter) {
        case TacticLibraryUpdatedFilter::any: return true;
        case TacticLibraryUpdatedFilter::thisWeek: return item.tactic.updatedAt >= now - 7 * 24h;
        case TacticLibraryUpdatedFilter::thisMonth: return item.tactic.updatedAt >= now - 30 * 24h;
    }
    return true;
}

// Every filter of the query but the search.
bool matchesFacets(const TacticLibraryItem& item, const TacticLibraryQuery& query, Timestamp now) {
    // Ids are compared as stored. The type counts and rails differ in this: there an unknown play
    // type is taken as attack.
    const TacticLibraryRow& tactic = item.tactic;
    if (query.playTypeId && *query.playTypeId != tactic.playType) return false;
    if (query.phaseSideId && *query.phaseSideId != tactic.phaseSide) return false;
    if (query.styleId && *query.styleId != tactic.style) return false;
    // Key and value must both match, ignoring ASCII case, on the same tag; a key from one tag and
    // a value from another do not add up to a match.
    if (query.tag) {
        const std::string key = lowerAscii(query.tag->key);
        const std::string value = lowerAscii(query.tag->value);
        const bool carries = std::any_of(item.tags.begin(), item.tags.end(), [&](const TacticTag& tag) {
            return lowerAscii(tag.key) == key && lowerAscii(tag.value) == value;
        });
        if (!carries) return false;
    }
    if (query.usedIn == TacticLibraryUsedFilter::used && item.usageCount <= 0) return false;
    if (query.usedIn == TacticLibraryUsedFilter::unused && item.usageCount > 0) return false;
    return matchesUpdated(item, query.updated, now);
}

bool matchesFilters(const TacticLibraryItem& item, const TacticLibraryQuery& query, std::string_view needle,
                    Timestamp now) {
    return matchesSearch(item, needle) && matchesFacets(item, query, now);
}

// What the sort compares of one item, kept together so that comparisons stay in cache.
struct SortKey {
    // The position refers to the list before sorting, and id is a view into the item, so the items
    // must stay in place while their keys are in use.
    std::uint32_t position;
    std::int64_t usageCount;
    Timestamp updatedAt;
    std::string lowerName;  // only for the sort by name
    std::string_view id;
};

// Items the sort holds equal fall back to their id, so that a rebuild never reorders them.
bool before(const SortKey& a, const SortKey& b, TacticLibrarySort sort) {
    // Recency and usage sort from high to low, names and ids from low to high. Two items with 3
    // uses each and the same update time are ordered by id, so "a1" comes before "b2".
    switch (sort) {
        case TacticLibrarySort::recent:
            if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
            break;
        case TacticLibrarySort::name:
            // Names are compared in lower case, so "Press" and "press" tie here and their ids
            // decide.
            if (a.lowerName != b.lowerName)
                return text::lessByUtf16(a.lowerName, b.lowerName);
            break;
        case TacticLibrarySort::mostUsed:
            if (a.usageCount != b.usageCount) return a.usageCount > b.usageCount;
            if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
            break;
    }
    return text::lessByUtf16(a.id, b.id);
}

/// Every distinct tag (ignoring case) of the tactics it is shown, in the order of their chip labels.
class UniqueTags {
public:
    void add(const std::vector<TacticTag>& tags) {
        for (const auto& tag : tags) {
            // The zero character keeps key and value apart: without it, key "a" with value "bc"
            // and key "ab" with value "c" would count as one tag. The first spelling met is the
            // one kept.
            if (_seen.insert(lowerAscii(tag.key) + '\0' + lowerAscii(tag.value)).second) {
                _kept.emplace_back(lowerAscii(TacticTags::chipLabel(tag)), tag);
            }
        }
    }
    // Moves the tags out and so uses up the collector, which is why it can only be called on an
    // rvalue.
    std::vector<TacticTag> sorted() && {
        // Distinct tags can share a lower-case label; the stable sort leaves those in the order
        // they were met.
        std::stable_sort(_kept.begin(), _kept.end(),
                         [](const auto& a, const auto& b) { return text::lessByUtf16(a.first, b.first); });
        std::vector<TacticTag> out;
        out.reserve(_kept.size());
        for (auto& [label, tag] : _kept) {
            out.push_back(std::move(tag));
        }
        return out;
    }

private:
    std::vector<std::pair<std::string, TacticTag>> _kept;
    std::unordered_set<std::string> _seen;
};

// Chips follow a fixed order, whatever order the filters were set in. The search text and the play
// type get no chip.
std::vector<TacticLibraryChip> chipsOf(const TacticLibraryQuery& query) {
    std::vector<TacticLibraryChip> chips;
    if (query.phaseSideId) {
        // The id is known to be present here, so the result of labelFor can be dereferenced; an id
        // outside the list is shown as it stands.
        chips.push_back({TacticLibraryChipKind::phaseSide,
                         "Side" + kMiddleDot + *TacticCatalog::labelFor(TacticCatalog::phaseSides(), *query.phaseSideId)});
    }
    if (query.styleId) {
        chips.push_back({TacticLibraryChipKind::style,
                         "Style" + kMiddleDot + *TacticCatalog::labelFor(TacticCatalog::styles(), *query.styleId)});
    }
    if (query.tag) {
        chips.push_back({TacticLibraryChipKind::tag, TacticTags::chipLabel(*query.tag)});
    }
    if (query.usedIn != TacticLibraryUsedFilter::any) {
        chips.push_back({TacticLibraryChipKind::usedIn,
                         query.usedIn == TacticLibraryUsedFilter::used ? "Used in matches" : "Not used yet"});
    }
    if (query.updated != TacticLibraryUpdatedFilter::any) {
        chips.push_back({TacticLibraryChipKind::updated, query.updated == TacticLibraryUpdatedFilter::thisWeek
                                                             ? "Updated this week"
                                                             : "Updated this month"});
    }
    return chips;
}

}  // namespace

// The names are spelled out by hand in these functions, so a new enumerator needs its own case. A
// value without one falls past the switch and gives an empty string.
std::string toString(TacticLibrarySort value) {
    switch (value) {
        case TacticLibrarySort::recent: return "TacticLibrarySort.recent";
        case TacticLibrarySort::name: return "TacticLibrarySort.name";
        case TacticLibrarySort::mostUsed: return "TacticLibrarySort.mostUsed";
    }
    return {};
}
std::string toString(TacticLibraryUsedFilter value) {
    switch (value) {
        case TacticLibraryUsedFilter::any: return "TacticLibraryUsedFilter.any";
        case TacticLibraryUsedFilter::used: return "TacticLibraryUsedFilter.used";
        case TacticLibraryUsedFilter::unused: return "TacticLibraryUsedFilter.unused";
    }
    return {};
}
std::string toString(TacticLibraryUpdatedFilter value) {
    switch (value) {
        case TacticLibraryUpdatedFilter::any: return "TacticLibraryUpdatedFilter.any";
        case TacticLibraryUpdatedFilter::thisWeek: return "TacticLibraryUpdatedFilter.thisWeek";
        case TacticLibraryUpdatedFilter::thisMonth: return "TacticLibraryUpdatedFilter.thisMonth";
    }
    return {};
}
std::string toString(TacticLibraryScope value) {
    switch (value) {
        case TacticLibraryScope::all: return "TacticLibraryScope.all";
        case TacticLibraryScope::workspace: return "TacticLibraryScope.workspace";
        case TacticLibraryScope::shared: return "TacticLibraryScope.shared";
    }
    return {};
}
std::string toString(TacticLibraryLayout value) {
    // Any value other than grid is named as list.
    return value == TacticLibraryLayout::grid ? "TacticLibraryLayout.grid" : "TacticLibraryLayout.list";
}
std::string toString(TacticLibraryChipKind value) {
    switch (value) {
        case TacticLibraryChipKind::phaseSide: return "TacticLibraryChipKind.phaseSide";
        case TacticLibraryChipKind::style: return "TacticLibraryChipKind.style";
        case TacticLibraryChipKind::tag: return "TacticLibraryChipKind.tag";
        case TacticLibraryChipKind::usedIn: return "TacticLibraryChipKind.usedIn";
        case TacticLibraryChipKind::updated: return "TacticLibraryChipKind.updated";
    }
    return {};
}

// Absent fields keep their current value. An empty optional therefore cannot express removal,
// which is what the separate clear flags are for.
TacticLibraryQuery TacticLibraryQuery::copyWith(const TacticLibraryQueryChanges& c) const {
    TacticLibraryQuery q = *this;
    q.search = pick(c.search, search);
    if (c.playTypeId) q.playTypeId = c.playTypeId;
    if (c.phaseSideId) q.phaseSideId = c.phaseSideId;
    if (c.styleId) q.styleId = c.styleId;
    if (c.tag) q.tag = c.tag;
    q.usedIn = pick(c.usedIn, usedIn);
    q.updated = pick(c.updated, updated);
    q.sort = pick(c.sort, sort);
    q.layout = pick(c.layout, layout);
    q.scope = pick(c.scope, scope);
    // Clearing comes after the assignments and wins over them: a change with styleId "direct" and
    // clearStyle set leaves no style.
    if (c.clearPlayType) q.playTypeId.reset();
    if (c.clearPhaseSide) q.phaseSideId.reset();
    if (c.clearStyle) q.styleId.reset();
    if (c.clearTag) q.tag.reset();
    return q;
}

// Search, sort, layout and scope survive. The play type is cleared along with the rest although it
// has no chip.
TacticLibraryQuery TacticLibraryQuery::withoutChips() const {
    return copyWith({.usedIn = TacticLibraryUsedFilter::any, .updated = TacticLibraryUpdatedFilter::any,
                     .clearPlayType = true, .clearPhaseSide = true, .clearStyle = true, .clearTag = true});
}

// Copies just the columns the library works with. A change in another column of the tactic cannot
// reach an item, nor make the index rebuild one.
TacticLibraryRow::TacticLibraryRow(const db::Tactic& tactic)
    : id(tactic.id)
    , workspaceId(tactic.workspaceId)
    , name(tactic.name)
    , category(tactic.category)
    , playType(tactic.playType)
    , phaseSide(tactic.phaseSide)
    , style(tactic.style)
    , tags(tactic.tags)
    , preferredFieldViewId(tactic.preferredFieldViewId)
    , createdAt(tactic.createdAt)
    , updatedAt(tactic.updatedAt) {}

std::vector<TacticLibraryRow> TacticLibraryRow::of(const std::vector<db::Tactic>& tactics) {
    // The iterator pair selects the vector's range constructor, which converts each tactic through
    // the constructor above.
    return {tactics.begin(), tactics.end()};
}

std::string TacticLibraryItem::typeLabel() const {
    return *TacticCatalog::labelFor(TacticCatalog::playTypes(), tactic.playType);
}
// Needs the taxonomy pointer to be set, as ItemSources::itemOf does for the items it makes.
std::string TacticLibraryItem::categoryLabel() const { return taxonomy->labelForCategory(tactic.category); }
std::string TacticLibraryItem::badgeLabel() const { return taxonomy->badgeLabel(tactic.category); }
std::string TacticLibraryItem::phaseSideLabel() const {
    return *TacticCatalog::labelFor(TacticCatalog::phaseSides(), tactic.phaseSide);
}
std::string TacticLibraryItem::styleLabel() const {
    return *TacticCatalog::labelFor(TacticCatalog::styles(), tactic.style);
}
// Reads the decoded tags of the item, not the stored text in its row, so tags must be filled in
// before labels or search texts are made.
std::vector<std::string> TacticLibraryItem::facetLabels() const {
    std::vector<std::string> labels{"Side" + kMiddleDot + phaseSideLabel(), "Style" + kMiddleDot + styleLabel()};
    for (const auto& tag : tags) {
        labels.push_back(TacticTags::chipLabel(tag));
    }
    return labels;
}

std::int64_t TacticLibraryTypeCounts::of(std::optional<std::string_view> playType) const {
    return TacticCatalog::normalizeType(playType) == "defense" ? defense : attack;
}

bool TacticLibrarySnapshot::isEmptyLibrary() const {
    // Holds when nothing was counted and no search or facet could be the cause. A search of blanks
    // counts as no search, and a chosen play type is not considered.
    return count == 0 && text::trim(query.search).empty() && !query.phaseSideId && !query.styleId && !query.tag &&
           query.usedIn == TacticLibraryUsedFilter::any && query.updated == TacticLibraryUpdatedFilter::any;
}

// Goes by the items themselves, which snapshotOf leaves empty, whereas isEmptyLibrary goes by
// count.
bool TacticLibrarySnapshot::isEmptyFilter() const { return !isEmptyLibrary() && items.empty(); }

namespace {

/// What every item of one input shares: the field views by id, the sport's first view and the
/// taxonomy.
struct ItemSources {
    // Keeps a reference to the input and string views of its ids, so the input must outlive this
    // object. The items share ownership of views and taxonomy and may outlive both.
    explicit ItemSources(const TacticLibraryInput& of,
                         std::shared_ptr<const sports::TacticTaxonomy> sharedTaxonomy = nullptr)
        : input(of)
        , taxonomy(sharedTaxonomy ? std::move(sharedTaxonomy)
                                  : std::make_shared<const sports::TacticTaxonomy>(of.taxonomy)) {
        for (const auto& view : of.views) {
            // If two views share an id, the later one wins.
            viewsById[view.id] = std::make_shared<const db::FieldView>(view);
        }
        // Takes the first view of the workspace's sport in input order. Without one the pointer
        // stays null, and so does the preview of items that fall back to it.
        for (const auto& view : of.views) {
            if (view.sportId == of.workspaceSportId) {
                sportView = std::make_shared<const db::FieldView>(view);
                break;
            }
        }
    }

    /// The item of a tactic without its tags, which are decoded apart.
    TacticLibraryItem itemOf(const TacticLibraryRow& tactic) const {
        TacticLibraryItem item;
        item.tactic = tactic;
        std::shared_ptr<const db::FieldView> preferred;
        if (tactic.preferredFieldViewId) {
            const auto found = viewsById.find(*tactic.preferredFieldViewId);
            if (found != viewsById.end()) {
                preferred = found->second;
            }
        }
        // The view found decides the sport too, so a tactic can show a sport other than the
        // workspace's. A preferred id that matches no view is treated like no preference.
        if (preferred != nullptr) {
            item.previewView = preferred;
            item.sportId = preferred->sportId;
        } else {
            item.previewView = sportView;
            item.sportId = input.workspaceSportId;
        }
        const auto usage = input.usageCounts.find(tactic.id);
        item.usageCount = usage == input.usageCounts.end() ? 0 : usage->second;
        item.isFavorite = input.favoriteIds.contains(tactic.id);
        item.taxonomy = taxonomy;
        return item;
    }

    const TacticLibraryInput& input;
    std::unordered_map<std::string_view, std::shared_ptr<const db::FieldView>> viewsById;
    std::shared_ptr<const db::FieldView> sportView;
    std::shared_ptr<const sports::TacticTaxonomy> taxonomy;
};

/// The positions of `count` items in the order of `sort`.
template <typename ItemAt>
std::vector<std::uint32_t> sortedPositions(std::size_t count, TacticLibrarySort sort, ItemAt&& itemAt) {
    // Sorts small keys rather than whole items and returns where each item stood: names "b", "a",
    // "c" sorted by name give 1, 0, 2. The reference from itemAt must stay valid throughout,
    // because the keys hold views of the ids.
    std::vector<SortKey> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TacticLibraryItem& item = itemAt(i);
        keys.push_back({static_cast<std::uint32_t>(i), item.usageCount, item.tactic.updatedAt,
                        sort == TacticLibrarySort::name ? lowerAscii(item.tactic.name) : std::string(),
                        item.tactic.id});
    }
    // An unstable sort is enough, as the comparison ends in the id and leaves no ties between
    // different ids.
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) { return before(a, b, sort); });
    std::vector<std::uint32_t> positions;
    positions.reserve(keys.size());
    for (const SortKey& key : keys) {
        positions.push_back(key.position);
    }
    return positions;
}

bool sameView(const std::shared_ptr<const db::FieldView>& a, const std::shared_ptr<const db::FieldView>& b) {
    // Two null pointers are equal and one null is not. Views are also compared by value because
    // each ItemSources allocates its own copies, so unchanged views still have different
    // addresses.
    return a == b || (a && b && *a == *b);
}

}  // namespace

TacticLibrarySnapshot TacticLibrary::build(const TacticLibraryInput& input, const TacticLibraryQuery& query,
                                           Timestamp now) {
    const ItemSources sources(input);
    // Trimmed and folded once here, since the matching below expects a lower-case needle.
    const std::string needle = lowerAscii(text::trim(query.search));
    // Only the tactics that pass become items: a search over thousands keeps a few.
    UniqueTags tags;
    std::vector<TacticLibraryItem> passed;
    for (const auto& tactic : input.tactics) {
        TacticLibraryItem item = sources.itemOf(tactic);
        // Decoding has to come before filtering, as both the search and the tag filter read the
        // tags. They are also collected before the filter, so the snapshot offers tags of tactics
        // that the query leaves out.
        item.tags = TacticTags::decode(tactic.tags);
        tags.add(item.tags);
        if (matchesFilters(item, query, needle, now)) {
            passed.push_back(std::move(item));
        }
    }

    const std::vector<std::uint32_t> order =
        sortedPositions(passed.size(), query.sort, [&](std::size_t i) -> const TacticLibraryItem& { return passed[i]; });
    TacticLibrarySnapshot snapshot{.query = query, .items = {}, .tags = std::move(tags).sorted(),
                                   .chips = chipsOf(query), .count = static_cast<std::int64_t>(order.size())};
    snapshot.items.reserve(order.size());
    for (std::uint32_t position : order) {
        // Each position occurs exactly once in the order, so every item can be moved out instead
        // of copied.
        snapshot.items.push_back(std::move(passed[position]));
    }
    return snapshot;
}

TacticLibraryIndex::TacticLibraryIndex(const TacticLibraryInput& input, const TacticLibraryIndex* previous)
    : _taxonomy(input.taxonomy) {
    // The previous index's items stand for this one's where nothing their cards read changed.
    const bool sameTaxonomy = previous != nullptr && previous->_taxonomy.categories == input.taxonomy.categories;
    std::unordered_map<std::string_view, const Entry*> known;
    std::shared_ptr<const sports::TacticTaxonomy> taxonomy;
    // Item labels and search texts depend on the taxonomy, so entries are looked up for reuse only
    // when the categories are equal.
    if (sameTaxonomy) {
        known.reserve(previous->_entries.size());
        for (const Entry& entry : previous->_entries) {
            known.emplace(entry.item->tactic.id, &entry);
        }
        if (!previous->_entries.empty()) {
            // Taking over the previous taxonomy object lets new items share it with the reused
            // ones. Without previous entries it stays null and ItemSources makes its own.
            taxonomy = previous->_entries.front().item->taxonomy;
        }
    }
    const ItemSources sources(input, std::move(taxonomy));
    UniqueTags tags;
    _entries.reserve(input.tactics.size());
    for (const auto& tactic : input.tactics) {
        // The item is made before looking for an old one because its view, usage and favourite
        // state come from the new input and have to be compared.
        TacticLibraryItem item = sources.itemOf(tactic);
        const auto found = known.find(tactic.id);
        if (found != known.end()) {
            const TacticLibraryItem& was = *found->second->item;
            // Covers what itemOf fills in, apart from the taxonomy, which was checked above. Tags
            // need no comparison, as they are decoded from the row's text. A further field set by
            // itemOf would have to be compared here as well, or changes to it would go unnoticed.
            if (was.tactic == item.tactic && was.usageCount == item.usageCount && was.isFavorite == item.isFavorite &&
                was.sportId == item.sportId && sameView(was.previewView, item.previewView)) {
                tags.add(was.tags);
                // Copies the entry but shares its item, so the previous index may be destroyed
                // once this constructor is done.
                _entries.push_back(*found->second);
                continue;
            }
        }
        item.tags = TacticTags::decode(tactic.tags);
        tags.add(item.tags);
        // Has to be made before the next line moves the item away.
        std::string searchText = searchTextOf(item);
        _entries.push_back({std::make_shared<const TacticLibraryItem>(std::move(item)), std::move(searchText)});
    }
    _tags = std::move(tags).sorted();
}

const std::vector<std::uint32_t>& TacticLibraryIndex::orderOf(TacticLibrarySort sort) const {
    const auto at = static_cast<std::size_t>(sort);
    // Each order is computed on first use and then kept; call_once lets several threads ask for it
    // at the same time. The enum value is the slot number, so a new sort needs room in both
    // arrays.
    std::call_once(_sorted[at], [&] {
        _orders[at] = sortedPositions(_entries.size(), sort,
                                      [&](std::size_t i) -> const TacticLibraryItem& { return *_entries[i].item; });
    });
    return _orders[at];
}

std::vector<std::shared_ptr<const TacticLibraryItem>> TacticLibraryIndex::select(const TacticLibraryQuery& query,
                                                                                 Timestamp now) const {
    const std::string needle = lowerAscii(text::trim(query.search));
    // A needle across a line break would find two texts as one: such a search reads each text.
    const bool oneText = needle.find(kSearchTextBreak) == std::string::npos;
    std::vector<std::shared_ptr<const TacticLibraryItem>> kept;
    // Walking the prepared order yields results already sorted, so a query costs one pass and no
    // sort after the first use.
    for (std::uint32_t position : orderOf(query.sort)) {
        const Entry& entry = _entries[position];
        if (!matchesFacets(*entry.item, query, now)) {
            continue;
        }
        // Normally a single find over the joined lower-case text replaces building all labels
        // again. An empty needle keeps every entry that passed the facets.
        if (!needle.empty() && (oneText ? entry.searchText.find(needle) == std::string::npos
                                        : !matchesSearch(*entry.item, needle))) {
            continue;
        }
        kept.push_back(entry.item);
    }
    return kept;
}

// Leaves the items empty and takes the number of selected ones from the caller. The tags are those
// of the whole index, whatever the query filters out.
TacticLibrarySnapshot TacticLibraryIndex::snapshotOf(const TacticLibraryQuery& query, std::size_t selected) const {
    return {.query = query, .items = {}, .tags = _tags, .chips = chipsOf(query),
            .count = static_cast<std::int64_t>(selected)};
}

namespace {

// These two overloads let the templates below read items held by value and by shared pointer in
// the same way.
const TacticLibraryItem& itemOf(const TacticLibraryItem& item) { return item; }
const TacticLibraryItem& itemOf(const std::shared_ptr<const TacticLibraryItem>& item) { return *item; }

template <typename Items>
TacticLibraryTypeCounts countsOf(const Items& items) {
    TacticLibraryTypeCounts counts;
    // Whatever is not defense counts as attack, so the two numbers add up to the number of items.
    for (const auto& item : items) {
        (TacticCatalog::normalizeType(itemOf(item).tactic.playType) == "defense" ? counts.defense : counts.attack) +=
            1;
    }
    return counts;
}

}  // namespace

TacticLibraryTypeCounts TacticLibrary::typeCounts(const std::vector<TacticLibraryItem>& items) {
    return countsOf(items);
}

TacticLibraryTypeCounts TacticLibrary::typeCounts(const std::vector<std::shared_ptr<const TacticLibraryItem>>& items) {
    return countsOf(items);
}

namespace {

// Starts with one empty rail per category, in taxonomy order, fills them in item order and finally
// drops the empty ones. An absent play type selects the attack items.
template <typename Rail, typename Items>
std::vector<Rail> railsOf(Items&& items, std::optional<std::string_view> playType,
                          const sports::TacticTaxonomy& taxonomy) {
    const std::string type = TacticCatalog::normalizeType(playType);
    std::vector<Rail> rails;
    for (const auto& category : taxonomy.categories) {
        rails.push_back({category.id, category.label, {}});
    }
    for (auto& item : items) {
        const TacticLibraryItem& of = itemOf(item);
        if (TacticCatalog::normalizeType(of.tactic.playType) != type) {
            continue;
        }
        // The category is normalised by the item's own taxonomy while the rails come from the one
        // passed in, so a match is not certain. An item without a match goes to the first rail
        // instead of being dropped.
        const std::string category = of.taxonomy->normalizeCategory(of.tactic.category);
        auto rail = std::find_if(rails.begin(), rails.end(), [&](const Rail& r) { return r.categoryId == category; });
        if (rail == rails.end()) {
            rail = rails.begin();
        }
        // Elements of a const list are copied and those of a mutable one moved. The move comes
        // last in the loop body because the reference taken above points into the item.
        if constexpr (std::is_const_v<std::remove_reference_t<decltype(item)>>) {
            rail->items.push_back(item);
        } else {
            rail->items.push_back(std::move(item));
        }
    }
    std::erase_if(rails, [](const Rail& rail) { return rail.items.empty(); });
    return rails;
}

}  // namespace

std::vector<TacticLibraryRail> TacticLibrary::railsForType(const std::vector<TacticLibraryItem>& items,
                                                           std::optional<std::string_view> playType,
                                                           const sports::TacticTaxonomy& taxonomy) {
    return railsOf<TacticLibraryRail>(items, playType, taxonomy);
}

std::vector<TacticLibraryRail> TacticLibrary::railsForType(std::vector<TacticLibraryItem>&& items,
                                                           std::optional<std::string_view> playType,
                                                           const sports::TacticTaxonomy& taxonomy) {
    // A named rvalue parameter is a mutable lvalue, so railsOf moves the matching items out; items
    // of the other play type stay where they are.
    return railsOf<TacticLibraryRail>(items, playType, taxonomy);
}

std::vector<TacticLibrarySharedRail> TacticLibrary::railsForType(
    const std::vector<std::shared_ptr<const TacticLibraryItem>>& items, std::optional<std::string_view> playType,
    const sports::TacticTaxonomy& taxonomy) {
    // The list is const, so the pointers are copied and the items themselves remain shared.
    return railsOf<TacticLibrarySharedRail>(items, playType, taxonomy);
}

// Own tactics come first and win over shared ones with the same id; the remaining shared ones
// follow in their given order.
std::vector<TacticLibraryRow> TacticLibrary::merge(const std::vector<TacticLibraryRow>& own,
                                                   const std::vector<db::Tactic>& shared) {
    std::vector<TacticLibraryRow> merged = own;
    std::unordered_set<std::string_view> ownIds;
    for (const auto& tactic : own) {
        // The views point into own and not into merged, whose strings may move when it grows.
        ownIds.insert(tactic.id);
    }
    for (const auto& tactic : shared) {
        if (!ownIds.contains(tactic.id)) {
            merged.push_back(tactic);
        }
    }
    return merged;
}

}  // namespace corvane::tactics
