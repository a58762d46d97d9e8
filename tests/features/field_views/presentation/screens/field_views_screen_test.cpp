#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include "app/bootstrap.h"
#include "app/corvane_app.h"
#include "app/routing/app_router.h"
#include "core/database/app_database.h"
#include "core/layout/app_ui_adapter.h"
#include "core/storage/shared_preferences.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/theme_mode_controller.h"
#include "tests/core/database/database_test_support.h"
#include "tests/features/workspaces/presentation/item_search.h"
#include "tests/support/qml_fixture.h"

namespace corvane {
namespace {

using testing::waitUntil;

const std::string kBroadcast = "00000000-0000-4000-8000-000000000006";

/// The application in local mode over a database file with the personal football workspace, in an
/// offscreen window, shown at a location. QML warnings are collected: every screen must load
/// cleanly. `CORVANE_SHOTS_DIR` makes `shot` save the window there (`CORVANE_SHOTS_DARK` in the dark
/// theme).
class FieldViewsApp {
public:
    explicit FieldViewsApp(const std::string& databasePath, QSize size = {1280, 800}) {
        BootstrapOutcome outcome{AppConfig{}, SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        overrides.push_back(appDatabaseProvider.overrideWith([databasePath](ProviderRef& ref) {
            auto database = std::make_shared<AppDatabase>(AppDatabase::Options{databasePath});
            ref.onDispose([database] { database->close(); });
            return database;
        }));
        _container = std::make_unique<ProviderContainer>(std::move(overrides));
        _container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        testing::await(_container->read(workspaceRepositoryProvider)
                           ->ensurePersonal(std::nullopt, "local-dev-user", "football"));
        _app = std::make_unique<CorvaneApp>(*_container);
        _qml = std::make_unique<testing::QmlFixture>();
        _qml->window().resize(size);
        _app->prepare(_qml->engine());
        QObject::connect(&_qml->engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const QQmlError& error : list) {
                warnings.push_back(error.toString().toStdString());
            }
        });
        root = _qml->load(QUrl(CorvaneApp::kRootQml));
        root->setSize(QSizeF(size));
        if (qEnvironmentVariableIsSet("CORVANE_SHOTS_DARK")) {
            _container->read(themeModeControllerProvider)->setThemeMode(ThemeMode::dark);
        }
        _qml->window().show();
        EXPECT_TRUE(waitUntil([this] { return router().location() == "/matches"; }));
    }
    ~FieldViewsApp() {
        _qml.reset();
        _app.reset();
        _container.reset();
        testing::drainEvents();
    }

    AppRouter& router() { return *_app->router(); }
    /// The window and the root view, which the fixture does not anchor to it.
    void resize(QSize size) {
        window().resize(size);
        root->setSize(QSizeF(size));
    }
    ProviderContainer& container() { return *_container; }
    QQuickWindow& window() { return _qml->window(); }
    QQuickItem* visible(const std::string& name) const {
        return testing::findItem(root, QString::fromStdString(name), true);
    }
    bool shows(const std::string& name) {
        return waitUntil([&] { return visible(name) != nullptr; });
    }
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window(), Qt::LeftButton, {}, centre.toPoint());
    }
    void shot(const std::string& name) {
        const QString folder = qEnvironmentVariable("CORVANE_SHOTS_DIR");
        if (folder.isEmpty()) {
            return;
        }
        QDir().mkpath(folder);
        testing::drainEvents();
        QTest::qWait(150);
        const QString theme = qEnvironmentVariableIsSet("CORVANE_SHOTS_DARK") ? "-dark" : "-light";
        window().grabWindow().save(folder + "/" + QString::fromStdString(name) + theme + ".png");
    }

    QQuickItem* root = nullptr;
    std::vector<std::string> warnings;

private:
    std::unique_ptr<ProviderContainer> _container;
    std::unique_ptr<CorvaneApp> _app;
    std::unique_ptr<testing::QmlFixture> _qml;
};

