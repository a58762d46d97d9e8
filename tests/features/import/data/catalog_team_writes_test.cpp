/*
 * Imports and links catalog clubs through the service and reads the results back from the team
 * repository's database. The fixture puts its own database, writer, session and workspace access
 * into a provider container, then takes the team writes from that container, so the provider
 * wiring is exercised too. Image caching is replaced by a function that answers at once with a
 * fixed path.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "features/authentication/data/session_provider.h"
#include "features/import/data/sports_import_service.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/features/teams/data/team_fixture.h"

namespace corvane::import::testing {
namespace {

using ::corvane::testing::await;

// The import's team writes as the app's container builds them, over a real team repository.
class CatalogTeamWritesTest : public teams::testing::TeamRepositoryTest {
protected:
    // The base SetUp runs first, and the access object is filled before the container is built.
    // Reading the team writes comes last, because that read resolves the overridden providers.
    void SetUp() override {
        TeamRepositoryTest::SetUp();
        db::Workspace workspace{};
        workspace.id = "w1";
        workspace.name = "Club";
        workspace.sportId = "football";
        access = std::make_shared<WorkspaceAccessNotifier>(
            WorkspaceAccess::resolve({{workspace, WorkspaceRole::owner, "active"}}, "w1"));
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            mutationWriterProvider.overrideWith([this](ProviderRef&) { return writer; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }),
        });
        // Scheduled container work is posted to the Qt event loop with a zero delay, so it runs on
        // a later turn and needs a running loop.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        service = std::make_shared<SportsImportService>(SportsImportService::Options{
            nullptr, nullptr,
            [](std::optional<std::string> address) {
                // An address yields the fixed cache path and no address yields an empty optional,
                // so no download takes place.
                return QtFuture::makeReadyFuture(address ? std::optional<std::string>("/cache/crest.png")
                                                         : std::optional<std::string>());
            },
            *container->read(catalogTeamWritesProvider)});
    }

    // The name carries a space on both sides, so the stored "Rovers" shows that the import trims
    // it.
    static SportsCatalogItem club(std::string externalId, std::optional<std::string> venue) {
        return SportsCatalogItem{.sportId = "football",
                                 .externalId = std::move(externalId),
                                 .name = " Rovers ",
                                 .logoUrl = std::string("https://media.example/crest.png"),
                                 .season = 2026,
                                 .shortCode = std::string("ROV"),
                                 .venue = std::move(venue)};
    }

    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    std::shared_ptr<WorkspaceAccessNotifier> access;
    // Members are destroyed in reverse order, so the service goes before the container, and the
    // container before the access and session objects its overrides hand out.
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<SportsImportService> service;
};

TEST_F(CatalogTeamWritesTest, AnImportedClubIsStoredWithItsLinkAndRefreshedOnTheNextImport) {
    const db::Team created = await(service->importTeam(club("33", std::string("Park")), "opponent"));
    const db::Team stored = team(created.id);
    EXPECT_EQ(stored.kind, "opponent");
    EXPECT_EQ(stored.name, "Rovers");
    EXPECT_EQ(stored.externalSource, std::optional<std::string>("api-sports"));
    EXPECT_EQ(stored.externalId, std::optional<std::string>("33"));
    EXPECT_EQ(stored.externalSeason, std::optional<std::int64_t>(2026));
    EXPECT_EQ(stored.logoPath, std::optional<std::string>("https://media.example/crest.png"));
    EXPECT_EQ(stored.localLogoPath, std::optional<std::string>("/cache/crest.png"));
    EXPECT_EQ(stored.venue, std::optional<std::string>("Park"));

    // The second import finds the team by its link, keeps its kind and its venue where the club
    // has none.
    const db::Team again = await(service->importTeam(club("33", std::nullopt), "club"));
    EXPECT_EQ(again.id, created.id);
    EXPECT_EQ(team(created.id).kind, "opponent");
    EXPECT_EQ(team(created.id).venue, std::optional<std::string>("Park"));
}

TEST_F(CatalogTeamWritesTest, LinkingGivesAnOwnTeamTheClubAndRefusesASecondTeam) {
    addTeam("own", "Our side", "club");
    addTeam("other", "Others");
    await(service->linkTeam(club("44", std::nullopt), "own"));
    EXPECT_EQ(team("own").externalId, std::optional<std::string>("44"));
    // Linking overwrites the team's own name: "Our side" becomes "Rovers".
    EXPECT_EQ(team("own").name, "Rovers");
    EXPECT_EQ(failureCode(service->linkTeam(club("44", std::nullopt), "other")),
              "catalog_already_linked: This API-Sports club is already linked to another team.");
    // The refused link must leave the second team without an external id, not just return an
    // error.
    EXPECT_EQ(team("other").externalId, std::nullopt);
}

}  // namespace
}  // namespace corvane::import::testing
