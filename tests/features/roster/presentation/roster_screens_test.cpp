/*
 * Runs the roster feature's screen factories over the app's provider container, with a real
 * database beneath and overrides for the session, the role and the connection. The first fixture
 * asks RosterScreens for models and editor pages and watches them follow those sources. The second
 * mounts the player editor's sheet in a QML window and works it through its items and its model.
 * Writes and deferred work take effect on later turns of the event loop, so tests mostly wait for
 * a condition before they check. Navigation and catalog requests end in callbacks and signal
 * handlers that record them, not in other screens.
 */
#include "features/roster/presentation/roster_screens.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <tuple>

#include "core/config/app_config.h"
#include "shared/theme/theme_object.h"
#include "core/secure_storage/secure_storage.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/session_provider.h"
#include "features/authentication/domain/auth_session_user.h"
#include "features/import/data/sports_api_key_store.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "l10n/app_localizations.h"
#include "tests/features/roster/data/player_fixture.h"
#include "tests/support/layout_audit.h"
#include "tests/support/screen_harness.h"
#include "tests/support/scripted_secure_store.h"

namespace corvane::roster::testing {
namespace {

using ::corvane::testing::waitUntil;
using ::corvane::testing::KitFixture;

// Resolves access to w1 from a single active membership, so a test changes the role by setting a
// new value made here. The id matters: a team that belongs to another workspace is read but does
// not count as found.
WorkspaceAccess accessAs(WorkspaceRole role) {
    db::Workspace workspace{};
    workspace.id = "w1";
    workspace.name = "Club";
    workspace.sportId = "football";
    return WorkspaceAccess::resolve({{workspace, role, "active"}}, "w1");
}

// Supplies the English texts the expected strings are written in. It owns them and hands out a raw
// pointer, so the scope must outlive the screens and models built with it.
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
    // The base set-up runs first because the database and the writer come from it. Each override
    // hands out an object the fixture also holds, so what a test publishes or sets there reaches
    // the models through the container.
    void SetUp() override {
        PlayerRepositoryTest::SetUp();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            mutationWriterProvider.overrideWith([this](ProviderRef&) { return writer; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }),
            isOnlineProvider.overrideWith([this](ProviderRef&) { return online; }),
        });
        // Deferred work is posted to Qt's event loop with a zero timer. It runs when a test waits
        // or drains events, not inside the call that asked for it.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        // Of the three navigation callbacks only the second records anything: the locations
        // pushed. The first ignores its argument and the third always answers true.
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
    // No value means the connection is not known yet, which differs from a report of being
    // offline.
    std::shared_ptr<OnlineNotifier> online = std::make_shared<OnlineNotifier>(std::nullopt);
    // Members are destroyed in reverse order, so the screens go before the sheets, the container
    // and the texts they were built with. Keep the screens declared after those three.
    std::unique_ptr<ProviderContainer> container;
    import::SportsCatalogSheets sheets{nullptr};
    std::unique_ptr<RosterScreens> screens;
    std::vector<std::string> pushed;
};

