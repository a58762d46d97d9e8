/*
 * Checks the pure functions that turn a squad and a view state into what the roster page shows.
 * The visible list comes first: query, filter and sort key pick and order the players. Selection
 * then works on that visible list, so a search changes what counts as selected without touching
 * the stored ids. Finally emptyKind compares the squad with the visible list to explain why
 * nothing is shown. The tests share one constant squad and build their own states.
 */
#include "features/roster/domain/roster_view.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane::roster {
namespace {

// Fills the columns these tests set and leaves the rest value-initialised; an empty number stands
// for a player without a shirt number.
db::Player player(std::string id, std::string name, std::optional<std::int64_t> number,
                  std::string position) {
    db::Player row{};
    row.id = std::move(id);
    row.teamId = "t1";
    row.displayName = std::move(name);
    row.shirtNumber = number;
    row.primaryPositionCode = std::move(position);
    return row;
}

// A football squad in the roster stream's order (by number, players without one first).
const std::vector<db::Player> kSquad{
    player("p5", "zed Young", std::nullopt, "CM"),
    player("p1", "Alex Keeper", 1, "GK"),
    player("p2", "Ben Stone", 4, "CB"),
    player("p3", "cal Swift", 8, "CM"),
    player("p4", "Dan Arrow", 19, "ST"),
};

// Reduces players to their ids in list order, so a wrong order fails as well as a wrong member.
std::vector<std::string> idsOf(const std::vector<db::Player>& players) {
    std::vector<std::string> ids;
    for (const db::Player& p : players) {
        ids.push_back(p.id);
    }
    return ids;
}

TEST(RosterViewTest, SearchFilterAndSortDecideTheList) {
    struct Case {
        const char* name;
        RosterViewState state;
        std::vector<std::string> ids;
    };
    // The filter defaults to the empty one, so a row without it tests query and sort alone.
    const auto with = [](std::string query, std::string sort, RosterPositionFilter filter = {}) {
        RosterViewState state;
        state.query = std::move(query);
        state.sort = std::move(sort);
        state.filter = std::move(filter);
        return state;
    };
    // The squad's order matters for ties: p5 stands before p3 in kSquad, both are CM, and sorting
    // by position must keep them that way. Searching "1" finds shirt numbers 1 and 19, because the
    // number is matched as text.
    const std::vector<Case> cases{
        // Without a number a player counts as 999.
        {"by number", with("", "number"), {"p1", "p2", "p3", "p4", "p5"}},
        {"unknown key sorts by number", with("", "age"), {"p1", "p2", "p3", "p4", "p5"}},
        // Character codes: capitals before small letters.
        {"by name", with("", "name"), {"p1", "p2", "p4", "p3", "p5"}},
        {"by position, ties in roster order", with("", "position"), {"p2", "p5", "p3", "p1", "p4"}},
        {"search by name, trimmed and ignoring case", with("  STONE ", "number"), {"p2"}},
        {"search by number text", with("1", "number"), {"p1", "p4"}},
        {"search by position code", with("cm", "number"), {"p3", "p5"}},
        {"line filter", with("", "number", RosterPositionFilter::line("MF")), {"p3", "p5"}},
        {"filter and search", with("zed", "number", RosterPositionFilter::line("MF")), {"p5"}},
        {"search that finds nobody", with("xyz", "number"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(RosterView::visible(kSquad, c.state, "football")), c.ids);
    }
    EXPECT_EQ(RosterView::resultCount(kSquad, RosterPositionFilter::position("CM"), "", "football"), 2u);
    // "a" is found in Alex, cal and Dan, whatever its case.
    EXPECT_EQ(RosterView::resultCount(kSquad, {}, "a", "football"), 3u);
}

TEST(RosterViewTest, OnlyVisibleSelectedPlayersCountAndSelectAllToggles) {
    RosterViewState state;
    state.selecting = true;
    state.selectedIds = {"p1", "p3"};
    state.query = "cal";
    const std::vector<db::Player> shown = RosterView::visible(kSquad, state, "football");
    // p1 is hidden by the search: it stays selected but is neither counted nor removed.
    EXPECT_EQ(RosterView::effectiveSelection(shown, state.selectedIds), std::vector<std::string>{"p3"});

    state.query = "";
    const std::vector<db::Player> all = RosterView::visible(kSquad, state, "football");
    // With some of the visible players unselected the toggle adds the missing ones; once all five
    // are in, the same call takes them out again.
    const std::set<std::string> everyone = RosterView::toggledSelectAll(all, state.selectedIds);
    EXPECT_EQ(everyone.size(), 5u);
    EXPECT_TRUE(RosterView::toggledSelectAll(all, everyone).empty());
    // Toggling the visible ones leaves a hidden selection alone.
    EXPECT_EQ(RosterView::toggledSelectAll(shown, {"p1", "p3"}), (std::set<std::string>{"p1"}));

    // Leaving selection mode drops the ids too, so the next selection starts from nothing.
    const RosterViewState left = RosterView::exitedSelection(state);
    EXPECT_FALSE(left.selecting);
    EXPECT_TRUE(left.selectedIds.empty());
}

TEST(RosterViewTest, TheEmptyStateSaysWhatHidesThePlayers) {
    RosterViewState state;
    // The first argument is the whole squad and the second what is left of it on screen. An empty
    // squad asks for players to be added even though nothing hides them.
    EXPECT_EQ(RosterView::emptyKind({}, {}, state), RosterEmptyKind::buildSquad);
    EXPECT_EQ(RosterView::emptyKind(kSquad, kSquad, state), RosterEmptyKind::none);
    state.query = "xyz";
    EXPECT_EQ(RosterView::emptyKind(kSquad, {}, state), RosterEmptyKind::searchHidesAll);
    // The query is still "xyz" here, so this also fixes the precedence: with both set, the filter
    // is named as the cause.
    state.filter = RosterPositionFilter::line("GK");
    EXPECT_EQ(RosterView::emptyKind(kSquad, {}, state), RosterEmptyKind::filterHidesAll);
}

}  // namespace
}  // namespace corvane::roster
