#include "features/roster/presentation/roster_screens.h"

#include <QTimer>

#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/session_provider.h"
#include "features/authentication/domain/auth_session_user.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "l10n/app_localizations.h"
#include "tests/features/roster/data/player_fixture.h"

namespace corvane::roster::testing {
namespace {

using ::corvane::testing::waitUntil;

WorkspaceAccess accessAs(WorkspaceRole role) {
    db::Workspace workspace{};
    workspace.id = "w1";
    workspace.name = "Club";
    workspace.sportId = "football";
    return WorkspaceAccess::resolve({{workspace, role, "active"}}, "w1");
}

class EnglishScope : public LocalizationScope {
public:
    const AppLocalizations* localizations() const override { return _texts.get(); }

private:
    std::unique_ptr<AppLocalizations> _texts = lookupAppLocalizations(Locale("en"));
};

// The route screens' models over the app's providers: a real database, the workspace's role and
// the connection.
class RosterScreensTest : public PlayerRepositoryTest {
protected:
    void SetUp() override {
        PlayerRepositoryTest::SetUp();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            mutationWriterProvider.overrideWith([this](ProviderRef&) { return writer; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }),
            isOnlineProvider.overrideWith([this](ProviderRef&) { return online; }),
        });
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        screens = std::make_unique<RosterScreens>(
            *container, texts,
            RosterScreens::Navigation{[](const std::string&) {},
                                      [this](const std::string& location) { pushed.push_back(location); },
                                      [] {
                                          return true;
                                      }},
            sheets);
    }

    EnglishScope texts;
    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    std::shared_ptr<WorkspaceAccessNotifier> access =
        std::make_shared<WorkspaceAccessNotifier>(accessAs(WorkspaceRole::owner));
    std::shared_ptr<OnlineNotifier> online = std::make_shared<OnlineNotifier>(std::nullopt);
    std::unique_ptr<ProviderContainer> container;
    import::SportsCatalogSheets sheets{nullptr};
    std::unique_ptr<RosterScreens> screens;
    std::vector<std::string> pushed;
};

TEST_F(RosterScreensTest, TheRosterFollowsTheTeamTheRoleAndTheConnection) {
    addPlayer("a", "t1", 7);
    std::unique_ptr<RosterScreenModel> model(screens->roster(QStringLiteral("t1")));
    ASSERT_TRUE(
        waitUntil([&] { return model->teamName() == "Team t1" && model->players()->rowCount() == 1; }));
    EXPECT_TRUE(model->teamFound());
    EXPECT_TRUE(model->canWrite());
    EXPECT_TRUE(model->online());  // unknown counts as online
    EXPECT_FALSE(model->linked());

    db::TeamsCompanion renamed;
    renamed.name = std::string("Harbour");
    renamed.externalId = std::string("33");
    await(database->update(renamed, db::TeamsTable::id.equals("t1")));
    ASSERT_TRUE(waitUntil([&] { return model->teamName() == "Harbour"; }));
    EXPECT_TRUE(model->linked());

    access->set(accessAs(WorkspaceRole::viewer));
    online->report(false);
    EXPECT_FALSE(model->canWrite());
    EXPECT_FALSE(model->online());
}

TEST_F(RosterScreensTest, ArchivingTheTeamLeavesTheRosterAndATeamElsewhereIsNotShown) {
    std::unique_ptr<RosterScreenModel> model(screens->roster(QStringLiteral("t1")));
    ASSERT_TRUE(waitUntil([&] { return model->teamFound(); }));
    bool removed = false;
    QObject::connect(model.get(), &RosterScreenModel::teamRemoved, [&] { removed = true; });
    model->archiveTeam();
    ASSERT_TRUE(waitUntil([&] { return removed && !model->teamFound(); }));
    EXPECT_TRUE(
        await(database->selectSingle(db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals("t1"))))
            .isArchived);

    addTeam("x1", "w2");
    std::unique_ptr<RosterScreenModel> elsewhere(screens->roster(QStringLiteral("x1")));
    ASSERT_TRUE(waitUntil([&] { return elsewhere->teamName() == "Team x1"; }));
    EXPECT_FALSE(elsewhere->teamFound());
}

