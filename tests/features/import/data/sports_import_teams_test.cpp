#include <gtest/gtest.h>

#include "features/import/data/sports_import_service.h"
#include "tests/support/qt_wait.h"

namespace corvane::import {
namespace {

using ::corvane::testing::await;

// The team writes as a table of teams in memory, recording every write.
struct TeamBook {
    std::vector<db::Team> teams;
    std::vector<std::string> writes;

    CatalogTeamWrites writesSeam() {
        return {[this](std::string externalId) {
                    for (const db::Team& team : teams) {
                        if (team.externalId == externalId) {
                            return QtFuture::makeReadyFuture(std::optional<db::Team>(team));
                        }
                    }
                    return QtFuture::makeReadyFuture(std::optional<db::Team>());
                },
                [this](std::string kind, CatalogTeamValues values, std::string externalId) {
                    db::Team team{};
                    team.id = "new-" + externalId;
                    team.kind = kind;
                    apply(team, values);
                    team.externalId = externalId;
                    teams.push_back(team);
                    writes.push_back("create " + kind);
                    return QtFuture::makeReadyFuture(team);
                },
                [this](std::string teamId, CatalogTeamValues values) {
                    db::Team& team = byId(teamId);
                    apply(team, values);
                    writes.push_back("refresh " + teamId);
                    return QtFuture::makeReadyFuture(team);
                },
                [this](std::string teamId, std::string externalId, CatalogTeamValues values) {
                    db::Team& team = byId(teamId);
                    apply(team, values);
                    team.externalId = externalId;
                    writes.push_back("link " + teamId);
                    return QtFuture::makeReadyFuture(team);
                }};
    }
    static void apply(db::Team& team, const CatalogTeamValues& values) {
        team.name = values.name;
        team.sportId = values.sportId;
        team.logoPath = values.logoPath;
        team.localLogoPath = values.localLogoPath;
        team.shortCode = values.shortCode;
        team.venue = values.venue;
        team.externalSeason = values.externalSeason;
    }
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
    const db::Team first = await(service->importTeam(club("RIV", " https://img.example/9001.png "), "club"));
    EXPECT_EQ(first.kind, "club");
    EXPECT_EQ(first.logoPath, "https://img.example/9001.png");
    EXPECT_EQ(first.localLogoPath, "/cache/crest.png");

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
    book.teams = {ours, other};
    const auto service = serviceOver(book);

    EXPECT_EQ(await(service->linkTeam(club("RIV"), "t1")).externalId, "9001");
    // The same team again: a refresh, no error.
    EXPECT_EQ(await(service->linkTeam(club("RIV"), "t1")).id, "t1");
    try {
        await(service->linkTeam(club("RIV"), "t2"));
        ADD_FAILURE() << "the link should be refused";
    } catch (const ValidationException& error) {
        EXPECT_TRUE(error.hasCode("catalog_already_linked"));
    }
    EXPECT_EQ(book.writes, (std::vector<std::string>{"link t1", "refresh t1"}));
}

}  // namespace
}  // namespace corvane::import
