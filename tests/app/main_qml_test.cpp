#include <gtest/gtest.h>

#include <QQmlContext>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <map>

#include "app/corvane_app.h"
#include "app/routing/app_router.h"
#include "core/layout/app_ui_adapter.h"
#include "core/orientation/phone_orientation_lock.h"
#include "shared/l10n/theme_mode_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "tests/app/shell_fixture.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::cloudUser;
using testing::waitUntil;

/// The root view over a fixture container, in an offscreen window of the given size. QML warnings
/// fail the test: every screen must load cleanly.
struct AppWindow : testing::ScreenHarness {
    explicit AppWindow(testing::ShellFixture& shell, QSize size = {1280, 800})
        : ScreenHarness({nullptr, size, std::nullopt}), app(*shell.container) {
        app.prepare(qml.engine());
        collectWarnings();
        root = qml.load(QUrl(CorvaneApp::kRootQml));
        EXPECT_NE(root, nullptr) << qml.error();
    }
    ~AppWindow() { close(); }
    /// Every item of that name in the visual tree (delegates are not QObject children of the root).
    static void collect(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found) {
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
        const auto found = all(name);
        return found.empty() ? nullptr : found.front();
    }
    /// The shown item of that name, among several.
    QQuickItem* visible(const char* name) const {
        for (QQuickItem* item : all(name)) {
            if (item->isVisible()) {
                return item;
            }
        }
        return nullptr;
    }

    CorvaneApp app;
};

struct Flags {
    Flags() { setTargetPlatformOverride(std::nullopt); }
    ~Flags() { setTargetPlatformOverride(std::nullopt); }
};

TEST(RootView, LaunchScreenShowsTheCatalogCopyUntilReady) {
    testing::ShellFixture shell(cloudUser("u1"), true);
    shell.connectivity->set(true);
    shell.workspaces->holdHydration = true;
    AppWindow w(shell);
    ASSERT_TRUE(waitUntil([&] { return w.visible("launch-title") != nullptr; }));
    ASSERT_TRUE(
        waitUntil([&] { return w.visible("launch-title")->property("text") == "Loading your workspace"; }));
    EXPECT_EQ(w.visible("launch-progress")->property("width").toDouble(), 200);
    shell.workspaces->pulled = {"u1"};
    shell.membershipStream->set(std::vector<std::string>{"u1"});
    shell.workspaces->finishHydration(0);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    EXPECT_TRUE(waitUntil([&] { return w.visible("matches-library-screen") != nullptr; }));
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

TEST(RootView, DesktopRailAtEveryWidth) {
    Flags flags;
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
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
    ASSERT_TRUE(waitUntil([&] { return (settingsButton = w.visible("nav-settings")) != nullptr; }));
    QMetaObject::invokeMethod(settingsButton->childItems().value(0), "clicked");
    EXPECT_TRUE(waitUntil([&] { return w.app.router()->location() == "/settings"; }));
    EXPECT_TRUE(waitUntil([&] { return !bar->isVisible(); }));

    w.window().resize(844, 390);
    auto* rail = w.find("side-navigation");
    EXPECT_TRUE(waitUntil([&] { return rail->isVisible() && rail->width() == 96; }));
    EXPECT_TRUE(w.app.theme()->phone());
    std::vector<QQuickItem*> settings;
    AppWindow::collect(rail, "nav-settings", settings);
    EXPECT_TRUE(settings.empty());
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

TEST(RootView, ThemeModeAppliesAtOnce) {
    testing::ShellFixture shell;
    AppWindow w(shell);
    const QColor light = w.root->property("color").value<QColor>();
    shell.container->read(themeModeControllerProvider)->setThemeMode(ThemeMode::dark);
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

TEST(SettingsScreen, DesktopSearchMovesTheSelectionAndKeepsItWhenNothingMatches) {
    testing::ShellFixture shell;
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    w.app.router()->go(QStringLiteral("/settings"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("settings-search") != nullptr; }));
    const auto detailTitle = [&] {
        return w.visible("settings-detail-title")->property("text").toString();
    };
    EXPECT_EQ(detailTitle(), "Appearance");
    EXPECT_NE(w.visible("settings-autosave-note"), nullptr);

    w.visible("settings-search")->setProperty("text", QStringLiteral("  LANG "));
    ASSERT_TRUE(waitUntil([&] { return detailTitle() == "Language"; }));
    EXPECT_NE(w.visible("language-option-pt_BR"), nullptr);
    w.visible("settings-search")->setProperty("text", QStringLiteral("zzz"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("settings-pane-language") == nullptr; }));
    EXPECT_EQ(detailTitle(), "Language");

    w.visible("settings-search")->setProperty("text", QString());
    ASSERT_TRUE(waitUntil([&] { return w.visible("settings-pane-diagnostics") != nullptr; }));
    w.app.router()->go(QStringLiteral("/settings?need=sports-key"));
    ASSERT_TRUE(waitUntil([&] { return detailTitle() == "Sports data"; }));
    EXPECT_NE(w.visible("sports-data-prompt"), nullptr);
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

/// The orientation lock a screen holds among its own children.
PhoneOrientationLock* screenLock(QQuickItem* screen) {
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
        ASSERT_TRUE(waitUntil([&] { return PhoneOrientationScope::instance().holderCount() == 0; }));
        ASSERT_FALSE(wishes.sent.empty());
        EXPECT_EQ(wishes.sent.front(), "portrait");
        EXPECT_EQ(wishes.sent.back(), "restored");
        EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
    }
    setTargetPlatformOverride(std::nullopt);
    OrientationWishes wishes;
    AppWindow w(shell);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    w.app.router()->go(QStringLiteral("/settings/diagnostics"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("sync-diagnostics-screen") != nullptr; }));
    w.app.router()->go(QStringLiteral("/settings"));
    ASSERT_TRUE(waitUntil([&] { return w.visible("settings-search") != nullptr; }));
    ASSERT_NE(screenLock(w.visible("settings-screen")), nullptr);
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
    const double ratio = 135.0 / 44.0;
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
        EXPECT_NEAR(art->height(), row.logoHeight, 1e-9);
        EXPECT_NEAR(art->width(), row.wordmark ? row.logoHeight * ratio : row.logoHeight, 1e-9);
        EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
    }
}

