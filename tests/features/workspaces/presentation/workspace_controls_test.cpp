/*
 * Checks the workspace controls at two levels: the static text, size and permission rules of
 * WorkspaceControls directly, and the QML screens built on them in a real window. The screen tests
 * go through LoadedControls, which seeds a temporary database, signs in user u-1 against a
 * scripted HTTP server, and then loads a small QML page. Input travels from a simulated click
 * through the screen to the server or the database, and the tests read the result back from the
 * shown items, the recorded requests or the stored rows. Much of this happens on the event loop,
 * so a test waits for a condition before it asserts on what follows from it, and scripts a server
 * reply before the click that needs it.
 */
#include "features/workspaces/presentation/workspace_controls.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include "app/bootstrap.h"
#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "features/authentication/data/connectivity.h"
#include "features/workspaces/presentation/workspace_screens.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/ui_kit.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/auth_doubles.h"
#include "tests/support/item_search.h"
#include "tests/support/screen_harness.h"
#include "tests/support/scripted_http_server.h"

namespace corvane {
namespace controls_test {

using testing::await;
using testing::waitUntil;

// One fixed time for the seeded rows, so no result depends on the clock. Ana's membership is
// created one second later than the others and does not tie with the coach's.
const Timestamp kAt = time::fromDatabaseSeconds(1'740'000'000);

using testing::FixedConnectivity;

// Every item below `item` keyed `name`, shown or hidden: a hidden twin would answer a lookup by key.
int keyed(QQuickItem* item, const QString& name) {
    // The item itself counts as well, so a subtree whose root carries the name gives 1 before its
    // children are added. A null item gives 0, which a test sees as a failed count rather than a
    // crash.
    int count = item != nullptr && item->objectName() == name ? 1 : 0;
    // The walk follows childItems(), the visual tree, which can differ from the QObject parent
    // tree.
    for (QQuickItem* child : item != nullptr ? item->childItems() : QList<QQuickItem*>{}) {
        count += keyed(child, name);
    }
    return count;
}

// Builds a workspace with just the fields the label and tile rules are given here; the rest keep
// their defaults.
Workspace workspace(const std::string& id, const std::string& name, const std::string& createdBy,
                    const std::string& sport = "football") {
    Workspace w;
    w.id = id;
    w.name = name;
    w.createdBy = createdBy;
    w.sportId = sport;
    return w;
}

// Resolves the access of a member with one active membership. The creator is u-1 in every call, so
// passing "u-1" as the id gives the personal workspace, where workspace id and user id are equal,
// while "w-1" gives a club that the same user created.
WorkspaceAccess accessOf(const std::string& id, WorkspaceRole role, bool revoked = false) {
    Workspace w = workspace(id, "Club", "u-1");
    w.isRevokedLocally = revoked;
    return WorkspaceAccess::resolve({{w, role, "active"}}, id);
}

// The rules are static functions that need only the localizations, so these tests open no window
// or database. English is fixed because the expected texts are literals.
class WorkspaceControlRulesTest : public ::testing::Test {
protected:
    std::unique_ptr<AppLocalizations> l = lookupAppLocalizations(Locale("en"));
};

TEST_F(WorkspaceControlRulesTest, TilesFollowTheRoleTheConditionAndThePersonalWorkspace) {
    // One row holds an access, the connection state and the three tiles expected from them. A Tile
    // reads as shown, enabled, text: the owner's leave tile starts with false, and the tiles page
    // indeed has no leave item for an owner.
    struct Case {
        const char* label;
        WorkspaceAccess access;
        bool online;
        WorkspaceControls::Tile rename, remove, leave;
    };
    const std::string personal = "Your personal workspace cannot be deleted.";
    // The rows also fix which reason wins. An owner who is offline reads the connection text
    // instead of the action's own, and a revoked viewer reads that the workspace is not available
    // instead of that only the owner may act. Hidden tiles are compared too, text and enabled flag
    // included, so changing the text of a tile nobody sees still breaks a row.
    const std::vector<Case> cases{
        {"personal owner",
         accessOf("u-1", WorkspaceRole::owner),
         true,
         {true, true, "Rename this workspace"},
         {true, false, personal},
         {false, true, "Leave Collaboration"}},
        {"club owner offline",
         accessOf("w-1", WorkspaceRole::owner),
         false,
         {true, false, "Connect to the internet to use this."},
         {true, false, "Connect to the internet to use this."},
         {false, false, "Connect to the internet to use this."}},
        {"editor",
         accessOf("w-1", WorkspaceRole::editor),
         true,
         {false, false, "Only the owner can rename this workspace."},
         {false, false, "Only the owner can delete this workspace."},
         {true, true, "Leave Collaboration"}},
        {"revoked viewer",
         accessOf("w-1", WorkspaceRole::viewer, true),
         true,
         {false, false, "This workspace is not available."},
         {false, false, "This workspace is not available."},
         {true, false, "Leave Collaboration"}},
        {"no workspace",
         WorkspaceAccess(),
         true,
         {false, false, "No workspace to rename."},
         {false, false, "No workspace to delete."},
         {false, true, "Leave Collaboration"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(WorkspaceControls::renameTile(*l, c.access, c.online), c.rename);
        // The user id is passed because deletion depends on it: "u-1" owning workspace "u-1" is
        // refused as personal, whoever created it being no help, since "w-1" has the same creator.
        EXPECT_EQ(WorkspaceControls::deleteTile(*l, c.access, c.online, std::string("u-1")), c.remove);
        EXPECT_EQ(WorkspaceControls::leaveTile(*l, c.access, c.online, false), c.leave);
    }
    // The last argument alone turns the tile off: the same online editor with false is the enabled
    // case in the table. On the screen the tile is likewise disabled while its confirmation is
    // open.
    EXPECT_FALSE(
        WorkspaceControls::leaveTile(*l, accessOf("w-1", WorkspaceRole::editor), true, true).enabled);
}

TEST_F(WorkspaceControlRulesTest, LabelsSizesAndSubtitles) {
    // "Shared with you" is added when the creator, u-2, is not the current user, u-1. With no
    // current user there is nobody to compare with, and the part is left out.
    EXPECT_EQ(
        WorkspaceControls::identityLabel(*l, workspace("w", "Reserves", "u-2", "rugby"), std::string("u-1")),
        "Reserves, Rugby, Shared with you");
    EXPECT_EQ(WorkspaceControls::identityLabel(*l, workspace("w", "Reserves", "u-2", "rugby"), std::nullopt),
              "Reserves, Rugby");
    // A workspace without a name shows the fallback text, in the switcher and in its identity.
    for (const char* blank : {"", "   "}) {
        EXPECT_EQ(WorkspaceControls::displayName(*l, workspace("w", blank, "u-1", "rugby")), "Workspaces");
        EXPECT_EQ(WorkspaceControls::identityLabel(*l, workspace("w", blank, "u-1", "rugby"), std::nullopt),
                  "Workspaces, Rugby");
    }
    EXPECT_EQ(WorkspaceControls::displayName(*l, workspace("w", "Reserves", "u-1", "rugby")), "Reserves");
    // A switcher of 180 is too narrow for its menu, which is widened to 205, while 260 is kept as
    // it is. The wide switcher on the test page is 180 wide and has to report the same 205.
    EXPECT_EQ(WorkspaceControls::menuWidth(180), 205);
    EXPECT_EQ(WorkspaceControls::menuWidth(260), 260);
    // Columns and footer change at different widths, so neither can be derived from the other:
    // between 500 and 540 the footer leaves its compact form while the columns stay at 3, and the
    // step to 5 columns comes between 540 and 560.
    for (const auto& [width, columns, compact] : std::vector<std::tuple<double, int, bool>>{
             {400, 2, true}, {420, 3, true}, {500, 3, true}, {540, 3, false}, {560, 5, false}}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(WorkspaceControls::sheetColumns(width), columns);
        EXPECT_EQ(WorkspaceControls::sheetCompactFooter(width), compact);
    }
    EXPECT_EQ(
        WorkspaceControls::memberSubtitle(*l, {std::nullopt, std::string("ana"), WorkspaceRole::editor, "u"}),
        "Editor · @ana");
    // An empty nickname counts as none; otherwise the subtitle would end in a bare "@".
    EXPECT_EQ(
        WorkspaceControls::memberSubtitle(*l, {std::nullopt, std::string(""), WorkspaceRole::editor, "u"}),
        "Editor");
    // An access without a workspace still gives a full subtitle, falling back to the viewer role
    // and football.
    EXPECT_EQ(WorkspaceControls::workspaceSubtitle(*l, WorkspaceAccess()), "Viewer · Football");
    // The limit is 20 characters, but a current name that is already longer raises it to its own
    // length: 24 letters give 24, "Club" gives 20. The rename field can then hold the old name
    // uncut, and the hint tells the user about the length.
    EXPECT_EQ(WorkspaceControls::renameMaxLength(std::string(24, 'a')), 24);
    EXPECT_TRUE(WorkspaceControls::renameShowsLengthHint(std::string(24, 'a')));
    EXPECT_EQ(WorkspaceControls::renameMaxLength("Club"), 20);
}

/// The controls in a window over a signed-in client of a scripted backend and a real database
/// holding the user's workspaces.
struct LoadedControls : testing::ScreenHarness {
    // The members below are initialized before this body runs, so server, database and catalog are
    // ready here. The role applies to the two club workspaces, the connection is what the
    // connectivity double reports, and the size picks the wide or the phone layout.
    LoadedControls(const char* source, std::string connection = "wifi", std::string role = "owner",
                   QSize size = {900, 700})
        : ScreenHarness({nullptr, size, std::nullopt}, testing::shotsDark()) {
        // Seeded before the container and the page exist, so the first read already finds the
        // active workspace.
        seed(role);
        // The backend address is the scripted server's, so requests made by the client end up
        // where a test can script and inspect them.
        BootstrapOutcome outcome{AppConfig::fromValues(server.url(), "key"), SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        // The app gets the very database object the tests hold. A row changed by a test is
        // therefore seen by the screens, and a change made by a screen can be read back.
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        overrides.push_back(connectivityServiceProvider.overrideWithValue(
            std::shared_ptr<ConnectivityService>(std::make_shared<FixedConnectivity>(connection))));
        container = testing::containerOnEventLoop(std::move(overrides));
        (*container->read(supabaseClientProvider))
            ->restoreSession(BackendSession{"access", "refresh", "u-1", std::string("coach@club.test"),
                                            Timestamp{std::chrono::seconds(4'000'000'000)}});
        (void)container->read(isOnlineProvider);
        testing::drainEvents();
        styleApp(*catalog);
        // The types and the workspace screens have to be in the engine before show(), because the
        // page's imports are resolved while it loads.
        widgets::registerUiKitQmlTypes();
        installWorkspaceScreens(engine(), *container, *catalog, catalog.get());
        show(QUrl("qrc:/workspace-controls-test.qml"), source);
        (void)QTest::qWaitForWindowExposed(&window());
        testing::drainEvents();
    }
    // A derived class's members are destroyed before its base. Closing here ends the page while
    // the container and the catalog that its screens use still exist.
    ~LoadedControls() { close(); }

    // Gives u-1 three workspaces: a personal one whose id equals the user id, a club of their own,
    // and an academy created by u-2 that counts as shared. Everything is written in one
    // transaction, so no reader meets a workspace without its members.
    void seed(const std::string& role) {
        await(database->transaction([role](db::DatabaseSession& s) {
            for (const auto& [id, name, by] : std::vector<std::tuple<std::string, std::string, std::string>>{
                     {"u-1", "Coach's workspace", "u-1"},
                     {"w-club", "club U19", "u-1"},
                     {"w-acad", "Academy", "u-2"}}) {
                s.insert(db::WorkspacesCompanion{.id = id,
                                                 .name = name,
                                                 .createdBy = by,
                                                 .sportId = id == "w-acad" ? "rugby" : "football",
                                                 .createdAt = kAt,
                                                 .updatedAt = kAt});
                // The personal workspace is always owned; the requested role goes to the club and
                // the academy alike. That is why switching to the academy with the default role
                // stores "owner".
                s.insert(db::WorkspaceMembersCompanion{.id = id + ":u-1",
                                                       .workspaceId = id,
                                                       .userId = "u-1",
                                                       .role = id == "u-1" ? std::string("owner") : role,
                                                       .status = "active",
                                                       .createdAt = kAt,
                                                       .updatedAt = kAt});
            }
            s.insert(db::WorkspaceMembersCompanion{.id = "w-club:u-2",
                                                   .workspaceId = "w-club",
                                                   .userId = "u-2",
                                                   .role = "viewer",
                                                   .status = "active",
                                                   .createdAt = kAt + std::chrono::seconds(1),
                                                   .updatedAt = kAt});
            s.insert(db::ProfilesCompanion{.id = "u-2",
                                           .displayName = std::string("Ana"),
                                           .nickname = std::string("ana"),
                                           .createdAt = kAt,
                                           .updatedAt = kAt});
            // The active id and its role are two settings that belong together, so the role
            // written here is the one the club membership was given.
            AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceId, "w-club");
            AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceRole, role);
        }));
    }

    // Null when the item is absent or not shown, so a comparison with nullptr covers both. Popups
    // and sheets are found as well as items on the page.
    QQuickItem* item(const char* name) { return shownAnywhere(QString::fromLatin1(name)); }
    // The place is a default argument because those are evaluated for each call; taken inside the
    // body, it would be the same for every test.
    void click(const char* name, testing::WaitPlace where = testing::WaitPlace::here()) {
        ScreenHarness::click(item(name), name, where);
    }
    void clickDisabled(const char* name, testing::WaitPlace where = testing::WaitPlace::here()) {
        ScreenHarness::clickDisabled(item(name), name, where);
    }
    QString text(const char* name) { return textOf(QString::fromLatin1(name)); }
    // Reads the stored setting instead of the screen, so a match proves that the switch was saved.
    std::optional<std::string> activeId() {
        return await(database->setting(setting_keys::kActiveWorkspaceId));
    }

    // The order of these members matters. The database is opened from the temporary file and must
    // come after it, and destruction runs in reverse: the container goes before the database, and
    // the database before its file.
    testing::ScriptedHttpServer server;
    ::corvane::testing::TempDatabase file;
    std::shared_ptr<AppDatabase> database = file.open();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppCatalog> catalog = testing::englishCatalog();
};

// Both switchers use the same names for their inner parts, so a check on one form has to search
// below "wide" or "narrow" instead of the whole page.
constexpr const char* kSwitcherPage = R"(
import QtQuick
import Corvane.Workspaces
Item {
    WorkspaceSwitcher { objectName: "wide"; x: 20; y: 500; width: 180; rail: true }
    WorkspaceSwitcher { objectName: "narrow"; x: 300; y: 500; width: 72; rail: true; compact: true }
}
)";

TEST(WorkspaceSwitcherScreenTest, ShowsTheActiveWorkspaceAndSwitchesFromItsMenu) {
    LoadedControls page(kSwitcherPage);
    ASSERT_NE(page.root, nullptr) << page.qml.error();
    // The name comes from the database and can arrive after the page is shown, so the other checks
    // wait for it.
    ASSERT_TRUE(waitUntil([&] { return page.text("workspace-switcher-name") == "club U19"; }));
    EXPECT_NE(page.item("workspace-switcher-label"), nullptr);
    // u-1 created the active club, so nothing marks it as shared. The mark appears at the end of
    // the test, once the academy of u-2 is active.
    EXPECT_EQ(page.item("workspace-switcher-shared"), nullptr);
    QQuickItem* narrow = testing::findItem(page.root, "narrow");
    EXPECT_EQ(testing::findItem(narrow, "workspace-switcher-label", true), nullptr);
    EXPECT_EQ(testing::findItem(narrow, "workspace-switcher-name", true), nullptr);
    // Both forms key their one create button alike: the wide filled button, the compact plus icon.
    for (const char* form : {"wide", "narrow"}) {
        QQuickItem* switcher = testing::findItem(page.root, form);
        EXPECT_EQ(keyed(switcher, "create-workspace"), 1) << form;
        EXPECT_NE(testing::findItem(switcher, "create-workspace", true), nullptr) << form;
    }
    // The narrow rail is 72 wide, and its create button has to fit inside that.
    EXPECT_LT(testing::findItem(narrow, "create-workspace")->width(), 72.0);

    page.click("workspace-switcher");
    ASSERT_TRUE(waitUntil([&] {
        return page.item("workspace-switcher-menu") != nullptr ||
               page.item("workspace-menu-item-w-acad") != nullptr;
    }));
    // Upper-case names first: "Academy", "Coach's workspace", then "club U19".
    QQuickItem* academy = page.item("workspace-menu-item-w-acad");
    ASSERT_NE(academy, nullptr);
    // The rows are compared by position. Ignoring case would put "club U19" before "Coach's
    // workspace", as "l" comes before "o"; by character code the capital "C" wins. The seed
    // inserts the academy last, so insertion order would fail here too.
    EXPECT_LT(academy->y(), page.item("workspace-menu-item-u-1")->y());
    EXPECT_LT(page.item("workspace-menu-item-u-1")->y(), page.item("workspace-menu-item-w-club")->y());
    EXPECT_EQ(testing::findItem(page.root, "wide")->property("menuWidth").toReal(), 205.0);
    page.click("workspace-menu-item-w-acad");
    ASSERT_TRUE(waitUntil([&] { return page.activeId() == "w-acad"; }));
    EXPECT_EQ(await(page.database->setting(setting_keys::kActiveWorkspaceRole)), "owner");
    ASSERT_TRUE(waitUntil([&] { return page.item("workspace-switcher-shared") != nullptr; }));
}

TEST(WorkspaceSwitcherScreenTest, AWorkspaceWithoutANameShowsTheFallback) {
    LoadedControls page(kSwitcherPage);
    ASSERT_NE(page.root, nullptr) << page.qml.error();
    ASSERT_TRUE(waitUntil([&] { return page.text("workspace-switcher-name") == "club U19"; }));
    // The row is changed directly, with no call to the screen: the switcher has to notice the
    // change in the database by itself.
    await(page.database->update(db::WorkspacesCompanion{.name = std::string()},
                                db::WorkspacesTable::id.equals("w-club")));
    EXPECT_TRUE(waitUntil([&] { return page.text("workspace-switcher-name") == "Workspaces"; }))
        << page.text("workspace-switcher-name").toStdString();
}

// With the connection "none" the button stays in view but takes no click, and no sheet may open.
TEST(WorkspaceSwitcherScreenTest, OfflineTheCreateButtonIsDisabled) {
    LoadedControls page(kSwitcherPage, "none");
    ASSERT_NE(page.root, nullptr) << page.qml.error();
    ASSERT_TRUE(waitUntil([&] { return page.item("create-workspace") != nullptr; }));
    page.clickDisabled("create-workspace");
    EXPECT_EQ(page.item("create-workspace-sheet"), nullptr);
}

TEST(CreateWorkspaceSheetTest, CreatesTheTrimmedNameAndClosesWithTheNewWorkspaceActive) {
    LoadedControls page(kSwitcherPage);
    ASSERT_NE(page.root, nullptr) << page.qml.error();
    ASSERT_TRUE(waitUntil([&] {
        return page.item("create-workspace") != nullptr && page.item("create-workspace")->isEnabled();
    }));
    page.click("create-workspace");
    ASSERT_TRUE(waitUntil([&] { return page.item("create-workspace-submit") != nullptr; }));
    // An empty name keeps the submit button disabled and the check mark away. The "  U" typed next
    // trims to one character, the shortest valid name, and turns both on.
    EXPECT_FALSE(page.item("create-workspace-submit")->isEnabled());
    EXPECT_EQ(page.item("create-workspace-name-valid"), nullptr);
    page.item("create-workspace-name")->forceActiveFocus();
    page.typeText("  U");
    EXPECT_TRUE(page.item("create-workspace-submit")->isEnabled());
    EXPECT_NE(page.item("create-workspace-name-valid"), nullptr);
    page.click("sport-card-rugby");
    // All replies are scripted before the click, since the requests start with it. The id "w-new"
    // returned by the creation call is the one the membership reply lists with u-1 as owner. The
    // path workspace_members is scripted twice because the flow asks for it again, and the second
    // reply is empty.
    page.server.script("/rest/v1/rpc/create_workspace", {200, R"("w-new")"});
    page.server.script(
        "/rest/v1/workspace_members",
        {200, R"([{"id":"m-new","workspace_id":"w-new","user_id":"u-1","role":"owner","status":"active",
                        "workspaces":{"id":"w-new","name":"U","created_by":"u-1","sport_id":"rugby"}}])"});
    page.server.script("/rest/v1/rpc/accept_pending_invites", {200, "0"});
    page.server.script("/rest/v1/workspace_members", {200, "[]"});
    page.click("create-workspace-submit");
    // Four requests and a pull one after another: a busy machine needs more than the usual wait.
    ASSERT_TRUE(waitUntil([&] { return page.activeId() == "w-new"; }));
    ASSERT_TRUE(waitUntil([&] { return page.item("create-workspace-sheet") == nullptr; }));
    // All recorded requests are searched, as others follow the creation call and it is not the
    // last. The exact body shows that the typed "  U" was sent as "U" with the chosen sport.
    bool sent = false;
    for (const auto& request : page.server.requests()) {
        sent = sent || request.body == R"({"p_name":"U","p_sport_id":"rugby"})";
    }
    EXPECT_TRUE(sent);
}

// The timer opens the sheet from the event loop, after the page itself has been created. The
// arguments preselect rugby and lock it. The page has no CreateWorkspaceSheetHost, which the test
// of asks from other modules relies on.
constexpr const char* kLockedSheet = R"(
import QtQuick
import Corvane.Workspaces
Item {
    CreateWorkspaceSheet { id: sheet }
    Timer { interval: 0; running: true; onTriggered: sheet.show("rugby", true) }
}
)";

TEST(CreateWorkspaceSheetTest, ALockedSportLeavesOnlyItsCardEnabled) {
    LoadedControls page(kLockedSheet);
    ASSERT_NE(page.root, nullptr) << page.qml.error();
    ASSERT_TRUE(waitUntil([&] { return page.item("sport-card-rugby") != nullptr; }));
    EXPECT_TRUE(page.item("sport-card-rugby")->isEnabled());
    for (const char* other :
         {"sport-card-football", "sport-card-futsal", "sport-card-handball", "sport-card-basketball"}) {
        EXPECT_FALSE(page.item(other)->isEnabled()) << other;
    }
}

// Both footers carry the lock beside the note and an outlined Cancel under or before the filled
// Create.
TEST(CreateWorkspaceSheetTest, BothFootersShowTheLockAndAnOutlinedCancel) {
    // A width of 900 gives the wide footer and 390 the compact one, and the cancel button has a
    // different name in each.
    const struct {
        QSize size;
        const char* footer;
        const char* cancel;
    } forms[] = {{{900, 700}, "create-workspace-footer", "create-workspace-cancel"},
                 {{390, 844}, "create-workspace-footer-compact", "create-workspace-cancel-stacked"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.footer);
        LoadedControls page(kLockedSheet, "wifi", "owner", f.size);
        ASSERT_NE(page.root, nullptr) << page.qml.error();
        ASSERT_TRUE(waitUntil([&] { return page.item(f.footer) != nullptr; }));
        EXPECT_EQ(page.item("create-workspace-note-icon")->property("name").toString(), "lock");
        EXPECT_EQ(page.item(f.cancel)->property("variant").toString(), "outlined");
        EXPECT_EQ(page.item("create-workspace-submit")->property("variant").toString(), "filled");
        // The sheet scrolls as a whole on a phone: the shot shows its end.
        for (QQuickItem* above = page.item(f.footer); above != nullptr; above = above->parentItem()) {
            // The climb from the footer stops at the nearest flickable. The class is tested by
            // name, which also accepts subclasses.
            if (above->inherits("QQuickFlickable")) {
                // The largest offset is the content height minus the visible height: 1000 of
                // content in a view of 844 scrolls to 156. Content shorter than the view would
                // give a negative offset, so 0 is the floor.
                above->setProperty("contentY",
                                   std::max(0.0, above->property("contentHeight").toReal() - above->height()));
                break;
            }
        }
        // The scroll position has just changed, so the page settles before the picture is taken.
        page.settle();
        page.shoot(std::string("create-workspace-") + (f.size.width() < 520 ? "phone" : "desktop") +
                   (page.dark() ? "-dark" : "-light"));
    }
}

constexpr const char* kSheetHost = R"(
import QtQuick
import Corvane.Workspaces
Item { CreateWorkspaceSheetHost {} }
)";

TEST(CreateWorkspaceSheetTest, AnotherModulesAskShowsTheHostsSheetAndAClosedSheetAnswersNo) {
    {
        // Without a host nobody can answer: no at once.
        LoadedControls page(kLockedSheet);
        ASSERT_NE(page.root, nullptr) << page.qml.error();
        QFuture<bool> asked =
            engineSingleton<WorkspaceScreens>(&page.qml.engine())->askCreateWorkspace("rugby", true);
        // Asserted without waiting: the answer must already be there when the call returns. The
        // block also ends this page before the next one is built.
        ASSERT_TRUE(asked.isFinished());
        EXPECT_FALSE(asked.result());
    }
    LoadedControls page(kSheetHost);
    ASSERT_NE(page.root, nullptr) << page.qml.error();
    WorkspaceScreens* screens = engineSingleton<WorkspaceScreens>(&page.qml.engine());
    QFuture<bool> first = screens->askCreateWorkspace("rugby", true);
    ASSERT_TRUE(waitUntil([&] { return page.item("sport-card-rugby") != nullptr; }));
    // With a host the question stays open while its sheet is shown.
    EXPECT_FALSE(first.isFinished());
    // The sport is locked to the item's.
    EXPECT_FALSE(page.item("sport-card-football")->isEnabled());
    // Pressed once the sheet has come in, not while it still moves.
    QObject* sheet = page.root->findChild<QObject*>("create-workspace-sheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
    // Closing without creating anything is an answer too, and the waiting caller receives false.
    QMetaObject::invokeMethod(sheet, "close");
    ASSERT_TRUE(waitUntil([&] { return first.isFinished(); }));
    EXPECT_FALSE(first.result());

    // A new ask answers an unanswered one no.
    QFuture<bool> second = screens->askCreateWorkspace("handball", true);
    ASSERT_TRUE(waitUntil([&] { return page.item("sport-card-handball") != nullptr; }));
    QFuture<bool> third = screens->askCreateWorkspace("futsal", true);
    // Checked without a wait: the new ask itself must settle the older future, or its caller would
    // wait for a sheet that now serves someone else.
    ASSERT_TRUE(second.isFinished());
    EXPECT_FALSE(second.result());
    EXPECT_FALSE(third.isFinished());
}

constexpr const char* kPeoplePage = R"(
import QtQuick
import Corvane.Workspaces
PeopleSettingsScreen { width: 900; height: 700 }
)";

TEST(PeopleSettingsScreenTest, TheOwnerManagesOtherMembersAndInvites) {
    LoadedControls page(kPeoplePage);
    ASSERT_NE(page.root, nullptr) << page.qml.error();
    ASSERT_TRUE(waitUntil([&] { return page.item("people-member-u-2") != nullptr; }));
    EXPECT_EQ(page.text("people-workspace-title"), "club U19");
    EXPECT_EQ(page.text("people-workspace-subtitle"), "Owner · Football");
    EXPECT_EQ(page.item("people-offline"), nullptr);
    QQuickItem* other = page.item("people-member-u-2");
    EXPECT_EQ(testing::findItem(other, "people-member-subtitle")->property("text").toString(),
              "Viewer · @ana");
    EXPECT_NE(testing::findItem(other, "people-member-menu-u-2", true), nullptr);
    // No menu on one's own row: an owner manages the other members here, not themselves.
    EXPECT_EQ(testing::findItem(page.item("people-member-u-1"), "people-member-menu-u-1", true), nullptr);
    EXPECT_EQ(
        testing::findItem(page.item("people-member-u-1"), "people-member-title")->property("text").toString(),
        "coach@club.test");
    EXPECT_NE(page.item("people-invite-card"), nullptr);
    // The club can be deleted because it is not the personal workspace, whose delete tile is
    // disabled even for its owner.
    EXPECT_TRUE(page.item("delete-workspace")->isEnabled());
    // The key names the card's own "Rename" button; the tiles below it build no rename tile.
    EXPECT_EQ(keyed(page.qml.windowContent(), "rename-workspace"), 1);
    EXPECT_EQ(page.text("rename-workspace"), "Rename");
    EXPECT_TRUE(page.item("rename-workspace")->isEnabled());

    // The server refuses the invitation, which lets one click check the message, the kept input
    // and the request that was sent.
    page.server.script("/rest/v1/rpc/invite_workspace_member",
                       {400, R"({"code":"P0001","message":"no user with this e-mail"})"});
    page.item("people-invite-email")->setProperty("text", " New@Club.TEST ");
    page.click("people-send-invite");
    ASSERT_TRUE(
        waitUntil([&] { return page.text("people-invite-error").contains("no user with this e-mail"); }));
    EXPECT_EQ(page.item("people-invite-email")->property("text").toString(), " New@Club.TEST ");
    EXPECT_EQ(page.server.requests().back().body,
              R"({"p_workspace_id":"w-club","p_email":"new@club.test","p_role":"editor"})");
}

// Here the stored membership has the viewer role. The invite card, the delete tile and the member
// menus are absent, while the rename button remains and is disabled.
TEST(PeopleSettingsScreenTest, AViewerSeesTheListWithoutTheOwnersControls) {
    LoadedControls page(kPeoplePage, "wifi", "viewer");
    ASSERT_NE(page.root, nullptr) << page.qml.error();
    ASSERT_TRUE(waitUntil([&] { return page.item("people-member-u-2") != nullptr; }));
    EXPECT_EQ(page.item("people-invite-card"), nullptr);
    EXPECT_EQ(page.item("delete-workspace"), nullptr);
    EXPECT_FALSE(page.item("rename-workspace")->isEnabled());
    EXPECT_EQ(page.item("rename-workspace")->property("ToolTip.text").toString(), "");
    EXPECT_EQ(page.item("people-member-menu-u-2"), nullptr);
}

// Being offline disables instead of hiding: the owner keeps the invite card with its field and
// button turned off, and a line gives the reason. The member menus are the exception and
// disappear.
TEST(PeopleSettingsScreenTest, OfflineTheOwnerSeesWhyAndNoMenus) {
    LoadedControls page(kPeoplePage, "none");
    ASSERT_NE(page.root, nullptr) << page.qml.error();
    ASSERT_TRUE(waitUntil([&] { return page.item("people-member-u-2") != nullptr; }));
    EXPECT_EQ(page.text("people-offline"), "Connect to the internet to use this.");
    EXPECT_NE(page.item("people-invite-card"), nullptr);
    EXPECT_FALSE(page.item("people-send-invite")->isEnabled());
    EXPECT_FALSE(page.item("people-invite-email")->isEnabled());
    EXPECT_EQ(page.item("people-member-menu-u-2"), nullptr);
}

// The tiles do not show messages themselves but emit snackbarRequested. The page passes it on to a
// snackbar host, where the test can read the text of a failed action.
constexpr const char* kTilesPage = R"(
import QtQuick
import Corvane.UiKit
import Corvane.Workspaces
Item {
    WorkspaceTiles { width: 400; onSnackbarRequested: (message) => host.show(message) }
    KitSnackbarHost { id: host }
}
)";

TEST(WorkspaceTilesTest, RenameValidatesInTheDialogAndLeaveAsksOnce) {
    LoadedControls owner(kTilesPage);
    ASSERT_NE(owner.root, nullptr) << owner.qml.error();
    ASSERT_TRUE(waitUntil([&] {
        return owner.item("rename-workspace") != nullptr && owner.item("rename-workspace")->isEnabled();
    }));
    // Owners can rename but get no leave tile; the editor in the second half sees the reverse.
    EXPECT_EQ(owner.item("leave-workspace"), nullptr);
    owner.click("rename-workspace");
    ASSERT_TRUE(waitUntil([&] { return owner.item("rename-workspace-field") != nullptr; }));
    owner.item("rename-workspace-field")->setProperty("text", "   ");
    // Setting the text from code does not count as an edit, so the signal that typing would send
    // is raised by hand. Later in this test the same call must clear the old error.
    QMetaObject::invokeMethod(owner.item("rename-workspace-field"), "textEdited");
    owner.click("rename-workspace-save");
    // Three spaces trim to length 0, below the minimum of 1. The dialog reports this itself, and
    // no server reply has been scripted yet.
    ASSERT_TRUE(waitUntil(
        [&] { return owner.item("rename-workspace-field")->property("errorText").toString() == "Name must be between 1 and 20 characters."; }));
    owner.item("rename-workspace-field")->setProperty("text", "  First team ");
    QMetaObject::invokeMethod(owner.item("rename-workspace-field"), "textEdited");
    EXPECT_EQ(owner.item("rename-workspace-field")->property("errorText").toString(), "");
    // The reply has no content, so the new name cannot come from it. The wait below looks for the
    // trimmed "First team" in the stored row.
    owner.server.script("/rest/v1/rpc/rename_workspace", {200, ""});
    owner.click("rename-workspace-save");
    ASSERT_TRUE(waitUntil([&] {
        return await(owner.database->run([](db::DatabaseSession& s) {
                   return s
                       .selectSingle(
                           db::Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals("w-club")))
                       .name;
               })) == "First team";
    }));

    // A second window with its own server and database, so the rename above does not reach it and
    // the club is still called "club U19".
    LoadedControls editor(kTilesPage, "wifi", "editor");
    ASSERT_TRUE(waitUntil([&] {
        return editor.item("leave-workspace") != nullptr && editor.item("leave-workspace")->isEnabled();
    }));
    EXPECT_EQ(editor.item("rename-workspace"), nullptr);
    editor.click("leave-workspace");
    ASSERT_TRUE(waitUntil([&] { return editor.item("workspace-confirm-yes") != nullptr; }));
    // The tile is off while the question is open, so leaving cannot be asked twice.
    EXPECT_FALSE(editor.item("leave-workspace")->isEnabled());
    EXPECT_TRUE(editor.text("workspace-confirm-body").startsWith("Leave \"club U19\"?"));
    editor.server.script("/rest/v1/rpc/leave_workspace", {400, R"({"code":"42501","message":"refused"})"});
    editor.click("workspace-confirm-yes");
    // Only the end is compared, as the server's message comes last in the text.
    ASSERT_TRUE(waitUntil([&] { return editor.text("kit-snackbar-message").endsWith("refused"); }));
    // A refused request must undo nothing but the wait: the tile can be used again and the club is
    // still the active workspace.
    EXPECT_TRUE(editor.item("leave-workspace")->isEnabled());
    EXPECT_EQ(editor.activeId(), "w-club");
}

}  // namespace controls_test
}  // namespace corvane