TEST_F(RosterScreensTest, TheRosterFollowsTheTeamTheRoleAndTheCloudFeatures) {
    addPlayer("a", "t1", 7);
    // The factory returns a plain pointer, and wrapping it at once makes the test its owner.
    std::unique_ptr<RosterScreenModel> model(screens->roster(QStringLiteral("t1")));
    // The name and the rows may arrive at different moments, so the wait asks for both.
    ASSERT_TRUE(
        waitUntil([&] { return model->teamName() == "Team t1" && model->players()->rowCount() == 1; }));
    EXPECT_TRUE(model->teamFound());
    EXPECT_TRUE(model->canWrite());
    EXPECT_FALSE(model->online());  // local mode has no cloud features
    EXPECT_FALSE(model->linked());

    // A blank external id is no link; a real one is.
    for (const auto& [externalId, linked] :
         {std::pair<const char*, bool>{"   ", false}, std::pair<const char*, bool>{" 33 ", true}}) {
        db::TeamsCompanion renamed;
        // The name changes in the same update as the external id. Once "Harbour blank" shows, the
        // blank id has arrived too. Waiting on linked would prove nothing in that case, as it was
        // false already.
        renamed.name = std::string("Harbour ") + (linked ? "linked" : "blank");
        renamed.externalId = std::string(externalId);
        await(database->update(renamed, db::TeamsTable::id.equals("t1")));
        ASSERT_TRUE(waitUntil([&, &name = renamed.name] {
            return model->teamName() == QString::fromStdString(name.value());
        }));
        EXPECT_EQ(model->linked(), linked) << externalId;
    }

    // An empty linked squad in local mode offers only the manual way.
    db::TeamsCompanion linkedEmpty;
    linkedEmpty.externalId = std::string("77");
    await(database->update(linkedEmpty, db::TeamsTable::id.equals("t2")));
    std::unique_ptr<RosterScreenModel> empty(screens->roster(QStringLiteral("t2")));
    // Here linked goes from false to true, so it can be waited for directly.
    ASSERT_TRUE(waitUntil([&] { return empty->linked(); }));
    EXPECT_EQ(empty->emptyActionLabel(), QStringLiteral("Add first player"));

    // Signing in is the only change made here, so the session alone turns the model online. The
    // connection still has no value.
    session->publish(SessionState::derive(AuthSessionUser{"user-1", std::nullopt, Json::object()},
                                          "https://backend.example", "publishable"));
    ASSERT_TRUE(waitUntil([&] { return model->online(); }));  // unknown connectivity counts as online
    access->set(accessAs(WorkspaceRole::viewer));
    online->report(false);
    // No wait stands between the two changes and these checks, so the model has to follow the role
    // and the connection at once.
    EXPECT_FALSE(model->canWrite());
    EXPECT_FALSE(model->online());
}

TEST_F(RosterScreensTest, RowsCarryThePhotoThatExistsAndTheHeroTheTeamsLogoAndKit) {
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("me.png"));
    // Only the existence of this file matters, so it stays empty. The temporary QFile closes it at
    // the end of the statement. The other player's path, gone.png, is never created, which sends
    // that row to its stored photo.
    QFile(local).open(QIODevice::WriteOnly);
    addPlayer("a", "t1", 7);
    addPlayer("b", "t1", 8);
    for (const auto& [id, localPath, stored] :
         {std::tuple<const char*, QString, const char*>{"a", local, "player-photos/a.jpg"},
          std::tuple<const char*, QString, const char*>{"b", dir.filePath("gone.png"), "player-photos/b.jpg"}}) {
        db::PlayersCompanion photo;
        photo.localPhotoPath = std::optional<std::string>(localPath.toStdString());
        photo.photoPath = std::optional<std::string>(stored);
        await(database->update(photo, db::PlayersTable::id.equals(id)));
    }
    db::TeamsCompanion look;
    look.logoPath = std::optional<std::string>("team-logos/t1.png");
    // The colour is stored with its alpha in the top byte: FF is opaque, and the remaining 0A66D8
    // is what the model reports as #0A66D8. The value does not fit a signed 32-bit integer, hence
    // the 64-bit type.
    look.kitColor = std::int64_t{0xFF0A66D8};
    await(database->update(look, db::TeamsTable::id.equals("t1")));

    std::unique_ptr<RosterScreenModel> model(screens->roster(QStringLiteral("t1")));
    // The logo belongs to the team and the rows to the players, so the wait covers both before
    // anything is compared.
    ASSERT_TRUE(waitUntil([&] { return model->players()->rowCount() == 2 && model->teamLogo() != ""; }));
    const auto& rows = model->players()->rows();
    EXPECT_EQ(rows[0].photo, local);                            // the device's copy
    EXPECT_EQ(rows[1].photo, QStringLiteral("player-photos/b.jpg"));  // its file is gone
    EXPECT_FALSE(rows[0].archived);
    EXPECT_EQ(model->teamLogo(), QStringLiteral("team-logos/t1.png"));
    EXPECT_EQ(model->teamKitColor(), QStringLiteral("#0A66D8"));
}

TEST_F(RosterScreensTest, ArchivingTheTeamLeavesTheRosterAndATeamElsewhereIsNotShown) {
    std::unique_ptr<RosterScreenModel> model(screens->roster(QStringLiteral("t1")));
    ASSERT_TRUE(waitUntil([&] { return model->teamFound(); }));
    bool removed = false;
    QObject::connect(model.get(), &RosterScreenModel::teamRemoved, [&] { removed = true; });
    model->archiveTeam();
    // Both are awaited, the signal that closes the screen and the model no longer finding its
    // team.
    ASSERT_TRUE(waitUntil([&] { return removed && !model->teamFound(); }));
    // Read straight from the database: the team's row is still there and only flagged, so
    // archiving does not delete it.
    EXPECT_TRUE(
        await(database->selectSingle(db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals("t1"))))
            .isArchived);

    // The fixture's access is to w1, so this team lies outside it.
    addTeam("x1", "w2");
    std::unique_ptr<RosterScreenModel> elsewhere(screens->roster(QStringLiteral("x1")));
    // The name shows that the team has been read. Without this wait a false teamFound could simply
    // mean that nothing had loaded yet.
    ASSERT_TRUE(waitUntil([&] { return elsewhere->teamName() == "Team x1"; }));
    EXPECT_FALSE(elsewhere->teamFound());
}

