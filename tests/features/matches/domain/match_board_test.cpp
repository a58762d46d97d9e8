/*
 * Checks the plain logic behind the match board, without a database: grouping tactics by category,
 * turning slots into drawable placements, choosing the look and telling which side the club plays
 * on. The index is a template that reads the category through a function, so a small Item stands
 * in for a real tactic. The content tests build rows in memory and follow the link from a match
 * slot to its source placement, which decides the objects drawn and the poses applied.
 */
#include "features/matches/domain/match_board.h"

#include <gtest/gtest.h>

namespace corvane::matches {
namespace {

// The order of the entries matters: it sets the order of the groups, and the first entry takes in
// tactics whose category is not known.
const sports::TacticTaxonomy kFootball{{{"kick_off", "Kick-off"},
                                        {"offensive_transition", "Offensive transition"},
                                        {"defensive_transition", "Defensive transition"},
                                        {"corner", "Corner"}}};

struct Item {
    std::string id;
    std::optional<std::string> category;
};

std::vector<std::string> idsIn(const std::vector<Item>& items) {
    std::vector<std::string> ids;
    for (const Item& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

// Passes the category reader that the index needs, since it knows nothing of Item's fields.
MatchBoardIndex<Item> indexOf(const std::vector<Item>& items,
                              const sports::TacticTaxonomy& taxonomy = kFootball) {
    return MatchBoardIndex<Item>::from(
        items, [](const Item& item) { return item.category; }, taxonomy);
}

TEST(MatchBoardIndex, GroupsByTaxonomyOrderWithUnknownsInTheFirstCategory) {
    // The missing, empty and unlisted categories all land in kick_off, in the order given. The old
    // id press goes to its successor defensive_transition, which this taxonomy has.
    const MatchBoardIndex<Item> index = indexOf({{"c1", "corner"},
                                                 {"none", std::nullopt},
                                                 {"press", "press"},
                                                 {"c2", "corner"},
                                                 {"empty", ""},
                                                 {"odd", "throw_in"}});
    std::vector<std::string> categories;
    // The id and size in one string show both the order of the groups and that
    // offensive_transition, having no tactic, gets none.
    for (const auto& category : index.categories()) {
        categories.push_back(category.id + ":" + std::to_string(category.tactics.size()));
    }
    EXPECT_EQ(categories, (std::vector<std::string>{"kick_off:3", "defensive_transition:1", "corner:2"}));
    EXPECT_EQ(idsIn(index.tacticsInOrder()),
              (std::vector<std::string>{"none", "empty", "odd", "press", "c1", "c2"}));
    EXPECT_EQ(index.tacticCount(), 6);
    EXPECT_EQ(index.firstTactic()->id, "none");
    EXPECT_EQ(index.categoryOfTactic([](const Item& item) { return item.id == "c2"; })->label, "Corner");
    // Known to the taxonomy but without tactics, so a caller must expect null for a valid id.
    EXPECT_EQ(index.categoryById("offensive_transition"), nullptr);
    EXPECT_EQ(index.tacticByOffset([](const Item& item) { return item.id == "c2"; })->id, "none");  // wraps
    // The step to the next tactic crosses from one category into the following one.
    EXPECT_EQ(index.tacticByOffset([](const Item& item) { return item.id == "odd"; })->id, "press");

    // Without the successor id the legacy category is unknown.
    const sports::TacticTaxonomy rugby{{{"scrum", "Scrum"}, {"lineout", "Lineout"}}};
    // The taxonomy has no defensive_transition, so press falls into the first category like any
    // other unknown id.
    EXPECT_EQ(indexOf({{"press", "press"}}, rugby).categories().front().id, "scrum");

    const MatchBoardIndex<Item> none = indexOf({});
    EXPECT_TRUE(none.categories().empty());
    EXPECT_EQ(none.tacticCount(), 0);
    EXPECT_FALSE(none.firstTactic());
    const MatchBoardIndex<Item> lone = indexOf({{"solo", "corner"}});
    // A single tactic has no other to move to, so the result is empty and not the tactic itself.
    EXPECT_FALSE(lone.tacticByOffset([](const Item&) { return true; }));
}

// Places the slot at 0.5 unless told otherwise, away from the 0.9 of sourcePlacement, so
// coordinates tell which row a result came from.
db::MatchSlot slot(const std::string& id, std::optional<std::string> role, std::optional<std::string> source,
                   double x = 0.5) {
    db::MatchSlot row{};
    row.id = id;
    row.matchTacticId = "mt";
    row.sourceSlotId = std::move(source);
    row.side = "own";
    row.roleCode = std::move(role);
    row.canonicalX = x;
    row.canonicalY = 0.5;
    return row;
}

db::TacticPlacement sourcePlacement(const std::string& id, std::optional<std::string> role) {
    db::TacticPlacement row{};
    row.id = id;
    row.tacticId = "lib";
    row.roleCode = std::move(role);
    row.canonicalX = 0.9;
    row.canonicalY = 0.9;
    return row;
}

db::MatchAssignment assignment(const std::string& slotId, const std::string& playerId) {
    db::MatchAssignment row{};
    row.id = "a-" + slotId;
    row.matchTacticId = "mt";
    row.slotId = slotId;
    row.playerId = playerId;
    return row;
}

// Shows each placement as id and player, with a dash for no player, so one comparison covers
// order, origin and assignment.
std::vector<std::string> describe(const std::vector<db::TacticPlacement>& placements) {
    std::vector<std::string> lines;
    for (const db::TacticPlacement& placement : placements) {
        lines.push_back(placement.id + "/" + placement.playerId.value_or("-"));
    }
    return lines;
}

TEST(MatchBoardContent, PlayerSlotsCarryTheirPlayersAndObjectsComeFromTheSourceFirst) {
    const std::vector<db::MatchSlot> slots{
        slot("ball", "object:ball", "src-ball"), slot("gk", "GK", "src-gk"),
        slot("cone", "object:cone", std::nullopt), slot("empty", std::nullopt, "src-e")};
    // The ball slot is given a player on purpose: p2 must not appear in either result, because
    // objects carry none.
    const MatchBoardContent::AssignmentsBySlot assigned{{"gk", assignment("gk", "p1")},
                                                        {"ball", assignment("ball", "p2")}};
    // The source's ball is drawn in place of the match's own ball slot.
    EXPECT_EQ(
        describe(MatchBoardContent::placements(
            assigned, slots, {sourcePlacement("src-ball", "object:ball"), sourcePlacement("src-gk", "GK")})),
        (std::vector<std::string>{"gk/p1", "cone/-", "empty/-", "src-ball/-"}));
    // Without source objects the ball slot comes last, never with a player.
    EXPECT_EQ(describe(MatchBoardContent::placements(assigned, slots, {})),
              (std::vector<std::string>{"gk/p1", "cone/-", "empty/-", "ball/-"}));
}

TEST(MatchBoardContent, PosesMoveSlotsThroughTheirSourcePlacements) {
    // Two slots share the source src-gk, and one has no source at all.
    const std::vector<db::MatchSlot> slots{slot("gk", "GK", "src-gk", 0.1),
                                           slot("own", "CB", std::nullopt, 0.2),
                                           slot("twin", "CB", "src-gk", 0.3)};
    // Poses are keyed by source placement where a slot has one. The entry for src-gk therefore
    // moves both gk and twin to 0.7 and 0.8, while own is found under its own id.
    const std::unordered_map<std::string, tactics::BoardPose> poses{{"src-gk", {"src-gk", {0.7, 0.8}, 90.0}},
                                                                    {"own", {"own", {0.0, 0.0}, 0.0}}};
    const std::vector<db::TacticPlacement> posed = MatchBoardContent::posed({}, poses, slots, {});
    ASSERT_EQ(posed.size(), 3U);
    // The pose replaces the slot's stored x of 0.1.
    EXPECT_DOUBLE_EQ(posed[0].canonicalX, 0.7);
    EXPECT_DOUBLE_EQ(posed[0].rotationDegrees, 90.0);
    // A slot without a source is keyed by its own id.
    EXPECT_DOUBLE_EQ(posed[1].canonicalX, 0.0);
    EXPECT_DOUBLE_EQ(posed[2].canonicalY, 0.8);
    // Maps a source id to one slot, and when two slots share it the later one wins, here twin over
    // gk. The slot without a source needs no entry.
    EXPECT_EQ(MatchBoardContent::placementAliases(slots),
              (std::map<std::string, std::string>{{"src-gk", "twin"}}));

    db::TacticAction hidden{};
    hidden.id = "hidden";
    db::TacticAction shown{};
    shown.id = "shown";
    BoardLayerVisibility layers;
    // Arrows are filtered by id, and the result keeps the one that is not listed as hidden.
    layers.hiddenMatchArrowIds = {"hidden"};
    layers.shownMatchArrowIds = {"shown"};
    const std::vector<db::TacticAction> visible = MatchBoardContent::visibleArrows({hidden, shown}, layers);
    ASSERT_EQ(visible.size(), 1U);
    EXPECT_EQ(visible[0].id, "shown");
}

TEST(MatchBoardPrefs, TheSourceTacticDecidesTheLookElseTheLastOne) {
    db::Tactic source{};
    source.id = "lib";
    source.markerAppearance = std::nullopt;
    source.layerVisibility = std::string("{\"show_arrows\":false}");
    EXPECT_FALSE(MatchBoardPrefs::showsPreferences(std::string("")));
    EXPECT_FALSE(MatchBoardPrefs::showsPreferences(std::nullopt));
    // The id alone is enough: the tactic it names need not exist any more.
    EXPECT_TRUE(MatchBoardPrefs::showsPreferences(std::string("deleted-long-ago")));
    // The list is empty, so the result can only be the tactic passed as the last argument.
    EXPECT_EQ(MatchBoardPrefs::sourceOf({}, std::string(""), source)->id, "lib");
    EXPECT_EQ(MatchBoardPrefs::sourceOf({source}, std::string("lib"), std::nullopt)->id, "lib");
    // An id that is not in the list gives nothing, and no other tactic is taken in its place.
    EXPECT_FALSE(MatchBoardPrefs::sourceOf({source}, std::string("other"), std::nullopt));

    models::MarkerAppearance last;
    // Differs from the defaults, so the checks can tell the last look from a fresh one.
    last.showNames = false;
    EXPECT_EQ(MatchBoardPrefs::appearanceOf(std::nullopt, std::nullopt), models::MarkerAppearance{});
    EXPECT_EQ(MatchBoardPrefs::appearanceOf(std::nullopt, last), last);
    // A source tactic without stored appearance still decides: its defaults win over the last
    // look.
    EXPECT_EQ(MatchBoardPrefs::appearanceOf(source, last),
              models::MarkerAppearance{});  // empty text: defaults
    // Read from the source's stored JSON, which turns the arrows off.
    EXPECT_FALSE(MatchBoardPrefs::layersOf(source, std::nullopt).showArrows);
    EXPECT_EQ(MatchBoardPrefs::layersOf(std::nullopt, std::nullopt), BoardLayerVisibility{});
}

TEST(MatchBoardSides, OnlyTheClubAsAwayTeamPlaysAway) {
    EXPECT_FALSE(MatchBoardSides::weAreAway("club", "rivals", std::nullopt));
    EXPECT_FALSE(MatchBoardSides::weAreAway("rivals", "club", std::string("club")));
    // The first argument is the away team: the same two teams the other way round give false
    // above.
    EXPECT_TRUE(MatchBoardSides::weAreAway("club", "rivals", std::string("club")));
    // With the club on both sides it counts as the home side.
    EXPECT_FALSE(MatchBoardSides::weAreAway("club", "club", std::string("club")));
    EXPECT_FALSE(MatchBoardSides::weAreAway("a", "b", std::string("club")));
}

}  // namespace
}  // namespace corvane::matches
