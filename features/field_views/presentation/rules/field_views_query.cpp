/*
 * Carries the library's query to and from its location and applies partial changes to it. Writing
 * and reading share the name tables, which are indexed by enumerator value, so a written chip,
 * sort or layout reads back as the same value. Writing percent-encodes keys and values, while
 * reading takes the parameter values as they stand and does no decoding. The page length is left
 * out of the location, so it does not survive the round trip, but it does count in equality and in
 * the hash.
 */
#include "features/field_views/presentation/rules/field_views_query.h"

#include <array>
#include <utility>
#include <vector>

#include "core/geometry/reals.h"
#include "core/text/utf16.h"
#include "core/uri/percent_encoding.h"

namespace corvane::field_views {

namespace {

// Each entry's position must equal its enumerator's value, since both directions cast between the
// two. Reordering an enum without its table would silently change what existing locations mean.
constexpr std::array<std::string_view, 2> kTabNames{"presets", "mine"};
constexpr std::array<std::string_view, 6> kChipNames{"all",       "goalA",   "goalB",
                                                     "fullField", "topDown", "perspective"};
constexpr std::array<std::string_view, 3> kSortNames{"mostUsed", "name", "recent"};
constexpr std::array<std::string_view, 2> kLayoutNames{"grid", "list"};

// The matching index becomes the enumerator: "goalB" sits at index 2 of the chip names and yields
// the chip with value 2. The comparison is case-sensitive, so "goalb" gives the fallback, as does
// a missing key.
template <typename Enum, std::size_t N>
Enum enumNamed(const std::array<std::string_view, N>& names,
               const std::map<std::string, std::string>& parameters, const char* key, Enum fallback) {
    const auto found = parameters.find(key);
    if (found == parameters.end()) {
        return fallback;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == found->second) {
            return static_cast<Enum>(i);
        }
    }
    return fallback;
}

}  // namespace

std::string_view name(FieldViewsTab tab) {
    // The checked access throws std::out_of_range for a value cast from outside the enum, instead
    // of reading past the table.
    return kTabNames.at(static_cast<std::size_t>(tab));
}
std::string_view name(FieldViewChip chip) {
    return kChipNames.at(static_cast<std::size_t>(chip));
}
std::string_view name(FieldViewSort sort) {
    return kSortNames.at(static_cast<std::size_t>(sort));
}
std::string_view name(FieldViewLayout layout) {
    return kLayoutNames.at(static_cast<std::size_t>(layout));
}

FieldViewsQuery FieldViewsQuery::copyWith(const FieldViewsQueryChanges& changes) const {
    FieldViewsQuery next = *this;
    next.tab = changes.tab.value_or(tab);
    // A present but empty search counts as a change and clears the text; only an absent one keeps
    // it.
    if (changes.search) {
        next.search = *changes.search;
    }
    next.chip = changes.chip.value_or(chip);
    next.sort = changes.sort.value_or(sort);
    next.layout = changes.layout.value_or(layout);
    // Clearing needs its own flag because an absent id in the changes already means "keep the
    // selection".
    if (changes.clearSelected) {
        next.selectedId.reset();
    } else if (changes.selectedId) {
        next.selectedId = changes.selectedId;
    }
    next.visibleCount = changes.visibleCount.value_or(visibleCount);
    next.favoritesOnly = changes.favoritesOnly.value_or(favoritesOnly);
    return next;
}

std::string FieldViewsQuery::location() const {
    std::vector<std::pair<std::string, std::string>> parameters;
    if (tab == FieldViewsTab::mine) {
        parameters.emplace_back("tab", "mine");
    }
    // A search of only spaces trims to nothing and is left out.
    if (std::string trimmed = text::trim(search); !trimmed.empty()) {
        parameters.emplace_back("q", std::move(trimmed));
    }
    if (chip != FieldViewChip::all) {
        parameters.emplace_back("chip", name(chip));
    }
    if (sort != FieldViewSort::mostUsed) {
        parameters.emplace_back("sort", name(sort));
    }
    if (layout != FieldViewLayout::grid) {
        parameters.emplace_back("layout", name(layout));
    }
    // Presence alone decides, so a present but empty id is still written, as "selected=".
    if (selectedId) {
        parameters.emplace_back("selected", *selectedId);
    }
    if (favoritesOnly) {
        parameters.emplace_back("fav", "1");
    }
    std::string location = "/field-views";
    // The first pair gets the question mark and later ones an ampersand: the mine tab with chip
    // goalA gives "/field-views?tab=mine&chip=goalA", and an all-default query gives the bare
    // path.
    char separator = '?';
    for (const auto& [key, value] : parameters) {
        location.push_back(separator);
        location += encodeQueryComponent(key);
        location.push_back('=');
        location += encodeQueryComponent(value);
        separator = '&';
    }
    return location;
}

FieldViewsQuery FieldViewsQuery::fromLocation(const std::map<std::string, std::string>& parameters) {
    FieldViewsQuery query;
    const auto tab = parameters.find("tab");
    query.tab =
        tab != parameters.end() && tab->second == "mine" ? FieldViewsTab::mine : FieldViewsTab::presets;
    if (const auto search = parameters.find("q"); search != parameters.end()) {
        query.search = search->second;
    }
    query.chip = enumNamed(kChipNames, parameters, "chip", FieldViewChip::all);
    query.sort = enumNamed(kSortNames, parameters, "sort", FieldViewSort::mostUsed);
    query.layout = enumNamed(kLayoutNames, parameters, "layout", FieldViewLayout::grid);
    if (const auto selected = parameters.find("selected"); selected != parameters.end()) {
        query.selectedId = selected->second;
    }
    const auto favorites = parameters.find("fav");
    // Only the exact text "1" turns the switch on; "true" reads as off.
    query.favoritesOnly = favorites != parameters.end() && favorites->second == "1";
    return query;
}

}  // namespace corvane::field_views

// Equality compares all the fields, and the hash reads nothing beyond them, so equal queries hash
// alike. The search goes in as typed: "a" and "a " are different queries although they write the
// same location. A field added to the struct joins equality by itself but has to be mixed in here
// by hand.
std::size_t std::hash<corvane::field_views::FieldViewsQuery>::operator()(
    const corvane::field_views::FieldViewsQuery& query) const noexcept {
    std::size_t seed = 0;
    const auto mix = [&seed](std::size_t value) {
        seed = corvane::geometry::combineHash(seed, value);
    };
    mix(static_cast<std::size_t>(query.tab));
    mix(std::hash<std::string>{}(query.search));
    mix(static_cast<std::size_t>(query.chip));
    mix(static_cast<std::size_t>(query.sort));
    mix(static_cast<std::size_t>(query.layout));
    // An absent selection mixes in a fixed number, so the sequence has the same eight steps either
    // way.
    mix(query.selectedId ? std::hash<std::string>{}(*query.selectedId) : 0x51ed27U);
    mix(std::hash<std::int64_t>{}(query.visibleCount));
    mix(query.favoritesOnly ? 1U : 0U);
    return seed;
}
