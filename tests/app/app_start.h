#pragma once

// One start of the whole application over a database file, for the flow tests that drive it from
// its root view.
#include <QQuickItem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "app/corvane_app.h"
#include "app/routing/app_router.h"
#include "core/database/app_database.h"
#include "core/storage/shared_preferences.h"
#include "tests/support/screen_harness.h"

namespace corvane::testing {

/// One start of the application, in local mode unless a backend is configured: the container the
/// bootstrap makes (with the session and workspace subsystems behind the start-up's seams) over a
/// database file that outlives the start, and the root view in an offscreen window.
class AppStart : public ScreenHarness {
public:
    /// How long the database waits for another program's lock (the app's 15 s unless a test of a
    /// locked file shortens it).
    inline static int busyTimeoutMs = db::SqliteConnection::kBusyTimeoutMs;

    /// `extra` replaces providers beyond the bootstrap's (a double for an absent backend function);
    /// `config` names a backend, none by default; `seed` runs on the container before the app starts.
    AppStart(const std::string& databasePath, QSize size = {1280, 720},
             std::vector<ProviderOverride> extra = {}, AppConfig config = {},
             const std::function<void(ProviderContainer&)>& seed = {})
        : ScreenHarness({"app", size, std::nullopt}) {
        hoverBeforeClick = true;
        BootstrapOutcome outcome{std::move(config), SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        overrides.push_back(appDatabaseProvider.overrideWith([databasePath](ProviderRef& ref) {
            auto database = std::make_shared<AppDatabase>(
                AppDatabase::Options{.filePath = databasePath, .busyTimeoutMs = AppStart::busyTimeoutMs});
            ref.onDispose([database] { database->close(); });
            return database;
        }));
        _container = containerOnEventLoop(std::move(overrides));
        if (seed) {
            seed(*_container);
        }
        _app = std::make_unique<CorvaneApp>(*_container);
        _app->prepare(qml.engine());
        collectWarnings();
        locations.push_back(router().location());
        QObject::connect(&router(), &AppRouter::locationChanged,
                         [this] { locations.push_back(router().location()); });
        // Shown: animations (the continue button's width) run only in a shown window.
        show(QUrl(CorvaneApp::kRootQml));
    }
    ~AppStart() {
        // The view's QML refers to the root view and the container: release them in that order.
        close();
        _app.reset();
        _container.reset();
        testing::drainEvents();
    }

    AppRouter& router() { return *_app->router(); }
    ProviderContainer& container() { return *_container; }

    std::vector<std::string> locations;

private:
    std::unique_ptr<ProviderContainer> _container;
    std::unique_ptr<CorvaneApp> _app;
};

}  // namespace corvane::testing