TEST_F(RosterScreensTest, ASquadImportInLocalModeStopsAtTheGateWithItsReason) {
    db::TeamsCompanion linked;
    linked.externalId = std::string("9001");
    await(database->update(linked, db::TeamsTable::id.equals("t1")));
    std::unique_ptr<RosterScreenModel> model(screens->roster(QStringLiteral("t1")));
    ASSERT_TRUE(waitUntil([&] { return model->linked(); }));
    std::vector<QString> keys;
    QObject::connect(screens.get(), &RosterScreens::catalogNotice,
                     [&](const QString& key) { keys.push_back(key); });
    bool picker = false;
    QObject::connect(&sheets, &import::SportsCatalogSheets::pickerRequested, [&] { picker = true; });
    screens->importSquad(model.get());
    ASSERT_TRUE(waitUntil([&] { return !keys.empty(); }));
    EXPECT_EQ(keys, std::vector<QString>{"onlineSignInCloud"});
    EXPECT_FALSE(picker);
    EXPECT_FALSE(model->importing());
}

TEST_F(RosterScreensTest, TheEditorsCatalogSearchInLocalModeStopsAtTheGateAndFreesItsButton) {
    std::unique_ptr<PlayerEditorPage> page(
        screens->playerEditor(QStringLiteral("t1"), QStringLiteral("new")));
    ASSERT_NE(page->editorModel(), nullptr);
    PlayerEditorModel* editor = page->editorModel();
    // The team is found through the teams' stream once it has listed.
    const auto teams = container->listen<StreamValue<std::vector<db::Team>>>(teams::teamsProvider);
    ASSERT_TRUE(waitUntil([&] { return container->read(teams::teamsProvider)->state().value.has_value(); }));
    std::vector<QString> keys;
    QObject::connect(screens.get(), &RosterScreens::catalogNotice,
                     [&](const QString& key) { keys.push_back(key); });
    bool picker = false;
    QObject::connect(&sheets, &import::SportsCatalogSheets::pickerRequested, [&] { picker = true; });
    screens->searchCatalog(editor);
    ASSERT_TRUE(waitUntil([&] { return !keys.empty(); }));
    EXPECT_EQ(keys, std::vector<QString>{"onlineSignInCloud"});
    EXPECT_FALSE(picker);
    ASSERT_TRUE(waitUntil([&] { return !editor->pickingCatalog(); }));
    EXPECT_TRUE(editor->error().isEmpty());
}

TEST_F(RosterScreensTest, TheEditorsCatalogButtonFollowsTheSessionAndTheConnection) {
    addPlayer("a", "t1", 7);
    for (const char* playerId : {"new", "a"}) {
        SCOPED_TRACE(playerId);
        session->publish(SessionState::localUser());
        online->set(std::nullopt);
        std::unique_ptr<PlayerEditorPage> page(
            screens->playerEditor(QStringLiteral("t1"), QString::fromLatin1(playerId)));
        ASSERT_TRUE(waitUntil([&] { return page->editorModel() != nullptr; }));
        PlayerEditorModel* editor = page->editorModel();
        // Local mode never offers the catalog.
        EXPECT_FALSE(editor->catalogAvailable());
        session->publish(SessionState::derive(AuthSessionUser{"user-1", std::nullopt, Json::object()},
                                              "https://backend.example", "publishable"));
        // Unknown connectivity counts as online.
        ASSERT_TRUE(waitUntil([&] { return editor->catalogAvailable(); }));
        online->set(false);
        ASSERT_TRUE(waitUntil([&] { return !editor->catalogAvailable(); }));
        online->set(true);
        ASSERT_TRUE(waitUntil([&] { return editor->catalogAvailable(); }));
    }
}

TEST_F(RosterScreensTest, ThePlayerEditorOpensTheRostersPlayerANewOneOrNone) {
    addPlayer("a", "t1", 7);
    struct Case {
        const char* playerId;
        bool made;
        bool isNew;
    };
    for (const Case c : {Case{"a", true, false}, Case{"new", true, true}, Case{"", true, true},
                         Case{"gone", false, false}}) {
        SCOPED_TRACE(c.playerId);
        std::unique_ptr<PlayerEditorPage> page(
            screens->playerEditor(QStringLiteral("t1"), QString::fromLatin1(c.playerId)));
        ASSERT_TRUE(waitUntil([&] { return page->editorModel() != nullptr || page->missing(); }));
        ASSERT_EQ(page->editorModel() != nullptr, c.made);
        if (c.made) {
            EXPECT_EQ(page->editorModel()->isNew(), c.isNew);
        }
    }
    screens->openPlayer(QStringLiteral("t1"), {});
    screens->openPlayer(QStringLiteral("t1"), QStringLiteral("a"));
    EXPECT_EQ(pushed, (std::vector<std::string>{"/teams/t1/players/new", "/teams/t1/players/a"}));
}

}  // namespace
}  // namespace corvane::roster::testing
