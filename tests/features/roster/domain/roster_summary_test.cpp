/*
 * Checks the counts shown for a squad: a total, one entry per line and one per position. The codes
 * are given as plain strings, and each summary is built in a single call. Football has its own
 * entry point, fromCodes, and forSport must give the same result for it. Other sports are counted
 * by their own groups, where an unknown code may belong to none.
 */
#include "features/roster/domain/roster_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::roster {
namespace {

TEST(RosterSummaryTest, FootballCountsLinesAndPositions) {
    // All seven codes land on a line: GK and gk make 2, lwb 1, cm 1, and ST, the blank and ZZ make
    // 3 forwards. LWB counts as a defender although its position entry has no catalog label.
    const RosterSummary summary = RosterSummary::fromCodes({"ST", "GK", "gk", " ", "ZZ", "lwb", "cm"});
    EXPECT_EQ(summary.total, 7);
    EXPECT_EQ(summary.lines, (std::vector<PositionCount>{{"GK", "Goalkeepers", 2},
                                                         {"DF", "Defenders", 1},
                                                         {"MF", "Midfielders", 1},
                                                         {"FW", "Forwards", 3}}));
    // Catalog positions in catalog order, then the rest as first met, labelled by themselves.
    EXPECT_EQ(summary.positions, (std::vector<PositionCount>{{"GK", "Goalkeeper", 2},
                                                             {"CM", "Central midfielder", 1},
                                                             {"ST", "Striker", 1},
                                                             {"?", "?", 1},
                                                             {"ZZ", "ZZ", 1},
                                                             {"LWB", "LWB", 1}}));

    // An empty squad still lists its four lines with zero, but no positions.
    const RosterSummary nobody = RosterSummary::fromCodes({});
    EXPECT_EQ(nobody.total, 0);
    ASSERT_EQ(nobody.lines.size(), 4U);
    for (const PositionCount& line : nobody.lines) {
        EXPECT_EQ(line.count, 0);
    }
    EXPECT_TRUE(nobody.positions.empty());
    EXPECT_EQ(RosterSummary::forSport("football", {"GK"}), RosterSummary::fromCodes({"GK"}));
}

TEST(RosterSummaryTest, OtherSportsCountTheirCompositionsGroups) {
    const RosterSummary basketball = RosterSummary::forSport("basketball", {"ZZ", "PG", "c"});
    EXPECT_EQ(basketball.total, 3);
    // The lines add up to 2 of 3 players, since ZZ has no group here; it still appears among the
    // positions.
    EXPECT_EQ(basketball.lines,
              (std::vector<PositionCount>{{"G", "Guards", 1}, {"F", "Forwards", 0}, {"C", "Centres", 1}}));
    EXPECT_EQ(basketball.positions,
              (std::vector<PositionCount>{{"PG", "Point guard", 1}, {"C", "Center", 1}, {"ZZ", "ZZ", 1}}));

    // An alias counts as its canonical position; a blank code for the total alone.
    const RosterSummary rugby = RosterSummary::forSport("rugby", {"lock", "L4", "", "FB"});
    EXPECT_EQ(rugby.total, 4);
    // Lines keep the sport's order whatever the input order, so they can be checked by index:
    // "lock" and L4 make the 2 at index 1.
    EXPECT_EQ(rugby.lines[1], (PositionCount{"SR", "Second row", 2}));
    EXPECT_EQ(rugby.lines[4], (PositionCount{"BK", "Backs", 1}));
    EXPECT_EQ(rugby.positions, (std::vector<PositionCount>{
                                   {"L4", "Lock / Second row", 2}, {"FB", "Fullback", 1}, {"?", "?", 1}}));
}

}  // namespace
}  // namespace corvane::roster
