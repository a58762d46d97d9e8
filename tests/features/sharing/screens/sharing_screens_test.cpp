/*
 * Drives the sharing screens, dialogs and sheets offscreen over a seeded temporary database, and
 * checks what they show and where a click leads. SharingView joins the pieces: its constructor
 * opens the database, puts it and the test's session and connectivity into a provider container,
 * installs the screens on the QML engine and writes the seed rows. A test then loads a view, polls
 * for items by name and clicks them, while navigation and the create sheet come back through
 * callbacks that write to the view's vectors. Session, connection and language can be changed
 * before loading or on the live view, which must follow without a reload. The last part needs no
 * view: it records the order of the refresh steps that a push message sets off.
 */
#include "features/sharing/presentation/sharing_screens.h"

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/push_bootstrap.h"
#include "core/database/tables/all_tables.h"
#include "core/layout/app_ui_adapter.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/session_provider.h"
#include "features/tactics/presentation/library/tactic_cached_preview_item.h"
#include "features/tactics/presentation/library/tactic_library_preview.h"
#include "features/tactics/presentation/library/tactic_library_screens.h"
#include "features/teams/presentation/teams_qml.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/auth_doubles.h"
#include "tests/support/item_search.h"
#include "tests/support/layout_audit.h"
#include "tests/support/picture_match.h"
#include "tests/support/screen_harness.h"

namespace corvane::sharing {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::waitUntil;

// Now, so that the ages read as a coach sees them.
const Timestamp kAt = SystemClock::shared()->now();
// The seeded notifications and the share are addressed to this id, and the session starts as the
// local user. With another recipient the rows would lie in someone else's inbox.
const std::string kUser = SessionState::kLocalUserId;

/// The sharing views offscreen over a local database, as the app shows them. The screenshot folder,
/// when given, receives each view as a PNG.
struct SharingView : testing::ScreenHarness {
    // The members have their initial values before this body runs, so the session, the
    // connectivity double and the catalog already exist here. The database is opened first because
    // the container's override hands it out and seed() writes to it. The database and session
    // overrides capture this, which ties the container to the lifetime of the view.
    SharingView(QSize size, std::optional<TargetPlatform> platform, bool dark = false)
        : ScreenHarness({nullptr, size, platform}, dark) {
        database = file.open();
        container = testing::containerOnEventLoop({
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            // Local mode: no backend.
            supabaseClientProvider.overrideWithValue(nullptr),
            connectivityServiceProvider.overrideWithValue(std::shared_ptr<ConnectivityService>(connectivity)),
        });
        styleApp(*catalog);
        // The screens get their way out to the app as callbacks. Locations end up in two separate
        // vectors, so a test can tell which of the two navigation callbacks was used.
        installSharingScreens(
            qml.engine(), *container, *catalog,
            {[this](const std::string& location) { went.push_back(location); },
             [this](const std::string& location) { pushed.push_back(location); }, [] { return true; },
             [this](ContentEntityType, const std::string& sportId) {
                 // Notes the sport before answering, so a test can check that the sheet was asked
                 // for exactly once and for which sport. The future is already finished, which
                 // stands for a user who completes the sheet at once.
                 askedSports.push_back(sportId);
                 return QtFuture::makeReadyFuture(createsWorkspace);
             }});
        adaptToWindow();
        seed();
    }
    // Closes the view while the members below are still alive. C++ destroys them before the
    // ScreenHarness base, so without this call the base would be torn down after the container and
    // catalog its screens were installed with.
    ~SharingView() { close(); }

    // Writes two tactics, two profiles, four notifications, one share and two comments. Some
    // references lead nowhere on purpose: n4 names a tactic 't-other' and an actor 'ghost' that
    // have no rows. The tests rely on these ids, so a changed id here must be changed in the item
    // names they wait for, such as notification-n1.
    void seed() {
        await(
            database->customStatement("INSERT INTO tactics (id, workspace_id, name, created_at, updated_at) "
                                      "VALUES ('t-press', 'w', 'High press',"
                                      " 0, 0), ('t-gone', 'w', 'Old corner', 0, 0)",
                                      {}, {"tactics"}));
        // The row stays in the table and is marked as deleted, so n3 points to a tactic that
        // exists but is gone for the user. The detail card shows its removed state for it.
        await(database->customStatement("UPDATE tactics SET deleted_at = 1 WHERE id = 't-gone'", {},
                                        {"tactics"}));
        // Edited two hours before now, as the detail card's pill says.
        await(database->customStatement("UPDATE tactics SET updated_at = ?",
                                        {time::toDatabaseSeconds(kAt - std::chrono::hours(2))}, {"tactics"}));
        // Built without a backend client, so the names come from local rows. Ana and Ben get a
        // profile here, 'ghost' does not.
        ProfileRepository profiles({nullptr, database, kUser});
        await(profiles.upsertLocal("ana", "ana_lopez", {std::string("Ana Lopez")}));
        await(profiles.upsertLocal("ben", "ben", {std::string("Ben Okafor")}));
        // Inserts one notification about a tactic, dated the given number of minutes before kAt.
        // The flags read and removed decide whether the two last times are filled in or left
        // empty.
        const auto add = [&](const char* id, const char* kind, const char* entity, const char* actor,
                             int minutes, bool read, bool removed) {
            // One time serves for the creation, the reading and the removal alike. For n3, 60 * 26
            // gives 1560 minutes, so it was created and read 26 hours ago; for n4, 60 * 24 * 4
            // gives 5760 minutes, four days.
            const Timestamp at = kAt - std::chrono::minutes(minutes);
            await(database->insertRow(db::ContentNotification{
                id, kUser, kind, "tactic", entity, actor, std::string("r-") + id, at,
                read ? std::optional(at) : std::nullopt, removed ? std::optional(at) : std::nullopt}));
        };
        add("n1", "share", "t-press", "ana", 3, false, false);
        add("n2", "comment", "t-press", "ben", 40, false, false);
        add("n3", "comment", "t-gone", "ana", 60 * 26, true, false);
        // Read and removed as well, and yet it belongs in the list: the first test waits for
        // notification-n4 before it goes on.
        add("n4", "share", "t-other", "ghost", 60 * 24 * 4, true, true);
        // The share dialog of t-press builds its row share-access-s1 from this id, and the dialog
        // tests wait for that row as the sign that the data has arrived.
        await(database->insertRow(
            db::ContentShare{"s1", "tactic", "t-press", "w", "ana", kUser, "active", kAt, std::nullopt}));
        await(database->insertRow(db::ContentComment{"c1", "tactic", "t-press", "ana",
                                                     "Can the 8 step up earlier?", kAt, kAt, std::nullopt}));
        // Five seconds after the first comment, so that the two do not tie in time and the answer
        // follows its question.
        await(database->insertRow(db::ContentComment{"c2", "tactic", "t-press", "ben",
                                                     "Yes, on the goalkeeper's pass.",
                                                     kAt + std::chrono::seconds(5), kAt, std::nullopt}));
    }
    // Tests of a whole screen pass just its url. Tests that need a host around a dialog or a panel
    // pass the QML text as source, with a url made up for it.
    QQuickItem* load(const char* url, const QByteArray& source = {}) {
        return show(QUrl(QString::fromLatin1(url)), source);
    }
    // Gives null while no item of that name is shown. The tests therefore poll it inside waitUntil
    // and click only after the item has turned up.
    QQuickItem* shown(const QString& name) { return shownInWindow(name); }