TEST_F(RosterScreensTest, ASquadImportInLocalModeStopsAtTheGateWithItsReason) {
    // The team gets its link first, so a missing external id is not what stops the import.
    db::TeamsCompanion linked;
    linked.externalId = std::string("9001");
    await(database->update(linked, db::TeamsTable::id.equals("t1")));
    std::unique_ptr<RosterScreenModel> model(screens->roster(QStringLiteral("t1")));
    ASSERT_TRUE(waitUntil([&] { return model->linked(); }));
    // Notices arrive as message keys, not as translated text. Collecting them in a list means that
    // a second one arriving by then would fail the comparison as well.
    std::vector<QString> keys;
    QObject::connect(screens.get(), &RosterScreens::catalogNotice,
                     [&](const QString& key) { keys.push_back(key); });
    bool picker = false;
    QObject::connect(&sheets, &import::SportsCatalogSheets::pickerRequested, [&] { picker = true; });
    // The session is still the fixture's local user, and that is what the gate refuses.
    screens->importSquad(model.get());
    ASSERT_TRUE(waitUntil([&] { return !keys.empty(); }));
    EXPECT_EQ(keys, std::vector<QString>{"onlineSignInCloud"});
    EXPECT_FALSE(picker);
    EXPECT_FALSE(model->importing());
}

TEST_F(RosterScreensTest, TheEditorsCatalogSearchInLocalModeStopsAtTheGateAndFreesItsButton) {
    std::unique_ptr<PlayerEditorPage> page(
        screens->playerEditor(QStringLiteral("t1"), QStringLiteral("new")));
    // For "new" the model is there as soon as the page is made. An existing player has to be
    // loaded first, so the tests that open one wait for it.
    ASSERT_NE(page->editorModel(), nullptr);
    PlayerEditorModel* editor = page->editorModel();
    // The team is found through the teams' stream once it has listed.
    const auto teams = container->listen<StreamValue<std::vector<db::Team>>>(teams::teamsProvider);
    // The listener above is kept in a local so that the subscription lasts through the search. The
    // search starts only after the first list of teams has arrived.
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
    // The button is freed separately from the notice, so it needs its own wait. The editor's error
    // stays empty, as the notice alone gives the reason.
    ASSERT_TRUE(waitUntil([&] { return !editor->pickingCatalog(); }));
    EXPECT_TRUE(editor->error().isEmpty());
}

TEST_F(RosterScreensTest, TheEditorsCatalogButtonFollowsTheSessionAndTheConnection) {
    addPlayer("a", "t1", 7);
    for (const char* playerId : {"new", "a"}) {
        SCOPED_TRACE(playerId);
        // Both notifiers outlive a pass of the loop. The first pass ends signed in and online, so
        // without this reset the second would start with the catalog on offer.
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
        // The same editor stays open while the connection goes and returns, so it must follow
        // changes and not just the state it was opened in.
        online->set(false);
        ASSERT_TRUE(waitUntil([&] { return !editor->catalogAvailable(); }));
        online->set(true);
        ASSERT_TRUE(waitUntil([&] { return editor->catalogAvailable(); }));
    }
}

