#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include "app/bootstrap.h"
#include "app/corvane_app.h"
#include "app/routing/app_router.h"
#include "core/database/app_database.h"
#include "core/storage/shared_preferences.h"
#include "tests/core/database/database_test_support.h"
#include "tests/features/workspaces/presentation/item_search.h"
#include "tests/support/qml_fixture.h"

namespace corvane {
namespace {

using testing::waitUntil;

/// One start of the application in local mode: the container the bootstrap makes (with the
/// session and workspace subsystems behind the start-up's seams) over a database file that
/// outlives the start, and the root view in an offscreen window.
class AppStart {
public:
    AppStart(const std::string& databasePath, QSize size = {1280, 720}) {
        BootstrapOutcome outcome{AppConfig{}, SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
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
    QQuickItem* visible(const char* name) const { return testing::findItem(root, QString::fromLatin1(name), true); }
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

TEST(FirstRunFlow, AFirstStartChoosesTheSportAndASecondStartGoesStraightToTheMatches) {
    ::corvane::testing::TempDatabase file;
    {
        AppStart first(file.path());
        ASSERT_NE(first.root, nullptr);
        EXPECT_EQ(first.locations.front(), "/launch");
        ASSERT_TRUE(waitUntil([&] { return first.visible("first-run-sport-screen") != nullptr; }));
        EXPECT_EQ(first.router().location(), "/onboarding/sport");

        QQuickItem* proceed = first.visible("first-run-continue");
        ASSERT_NE(proceed, nullptr);
        EXPECT_FALSE(proceed->isEnabled());
        EXPECT_EQ(proceed->property("text").toString(), "Continue");

        QQuickItem* football = first.visible("sport-card-football");
        ASSERT_NE(football, nullptr);
        first.click(football);
        ASSERT_TRUE(waitUntil([&] { return proceed->isEnabled(); }));
        EXPECT_EQ(proceed->property("text").toString(), "Continue with Football");

        // Its width follows the label over 120 ms; click once it has settled.
        ASSERT_TRUE(waitUntil([&] { return proceed->width() == proceed->property("naturalWidth").toDouble(); }));
        first.click(proceed);
        ASSERT_TRUE(waitUntil([&] { return first.router().location() == "/matches"; }));
        ASSERT_TRUE(waitUntil([&] { return first.visible("page-shell") != nullptr; }));
        EXPECT_EQ(first.visible("first-run-sport-screen"), nullptr);
        EXPECT_TRUE(first.warnings.empty()) << first.warnings.front();
    }
    {
        AppStart second(file.path());
        ASSERT_TRUE(waitUntil([&] { return second.router().location() == "/matches"; }));
        ASSERT_TRUE(waitUntil([&] { return second.visible("page-shell") != nullptr; }));
        for (const std::string& location : second.locations) {
            EXPECT_NE(location, "/onboarding/sport") << "the second start never shows the sport choice";
        }
    }
    // What the first start left: the personal football workspace, active, with its owner role.
    auto database = file.open();
    EXPECT_EQ(testing::await(database->setting("active_workspace_id")), "local-dev-user");
    EXPECT_EQ(testing::await(database->setting("active_workspace_role")), "owner");
    const auto rows = testing::await(database->customSelect("SELECT name, sport_id FROM workspaces"));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.front().text("name"), "My workspace");
    EXPECT_EQ(rows.front().text("sport_id"), "football");
}

}  // namespace
}  // namespace corvane
