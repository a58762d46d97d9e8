/*
 * Checks how a match's tactics are stepped through, counted, named and captioned for presentation
 * and export. The fixture tests share six tactics and a map of play types: index() groups the
 * tactics by taxonomy category, and playTypeOf looks up the type that the navigation calls filter
 * by. The lookup reads the map at call time, so a test that edits the map changes the outcome of
 * the calls after it, and the order of statements matters there. The remaining tests build their
 * own rows and positions and need no fixture.
 */
#include "features/matches/domain/match_presentation.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane::matches {
namespace {

// The order of the entries is what category stepping follows: kick_off is index 0 and corner is
// index 3, so a step past corner wraps to kick_off. "press" is deliberately not an id here.
const sports::TacticTaxonomy kPresentationTaxonomy{{{"kick_off", "Kick-off"},
                                                    {"offensive_transition", "Offensive transition"},
                                                    {"defensive_transition", "Defensive transition"},
                                                    {"corner", "Corner"}}};

db::MatchTactic matchTactic(const std::string& id, const std::string& category,
                            const std::string& source = "") {
    db::MatchTactic row{};
    row.id = id;
    row.matchId = "m";
    row.name = "Tactic " + id;
    row.category = category;
    // An empty source leaves sourceTacticId unset, which is how a tactic without a library origin
    // looks to addedSourceIds.
    if (!source.empty()) {
        row.sourceTacticId = source;
    }
    return row;
}

/// The presented match: ids say category and type (k = kick_off, c = corner, d = defensive
/// transition; A attack, D defense); play types come from the map, others read as absent.
class MatchPresentationTest : public ::testing::Test {
protected:
    // Stored out of category order, so a result in index order proves the grouping. Within a
    // category the stored order remains: corner gives cA1, cD1, cA2.
    std::vector<db::MatchTactic> tactics{matchTactic("cA1", "corner"),   matchTactic("kA1", "kick_off"),
                                         matchTactic("cD1", "corner"),   matchTactic("dD1", "press"),
                                         matchTactic("kA2", "kick_off"), matchTactic("cA2", "corner")};
    std::map<std::string, std::optional<std::string>> types{
        {"cD1", "defense"}, {"dD1", "defense"}, {"kA1", "attack"}, {"kA2", "Attack"}, {"cA1", ""}};
    // Captures the fixture rather than a copy of the map, so reassigning or clearing types in a
    // test takes effect on the next call.
    PlayTypeOf playTypeOf = [this](const db::MatchTactic& tactic) -> std::optional<std::string> {
        const auto found = types.find(tactic.id);
        return found == types.end() ? std::nullopt : found->second;
    };
    // Built afresh from tactics on each call. dD1 stores "press", yet the index places it under
    // defensive_transition.
    MatchTacticIndex index() const {
        return MatchTacticIndex::from(
            tactics, [](const db::MatchTactic& t) { return std::optional(t.category); },
            kPresentationTaxonomy);
    }
    // The id must be one of those in tactics, as the search result is dereferenced directly. The
    // reference points into the fixture's vector.
    const db::MatchTactic& byId(const std::string& id) const {
        return *std::find_if(tactics.begin(), tactics.end(), [&](const auto& t) { return t.id == id; });
    }
    // Flattens the optional to text, so that "no tactic" can be compared like an id.
    std::string idOf(const std::optional<db::MatchTactic>& tactic) const {
        return tactic ? tactic->id : "none";
    }
};

TEST_F(MatchPresentationTest, StepsWithinAPlayTypeWrapAcrossCategories) {
    // Index order: kA1 kA2 (kick_off), dD1 (defensive transition), cA1 cD1 cA2 (corner).
    std::vector<std::string> attack;
    for (const auto& tactic : MatchPresentation::tacticsForType(index(), std::string("attack"), playTypeOf)) {
        attack.push_back(tactic.id);
    }
    EXPECT_EQ(attack,
              (std::vector<std::string>{"kA1", "kA2", "cA1", "cA2"}));  // "", "Attack" and absent read attack
    struct Case {
        const char* from;
        int offset;
        const char* to;
    };
    // Offsets wrap within the tactics of the starting tactic's type. The attack list has four
    // entries, so kA2 at index 1 plus 5 gives 6, and 6 modulo 4 is 2, which is cA1. The defense
    // list is dD1, cD1, so one step on from cD1 returns to dD1.
    const Case cases[] = {{"kA1", 1, "kA2"}, {"kA1", -1, "cA2"}, {"cA2", 1, "kA1"}, {"kA1", 5, "kA2"},
                          {"kA2", 5, "cA1"}, {"cD1", 1, "dD1"},  {"dD1", -1, "cD1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.offset));
        EXPECT_EQ(idOf(MatchPresentation::tacticByTypeOffset(index(), byId(c.from), c.offset, playTypeOf)),
                  c.to);
    }
    EXPECT_EQ(idOf(MatchPresentation::tacticByTypeOffset(index(), std::nullopt, 1, playTypeOf)), "none");
    // dD1 now has no entry and reads as attack, which leaves cD1 as the sole defense tactic. A
    // step that could only return to its start gives no tactic.
    types = {{"cD1", "defense"}};
    EXPECT_EQ(idOf(MatchPresentation::tacticByTypeOffset(index(), byId("cD1"), 1, playTypeOf)),
              "none");  // alone
}

TEST_F(MatchPresentationTest, ATypeSwitchPrefersTheCurrentCategory) {
    // An odd offset in either direction flips attack to defense, and corner holds a defense tactic
    // of its own, so the search stays in that category.
    EXPECT_EQ(idOf(MatchPresentation::tacticForTypeSwitch(index(), byId("cA1"), 1, playTypeOf)), "cD1");
    EXPECT_EQ(idOf(MatchPresentation::tacticForTypeSwitch(index(), byId("cA1"), -1, playTypeOf)), "cD1");
    // Kick-off holds no defense: the first category whose id a defense tactic stores ("press" is
    // no category id of the index).
    EXPECT_EQ(idOf(MatchPresentation::tacticForTypeSwitch(index(), byId("kA1"), 1, playTypeOf)), "cD1");
    EXPECT_EQ(idOf(MatchPresentation::tacticForTypeSwitch(index(), std::nullopt, 1, playTypeOf)), "cD1");
    // An even offset keeps the type, so the defense tactic dD1 leads back to itself.
    EXPECT_EQ(idOf(MatchPresentation::tacticForTypeSwitch(index(), byId("dD1"), 2, playTypeOf)), "dD1");
    types.clear();  // everything attack
    EXPECT_EQ(idOf(MatchPresentation::tacticForTypeSwitch(index(), byId("kA1"), 1, playTypeOf)), "none");
    EXPECT_FALSE(MatchPresentation::hasBothPlayTypes(playTypeOf, tactics));
    // One defense entry is enough, since the other five tactics still read as attack.
    types["cA2"] = "defense";
    EXPECT_TRUE(MatchPresentation::hasBothPlayTypes(playTypeOf, tactics));
    EXPECT_FALSE(MatchPresentation::hasBothPlayTypes(playTypeOf, {}));
}

TEST_F(MatchPresentationTest, CategoriesAndTypesByOffset) {
    // Only the parity of the offset matters, and negative offsets count too: -1 must flip just as
    // 1 does, although the C++ remainder of -1 by 2 is -1.
    const std::pair<int, const char*> typeCases[] = {
        {0, "attack"}, {2, "attack"}, {1, "defense"}, {-1, "defense"}, {3, "defense"}};
    for (const auto& [offset, type] : typeCases) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(MatchPresentation::navigateTypeByOffset(std::string("attack"), offset), type);
    }
    // An unrecognised type is treated as attack, so one step leads to defense.
    EXPECT_EQ(MatchPresentation::navigateTypeByOffset(std::string("weird"), 1), "defense");
    EXPECT_EQ(MatchPresentation::navigateCategoryByOffset(std::string("corner"), 1, kPresentationTaxonomy),
              "kick_off");
    // A missing or unknown category counts as index 0: one step forward gives index 1, and one
    // step back in the next check wraps to index 3.
    EXPECT_EQ(MatchPresentation::navigateCategoryByOffset(std::nullopt, 1, kPresentationTaxonomy),
              "offensive_transition");
    EXPECT_EQ(MatchPresentation::navigateCategoryByOffset(std::string("unknown"), -1, kPresentationTaxonomy),
              "corner");
    // From index 0, -9 modulo 4 leaves -1 in C++, which has to be brought into range as 3, the
    // corner entry.
    EXPECT_EQ(MatchPresentation::navigateCategoryByOffset(std::string("kick_off"), -9, kPresentationTaxonomy),
              "corner");

    // Stored categories are compared as they are: "press" is not "defensive_transition".
    EXPECT_TRUE(MatchPresentation::navigateTactics("defensive_transition", std::string("defense"), playTypeOf,
                                                   tactics)
                    .empty());
    EXPECT_EQ(
        MatchPresentation::navigateTactics("corner", std::string("defense"), playTypeOf, tactics).size(), 1U);
    EXPECT_EQ(MatchPresentation::navigateCategoryId(std::string("defense"), playTypeOf,
                                                    std::string("kick_off"), tactics, kPresentationTaxonomy),
              "corner");  // the first taxonomy id a defense tactic stores
    // The current category already stores a defense tactic, so it is kept.
    EXPECT_EQ(MatchPresentation::navigateCategoryId(std::string("defense"), playTypeOf, std::string("corner"),
                                                    tactics, kPresentationTaxonomy),
              "corner");
    // With no tactics to search, the current category comes back unchanged even though the
    // taxonomy lacks it. Without a current category, as in the next check, the first taxonomy id
    // is used.
    EXPECT_EQ(MatchPresentation::navigateCategoryId(std::string("attack"), playTypeOf,
                                                    std::string("set_piece"), {}, kPresentationTaxonomy),
              "set_piece");
    EXPECT_EQ(MatchPresentation::navigateCategoryId(std::string("attack"), playTypeOf, std::nullopt, {},
                                                    kPresentationTaxonomy),
              "kick_off");
}

TEST_F(MatchPresentationTest, PositionCountsTheCategoryTacticsOfTheType) {
    const auto corner = MatchPresentation::positionOf(index(), byId("cA2"), std::nullopt, playTypeOf);
    ASSERT_TRUE(corner);
    // The attack tactics of corner are cA1 and cA2; cD1 is left out of both numbers, so cA2 is 2
    // of 2 rather than 3 of 3.
    EXPECT_EQ(*corner, (MatchPresentationPosition{"corner", "Corner", "Tactic cA2", "attack", 2, 2}));
    EXPECT_EQ(corner->pageLabel(), "2 / 2");
    EXPECT_EQ(corner->eyebrow(), "CORNER \xC2\xB7 2 of 2");
    // A type other than the tactic's own: it is not counted.
    EXPECT_EQ(
        MatchPresentation::positionOf(index(), byId("cA2"), std::string("defense"), playTypeOf)->pageLabel(),
        "0 / 1");
    // Without a lookup every tactic of the category counts.
    EXPECT_EQ(MatchPresentation::positionOf(index(), byId("cD1"))->pageLabel(), "2 / 3");
    // A legacy category still gets the index category's position.
    EXPECT_EQ(MatchPresentation::positionOf(index(), byId("dD1"), std::nullopt, playTypeOf)->categoryId,
              "defensive_transition");
    // The category exists, but a tactic whose id is not in the index has no position.
    EXPECT_FALSE(MatchPresentation::positionOf(index(), matchTactic("stranger", "corner")));
    EXPECT_FALSE(MatchPresentation::positionOf(index(), std::nullopt));
}

TEST(MatchPresentationRules, FileStems) {
    // Runs of other characters become one hyphen, and hyphens at the ends are dropped. A title
    // with nothing usable falls back to "tactic". The literal with the escaped letter is split
    // because a hex escape would otherwise swallow the "b" and "e" that follow it.
    const std::pair<const char*, const char*> cases[] = {
        {"Corner 2 \xE2\x80\x93 near post", "corner-2-near-post"},
        {"Kick-off (A)", "kick-off-a"},
        {"\xC3\x9C"
         "bergang 3",
         "bergang-3"},
        {"!!!", "tactic"},
        {"", "tactic"},
        {"--Free  Kick--", "free-kick"},
    };
    for (const auto& [title, stem] : cases) {
        SCOPED_TRACE(title);
        EXPECT_EQ(MatchPresentation::fileStem(title), stem);
    }
}

TEST(MatchPresentationRules, GroupedAssignmentsCountsAndStatuses) {
    const auto row = [](const std::string& id, const std::string& tactic, const std::string& player) {
        db::MatchAssignment a{};
        a.id = id;
        a.matchTacticId = tactic;
        a.playerId = player;
        return a;
    };
    const std::vector<db::MatchTactic> tactics{matchTactic("A", "corner", "lib1"), matchTactic("B", "corner"),
                                               matchTactic("C", "corner", "lib1")};
    // The result has one entry per tactic passed in, in the same order. The row for "other"
    // matches none of them and is dropped, while B stays with an empty list.
    const std::vector<MatchTacticAssignments> grouped = MatchPresentation::groupedAssignments(
        {row("a1", "A", "p1"), row("a2", "A", "p2"), row("x", "other", "p1"), row("c1", "C", "p1"),
         row("a1", "A", "p3")},
        tactics);
    ASSERT_EQ(grouped.size(), 3U);
    EXPECT_EQ(grouped[0].assignments, (std::vector<std::pair<std::string, std::string>>{
                                          {"a1", "p3"}, {"a2", "p2"}}));  // a later row wins
    EXPECT_TRUE(grouped[1].assignments.empty());
    EXPECT_EQ(MatchPresentation::affectedSubstitutionCount("p9", "p1", grouped), 1);  // only C still has p1
    EXPECT_EQ(MatchPresentation::affectedSubstitutionCount("p2", "p3", grouped), 0);  // conflict in A
    // The same pair that blocks a substitution in A is what a position change needs, as both
    // players must already stand there.
    EXPECT_EQ(MatchPresentation::affectedPositionChangeCount("p2", "p3", grouped), 1);
    EXPECT_EQ(MatchPresentation::affectedPositionChangeCount("p2", "p2", grouped), 0);
    // A and C share one source and B has none, so the set holds a single id.
    EXPECT_EQ(MatchPresentation::addedSourceIds(tactics), (std::set<std::string>{"lib1"}));

    const std::set<std::string> assigned{"p1", "p2"};
    // p1 is also in the assigned set, so the slot's own occupant has to be recognised before the
    // set is consulted.
    EXPECT_EQ(MatchPresentation::playerStatus(assigned, std::string("p1"), "p1"),
              MatchPlayerFieldStatus::current);
    EXPECT_EQ(MatchPresentation::playerStatus(assigned, std::string("p1"), "p2"),
              MatchPlayerFieldStatus::inAnotherRole);
    EXPECT_EQ(MatchPresentation::playerStatus(assigned, std::nullopt, "p1"),
              MatchPlayerFieldStatus::inAnotherRole);
    EXPECT_EQ(MatchPresentation::playerStatus(assigned, std::nullopt, "p7"),
              MatchPlayerFieldStatus::available);
}

TEST(MatchPresentationRules, ExportCaptionsFollowTheIncludes) {
    const MatchPresentationPosition position{"corner", "Corner", "Near post", "attack", 2, 5};
    // The title and category stay on by default. Navigation hints add the page label as the last
    // line, after the category line, the phase and the title.
    const MatchExportRequest all{.includes = MatchExportIncludes{}.copyWith(
                                     {.playerNames = false, .shirtNumbers = false, .navigationHints = true})};
    EXPECT_EQ(MatchPresentation::exportCaptions(std::string("Start"), position, all),
              (std::vector<std::string>{"CORNER · 2 of 5", "Start", "Near post", "2 / 5"}));
    // The phase caption shows whatever the includes say; names and numbers add no line.
    const MatchExportRequest bare{
        .includes = MatchExportIncludes{}.copyWith({.title = false, .category = false, .phaseSheets = true})};
    EXPECT_EQ(MatchPresentation::exportCaptions(std::string("Start"), position, bare),
              (std::vector<std::string>{"Start"}));
    // Asking for phase sheets adds no line by itself: without a phase caption nothing remains.
    EXPECT_TRUE(MatchPresentation::exportCaptions(std::nullopt, position, bare).empty());
    EXPECT_EQ(MatchPresentation::exportCaptions(std::nullopt, position, MatchExportRequest{}),
              (std::vector<std::string>{"CORNER · 2 of 5", "Near post"}));
}

}  // namespace
}  // namespace corvane::matches
