/*
 * Drives the camera by simulated mouse, touch, wheel and key input and checks the camera that
 * results. One fixture covers the on-screen controls and their model, the other the gesture item
 * that fills the window's root. In both, changeRequested is wired back to setCamera, so every
 * requested camera becomes the starting point of the next step, and tests can read the outcome
 * from camera(). Both begin from the same start camera, which the expected angles and distances
 * are worked out from.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "shared/widgets/board/board_qml.h"
#include "shared/widgets/board/camera_controls_model.h"
#include "shared/widgets/board/camera_gestures_item.h"
#include "tests/support/screen_harness.h"

namespace corvane::board {
namespace {

// The first number is the azimuth, the second the elevation and the third the distance.
const CameraValue kStart = CameraValue::of({90, 40, 60, 34, 52.5, 40});

class CameraControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerBoardQmlTypes();
        ASSERT_TRUE(kit.load(
            "import Corvane.Board\nimport Corvane.Board.Controls\n"
            "Item {\n"
            "  property PitchCameraControlsModel controls: PitchCameraControlsModel {}\n"
            "  PitchCameraControls { objectName: \"controls\"; x: 20; y: 20; model: parent.controls }\n"
            "}\n"))
            << kit.error;
        model = qvariant_cast<PitchCameraControlsModel*>(kit.root->property("controls"));
        ASSERT_NE(model, nullptr);
        model->setCamera(kStart);
        // The owner takes every camera it is handed, as the board does.
        QObject::connect(model, &PitchCameraControlsModel::changeRequested, model,
                         [this](const CameraValue& camera) { model->setCamera(camera); });
        kit.settle();
    }

    // Returns scene coordinates, which is what mouse events sent to the window use. The item is
    // used unchecked, so a test first asserts that the name is found.
    QPoint centreOf(const char* name) {
        QQuickItem* item = kit.find(name);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    testing::KitFixture kit;
    // Belongs to the loaded scene, not to the fixture; null until SetUp has read it from the root.
    PitchCameraControlsModel* model = nullptr;
};

TEST_F(CameraControlsTest, AHeldOrbitStickTurnsEveryTickUntilReleased) {
    ASSERT_NE(kit.find("camera-orbit-stick"), nullptr);
    ASSERT_NE(kit.find("camera-pan-stick"), nullptr);
    QSignalSpy ticks(model, &PitchCameraControlsModel::changeRequested);
    const QPoint centre = centreOf("camera-orbit-stick");
    QTest::mousePress(&kit.window(), Qt::LeftButton, {}, centre);
    // 50 px is already past the stick's 40 px of travel, so the knob goes from rest to full at
    // once. A tick at partial deflection would turn by less and break the 1.8 degree multiples
    // checked below.
    QTest::mouseMove(&kit.window(), centre + QPoint(50, 0));
    QTest::mouseMove(&kit.window(), centre + QPoint(100, 0));
    EXPECT_EQ(model->orbitKnob(), QPointF(40, 0)) << "held at the stick's travel";
    ASSERT_TRUE(testing::waitUntil([&] { return ticks.count() > 2; }));
    QTest::mouseRelease(&kit.window(), Qt::LeftButton, {}, centre + QPoint(100, 0));
    const qsizetype seen = ticks.count();
    ASSERT_GT(seen, 2);
    EXPECT_EQ(model->orbitKnob(), QPointF(0, 0)) << "release re-centres";
    // Ticks at rest (before the knob moved) only clamp; every full-deflection tick turns 1.8 degrees.
    const double turned = model->camera().azimuth - kStart.azimuth;
    // The tick count depends on timing, so the test asks for a whole multiple of 1.8, such as 5.4
    // after three full ticks. std::remainder measures to the nearest multiple, so a sum rounded
    // slightly low gives a tiny negative number, where fmod would give almost 1.8.
    EXPECT_NEAR(std::remainder(turned, 1.8), 0.0, 1e-6);
    EXPECT_GE(turned, 1.8);
    // Leaves time for a timer that was still running to fire and be counted.
    testing::runEventsFor(60);
    EXPECT_EQ(ticks.count(), seen) << "no tick after the release";
}

TEST_F(CameraControlsTest, ButtonsShowOnlyForOfferedActions) {
    QQuickItem* actions = kit.find("camera-actions");
    ASSERT_NE(actions, nullptr);
    EXPECT_FALSE(actions->isVisible());
    model->setCanReset(true);
    kit.settle();
    EXPECT_TRUE(actions->isVisible());
    EXPECT_TRUE(kit.find("camera-reset-view")->isVisible());
    EXPECT_FALSE(kit.find("camera-fit-view")->isVisible());
    QSignalSpy reset(model, &PitchCameraControlsModel::resetRequested);
    kit.click(kit.find("camera-reset-view"));
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(CameraControlsTest, SavingAPresetTrimsTheNameAndEnterDoesNotSubmit) {
    model->setCanSavePreset(true);
    kit.settle();
    QSignalSpy saved(model, &PitchCameraControlsModel::savePresetRequested);
    kit.click(kit.find("camera-save-preset"));
    kit.settle();
    QQuickItem* field = kit.anywhere("camera-preset-name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("My camera"));
    field->setProperty("text", QStringLiteral("  Wide left  "));
    // Return is sent while the dialog is open; it must neither save nor close it, as the confirm
    // button is clicked next.
    QTest::keyClick(&kit.window(), Qt::Key_Return);
    kit.settle();
    EXPECT_EQ(saved.count(), 0);
    kit.click(kit.anywhere("camera-save-confirm"));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.front().front().toString(), QStringLiteral("Wide left"));
    // A blank name, or a cancelled dialog, saves nothing.
    model->savePreset(QStringLiteral("   "));
    kit.click(kit.find("camera-save-preset"));
    kit.settle();
    kit.click(kit.anywhere("camera-save-cancel"));
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(CameraControlsTest, TheSliderZoomsWithinTheLimits) {
    // A camera at 900 shows as maxDistance on the slider, and zooming to 10 leaves the camera at
    // minDistance, so the limits hold at both ends.
    model->setCamera(CameraValue::of({90, 40, 900, 34, 52.5, 40}));
    EXPECT_DOUBLE_EQ(model->sliderValue(), model->maxDistance());
    model->zoomTo(10);
    EXPECT_DOUBLE_EQ(model->camera().distance, model->minDistance());
}

class CameraGesturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerBoardQmlTypes();
        ASSERT_TRUE(
            kit.load("import Corvane.Board\nPitchCameraGestures { objectName: \"gestures\"; spanPx: 500 }\n"))
            << kit.error;
        gestures = qobject_cast<PitchCameraGesturesItem*>(kit.root);
        ASSERT_NE(gestures, nullptr);
        gestures->setCamera(kStart);
        QObject::connect(gestures, &PitchCameraGesturesItem::changeRequested, gestures,
                         [this](const CameraValue& camera) { gestures->setCamera(camera); });
    }

    testing::KitFixture kit;
    PitchCameraGesturesItem* gestures = nullptr;
};

TEST_F(CameraGesturesTest, AFingerDragOrbitsOnceAndIsNotAlsoAMouse) {
    QPointingDevice* touch = QTest::createTouchDevice();
    QSignalSpy started(gestures, &PitchCameraGesturesItem::interactionStarted);
    QSignalSpy ended(gestures, &PitchCameraGesturesItem::interactionEnded);
    // Each statement sends its touch event when the temporary sequence is destroyed. The finger
    // travels 250 px of the 500 px span, half of 180 degrees, so the azimuth goes from 90 to 180.
    QTest::touchEvent(&kit.window(), touch).press(0, QPoint(100, 100));
    QTest::touchEvent(&kit.window(), touch).move(0, QPoint(225, 100));
    QTest::touchEvent(&kit.window(), touch).move(0, QPoint(350, 100));
    QTest::touchEvent(&kit.window(), touch).release(0, QPoint(350, 100));
    kit.settle();
    // A synthesized mouse press would have joined as a second pointer and pinched instead.
    EXPECT_DOUBLE_EQ(gestures->camera().azimuth, 180.0);
    EXPECT_DOUBLE_EQ(gestures->camera().distance, kStart.distance);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(CameraGesturesTest, TwoFingersPinchAndTheMouseWheelZooms) {
    QPointingDevice* touch = QTest::createTouchDevice();
    // Both fingers go into one event. Their gap grows from 100 to 200 px, so the distance falls by
    // 100 / 200, from 60 to 30.
    QTest::touchEvent(&kit.window(), touch).press(0, QPoint(300, 300)).press(1, QPoint(400, 300));
    QTest::touchEvent(&kit.window(), touch).move(0, QPoint(250, 300)).move(1, QPoint(450, 300));
    QTest::touchEvent(&kit.window(), touch).release(0, QPoint(250, 300)).release(1, QPoint(450, 300));
    EXPECT_NEAR(gestures->camera().distance, kStart.distance / 2, 1e-9);
    const double before = gestures->camera().distance;
    // Only the pixel delta is filled in; the angle delta stays null. Scrolling 100 px down
    // multiplies the distance by exp(0.08), about 1.083, taking 30 to about 32.5.
    QWheelEvent wheel(QPointF(300, 300), QPointF(300, 300), QPoint(0, -100), QPoint(), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&kit.window(), &wheel);
    EXPECT_NEAR(gestures->camera().distance, before * std::exp(0.08), 1e-9) << "100 px down: farther";
}

TEST_F(CameraGesturesTest, AMouseDragOrbitsToo) {
    QTest::mousePress(&kit.window(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&kit.window(), QPoint(100, 150));
    QTest::mouseRelease(&kit.window(), Qt::LeftButton, {}, QPoint(100, 150));
    // 50 px of the 500 px span is a tenth of 180 degrees, so the elevation goes from 40 to 58.
    EXPECT_DOUBLE_EQ(gestures->camera().elevation, kStart.elevation + 18);
}

}  // namespace
}  // namespace corvane::board