UiAdapterObject* adapterOf(AppWindow& w) {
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
    struct Row {
        const char* name;
        double left;
        double right;
        QVariantList cutouts;
        double safeLeft;
        double safeRight;
    };
    for (const Row& row : std::vector<Row>{
             {"mirrored, no cutout", 47, 47, {}, 47, 0},
             {"uneven", 47, 20, {}, 47, 20},
             {"cutout on the left", 47, 47, {QRectF(15, 150, 30, 90)}, 47, 0},
             {"cutout on the right", 47, 47, {QRectF(799, 150, 30, 90)}, 0, 47},
         }) {
        SCOPED_TRACE(row.name);
        ui->setCutouts(row.cutouts);
        ui->setSystemInsetLeft(row.left);
        ui->setSystemInsetRight(row.right);
        EXPECT_EQ(ui->safeAreaLeft(), row.safeLeft);
        EXPECT_EQ(ui->safeAreaRight(), row.safeRight);
        EXPECT_EQ(rail->property("leftInset").toReal(), row.safeLeft);
        EXPECT_TRUE(waitUntil([&] { return rail->width() == 96 + row.safeLeft; }));
        EXPECT_EQ(w.visible("nav-logo")->mapToItem(rail, QPointF(0, 0)).x(), row.safeLeft);
        EXPECT_EQ(w.find("shell-branches")->x(), rail->width());
    }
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
    const auto siblings = caption->parentItem()->childItems();
    EXPECT_LT(siblings.indexOf(caption), siblings.indexOf(switcher));
    EXPECT_EQ(adapterOf(w)->safeAreaLeft(), 0);
}

// The sign-in page holds a phone upright; the desktop is never asked.
TEST(AuthScreen, APhoneStaysUprightWhileSigningIn) {
    Flags flags;
    {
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
        EXPECT_EQ(PhoneOrientationScope::instance().holderCount(), 2u);  // the screen's and the route's
        EXPECT_EQ(PhoneOrientationScope::instance().current(), sideways);
        w.app.router()->go(QStringLiteral("/matches"));
        ASSERT_TRUE(waitUntil([&] { return PhoneOrientationScope::instance().holderCount() == 0; }));
        EXPECT_EQ(wishes.sent.back(), "restored");
    }
    EXPECT_EQ(std::count(wishes.sent.begin(), wishes.sent.end(), "portrait"), 0);
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

/// Whether a shown text below `item` reads `text`.
bool showsText(QQuickItem* item, const QString& text) {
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
    auto row = db::SyncOutboxCompanion::insert("tactics", "tactic-refused", now, now, now);
    row.status = "rejected";
    row.lastError = std::optional<std::string>("new row violates row-level security policy");
    row.lastErrorCode = std::optional<std::string>("42501");
    testing::await(database->insert(row));
    testing::ShellFixture shell(
        StartupSession::localUser(), false,
        {appDatabaseProvider.overrideWith([database](ProviderRef&) { return database; })});
    shell.membershipStream->set(std::vector<std::string>{"w1"});
    shell.workspaces->memberships = {"w1"};
    AppWindow w(shell);
    ASSERT_TRUE(waitUntil([&] { return w.app.router()->location() == "/matches"; }));
    w.app.router()->go(QStringLiteral("/settings/diagnostics"));
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = w.visible("rejected-tactic-refused")) != nullptr; }));
    const QString title = card->property("title").toString();
    const QString summary = card->property("summary").toString();
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(summary.isEmpty());
    EXPECT_TRUE(showsText(card, title));
    EXPECT_TRUE(showsText(card, summary));
    EXPECT_EQ(card->property("error").toString(), "new row violates row-level security policy");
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
    QMetaObject::invokeMethod(model, "shareDialogRequested", Q_ARG(QString, QStringLiteral("m1")));
    EXPECT_TRUE(waitUntil([&] { return shown("share-nickname"); }));
    QMetaObject::invokeMethod(model, "sportWorkspaceDialogRequested",
                              Q_ARG(QString, QStringLiteral("hockey")));
    EXPECT_TRUE(waitUntil([&] { return shown("shared-sport-workspace-required"); }));
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
}

}  // namespace
}  // namespace corvane
