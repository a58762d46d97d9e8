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

char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool contains(std::string_view haystack, std::string_view lowerNeedle) {
    return std::search(haystack.begin(), haystack.end(), lowerNeedle.begin(), lowerNeedle.end(),
                       [](char h, char n) { return lowerChar(h) == n; }) != haystack.end();
}

// `needle` is the trimmed search in lower case.
bool matchesSearch(const TacticLibraryItem& item, std::string_view needle) {
    if (needle.empty()) {
        return true;
    }
    if (contains(item.tactic.name, needle) || contains(item.categoryLabel(), needle) ||
        contains(item.badgeLabel(), needle) || contains(item.typeLabel(), needle) ||
        contains(item.phaseSideLabel(), needle) || contains(item.styleLabel(), needle)) {
        return true;
    }
    for (const auto& facet : item.facetLabels()) {
        if (contains(facet, needle)) {
            return true;
        }
    }
    return std::any_of(item.tags.begin(), item.tags.end(),
                       [&](const TacticTag& tag) { return contains(TacticTags::label(tag), needle); });
}

bool matchesUpdated(const TacticLibraryItem& item, TacticLibraryUpdatedFilter filter, Timestamp now) {
    using namespace std::chrono_literals;
    switch (filter) {
        case TacticLibraryUpdatedFilter::any: return true;
        case TacticLibraryUpdatedFilter::thisWeek: return item.tactic.updatedAt >= now - 7 * 24h;
        case TacticLibraryUpdatedFilter::thisMonth: return item.tactic.updatedAt >= now - 30 * 24h;
    }
    return true;
}

