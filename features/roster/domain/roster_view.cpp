/*
 * Works out what a roster list shows from plain values: it filters and sorts copies of the
 * players, limits the selection to the visible ones and names the reason for an empty list. The
 * functions share no state. `visible` comes first; its result is what the selection functions and
 * `emptyKind` expect, and they take that list as given without testing the filter or search again.
 */
#include "features/roster/domain/roster_view.h"

#include <algorithm>

#include "core/text/utf16.h"

namespace corvane::roster {

namespace {

std::int64_t numberSortKey(const db::Player& player) {
    return player.shirtNumber.value_or(RosterView::kNoNumberSortKey);
}

}  // namespace

bool RosterView::matchesSearch(const db::Player& player, std::string_view query) {
    const std::string needle = text::lowerAscii(text::trim(query));
    if (needle.empty()) {
        return true;
    }
    // The number is searched as text, so "1" finds 1, 10 and 21; without a number the text is
    // empty and a non-empty needle can't match it.
    const std::string number = player.shirtNumber ? std::to_string(*player.shirtNumber) : std::string();
    return text::lowerAscii(player.displayName).find(needle) != std::string::npos ||
           number.find(needle) != std::string::npos ||
           text::lowerAscii(player.primaryPositionCode).find(needle) != std::string::npos;
}

std::vector<db::Player> RosterView::visible(const std::vector<db::Player>& players,
                                            const RosterViewState& state, std::string_view sportId) {
    std::vector<db::Player> shown;
    for (const db::Player& player : players) {
        if (state.filter.matches(player.primaryPositionCode, sportId) && matchesSearch(player, state.query)) {
            shown.push_back(player);
        }
    }
    // Plain text order by character codes, upper and lower case distinct; no second key.
    if (state.sort == "name") {
        std::stable_sort(shown.begin(), shown.end(), [](const db::Player& a, const db::Player& b) {
            return a.displayName < b.displayName;
        });
    } else if (state.sort == "position") {
        std::stable_sort(shown.begin(), shown.end(), [](const db::Player& a, const db::Player& b) {
            return a.primaryPositionCode < b.primaryPositionCode;
        });
    } else {
        std::stable_sort(shown.begin(), shown.end(), [](const db::Player& a, const db::Player& b) {
            return numberSortKey(a) < numberSortKey(b);
        });
    }
    return shown;
}

// Applies the same two tests as `visible` without copying or sorting, so for the same filter and
// query the count equals that list's length; the two must change together.
std::size_t RosterView::resultCount(const std::vector<db::Player>& players,
                                    const RosterPositionFilter& filter, std::string_view query,
                                    std::string_view sportId) {
    return static_cast<std::size_t>(
        std::count_if(players.begin(), players.end(), [&](const db::Player& player) {
            return filter.matches(player.primaryPositionCode, sportId) && matchesSearch(player, query);
        }));
}

std::vector<std::string> RosterView::effectiveSelection(const std::vector<db::Player>& visiblePlayers,
                                                        const std::set<std::string>& selectedIds) {
    std::vector<std::string> ids;
    for (const db::Player& player : visiblePlayers) {
        if (selectedIds.count(player.id) != 0) {
            ids.push_back(player.id);
        }
    }
    return ids;
}

// Selected ids that are not visible stay: with a and b visible, {a, c} becomes {a, b, c}, and a
// second call leaves {c}. With nothing visible the set comes back unchanged.
std::set<std::string> RosterView::toggledSelectAll(const std::vector<db::Player>& visiblePlayers,
                                                   std::set<std::string> selectedIds) {
    const bool all = std::all_of(visiblePlayers.begin(), visiblePlayers.end(),
                                 [&](const db::Player& player) { return selectedIds.count(player.id) != 0; });
    for (const db::Player& player : visiblePlayers) {
        if (all) {
            selectedIds.erase(player.id);
        } else {
            selectedIds.insert(player.id);
        }
    }
    return selectedIds;
}

RosterEmptyKind RosterView::emptyKind(const std::vector<db::Player>& players,
                                      const std::vector<db::Player>& visiblePlayers,
                                      const RosterViewState& state) {
    if (!visiblePlayers.empty()) {
        return RosterEmptyKind::none;
    }
    // Tested before the filter, so a team without players gets this answer even while a filter is
    // set.
    if (players.empty()) {
        return RosterEmptyKind::buildSquad;
    }
    return state.filter.isEmpty() ? RosterEmptyKind::searchHidesAll : RosterEmptyKind::filterHidesAll;
}

// Query, sort and filter are kept, so the list itself doesn't change.
RosterViewState RosterView::exitedSelection(RosterViewState state) {
    state.selecting = false;
    state.selectedIds.clear();
    return state;
}

}  // namespace corvane::roster