    ::corvane::testing::TempDatabase file;
    // The order of these members matters, since they are destroyed from the last to the first: the
    // container goes before the connectivity double, the session and the database it hands out,
    // and the temporary file goes last of all.
    std::shared_ptr<AppDatabase> database;
    // Shared with the container through the override, so a state set here by a test reaches the
    // views that are already on screen.
    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    /// Its check never answers, as with an unknown reachability: online until a change says not.
    std::shared_ptr<testing::ScriptedConnectivity> connectivity = std::make_shared<testing::ScriptedConnectivity>();
    // Created in the constructor once the database is open, and passed by reference to the
    // screens, so it has to stay in place as long as they are shown.
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppCatalog> catalog = testing::englishCatalog();
    // Filled by the first navigation callback. Tests wait until it is no longer empty and then
    // compare the whole vector, so a second, unwanted navigation recorded by then would fail them
    // too.
    std::vector<std::string> went;
    std::vector<std::string> pushed;
    /// The create sheet's answers: the sports asked for, and whether it makes a workspace.
    std::vector<std::string> askedSports;
    // Read at the moment the sheet is asked for, because the callback captures this. A test can
    // change the answer after construction, as long as it does so before the click.
    bool createsWorkspace = true;
};

// One window to run a test in. The name goes into the screenshot names and the failure traces, so
// it has to be different for each entry of a list.
struct FormFactor {
    const char* name;
    QSize size;
    std::optional<TargetPlatform> platform;
    // True where the list and the detail stand side by side. False where the detail takes the
    // place of the list, so that a test has to go back before it can choose another row.
    bool split;
};
// The phone on its side is 844 wide and still has one pane, while the desktop's 1280 gives two.
// The list thus covers a single pane that is tall and one that is short.
const FormFactor kFormFactors[] = {
    {"desktop", {1280, 800}, std::nullopt, true},
    {"phone", {390, 844}, TargetPlatform::android, false},
    {"phone-landscape", {844, 390}, TargetPlatform::android, false},
};

// Builds six views, three windows in two themes, each with a fresh database. Every one goes
// through the same path: the list, the card of an available tactic, then the card of a deleted
// one.
TEST(NotificationsScreen, ListsTheInboxAndShowsTheSelectionInEachLayout) {
    for (const bool dark : {false, true}) {
        for (const FormFactor& f : kFormFactors) {
            const std::string shot = std::string(f.name) + (dark ? "-dark" : "-light");
            SCOPED_TRACE(shot);
            SharingView view(f.size, f.platform, dark);
            ASSERT_NE(view.load(SharingScreens::kNotificationsScreen), nullptr) << view.qml.error();
            // Waits for the first and the last seeded row, since the list fills from the database
            // after the screen has loaded. Checking just n1 could let the screenshot catch a list
            // that is not complete.
            ASSERT_TRUE(
                waitUntil([&] { return view.shown("notification-n1") && view.shown("notification-n4"); }));
            EXPECT_TRUE(view.shown("notifications-mark-all-read"));
            // The hint fills the detail pane while nothing is selected. With one pane there is no
            // empty detail to fill, so it must be missing there.
            EXPECT_EQ(view.shown("notifications-select-hint") != nullptr, f.split);
            view.shoot("notifications-list-" + shot);

            view.click(view.shown("notification-n1"));
            ASSERT_TRUE(waitUntil([&] { return view.shown("notification-detail") != nullptr; }));
            // Tells the two layouts apart after a selection: side by side the list stays, with one
            // pane the card has replaced it.
            EXPECT_EQ(view.shown("notifications-list-pane") != nullptr, f.split);
            ASSERT_TRUE(view.shown("notification-more"));
            EXPECT_EQ(view.shown("notification-more")->property("iconName").toString(), "more-vert");
            EXPECT_TRUE(view.shown("notifications-open")->isEnabled());
            view.shoot("notifications-selected-" + shot);

            // With one pane the row n3 is not on screen while the card is open, so the click
            // further down needs this step back first.
            if (!f.split) {
                // The back button returns to the list without leaving the screen.
                view.click(view.shown("notifications-back"));
                ASSERT_TRUE(waitUntil([&] { return view.shown("notifications-list-pane") != nullptr; }));
                EXPECT_FALSE(view.shown("notification-detail"));
            }
            // The tactic of n3 is marked as deleted in seed(). The card must still open and say
            // so, with the open button disabled and the overflow button gone.
            view.click(view.shown("notification-n3"));
            ASSERT_TRUE(waitUntil([&] { return view.shown("notification-target-removed") != nullptr; }));
            EXPECT_FALSE(view.shown("notifications-open")->isEnabled());
            EXPECT_FALSE(view.shown("notification-more"));
            view.shoot("notifications-removed-" + shot);
        }
    }
}

// The session starts in local mode, so the overflow button first gives the reason why it cannot be
// used. The same card then has to change its tooltip when the session does, without being selected
// again.
TEST(NotificationsScreen, TheOverflowSaysWhyOfflineAndMoreOnline) {
    SharingView view({1280, 800}, std::nullopt);
    ASSERT_NE(view.load(SharingScreens::kNotificationsScreen), nullptr) << view.qml.error();
    ASSERT_TRUE(waitUntil([&] { return view.shown("notification-n1") != nullptr; }));
    view.click(view.shown("notification-n1"));
    ASSERT_TRUE(waitUntil([&] { return view.shown("notification-more") != nullptr; }));
    // Looks the button up again on each poll instead of keeping a pointer, so it also holds if the
    // card rebuilds the button. A missing button gives a text that matches no expectation and
    // shows up in the failure message.
    const auto tooltip = [&] {
        QQuickItem* more = view.shown("notification-more");
        return more != nullptr ? more->property("tooltip").toString() : QStringLiteral("(no overflow)");
    };
    EXPECT_EQ(tooltip(), "Sign in online to use cloud features.");
    view.session->set(SessionState::derive(AuthSessionUser{"u-1", "coach@club.example", Json::object()},
                                           "https://backend.example", "key"));
    // Reports a connection after the sign-in, so both conditions for the cloud are met: a
    // signed-in session and a network.
    view.connectivity->changes.add({"wifi"});
    EXPECT_TRUE(waitUntil([&] { return tooltip() == "More"; })) << tooltip().toStdString();
}

TEST(NotificationsScreen, TheAppBarsTitleAndMarkAllReadStayApartInGermanInEachLayout) {
    // German's title and action are the longest: on a phone the two would paint over each other.
    for (const FormFactor& f : kFormFactors) {
        SCOPED_TRACE(f.name);
        SharingView view(f.size, f.platform);
        ASSERT_NE(view.load(SharingScreens::kNotificationsScreen), nullptr) << view.qml.error();
        // Switches the language after loading, so the longer texts have to pass through the live
        // layout and not just through the first one.
        ASSERT_TRUE(view.catalog->setLocaleCode(QStringLiteral("de")));
        ASSERT_TRUE(waitUntil([&] { return view.shown("notification-n1") != nullptr; }));
        QQuickItem* markAll = view.shown("notifications-mark-all-read");
        ASSERT_NE(markAll, nullptr);
        // The positions are measured next, and they are right only after the new texts have been
        // laid out.
        view.settle();
        EXPECT_TRUE(testing::shownWhole(markAll, f.size));
        const std::vector<std::string> faults = testing::layoutFaults(view.root, f.size);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

// Loads the app's own route in place of the bare sharing screen, so the board and the crests come
// from the other two modules. One view shows both cards in turn, first the tactic and then the
// match, which also checks that the board goes away again.
TEST(NotificationsScreen, TheAppsScreenShowsAStoredTacticsBoardAndAMatchsCrests) {
    for (const bool dark : {false, true}) {
        for (const FormFactor& f : kFormFactors) {
            const std::string shot = std::string(f.name) + (dark ? "-dark" : "-light");
            SCOPED_TRACE(shot);
            SharingView view(f.size, f.platform, dark);
            // The app's form of the screen takes the board from the tactics library and the crests
            // from the teams module.
            teams::registerTeamsQmlTypes();
            // Uses the same engine, container and catalog as the sharing screens. It runs before
            // the route is loaded, because the route's QML needs these parts as soon as it is
            // created.
            tactics::installTacticLibraryScreens(view.qml.engine(), *view.container, *view.catalog, {}, {});
            // Three markers, two of them on the own side and one on the opposing side. The wait
            // below counts three marker keys, so the two numbers must be changed together.
            for (const auto& [id, x, y, side] :
                 std::vector<std::tuple<const char*, double, double, const char*>>{
                     {"p1", 0.3, 0.4, "own"}, {"p2", 0.45, 0.6, "own"}, {"p3", 0.6, 0.5, "opposition"}}) {
                await(view.database->customStatement(
                    "INSERT INTO tactic_placements (id, tactic_id, side, canonical_x, canonical_y, "
                    "created_at,"
                    " updated_at) VALUES (?, 't-press', ?, ?, ?, 0, 0)",
                    {std::string(id), std::string(side), x, y}, {"tactic_placements"}));
            }
            // Only the home team gets a row. The match below names 'unknown' as its away team, and
            // that is what leads to the missing crest on one side.
            await(
                view.database->customStatement("INSERT INTO teams (id, workspace_id, sport_id, name, "
                                               "kit_color, created_at, updated_at) VALUES"
                                               " ('lions', 'w', 'football', 'City Lions', 4279271223, 0, 0)",
                                               {}, {"teams"}));
            await(view.database->customStatement(
                "INSERT INTO matches (id, workspace_id, home_team_id, away_team_id, created_at, updated_at)"
                " VALUES ('m1', 'w', 'lions', 'unknown', 0, 0)",
                {}, {"matches"}));
            // Dated kAt, so it is newer than the seeded notifications. Its type is "match", which
            // makes the card show crests where a tactic shows its board.
            await(view.database->insertRow(db::ContentNotification{
                "n-m1", kUser, "share", "match", "m1", "ben", "r-n-m1", kAt, std::nullopt, std::nullopt}));
            ASSERT_NE(view.load("qrc:/corvane/qml/Corvane/App/screens/NotificationsRoute.qml"), nullptr)
                << view.qml.error();
            ASSERT_TRUE(waitUntil([&] { return view.shown("notification-n1") != nullptr; }));

            view.click(view.shown("notification-n1"));
            // The preview is a holder whose first child draws the board, and that child appears
            // later than the holder. The wait therefore accepts an empty holder, then an item
            // still loading, and ends when the item has loaded and knows its three markers.
            ASSERT_TRUE(waitUntil([&] {
                QQuickItem* board = view.shown("notification-tactic-preview");
                QQuickItem* drawn = board != nullptr && !board->childItems().isEmpty()
                                        ? board->childItems().front()
                                        : nullptr;
                return drawn != nullptr && drawn->property("loaded").toBool() &&
                       drawn->property("markerKeys").toStringList().size() == 3;
            }));
            EXPECT_EQ(view.shown("notification-tactic-preview")->childItems().front()->property("tacticId"),
                      "t-press");
            EXPECT_FALSE(view.shown("notification-crests"));
            // Painted on a worker into the library's cache, then shown as the library draws the
            // tactic's board.
            auto* drawn = qobject_cast<tactics::TacticCachedPreviewItem*>(
                view.shown("notification-tactic-preview")->childItems().front());
            ASSERT_NE(drawn, nullptr);
            // The painting happens off the main thread. A window grabbed before it ends would be
            // compared with a picture that is not finished.
            ASSERT_TRUE(waitUntil([&] { return !drawn->painting(); }));
            // Shows that the board went through the library's cache. It asks for at least one
            // painting and no exact number, as the view may paint again at another size.
            EXPECT_GE(engineSingleton<tactics::TacticLibraryScreens>(&view.qml.engine())
                          ->previewCache()
                          .paintedCount(),
                      1);
            // The grabbed image is measured in device pixels, while the item's box below is in the
            // window's logical units. The ratio links the two.
            const QImage window = view.qml.window().grabWindow();
            const qreal ratio = window.devicePixelRatio();
            const QRect box = drawn->mapRectToScene(QRectF(0, 0, drawn->width(), drawn->height())).toRect();
            const std::optional<tactics::TacticLibraryBoard> shownBoard = drawn->shownBoard();
            ASSERT_TRUE(shownBoard.has_value());
            // Draws the expected picture from the very data the item shows, at the same size and
            // pixel ratio. A difference then comes from how the item puts its picture on screen
            // and not from other input.
            const QImage board = tactics::TacticLibraryPreview::render(*drawn->shownItem(), *shownBoard,
                                                                       drawn->shownKits(), box.size(), ratio);
            // Held sideways the card scrolls: only the part of the box its clipping parents show.
            QRect seen = box & QRect(QPoint(0, 0), view.qml.window().size());
            // Walks up from the item to the top and cuts the visible part down by each parent that
            // clips. Without this the comparison would include parts of the board that are
            // scrolled out of the card and covered by other content in the window.
            for (QQuickItem* at = drawn->parentItem(); at != nullptr; at = at->parentItem()) {
                if (at->clip()) {
                    seen &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height())).toRect();
                }
            }
            ASSERT_FALSE(seen.isEmpty());
            // Turns logical units into device pixels. At a ratio of 2, a rectangle at (10, 20) of
            // size 30 by 40 becomes one at (20, 40) of size 60 by 80.
            const auto pixels = [ratio](const QRect& r) {
                return QRect(r.topLeft() * ratio, r.size() * ratio);
            };
            // The visible part is in window coordinates, but the drawn board starts at its own
            // corner, so the box's corner is taken off for it. With the box at (700, 100) and the
            // visible part starting at (700, 120), the board is cut from (0, 20) and the window
            // from (700, 120).
            testing::expectSamePicture("notification-preview-" + shot,
                                       board.copy(pixels(seen.translated(-box.topLeft()))),
                                       window.copy(pixels(seen)));
            view.shoot("notifications-tactic-preview-" + shot);

            if (!f.split) {
                view.click(view.shown("notifications-back"));
                ASSERT_TRUE(waitUntil([&] { return view.shown("notification-n-m1") != nullptr; }));
            }
            view.click(view.shown("notification-n-m1"));
            ASSERT_TRUE(waitUntil([&] { return view.shown("notification-crests") != nullptr; }));
            // The stored home team wears the teams module's logo; the away team is not stored.
            QQuickItem* home = view.shown("notification-home-crest");
            ASSERT_NE(home, nullptr);
            // The logo arrives later than the crest around it, so it is waited for. Only then does
            // the check for a missing crest on the home side mean anything.
            ASSERT_TRUE(waitUntil([&] { return testing::findItem(home, "team-logo", true) != nullptr; }));
            EXPECT_FALSE(testing::findItem(home, "notification-crest-missing", true));
            EXPECT_TRUE(
                testing::findItem(view.shown("notification-away-crest"), "notification-crest-missing", true));
            // The holder is still there for a match, but the board drawn for the tactic before
            // must be gone from it.
            EXPECT_TRUE(view.shown("notification-tactic-preview")->childItems().isEmpty());
            view.shoot("notifications-match-crests-" + shot);
        }
    }
}

// Opens from the card and not from the list: the click on the row only selects, and the button
// then leads to the route.
TEST(NotificationsScreen, OpeningAnAvailableItemGoesToItsRoute) {
    SharingView view({1280, 800}, std::nullopt);
    ASSERT_NE(view.load(SharingScreens::kNotificationsScreen), nullptr) << view.qml.error();
    ASSERT_TRUE(waitUntil([&] { return view.shown("notification-n2") != nullptr; }));
    view.click(view.shown("notification-n2"));
    ASSERT_TRUE(waitUntil([&] { return view.shown("notifications-open") != nullptr; }));
    view.click(view.shown("notifications-open"));
    ASSERT_TRUE(waitUntil([&] { return !view.went.empty(); }));
    // n2 is a comment, so the route asks for the comments as well. A share opens the plain route,
    // as '/tactics/t-bb' shows in the basketball test.
    EXPECT_EQ(view.went, std::vector<std::string>{"/tactics/t-press?comments=1"});
}

// A phone on its side leaves the card too short for its preview: the card scrolls as a whole, and a
// real press and release reach its buttons once it has been scrolled to them. Elsewhere the card
// fits and does not scroll.
TEST(NotificationsScreen, OnAPhoneOnItsSideTheCardScrollsAndItsButtonsTakeARealClick) {
    for (const FormFactor& f : kFormFactors) {
        SCOPED_TRACE(f.name);
        SharingView view(f.size, f.platform);
        ASSERT_NE(view.load(SharingScreens::kNotificationsScreen), nullptr) << view.qml.error();
        ASSERT_TRUE(waitUntil([&] { return view.shown("notification-n2") != nullptr; }));
        view.click(view.shown("notification-n2"));
        ASSERT_TRUE(waitUntil([&] { return view.shown("notifications-open") != nullptr; }));
        view.nextFrame();
        QQuickItem* scroll = view.shown("notification-detail-scroll");
        ASSERT_NE(scroll, nullptr);
        const auto number = [&](const char* name) {
            return scroll->property(name).toDouble();
        };
        QQuickItem* open = view.shown("notifications-open");
        // Measured against the scroll item itself and not its content, so the value shrinks as the
        // card scrolls up. The button's lower edge is in view as long as the value is not above
        // the scroll item's height.
        const auto openBottom = [&] {
            return open->mapToItem(scroll, QPointF(0, open->height())).y();
        };
        EXPECT_GE(view.shown("notification-preview")->height(), 200);
        // In the other two windows the content is exactly as high as the card, so there is nothing
        // to scroll and the button is in view from the start.
        if (std::string(f.name) != "phone-landscape") {
            EXPECT_FALSE(scroll->property("interactive").toBool());
            EXPECT_EQ(number("contentHeight"), scroll->height());
            EXPECT_LE(openBottom(), scroll->height());
            continue;
        }
        ASSERT_TRUE(scroll->property("interactive").toBool());
        // Makes sure that the button really starts out below the edge. Otherwise the drag that
        // follows would prove nothing.
        EXPECT_GT(openBottom(), scroll->height());

        // A drag upwards over the preview, in steps as a finger moves, scrolls the card to its end.
        const QPoint from = scroll->mapToScene(QPointF(scroll->width() / 2, scroll->height() - 20)).toPoint();
        QTest::mousePress(&view.qml.window(), Qt::LeftButton, {}, from);
        // Thirty moves of 10 pixels, 10 ms apart, add up to 300 pixels. The small steps matter,
        // because a Flickable takes over a press only after the pointer has moved past the drag
        // threshold, and then follows the later moves.
        for (int step = 1; step <= 30; ++step) {
            QTest::mouseMove(&view.qml.window(), from - QPoint(0, step * 10), 10);
        }
        QTest::mouseRelease(&view.qml.window(), Qt::LeftButton, {}, from - QPoint(0, 300), 10);
        // After the release the card may still be gliding or coming back from beyond its end. The
        // position is read once it rests.
        ASSERT_TRUE(waitUntil([&] { return !scroll->property("moving").toBool(); }));
        view.nextFrame();
        // The furthest a Flickable can scroll is the height of its content less its own height:
        // content of 500 in a card of 300 ends at 200.
        EXPECT_DOUBLE_EQ(number("contentY"), number("contentHeight") - scroll->height());
        ASSERT_LE(openBottom(), scroll->height());
        view.shoot("notifications-scrolled-phone-landscape-light");

        ASSERT_TRUE(view.settleOn(open));
        // Worked out after the scrolling, because the button's place in the window has moved with
        // the content.
        const QPoint button = open->mapToScene(QPointF(open->width() / 2, open->height() / 2)).toPoint();
        QTest::mousePress(&view.qml.window(), Qt::LeftButton, {}, button);
        // Released at the same point 60 ms later. With no movement in between, the surrounding
        // scroll area has no reason to take the press for a drag.
        QTest::mouseRelease(&view.qml.window(), Qt::LeftButton, {}, button, 60);
        ASSERT_TRUE(waitUntil([&] { return !view.went.empty(); }));
        EXPECT_EQ(view.went, std::vector<std::string>{"/tactics/t-press?comments=1"});

        // Another notification's card starts at its top.
        view.click(view.shown("notifications-back"));
        ASSERT_TRUE(waitUntil([&] { return view.shown("notification-n1") != nullptr; }));
        view.click(view.shown("notification-n1"));
        ASSERT_TRUE(waitUntil([&] { return view.shown("notification-detail") != nullptr; }));
        // Reads the same scroll item that the drag left at its end, so a zero here means the
        // position was set back for the new notification.
        EXPECT_EQ(number("contentY"), 0);
    }
}

// Follows an item whose sport the user has no workspace for: opening it first leads to an offer,
// the offer to the create sheet, and a positive answer on to the item without another click on
// open.
TEST(NotificationsScreen, AnItemOfASportWithoutAWorkspaceOffersOneAndOpensOnceItIsMade) {
    SharingView view({1280, 800}, std::nullopt);
    // The workspace was made by Ana and not by the local user, so it gives basketball to the
    // tactic without giving the user a workspace for it.
    await(view.database->customStatement(
        "INSERT INTO workspaces (id, name, created_by, sport_id, created_at, updated_at) VALUES ('w-bb', "
        "'Hoops', 'ana', 'basketball', 0, 0)",
        {}, {"workspaces"}));
    // The tactic has no sport of its own in this row. It is reached through the workspace: t-bb
    // lies in w-bb, and w-bb plays basketball.
    await(view.database->customStatement(
        "INSERT INTO tactics (id, workspace_id, name, created_at, updated_at) VALUES ('t-bb', 'w-bb', "
        "'Pick and roll', 0, 0)",
        {}, {"tactics"}));
    await(view.database->insertRow(db::ContentNotification{"n-bb", kUser, "share", "tactic", "t-bb", "ana",
                                                           "r-n-bb", kAt, std::nullopt, std::nullopt}));
    ASSERT_NE(view.load(SharingScreens::kNotificationsScreen), nullptr) << view.qml.error();
    ASSERT_TRUE(waitUntil([&] { return view.shown("notification-n-bb") != nullptr; }));
    view.click(view.shown("notification-n-bb"));
    ASSERT_TRUE(waitUntil([&] { return view.shown("notifications-open") != nullptr; }));
    view.click(view.shown("notifications-open"));
    // No workspace of the user's plays basketball: the dialog offers one, and nothing opens yet.
    ASSERT_TRUE(waitUntil([&] { return view.shown("shared-sport-workspace-required") != nullptr; }));
    // Checked before the offer is taken up, so that a navigation behind the dialog would be
    // noticed.
    EXPECT_TRUE(view.went.empty());
    view.shoot("notifications-sport-dialog");
    view.click(testing::findItem(view.shown("shared-sport-workspace-required"), "empty-state-action", true));
    ASSERT_TRUE(waitUntil([&] { return !view.went.empty(); }));
    // The sport comes from the shared item's workspace, and one entry means that the sheet was
    // asked for once.
    EXPECT_EQ(view.askedSports, std::vector<std::string>{"basketball"});
    EXPECT_EQ(view.went, std::vector<std::string>{"/tactics/t-bb"});
    ASSERT_TRUE(waitUntil([&] { return view.shown("shared-sport-workspace-required") == nullptr; }));
}

TEST(SharingViews, TheShareDialogAndTheCommentsSheetOpenOverTheScreen) {
    // One view opened over a plain background. The ready item shows that the data has come in, and
    // the part is a control that must then be there as well.
    struct Host {
        const char* name;
        const char* view;
        const char* ready;
        const char* part;
    };
    // Both open themselves through Qt.callLater, which puts the call off until the current script
    // has finished. When the component completes, the item may not be in a window yet, and a popup
    // needs one to open in.
    const Host hosts[] = {
        {"share-dialog",
         "ShareContentDialog { entityId: 't-press'; id: shown; Component.onCompleted: "
         "Qt.callLater(shown.open) }",
         "share-access-s1", "share-nickname"},
        {"comments-sheet",
         "ContentCommentsSheet { entityId: 't-press'; canComment: true; id: shown; Component.onCompleted: "
         "Qt.callLater(shown.open) }",
         "comments-thread", "comment-body"},
    };
    for (const bool dark : {false, true}) {
        for (const FormFactor& f : kFormFactors) {
            for (const Host& host : hosts) {
                const std::string shot = std::string(host.name) + "-" + f.name + (dark ? "-dark" : "-light");
                SCOPED_TRACE(shot);
                SharingView view(f.size, f.platform, dark);
                // The host's text is set inside a Rectangle that is opened in the first string and
                // closed by the last one, so a host entry must have balanced braces of its own.
                const QByteArray source = QByteArray(
                                              "import QtQuick\nimport Corvane.Theme\nimport Corvane.Sharing\n"
                                              "Rectangle { color: Theme.background\n") +
                                          host.view + " }";
                ASSERT_NE(view.load("qrc:/sharing-host.qml", source), nullptr) << view.qml.error();
                ASSERT_TRUE(
                    waitUntil([&] { return view.shown(QString::fromLatin1(host.ready)) != nullptr; }));
                EXPECT_TRUE(view.shown(QString::fromLatin1(host.part)));
                view.shoot(shot);
            }
        }
    }
}

// Shows the dialog and the comments panel in one view and takes both through four states without a
// reload. Their remote controls must be disabled with the same reason, and be enabled again once
// the session and the connection allow it.
TEST(SharingViews, RemoteControlsWaitForTheCloudWithTheirReasonAndComeBackByThemselves) {
    SharingView view({1280, 800}, std::nullopt);
    const QByteArray source = R"(
import QtQuick
import Corvane.Sharing
Item {
    ShareContentDialog { entityId: 't-press'; id: dialog; Component.onCompleted: Qt.callLater(dialog.open) }
    ContentCommentsPanel { y: 400; width: 600; height: 380; entityId: 't-press'; canComment: true }
})";
    view.lookIn = testing::ScreenHarness::Scope::window;  // the dialog lies in the window's overlay
    ASSERT_NE(view.load("qrc:/sharing-remote-controls.qml", source), nullptr) << view.qml.error();
    ASSERT_TRUE(waitUntil([&] { return view.shown("share-access-s1") != nullptr; }));
    const SessionState signedIn = SessionState::derive(
        AuthSessionUser{"u-1", "coach@club.example", Json::object()}, "https://backend.example", "key");
    // One state of session and connection, with the reason expected for it. A case without a
    // reason is one in which the controls should work.
    struct Case {
        const char* name;
        SessionState session;
        std::vector<std::string> connection;
        const char* reason;
    };
    // In local mode and when signed out the network is there, so the reason must speak of signing
    // in and not of the connection. The online case comes last and shows that the controls recover
    // from the states before it.
    const Case cases[] = {
        {"local mode", SessionState::localUser(), {"wifi"}, "Sign in online to use cloud features."},
        {"signed in, offline", signedIn, {"none"}, "Connect to the internet to use this."},
        {"signed out", SessionState::signedOut(), {"wifi"}, "Sign in to use cloud features."},
        {"signed in, online", signedIn, {"wifi"}, ""},
    };
    const char* controls[] = {"share-find", "share-submit", "share-remove-access", "comment-send"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.session->set(c.session);
        view.connectivity->changes.add(c.connection);
        const bool online = std::string(c.reason).empty();
        const QString reason = QString::fromLatin1(c.reason);
        // Looks the lines up with item and not with shown, because they have to be examined while
        // hidden too. When online, being hidden is enough and the text is not compared. The
        // controls are checked after this wait, when both views have taken up the new state.
        ASSERT_TRUE(waitUntil([&] {
            const auto shows = [&](const char* line) {
                QQuickItem* item = view.item(QString::fromLatin1(line));
                return item->isVisible() == !online && (online || item->property("text").toString() == reason);
            };
            return shows("share-offline") && shows("comment-offline");
        }));
        for (const char* control : controls) {
            EXPECT_EQ(view.item(QString::fromLatin1(control))->isEnabled(), online) << control;
        }
        if (!online) {
            EXPECT_EQ(view.item("share-offline")->property("text").toString(), QString::fromLatin1(c.reason));
            EXPECT_EQ(view.item("comment-offline")->property("text").toString(), QString::fromLatin1(c.reason));
        }
    }

