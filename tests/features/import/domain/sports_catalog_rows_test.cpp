/*
 * Checks how JSON rows become catalogue items and fixtures, and how two player lists are joined.
 * Literal JSON is parsed with j and passed to static functions of SportsCatalog, and the tests
 * compare either a whole item or single fields. Rows may nest their data or keep it flat, and a
 * row without a usable id or name gives no item. The functions get their input through arguments,
 * so the tests share no fixture and need no order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "features/import/domain/sports_catalog.h"
#include "tests/support/test_values.h"

namespace corvane::import {
namespace {

using namespace std::chrono;
using ::corvane::testing::j;

std::vector<std::string> namesOf(const std::vector<SportsCatalogItem>& items) {
    std::vector<std::string> names;
    for (const SportsCatalogItem& item : items) {
        names.push_back(item.name);
    }
    return names;
}

TEST(SportsCatalogRowsTest, TeamRowsReadNestedOrFlat) {
    // The numeric id becomes text, the name is trimmed, the code "ars" is raised to "ARS", and the
    // venue is read from beside the team object.
    const auto nested = SportsCatalog::teamFromResponse(
        j(R"({"team": {"id": 42, "name": " Arsenal ", "code": "ars", "country": "England",
                       "logo": "https://media.example/teams/42.png"},
              "venue": {"name": "Emirates Stadium"}})"),
        "football");
    ASSERT_TRUE(nested);
    EXPECT_EQ(*nested, (SportsCatalogItem{.sportId = "football",
                                          .level = SportsCatalogLevel::team,
                                          .externalId = "42",
                                          .name = "Arsenal",
                                          .subtitle = "England",
                                          .logoUrl = "https://media.example/teams/42.png",
                                          .shortCode = "ARS",
                                          .venue = "Emirates Stadium"}));

    // Here the id is already text and the fields sit at the top level; a missing code or venue
    // stays empty rather than refusing the row.
    const auto flat = SportsCatalog::teamFromResponse(j(R"({"id": "7", "name": "Lakers", "country": "USA"})"),
                                                      "basketball");
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->externalId, "7");
    EXPECT_EQ(flat->subtitle, "USA");
    EXPECT_EQ(flat->shortCode, std::nullopt);
    EXPECT_EQ(flat->venue, std::nullopt);

    // The row's country stands in for the team's.
    EXPECT_EQ(SportsCatalog::teamFromResponse(j(R"({"team": {"id": 1, "name": "A"}, "country": "Spain"})"),
                                              "football")
                  ->subtitle,
              "Spain");
    // A blank name, a missing id, a null id and a nested team without a name each refuse the row.
    for (const char* row : {R"({"id": 1, "name": "  "})", R"({"name": "No id"})",
                            R"({"id": null, "name": "x"})", R"({"team": {"id": 1}})"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(SportsCatalog::teamFromResponse(j(row), "football"), std::nullopt);
    }
}

TEST(SportsCatalogRowsTest, APlayerRowTakesItsBestStatistics) {
    // The first statistics entry has no number, so the second one, with " 7 ", is chosen. Team,
    // crest, league, season, position and number are then all read from that entry: Attacker gives
    // ST, and the first entry's Defender has no effect.
    const auto rows = std::vector<SportsCatalog::Json>{j(R"({
        "player": {"id": 276, "firstname": "Bukayo", "lastname": "Saka", "name": "B. Saka",
                   "nationality": "England", "photo": "https://media.example/players/276.png",
                   "height": "178 cm", "weight": "72 kg", "birth": {"date": "2001-09-05", "place": "London"}},
        "statistics": [
            {"team": {"name": "Other"}, "league": {"name": "Cup"}, "games": {"position": "Defender"}},
            {"team": {"name": "Arsenal", "logo": "https://media.example/teams/42.png"},
             "league": {"name": "Premier League", "season": 2024},
             "games": {"position": "Attacker", "number": " 7 "}}
        ]})")};
    const std::vector<SportsCatalogItem> items = SportsCatalog::playersFromAnyRows(rows, "football");
    ASSERT_EQ(items.size(), 1U);
    // First and last name are joined in preference to "B. Saka", the units are stripped from
    // height and weight, and the birth date becomes midnight UTC of that day.
    EXPECT_EQ(items[0], (SportsCatalogItem{.sportId = "football",
                                           .level = SportsCatalogLevel::player,
                                           .externalId = "276",
                                           .name = "Bukayo Saka",
                                           .subtitle = "Arsenal · Premier League",
                                           .logoUrl = "https://media.example/teams/42.png",
                                           .photoUrl = "https://media.example/players/276.png",
                                           .positionCode = "ST",
                                           .shirtNumber = 7,
                                           .heightCm = 178,
                                           .weightKg = 72,
                                           .dateOfBirth = Timestamp{sys_days{year{2001} / 9 / 5}},
                                           .season = 2024}));

    // Without a usable number the first object entry counts; the nationality stands in for a league.
    const SportsCatalog::Json noNumbers = j(R"([1, {"team": {"name": "A"}}, {"number": "x"}])");
    // The result points into the JSON passed in, not to a copy, so that value must stay alive
    // while the pointer is used. Entry 0 is no object and "x" is no number, which leaves entry 1.
    EXPECT_EQ(SportsCatalog::bestStats(noNumbers), &noNumbers[1]);
    // A lone object counts as its own statistics; input with no object gives a null pointer.
    const SportsCatalog::Json single = j(R"({"number": 3})");
    EXPECT_EQ(SportsCatalog::bestStats(single), &single);
    EXPECT_EQ(SportsCatalog::bestStats(j("[1, 2]")), nullptr);
    EXPECT_EQ(SportsCatalog::bestStats(j(R"("x")")), nullptr);

    // Without statistics the number and position come from the player's own fields. The volleyball
    // position is only trimmed, not mapped to a short code.
    const auto bare = SportsCatalog::playerFromFields(
        j(R"({"id": 9, "name": "Solo", "country": "Peru", "number": "9", "position": " Outside Hitter "})"),
        "volleyball");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->subtitle, "Peru");
    EXPECT_EQ(bare->shirtNumber, 9);
    EXPECT_EQ(bare->positionCode, "Outside Hitter");
    // A last name alone is enough for a name, and a missing position does not refuse the row.
    EXPECT_EQ(SportsCatalog::playerFromFields(j(R"({"id": 9, "lastname": "Last"})"), "football")->name,
              "Last");
    EXPECT_EQ(SportsCatalog::playerFromFields(j(R"({"id": 9, "name": "NoPos"})"), "football")->positionCode,
              std::nullopt);
    EXPECT_EQ(SportsCatalog::playerFromFields(j(R"({"id": 9, "name": "null"})"), "football"), std::nullopt);
    EXPECT_EQ(SportsCatalog::playerFromFields(j(R"({"name": "No id"})"), "football"), std::nullopt);
    // A height or weight beyond any integer is no measure (the cast of 2^63 or more was undefined).
    const auto huge = SportsCatalog::playerFromFields(
        j(R"({"id": 9, "name": "Tall", "height": 11E88, "weight": -9.3e18})"), "football");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->heightCm, std::nullopt);
    EXPECT_EQ(huge->weightKg, std::nullopt);
}

TEST(SportsCatalogRowsTest, SquadRowsGiveTheirPlayersWithTheTeamsCrest) {
    // Players may stand directly in the list or under a "player" key. The plain string and the
    // entry without an id are skipped one by one, so they do not cost the rest of the squad.
    const auto rows = std::vector<SportsCatalog::Json>{
        j(R"({"team": {"id": 42, "name": "Arsenal", "logo": "https://media.example/teams/42.png"},
              "players": [{"id": 1, "name": "D. Raya", "number": 22, "position": "Goalkeeper"},
                          {"player": {"id": 2, "name": "W. Saliba", "position": "Defender"}},
                          "not an object",
                          {"name": "no id"}]})"),
        j(R"({"team": {"name": "Empty"}, "players": []})")};
    const std::vector<SportsCatalogItem> squad = SportsCatalog::playersFromAnyRows(rows, "football");
    EXPECT_EQ(namesOf(squad), (std::vector<std::string>{"D. Raya", "W. Saliba"}));
    EXPECT_EQ(squad[0].positionCode, "GK");
    EXPECT_EQ(squad[0].shirtNumber, 22);
    EXPECT_EQ(squad[1].positionCode, "CB");
    // The players have no crest of their own; subtitle and logo are taken from the team of their
    // row.
    for (const SportsCatalogItem& item : squad) {
        EXPECT_EQ(item.subtitle, "Arsenal");
        EXPECT_EQ(item.logoUrl, "https://media.example/teams/42.png");
    }
    // An object where the list should be is read as no players.
    EXPECT_TRUE(SportsCatalog::playersFromSquadResponse(j(R"({"players": {}})"), "football").empty());
    EXPECT_EQ(SportsCatalog::profileFromResponse(j(R"({"player": {"id": 5, "name": "P"}})"), "football")
                  ->externalId,
              "5");
}

TEST(SportsCatalogRowsTest, SquadAndSeasonListsMergeByExternalId) {
    const auto player = [](const char* id, const char* name) {
        return SportsCatalogItem{
            .sportId = "football", .level = SportsCatalogLevel::player, .externalId = id, .name = name};
    };
    // The two records for 276 disagree on name, position, number and photo, so the merged item
    // shows which side wins for each.
    SportsCatalogItem squadSaka = player("276", "B. Saka");
    squadSaka.positionCode = "RW";
    squadSaka.shirtNumber = 7;
    squadSaka.photoUrl = "https://squad/276.png";
    SportsCatalogItem seasonSaka = player("276", "Bukayo Saka");
    seasonSaka.positionCode = "ST";
    seasonSaka.shirtNumber = 70;
    seasonSaka.heightCm = 178;
    seasonSaka.photoUrl = "https://season/276.png";
    seasonSaka.season = 2024;
    const SportsCatalogItem squadOnly = player("1", "Raya");
    const SportsCatalogItem seasonOnly = player("9", "Jesus");

    // The season list has its entries in another order to show that matching goes by id, not by
    // place.
    const std::vector<SportsCatalogItem> merged =
        SportsCatalog::mergePlayerLists({squadSaka, squadOnly}, {seasonOnly, seasonSaka});
    ASSERT_EQ(merged.size(), 3U);
    // The fuller name wins over the one with an initial. Position RW and number 7 stay from the
    // squad, while the photo comes from the season list, as do height and season, which the squad
    // item lacks.
    EXPECT_EQ(merged[0].name, "Bukayo Saka");
    EXPECT_EQ(merged[0].positionCode, "RW");
    EXPECT_EQ(merged[0].shirtNumber, 7);
    EXPECT_EQ(merged[0].heightCm, 178);
    EXPECT_EQ(merged[0].photoUrl, "https://season/276.png");
    EXPECT_EQ(merged[0].season, 2024);
    EXPECT_TRUE(SportsCatalog::hasProfileDetail(merged[0]));
    // Squad players keep their order and come first; the one known only to the season list
    // follows.
    EXPECT_EQ(merged[1], squadOnly);
    EXPECT_EQ(merged[2], seasonOnly);
    EXPECT_FALSE(SportsCatalog::hasProfileDetail(squadOnly));

    // With one list empty the other comes back unchanged, and a missing profile leaves the item as
    // it was.
    EXPECT_EQ(SportsCatalog::mergePlayerLists({}, {seasonOnly}), std::vector<SportsCatalogItem>{seasonOnly});
    EXPECT_EQ(SportsCatalog::mergePlayerLists({squadOnly}, {}), std::vector<SportsCatalogItem>{squadOnly});
    EXPECT_EQ(SportsCatalog::mergeProfile(squadOnly, std::nullopt), squadOnly);
}

TEST(SportsCatalogRowsTest, FixtureRowsNeedAnIdAndTwoTeams) {
    const auto fixture = SportsCatalog::fixtureFromResponse(j(R"({
        "fixture": {"id": 1035, "date": "2025-08-17T15:30:00+01:00", "venue": {"name": " Emirates "}},
        "league": {"name": "Premier League"},
        "teams": {"home": {"id": 42, "name": "Arsenal", "code": "ars", "logo": "https://t/42.png"},
                  "away": {"id": 50, "name": "Man City"}}})"));
    ASSERT_TRUE(fixture);
    EXPECT_EQ(fixture->externalId, "1035");
    // No sport is passed in: the fixture and its teams are marked as football.
    EXPECT_EQ(fixture->sportId, "football");
    EXPECT_EQ(fixture->home, (SportsCatalogItem{.sportId = "football",
                                                .level = SportsCatalogLevel::team,
                                                .externalId = "42",
                                                .name = "Arsenal",
                                                .logoUrl = "https://t/42.png",
                                                .shortCode = "ARS"}));
    EXPECT_EQ(fixture->away.name, "Man City");
    // 15:30 at an offset of +01:00 is 14:30 UTC.
    EXPECT_EQ(fixture->kickoffAt, Timestamp{sys_days{year{2025} / 8 / 17}} + hours{14} + minutes{30});
    EXPECT_EQ(fixture->venue, "Emirates");
    EXPECT_EQ(fixture->competition, "Premier League");

    // A date that cannot be read leaves the kick-off empty but keeps the fixture; a missing league
    // does the same for the competition.
    const auto flat = SportsCatalog::fixtureFromResponse(
        j(R"({"id": 7, "date": "soon", "venue": {"name": "Park"}, "home": {"id": 1, "name": "A"},
              "away": {"id": 2, "name": "B"}})"));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->venue, "Park");
    EXPECT_EQ(flat->kickoffAt, std::nullopt);
    EXPECT_EQ(flat->competition, std::nullopt);

    // Refused in turn: no fixture id, an away team with a blank name, and no away team at all.
    for (const char* row :
         {R"({"fixture": {}, "teams": {"home": {"id": 1, "name": "A"}, "away": {"id": 2, "name": "B"}}})",
          R"({"id": 7, "teams": {"home": {"id": 1, "name": "A"}, "away": {"id": 2, "name": " "}}})",
          R"({"id": 7, "home": {"id": 1, "name": "A"}})"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(SportsCatalog::fixtureFromResponse(j(row)), std::nullopt);
    }
}

}  // namespace
}  // namespace corvane::import
