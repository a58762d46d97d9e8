/*
 * Pins the pure colour rules behind team kits. The first tests take a colour as hex text, as a
 * 64-bit stored value and as a background for ink; the later ones read a team row into kit looks
 * and then pick the looks for a match. Colours are 32-bit with alpha in the top byte. Rows come
 * from teamRow, so a colour expected here but not set in the test is one of that helper's
 * defaults.
 */
#include "features/teams/domain/kit_palette.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "features/teams/domain/team_kit_looks.h"
#include "tests/features/teams/domain/team_rows.h"

namespace corvane::teams {
namespace {

using testing::teamRow;

TEST(KitPalette, HexTextsParseInTheirThreeLengthsOnly) {
    struct Case {
        const char* text;
        std::optional<KitArgb> color;
    };
    // Text is trimmed, may start with one '#', and then needs exactly 3, 6 or 8 hex digits. Three
    // digits are doubled, so abc becomes AABBCC; three and six get alpha FF; eight carry their own
    // alpha first.
    const Case cases[] = {
        {"#0A66D8", 0xFF0A66D8},    {"0a66d8", 0xFF0A66D8},
        {"  #fff ", 0xFFFFFFFF},    {"abc", 0xFFAABBCC},
        {"80FF0000", 0x80FF0000},   {"#00FFFFFF", 0x00FFFFFF},  // a leading 00 is a fully transparent colour
        {"ffff", std::nullopt},     {"#12345", std::nullopt},
        {"##123456", std::nullopt}, {"12345g", std::nullopt},
        {"+12345", std::nullopt},   {"", std::nullopt},
        {"#", std::nullopt},        {"1234567", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KitPalette::tryParseHex(c.text), c.color);
    }
}

TEST(KitPalette, HexRgbDropsAlphaAndPadsWithZeros) {
    EXPECT_EQ(KitPalette::hexRgb(0xFF00A0B0), "00A0B0");
    EXPECT_EQ(KitPalette::hexRgb(0x12000001), "000001");
    EXPECT_EQ(KitPalette::hexRgb(0xFFFFFFFF), "FFFFFF");
    // The round trip holds for an opaque colour, since parsing six digits puts back the FF that
    // hexRgb dropped.
    EXPECT_EQ(KitPalette::tryParseHex(KitPalette::hexRgb(0xFF0A66D8)), 0xFF0A66D8u);
}

TEST(KitPalette, StoredValuesInkAndMembership) {
    // Reading keeps the low 32 bits, so a negative value wraps: -16119080 + 4294967296 =
    // 4278848216, which is FF0A0AD8.
    EXPECT_EQ(KitPalette::fromStored(0xFF0A66D8LL), 0xFF0A66D8u);
    // A value written by another client as a signed 32-bit integer keeps its channels.
    EXPECT_EQ(KitPalette::fromStored(-16119080LL), 0xFF0A0AD8u);
    EXPECT_EQ(KitPalette::toStored(0xFFFFFFFF), 4294967295LL);
    EXPECT_EQ(KitPalette::inkOn(0xFFFFFFFF), 0xFF111111u);
    EXPECT_EQ(KitPalette::inkOn(0xFF0A66D8), 0xFFFFFFFFu);
    EXPECT_TRUE(KitPalette::contains({0xFF000000, 0xFF0A66D8}, 0xFF0A66D8));
    // Alpha takes part in the match: transparent black is not opaque black.
    EXPECT_FALSE(KitPalette::contains({0xFF000000}, 0x00000000));
}

TEST(KitLookOfTeam, ReadsEachKitsFiveColumns) {
    db::Team team = teamRow("t1", "Rovers");
    team.kitStyle = "stripes";
    team.kitNumberColor = 0xFF123456;
    team.oppositionKitStyle = "HOOPS";  // another case reads as plain
    team.oppositionKitOutsideNumberColor = 0xFF00FF00;
    team.gkKitStyle = "sash";
    team.gkKitSecondaryColor = 0xFF000000;

    // The looks list style, main colour, second colour, number colour and outside number colour;
    // the last two read 0 when the row leaves them unset.
    EXPECT_EQ(mainKitOf(team), (KitLook{KitStyle::stripes, 0xFF0A66D8, 0xFFFFFFFF, 0xFF123456, 0}));
    EXPECT_EQ(oppositionKitOf(team), (KitLook{KitStyle::plain, 0xFFE10600, 0xFFFFFFFF, 0, 0xFF00FF00}));
    EXPECT_EQ(goalkeeperKitOf(team), (KitLook{KitStyle::sash, 0xFFF5C400, 0xFF000000, 0, 0}));
}

TEST(TeamKitLooks, BuiltInTeamAndMatchKits) {
    const TeamKitLooks builtIn = TeamKitLooks::of(nullptr);
    EXPECT_EQ(builtIn.main, (KitLook{KitStyle::plain, 0xFF2563EB, 0xFFF5F5F5, 0, 0}));
    EXPECT_EQ(builtIn.goalkeeper, (KitLook{KitStyle::plain, 0xFFFACC15, 0xFFF5F5F5, 0, 0}));
    EXPECT_EQ(builtIn.opposition, (KitLook{KitStyle::plain, 0xFFDC2626, 0xFFF5F5F5, 0, 0}));
    EXPECT_EQ(builtIn.oppositionGoalkeeper, std::nullopt);

    db::Team own = teamRow("t1", "Rovers", "club");
    own.oppositionKitColor = 0xFF333333;
    db::Team opponent = teamRow("t2", "United");  // the same main colour as the own team
    opponent.gkKitColor = 0xFF00FF00;

    // Without an opponent row, the own team's opposition columns dress the other side, which then
    // has no goalkeeper kit.
    const TeamKitLooks alone = TeamKitLooks::forMatch(nullptr, &own);
    EXPECT_EQ(alone.main, mainKitOf(own));
    EXPECT_EQ(alone.opposition.primary, 0xFF333333u);
    EXPECT_EQ(alone.oppositionGoalkeeper, std::nullopt);

    // With both rows, each side wears its own main kit even though the two are the same blue here;
    // a clash does not bring in the alternative.
    const TeamKitLooks match = TeamKitLooks::forMatch(&opponent, &own);
    EXPECT_EQ(match.main, mainKitOf(own));
    EXPECT_EQ(match.goalkeeper, goalkeeperKitOf(own));
    EXPECT_EQ(match.opposition, mainKitOf(opponent));
    EXPECT_EQ(match.oppositionGoalkeeper, goalkeeperKitOf(opponent));

    const TeamKitLooks noOwn = TeamKitLooks::forMatch(&opponent, nullptr);
    EXPECT_EQ(noOwn.main, builtIn.main);
    EXPECT_EQ(noOwn.opposition, mainKitOf(opponent));

    // The set needs hash and equality to agree: the third entry is built afresh but equals match,
    // while alone differs in its opposition kits.
    const std::unordered_set<TeamKitLooks> distinct{alone, match, TeamKitLooks::forMatch(&opponent, &own)};
    EXPECT_EQ(distinct.size(), 2U);
}

}  // namespace
}  // namespace corvane::teams
