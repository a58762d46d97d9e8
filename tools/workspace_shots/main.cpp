// corvane_workspace_shots OUT.png WIDTH HEIGHT light|dark STATE
// STATE: switcher|switcher-menu|sheet|people-owner|people-viewer|rename|delete|leave. A signed-in
// coach with three workspaces (one shared with them) and a second member; saves the window.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/bootstrap.h"
#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/storage/shared_preferences.h"
#include "features/authentication/data/connectivity.h"
#include "features/workspaces/presentation/workspace_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "shared/widgets/ui_kit.h"
#include "tests/support/qt_wait.h"
#include "tests/support/scripted_http_server.h"

namespace {

// Stands in for the device's network state, so the online status the screens read does not depend
// on the machine that takes the picture. It is handed to the container in main as an override.
class Online : public corvane::ConnectivityService {
public:
    // The future is already finished when it is returned, so no caller has to wait for a turn of
    // the event loop to get the single "wifi" entry.
    QFuture<std::vector<std::string>> checkConnectivity() override {
        return QtFuture::makeReadyFuture(std::vector<std::string>{"wifi"});
    }
    // Hands out a default-constructed stream; the class keeps no source that could announce a
    // change later.
    corvane::Stream<std::vector<std::string>> onConnectivityChanged() override { return {}; }
};

/// A rail-like strip with the switcher at its bottom, and the tiles on a settings-like card.
constexpr const char* kPage = R"(
import QtQuick
import Corvane.Theme
import Corvane.Workspaces
Rectangle {
    color: Theme.background
    property string shown: ""
    Rectangle {
        visible: shown !== "people-owner" && shown !== "people-viewer"
        width: 205; height: parent.height
        color: Theme.navigationBackground
        WorkspaceSwitcher { objectName: "switcher"; x: 8; width: 189; y: parent.height - height - 16; rail: true }
    }
    Rectangle {
        visible: shown === "rename" || shown === "delete" || shown === "leave"
        x: 229; y: 24; width: Math.min(420, parent.width - 253); height: tiles.height + 32
        radius: 16; color: Theme.surface
        WorkspaceTiles { id: tiles; objectName: "tiles"; x: 16; y: 16; width: parent.width - 32 }
    }
    Loader {
        anchors.fill: parent
        active: shown === "people-owner" || shown === "people-viewer"
        sourceComponent: PeopleSettingsScreen {}
    }
}
)";

// Keeps the event loop turning for at least the given milliseconds instead of sleeping, because
// timers, queued provider work and animations advance only while events are processed. Main never
// calls exec(), so its progress between steps depends on these calls.
void wait(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Fills the database in one transaction and blocks until it has finished. The role is the one user
// u-1 gets in the workspaces other than their own: with "editor", w-club and w-acad store "editor"
// while workspace u-1 still stores "owner".
void seed(corvane::AppDatabase& database, const std::string& role) {
    using namespace corvane;
    // A fixed moment rather than the current time, so the stored rows are the same on every run.
    const Timestamp at = time::fromDatabaseSeconds(1'740'000'000);
    testing::await(database.transaction([&](db::DatabaseSession& s) {
        const std::vector<std::tuple<std::string, std::string, std::string, std::string>> rows{
            {"u-1", "Coach's workspace", "u-1", "football"},
            {"w-club", "Riverside U19", "u-1", "football"},
            {"w-acad", "Academy Sevens", "u-2", "rugby"}};
        for (const auto& [id, name, by, sport] : rows) {
            s.insert(db::WorkspacesCompanion{
                .id = id, .name = name, .createdBy = by, .sportId = sport, .createdAt = at, .updatedAt = at});
            // The member id joins workspace and user, as in "w-club:u-1", which keeps it distinct
            // for each pair.
            s.insert(db::WorkspaceMembersCompanion{.id = id + ":u-1",
                                                   .workspaceId = id,
                                                   .userId = "u-1",
                                                   .role = id == "u-1" ? std::string("owner") : role,
                                                   .status = "active",
                                                   .createdAt = at,
                                                   .updatedAt = at});
        }
        for (const auto& [id, name, nick, memberRole] :
             std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
                 {"u-2", "Ana Duarte", "ana", "editor"}, {"u-3", "Sam Keller", "", "viewer"}}) {
            // Created one second after u-1's own membership, so the creation times put the
            // signed-in user first in w-club.
            s.insert(db::WorkspaceMembersCompanion{.id = "w-club:" + id,
                                                   .workspaceId = "w-club",
                                                   .userId = id,
                                                   .role = memberRole,
                                                   .status = "active",
                                                   .createdAt = at + std::chrono::seconds(1),
                                                   .updatedAt = at});
            // An empty nickname is stored as no value, not as empty text: u-2 gets "ana" and u-3
            // gets none.
            s.insert(db::ProfilesCompanion{.id = id,
                                           .displayName = name,
                                           .nickname = nick.empty() ? std::optional<std::string>() : nick,
                                           .createdAt = at,
                                           .updatedAt = at});
        }
        // The active workspace and its role repeat what the membership row w-club:u-1 says; change
        // them together, or the settings and the table will disagree.
        AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceId, "w-club");
        AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceRole, role);
    }));
}

}  // namespace

