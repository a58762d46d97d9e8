/*
 * Exercises the value type that narrows a roster to one line or one position. The toggling calls
 * return a new filter and leave the receiver as it was, so the first test can keep comparing
 * against its starting values. The second test runs matches over several sports, whose groupings
 * decide what a player's code counts as. The last one checks that equality and hash agree, which a
 * hash set relies on.
 */
#include "features/roster/domain/roster_position_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace corvane::roster {
namespace {

TEST(RosterPositionFilterTest, TogglingChoosesOneLineOrOnePosition) {
    const RosterPositionFilter none;
    EXPECT_EQ(none, RosterPositionFilter::empty());
    EXPECT_TRUE(none.isEmpty());

    // The id is trimmed and put in capitals on the way in, so " df ", "df" and "DF" toggle the
    // same line. Toggling the chosen line again clears the filter, while another line takes its
    // place.
    const RosterPositionFilter defence = none.togglingLine(" df ");
    EXPECT_EQ(defence.lineId(), "DF");
    EXPECT_EQ(defence.positionCode(), std::nullopt);
    EXPECT_TRUE(defence.isLineSelected("DF"));
    EXPECT_EQ(defence.togglingLine("DF"), none);
    EXPECT_EQ(defence.togglingLine("df"), none);
    EXPECT_EQ(defence.togglingLine("MF"), RosterPositionFilter::line("MF"));

    // Line and position exclude each other: choosing LW drops DF, and toggling DF afterwards drops
    // LW.
    const RosterPositionFilter winger = defence.togglingPosition("lw");
    EXPECT_EQ(winger, RosterPositionFilter::position("LW"));
    EXPECT_EQ(winger.lineId(), std::nullopt);
    EXPECT_FALSE(winger.isLineSelected("DF"));
    EXPECT_TRUE(winger.isPositionSelected(" LW"));
    EXPECT_EQ(winger.togglingPosition("LW"), none);
    EXPECT_EQ(winger.togglingLine("DF"), defence);
}

TEST(RosterPositionFilterTest, PlayersMatchByTheSportsGrouping) {
    struct Case {
        const char* name;
        RosterPositionFilter filter;
        const char* code;
        const char* sport;
        bool matches;
    };
    // Aliases are resolved on both sides before comparing, so a filter made from LK accepts L4 and
    // a filter for L4 accepts "lock". Football puts blank and unknown codes in attack, whereas
    // basketball leaves ZZ outside its groups, so no line there matches it.
    const std::vector<Case> cases = {
        {"empty, any code", {}, "", "football", true},
        {"football lwb on its line", RosterPositionFilter::line("DF"), "lwb", "football", true},
        {"football lwb on its position", RosterPositionFilter::position("LWB"), " lwb ", "football", true},
        {"football blank code in attack", RosterPositionFilter::line("FW"), "  ", "football", true},
        {"football unknown code in attack", RosterPositionFilter::line("FW"), "ZZ", "football", true},
        {"football other line", RosterPositionFilter::line("MF"), "GK", "football", false},
        {"rugby alias on its canonical position", RosterPositionFilter::position("L4"), "lock", "rugby",
         true},
        {"rugby alias counts for its group", RosterPositionFilter::line("SR"), "LK", "rugby", true},
        {"rugby canonical against an alias filter", RosterPositionFilter::position("LK"), "L4", "rugby",
         true},
        {"futsal alias of another position", RosterPositionFilter::position("LW"), "ST", "futsal", false},
        {"basketball code of no group", RosterPositionFilter::line("G"), "ZZ", "basketball", false},
        {"basketball guard", RosterPositionFilter::line("G"), "sg", "basketball", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filter.matches(c.code, c.sport), c.matches);
    }
    // The same grouping asked directly: football falls back to FW where basketball answers with
    // nothing.
    EXPECT_EQ(RosterPositionFilter::groupIdFor("ZZ", "basketball"), std::nullopt);
    EXPECT_EQ(RosterPositionFilter::groupIdFor("ZZ", "football"), "FW");
    EXPECT_EQ(RosterPositionFilter::groupIdFor("pivot", "handball"), "PV");
}

TEST(RosterPositionFilterTest, EqualFiltersHashAlikeAndALineDiffersFromAPosition) {
    EXPECT_EQ(RosterPositionFilter::line("gk").hash(), RosterPositionFilter::line(" GK").hash());
    EXPECT_NE(RosterPositionFilter::line("GK"), RosterPositionFilter::position("GK"));
    // Five entries collapse to three: the empty filter twice, line GK twice in different case, and
    // position GK once.
    const std::unordered_set<RosterPositionFilter> filters = {
        RosterPositionFilter(), RosterPositionFilter::line("GK"), RosterPositionFilter::position("GK"),
        RosterPositionFilter::line("gk"), RosterPositionFilter::empty()};
    EXPECT_EQ(filters.size(), 3U);
    EXPECT_EQ(filters.count(RosterPositionFilter::position(" gk ")), 1U);
}

}  // namespace
}  // namespace corvane::roster
