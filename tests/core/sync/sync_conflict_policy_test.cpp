/*
 * Checks the pure functions of the conflict policy with tables of cases: which side wins when a
 * local root and its cloud row meet, and how the copy that keeps the losing local version is
 * named. No database or engine is involved, and each row's name is traced so that a failure tells
 * which case broke.
 */
#include "core/sync/sync_conflict_policy.h"

#include <gtest/gtest.h>

#include "tests/support/test_values.h"

namespace corvane {
namespace {

using Action = SyncConflictAction;
using testing::at;

TEST(SyncConflictPolicyTest, DecideTakesTheFirstRuleThatApplies) {
    const Timestamp older = at(1'000'000);
    const Timestamp newer = at(2'000'000);
    const struct {
        const char* name;
        // The values stand for local dirty, local deleted, local time, cloud deleted, cloud time
        // and table. In the first case the local root is dirty and later, 2,000,000 against
        // 1,000,000, yet the cloud's deletion wins because that rule comes first.
        SyncConflictFacts facts;
        Action action;
    } cases[] = {
        {"cloud deletion beats a dirty deleted root",
         {true, true, newer, true, older, "tactics"},
         Action::applyRemote},
        {"local deletion is kept", {true, true, older, false, newer, "tactics"}, Action::keepLocal},
        {"clean root takes the cloud", {false, false, newer, false, older, "tactics"}, Action::applyRemote},
        {"no local root", {true, false, std::nullopt, false, older, "teams"}, Action::applyRemote},
        {"equal times keep local", {true, false, newer, false, newer, "tactics"}, Action::keepLocal},
        {"newer local keeps local", {true, false, newer, false, older, "teams"}, Action::keepLocal},
        {"newer cloud forks a tactic",
         {true, false, older, false, newer, "tactics"},
         Action::forkLocalThenApplyRemote},
        {"and a match tactic",
         {true, false, older, false, newer, "match_tactics"},
         Action::forkLocalThenApplyRemote},
        {"but not a team", {true, false, older, false, newer, "teams"}, Action::applyRemote},
        {"a player", {true, false, older, false, newer, "players"}, Action::applyRemote},
        {"a field view", {true, false, older, false, newer, "field_views"}, Action::applyRemote},
        {"or a match", {true, false, older, false, newer, "matches"}, Action::applyRemote},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SyncConflictPolicy::decide(c.facts), c.action);
    }
}

// Only the last suffix counts, and one without a number stands for 1, so the next is 2. The
// 20-digit case exceeds 64 bits and must still carry over to a 21-digit number.
TEST(SyncConflictPolicyTest, CopyNamesCountUpOnlyFromACopyName) {
    const struct {
        const char* name;
        const char* copy;
    } cases[] = {
        {"Press", "Press (this device)"},
        {"Press (this device)", "Press (this device 2)"},
        {"Press (this device 2)", "Press (this device 3)"},
        {"Press (this device 9)", "Press (this device 10)"},
        {"Press (this device 99999999999999999999)", "Press (this device 100000000000000000000)"},
        {"A (this device 2) (this device 3)", "A (this device 2) (this device 4)"},
        {"", " (this device)"},
        {"x", "x (this device)"},
        {"Press (this device x)", "Press (this device x) (this device)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SyncConflictPolicy::copyName(c.name), c.copy);
        // Each result must be recognised as a copy name, or copying it again would stack a second
        // suffix instead of counting up.
        EXPECT_TRUE(SyncConflictPolicy::isCopyName(SyncConflictPolicy::copyName(c.name)));
    }
}

// The case of the letters matters, and a space after "device" must be followed by digits.
TEST(SyncConflictPolicyTest, IsCopyNameNeedsTheExactSuffix) {
    EXPECT_TRUE(SyncConflictPolicy::isCopyName("Press (this device 12)"));
    EXPECT_TRUE(SyncConflictPolicy::isCopyName("Press (this device)"));
    EXPECT_FALSE(SyncConflictPolicy::isCopyName("Press (this device x)"));
    EXPECT_FALSE(SyncConflictPolicy::isCopyName("Press (This device)"));
    EXPECT_FALSE(SyncConflictPolicy::isCopyName("Press (this device )"));
    EXPECT_FALSE(SyncConflictPolicy::isCopyName("Press"));
}

}  // namespace
}  // namespace corvane
