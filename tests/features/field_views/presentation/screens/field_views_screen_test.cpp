/*
 * Runs the whole application offscreen over a temporary database and drives it as a user would:
 * routes, clicks, key presses and window sizes. Results are read back from QML items found by
 * object name, from the router's location and from the repository. Navigation, loading and
 * animation finish later than the call that starts them, so most steps poll with `waitUntil`
 * before the next one relies on them. Most tests end by requiring that no QML warning was
 * collected.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/bootstrap.h"
#include "app/corvane_app.h"
#include "app/routing/app_router.h"
#include "core/database/app_database.h"
#include "core/layout/app_ui_adapter.h"
#include "core/orientation/phone_orientation_scope.h"
#include "core/platform_channel/method_channel.h"
#include "core/storage/shared_preferences.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/theme_mode_controller.h"
#include "shared/widgets/board/camera_value.h"
#include "shared/widgets/platform_motion.h"
#include "shared/widgets/ui_kit.h"
#include "tests/app/app_start.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/file_dialog_look.h"
#include "tests/support/item_search.h"
#include "tests/support/layout_audit.h"
#include "tests/support/png_header.h"
#include "shared/l10n/locale_controller.h"

namespace corvane {
namespace {

using testing::runEventsFor;
using testing::waitUntil;

// The fixed id of the seeded view named "Broadcast". Card names, menu names and locations are
// built from it, so a test can address the view without a query.
const std::string kBroadcast = "00000000-0000-4000-8000-000000000006";

/// The application in local mode over a database file with the personal football workspace, in an
/// offscreen window, shown at a location. QML warnings are collected: every screen must load
/// cleanly. `CORVANE_SHOTS_DIR` makes `shot` save the window there (`CORVANE_SHOTS_DARK` in the dark
/// theme).
class FieldViewsApp : public testing::AppStart {
public:
    // The callback gives the database its personal football workspace through the app's own
    // provider. The constructor then waits for the start route, so a test's first `go` is not
    // overtaken by the start navigation. The check is an EXPECT because gtest's ASSERT macros
    // return from the function and do not compile in a constructor; a failure is reported and the
    // test goes on.
    explicit FieldViewsApp(const std::string& databasePath, QSize size = {1280, 800})
        : AppStart(databasePath, size, {}, {}, [](ProviderContainer& container) {
            testing::await(container.read(workspaceRepositoryProvider)
                               ->ensurePersonal(std::nullopt, "local-dev-user", "football"));
        }) {
        hoverBeforeClick = false;
        if (testing::shotsDark()) {
            container().read(themeModeControllerProvider)->setThemeMode(ThemeMode::dark);
        }
        EXPECT_TRUE(waitUntil([this] { return router().location() == "/matches"; }));
    }

    /// The window and the root view, which the fixture does not anchor to it.
    void resize(QSize size) {
        window().resize(size);
        root->setSize(QSizeF(size));
    }
    // Takes a `std::string` so that names can be joined from ids. It looks once and gives null
    // when nothing visible bears the name; `shows` is the waiting form and should come first after
    // a navigation.
    QQuickItem* visible(const std::string& name) const {
        return AppStart::visible(QString::fromStdString(name));
    }
    bool shows(const std::string& name) {
        return waitUntil([&] { return visible(name) != nullptr; });
    }
    void shot(const std::string& name) {
        // Lets pending events run first, so the picture shows the state the test has just reached.
        testing::drainEvents();
        saveShot(name + (testing::shotsDark() ? "-dark" : "-light"));
    }
};

// Sets the platform for a scope and clears it at the end, also when an ASSERT leaves the test
// early. Declare it before the app: the app then starts on that platform and, being destroyed in
// reverse order, is gone before the override is lifted. An empty value means no override, which
// these tests use for the desktop.
struct PlatformFlag {
    explicit PlatformFlag(std::optional<TargetPlatform> platform) { setTargetPlatformOverride(platform); }
    ~PlatformFlag() { setTargetPlatformOverride(std::nullopt); }
};

/// A draft view over a photo of a pitch seen from behind end A: a green trapezoid with white lines,
/// its corners at (160, 1080), (1440, 1080), (400, 240) and (1200, 240) of 1600 x 1200.
db::FieldView drawnPitchDraft(FieldViewsApp& app, const ::corvane::testing::TempDatabase& file) {
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor(40, 110, 50));
    // Placed beside the temporary database and named after it, so tests with databases of their
    // own do not overwrite each other's photo.
    const QString photoPath = QDir(QString::fromStdString(file.path())).absolutePath() + ".photo.png";
    {
        // The inner scope ends the painter before the image is saved, so that all drawing is
        // finished by then.
        QPainter painter(&photo);
        painter.setPen(QPen(Qt::white, 6));
        painter.drawPolygon(
            QPolygonF({QPointF(160, 1080), QPointF(1440, 1080), QPointF(1200, 240), QPointF(400, 240)}));
        // The line joins the middles of the slanted sides: at y = 660, halfway between 240 and
        // 1080, the left side is at (160 + 400) / 2 = 280 and the right one at (1440 + 1200) / 2 =
        // 1320.
        painter.drawLine(QPointF(280, 660), QPointF(1320, 660));
    }
    EXPECT_TRUE(photo.save(photoPath));
    // The size given here must match the image and the 1600 and 1200 in `pressPhotoPixel`, since
    // presses are worked out as shares of it.
    return testing::await(app.container()
                              .read(field_views::fieldViewRepositoryProvider)
                              ->createDraft("Home ground", photoPath.toStdString(), 1600, 1200));
}

/// Presses the photo in the viewer at a pixel of the 1600 x 1200 photo.
void pressPhotoPixel(FieldViewsApp& app, QQuickItem* viewer, QPointF pixel) {
    // The rectangle is where the viewer draws the photo in its own coordinates, so letterboxing is
    // already included. Pixel (800, 600) lands on the rectangle's centre. Before the photo is laid
    // out the rectangle has no size and all pixels would fall on one point, so callers wait for a
    // width above zero.
    const QRectF photoRect = viewer->property("photoRect").toRectF();
    const QPointF at(photoRect.left() + pixel.x() / 1600 * photoRect.width(),
                     photoRect.top() + pixel.y() / 1200 * photoRect.height());
    testing::clickSettled(app.window(), viewer, {at, true, false, "the photo"});
}

/// Waits until the stored points of the view number `count`.
bool storesPoints(FieldViewsApp& app, const std::string& viewId, std::size_t count) {
    return waitUntil([&] {
        // The points are read again at each poll, because the save runs on after the click that
        // started it. The number must match exactly, so a point too many fails as well.
        return testing::await(
                   app.container().read(field_views::fieldViewRepositoryProvider)->pointsFor(viewId))
                   .size() == count;
    });
}

// Walks through the library's controls in one session and reads the effect of each from the
// location. The steps build on one another: the selection made first is still in the location
// while favourites are switched on and off.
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

    // The outlined favourites switch turns the favourites-only filter on and shows it in the outline.
    app.click(app.visible("field-views-favorites"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location().find("fav=1") != std::string::npos; }));
    EXPECT_TRUE(
        waitUntil([&] { return app.visible("field-views-favorites")->property("tintBorder").toBool(); }));
    app.shot("library-favorites-only");
    app.click(app.visible("field-views-favorites"));
    // Looks for "fav=" and not "fav=1": a filter that is off is the default, and defaults are left
    // out of the location altogether.
    ASSERT_TRUE(waitUntil([&] { return app.router().location().find("fav=") == std::string::npos; }));

    app.click(app.visible("field-views-chip-goalB"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location().find("chip=goalB") != std::string::npos; }));
    app.click(app.visible("field-views-tab-mine"));
    // The exact match also shows that switching to "mine" drops the selection, which stood in the
    // location before. The chip stays.
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/field-views?tab=mine&chip=goalB"; }));
    EXPECT_TRUE(app.shows("field-views-empty-mine"));
    app.shot("library-empty-mine");
    // The message after << is evaluated only when the check fails, so `front()` is never called on
    // an empty list.
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

/// What the preview panel under `root` shows: its camera (none for a still picture) and whether Top
/// is its tool.
struct ShownPreview {
    // Empty when no preview board is visible under the root, so callers must test it before
    // reading the camera.
    std::optional<geometry::OrbitCameraState> camera;
    bool top = false;
};
// Searches below the given root because the library's panel and the full-screen page use the same
// object names. Passing the page or the app's root decides which of the two is read. It takes one
// look and does not wait.
ShownPreview shownPreview(QQuickItem* root) {
    ShownPreview shown;
    if (QQuickItem* board = testing::findItem(root, QStringLiteral("field-view-preview-board"), true)) {
        shown.camera = board->property("camera").value<board::CameraValue>().state();
    }
    if (QQuickItem* top = testing::findItem(root, QStringLiteral("preview-tool-top"), true)) {
        shown.top = top->property("selected").toBool();
    }
    return shown;
}

// Follows one camera from the library to the full-screen page and back. Leaving the page must hand
// its last camera and tool to the library without touching the location.
TEST(FieldViewsScreen, TheFullScreenPageTurnsToTopAtOnceAndTheLibraryKeepsItsLastCameraAndTool) {
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path());
    app.router().go(QString::fromStdString("/field-views?selected=" + kBroadcast));
    ASSERT_TRUE(app.shows("preview-fullscreen"));
    ASSERT_TRUE(waitUntil([&] { return shownPreview(app.root).camera.has_value(); }));
    const auto before = *shownPreview(app.root).camera;
    app.click(app.visible("preview-fullscreen"));
    ASSERT_TRUE(waitUntil([&] { return app.shownInWindow("field-view-fullscreen") != nullptr; }));
    QQuickItem* page = app.shownInWindow("field-view-fullscreen");
    app.click(testing::findItem(page, "preview-tool-top", true));
    // Read straight after the click with no wait, so a turn that ran through intermediate angles
    // would fail here. Top lifts the elevation to 88 and keeps the azimuth.
    const ShownPreview top = shownPreview(page);
    EXPECT_TRUE(top.top);
    ASSERT_TRUE(top.camera.has_value());
    EXPECT_DOUBLE_EQ(top.camera->elevationDeg, 88);
    EXPECT_DOUBLE_EQ(top.camera->azimuthDeg, before.azimuthDeg);
    app.shot("fullscreen-top");

    app.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return app.shownInWindow("field-view-fullscreen") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] {
        const ShownPreview shown = shownPreview(app.root);
        // Both parts are compared in one look, since the library may take over the tool and the
        // camera at different moments.
        return shown.top && shown.camera == top.camera;
    }));
    EXPECT_EQ(app.router().location(), "/field-views?selected=" + kBroadcast);
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

TEST(FieldViewsScreen, CreatingAViewSelectsItInMyViewsAndItsEditorOpensUnchanged) {
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path());
    app.router().go(QStringLiteral("/field-views"));
    ASSERT_TRUE(app.shows("field-views-create"));
    app.click(app.visible("field-views-create"));
    // `rfind` with position 0 tests for a prefix. The new view's id is not known beforehand, so it
    // is cut from the rest of the location and then used to find the card and open the editor.
    ASSERT_TRUE(
        waitUntil([&] { return app.router().location().rfind("/field-views?tab=mine&selected=", 0) == 0; }));
    const std::string id =
        app.router().location().substr(std::string("/field-views?tab=mine&selected=").size());
    EXPECT_TRUE(app.shows("field-view-card-" + id));
    app.shot("library-mine-created");

    app.router().go(QString::fromStdString("/field-views/" + id));
    ASSERT_TRUE(app.shows("field-view-editor-screen"));
    ASSERT_TRUE(app.shows("editor-pitch"));
    // The pointer is kept through the drag and the save, because the same button is watched as its
    // state changes.
    QQuickItem* save = app.visible("save-camera");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(save->property("text").toString(), "Saved");
    app.shot("camera-editor-unchanged");

    // A drag on the board changes the angle: Save and Revert come alive.
    QQuickItem* gestures = app.visible("camera-gesture-layer");
    ASSERT_NE(gestures, nullptr);
    // The layer's centre is translated to window coordinates, which is what the simulated mouse
    // works in.
    const QPoint from =
        gestures->mapToScene(QPointF(gestures->width() / 2, gestures->height() / 2)).toPoint();
    QTest::mousePress(&app.window(), Qt::LeftButton, {}, from);
    // Ten moves of 12 pixels, ending at 120 where the button is released. The steps give the
    // gesture layer a path to follow instead of one jump.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&app.window(), from + QPoint(step * 12, 0));
    }
    QTest::mouseRelease(&app.window(), Qt::LeftButton, {}, from + QPoint(120, 0));
    ASSERT_TRUE(waitUntil([&] { return save->isEnabled(); }));
    EXPECT_EQ(save->property("text").toString(), "Save");
    app.shot("camera-editor-changed");
    app.click(save);
    // The button going dead again is the sign that the saved camera and the shown one agree.
    ASSERT_TRUE(waitUntil([&] { return !save->isEnabled(); }));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

/// Whether `item` lies wholly inside the window.
bool insideWindow(FieldViewsApp& app, QQuickItem* item) {
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // Half a pixel of slack on each side keeps fractional layout positions from counting as
    // outside.
    return QRectF(QPointF(0, 0), QSizeF(app.window().size())).adjusted(-0.5, -0.5, 0.5, 0.5).contains(box);
}

// Takes a desktop and a tablet size through the library, the full-screen page, the calibration
// editor and its load error, with a fresh database and app for each. Relations between items are
// checked in scene coordinates, so items with different parents can be compared.
TEST(FieldViewsScreen, TheDesktopAndTabletWindowsKeepEveryScreensControlsInView) {
    struct Case {
        const char* label;
        QSize size;
        std::optional<TargetPlatform> platform;
    };
    for (const Case& c : {Case{"1440x900", {1440, 900}, std::nullopt}, Case{"1024x768", {1024, 768}, TargetPlatform::android}}) {
        SCOPED_TRACE(c.label);
        PlatformFlag platform(c.platform);
        ::corvane::testing::TempDatabase file;
        FieldViewsApp app(file.path(), c.size);
        const std::string suffix = std::string("-") + c.label;

        // The library: the preview beside the browse panel, the header's actions on screen.
        app.router().go(QString::fromStdString("/field-views?selected=" + kBroadcast));
        ASSERT_TRUE(app.shows("field-view-preview-panel"));
        QQuickItem* preview = app.visible("field-view-preview-panel");
        if (c.platform) {
            // A tablet scrolls one column: the preview above the browse panel.
            ASSERT_TRUE(app.shows("field-views-browse-column"));
            QQuickItem* browse = app.visible("field-views-browse-column");
            EXPECT_LE(preview->mapToScene(QPointF(0, preview->height())).y(), browse->mapToScene(QPointF(0, 0)).y());
        } else {
            ASSERT_TRUE(app.shows("field-views-browse-expanded"));
            QQuickItem* browse = app.visible("field-views-browse-expanded");
            // On the desktop the two stand side by side, so the preview's right edge must not pass
            // the browse panel's left edge. The tablet branch compares the bottom edge with the
            // top edge in the same way.
            EXPECT_LE(preview->mapToScene(QPointF(preview->width(), 0)).x(), browse->mapToScene(QPointF(0, 0)).x());
        }
        for (const char* name : {"field-views-create", "field-views-import", "preview-fullscreen"}) {
            ASSERT_TRUE(app.shows(name)) << name;
            EXPECT_TRUE(insideWindow(app, app.visible(name))) << name;
        }
        app.shot("library" + suffix);

        app.click(app.visible("preview-fullscreen"));
        ASSERT_TRUE(waitUntil([&] { return app.shownInWindow("field-view-fullscreen") != nullptr; }));
        EXPECT_TRUE(insideWindow(app, app.shownInWindow("preview-tool-top")));
        app.shot("fullscreen" + suffix);
        app.pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return app.shownInWindow("field-view-fullscreen") == nullptr; }));

        // The calibration editor: the photo and the landmark panel side by side, Validate reachable.
        const db::FieldView draft = drawnPitchDraft(app, file);
        app.router().go(QString::fromStdString("/field-views/" + draft.id));
        ASSERT_TRUE(app.shows("calibration-desktop"));
        ASSERT_TRUE(app.shows("calibration-landmark-panel"));
        for (const char* name : {"calibration-validate", "calibration-save-draft", "calibration-required-progress"}) {
            ASSERT_TRUE(app.shows(name)) << name;
            EXPECT_TRUE(insideWindow(app, app.visible(name))) << name;
        }
        QQuickItem* viewer = app.visible("calibration-viewer");
        QQuickItem* panel = app.visible("calibration-landmark-panel");
        EXPECT_LE(viewer->mapToScene(QPointF(viewer->width(), 0)).x(), panel->mapToScene(QPointF(0, 0)).x() + 0.5);
        app.shot("calibration" + suffix);

        // The read failure: its text and the way back, nothing to place or save.
        const auto database = app.container().read(appDatabaseProvider);
        // Renaming the table makes the next read of the points fail for real, while the view's own
        // row stays readable.
        testing::await(database->customStatement("ALTER TABLE field_view_reference_points RENAME TO hidden_points"));
        // The draft's editor is still open with points it has already read. Going to the library
        // first makes the next navigation open the editor anew and read again.
        app.router().go(QStringLiteral("/field-views"));
        ASSERT_TRUE(app.shows("field-views-screen"));
        app.router().go(QString::fromStdString("/field-views/" + draft.id));
        ASSERT_TRUE(app.shows("field-view-editor-load-error"));
        EXPECT_TRUE(insideWindow(app, app.visible("empty-state-action")));
        app.shot("calibration-load-error" + suffix);
        // Gives the table its name back, so the rest of the app's life runs on a whole schema.
        testing::await(database->customStatement("ALTER TABLE hidden_points RENAME TO field_view_reference_points"));
        EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
    }
}

// The item's box in scene coordinates, so boxes of items from different parents can be intersected
// or nested.
QRectF sceneBox(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// A desktop window as narrow as a phone keeps the library readable: the selected view's name whole,
// the zoom rail clear of the preview's tools, the sort field wide enough for its text, and in German
// as in English no text cut that may not be and no control out of reach; a wide window too.
TEST(FieldViewsScreen, ANarrowDesktopWindowKeepsTheLibraryReadableInEnglishAndGerman) {
    for (const char* language : {"en", "de"}) {
        for (const QSize size : {QSize(390, 844), QSize(1440, 900)}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(size.width()));
            PlatformFlag platform(std::nullopt);
            ::corvane::testing::TempDatabase file;
            FieldViewsApp app(file.path(), size);
            ASSERT_TRUE(app.container().read(localeControllerProvider)->setLocaleCode(language));
            app.router().go(QString::fromStdString("/field-views?selected=" + kBroadcast));
            ASSERT_TRUE(app.shows("field-view-action-card"));
            ASSERT_TRUE(app.shows("preview-zoom-rail"));
            // The language change and the selection both move the layout, so the measurements
            // below wait until it has come to rest.
            app.settle();
            QQuickItem* name = app.visible("field-view-action-card-name");
            ASSERT_NE(name, nullptr);
            // The name takes its whole line (a longer one slides), no longer squeezed beside the badge.
            EXPECT_GE(name->width(), std::min(name->implicitWidth(), name->parentItem()->width()) - 0.5);
            const QRectF rail = sceneBox(app.visible("preview-zoom-rail"));
            for (const char* tool : {"preview-tool-top", "preview-tool-orbit", "preview-reset", "preview-fullscreen"}) {
                SCOPED_TRACE(tool);
                ASSERT_NE(app.visible(tool), nullptr);
                // Boxes that merely overlap at a corner fail too, since `intersects` looks at the
                // whole rectangles.
                EXPECT_FALSE(sceneBox(app.visible(tool)).intersects(rail));
            }
            // The preview's tools stand whole inside the preview.
            const QRectF preview = sceneBox(app.visible("field-view-preview-panel"));
            for (const char* tool : {"preview-tool-top", "preview-fullscreen"}) {
                EXPECT_TRUE(preview.contains(sceneBox(app.visible(tool)))) << tool;
            }
            QQuickItem* sort = app.visible("field-views-sort");
            ASSERT_NE(sort, nullptr);
            EXPECT_GE(sort->width(), 160);
            QQuickItem* screen = app.visible("field-views-screen");
            // Texts the screen lets end with an ellipsis: the subtitles and a card's name in the grid.
            EXPECT_EQ(::corvane::testing::cutTexts(screen, {"page-header-subtitle", "field-views-browse-subtitle",
                                                           "field-view-card-name"}),
                      std::vector<std::string>{});
            EXPECT_EQ(::corvane::testing::layoutFaults(screen, size), std::vector<std::string>{});
            app.shot(std::string("library-narrow-") + language + "-" + std::to_string(size.width()));
        }
    }
}

// An unknown id and a built-in view take different ways through the same route: the first ends on
// a message, the second opens the camera editor, although built-in views are not the user's own.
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

/// Scrolls the list that holds `target` until `target` stands wholly in its view, as a coach would.
void scrollIntoView(QQuickItem* target) {
    for (QQuickItem* up = target->parentItem(); up != nullptr; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            // The position is taken in the list's content, so it does not depend on how far the
            // list is scrolled already.
            const QPointF at = target->mapToItem(up->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
            // Never below zero: content shorter than the list would give a negative limit, and
            // `std::clamp` needs its lower bound not to exceed the upper one.
            const double most = std::max(0.0, up->property("contentHeight").toDouble() - up->height());
            // Puts the target's foot 8 pixels above the list's lower edge. A target at 900, 40
            // high, in a list 400 high gives 900 + 40 − 400 + 8 = 548; with content 1000 high the
            // limit is 600, so 548 stands.
            up->setProperty("contentY", std::clamp(at.y() + target->height() - up->height() + 8, 0.0, most));
            testing::drainEvents();
            return;
        }
    }
}

// Covers the calibration from an empty draft to stored points: Validate stays off until the four
// required corners are placed, and saving a draft writes exactly those four.
TEST(FieldViewsScreen, ThePhotoOfADraftIsCalibratedByPressingItsCorners) {
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path());
    const db::FieldView draft = drawnPitchDraft(app, file);
    app.router().go(QString::fromStdString("/field-views/" + draft.id));
    ASSERT_TRUE(app.shows("calibration-desktop"));
    ASSERT_TRUE(app.shows("calibration-landmark-panel"));
    QQuickItem* validate = app.visible("calibration-validate");
    ASSERT_NE(validate, nullptr);
    EXPECT_FALSE(validate->isEnabled());
    EXPECT_EQ(validate->property("text").toString(), "Validate field");
    EXPECT_EQ(app.visible("calibration-save-draft")->property("label").toString(), "Save draft");

    QQuickItem* viewer = app.visible("calibration-viewer");
    ASSERT_NE(viewer, nullptr);
    // The presses are computed from this rectangle, so it must have its size before the first of
    // them.
    ASSERT_TRUE(waitUntil([&] { return viewer->property("photoRect").toRectF().width() > 0; }));
    // The required corners in the panel's order, where the photo shows them.
    for (const QPointF& corner :
         {QPointF(160, 1080), QPointF(1440, 1080), QPointF(400, 240), QPointF(1200, 240)}) {
        // No landmark is chosen by hand between the presses, so the selection has to move on by
        // itself after each one. The corners must therefore come in the panel's order, or points
        // would be stored under the wrong landmarks.
        pressPhotoPixel(app, viewer, corner);
    }
    ASSERT_TRUE(waitUntil([&] { return validate->isEnabled(); }));
    EXPECT_EQ(app.visible("calibration-required-progress")->property("text").toString(), "4 of 4 required");
    app.shot("calibration-placing");
    // Football has more landmarks than the four: the row under the required ones leads to them.
    ASSERT_TRUE(app.shows("calibration-more-landmarks"));
    // The row may lie below the visible part of the list, where a click at its position would not
    // reach it.
    scrollIntoView(app.visible("calibration-more-landmarks"));
    app.click(app.visible("calibration-more-landmarks"));
    EXPECT_TRUE(waitUntil([&] { return app.visible("calibration-more-landmarks") == nullptr; }));
    EXPECT_TRUE(app.visible("calibration-optional-tab")->property("selected").toBool());
    app.click(app.visible("calibration-save-draft"));
    // Only the four corners: opening the optional landmarks places nothing.
    EXPECT_TRUE(storesPoints(app, draft.id, 4));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

// A failed read must not look like a draft without points. If it did, saving could replace the
// stored points with an empty set, so neither the editor nor its save button may appear.
TEST(FieldViewsScreen, AFailedReadOfTheStoredPointsShowsItsErrorAndOnlyTheWayBack) {
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path());
    const db::FieldView draft = drawnPitchDraft(app, file);
    const auto database = app.container().read(appDatabaseProvider);
    // Done after the draft is stored and before its editor opens, so the view is found and just
    // the read of its points fails.
    testing::await(database->customStatement("ALTER TABLE field_view_reference_points RENAME TO hidden_points"));
    app.router().go(QString::fromStdString("/field-views/" + draft.id));
    ASSERT_TRUE(app.shows("field-view-editor-load-error"));
    EXPECT_EQ(app.visible("field-view-editor-loading"), nullptr);
    EXPECT_EQ(app.visible("calibration-desktop"), nullptr);
    EXPECT_EQ(app.visible("calibration-save-draft"), nullptr);
    app.shot("calibration-load-error");
    QQuickItem* back = app.visible("empty-state-action");
    ASSERT_NE(back, nullptr);
    app.click(back);
    // The way back leads to the user's own views with this draft selected, and not simply to the
    // library's start.
    EXPECT_TRUE(waitUntil(
        [&] { return app.router().location() == "/field-views?tab=mine&selected=" + draft.id; }));
    testing::await(database->customStatement("ALTER TABLE hidden_points RENAME TO field_view_reference_points"));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

// Turns one phone session from upright to sideways, opens a card's menu there and ends in the
// camera editor. A window wider than 600 must not bring the desktop layout, because the platform
// decides and not the width alone.
TEST(FieldViewsScreen, PhonesShowOnlyTheListAndLandscapeKeepsIt) {
    PlatformFlag phone(TargetPlatform::android);
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path(), {390, 844});
    app.router().go(QStringLiteral("/field-views"));
    ASSERT_TRUE(app.shows("field-views-browse-phone"));
    EXPECT_EQ(app.visible("field-view-preview-panel"), nullptr);
    EXPECT_TRUE(app.shows("library-filters"));
    EXPECT_EQ(app.visible("field-views-load-more"), nullptr);
    app.shot("library-phone");

    app.resize({844, 390});
    // Waits for the new width to reach the screen, so the checks that follow see the sideways
    // layout and not the old one.
    ASSERT_TRUE(waitUntil([&] { return app.visible("field-views-screen")->width() > 600; }));
    ASSERT_TRUE(app.shows("field-views-browse-phone"));
    // Sideways the cards keep their menu, the only way to "Use" a view there.
    EXPECT_TRUE(app.shows("field-view-card-menu-" + kBroadcast));
    app.shot("library-phone-landscape");
    // The kit's menu button, three dots, opening its entries in their order at the card's button.
    QQuickItem* more = app.visible("field-view-card-menu-" + kBroadcast);
    EXPECT_EQ(more->property("iconName").toString(), "more-horiz");
    EXPECT_EQ(more->width(), 36.0);
    app.click(more);
    // The menu opens in the window's overlay, over the screen.
    ASSERT_TRUE(waitUntil([&] { return app.shownInWindow("field-view-menu-favorite") != nullptr; }));
    // Gathers the tops of the entries that are shown. Some may be absent for a given view, so the
    // test asks for at least two and for rising positions in the listed order.
    std::vector<double> tops;
    for (const char* value : {"use", "edit", "preview", "favorite", "duplicate"}) {
        if (QQuickItem* entry = app.shownInWindow(QStringLiteral("field-view-menu-") + value)) {
            tops.push_back(entry->mapToScene({0, 0}).y());
        }
    }
    EXPECT_GE(tops.size(), 2U);
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
    EXPECT_EQ(app.shownInWindow("field-view-menu-delete"), nullptr);  // a built-in view
    const QRectF button = more->mapRectToScene(QRectF(0, 0, more->width(), more->height()));
    QQuickItem* first = app.shownInWindow("field-view-menu-preview");
    const QRectF entry = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
    // Two spans overlap when each begins before the other ends. This asks that the menu opens in
    // the button's column without fixing its exact place.
    EXPECT_TRUE(entry.left() <= button.right() && entry.right() >= button.left()) << entry.left() << " " << button.left();
    // The longest entry, "Duplicate to My views", is shown whole.
    QQuickItem* duplicate = app.shownInWindow("field-view-menu-duplicate");
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(testing::cutTexts(duplicate), std::vector<std::string>{});
    app.shot("library-phone-landscape-menu");
    QTest::keyClick(&app.window(), Qt::Key_Escape);

    // The camera view editor's phone body: presets, undo and redo, the look-at mark.
    app.router().go(QString::fromStdString("/field-views/" + kBroadcast));
    ASSERT_TRUE(app.shows("phone-camera-editor"));
    ASSERT_TRUE(app.shows("camera-look-at-marker"));
    ASSERT_TRUE(app.shows("camera-preset-broadcast"));
    // Undo is read through `actionable`, whereas Save is read through its enabled state.
    EXPECT_FALSE(app.visible("undo-camera")->property("actionable").toBool());
    QQuickItem* top = app.visible("camera-preset-top");
    ASSERT_NE(top, nullptr);
    app.click(top);
    EXPECT_TRUE(waitUntil([&] { return app.visible("undo-camera")->property("actionable").toBool(); }));
    EXPECT_TRUE(app.visible("save-camera")->isEnabled());
    app.shot("camera-editor-phone");
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

// Listens at the platform channel while the app moves from the camera editor to the calibration
// editor. The phone must ask for landscape and then give it back; the desktop must stay silent.
TEST(FieldViewsScreen, TheOrientationChannelHearsThePhonesCameraEditorHeldSidewaysAndNothingFromADesktop) {
    // The scope's own platform, so the wish travels the real channel to a recording native side.
    PhoneOrientationScope::instance().setPlatform(PhoneOrientationScope::defaultPlatform());
    std::vector<std::string> heard;
    MethodChannel::setHandler(PhoneOrientationScope::kChannel, [&heard](const std::string& method, const QVariant& arg) {
        // Method and argument are joined with a colon, so a call of "set" with "landscape" is
        // compared as "set:landscape".
        heard.push_back(method + ":" + arg.toString().toStdString());
        return QtFuture::makeReadyFuture(QVariant());
    });
    struct Case {
        const char* label;
        std::optional<TargetPlatform> platform;
        QSize size;
        std::vector<std::string> camera;       // heard once the camera view editor shows
        std::vector<std::string> calibration;  // heard once the calibration editor follows it
    };
    // The calls pile up within a case, since the list is emptied only at its start. That is why
    // the phone's second list repeats the first call before the restoring one.
    const std::vector<Case> cases{
        {"phone", TargetPlatform::android, {390, 844}, {"set:landscape"}, {"set:landscape", "set:restored"}},
        {"desktop", std::nullopt, {1440, 900}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptied before the new app starts, so calls from the previous case, its shutdown
        // included, do not count.
        heard.clear();
        PlatformFlag platform(c.platform);
        ::corvane::testing::TempDatabase file;
        FieldViewsApp app(file.path(), c.size);
        const db::FieldView draft = drawnPitchDraft(app, file);
        app.router().go(QString::fromStdString("/field-views/" + kBroadcast));
        ASSERT_TRUE(app.shows("editor-pitch"));
        // For the desktop this holds at once, as the list starts empty. The comparison after the
        // last draining of events is what would show a call arriving late.
        EXPECT_TRUE(waitUntil([&] { return heard == c.camera; })) << heard.size();
        app.router().go(QString::fromStdString("/field-views/" + draft.id));
        ASSERT_TRUE(app.shows(c.platform ? "calibration-portrait" : "calibration-desktop"));
        EXPECT_TRUE(waitUntil([&] { return heard == c.calibration; })) << heard.size();
        testing::drainEvents();
        EXPECT_EQ(heard, c.calibration) << "the calibration editor holds no lock";
        EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
    }
    // Takes the handler off while `heard`, which it refers to, still exists.
    MethodChannel::setHandler(PhoneOrientationScope::kChannel, {});
}

/// The number a filter sheet's show button names ("Show 12 views", "Show 1 view").
int shownCount(QQuickItem* show) {
    const QRegularExpressionMatch match = QRegularExpression("(\\d+)").match(show->property("text").toString());
    // Gives the first run of digits, so "Show 12 views" is 12; a text without digits gives -1,
    // which no real count can be.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The sheet works on a copy of the filters: closing it or pressing Escape must leave the location
// alone, and Show writes the choice there. Both phone positions go through the same steps with
// different layouts.
TEST(FieldViewsScreen, ThePhoneFormsFilterThroughTheModalSheetWhichAppliesOnlyOnShow) {
    PlatformFlag phone(TargetPlatform::android);
    struct Case {
        const char* label;
        QSize size;
        bool landscape;
    };
    for (const Case& c : {Case{"upright", {390, 844}, false}, Case{"sideways", {844, 390}, true}}) {
        SCOPED_TRACE(c.label);
        ::corvane::testing::TempDatabase file;
        FieldViewsApp app(file.path(), c.size);
        app.router().go(QStringLiteral("/field-views"));
        ASSERT_TRUE(app.shows("field-views-browse-phone"));
        ASSERT_TRUE(app.shows("field-view-card-" + kBroadcast));
        QQuickItem* subtitle = app.visible("field-views-browse-subtitle");
        QQuickItem* bar = app.visible("field-views-filter-bar");
        QQuickItem* search = app.visible("field-views-search");
        ASSERT_NE(subtitle, nullptr);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(subtitle->property("text").toString(), "Choose the best angle for your tactic");
        EXPECT_EQ(subtitle->property("lineCount").toInt(), 1);
        EXPECT_EQ(search->property("placeholderText").toString(), "Search views");
        EXPECT_EQ(app.visible("field-views-load-more"), nullptr);
        // Measured in the scene, because the subtitle and the filter bar have different parents.
        // Sideways the two spans must overlap, which puts them in one row; upright the bar must
        // start 16 pixels below the subtitle.
        const double subtitleTop = subtitle->mapToScene(QPointF(0, 0)).y();
        const double subtitleBottom = subtitleTop + subtitle->height();
        const double barTop = bar->mapToScene(QPointF(0, 0)).y();
        QQuickItem* filters = app.visible("library-filters");
        ASSERT_NE(filters, nullptr);
        if (c.landscape) {
            // One page: the titles, the count and the filter bar share a row above every card.
            ASSERT_TRUE(app.shows("field-views-landscape-scroll"));
            EXPECT_LT(subtitleTop, barTop + bar->height());
            EXPECT_GT(subtitleBottom, barTop);
            EXPECT_GT(filters->width(), 44) << "sideways the button carries its label";
            QQuickItem* grid = app.visible("field-views-landscape-cards");
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->property("count").toInt(), 12);
            EXPECT_DOUBLE_EQ(grid->property("cellHeight").toDouble(), 176);
            // Three cells fill the width. The slack of 3 allows each cell to have lost up to a
            // pixel to rounding.
            EXPECT_NEAR(grid->property("cellWidth").toDouble() * 3, grid->width(), 3);
        } else {
            EXPECT_EQ(app.visible("field-views-landscape-scroll"), nullptr);
            EXPECT_NEAR(barTop - subtitleBottom, 16, 0.5);
            EXPECT_DOUBLE_EQ(filters->width(), 44) << "upright the button is an icon";
        }
        app.shot(std::string("library-phone-") + c.label);

        // The kit's sheet: at most 640 wide (720 sideways), within 80 % of the window, with the
        // frame's handle upright and the body's own sideways.
        const auto openSheet = [&] {
            app.click(app.visible("library-filters"));
            // Once it has slid up: its foot on the window's.
            return waitUntil([&] {
                QQuickItem* body = app.shownInWindow("app-bottom-sheet");
                return body != nullptr &&
                       std::abs(body->mapToScene(QPointF(0, body->height())).y() - c.size.height()) < 0.5;
            });
        };
        ASSERT_TRUE(openSheet());
        QQuickItem* body = app.shownInWindow("app-bottom-sheet");
        ASSERT_NE(body, nullptr);
        // Upright the window's 390 is below the limit of 640, so the sheet takes the full width;
        // sideways the limit of 720 cuts the window's 844.
        EXPECT_DOUBLE_EQ(body->width(), std::min<double>(c.size.width(), c.landscape ? 720 : 640));
        // The sheet may cover 80 % of the height, so its top stays at or below a fifth of it:
        // 168.8 upright and 78 sideways, less half a pixel of slack.
        EXPECT_GE(body->mapToScene(QPointF(0, 0)).y(), c.size.height() * 0.2 - 0.5);
        EXPECT_EQ(app.shownInWindow("sheet-toolkit-handle") != nullptr, !c.landscape);
        EXPECT_EQ(app.shownInWindow("sheet-handle") != nullptr, c.landscape);
        EXPECT_EQ(app.shownInWindow("field-views-filters-landscape") != nullptr, c.landscape);
        QQuickItem* show = app.shownInWindow("field-views-filters-show");
        EXPECT_EQ(show->property("text").toString(), "Show 12 views");
        EXPECT_TRUE(app.shownInWindow("field-views-filters-sort-0")->property("chosen").toBool());

        // A pending sort and chip are forgotten by the close button and by a dismissal alike.
        app.click(app.shownInWindow("field-views-filters-sort-1"));
        EXPECT_TRUE(waitUntil([&] { return app.shownInWindow("field-views-filters-sort-1")->property("chosen").toBool(); }));
        app.click(app.shownInWindow("field-views-filters-chip-goalB"));
        // The count changes after the click, so it is awaited. Any number below 12 shows that the
        // chip narrows the list.
        ASSERT_TRUE(waitUntil([&] { return shownCount(show) < 12; }));
        // Kept to be compared twice later: with a reopened sheet and with the library's own count
        // after Show.
        const int goalB = shownCount(show);
        app.shot(std::string("library-phone-filters-") + c.label);
        app.click(app.shownInWindow("field-views-filters-close"));
        ASSERT_TRUE(waitUntil([&] { return app.shownInWindow("field-views-filters-show") == nullptr; }));
        EXPECT_EQ(app.router().location(), "/field-views");
        ASSERT_TRUE(openSheet());
        // Looked up again, because the earlier button went away with the closed sheet.
        show = app.shownInWindow("field-views-filters-show");
        EXPECT_EQ(show->property("text").toString(), "Show 12 views");
        EXPECT_TRUE(app.shownInWindow("field-views-filters-sort-0")->property("chosen").toBool());
        app.click(app.shownInWindow("field-views-filters-favorites-1"));
        // A fresh database has no favourites, so the filter leaves nothing, and Reset has a
        // visible change to undo.
        EXPECT_TRUE(waitUntil([&] { return show->property("text").toString() == "Show 0 views"; }));
        app.click(app.shownInWindow("field-views-filters-reset"));
        EXPECT_TRUE(waitUntil([&] { return show->property("text").toString() == "Show 12 views"; }));
        app.click(app.shownInWindow("field-views-filters-favorites-1"));
        app.pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return app.shownInWindow("field-views-filters-show") == nullptr; }));
        EXPECT_EQ(app.router().location(), "/field-views");

        // Show applies the chip; the library counts what the button promised and shows its chip.
        ASSERT_TRUE(openSheet());
        app.click(app.shownInWindow("field-views-filters-chip-goalB"));
        show = app.shownInWindow("field-views-filters-show");
        // Waiting for the same number as before ensures that the chip has taken effect before Show
        // is pressed.
        ASSERT_TRUE(waitUntil([&] { return shownCount(show) == goalB; }));
        app.click(show);
        ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/field-views?chip=goalB"; }));
        EXPECT_TRUE(waitUntil([&] {
            // The text has its own singular, so the comparison works whatever number of views the
            // chip leaves.
            return app.visible("field-views-result-count")->property("text").toString() ==
                   QString::number(goalB) + (goalB == 1 ? " preset" : " presets");
        }));
        ASSERT_TRUE(app.shows("field-views-active-chip"));
        QQuickItem* chips = app.visible("field-views-active-chips");
        ASSERT_NE(chips, nullptr);
        // Looked up again because the chip row changes the layout. The distance measured next is
        // from the field's lower edge to the chips' upper edge.
        search = app.visible("field-views-search");
        const double searchBottom = search->mapToScene(QPointF(0, search->height())).y();
        EXPECT_NEAR(chips->mapToScene(QPointF(0, 0)).y() - searchBottom, 12, 0.5);
        app.shot(std::string("library-phone-chip-") + c.label);
        app.click(app.visible("field-views-active-chip"));
        EXPECT_TRUE(waitUntil([&] { return app.router().location() == "/field-views"; }));
        EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
    }
}

/// The kit's singleton of the app's engine.
widgets::UiKitObject* kitOf(FieldViewsApp& app) {
    // A QML singleton exists once for each engine, so it has to come from the engine the app runs
    // in. The result can be null when the type is not found, which callers check.
    return app.qml.engine().singletonInstance<widgets::UiKitObject*>(qmlTypeId("Corvane.UiKit", 1, 0, "UiKit"));
}

/// A small photo of a pitch for the photo import's file dialog.
QString photoFile(const ::corvane::testing::TempDatabase& file) {
    // The path is derived from the database's path, so each case of a test gets its own photo. The
    // pitch is plain green, which is enough for a test that needs an image to load and not one to
    // read.
    QImage photo(900, 600, QImage::Format_RGB32);
    photo.fill(QColor(40, 110, 50));
    const QString path = QDir(QString::fromStdString(file.path())).absolutePath() + ".tactic.jpg";
    EXPECT_TRUE(photo.save(path, "JPEG"));
    return path;
}

/// Picks `path` in the file dialog Qt draws where the desktop has none, once it shows.
bool pickInFileDialog(FieldViewsApp& app, const QString& path) {
    // The file has to be set before `accept` is invoked, since accepting reports the file selected
    // at that moment. False means that no dialog showed.
    QObject* dialog = testing::shownFileDialog(app.window());
    if (dialog == nullptr) {
        return false;
    }
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(path));
    QMetaObject::invokeMethod(dialog, "accept");
    return true;
}

// One switch has to reach the kit, the library's model and the scan band, both at the start and
// while they are shown. Each is checked with the switch set one way and then flipped.
TEST(FieldViewsScreen, ThePlatformsAnimationsSwitchReachesTheKitTheLibraryPreviewAndThePhotoScan) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "animations on" : "animations off");
        // Set before the app is built, so the first reading already follows it and does not depend
        // on the machine's own setting.
        widgets::PlatformMotion::setOverride(enabled);
        ::corvane::testing::TempDatabase file;
        FieldViewsApp app(file.path());
        widgets::UiKitObject* kit = kitOf(app);
        ASSERT_NE(kit, nullptr);
        EXPECT_EQ(kit->animationsEnabled(), enabled);

        app.router().go(QString::fromStdString("/field-views?selected=" + kBroadcast));
        ASSERT_TRUE(app.shows("field-view-preview-board"));
        QObject* library = app.visible("field-views-screen")->property("model").value<QObject*>();
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->property("reducedMotion").toBool(), !enabled);
        if (!enabled) {
            // Off, choosing another view moves the preview to its camera without a step between.
            ASSERT_TRUE(waitUntil([&] { return shownPreview(app.root).camera.has_value(); }));
            const auto before = *shownPreview(app.root).camera;
            // Takes a built-in football view other than Broadcast that has a camera; ordering by
            // name makes it the same one in each run.
            const auto views = testing::await(app.container().read(appDatabaseProvider)->customSelect(
                "SELECT id, camera_config FROM field_views WHERE workspace_id IS NULL AND sport_id = 'football' "
                "AND id <> ? AND camera_config IS NOT NULL ORDER BY name LIMIT 1",
                {kBroadcast}));
            ASSERT_EQ(views.size(), 1U);
            const auto target = geometry::OrbitCameraState::tryDecode(views[0].text("camera_config"));
            ASSERT_TRUE(target.has_value());
            // With equal cameras the search for steps in between would pass without proving
            // anything.
            ASSERT_NE(*target, before);
            app.click(app.visible("field-view-card-" + views[0].text("id")));
            std::vector<geometry::OrbitCameraState> seen;
            EXPECT_TRUE(waitUntil([&] {
                const auto shown = *shownPreview(app.root).camera;
                // Notes a camera only when it differs from the last one noted, so the list holds
                // the stages seen and not one entry for each poll.
                if (seen.empty() || seen.back() != shown) {
                    seen.push_back(shown);
                }
                return shown == *target;
            }));
            for (const auto& camera : seen) {
                EXPECT_TRUE(camera == before || camera == *target) << "a step between the two cameras";
            }
        }
        // The switch is followed while the library shows.
        widgets::PlatformMotion::setOverride(!enabled);
        // Read without waiting: the change must arrive within the call that sets the override.
        // `reducedMotion` is the opposite of the kit's value, hence `enabled` and not its negation
        // below.
        EXPECT_EQ(kit->animationsEnabled(), !enabled);
        EXPECT_EQ(library->property("reducedMotion").toBool(), enabled);
        // Set back before the photo import opens, so the scan band starts under the case's own
        // setting.
        widgets::PlatformMotion::setOverride(enabled);

        // The photo import's scan band over the chosen photo.
        app.router().go(QStringLiteral("/tactic-photo?sportId=football&name=Press"));
        ASSERT_TRUE(app.shows("ai-photo-upload-choose"));
        app.click(app.visible("ai-photo-upload-choose"));
        // The dialog Qt draws where the desktop has none; the coach picks the photo in it.
        ASSERT_TRUE(pickInFileDialog(app, photoFile(file)));
        ASSERT_TRUE(app.shows("ai-photo-zoom-canvas"));
        QQuickItem* overlay = testing::findItem(app.visible("ai-photo-zoom-canvas"), "ai-photo-scan-overlay");
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->property("animate").toBool(), enabled);
        // Read as soon as the overlay is there, the band stands at its start in both cases.
        EXPECT_DOUBLE_EQ(testing::findItem(overlay, "ai-photo-scan-band")->property("t").toDouble(), 0);
        widgets::PlatformMotion::setOverride(!enabled);
        EXPECT_EQ(overlay->property("animate").toBool(), !enabled);
        EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
    }
    // The override is global, so it is lifted for the tests that follow.
    widgets::PlatformMotion::setOverride(std::nullopt);
}

// Checks the sideways phone editor's sizes, then folds the preset rail and unfolds it. The middle
// part proves that the folded rail no longer catches taps, the last part that the presets still
// work after it reopens.
TEST(FieldViewsScreen, ThePhoneEditorsBarLiesOverTheBoardAndItsPresetRailFoldsToItsToggle) {
    PlatformFlag phone(TargetPlatform::android);
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path(), {844, 390});
    app.router().go(QString::fromStdString("/field-views/" + kBroadcast));
    ASSERT_TRUE(app.shows("phone-camera-editor-toolbar"));
    QQuickItem* bar = app.visible("phone-camera-editor-toolbar");
    QQuickItem* pitch = app.visible("editor-pitch");
    ASSERT_NE(pitch, nullptr);
    EXPECT_DOUBLE_EQ(bar->height(), 48);
    EXPECT_DOUBLE_EQ(bar->mapToScene(QPointF(0, 0)).y(), 0);
    // The board runs under the bar: the whole screen is pitch.
    EXPECT_DOUBLE_EQ(pitch->mapToScene(QPointF(0, 0)).y(), 0);
    EXPECT_DOUBLE_EQ(pitch->height(), 390);
    EXPECT_EQ(app.visible("camera-editor-back"), nullptr);
    EXPECT_FALSE(app.visible("revert-camera")->isEnabled());
    EXPECT_FALSE(app.visible("save-camera")->isEnabled());

    QQuickItem* rail = app.visible("camera-preset-rail-box");
    ASSERT_NE(rail, nullptr);
    EXPECT_DOUBLE_EQ(rail->width(), 460);
    EXPECT_DOUBLE_EQ(rail->height(), 96);
    EXPECT_EQ(app.visible("toggle-camera-presets")->property("label").toString(), "Hide camera presets");
    // Taken while the rail is open, because the picture's position is needed after it has folded
    // away. The offset lies inside the picture.
    const QPointF topAt = app.visible("camera-preset-top")->mapToScene(QPointF(38, 30));

    // Closing runs the width down over a while rather than at once.
    app.click(app.visible("toggle-camera-presets"));
    // Holds the first width seen that is neither the open 460 nor the closed 48. It stays empty if
    // the rail jumps, and that is what fails the test.
    std::optional<qreal> between;
    ASSERT_TRUE(waitUntil([&] {
        if (!between && rail->width() != 460 && rail->width() != 48) {
            between = rail->width();
        }
        return rail->width() == 48;
    }));
    ASSERT_TRUE(between.has_value()) << "the width went to 48 at once";
    EXPECT_GT(*between, 48);
    EXPECT_LT(*between, 460);
    EXPECT_EQ(app.visible("toggle-camera-presets")->property("label").toString(), "Show camera presets");
    app.shot("camera-editor-phone-presets-closed");
    // Where the Top picture was, a tap reaches the board, which records nothing.
    QTest::mouseClick(&app.window(), Qt::LeftButton, {}, topAt.toPoint());
    // There is nothing to wait for when nothing should happen, so events run for a short while to
    // give an unwanted change time to appear.
    runEventsFor(50);
    EXPECT_FALSE(app.visible("undo-camera")->property("actionable").toBool());
    EXPECT_FALSE(app.visible("save-camera")->isEnabled());

    app.click(app.visible("toggle-camera-presets"));
    // The animation must be over before the click, so that the picture stands at its final place.
    ASSERT_TRUE(waitUntil([&] { return rail->width() == 460; }));
    QQuickItem* top = app.visible("camera-preset-top");
    app.click(top);
    ASSERT_TRUE(waitUntil([&] { return app.visible("undo-camera")->property("actionable").toBool(); }));
    EXPECT_TRUE(testing::findItem(top, "camera-preset-check", true) != nullptr);
    EXPECT_TRUE(app.visible("revert-camera")->isEnabled());
    EXPECT_TRUE(app.visible("save-camera")->isEnabled());
    app.click(app.visible("revert-camera"));
    // Reverting brings back the saved camera, so there is nothing left to save.
    EXPECT_TRUE(waitUntil([&] { return !app.visible("save-camera")->isEnabled(); }));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

TEST(FieldViewsScreen, TheDesktopViewerZoomsToActualSizeAndBackAndGoesImmersive) {
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path());
    const db::FieldView draft = drawnPitchDraft(app, file);
    app.router().go(QString::fromStdString("/field-views/" + draft.id));
    ASSERT_TRUE(app.shows("calibration-viewer-chrome"));
    QQuickItem* viewer = app.visible("calibration-viewer");
    ASSERT_TRUE(waitUntil([&] { return viewer->property("photoRect").toRectF().width() > 0; }));
    // The photo's width when fitted, taken before zooming, from which the expected scale follows.
    const double fitted = viewer->property("photoRect").toRectF().width();

    // 100%: one photo pixel a logical pixel, about the viewer's centre.
    app.click(app.visible("calibration-actual-size"));
    ASSERT_TRUE(waitUntil([&] { return viewer->property("scale").toDouble() > 1.0; }));
    const double scale = viewer->property("scale").toDouble();
    // Showing 1600 photo pixels at full size takes 1600 over the fitted width: a photo fitted to
    // 800 would need a scale of 2.
    EXPECT_NEAR(scale, 1600.0 / fitted, 1e-6);
    // About this viewer's centre, not that of a hidden layout's viewer.
    EXPECT_NEAR(viewer->property("shift").toPointF().x(), viewer->width() / 2 * (1 - scale), 1e-6);
    // Scaling about the centre moves the origin by half the length times (1 − scale): a viewer 600
    // high at scale 2 shifts by 300 × −1 = −300.
    EXPECT_NEAR(viewer->property("shift").toPointF().y(), viewer->height() / 2 * (1 - scale), 1e-6);
    app.shot("calibration-actual-size");
    app.click(app.visible("calibration-fit"));
    ASSERT_TRUE(waitUntil([&] { return viewer->property("scale").toDouble() == 1.0; }));
    EXPECT_EQ(viewer->property("shift").toPointF(), QPointF());

    // Immersive hides the landmark panel and the viewer takes the whole width.
    app.click(app.visible("calibration-immersive"));
    ASSERT_TRUE(waitUntil([&] { return app.visible("calibration-landmark-panel") == nullptr; }));
    // The width is awaited separately, as the panel may be gone before the viewer has grown into
    // its place.
    EXPECT_TRUE(waitUntil([&] { return viewer->width() > 1200; }));
    app.click(app.visible("calibration-immersive"));
    EXPECT_TRUE(app.shows("calibration-landmark-panel"));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

// Places three of the four corners upright, then turns the phone. The count and the stored points
// must survive both the immersive mode and the change of layout, although different panels show
// them.
TEST(FieldViewsScreen, APhoneCalibratesUprightWithThePanelBelowAndOnItsSideWithThePanelBeside) {
    PlatformFlag phone(TargetPlatform::android);
    ::corvane::testing::TempDatabase file;
    FieldViewsApp app(file.path(), {390, 844});
    const db::FieldView draft = drawnPitchDraft(app, file);
    app.router().go(QString::fromStdString("/field-views/" + draft.id));
    ASSERT_TRUE(app.shows("calibration-portrait"));
    EXPECT_EQ(app.visible("calibration-desktop"), nullptr);
    ASSERT_TRUE(app.shows("calibration-mobile-panel-portrait"));
    EXPECT_EQ(app.visible("calibration-more-landmarks"), nullptr);
    QQuickItem* validate = app.visible("calibration-validate");
    ASSERT_NE(validate, nullptr);
    EXPECT_FALSE(validate->isEnabled());
    EXPECT_EQ(app.visible("calibration-mobile-status")->property("text").toString(),
              "Map 4 required points to continue.");
    app.shot("calibration-phone");

    // The first required landmark is selected: the bar names it, a tap on the photo places it.
    ASSERT_TRUE(app.shows("calibration-place-banner"));
    QQuickItem* viewer = app.visible("calibration-viewer");
    ASSERT_TRUE(waitUntil([&] { return viewer->property("photoRect").toRectF().width() > 0; }));
    for (const QPointF& corner : {QPointF(160, 1080), QPointF(1440, 1080), QPointF(400, 240)}) {
        pressPhotoPixel(app, viewer, corner);
    }
    // The count is the sign that all three presses were taken; the status text and Validate are
    // read after it.
    ASSERT_TRUE(
        waitUntil([&] { return app.visible("calibration-mobile-count")->property("text") == "3 / 4"; }));
    EXPECT_FALSE(validate->isEnabled());
    EXPECT_EQ(app.visible("calibration-mobile-status")->property("text").toString(),
              "Map 1 required points to continue.");
    app.shot("calibration-phone-placing");

    // Immersive: the photo takes the screen, the panel and the pinch hint go.
    app.click(app.visible("calibration-immersive"));
    ASSERT_TRUE(waitUntil([&] { return app.visible("calibration-mobile-panel-portrait") == nullptr; }));
    EXPECT_EQ(app.visible("calibration-pinch-hint"), nullptr);
    app.click(app.visible("calibration-immersive"));
    ASSERT_TRUE(app.shows("calibration-mobile-panel-portrait"));

    // On its side: the toolbar's short Validate, the floating banner and the panel beside the photo.
    app.resize({844, 390});
    // Found by its own name, so this waits until the sideways layout has replaced the upright one.
    ASSERT_TRUE(app.shows("calibration-landscape"));
    ASSERT_TRUE(app.shows("calibration-mobile-panel-landscape"));
    // The same remaining count in the shorter wording: three of the four points placed upright are
    // still there.
    EXPECT_EQ(app.visible("calibration-mobile-status")->property("text").toString(),
              "1 required points remaining");
    EXPECT_NE(app.visible("calibration-validate-short"), nullptr);
    EXPECT_NE(app.visible("calibration-place-banner"), nullptr);
    app.shot("calibration-phone-landscape");
    app.click(app.visible("calibration-toggle-panel"));
    ASSERT_TRUE(waitUntil([&] { return app.visible("calibration-mobile-panel-landscape") == nullptr; }));
    app.click(app.visible("calibration-toggle-panel"));
    ASSERT_TRUE(app.shows("calibration-mobile-panel-landscape"));

    // "Save" keeps the three points as a draft.
    app.click(app.visible("calibration-save-draft"));
    // A draft may be stored while Validate is still off, so three points are enough here.
    EXPECT_TRUE(storesPoints(app, draft.id, 3));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

// Sends the system's back key from two editors. With a changed camera it must stop at a dialog and
// keep the location; from the calibration it must leave without asking.
TEST(FieldViewsScreen, TheSystemBackAsksBeforeLeavingAChangedAngleAndLeavesACalibrationAtOnce) {
    PlatformFlag phone(TargetPlatform::android);
    ::corvane::testing::TempDatabase file;
    // On its side, as a phone holds the camera view editor.
    FieldViewsApp app(file.path(), {844, 390});
    const auto systemBack = [&app](const char* screenName) {
        QQuickItem* screen = app.visible(screenName);
        ASSERT_NE(screen, nullptr);
        // Key events go to the item with the focus, and the clicks before may have left it
        // elsewhere. A failed ASSERT in this lambda ends the lambda only, not the test.
        screen->forceActiveFocus();
        app.pressKey(Qt::Key_Back);
    };
    const std::string broadcast = "/field-views/" + kBroadcast;
    app.router().go(QString::fromStdString(broadcast));
    ASSERT_TRUE(app.shows("phone-camera-editor"));
    ASSERT_TRUE(app.shows("camera-look-at-marker"));
    ASSERT_TRUE(app.shows("camera-preset-top"));
    app.click(app.visible("camera-preset-top"));
    // The dialog depends on there being a change, so the preset must have been recorded before the
    // key is pressed.
    ASSERT_TRUE(waitUntil([&] { return app.visible("undo-camera")->property("actionable").toBool(); }));
    systemBack("field-view-editor-screen");
    // The dialog is a popup of the screen, not an item of the tree.
    QQuickItem* editor = app.visible("field-view-editor-screen");
    ASSERT_NE(editor, nullptr);
    auto* dialog = editor->findChild<QObject*>("camera-editor-leave-dialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
    // The location is read once the dialog is open, which shows that the navigation was held back
    // and not merely late.
    EXPECT_EQ(app.router().location(), broadcast);
    auto* discard = editor->findChild<QObject*>("camera-editor-leave-discard");
    ASSERT_NE(discard, nullptr);
    // Raises the button's signal directly, which runs its handler without needing its place in the
    // popup.
    QMetaObject::invokeMethod(discard, "clicked");
    ASSERT_TRUE(waitUntil([&] {
        // The editor's own location begins with "/field-views" too, so the prefix alone would hold
        // before anything had moved.
        return app.router().location().rfind("/field-views", 0) == 0 && app.router().location() != broadcast;
    }));

    const db::FieldView draft = drawnPitchDraft(app, file);
    app.router().go(QString::fromStdString("/field-views/" + draft.id));
    ASSERT_TRUE(app.shows("calibration-landscape"));
    systemBack("field-view-editor-screen");
    EXPECT_TRUE(
        waitUntil([&] { return app.router().location() == "/field-views?tab=mine&selected=" + draft.id; }));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

// The file dialogs of the field views' import and of the photo import are drawn in the window with
// the app's colours, light or dark.
TEST(FieldViewsScreen, TheFilePickersAreDrawnInTheAppsTheme) {
    struct Picker {
        const char* name;
        const char* location;
        const char* button;
    };
    const Picker pickers[] = {
        {"import-picker", "/field-views", "field-views-import"},
        {"photo-import-picker", "/tactic-photo?sportId=football&name=Press", "ai-photo-upload-choose"},
    };
    for (const auto& [name, location, button] : pickers) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(std::string(name) + (dark ? " dark" : " light"));
            ::corvane::testing::TempDatabase file;
            FieldViewsApp app(file.path());
            // Set before the dialog opens, and set for the light case too, so the result does not
            // depend on the theme the app starts with.
            app.container().read(themeModeControllerProvider)
                ->setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
            app.router().go(QString::fromUtf8(location));
            ASSERT_TRUE(app.shows(button));
            app.click(app.visible(button));
            QObject* dialog = testing::shownFileDialog(app.window());
            ASSERT_NE(dialog, nullptr);
            testing::expectFileDialogInTheme(dialog, dark);
            app.saveShot(std::string(name) + (dark ? "-dark" : "-light"));
            // Closes the dialog without a file, so that neither import starts work while the app
            // is being taken down.
            QMetaObject::invokeMethod(dialog, "reject");
            EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
        }
    }
}

// A photo the import cannot read: the dialog closes, and the error toast, with its error icon, stays
// up for the kit's whole 2200 ms before it fades; nothing else takes its place meanwhile. The toast
// names the real cause in the coach's language.
TEST(FieldViewsScreen, AnImportErrorStaysUpForTheWholeToastTime) {
    // A real JPEG encoded in memory. Half of its bytes make the damaged case: the start still
    // identifies the format while the rest of the picture is missing.
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(&buffer, "JPEG"));
    }
    // Claims 30000 × 30000, or 900 million pixels, so the refusal can rest on the stated size
    // without a file anywhere near that large.
    const QByteArray hugePng = testing::pngClaiming(30000, 30000);
    struct Case {
        const char* what;
        const char* language;
        QByteArray bytes;  // empty: an 11 MB file
        // The lambdas capture nothing and so convert to a plain function pointer. They pick the
        // text from the localisation of the case's language, which keeps translated strings out of
        // the test.
        std::string (*expected)(const AppLocalizations&);
    };
    const std::vector<Case> cases = {
        {"not a picture", "en", QByteArray("not a picture"),
         [](const AppLocalizations& l) { return std::string(l.errorImageNotSupported()); }},
        {"too large a file", "en", QByteArray(),
         [](const AppLocalizations& l) { return std::string(l.errorImageFileTooLarge()); }},
        {"too many pixels", "de", hugePng,
         [](const AppLocalizations& l) { return std::string(l.errorImageTooManyPixels()); }},
        {"a cut-short JPEG", "de", jpeg.left(jpeg.size() / 2),
         [](const AppLocalizations& l) { return std::string(l.errorImageDamaged()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::corvane::testing::TempDatabase file;
        FieldViewsApp app(file.path());
        ASSERT_TRUE(app.container().read(localeControllerProvider)->setLocaleCode(c.language));
        app.router().go(QStringLiteral("/field-views"));
        ASSERT_TRUE(app.shows("field-views-import"));
        // The name ends in ".png" in all cases, the JPEG included, so the expected error has to
        // come from the file's size or content.
        const QString picked = QDir(QString::fromStdString(file.path())).absolutePath() + ".picked.png";
        {
            // The scope closes the file, which writes its data out before the dialog hands over
            // the path.
            QFile out(picked);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            if (c.bytes.isEmpty()) {
                // Grows the empty file to 11 MB without building that many bytes in memory.
                out.resize(11 * 1024 * 1024);
            } else {
                out.write(c.bytes);
            }
        }
        app.click(app.visible("field-views-import"));
        ASSERT_TRUE(pickInFileDialog(app, picked));
        QElapsedTimer shown;
        QQuickItem* found = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (found = app.shownInWindow("app-toast-host")) != nullptr; }));
        // Starts when the poll finds the toast, which can be a little after it appeared. The later
        // bound is therefore 2150 ms and not the full 2200.
        shown.start();
        // Becomes null if the item is destroyed, so the wait below can notice a vanished toast
        // without touching freed memory.
        QPointer<QQuickItem> host(found);
        const auto texts = lookupAppLocalizations(Locale(c.language));
        EXPECT_EQ(app.shownInWindow("toast-message")->property("text").toString().toStdString(), c.expected(*texts));
        EXPECT_EQ(app.shownInWindow("toast-icon")->property("name").toString(), "error");
        EXPECT_EQ(host->findChild<QObject*>("toast-timer")->property("interval").toInt(), 2200);
        // Ends when the toast begins to hide or is gone. The time limit is the toast's own time
        // plus the general bound for a hang.
        ASSERT_TRUE(waitUntil([&] { return !host || host->property("hiding").toBool(); }, 2200 + testing::hangBoundMs()));
        EXPECT_GE(shown.elapsed(), 2150) << "hidden early";
        // Tells the two endings apart: the toast must still exist and be hiding, not have been
        // removed or replaced.
        ASSERT_TRUE(host);
        // Counts the toast hosts in the window's tree; a second one would mean that another
        // message was put up beside the error.
        int hosts = 0;
        for (QQuickItem* item : app.window().contentItem()->findChildren<QQuickItem*>()) {
            hosts += item->objectName() == QLatin1String("app-toast-host") ? 1 : 0;
        }
        EXPECT_EQ(hosts, 1) << "no toast took its place";
        EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
    }
}

}  // namespace
}  // namespace corvane