TEST_F(RosterScreensTest, ThePlayerEditorOpensTheRostersPlayerANewOneOrNone) {
    addPlayer("a", "t1", 7);
    // Says whether the page should get an editor model at all. isNew is compared only when it
    // should.
    struct Case {
        const char* playerId;
        bool made;
        bool isNew;
    };
    // An empty id behaves like "new". An id the roster does not know gives a page without a model,
    // marked as missing.
    for (const Case c : {Case{"a", true, false}, Case{"new", true, true}, Case{"", true, true},
                         Case{"gone", false, false}}) {
        SCOPED_TRACE(c.playerId);
        std::unique_ptr<PlayerEditorPage> page(
            screens->playerEditor(QStringLiteral("t1"), QString::fromLatin1(c.playerId)));
        // The page ends in one of two states, and accepting either lets the unknown id finish
        // without running into the timeout.
        ASSERT_TRUE(waitUntil([&] { return page->editorModel() != nullptr || page->missing(); }));
        ASSERT_EQ(page->editorModel() != nullptr, c.made);
        if (c.made) {
            EXPECT_EQ(page->editorModel()->isNew(), c.isNew);
        }
    }
    // An empty id becomes "new" in the pushed location, as the first of the expected paths shows.
    screens->openPlayer(QStringLiteral("t1"), {});
    screens->openPlayer(QStringLiteral("t1"), QStringLiteral("a"));
    EXPECT_EQ(pushed, (std::vector<std::string>{"/teams/t1/players/new", "/teams/t1/players/a"}));
}

// The player editor's sheet host in a window over the app's providers: signed in, online, with a
// backend and a stored sports-data key, so the editor's catalog button reaches the picker.
const AppConfig kBackend = AppConfig::fromValues("https://backend.example", "publishable");

// Unlike the fixture above, this one keeps no hold on its session, access or connection notifiers,
// since no test here changes them. The providers create them when they are first needed.
class PlayerEditorSheetTest : public PlayerRepositoryTest {
protected:
    void SetUp() override {
        PlayerRepositoryTest::SetUp();
        auto storage = std::make_shared<SecureStorage>(std::make_shared<::corvane::testing::ScriptedSecureStore>(),
                                                       std::vector<std::shared_ptr<SecureStore>>{});
        // The key is stored and awaited before the container exists, so the key store finds it
        // whenever it first looks.
        await(storage->writeSecureValue(kSportsApiKeySecureKey, "stored-key"));
        db::Workspace workspace{};
        workspace.id = "w1";
        workspace.name = "Club";
        workspace.sportId = "football";
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            mutationWriterProvider.overrideWith([this](ProviderRef&) { return writer; }),
            appConfigProvider.overrideWithValue(kBackend),
            sessionProvider.overrideWith([](ProviderRef&) {
                return std::make_shared<SessionNotifier>(
                    SessionState::derive(AuthSessionUser{"user-1", std::nullopt, Json::object()},
                                         kBackend.backendUrl, kBackend.publishableKey));
            }),
            workspaceAccessProvider.overrideWith([workspace](ProviderRef&) {
                // The workspace, like the storage further down, is captured by value, because
                // these functions may run after SetUp has returned and its locals are gone.
                return std::make_shared<WorkspaceAccessNotifier>(
                    WorkspaceAccess::resolve({{workspace, WorkspaceRole::owner, "active"}}, "w1"));
            }),
            isOnlineProvider.overrideWith([](ProviderRef&) { return std::make_shared<OnlineNotifier>(true); }),
            import::sportsApiKeyStoreProvider.overrideWith([storage](ProviderRef&) {
                return std::make_shared<import::SportsApiKeyStore>(import::SportsApiKeyStore::Options{storage, nullptr});
            }),
        });
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        // Installed in the engine before any QML is loaded, so the sheet's host and the tests can
        // reach the same screens object. The navigation callbacks stay unset, as no test here
        // leaves the sheet.
        installRosterScreens(f.engine(), *container, texts, RosterScreens::Navigation{});
    }

    /// `announces`: the host of a screen other than the roster, which shows the notices itself.
    QQuickItem* loadHost(QSize size, bool announces = false) {
        // The shots of a dark run show the sheet in the dark theme.
        ThemeObject::of(&f.engine())->setDark(::corvane::testing::shotsDark());
        // Wraps the sheet's host in a plain item that takes the window's size. The object name is
        // what open uses to find it. With announces set, the document ends in "announces: true }
        // }".
        QQuickItem* root = f.load(QByteArray("import Corvane.Roster\nItem { PlayerEditorSheet { objectName: "
                                             "\"player-editor-sheet-host\"; announces: ") +
                                      (announces ? "true" : "false") + " } }",
                                  size);
        // An ASSERT cannot be used in a function that returns a value, so the callers assert on
        // the result.
        EXPECT_NE(root, nullptr) << f.error;
        return root;
    }

    /// Opens the host's sheet for the team's player (a new one for an empty id).
    void open(const QString& playerId) {
        // Calls the host's QML function by name, with both arguments as QVariants. The team is
        // fixed at t1.
        QMetaObject::invokeMethod(f.find("player-editor-sheet-host"), "open", Q_ARG(QVariant, "t1"),
                                  Q_ARG(QVariant, playerId));
        // The sheet counts as ready once its catalog button exists, shows and is enabled, so a
        // click straight after open has something to land on.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* button = f.anywhere("player-catalog-button");
            return button != nullptr && button->isVisible() && button->isEnabled();
        }));
    }

    EnglishScope texts;
    std::unique_ptr<ProviderContainer> container;
    KitFixture f;
};

