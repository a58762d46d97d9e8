/*
 * Checks the read streams of the match repository against rows put in through the fixture. Fixed
 * states are read with firstOf, which takes one value and lets the stream go. Where a later write
 * should bring a new value, the test keeps a recorder open and polls its latest value with
 * waitUntil, so it doesn't depend on how many values come in between.
 */
#include <gtest/gtest.h>

#include "tests/features/matches/data/match_fixture.h"

namespace corvane::matches::testing {
namespace {

using namespace std::chrono_literals;
using ::corvane::testing::record;
using ::corvane::testing::waitUntil;

// Returns a copy of the first value and turns a stream error or a timeout into an exception. It
// throws because gtest's ASSERT macros can't be used in a function that returns a value.
template <typename T>
T firstOf(const Stream<T>& stream) {
    auto recorded = record(stream);
    if (!waitUntil([&] { return !recorded->values.empty() || !recorded->errors.empty(); })) {
        throw std::runtime_error("no value");
    }
    if (!recorded->errors.empty()) {
        throw std::runtime_error(recorded->errors.front());
    }
    return recorded->values.front();
}

std::vector<std::string> idsOf(const std::vector<db::Matche>& rows) {
    std::vector<std::string> ids;
    for (const db::Matche& row : rows) {
        ids.push_back(row.id);
    }
    return ids;
}

TEST_F(MatchRepositoryTest, TheLibraryListsLiveMatchesOfTheWorkspaceNewestFirst) {
    addMatch("old", {.updatedAt = kStart});
    addMatch("new", {.updatedAt = kStart + 2h});
    addMatch("mid", {.updatedAt = kStart + 1h});
    // The deleted row and the one from the other workspace carry the latest times, so either would
    // head the list if its filter failed.
    addMatch("gone", {.updatedAt = kStart + 3h, .deletedAt = std::optional(kStart)});
    addMatch("elsewhere", {.workspaceId = std::string("w2"), .updatedAt = kStart + 4h});
    auto library = record(repository->watchLibrary());
    ASSERT_TRUE(waitUntil([&] { return !library->values.empty(); }));
    EXPECT_EQ(idsOf(library->values.back()), (std::vector<std::string>{"new", "mid", "old"}));

    // The update stamps the row with the moved clock, five hours after kStart, which puts it ahead
    // of "new" at two hours.
    clock->advance(5h);
    await(repository->updateStatus("old", "upcoming"));
    ASSERT_TRUE(waitUntil([&] { return idsOf(library->values.back()).front() == "old"; }));

    // Without a workspace the streams still deliver a value, an empty one, instead of staying
    // silent.
    const auto none = repositoryFor(std::nullopt);
    EXPECT_TRUE(firstOf(none->watchLibrary()).empty());
    EXPECT_TRUE(firstOf(none->watchLibraryCounts()).empty());
}

TEST_F(MatchRepositoryTest, PrepCountsComeFromOneQueryOverThreeTables) {
    addMatch("m1");
    addMatch("m2");
    addMatch("gone", {.deletedAt = std::optional(kStart)});
    addTactic("t1", "m1", "A");
    addTactic("t2", "m1", "B");
    addTactic("dead", "m1", "C", 2, true);
    addSlot("s1", "t1");
    addSlot("s2", "t1");
    addSlot("sd", "dead");
    addAssignment("a1", "t1", "s1", "p1");
    addAssignment("a2", "t1", "s2", "p2");
    addAssignment("ad", "dead", "sd", "p1");  // a deleted tactic counts in neither number
    auto counts = record(repository->watchLibraryCounts());
    ASSERT_TRUE(waitUntil([&] { return !counts->values.empty(); }));
    // The first number counts live tactics, the second those with at least one assignment. For m1,
    // t1 and t2 give 2, and both assignments sit in t1, so they give 1.
    EXPECT_EQ(counts->values.back(), (MatchPrepCountMap{{"m1", {2, 1}}, {"m2", {0, 0}}}));

    // Every one of the three tables re-runs it.
    await(repository->assignPlayer("p3", slot("s1")));
    // A first assignment in t2 raises the second number to 2, while the extra one in t1 left it at
    // 1.
    addSlot("s3", "t2");
    await(repository->assignPlayer("p3", slot("s3")));
    ASSERT_TRUE(waitUntil([&] { return counts->values.back().at("m1") == MatchPrepCounts{2, 2}; }));
    await(repository->deleteTactic("t2"));
    ASSERT_TRUE(waitUntil([&] { return counts->values.back().at("m1") == MatchPrepCounts{1, 1}; }));
    await(repository->deleteMatch("m2"));
    ASSERT_TRUE(waitUntil([&] { return !counts->values.back().contains("m2"); }));
}

TEST_F(MatchRepositoryTest, ByIdAndPresenceTellDeletedFromMissing) {
    addMatch("live");
    addMatch("gone", {.deletedAt = std::optional(kStart)});
    addMatch("shared", {.workspaceId = std::string("w2")});
    EXPECT_EQ(firstOf(repository->watchById("live")), match("live"));
    EXPECT_EQ(firstOf(repository->watchById("shared")), match("shared"));  // not limited to the workspace
    // Deleted and missing look the same through watchById, and watchPresence is what separates
    // them.
    EXPECT_EQ(firstOf(repository->watchById("gone")), std::nullopt);
    EXPECT_EQ(firstOf(repository->watchById("nope")), std::nullopt);
    EXPECT_EQ(firstOf(repository->watchPresence("live")), MatchPresence::present);
    EXPECT_EQ(firstOf(repository->watchPresence("gone")), MatchPresence::deleted);
    EXPECT_EQ(firstOf(repository->watchPresence("nope")), MatchPresence::missing);
}

TEST_F(MatchRepositoryTest, TacticSlotsAndAssignmentStreamsKeepTheirOrder) {
    addMatch("m1");
    // Inserted out of order and with a gap at 2, where the deleted tactic sits, so neither
    // insertion order nor a missing filter can give the expected list.
    addTactic("t3", "m1", "Third", 3);
    addTactic("t0", "m1", "First", 0);
    addTactic("t1", "m1", "Second", 1);
    addTactic("dead", "m1", "Dead", 2, true);
    addTactic("other", "m2", "Other", 0);
    std::vector<std::string> order;
    for (const db::MatchTactic& tactic : firstOf(repository->watchTactics("m1"))) {
        order.push_back(tactic.id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"t0", "t1", "t3"}));

    addSlot("late", "t0", 5);
    addSlot("early", "t0", 1);
    const std::vector<db::MatchSlot> slots = firstOf(repository->watchSlots("t0"));
    ASSERT_EQ(slots.size(), 2U);
    EXPECT_EQ(slots[0].id, "early");

    addSlot("s1", "t1");
    addSlot("sd", "dead");
    addSlot("so", "other");
    addAssignment("a0", "t0", "early", "p1");
    addAssignment("a1", "t1", "s1", "p2");
    addAssignment("ad", "dead", "sd", "p3");
    addAssignment("ao", "other", "so", "p4");
    EXPECT_EQ(firstOf(repository->watchAssignments("t0")).size(), 1U);
    // A set, because the order of these rows is not part of what is checked.
    std::set<std::string> wide;
    for (const db::MatchAssignment& row : firstOf(repository->watchAssignmentsForMatch("m1"))) {
        wide.insert(row.id);
    }
    // The deleted tactic's assignment and the other match's are left out, though all four rows are
    // stored.
    EXPECT_EQ(wide, (std::set<std::string>{"a0", "a1"}));
    EXPECT_TRUE(firstOf(repository->watchAssignmentsForMatch("nope")).empty());
}

}  // namespace
}  // namespace corvane::matches::testing
