/*
 * Pins down the line-up data of five sports and the lookups over it. Each sport's composition
 * comes from the registry and is compared with literal tables of positions, groups and formations.
 * After that the tests follow a user-supplied code or formation id through trimming, upper-casing,
 * aliases and defaults. The football and rugby helpers are tested last, since their rules for case
 * and spaces differ from each other.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/sports/football_positions.h"
#include "core/sports/rugby_positions.h"
#include "core/sports/sport_registry.h"

namespace corvane::sports {
namespace {

using geometry::Point2;

const CompositionSpec& compositionOf(const char* id) {
    return SportRegistry::require(id).composition();
}

// Keeps the order of the positions, so comparing the result checks the order as well as the
// content.
std::vector<std::string> codesOf(const std::vector<SportPosition>& positions) {
    std::vector<std::string> codes;
    for (const SportPosition& position : positions) {
        codes.push_back(position.code);
    }
    return codes;
}

std::vector<std::string> formationIds(const CompositionSpec& lineup) {
    std::vector<std::string> ids;
    for (const TeamFormation& formation : lineup.formations) {
        ids.push_back(formation.id);
    }
    return ids;
}

TEST(Composition, TablesPerSport) {
    struct Row {
        const char* id;
        int players;
        std::vector<std::string> catalog;
        std::vector<std::string> groups;
        std::vector<std::string> formations;
        const char* defaultFormation;
        // Empty for a sport in which no position wears a kit of its own.
        std::optional<std::string> specialist;
        const char* defaultPosition;
        // The number of aliases, not the aliases themselves. Adding one to a sport means raising
        // its count here.
        std::size_t aliases;
    };
    const Row rows[] = {
        {"football",
         11,
         {"GK", "CB", "LB", "RB", "CDM", "CM", "CAM", "LM", "RM", "LW", "RW", "ST", "CF"},
         {"GK", "DF", "MF", "FW"},
         {"4-3-3", "4-4-2", "4-2-3-1", "4-1-4-1", "4-3-1-2", "4-5-1", "4-1-2-1-2", "4-3-2-1", "3-5-2",
          "3-4-3", "3-4-2-1", "5-3-2", "5-4-1", "5-2-1-2"},
         "4-3-3",
         "GK",
         "CM",
         0},
        {"futsal",
         5,
         {"GK", "FIX", "LW", "RW", "PIV", "UNI"},
         {"GK", "FIX", "W", "PIV", "UNI"},
         {"1-2-1", "2-2", "3-1", "4-0"},
         "1-2-1",
         "GK",
         "FIX",
         18},
        {"handball",
         7,
         {"GK", "LW", "LB", "CB", "RB", "RW", "PV"},
         {"GK", "B", "W", "PV"},
         {"5-1", "6-0", "4-2", "3-3"},
         "5-1",
         "GK",
         "LW",
         2},
        {"basketball",
         5,
         {"PG", "SG", "SF", "PF", "C"},
         {"G", "F", "C"},
         {"1-2-2", "2-3", "3-2", "1-3-1"},
         "1-2-2",
         std::nullopt,
         "PG",
         0},
        {"rugby",
         15,
         {"LH", "HO", "TH", "L4", "L5", "BL", "OP", "N8", "SH", "FH", "WL", "IC", "OC", "WR", "FB"},
         {"FR", "SR", "BR", "HB", "BK"},
         {"8-7", "3-4-1-7"},
         "8-7",
         std::nullopt,
         "LH",
         16},
    };
    for (const Row& row : rows) {
        // Adds the sport's id to each failure message, which the shared assertions would otherwise
        // lack.
        SCOPED_TRACE(row.id);
        const CompositionSpec& lineup = compositionOf(row.id);
        EXPECT_EQ(lineup.playersPerSide, row.players);
        EXPECT_EQ(codesOf(lineup.positionCatalog()), row.catalog);
        std::vector<std::string> groups;
        for (const PositionGroup& group : lineup.groups) {
            groups.push_back(group.id);
        }
        EXPECT_EQ(groups, row.groups);
        EXPECT_EQ(formationIds(lineup), row.formations);
        EXPECT_EQ(lineup.defaultFormationId, row.defaultFormation);
        EXPECT_EQ(lineup.specialistCode, row.specialist);
        // In four sports this is the first position that is not the specialist. Football differs:
        // CB follows the goalkeeper, yet the default is CM.
        EXPECT_EQ(lineup.defaultPositionCode(), row.defaultPosition);
        EXPECT_EQ(lineup.aliases.size(), row.aliases);
        for (const TeamFormation& formation : lineup.formations) {
            // Every formation fields a whole side and is named by its id.
            EXPECT_EQ(formation.slots.size(), static_cast<std::size_t>(row.players)) << formation.id;
            EXPECT_EQ(formation.name, formation.id);
            EXPECT_FALSE(formation.description.empty());
        }
        // The lookup accepts aliases too, so an alias that led a catalog code into another group
        // would fail here.
        for (const SportPositionEntry& entry : lineup.positions) {
            // Each position belongs to one of the sport's groups.
            EXPECT_EQ(lineup.groupIdFor(entry.position.code), entry.groupId) << entry.position.code;
        }
    }
}

TEST(Composition, LabelsOfPositionsAndGroups) {
    const CompositionSpec& football = compositionOf("football");
    // Indices count from zero in table order: 4 is CDM, the fifth football position. Inserting a
    // position earlier in the table shifts the indices used here.
    EXPECT_EQ(football.positions[4].position, (SportPosition{"CDM", "Defensive midfielder"}));
    EXPECT_EQ(football.positions[4].groupId, "MF");
    EXPECT_EQ(football.positions[12].groupId, "FW");
    EXPECT_EQ(football.groups[3].label, "Forwards");
    EXPECT_EQ(compositionOf("futsal").positions[5].position,
              (SportPosition{"UNI", "Universal / All-rounder"}));
    EXPECT_EQ(compositionOf("handball").positions[6].position, (SportPosition{"PV", "Pivot / Line player"}));
    EXPECT_EQ(compositionOf("basketball").groups[2].label, "Centres");
    EXPECT_EQ(compositionOf("rugby").positions[4].position, (SportPosition{"L5", "Lock / Second row"}));
    EXPECT_EQ(compositionOf("rugby").groups[3].label, "Half-backs");
}

TEST(Composition, FormationSlotSamples) {
    // One expected slot, addressed by sport, formation id and zero-based slot index. In the
    // samples x grows from left to right and y towards the attacking end: the rugby fullback
    // stands at 0.12, a football striker at 0.86.
    struct Sample {
        const char* sport;
        const char* formation;
        std::size_t slot;
        const char* label;
        // The line belongs to the slot, not to the code: LWB is midfield in 3-5-2, while
        // FootballPositions::lineFor("LWB") gives defence. The football enum is used for the other
        // sports as well.
        FootballLine line;
        Point2 point;
        // May name codes outside the sport's catalog, such as DM and LWB for football or RF and FL
        // for rugby.
        std::vector<std::string> codes;
    };
    using enum FootballLine;
    const Sample samples[] = {
        {"football", "4-3-3", 5, "CM", midfield, {0.5, 0.44}, {"CDM", "DM", "CM"}},
        {"football", "4-3-2-1", 8, "CAM", attack, {0.34, 0.7}, {"CAM", "CF", "LW"}},
        {"football", "3-5-2", 4, "LWB", midfield, {0.1, 0.52}, {"LWB", "LB", "LM"}},
        {"football", "5-2-1-2", 10, "ST", attack, {0.66, 0.86}, {"ST", "CF"}},
        {"futsal", "1-2-1", 1, "Fixo", defence, {0.5, 0.32}, {"FIX", "DEF"}},
        {"futsal", "4-0", 4, "Right", midfield, {0.82, 0.48}, {"RW", "WNG"}},
        {"handball", "6-0", 3, "Left centre", defence, {0.42, 0.3}, {"CB"}},
        {"basketball", "2-3", 4, "Right wing", attack, {0.82, 0.68}, {"PF", "SF"}},
        {"basketball", "1-3-1", 0, "Point guard", defence, {0.5, 0.24}, {"PG"}},
        {"rugby", "8-7", 14, "Fullback", defence, {0.5, 0.12}, {"FB"}},
        {"rugby", "3-4-1-7", 6, "Openside flanker", midfield, {0.7, 0.34}, {"OP", "RF", "FL"}},
    };
    for (const Sample& s : samples) {
        const TeamFormation& formation = compositionOf(s.sport).resolveFormation(s.formation);
        // An unknown id resolves to the default formation, so without this check a misspelt sample
        // would be compared with the wrong slots.
        ASSERT_EQ(formation.id, s.formation);
        const TeamFormationSlot& slot = formation.slots.at(s.slot);
        EXPECT_EQ(slot.label, s.label) << s.formation;
        EXPECT_EQ(slot.line, s.line) << s.formation;
        EXPECT_EQ(slot.point, s.point) << s.formation;
        EXPECT_EQ(slot.codes, s.codes) << s.formation;
    }
    EXPECT_EQ(compositionOf("futsal").formations[0].description,
              "Diamond — one fixo, two wingers, one pivot");
    // Index 7 is 4-3-2-1 in the formation table above.
    EXPECT_EQ(compositionOf("football").formations[7].description, "Christmas tree");
}

TEST(Composition, CanonicalCodes) {
    const CompositionSpec& futsal = compositionOf("futsal");
    // Spaces are trimmed and letters raised before the alias lookup, so alias keys have to be
    // stored in upper case.
    EXPECT_EQ(futsal.canonicalCode("  gk "), "GK");
    EXPECT_EQ(futsal.canonicalCode("fixo"), "FIX");
    EXPECT_EQ(futsal.canonicalCode("st"), "PIV");
    // Already a catalog code once upper-cased, so it comes back as itself.
    EXPECT_EQ(futsal.canonicalCode("lw"), "LW");
    EXPECT_EQ(futsal.canonicalCode("guarda-redes"), "GK");
    EXPECT_EQ(futsal.canonicalCode(""), "");
    EXPECT_EQ(futsal.canonicalCode("   "), "");
    // One step only: an alias target is not looked up again.
    CompositionSpec chained;
    chained.aliases = {{"A", "B"}, {"B", "C"}};
    EXPECT_EQ(chained.canonicalCode("a"), "B");
    // Football has no aliases, so the code is merely trimmed and upper-cased. The result need not
    // be in the catalog: DM is not.
    EXPECT_EQ(compositionOf("football").canonicalCode(" dm "), "DM");
}

TEST(Composition, ResolvesCodesAndGroups) {
    const CompositionSpec& handball = compositionOf("handball");
    EXPECT_EQ(handball.groupIdFor("pivot"), "PV");
    EXPECT_EQ(handball.groupIdFor("xx"), std::nullopt);
    EXPECT_EQ(handball.groupIdFor(""), std::nullopt);
    // A missing or blank code falls back to the sport's default position.
    EXPECT_EQ(handball.resolvePositionCode(std::nullopt), "LW");
    EXPECT_EQ(handball.resolvePositionCode(" "), "LW");
    EXPECT_EQ(handball.resolvePositionCode("piv"), "PV");
    // An unknown code is kept in its upper-case form and not replaced by the default, so a stored
    // foreign code is not lost.
    EXPECT_EQ(handball.resolvePositionCode("sweeper"), "SWEEPER");
    EXPECT_EQ(compositionOf("rugby").groupIdFor("lock"), "SR");
}

TEST(Composition, DefaultPositionSkipsTheSpecialist) {
    CompositionSpec lineup;
    lineup.specialistCode = "GK";
    lineup.positions = {{{"GK", "Goalkeeper"}, "GK"}, {{"LW", "Left wing"}, "W"}};
    EXPECT_EQ(lineup.defaultPositionCode(), "LW");
    lineup.positions = {{{"GK", "Goalkeeper"}, "GK"}};
    // With the specialist as the sole position there is nothing else to choose, so it becomes the
    // default after all.
    EXPECT_EQ(lineup.defaultPositionCode(), "GK");
    lineup.positions = {{{"GK", "Goalkeeper"}, "GK"}, {{"CM", "Central"}, "MF"}, {{"LW", "Left wing"}, "W"}};
    EXPECT_EQ(lineup.defaultPositionCode(), "CM");
}

TEST(Composition, WearsSpecialistKit) {
    const CompositionSpec& football = compositionOf("football");
    EXPECT_TRUE(football.wearsSpecialistKit("GK"));
    // Either of the two codes is enough, and both argument places are tried. The code is
    // normalised first, so "gk" counts as GK.
    EXPECT_TRUE(football.wearsSpecialistKit("ST", "gk"));
    EXPECT_TRUE(football.wearsSpecialistKit("GK", "ST"));
    EXPECT_FALSE(football.wearsSpecialistKit("ST", "CB"));
    EXPECT_FALSE(football.wearsSpecialistKit(std::nullopt, std::nullopt));
    // The alias is resolved after trimming: " goleiro " becomes GK.
    EXPECT_TRUE(compositionOf("futsal").wearsSpecialistKit("ST", " goleiro "));
    // These sports have no specialist, so the answer is false even for GK. The empty code is
    // included because it must not match the absent specialist.
    for (const char* code : {"GK", "PG", "C", ""}) {
        EXPECT_FALSE(compositionOf("basketball").wearsSpecialistKit(code, code));
        EXPECT_FALSE(compositionOf("rugby").wearsSpecialistKit(code, code));
    }
}

TEST(Composition, PickerKeepsAForeignCodeSelectable) {
    const CompositionSpec& football = compositionOf("football");
    const std::vector<SportPosition> withSweeper = football.pickerPositions("sw");
    // The 13 catalog positions plus the foreign one, which is added at the end with its upper-case
    // code doubling as its label.
    ASSERT_EQ(withSweeper.size(), 14u);
    EXPECT_EQ(withSweeper.back(), (SportPosition{"SW", "SW"}));
    // A code the catalog already holds, in whatever case, leaves the list unchanged.
    EXPECT_EQ(football.pickerPositions("cm"), football.positionCatalog());
    EXPECT_EQ(football.pickerPositions(""), football.positionCatalog());
    // Futsal's "st" canonicalises to a catalog code, so nothing is added.
    EXPECT_EQ(compositionOf("futsal").pickerPositions("st").size(), 6u);
}

TEST(Composition, ResolvesFormationsAndSlots) {
    const CompositionSpec& football = compositionOf("football");
    // Resolving trims the id and falls back to the default for anything unknown, so it always has
    // a formation to return here.
    EXPECT_EQ(football.resolveFormation(" 4-4-2 ").id, "4-4-2");
    EXPECT_EQ(football.resolveFormation("4-4-2x").id, "4-3-3");
    EXPECT_EQ(football.resolveFormation(std::nullopt).id, "4-3-3");
    EXPECT_EQ(football.resolveFormation("").id, "4-3-3");
    EXPECT_TRUE(football.isKnownFormation("4-4-2"));
    // This check is exact: the padded id that resolveFormation accepted above is not known here.
    EXPECT_FALSE(football.isKnownFormation(" 4-4-2 "));
    EXPECT_FALSE(football.isKnownFormation("8-7"));

    // The requested count is held between 1 and the size of the formation: 0 and -5 give one slot,
    // 4 gives four, 20 gives eleven. Slots are taken from the front, so the goalkeeper must stay
    // first in the table.
    const auto goalkeeperOnly = football.slotsFor("4-3-3", 0);
    ASSERT_EQ(goalkeeperOnly.size(), 1u);
    EXPECT_EQ(goalkeeperOnly[0].label, "GK");
    EXPECT_EQ(football.slotsFor("4-3-3", -5).size(), 1u);
    EXPECT_EQ(football.slotsFor("4-3-3", 4).size(), 4u);
    EXPECT_EQ(football.slotsFor("4-3-3", 20).size(), 11u);
    // Both fallbacks together: the unknown id becomes 8-7 and 100 is cut to its 15 slots.
    EXPECT_EQ(compositionOf("rugby").slotsFor("unknown", 100).size(), 15u);
}

TEST(FootballPositions, LinesAndLabels) {
    using enum FootballLine;
    // The lookup ignores case but does not trim, so "gk" is the goalkeeper while " GK" is not.
    // Whatever is not recognised, including SW and the empty string, ends up in attack.
    const std::pair<const char*, FootballLine> lines[] = {
        {"GK", goalkeeper}, {"gk", goalkeeper}, {"CB", defence},   {"rwb", defence}, {"LWB", defence},
        {"dm", midfield},   {"AM", midfield},   {"CDM", midfield}, {"SW", attack},   {"ST", attack},
        {"", attack},       {" GK", attack},    {"CF", attack}};
    for (const auto& [code, line] : lines) {
        EXPECT_EQ(FootballPositions::lineFor(code), line) << code;
    }
    // Unlike the line, the label needs an exact match, and a code without one is returned as it
    // was given.
    EXPECT_EQ(FootballPositions::labelFor("cm"), "cm");
    EXPECT_EQ(FootballPositions::labelFor("CM"), "Central midfielder");
    EXPECT_EQ(FootballPositions::labelFor(" CM"), " CM");
    EXPECT_EQ(FootballPositions::labelFor("CF"), "Centre forward");
    EXPECT_EQ(FootballPositions::catalog().size(), 13u);
    // The group ids match those in football's composition, so both ways of grouping a position
    // must be changed together.
    EXPECT_EQ(FootballPositions::lineGroupId(goalkeeper), "GK");
    EXPECT_EQ(FootballPositions::lineGroupId(defence), "DF");
    EXPECT_EQ(FootballPositions::lineGroupId(midfield), "MF");
    EXPECT_EQ(FootballPositions::lineGroupId(attack), "FW");
}

TEST(RugbyPositions, ShirtNumbersThroughTheAliases) {
    // Names shared by two shirts take the lower number: prop is 1, lock 4, flanker 6, wing 11 and
    // centre 12. For these codes the number is also the place in rugby's catalog counted from one:
    // IC is twelfth and wears 12.
    const std::map<std::string, std::optional<std::string>> numbers = {
        {"prop", "1"}, {"lock", "4"},        {"centre", "12"},   {" hooker ", "2"}, {"flanker", "6"},
        {"RF", "7"},   {"n8", "8"},          {"FH", "10"},       {"wing", "11"},    {"WR", "14"},
        {"fb", "15"},  {"xx", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [code, number] : numbers) {
        // Unknown and empty codes give nullopt, not an empty string.
        EXPECT_EQ(RugbyPositions::shirtNumber(code), number) << code;
    }
    EXPECT_EQ(RugbyPositions::canonicalCode(" lo "), "L4");
    EXPECT_EQ(RugbyPositions::canonicalCode("center"), "IC");
    // OC is a code of its own, so it is not drawn to IC as the plain name for a centre is.
    EXPECT_EQ(RugbyPositions::canonicalCode("oc"), "OC");
}

}  // namespace
}  // namespace corvane::sports
