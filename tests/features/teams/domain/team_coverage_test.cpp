/*
 * Measures squads against what a sport asks for: players per line, needs still open, profile
 * completeness, and which player stands in which formation slot. The last test carries the slots
 * on into the small pitch preview. Most cases go from position codes through squadOf to player
 * rows and through rosterOf to a roster of pointers, which TeamLibrary then judges. The rows must
 * outlive the roster, so tests that look at placed players keep the vector in a local variable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sports/sport_registry.h"
#include "features/teams/domain/team_library.h"
#include "features/teams/domain/team_preview_plan.h"
#include "tests/features/teams/domain/team_rows.h"

namespace corvane::teams {
namespace {

using sports::FootballLine;
using testing::playerRow;
using testing::rosterOf;
using testing::squadOf;

// Keeps the order in which gapsFor reports the needs, so the expected lists below check that order
// too.
std::vector<std::string> gapIds(const std::vector<db::Player>& players,
                                const std::string& sport = "football") {
    std::vector<std::string> ids;
    for (const TeamCoverageNeed& need : TeamLibrary::gapsFor(rosterOf(players), sport)) {
        ids.push_back(need.id);
    }
    return ids;
}

// One count per row, in row order; for football that is goalkeeper, defence, midfield, attack.
std::vector<std::int64_t> lineCounts(const std::vector<db::Player>& players, const std::string& sport) {
    std::vector<std::int64_t> counts;
    for (const TeamLineCoverage& line : TeamLibrary::linesFor(rosterOf(players), sport)) {
        counts.push_back(line.count);
    }
    return counts;
}

// Just enough goalkeepers: taking one away opens a gap. The mix of codes is wanted, as LWB has to
// satisfy the left-back need and LM and RM the two wings.
const std::vector<std::string> kFullFootballSquad = {"GK",  "GK", "LWB", "CB", "CB", "RB", "CM",
                                                     "CDM", "DM", "CAM", "LM", "ST", "ST", "RM"};

TEST(TeamCoverage, FootballNeedsAreJudgedByCodeOrLine) {
    EXPECT_TRUE(gapIds(squadOf(kFullFootballSquad)).empty());

    std::vector<std::string> oneKeeper = kFullFootballSquad;
    // The first entry is a GK, so one keeper is left, which is below that need's minimum.
    oneKeeper.erase(oneKeeper.begin());
    EXPECT_EQ(gapIds(squadOf(oneKeeper)), std::vector<std::string>{"gk"});

    // LM and RM fill the wings and count in midfield; DM and AM count for the midfield need; a blank
    // code is a forward in the rows but meets no need.
    const std::vector<db::Player> flexible = squadOf({"LM", "RM", "DM", "AM", " "});
    EXPECT_EQ(gapIds(flexible), (std::vector<std::string>{"gk", "lb", "cb", "rb", "st"}));
    EXPECT_EQ(lineCounts(flexible, "football"), (std::vector<std::int64_t>{0, 0, 4, 1}));
}

TEST(TeamCoverage, FootballRowsHaveFixedTargetsAndClampedProgress) {
    const std::vector<TeamLineCoverage> lines =
        TeamLibrary::linesFor(rosterOf(squadOf({"GK", "GK", "GK", "GK", "cb"})), "football");
    // An assertion that stops the test, because the lines below index the rows.
    ASSERT_EQ(lines.size(), 4U);
    // A row holds line, label, count and target. The count is not capped: four keepers against a
    // target of three stay 4, and only the progress is limited.
    EXPECT_EQ(lines[0], (TeamLineCoverage{FootballLine::goalkeeper, "GK", 4, 3}));
    EXPECT_EQ(lines[1], (TeamLineCoverage{FootballLine::defence, "DEF", 1, 8}));
    EXPECT_EQ(lines[2], (TeamLineCoverage{FootballLine::midfield, "MID", 0, 8}));
    EXPECT_EQ(lines[3], (TeamLineCoverage{FootballLine::attack, "FWD", 0, 5}));
    EXPECT_DOUBLE_EQ(lines[0].progress(), 1.0);
    // One defender of eight is 1/8 = 0.125; the lower-case code cb was counted.
    EXPECT_DOUBLE_EQ(lines[1].progress(), 0.125);
    // A target of 0 gives no progress instead of a division by zero.
    EXPECT_DOUBLE_EQ((TeamLineCoverage{FootballLine::attack, "X", 3, 0}).progress(), 0.0);
}

TEST(TeamCoverage, OtherSportsTakeTheirCompositions) {
    struct Case {
        const char* sport;
        std::vector<std::string> labels;
        std::vector<std::int64_t> targets;
        std::size_t needs;
    };
    // In each of these sports the needs are as many as the targets add up to, one need with
    // minimum 1 per place: futsal has 1 + 1 + 2 + 1 + 1 = 6. Volleyball shows the difference from
    // football proper, whose targets are 3, 8, 8 and 5.
    const Case cases[] = {
        {"futsal", {"GK", "FIX", "W", "PIV", "UNI"}, {1, 1, 2, 1, 1}, 6},
        {"handball", {"GK", "B", "W", "PV"}, {1, 3, 2, 1}, 7},
        {"basketball", {"G", "F", "C"}, {2, 2, 1}, 5},
        {"rugby", {"FR", "SR", "BR", "HB", "BK"}, {3, 2, 3, 2, 5}, 15},
        // A sport of no profile: football's composition, not football's tables.
        {"volleyball", {"GK", "DF", "MF", "FW"}, {1, 3, 5, 4}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sport);
        // An empty roster makes the counts 0 and leaves the needs open, so the full tables of the
        // sport can be read from the results.
        const std::vector<TeamLineCoverage> lines = TeamLibrary::linesFor({}, c.sport);
        std::vector<std::string> labels;
        std::vector<std::int64_t> targets;
        for (const TeamLineCoverage& line : lines) {
            labels.push_back(line.label);
            targets.push_back(line.target);
            EXPECT_EQ(line.count, 0);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(targets, c.targets);
        const std::vector<TeamCoverageNeed> gaps = TeamLibrary::gapsFor({}, c.sport);
        EXPECT_EQ(gaps.size(), c.needs);
        for (const TeamCoverageNeed& need : gaps) {
            EXPECT_EQ(need.minimum, 1);
        }
    }
    // Group lines give the rows their colours.
    EXPECT_EQ(TeamLibrary::lineForGroup("FIX"), FootballLine::defence);
    EXPECT_EQ(TeamLibrary::lineForGroup("HB"), FootballLine::midfield);
    EXPECT_EQ(TeamLibrary::lineForGroup("PIV"), FootballLine::attack);
    EXPECT_EQ(TeamLibrary::lineForGroup("GK"), FootballLine::goalkeeper);
}

TEST(TeamCoverage, BasketballCountsCanonicalCodesAndUnknownCodesNowhere) {
    // The code is trimmed and upper-cased before it is looked up, so " pg " fills the guard row
    // and the pg need. ZZ and the blank code land in no row, unlike football, where a blank counts
    // as a forward.
    const std::vector<db::Player> players = squadOf({" pg ", "C", "ZZ", ""});
    EXPECT_EQ(lineCounts(players, "basketball"), (std::vector<std::int64_t>{1, 0, 1}));
    EXPECT_EQ(gapIds(players, "basketball"), (std::vector<std::string>{"sg", "sf", "pf"}));
}

// A player can earn three points: a shirt number, a photo (remote or local path), and one personal
// detail such as a nickname or preferred foot. Weight earns nothing, and neither does text made
// only of spaces.
TEST(TeamCoverage, ProfileScoresAndCompletion) {
    db::Player full = playerRow("a", "t1", "CM", 7);
    full.photoPath = "ws/t1/a/profile_v1.jpg";
    full.nickname = "Ace";
    db::Player weightOnly = playerRow("b", "t1", "CM");
    weightOnly.weightKg = 70;
    db::Player blankNickname = playerRow("c", "t1", "CM");
    blankNickname.nickname = "  ";
    blankNickname.localPhotoPath = " ";
    db::Player footOnly = playerRow("d", "t1", "CM");
    footOnly.preferredFoot = "left";
    footOnly.localPhotoPath = "/x/player-photos/d.jpg";

    EXPECT_EQ(TeamLibrary::profileScore(full), 3);
    EXPECT_EQ(TeamLibrary::profileScore(weightOnly), 0);
    EXPECT_EQ(TeamLibrary::profileScore(blankNickname), 0);
    EXPECT_EQ(TeamLibrary::profileScore(footOnly), 2);
    EXPECT_DOUBLE_EQ(TeamLibrary::completionFor({}), 0.0);
    // Points earned over points possible: 3 + 0 + 2 = 5, out of 3 players times 3 points = 9.
    EXPECT_DOUBLE_EQ(TeamLibrary::completionFor({&full, &weightOnly, &footOnly}), 5.0 / 9.0);
}

TEST(TeamCoverage, MarkersFillSlotsGreedilyThroughFourPasses) {
    // Eleven equal codes for eleven slots force most players out of position, so the later, looser
    // passes have to place them.
    const std::vector<db::Player> centreBacks = squadOf(std::vector<std::string>(11, "CB"));
    const std::vector<TeamLibraryMarker> markers =
        TeamLibrary::markersFor("4-3-3", 11, rosterOf(centreBacks), "football");
    const sports::CompositionSpec& football = sports::SportRegistry::require("football").composition();
    const std::vector<sports::TeamFormationSlot> slots = football.slotsFor("4-3-3", 11);
    // The loop reads slots with an index taken from markers, so the sizes must agree first.
    ASSERT_EQ(markers.size(), slots.size());
    std::vector<std::string> placed;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // The id is read through this pointer on the next line, so a missing player has to end the
        // test here.
        ASSERT_NE(markers[i].player, nullptr);
        placed.push_back(markers[i].player->id);
        // The marker carries the slot's line, not the player's.
        EXPECT_EQ(markers[i].line, slots[i].line);
        EXPECT_EQ(markers[i].point, slots[i].point);
    }
    // The goalkeeper slot comes first and takes the first player in the last pass; the two
    // centre-back slots then take the next two by code.
    EXPECT_EQ(placed[0], "t1-p1");
    // Sorting brings equal ids together, so std::unique returning the end proves that no player
    // was put into two slots.
    std::vector<std::string> sorted = placed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());

    // A keeper goes to the keeper's slot even when listed last; tokens never play; empty slots stay.
    std::vector<db::Player> few = squadOf({"ST", "GK", "CM"});
    // The token is added before rosterOf runs. A roster holds addresses of these rows, and a later
    // push_back could move them.
    few.push_back(playerRow("token", "t1", "GK"));
    few.back().isToken = true;
    const std::vector<TeamLibraryMarker> sparse =
        TeamLibrary::markersFor("4-3-3", 11, rosterOf(few), "football");
    ASSERT_EQ(sparse.size(), 11U);
    EXPECT_EQ(sparse[0].player->id, "t1-p2");
    std::size_t filled = 0;
    for (const TeamLibraryMarker& marker : sparse) {
        filled += marker.player ? 1 : 0;
        EXPECT_TRUE(!marker.player || marker.player->id != "token");
    }
    // Three players for eleven slots: eight markers remain without a player.
    EXPECT_EQ(filled, 3U);

    // An unknown formation id falls back to the default one, here with the same number of slots as
    // 4-3-3, and an empty roster leaves the markers without players.
    const std::vector<TeamLibraryMarker> none = TeamLibrary::markersFor("nope", 11, {}, "football");
    EXPECT_EQ(none.size(), football.resolveFormation("4-3-3").slots.size());
    for (const TeamLibraryMarker& marker : none) {
        EXPECT_EQ(marker.player, nullptr);
    }
}

TEST(TeamCoverage, AnEmptyRosterHasNothing) {
    for (const char* sport : {"football", "handball"}) {
        SCOPED_TRACE(sport);
        for (const TeamLineCoverage& line : TeamLibrary::linesFor({}, sport)) {
            EXPECT_EQ(line.count, 0);
            EXPECT_DOUBLE_EQ(line.progress(), 0.0);
        }
        // With nobody to meet them, the open needs are as many as the full list of needs.
        EXPECT_EQ(TeamLibrary::gapsFor({}, sport).size(), TeamLibrary::coverageNeedsFor(sport).size());
    }
}

}  // namespace
}  // namespace corvane::teams

namespace corvane::teams {
namespace {

// A token remembers the index of its marker in the full list, not its position among the visible
// tokens. Anyone going from a token back to its slot has to use that index, because slots out of
// view are left out of the plan.
TEST(TeamPreviewPlan, TokensForVisibleSlotsKeepTheirMarkerIndex) {
    std::vector<TeamLibraryMarker> markers = TeamLibrary::markersFor("4-3-3", 11, {}, "football");
    // A slot far off the pitch: projected outside the view and its margin.
    markers.insert(markers.begin() + 1,
                   TeamLibraryMarker{nullptr, {4.0, -3.0}, sports::FootballLine::defence});
    std::vector<TeamPreviewSlot> slots = teamPreviewSlotsOf(markers);
    // Set by hand, since markers made from an empty roster have no player to mark a slot as
    // placed.
    slots[0].placed = true;

    // The box is 236 wide and 136 high. At 16:9 the full height needs 136 * 16 / 9 = 241.78 of
    // width, about 5.78 too much, so some 2.89 is cut off on each side.
    const TeamPreviewPlan plan = planTeamPreview("football", slots, 236, 136);
    // Twelve slots went in and the far one is dropped.
    ASSERT_EQ(plan.tokens.size(), 11U);
    EXPECT_EQ(plan.tokens[0].markerIndex, 0);
    // Index 1 belongs to the dropped slot, so the second token points at marker 2.
    EXPECT_EQ(plan.tokens[1].markerIndex, 2);
    EXPECT_TRUE(plan.tokens[0].placed);
    EXPECT_FALSE(plan.tokens[1].placed);
    // Cover fit: the 16:9 rectangle fills the box's height and overflows its width evenly.
    EXPECT_DOUBLE_EQ(plan.pitchRect.width, 241.77777777777777);
    for (const TeamPreviewToken& token : plan.tokens) {
        SCOPED_TRACE(token.markerIndex);
        EXPECT_GE(token.side, kTeamPreviewMinTokenSide);
        // A centre may lie outside the pitch by up to 4 per cent of its size, so that a token on
        // the edge is still drawn.
        EXPECT_GT(token.centreX, -0.04 * plan.pitchRect.width);
        EXPECT_LT(token.centreY, plan.pitchRect.top + 1.04 * plan.pitchRect.height);
        // Looked up by marker index; the token's own position would be off by one after the gap.
        EXPECT_EQ(token.line, slots[static_cast<std::size_t>(token.markerIndex)].line);
    }
    EXPECT_EQ(teamPreviewLineColor(sports::FootballLine::goalkeeper), 0xFFF5B942u);
    EXPECT_EQ(teamPreviewLineColor(sports::FootballLine::attack), 0xFFFF5263u);
}

}  // namespace
}  // namespace corvane::teams