    // A language switch rewords the reason at once, with no change of the connection.
    view.session->set(SessionState::localUser());
    // The loop ended online with the lines hidden, so the reason has to be back on screen before
    // the language is changed.
    ASSERT_TRUE(waitUntil([&] { return view.item("share-offline")->isVisible(); }));
    ASSERT_TRUE(view.catalog->setLocaleCode(QStringLiteral("de")));
    // Takes the expected words from the catalog, so a reworded translation does not break the
    // test.
    const QString german =
        QString::fromStdString(std::string(lookupAppLocalizations(Locale("de"))->onlineSignInCloud()));
    // If the German text were the same as the English one, the wait below would succeed without
    // any change of language.
    ASSERT_NE(german, QStringLiteral("Sign in online to use cloud features."));
    ASSERT_TRUE(waitUntil([&] {
        return view.item("share-offline")->property("text").toString() == german &&
               view.item("comment-offline")->property("text").toString() == german;
    }));
    EXPECT_FALSE(view.item("comment-send")->isEnabled());
}

// Starts the sheet offline and keeps it open through the whole test. Reading works from the local
// database, while sending has to wait for the connection.
TEST(SharingViews, TheCommentsSheetOpensOfflineMarksTheThreadReadAndSendsOnceOnline) {
    SharingView view({390, 844}, TargetPlatform::android);
    const SessionState signedIn = SessionState::derive(
        AuthSessionUser{"u-1", "coach@club.example", Json::object()}, "https://backend.example", "key");
    view.session->set(signedIn);
    // Reported before the view is loaded, so the sheet is built offline and does not start with an
    // enabled send button.
    view.connectivity->changes.add({"none"});
    const QByteArray source = R"(
import QtQuick
import Corvane.Theme
import Corvane.Sharing
Rectangle {
    color: Theme.background
    ContentCommentsSheet { entityId: 't-press'; canComment: true; id: shown; Component.onCompleted: Qt.callLater(shown.open) }
})";
    view.lookIn = testing::ScreenHarness::Scope::window;
    ASSERT_NE(view.load("qrc:/sharing-comments-offline.qml", source), nullptr) << view.qml.error();
    ASSERT_TRUE(waitUntil([&] { return view.shown("comments-thread") != nullptr; }));
    const QString reason = QStringLiteral("Connect to the internet to use this.");
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* line = view.item("comment-offline");
        return line != nullptr && line->isVisible() && line->property("text").toString() == reason;
    }));
    EXPECT_FALSE(view.item("comment-send")->isEnabled());
    // Reading stays local: the thread is marked read on the device while offline.
    const auto reads = [&] {
        // Asks the database itself, since the mark has no item on screen to look for. The count
        // also tells one mark from several.
        return await(view.database->customSelect(
                         "SELECT COUNT(*) AS n FROM content_thread_reads WHERE entity_id = 't-press'"))
            .front()
            .integer("n");
    };
    // The mark is written some time after the thread shows, so the count is polled. It must reach
    // exactly one.
    ASSERT_TRUE(waitUntil([&] { return reads() == 1; }));
    EXPECT_EQ(view.item("comment-error")->property("text").toString(), "");

    // Back online the sheet lets the coach send, without being opened again.
    view.connectivity->changes.add({"wifi"});
    ASSERT_TRUE(waitUntil([&] { return !view.item("comment-offline")->isVisible(); }));
    EXPECT_TRUE(view.item("comment-send")->isEnabled());
}

