/*
 * Drives the nickname tile through its dialogs as a user would, once against a backend that
 * refuses the name and once without a connection. The LoadedTile constructor builds the stack in
 * order: provider overrides, a restored session, then the QML page. A test checks the root first,
 * then finds items by name and clicks them. Dialogs and replies arrive through the event loop, so
 * the tests poll for them with waitUntil.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include "app/bootstrap.h"
#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "features/authentication/data/connectivity.h"
#include "features/profiles/presentation/nickname_models.h"
#include "features/profiles/presentation/profile_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/ui_kit.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/auth_doubles.h"
#include "tests/support/screen_harness.h"
#include "tests/support/scripted_http_server.h"

namespace corvane {
namespace {

using testing::waitUntil;

/// The tile in a page with a snackbar host, over a signed-in client of a scripted backend.
struct LoadedTile : testing::ScreenHarness {
    explicit LoadedTile(std::string connection = "wifi")
        : ScreenHarness({nullptr, {480, 640}, std::nullopt}) {
        BootstrapOutcome outcome{AppConfig::fromValues(server.url(), "key"), SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        // The init capture copies the shared pointer, so the provider shares this database and
        // holds no reference to the fixture.
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        overrides.push_back(connectivityServiceProvider.overrideWithValue(
            std::shared_ptr<ConnectivityService>(std::make_shared<testing::FixedConnectivity>(connection))));
        container = testing::containerOnEventLoop(std::move(overrides));
        (*container->read(supabaseClientProvider))
            ->restoreSession(BackendSession{"access", "refresh", "u-1", std::nullopt,
                                            Timestamp{std::chrono::seconds(4'000'000'000)}});
        (void)container->read(isOnlineProvider);
        // Runs the work already posted by the session restore and the first read of
        // isOnlineProvider before the page is built on top of them.
        testing::drainEvents();
        styleApp(*catalog);
        widgets::registerUiKitQmlTypes();
        installProfileScreens(qml.engine(), *container, *catalog, catalog.get());
        show(QUrl("qrc:/nickname-tile-test.qml"), R"(
import QtQuick
import Corvane.UiKit
import Corvane.Profiles
Item {
    NicknameSettingsTile {
        onSnackbarRequested: (message) => host.show(message)
    }
    KitSnackbarHost { id: host }
}
)");
    }
    // The destructor body runs before the members are destroyed, so the screen closes while the
    // container and the catalog it uses still exist.
    ~LoadedTile() { close(); }
    QQuickItem* item(const char* name) { return shownAnywhere(QString::fromLatin1(name)); }
    void click(const char* name) { ScreenHarness::click(item(name), name); }
    QString text(const char* name) { return textOf(QString::fromLatin1(name)); }

    // Members are destroyed in reverse order: the container goes before the database, the database
    // before its file, and the server last.
    testing::ScriptedHttpServer server;
    ::corvane::testing::TempDatabase file;
    std::shared_ptr<AppDatabase> database = file.open();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppCatalog> catalog = testing::englishCatalog();
};

TEST(NicknameTileScreenTest, ATakenNicknameEndsInASnackbarAfterBothDialogs) {
    LoadedTile tile;
    ASSERT_NE(tile.root, nullptr) << tile.qml.error();
    EXPECT_EQ(tile.text("nickname-settings-subtitle"), "Not set — others will use this to find you");
    tile.click("nickname-settings");
    ASSERT_TRUE(waitUntil([&] { return tile.item("set-nickname-field") != nullptr; }));
    // Continue on an empty field shows an error and leaves the dialog open; typing then clears
    // that error.
    tile.click("set-nickname-continue");
    EXPECT_EQ(tile.item("set-nickname-field")->property("errorText").toString(), "Choose a nickname.");
    tile.item("set-nickname-field")->forceActiveFocus();
    tile.typeText("Coach_1");
    EXPECT_EQ(tile.item("set-nickname-field")->property("errorText").toString(), "");
    tile.click("set-nickname-continue");
    ASSERT_TRUE(waitUntil([&] { return tile.item("nickname-lock-confirm") != nullptr; }));
    // The reply is scripted before the click that sends the request. 23505 is the PostgreSQL code
    // for a unique violation.
    tile.server.script("/rest/v1/rpc/set_my_nickname", {409, R"({"code":"23505","message":"duplicate key"})"});
    tile.click("nickname-lock-confirm");
    ASSERT_TRUE(waitUntil([&] { return tile.text("kit-snackbar-message") == "That nickname is taken."; }));
    // The typed "Coach_1" goes out in lower case as "coach_1".
    EXPECT_EQ(tile.server.requests().back().body, R"({"p_nickname":"coach_1"})");
    EXPECT_TRUE(tile.item("nickname-settings")->isEnabled());  // another try stays possible
}

TEST(NicknameTileScreenTest, OfflineTheTileExplainsAndCannotBeTapped) {
    LoadedTile tile("none");
    ASSERT_NE(tile.root, nullptr) << tile.qml.error();
    ASSERT_TRUE(waitUntil([&] { return tile.text("nickname-settings-subtitle") == "Connect to the internet to use this."; }));
    EXPECT_FALSE(tile.item("nickname-settings")->isEnabled());
}

}  // namespace
}  // namespace corvane