TEST_F(PlayerEditorSheetTest, TheSheetsCatalogButtonOpensThePickerAndADismissalKeepsTheForm) {
    ASSERT_NE(loadHost({1024, 768}), nullptr);
    // A failed assertion inside open ends only open. This wrapper stops the test as well, before
    // it reads items of a sheet that never appeared.
    ASSERT_NO_FATAL_FAILURE(open(QString()));
    // At most 640 wide and 80 % of the window high.
    QQuickItem* body = f.anywhere("player-editor-dialog");
    ASSERT_NE(body, nullptr);
    EXPECT_LE(body->width(), 640);
    // The window is 768 high, so the limit is 614.4.
    EXPECT_LE(body->height(), 768 * 0.8);
    f.saveShot("player-editor-sheet-tablet-light");

    auto* sheets = import::installSportsCatalogSheets(f.engine());
    // A QPointer turns null by itself once its picker is deleted, so the list never holds a
    // dangling pointer.
    std::vector<QPointer<import::SportsCatalogPickerModel>> pickers;
    QObject::connect(sheets, &import::SportsCatalogSheets::pickerRequested,
                     [&](import::SportsCatalogPickerModel* picker) { pickers.emplace_back(picker); });
    // The handler is connected before this click, so the request for a picker is caught.
    f.click(f.anywhere("player-catalog-button"));
    ASSERT_TRUE(waitUntil([&] { return !pickers.empty(); }));

    // Dismissed: the form stays as it was and the button is free again.
    pickers.front()->dismiss();
    pickers.front()->deleteLater();  // no sheet of the app holds it here
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("player-catalog-button")->isEnabled(); }));
    // The name field still exists, so dismissing the picker has not closed the sheet.
    EXPECT_NE(f.anywhere("player-name-field"), nullptr);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST_F(PlayerEditorSheetTest, TheLibrarysSheetShowsTheEditorsNoticesAndTheRostersLeavesThemToTheRoster) {
    // The silent host goes first. It must show no toast at all, and one left over from the
    // announcing host would spoil that check.
    for (const bool announces : {false, true}) {
        SCOPED_TRACE(announces ? "the library's sheet" : "the roster's sheet");
        ASSERT_NE(loadHost({1440, 900}, announces), nullptr);
        ASSERT_NO_FATAL_FAILURE(open(QString()));
        // The object SetUp installed, so its signals reach the host just as they would from a real
        // import.
        auto* screens = engineSingleton<RosterScreens>(&f.engine());
        // The first signal carries finished text. The second carries a key, which the host has to
        // translate before showing it.
        Q_EMIT screens->notice(QStringLiteral("Added 3 players"));
        Q_EMIT screens->catalogNotice(QStringLiteral("settingsAddApiKey"));
        // Gives an empty string for a toast that is missing or hidden, so a single comparison
        // covers both.
        const auto toast = [&] {
            QQuickItem* text = f.anywhere("toast-message");
            return text != nullptr && text->isVisible() ? text->property("text").toString() : QString();
        };
        if (announces) {
            // The second toast replaces the first.
            ASSERT_TRUE(waitUntil([&] { return toast() == "Add your API-Sports key"; }));
        } else {
            ::corvane::testing::drainEvents();
            // There is nothing to wait for when no toast is expected. The drain above gives one
            // the chance to appear before this check.
            EXPECT_EQ(toast(), QString()) << "the roster shows them itself";
        }
    }
}