// Goes through six pages in four windows, 24 views in all, and checks that the buttons lie inside
// the window. The two offline pages also check that their remote actions are disabled.
TEST(SharingViews, TheGatePagesAndTheOfflineSheetsFitEverySize) {
    const FormFactor sizes[] = {
        {"desktop", {1440, 900}, std::nullopt, true},
        {"tablet", {1024, 768}, TargetPlatform::android, true},
        {"phone", {390, 844}, TargetPlatform::android, false},
        {"phone-landscape", {844, 390}, TargetPlatform::android, false},
    };
    // A page to load and the item that tells it is ready. Where text is null, the item being shown
    // is enough.
    struct Page {
        const char* name;
        const char* view;
        const char* ready;
        bool offline;
        const char* text;  // the ready item's text, or its message
    };
    const Page pages[] = {
        {"unavailable-tactic", "ContentUnavailablePage { anchors.fill: parent; entityType: 'tactic' }",
         "content-unavailable-state", false, "This tactic was deleted or is no longer shared with you."},
        {"unavailable-match", "ContentUnavailablePage { anchors.fill: parent; entityType: 'match' }",
         "content-unavailable-state", false, nullptr},
        {"sport-offer-tactic",
         "SharedSportWorkspacePage { anchors.fill: parent; sportId: 'basketball'; entityType: 'tactic' }",
         "shared-sport-workspace-required", false, nullptr},
        {"sport-offer-match",
         "SharedSportWorkspacePage { anchors.fill: parent; sportId: 'rugby'; entityType: 'match' }",
         "shared-sport-workspace-required", false, nullptr},
        {"share-dialog-offline",
         "ShareContentDialog { entityId: 't-press'; id: shown; Component.onCompleted: Qt.callLater(shown.open) }",
         "share-offline", true, "Connect to the internet to use this."},
        {"comments-sheet-offline",
         "ContentCommentsSheet { entityId: 't-press'; canComment: true; id: shown; "
         "Component.onCompleted: Qt.callLater(shown.open) }",
         "comment-offline", true, "Connect to the internet to use this."},
    };
    const SessionState signedIn = SessionState::derive(
        AuthSessionUser{"u-1", "coach@club.example", Json::object()}, "https://backend.example", "key");
    // A run takes its theme from the test settings, unlike the tests that loop over both themes.
    const bool dark = testing::shotsDark();
    for (const FormFactor& f : sizes) {
        for (const Page& page : pages) {
            const std::string shot = std::string(page.name) + "-" + f.name + (dark ? "-dark" : "-light");
            SCOPED_TRACE(shot);
            SharingView view(f.size, f.platform, dark);
            // Set before loading, so the page is built for a user who is signed in but has no
            // connection.
            if (page.offline) {
                view.session->set(signedIn);
                view.connectivity->changes.add({"none"});
            }
            const QByteArray source =
                QByteArray("import QtQuick\nimport Corvane.Theme\nimport Corvane.Sharing\n"
                           "Rectangle { color: Theme.background\n") +
                page.view + " }";
            ASSERT_NE(view.load("qrc:/sharing-gate-pages.qml", source), nullptr) << view.qml.error();
            QQuickItem* ready = nullptr;
            // The ready item is a line with a text in the offline pages and a state with a message
            // in the others, so either property may match. Reading a property that an item lacks
            // gives an empty string and not an error.
            ASSERT_TRUE(waitUntil([&] {
                ready = view.shown(QString::fromLatin1(page.ready));
                return ready != nullptr &&
                       (page.text == nullptr || ready->property("text").toString() == page.text ||
                        ready->property("message").toString() == page.text);
            }));
            // What the coach acts on lies inside the window.
            const QRectF window(QPointF(0, 0), QSizeF(f.size));
            // The names cover all the pages together. A page shows some of them, and those it does
            // not show are passed over.
            for (const char* action : {"empty-state-action", "empty-state-bar-action", "share-submit", "comment-send",
                                       "content-unavailable-back", "shared-sport-workspace-back"}) {
                if (QQuickItem* item = view.shown(QString::fromLatin1(action))) {
                    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                    EXPECT_TRUE(window.contains(box)) << action;
                    // The empty state's own action is left out of this check and is tested for its
                    // place alone.
                    if (page.offline && std::string_view(action) != "empty-state-action") {
                        EXPECT_FALSE(item->isEnabled()) << action;
                    }
                }
            }
            view.shoot(shot);
        }
    }
}

