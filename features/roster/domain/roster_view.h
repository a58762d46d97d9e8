#pragma once

// What the roster screen shows of one team's squad for its view state: the players that pass the
// search and the line or position filter, in the chosen order; the selection as far as it is
// visible; and which empty state stands in for an empty list. Pure: the screen rebuilds it on every
// change of its state or of the roster stream.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/players_table.h"
#include "features/roster/domain/roster_position_filter.h"

namespace corvane::roster {

/// The screen's own state: search text as last reported, sort key, filter, selection.
struct RosterViewState {
    std::string query;
    /// "number", "name" or "position"; any other key sorts by number.
    std::string sort = "number";
    RosterPositionFilter filter;
    bool selecting = false;
    std::set<std::string> selectedIds;
};

enum class RosterEmptyKind {
    /// Players are listed.
    none,
    /// The team has no players at all.
    buildSquad,
    /// Players exist but the filter (with or without a search) hides every one.
    filterHidesAll,
    /// Only the search hides every player.
    searchHidesAll,
};

namespace RosterView {

/// A player without a number sorts as this one.
inline constexpr std::int64_t kNoNumberSortKey = 999;

/// The trimmed, lower-cased query found in the lower-cased name, the number's decimal text or the
/// lower-cased position code; an empty query matches everyone.
bool matchesSearch(const db::Player& player, std::string_view query);
/// The players passing the filter (in the sport) and the search, sorted by the key (stable: ties
/// keep the roster's order).
std::vector<db::Player> visible(const std::vector<db::Player>& players, const RosterViewState& state,
                                std::string_view sportId);
/// How many players a filter would show with the current search.
std::size_t resultCount(const std::vector<db::Player>& players, const RosterPositionFilter& filter,
                        std::string_view query, std::string_view sportId);
/// The selected ids that are visible, in the visible order: every count and action works on these.
std::vector<std::string> effectiveSelection(const std::vector<db::Player>& visiblePlayers,
                                            const std::set<std::string>& selectedIds);
/// Removes every visible id when all are selected, else adds them all.
std::set<std::string> toggledSelectAll(const std::vector<db::Player>& visiblePlayers,
                                       std::set<std::string> selectedIds);
RosterEmptyKind emptyKind(const std::vector<db::Player>& players,
                          const std::vector<db::Player>& visiblePlayers, const RosterViewState& state);
/// Leaves selection mode: not selecting, nothing selected.
RosterViewState exitedSelection(RosterViewState state);

}  // namespace RosterView

}  // namespace corvane::roster