bool matchesFilters(const TacticLibraryItem& item, const TacticLibraryQuery& query, std::string_view needle,
                    Timestamp now) {
    const TacticLibraryRow& tactic = item.tactic;
    if (!matchesSearch(item, needle)) return false;
    if (query.playTypeId && *query.playTypeId != tactic.playType) return false;
    if (query.phaseSideId && *query.phaseSideId != tactic.phaseSide) return false;
    if (query.styleId && *query.styleId != tactic.style) return false;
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

// What the sort compares of one item, kept together so that comparisons stay in cache.
struct SortKey {
    TacticLibraryItem* item;
    std::int64_t usageCount;
    Timestamp updatedAt;
    std::string lowerName;  // only for the sort by name
    std::string_view id;
};

// Items the sort holds equal fall back to their id, so that a rebuild never reorders them.
bool before(const SortKey& a, const SortKey& b, TacticLibrarySort sort) {
    switch (sort) {
        case TacticLibrarySort::recent:
            if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
            break;
        case TacticLibrarySort::name:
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
            if (_seen.insert(lowerAscii(tag.key) + '\0' + lowerAscii(tag.value)).second) {
                _kept.emplace_back(lowerAscii(TacticTags::chipLabel(tag)), tag);
            }
        }
    }
    std::vector<TacticTag> sorted() && {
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

std::vector<TacticLibraryChip> chipsOf(const TacticLibraryQuery& query) {
    std::vector<TacticLibraryChip> chips;
    if (query.phaseSideId) {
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
    if (c.clearPlayType) q.playTypeId.reset();
    if (c.clearPhaseSide) q.phaseSideId.reset();
    if (c.clearStyle) q.styleId.reset();
    if (c.clearTag) q.tag.reset();
    return q;
}

TacticLibraryQuery TacticLibraryQuery::withoutChips() const {
    return copyWith({.usedIn = TacticLibraryUsedFilter::any, .updated = TacticLibraryUpdatedFilter::any,
                     .clearPlayType = true, .clearPhaseSide = true, .clearStyle = true, .clearTag = true});
}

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
    return {tactics.begin(), tactics.end()};
}

std::string TacticLibraryItem::typeLabel() const {
    return *TacticCatalog::labelFor(TacticCatalog::playTypes(), tactic.playType);
}
std::string TacticLibraryItem::categoryLabel() const { return taxonomy->labelForCategory(tactic.category); }
std::string TacticLibraryItem::badgeLabel() const { return taxonomy->badgeLabel(tactic.category); }
std::string TacticLibraryItem::phaseSideLabel() const {
    return *TacticCatalog::labelFor(TacticCatalog::phaseSides(), tactic.phaseSide);
}
std::string TacticLibraryItem::styleLabel() const {
    return *TacticCatalog::labelFor(TacticCatalog::styles(), tactic.style);
}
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
    return count == 0 && text::trim(query.search).empty() && !query.phaseSideId && !query.styleId && !query.tag &&
           query.usedIn == TacticLibraryUsedFilter::any && query.updated == TacticLibraryUpdatedFilter::any;
}

bool TacticLibrarySnapshot::isEmptyFilter() const { return !isEmptyLibrary() && items.empty(); }

TacticLibrarySnapshot TacticLibrary::build(const TacticLibraryInput& input, const TacticLibraryQuery& query,
                                           Timestamp now) {
    std::unordered_map<std::string_view, std::shared_ptr<const db::FieldView>> viewsById;
    for (const auto& view : input.views) {
        viewsById[view.id] = std::make_shared<const db::FieldView>(view);
    }
    std::shared_ptr<const db::FieldView> sportView;
    for (const auto& view : input.views) {
        if (view.sportId == input.workspaceSportId) {
            sportView = std::make_shared<const db::FieldView>(view);
            break;
        }
    }

    const auto taxonomy = std::make_shared<const sports::TacticTaxonomy>(input.taxonomy);
    const std::string needle = lowerAscii(text::trim(query.search));
    // Only the tactics that pass become items: a search over thousands keeps a few.
    UniqueTags tags;
    std::vector<TacticLibraryItem> passed;
    for (const auto& tactic : input.tactics) {
        TacticLibraryItem item;
        item.tactic = tactic;
        std::shared_ptr<const db::FieldView> preferred;
        if (tactic.preferredFieldViewId) {
            const auto found = viewsById.find(*tactic.preferredFieldViewId);
            if (found != viewsById.end()) {
                preferred = found->second;
            }
        }
        if (preferred != nullptr) {
            item.previewView = preferred;
            item.sportId = preferred->sportId;
        } else {
            item.previewView = sportView;
            item.sportId = input.workspaceSportId;
        }
        item.tags = TacticTags::decode(tactic.tags);
        const auto usage = input.usageCounts.find(tactic.id);
        item.usageCount = usage == input.usageCounts.end() ? 0 : usage->second;
        item.isFavorite = input.favoriteIds.contains(tactic.id);
        item.taxonomy = taxonomy;
        tags.add(item.tags);
        if (matchesFilters(item, query, needle, now)) {
            passed.push_back(std::move(item));
        }
    }

    std::vector<SortKey> kept;
    kept.reserve(passed.size());
    for (auto& item : passed) {
        kept.push_back({&item, item.usageCount, item.tactic.updatedAt,
                        query.sort == TacticLibrarySort::name ? lowerAscii(item.tactic.name) : std::string(),
                        item.tactic.id});
    }
    std::sort(kept.begin(), kept.end(), [&](const SortKey& a, const SortKey& b) { return before(a, b, query.sort); });

    TacticLibrarySnapshot snapshot{.query = query, .items = {}, .tags = std::move(tags).sorted(),
                                   .chips = chipsOf(query), .count = static_cast<std::int64_t>(kept.size())};
    snapshot.items.reserve(kept.size());
    for (const SortKey& key : kept) {
        snapshot.items.push_back(std::move(*key.item));
    }
    return snapshot;
}

TacticLibraryTypeCounts TacticLibrary::typeCounts(const std::vector<TacticLibraryItem>& items) {
    TacticLibraryTypeCounts counts;
    for (const auto& item : items) {
        (TacticCatalog::normalizeType(item.tactic.playType) == "defense" ? counts.defense : counts.attack) += 1;
    }
    return counts;
}

namespace {

template <typename Items>
std::vector<TacticLibraryRail> railsOf(Items&& items, std::optional<std::string_view> playType,
                                       const sports::TacticTaxonomy& taxonomy) {
    const std::string type = TacticCatalog::normalizeType(playType);
    std::vector<TacticLibraryRail> rails;
    for (const auto& category : taxonomy.categories) {
        rails.push_back({category.id, category.label, {}});
    }
    for (auto& item : items) {
        if (TacticCatalog::normalizeType(item.tactic.playType) != type) {
            continue;
        }
        const std::string category = item.taxonomy->normalizeCategory(item.tactic.category);
        auto rail = std::find_if(rails.begin(), rails.end(),
                                 [&](const TacticLibraryRail& r) { return r.categoryId == category; });
        if (rail == rails.end()) {
            rail = rails.begin();
        }
        if constexpr (std::is_const_v<std::remove_reference_t<decltype(item)>>) {
            rail->items.push_back(item);
        } else {
            rail->items.push_back(std::move(item));
        }
    }
    std::erase_if(rails, [](const TacticLibraryRail& rail) { return rail.items.empty(); });
    return rails;
}

}  // namespace

std::vector<TacticLibraryRail> TacticLibrary::railsForType(const std::vector<TacticLibraryItem>& items,
                                                           std::optional<std::string_view> playType,
                                                           const sports::TacticTaxonomy& taxonomy) {
    return railsOf(items, playType, taxonomy);
}

std::vector<TacticLibraryRail> TacticLibrary::railsForType(std::vector<TacticLibraryItem>&& items,
                                                           std::optional<std::string_view> playType,
                                                           const sports::TacticTaxonomy& taxonomy) {
    return railsOf(items, playType, taxonomy);
}

std::vector<TacticLibraryRow> TacticLibrary::merge(const std::vector<TacticLibraryRow>& own,
                                                   const std::vector<db::Tactic>& shared) {
    std::vector<TacticLibraryRow> merged = own;
    std::unordered_set<std::string_view> ownIds;
    for (const auto& tactic : own) {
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
