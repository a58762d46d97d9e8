#pragma once

// What the field views library shows, as one value mirrored into the location: the tab, the search
// as typed, the chip, the sort, the layout, the selection, the page length and the favourites switch.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::field_views {

// Declaration order is the order on screen; the names are written into the location.
enum class FieldViewsTab { presets, mine };
enum class FieldViewChip { all, goalA, goalB, fullField, topDown, perspective };
enum class FieldViewSort { mostUsed, name, recent };
enum class FieldViewLayout { grid, list };

std::string_view name(FieldViewsTab tab);
std::string_view name(FieldViewChip chip);
std::string_view name(FieldViewSort sort);
std::string_view name(FieldViewLayout layout);

struct FieldViewsQueryChanges;

struct FieldViewsQuery {
    /// The page grows by this many results with each "Load more".
    static constexpr std::int64_t kPageSize = 6;

    FieldViewsTab tab = FieldViewsTab::presets;
    /// As typed; trimmed where it is used.
    std::string search{};
    FieldViewChip chip = FieldViewChip::all;
    FieldViewSort sort = FieldViewSort::mostUsed;
    FieldViewLayout layout = FieldViewLayout::grid;
    std::optional<std::string> selectedId{};
    std::int64_t visibleCount = kPageSize;
    bool favoritesOnly = false;

    /// An absent change keeps the value; `clearSelected` empties the selection and wins over a
    /// `selectedId` given with it.
    FieldViewsQuery copyWith(const FieldViewsQueryChanges& changes) const;

    /// "/field-views" and, each only when it differs from the default and in this order, "tab",
    /// "q" (trimmed), "chip", "sort", "layout", "selected" and "fav" as an encoded query. The visible
    /// count is never written.
    std::string location() const;
    /// The query of a location's parameters: names compared exactly, anything unknown read as the
    /// default, the search untrimmed, the visible count 6.
    static FieldViewsQuery fromLocation(const std::map<std::string, std::string>& parameters);

    friend bool operator==(const FieldViewsQuery&, const FieldViewsQuery&) = default;
};

struct FieldViewsQueryChanges {
    std::optional<FieldViewsTab> tab{};
    std::optional<std::string> search{};
    std::optional<FieldViewChip> chip{};
    std::optional<FieldViewSort> sort{};
    std::optional<FieldViewLayout> layout{};
    std::optional<std::string> selectedId{};
    bool clearSelected = false;
    std::optional<std::int64_t> visibleCount{};
    std::optional<bool> favoritesOnly{};
};

/// The library's starting query, also where "Clear filters" returns to.
inline const FieldViewsQuery kDefaultFieldViewsQuery{};

}  // namespace corvane::field_views

template <>
struct std::hash<corvane::field_views::FieldViewsQuery> {
    std::size_t operator()(const corvane::field_views::FieldViewsQuery& query) const noexcept;
};