TEST_F(PlayerEditorSheetTest, AtEveryWindowSizeTheSheetsLabelsStayApartAndSaveIsInSight) {
    using ::corvane::testing::findItem;
    using ::corvane::testing::shownWhole;
    // Stored once and opened at each size. Four sizes with a new and an existing player make eight
    // sheets.
    const db::Player existing = await(repository->create(newPlayer("Ben Stone", 4)));
    const std::string theme = ::corvane::testing::shotsDark() ? "-dark" : "-light";
    for (const QSize size : {QSize(1440, 900), QSize(1024, 768), QSize(390, 844), QSize(844, 390)}) {
        for (const bool isNew : {true, false}) {
            // Gives names such as 390x844 and 390x844-existing, used for both the trace and the
            // screenshots.
            const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                     (isNew ? "" : "-existing");
            SCOPED_TRACE(name);
            ASSERT_NE(loadHost(size), nullptr);
            ASSERT_NO_FATAL_FAILURE(open(isNew ? QString() : QString::fromStdString(existing.id)));
            // Read anew on each pass, because the sheet of the pass before has been dismissed.
            auto* editor =
                f.anywhere("player-editor-sheet")->property("editorModel").value<PlayerEditorModel*>();
            ASSERT_NE(editor, nullptr);
            // Filled fields keep their labels.
            if (isNew) {
                editor->setName(QStringLiteral("Ada Quick"));
            }
            f.settle();
            QQuickItem* dialog = f.anywhere("player-editor-dialog");
            ASSERT_NE(dialog, nullptr);
            // The audit starts at the dialog, so only the sheet and its contents are measured
            // against the window.
            const std::vector<std::string> faults = ::corvane::testing::layoutFaults(dialog, size);
            EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
            EXPECT_TRUE(shownWhole(f.anywhere("player-editor-sheet-save"), size))
                << "Save lies below the sheet's fold";
            EXPECT_NE(findItem(dialog, QStringLiteral("player-date-of-birth-calendar"), true), nullptr);
            // An existing player's delete button is reachable below the form.
            EXPECT_EQ(findItem(dialog, QStringLiteral("player-editor-delete"), true) != nullptr, !isNew);
            f.saveShot("player-editor-sheet-" + name + theme);
            // The position's menu, where the field shows before any scroll, covers the form under it.
            if (QQuickItem* position = f.anywhere("player-position-field"); shownWhole(position, size)) {
                // On small windows the field may lie outside the view, and then the menu is
                // skipped for that size.
                f.click(position);
                ASSERT_TRUE(waitUntil([&] { return f.anywhere("menu-surface") != nullptr; }));
                EXPECT_EQ(f.anywhere("menu-surface")->property("color").value<QColor>().alpha(), 255)
                    << "the form reads through the menu";
                f.saveShot("player-editor-position-menu-" + name + theme);
                // The field's own toggle closes it: a key needs the window's focus, which a shot's
                // real window may lack.
                QMetaObject::invokeMethod(position, "toggle");
                // The menu must be gone before Escape is sent, so that the key meets the sheet and
                // not an open menu.
                ASSERT_TRUE(waitUntil([&] { return f.anywhere("menu-surface") == nullptr; }));
            }
            // Escape dismisses the sheet before the next size.
            QTest::keyClick(&f.window(), Qt::Key_Escape);
            // Waits until the dialog no longer exists, so the lookups of the next pass cannot find
            // the old one.
            ASSERT_TRUE(waitUntil([&] { return f.anywhere("player-editor-dialog") == nullptr; }));
        }
    }
}

TEST_F(PlayerEditorSheetTest, SavingClosesTheSheet) {
    ASSERT_NE(loadHost({1440, 900}), nullptr);
    ASSERT_NO_FATAL_FAILURE(open(QString()));
    auto* editor = f.anywhere("player-editor-sheet")->property("editorModel").value<PlayerEditorModel*>();
    ASSERT_NE(editor, nullptr);
    editor->setName(QStringLiteral("Ada Quick"));
    // The button sits below the sheet's scrolled fold; pressing it is what matters here.
    QMetaObject::invokeMethod(f.anywhere("player-editor-sheet-save"), "clicked");
    // Closing the sheet and storing the player are awaited apart, since a closed sheet alone does
    // not prove that anything was saved.
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("player-editor-dialog") == nullptr; }));
    // Looks for the player by team and name, with the name as a bound parameter. The query repeats
    // until a row turns up.
    ASSERT_TRUE(waitUntil([&] {
        return !await(database->customSelect("SELECT id FROM players WHERE team_id = 't1' AND display_name = ?",
                                             {std::string("Ada Quick")}))
                    .empty();
    }));
}

}  // namespace
}  // namespace corvane::roster::testing
