#pragma once

// One start of the whole application over a database file, for the flow tests that drive it from
// its root view.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "app/corvane_app.h"
#include "app/routing/app_router.h"
#include "core/database/app_database.h"
#include "core/storage/shared_preferences.h"
#include "tests/features/workspaces/presentation/item_search.h"
#include "tests/support/qml_fixture.h"
#include "tests/support/qt_wait.h"

namespace corvane::testing {

/// One start of the application, in local mode unless a backend is configured: the container the
/// bootstrap makes (with the session and workspace subsystems behind the start-up's seams) over a
/// database file that outlives the start, and the root view in an offscreen window.
class AppStart {
public:
    /// `extra` replaces providers beyond the bootstrap's (a double for an absent backend function);
    /// `config` names a backend, none by default.
    AppStart(const std::string& databasePath, QSize size = {1280, 720},
             std::vector<ProviderOverride> extra = {}, AppConfig config = {}) {
        BootstrapOutcome outcome{std::move(config), SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        overrides.push_back(appDatabaseProvider.overrideWith([databasePath](ProviderRef& ref) {
            auto database = std::make_shared<AppDatabase>(AppDatabase::Options{databasePath});
            ref.onDispose([database] { database->close(); });
            return database;
        }));
        _container = std::make_unique<ProviderContainer>(std::move(overrides));
        _container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        _app = std::make_unique<CorvaneApp>(*_container);
        _qml = std::make_unique<testing::QmlFixture>();
        _qml->window().resize(size);
        _app->prepare(_qml->engine());
        QObject::connect(&_qml->engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const QQmlError& error : list) {
                warnings.push_back(error.toString().toStdString());
            }
        });
        locations.push_back(router().location());
        QObject::connect(&router(), &AppRouter::locationChanged,
                         [this] { locations.push_back(router().location()); });
        root = _qml->load(QUrl(CorvaneApp::kRootQml));
        _qml->window().show();  // animations (the continue button's width) run only in a shown window
    }
    ~AppStart() {
        // The view's QML refers to the root view and the container: release them in that order.
        _qml.reset();
        _app.reset();
        _container.reset();
        testing::drainEvents();
    }

    AppRouter& router() { return *_app->router(); }
    QQuickWindow& window() { return _qml->window(); }
    ProviderContainer& container() { return *_container; }
    QQuickItem* visible(const char* name) const {
        return testing::findItem(root, QString::fromLatin1(name), true);
    }
    void click(QQuickItem* item) {
        QTest::mouseMove(&_qml->window(), item->mapToScene(QPointF(1, 1)).toPoint());
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&_qml->window(), Qt::LeftButton, {}, centre.toPoint());
    }

    QQuickItem* root = nullptr;
    std::vector<std::string> locations;
    std::vector<std::string> warnings;

private:
    std::unique_ptr<ProviderContainer> _container;
    std::unique_ptr<CorvaneApp> _app;
    std::unique_ptr<testing::QmlFixture> _qml;
};

}  // namespace corvane::testing
