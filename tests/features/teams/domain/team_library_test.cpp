/*
 * Checks how the team library list is put together from team rows, player rows and a query.
 * TeamLibrary::build applies the filters, the tab and the sort, and returns a snapshot with the
 * listed items, a count per tab, overall statistics and one spotlighted team. The fixture keeps
 * the rows as members and reads them at each build, so a test changes the rows and builds again.
 * The last two tests cover the query's own filter rules and the initials, which need no rows.
 */
#include "features/teams/domain/team_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/features/teams/domain/team_rows.h"

namespace corvane::teams {
namespace {

using testing::playerRow;
using testing::squadOf;
using testing::teamRow;

// Keeps the listed order, so the same helper serves the filter tests and the sort tests.
std::vector<std::string> listedIds(const TeamLibrarySnapshot& snapshot) {
    std::vector<std::string> ids;
    for (const TeamLibraryItem& item : snapshot.items) {
        ids.push_back(item.team->id);
    }
    return ids;
}

/// A small library: the club Rovers (t1) and the opponents Athletic (t2) and United (t3).
class TeamLibraryBuild : public ::testing::Test {
protected:
    // The rows are in name order but not in id order, so an expected list of t2, t1, t3 cannot
    // come from sorting by id. The short code and venue of United are there for the search test.
    void SetUp() override {
        teams = {teamRow("t2", "Athletic"), teamRow("t1", "Rovers", "club"), teamRow("t3", "United")};
        teams[2].shortCode = "UTD";
        teams[2].venue = "Old Lane";
    }
    // The workspace sport is fixed to football. A missing homeClub means that no club has been
    // chosen in the settings, in which case the row of kind club is taken as the own one.
    TeamLibrarySnapshot build(const TeamLibraryQuery& query = {},
                              const std::optional<std::string>& homeClub = std::nullopt) {
        return TeamLibrary::build(homeClub, players, query, teams, "football");
    }
    std::vector<db::Team> teams;
    std::vector<db::Player> players;
};

TEST_F(TeamLibraryBuild, AnEmptyLibraryAndAnEmptyFilterAreTold) {
    teams.clear();
    // Both answers concern a list without items. It is an empty library if nothing narrows the
    // list, and an empty filter as soon as something does, even when there are no teams at all.
    EXPECT_TRUE(build().isEmptyLibrary());
    EXPECT_FALSE(build().isEmptyFilter());
    for (const TeamLibraryQuery& query : {TeamLibraryQuery{.search = "x"}, TeamLibraryQuery{.ownOnly = true},
                                          TeamLibraryQuery{.squadSize = TeamLibrarySquadSize::deep}}) {
        EXPECT_FALSE(build(query).isEmptyLibrary());
        EXPECT_TRUE(build(query).isEmptyFilter());
    }
    // Tab and sort are no filters; an opponents tab without opponents is an empty filter.
    EXPECT_TRUE(build({.tab = TeamLibraryTab::opponents, .sort = TeamLibrarySort::name}).isEmptyLibrary());
    teams = {teamRow("t1", "Rovers", "club")};
    // No filter is active here, but the library has a team that the tab hides, so this is not
    // reported as an empty library.
    EXPECT_TRUE(build({.tab = TeamLibraryTab::opponents}).isEmptyFilter());
}

TEST_F(TeamLibraryBuild, SquadBandsAndOnboarding) {
    struct Case {
        std::size_t players;
        TeamLibrarySquadSize band;
    };
    // Sizes on both sides of each border: thin ends at 17, standard runs from 18 to 25, deep
    // starts at 26.
    const Case cases[] = {{0, TeamLibrarySquadSize::thin},
                          {17, TeamLibrarySquadSize::thin},
                          {18, TeamLibrarySquadSize::standard},
                          {25, TeamLibrarySquadSize::standard},
                          {26, TeamLibrarySquadSize::deep}};
    teams = {teamRow("t1", "Rovers", "club")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        players = squadOf(std::vector<std::string>(c.players, "CM"));
        for (const TeamLibrarySquadSize band :
             {TeamLibrarySquadSize::thin, TeamLibrarySquadSize::standard, TeamLibrarySquadSize::deep}) {
            // Asking for each band in turn shows that a squad belongs to exactly one of them.
            EXPECT_EQ(build({.squadSize = band}).items.size(), band == c.band ? 1U : 0U);
        }
    }

    // Numbers and a nickname on every player and photos on two of five: 12 of 15 points, exactly
    // 0.8, is onboarded; one number fewer is not.
    players = squadOf({"GK", "CB", "CM", "ST", "LW"});
    for (db::Player& player : players) {
        player.nickname = "N";
    }
    players[0].photoPath = "https://x/p.png";
    players[1].localPhotoPath = "/x/player-photos/p.jpg";
    EXPECT_EQ(build({.onboarding = TeamLibraryOnboardingFilter::complete}).items.size(), 1U);
    EXPECT_DOUBLE_EQ(build().items[0].completion, 0.8);
    // Taking away one number leaves 11 of 15 points, about 0.73, and the team moves to the
    // incomplete side.
    players[0].shirtNumber.reset();
    EXPECT_EQ(build({.onboarding = TeamLibraryOnboardingFilter::incomplete}).items.size(), 1U);
    // A team without players is never onboarded.
    players.clear();
    EXPECT_EQ(build({.onboarding = TeamLibraryOnboardingFilter::complete}).items.size(), 0U);
    EXPECT_EQ(build({.onboarding = TeamLibraryOnboardingFilter::incomplete}).items.size(), 1U);
}

TEST_F(TeamLibraryBuild, TheOwnClubFollowsTheSettingOnlyForClubs) {
    // No setting is given, so the club Rovers is taken as the own team.
    EXPECT_EQ(listedIds(build({.ownOnly = true})), std::vector<std::string>{"t1"});
    // The setting names an opponent: nobody is the own club and the club is searched as an opponent.
    const TeamLibrarySnapshot misnamed = build({.ownOnly = true}, "t2");
    EXPECT_TRUE(misnamed.items.empty());
    EXPECT_EQ(listedIds(build({.search = "opponent", .sort = TeamLibrarySort::name}, "t2")),
              (std::vector<std::string>{"t2", "t1", "t3"}));
    EXPECT_EQ(listedIds(build({.search = "your club"})), std::vector<std::string>{"t1"});
    // A setting is returned as it stands even if no team has that id; the search for a club
    // happens only without a setting.
    EXPECT_EQ(TeamLibrary::resolvedOwnTeamId("gone", teams), "gone");
    EXPECT_EQ(TeamLibrary::resolvedOwnTeamId(std::nullopt, teams), "t1");
    // An opponent is never taken as a substitute for a missing club.
    EXPECT_EQ(TeamLibrary::resolvedOwnTeamId(std::nullopt, {teamRow("t2", "Athletic")}), std::nullopt);
}

TEST_F(TeamLibraryBuild, SearchLooksAtTeamWordsThenPlayers) {
    // The code is stored in lower case and the numbers share a digit, so the cases can test letter
    // case and partial matches.
    players = {playerRow("a", "t2", "gk", 10), playerRow("b", "t3", "CM", 17)};
    players[1].displayName = "Zoë Pérez";
    struct Case {
        const char* search;
        std::vector<std::string> ids;
    };
    // Blank text does not filter. Matching ignores case, also for the accented É, and finds parts
    // of words and numbers: 1 is in both 10 and 17, 7 only in 17. The formation 4-3-3 finds all
    // three teams although their rows set none, so the default formation is searched too.
    const std::vector<Case> cases = {
        {"  ", {"t2", "t1", "t3"}},    {"ROV", {"t1"}},   {"utd", {"t3"}}, {"old lane", {"t3"}},
        {"4-3-3", {"t2", "t1", "t3"}}, {"GK", {"t2"}},    {"7", {"t3"}},  // shirt number 17
        {"1", {"t2", "t3"}},           {"PÉREZ", {"t3"}}, {"nobody", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(listedIds(build({.search = c.search})), c.ids);
    }
}

TEST_F(TeamLibraryBuild, TabsCountWhatTheFiltersKeepAndStatsCountEverything) {
    // Three numbered players for Rovers and none for the others; the gap and completion figures
    // below follow from this.
    players = squadOf({"GK", "GK", "CB"}, "t1");
    const TeamLibrarySnapshot snapshot = build({.search = "i", .tab = TeamLibraryTab::clubs});
    // "i" matches Athletic and United by name, Rovers by nothing: the clubs tab is empty.
    EXPECT_TRUE(snapshot.items.empty());
    // Tab counts apply the search but not the selected tab, so the other tabs keep their numbers
    // while clubs is open.
    EXPECT_EQ(snapshot.tabCounts.at(TeamLibraryTab::all), 2);
    EXPECT_EQ(snapshot.tabCounts.at(TeamLibraryTab::clubs), 0);
    EXPECT_EQ(snapshot.tabCounts.at(TeamLibraryTab::opponents), 2);
    // The statistics ignore both search and tab and cover all three teams.
    EXPECT_EQ(snapshot.stats.total, 3);
    EXPECT_EQ(snapshot.stats.clubs, 1);
    EXPECT_EQ(snapshot.stats.opponents, 2);
    EXPECT_EQ(snapshot.stats.players, 3);
    // Two keepers close one of football's eight needs for Rovers, while a single CB is not enough
    // for centre-back, which leaves 7. The two teams without players have all 8 open.
    EXPECT_EQ(snapshot.stats.gaps, 7 + 8 + 8);
    // The Rovers players have a number but no photo or nickname, so 1 of 3 points each. The other
    // two teams add 0, and the sum is divided by three teams: 1/9.
    EXPECT_DOUBLE_EQ(snapshot.stats.averageCompletion, (1.0 / 3.0) / 3.0);
    EXPECT_EQ(snapshot.stats.clubs, 1);
    // A team of another kind is listed only under all.
    teams.push_back(teamRow("t4", "Academy", "youth"));
    // The search is gone in this build, so all four teams count, the youth team among them.
    EXPECT_EQ(build({.tab = TeamLibraryTab::clubs}).tabCounts.at(TeamLibraryTab::all), 4);
    EXPECT_EQ(listedIds(build({.tab = TeamLibraryTab::clubs})), std::vector<std::string>{"t1"});
}


TEST_F(TeamLibraryBuild, SortOrders) {
    // The rows share one creation time, so these offsets alone decide the recent order: 9 seconds,
    // then 5, then none.
    teams[0].updatedAt = teams[0].createdAt + std::chrono::seconds(5);
    teams[2].updatedAt = teams[2].createdAt + std::chrono::seconds(9);
    EXPECT_EQ(listedIds(build({.sort = TeamLibrarySort::recent})),
              (std::vector<std::string>{"t3", "t2", "t1"}));

    // The small first letter matters: compared byte by byte, this name would come after United
    // instead of right after Athletic.
    teams.push_back(teamRow("t4", "athletic B"));
    EXPECT_EQ(listedIds(build({.sort = TeamLibrarySort::name})),
              (std::vector<std::string>{"t2", "t4", "t1", "t3"}));

    // Largest squad first; two squads of twenty by name, ignoring case.
    std::vector<db::Player> a = squadOf(std::vector<std::string>(20, "CM"), "t4");
    std::vector<db::Player> b = squadOf(std::vector<std::string>(20, "CM"), "t3");
    std::vector<db::Player> c = squadOf(std::vector<std::string>(21, "CM"), "t1");
    // The teams are held as t2, t1, t3, t4. For the two squads of twenty, t4 has to overtake t3 by
    // name, which keeping the input order would not do.
    players = a;
    players.insert(players.end(), b.begin(), b.end());
    players.insert(players.end(), c.begin(), c.end());
    EXPECT_EQ(listedIds(build({.sort = TeamLibrarySort::squadSize})),
              (std::vector<std::string>{"t1", "t4", "t3", "t2"}));
}

TEST_F(TeamLibraryBuild, SpotlightPrefersTheOwnClubAmongListedGaps) {
    // Athletic has a full squad; Rovers and United have gaps.
    const std::vector<std::string> full = {"GK", "GK", "LB", "CB", "CB", "RB", "CM",
                                           "CM", "CM", "CM", "LW", "ST", "ST", "RW"};
    // These fourteen players close all eight football needs, so Athletic cannot be picked.
    players = squadOf(full, "t2");
    const TeamLibrarySnapshot snapshot = build({.sort = TeamLibrarySort::name});
    // Stops the test if there is no spotlight, since the lines below read through it.
    ASSERT_TRUE(snapshot.spotlight);
    EXPECT_EQ(snapshot.spotlight->team->id, "t1");
    ASSERT_FALSE(snapshot.spotlight->gaps.empty());
    EXPECT_EQ(snapshot.spotlight->gaps.front().id, "gk");

    // Without the own club listed, the first listed item with gaps.
    EXPECT_EQ(build({.tab = TeamLibraryTab::opponents, .sort = TeamLibrarySort::name}).spotlight->team->id,
              "t3");
    // Only the gap-free team listed: none, whatever the others hold.
    const TeamLibrarySnapshot clean = build({.search = "athletic"});
    EXPECT_FALSE(clean.spotlight);
    EXPECT_TRUE(clean.items[0].gaps.empty());
    EXPECT_TRUE(clean.items[0].alerts.empty());
}

TEST_F(TeamLibraryBuild, ItemsJudgeInTheWorkspaceSportWithAlertsAndFormation) {
    // The team's sport and the workspace's sport differ on purpose, so the result shows which of
    // them was used.
    teams = {teamRow("t1", "Rovers", "club", "handball")};
    teams[0].preferredFormation = "3-5-2";
    players = squadOf({"GK", "LW"});
    players[1].shirtNumber.reset();
    // The workspace sport wins when it is implemented: football, so 3-5-2 is known.
    const TeamLibraryItem item = build().items.at(0);
    EXPECT_EQ(item.sportId, "football");
    EXPECT_EQ(item.formation->id, "3-5-2");
    EXPECT_EQ(item.markers.size(), 11U);
    ASSERT_EQ(item.alerts.size(), 2U);
    // The LW closes one of eight needs and a single keeper closes none, which leaves 7. The alert
    // about gaps comes before the one about numbers.
    EXPECT_EQ(item.alerts[0], (TeamLibraryAlert{"gaps", "7 position gaps"}));
    EXPECT_EQ(item.alerts[1], (TeamLibraryAlert{"numbers", "Missing shirt numbers"}));

    // An unknown workspace sport keeps the team's own; its unknown formation gives the default.
    const TeamLibraryItem own = TeamLibrary::build(std::nullopt, players, {}, teams, "chess").items.at(0);
    EXPECT_EQ(own.sportId, "handball");
    EXPECT_EQ(own.markers.size(), 7U);
    // The team's sport is the first argument and the workspace's the second. The workspace value
    // is trimmed before use, and an empty one leaves the team's sport in place.
    EXPECT_EQ(TeamLibrary::resolvedSportId("rugby", " futsal "), "futsal");
    EXPECT_EQ(TeamLibrary::resolvedSportId("rugby", ""), "rugby");
}

TEST(TeamLibraryQuery, FiltersCountButTabSortAndLayoutDoNot) {
    const TeamLibraryQuery start;
    EXPECT_FALSE(start.hasActiveFilters());
    // Spaces alone are not a search, in line with the blank search that lists all teams.
    EXPECT_FALSE(start.copyWith({.search = "   "}).hasActiveFilters());
    EXPECT_FALSE(start
                     .copyWith({.tab = TeamLibraryTab::clubs,
                                .sort = TeamLibrarySort::name,
                                .layout = TeamLibraryLayout::list})
                     .hasActiveFilters());
    // One filter is set at a time, so each must make the query active by itself.
    for (const TeamLibraryQuery& query :
         {start.copyWith({.search = "a"}), start.copyWith({.ownOnly = true}),
          start.copyWith({.squadSize = TeamLibrarySquadSize::thin}),
          start.copyWith({.coverage = TeamLibraryCoverageFilter::gaps}),
          start.copyWith({.onboarding = TeamLibraryOnboardingFilter::incomplete})}) {
        EXPECT_TRUE(query.hasActiveFilters());
    }
    const TeamLibraryQuery busy{.search = "x",
                                .tab = TeamLibraryTab::opponents,
                                .ownOnly = true,
                                .squadSize = TeamLibrarySquadSize::deep,
                                .sort = TeamLibrarySort::squadSize,
                                .layout = TeamLibraryLayout::list};
    // Search, own-only and squad size go back to their defaults; how the list is shown is kept.
    EXPECT_EQ(busy.withoutFilters(), (TeamLibraryQuery{.tab = TeamLibraryTab::opponents,
                                                       .sort = TeamLibrarySort::squadSize,
                                                       .layout = TeamLibraryLayout::list}));
}

TEST(TeamLibraryInitials, OneOrTwoWholeCharacters) {
    struct Case {
        const char* name;
        const char* initials;
    };
    // The first and last words each give a letter, so Shore is skipped, and a name without letters
    // gives "?". A letter may take several bytes and keeps its combining accent. In the last case
    // the expected text is split into two literals, because a hex escape takes in any hex digits
    // that follow and C is one.
    const Case cases[] = {
        {"North Shore Rovers", "NR"},
        {"  rovers ", "R"},
        {"", "?"},
        {" \t ", "?"},
        {"\xC3\xA9lan vital", "\xC3\x89V"},  // é upper-cased
        {"E\xCC\x81lan", "E\xCC\x81"},       // a combining accent stays on its letter
        {"\xF0\x9F\x8F\x86 Cup",
         "\xF0\x9F\x8F\x86"
         "C"},  // a character outside the basic plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TeamLibrary::initials(c.name), c.initials);
    }
}

}  // namespace
}  // namespace corvane::teams
