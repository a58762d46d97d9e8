/*
 * Tests how a flick becomes a step, first in the tracker that does the arithmetic and then in the
 * QML item that feeds it real mouse and touch events. The tracker remembers one pointer from its
 * press and judges the flick at release, by distance and speed between the two points. The item
 * reports the outcome as a horizontal or vertical signal with +1 or -1, while the board inside it
 * still receives its taps.
 */
#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QSignalSpy>

#include "features/matches/presentation/workspace/views/match_swipe_tracker.h"
#include "tests/features/matches/presentation/workspace/views/views_fixture.h"

namespace corvane::matches {
namespace {

using testing::kPhone;
using testing::ViewsFixture;

TEST(MatchSwipeTracker, JudgesAFlickByItsEndPointsAndDuration) {
    struct Case {
        const char* name;
        double dx;
        double dy;
        std::uint64_t ms;
        // The flag tells horizontal (true) from vertical, the number gives the direction; left and
        // up are +1. No value means no swipe.
        std::optional<MatchSwipeStep> step;
    };
    // The cases enclose two limits without stating them: 36 px is far enough and 30 px is not; 400
    // px/s is fast enough and 200 px/s (600 px in 3000 ms) is not. With a duration of 0 no speed
    // can be divided out, yet the 36 px case must still count.
    const Case cases[] = {
        {"40 px left in 100 ms (400 px/s)", -40, 0, 100, MatchSwipeStep{true, 1}},
        {"40 px right in 100 ms", 40, 0, 100, MatchSwipeStep{true, -1}},
        {"40 px in 250 ms (160 px/s) is too slow", -40, 0, 250, std::nullopt},
        {"30 px in no time is too short", -30, 0, 0, std::nullopt},
        {"36 px released in the same millisecond", 0, -36, 0, MatchSwipeStep{false, 1}},
        {"upwards gives +1", 5, -80, 120, MatchSwipeStep{false, 1}},
        {"downwards gives -1", 5, 80, 120, MatchSwipeStep{false, -1}},
        {"|dx| equal to |dy| counts as vertical", 40, 40, 50, MatchSwipeStep{false, -1}},
        {"a slow drag over a long distance is no swipe", 600, 0, 3000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchSwipeTracker tracker;
        // The press is away from zero in place and time, so a tracker that used the release values
        // instead of the differences would fail.
        tracker.down(7, 100, 100, 5000);
        EXPECT_EQ(tracker.up(7, 100 + c.dx, 100 + c.dy, 5000 + c.ms), c.step);
        // A release ends the tracking whether or not it was a swipe.
        EXPECT_FALSE(tracker.tracking());
    }
}

TEST(MatchSwipeTracker, FollowsOnePointerAndForgetsACancelledOne) {
    MatchSwipeTracker tracker;
    tracker.down(1, 0, 0, 0);
    tracker.down(2, 500, 0, 10);  // a second finger while the first is held
    // The second press was ignored, so its release gives nothing and leaves the first pointer's
    // start intact: 60 px left in 60 ms is still a swipe.
    EXPECT_EQ(tracker.up(2, 100, 0, 20), std::nullopt);
    EXPECT_EQ(tracker.up(1, -60, 0, 60), (MatchSwipeStep{true, 1}));

    tracker.down(3, 0, 0, 0);
    // Cancelling a pointer that is not the tracked one must change nothing.
    tracker.cancel(4);
    EXPECT_TRUE(tracker.tracking());
    tracker.cancel(3);
    EXPECT_FALSE(tracker.tracking());
    EXPECT_EQ(tracker.up(3, -200, 0, 10), std::nullopt);
}

const QByteArray kBoard = R"(
 Rectangle {
  objectName: "board"
  anchors.fill: parent
  color: "#2E6B3F"
  property int taps: 0
  MouseArea { anchors.fill: parent; onClicked: parent.taps++ }
 }
)";

TEST(MatchBoardSwipes, AMouseFlickOnTheBoardStepsAndTheBoardStillGetsItsTaps) {
    ViewsFixture f;
    ASSERT_NE(f.load("MatchBoardSwipes", kBoard, kPhone), nullptr) << f.kit.error << f.kit.firstWarning();
    QSignalSpy horizontal(f.view, SIGNAL(horizontal(int)));
    QSignalSpy vertical(f.view, SIGNAL(vertical(int)));
    QQuickWindow& window = f.kit.window();
    // The events' own timestamps tell the duration, whatever the wall clock says.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 400), 1000);
    // The delays add up to the duration: 30 ms to the move and 60 to the release make 50 px in 90
    // ms, about 556 px/s.
    QTest::mouseMove(&window, QPoint(170, 400), 30);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(150, 400), 60);
    ASSERT_EQ(horizontal.count(), 1);
    EXPECT_EQ(horizontal.at(0).at(0).toInt(), 1);

    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 400), 1000);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(200, 350), 400);  // 125 px/s
    EXPECT_EQ(vertical.count(), 0);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 400), 1000);
    // 60 px up in 100 ms is 600 px/s, so this one counts where the slower gesture above did not.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(200, 340), 100);
    ASSERT_EQ(vertical.count(), 1);
    EXPECT_EQ(vertical.at(0).at(0).toInt(), 1);

    // Every press and release reached the board as well: the three gestures and one plain tap.
    f.kit.click(f.shown("board"));
    EXPECT_EQ(f.shown("board")->property("taps").toInt(), 4);
    // The plain tap added to the board's count but not to the swipes.
    EXPECT_EQ(horizontal.count() + vertical.count(), 2);
}

TEST(MatchBoardSwipes, ASecondFingerIsIgnoredAndACancelledTouchReportsNothing) {
    ViewsFixture f;
    ASSERT_NE(f.load("MatchBoardSwipes", kBoard, kPhone), nullptr) << f.kit.error;
    QSignalSpy horizontal(f.view, SIGNAL(horizontal(int)));
    QSignalSpy vertical(f.view, SIGNAL(vertical(int)));
    // Registered for the whole run, as the platform's own devices are.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    QQuickWindow* window = &f.kit.window();
    QTest::touchEvent(window, screen).press(0, QPoint(100, 400));
    // A touch event describes every finger on the screen, so the first one is listed as stationary
    // while the second moves. The second travels 300 px down, which would be a vertical swipe if
    // it were followed.
    QTest::touchEvent(window, screen).stationary(0).press(1, QPoint(300, 200));
    QTest::touchEvent(window, screen).stationary(0).move(1, QPoint(300, 500));
    QTest::touchEvent(window, screen).stationary(0).release(1, QPoint(300, 500));
    EXPECT_EQ(vertical.count(), 0);
    // The first finger went from 100 to 260, to the right, hence the step of -1.
    QTest::touchEvent(window, screen).release(0, QPoint(260, 400));
    ASSERT_EQ(horizontal.count(), 1);
    EXPECT_EQ(horizontal.at(0).at(0).toInt(), -1);

    QTest::touchEvent(window, screen).press(0, QPoint(100, 400));
    QTouchEvent cancel(QEvent::TouchCancel, screen);
    // The cancel event is sent straight to the window. The release after it lies 200 px to the
    // right, so the unchanged count shows that the start point was forgotten.
    QCoreApplication::sendEvent(window, &cancel);
    QTest::touchEvent(window, screen).release(0, QPoint(300, 400));
    EXPECT_EQ(horizontal.count(), 1);
}

}  // namespace
}  // namespace corvane::matches
