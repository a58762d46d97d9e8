/*
 * Loads the real root QML view in offscreen windows and checks that routes, settings, the
 * navigation rail, orientation locks, insets and long lists follow the state held by the providers
 * behind them. Many tests fill a ShellFixture, open an AppWindow on its container, wait for the
 * router to reach /matches and then go to the route under test; the list tests run ListsApp over a
 * database file that it seeds. Results arrive through the event loop, so they are mostly awaited
 * with waitUntil instead of read at once. The platform override and the orientation scope are
 * shared by the tests, which is why Flags and OrientationWishes put them back in their
 * destructors. QML warnings are gathered from before the view loads, and a typical test ends by
 * requiring that there are none.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QQmlContext>
#include <QSignalSpy>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "app/corvane_app.h"
#include "app/routing/app_router.h"
#include "core/layout/app_ui_adapter.h"
#include "core/orientation/phone_orientation_lock.h"
#include "shared/l10n/theme_mode_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "core/database/tables/all_tables.h"
#include "core/json/json_read.h"
#include "core/sports/built_in_field_views.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/domain/session_state.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/matches/data/match_repository.h"
#include "features/roster/data/player_providers.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/app/app_start.h"
#include "shared/theme/kit_icon.h"
#include "tests/app/shell_fixture.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/item_search.h"
#include "tests/support/layout_audit.h"
#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::cloudUser;
using testing::waitUntil;

/// The root view over a fixture container, in an offscreen window of the given size. QML warnings
/// fail the test: every screen must load cleanly.
struct AppWindow : testing::ScreenHarness {
    // The order matters: the app prepares the engine before any QML is loaded into it, and
    // warnings are collected from before the load, so that one raised while the root is being
    // created counts too. A failed load is reported with EXPECT because GoogleTest's fatal
    // assertions return from the function and cannot be used in a constructor.
    explicit AppWindow(testing::ShellFixture& shell, QSize size = {1280, 800})
        : ScreenHarness({nullptr, size, std::nullopt}), app(*shell.container) {
        app.prepare(qml.engine());
        collectWarnings();
        root = qml.load(QUrl(CorvaneApp::kRootQml));
        EXPECT_NE(root, nullptr) << qml.error();
    }
    // Closes while `app` is still alive. Members are destroyed after this body and the base
    // harness after them, so leaving the close to the base would tear the view down once the app
    // it is bound to had gone.
    ~AppWindow() { close(); }
    /// Every item of that name in the visual tree (delegates are not QObject children of the root).
    static void collect(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found) {
        // Walks depth first with a parent before its children, so matches come in tree order. They
        // are appended to `found`, which is not cleared: a caller that wants one subtree's items
        // passes a fresh vector.
        if (item->objectName() == name) {
            found.push_back(item);
        }
        for (QQuickItem* child : item->childItems()) {
            collect(child, name, found);
        }
    }
    std::vector<QQuickItem*> all(const char* name) const {
        std::vector<QQuickItem*> found;
        collect(root, QString::fromLatin1(name), found);
        return found;
    }
    QQuickItem* find(const char* name) const {
        // The first match in tree order, whether it is shown or hidden, or null when the name is
        // absent. That suits checks that an item exists but is hidden; `visible` is the one to use
        // when it must be on show.
        const auto found = all(name);
        return found.empty() ? nullptr : found.front();
    }
    /// The shown item of that name, among several.
    QQuickItem* visible(const char* name) const {
        for (QQuickItem* item : all(name)) {
            // isVisible takes the parents into account, so an item inside a hidden page does not
            // count. Null therefore means either that the name is absent or that its items are
            // hidden.
            if (item->isVisible()) {
                return item;
            }
        }
        return nullptr;
    }

    CorvaneApp app;
};

struct Flags {
    // Clears the override at both ends, so a test starts without a platform left by an earlier one
    // and leaves none behind, even when an ASSERT returns early. Declare it before the window:
    // locals are destroyed in reverse order, so the override then stays in place until the window
    // has closed.
    Flags() { setTargetPlatformOverride(std::nullopt); }
    ~Flags() { setTargetPlatformOverride(std::nullopt); }
};

TEST(RootView, LaunchScreenShowsTheCatalogCopyUntilReady) {
    testing::ShellFixture shell(cloudUser("u1"), true);
    shell.connectivity->set(true);
    // Set before the window opens, so that the hydration requested at start stays pending and the
    // launch screen remains long enough to be looked at. finishHydration(0) below releases it.
    shell.workspaces->holdHydration = true;
    AppWindow w(shell);
    ASSERT_TRUE(waitUntil([&] { return w.visible("launch-title") != nullptr; }));
    ASSERT_TRUE(
        waitUntil([&] { return w.visible("launch-title")->property("text") == "Loading your workspace"; }));
    EXPECT_EQ(w.visible("launch-progress")->property("width").toDouble(), 200);
    // The pulled workspace and the membership are in place before the held hydration is finished,
    // so whatever the app reads once it resumes already shows u1 as usable and the router can move
    // on to /matches.
    shell.workspaces->pulled = {"u1"};
    shell.membershipStream->set(std::vector<std::string>{"u1"});
    shell.workspaces->finishHydration(0);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    EXPECT_TRUE(waitUntil([&] { return w.visible("matches-library-screen") != nullptr; }));
    // Calling front() here does not touch an empty vector: GoogleTest evaluates what is streamed
    // into an assertion only when the assertion fails, and this one fails only when there is a
    // warning to print.
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

TEST(RootView, DesktopRailAtEveryWidth) {
    Flags flags;
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    // At 500 wide the window is narrow, yet without a phone platform it still gets the rail, in
    // its 72 form, and no bottom bar. After the resize to 1280 the same rail item must reach 205;
    // the pointer is kept across the resize, so the test also relies on the rail being resized and
    // not rebuilt.
    AppWindow w(shell, {500, 700});
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    auto* rail = w.find("side-navigation");
    ASSERT_NE(rail, nullptr);
    EXPECT_TRUE(waitUntil([&] { return rail->isVisible() && rail->width() == 72; }));
    EXPECT_EQ(w.find("phone-navigation-bar")->isVisible(), false);
    EXPECT_TRUE(w.find("nav-local-mode")->isVisible());
    w.window().resize(1280, 800);
    EXPECT_TRUE(waitUntil([&] { return rail->width() == 205; }));
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

TEST(RootView, PhoneBottomBarHidesInSettingsAndRotatesToTheFourSectionRail) {
    Flags flags;
    // Goes after Flags, whose constructor clears the override, and before the window is built, so
    // that the view is a phone's from its first load.
    setTargetPlatformOverride(TargetPlatform::android);
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell, {390, 844});
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    auto* bar = w.find("phone-navigation-bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(w.find("side-navigation")->isVisible());
    EXPECT_TRUE(w.app.theme()->phone());
    // The phone reaches settings through the header's button.
    QQuickItem* settingsButton = nullptr;
    // The predicate stores what it finds, so once the wait succeeds the pointer is the very item
    // that satisfied it and no second lookup is needed. The same pattern is used wherever a test
    // goes on to work with the awaited item.
    ASSERT_TRUE(waitUntil([&] { return (settingsButton = w.visible("nav-settings")) != nullptr; }));
    // Emits `clicked` on the button's first child directly, with no pointer event involved.
    // value(0) yields null for an empty list, where indexing would read out of range.
    QMetaObject::invokeMethod(settingsButton->childItems().value(0), "clicked");
    EXPECT_TRUE(waitUntil([&] { return w.app.router()->location() == "/settings"; }));
    EXPECT_TRUE(waitUntil([&] { return !bar->isVisible(); }));

    // Swapping 390 by 844 for 844 by 390 stands for turning the phone. The router is still on
    // /settings, so this also shows that the rail appears there although the bottom bar was
    // hidden.
    w.window().resize(844, 390);
    auto* rail = w.find("side-navigation");
    EXPECT_TRUE(waitUntil([&] { return rail->isVisible() && rail->width() == 96; }));
    EXPECT_TRUE(w.app.theme()->phone());
    std::vector<QQuickItem*> settings;
    // The search is limited to the rail's own subtree, because a settings button of the same name
    // belongs to the phone's header and a search from the root could find that one instead.
    AppWindow::collect(rail, "nav-settings", settings);
    EXPECT_TRUE(settings.empty());
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

TEST(RootView, ThemeModeAppliesAtOnce) {
    testing::ShellFixture shell;
    AppWindow w(shell);
    // Read before the mode changes and compared at the end: without it the test would also pass if
    // the window had been dark from the start and the call had done nothing.
    const QColor light = w.root->property("color").value<QColor>();
    shell.container->read(themeModeControllerProvider)->setThemeMode(ThemeMode::dark);
    // No waitUntil follows, and that is the point: the theme flag and the root's colour must both
    // have changed by the time setThemeMode returns. An animated colour or a queued update would
    // fail the checks below.
    EXPECT_TRUE(w.app.theme()->dark());
    EXPECT_EQ(w.root->property("color").value<QColor>(), QColor(0xFF020C19));
    EXPECT_NE(light, QColor(0xFF020C19));
}

TEST(RootView, EveryRouteLoadsItsScreen) {
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    // Covers plain paths, ids, query strings and a path without a route. In /matches/m%2F1 the
    // slash of the id is escaped so that it stays within one path segment; further down the screen
    // must receive it decoded as m/1.
    const char* locations[] = {"/matches",
                               "/tactics?applyView=v1",
                               "/teams",
                               "/teams/t1",
                               "/teams/t1/players/new",
                               "/teams/t1/players/p1",
                               "/field-views",
                               "/settings?need=sports-key",
                               "/settings/people",
                               "/settings/diagnostics",
                               "/tactics/abc/edit",
                               "/tactics/abc?comments=1",
                               "/matches/m%2F1",
                               "/notifications",
                               "/field-views/xyz",
                               "/no/such/place"};
    for (const char* location : locations) {
        w.app.router()->go(QString::fromLatin1(location));
        // Read straight after go, so the router has to settle on its page synchronously; it is the
        // screen's item that may take time and is awaited below.
        const RoutePage* page = w.app.router()->visiblePage();
        ASSERT_NE(page, nullptr) << location;
        // The routes whose screens have landed show them; the others their placeholder.
        const std::map<std::string, std::string> screens{{"tacticsLibrary", "tactics-library-screen"},
                                                         {"tacticDetails", "tactic-details-page"},
                                                         {"tacticEditor", "tactic-editor-screen"},
                                                         {"teamsLibrary", "teams-library-screen"},
                                                         {"roster", "roster-route-screen"},
                                                         {"playerEditorNew", "player-editor-route-screen"},
                                                         {"playerEditor", "player-editor-route-screen"},
                                                         {"fieldViews", "field-views-screen"},
                                                         {"fieldViewEditor", "field-view-editor-screen"},
                                                         {"settings", "settings-screen"},
                                                         {"syncDiagnostics", "sync-diagnostics-screen"},
                                                         {"matchesLibrary", "matches-library-screen"},
                                                         {"peopleSettings", "people-settings-screen"},
                                                         {"notifications", "notifications-screen"},
                                                         {"matchWorkspace", "match-workspace-screen"}};

        // Picks the object name to look for in three steps. A page without a route expects
        // router-not-found; a route listed in the map expects its screen, so roster becomes
        // roster-route-screen; a route that is not listed expects its name behind placeholder-. A
        // new screen therefore needs its entry in the map, or the loop keeps waiting for the
        // placeholder.
        std::string name = page->route ? "placeholder-" + routeName(*page->route) : "router-not-found";
        if (page->route && screens.contains(routeName(*page->route))) {
            name = screens.at(routeName(*page->route));
        }
        EXPECT_TRUE(waitUntil([&] { return w.visible(name.c_str()) != nullptr; })) << location;
    }
    // The editor's route carries the coach's layer, empty while no panel is open.
    w.app.router()->go(QStringLiteral("/tactics/abc"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("editor-coach-layer") != nullptr; }));
    EXPECT_FALSE(w.visible("editor-coach-layer")->property("active").toBool());
    w.app.router()->go(QStringLiteral("/matches/m%2F1"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("match-workspace-screen") != nullptr; }));
    EXPECT_EQ(w.visible("match-workspace-screen")->property("inputs").toMap().value("matchId").toString(),
              "m/1");
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

/// The whole app over a database file with the personal football workspace and, for each screen
/// that lists rows, more rows than its window shows: tactics (one of them alone in its category),
/// matches, teams with a squad, own field views and notifications.
class ListsApp : public testing::AppStart {
public:
    static constexpr int kRows = 40;

    // The base class receives seeding as a callback and hands it the container. `seed` is static
    // because it is passed on before ListsApp itself is constructed, so it must not depend on any
    // member of this class.
    explicit ListsApp(const std::string& databasePath, QSize size = {1280, 800})
        : AppStart(databasePath, size, {}, {}, [](ProviderContainer& container) { seed(container); }) {
        hoverBeforeClick = false;
        EXPECT_TRUE(waitUntil([this] { return router().location() == "/matches"; }));
    }

    AppDatabase& database() { return *container().read(appDatabaseProvider); }
    /// Until the database's worker has answered everything asked before and the view has drawn it.
    void settle() {
        // An empty job returns once the jobs queued before it are done, which makes it a fence for
        // the worker. Answers delivered in the first round can start further queries, so a second
        // round waits for those. The grab then renders a frame, which makes the view lay itself
        // out and build delegates, and the last drain handles the events this posts.
        for (int round = 0; round < 2; ++round) {
            testing::drainEvents();
            testing::await(database().run([](db::DatabaseSession&) {}));
        }
        testing::drainEvents();
        (void)window().grabWindow();
        testing::drainEvents();
    }
    bool shows(const char* name) {
        return waitUntil([&] { return visible(QString::fromLatin1(name)) != nullptr; });
    }
    bool showsNot(const std::string& name) {
        // Also passes when the item still exists but is hidden, since `visible` returns null in
        // both cases.
        return waitUntil([&] { return visible(QString::fromStdString(name)) == nullptr; });
    }

    // Adding 10 keeps the numbers at two digits, so that sorting ids or names as text gives the
    // numeric order: with 40 rows they run from t10 to t49. That holds up to 90 rows; beyond that,
    // 100 would sort before 11.
    static std::string id(const char* prefix, int i) { return prefix + std::to_string(10 + i); }

private:
    static void seed(ProviderContainer& container) {
        // Must come first: the rows below carry the id of the workspace made here. The id is not
        // known beforehand, so it is read back from the table, where front() relies on this call
        // having left a row.
        testing::await(container.read(workspaceRepositoryProvider)
                           ->ensurePersonal(std::nullopt, SessionState::kLocalUserId, "football"));
        AppDatabase& database = *container.read(appDatabaseProvider);
        const std::string workspace =
            testing::await(database.customSelect("SELECT id FROM workspaces LIMIT 1")).front().text("id");
        const Timestamp at = SystemClock::shared()->now();
        // The one team of kind club. The matches and players below refer to it by id, and
        // /teams/club shows its squad; the numbered teams are opponents.
        db::TeamsCompanion club = db::TeamsCompanion::insert("club", "football", "Rovers", at, at);
        club.workspaceId = workspace;
        club.kind = std::string("club");
        testing::await(database.insert(club));
        const std::string camera = json::compact(sports::BuiltInFieldViews::broadcastCamera().toJson());
        for (int i = 0; i < kRows; ++i) {
            const std::string number = std::to_string(10 + i);
            db::TacticsCompanion tactic{.id = id("t", i),
                                        .workspaceId = workspace,
                                        .name = "Tactic " + number,
                                        .playType = std::string("attack"),
                                        .createdAt = at,
                                        .updatedAt = at};
            tactic.category = std::string("open_play");
            testing::await(database.insert(tactic));

            db::MatchesCompanion match = db::MatchesCompanion::insert(id("m", i), "club", "rivals", at, at);
            match.workspaceId = workspace;
            match.status = std::string("upcoming");
            // Kick-offs lie one hour apart and in the future, from 24 hours ahead for m10 to 63
            // hours ahead for m49. The matches thus agree with their upcoming status and have a
            // definite order.
            match.kickoffAt = std::optional<Timestamp>(at + std::chrono::hours(24 + i));
            testing::await(database.insert(match));

            db::TeamsCompanion team = db::TeamsCompanion::insert(id("team", i), "football", "Team " + number, at, at);
            team.workspaceId = workspace;
            team.kind = std::string("opponent");
            testing::await(database.insert(team));

            db::PlayersCompanion player =
                db::PlayersCompanion::insert(id("p", i), "club", "Player " + number, "CM", at, at);
            player.workspaceId = workspace;
            player.shirtNumber = std::int64_t{10 + i};
            testing::await(database.insert(player));

            testing::await(database.insert(db::FieldViewsCompanion{.id = id("v", i),
                                                                  .workspaceId = workspace,
                                                                  .sportId = "football",
                                                                  .name = "View " + number,
                                                                  .cameraConfig = camera,
                                                                  .createdAt = at,
                                                                  .updatedAt = at}));

            // Each notification is a minute older than the one before, so n10 is the newest and
            // n49 is 39 minutes behind it. Each points at the tactic of the same number, a row
            // inserted earlier in the same turn of the loop.
            testing::await(database.insertRow(db::ContentNotification{
                id("n", i), SessionState::kLocalUserId, "comment", "tactic", id("t", i), "ana",
                "r-" + id("n", i), at - std::chrono::minutes(i), std::nullopt, std::nullopt}));
        }
        // Alone in the corners category while the numbered tactics share open_play, so removing
        // this one row empties a whole category.
        db::TacticsCompanion corner{.id = "corner",
                                    .workspaceId = workspace,
                                    .name = "Near post",
                                    .playType = std::string("attack"),
                                    .createdAt = at,
                                    .updatedAt = at};
        corner.category = std::string("corners");
        testing::await(database.insert(corner));
    }
};

/// The shown delegate named `prefix…` nearest to the middle of `list` (the middle may fall between two).
QQuickItem* delegateAtMiddle(QQuickItem* list, const QString& prefix) {
    // Scene coordinates are used on both sides, since delegates move with the scrolled content
    // while the list itself stays put. For a list 800 high whose top is at 100, the middle is at
    // 500; of two delegates in one column centred at 440 and 520, the distances are 60 and 20 and
    // the second wins.
    const QPointF middle = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    QQuickItem* nearest = nullptr;
    double distance = 0;
    // A std::function and not a plain lambda, because the walk calls itself by name.
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        // A hidden branch is left at once: delegates kept but not shown must not be chosen. If
        // nothing shown matches, the result is null and the caller has to check for it.
        if (!item->isVisible()) {
            return;
        }
        // A match ends the walk of its branch, so an item nested in a delegate whose name happens
        // to start the same way cannot be taken for the row. On equal distances the one met first
        // stays, as the comparison is strict.
        if (item->objectName().startsWith(prefix)) {
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const double away = std::abs(rect.center().y() - middle.y()) + std::abs(rect.center().x() - middle.x());
            if (nearest == nullptr || away < distance) {
                nearest = item;
                distance = away;
            }
            return;
        }
        for (QQuickItem* child : item->childItems()) {
            visit(child);
        }
    };
    visit(list);
    return nearest;
}

// Every screen that lists rows, while its rows go and come back (a delete and its undo) and a new
// row is discarded: a row shown, one whose delegate is not made yet, a tactic alone in its
// category (its whole rail) and a new tactic; the window draws each step and no QML warning comes.
TEST(RootView, ListScreensStayCleanWhileRowsGoComeBackAndAreDiscarded) {
    // Declared before the app so that it is destroyed after it: the database file has to outlast
    // the app that has it open.
    testing::TempDatabase file;
    ListsApp app(file.path());
    AppDatabase& db = app.database();
    ProviderContainer& c = app.container();
    const Timestamp at = SystemClock::shared()->now();
    // With an empty prefix this is just the number, 49 for 40 rows, which is then put behind the
    // prefix of each screen's ids.
    const std::string last = ListsApp::id("", ListsApp::kRows - 1);  // the number of the last row

    // One screen's case. `remove` goes through the repository's own delete where the screen has
    // one, while `undo` writes the row back directly, so that both directions reach the view
    // through the database's streams.
    struct Screen {
        const char* location;
        const char* shown;
        std::string first;  // a delegate made at once
        std::string unbuilt;  // a row whose delegate is not made
        std::function<void(const std::string& id)> remove;
        std::function<void(const std::string& id)> undo;
    };
    const std::vector<Screen> screens{
        {"/tactics", "tactic-card-t10", "t10", "t" + last,
         [&](const std::string& id) { testing::await(c.read(tactics::tacticRepositoryProvider)->remove(id)); },
         [&](const std::string& id) {
             // The repository's remove marks the tactic as deleted and keeps the row, so emptying
             // deletedAt is enough to bring it back. Matches and teams work alike.
             testing::await(db.update(db::TacticsCompanion{.deletedAt = std::optional<Timestamp>()},
                                      db::TacticsTable::id.equals(id)));
         }},
        {"/matches", "match-card-m10", "m10", "m" + last,
         [&](const std::string& id) { testing::await(c.read(matches::matchRepositoryProvider)->deleteMatch(id)); },
         [&](const std::string& id) {
             testing::await(db.update(db::MatchesCompanion{.deletedAt = std::optional<Timestamp>()},
                                      db::MatchesTable::id.equals(id)));
         }},
        {"/teams", "team-card-team10", "team10", "team" + last,
         [&](const std::string& id) { testing::await(c.read(teams::teamRepositoryProvider)->deleteTeam(id)); },
         [&](const std::string& id) {
             testing::await(db.update(db::TeamsCompanion{.deletedAt = std::optional<Timestamp>()},
                                      db::TeamsTable::id.equals(id)));
         }},
        {"/teams/club", "player-card-p10", "p10", "p" + last,
         [&](const std::string& id) { testing::await(c.read(roster::playerRepositoryProvider)->archive(id)); },
         [&](const std::string& id) {
             // Players are archived and not deleted, so here the flag is what gets turned back.
             testing::await(db.update(db::PlayersCompanion{.isArchived = false}, db::PlayersTable::id.equals(id)));
         }},
        {"/field-views?tab=mine", "field-view-card-v10", "v10", "v" + last,
         [&](const std::string& id) {
             testing::await(c.read(field_views::fieldViewRepositoryProvider)->deleteView(id));
         },
         [&](const std::string& id) {
             // A deleted view needs both fields put back: it has to be active again and its
             // deletion mark has to be emptied.
             testing::await(db.update(db::FieldViewsCompanion{.isActive = true, .deletedAt = std::optional<Timestamp>()},
                                      db::FieldViewsTable::id.equals(id)));
         }},
        {"/notifications", "notification-n10", "n10", "n" + last,
         [&](const std::string& id) {
             testing::await(db.deleteWhere<db::ContentNotificationsTable>(db::ContentNotificationsTable::id.equals(id)));
         },
         [&](const std::string& id) {
             // Notifications are really deleted, so the undo has to insert a new row. It keeps the
             // id, on which the delegate's name rests, but points at t10 and carries the test's
             // own time; it is not an exact copy of the seeded row.
             testing::await(db.insertRow(db::ContentNotification{id, SessionState::kLocalUserId, "comment", "tactic",
                                                                 "t10", "ana", "r-" + id, at, std::nullopt,
                                                                 std::nullopt}));
         }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.location);
        app.router().go(QString::fromLatin1(screen.location));
        ASSERT_TRUE(app.shows(screen.shown));
        // Lets the screen's first load finish before a row is taken away, so that the removal
        // reaches a list that has been built and drawn and is not swallowed by the initial load.
        app.settle();
        std::vector<std::string> rows{screen.first, screen.unbuilt};
        if (std::string(screen.location) == "/tactics") {
            rows.push_back("corner");
        }
        for (const std::string& row : rows) {
            SCOPED_TRACE(row);
            screen.remove(row);
            app.settle();
            // Only the first row has a delegate that can be looked up by name, so only there can
            // its going and coming back be asserted. For the unbuilt row and the corner tactic the
            // check is that the settled, drawn steps leave no QML warning.
            if (row == screen.first) {
                ASSERT_TRUE(app.showsNot(screen.shown));
            }
            screen.undo(row);
            app.settle();
            if (row == screen.first) {
                ASSERT_TRUE(app.shows(screen.shown));
            }
        }
    }
    // A new tactic of a category of its own, discarded: it comes and goes with its rail.
    app.router().go(QStringLiteral("/tactics"));
    ASSERT_TRUE(app.shows("tactic-card-t10"));
    const std::string workspace =
        testing::await(db.customSelect("SELECT id FROM workspaces LIMIT 1")).front().text("id");
    db::TacticsCompanion fresh{.id = "t-new",
                               .workspaceId = workspace,
                               .name = "New tactic",
                               .playType = std::string("attack"),
                               .createdAt = at,
                               .updatedAt = at};
    // No seeded tactic uses this category, so the insert has to create a new rail and the discard
    // has to remove it again.
    fresh.category = std::string("free_kicks");
    testing::await(db.insert(fresh));
    app.settle();
    // Discards by setting the deletion mark directly; the row itself stays in the table, and the
    // view must drop it all the same.
    testing::await(db.update(db::TacticsCompanion{.deletedAt = std::optional<Timestamp>(at)},
                             db::TacticsTable::id.equals(std::string("t-new"))));
    app.settle();
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

/// Whether a shown text below `item` reads `text`.
bool readsBelow(QQuickItem* item, const QString& text) {
    if (!item->isVisible()) {
        return false;
    }
    // The text must match in full, so a delegate that still reads Team 30 does not pass for Team
    // 30 renamed. QQuickText is the C++ class behind the QML Text element.
    if (item->inherits("QQuickText") && item->property("text").toString() == text) {
        return true;
    }
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return readsBelow(child, text); });
}

/// What a pass test needs of one screen: where it is, what scrolls, what counts the rows, the name
/// of its row delegates, and a later change of a row (given its id) with the way its delegate shows it.
struct ListUnderAPass {
    const char* location;
    // The scroller supplies contentY and contentHeight, the counted item supplies `count`. For
    // three of the screens they are one list; on the roster they are two different items.
    const char* scroller;
    const char* counted;
    /// Names of the row delegates: `named` then the row's id, which starts with `idStart`.
    const char* named;
    // Needed to tell rows from other items with the same beginning: the unread dot is named
    // notification-unread-dot, which would match notification- alone but does not match
    // notification-n.
    const char* idStart;
    // `change` writes to one row in the database and `changed` reads the result off a delegate.
    // The pass test hands `changed` the delegate it found before the pass, so the item must have
    // survived and still be bound to its row.
    std::function<void(ListsApp&, const std::string& id)> change;
    std::function<bool(QQuickItem* delegate)> changed;
};

/// A sync pass over a list scrolled to its middle, with the database's worker held so that the
/// rebuilt repositories' first reads wait: the screen keeps its rows, the delegate under the middle
/// and the scroll position; after the pass, a change of that row shows on that same delegate.
void expectAPassKeepsTheList(ListsApp& app, const ListUnderAPass& screen) {
    // The ASSERTs in this function end the function and not the test that called it, so callers do
    // nothing after it. It also expects to be the one that navigates: state such as loaded pages
    // must be prepared beforehand.
    app.router().go(QString::fromLatin1(screen.location));
    QQuickItem* list = nullptr;
    QQuickItem* counted = nullptr;
    // Waits until the rows are there and the content is more than twice the list's height. With
    // that, the middle position lies more than half a list height away from either end, so a jump
    // to the top or to the bottom cannot be mistaken for staying.
    ASSERT_TRUE(waitUntil([&] {
        list = app.visible(QString::fromLatin1(screen.scroller));
        counted = app.visible(QString::fromLatin1(screen.counted));
        return list != nullptr && counted != nullptr && counted->property("count").toInt() >= ListsApp::kRows &&
               list->property("contentHeight").toDouble() > 2 * list->height();
    }));
    // Half of the scrollable distance: content of 4000 in a list of 800 scrolls by 3200, so the
    // middle is 1600. It is rounded to a whole pixel so that the position can later be compared
    // for equality.
    const double middle = std::round((list->property("contentHeight").toDouble() - list->height()) / 2);
    list->setProperty("contentY", middle);
    app.settle();
    const QString prefix = QString::fromLatin1(screen.named) + QString::fromLatin1(screen.idStart);
    QQuickItem* shown = delegateAtMiddle(list, prefix);
    ASSERT_NE(shown, nullptr);
    const QString shownName = shown->objectName();
    SCOPED_TRACE(shownName.toStdString());
    const int rows = counted->property("count").toInt();
    // Compares the delegate by its pointer and not by its name. A model that resets would build a
    // new delegate with the same name and perhaps the same position, and that is the loss of state
    // this is meant to catch.
    const auto expectAsBefore = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(counted->property("count").toInt(), rows);
        EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), middle);
        EXPECT_EQ(delegateAtMiddle(list, prefix), shown);
    };
    {
        // While this object lives the worker is held, so the reads started by the bump cannot be
        // answered and the view has to stand on the rows it had. The block limits its life: settle
        // awaits a job on that same worker and could not return before the release at the closing
        // brace.
        testing::HeldWorker held(app.database());
        app.container().read(syncRevisionProvider)->bump();
        testing::drainEvents();
        (void)app.window().grabWindow();
        expectAsBefore("while the new streams wait");
    }
    app.settle();
    expectAsBefore("once they have loaded");
    // Cuts off `named` but leaves idStart, which is part of the id: team-card-team30 without the
    // ten characters of team-card- gives team30.
    const std::string id = shownName.mid(static_cast<int>(std::strlen(screen.named))).toStdString();
    screen.change(app, id);
    EXPECT_TRUE(waitUntil([&] { return screen.changed(shown); })) << id;
    expectAsBefore("after a change of the row");
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

TEST(RootView, ASyncPassKeepsTheTeamsLibraryScrolledWhereItWas) {
    testing::TempDatabase file;
    ListsApp app(file.path());
    expectAPassKeepsTheList(
        app, {"/teams", "teams-cards", "teams-cards", "team-card-", "team",
              [](ListsApp& a, const std::string& id) {
                  // For team30, substr(4) leaves 30 and the new name is Team 30 renamed. The check
                  // below arrives at the same text from the other side, by turning the delegate's
                  // object name team-card-team30 into Team 30.
                  testing::await(a.database().update(db::TeamsCompanion{.name = "Team " + id.substr(4) + " renamed"},
                                                     db::TeamsTable::id.equals(id)));
              },
              [](QQuickItem* delegate) {
                  return readsBelow(delegate, delegate->objectName().replace("team-card-team", "Team ") + " renamed");
              }});
}

TEST(RootView, ASyncPassKeepsTheRosterScrolledWhereItWas) {
    testing::TempDatabase file;
    ListsApp app(file.path());
    // Here the item that scrolls, squad-scroll, is not the one that knows the number of players,
    // roster-players, so the two are given separately.
    expectAPassKeepsTheList(
        app, {"/teams/club", "squad-scroll", "roster-players", "player-card-", "p",
              [](ListsApp& a, const std::string& id) {
                  testing::await(a.database().update(
                      db::PlayersCompanion{.displayName = "Player " + id.substr(1) + " renamed"},
                      db::PlayersTable::id.equals(id)));
              },
              [](QQuickItem* delegate) {
                  return readsBelow(delegate, delegate->objectName().replace("player-card-p", "Player ") + " renamed");
              }});
}

TEST(RootView, ASyncPassKeepsTheFieldViewsLibraryScrolledWhereItWas) {
    testing::TempDatabase file;
    ListsApp app(file.path());
    app.router().go(QStringLiteral("/field-views?tab=mine"));
    ASSERT_TRUE(app.shows("field-view-card-v10"));
    // The screen hands out its model as a property; calling loadMore on it asks for the next page
    // without having to scroll there.
    QObject* model = app.visible(QStringLiteral("field-views-screen"))->property("model").value<QObject*>();
    ASSERT_NE(model, nullptr);
    QQuickItem* list = app.visible(QStringLiteral("field-views-cards"));
    ASSERT_NE(list, nullptr);
    // The library shows a page at a time; every page is asked for.
    while (list->property("count").toInt() < ListsApp::kRows) {
        // Each request must make the count grow before the next is sent. This keeps the loop from
        // asking repeatedly for the same page, and if a page never arrives the ASSERT ends the
        // test instead of looping on. The shared check needs the full 40 rows, so the pages are
        // loaded before it is called.
        const int before = list->property("count").toInt();
        QMetaObject::invokeMethod(model, "loadMore");
        ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() > before; }));
    }
    expectAPassKeepsTheList(
        app, {"/field-views?tab=mine", "field-views-cards", "field-views-cards", "field-view-card-", "v",
              [](ListsApp& a, const std::string& id) {
                  testing::await(a.database().update(db::FieldViewsCompanion{.name = "View " + id.substr(1) + " renamed"},
                                                     db::FieldViewsTable::id.equals(id)));
              },
              [](QQuickItem* delegate) {
                  return readsBelow(delegate, delegate->objectName().replace("field-view-card-v", "View ") + " renamed");
              }});
}

TEST(RootView, ASyncPassKeepsTheNotificationsScrolledWhereTheyWere) {
    testing::TempDatabase file;
    ListsApp app(file.path());
    expectAPassKeepsTheList(
        app, {"/notifications", "notifications-list", "notifications-list", "notification-", "n",
              [](ListsApp& a, const std::string& id) {
                  // Marking the notification as read is the change to look for. It alters no text,
                  // so the delegate is judged by its unread dot.
                  testing::await(a.database().update(
                      db::ContentNotificationsCompanion{.readAt = std::optional<Timestamp>(SystemClock::shared()->now())},
                      db::ContentNotificationsTable::id.equals(id)));
              },
              [](QQuickItem* delegate) {
                  // The dot has to be present and hidden. A plain "not visible" would also pass if
                  // the lookup had found nothing, for instance after the item was renamed.
                  QQuickItem* dot = testing::findItem(delegate, QStringLiteral("notification-unread-dot"));
                  return dot != nullptr && !dot->isVisible();
              }});
}

/// Each settings pane's icon, in the sidebar and on the phone's section card alike.
const std::pair<const char*, const char*> kPaneIcons[] = {
    {"appearance", "monitor"}, {"language", "translate"}, {"board", "sliders"},
    {"sports", "key"},         {"workspace", "workspaces"}, {"people", "people"},
    {"account", "person"},     {"diagnostics", "monitor-heart"},
};

/// Saves the window as `<name>.png` when shots are asked for. The window draws no frames of its own
/// here, so the harness's settled shot would wait for one in vain: the grab renders one.
void grabShot(AppWindow& w, const std::string& name) {
    // Does nothing in a run without shots, so tests can call it unconditionally. The folder comes
    // from the environment and is created if it does not exist yet.
    if (testing::shotsWanted()) {
        const QString folder = qEnvironmentVariable("CORVANE_SHOTS_DIR");
        QDir().mkpath(folder);
        w.qml.window().grabWindow().save(folder + "/" + QString::fromStdString(name) + ".png");
    }
}

/// The theme the shots of a run are asked for (CORVANE_SHOTS_DARK), set before a screen opens so
/// that no colour is caught halfway through its change.
void applyShotsTheme(testing::ShellFixture& shell) {
    // Without shots the theme is left alone, so ordinary runs check the screens in whatever mode
    // the fixture starts with.
    if (testing::shotsWanted()) {
        shell.container->read(themeModeControllerProvider)
            ->setThemeMode(testing::shotsDark() ? ThemeMode::dark : ThemeMode::light);
    }
}

/// Saves the window as `<name>-light` or `<name>-dark` after the shots' theme.
void shootInShotsTheme(AppWindow& w, const std::string& name) {
    grabShot(w, name + (testing::shotsDark() ? "-dark" : "-light"));
}

TEST(SettingsScreen, DesktopSearchMovesTheSelectionAndKeepsItWhenNothingMatches) {
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell);
    applyShotsTheme(shell);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    w.app.router()->go(QStringLiteral("/settings"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("settings-search") != nullptr; }));
    // Looks the title up again on every call, because a change of selection may replace the item;
    // a pointer kept from earlier could be stale.
    const auto detailTitle = [&] {
        return w.visible("settings-detail-title")->property("text").toString();
    };
    EXPECT_EQ(detailTitle(), "Appearance");
    EXPECT_NE(w.visible("settings-autosave-note"), nullptr);

    // The blanks and capitals are deliberate: the search has to trim and ignore case, and the
    // start of Language has to be enough to move the selection to it.
    w.visible("settings-search")->setProperty("text", QStringLiteral("  LANG "));
    ASSERT_TRUE(waitUntil([&] { return detailTitle() == "Language"; }));
    EXPECT_NE(w.visible("language-option-pt_BR"), nullptr);
    shootInShotsTheme(w, "settings-language-desktop");
    // Matches no pane, so the sidebar loses its entries, including the selected one. The detail
    // side must still show Language: an empty result is no reason to drop the selection.
    w.visible("settings-search")->setProperty("text", QStringLiteral("zzz"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("settings-pane-language") == nullptr; }));
    EXPECT_EQ(detailTitle(), "Language");

    w.visible("settings-search")->setProperty("text", QString());
    ASSERT_TRUE(waitUntil([&] { return w.visible("settings-pane-diagnostics") != nullptr; }));
    // The query names what is missing rather than a pane; the screen has to turn it into the
    // sports pane and show the prompt there.
    w.app.router()->go(QStringLiteral("/settings?need=sports-key"));
    ASSERT_TRUE(waitUntil([&] { return detailTitle() == "Sports data"; }));
    EXPECT_NE(w.visible("sports-data-prompt"), nullptr);
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

// The desktop and tablet sidebar shows each pane with its own icon, and the desktop's search field
// its search icon.
TEST(SettingsScreen, TheSidebarShowsEachPanesIconAndTheSearchItsIcon) {
    for (const testing::FormFactor& form :
         {testing::FormFactor{"desktop", {1440, 900}, std::nullopt}, testing::kTablet}) {
        SCOPED_TRACE(form.label);
        // Created anew for each form, so the tablet's platform is cleared before the next turn and
        // the desktop starts with none.
        Flags flags;
        setTargetPlatformOverride(form.platform);
        testing::ShellFixture shell;
        shell.membershipStream->set(std::vector<std::string>{"w1"});
        shell.workspaces->memberships = {"w1"};
        AppWindow w(shell, form.size);
        applyShotsTheme(shell);
        ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
        w.app.router()->go(QStringLiteral("/settings"));
        ASSERT_TRUE(waitUntil([&] { return w.visible("settings-sidebar") != nullptr; }));
        // The window draws no frames here: the list makes its tiles now.
        QMetaObject::invokeMethod(w.visible("settings-sidebar"), "forceLayout");
        // The set of names the icon kit knows. Checking against it, besides the expected name,
        // catches an entry in the table that the kit could not draw.
        const QStringList known = KitIcon::names();
        for (const auto& [pane, icon] : kPaneIcons) {
            SCOPED_TRACE(pane);
            QQuickItem* tile = w.visible((std::string("settings-pane-") + pane).c_str());
            ASSERT_NE(tile, nullptr);
            std::vector<QQuickItem*> found;
            AppWindow::collect(tile, QStringLiteral("settings-pane-icon"), found);
            // Searches within one tile and insists on a single hit, so neither a neighbour's icon
            // nor a duplicate can satisfy the check.
            ASSERT_EQ(found.size(), 1u);
            const QString name = found.front()->property("name").toString();
            EXPECT_TRUE(known.contains(name)) << name.toStdString();
            EXPECT_EQ(name, icon);
            EXPECT_EQ(found.front()->width(), 20);
        }
        QQuickItem* search = w.visible("settings-search");
        // The search field must exist exactly on the form without a platform override, the
        // desktop; the equality therefore also fails if the tablet shows one.
        EXPECT_EQ(search != nullptr, form.platform == std::nullopt);
        if (search != nullptr) {
            std::vector<QQuickItem*> found;
            AppWindow::collect(search, QStringLiteral("search-field-icon"), found);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found.front()->property("name").toString(), "search");
            EXPECT_EQ(search->width(), 220);
        }
        shootInShotsTheme(w, std::string("settings-") + form.label);
        EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
    }
}

// The phone's section cards carry the sidebar's icons, so both forms name a pane alike, and the
// language sheet marks the current language with a plain check.
TEST(SettingsScreen, ThePhoneCardsShowTheSidebarsIconsAndTheLanguageSheetAPlainCheck) {
    // The phone's card of each pane, in the order of `kPaneIcons`.
    const char* cards[] = {"settings-appearance", "settings-language",  "settings-board",   "settings-sports-data",
                           "settings-workspace",  "settings-people",    "settings-account", "settings-diagnostics"};
    // The loop pairs the two arrays by index, so a pane added to one must be added to the other.
    // This stops the build when the lengths differ; the order still has to be kept by hand.
    static_assert(std::size(cards) == std::size(kPaneIcons));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Flags flags;
        setTargetPlatformOverride(TargetPlatform::android);
        testing::ShellFixture shell;
        shell.membershipStream->set(std::vector<std::string>{"w1"});
        shell.workspaces->memberships = {"w1"};
        AppWindow w(shell, {390, 844});
        // Sets the mode outright, without applyShotsTheme, since this test goes through both
        // themes itself and checks the icons in either one.
        shell.container->read(themeModeControllerProvider)->setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
        ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
        w.app.router()->go(QStringLiteral("/settings"));
        ASSERT_TRUE(waitUntil([&] { return w.visible("settings-phone-list") != nullptr; }));
        for (size_t i = 0; i < std::size(cards); ++i) {
            SCOPED_TRACE(cards[i]);
            QQuickItem* leading = w.visible((std::string(cards[i]) + "-icon").c_str());
            ASSERT_NE(leading, nullptr);
            EXPECT_EQ(leading->property("name").toString(), kPaneIcons[i].second);
            EXPECT_EQ(leading->width(), 22);
        }
        grabShot(w, std::string("settings-phone-") + (dark ? "dark" : "light"));
        // The window draws no frames here: the card's handler opens the sheet.
        QMetaObject::invokeMethod(w.visible("settings-screen"), "openLanguageSheet");
        QQuickItem* check = nullptr;
        // The sheet is looked for in the whole window and not with `visible`, which starts at the
        // root item and would miss what is shown in the window's overlay.
        ASSERT_TRUE(waitUntil([&] { return (check = w.shownInWindow("language-option-check")) != nullptr; }));
        EXPECT_EQ(check->property("name").toString(), "check");
        EXPECT_EQ(check->width(), 22);
        std::vector<QQuickItem*> checks;
        AppWindow::collect(w.qml.windowContent(), QStringLiteral("language-option-check"), checks);
        // Counts the visible ones only, because the sheet may hold a hidden check for each
        // language that is not current. Finding a shown check above does not rule out a second
        // one; this does.
        EXPECT_EQ(std::count_if(checks.begin(), checks.end(), [](QQuickItem* item) { return item->isVisible(); }), 1)
            << "only the current language is checked";
        EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
    }
}

// A desktop window as narrow as a phone lists the sections as a phone does: no sidebar squeezing
// the pane, and no search box over the title; the rail stays beside it.
TEST(SettingsScreen, ANarrowDesktopWindowListsTheSections) {
    Flags flags;
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell, {390, 844});
    applyShotsTheme(shell);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    w.app.router()->go(QStringLiteral("/settings"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("settings-phone-list") != nullptr; }));
    // Null here means not shown, whether the item was left out or merely hidden, so the test does
    // not prescribe how the layout drops the sidebar.
    EXPECT_EQ(w.visible("settings-split"), nullptr);
    EXPECT_EQ(w.visible("settings-search"), nullptr);
    EXPECT_EQ(w.visible("settings-back"), nullptr);  // the rail leads away, as on any desktop
    EXPECT_NE(w.visible("side-navigation"), nullptr);
    EXPECT_NE(w.visible("settings-title"), nullptr);
    shootInShotsTheme(w, "settings-narrow-desktop");
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

// In German as in English, on a desktop and on a phone, the settings screen and the shell around it
// cut no text except the panes' one-line status (a name or a notice that may end with an ellipsis).
TEST(SettingsScreen, NoTextIsCutInGermanOrEnglishOnADesktopOrAPhone) {
    for (const char* language : {"en", "de"}) {
        for (const testing::FormFactor& form :
             {testing::FormFactor{"desktop", {1440, 900}, std::nullopt}, testing::kPhone,
              testing::FormFactor{"narrow desktop", {390, 844}, std::nullopt}}) {
            SCOPED_TRACE(std::string(language) + " " + form.label);
            Flags flags;
            setTargetPlatformOverride(form.platform);
            testing::ShellFixture shell;
            // The language is stored before the window is built, so the first layout is already
            // made with its texts. Two languages on three forms give six separate runs.
            shell.preferences->setString("locale_code", language);
            shell.membershipStream->set(std::vector<std::string>{"w1"});
            shell.workspaces->memberships = {"w1"};
            AppWindow w(shell, form.size);
            ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
            w.app.router()->go(QStringLiteral("/settings"));
            ASSERT_TRUE(waitUntil([&] { return w.visible("settings-screen") != nullptr; }));
            // Not every form has a sidebar, so its absence is no failure. Where there is one, its
            // tiles have to be made now, or their texts would not be there to be measured.
            if (QQuickItem* sidebar = w.visible("settings-sidebar")) {
                QMetaObject::invokeMethod(sidebar, "forceLayout");
            }
            // A section card's second line is one line with an ellipsis, as is a pane's status.
            std::vector<QString> mayCut{QStringLiteral("settings-pane-status")};
            for (const char* section : {"appearance", "language", "board", "sports-data", "workspace", "people",
                                        "account", "diagnostics"}) {
                mayCut.push_back(QStringLiteral("settings-%1-subtitle").arg(QLatin1String(section)));
            }
            // Compared with an empty list instead of testing for emptiness, so that a failure
            // prints the texts that were cut.
            EXPECT_EQ(testing::cutTexts(w.root, mayCut), std::vector<std::string>{});
            EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
        }
    }
}

/// The orientation lock a screen holds among its own children.
PhoneOrientationLock* screenLock(QQuickItem* screen) {
    // Looks at direct children only: a lock deeper down belongs to something nested in the screen
    // and says nothing about the screen itself. The result is null when there is none, so callers
    // assert on it before asking whether it holds.
    for (QQuickItem* child : screen->childItems()) {
        if (auto* lock = qobject_cast<PhoneOrientationLock*>(child)) {
            return lock;
        }
    }
    return nullptr;
}

// What the settings routes ask of the platform's orientation, collected in place of the channel.
struct OrientationWishes {
    std::vector<std::string> sent;
    OrientationWishes() {
        // The callback captures `this`, so the object must stay where it is and outlive its use as
        // the platform. The destructor puts the default platform back for that reason. It is
        // declared before the window so that requests sent while the window closes still find
        // `sent` alive.
        PhoneOrientationScope::instance().setPlatform(
            {[this](const std::string& mode) { sent.push_back(mode); },
             [](const auto&) {
             }});
    }
    ~OrientationWishes() {
        PhoneOrientationScope::instance().setPlatform(PhoneOrientationScope::defaultPlatform());
    }
};

TEST(SettingsScreen, APhoneStaysUprightInSettingsAndDiagnosticsAndTheDesktopIsNeverAsked) {
    Flags flags;
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    const auto upright =
        std::vector<DeviceOrientation>{DeviceOrientation::portraitUp, DeviceOrientation::portraitDown};
    {
        // The block ends this recorder before the second one further down is created. If their
        // lifetimes overlapped, the destructor of this one would install the default platform over
        // the other, and an empty `sent` there would prove nothing.
        OrientationWishes wishes;
        setTargetPlatformOverride(TargetPlatform::android);
        AppWindow w(shell, {390, 844});
        ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
        w.app.router()->go(QStringLiteral("/settings"));
        ASSERT_TRUE(waitUntil([&] { return w.visible("settings-screen") != nullptr; }));
        ASSERT_NE(screenLock(w.visible("settings-screen")), nullptr);
        EXPECT_TRUE(waitUntil([&] { return screenLock(w.visible("settings-screen"))->holding(); }));
        EXPECT_EQ(PhoneOrientationScope::instance().current(), upright);
        w.app.router()->go(QStringLiteral("/settings/diagnostics"));
        ASSERT_TRUE(waitUntil([&] { return w.visible("sync-diagnostics-screen") != nullptr; }));
        ASSERT_NE(screenLock(w.visible("sync-diagnostics-screen")), nullptr);
        EXPECT_TRUE(screenLock(w.visible("sync-diagnostics-screen"))->holding());
        EXPECT_EQ(PhoneOrientationScope::instance().current(), upright);
        // Leaving settings lets the phone turn again.
        w.app.router()->go(QStringLiteral("/matches"));
        // Waits for the count of holders to reach zero, not just for the route to change: the
        // locks go with their screens, which may outlast the call to go. Only then is the last
        // request expected to be the restoring one.
        ASSERT_TRUE(waitUntil([&] { return PhoneOrientationScope::instance().holderCount() == 0; }));
        ASSERT_FALSE(wishes.sent.empty());
        EXPECT_EQ(wishes.sent.front(), "portrait");
        EXPECT_EQ(wishes.sent.back(), "restored");
        EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
    }
    // The second half reuses the fixture with no platform set. The first window has closed by now,
    // so holders counted from here on can only come from the desktop.
    setTargetPlatformOverride(std::nullopt);
    OrientationWishes wishes;
    AppWindow w(shell);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    w.app.router()->go(QStringLiteral("/settings/diagnostics"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("sync-diagnostics-screen") != nullptr; }));
    w.app.router()->go(QStringLiteral("/settings"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("settings-search") != nullptr; }));
    ASSERT_NE(screenLock(w.visible("settings-screen")), nullptr);
    // The lock item exists on the desktop too, but must not take hold. This is why presence and
    // holding are checked separately.
    EXPECT_FALSE(screenLock(w.visible("settings-screen"))->holding());
    EXPECT_EQ(PhoneOrientationScope::instance().holderCount(), 0u);
    EXPECT_TRUE(wishes.sent.empty());
}

// The brand artwork at each size: the launch wordmark 96 high, the rail's mark by the rail's form.
TEST(RootView, TheLogosTakeTheirSizesOnEveryForm) {
    struct Row {
        const char* name;
        std::optional<TargetPlatform> platform;
        QSize size;
        double railWidth;
        bool wordmark;
        double logoHeight;
    };
    // Width to height of the wordmark, about 3.07. At the launch height of 96 that makes it about
    // 294.5 wide.
    const double ratio = 135.0 / 44.0;
    // The expected logo heights follow from the rail. For the wordmark, 85 percent of 204, one
    // less than the rail's 205, is a width of 173.4, and dividing by the ratio gives a height of
    // about 56.5. The 72 rail has a square mark, 85 percent of 71, which is 60.35 both ways. The
    // phone's rail uses a fixed 40.
    for (const Row& row : std::vector<Row>{
             {"desktop", std::nullopt, {1440, 900}, 205, true, 204 * 0.85 / ratio},
             {"tablet", TargetPlatform::android, {1024, 768}, 205, true, 204 * 0.85 / ratio},
             {"narrow desktop", std::nullopt, {700, 900}, 72, false, 71 * 0.85},
             {"phone landscape", TargetPlatform::android, {844, 390}, 96, false, 40},
         }) {
        SCOPED_TRACE(row.name);
        Flags flags;
        setTargetPlatformOverride(row.platform);
        testing::ShellFixture shell(cloudUser("u1"), true);
        shell.connectivity->set(true);
        shell.workspaces->holdHydration = true;
        AppWindow w(shell, row.size);
        QQuickItem* launchLogo = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (launchLogo = w.visible("launch-logo")) != nullptr; }));
        EXPECT_EQ(launchLogo->height(), 96);
        EXPECT_DOUBLE_EQ(launchLogo->width(), 96 * ratio);
        EXPECT_TRUE(launchLogo->property("wordmark").toBool());

        // finishHydration(0) answers the first pending request, so there has to be one. The launch
        // logo can be on show before the request has been made, hence the separate wait.
        ASSERT_TRUE(waitUntil([&] { return !shell.workspaces->pending.empty(); }));
        shell.workspaces->pulled = {"u1"};
        shell.membershipStream->set(std::vector<std::string>{"u1"});
        shell.workspaces->finishHydration(0);
        ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
        QQuickItem* rail = w.find("side-navigation");
        ASSERT_TRUE(waitUntil([&] { return rail->isVisible() && rail->width() == row.railWidth; }));
        QQuickItem* art = w.visible("nav-logo-art");
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->property("wordmark").toBool(), row.wordmark);
        // Allows a tiny difference because the view may reach these fractions by another order of
        // multiplying and dividing than the table does, which can change the last bits.
        EXPECT_NEAR(art->height(), row.logoHeight, 1e-9);
        EXPECT_NEAR(art->width(), row.wordmark ? row.logoHeight * ratio : row.logoHeight, 1e-9);
        EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
    }
}

UiAdapterObject* adapterOf(AppWindow& w) {
    // Asks this window's own engine for the singleton, so the insets a test sets are the ones its
    // view is bound to. The import name and version must match the registration, or no object is
    // found; the inset test asserts on that.
    return w.engine().singletonInstance<UiAdapterObject*>(qmlTypeId("Corvane.Theme", 1, 0, "AppUi"));
}

// Held sideways, the system's mirrored insets lose the side without a cutout; the rail stands clear
// of the corrected left inset and has no workspace switcher.
TEST(RootView, PhoneLandscapeRailKeepsClearOfTheCorrectedInsets) {
    Flags flags;
    setTargetPlatformOverride(TargetPlatform::android);
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell, {844, 390});
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    w.app.router()->go(QStringLiteral("/teams"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("teams-library-screen") != nullptr; }));
    UiAdapterObject* ui = adapterOf(w);
    ASSERT_NE(ui, nullptr);
    QQuickItem* rail = w.find("side-navigation");
    // One case: the insets and cutouts as the system reports them, then the left and right safe
    // areas expected from them. Equal sides of 47 are taken as mirrored, and the side without a
    // cutout drops to 0; with no cutout reported the left one is kept. Unequal sides, 47 and 20,
    // pass through unchanged. A cutout from x 799 to 829 in a window 844 wide counts as on the
    // right.
    struct Row {
        const char* name;
        double left;
        double right;
        double top;
        QVariantList cutouts;
        double safeLeft;
        double safeRight;
    };
    QQuickItem* branches = w.find("shell-branches");
    for (const Row& row : std::vector<Row>{
             {"mirrored, no cutout", 47, 47, 0, {}, 47, 0},
             {"uneven", 47, 20, 0, {}, 47, 20},
             {"cutout on the left", 47, 47, 0, {QRectF(15, 150, 30, 90)}, 47, 0},
             {"cutout on the right", 47, 47, 0, {QRectF(799, 150, 30, 90)}, 0, 47},
             {"cutout on the right, status bar", 47, 47, 24, {QRectF(799, 150, 30, 90)}, 0, 47},
         }) {
        SCOPED_TRACE(row.name);
        // The adapter keeps its values from one row to the next, so each row sets all four before
        // anything is checked. Between the setters it holds a mix of two rows, which must not be
        // read.
        ui->setCutouts(row.cutouts);
        ui->setSystemInsetLeft(row.left);
        ui->setSystemInsetRight(row.right);
        ui->setSystemInsetTop(row.top);
        EXPECT_EQ(ui->safeAreaLeft(), row.safeLeft);
        EXPECT_EQ(ui->safeAreaRight(), row.safeRight);
        EXPECT_EQ(ui->safeAreaTop(), row.top);
        EXPECT_EQ(rail->property("leftInset").toReal(), row.safeLeft);
        // The inset is added to the rail's width, it does not eat into it: 96 and 47 make 143, and
        // with the cutout on the right it stays 96.
        EXPECT_TRUE(waitUntil([&] { return rail->width() == 96 + row.safeLeft; }));
        EXPECT_EQ(w.visible("nav-logo")->mapToItem(rail, QPointF(0, 0)).x(), row.safeLeft);
        // The window shows no frames here: the rail's column is laid out now.
        QMetaObject::invokeMethod(w.visible("nav-logo")->parentItem(), "forceLayout");
        EXPECT_EQ(w.visible("nav-logo")->mapToItem(rail, QPointF(0, 0)).y(), row.top + 16);
        // The page stands beside the rail, clear of the right and top insets; the bottom is its own.
        const QRectF page = branches->mapRectToScene(QRectF(0, 0, branches->width(), branches->height()));
        // With the cutout on the right the page runs from 96 to 797, that is 844 less 47; with it
        // on the left, from 143 to 844. Together with the rail this leaves no gap and no overlap
        // between the two.
        EXPECT_EQ(page.left(), rail->width());
        EXPECT_EQ(page.right(), 844 - row.safeRight);
        EXPECT_EQ(page.top(), row.top);
        EXPECT_EQ(page.bottom(), 390);
        // The teams library stands inside the page.
        QQuickItem* teams = w.visible("teams-library-screen");
        ASSERT_NE(teams, nullptr);
        EXPECT_EQ(teams->mapToScene(QPointF(teams->width(), 0)).x(), 844 - row.safeRight);
        EXPECT_EQ(teams->mapToScene(QPointF(0, 0)).y(), row.top);
    }
    // Checks that the switcher was not created at all, not merely hidden: the holder is inactive
    // and `all`, which also finds hidden items, comes back empty.
    EXPECT_FALSE(w.find("nav-workspace-switcher")->property("active").toBool());
    EXPECT_TRUE(w.all("workspace-switcher-rail").empty());

    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

TEST(RootView, TheLocalCaptionStandsAboveTheWorkspaceSwitcher) {
    Flags flags;
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell, {1440, 900});
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    QQuickItem* caption = w.find("nav-local-mode");
    QQuickItem* switcher = w.find("nav-workspace-switcher");
    ASSERT_TRUE(caption && switcher);
    EXPECT_TRUE(switcher->property("active").toBool());
    EXPECT_TRUE(caption->isVisible());
    // Compares the order among siblings instead of positions, which may not be laid out yet in a
    // window that draws no frames. Should the switcher have another parent, its index would be -1
    // and the check would fail, so it also secures that the two are siblings.
    const auto siblings = caption->parentItem()->childItems();
    EXPECT_LT(siblings.indexOf(caption), siblings.indexOf(switcher));
    EXPECT_EQ(adapterOf(w)->safeAreaLeft(), 0);
}

// The sign-in page holds a phone upright; the desktop is never asked.
TEST(AuthScreen, APhoneStaysUprightWhileSigningIn) {
    Flags flags;
    {
        // In place before the window is built, because the sign-in page is the first thing shown
        // and its lock may ask for portrait while it loads.
        OrientationWishes wishes;
        setTargetPlatformOverride(TargetPlatform::android);
        testing::ShellFixture shell(StartupSession::signedOut());
        AppWindow w(shell, {390, 844});
        ASSERT_TRUE(waitUntil([&] { return w.visible("auth-screen") != nullptr; }));
        ASSERT_NE(screenLock(w.visible("auth-screen")), nullptr);
        EXPECT_TRUE(waitUntil([&] { return screenLock(w.visible("auth-screen"))->holding(); }));
        ASSERT_FALSE(wishes.sent.empty());
        EXPECT_EQ(wishes.sent.front(), "portrait");
        EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
    }
    setTargetPlatformOverride(std::nullopt);
    // Made after the first recorder has gone with its block, so what it collects comes from the
    // desktop window alone. The page still has its lock there, but it must not hold or send
    // anything.
    OrientationWishes wishes;
    testing::ShellFixture shell(StartupSession::signedOut());
    AppWindow w(shell);
    ASSERT_TRUE(waitUntil([&] { return w.visible("auth-screen") != nullptr; }));
    EXPECT_FALSE(screenLock(w.visible("auth-screen"))->holding());
    EXPECT_TRUE(wishes.sent.empty());
}

// The editor and the match workspace hold a phone sideways with a lock of their own beside their
// route's; the two wishes agree.
TEST(RootView, TheEditorAndTheMatchWorkspaceHoldAPhoneSideways) {
    Flags flags;
    OrientationWishes wishes;
    setTargetPlatformOverride(TargetPlatform::android);
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell, {844, 390});
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    const auto sideways =
        std::vector<DeviceOrientation>{DeviceOrientation::landscapeLeft, DeviceOrientation::landscapeRight};
    for (const auto& route : std::vector<std::pair<const char*, const char*>>{
             {"/tactics/abc", "tactic-editor-screen"}, {"/matches/m1", "match-workspace-screen"}}) {
        const char* location = route.first;
        const char* screen = route.second;
        SCOPED_TRACE(location);
        w.app.router()->go(QString::fromLatin1(location));
        ASSERT_TRUE(waitUntil([&] { return w.visible(screen) != nullptr; }));
        ASSERT_NE(screenLock(w.visible(screen)), nullptr);
        EXPECT_TRUE(waitUntil([&] { return screenLock(w.visible(screen))->holding(); }));
        // Both locks have to be counted, since the phone may turn freely again only after the last
        // holder has let go. The wait below therefore goes to zero before the restoring request is
        // expected.
        EXPECT_EQ(PhoneOrientationScope::instance().holderCount(), 2u);  // the screen's and the route's
        EXPECT_EQ(PhoneOrientationScope::instance().current(), sideways);
        w.app.router()->go(QStringLiteral("/matches"));
        ASSERT_TRUE(waitUntil([&] { return PhoneOrientationScope::instance().holderCount() == 0; }));
        EXPECT_EQ(wishes.sent.back(), "restored");
    }
    // Looks over the requests of the whole run, so that even a brief portrait between the two
    // routes, which the checks of the current state could miss, would show.
    EXPECT_EQ(std::count(wishes.sent.begin(), wishes.sent.end(), "portrait"), 0);
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

/// Whether a shown text below `item` reads `text`.
bool showsText(QQuickItem* item, const QString& text) {
    // Also walks below hidden items, but nothing there can match, since an item under a hidden
    // parent reports itself as not visible.
    if (item->isVisible() && item->inherits("QQuickText") && item->property("text").toString() == text) {
        return true;
    }
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&text](QQuickItem* child) { return showsText(child, text); });
}

TEST(SettingsScreen, ARejectedChangeCardShowsItsTitleWhyAndTheError) {
    testing::TempDatabase file;
    const auto database = file.open();
    const Timestamp now = SystemClock::shared()->now();
    // Written before the fixture is made, so the refusal is already in the outbox when the screen
    // first reads it. The record's id, tactic-refused, reappears in the object names of the card
    // and of its retry and discard buttons.
    auto row = db::SyncOutboxCompanion::insert("tactics", "tactic-refused", now, now, now);
    row.status = "rejected";
    row.lastError = std::optional<std::string>("new row violates row-level security policy");
    row.lastErrorCode = std::optional<std::string>("42501");
    testing::await(database->insert(row));
    // Replaces the app's database with the one filled above. The lambda holds its own copy of the
    // pointer, so the database stays open for as long as the provider may hand it out.
    testing::ShellFixture shell(
        StartupSession::localUser(), false,
        {appDatabaseProvider.overrideWith([database](ProviderRef&) { return database; })});
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell);
    applyShotsTheme(shell);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    w.app.router()->go(QStringLiteral("/settings/diagnostics"));
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = w.visible("rejected-tactic-refused")) != nullptr; }));
    const QString title = card->property("title").toString();
    const QString summary = card->property("summary").toString();
    // Asserted first because the searches below would prove little for an empty string: a blank
    // text element somewhere in the card would match it.
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(summary.isEmpty());
    EXPECT_TRUE(showsText(card, title));
    EXPECT_TRUE(showsText(card, summary));
    EXPECT_EQ(card->property("error").toString(), "new row violates row-level security policy");

    // Each control's look and icon; the banner stands, so manual sync steps back to tonal.
    ASSERT_NE(w.visible("sync-attention-banner"), nullptr);
    // An empty icon states that the button must have none, so the loop checks the absence of an
    // icon in the same way as its name.
    const struct {
        const char* key;
        const char* variant;
        const char* icon;
    } controls[] = {
        {"sync-diagnostics-back", "text", "arrow-back"}, {"manual-sync", "tonal", "sync"},
        {"copy-diagnostics", "text", "copy"},            {"retry-tactic-refused", "outlined", ""},
        {"discard-tactic-refused", "text", ""},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.key);
        QQuickItem* control = w.visible(c.key);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->property("variant").toString(), c.variant);
        EXPECT_EQ(testing::buttonIcon(control), c.icon);
    }
    QQuickItem* back = w.visible("sync-diagnostics-back");
    EXPECT_EQ(back->width(), 168);
    EXPECT_EQ(back->property("text").toString(), "Settings");
    EXPECT_EQ(w.visible("sync-diagnostics-overflow")->property("iconName").toString(), "more-vert");
    const std::pair<const char*, const char*> stats[] = {{"sync-pending-icon", "schedule"},
                                                         {"sync-incoming-icon", "cloud-download"},
                                                         {"sync-failed-icon", "error"},
                                                         {"sync-last-icon", "check-circle"}};
    for (const auto& [key, icon] : stats) {
        ASSERT_NE(w.visible(key), nullptr) << key;
        EXPECT_EQ(w.visible(key)->property("name").toString(), icon) << key;
        EXPECT_TRUE(KitIcon::names().contains(icon)) << icon;
    }
    shootInShotsTheme(w, "sync-diagnostics-desktop");
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

TEST(MatchesLibraryRoute, TheLibrarysAsksOpenTheShareDialogAndTheOfferOfAWorkspace) {
    Flags flags;
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    QQuickItem* screen = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (screen = w.visible("matches-library-screen")) != nullptr; }));
    QObject* model = screen->property("model").value<QObject*>();
    ASSERT_NE(model, nullptr);
    // Dialogs sit in the window's overlay, outside the root item.
    const auto shown = [&](const char* name) {
        std::vector<QQuickItem*> found;
        AppWindow::collect(w.window().contentItem(), QString::fromLatin1(name), found);
        return std::any_of(found.begin(), found.end(), [](QQuickItem* item) { return item->isVisible(); });
    };
    // Raises the model's own signal, so the test covers the route's answer to it and not the
    // gesture that leads there. The argument's type has to be exactly that of the signal, as the
    // call is resolved by name at run time.
    QMetaObject::invokeMethod(model, "shareDialogRequested", Q_ARG(QString, QStringLiteral("m1")));
    EXPECT_TRUE(waitUntil([&] { return shown("share-nickname"); }));
    // Sent while the share dialog is still open, as nothing has closed it; the offer of a
    // workspace has to appear regardless.
    QMetaObject::invokeMethod(model, "sportWorkspaceDialogRequested",
                              Q_ARG(QString, QStringLiteral("hockey")));
    EXPECT_TRUE(waitUntil([&] { return shown("shared-sport-workspace-required"); }));
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

}  // namespace
}  // namespace corvane