// Shared content wears the theme's accent teal in both themes, the elevated compact badge a soft
// black shadow, and the chosen scope the secondary fill with its own ink.
TEST(SharingViews, SharedMarksWearTheAccentAndTheChosenScopeTheSecondaryFill) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        SharingView view({420, 240}, std::nullopt, dark);
        // Puts the badge in both forms, the avatar and the scope toggle into one window, so one
        // load per theme is enough. The object names tell the two badges apart.
        const QByteArray source =
            "import QtQuick\nimport Corvane.Theme\nimport Corvane.Sharing\n"
            "Rectangle { color: Theme.background\n"
            "  Row { x: 16; y: 16; spacing: 16\n"
            "    SharedBadge { objectName: 'compact'; compact: true; elevated: true }\n"
            "    SharedBadge { objectName: 'full'; elevated: true }\n"
            "    SharedAvatar { displayName: 'Ana Lopez' } }\n"
            "  LibraryScopeToggle { x: 16; y: 80; sharedScope: true } }";
        ASSERT_NE(view.load("qrc:/sharing-marks.qml", source), nullptr) << view.qml.error();
        // Fetched from this view's engine, so the colours compared below are those of the theme
        // the items were drawn with.
        ThemeObject* theme = ThemeObject::of(&view.qml.engine());
        const QColor teal = QColor::fromRgba(0xFF08C7C5);
        EXPECT_EQ(theme->accent(), teal);
        QQuickItem* compact = view.shown("compact");
        ASSERT_NE(compact, nullptr);
        EXPECT_EQ(testing::findItem(compact, "shared-badge-disc")->property("color").value<QColor>(), teal);
        EXPECT_EQ(testing::findItem(view.shown("full"), "app-badge")->property("color").value<QColor>(), teal);
        EXPECT_EQ(view.shown("shared-avatar")->property("color").value<QColor>(), teal);
        // The shadow is the kit's soft shadow (blur 6, black at 28 %), one pixel down.
        QQuickItem* shadow = testing::findItem(compact, "shared-badge-shadow", true);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->property("blur").toReal(), 6);
        EXPECT_EQ(shadow->property("offsetY").toReal(), 1);
        EXPECT_EQ(shadow->property("color").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.28));
        // The toggle is created with the shared scope chosen. That option must therefore have the
        // fill, and the workspace option must be transparent with the normal ink.
        const struct {
            const char* option;
            QColor fill;
            QColor ink;
        } options[] = {
            {"library-scope-shared", theme->secondary(), theme->onSecondary()},
            {"library-scope-workspace", QColor(Qt::transparent), theme->onSurface()},
        };
        for (const auto& o : options) {
            SCOPED_TRACE(o.option);
            QQuickItem* option = view.shown(QString::fromLatin1(o.option));
            ASSERT_NE(option, nullptr);
            // Compares 8 bits per channel. Comparing the QColor values themselves would also look
            // at how the colour is stored and at its 16-bit channels.
            EXPECT_EQ(option->property("color").value<QColor>().rgba(), o.fill.rgba());
            // The label is found by the option's name with '-label' added, so renaming an option
            // in the QML breaks this line too.
            QQuickItem* label = view.shown(QString::fromLatin1(o.option) + "-label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->property("color").value<QColor>(), o.ink);
        }
        view.shoot(std::string("shared-marks-") + (dark ? "dark" : "light"));
    }
}

