/*
 * Tests how the import service decides between creating, refreshing and linking teams, and how it
 * imports fixtures as matches. TeamBook stands in for the team storage and logs each write, so a
 * test can check which path was taken as well as the resulting team. Fixture tests pair that book
 * with a real match repository on a temporary database and a manual clock. The last test calls the
 * repository directly to check what it refuses.
 */
#include <gtest/gtest.h>

#include "core/sync/mutation_writer.h"
#include "features/import/data/sports_import_service.h"
#include "features/matches/data/match_repository.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qt_wait.h"

namespace corvane::import {
namespace {

using ::corvane::testing::await;

// The team writes as a table of teams in memory, recording every write.
struct TeamBook {
    std::vector<db::Team> teams;
    std::vector<std::string> writes;

    // Returns the four functions in the order lookup, create, refresh, link. They capture this, so
    // the book must outlive the service that holds them and must not be moved meanwhile.
    CatalogTeamWrites writesSeam() {
        return {[this](std::string externalId) {
                    for (const db::Team& team : teams) {
                        // A team without an external id never matches, since an empty optional is
                        // unequal to any string. The match is returned as a copy, so changes go
                        // through the write functions.
                        if (team.externalId == externalId) {
                            return QtFuture::makeReadyFuture(std::optional<db::Team>(team));
                        }
                    }
                    return QtFuture::makeReadyFuture(std::optional<db::Team>());
                },
                [this](std::string kind, CatalogTeamValues values, std::string externalId) {
                    db::Team team{};
                    // The id is built from the external id, so "9001" gives "new-9001", the name
                    // that later appears in the log.
                    team.id = "new-" + externalId;
                    team.kind = kind;
                    apply(team, values);
                    team.externalId = externalId;
                    teams.push_back(team);
                    writes.push_back("create " + kind);
                    return QtFuture::makeReadyFuture(team);
                },
                [this](std::string teamId, CatalogTeamValues values) {
                    // A refresh changes neither the kind nor the external id, because apply
                    // touches neither.
                    db::Team& team = byId(teamId);
                    apply(team, values);
                    writes.push_back("refresh " + teamId);
                    return QtFuture::makeReadyFuture(team);
                },
                [this](std::string teamId, std::string externalId, CatalogTeamValues values) {
                    db::Team& team = byId(teamId);
                    apply(team, values);
                    // Setting the external id is what separates a link from a refresh; later
                    // lookups find the team by it.
                    team.externalId = externalId;
                    writes.push_back("link " + teamId);
                    return QtFuture::makeReadyFuture(team);
                }};
    }
    // Copies each value as it comes, including empty ones. When an old code or logo copy survives
    // a refresh, the service must have put it into the values, since nothing is merged here.
    static void apply(db::Team& team, const CatalogTeamValues& values) {
        team.name = values.name;
        team.sportId = values.sportId;
        team.logoPath = values.logoPath;
        team.localLogoPath = values.localLogoPath;
        team.shortCode = values.shortCode;
        team.venue = values.venue;
        team.externalSeason = values.externalSeason;
    }
    // The id must belong to a team in the book. The reference is good only until the vector grows,
    // as it does on a create.
    db::Team& byId(const std::string& id) {
        return *std::find_if(teams.begin(), teams.end(), [&](const db::Team& t) { return t.id == id; });
    }
};

SportsCatalogItem club(std::optional<std::string> code, std::optional<std::string> logo = std::nullopt) {
    SportsCatalogItem item;
    item.sportId = "football";
    item.externalId = "9001";
    item.name = "Riverside Rovers";
    item.shortCode = std::move(code);
    item.logoUrl = std::move(logo);
    item.venue = std::string("Riverside Park");
    return item;
}

// Takes the book by reference and leaves ownership with the caller, so the book has to be declared
// before the service.
std::shared_ptr<SportsImportService> serviceOver(TeamBook& book) {
    return std::make_shared<SportsImportService>(SportsImportService::Options{
        nullptr, nullptr,
        [](std::optional<std::string> address) {
            return QtFuture::makeReadyFuture(address ? std::optional<std::string>("/cache/crest.png")
                                                     : std::nullopt);
        },
        book.writesSeam()});
}

TEST(SportsImportTeamsTest, AClubImportedTwiceIsRefreshedAndKeepsItsKindAndCode) {
    TeamBook book;
    const auto service = serviceOver(book);
    // The logo address has a space on both sides, and the stored path is expected without them.
    const db::Team first = await(service->importTeam(club("RIV", " https://img.example/9001.png "), "club"));
    EXPECT_EQ(first.kind, "club");
    EXPECT_EQ(first.logoPath, "https://img.example/9001.png");
    EXPECT_EQ(first.localLogoPath, "/cache/crest.png");

    // This item has neither code nor logo and carries a new name, so one import shows both what is
    // replaced and what is kept.
    SportsCatalogItem renamed = club(std::nullopt);
    renamed.name = "Riverside Rovers FC";
    const db::Team second = await(service->importTeam(renamed, "opponent"));
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.kind, "club");
    EXPECT_EQ(second.name, "Riverside Rovers FC");
    EXPECT_EQ(second.shortCode, "RIV");                   // the item has none
    EXPECT_EQ(second.localLogoPath, "/cache/crest.png");  // nothing new cached: the old copy stays
    EXPECT_EQ(book.writes, (std::vector<std::string>{"create club", "refresh new-9001"}));
}

TEST(SportsImportTeamsTest, LinkingRefusesAClubAnotherTeamCarries) {
    TeamBook book;
    db::Team ours{};
    ours.id = "t1";
    ours.kind = "club";
    db::Team other{};
    other.id = "t2";
    // The book holds copies, so the local ours and other do not follow later writes.
    book.teams = {ours, other};
    const auto service = serviceOver(book);

    EXPECT_EQ(await(service->linkTeam(club("RIV"), "t1")).externalId, "9001");
    // The same team again: a refresh, no error.
    EXPECT_EQ(await(service->linkTeam(club("RIV"), "t1")).id, "t1");
    // A try block is used because the error's code matters as well as its type. ADD_FAILURE
    // catches the case where nothing is thrown.
    try {
        await(service->linkTeam(club("RIV"), "t2"));
        ADD_FAILURE() << "the link should be refused";
    } catch (const ValidationException& error) {
        EXPECT_TRUE(error.hasCode("catalog_already_linked"));
    }
    // The refused attempt on t2 leaves no entry, which shows the check runs before any write.
    EXPECT_EQ(book.writes, (std::vector<std::string>{"link t1", "refresh t1"}));
}

SportsCatalogItem side(std::string id, std::string name) {
    SportsCatalogItem item;
    item.sportId = "football";
    item.externalId = std::move(id);
    item.name = std::move(name);
    // Reads the name from the item because the parameter has just been moved from. "Riverside
    // Rovers" gives "Home of Riverside Rovers".
    item.venue = std::string("Home of " + item.name);
    return item;
}

TEST(SportsImportTeamsTest, AFixtureIsImportedOnceWithItsSidesAndItsStatusFromTheKickoff) {
    using namespace std::chrono;
    const Timestamp now = Timestamp{sys_days{year{2026} / 12 / 15}} + hours{12};
    // Database, writer, repository and service share this clock, so the status is judged against
    // the same noon that the kickoffs are counted from.
    auto clock = std::make_shared<ManualClock>(now);
    ::corvane::testing::TempDatabase temp;
    const auto database = temp.open(std::nullopt, clock);
    int ids = 0;
    auto writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {}, clock});
    auto matches = std::make_shared<matches::MatchRepository>(matches::MatchRepository::Options{
        database, writer, std::string("w1"), [&] { return "m" + std::to_string(++ids); }, clock});
    TeamBook book;
    db::Team ours{};
    ours.id = "t1";
    ours.kind = "club";
    // This id equals that of the home side below, so the import must find t1 and not create a team
    // for it.
    ours.externalId = std::string("9001");
    book.teams = {ours};
    const auto service = std::make_shared<SportsImportService>(
        SportsImportService::Options{nullptr, nullptr, {}, book.writesSeam(), matches, clock});

    struct Case {
        const char* name;
        std::string fixtureId;
        std::optional<Timestamp> kickoff;
        const char* status;
    };
    // A kickoff 24 hours before the clock's time counts as done, one seven days after it as
    // upcoming. With no kickoff there is nothing to compare, and the match is upcoming.
    for (const Case& c : std::vector<Case>{{"played yesterday", "7001", now - hours{24}, "done"},
                                           {"without kickoff", "7002", std::nullopt, "upcoming"},
                                           {"next week", "7003", now + days{7}, "upcoming"}}) {
        SCOPED_TRACE(c.name);
        SportsFixtureItem fixture;
        fixture.externalId = c.fixtureId;
        fixture.home = side("9001", "Riverside Rovers");
        fixture.away = side("9002", "Hillside United");
        fixture.kickoffAt = c.kickoff;
        fixture.competition = std::string("Stand-in League");
        const db::Matche match = await(service->importFixture(fixture));
        EXPECT_EQ(match.status, c.status);
        EXPECT_EQ(match.homeTeamId, "t1");  // our club, kept a club
        // The test sets no venue on the fixture, and the match is expected to carry the home
        // side's.
        EXPECT_EQ(match.venue, "Home of Riverside Rovers");
        EXPECT_EQ(match.externalId, c.fixtureId);
        // Counted after the first import, so the check below covers the repeat alone: it must
        // return the same match without even refreshing a team.
        const std::size_t writes = book.writes.size();
        EXPECT_EQ(await(service->importFixture(fixture)).id, match.id);  // found again: nothing new
        EXPECT_EQ(book.writes.size(), writes);
    }
    // The three fixtures share the away side 9002. The first import creates it and the other two
    // find it again, hence a single create.
    EXPECT_EQ(std::count(book.writes.begin(), book.writes.end(), "create opponent"), 1);
    EXPECT_EQ(book.byId("t1").kind, "club");
}

TEST(MatchRepositoryTest, AMatchNeedsAWorkspaceAndTwoTeams) {
    ::corvane::testing::TempDatabase temp;
    const auto database = temp.open();
    auto writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                           }});
    const auto without = std::make_shared<matches::MatchRepository>(
        matches::MatchRepository::Options{database, writer, std::nullopt});
    // Without a workspace a lookup quietly finds nothing, whereas a create throws.
    EXPECT_EQ(await(without->findByExternal("7001")), std::nullopt);
    EXPECT_THROW(await(without->create({"a", "b", std::nullopt, std::nullopt, std::nullopt, "upcoming"})),
                 AuthException);
    // The workspace is set here, so the refusal that follows comes from the teams: "a" stands on
    // both sides.
    const auto with = std::make_shared<matches::MatchRepository>(
        matches::MatchRepository::Options{database, writer, std::string("w1")});
    try {
        await(with->create({"a", "a", std::nullopt, std::nullopt, std::nullopt, "upcoming"}));
        ADD_FAILURE() << "one team on both sides should be refused";
    } catch (const ValidationException& error) {
        EXPECT_TRUE(error.hasCode("same_teams"));
    }
}

}  // namespace
}  // namespace corvane::import
