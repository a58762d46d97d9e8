/*
 * Drives the teams library screen offscreen over a temporary database and checks what it shows,
 * where it navigates and what it writes. The tests build a LibraryScreen, put teams and players
 * into the database, load the QML and then click, type, drag or call the screen's model. Rows and
 * access reach the screen through provider overrides; navigation comes back as strings in wentTo
 * and pushed. Most effects arrive later through the event loop, so a test waits for a condition
 * before it reads the items or rows that depend on it. Rows and access that the first view needs
 * go in before load(); later changes to access, language or settings test how a running screen
 * follows them.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "core/database/tables/all_tables.h"
#include "core/layout/app_ui_adapter.h"
#include "features/authentication/data/session_provider.h"
#include "features/teams/domain/kit_palette.h"
#include "features/teams/presentation/kit_color_choice.h"
#include "features/teams/presentation/teams_screens.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/presentation/workspace_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/item_search.h"
#include "tests/support/layout_audit.h"
#include "tests/support/screen_harness.h"
#include "tests/support/swipe_gesture.h"

namespace corvane::teams {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::waitUntil;

// One fixed moment for both time columns of the seeded rows, so that nothing a test sees depends
// on the clock. Teams and players share it, which means that no order between them can be read
// from their times.
const Timestamp kAt = time::fromDatabaseSeconds(1'750'000'000);

// Resolves access from a single active membership in `workspaceId`, which is also the selected
// workspace. Despite the name the role is a parameter: ownerOf("w1", WorkspaceRole::viewer) gives
// a viewer's access, and the tests use that to take the edit actions away. The sport set here is
// the workspace's; addTeam writes its own sport into the rows.
WorkspaceAccess ownerOf(const std::string& workspaceId, WorkspaceRole role = WorkspaceRole::owner,
                        const std::string& sport = "football") {
    db::Workspace workspace{};
    workspace.id = workspaceId;
    workspace.name = "Club";
    workspace.sportId = sport;
    return WorkspaceAccess::resolve({{workspace, role, "active"}}, workspaceId);
}

/// The library screen offscreen over a database with two teams, as the router shows it. The
/// screenshot folder, when given, receives the screen as a PNG.
struct LibraryScreen : testing::ScreenHarness {
    // The base is built first with the window's size and platform, so the body can already use its
    // engine. An empty platform stands for a desktop window. Screens and overrides are installed
    // here, but the library's QML is loaded by load(), which leaves a test room to add rows and
    // change access in between.
    LibraryScreen(QSize size, std::optional<TargetPlatform> platform, bool dark = false)
        : ScreenHarness({nullptr, size, platform}, dark) {
        // The database is opened before the container is made, because an override hands out the
        // `database` member. The overrides capture `this` and read the members when they are
        // called, so the fixture must stay at its address as long as the container lives.
        database = file.open();
        container = testing::containerOnEventLoop({
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }),
        });
        styleApp(*catalog);
        // The two callbacks take the place of a router: they record the location and leave the
        // screen where it is. A test can therefore go on using the screen after a click that would
        // have navigated away.
        installTeamsScreens(
            qml.engine(), *container, *catalog, [this](const std::string& location) { wentTo.push_back(location); },
            [this](const std::string& location) { pushed.push_back(location); });
        installWorkspaceScreens(qml.engine(), *container, *catalog, catalog.get());
        adaptToWindow();
    }
    // close() runs in the destructor's body, while the container, the catalog and the database
    // still exist. Without it they would be destroyed first, as members of this struct, and the
    // base with the loaded screen only after them.
    ~LibraryScreen() { close(); }

    // Writes a team into workspace w1 and one player per entry of `codes`, waiting for each
    // insert. Ids and shirt numbers come from the index: addTeam("t1", ..., {"GK", "ST"}) stores
    // t1-p0 with shirt 1 and t1-p1 with shirt 2. Empty `codes` gives a team without players. A
    // team id may be used once per screen, and the sport is "football" whatever the workspace's
    // access says.
    void addTeam(const std::string& id, const std::string& name, const std::string& kind,
                 const std::vector<std::string>& codes) {
        // The team's row goes in before its players, since they carry its id.
        db::TeamsCompanion team = db::TeamsCompanion::insert(id, "football", name, kAt, kAt);
        team.workspaceId = std::string("w1");
        team.kind = kind;
        await(database->insert(team));
        for (std::size_t i = 0; i < codes.size(); ++i) {
            db::PlayersCompanion player = db::PlayersCompanion::insert(
                id + "-p" + std::to_string(i), id, "Player " + std::to_string(i), codes[i], kAt, kAt);
            player.workspaceId = std::string("w1");
            // Shirt numbers start at 1 while the index and the player's id start at 0.
            player.shirtNumber = static_cast<std::int64_t>(i + 1);
            await(database->insert(player));
        }
    }
    // Returns null when the QML can't be shown, so callers assert on it and print qml.error().
    // Rows added before this call are there when the library first reads the database.
    QQuickItem* load() { return show(QUrl(QString::fromLatin1(TeamsScreens::kLibraryScreen))); }
    // Reads the row afresh from the database at each call, so a test can poll it until a write has
    // landed. It expects the team to exist.
    db::Team storedTeam(const std::string& id) {
        return await(
            database->selectSingle(db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals(id))));
    }
    // Sheets and dialogs are looked up through the window with this, the screen's own items with
    // shown() or item(). A null result doubles as the sign that a popup has closed, which many
    // waits below rely on.
    QQuickItem* popupItem(const QString& name) { return shownInWindow(name); }
    /// Opens the team editor's sheet for `teamId` as a card's edit action does (not every card
    /// variant shows that action).
    void openTeamEditor(const QString& teamId) {
        // The host is found by object name below the loaded root, so load() must have succeeded.
        // The ASSERT leaves this helper but not the test that called it; callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there as well.
        QObject* host = root->findChild<QObject*>(QStringLiteral("team-editor-host"));
        ASSERT_NE(host, nullptr);
        host->setProperty("teamId", teamId);
        QMetaObject::invokeMethod(host, "open");
    }
    QQuickItem* shown(const QString& name) { return visible(name); }
    /// Drags the named item from its right end most of its width towards the start, until the
    /// delete question shows: a card can be made anew while the library's last values arrive, which
    /// drops a gesture on it, so the gesture is tried again on the new one.
    bool swipeToDeleteQuestion(const QString& name) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            QQuickItem* target = shown(name);
            if (target == nullptr) {
                return false;
            }
            // The geometry is read once: the item may go during the gesture.
            const qreal width = target->width();
            // The press lands 8 pixels inside the right edge at half height, mapped to the scene
            // because the mouse events go to the window and not to the item.
            const QPointF from = target->mapToScene(QPointF(width - 8, target->height() / 2));
            QTest::mousePress(&qml.window(), Qt::LeftButton, {}, from.toPoint());
            // Ten moves of 8 % of the width, 10 ms apart, make a drag of 80 %. On an item 350 wide
            // the pointer starts at 342 and moves 28 pixels a step until it is at 62. The release
            // repeats that last point, so letting go adds no movement of its own.
            for (int step = 1; step <= 10; ++step) {
                QTest::mouseMove(&qml.window(), (from - QPointF(width * 0.08 * step, 0)).toPoint(), 10);
            }
            QTest::mouseRelease(&qml.window(), Qt::LeftButton, {}, (from - QPointF(width * 0.8, 0)).toPoint(),
                                10);
            // A swipe that was taken asks at once; one that was not slides back. Only once it has
            // come to rest is it tried again.
            QQuickItem* swipe = shown(name);
            // The card and its surface are looked up again after the release, since the one that
            // was pressed may have been replaced meanwhile. A missing card or surface ends the
            // attempts with false.
            QQuickItem* surface = swipe == nullptr ? nullptr : testing::findItem(swipe, "swipe-surface");
            if (surface == nullptr) {
                return false;
            }
            // The wait ends in one of two states: `waiting` says the swipe was taken, x() == 0
            // says the surface is back at rest. If neither comes in time the gesture is stuck, and
            // another try would start from a half-open card.
            if (!waitUntil([&] { return swipe->property("waiting").toBool() || surface->x() == 0; })) {
                return false;
            }
            // A taken swipe is settled here: the result is whether the question's confirm button
            // shows. Otherwise the loop goes round again, and after the third slide back the
            // helper returns false.
            if (swipe->property("waiting").toBool()) {
                return waitUntil([&] { return popupItem(QStringLiteral("teams-delete-confirm")) != nullptr; });
            }
        }
        return false;
    }
    ::corvane::testing::TempDatabase file;
    // Empty until the constructor's body opens it. The temporary file is declared before it and so
    // outlives this struct's pointer to the database when the members are destroyed.
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    // Starts as the owner of w1, the workspace that addTeam writes to; with another id the seeded
    // teams would belong to a different workspace. Tests call set() on it before load() for a
    // starting state, or afterwards to change the role under a running screen.
    std::shared_ptr<WorkspaceAccessNotifier> access =
        std::make_shared<WorkspaceAccessNotifier>(ownerOf("w1"));
    // Declared after the database, session and access that its overrides return. Members are
    // destroyed in reverse order, so the container goes before them.
    std::unique_ptr<ProviderContainer> container;
    // English from the start, since many checks compare literal English labels. The German test
    // switches this same object while the screen is showing.
    std::unique_ptr<AppCatalog> catalog = testing::englishCatalog();
    /// Where the screen went, replacing its location, and what it pushed above itself.
    std::vector<std::string> wentTo;
    std::vector<std::string> pushed;
};

/// The shown item below `item` (or itself) that reads `text`.
QQuickItem* shownText(QQuickItem* item, const QString& text) {
    if (!item->isVisible()) {
        return nullptr;
    }
    if (item->property("text").toString() == text) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownText(child, text)) {
            return found;
        }
    }
    return nullptr;
}

// Eleven players with one goalkeeper and doubled CB and CM. Tests lean on those numbers: a single
// GK still leaves the coverage banner showing, and eleven players are too few for the "deep" squad
// filter, which gives "Show 0 teams" below.
const std::vector<std::string> kSquad = {"GK", "CB", "CB", "LB", "RB", "CM", "CM", "CAM", "LW", "RW", "ST"};

TEST(TeamsLibraryScreen, EveryFormFactorShowsTheCardsInItsLayout) {
    // `view` names the container that must show for this size and platform, and `phoneRow` says
    // whether the results row stands above the cards. A null `banner` means that no coverage
    // banner shows at all.
    struct Case {
        const char* name;
        QSize size;
        std::optional<TargetPlatform> platform;
        bool phoneRow;
        const char* view;
        const char* banner;
    };
    const Case cases[] = {
        {"desktop", {1440, 900}, std::nullopt, false, "teams-cards", "teams-coverage-banner"},
        {"tablet", {1024, 768}, TargetPlatform::android, false, "teams-cards", "teams-coverage-banner"},
        {"phone", {390, 844}, TargetPlatform::android, true, "teams-phone-list", "teams-coverage-compact"},
        {"phone-landscape", {844, 390}, TargetPlatform::android, false, "teams-landscape-scroll", nullptr},
    };
    for (const bool dark : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
            // A fresh screen and database for each of the eight combinations, so that a recorded
            // location or a chosen layout can't carry over from one to the next.
            LibraryScreen screen(c.size, c.platform, dark);
            screen.addTeam("t1", "North Shore Rovers", "club", kSquad);
            screen.addTeam("t2", "Harbour United", "opponent", {"GK", "ST"});
            ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
            ASSERT_TRUE(
                waitUntil([&] { return screen.item("team-card-t1") && screen.item("team-card-t2"); }));
            EXPECT_TRUE(screen.shown(c.view));
            EXPECT_EQ(screen.shown("teams-results-row") != nullptr, c.phoneRow);
            // The spotlight is the own club: the phone list shows its compact banner inside its card's entry.
            const std::string banner = c.banner != nullptr ? c.banner : "";
            EXPECT_EQ(screen.shown("teams-coverage-banner") != nullptr, banner == "teams-coverage-banner");
            // The compact banner is searched inside the club's own card entry, so one standing
            // elsewhere on the screen would not count. It may exist hidden, which is why its
            // visibility is checked as well.
            const QQuickItem* compact = testing::findItem(screen.item("team-card-t1"), "teams-coverage-compact");
            EXPECT_EQ(compact != nullptr && compact->isVisible(), banner == "teams-coverage-compact");
            EXPECT_EQ(screen.shown("teams-review-squad") != nullptr, c.banner != nullptr);
            EXPECT_FALSE(screen.shown("teams-empty-library"));
            // The layout toggle shows whole beside the filters, except sideways where the count stands instead.
            const bool sideways = std::string(c.view) == "teams-landscape-scroll";
            QQuickItem* toggle = screen.shown("library-layout-toggle");
            EXPECT_EQ(toggle != nullptr, !sideways);
            // The condition on `sideways` comes first and short-circuits: there the toggle is null
            // and can't be measured.
            EXPECT_TRUE(sideways || testing::shownWhole(toggle, c.size)) << "the layout toggle is cut";
            if (std::string(c.name) == "phone") {
                // Upright, the search shares one row with the filters button and the layout toggle;
                // its hint may end with an ellipsis there.
                QQuickItem* search = screen.shown("teams-search");
                QQuickItem* filters = screen.shown("library-filters");
                ASSERT_TRUE(search && filters && toggle);
                // Compares vertical centres in scene coordinates, since the three controls can
                // have different heights and parents. The checks allow one pixel for rounding.
                const auto middle = [](QQuickItem* item) { return item->mapToScene({0, item->height() / 2}).y(); };
                EXPECT_NEAR(middle(search), middle(filters), 1);
                EXPECT_NEAR(middle(search), middle(toggle), 1);
                EXPECT_TRUE(testing::shownWhole(filters, c.size));
            } else {
                EXPECT_EQ(testing::cutTexts(screen.shown("teams-search")), std::vector<std::string>{})
                    << "the search hint is cut";
            }
            screen.shoot((std::string("teams-library-") + c.name + (dark ? "-dark" : "-light")).c_str());
            // Pressing a card opens its roster.
            screen.click(screen.item("team-open-t2"));
            // The whole list is compared and not just its last entry, so a click that navigated
            // twice would fail too. The click comes last in the loop, after the picture has been
            // taken.
            EXPECT_EQ(screen.wentTo, std::vector<std::string>{"/teams/t2"});
        }
    }
}

TEST(TeamsLibraryScreen, OnAPhoneAddPlayerPushesTheEditorSoThatSavingComesBackToTheLibrary) {
    LibraryScreen screen({390, 844}, TargetPlatform::android);
    screen.addTeam("t1", "North Shore Rovers", "club", {"GK"});
    QQuickItem* root = screen.load();
    ASSERT_NE(root, nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t1") != nullptr; }));
    // What a card's add-player action calls; a phone has no sheet for it, so the editor is a page.
    QMetaObject::invokeMethod(root, "openPlayerEditor", Q_ARG(QVariant, QStringLiteral("t1")));
    // The two lists tell the kinds of navigation apart: a push lands in `pushed`, a replaced
    // location in `wentTo`. Both are checked, because a screen that did both would still satisfy
    // the first line alone.
    EXPECT_EQ(screen.pushed, std::vector<std::string>{"/teams/t1/players/new"});
    EXPECT_TRUE(screen.wentTo.empty()) << "the library's location stays under the editor";
}

TEST(TeamsLibraryScreen, NothingOverlapsAndEveryControlIsInReachInDesktopWindowsDownToAPhonesSize) {
    // Desktop windows down to a phone's sizes take the compact rules without a phone's platform;
    // the club's banner names its missing keeper, so the banner is as long as it gets.
    for (const QSize size : {QSize(1440, 900), QSize(1024, 768), QSize(390, 844), QSize(844, 390)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        LibraryScreen screen(size, std::nullopt, testing::shotsDark());
        // Seven players and no GK, which is what makes the banner name the keeper. The third team
        // gives the smaller windows something to scroll to.
        screen.addTeam("t1", "North Shore Rovers", "club", {"CB", "CB", "LB", "RB", "CM", "CM", "ST"});
        screen.addTeam("t2", "Harbour United", "opponent", {"GK", "ST"});
        screen.addTeam("t3", "Eastgate Athletic", "opponent", {"GK"});
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t3") != nullptr; }));
        // Positions are measured below, so running transitions must have ended; an item halfway
        // through one would be reported at a place where it doesn't stay.
        screen.settleTransitions();
        EXPECT_TRUE(testing::shownWhole(screen.shown("teams-search"), size));
        EXPECT_EQ(testing::cutTexts(screen.shown("teams-search")), std::vector<std::string>{})
            << "the search hint is cut";
        const std::vector<std::string> faults = testing::layoutFaults(screen.root, size);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        screen.shoot("teams-library-window-" + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                     (testing::shotsDark() ? "-dark" : "-light"));
        // The wheel in the middle of the window, over the header where it scrolls away, brings the
        // last card's actions into the window.
        QQuickItem* cards = screen.shown("teams-cards");
        ASSERT_NE(cards, nullptr);
        // One turn of -120 is one notch of a wheel downwards. The loop stops at the end of the
        // list or after 40 notches, so a list that doesn't react to the wheel fails the check
        // below instead of looping for ever.
        for (int turn = 0; turn < 40 && !cards->property("atYEnd").toBool(); ++turn) {
            testing::turnWheel(&screen.window(), QPointF(size.width() / 2, size.height() / 2), -120);
            // A frame passes before the wait, so that a scroll started by the wheel can show in
            // `moving`. Without it the wait could see a list that has not begun to move and end at
            // once.
            screen.nextFrame();
            waitUntil([&] { return !cards->property("moving").toBool(); });
        }
        EXPECT_TRUE(cards->property("atYEnd").toBool());
        // With the list at its end, the club's squad action and the banner's button must both lie
        // whole inside the window. Being visible is not enough here, since an item scrolled half
        // out still counts as visible.
        EXPECT_TRUE(testing::shownWhole(screen.shown("team-open-squad-t1"), size)) << "the last card stays out of reach";
        EXPECT_TRUE(testing::shownWhole(screen.shown("teams-review-squad"), size)) << "the banner stays out of reach";
        screen.shoot("teams-library-window-" + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                     "-end" + (testing::shotsDark() ? "-dark" : "-light"));
    }
}

TEST(TeamsLibraryScreen, TheTeamEditorOverlapsNothingAndKeepsSaveInReachInDesktopWindowsDownToAPhonesSize) {
    // The club has all three kits, so the sheet is as long as it gets.
    for (const QSize size : {QSize(1440, 900), QSize(1024, 768), QSize(390, 844), QSize(844, 390)}) {
        const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        SCOPED_TRACE(name);
        LibraryScreen screen(size, std::nullopt, testing::shotsDark());
        screen.addTeam("t1", "North Shore Rovers", "club", kSquad);
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.shown("team-open-t1") != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(screen.openTeamEditor(QStringLiteral("t1")));
        // The opposition kit's editor is there for a club and not for an opponent, so waiting for
        // it makes sure the sheet is measured with all its kits.
        ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("kit-editor-opposition")) != nullptr; }));
        screen.settleTransitions();
        QQuickItem* sheet = screen.popupItem(QStringLiteral("team-editor-sheet"));
        ASSERT_NE(sheet, nullptr);
        const std::vector<std::string> faults = testing::layoutFaults(sheet, size);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        const std::vector<std::string> cut = testing::cutTexts(sheet);
        EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
        screen.shoot("teams-editor-window-" + name + (testing::shotsDark() ? "-dark" : "-light"));
        // The end of the sheet's scroll brings Save into the window.
        QQuickItem* save = screen.popupItem(QStringLiteral("save-team-edit"));
        ASSERT_NE(save, nullptr);
        // Climbs from the Save button to the nearest scrolling ancestor. The class is asked for by
        // name through inherits(), which works without Qt's private headers. Running out of
        // parents leaves null, and the ASSERT after the loop catches that.
        QQuickItem* scroll = save->parentItem();
        while (scroll != nullptr && !scroll->inherits("QQuickFlickable")) {
            scroll = scroll->parentItem();
        }
        ASSERT_NE(scroll, nullptr);
        // The furthest scroll position is the content's height less the visible height, held at 0
        // when everything fits. Content of 1200 in a view of 800 gives 400; content of 600 would
        // give -200 and becomes 0. Setting it directly needs no gesture.
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toReal() - scroll->height()));
        screen.settle();
        EXPECT_TRUE(testing::shownWhole(save, size)) << "Save stays out of reach";
        screen.shoot("teams-editor-window-" + name + "-end" + (testing::shotsDark() ? "-dark" : "-light"));
    }
}

TEST(TeamsLibraryScreen, TheGridCardShowsThreeAvatarsWithReadableInitialsAndTheRestAsACount) {
    LibraryScreen screen({1440, 900}, std::nullopt);
    screen.addTeam("t1", "North Shore Rovers", "club", {"GK", "CB", "CM"});
    screen.addTeam("t2", "Harbour United", "opponent", {"GK", "CB", "CM", "ST", "LW"});
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("team-card-t1") && screen.shown("team-card-t2"); }));
    screen.settleTransitions();
    // Three avatars show at most, so three players leave an empty count and five leave "+2".
    for (const auto& [id, more] : {std::pair{"t1", ""}, std::pair{"t2", "+2"}}) {
        SCOPED_TRACE(id);
        QQuickItem* avatars = testing::findItem(screen.shown(QStringLiteral("team-card-") + id), "team-avatars", true);
        ASSERT_NE(avatars, nullptr);
        std::vector<QQuickItem*> circles;
        std::vector<QQuickItem*> initials;
        // A std::function, because the lambda has to call itself. It visits parents before
        // children and siblings in order, so circles[i] and initials[i] belong to the same avatar,
        // which the overlap check below relies on. Circles are taken whether visible or not,
        // initials only when visible.
        const std::function<void(QQuickItem*)> gather = [&](QQuickItem* item) {
            if (item->objectName() == "team-avatar") {
                circles.push_back(item);
            }
            if (item->objectName() == "team-avatar-initials" && item->isVisible()) {
                initials.push_back(item);
            }
            for (QQuickItem* child : item->childItems()) {
                gather(child);
            }
        };
        gather(avatars);
        // Both sizes are asserted and not just expected: the loop below indexes the two lists
        // together and would read past the end of a shorter one.
        ASSERT_EQ(circles.size(), 3U);
        ASSERT_EQ(initials.size(), 3U);
        // Each avatar but the last lies under the next one, 18 pixels on: its initials stay in the
        // part that shows.
        for (std::size_t i = 0; i + 1 < initials.size(); ++i) {
            // Compares the right edge of the drawn letters, not of their item, with the next
            // circle's left edge. With circles at 100, 118 and 136, the first initials must end by
            // 119, one pixel being allowed for rounding. The last avatar has nothing over it and
            // is left out.
            const QRectF glyphs = testing::detail::glyphBox(initials[i]);
            EXPECT_LE(glyphs.right(), circles[i + 1]->mapToScene(QPointF(0, 0)).x() + 1)
                << "initials " << i << " run under the next avatar";
        }
        QQuickItem* count = testing::findItem(avatars, "team-more-players");
        // A hidden count is read as an empty string. For the team of three it may thus be hidden
        // or empty, while for the team of five it must both show and say "+2".
        EXPECT_EQ(count->isVisible() ? count->property("text").toString() : QString(), QString::fromLatin1(more));
    }
    screen.shoot("teams-card-avatars-light");
}

TEST(TeamsLibraryScreen, TheCoverageBannerTurnsGermanWithTheLanguageAndStaysWhole) {
    struct Case {
        const char* name;
        QSize size;
        std::optional<TargetPlatform> platform;
        const char* banner;
        QString shown;
    };
    // Qt reads a plain literal as UTF-8, so this file has to stay in that encoding for the umlauts
    // to match. The full sentence is for the wide banner; the compact one has its own shorter
    // text.
    const QString sentence =
        "Harbour United braucht vor dem nächsten Spiel einen weiteren Spieler auf der Position Torwart.";
    // The sideways phone is left out because it shows no coverage banner.
    const Case cases[] = {
        {"desktop", {1440, 900}, std::nullopt, "teams-coverage-banner", sentence},
        {"tablet", {1024, 768}, TargetPlatform::android, "teams-coverage-banner", sentence},
        {"phone",
         {390, 844},
         TargetPlatform::android,
         "teams-coverage-compact",
         "Torwart: Kadertiefe prüfen"},
    };
    for (const bool dark : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
            LibraryScreen screen(c.size, c.platform, dark);
            screen.addTeam("t1", "Harbour United", "club", {"GK", "ST"});
            ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t1") != nullptr; }));
            // The language changes after the cards are there, so the test covers texts that must
            // follow a running switch and not just a start in German.
            screen.catalog->setLocaleCode("de");
            QQuickItem* text = nullptr;
            // Banner and text are looked up anew at each poll and the last hit is kept in `text`
            // for the checks below. A pointer taken before the switch could still hold the English
            // text or an item that has been replaced.
            ASSERT_TRUE(waitUntil([&] {
                QQuickItem* banner = screen.shown(c.banner);
                text = banner == nullptr ? nullptr : shownText(banner, c.shown);
                return text != nullptr;
            }));
            // Two separate ways of being cut: shownWhole looks at the item's place in the window,
            // `truncated` tells whether the Text itself dropped words or ended in an ellipsis.
            EXPECT_TRUE(testing::shownWhole(text, c.size)) << "the banner is cut";
            EXPECT_FALSE(text->property("truncated").toBool());
            screen.shoot(
                (std::string("teams-banner-german-") + c.name + (dark ? "-dark" : "-light")).c_str());
        }
    }
}

TEST(TeamsLibraryScreen, TheExpandedGridHasTwoColumnsFrom1044PixelsAndReviewOpensTheSpotlight) {
    // Both sides of the breakpoint are tested, one pixel apart: 1044 gives two columns and 1043
    // gives one. Moving the breakpoint means changing both numbers.
    for (const auto& [width, columns] : {std::pair{1044, 2}, std::pair{1043, 1}}) {
        SCOPED_TRACE(width);
        LibraryScreen screen({width, 900}, std::nullopt);
        screen.addTeam("t1", "North Shore Rovers", "club", kSquad);
        screen.addTeam("t2", "Harbour United", "opponent", {"GK"});
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t2") != nullptr; }));
        EXPECT_EQ(screen.shown("teams-cards")->property("columns").toInt(), columns);
        // The filter bar and the cards start 36 pixels in.
        EXPECT_EQ(screen.shown("teams-cards")->mapToItem(screen.root, {0, 0}).x(), 36);
        // The button leads to t1 because the spotlight is the club; t2, an opponent, has a smaller
        // squad and is still not chosen.
        screen.click(screen.shown("teams-review-squad"));
        EXPECT_EQ(screen.wentTo.back(), "/teams/t1");
    }
}

TEST(TeamsLibraryScreen, ThePhoneGridTopsItsCardsWithTheResultsAndTheBannerAndLandscapeRowsPairCards) {
    LibraryScreen phone({390, 844}, TargetPlatform::android);
    phone.addTeam("t1", "North Shore Rovers", "club", kSquad);
    phone.addTeam("t2", "Harbour United", "opponent", {"GK"});
    ASSERT_NE(phone.load(), nullptr) << phone.qml.error();
    ASSERT_TRUE(waitUntil([&] { return phone.item("team-card-t2") != nullptr; }));
    // The screen exposes its model as a property. Going through it switches the layout directly,
    // so this test depends on the result of the choice and not on the toggle's place.
    auto* model = phone.root->property("model").value<TeamsLibraryModel*>();
    model->chooseLayout(QStringLiteral("grid"));
    ASSERT_TRUE(waitUntil([&] { return phone.shown("teams-phone-grid") != nullptr; }));
    QQuickItem* grid = phone.shown("teams-phone-grid");
    // Searching below the grid, and not in the whole screen, proves that the results row and the
    // banner belong to the scrolled content and move away with the cards.
    EXPECT_NE(testing::findItem(grid, "teams-results-row"), nullptr);
    EXPECT_NE(testing::findItem(grid, "teams-coverage-compact"), nullptr);
    // Waits for the card once more: the earlier wait saw it in the list, and the grid shows its
    // own.
    ASSERT_TRUE(waitUntil([&] { return phone.shown("team-card-t2") != nullptr; }));
    EXPECT_EQ(phone.shown("team-card-t2")->height(), 196);
    phone.shoot("teams-library-phone-grid-light");

    LibraryScreen landscape({844, 390}, TargetPlatform::android);
    // Three teams, so that one row is full and the next has a single card. The first is the club
    // and the others are opponents.
    for (const char* id : {"t1", "t2", "t3"}) {
        landscape.addTeam(id, std::string("Team ") + id, std::string(id) == "t1" ? "club" : "opponent", {"GK"});
    }
    ASSERT_NE(landscape.load(), nullptr) << landscape.qml.error();
    ASSERT_TRUE(waitUntil([&] { return landscape.item("team-card-t3") != nullptr; }));
    QQuickItem* scroll = landscape.shown("teams-landscape-scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_NE(testing::findItem(scroll, "teams-search"), nullptr);  // the bar scrolls with the cards
    const QQuickItem* first = landscape.item("team-card-t1");
    const QQuickItem* second = landscape.item("team-card-t2");
    const QQuickItem* odd = landscape.item("team-card-t3");
    // y() and x() are relative to the parent item, so these comparisons hold as long as the cards
    // share one parent. If each row got its own container, the cards of different rows could
    // report the same y and the test would need scene coordinates.
    EXPECT_EQ(first->y(), second->y());
    EXPECT_EQ(first->height(), second->height());
    EXPECT_GT(odd->y(), first->y());
    EXPECT_EQ(odd->x(), first->x());  // beside an empty slot
    EXPECT_FALSE(landscape.shown("teams-review-squad"));
}

TEST(TeamsLibraryScreen, WithoutAWorkspaceTheScreenIsTheUnavailableView) {
    LibraryScreen screen({1440, 900}, std::nullopt);
    // Set before load(), so the screen starts without a workspace. No memberships and no selected
    // id resolve to an access with nothing in it, and then neither the header nor the empty
    // library's invitation may show.
    screen.access->set(WorkspaceAccess::resolve({}, std::nullopt));
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("workspace-unavailable") != nullptr; }));
    EXPECT_FALSE(screen.shown("teams-header"));
    EXPECT_FALSE(screen.shown("teams-empty-library"));
}

TEST(TeamsLibraryScreen, EmptyLibraryAndEmptyFilterStates) {
    LibraryScreen empty({1280, 800}, std::nullopt);
    ASSERT_NE(empty.load(), nullptr) << empty.qml.error();
    ASSERT_TRUE(waitUntil([&] { return empty.shown("teams-empty-library") != nullptr; }));
    EXPECT_EQ(empty.shown("teams-empty-library")->property("actionLabel").toString(), "New team");
    EXPECT_TRUE(empty.shown("teams-empty-library")->property("showAction").toBool());
    empty.shoot("teams-library-empty-light");
    // The role drops to viewer while the screen is showing. The empty state stays and loses just
    // its action, so the wait reads the property instead of waiting for the item to go.
    empty.access->set(ownerOf("w1", WorkspaceRole::viewer));
    ASSERT_TRUE(waitUntil([&] { return !empty.shown("teams-empty-library")->property("showAction").toBool(); }));

    LibraryScreen filtered({1280, 800}, std::nullopt);
    filtered.addTeam("t1", "Rovers", "club", kSquad);
    ASSERT_NE(filtered.load(), nullptr) << filtered.qml.error();
    ASSERT_TRUE(waitUntil([&] { return filtered.item("team-card-t1") != nullptr; }));
    auto* model = filtered.root->property("model").value<TeamsLibraryModel*>();
    ASSERT_NE(model, nullptr);
    model->setSearch(QStringLiteral("nothing like it"));
    // A library with teams that the query hides has its own state, apart from the empty library
    // above. The cards' container disappears with it and returns once the query is reset.
    ASSERT_TRUE(waitUntil([&] { return filtered.shown("teams-empty-filter") != nullptr; }));
    EXPECT_FALSE(filtered.shown("teams-cards"));
    model->resetQuery();
    EXPECT_TRUE(waitUntil([&] { return filtered.shown("teams-cards") != nullptr; }));
}

TEST(TeamsLibraryScreen, TheDesktopBarFiltersAtOnceAndClearKeepsTheSort) {
    for (const bool dark : {false, true}) {
        LibraryScreen screen({1280, 800}, std::nullopt, dark);
        screen.addTeam("t1", "North Shore Rovers", "club", kSquad);
        screen.addTeam("t2", "Harbour United", "opponent", {"GK", "ST"});
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t2") != nullptr; }));
        auto* model = screen.root->property("model").value<TeamsLibraryModel*>();
        EXPECT_TRUE(screen.shown("teams-filter-squad"));
        EXPECT_TRUE(screen.shown("teams-filter-onboarding"));
        EXPECT_FALSE(screen.shown("library-filters"));  // no sheet on a desktop

        // The own-team chip twice gives the query back as it was.
        screen.click(screen.shown("teams-own-filter"));
        // t2 is an opponent, so its card leaving is the sign that the own-team filter has taken
        // effect.
        ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t2") == nullptr; }));
        EXPECT_TRUE(model->ownOnly());
        screen.shoot(dark ? "teams-filters-desktop-dark" : "teams-filters-desktop-light");
        screen.click(screen.shown("teams-own-filter"));
        ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t2") != nullptr; }));

        // A search alone enables "Clear", which empties the field and keeps the sort.
        EXPECT_FALSE(screen.shown("teams-filter-clear")->isEnabled());
        model->setSort(static_cast<int>(TeamLibrarySort::name));
        QQuickItem* search = screen.shown("teams-search");
        // Typed keys go to the item with the focus, so the field must have it before typeText.
        // "harb" matches "Harbour United" and not "North Shore Rovers", which is why t1's card is
        // the one to vanish.
        search->forceActiveFocus();
        screen.typeText("harb");
        ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t1") == nullptr; }));
        EXPECT_TRUE(screen.shown("teams-filter-clear")->isEnabled());
        EXPECT_FALSE(screen.shown("teams-active-chips"));
        screen.click(screen.shown("teams-filter-clear"));
        ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t1") != nullptr; }));
        // The text of the field itself is checked, not just the model: a cleared query with the
        // old words still in the field would look like an active search. The sort set before the
        // search must survive.
        EXPECT_EQ(search->property("text").toString(), QString());
        EXPECT_EQ(model->sort(), static_cast<int>(TeamLibrarySort::name));
    }
}

TEST(TeamsLibraryScreen, ThePhoneSheetAppliesItsDraftOnlyFromTheResultsButton) {
    struct Case {
        const char* name;
        QSize size;
        bool landscape;
    };
    const Case cases[] = {{"phone", {390, 844}, false}, {"phone-landscape", {844, 390}, true}};
    for (const bool dark : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
            LibraryScreen screen(c.size, TargetPlatform::android, dark);
            screen.addTeam("t1", "North Shore Rovers", "club", kSquad);
            screen.addTeam("t2", "Harbour United", "opponent", {"GK", "ST"});
            ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t2") != nullptr; }));
            auto* model = screen.root->property("model").value<TeamsLibraryModel*>();
            EXPECT_FALSE(screen.shown("teams-filter-squad"));
            // Sideways the result count stands where the layout toggle would.
            EXPECT_EQ(screen.shown("teams-result-count") != nullptr, c.landscape);
            EXPECT_EQ(screen.shown("library-layout-toggle") == nullptr, c.landscape);

            // Closing without the results button drops the draft.
            screen.click(screen.shown("library-filters"));
            ASSERT_TRUE(waitUntil([&] { return screen.popupItem("team-filters-show") != nullptr; }));
            EXPECT_EQ(
                screen.popupItem(c.landscape ? "team-filters-landscape" : "team-filters-column") != nullptr,
                true);
            // Choosing in the sheet changes the draft alone. Its button already counts the draft's
            // matches: one club out of two teams, hence "Show 1 team" in the singular, while the
            // model behind stays untouched until that button is pressed.
            screen.click(screen.popupItem("team-filters-own-1"));
            EXPECT_EQ(screen.popupItem("team-filters-show")->property("text").toString(),
                      QStringLiteral("Show 1 team"));
            screen.shoot((std::string("teams-filter-sheet-") + c.name + (dark ? "-dark" : "-light")).c_str());
            // The kit's sheet: at most 640 wide (720 sideways) and 80 % of the window high.
            QQuickItem* frame = screen.popupItem("app-bottom-sheet");
            ASSERT_NE(frame, nullptr);
            EXPECT_LE(frame->width(), c.landscape ? 720 : 640);
            // The height limit applies to the item two levels above the frame, so this line
            // depends on the sheet's nesting. For a window 844 high the limit is 675.2 and for 390
            // it is 312; the extra half pixel is for rounding.
            EXPECT_LE(frame->parentItem()->parentItem()->height(), c.size.height() * 0.8 + 0.5);
            screen.click(screen.popupItem("team-filters-close"));
            ASSERT_TRUE(waitUntil([&] { return screen.popupItem("team-filters-show") == nullptr; }));
            // Read after the sheet has gone, so a draft applied on closing would be seen here.
            EXPECT_FALSE(model->ownOnly());

            // A drag down by the handle drops the draft too.
            screen.click(screen.shown("library-filters"));
            ASSERT_TRUE(waitUntil([&] { return screen.popupItem("team-filters-show") != nullptr; }));
            // The sheet must have finished opening before the handle's place is mapped. A point
            // taken during the slide would miss the handle by the time the drag begins.
            screen.settleTransitions();
            screen.click(screen.popupItem("team-filters-own-1"));
            QQuickItem* strip = screen.popupItem("sheet-drag-strip");
            ASSERT_NE(strip, nullptr);
            const QPoint handle = strip->mapToScene(QPointF(strip->width() / 2, 10)).toPoint();
            // Drags down by half the window's height, 422 pixels upright and 195 sideways,
            // starting 10 pixels below the strip's top edge.
            screen.drag(handle, handle + QPoint(0, c.size.height() / 2));
            ASSERT_TRUE(waitUntil([&] { return screen.popupItem("team-filters-show") == nullptr; }));
            EXPECT_FALSE(model->ownOnly());

            // A draft that matches nothing still applies and leaves the no-match state.
            screen.click(screen.shown("library-filters"));
            ASSERT_TRUE(waitUntil([&] { return screen.popupItem("team-filters-show") != nullptr; }));
            QQuickItem* sheet = screen.popupItem(QStringLiteral("team-filters-sheet"));
            ASSERT_NE(sheet, nullptr);
            // The sheet carries its draft as a model of its own, separate from the screen's.
            // Setting the squad size on it works as a choice in the sheet would, without scrolling
            // to that option.
            auto* draft = sheet->property("draft").value<TeamLibraryFilterSheetModel*>();
            ASSERT_NE(draft, nullptr);
            // Neither eleven nor two players count as deep, so the draft matches no team. The
            // button stays usable at "Show 0 teams" and still applies the draft.
            draft->setSquadSize(static_cast<int>(TeamLibrarySquadSize::deep));
            EXPECT_EQ(screen.popupItem("team-filters-show")->property("text").toString(),
                      QStringLiteral("Show 0 teams"));
            screen.click(screen.popupItem("team-filters-show"));
            ASSERT_TRUE(waitUntil([&] { return screen.shown("teams-empty-filter") != nullptr; }));
            EXPECT_EQ(model->squadSize(), static_cast<int>(TeamLibrarySquadSize::deep));
            // The active filter shows as a chip; removing it brings the cards back.
            ASSERT_TRUE(waitUntil([&] { return screen.shown("teams-chip-0") != nullptr; }));
            screen.shoot((std::string("teams-filter-chips-") + c.name + (dark ? "-dark" : "-light")).c_str());
            // The squad size is the one active filter, so the first chip is its chip, and removing
            // it leaves the query open again.
            screen.click(screen.shown("teams-chip-0"));
            ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t2") != nullptr; }));
        }
    }
}

TEST(TeamsLibraryScreen, APhoneCardSwipesToDeleteAfterTheQuestion) {
    LibraryScreen screen({390, 844}, TargetPlatform::android);
    screen.addTeam("t1", "North Shore Rovers", "club", kSquad);
    screen.addTeam("t2", "Harbour United", "opponent", {"GK", "ST", "CM", "CB", "LB"});
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    // Waits for the swipe item and not just the card, since the gesture below is made on it.
    ASSERT_TRUE(waitUntil([&] { return screen.shown("team-swipe-t2") != nullptr; }));
    // A phone starts in the list: the line bar closes the card.
    EXPECT_TRUE(testing::findItem(screen.item("team-card-t2"), "team-positions", true));

    // Cancelling slides the card back.
    ASSERT_TRUE(screen.swipeToDeleteQuestion(QStringLiteral("team-swipe-t2")));
    screen.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(
        waitUntil([&] { return screen.popupItem(QStringLiteral("teams-delete-confirm")) == nullptr; }));
    // Closing the question and sliding back are two steps, so the surface is waited for on its
    // own. A card that is being rebuilt has no surface for a moment; that counts as not yet at
    // rest.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* surface = testing::findItem(screen.item("team-swipe-t2"), "swipe-surface");
        return surface != nullptr && surface->x() == 0;
    }));
    EXPECT_EQ(await(screen.database->select(db::Query<db::TeamsTable>())).size(), 2U);

    // The second swipe also shows that a cancelled one leaves the card ready to be swiped again.
    ASSERT_TRUE(screen.swipeToDeleteQuestion(QStringLiteral("team-swipe-t2")));
    screen.click(screen.popupItem(QStringLiteral("teams-delete-confirm")));
    ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t2") == nullptr; }));
    const auto teams = await(screen.database->select(db::Query<db::TeamsTable>()));
    // A deleted team keeps its row and gets a `deletedAt`, so the count is taken over the marks
    // and not over the rows. Exactly one may be marked, which means the club was left alone.
    EXPECT_EQ(
        std::count_if(teams.begin(), teams.end(), [](const db::Team& t) { return t.deletedAt.has_value(); }),
        1);

    // A viewer's card has no swipe.
    screen.access->set(ownerOf("w1", WorkspaceRole::viewer));
    ASSERT_TRUE(waitUntil([&] { return screen.item("team-swipe-t1") == nullptr; }));
    EXPECT_NE(screen.item("team-card-t1"), nullptr);
}

TEST(TeamsLibraryScreen, TheHeaderFiguresAndTabsStandOnlyOutsideThePhones) {
    const auto textOf = [](QQuickItem* card, const char* part) {
        QQuickItem* found = testing::findItem(card, QString::fromLatin1(part));
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    };
    {
        // One team, no players: singular labels, no gaps counted against an empty squad's club.
        LibraryScreen screen({1280, 800}, std::nullopt);
        screen.addTeam("t1", "Rovers", "club", {});
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(
            waitUntil([&] { return screen.item("team-card-t1") && screen.shown("teams-stat-teams"); }));
        auto* model = screen.root->property("model").value<TeamsLibraryModel*>();
        QQuickItem* teams = screen.shown("teams-stat-teams");
        EXPECT_EQ(textOf(teams, "value"), QStringLiteral("1"));
        // One team reads "Team", while no players at all reads "Players": zero takes the plural.
        EXPECT_EQ(textOf(teams, "label"), QStringLiteral("Team"));
        EXPECT_EQ(textOf(screen.shown("teams-stat-players"), "label"), QStringLiteral("Players"));
        QQuickItem* gaps = screen.shown("teams-stat-gaps");
        // The figure is compared with the model's own count, so this test ties the header to the
        // model without fixing the coverage rules. The caption is chosen by the same number, with
        // anything above 0 needing attention.
        EXPECT_EQ(textOf(gaps, "value"), QString::number(model->statGaps()));
        EXPECT_EQ(textOf(gaps, "caption"), model->statGaps() > 0 ? QStringLiteral("Need attention")
                                                                 : QStringLiteral("Coverage looks good"));
        // With no players there is nothing to divide by, and the share must still read "0%".
        EXPECT_EQ(textOf(screen.shown("teams-stat-onboarded"), "teams-onboarded-percent"),
                  QStringLiteral("0%"));
        // A tab is a tap away; its count comes from the tab counts.
        screen.click(screen.shown("teams-tab-opponents"));
        ASSERT_TRUE(waitUntil([&] { return screen.shown("teams-empty-filter") != nullptr; }));
        // The single team is the club, so the opponents' tab is empty. Index 2 is that tab's place
        // in the model, so a new tab before it would change the number here.
        EXPECT_EQ(model->tab(), 2);
    }
    {
        LibraryScreen phone({390, 844}, TargetPlatform::android);
        phone.addTeam("t1", "Rovers", "club", kSquad);
        ASSERT_NE(phone.load(), nullptr) << phone.qml.error();
        ASSERT_TRUE(waitUntil([&] { return phone.item("team-card-t1") != nullptr; }));
        EXPECT_TRUE(phone.shown("teams-new"));
        EXPECT_FALSE(phone.shown("teams-import"));
        EXPECT_FALSE(phone.shown("teams-stats"));
        EXPECT_FALSE(phone.shown("teams-tabs"));
        // The results row carries the phone's sort.
        QQuickItem* sort = phone.shown("teams-phone-sort");
        ASSERT_NE(sort, nullptr);
        // Emits the control's signal directly, without opening its menu. The value 2 has to arrive
        // as the squad size sort, so the order of the menu's entries and the enum are tied
        // together here.
        QMetaObject::invokeMethod(sort, "selected", Q_ARG(QVariant, QVariant(2)));
        EXPECT_EQ(phone.root->property("model").value<TeamsLibraryModel*>()->sort(),
                  static_cast<int>(TeamLibrarySort::squadSize));
    }
}

TEST(TeamsLibraryScreen, NewTeamAsksTheKindThenCreatesTheClubOnEnter) {
    LibraryScreen screen({1280, 800}, std::nullopt);
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("teams-empty-library") != nullptr; }));

    // With no club in the workspace yet, the first question is the kind of team. The second half
    // of the test shows that the question disappears once a club exists.
    screen.click(screen.shown("teams-new"));
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("teams-kind-club")) != nullptr; }));
    screen.click(screen.popupItem(QStringLiteral("teams-kind-club")));
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("teams-create-blank")) != nullptr; }));
    EXPECT_FALSE(
        screen.popupItem(QStringLiteral("teams-create-catalog"))->isEnabled());  // local mode: no catalog
    screen.click(screen.popupItem(QStringLiteral("teams-create-blank")));
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("teams-create-name")) != nullptr; }));
    // The spaces around the name are on purpose: the row checked below holds "Harbour Rovers"
    // without them.
    screen.popupItem(QStringLiteral("teams-create-name"))
        ->setProperty("text", QStringLiteral("  Harbour Rovers "));
    screen.shoot("teams-create-name-dialog-desktop-light");
    screen.pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("teams-create-name")) == nullptr; }));
    // The dialog closing doesn't prove that the writes are done. The test waits both for the
    // workspace's club setting and for the cards, and after that reads the teams table.
    ASSERT_TRUE(waitUntil([&] {
        return await(screen.database->setting("home_club_id:w1")).has_value() && screen.shown("teams-cards");
    }));
    const auto teams = await(screen.database->select(db::Query<db::TeamsTable>()));
    ASSERT_EQ(teams.size(), 1U);
    EXPECT_EQ(teams[0].name, "Harbour Rovers");
    EXPECT_EQ(teams[0].kind, "club");
    // Creating the club also makes it the active team, so the setting must hold the id of the new
    // row.
    EXPECT_EQ(await(screen.database->setting("active_team_id")), teams[0].id);

    // The workspace has its club now: a second team is an opponent without the kind question, and
    // a blank name creates nothing.
    screen.click(screen.shown("teams-new"));
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("teams-create-blank")) != nullptr; }));
    EXPECT_EQ(screen.popupItem(QStringLiteral("teams-kind-club")), nullptr);
    screen.click(screen.popupItem(QStringLiteral("teams-create-blank")));
    ASSERT_TRUE(
        waitUntil([&] { return screen.popupItem(QStringLiteral("team-create-confirm")) != nullptr; }));
    // The name field is left untouched, so confirming submits a blank name. The dialog closes all
    // the same.
    screen.click(screen.popupItem(QStringLiteral("team-create-confirm")));
    ASSERT_TRUE(
        waitUntil([&] { return screen.popupItem(QStringLiteral("team-create-confirm")) == nullptr; }));
    // That nothing happens can't be waited for, so pending events are run first; a write still in
    // the queue would otherwise slip past the count.
    testing::drainEvents();
    EXPECT_EQ(await(screen.database->select(db::Query<db::TeamsTable>())).size(), 1U);
    EXPECT_FALSE(screen.shown("teams-error"));
}

TEST(TeamsLibraryScreen, TheEditorSavesIdentityAndWritesKitsAtOnce) {
    LibraryScreen screen({1280, 800}, std::nullopt);
    screen.addTeam("t1", "Rovers", "club", kSquad);
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("team-edit-t1") != nullptr; }));
    // Queries the row at each call, so that the waits below see a write as soon as it is stored.
    const auto stored = [&] {
        return await(screen.database->selectSingle(
            db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals("t1"))));
    };

    screen.click(screen.shown("team-edit-t1"));
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("save-team-edit")) != nullptr; }));
    EXPECT_EQ(screen.popupItem(QStringLiteral("team-name-field"))->property("text").toString(),
              QStringLiteral("Rovers"));
    EXPECT_TRUE(screen.popupItem(QStringLiteral("kit-editor-opposition")) !=
                nullptr);  // a club edits the other team's kit
    screen.shoot("teams-editor-desktop-light");

    // A swatch writes the outfield kit at once.
    screen.click(testing::findItem(screen.popupItem(QStringLiteral("kit-editor-main")),
                                   QStringLiteral("kit-swatch-DC2626"), true));
    // Colours are stored as alpha, red, green and blue: the swatch named DC2626 is written as
    // 0xFFDC2626, with FF for full opacity. Save has not been pressed at this point, which is what
    // proves the immediate write.
    ASSERT_TRUE(waitUntil([&] { return stored().kitColor == 0xFFDC2626; }));

    // The abbreviation is upper-cased as typed; Save writes it and closes the sheet.
    QQuickItem* code = screen.popupItem(QStringLiteral("team-abbreviation-field"));
    EXPECT_EQ(screen.popupItem(QStringLiteral("team-abbreviation-label"))->property("text").toString(),
              QStringLiteral("Abbreviation"));
    code->forceActiveFocus();
    // Typed in lower case and read back from the field as "ROV", so the change happens during
    // typing and not first when saving.
    screen.typeText("rov");
    EXPECT_EQ(code->property("text").toString(), QStringLiteral("ROV"));
    // The button sits below the sheet's scrolled fold; pressing it is what matters here.
    QMetaObject::invokeMethod(screen.popupItem(QStringLiteral("save-team-edit")), "activated");
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("save-team-edit")) == nullptr; }));
    EXPECT_EQ(stored().shortCode, "ROV");
    // Saving the identity must not put back the kit colour that the editor was opened with, so the
    // colour written before is checked once more.
    EXPECT_EQ(stored().kitColor, 0xFFDC2626);
}

TEST(TeamsLibraryScreen, EverySwatchTicksInTheKitPalettesInkNotTheThemes) {
    LibraryScreen screen({1440, 900}, std::nullopt);
    screen.addTeam("t1", "Rovers", "club", kSquad);
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("team-edit-t1") != nullptr; }));
    screen.click(screen.shown("team-edit-t1"));
    ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("kit-editor-main")) != nullptr; }));
    QQuickItem* editor = screen.popupItem(QStringLiteral("kit-editor-main"));
    std::vector<teams::KitArgb> swatches = teams::kitSwatches();
    // Sky blue is light enough for the theme's dark ink but takes the palette's white tick.
    ASSERT_NE(std::find(swatches.begin(), swatches.end(), 0xFF38BDF8u), swatches.end());
    EXPECT_EQ(teams::KitPalette::inkOn(0xFF38BDF8u), 0xFFFFFFFFu);
    for (teams::KitArgb swatch : swatches) {
        SCOPED_TRACE(teams::kitSwatchKey(swatch));
        // The key made from the colour is also the button's object name, so the swatches are found
        // without a second list here.
        QQuickItem* button = testing::findItem(editor, QString::fromStdString(teams::kitSwatchKey(swatch)), true);
        ASSERT_NE(button, nullptr);
        QQuickItem* tick = testing::findItem(button, QStringLiteral("kit-swatch-tick"));
        ASSERT_NE(tick, nullptr);
        // QColor::rgba() packs alpha, red, green and blue in the same order as the palette's
        // numbers, so the two compare directly and the alpha is covered too.
        EXPECT_EQ(tick->property("color").value<QColor>().rgba(), teams::KitPalette::inkOn(swatch));
    }
}

TEST(TeamsLibraryScreen, TheEditorShowsTheTeamsShirtsAndSelectsASwatchOnlyAtItsAlpha) {
    // Which extra shirts a team has depends on two things: the goalkeeper's on the sport, the
    // opposition's on the team being a club. The three cases change one of them at a time from the
    // football club.
    struct Case {
        const char* sport;
        const char* kind;
        bool goalkeeper;
        bool opposition;
    };
    for (const Case& c : {Case{"football", "club", true, true}, Case{"football", "opponent", true, false},
                          Case{"basketball", "club", false, true}}) {
        SCOPED_TRACE(std::string(c.sport) + " " + c.kind);
        LibraryScreen screen({1440, 900}, std::nullopt);
        // The basketball case differs in the access alone, as addTeam still writes "football" into
        // the row. The missing goalkeeper's shirt therefore comes from the workspace's sport.
        screen.access->set(ownerOf("w1", WorkspaceRole::owner, c.sport));
        screen.addTeam("t1", "Rovers", c.kind, kSquad);
        // The outfield red at half alpha: the opaque red swatch is not this colour.
        db::TeamsCompanion translucent;
        // 0x80 is 128 of 255, about half opacity. The value doesn't fit a signed 32-bit number, so
        // it is held in 64 bits, where it stays positive.
        translucent.kitColor = std::int64_t{0x80DC2626};
        await(screen.database->update(translucent, db::TeamsTable::id.equals("t1")));
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.shown("team-edit-t1") != nullptr; }));
        screen.click(screen.shown("team-edit-t1"));
        ASSERT_TRUE(waitUntil([&] { return screen.popupItem(QStringLiteral("team-jersey-main")) != nullptr; }));
        QQuickItem* main = screen.popupItem(QStringLiteral("team-jersey-main"));
        EXPECT_EQ(main->property("shirtNumber").toInt(), 9);
        EXPECT_EQ(main->width(), 56);
        QQuickItem* keeper = screen.popupItem(QStringLiteral("team-jersey-goalkeeper"));
        EXPECT_EQ(keeper != nullptr, c.goalkeeper);
        if (keeper != nullptr) {
            EXPECT_EQ(keeper->property("shirtNumber").toInt(), 1);
            EXPECT_TRUE(keeper->property("longSleeves").toBool());
        }
        EXPECT_EQ(screen.popupItem(QStringLiteral("team-jersey-opposition")) != nullptr, c.opposition);
        QQuickItem* shirt = testing::findItem(screen.popupItem(QStringLiteral("kit-editor-main")),
                                              QStringLiteral("kit-shirt-main"), true);
        ASSERT_NE(shirt, nullptr);
        // The colour is no listed swatch once its alpha is counted, so the custom swatch has to be
        // the chosen one. The red swatch has the same red, green and blue and must still stay
        // unselected; comparing without the alpha would mark both.
        EXPECT_TRUE(shirt->property("custom").toBool());
        EXPECT_FALSE(testing::findItem(shirt, QStringLiteral("kit-swatch-DC2626"), true)->property("isSelected").toBool());
    }
}

/// The four form factors the screens are shown in.
struct FormFactor {
    const char* name;
    QSize size;
    std::optional<TargetPlatform> platform;
};
const FormFactor kFormFactors[] = {
    {"desktop", {1440, 900}, std::nullopt},
    {"tablet", {1024, 768}, TargetPlatform::android},
    {"phone", {390, 844}, TargetPlatform::android},
    {"phone-landscape", {844, 390}, TargetPlatform::android},
};

TEST(TeamsLibraryScreen, TheKitEditorsStyleChipsDrawTheKitsShirtInEachStyle) {
    // The position in this list is the number in the chips' object names, so "kit-style-jersey-1"
    // must draw stripes. Changing the order of the styles in the editor means changing it here.
    const char* const styles[] = {"plain", "stripes", "hoops", "halves", "sash"};
    for (const bool dark : {false, true}) {
        for (const FormFactor& c : kFormFactors) {
            SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
            LibraryScreen screen(c.size, c.platform, dark);
            screen.addTeam("t1", "Rovers", "club", kSquad);
            ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screen.shown("team-open-t1") != nullptr; }));
            ASSERT_NO_FATAL_FAILURE(screen.openTeamEditor(QStringLiteral("t1")));
            ASSERT_TRUE(
                waitUntil([&] { return screen.popupItem(QStringLiteral("kit-editor-main")) != nullptr; }));
            screen.settle();
            screen.shoot((std::string("teams-editor-") + c.name + (dark ? "-dark" : "-light")).c_str());
            QQuickItem* main = screen.popupItem(QStringLiteral("kit-editor-main"));
            // The signal is emitted directly because on the small windows the swatch may lie
            // outside the part of the sheet that shows, where a click would not reach it.
            QMetaObject::invokeMethod(testing::findItem(main, QStringLiteral("kit-swatch-2563EB"), true),
                                      "clicked");
            ASSERT_TRUE(waitUntil([&] { return screen.storedTeam("t1").kitColor == 0xFF2563EB; }));
            // The editor follows the stored row once its stream delivers it.
            ASSERT_TRUE(waitUntil([&] {
                // Waiting for the database alone is not enough: the chips are redrawn from the row
                // that comes back. They are looked up at each poll, so chips made anew on the way
                // are found as well.
                QQuickItem* first = testing::findItem(main, QStringLiteral("kit-style-jersey-0"), true);
                return first != nullptr &&
                       first->property("kitPrimary").value<QColor>().rgba() == 0xFF2563EBU;
            }));
            for (int style = 0; style < 5; ++style) {
                QQuickItem* jersey =
                    testing::findItem(main, QStringLiteral("kit-style-jersey-%1").arg(style), true);
                ASSERT_NE(jersey, nullptr) << style;
                EXPECT_EQ(jersey->property("kitStyle").toString(), QString::fromLatin1(styles[style]));
                EXPECT_EQ(jersey->property("kitPrimary").value<QColor>().rgba(), 0xFF2563EBU);
                // The outfield kit's chips have short sleeves in all five styles; the goalkeeper's
                // are checked for long ones right after.
                EXPECT_FALSE(jersey->property("longSleeves").toBool());
            }
            // The goalkeeper's chips draw the long-sleeved shirt.
            QQuickItem* keeper = screen.popupItem(QStringLiteral("kit-editor-goalkeeper"));
            ASSERT_NE(keeper, nullptr);
            EXPECT_TRUE(testing::findItem(keeper, QStringLiteral("kit-style-jersey-0"), true)
                            ->property("longSleeves")
                            .toBool());

            // The shot shows the outfield kit's chips: the sheet is scrolled to them.
            for (QQuickItem* up = main->parentItem(); up != nullptr; up = up->parentItem()) {
                if (up->inherits("QQuickFlickable")) {
                    // A Flickable's first child is its content item. Mapping the editor to that
                    // gives its offset within the content, which doesn't change with the present
                    // scroll position and can be used as contentY as it is.
                    up->setProperty("contentY", main->mapToItem(up->childItems().front(), QPointF(0, 0)).y());
                    break;
                }
            }
            screen.settle();
            // A point inside the first chip, away from its corner, so that the probe hits the
            // shirt and not the background. The mapping must come after the scroll has settled.
            const QPointF centre = testing::findItem(main, QStringLiteral("kit-style-jersey-0"), true)
                                       ->mapToScene(QPointF(18, 22));
            // Reads a pixel of the rendered window, which proves that the shirt is really painted
            // and not just given the right properties. The scene point serves as a pixel position,
            // so this assumes one image pixel per scene unit.
            const QColor probe = screen.qml.window().grabWindow().pixelColor(centre.toPoint());
            // The shirt's blue, shaded: blue well above red.
            EXPECT_GT(probe.blue(), probe.red() + 60) << probe.name().toStdString();
            screen.shoot(
                (std::string("teams-kit-editor-chips-") + c.name + (dark ? "-dark" : "-light")).c_str());

            // The formation dialog names each formation with its summary.
            QMetaObject::invokeMethod(screen.popupItem(QStringLiteral("team-change-formation")), "activated");
            ASSERT_TRUE(waitUntil([&] {
                QQuickItem* summary = screen.popupItem(QStringLiteral("team-formation-summary-4-3-3"));
                return summary != nullptr && summary->isVisible();
            }));
            EXPECT_EQ(
                screen.popupItem(QStringLiteral("team-formation-summary-4-3-3"))->property("text").toString(),
                QStringLiteral("Wide attacking front three"));
            // addTeam sets no formation, so this also checks that a team without a choice of its
            // own stands at 4-3-3.
            EXPECT_TRUE(
                screen.popupItem(QStringLiteral("team-formation-4-3-3"))->property("highlighted").toBool());
            screen.shoot(
                (std::string("teams-formation-picker-") + c.name + (dark ? "-dark" : "-light")).c_str());
        }
    }
}

TEST(TeamsLibraryScreen, TheKitEditorWritesPatternNumbersAndACustomColour) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        LibraryScreen screen({1280, 800}, std::nullopt, dark);
        screen.addTeam("t1", "Rovers", "club", kSquad);
        ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.shown("team-edit-t1") != nullptr; }));
        const auto stored = [&] {
            return screen.storedTeam("t1");
        };
        screen.click(screen.shown("team-edit-t1"));
        ASSERT_TRUE(
            waitUntil([&] { return screen.popupItem(QStringLiteral("kit-editor-main")) != nullptr; }));
        QQuickItem* main = screen.popupItem(QStringLiteral("kit-editor-main"));
        EXPECT_NE(screen.popupItem(QStringLiteral("team-change-logo")), nullptr);
        // Looks below the outfield kit's editor only, since the other kits have swatches with the
        // same object names.
        const auto inMain = [&](const char* name) {
            return testing::findItem(main, QString::fromLatin1(name), true);
        };

        // A plain kit has no second colour; stripes bring it, and plain again keeps the stored one.
        EXPECT_EQ(inMain("kit-second-main"), nullptr);
        // Style 1 is stripes. The wait asks for the stored style and for the second colour's
        // section together, because the next step needs that section to be there.
        QMetaObject::invokeMethod(testing::findItem(main, QStringLiteral("kit-style-1")), "clicked");
        ASSERT_TRUE(waitUntil([&] { return stored().kitStyle == "stripes" && inMain("kit-second-main"); }));
        // The same red exists under several sections, so the swatch is searched within the second
        // colour's. Found from the whole editor it could be the shirt's own, and another column
        // would change.
        QMetaObject::invokeMethod(
            testing::findItem(inMain("kit-second-main"), QStringLiteral("kit-swatch-DC2626")), "clicked");
        ASSERT_TRUE(waitUntil([&] { return stored().kitSecondaryColor == 0xFFDC2626; }));
        QMetaObject::invokeMethod(
            testing::findItem(inMain("kit-number-main"), QStringLiteral("kit-swatch-F5F5F5")), "clicked");
        ASSERT_TRUE(waitUntil([&] { return stored().kitNumberColor == 0xFFF5F5F5; }));
        screen.shoot(dark ? "teams-kit-editor-desktop-dark" : "teams-kit-editor-desktop-light");

        // Cancel after moving a slider writes nothing; Apply after three hex digits writes them doubled.
        const auto openCustom = [&] {
            QMetaObject::invokeMethod(
                testing::findItem(inMain("kit-shirt-main"), QStringLiteral("kit-custom-color")), "clicked");
            return waitUntil([&] { return screen.popupItem(QStringLiteral("custom-color-hex")) != nullptr; });
        };
        // Taken after the style, second and number colours were written, so the comparison after
        // Cancel covers just what the dialog does.
        const std::int64_t before = stored().kitColor;
        ASSERT_TRUE(openCustom());
        // The dialog is a popup: reach it from its field.
        QObject* dialog = screen.popupItem(QStringLiteral("custom-color-hex"));
        while (dialog != nullptr && dialog->objectName() != QLatin1String("custom-color-dialog")) {
            dialog = dialog->parent();
        }
        ASSERT_NE(dialog, nullptr);
        auto* state = dialog->property("state").value<CustomColorModel*>();
        ASSERT_NE(state, nullptr);
        state->setHue(200);
        screen.shoot(dark ? "teams-custom-colour-desktop-dark" : "teams-custom-colour-desktop-light");
        QMetaObject::invokeMethod(screen.popupItem(QStringLiteral("custom-color-cancel")), "clicked");
        ASSERT_TRUE(
            waitUntil([&] { return screen.popupItem(QStringLiteral("custom-color-hex")) == nullptr; }));
        // Events are run before the comparison, so a write that Cancel had wrongly queued would be
        // seen.
        testing::drainEvents();
        EXPECT_EQ(stored().kitColor, before);

        ASSERT_TRUE(openCustom());
        // The state is read from the dialog again, as the second opening may come with a new
        // model. The dialog object itself is kept from the first opening.
        state = dialog->property("state").value<CustomColorModel*>();
        ASSERT_NE(state, nullptr);
        // Three digits stand for six, each one doubled: f, 0, a become FF, 00, AA. The field keeps
        // "f0a", the model gives #FF00AA, and the stored value has the alpha in front, 0xFFFF00AA.
        state->setHexText(QStringLiteral("f0a"));
        EXPECT_EQ(screen.popupItem(QStringLiteral("custom-color-hex"))->property("text").toString(),
                  QStringLiteral("f0a"));  // kept as typed
        EXPECT_EQ(state->color(), QStringLiteral("#FF00AA"));
        QMetaObject::invokeMethod(screen.popupItem(QStringLiteral("custom-color-apply")), "clicked");
        ASSERT_TRUE(waitUntil([&] { return stored().kitColor == 0xFFFF00AA; }));
        // Outside both lists, the custom swatch is the selected one.
        ASSERT_TRUE(waitUntil([&] { return inMain("kit-shirt-main")->property("custom").toBool(); }));
    }
}

TEST(TeamsLibraryScreen, DeleteAsksThenRemovesTheCardOrKeepsItWhenRefused) {
    LibraryScreen screen({1280, 800}, std::nullopt);
    // Neither team has players, so deleting is tested with the teams' rows alone.
    screen.addTeam("t1", "Rovers", "club", {});
    screen.addTeam("t2", "United", "opponent", {});
    ASSERT_NE(screen.load(), nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.shown("team-delete-t2") != nullptr; }));

    screen.click(screen.shown("team-delete-t2"));
    ASSERT_TRUE(
        waitUntil([&] { return screen.popupItem(QStringLiteral("teams-delete-confirm")) != nullptr; }));
    screen.click(screen.popupItem(QStringLiteral("teams-delete-confirm")));
    ASSERT_TRUE(waitUntil([&] { return screen.item("team-card-t2") == nullptr; }));

    // A viewer's delete is refused by the write path: the card stays and the snackbar says why.
    await(screen.database->setSetting("active_workspace_role", "viewer"));
    screen.click(screen.shown("team-delete-t1"));
    ASSERT_TRUE(
        waitUntil([&] { return screen.popupItem(QStringLiteral("teams-delete-confirm")) != nullptr; }));
    screen.click(screen.popupItem(QStringLiteral("teams-delete-confirm")));
    // The message is waited for first, since it marks the end of the refused attempt. Checking the
    // card earlier would prove nothing, as it would still be there before the write was tried.
    ASSERT_TRUE(waitUntil([&] { return screen.shown("teams-error") != nullptr; }));
    EXPECT_NE(screen.item("team-card-t1"), nullptr);
}

}  // namespace
}  // namespace corvane::teams