// Uses one host for three requests in a row. Each must bring up a popup that carries the values of
// that request, not those of the one before.
TEST(SharingViews, TheHostOpensWhatItsTargetAsksForEachTimeAnew) {
    SharingView view({1280, 800}, std::nullopt);
    // The asker is a plain object with the two signals the host listens for. The alias makes it
    // reachable from the root, so the test can send the signals from C++.
    const QByteArray source = R"(
        import QtQuick
        import Corvane.Sharing
        Item {
            property alias asker: asker
            QtObject {
                id: asker
                signal shareDialogRequested(string entityId, var otherIds)
                signal commentsSheetRequested(string entityId, bool canComment)
            }
            ContentSharingHost { target: asker; entityType: "match" }
        }
    )";
    ASSERT_NE(view.load("qrc:/sharing-host-target.qml", source), nullptr) << view.qml.error();
    QObject* asker = view.root->property("asker").value<QObject*>();
    ASSERT_NE(asker, nullptr);

    // Sends the QML signal by its name. The argument types have to match its declaration, a string
    // and a bool. No comments are stored for m1, so the thread opens empty.
    QMetaObject::invokeMethod(asker, "commentsSheetRequested", Q_ARG(QString, "m1"), Q_ARG(bool, false));
    ASSERT_TRUE(waitUntil([&] { return view.shown("comments-thread") != nullptr; }));
    // The sheet and the dialog are popups, no items: found among the objects below the host.
    QObject* sheet = view.root->findChild<QObject*>("comments-sheet");
    ASSERT_NE(sheet, nullptr);
    // The signal carries no type: "match" comes from the host's own property and is passed on to
    // the sheet.
    EXPECT_EQ(sheet->property("entityType").toString(), "match");
    EXPECT_EQ(sheet->property("entityId").toString(), "m1");
    // Without the comment right the thread shows and the composer does not.
    EXPECT_FALSE(view.shown("comment-body"));

    // The next ask replaces the sheet with one for the new item and right.
    QMetaObject::invokeMethod(asker, "commentsSheetRequested", Q_ARG(QString, "m2"), Q_ARG(bool, true));
    ASSERT_TRUE(waitUntil([&] { return view.shown("comment-body") != nullptr; }));

    // A parameter declared as var in QML is a QVariant in C++, so the list of ids is wrapped in
    // one to match the signal.
    QMetaObject::invokeMethod(asker, "shareDialogRequested", Q_ARG(QString, "m1"),
                              Q_ARG(QVariant, QVariant(QStringList{"m2", "m1"})));
    ASSERT_TRUE(waitUntil([&] { return view.shown("share-nickname") != nullptr; }));
    QObject* dialog = view.root->findChild<QObject*>("share-dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("entityType").toString(), "match");
    QObject* model = dialog->property("model").value<QObject*>();
    ASSERT_NE(model, nullptr);
    // "m1" again among the others is dropped: two items, so a bulk share.
    EXPECT_TRUE(model->property("bulk").toBool());
}

}  // namespace
}  // namespace corvane::sharing