struct PlatformFlag {
    explicit PlatformFlag(std::optional<TargetPlatform> platform) { setTargetPlatformOverride(platform); }
    ~PlatformFlag() { setTargetPlatformOverride(std::nullopt); }
};

TEST(FieldViewsScreen, TheLibraryListsTheSeededViewsAndItsControlsChangeTheLocation) {
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path());
    app.router().go(QStringLiteral("/field-views"));
    ASSERT_TRUE(app.shows("field-views-screen"));
    ASSERT_TRUE(app.shows("field-view-card-" + kBroadcast));
    EXPECT_TRUE(app.shows("field-view-preview-panel"));
    EXPECT_TRUE(app.shows("field-view-action-card"));
    EXPECT_EQ(app.visible("field-views-result-count")->property("text").toString(), "12 presets");
    EXPECT_TRUE(app.shows("field-views-load-more"));
    EXPECT_TRUE(app.shows("field-views-create"));
    app.shot("library-desktop");

    app.click(app.visible("field-view-card-" + kBroadcast));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/field-views?selected=" + kBroadcast; }));
    EXPECT_TRUE(waitUntil([&] {
        return app.visible("field-view-action-card-name")->property("text").toString() == "Broadcast";
    }));

    app.click(app.visible("field-views-chip-goalB"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location().find("chip=goalB") != std::string::npos; }));
    app.click(app.visible("field-views-tab-mine"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/field-views?tab=mine&chip=goalB"; }));
    EXPECT_TRUE(app.shows("field-views-empty-mine"));
    app.shot("library-empty-mine");
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

TEST(FieldViewsScreen, CreatingAViewSelectsItInMyViewsAndItsEditorOpensUnchanged) {
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path());
    app.router().go(QStringLiteral("/field-views"));
    ASSERT_TRUE(app.shows("field-views-create"));
    app.click(app.visible("field-views-create"));
    ASSERT_TRUE(
        waitUntil([&] { return app.router().location().rfind("/field-views?tab=mine&selected=", 0) == 0; }));
    const std::string id =
        app.router().location().substr(std::string("/field-views?tab=mine&selected=").size());
    EXPECT_TRUE(app.shows("field-view-card-" + id));
    app.shot("library-mine-created");

    app.router().go(QString::fromStdString("/field-views/" + id));
    ASSERT_TRUE(app.shows("field-view-editor-screen"));
    ASSERT_TRUE(app.shows("editor-pitch"));
    QQuickItem* save = app.visible("save-camera");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(save->property("text").toString(), "Saved");
    app.shot("camera-editor-unchanged");

    // A drag on the board changes the angle: Save and Revert come alive.
    QQuickItem* gestures = app.visible("camera-gesture-layer");
    ASSERT_NE(gestures, nullptr);
    const QPoint from =
        gestures->mapToScene(QPointF(gestures->width() / 2, gestures->height() / 2)).toPoint();
    QTest::mousePress(&app.window(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&app.window(), from + QPoint(step * 12, 0));
    }
    QTest::mouseRelease(&app.window(), Qt::LeftButton, {}, from + QPoint(120, 0));
    ASSERT_TRUE(waitUntil([&] { return save->isEnabled(); }));
    EXPECT_EQ(save->property("text").toString(), "Save");
    app.shot("camera-editor-changed");
    app.click(save);
    ASSERT_TRUE(waitUntil([&] { return !save->isEnabled(); }));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

TEST(FieldViewsScreen, TheEditorEntrySaysWhyThereIsNothingToEdit) {
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path());
    app.router().go(QStringLiteral("/field-views/no-such-view"));
    ASSERT_TRUE(app.shows("field-view-notFound"));
    app.shot("editor-not-found");
    app.router().go(QString::fromStdString("/field-views/" + kBroadcast));
    ASSERT_TRUE(app.shows("editor-pitch"));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

TEST(FieldViewsScreen, ThePhotoOfADraftIsCalibratedByPressingItsCorners) {
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path());
    // A photo of a pitch seen from behind end A: a green trapezoid with white lines.
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor(40, 110, 50));
    const QString photoPath = QDir(QString::fromStdString(file.path())).absolutePath() + ".photo.png";
    {
        QPainter painter(&photo);
        painter.setPen(QPen(Qt::white, 6));
        painter.drawPolygon(
            QPolygonF({QPointF(160, 1080), QPointF(1440, 1080), QPointF(1200, 240), QPointF(400, 240)}));
        painter.drawLine(QPointF(280, 660), QPointF(1320, 660));
    }
    ASSERT_TRUE(photo.save(photoPath));
    const db::FieldView draft =
        testing::await(app.container()
                           .read(field_views::fieldViewRepositoryProvider)
                           ->createDraft("Home ground", photoPath.toStdString(), 1600, 1200));
    app.router().go(QString::fromStdString("/field-views/" + draft.id));
    ASSERT_TRUE(app.shows("calibration-desktop"));
    ASSERT_TRUE(app.shows("calibration-landmark-panel"));
    QQuickItem* validate = app.visible("calibration-validate");
    ASSERT_NE(validate, nullptr);
    EXPECT_FALSE(validate->isEnabled());

    QQuickItem* viewer = app.visible("calibration-viewer");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(waitUntil([&] { return viewer->property("photoRect").toRectF().width() > 0; }));
    const QRectF photoRect = viewer->property("photoRect").toRectF();
    // The required corners in the panel's order, where the photo shows them.
    const QPointF corners[] = {{160, 1080}, {1440, 1080}, {400, 240}, {1200, 240}};
    for (const QPointF& corner : corners) {
        const QPointF at(photoRect.left() + corner.x() / 1600 * photoRect.width(),
                         photoRect.top() + corner.y() / 1200 * photoRect.height());
        QTest::mouseClick(&app.window(), Qt::LeftButton, {}, viewer->mapToScene(at).toPoint());
    }
    ASSERT_TRUE(waitUntil([&] { return validate->isEnabled(); }));
    EXPECT_EQ(app.visible("calibration-required-progress")->property("text").toString(), "4 of 4 required");
    app.shot("calibration-placing");
    app.click(app.visible("calibration-save-draft"));
    EXPECT_TRUE(waitUntil([&] {
        return testing::await(
                   app.container().read(field_views::fieldViewRepositoryProvider)->pointsFor(draft.id))
                   .size() == 4;
    }));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

TEST(FieldViewsScreen, PhonesShowOnlyTheListAndLandscapeKeepsIt) {
    PlatformFlag phone(TargetPlatform::android);
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path(), {390, 844});
    app.router().go(QStringLiteral("/field-views"));
    ASSERT_TRUE(app.shows("field-views-browse-phone"));
    EXPECT_EQ(app.visible("field-view-preview-panel"), nullptr);
    EXPECT_TRUE(app.shows("field-views-filters"));
    EXPECT_EQ(app.visible("field-views-load-more"), nullptr);
    app.shot("library-phone");
    app.resize({844, 390});
    ASSERT_TRUE(waitUntil([&] { return app.visible("field-views-screen")->width() > 600; }));
    ASSERT_TRUE(app.shows("field-views-browse-phone"));
    app.shot("library-phone-landscape");

    // The camera view editor's phone body: presets, undo and redo, the look-at mark.
    app.router().go(QString::fromStdString("/field-views/" + kBroadcast));
    ASSERT_TRUE(app.shows("phone-camera-editor"));
    ASSERT_TRUE(app.shows("camera-look-at-marker"));
    ASSERT_TRUE(app.shows("camera-preset-broadcast"));
    EXPECT_FALSE(app.visible("undo-camera")->property("actionable").toBool());
    QQuickItem* top = app.visible("camera-preset-top");
    ASSERT_NE(top, nullptr);
    app.click(top);
    QTest::qWait(50);
    EXPECT_TRUE(waitUntil([&] { return app.visible("undo-camera")->property("actionable").toBool(); }));
    EXPECT_TRUE(app.visible("save-camera")->isEnabled());
    app.shot("camera-editor-phone");
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

}  // namespace
}  // namespace corvane
