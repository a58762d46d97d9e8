/*
 * Checks the rules that guard and interpret the sports service's traffic: which sports and paths
 * may be asked for, how error replies become texts and seasons, and how loosely written measures,
 * numbers, positions and names are normalised. The functions are static and work on plain values
 * or JSON. The larger tests loop over a table, where SCOPED_TRACE names the input of a failing
 * row, so a new edge case is one more row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/json.h"
#include "features/import/domain/sports_catalog.h"
#include "tests/support/test_values.h"

namespace corvane::import {
namespace {

using ::corvane::testing::j;

TEST(SportsCatalogRulesTest, OnlyTheAllowedSportsAndPathsMayBeAskedFor) {
    for (const char* sport : {"football", "basketball", "volleyball", "handball", "hockey", "baseball",
                              "american-football", "rugby"}) {
        EXPECT_TRUE(SportsCatalog::isAllowedSport(sport)) << sport;
    }
    // The match is exact: case and surrounding spaces count, unlike for paths, which are trimmed.
    for (const char* sport : {"futsal", "Football", " football", "", "cricket"}) {
        EXPECT_FALSE(SportsCatalog::isAllowedSport(sport)) << sport;
    }
    struct Case {
        const char* path;
        bool allowed;
    };
    // "countries" takes no query, not even an empty one, while the other accepted paths carry one
    // with certain parameters. Fixtures pass with a team or an id, but not with a league or with
    // live=all, even beside a team. A second question mark, a leading slash, a ".." segment or a
    // full address is refused.
    const std::vector<Case> cases = {
        {"countries", true},
        {" countries ", true},
        {"countries?name=France", false},
        {"countries?", false},
        {"teams", false},
        {"teams?", false},
        {"teams?search=Arsenal", true},
        {"teams?search=a?b", false},
        {"leagues?country=United+Kingdom&current=true", true},
        {"players/profiles?player=276", true},
        {"players/squads?team=33", true},
        {"players/statistics?team=33", false},
        {"fixtures?team=33&next=12", true},
        {"fixtures?id=1035", true},
        {"fixtures?live=all&team=33", false},
        {"fixtures?league=39", false},
        {"/teams?search=Arsenal", false},
        {"teams/../status?x=1", false},
        {"https://v3.example/teams?search=x", false},
        {"", false},
        {"status", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SportsCatalog::isAllowedPath(c.path), c.allowed);
    }
}

TEST(SportsCatalogRulesTest, ErrorTextsComeFromTheEnvelopeOrTheDetails) {
    struct Case {
        const char* reply;
        std::optional<std::string> error;
    };
    // When "error" holds the text "null", "errors" is read instead. Values of a list or object are
    // joined with spaces and blank ones left out, so "First", "" and 3 give "First 3". The object
    // keeps its written order: "token" comes out before "rate", which sorting by key would
    // reverse.
    const std::vector<Case> replies = {
        {R"({"error": "  Too many requests "})", "Too many requests"},
        {R"({"error": "null", "errors": "Bad season"})", "Bad season"},
        {R"({"errors": {"token": "Missing application key.", "plan": " ", "rate": "Slow down"}})",
         "Missing application key. Slow down"},
        {R"({"errors": ["First", "", 3]})", "First 3"},
        {R"({"errors": []})", std::nullopt},
        {R"({"errors": {}})", std::nullopt},
        {R"({"errors": 5})", std::nullopt},
        {R"({"response": []})", std::nullopt},
    };
    for (const Case& c : replies) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(SportsCatalog::apiSportsError(j(c.reply)), c.error);
    }

    // The choice runs from the error in the details, through details that are plain text, to the
    // caller's trimmed fallback, and last to a fixed sentence when that is blank or absent.
    EXPECT_EQ(SportsCatalog::messageFromFunctionDetails(j(R"({"errors": {"t": "Invalid API key"}})"), "x"),
              "Invalid API key");
    EXPECT_EQ(SportsCatalog::messageFromFunctionDetails(j(R"("  Gateway down ")"), "x"), "Gateway down");
    EXPECT_EQ(SportsCatalog::messageFromFunctionDetails(j(R"({"code": "proxy"})"), "  Edge failed "),
              "Edge failed");
    EXPECT_EQ(SportsCatalog::messageFromFunctionDetails(j("null"), " "), "Sports search failed.");
    EXPECT_EQ(SportsCatalog::messageFromFunctionDetails(j("null")), "Sports search failed.");

    // Only a non-blank string under "code" counts; the number 429 is not turned into text.
    EXPECT_EQ(SportsCatalog::functionErrorCode(j(R"({"code": " plan_limit "})")), "plan_limit");
    EXPECT_EQ(SportsCatalog::functionErrorCode(j(R"({"code": "  "})")), std::nullopt);
    EXPECT_EQ(SportsCatalog::functionErrorCode(j(R"({"code": 429})")), std::nullopt);
    EXPECT_EQ(SportsCatalog::functionErrorCode(j(R"("code")")), std::nullopt);

    EXPECT_TRUE(SportsCatalog::storedKeyRejected("Error: MISSING application key"));
    EXPECT_TRUE(SportsCatalog::storedKeyRejected("invalid api key given"));
    EXPECT_TRUE(SportsCatalog::storedKeyRejected("Invalid Application Key"));
    EXPECT_FALSE(SportsCatalog::storedKeyRejected("Key expired"));
}

TEST(SportsCatalogRulesTest, PlanErrorsNameTheirSeasonsNewestFirst) {
    // The range is read without regard to case and unfolded year by year, newest first, so a
    // caller can try the first entry.
    EXPECT_EQ(SportsCatalog::seasonsFromPlanError(
                  "FREE PLANS DO NOT HAVE ACCESS TO THIS SEASON, TRY FROM 2021 TO 2023."),
              (std::vector<int>{2023, 2022, 2021}));
    // The order of the two years does not matter, and equal years give a single season.
    EXPECT_EQ(SportsCatalog::seasonsFromPlanError("try from 2024 to 2022"),
              (std::vector<int>{2024, 2023, 2022}));
    EXPECT_EQ(SportsCatalog::seasonsFromPlanError("try from 2024 to 2024"), (std::vector<int>{2024}));
    EXPECT_TRUE(SportsCatalog::seasonsFromPlanError("try again later").empty());
    // A basketball season is asked for as a span, "2024-2025"; football and hockey send the single
    // year.
    EXPECT_EQ(SportsCatalog::seasonQuery("basketball", 2024), "2024-2025");
    EXPECT_EQ(SportsCatalog::seasonQuery("football", 2024), "2024");
    EXPECT_EQ(SportsCatalog::seasonQuery("hockey", 2019), "2019");
}

TEST(SportsCatalogRulesTest, MeasuresReadFromTheirManyForms) {
    struct Case {
        const char* value;
        const char* unit;
        std::optional<std::int64_t> result;
    };
    // Small bare numbers are metres: 1.85 gives 185 and 2.5 gives 250. 0.5 is not, or it would
    // give 50, which is accepted. The upper limit applies to the rounded value, so 300.4 passes as
    // 300 while 300.5, rounded to 301, is refused. Kilograms have no such conversion, and 2.5 is
    // refused.
    const std::vector<Case> cases = {
        {R"("185 cm")", "cm", 185},
        {R"("185CM")", "cm", 185},
        {R"("1.85 m")", "cm", 185},
        {R"("1.85m")", "cm", 185},
        {"1.85", "cm", 185},
        {R"({"meters": "1.85"})", "cm", 185},
        {R"({"cm": 172})", "cm", 172},
        {R"({"value": "190 cm"})", "cm", 190},
        {R"("185")", "cm", 185},
        {R"("400 cm")", "cm", std::nullopt},
        {R"("6 ft")", "cm", std::nullopt},
        {"2.5", "cm", 250},
        {"0.5", "cm", std::nullopt},
        {"50", "cm", 50},
        {"300.4", "cm", 300},
        {"300.5", "cm", std::nullopt},
        {R"("null")", "cm", std::nullopt},
        {R"("  ")", "cm", std::nullopt},
        {"null", "cm", std::nullopt},
        {"true", "cm", std::nullopt},
        {R"("75 kg")", "kg", 75},
        {R"("75.5kg")", "kg", 76},
        {R"({"kilograms": "80"})", "kg", 80},
        {R"("4 kg")", "kg", std::nullopt},
        {"400", "kg", 400},
        {"2.5", "kg", std::nullopt},
        // The first number that stands before its unit, wherever it is in the text.
        {R"("height 181 cm, 5 ft 11")", "cm", 181},
        {R"("180x 190cm")", "cm", 190},
        {R"("1.85 m tall")", "cm", 185},
        {R"("1.85 metres")", "cm", std::nullopt},
        {R"("1. cm")", "cm", std::nullopt},
        {R"("1e2")", "cm", 100},
        {"11E88", "cm", std::nullopt},
        {"9.3e18", "kg", std::nullopt},
        {"-9.3e18", "kg", std::nullopt},
    };
    // In text the unit has to end where the word ends: "1.85 m tall" is read, "1.85 metres" is
    // not. 9.3e18 lies above 2^63, about 9.22e18, so it fits no 64-bit result and gives none.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.unit);
        EXPECT_EQ(SportsCatalog::parseMetric(j(c.value), c.unit), c.result);
    }
}

TEST(SportsCatalogRulesTest, WholeNumbersAndPositions) {
    struct IntCase {
        const char* value;
        std::optional<std::int64_t> result;
    };
    // JSON numbers are cut towards zero, 10.9 to 10 and -3.5 to -3, but text must be a whole
    // number, so "10.5" gives nothing.
    for (const IntCase& c : std::vector<IntCase>{{"10", 10},
                                                 {"10.9", 10},
                                                 {"-3.5", -3},
                                                 {R"(" 10 ")", 10},
                                                 {R"("10.5")", std::nullopt},
                                                 {R"("ten")", std::nullopt},
                                                 {"null", std::nullopt},
                                                 {"[1]", std::nullopt}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SportsCatalog::parseInt(j(c.value)), c.result);
    }

    struct PositionCase {
        const char* sport;
        const char* text;
        std::string code;
    };
    // Text without a known code ends differently by sport: football falls back to ST, as for
    // "Wing-back", basketball keeps the text in capitals, and volleyball and hockey keep it as it
    // came, trimmed. A text that already is a code, such as "lw", is raised to capitals.
    const std::vector<PositionCase> positions = {
        {"football", "Goalkeeper", "GK"},
        {"football", " goalkeeper ", "GK"},
        {"football", "G", "GK"},
        {"football", "Defender", "CB"},
        {"football", "Midfielder", "CM"},
        {"football", "Attacker", "ST"},
        {"football", "Wing-back", "ST"},
        {"football", "lw", "LW"},
        {"football", "Centre-back", "CB"},
        {"basketball", "Point guard", "PG"},
        {"basketball", "Swingman", "SWINGMAN"},
        {"handball", "pivot", "PV"},
        {"rugby", "Lock", "L4"},
        {"volleyball", " Outside Hitter ", "Outside Hitter"},
        {"hockey", "Goalie", "Goalie"},
    };
    for (const PositionCase& c : positions) {
        SCOPED_TRACE(std::string(c.sport) + " " + c.text);
        EXPECT_EQ(SportsCatalog::mapPosition(c.sport, c.text), c.code);
    }
}

TEST(SportsCatalogRulesTest, AFullNameBeatsInitialsAndOtherwiseOnlyAMuchLongerOne) {
    struct Case {
        const char* current;
        const char* other;
        std::string kept;
    };
    // "Saka" has 4 characters: "Bukayo Sak" with 10 does not replace it, "Bukayo Saka1" with 12
    // does. A name that starts with an initial gives way to the full one, also for "É", which
    // takes more than one byte in UTF-8. A blank current name yields to the other, and the kept
    // name is trimmed.
    const std::vector<Case> cases = {
        {"B. Saka", "Bukayo Saka", "Bukayo Saka"},
        {"Bukayo Saka", "B. Saka", "Bukayo Saka"},
        {"É. Mbappé", "Kylian Mbappé", "Kylian Mbappé"},
        {"Saka", "Saka Ayo", "Saka"},
        {"Saka", "Bukayo Ayoyinka Saka", "Bukayo Ayoyinka Saka"},
        {"Saka", "Bukayo Saka1", "Bukayo Saka1"},
        {"Saka", "Bukayo Sak", "Saka"},
        {"  ", "Other", "Other"},
        {" Kept ", "", "Kept"},
        {"b. saka", "Bukayo", "b. saka"},
        {"B.Saka", "Bukayo", "B.Saka"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + c.other);
        EXPECT_EQ(SportsCatalog::preferName(c.current, c.other), c.kept);
    }
}

}  // namespace
}  // namespace corvane::import