namespace corvane {
namespace {

/// Records the refresh steps; a step may fail.
class RecordingRefresh : public PushRefreshSources {
public:
    // The three pulls all go through step(), so the vector holds them in the order in which the
    // refresh started them.
    QFuture<void> pullMine() override { return step("mine"); }
    QFuture<void> pullInbox() override { return step("inbox"); }
    // Writes the type and the id into the name, so that 'thread match m1' also shows that both
    // were passed on correctly.
    QFuture<void> pullThread(std::string entityId, ContentEntityType type) override {
        return step("thread " + std::string(type == ContentEntityType::match ? "match " : "tactic ") +
                    entityId);
    }
    // The name is noted before the outcome is chosen, so a step that fails is still in the record.
    // Failure comes as an exception in the returned future and is not thrown at the caller.
    QFuture<void> step(const std::string& name) {
        steps.push_back(name);
        return name == failing
                   ? QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("offline")))
                   : QtFuture::makeReadyFuture();
    }
    std::vector<std::string> steps;
    // The name of the step that is to fail, compared with the full recorded name. For a thread
    // that would include the type and the id.
    std::string failing;
};

// The shares and the inbox are pulled for both kinds of message, in that order. The thread follows
// only for a comment, and it is that of the message's own item.
TEST(PushRefresh, AMessageRefreshesTheSharesTheInboxAndACommentsThread) {
    auto sources = std::make_shared<RecordingRefresh>();
    testing::await(refreshFromPush(sources, {"m1", ContentEntityType::match, "comment"}));
    EXPECT_EQ(sources->steps, (std::vector<std::string>{"mine", "inbox", "thread match m1"}));

    // The same recorder serves all three messages, so its record is emptied before each further
    // one.
    sources->steps.clear();
    testing::await(refreshFromPush(sources, {"t1", ContentEntityType::tactic, "share"}));
    EXPECT_EQ(sources->steps, (std::vector<std::string>{"mine", "inbox"}));

    // A failed step ends the refresh quietly.
    sources->steps.clear();
    // Fails the first step of a comment message. Without the failure the inbox and the thread
    // would follow, so a record of 'mine' alone shows that the refresh stopped there.
    sources->failing = "mine";
    testing::await(refreshFromPush(sources, {"t1", ContentEntityType::tactic, "comment"}));
    EXPECT_EQ(sources->steps, std::vector<std::string>{"mine"});
}

}  // namespace
}  // namespace corvane
