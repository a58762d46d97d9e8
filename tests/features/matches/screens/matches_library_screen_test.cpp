/*
 * Runs the match library screen in a test window over a temporary database and checks what the
 * user sees and what gets stored. MatchesScreen joins the parts: provider overrides put test-held
 * objects behind the container, the QML screens draw from that container, and navigation ends in a
 * list of locations instead of another screen. A typical test writes rows, loads the screen, waits
 * for an item by its object name, acts on it and then reads the model, the item properties or the
 * database. Rows reach the cards asynchronously, so lookups of new items sit inside waitUntil, and
 * transitions are settled before many of the clicks and screenshots. Tests that loop over sizes or
 * themes build a fresh screen for each combination, so no choice carries over from one to the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include "core/backend/backend_client.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/layout/app_ui_adapter.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/data/session_provider.h"
#include "features/import/data/sports_proxy_provider.h"
#include "features/matches/presentation/matches_screens.h"
#include "features/sharing/presentation/sharing_screens.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "tests/core/database/database_test_support.h"
#include "tests/features/import/presentation/scripted_proxy.h"
#include "tests/features/matches/shared_with_me.h"
#include "tests/support/item_search.h"
#include "tests/support/layout_audit.h"
#include "tests/support/screen_harness.h"
#include "tests/support/swipe_gesture.h"

namespace corvane::matches {
namespace {

using namespace std::chrono_literals;
using ::corvane::testing::await;
using ::corvane::testing::waitUntil;

// Builds the access the fixture starts with: one active owner of workspace w1. The id has to equal
// the workspaceId that addTeam and addMatch write, so that the rows belong to the workspace the
// screen is shown for.
WorkspaceAccess ownerOfMatches() {
    db::Workspace workspace{};
    workspace.id = "w1";
    workspace.name = "Club";
    workspace.sportId = "football";
    return WorkspaceAccess::resolve({{workspace, WorkspaceRole::owner, "active"}}, "w1");
}

/// The library screen offscreen over a database with a club and an opponent, as the router shows
/// it. With CORVANE_SHOTS_DIR set, `shoot` saves the window there.
struct MatchesScreen : testing::ScreenHarness {
    // The order of the body matters. The catalog and database must exist before the container and
    // the screens are built on them, and the teams are written last because addTeam needs the open
    // database. The override lambdas capture `this` and read the members when they run, so the
    // fixture has to stay at one address.
    MatchesScreen(QSize size, std::optional<TargetPlatform> platform, bool dark = false,
                  const char* language = "en")
        : ScreenHarness({nullptr, size, platform}, dark) {
        // English comes from the member's initializer, so another language replaces that catalog
        // here, before styleApp and installMatchesScreens are handed a reference to it. Replacing
        // it later would destroy the object they were given. The conversion to std::string makes
        // this a comparison of text, not of pointers.
        if (std::string(language) != "en") {
            catalog = std::make_unique<AppCatalog>(
                std::make_shared<LocaleController>(SharedPreferences::inMemory()),
                [code = std::string(language)] { return Locale(code); });
        }
        database = file.open();
        std::vector<ProviderOverride> overrides{
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }),
            import::sportsProxyClientProvider.overrideWith([this](ProviderRef&) {
                // The client belongs to `proxy`, which the test keeps, so a test can still script
                // replies after the fixture is built. The fixture picker test does so just before
                // it loads the screen.
                return std::make_shared<std::shared_ptr<import::SportsProxyClient>>(proxy.client);
            }),
            // Local mode: no backend; what is shared with the user comes from the test.
            supabaseClientProvider.overrideWithValue(nullptr),
        };
        // The shared-match overrides have to be in the vector before the next step, since the
        // container is built from the finished list. They are moved, not copied, into it.
        for (ProviderOverride& shared : sharedWithMe.overrides()) {
            overrides.push_back(std::move(shared));
        }
        container = testing::containerOnEventLoop(std::move(overrides));
        styleApp(*catalog);
        // The callback records the requested location and navigates nowhere. A test therefore
        // reads `opened` to learn which route was asked for, while the library stays on screen.
        installMatchesScreens(qml.engine(), *container, *catalog,
                              [this](const std::string& location) { opened.push_back(location); });
        adaptToWindow();
        // These two ids are the default home and away sides of addMatch. Having exactly one club
        // and one opponent also lets the blank match test expect both sides filled in without
        // choosing any team.
        addTeam("club", "North Shore Rovers", "club");
        addTeam("rivals", "Harbour United", "opponent");
    }
    // close() has to run here and not in the base destructor: by the time a base destructor runs,
    // the container, catalog and database declared in this struct are already destroyed, while the
    // window could still be showing items that use them.
    ~MatchesScreen() { close(); }

    // Returns once the insert has finished, because await blocks on its result; a screen loaded
    // afterwards finds the team. Both teams get the same venue, which the blank match dialog is
    // later expected to prefill.
    void addTeam(const std::string& id, const std::string& name, const std::string& kind) {
        const Timestamp at = SystemClock::shared()->now();
        db::TeamsCompanion team = db::TeamsCompanion::insert(id, "football", name, at, at);
        team.workspaceId = std::string("w1");
        team.kind = kind;
        team.venue = std::optional<std::string>("Riverside Park");
        await(database->insert(team));
    }
    /// A team id that names no row stands for a missing team.
    void addMatch(const std::string& id, const std::string& status, std::optional<Timestamp> kickoff,
                  std::optional<std::string> competition = std::nullopt, const std::string& home = "club",
                  const std::string& away = "rivals") {
        // This moment fills both timestamps of the insert and has nothing to do with the kickoff.
        // Rows added one after another get nearly equal times, so a test should not count on which
        // of them the library lists first.
        const Timestamp at = SystemClock::shared()->now();
        db::MatchesCompanion match = db::MatchesCompanion::insert(id, home, away, at, at);
        match.workspaceId = std::string("w1");
        match.status = status;
        match.kickoffAt = kickoff;
        match.competition = competition;
        match.venue = std::optional<std::string>("Riverside Park");
        await(database->insert(match));
    }
    // Shows the library on its own, without the parts the sharing module adds. A null result means
    // the QML did not load, which is why callers assert on it and print qml.error().
    QQuickItem* load() { return show(QUrl(QString::fromLatin1(MatchesScreens::kLibraryScreen))); }
    /// The screen as the app's route shows it: with the sharing module's bell, scope toggle,
    /// shared mark and sharer line.
    QQuickItem* loadRoute() {
        // The sharing screens are installed before the route is shown because its QML uses them.
        // Their first callback pushes into the same `opened` list as the library's, so a recorded
        // location does not tell which module asked for it.
        sharing::installSharingScreens(
            qml.engine(), *container, *catalog,
            {[this](const std::string& location) { opened.push_back(location); }, [](const std::string&) {},
             [] { return true; },
             // The create sheet is the workspaces module's; here it is dismissed at once.
             [](sharing::ContentEntityType, const std::string&) {
                 return QtFuture::makeReadyFuture(false);
             }});
        return show(QUrl(QStringLiteral("qrc:/corvane/qml/Corvane/App/screens/MatchesLibraryRoute.qml")));
    }
    /// Cup matches of another coach's workspace, shared with this user by Sam Reed.
    void share(const std::vector<std::string>& ids) {
        // The finished vector is the whole set of shared matches, not an addition to the last one.
        // share({}) therefore takes away what was shared before, which is how the scope toggle
        // test reaches the empty pane.
        std::vector<db::Matche> matches;
        const Timestamp at = SystemClock::shared()->now();
        for (const std::string& id : ids) {
            db::Matche match = testing::SharedWithMe::match(id, "rivals", "club", at);
            match.competition = "Cup";
            // Five days ahead, so that the kickoff agrees with the upcoming status set on the next
            // line.
            match.kickoffAt = at + 120h;
            match.status = "upcoming";
            matches.push_back(std::move(match));
        }
        sharedWithMe.share(std::move(matches));
    }
    // Reads the property anew on each call, so it depends on the root set by the last show.
    // QVariant gives a null pointer when the property is absent or of another type, so the screen
    // must have loaded first.
    MatchesLibraryModel* model() { return root->property("model").value<MatchesLibraryModel*>(); }
    QQuickItem* shown(const QString& name) { return visible(name); }
    // Looks through the whole window, since Qt Quick places popups in the window's overlay and not
    // under the screen's root. It can return an item that is not visible yet, which is why several
    // callers also test isVisible().
    QQuickItem* popupItem(const QString& name) { return shownInWindow(name); }
    // The sign of dx is the direction: in the swipe test -300 asks to delete, and 300 asks to
    // archive or, on the Archived tab, restores. On a null row the assertion leaves this helper
    // alone; the calling test continues with the failure recorded.
    void swipe(QQuickItem* row, qreal dx) {
        ASSERT_NE(row, nullptr);
        testing::swipeAcross(&qml.window(), row, dx);
    }
    /// Waits for the archive or delete confirmation to show, then confirms.
    void confirm() {
        // Existing is not enough: the button can be found before its dialog is on screen, so the
        // wait asks for both conditions.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* button = popupItem(QStringLiteral("matches-confirm"));
            return button != nullptr && button->isVisible();
        }));
        // The dialog may still be moving into place. Clicking before it rests could aim at a
        // position the button has already left.
        settleTransitions();
        click(popupItem(QStringLiteral("matches-confirm")));
    }

    ::corvane::testing::TempDatabase file;
    // Members are destroyed in reverse order of declaration. The container thus goes before the
    // access, session and database that its overrides read, and `file`, declared first, outlives
    // the database opened from it. Keep this order when adding members.
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    // Held by the fixture so that a test can change the role while the screen is showing. The
    // swipe test turns the owner into a viewer this way and expects the rows to follow.
    std::shared_ptr<WorkspaceAccessNotifier> access =
        std::make_shared<WorkspaceAccessNotifier>(ownerOfMatches());
    // Kept reachable for tests that act from outside the screen, such as the sync test, which
    // raises the sync revision through it.
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppCatalog> catalog = testing::englishCatalog();
    // Locations in the order they were requested. Tests often wait for the size to become 1 and
    // then compare the text, which also shows that nothing else was opened up to then.
    std::vector<std::string> opened;
    import::testing::ScriptedProxy proxy;
    // Stays under the test's control after loading: share() swaps the shared matches and fail()
    // puts an error in their place, and the open screen has to react to both.
    testing::SharedWithMe sharedWithMe;
};

// Checks the layout each shape starts in, then switches to the other one. Six screens are built,
// three shapes in two themes, and both looks of each are checked for kickoff lines that are cut
// short.
TEST(MatchesLibraryScreen, EveryFormFactorShowsTheCardsInItsLayout) {
    struct Case {
        const char* name;
        QSize size;
        std::optional<TargetPlatform> platform;
        const char* layout;
        // Whether the matches-count item is expected on screen. In the table below that holds for
        // the two phone shapes and not for the desktop.
        bool count;
    };
    const Case cases[] = {
        {"desktop", {1280, 800}, std::nullopt, "grid", false},
        {"phone", {390, 844}, TargetPlatform::android, "list", true},
        {"phone-landscape", {844, 390}, TargetPlatform::android, "grid", true},
    };
    for (const bool dark : {false, true}) {
        for (const Case& c : cases) {
            // The same assertions run for six combinations, so a failure needs its name, for
            // example "phone dark".
            SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
            MatchesScreen screen(c.size, c.platform, dark);
            // The three matches differ in their kickoff: m1 is three days ahead, m2 has none, and
            // m3 was ten days ago. The kickoff line is thus checked for an upcoming date, for a
            // match without a date and for a past one.
            const Timestamp now = SystemClock::shared()->now();
            screen.addMatch("m1", "upcoming", now + 72h, std::string("County League"));
            screen.addMatch("m2", "draft", std::nullopt);
            screen.addMatch("m3", "done", now - 240h);
            ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
            // load() returns before the rows have arrived from the database. Without this wait the
            // checks below would look at a library that is still empty.
            ASSERT_TRUE(waitUntil([&] {
                return screen.shown("match-card-m1") && screen.shown("match-card-m2") &&
                       screen.shown("match-card-m3");
            }));
            EXPECT_EQ(screen.model()->layout().toStdString(), c.layout);
            EXPECT_EQ(screen.shown("matches-count") != nullptr, c.count);
            EXPECT_TRUE(screen.shown("matches-new"));
            EXPECT_TRUE(screen.shown("matches-tab-inPreparation"));
            EXPECT_FALSE(screen.shown("matches-empty-library"));
            // A phone's list row wraps its status mark under the kickoff rather than cut the date.
            const auto kickoffsWhole = [&] {
                for (const char* id : {"m1", "m2", "m3"}) {
                    // A card without a visible kickoff line is skipped rather than failed.
                    // cutTexts lists the texts that do not fit, so an empty list means that the
                    // line is whole.
                    if (QQuickItem* line = screen.shown(QStringLiteral("match-kickoff-line-") + id)) {
                        EXPECT_EQ(testing::cutTexts(line), std::vector<std::string>{}) << id;
                    }
                }
            };
            kickoffsWhole();
            screen.shoot(std::string("matches-library-") + c.name + (dark ? "-dark" : "-light"));
            // The other layout of the same form factor.
            screen.model()->chooseLayout(screen.model()->layout() == QStringLiteral("grid") ? "list"
                                                                                            : "grid");
            // The layout change has to be finished before the texts are measured again; otherwise
            // the check could measure cards of the layout just left.
            screen.settle();
            kickoffsWhole();
            // The layout is part of this name so that the second picture does not overwrite the
            // first. A light phone yields matches-library-phone-light and then
            // matches-library-phone-grid-light.
            screen.shoot(std::string("matches-library-") + c.name + "-" +
                         screen.model()->layout().toStdString() + (dark ? "-dark" : "-light"));
        }
    }
}

// Tells two empty states apart: matches-empty-library when there are no matches at all, and
// matches-empty-filtered when matches exist but the chosen tab holds none of them.
TEST(MatchesLibraryScreen, TabsAndEmptyStates) {
    MatchesScreen screen({1280, 800}, std::nullopt);
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("matches-empty-library") != nullptr; }));
    screen.shoot("matches-library-empty-desktop-light");

    // The rows are written while the screen is open and nothing reloads it, so the cards can
    // appear only if the library follows the database. The archived match must stay off the tab
    // the library opens with.
    screen.addMatch("m1", "archived", std::nullopt);
    screen.addMatch("m2", "draft", std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m2") != nullptr; }));
    EXPECT_FALSE(screen.shown("match-card-m1"));
    screen.click(screen.shown("matches-tab-archived"));
    ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m1") != nullptr; }));
    EXPECT_FALSE(screen.shown("match-card-m2"));
    // One match is archived and the other a draft, so the ready tab has nothing to show although
    // the library is not empty.
    screen.click(screen.shown("matches-tab-ready"));
    ASSERT_TRUE(waitUntil([&] { return screen.shown("matches-empty-filtered") != nullptr; }));
    screen.shoot("matches-library-filtered-desktop-light");
    // Resetting has to leave the ready tab as well, since the draft m2 is not listed there.
    screen.model()->resetQuery();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m2") != nullptr; }));
}

// Follows a blank match from the chooser through the dialog to the stored row and the route that
// opens it. The database starts without matches, so the single row found at the end is the one the
// dialog created.
TEST(MatchesLibraryScreen, TheBlankMatchDialogCreatesAndOpensTheMatch) {
    MatchesScreen screen({1280, 800}, std::nullopt);
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("matches-empty-library") != nullptr; }));
    screen.click(screen.shown("matches-new"));
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("matches-new-blank")) != nullptr; }));
    EXPECT_FALSE(screen.popupItem(QStringLiteral("matches-new-import"))->isEnabled());  // no linked home club
    screen.shoot("matches-new-chooser-desktop-light");
    screen.click(screen.popupItem(QStringLiteral("matches-new-blank")));
    ASSERT_TRUE(
        waitUntil([&] { return screen.popupItem(QStringLiteral("matches-blank-create")) != nullptr; }));
    // Both fixture teams have this venue. The check proves that the field is prefilled, not which
    // of the two sides it was taken from.
    EXPECT_EQ(screen.popupItem(QStringLiteral("matches-blank-venue"))->property("text").toString(),
              "Riverside Park");
    // The spaces around the word are deliberate. The stored competition is expected to be "Cup"
    // further down, so the text must be trimmed somewhere between the field and the row.
    screen.popupItem(QStringLiteral("matches-blank-competition"))
        ->setProperty("text", QStringLiteral(" Cup "));
    screen.shoot("matches-blank-dialog-desktop-light");
    screen.click(screen.popupItem(QStringLiteral("matches-blank-create")));
    ASSERT_TRUE(waitUntil([&] { return screen.opened.size() == 1; }));
    // The new match has a generated id that the test cannot know in advance. It is read back from
    // the table and compared with the location that was opened.
    const auto matches = await(screen.database->select(db::Query<db::MatchesTable>()));
    ASSERT_EQ(matches.size(), 1U);
    EXPECT_EQ(screen.opened[0], "/matches/" + matches[0].id);
    // The test never picked a team, so these two values come from what the dialog had selected by
    // itself: the only club at home and the only opponent away.
    EXPECT_EQ(matches[0].homeTeamId, "club");
    EXPECT_EQ(matches[0].awayTeamId, "rivals");
    EXPECT_EQ(matches[0].competition, "Cup");
    EXPECT_EQ(matches[0].status, "draft");
}

// The linked club's two upcoming fixtures, as the sports-data service lists them.
constexpr const char* kScreenFixtures = R"({"response": [
  {"fixture": {"id": 70002, "date": "2030-08-17T15:00:00+00:00", "venue": {"name": "Riverside Park"}},
   "league": {"id": 900, "name": "County League"},
   "teams": {"home": {"id": 9001, "name": "North Shore Rovers"}, "away": {"id": 9002, "name": "Harbour United"}}},
  {"fixture": {"id": 70003, "date": "2030-08-24T15:00:00+00:00"},
   "league": {"id": 900, "name": "County League"},
   "teams": {"home": {"id": 9003, "name": "Hill Town"}, "away": {"id": 9001, "name": "North Shore Rovers"}}}]})";

// Takes one of two offered fixtures through the picker. With a single tick, the last imported
// match is also the only one, so this run expects one row and one opened location.
TEST(MatchesLibraryScreen, TheFixturePickerImportsTheTickedFixturesAndOpensTheLast) {
    struct Case {
        const char* name;
        QSize size;
        std::optional<TargetPlatform> platform;
    };
    const Case cases[] = {
        {"desktop", {1280, 800}, std::nullopt},
        {"phone", {390, 844}, TargetPlatform::android},
        {"phone-landscape", {844, 390}, TargetPlatform::android},
    };
    for (const bool dark : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
            MatchesScreen screen(c.size, c.platform, dark);
            // Links the club to team 9001 of the sports data, the id that both scripted fixtures
            // contain. Without the link the import entry stays disabled, as the blank match test
            // shows.
            await(screen.database->customStatement(
                "UPDATE teams SET external_source = 'api-sports', external_id = '9001' WHERE id = 'club'"));
            // The key is the path the search is expected to ask for, with the club's external id
            // in it. A search for another path would find no reply here and would fail, which the
            // next test uses on purpose.
            screen.proxy.replies["fixtures?team=9001&next=12"] = kScreenFixtures;
            ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
            // The link is read asynchronously, so the model needs a moment before it allows an
            // import. Opening the chooser earlier could show a disabled entry.
            ASSERT_TRUE(waitUntil([&] { return screen.model()->canImportFixtures(); }));
            screen.click(screen.shown("matches-new"));
            ASSERT_TRUE(
                waitUntil([&] { return screen.popupItem(QStringLiteral("matches-new-import")) != nullptr; }));
            QQuickItem* import = screen.popupItem(QStringLiteral("matches-new-import"));
            // The entry can exist before the chooser is shown, so the click waits until it is both
            // visible and enabled, and then until its motion has ended.
            ASSERT_TRUE(waitUntil([&] { return import->isVisible() && import->isEnabled(); }));
            screen.settleTransitions();
            screen.click(import);
            ASSERT_TRUE(waitUntil(
                [&] { return screen.popupItem(QStringLiteral("matches-fixture-70003")) != nullptr; }));
            QQuickItem* importButton = screen.popupItem(QStringLiteral("matches-fixture-import"));
            EXPECT_FALSE(importButton->isEnabled());  // nothing ticked yet
            screen.settleTransitions();
            screen.click(screen.popupItem(QStringLiteral("matches-fixture-70003")));
            // The import button was disabled a moment ago. Its change to enabled shows that the
            // tap on the fixture was taken as a tick, so the click below cannot fall on a disabled
            // button.
            ASSERT_TRUE(waitUntil([&] { return importButton->isEnabled(); }));
            screen.shoot(std::string("matches-fixture-picker-") + c.name + (dark ? "-dark" : "-light"));
            screen.click(importButton);
            ASSERT_TRUE(waitUntil([&] { return screen.opened.size() == 1; }));
            const auto matches = await(screen.database->select(db::Query<db::MatchesTable>()));
            // Two fixtures were offered and one ticked. Exactly one row shows that 70002, which
            // was left unticked, was not imported along with it.
            ASSERT_EQ(matches.size(), 1U);
            EXPECT_EQ(screen.opened[0], "/matches/" + matches[0].id);
            EXPECT_EQ(matches[0].externalId, "70003");
            // In fixture 70003 the linked club is the away side. Its team must be mapped to the
            // existing "club" row instead of a newly made one, and must not be put in the home
            // place by habit.
            EXPECT_EQ(matches[0].awayTeamId, "club");
        }
    }
}

// The club is linked, so searching is allowed, but no reply is scripted. The failure must reach
// the user as a message, and the picker must not open on nothing.
TEST(MatchesLibraryScreen, AFailedFixtureSearchShowsItsTextInTheSnackBar) {
    MatchesScreen screen({1280, 800}, std::nullopt);
    await(screen.database->customStatement(
        "UPDATE teams SET external_source = 'api-sports', external_id = '9001' WHERE id = 'club'"));
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    // Waiting here makes sure that the search fails at the proxy and not because the link to the
    // club has not been read yet.
    ASSERT_TRUE(waitUntil([&] { return screen.model()->canImportFixtures(); }));
    screen.model()->searchFixtures();  // the proxy knows no fixtures path: the search fails
    ASSERT_TRUE(waitUntil([&] { return screen.shown("matches-snackbar") != nullptr; }));
    QQuickItem* snackbar = screen.shown("matches-snackbar");
    EXPECT_EQ(snackbar->property("message").toString(), "Sports search failed.");
    // The picker passes if it was never created or if it exists but is hidden. The null test comes
    // first because isVisible() is called on the result.
    EXPECT_FALSE(screen.popupItem(QStringLiteral("matches-fixture-picker")) &&
                 screen.popupItem(QStringLiteral("matches-fixture-picker"))->isVisible());
}

// Takes m1 through a cancelled delete, a refused archive, a successful archive and a restore, then
// takes away the right to write. The stages build on each other: the restore needs the archived
// row, and the refused stage must clean up its setting before the archive that should succeed.
TEST(MatchesLibraryScreen, SwipedListRowsLeaveOnlyOnceTheirWriteIsDone) {
    MatchesScreen screen({390, 844}, TargetPlatform::android);
    const Timestamp now = SystemClock::shared()->now();
    screen.addMatch("m1", "upcoming", now + 72h, std::string("County League"));
    screen.addMatch("m2", "draft", std::nullopt);
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("match-swipe-m1") && screen.shown("match-swipe-m2"); }));
    // Swiping belongs to the list layout, so the test first makes sure that an upright phone
    // starts in it.
    EXPECT_EQ(screen.model()->layout(), "list");
    QQuickItem* row = screen.shown("match-swipe-m1");
    // The part of the row that moves under the finger. Its x is the distance swiped, and 0 means
    // that it rests in place, which is what the waits below look for.
    QQuickItem* surface = testing::findItem(row, QStringLiteral("swipe-surface"), true);

    // Towards the start asks to delete; cancelling slides the row back and keeps the match.
    screen.swipe(row, -300);
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("matches-confirm")) != nullptr; }));
    screen.settleTransitions();
    screen.shoot("matches-swipe-delete-phone-light");
    screen.click(screen.popupItem(QStringLiteral("matches-confirm-cancel")));
    ASSERT_TRUE(waitUntil([&] { return surface->x() == 0; }));
    // A cancelled delete must not mark the row as removed. If it did, the list would have dropped
    // a match that is still in the database.
    EXPECT_FALSE(row->property("removed").toBool());

    // A refused archive keeps the row where it was and says why.
    await(screen.database->setSetting("active_workspace_role", "viewer"));
    // The setting makes the database side see a viewer, while the access held by the fixture still
    // says owner. The row therefore still swipes and the dialog can still be confirmed, and the
    // refusal comes from the write itself.
    screen.swipe(row, 300);
    screen.confirm();
    // Position alone could be satisfied too early, so the row must also have stopped waiting for
    // its write before it is judged.
    ASSERT_TRUE(waitUntil([&] { return surface->x() == 0 && !row->property("waiting").toBool(); }));
    EXPECT_FALSE(row->property("removed").toBool());
    EXPECT_EQ(screen.shown("matches-snackbar")->property("message").toString(),
              "You can view this workspace but cannot make changes.");
    // The role has to be cleared again; with it in place the next archive would be refused just
    // like this one.
    await(screen.database->removeSetting("active_workspace_role"));

    // Confirmed, the archive lands on the Archived tab, where a swipe towards the end restores.
    screen.swipe(row, 300);
    screen.confirm();
    // Nothing clicks a tab here. The library itself moves to the Archived tab once the archive has
    // succeeded.
    ASSERT_TRUE(
        waitUntil([&] { return screen.model()->tab() == static_cast<int>(MatchLibraryTab::archived); }));
    // The card is looked up again because the tab shows another set of rows and the old `row`
    // pointer may belong to a delegate that is gone. Waiting for hasSecondary makes sure that the
    // swipe towards the end is offered before it is used.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* archived = screen.shown("match-swipe-m1");
        return archived != nullptr && !archived->property("removed").toBool() &&
               archived->property("hasSecondary").toBool();
    }));
    screen.settleTransitions();
    screen.shoot("matches-swipe-archived-phone-light");
    screen.swipe(screen.shown("match-swipe-m1"), 300);
    // Restoring needs no confirmation, unlike the archive. The library returns to the tab with all
    // matches by itself.
    ASSERT_TRUE(waitUntil([&] { return screen.model()->tab() == static_cast<int>(MatchLibraryTab::all); }));
    const auto restored = await(screen.database->selectSingle(
        db::Query<db::MatchesTable>().where(db::MatchesTable::id.equals(std::string("m1")))));
    // The match gets back the status it had before it was archived, not a default such as draft.
    EXPECT_EQ(restored.status, "upcoming");

    // A viewer's rows do not swipe.
    db::Workspace workspace{};
    workspace.id = "w1";
    workspace.name = "Club";
    workspace.sportId = "football";
    // This time the access itself changes, in contrast to the setting used above. The open screen
    // has to notice it, so the model loses canWrite and the rows lose both of their swipe actions
    // without a reload.
    screen.access->set(WorkspaceAccess::resolve({{workspace, WorkspaceRole::viewer, "active"}}, "w1"));
    ASSERT_TRUE(waitUntil([&] { return !screen.model()->canWrite(); }));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* m2 = screen.shown("match-swipe-m2");
        return m2 != nullptr && !m2->property("deletable").toBool() && !m2->property("hasSecondary").toBool();
    }));
}

/// One card of each status in each of the four looks, in a plain item: the card alone decides
/// its colours.
constexpr char kStatusCards[] = R"(
import QtQuick
import Corvane.Theme
import Corvane.Matches
Item {
    id: host
    width: 1280; height: 800
    readonly property color tertiary: Theme.tertiary
    readonly property color inkTertiary: Theme.onTertiary
    readonly property color primary: Theme.primary
    readonly property color muted: Theme.mutedText
    readonly property color highest: Theme.surfaceContainerHighest
    readonly property color inkPreparation: Theme.inkOnFill(Theme.dark ? "#B5E23D" : "#00BDB2")
    readonly property color inkReady: Theme.inkOnFill("#08C7C5")
    Component { id: card; MatchLibraryCard { width: 600; height: 360 } }
    function add(id, status, listLayout, compact) {
        card.createObject(host, { matchId: id, title: "A v B", homeCode: "NSR", awayCode: "HU",
            homeName: "North Shore Rovers", awayName: "Harbour United", kindLabel: "FRIENDLY MATCH",
            kickoffLabel: "Sat 12:00", venue: "", competition: "", statusKey: status, statusLabel: status,
            progressText: "", readyFraction: 0, showsProgress: false, tacticsText: "", lineupsText: "",
            notesText: "", editedText: "", featured: false, archived: status === "archived",
            menuEntries: [], shared: false, sharedByName: "", sharedByNickname: "", homeLogo: "",
            awayLogo: "", homeKitColor: "", awayKitColor: "", hasHome: true, hasAway: true,
            listLayout: listLayout, compact: compact })
    }
}
)";

// Draws the card without the library: five statuses in four looks make twenty cards per theme.
// Their colours are compared with values built here, so a mix-up between two statuses shows even
// when both colours belong to the theme.
TEST(MatchesLibraryScreen, EveryLookDrawsEveryStatusInItsColours) {
    const char* const statuses[] = {"draft", "inPreparation", "ready", "completed", "archived"};
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        MatchesScreen screen({1280, 800}, std::nullopt, dark);
        // The second argument supplies the QML text itself, so the URL serves as its name and the
        // library screen is not loaded.
        QQuickItem* root = screen.show(QUrl(QStringLiteral("qrc:/status-cards.qml")), kStatusCards);
        ASSERT_NE(root, nullptr) << screen.qml.error();
        // Reads a theme colour through the properties of the inline host item. The name must match
        // one declared there; a misspelled one gives an invalid colour and not an error.
        const auto role = [&](const char* name) { return root->property(name).value<QColor>(); };
        // The status colour: amber draft, a teal or lime preparation by theme, the accent teal for
        // ready, the primary for completed, the muted ink for archived.
        const std::map<std::string, QColor> colour{
            {"draft", role("tertiary")},
            {"inPreparation", QColor(dark ? "#B5E23D" : "#00BDB2")},
            {"ready", QColor("#08C7C5")},
            {"completed", role("primary")},
            {"archived", role("muted")},
        };
        // A completed match has a tint for its pill instead of a solid fill: the primary colour at
        // 18 percent opacity, with the solid primary as ink. The comparison is exact, so the
        // fraction here must be the same as the card's.
        QColor tintedPrimary = role("primary");
        tintedPrimary.setAlphaF(0.18f);
        // The wide looks' filled pill and its ink.
        const std::map<std::string, std::pair<QColor, QColor>> pill{
            {"draft", {role("tertiary"), role("inkTertiary")}},
            {"inPreparation", {colour.at("inPreparation"), role("inkPreparation")}},
            {"ready", {colour.at("ready"), role("inkReady")}},
            {"completed", {tintedPrimary, role("primary")}},
            {"archived", {role("highest"), role("muted")}},
        };
        // Guards the expectations themselves. If these two colours were equal, a draft drawn as
        // ready would pass all the checks below.
        EXPECT_NE(colour.at("draft"), colour.at("ready")) << "a draft is not drawn as ready";
        // Numbers the cards so that no two share an object name. The third look of the second
        // status, for example, is 1 * 4 + 2 and so gets the id s6.
        int n = 0;
        for (const char* status : statuses) {
            // The two flags together choose the look: neither gives the wide grid card, listLayout
            // alone the wide row, compact alone the phone card, and both the phone row.
            for (const auto& [look, listLayout, compact] :
                 {std::tuple{"grid", false, false}, {"list", true, false}, {"phone card", false, true},
                  {"phone list", true, true}}) {
                SCOPED_TRACE(std::string(status) + " " + look);
                const QString id = QStringLiteral("s%1").arg(n++);
                // A QML function with untyped parameters takes QVariant values, so the arguments
                // are all wrapped as such. With other types the method would not be found by this
                // call.
                QMetaObject::invokeMethod(root, "add", Q_ARG(QVariant, id), Q_ARG(QVariant, QString::fromLatin1(status)),
                                          Q_ARG(QVariant, listLayout), Q_ARG(QVariant, compact));
                QQuickItem* card = testing::findItem(root, QStringLiteral("match-card-") + id);
                ASSERT_NE(card, nullptr);
                // The phone row has a coloured dot where the other looks have a badge. Its check
                // ends here, since the badge looked up below is not part of this look.
                if (compact && listLayout) {
                    QQuickItem* dot = testing::findItem(card, QStringLiteral("match-status-dot-") + id, true);
                    ASSERT_NE(dot, nullptr);
                    EXPECT_EQ(dot->property("color").value<QColor>(), colour.at(status));
                    continue;
                }
                QQuickItem* badge = testing::findItem(card, QStringLiteral("match-status-") + id, true);
                ASSERT_NE(badge, nullptr);
                // Relies on the label being the first child of the badge. A card that puts another
                // item before it would need this lookup changed.
                QQuickItem* label = badge->childItems().front();
                if (compact) {
                    // Outlined: no fill, the border and the upper-cased label in the status colour.
                    EXPECT_EQ(badge->property("color").value<QColor>().alpha(), 0);
                    // `border` is a grouped property and therefore an object of its own. Its
                    // colour is reached by reading that object first.
                    EXPECT_EQ(badge->property("border").value<QObject*>()->property("color").value<QColor>(),
                              colour.at(status));
                    EXPECT_EQ(label->property("color").value<QColor>(), colour.at(status));
                    // The helper passes the status key as the label too, so the expected text can
                    // be derived from it: "draft" must be drawn as "DRAFT".
                    EXPECT_EQ(label->property("text").toString(), QString::fromLatin1(status).toUpper());
                } else {
                    // The wide looks use the pill table, where the first colour is the fill and
                    // the second the ink on it.
                    EXPECT_EQ(badge->property("color").value<QColor>(), pill.at(status).first);
                    EXPECT_EQ(label->property("color").value<QColor>(), pill.at(status).second);
                    EXPECT_EQ(badge->property("border").value<QObject*>()->property("width").toReal(), 0.0)
                        << "a filled pill has no border";
                }
            }
        }
    }
}

// Audits the geometry of the header and the filter bar at four window sizes. The platform stays
// unset, so the compact arrangement has to follow from the size of the window alone.
TEST(MatchesLibraryScreen, TheHeaderAndBarOverlapNothingAndKeepEveryControlInTheWindowAtEverySize) {
    // Desktop windows down to a phone's sizes take the compact rules without a phone's platform.
    for (const QSize size : {QSize(1440, 900), QSize(1024, 768), QSize(390, 844), QSize(844, 390)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        MatchesScreen screen(size, std::nullopt);
        screen.addMatch("m1", "upcoming", SystemClock::shared()->now() + 72h, std::string("County League"));
        // Loads the route and not the bare screen, because the sharing module's additions also
        // take up room and could push a control out or over another one.
        ASSERT_NE(screen.loadRoute(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m1") != nullptr; }));
        // Positions are measured below, so anything still moving would give boxes that do not
        // last.
        screen.settleTransitions();
        for (const char* part :
             {"matches-header", "matches-title", "matches-new", "matches-search", "matches-search-icon"}) {
            EXPECT_TRUE(testing::shownWhole(screen.shown(part), size)) << part;
        }
        // The audit starts from the header's parent so that it also covers the items beside the
        // header. It returns descriptions of what it found, and these are printed when the list is
        // not empty.
        const std::vector<std::string> faults = testing::layoutFaults(screen.shown("matches-header")->parentItem(), size);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        screen.shoot("matches-header-" + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                     (testing::shotsDark() ? "-dark" : "-light"));
    }
}

// Checks that the grid does not clip the glow around the featured card, and that the room for it
// was not gained by moving the first row.
TEST(MatchesLibraryScreen, TheFeaturedCardsGlowShowsWholeInsideTheGridAtEverySize) {
    // The glow fades out within 16 pixels of the card; the grid's clip must leave it that much on
    // every side, above the first row as well, without moving the cards.
    constexpr qreal kGlowReach = 16;
    for (const QSize size : {QSize(1440, 900), QSize(1024, 768), QSize(390, 844), QSize(844, 390)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        MatchesScreen screen(size, std::nullopt, testing::shotsDark());
        const Timestamp now = SystemClock::shared()->now();
        screen.addMatch("m1", "upcoming", now + 72h, std::string("County League"));
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        // The glow exists only for a featured card, so waiting for it also waits for the match to
        // arrive and be chosen as featured.
        ASSERT_TRUE(waitUntil([&] { return screen.shown("match-featured-shadow") != nullptr; }));
        screen.settleTransitions();
        QQuickItem* glow = screen.shown("match-featured-shadow");
        QQuickItem* card = screen.shown("match-card-m1");
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->isAncestorOf(glow)) << "the coming match is the featured one";
        // All boxes here are in scene coordinates. The card, the glow and the search field have
        // different parents, and their own coordinates could not be compared.
        const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        // The card's box grown by the glow's reach on all four sides. A card at (24, 200) sized
        // 300 by 180 would give an area from (8, 184) to (340, 396).
        const QRectF reach = box.adjusted(-kGlowReach, -kGlowReach, kGlowReach, kGlowReach);
        // What remains of that area once clipping and the window's edges are taken off. The left,
        // top and right edges must lie where the full area has them, within half a pixel; the
        // bottom edge is not compared.
        const QRectF seen = testing::detail::seenPart(glow, reach, size);
        EXPECT_NEAR(seen.left(), reach.left(), 0.5) << "the glow is cut on the left";
        EXPECT_NEAR(seen.top(), reach.top(), 0.5) << "the glow is cut at the grid's top edge";
        EXPECT_NEAR(seen.right(), reach.right(), 0.5) << "the glow is cut on the right";
        // The first row keeps its place under the filter bar: the bar's controls end 16 pixels above it.
        QQuickItem* search = screen.shown("matches-search");
        ASSERT_NE(search, nullptr);
        // The parent of the search field stands for the whole row of controls. Its lower edge is
        // the reference for the 16 pixels, so a taller neighbour of the field is counted too.
        const QQuickItem* controls = search->parentItem();
        EXPECT_NEAR(box.top(), controls->mapToScene(QPointF(0, controls->height())).y() + 16, 0.5);
        screen.shoot("matches-featured-glow-" + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                     (testing::shotsDark() ? "-dark" : "-light"));
    }
}

// Looks at the card a phone shows in the grid layout, which is an item of its own beside the wide
// grid card. The footer of the wide card and the swipe actions must both be absent from it.
TEST(MatchesLibraryScreen, ThePhoneCardShowsTheKindTheSidesAndTheOutlinedStatus) {
    for (const bool dark : {false, true}) {
        MatchesScreen screen({390, 844}, TargetPlatform::android, dark);
        screen.addMatch("m1", "upcoming", SystemClock::shared()->now() + 72h, std::string("County League"));
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m1") != nullptr; }));
        // An upright phone opens in the list layout, so the card has to be asked for. The next
        // wait names the phone card because match-card-m1 already exists in the list.
        screen.model()->chooseLayout("grid");
        ASSERT_TRUE(waitUntil([&] { return screen.shown("match-phone-card-m1") != nullptr; }));
        EXPECT_FALSE(screen.shown("match-open-m1"));  // the wide grid footer stays hidden
        EXPECT_FALSE(
            screen.shown("match-swipe-m1")->property("deletable").toBool());  // grid cards do not swipe
        screen.shoot(std::string("matches-phone-card-") + (dark ? "dark" : "light"));
    }
}

/// The desktop, the upright phone and the phone in landscape.
const std::tuple<const char*, QSize, std::optional<TargetPlatform>> kLibraryShapes[] = {
    {"desktop", {1280, 800}, std::nullopt},
    {"phone", {390, 844}, TargetPlatform::android},
    {"phone-landscape", {844, 390}, TargetPlatform::android},
};

// The filter sheet is the kit's modal sheet: its pickers 44 high, its footer whole above the home
// indicator; the close button drops the draft and only the results button applies it.
TEST(MatchesLibraryScreen, TheFilterSheetIsTheKitsSheetAndAppliesOnlyWhatTheResultsButtonHandsBack) {
    // The two shapes differ in their insets and in the arrangement of the sheet's body, so both
    // are given per case.
    const struct {
        const char* name;
        QSize size;
        // The last value is the inset at the bottom. Upright it is 34, the same as keptBottom; in
        // landscape it is 21, while keptBottom is 0.
        EdgeInsets insets;
        // Where the sheet's body ends above the window's bottom edge: sideways, the kit's sheet
        // takes its handle's strip in place of the gesture bar's inset.
        double keptBottom;
        // The item that must exist for this shape: a column when upright, a separate arrangement
        // in landscape.
        const char* body;
    } cases[] = {{"phone", {390, 844}, {0, 47, 0, 34}, 34, "match-filters-column"},
                 {"phone-landscape", {844, 390}, {20, 0, 20, 21}, 0, "match-filters-landscape"}};
    // Gives an item's box in scene coordinates, so that the footer buttons and the sheet around
    // them can be compared although their parents differ.
    const auto boxOf = [](const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatchesScreen screen(c.size, TargetPlatform::android);
        // Collecting starts before the load so that warnings from building the screen count as
        // well. The list must still be empty after both visits to the sheet.
        screen.collectWarnings();
        screen.setSystemInsets(c.insets);
        screen.addMatch("m1", "upcoming", SystemClock::shared()->now() + 72h, std::string("County League"));
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m1") != nullptr; }));
        // The text matches the home team of m1, and it is set outside the sheet. Applying the
        // sheet later must not lose it.
        screen.model()->setSearch(QStringLiteral("Rovers"));
        const int tabBefore = screen.model()->tab();
        // Opens the sheet and scrolls to the status chips. An assertion inside a lambda leaves
        // only the lambda, so both calls are wrapped in ASSERT_NO_FATAL_FAILURE to stop the test
        // as well.
        const auto openSheet = [&] {
            screen.click(screen.shown("library-filters"));
            ASSERT_TRUE(waitUntil([&] { return screen.popupItem("match-filters-sheet") != nullptr; }));
            screen.settleTransitions();
            // Sideways the status chips stand below the fold of the sections' scroll.
            QQuickItem* sections = screen.popupItem("match-filters-sections");
            ASSERT_NE(sections, nullptr);
            // Scrolls to the end, with 0 as the floor for content that fits. Content 500 high in a
            // view of 300 gives 200; content 250 high would give -50 and stays at 0.
            sections->setProperty("contentY", std::max(0.0, sections->property("contentHeight").toDouble() -
                                                                sections->height()));
        };

        ASSERT_NO_FATAL_FAILURE(openSheet());
        ASSERT_NE(screen.popupItem("app-bottom-sheet"), nullptr) << "not the kit's modal sheet";
        EXPECT_NE(screen.popupItem(c.body), nullptr);
        for (const char* picker : {"match-filters-team", "match-filters-date"}) {
            SCOPED_TRACE(picker);
            QQuickItem* field = screen.popupItem(picker);
            ASSERT_NE(field, nullptr);
            // The height is compared exactly, so a picker that grows with its font or its padding
            // fails here.
            EXPECT_EQ(field->height(), 44);
        }
        const QRectF body = boxOf(screen.popupItem("app-bottom-sheet"));
        // On the upright phone the sheet's body may reach down to 844 - 34 = 810. In landscape it
        // may reach the window's edge at 390.
        EXPECT_LE(body.bottom(), c.size.height() - c.keptBottom);
        for (const char* button : {"match-filters-reset", "match-filters-show"}) {
            SCOPED_TRACE(button);
            const QRectF box = boxOf(screen.popupItem(button));
            EXPECT_LE(box.bottom(), body.bottom()) << "the footer is cut off by the sheet's end";
            EXPECT_EQ(box.height(), 44);
        }
        screen.shoot(std::string("matches-filter-sheet-") + c.name + "-light");

        // A chip turned on, then the close button: the library's query stays as it was.
        screen.click(screen.popupItem("match-filters-tab-2"));
        // The button counts the matches of the draft filter. m1 is not under this tab, so the
        // count drops to 0 and proves that the chip was taken before the sheet is closed.
        ASSERT_TRUE(waitUntil([&] { return screen.popupItem("match-filters-show")->property("text") == "Show 0 matches"; }));
        screen.click(screen.popupItem("match-filters-close"));
        ASSERT_TRUE(waitUntil([&] { return screen.popupItem("match-filters-sheet") == nullptr; }));
        // The draft had already changed the button's count. That the tab is unchanged shows that
        // the draft was kept apart from the library's own query.
        EXPECT_EQ(screen.model()->tab(), tabBefore);

        // Again, applied: the tab is the chip's, the search typed in the library is kept.
        ASSERT_NO_FATAL_FAILURE(openSheet());
        // The closed sheet left nothing of its draft behind, so the chip has to be chosen again.
        screen.click(screen.popupItem("match-filters-tab-2"));
        screen.click(screen.popupItem("match-filters-show"));
        ASSERT_TRUE(waitUntil([&] { return screen.popupItem("match-filters-sheet") == nullptr; }));
        // The number is the tab's value in the model, the same one that ends the chip's object
        // name.
        EXPECT_EQ(screen.model()->tab(), 2);
        EXPECT_EQ(screen.model()->search(), QStringLiteral("Rovers"));
        EXPECT_TRUE(screen.warnings.empty()) << screen.firstWarning();
    }
}

// Shared matches are reached in two ways: a separate pane on the desktop and a scope filter within
// the one list on phones. Both ways are checked in both themes, with one own match and two shared
// ones.
TEST(MatchesLibraryScreen, TheScopeToggleShowsTheSharedPaneAndPhonesScopeThroughTheQuery) {
    // Only the desktop has the toggle; phones scope through the query.
    for (const bool dark : {false, true}) {
        for (const auto& [name, size, platform] : kLibraryShapes) {
            // The desktop is the shape without a platform in the table, and this decides which of
            // the two branches below runs.
            const bool toggle = !platform.has_value();
            SCOPED_TRACE(std::string(name) + (dark ? " dark" : " light"));
            MatchesScreen screen(size, platform, dark);
            screen.addMatch("m1", "upcoming", SystemClock::shared()->now() + 72h,
                            std::string("County League"));
            screen.share({"s1", "s2"});
            // The toggle and the marks for shared matches come from the sharing module, so the
            // route is needed here and not load().
            ASSERT_NE(screen.loadRoute(), nullptr) << screen.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m1") != nullptr; }));
            EXPECT_EQ(screen.shown("library-scope") != nullptr, toggle);
            const std::string suffix = std::string(name) + (dark ? "-dark" : "-light");
            if (toggle) {
                // The own library lists only the own matches; the toggle swaps in the pane.
                EXPECT_FALSE(screen.shown("match-card-s1"));
                screen.click(screen.shown("library-scope-shared"));
                // The shared matches were there before the load, yet s1 was not shown until now.
                // Its appearance is therefore the effect of the click and not of late data.
                ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-s1") != nullptr; }));
                EXPECT_TRUE(screen.model()->sharedPane());
                EXPECT_FALSE(screen.shown("match-card-m1"));
                // The pane lists what others have shared and has neither the tabs nor the search
                // of the own library. Both must return when the toggle goes back.
                EXPECT_FALSE(screen.shown("matches-tab-all"));
                EXPECT_FALSE(screen.shown("matches-search"));
                EXPECT_TRUE(screen.shown("match-shared-by-s1"));
                EXPECT_TRUE(screen.shown("match-shared-badge"));
                screen.shoot("matches-shared-pane-" + suffix);

                screen.click(screen.shown("match-card-s2"));
                EXPECT_TRUE(waitUntil([&] { return !screen.opened.empty(); }));
                // Compares the whole list and not just its first entry, so an extra location
                // recorded by then would fail too.
                EXPECT_EQ(screen.opened, std::vector<std::string>{"/matches/s2"});

                // Takes the shared matches away while the pane is open. The pane must follow and
                // show its own empty state without being opened again.
                screen.share({});
                ASSERT_TRUE(waitUntil([&] { return screen.shown("matches-empty-shared") != nullptr; }));
                screen.shoot("matches-shared-pane-empty-" + suffix);
                screen.click(screen.shown("library-scope-workspace"));
                ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m1") != nullptr; }));
                EXPECT_TRUE(screen.shown("matches-tab-all"));
                screen.shoot("matches-library-scope-workspace-" + suffix);
            } else {
                // Phones have no toggle: the scope filter merges the shared matches in.
                ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-s1") != nullptr; }));
                // On phones the scope starts with all matches, which is why s1 could appear beside
                // m1 without any action.
                EXPECT_EQ(screen.model()->scope(), static_cast<int>(MatchLibraryScope::all));
                screen.model()->setScope(static_cast<int>(MatchLibraryScope::shared));
                // Choosing the shared scope has to drop the own match. The checks below show that
                // the shared ones stay and that a chip names the active scope.
                ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m1") == nullptr; }));
                EXPECT_TRUE(screen.shown("match-card-s2"));
                EXPECT_TRUE(screen.shown("matches-chip-scope"));
                EXPECT_TRUE(screen.shown("match-shared-badge"));
                EXPECT_TRUE(screen.shown("match-shared-by-s1"));
                screen.shoot("matches-shared-scope-" + suffix);
            }
        }
    }
}

// Opens the card menu, the share dialog and the offer of a workspace one after another on the same
// screen. Items are looked up in the whole window, so each popup must be gone before the next
// step.
TEST(MatchesLibraryScreen,
     ACardsShareOpensTheDialogThePaneShowsItsFailureAndASportWithoutWorkspaceIsOffered) {
    for (const bool dark : {false, true}) {
        for (const auto& [name, size, platform] : kLibraryShapes) {
            SCOPED_TRACE(std::string(name) + (dark ? " dark" : " light"));
            const std::string suffix = std::string(name) + (dark ? "-dark" : "-light");
            MatchesScreen screen(size, platform, dark);
            // Closes the popup that shows the item, as its close button would.
            const auto closeAround = [&](const QString& itemName) {
                // Climbs from the item through its QObject parents to the popup that holds it. The
                // class is tested by name because QQuickPopup is not part of Qt's public C++
                // interface.
                QObject* at = screen.popupItem(itemName);
                while (at != nullptr && !at->inherits("QQuickPopup")) {
                    at = at->parent();
                }
                ASSERT_NE(at, nullptr);
                QMetaObject::invokeMethod(at, "close");
                // Closing may run a transition, so the item can outlive the call for a while. The
                // helper returns once it can no longer be found.
                ASSERT_TRUE(waitUntil([&] { return screen.popupItem(itemName) == nullptr; }));
            };
            screen.addMatch("m1", "upcoming", SystemClock::shared()->now() + 72h,
                            std::string("County League"));
            ASSERT_NE(screen.loadRoute(), nullptr) << screen.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screen.shown("match-more-m1") != nullptr; }));
            // The menu offers Share first; in local mode it waits for the cloud.
            screen.click(screen.shown("match-more-m1"));
            // Declared outside the wait so that the lambda can leave the item it found here for
            // the checks that follow.
            QQuickItem* share = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                share = screen.popupItem(QStringLiteral("match-share-m1"));
                return share != nullptr && share->isVisible();
            }));
            screen.settleTransitions();
            screen.shoot("matches-card-menu-" + suffix);
            // The fixture passes a null backend client, which means local mode. The entry is shown
            // all the same, but it cannot be used.
            EXPECT_FALSE(share->isEnabled());
            // A disabled entry takes no hover: its reason stands under the label.
            QQuickItem* reason = screen.popupItem(QStringLiteral("match-share-m1-caption"));
            ASSERT_NE(reason, nullptr);
            EXPECT_TRUE(reason->isVisible());
            EXPECT_EQ(reason->property("text").toString(), "Sign in online to use cloud features.");
            // The archive entry is the counterpart: it works in local mode, so it must not have a
            // caption that gives a reason.
            EXPECT_NE(screen.popupItem(QStringLiteral("match-archive-m1")), nullptr);
            EXPECT_EQ(screen.popupItem(QStringLiteral("match-archive-m1-caption")), nullptr) << "shown";
            QTest::keyClick(&screen.qml.window(), Qt::Key_Escape);
            // The menu may destroy its entries or merely hide them, so either outcome counts as
            // closed.
            ASSERT_TRUE(waitUntil([&] {
                QQuickItem* entry = screen.popupItem(QStringLiteral("match-share-m1"));
                return entry == nullptr || !entry->isVisible();
            }));

            // Online, the library's ask opens the sharing module's dialog over it.
            Q_EMIT screen.model()->shareDialogRequested(QStringLiteral("m1"));
            // The disabled entry cannot be clicked in local mode, so the model's signal was
            // emitted by hand. This covers the way from the library's request to the dialog, not
            // the click itself.
            ASSERT_TRUE(
                waitUntil([&] { return screen.popupItem(QStringLiteral("share-nickname")) != nullptr; }));
            screen.settleTransitions();
            screen.shoot("matches-share-dialog-" + suffix);
            closeAround(QStringLiteral("share-nickname"));

            // The fixture's workspace is for football, so basketball is a sport the user has no
            // workspace for, and the screen has to offer one.
            Q_EMIT screen.model()->sportWorkspaceDialogRequested(QStringLiteral("basketball"));
            ASSERT_TRUE(waitUntil([&] {
                return screen.popupItem(QStringLiteral("shared-sport-workspace-required")) != nullptr;
            }));
            screen.settleTransitions();
            screen.shoot("matches-sport-workspace-offer-" + suffix);
            closeAround(QStringLiteral("shared-sport-workspace-required"));

            // The shared pane exists only where the toggle does, so its failure is checked on the
            // desktop alone.
            if (!platform) {
                // The pane's reading failure stands in place of its list.
                screen.share({"s1"});
                screen.click(screen.shown("library-scope-shared"));
                ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-s1") != nullptr; }));
                // The failure comes after a card was shown. The message must replace the list, not
                // just fill an empty pane, and it must not be mistaken for the empty state.
                screen.sharedWithMe.fail(
                    std::make_exception_ptr(AppException("The shared matches could not be read.")));
                ASSERT_TRUE(waitUntil([&] { return screen.shown("matches-shared-error") != nullptr; }));
                EXPECT_EQ(screen.shown("matches-shared-error")->property("text").toString(),
                          "The shared matches could not be read.");
                EXPECT_FALSE(screen.shown("match-card-s1"));
                EXPECT_FALSE(screen.shown("matches-empty-shared"));
                screen.shoot("matches-shared-pane-error-" + suffix);
            }
        }
    }
}

/// The four sizes the library is looked at.
const testing::FormFactor kLibrarySizes[] = {
    {"desktop", {1440, 900}, std::nullopt},
    testing::kTablet,
    testing::kPhone,
    testing::kPhoneLandscape,
};

/// The theme part of a screenshot's name.
std::string themeSuffix() {
    // Uses the same switch that the tests with this suffix pass as the screen's dark argument, so
    // the name and the picture agree.
    return testing::shotsDark() ? "-dark" : "-light";
}

// Runs the three matches through both layouts at four sizes. A missing team must not leave a gap:
// a shield takes the crest's place, in the same size as for a team that is there.
TEST(MatchesLibraryScreen, EveryCardLookShowsBothCrestsOrAShieldForAMissingTeam) {
    // m1 has both teams and a competition; m2 lacks its home team, m3 its away team.
    struct Side {
        const char* match;
        // True when the match's team on this side has a row in the database, which decides which
        // shield and which name are expected.
        bool home;
        bool away;
    };
    const Side sides[] = {{"m1", true, true}, {"m2", false, true}, {"m3", true, false}};
    for (const testing::FormFactor& size : kLibrarySizes) {
        MatchesScreen screen(size.size, size.platform, testing::shotsDark());
        const Timestamp now = SystemClock::shared()->now();
        screen.addMatch("m1", "upcoming", now + 72h, std::string("County League"));
        screen.addMatch("m2", "draft", now + 96h, std::nullopt, "ghost", "rivals");
        // The competition is two spaces, not null. The meta check further down expects a line for
        // m1 alone, so a blank text must count as no competition.
        screen.addMatch("m3", "draft", now + 120h, std::string("  "), "club", "ghost");
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        // The tablet has a platform too but gets the wide looks, so it is excluded by its size.
        // The remaining shapes with a platform are the two phones.
        const bool phoneLooks = size.platform.has_value() && size.size != testing::kTablet.size;
        for (const char* layout : {"grid", "list"}) {
            SCOPED_TRACE(std::string(size.label) + " " + layout);
            screen.model()->chooseLayout(QString::fromLatin1(layout));
            for (const Side& side : sides) {
                SCOPED_TRACE(side.match);
                QQuickItem* card = nullptr;
                // The card is searched again after each change of layout, because the other layout
                // shows other items and an old pointer could no longer be trusted.
                ASSERT_TRUE(waitUntil([&] {
                    card = screen.shown(QStringLiteral("match-card-") + side.match);
                    return card != nullptr;
                }));
                // The teams have no logos: every side shows a shield, one size whether the team is
                // missing or present.
                std::vector<double> shieldWidths;
                // The pairs join each crest's object name with whether its team exists, so one
                // body checks both sides.
                for (const auto& [name, present] :
                     {std::pair{"match-crest-home", side.home}, std::pair{"match-crest-away", side.away}}) {
                    SCOPED_TRACE(name);
                    QQuickItem* crest = testing::findItem(card, QString::fromLatin1(name), true);
                    ASSERT_NE(crest, nullptr);
                    EXPECT_EQ(testing::findItem(crest, QStringLiteral("team-logo"), true) != nullptr,
                              present);
                    QQuickItem* missing =
                        testing::findItem(crest, QStringLiteral("match-crest-shield"), true);
                    // The two items exclude each other: a present team has team-logo and no
                    // match-crest-shield, and a missing one has the reverse.
                    EXPECT_EQ(missing != nullptr, !present);
                    // The shield to measure is in a different place for each case: inside the team
                    // logo as its placeholder, or directly in the crest.
                    QQuickItem* shield =
                        present ? testing::findItem(crest, QStringLiteral("team-logo-placeholder"), true)
                                : missing;
                    ASSERT_NE(shield, nullptr);
                    shieldWidths.push_back(shield->width());
                }
                // Two shields of width 0 would pass the comparison below, so a real size is
                // demanded first.
                EXPECT_GT(shieldWidths.front(), 0.0);
                EXPECT_EQ(shieldWidths.front(), shieldWidths.back());
                if (phoneLooks && std::string(layout) == "grid") {
                    // The phone card names each side under its crest, "Home" or "Away" when missing.
                    QQuickItem* names = testing::findItem(card, QStringLiteral("match-side-home"), true);
                    ASSERT_NE(names, nullptr);
                    EXPECT_EQ(names->property("name").toString(),
                              side.home ? QStringLiteral("North Shore Rovers") : QStringLiteral("Home"));
                    names = testing::findItem(card, QStringLiteral("match-side-away"), true);
                    ASSERT_NE(names, nullptr);
                    EXPECT_EQ(names->property("name").toString(),
                              side.away ? QStringLiteral("Harbour United") : QStringLiteral("Away"));
                }
                // The meta lines belong to the wide grid card. The wide list row and both phone
                // looks are left out of this check.
                if (!phoneLooks && std::string(layout) == "grid") {
                    // The meta lines: a competition only when one is set, the venue after its pin.
                    EXPECT_EQ(
                        testing::findItem(card, QStringLiteral("match-meta-competition"), true) != nullptr,
                        std::string(side.match) == "m1");
                    EXPECT_NE(testing::findItem(card, QStringLiteral("match-meta-venue"), true), nullptr);
                }
            }
            screen.shoot(std::string("matches-crests-") + size.label + "-" + layout + themeSuffix());
        }
    }
}

// The same tab and search field have two faces: phones get short texts with the count apart, the
// desktop and the tablet get full texts with the count inside the label.
TEST(MatchesLibraryScreen, TheTabsAndTheSearchHintTakeTheirCompactFaceInThePhoneLayouts) {
    for (const testing::FormFactor& size : kLibrarySizes) {
        SCOPED_TRACE(size.label);
        MatchesScreen screen(size.size, size.platform, testing::shotsDark());
        screen.addMatch("m1", "draft", std::nullopt);
        // One match is done and one is a draft, so the Completed tab must count 1 and not the 2
        // matches of the library.
        screen.addMatch("m2", "done", SystemClock::shared()->now() - 48h);
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.shown("match-card-m1") != nullptr; }));
        const bool compact = size.platform.has_value() && size.size != testing::kTablet.size;
        QQuickItem* completed = screen.shown("matches-tab-completed");
        ASSERT_NE(completed, nullptr);
        QQuickItem* label = testing::findItem(completed, QStringLiteral("matches-tab-label"), true);
        // Null is the expected result in the wide looks, where the number is part of the label.
        // The pointer is therefore asserted only in the compact branch.
        QQuickItem* count = testing::findItem(completed, QStringLiteral("matches-tab-count"), true);
        ASSERT_NE(label, nullptr);
        if (compact) {
            EXPECT_EQ(label->property("text").toString(), "Done");
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->property("text").toString(), "1");
        } else {
            EXPECT_EQ(label->property("text").toString(), "Completed (1)");
            EXPECT_EQ(count, nullptr);
        }
        EXPECT_EQ(screen.shown("matches-search")->property("placeholderText").toString(),
                  compact ? "Search matches" : "Search matches or teams");
        // The selected tab's count turns primary; tapping the selected tab again reports it again.
        screen.click(completed);
        ASSERT_TRUE(
            waitUntil([&] { return screen.model()->tab() == static_cast<int>(MatchLibraryTab::completed); }));
        // `count` is used again after the click; the compact branch above already proved that it
        // is not null. Its colour is compared with the count of the "all" tab, which is no longer
        // selected.
        if (compact) {
            EXPECT_NE(
                count->property("color").value<QColor>(),
                testing::findItem(screen.shown("matches-tab-all"), QStringLiteral("matches-tab-count"), true)
                    ->property("color")
                    .value<QColor>());
        }
        screen.shoot(std::string("matches-tabs-") + size.label + themeSuffix());
    }
}

// In landscape the height is scarce, so the filter bar is part of the scrolled content. The three
// amounts cover the empty state, a last row with one card, and enough cards to scroll far.
TEST(MatchesLibraryScreen, ThePhoneInLandscapeScrollsTheFilterBarWithTheCardsOrTheEmptyState) {
    for (const int matches : {0, 3, 12}) {
        SCOPED_TRACE(matches);
        MatchesScreen screen(testing::kPhoneLandscape.size, testing::kPhoneLandscape.platform,
                             testing::shotsDark());
        for (int i = 0; i < matches; ++i) {
            // Kickoffs one day apart, starting tomorrow: m0 is 24 hours ahead, m1 is 48.
            screen.addMatch("m" + std::to_string(i), "draft",
                            SystemClock::shared()->now() + std::chrono::hours(24 * (i + 1)));
        }
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        QQuickItem* scroll = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            scroll = screen.shown("matches-landscape-scroll");
            // What counts as ready depends on the amount. Without matches it is the empty state's
            // item, and otherwise the model must hold all of the rows.
            return scroll != nullptr && (matches == 0 ? screen.shown("matches-empty-library") != nullptr
                                                      : screen.model()->cards()->rowCount() == matches);
        }));
        QQuickItem* search = screen.shown("matches-search");
        ASSERT_NE(search, nullptr);
        // Being inside the scroll view is what makes the bar move with the cards. A bar placed
        // above the view would look the same until the first scroll.
        EXPECT_TRUE(scroll->isAncestorOf(search)) << "the bar scrolls with the cards";
        if (matches == 0) {
            QQuickItem* empty = screen.shown("matches-empty-library");
            EXPECT_TRUE(scroll->isAncestorOf(empty));
            // The empty state fills the view below the bar.
            const QRectF box = empty->mapRectToItem(scroll, QRectF(0, 0, empty->width(), empty->height()));
            // The lower edges may differ by 2 pixels; a larger gap would mean that the empty state
            // does not fill the view.
            EXPECT_NEAR(box.bottom(), scroll->height(), 2.0);
            EXPECT_GT(box.top(), search->mapToItem(scroll, QPointF(0, search->height())).y() - 1);
        } else if (matches == 3) {
            // Rows of two cards of one height; an odd last place stays empty.
            const auto& cards = screen.model()->cards()->cards();
            // The cards are found through the model's own order, because the order in which they
            // were added does not say where they stand.
            QQuickItem* first = nullptr;
            QQuickItem* second = nullptr;
            QQuickItem* third = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                first = screen.shown(QStringLiteral("match-card-") + cards[0].matchId);
                second = screen.shown(QStringLiteral("match-card-") + cards[1].matchId);
                third = screen.shown(QStringLiteral("match-card-") + cards[2].matchId);
                return first && second && third;
            }));
            // Positions relative to the scroll view show the grid. The first two share a line, the
            // second stands to the right of the first, and the third starts a new line under the
            // first.
            const QPointF a = first->mapToItem(scroll, QPointF());
            const QPointF b = second->mapToItem(scroll, QPointF());
            const QPointF c = third->mapToItem(scroll, QPointF());
            EXPECT_NEAR(a.y(), b.y(), 0.5);
            EXPECT_GT(b.x(), a.x() + first->width() - 1);
            EXPECT_NEAR(c.x(), a.x(), 0.5);
            EXPECT_GT(c.y(), a.y() + first->height() - 1);
            // The third card is alone in its row and must not take another height for that reason.
            EXPECT_EQ(first->height(), third->height());
        }
        if (matches == 12) {
            // Scrolled to the end, the bar has gone up with the cards.
            const qreal barBefore = search->mapToScene(QPointF()).y();
            QMetaObject::invokeMethod(scroll, "positionViewAtEnd");
            // A move of more than 100 pixels rules out a small settling of the layout as the
            // cause.
            ASSERT_TRUE(waitUntil([&] { return search->mapToScene(QPointF()).y() < barBefore - 100; }));
        }
        screen.shoot("matches-landscape-scroll-" + std::to_string(matches) + themeSuffix());
    }
}

// Walks from the chooser to the blank match dialog and through the date picker to the time picker.
// Both pickers have a confirm button of their own, so the wording is checked on each.
TEST(MatchesLibraryScreen, BothKickoffPickersConfirmInTheChosenLanguage) {
    struct Case {
        testing::FormFactor size;
        const char* language;
        // The text expected on both confirm buttons for this language.
        const char* ok;
    };
    const Case cases[] = {
        {kLibrarySizes[0], "en", "OK"}, {kLibrarySizes[0], "es", "Aceptar"}, {kLibrarySizes[1], "en", "OK"},
        {kLibrarySizes[2], "en", "OK"}, {kLibrarySizes[3], "en", "OK"},
    };
    for (const Case& c : cases) {
        const char* language = c.language;
        const char* ok = c.ok;
        SCOPED_TRACE(std::string(c.size.label) + " " + language);
        // The language goes to the fixture, which swaps in a matching catalog before any screen is
        // installed.
        MatchesScreen screen(c.size.size, c.size.platform, testing::shotsDark(), language);
        const std::string shot = std::string(c.size.label) + "-" + language + themeSuffix();
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.shown("matches-new") != nullptr; }));
        screen.click(screen.shown("matches-new"));
        ASSERT_TRUE(
            waitUntil([&] { return screen.popupItem(QStringLiteral("matches-new-blank")) != nullptr; }));
        screen.settleTransitions();
        screen.click(screen.popupItem(QStringLiteral("matches-new-blank")));
        ASSERT_TRUE(
            waitUntil([&] { return screen.popupItem(QStringLiteral("matches-blank-kickoff")) != nullptr; }));
        // The competition and venue keep their labels above the fields, the venue prefilled.
        EXPECT_NE(screen.popupItem(QStringLiteral("matches-blank-competition-label")), nullptr);
        EXPECT_NE(screen.popupItem(QStringLiteral("matches-blank-venue-label")), nullptr);
        screen.settleTransitions();
        screen.shoot("matches-blank-labels-" + shot);
        // On a low window the form is scrolled to its end, where the kickoff shows above the buttons.
        QQuickItem* kickoff = screen.popupItem(QStringLiteral("matches-blank-kickoff"));
        QQuickItem* create = screen.popupItem(QStringLiteral("matches-blank-create"));
        // Climbs three levels from the kickoff field to the scrolling form. The next assertion
        // makes sure that it is a Flickable, so a changed nesting fails there and not at the
        // position checks.
        QQuickItem* form = kickoff->parentItem()->parentItem()->parentItem();
        ASSERT_TRUE(form->inherits("QQuickFlickable"));
        form->setProperty("contentY",
                          std::max(0.0, form->property("contentHeight").toDouble() - form->height()));
        // The new scroll position takes effect on the items with the next frame, so the
        // measurement has to wait for it.
        screen.nextFrame();
        // The lower edge of the kickoff field may touch the upper edge of the create button but
        // not pass it; otherwise the field could lie under the buttons.
        EXPECT_LE(kickoff->mapToScene(QPointF(0, kickoff->height())).y(),
                  create->mapToScene(QPointF(0, 0)).y());
        if (c.size.size.height() < 500) {
            screen.shoot("matches-blank-scrolled-" + shot);
        }
        screen.click(kickoff);
        QQuickItem* dateOk = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            dateOk = screen.popupItem(QStringLiteral("date-picker-ok"));
            return dateOk != nullptr;
        }));
        // The expected text is decoded as UTF-8, so a language with other letters can be added to
        // the table.
        EXPECT_EQ(dateOk->property("text").toString(), QString::fromUtf8(ok));
        screen.settleTransitions();
        screen.shoot("matches-kickoff-date-" + shot);
        // Confirming the date leads on to the time picker, so the second button can be found only
        // after this click.
        screen.click(dateOk);
        QQuickItem* timeOk = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            timeOk = screen.popupItem(QStringLiteral("matches-kickoff-time-ok"));
            return timeOk != nullptr;
        }));
        EXPECT_EQ(timeOk->property("text").toString(), QString::fromUtf8(ok));
        screen.settleTransitions();
        screen.shoot("matches-kickoff-time-" + shot);
    }
}

// A sync pass makes the library follow new streams. Until these deliver, the cards already shown
// must stay, with the same delegates at the same scroll position and no loading state in between.
TEST(MatchesLibraryScreen, ASyncPassKeepsEveryCardTheirDelegatesAndTheScrollPosition) {
    MatchesScreen screen({1280, 800}, std::nullopt);
    screen.collectWarnings();
    const Timestamp now = SystemClock::shared()->now();
    for (int i = 0; i < 40; ++i) {
        // Ids run from m10 to m49, which leaves m99 free for the match added at the end.
        screen.addMatch("m" + std::to_string(10 + i), "upcoming", now + std::chrono::hours(24 + i));
    }
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    screen.model()->chooseLayout("list");
    ASSERT_TRUE(waitUntil([&] { return screen.model()->cards()->rowCount() == 40; }));
    QQuickItem* list = screen.shown(QStringLiteral("matches-cards"));
    ASSERT_NE(list, nullptr);
    // The content must be more than twice as high as the view. The middle then lies well away from
    // both ends, and a jump to either would show.
    ASSERT_TRUE(waitUntil([&] { return list->property("contentHeight").toDouble() > 2 * list->height(); }));
    // Half of the distance that can be scrolled. Content 4000 high in a view of 600 gives 1700.
    const double middle = (list->property("contentHeight").toDouble() - list->height()) / 2;
    list->setProperty("contentY", middle);
    // The cards stand by their last change, to the second, so which one the middle shows depends on
    // when the rows were written: the middle row is read from the list.
    QAbstractItemModel* cards = screen.model()->cards();
    // Row 20 is about the middle of the 40 rows. The number of the role is found by its name,
    // since the test does not know the model's constants.
    const QString middleCard =
        QStringLiteral("match-card-") +
        cards->data(cards->index(20, 0), cards->roleNames().key("matchId")).toString();
    ASSERT_TRUE(waitUntil([&] { return screen.shown(middleCard) != nullptr; }));
    // Kept as a pointer so that the later checks can tell the same delegate from a new one with
    // the same name.
    QQuickItem* card = screen.shown(middleCard);

    // A pass raises the revision; the new repository's streams wait behind the held worker.
    {
        // While this object lives, the database worker delivers nothing, so the checks in this
        // block see the moment between the old streams and the first results of the new ones. The
        // end of the block lets the worker go on.
        testing::HeldWorker held(*screen.database);
        screen.container->read(syncRevisionProvider)->bump();
        // Runs the events that the raised revision has set off. Without it the checks could pass
        // simply because the screen had not reacted yet.
        testing::drainEvents();
        // If the model reported loading here, the screen could put another view in place of the
        // list during each sync.
        EXPECT_FALSE(screen.model()->loading());
        EXPECT_EQ(screen.model()->cards()->rowCount(), 40);
        EXPECT_TRUE(list->isVisible());
        EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), middle);
        // Equal pointers mean that the delegate was neither destroyed nor built anew, which equal
        // texts could not prove.
        EXPECT_EQ(screen.shown(middleCard), card);
    }
    // The new streams are the ones followed: a match added later joins the list as one more row,
    // and the rows shown stay where they were.
    screen.addMatch("m99", "upcoming", now + 2000h);
    ASSERT_TRUE(waitUntil([&] { return screen.model()->cards()->rowCount() == 41; }));
    // Lets late reactions to the new row run first, so that a scroll position reset after the
    // insert would still be caught.
    testing::drainEvents();
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), middle);
    EXPECT_EQ(screen.shown(middleCard), card);
    EXPECT_TRUE(screen.warnings.empty()) << screen.firstWarning();
}

}  // namespace
}  // namespace corvane::matches
