/*
 * Checks who may take a slot in a tactic, and what a substitution or a position change does across
 * several tactics. The helper turns pairs of assignment id and player id into the view that the
 * planners read. Both planners take the incoming or chosen player first, and return changes for
 * the tactics they can alter and skips for conflicts they report.
 */
#include "features/matches/domain/match_lineup_rules.h"

#include <gtest/gtest.h>

namespace corvane::matches {
namespace {

// The name is built from the id, so "Tactic A" and "A" show which of the two a plan entry carries.
MatchTacticAssignments tactic(const std::string& id, std::vector<std::pair<std::string, std::string>> rows) {
    return {id, "Tactic " + id, std::move(rows)};
}

TEST(MatchAssignmentRules, APlayerTakesOneSlotPerTactic) {
    const MatchAssignmentRules rules;
    const std::set<std::string> assigned{"p1", "p2"};
    struct Case {
        const char* name;
        std::optional<std::string> inSlot;
        const char* player;
        bool allowed;
    };
    const Case cases[] = {
        {"his own slot", std::string("p1"), "p1", true},
        {"an empty slot, already elsewhere", std::nullopt, "p1", false},
        {"another's slot, already elsewhere", std::string("p2"), "p1", false},
        {"an empty slot, not yet on", std::nullopt, "p3", true},
        {"another's slot, not yet on", std::string("p2"), "p3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules.canAssign(assigned, c.inSlot, c.player), c.allowed);
        // The message is present exactly when canAssign refuses. p1 is in the assigned set yet may
        // keep his own slot.
        EXPECT_EQ(rules.conflictMessage(assigned, c.inSlot, c.player),
                  c.allowed ? std::nullopt
                            : std::optional<std::string>("That player is already assigned in this tactic."));
    }
}

TEST(MatchSubstitutionRules, ChangesWhereTheOutgoingPlayerStandsAndSkipsConflicts) {
    const std::vector<MatchTacticAssignments> tactics{
        tactic("A", {{"a1", "out"}, {"a2", "x"}}),
        tactic("B", {{"b1", "out"}, {"b2", "in"}}),
        tactic("C", {{"c1", "x"}}),
        tactic("D", {{"d1", "in"}}),
    };
    // A has "out" at a1 and no "in", so it changes. C has neither player and D only the incoming
    // one, so neither is listed.
    const SubstitutionPlan plan = MatchSubstitutionRules::plan("in", "out", tactics);
    EXPECT_EQ(plan.changes, (std::vector<SubstitutionChange>{{"Tactic A", "a1", "A"}}));
    EXPECT_EQ(plan.skips,
              (std::vector<SubstitutionSkip>{{"Tactic B", SubstitutionSkipReason::incomingAlreadyAssigned}}));
    EXPECT_EQ(plan.conflicts(), plan.skips);
    // Replacing a player with himself plans nothing, although he stands in A and B.
    EXPECT_EQ(MatchSubstitutionRules::plan("out", "out", tactics), SubstitutionPlan::empty());
    EXPECT_EQ(MatchSubstitutionRules::plan("in", "out", {}), SubstitutionPlan::empty());
}

TEST(MatchPositionChangeRules, ChangesWhereBothStandAndSkipsWhereOneDoes) {
    const std::vector<MatchTacticAssignments> tactics{
        tactic("A", {{"a1", "current"}, {"a2", "chosen"}}),
        tactic("B", {{"b1", "current"}}),
        tactic("C", {{"c1", "x"}}),
        tactic("D", {{"d1", "chosen"}}),
    };
    const PositionChangePlan plan = MatchPositionChangeRules::plan("chosen", "current", tactics);
    EXPECT_EQ(plan.changes, (std::vector<PositionChange>{{"Tactic A", "a1", "a2", "A"}}));
    // Unlike a substitution, a swap also reports D, where only the chosen player stands.
    EXPECT_EQ(plan.skips, (std::vector<PositionChangeSkip>{{"Tactic B"}, {"Tactic D"}}));
    EXPECT_EQ(MatchPositionChangeRules::plan("chosen", "chosen", tactics), PositionChangePlan::empty());
}

TEST(MatchTacticAssignments, TheFirstAssignmentOfAPlayerCounts) {
    const MatchTacticAssignments view = tactic("A", {{"a1", "p1"}, {"a2", "p2"}, {"a3", "p1"}});
    EXPECT_EQ(view.assignmentFor("p1"), "a1");
    EXPECT_EQ(view.assignmentFor("p9"), std::nullopt);
}

}  // namespace
}  // namespace corvane::matches