int main(int argc, char** argv) {
    // Five arguments plus the program name make six. Exit code 2 marks wrong usage, while 1 marks
    // a page that did not load or a picture that was not saved.
    if (argc < 6) {
        std::fputs("usage: corvane_workspace_shots OUT.png WIDTH HEIGHT light|dark STATE\n", stderr);
        return 2;
    }
    using namespace corvane;
    const std::string shown = argv[5];
    QGuiApplication app(argc, argv);
    testing::ScriptedHttpServer backend;
    // Declared before the database, so the directory is removed only after the local handle on the
    // file in it has gone.
    QTemporaryDir folder;
    auto database = std::make_shared<AppDatabase>(
        AppDatabase::Options{folder.filePath("shots.sqlite").toStdString(), SystemClock::shared()});
    // Runs before the container exists, so the first provider reads already find the data.
    // "people-viewer" and "leave" seed "editor"; the other states seed "owner".
    seed(*database, shown == "people-viewer" || shown == "leave" ? "editor" : "owner");
    BootstrapOutcome outcome{AppConfig::fromValues(backend.url(), "key"), SharedPreferences::inMemory()};
    std::vector<ProviderOverride> overrides = outcome.overrides();
    // The lambda holds its own shared pointer, so the providers get the database that was just
    // seeded and keep it alive.
    overrides.push_back(appDatabaseProvider.overrideWith([database](ProviderRef&) { return database; }));
    overrides.push_back(connectivityServiceProvider.overrideWithValue(
        std::shared_ptr<ConnectivityService>(std::make_shared<Online>())));
    ProviderContainer container(std::move(overrides));
    // Provider work is put off to a later turn of the event loop by a zero timer, so it runs only
    // while events are processed, as in wait().
    container.setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    (*container.read(supabaseClientProvider))
        ->restoreSession(BackendSession{"access", "refresh", "u-1", std::string("coach@corvane.test"),
                                        Timestamp{std::chrono::seconds(4'000'000'000)}});
    (void)container.read(isOnlineProvider);
    AppCatalog catalog(std::make_shared<LocaleController>(SharedPreferences::inMemory()),
                       [] { return Locale("en"); });

    // Declared after the container and the catalog, so it is destroyed before them and the QML
    // objects never outlive what they were given by address.
    QQuickView view;
    view.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    // Any word other than "dark" gives the light theme.
    ThemeObject::of(view.engine())->setDark(std::string(argv[4]) == "dark");
    installAppStyle(*view.engine());
    widgets::registerUiKitQmlTypes();
    AppCatalog::provideTo(*view.engine(), &catalog);
    installWorkspaceScreens(*view.engine(), container, catalog, &catalog);
    if (auto* adapter =
            view.engine()->singletonInstance<UiAdapterObject*>(qmlTypeId("Corvane.Theme", 1, 0, "AppUi"))) {
        adapter->setWindow(&view);
    }
    // The page's root rectangle sets no size of its own; this mode gives it the window's.
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    // The view loads from a URL, so the page text goes through a file, closed before loading so
    // that all of it is on disk.
    QFile page(folder.filePath("Page.qml"));
    page.open(QIODevice::WriteOnly);
    page.write(kPage);
    page.close();
    view.setSource(QUrl::fromLocalFile(page.fileName()));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError& error : view.errors()) {
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        }
        return 1;
    }
    // The property is empty while the page loads; setting it now re-evaluates the bindings.
    // "people-owner", for example, hides the rail and activates the loader.
    view.rootObject()->setProperty("shown", QString::fromStdString(shown));
    view.show();
    wait(600);
    // Both items exist in every state, since the page only hides them. "switcher" matches no
    // branch below and is pictured as it stands.
    QObject* switcher = view.rootObject()->findChild<QObject*>("switcher");
    QObject* tiles = view.rootObject()->findChild<QObject*>("tiles");
    if (shown == "switcher-menu") {
        QObject* menu = switcher->findChild<QObject*>("workspace-switcher-menu");
        QMetaObject::invokeMethod(menu, "open");
    } else if (shown == "sheet") {
        QObject* model = switcher->property("model").value<QObject*>();
        QMetaObject::invokeMethod(model, "create");
        // The sheet is looked up only after events have run, as it may appear in response to the
        // call. If it or its model is absent, the name is left unset and the picture is still
        // taken.
        wait(300);
        QObject* sheet = switcher->findChild<QObject*>("create-workspace-sheet");
        if (sheet != nullptr && sheet->property("model").value<QObject*>() != nullptr) {
            sheet->property("model").value<QObject*>()->setProperty("name", "Reserves");
        }
    } else if (shown == "rename" || shown == "delete" || shown == "leave") {
        QObject* model = tiles->property("model").value<QObject*>();
        QMetaObject::invokeMethod(model, shown == "rename"   ? "rename"
                                         : shown == "delete" ? "deleteWorkspace"
                                                             : "leave");
    }
    // Gives whatever was just opened time to appear and settle before the window is grabbed.
    wait(800);
    return view.grabWindow().save(QString::fromUtf8(argv[1])) ? 0 : 1;
}
