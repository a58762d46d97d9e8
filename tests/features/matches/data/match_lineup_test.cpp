/*
 * These tests cover the repository's lineup writes: assigning, moving, clearing, substituting and
 * swapping players across three tactics of one match. Assignments are seeded directly, the
 * repository is called, and the result is read back as a map from slot to player. Refused or
 * failing calls are framed by two snapshots that must be equal, which shows that nothing was
 * written, not even to the outbox. Substitutions and swaps also return a plan whose changes and
 * skips are compared with the rows.
 */
#include <gtest/gtest.h>

#include "tests/features/matches/data/match_fixture.h"

namespace corvane::matches::testing {
namespace {

using namespace std::chrono_literals;
using Lineup = std::map<std::string, std::string>;

class MatchLineupTest : public MatchRepositoryTest {
protected:
    void SetUp() override {
        // The base must run first, since the seeding below needs its open database.
        MatchRepositoryTest::SetUp();
        addMatch("m1");
        // Three tactics of four slots each: s<tactic><n>.
        for (const char* tactic : {"A", "B", "C"}) {
            addTactic(tactic, "m1", std::string("Tactic ") + tactic);
            for (int n = 1; n <= 4; ++n) {
                addSlot(std::string("s") + tactic + std::to_string(n), tactic, n);
            }
        }
    }
};

TEST_F(MatchLineupTest, AssignFillsASlotOrReplacesItsPlayer) {
    await(repository->assignPlayer("p1", slot("sA1")));
    EXPECT_EQ(lineup("A"), (Lineup{{"sA1", "p1"}}));
    // The same player again in his own slot: only the update time moves, and the root is queued.
    clock->advance(1min);
    await(repository->assignPlayer("p1", slot("sA1")));
    await(repository->assignPlayer("p2", slot("sA2")));
    // Another player into a taken slot replaces the one in it.
    await(repository->assignPlayer("p3", slot("sA2")));
    EXPECT_EQ(lineup("A"), (Lineup{{"sA1", "p1"}, {"sA2", "p3"}}));
    // The same player in another tactic is allowed.
    await(repository->assignPlayer("p1", slot("sB3")));
    // Five writes succeeded, four in A and one in B, yet each tactic appears once: repeated writes
    // to a root share one queue entry.
    EXPECT_EQ(queuedRoots(), (std::vector<std::string>{"match_tactics/A", "match_tactics/B"}));

    const StoredMatchData before = stored();
    // Slot sA3 is free and sA2 holds p3, but p1 already stands in sA1. The duplicate rule decides
    // both cases, so the replacing of a slot's player does not apply to someone already in the
    // tactic.
    EXPECT_EQ(failureCode(repository->assignPlayer("p1", slot("sA3"))), "duplicate_assignment");
    EXPECT_EQ(failureCode(repository->assignPlayer("p1", slot("sA2"))), "duplicate_assignment");
    EXPECT_EQ(stored(), before);
}

TEST_F(MatchLineupTest, MoveAndClearRefuseOrSkipWhatCannotBeDone) {
    addAssignment("a1", "A", "sA1", "p1");
    addAssignment("a2", "A", "sA2", "p2");
    const StoredMatchData before = stored();
    struct Case {
        const char* name;
        const char* player;
        const char* slot;
        const char* code;
    };
    // The player is looked for in the tactic of the target slot. That is why p1, who stands in A,
    // counts as not assigned for sB1, and why even his own slot counts as occupied.
    const Case refusals[] = {
        {"onto his own slot", "p1", "sA1", "slot_occupied"},
        {"onto a taken slot", "p1", "sA2", "slot_occupied"},
        {"a player off the field", "p9", "sA3", "not_assigned"},
        {"a player of another tactic", "p1", "sB1", "not_assigned"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureCode(repository->movePlayerToSlot(c.player, slot(c.slot))), c.code);
    }
    // An unknown assignment is skipped without an error, unlike the refused moves above, and
    // queues nothing.
    await(repository->clearAssignment("no-such-assignment"));
    EXPECT_EQ(stored(), before);

    clock->advance(1min);
    await(repository->movePlayerToSlot("p1", slot("sA4")));
    await(repository->clearAssignment("a2"));
    // p1 went from sA1 to sA4 and p2's row a2 was cleared, so one pair remains.
    EXPECT_EQ(lineup("A"), (Lineup{{"sA4", "p1"}}));
    EXPECT_EQ(queuedRoots(), (std::vector<std::string>{"match_tactics/A"}));
}

TEST_F(MatchLineupTest, SubstitutionPlansEveryTacticAndWritesThemTogether) {
    // The outgoing p1 is in A and B; the incoming p2 already stands in B; C has neither.
    addAssignment("a1", "A", "sA1", "p1");
    addAssignment("b1", "B", "sB1", "p1");
    addAssignment("b2", "B", "sB2", "p2");
    addAssignment("c3", "C", "sC3", "p3");
    const int changesBefore = localChanges;
    // True plans every tactic of the match, false only the named one. The incoming player comes
    // before the tactic and the outgoing player after it, an order that is easy to reverse since
    // all three are strings.
    const SubstitutionPlan plan = await(repository->substitutePlayer(true, "p2", "A", "p1"));
    EXPECT_EQ(plan.changes, (std::vector<SubstitutionChange>{{"Tactic A", "a1", "A"}}));
    EXPECT_EQ(plan.skips,
              (std::vector<SubstitutionSkip>{{"Tactic B", SubstitutionSkipReason::incomingAlreadyAssigned}}));
    // Row a1 keeps its slot and only its player changes, so p2 takes over exactly where p1 stood.
    EXPECT_EQ(lineup("A"), (Lineup{{"sA1", "p2"}}));
    EXPECT_EQ(lineup("B"), (Lineup{{"sB1", "p1"}, {"sB2", "p2"}}));
    // The whole plan counts as one local change, and only the tactic that was really changed is
    // queued. C has neither player, so it is listed in neither changes nor skips.
    EXPECT_EQ(localChanges, changesBefore + 1);
    EXPECT_EQ(queuedRoots(), (std::vector<std::string>{"match_tactics/A"}));
}

TEST_F(MatchLineupTest, ASubstitutionWithoutChangesWritesNothing) {
    addAssignment("a1", "A", "sA1", "p1");
    addAssignment("a2", "A", "sA2", "p2");
    const StoredMatchData before = stored();
    // This tactic only: the outgoing player is not in it.
    EXPECT_EQ(await(repository->substitutePlayer(false, "p5", "B", "p1")), SubstitutionPlan::empty());
    // The incoming player already stands here: one skip, the outgoing player stays.
    const SubstitutionPlan skipped = await(repository->substitutePlayer(false, "p2", "A", "p1"));
    // A skip is a result, not an error: the call succeeds and the plan tells the caller why
    // nothing happened.
    EXPECT_TRUE(skipped.changes.empty());
    EXPECT_EQ(skipped.conflicts().size(), 1U);
    EXPECT_EQ(failureCode(repository->substitutePlayer(true, "p1", "A", "p1")), "same_player");
    EXPECT_EQ(failureCode(repository->swapPlayers(true, "p1", "A", "p1")), "same_player");
    // Any failure will do for an unknown tactic; "(no failure)" is the text that stands for a call
    // that succeeded.
    EXPECT_NE(failureCode(repository->substitutePlayer(true, "p2", "nope", "p1")), "(no failure)");
    EXPECT_EQ(stored(), before);
}

TEST_F(MatchLineupTest, AFailurePartWayThroughAPlanLeavesEveryTacticAsItWas) {
    for (const char* tactic : {"A", "B", "C"}) {
        // p1 and p2 stand in every tactic, so both calls below have a change to make in all three
        // and must reach C.
        addAssignment(std::string("x") + tactic, tactic, std::string("s") + tactic + "1", "p1");
        addAssignment(std::string("y") + tactic, tactic, std::string("s") + tactic + "2", "p2");
    }
    // The third tactic's rewrite fails after the first two were made.
    await(database->customStatement(
        "CREATE TRIGGER refuse_rewrite BEFORE UPDATE ON match_assignments WHEN OLD.match_tactic_id = 'C' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const StoredMatchData before = stored();
    // SQLite's ABORT undoes only the statement that failed. The rewrites already made in A and B
    // vanish only because the whole plan runs in one transaction that is rolled back.
    EXPECT_NE(failureCode(repository->substitutePlayer(true, "p9", "A", "p1")), "(no failure)");
    EXPECT_NE(failureCode(repository->swapPlayers(true, "p2", "A", "p1")), "(no failure)");
    EXPECT_EQ(stored(), before);
}

TEST_F(MatchLineupTest, SwapExchangesSlotsWhereBothPlayersStand) {
    addAssignment("a1", "A", "sA1", "p1");
    addAssignment("a2", "A", "sA2", "p2");
    addAssignment("b1", "B", "sB1", "p1");  // only the current player
    addAssignment("c4", "C", "sC4", "p4");  // neither
    // A listener never sees a player on two slots of one tactic.
    auto seen = ::corvane::testing::record(repository->watchAssignments("A"));
    // The first list must have arrived before the swap, so that the listener is known to be
    // watching while the rows change.
    ASSERT_TRUE(::corvane::testing::waitUntil([&] { return !seen->values.empty(); }));
    const PositionChangePlan plan = await(repository->swapPlayers(true, "p2", "A", "p1"));
    // The change names both rows, a1 and a2. B is skipped because p2 is not there, and C, with
    // neither player, is not mentioned.
    EXPECT_EQ(plan.changes, (std::vector<PositionChange>{{"Tactic A", "a1", "a2", "A"}}));
    EXPECT_EQ(plan.skips, (std::vector<PositionChangeSkip>{{"Tactic B"}}));
    EXPECT_EQ(lineup("A"), (Lineup{{"sA1", "p2"}, {"sA2", "p1"}}));
    EXPECT_EQ(lineup("B"), (Lineup{{"sB1", "p1"}}));
    ASSERT_TRUE(::corvane::testing::waitUntil([&] { return seen->values.size() >= 2U; }));
    // Every list the listener received is checked, not just the last: insert reports false for a
    // player already in the set, so a half-done swap that was published would fail here.
    for (const std::vector<db::MatchAssignment>& rows : seen->values) {
        std::set<std::string> players;
        for (const db::MatchAssignment& row : rows) {
            EXPECT_TRUE(players.insert(row.playerId).second) << row.playerId << " twice";
        }
    }
    // This tactic only, with the players back: A alone is planned.
    const PositionChangePlan back = await(repository->swapPlayers(false, "p1", "A", "p2"));
    // The players are passed the other way round, and the single change restores the seeded
    // lineup.
    EXPECT_EQ(back.changes.size(), 1U);
    EXPECT_EQ(lineup("A"), (Lineup{{"sA1", "p1"}, {"sA2", "p2"}}));
}

TEST_F(MatchLineupTest, AReadOnlyWorkspaceRefusesEveryLineupWrite) {
    addAssignment("a1", "A", "sA1", "p1");
    addAssignment("a2", "A", "sA2", "p2");
    // Set after the seeding and before the snapshot. Every call below would be valid in a writable
    // workspace, since sA3 is free and p1 and p2 both stand in A, so the refusals can only come
    // from the role.
    setRole("viewer");
    const StoredMatchData before = stored();
    EXPECT_EQ(failureCode(repository->assignPlayer("p3", slot("sA3"))), "workspace_read_only");
    EXPECT_EQ(failureCode(repository->movePlayerToSlot("p1", slot("sA3"))), "workspace_read_only");
    EXPECT_EQ(failureCode(repository->clearAssignment("a1")), "workspace_read_only");
    EXPECT_EQ(failureCode(repository->substitutePlayer(true, "p3", "A", "p1")), "workspace_read_only");
    EXPECT_EQ(failureCode(repository->swapPlayers(true, "p2", "A", "p1")), "workspace_read_only");
    EXPECT_EQ(stored(), before);
}

}  // namespace
}  // namespace corvane::matches::testing
