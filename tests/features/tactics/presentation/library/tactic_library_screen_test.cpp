/*
 * Drives TacticLibraryScreenState directly, with hand-built rows and a fixed clock, so no
 * database, event loop or screen model takes part. A test changes the state through its query,
 * tab, scope or selection methods, then calls build with an input, a layout class and a time, and
 * checks the view that comes back. The state holds the query and the ticked ids between builds,
 * while the input holds the rows and the rights, so the same input can give different views. Texts
 * are checked separately, from the view's empty state and counts.
 */
#include "features/tactics/presentation/library/tactic_library_screen.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/sports/sport_registry.h"

namespace corvane::tactics {
namespace {

using namespace std::chrono_literals;

// Passed as the current time to each build, so row ages stay the same whenever the tests run.
const Timestamp kScreenNow = time::fromEpochMilliseconds(1'700'000'000'000);
const TacticLibraryLayoutClass kDesktop{};
// The layout decides more than looks: with kPhone the shared tactics are merged into the list,
// with the all-default kDesktop they are left out.
const TacticLibraryLayoutClass kPhone{.phonePortrait = true, .narrow = true};

// Builds a draft row that lands on the attack tab in the open_play category unless told otherwise.
// The name comes from the id, so id "a" is found by searching for "Tactic a". The id is copied
// rather than moved because the name still needs it on a later line.
db::Tactic screenTactic(std::string id, std::string playType = "attack", std::string category = "open_play") {
    db::Tactic row{};
    row.id = id;
    row.workspaceId = "w";
    row.name = "Tactic " + id;
    row.category = std::move(category);
    row.playType = std::move(playType);
    row.phaseSide = "centre";
    row.style = "mixed";
    row.tags = "[]";
    row.status = "draft";
    // Both times hang off kScreenNow: created 100 days before it and updated one hour before it.
    row.createdAt = kScreenNow - 100 * 24h;
    row.updatedAt = kScreenNow - 1h;
    return row;
}

// Wraps rows as the football library's input. The write and workspace flags keep their defaults,
// which the tests rely on: rows made here count as writable until a test changes canWrite or
// hasWorkspace.
TacticLibraryScreenInput screenInputOf(std::vector<db::Tactic> own, std::vector<db::Tactic> shared = {}) {
    TacticLibraryScreenInput input;
    input.library.tactics = std::move(own);
    input.library.taxonomy = sports::SportRegistry::require("football").taxonomy();
    input.sharedTactics = std::move(shared);
    return input;
}

// GoogleTest builds a new fixture for each test, so state starts with the default query and an
// empty selection every time.
class TacticLibraryScreenTest : public ::testing::Test {
protected:
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    TacticLibraryScreenState state;
};

TEST_F(TacticLibraryScreenTest, EmptyStatesByLibraryScopeTypeAndFilter) {
    // One row per reason for an empty list. The scope and the right to write are inputs too,
    // because no tactics offers a create button to a writer but not to a viewer, and the shared
    // scope never offers it here, even to a writer.
    struct Case {
        const char* name;
        std::vector<db::Tactic> tactics;
        bool canWrite;
        std::string type;
        std::string search;
        TacticLibraryScope scope;
        TacticLibraryEmptyState expected;
        bool offersCreate;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"writer without tactics",
         {},
         true,
         "attack",
         "",
         TacticLibraryScope::all,
         TacticLibraryEmptyState::noTactics,
         true,
         "No tactics",
         "Create a position template. Players are assigned later in match prep."},
        {"viewer without tactics",
         {},
         false,
         "attack",
         "",
         TacticLibraryScope::all,
         TacticLibraryEmptyState::noTactics,
         false,
         "No tactics",
         "Create a position template. Players are assigned later in match prep."},
        {"shared scope without tactics",
         {},
         true,
         "attack",
         "",
         TacticLibraryScope::shared,
         TacticLibraryEmptyState::nothingShared,
         false,
         "Nothing shared with you",
         "Tactics others share will show up here."},
        {"only attack, defense tab",
         {screenTactic("a")},
         true,
         "defense",
         "",
         TacticLibraryScope::all,
         TacticLibraryEmptyState::noneOfType,
         false,
         "No defense tactics",
         "Add a defense tactic, or switch type."},
        {"search matching nothing",
         {screenTactic("a")},
         true,
         "attack",
         "zzz",
         TacticLibraryScope::all,
         TacticLibraryEmptyState::noMatch,
         false,
         "No matching tactics",
         "Try a different search, or clear the filters."},
        {"results",
         {screenTactic("a")},
         true,
         "attack",
         "",
         TacticLibraryScope::all,
         TacticLibraryEmptyState::none,
         false,
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A local state rather than the fixture's, so that one case's search or scope can't leak
        // into the next.
        TacticLibraryScreenState s;
        TacticLibraryQuery query;
        query.search = c.search;
        query.scope = c.scope;
        // The tab is passed beside the query, not inside it, so the defense case needs only a
        // different second argument.
        s.applyQuery(query, c.type);
        auto input = screenInputOf(c.tactics);
        input.canWrite = c.canWrite;
        const auto view = s.build(input, kPhone, kScreenNow);
        EXPECT_EQ(view.emptyState, c.expected);
        EXPECT_EQ(view.offersCreate, c.offersCreate);
        // The type is passed along because the noneOfType texts name it, as in "No defense
        // tactics".
        const auto texts = TacticLibraryScreenTexts::emptyTexts(*en, view.emptyState, view.currentType);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(texts.message, c.message);
    }
}

TEST_F(TacticLibraryScreenTest, SnapshotSpansBothTypesWhileRailsCountsAndIdsFollowTheTab) {
    // With "a" in open_play, "c" in corners and "d" on defense, the attack tab has two tactics in
    // two categories, hence two rails, while the snapshot counts all three.
    auto corner = screenTactic("c", "attack", "corners");
    const auto input = screenInputOf({screenTactic("a"), corner, screenTactic("d", "defense")});

    auto view = state.build(input, kDesktop, kScreenNow);
    EXPECT_EQ(view.snapshot.count, 3);
    EXPECT_EQ(view.typeCounts.attack, 2);
    EXPECT_EQ(view.typeCounts.defense, 1);
    ASSERT_EQ(view.rails.size(), 2U);
    // Compared with the first card of the first rail rather than a fixed id, so the test doesn't
    // depend on which category comes first.
    EXPECT_EQ(view.highlightedId, view.rails.front().items.front()->tactic.id);
    EXPECT_EQ(view.visibleWritableIds.size(), 2U);
    EXPECT_TRUE(view.canSelect);

    state.setPlayType("defense");
    view = state.build(input, kDesktop, kScreenNow);
    // The attack card highlighted before isn't on this tab, so the highlight moves to the tab's
    // own first card.
    EXPECT_EQ(view.highlightedId, "d");
    EXPECT_EQ(view.visibleWritableIds, std::vector<std::string>{"d"});

    // An unknown type falls back to attack.
    state.setPlayType("transition");
    EXPECT_EQ(state.build(input, kDesktop, kScreenNow).currentType, "attack");
}

// Phones show the bare total, other layouts add the range shown. The count of 1 checks the
// singular and a range that starts and ends on the same number.
TEST_F(TacticLibraryScreenTest, CountTextsOnPhonesAndElsewhere) {
    const std::tuple<std::int64_t, bool, const char*> cases[] = {
        {1, true, "1 tactic"},
        {1, false, "1 tactic · Showing 1–1"},
        {12, true, "12 tactics"},
        {12, false, "12 tactics · Showing 1–12"},
    };
    for (const auto& [count, phone, text] : cases) {
        EXPECT_EQ(TacticLibraryScreenTexts::countText(*en, count, phone), text);
    }
}

TEST_F(TacticLibraryScreenTest, PhoneScopesMergeSharedTacticsAndInboxCardsAreNotSelectable) {
    // "both" sits in the own rows and in the shared rows, which is what tests the merge: own, both
    // and in make three cards, not four.
    auto input = screenInputOf({screenTactic("own"), screenTactic("both")},
                               {screenTactic("both"), screenTactic("in")});
    // Being in the inbox outweighs being an own row: "both" is in the workspace list, yet it drops
    // out of the selectable ids and leaves only "own".
    input.inboxTacticIds = {"both", "in"};

    auto view = state.build(input, kPhone, kScreenNow);
    EXPECT_EQ(view.snapshot.count, 3);  // "both" once
    EXPECT_EQ(view.visibleWritableIds, std::vector<std::string>{"own"});

    // Outside the phone layout shared tactics never join the list.
    view = state.build(input, kDesktop, kScreenNow);
    EXPECT_EQ(view.snapshot.count, 2);

    TacticLibraryQuery sharedOnly = state.query();
    sharedOnly.scope = TacticLibraryScope::shared;
    // The returned flag tells the caller to start a pull of shared tactics; it is true here
    // because the query moves to the shared scope.
    EXPECT_TRUE(state.applyQuery(sharedOnly, "attack"));
    EXPECT_EQ(state.build(input, kPhone, kScreenNow).snapshot.count, 2);
    TacticLibraryQuery own = state.query();
    own.scope = TacticLibraryScope::workspace;
    EXPECT_FALSE(state.applyQuery(own, "attack"));  // no pull for the workspace scope
    // Two again, but other rows: the workspace scope lists "own" and "both", the shared scope
    // before it "both" and "in".
    EXPECT_EQ(state.build(input, kPhone, kScreenNow).snapshot.count, 2);
}

TEST_F(TacticLibraryScreenTest, SharedScopeEmptiesTheSelectableIdsAndStartsThePullOnlyWhenTurnedOn) {
    const auto input = screenInputOf({screenTactic("a")});
    EXPECT_TRUE(state.setSharedScope(true));
    // Setting the scope that is already on reports false, so repeated taps don't start repeated
    // pulls.
    EXPECT_FALSE(state.setSharedScope(true));
    const auto view = state.build(input, kDesktop, kScreenNow);
    EXPECT_TRUE(view.visibleWritableIds.empty());
    EXPECT_FALSE(view.canSelect);
    EXPECT_FALSE(state.setSharedScope(false));
    EXPECT_EQ(state.build(input, kDesktop, kScreenNow).visibleWritableIds, std::vector<std::string>{"a"});
}

// Two levels of reset: clearChips drops the filters shown as chips and leaves the layout,
// clearFilters returns the whole query to its defaults. Both are handed the tab and keep it, which
// is why the expected query differs from a default one in playTypeId alone.
TEST_F(TacticLibraryScreenTest, ClearFiltersResetsLayoutSortAndScopeButKeepsTheTab) {
    TacticLibraryQuery query;
    query.layout = TacticLibraryLayout::list;
    query.sort = TacticLibrarySort::name;
    query.search = "wide";
    query.usedIn = TacticLibraryUsedFilter::used;
    state.applyQuery(query, "defense");

    state.clearChips("defense");
    EXPECT_EQ(state.query().usedIn, TacticLibraryUsedFilter::any);
    EXPECT_EQ(state.query().layout, TacticLibraryLayout::list);
    EXPECT_EQ(state.query().playTypeId, "defense");

    state.clearFilters("defense");
    TacticLibraryQuery expected;
    expected.playTypeId = "defense";
    EXPECT_EQ(state.query(), expected);
}

// Starts with all five filters set and clears one kind at a time. Comparing whole queries catches
// a chip that clears too little as well as one that clears a neighbour.
TEST_F(TacticLibraryScreenTest, ClearChipClearsOnlyItsKind) {
    const auto queryOf = [](bool side, bool style, bool tag, bool used, bool updated) {
        TacticLibraryQuery q;
        // The value is wrapped in std::optional by hand because a plain string literal and
        // std::nullopt have no common type for the conditional operator.
        q.phaseSideId = side ? std::optional<std::string>("left") : std::nullopt;
        q.styleId = style ? std::optional<std::string>("direct") : std::nullopt;
        q.tag = tag ? std::optional<TacticTag>(TacticTag{"Lane", "Near"}) : std::nullopt;
        q.usedIn = used ? TacticLibraryUsedFilter::unused : TacticLibraryUsedFilter::any;
        q.updated = updated ? TacticLibraryUpdatedFilter::thisWeek : TacticLibraryUpdatedFilter::any;
        return q;
    };
    const std::pair<TacticLibraryChipKind, TacticLibraryQuery> cases[] = {
        {TacticLibraryChipKind::phaseSide, queryOf(false, true, true, true, true)},
        {TacticLibraryChipKind::style, queryOf(true, false, true, true, true)},
        {TacticLibraryChipKind::tag, queryOf(true, true, false, true, true)},
        {TacticLibraryChipKind::usedIn, queryOf(true, true, true, false, true)},
        {TacticLibraryChipKind::updated, queryOf(true, true, true, true, false)},
    };
    for (const auto& [kind, expected] : cases) {
        SCOPED_TRACE(toString(kind));
        TacticLibraryScreenState s;
        s.applyQuery(queryOf(true, true, true, true, true), "attack");
        s.clearChip(kind);
        EXPECT_EQ(s.query(), expected);
    }
}

// Ticks outlive a change of filter, so what an action may touch is the ticked ids cut down to the
// visible ones. Here "x" stays ticked but is never reported as selected.
TEST_F(TacticLibraryScreenTest, SelectionIsBoundedByTheVisibleWritableIds) {
    const std::vector<std::string> visible{"a", "b", "c"};
    state.select("x", true);  // ticked, then hidden by a filter
    state.select("b", true);
    EXPECT_TRUE(state.selectionMode());
    EXPECT_EQ(state.selectedVisible(visible), std::vector<std::string>{"b"});
    EXPECT_FALSE(state.allSelected(visible));

    state.toggleSelectAll(visible);
    EXPECT_TRUE(state.allSelected(visible));
    // Ids come back in the order they were ticked: "b" was first, then select all added "a" and
    // "c".
    EXPECT_EQ(state.selectedVisible(visible), (std::vector<std::string>{"b", "a", "c"}));
    state.toggleSelectAll(visible);
    // The second toggle empties the whole selection, including the hidden "x", not just the three
    // visible ids.
    EXPECT_TRUE(state.selectedIds().empty());
    EXPECT_FALSE(state.allSelected({}));  // nothing visible is never all selected

    state.select("a", true);
    state.select("a", false);
    EXPECT_TRUE(state.selectedIds().empty());
    state.exitSelection();
    EXPECT_FALSE(state.selectionMode());
}

TEST_F(TacticLibraryScreenTest, ResultCountOfADraftCountsTheCurrentTabAndZeroWithoutWorkspace) {
    auto input = screenInputOf({screenTactic("a"), screenTactic("b"), screenTactic("d", "defense")});
    TacticLibraryQuery draft = state.query();
    // The draft is a copy, so the state's own query stays without a search and still counts "a"
    // and "b".
    draft.search = "Tactic a";
    EXPECT_EQ(state.resultCountOf(state.query(), input, kDesktop, kScreenNow), 2);
    EXPECT_EQ(state.resultCountOf(draft, input, kDesktop, kScreenNow), 1);
    draft.playTypeId = "defense";  // the draft's own type does not choose the tab
    // If the draft's type chose the tab, this would be 0, since the one defense tactic is "Tactic
    // d" and doesn't match the search.
    EXPECT_EQ(state.resultCountOf(draft, input, kDesktop, kScreenNow), 1);
    // The rows stay in the input, so the zero comes from the missing workspace and not from an
    // empty list.
    input.hasWorkspace = false;
    EXPECT_EQ(state.resultCountOf(draft, input, kDesktop, kScreenNow), 0);
    EXPECT_TRUE(state.build(input, kDesktop, kScreenNow).visibleWritableIds.empty());
}

}  // namespace
}  // namespace corvane::tactics
