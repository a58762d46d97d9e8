/*
 * Loads a FieldCanvas by its QML type in a 1000 by 600 window and checks when its camera panel
 * exists, where it stands and how it fades. The canvas is found by object name and then driven
 * from C++ with setInputs, and the panel is looked up as a real item in the window. The inputs are
 * handed over first without the preset callback and then with it, so the panel's appearance can be
 * put down to that one change.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "core/sports/sport_camera.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "shared/widgets/board/board_qml.h"
#include "tests/features/tactics/presentation/canvas/canvas_test_host.h"
#include "tests/support/screen_harness.h"

// Qt's generated registration function for the Corvane.Canvas module. It has global linkage, so it
// is declared outside the namespace.
void qml_register_types_Corvane_Canvas();

namespace corvane::tactics {
namespace {

TEST(FieldCanvasInQml, TheCameraPanelNeedsAllThreeCameraCallbacksAndDimsWhileTheBoardIsPressed) {
    // Both registrations have to run before the load, or the import and the type name would not
    // resolve.
    board::registerBoardQmlTypes();
    qml_register_types_Corvane_Canvas();
    corvane::testing::KitFixture kit;
    ASSERT_TRUE(
        kit.load("import Corvane.Canvas\nFieldCanvas { objectName: \"canvas\"; width: 1000; height: 600 }",
                 QSize(1000, 600)))
        << kit.error;
    auto* canvas = qobject_cast<FieldCanvas*>(kit.find("canvas"));
    ASSERT_NE(canvas, nullptr);

    testing::CanvasCalls calls;
    FieldCanvasInputs in;
    in.placements = {testing::placementRow("p1", 0.3, 0.5)};
    in.onSelectPlacement = [](const std::optional<db::TacticPlacement>&) {
    };
    in.onPlacementMoved = [](const db::TacticPlacement&, geometry::Point2) {
        return QtFuture::makeReadyFuture();
    };
    in.onCatalogDrop = [](const std::string&, geometry::Point2) {
    };
    in.orbitCamera = sports::thumbnailCameraFor("football");
    in.showCameraControls = true;
    std::vector<geometry::OrbitCameraState> cameras;
    in.onCameraChanged = [&](const geometry::OrbitCameraState& camera) {
        cameras.push_back(camera);
    };
    in.onCameraReset = [] {
    };
    canvas->setInputs(in);
    EXPECT_EQ(kit.find("pitch-camera-controls"), nullptr) << "no preset callback";

    in.onSaveCameraPreset = [](const std::string&) {
        return QtFuture::makeReadyFuture();
    };
    canvas->setInputs(in);
    kit.settle();
    QQuickItem* panel = kit.find("pitch-camera-controls");
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->width(), 0);
    EXPECT_NEAR(panel->x(), 12, 0.5) << "at the left edge";
    EXPECT_NEAR(panel->y() + panel->height(), 600 - 12, 0.5);
    EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);

    // The press lands on open pitch, away from p1 at x = 300 and from the panel in the lower left
    // corner.
    QTest::mousePress(&kit.window(), Qt::LeftButton, {}, QPoint(600, 200));
    kit.settle();
    // The panel fades over 240 ms.
    EXPECT_TRUE(corvane::testing::waitUntil([&] { return panel->opacity() < 1.0; }))
        << "dimmed while the board is pressed";
    QTest::mouseRelease(&kit.window(), Qt::LeftButton, {}, QPoint(600, 200));
    EXPECT_TRUE(corvane::testing::waitUntil([&] { return panel->opacity() == 1.0; }));

    in.controlsOnLeft = false;
    canvas->setInputs(in);
    // With the controls on the right, the panel's right edge stands at 988, the same 12 px margin
    // as on the left.
    EXPECT_NEAR(panel->x() + panel->width(), 1000 - 12, 0.5);
}

}  // namespace
}  // namespace corvane::tactics
