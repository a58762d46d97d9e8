/*
 * Puts the minimap and the look-at marker into an offscreen QML window and checks that their item
 * layer passes pointer events and camera values on to the geometry functions correctly. It also
 * checks the rules object the QML controls call, there without a window.
 */
#include "features/field_views/presentation/screens/camera_overlay_items.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/qml_fixture.h"
#include "tests/support/settled_click.h"

namespace corvane::field_views {
namespace {

using geometry::OrbitCameraState;

TEST(PhoneCameraMinimap, DraggingTheTargetMovesTheLookAtAndAPressBesideBothHandlesDoesNothing) {
    testing::QmlFixture qml;
    PhoneCameraMinimapItem minimap(qml.window().contentItem());
    minimap.setSize({244.0, 96.0});
    const OrbitCameraState camera{270.0, 28.0, 85.0, 34.0, 52.5, 40.0};
    minimap.setCamera(board::CameraValue::of(camera));
    qml.window().show();
    QSignalSpy changes(&minimap, &PhoneCameraMinimapItem::changeRequested);

    const MinimapMapper mapper({244.0, 96.0}, 68.0, 105.0);
    const geometry::Point2 target = mapper.toScreen(34.0, 52.5);
    // The look-at of (34, 52.5) is the pitch's centre and so the box's centre, (122, 48). Whole
    // pixels lose nothing here.
    const QPoint press(static_cast<int>(target.x), static_cast<int>(target.y));
    ASSERT_TRUE(testing::settleOnItem(qml.window(), &minimap));
    QTest::mousePress(&qml.window(), Qt::LeftButton, {}, press);
    EXPECT_EQ(minimap.activeHandle(), "target");
    // Twenty pixels to the right are about 25 m toward end B, well short of the end line.
    QTest::mouseMove(&qml.window(), press + QPoint(20, 0));
    QTest::mouseRelease(&qml.window(), Qt::LeftButton, {}, press + QPoint(20, 0));
    EXPECT_EQ(minimap.activeHandle(), "");
    ASSERT_GE(changes.size(), 2);
    const OrbitCameraState moved = changes.last().at(0).value<board::CameraValue>().state();
    EXPECT_GT(moved.lookAtY, camera.lookAtY);  // to the right is toward end B
    EXPECT_EQ(moved.azimuthDeg, camera.azimuthDeg);

    // Forgets the drag's signals, so that a single one from the next press would show. That press
    // lies more than 100 pixels from the target, even where the drag left it.
    changes.clear();
    testing::clickSettled(qml.window(), &minimap, {QPointF(240, 90), true, false, "the minimap's corner"});
    EXPECT_TRUE(changes.isEmpty());
}

TEST(CameraLookAtMarker, SitsWhereTheBoardDrawsTheLookAtPoint) {
    testing::QmlFixture qml;
    CameraLookAtMarkerItem marker(qml.window().contentItem());
    marker.setSize({1600.0, 900.0});
    marker.setCamera(board::CameraValue::of({270.0, 28.0, 85.0, 34.0, 52.5, 40.0}));
    EXPECT_NEAR(marker.centre().x(), 800.0, 1e-6);
    EXPECT_NEAR(marker.centre().y(), 450.0, 1e-6);
    marker.setCamera(board::CameraValue::of({270.0, 28.0, 85.0, 34.0, -500.0, 40.0}));
    // The item has no empty value for a point, so (-1, -1) stands for "no marker".
    EXPECT_EQ(marker.centre(), QPointF(-1.0, -1.0));
}

TEST(CameraControlsRules, TheQmlRulesAreTheSportsRules) {
    CameraControlsRules rules;
    rules.setSportId("basketball");
    const board::CameraValue camera = board::CameraValue::of({357.5, 40.0, 20.0, 7.5, 14.0, 40.0});
    // A nudge turns by 5 degrees and wraps at the full circle: 357.5 + 5 = 362.5, which is 2.5.
    EXPECT_EQ(rules.nudgeAzimuth(camera, 1).azimuth, 2.5);
    EXPECT_EQ(rules.withBand(camera, "high").elevation, 70.0);
    EXPECT_EQ(rules.band(board::CameraValue::of({0, 24.9, 20, 7.5, 14, 40})), "low");
    // Half a turn with the same wrap: 200 + 180 = 380, which is 20.
    EXPECT_EQ(rules.reversed(board::CameraValue::of({200, 40, 20, 7.5, 14, 40})).azimuth, 20.0);
    EXPECT_EQ(rules.withDistance(camera, 0.0).distance, rules.minDistance());
    EXPECT_EQ(rules.degreesText(349.6), "350°");
}

}  // namespace
}  // namespace corvane::field_views
