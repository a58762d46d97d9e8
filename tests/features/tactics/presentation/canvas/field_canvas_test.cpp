/*
 * Drives a FieldCanvas with pointer, touch and drag-and-drop events and checks both what it shows
 * and what it reports. A test hands inputs to setInputs, looks entries up by key in the built
 * scene and reads the calls the host recorded. Writes are futures that CanvasHost holds open:
 * settle(i) and fail(i) end the one with that index, so a test can look at the canvas while a
 * commit is pending. Pixel positions rest on a 1000 by 600 canvas whose photo view shows the pitch
 * 562.5 px high.
 */
#include "features/tactics/presentation/canvas/field_canvas.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/canvas/board_hit_tests.h"
#include "tests/features/tactics/presentation/canvas/canvas_test_host.h"
#include "tests/support/held_image_cache.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::CanvasHost;

// Returns the key's place in paint order, or -1 when it is missing. Callers must check for -1,
// because a missing key would otherwise count as lying before every other one.
std::ptrdiff_t positionOf(const std::vector<std::string>& keys, const std::string& key) {
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? -1 : found - keys.begin();
}

TEST(FieldCanvas, TheLayersStackInOrderAndAPhotoViewIsLetterboxed) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.9, 0.2})};
    in.notes = {testing::stickyAt("n1", 0.5, 0.1)};
    in.selectedArrowId = "a1";
    host.canvas->setInputs(in);

    // The pitch takes the full width of 1000 px and a height of 562.5 px; the remaining 37.5 px
    // are split into bands of 18.75 px above and below.
    EXPECT_EQ(host.canvas->pitchRect(), QRectF(0, 18.75, 1000, 562.5));
    const auto keys = host.canvas->sceneKeys();
    const std::vector<std::string> order{
        "pitch-surround", "pitch-board",    "ground-shadows",      "arrow-shadow-a1",   "p1",
        "note-n1",        "field-listener", "arrow-step-badge-a1", "arrow-handle-layer"};
    // Neighbours are compared in pairs. The last key needs no check of its own: if it were
    // missing, its -1 could not be greater than the position before it.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_GE(positionOf(keys, order[i]), 0) << order[i];
        EXPECT_LT(positionOf(keys, order[i]), positionOf(keys, order[i + 1]))
            << order[i] << " before " << order[i + 1];
    }
    int layer = 0;
    for (const CanvasSceneEntry& entry : host.canvas->scene()) {
        // Layer numbers may repeat but must not fall along the scene, so the list itself is the
        // paint order.
        EXPECT_GE(entry.layer, layer) << entry.key;
        layer = entry.layer;
    }
    // No camera callbacks, as on a match stage: neither camera layer shows.
    EXPECT_EQ(host.canvas->sceneEntry("camera-gesture-layer"), nullptr);
    EXPECT_EQ(host.canvas->sceneEntry("pitch-camera-controls"), nullptr);

    // Select-players mode builds no handles, anchors or badges.
    in.selectPlayersMode = true;
    host.canvas->setInputs(in);
    EXPECT_EQ(host.canvas->sceneEntry("arrow-handle-layer"), nullptr);
    EXPECT_EQ(host.canvas->sceneEntry("arrow-step-badge-a1"), nullptr);

    // A 3-D camera fills the canvas and, with the camera tool, takes the board by its gesture layer.
    in.selectPlayersMode = false;
    in.orbitCamera = geometry::OrbitCameraState{0.0, 45.0, 110.0, 0.5, 0.5, 40.0};
    in.tool = FieldTool::camera;
    in.onCameraChanged = [](const geometry::OrbitCameraState&) {
    };
    host.canvas->setInputs(in);
    EXPECT_EQ(host.canvas->pitchRect(), QRectF(0, 0, 1000, 600));
    EXPECT_NE(host.canvas->sceneEntry("camera-gesture-layer"), nullptr);
    EXPECT_EQ(host.canvas->sceneEntry("field-listener"), nullptr);
    // The gesture layer has to be a real child item that can take events, not just an entry in the
    // scene list.
    EXPECT_NE(host.canvas->findChild<QQuickItem*>(QStringLiteral("camera-gesture-layer")), nullptr);
}

TEST(FieldCanvas, APressBecomesADragAtEightPixelsAndTheReleaseCommitsOnce) {
    CanvasHost host;
    host.canvas->setInputs(host.board());
    const QPoint p1 = CanvasHost::at(0.3, 0.5);

    // Seven pixels stay a tap: p1 is selected, and neither the edit callback nor a move is
    // reported.
    host.dragThrough({p1, p1 + QPoint(7, 0)});
    EXPECT_EQ(host.calls.selected, std::vector<std::string>{"p1"});
    EXPECT_EQ(host.calls.beforeEdit, 0);
    EXPECT_TRUE(host.calls.moved.empty());

    host.press(p1);
    // Counted after the press, so that only the two moves fall into the difference.
    const int before = host.canvas->rebuildCount();
    host.move(p1 + QPoint(8, 0));
    host.move(p1 + QPoint(100, 0));
    EXPECT_EQ(host.canvas->rebuildCount() - before, 2) << "one rebuild per event";
    host.release(p1 + QPoint(100, 0));
    EXPECT_EQ(host.calls.beforeEdit, 1);
    ASSERT_EQ(host.calls.moved.size(), 1u);
    EXPECT_EQ(host.calls.moved[0].first, "p1");
    // The marker was dragged 100 px on a pitch 1000 px wide, which adds 0.1 to the stored 0.3; y
    // stays as it was.
    EXPECT_NEAR(host.calls.moved[0].second.x, 0.4, 1e-3);
    EXPECT_NEAR(host.calls.moved[0].second.y, 0.5, 1e-3);

    // The marker stays where it was dropped until the host has written it.
    EXPECT_TRUE(host.canvas->commitPending());
    EXPECT_NEAR(host.canvas->placementScreen("p1")->x(), 400, 1.0);
    // Two waiters are taken out on the same write, and both must finish when it ends, not just the
    // latest.
    const QFuture<void> first = host.canvas->waitForIdle();
    const QFuture<void> second = host.canvas->waitForIdle();
    EXPECT_FALSE(first.isFinished());
    host.settle(0);
    EXPECT_TRUE(first.isFinished());
    EXPECT_TRUE(second.isFinished());
    EXPECT_FALSE(host.canvas->commitPending());
    // The inputs still hold x = 0.3, because this host never handed new rows over. Once the write
    // ends the dragged place is given up and the stored one shows, at 300 px.
    EXPECT_NEAR(host.canvas->placementScreen("p1")->x(), 300, 1.0);
    EXPECT_TRUE(host.canvas->waitForIdle().isFinished());
}

// A drag's shown position can end in two ways: by rows that already stand at the drop point, or by
// the end of its write. The test goes through both and checks that a second drag in between is
// left alone.
TEST(FieldCanvas, RowsThatComeBackAtTheDropPointEndTheDragBeforeItsWriteDoes) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    host.canvas->setInputs(in);
    const QPoint p1 = CanvasHost::at(0.3, 0.5);
    const QPoint p2 = CanvasHost::at(0.6, 0.5);
    host.dragThrough({p1, p1 + QPoint(50, 0), p1 + QPoint(100, 0)});
    ASSERT_EQ(host.calls.moved.size(), 1u);
    ASSERT_TRUE(host.canvas->commitPending());

    // The host's rows before its write has finished: one rebuild shows them, and the write's end
    // has nothing left to rebuild.
    in.placements[0].canonicalX = host.calls.moved[0].second.x;
    in.placements[0].canonicalY = host.calls.moved[0].second.y;
    const int before = host.canvas->rebuildCount();
    host.canvas->setInputs(in);
    EXPECT_EQ(host.canvas->rebuildCount(), before + 1);
    EXPECT_NEAR(host.canvas->placementScreen("p1")->x(), 400, 1.0);
    // The marker already stood at 400 when the rows arrived, so there is no distance to glide.
    EXPECT_FALSE(host.canvas->isGliding("p1"));
    EXPECT_TRUE(host.canvas->commitPending());

    // A drag of another player begun meanwhile stays under its pointer when that write ends.
    host.press(p2);
    host.move(p2 + QPoint(0, 30));
    host.move(p2 + QPoint(0, 60));
    // Kept to compare after the first write ends: that end must clear only its own drag, not the
    // one now under the pointer.
    const double dragged = host.canvas->placementScreen("p2")->y();
    host.settle(0);
    EXPECT_FALSE(host.canvas->commitPending());
    EXPECT_NEAR(host.canvas->placementScreen("p2")->y(), dragged, 1.0);
    EXPECT_NEAR(host.canvas->placementScreen("p1")->x(), 400, 1.0);
    host.release(p2 + QPoint(0, 60));
    EXPECT_EQ(host.calls.moved.size(), 2u) << "the later drag commits on its own";

    // Rows that do not stand where the drag showed them leave it to the write's end.
    host.settle(1);
    // This drag starts at p1's new place, 400 px, and goes 80 px down, with no earlier write open.
    host.dragThrough({p1 + QPoint(100, 0), p1 + QPoint(100, 40), p1 + QPoint(100, 80)});
    ASSERT_EQ(host.calls.moved.size(), 3u);
    // The new x of 0.7 differs from the drop point and y is still the undragged one, so these rows
    // do not count as the drag's result.
    in.placements[0].canonicalX = 0.7;
    host.canvas->setInputs(in);
    // The marker still shows about 80 px below its row, so the lower bound of 40 px tells the
    // dragged place from the stored one.
    EXPECT_GT(host.canvas->placementScreen("p1")->y(), CanvasHost::at(0.4, 0.5).y() + 40);
    host.settle(2);
    EXPECT_NEAR(host.canvas->placementScreen("p1")->x(), 700, 1.0);
}

// What happens to a second drag depends on whether the first one's rows have come back. Here they
// have, so the drag is kept and written later; without them a release during a commit is dropped,
// as the failed-move test shows.
TEST(FieldCanvas, ALaterDragReleasedWhileTheLandedWriteIsPendingIsWrittenWhenItEnds) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    host.canvas->setInputs(in);
    const QPoint p1 = CanvasHost::at(0.3, 0.5);
    const QPoint p2 = CanvasHost::at(0.6, 0.5);
    host.dragThrough({p1, p1 + QPoint(50, 0), p1 + QPoint(100, 0)});
    ASSERT_EQ(host.calls.moved.size(), 1u);
    // The drag was horizontal, so handing back x alone is enough for the row to match the drop
    // point.
    in.placements[0].canonicalX = host.calls.moved[0].second.x;
    host.canvas->setInputs(in);

    // Released before the first write ends: shown where dropped, then written once it has.
    host.dragThrough({p2, p2 + QPoint(0, 30), p2 + QPoint(0, 60)});
    EXPECT_EQ(host.calls.moved.size(), 1u);
    // The drop point is kept because the marker must not jump when the first write ends and the
    // second begins.
    const double dropped = host.canvas->placementScreen("p2")->y();
    EXPECT_NEAR(dropped, p2.y() + 60, 1.0);
    host.settle(0);
    ASSERT_EQ(host.calls.moved.size(), 2u);
    EXPECT_EQ(host.calls.moved[1].first, "p2");
    // 60 px on a height of 562.5 px is about 0.107, which takes y from 0.5 to roughly 0.607.
    EXPECT_GT(host.calls.moved[1].second.y, 0.55);
    EXPECT_TRUE(host.canvas->commitPending());
    EXPECT_NEAR(host.canvas->placementScreen("p2")->y(), dropped, 1.0);
    host.settle(1);
    EXPECT_FALSE(host.canvas->commitPending());
    EXPECT_TRUE(host.canvas->waitForIdle().isFinished());
}

TEST(FieldCanvas, AFailedMoveReachesTheSignalAndAReleaseDuringACommitCommitsNothing) {
    CanvasHost host;
    host.canvas->setInputs(host.board());
    QSignalSpy failures(host.canvas, &FieldCanvas::commitFailed);
    const QPoint p1 = CanvasHost::at(0.3, 0.5);
    const QPoint p2 = CanvasHost::at(0.6, 0.5);
    // Nothing hands new rows over after this drag, so its shown position still depends on the open
    // write when the second drag is released.
    host.dragThrough({p1, p1 + QPoint(0, 40)});
    ASSERT_EQ(host.calls.moved.size(), 1u);

    // A second drag released while the first is pending is not committed.
    host.dragThrough({p2, p2 + QPoint(0, 40)});
    EXPECT_EQ(host.calls.moved.size(), 1u);

    host.fail(0);
    EXPECT_FALSE(host.canvas->commitPending());
    ASSERT_EQ(failures.count(), 1);
    // The host's error text travels in the signal's first argument, so a listener can show the
    // reason.
    EXPECT_EQ(failures.at(0).at(0).toString(), QStringLiteral("disk full"));
    EXPECT_NEAR(host.canvas->placementScreen("p1")->y(), CanvasHost::at(0.3, 0.5).y(), 1.0);
}

TEST(FieldCanvas, AMarqueeUnderEightPixelsSelectsNothingAndALargerOneLeavesTheBallOut) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.selectPlayersMode = true;
    host.canvas->setInputs(in);
    // The box is 7 px on each side although its diagonal is close to 10 px, and still no marquee
    // is reported.
    host.dragThrough({QPoint(100, 500), QPoint(107, 507)});
    EXPECT_TRUE(host.calls.marquees.empty());

    // The box spans x 200 to 700 and y 200 to 560, which takes in p1 at (300, 300) and p2 at (600,
    // 300). The reported list holds the players alone.
    host.dragThrough({QPoint(200, 200), QPoint(450, 400), QPoint(700, 560)});
    ASSERT_EQ(host.calls.marquees.size(), 1u);
    EXPECT_EQ(host.calls.marquees[0], (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(host.canvas->sceneEntry("player-selection-box"), nullptr);
}

TEST(FieldCanvas, AnEraserStrokeErasesEachItemOnceAndAFailedEraseShowsTheItemAgain) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.tool = FieldTool::eraser;
    // The two arrows run 0.05 of the pitch height apart, about 28 px, so a pointer on one of them
    // erases that one and not its neighbour.
    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.9, 0.2}),
                 testing::runBetween("a2", {0.1, 0.25}, {0.9, 0.25})};
    in.notes = {testing::stickyAt("n1", 0.5, 0.1)};
    host.canvas->setInputs(in);
    QSignalSpy failures(host.canvas, &FieldCanvas::commitFailed);

    const QPoint onA1 = CanvasHost::at(0.3, 0.2);
    const QPoint onA2 = CanvasHost::at(0.3, 0.25);
    host.press(onA1);
    host.move(onA2);
    // The stroke crosses a1 a second time after a2; the list below still holds a1 once, so a
    // stroke remembers what it has already erased.
    host.move(onA1);
    // The note lies at y = 0.1, which is 18.75 + 56.25 = 75 px.
    host.move(QPoint(500, 75));
    host.release(QPoint(500, 75));
    EXPECT_EQ(host.calls.eraseStarts, 1);
    EXPECT_EQ(host.calls.erased, (std::vector<std::string>{"a1", "a2", "n1"}));
    EXPECT_EQ(host.canvas->sceneEntry("a1"), nullptr) << "hidden at once";

    // The host is awaited: one erase fails and its arrow returns; the others stay hidden.
    const QFuture<void> idle = host.canvas->waitForIdle();
    EXPECT_FALSE(idle.isFinished());
    // Writes are numbered in the order of the erasing: 0 is a1, 1 is a2 and 2 is the note. They
    // end out of order here, so waitForIdle has to wait for all of them and not just for the last
    // one begun.
    host.fail(1);
    host.settle(0);
    EXPECT_FALSE(idle.isFinished());
    host.settle(2);
    EXPECT_TRUE(idle.isFinished());
    EXPECT_EQ(failures.count(), 1);
    EXPECT_NE(host.canvas->sceneEntry("a2"), nullptr);
    EXPECT_EQ(host.canvas->sceneEntry("a1"), nullptr);
    EXPECT_EQ(host.canvas->sceneEntry("note-n1"), nullptr);
    EXPECT_TRUE(host.canvas->waitForIdle().isFinished());

    // Erased stays hidden while the host still lists it; once dropped, the id may show again.
    host.canvas->setInputs(in);
    EXPECT_EQ(host.canvas->sceneEntry("a1"), nullptr);
    // Dropping a1 from the list tells the canvas that the host has caught up. Only after that does
    // the same id count as a new arrow, as it would after an undo.
    FieldCanvasInputs without = in;
    without.arrows.erase(without.arrows.begin());
    host.canvas->setInputs(without);
    host.canvas->setInputs(in);
    EXPECT_NE(host.canvas->sceneEntry("a1"), nullptr);

    // A new stroke reports its start again.
    host.press(onA1);
    host.release(onA1);
    host.press(onA2);
    host.release(onA2);
    // The long stroke counts once and the two taps once each, so onEraseStart is called per press
    // and not per item.
    EXPECT_EQ(host.calls.eraseStarts, 3);
}

TEST(FieldCanvas, TapsSelectArrowsOrTheEmptyPitchAndASecondaryPressOpensTheMenu) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.9, 0.2})};
    host.canvas->setInputs(in);
    // The tap lands 15 px below the line and still selects it, so a line is easier to hit than its
    // drawn width suggests.
    const QPoint onArrow = CanvasHost::at(0.5, 0.2) + QPoint(0, 15);
    host.press(onArrow);
    host.release(onArrow);
    EXPECT_EQ(host.calls.selectedArrows, std::vector<std::string>{"a1"});
    host.press(QPoint(500, 300));
    host.release(QPoint(500, 300));
    EXPECT_EQ(host.calls.tapsEmpty, 1);

    host.press(onArrow, Qt::RightButton);
    host.release(onArrow, Qt::RightButton);
    // Control with the left button acts as the secondary press when there is a line under it. The
    // release comes without the modifier, so the press alone decides.
    host.press(onArrow, Qt::LeftButton, Qt::ControlModifier);
    host.release(onArrow);
    EXPECT_EQ(host.calls.menus, (std::vector<std::string>{"a1", "a1"}));
    // Control on empty pitch is an ordinary press.
    host.press(QPoint(500, 300), Qt::LeftButton, Qt::ControlModifier);
    host.release(QPoint(500, 300));
    EXPECT_EQ(host.calls.tapsEmpty, 2);
}

TEST(FieldCanvas, ATouchHeldOnALineOpensItsMenuUnlessItMovesNinePixelsAndAMouseArmsNothing) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.9, 0.2})};
    host.canvas->setInputs(in);
    // Only touch may arm the long press, so the test needs a touch device of its own beside the
    // mouse helpers of CanvasHost.
    QPointingDevice* touch = QTest::createTouchDevice();
    const QPoint onArrow = CanvasHost::at(0.5, 0.2);

    // The press arms the menu and the move disarms it, so no time needs to pass to see none come.
    QTest::touchEvent(&host.window, touch).press(0, onArrow);
    EXPECT_TRUE(host.canvas->lineLongPressArmed());
    QTest::touchEvent(&host.window, touch).move(0, onArrow + QPoint(9, 0));
    EXPECT_FALSE(host.canvas->lineLongPressArmed());
    QTest::touchEvent(&host.window, touch).release(0, onArrow + QPoint(9, 0));
    EXPECT_TRUE(host.calls.menus.empty());

    // The same press by mouse must leave the timer alone, or a slow click would open the menu.
    host.press(onArrow);
    EXPECT_FALSE(host.canvas->lineLongPressArmed());
    host.release(onArrow);
    EXPECT_TRUE(host.calls.menus.empty());

    QTest::touchEvent(&host.window, touch).press(0, onArrow);
    ASSERT_TRUE(host.canvas->lineLongPressArmed());
    // This waits for the real timer, since the menu has to open while the finger is still down.
    ASSERT_TRUE(corvane::testing::waitUntil([&] { return !host.calls.menus.empty(); }));
    QTest::touchEvent(&host.window, touch).release(0, onArrow);
    EXPECT_EQ(host.calls.menus, std::vector<std::string>{"a1"});
    // Each release was a tap at its press point, and the long press selects before the menu.
    EXPECT_EQ(host.calls.selectedArrows, (std::vector<std::string>{"a1", "a1", "a1"}));
}

TEST(FieldCanvas, ThePressDimsTheCameraControlsUntilHalfASecondAfterTheRelease) {
    CanvasHost host;
    host.canvas->setInputs(host.board());
    host.press(QPoint(500, 300));
    EXPECT_TRUE(host.canvas->controlsDimmed());
    host.release(QPoint(500, 300));
    // The dimming outlasts the release, so a series of quick presses does not make the controls
    // flicker.
    EXPECT_TRUE(host.canvas->controlsDimmed());
    EXPECT_TRUE(corvane::testing::waitUntil([&] { return !host.canvas->controlsDimmed(); }));
}

// Guards the shortcut that skips a rebuild when nothing drawn has changed. Each variant is a copy
// of an earlier one with one change, so every step in the rebuild count can be traced to that
// change.
TEST(FieldCanvas, TheSameBoardHandedAgainKeepsItsSceneAndTakesTheNewCallbacks) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    host.canvas->setInputs(in);
    const int built = host.canvas->rebuildCount();

    // A host rebuilds its inputs on changes of its own: the same board with fresh callbacks.
    int fresh = 0;
    FieldCanvasInputs again = in;
    again.onTapEmpty = [&fresh] {
        ++fresh;
    };
    host.canvas->setInputs(again);
    // The scene is kept, but the callbacks must still be replaced; the tap below would otherwise
    // reach the old one.
    EXPECT_EQ(host.canvas->rebuildCount(), built);
    host.press(CanvasHost::at(0.8, 0.8));
    host.release(CanvasHost::at(0.8, 0.8));
    EXPECT_EQ(fresh, 1) << "the new callback is the one called";
    EXPECT_EQ(host.calls.tapsEmpty, 0);

    // A drawn value, a gesture given or taken away, or a fade worked out per arrow: a new scene.
    const int rebuilds = host.canvas->rebuildCount();
    FieldCanvasInputs moved = again;
    moved.placements.front().canonicalX += 0.05;
    host.canvas->setInputs(moved);
    EXPECT_EQ(host.canvas->rebuildCount(), rebuilds + 1);
    FieldCanvasInputs noMenu = moved;
    // Taking a callback away changes which gestures the board offers, so it counts as a change
    // although no row differs.
    noMenu.onArrowMenu = {};
    host.canvas->setInputs(noMenu);
    EXPECT_EQ(host.canvas->rebuildCount(), rebuilds + 2);
    FieldCanvasInputs faded = noMenu;
    faded.arrowOpacity = [](const db::TacticAction&) {
        return std::optional<double>(0.5);
    };
    host.canvas->setInputs(faded);
    host.canvas->setInputs(faded);
    // Two more rebuilds for the same inputs handed over twice: two std::function values cannot be
    // compared with each other, so a set fade has to be treated as changed every time.
    EXPECT_EQ(host.canvas->rebuildCount(), rebuilds + 4);

    // Under a camera that just moved, the same board is built once more to keep its pictures.
    FieldCanvasInputs turned = noMenu;
    turned.orbitCamera = geometry::OrbitCameraState{0.0, 45.0, 110.0, 0.5, 0.5, 40.0};
    host.canvas->setInputs(turned);
    host.canvas->setInputs(turned);
    // The first hand-over turns the camera and the second builds the pictures kept for it, which
    // takes the count from 4 to 6. The third finds nothing left to do.
    EXPECT_EQ(host.canvas->rebuildCount(), rebuilds + 6);
    host.canvas->setInputs(turned);
    EXPECT_EQ(host.canvas->rebuildCount(), rebuilds + 6);
}

TEST(FieldCanvas, TheBallsDropPreviewIsOneButtonNamedBallAndAPlayersIsNone) {
    CanvasHost host;
    host.canvas->setInputs(host.board());
    const QPointF at = CanvasHost::at(0.4, 0.5);
    // sendEvent runs the handler before it returns, so the local payload outlives the event that
    // points to it.
    const auto hover = [&](const QString& role) {
        QMimeData payload;
        payload.setText(role);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &payload, Qt::LeftButton, {});
        QCoreApplication::sendEvent(host.canvas, &enter);
    };
    hover(QStringLiteral("object:ball"));
    const CanvasSceneEntry* node = host.canvas->sceneEntry("drop-preview");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->accessibleLabel, QStringLiteral("Ball"));
    EXPECT_TRUE(node->accessibleButton);
    EXPECT_FALSE(node->accessibleSelected);
    // The box is widened by 16 px because the pointer need not fall inside the ball's small box
    // itself.
    EXPECT_TRUE(node->box.adjusted(-16, -16, 16, 16).contains(at)) << "the node stands where the ball is drawn";
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(host.canvas, &leave);
    EXPECT_EQ(host.canvas->sceneEntry("drop-preview"), nullptr);

    hover(QStringLiteral("slot:own"));
    // A player's slot shows its landing place through the shadow, but adds no button node for
    // accessibility.
    EXPECT_NE(host.canvas->sceneEntry("drop-shadow"), nullptr);
    EXPECT_EQ(host.canvas->sceneEntry("drop-preview"), nullptr);
    QCoreApplication::sendEvent(host.canvas, &leave);
}

// One payload goes through entering, resting, leaving and dropping. Leaving has to clear the
// preview, and the later drop must report the point under the pointer and not one remembered from
// the hover.
TEST(FieldCanvas, CatalogDropsLandWhereThePointerIsAndLeavingClearsThePreview) {
    CanvasHost host;
    host.canvas->setInputs(host.board());
    QMimeData payload;
    payload.setText(QStringLiteral("slot:own"));
    const QPointF at = CanvasHost::at(0.25, 0.75);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(host.canvas, &enter);
    EXPECT_NE(host.canvas->sceneEntry("drop-shadow"), nullptr);
    // Taken after the enter event has built the preview, so a move to the same point must add
    // nothing.
    const int rebuilds = host.canvas->rebuildCount();
    QDragMoveEvent still(at.toPoint(), Qt::CopyAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(host.canvas, &still);
    EXPECT_EQ(host.canvas->rebuildCount(), rebuilds) << "the same landing point does not rebuild";
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(host.canvas, &leave);
    EXPECT_EQ(host.canvas->sceneEntry("drop-shadow"), nullptr);

    QDropEvent drop(at, Qt::CopyAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(host.canvas, &drop);
    ASSERT_EQ(host.calls.drops.size(), 1u);
    EXPECT_EQ(host.calls.drops[0].first, "slot:own");
    EXPECT_NEAR(host.calls.drops[0].second.x, 0.25, 1e-3);
    EXPECT_NEAR(host.calls.drops[0].second.y, 0.75, 1e-3);
}

TEST(FieldCanvas, ADrawnRunNeedsSixPixelsAndIsHandedToTheHostOnRelease) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.tool = FieldTool::arrows;
    in.selectedPlacementId = "p1";
    host.canvas->setInputs(in);
    const CanvasSceneEntry* handle = host.canvas->sceneEntry("source-handle-movement");
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(host.canvas->sceneEntry("source-handle-action"), nullptr);
    // The point is copied out now, because the drags below rebuild the scene and the entry behind
    // the pointer may be gone.
    const QPoint seat = handle->box.center().toPoint();

    // Five pixels begin no draft, so not even onBeforeEdit is called; the host would otherwise
    // record an edit that changes nothing.
    host.dragThrough({seat, seat + QPoint(0, 5)});
    EXPECT_TRUE(host.calls.created.empty());
    EXPECT_EQ(host.calls.beforeEdit, 0);

    // The second point lies exactly 6 px from the press and starts the draft. Starting from the
    // movement handle makes the new line a run.
    host.dragThrough({seat, seat + QPoint(0, 6), seat + QPoint(60, 80), seat + QPoint(150, 120)});
    EXPECT_EQ(host.calls.beforeEdit, 1);
    EXPECT_EQ(host.calls.created, std::vector<LineKind>{LineKind::run});
    EXPECT_EQ(host.canvas->sceneEntry("origin-highlight"), nullptr) << "the draft is cleared";
}

TEST(FieldCanvas, TheSelectedArrowsEndHandleReaimsIt) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.4, 0.2})};
    in.selectedArrowId = "a1";
    host.canvas->setInputs(in);
    ASSERT_NE(host.canvas->sceneEntry("arrow-handle-end"), nullptr);
    ASSERT_NE(host.canvas->sceneEntry("arrow-handle-bend"), nullptr);
    // The press has to hit the end handle, which lies on the arrow's stored end point at 400 px.
    const QPoint end = CanvasHost::at(0.4, 0.2);
    host.dragThrough({end, end + QPoint(0, 30), end + QPoint(0, 100)});
    EXPECT_EQ(host.calls.beforeEdit, 1);
    EXPECT_EQ(host.calls.movedArrows, std::vector<std::string>{"a1"});
    // Nothing stays pending after this re-aim, in contrast to a moved marker whose write the test
    // has to settle.
    EXPECT_FALSE(host.canvas->commitPending());
}

// The reach is set in metres and differs by sport, so the same pixel distance may snap on one
// field and not on another. On the court 0.8 m lies inside the 0.85 m reach and 1 m outside it.
TEST(FieldCanvas, ADraggedStartHandleSnapsToAPlayerWithinTheSportsFootReachInMetres) {
    // The photo view shows the pitch 1000 px wide and 562.5 px long: beside a player is across the
    // pitch's width, above him along its length.
    struct Case {
        const char* name;
        std::string sport;
        double acrossM;
        double alongM;
        bool snaps;
    };
    const std::vector<Case> cases{
        {"3 m beside him", "football", 3.0, 0.0, true},
        {"5 m above him, out of the 3.4 m reach", "football", 0.0, 5.0, false},
        {"0.8 m beside him on a court", "basketball", 0.8, 0.0, true},
        {"1 m beside him, out of the court's 0.85 m", "basketball", 1.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasHost host;
        FieldCanvasInputs in = host.board(c.sport);
        in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.1, 0.35})};
        in.selectedArrowId = "a1";
        host.canvas->setInputs(in);
        const sports::PitchSpec& pitch = sports::SportRegistry::require(c.sport).pitch();
        // Metres become pitch fractions by dividing by the pitch's own width or length. The length
        // is subtracted because y grows downwards and the pointer is meant to stand above the
        // player.
        const QPoint pointer = CanvasHost::at(0.3 + c.acrossM / pitch.widthM, 0.5 - c.alongM / pitch.lengthM);
        const QPoint start = CanvasHost::at(0.1, 0.2);
        host.press(start);
        // A first short move turns the press into a drag before the pointer jumps to the point
        // under test.
        host.move(start + QPoint(20, 20));
        host.move(pointer);
        const std::vector<QPointF> track = host.canvas->arrowTrack("a1");
        ASSERT_FALSE(track.empty());
        const QPointF offset = track.front() - QPointF(pointer);
        // A start that follows the pointer stays within 8 px of it, while one that has snapped to
        // the player lies further off. The distance therefore tells the two apart without knowing
        // the exact foot position.
        EXPECT_EQ(std::hypot(offset.x(), offset.y()) > 8.0, c.snaps);
        host.release(pointer);
    }
}

TEST(FieldCanvas, AHandleGrabbedWhileTheHostReplacesTheInputsBeforeTheEditStillReaimsItsArrow) {
    // The editor rebuilds the canvas's inputs from its `onBeforeEdit`: the grabbed arrow must not be
    // read from the list that rebuild dropped.
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.4, 0.2})};
    in.selectedArrowId = "a1";
    // The lambda copies the inputs before it is assigned to them, so the set it hands over carries
    // the callback from board() and not itself; the replacement cannot set off another one.
    in.onBeforeEdit = [&host, in] {
        ++host.calls.beforeEdit;
        host.canvas->setInputs(in);
    };
    host.canvas->setInputs(in);
    const QPoint end = CanvasHost::at(0.4, 0.2);
    host.dragThrough({end, end + QPoint(0, 30), end + QPoint(0, 100)});
    EXPECT_EQ(host.calls.beforeEdit, 1);
    // The re-aim must still end on a1, so what the drag needs of the arrow has to outlive the old
    // list.
    EXPECT_EQ(host.calls.movedArrows, std::vector<std::string>{"a1"});
}

}  // namespace
}  // namespace corvane::tactics

namespace corvane::tactics {
namespace {

TEST(FieldCanvas, MarkersGlideToANewPlaceExceptUnderAnOrbitCameraOrWhenPosed) {
    CanvasHost host;
    qint64 now = 0;
    // The canvas reads time from this variable, so a glide cannot run out between two checks; it
    // moves on only when the test adds to it.
    host.canvas->setClock([&] { return now; });
    FieldCanvasInputs in = host.board();
    host.canvas->setInputs(in);
    in.placements[0].canonicalX = 0.35;
    host.canvas->setInputs(in);
    EXPECT_TRUE(host.canvas->isGliding("p1"));
    EXPECT_FALSE(host.canvas->isGliding("p2"));

    // Posed inputs place each marker exactly where its row says, so p2 changes from 0.6 to 0.65
    // without a glide.
    in.posed = true;
    in.placements[1].canonicalX = 0.65;
    host.canvas->setInputs(in);
    EXPECT_FALSE(host.canvas->isGliding("p2"));

    in.posed = false;
    in.orbitCamera = sports::thumbnailCameraFor("football");
    // The camera is switched on first and p2 moved in a second step, so the check sees a move
    // under a camera that is already in place.
    host.canvas->setInputs(in);
    in.placements[1].canonicalX = 0.6;
    host.canvas->setInputs(in);
    EXPECT_FALSE(host.canvas->isGliding("p2"));

    // A glide ends after 320 ms.
    in.orbitCamera.reset();
    // Back on the photo view with p2 where it stood, so that the next hand-over is purely a move.
    host.canvas->setInputs(in);
    in.placements[1].canonicalX = 0.7;
    host.canvas->setInputs(in);
    ASSERT_TRUE(host.canvas->isGliding("p2"));
    // The clock jumps by the whole glide time, and the wait then lets a frame run that notices the
    // glide is over.
    now += FieldCanvas::kGlideMs;
    EXPECT_TRUE(corvane::testing::waitUntil([&] { return !host.canvas->isGliding("p2"); }));
}

}  // namespace
}  // namespace corvane::tactics

namespace corvane::tactics {
namespace {

TEST(FieldCanvas, AStepBadgeDragsAlongItsArrowAndReportsItsPositionOnce) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.9, 0.2})};
    std::vector<double> reported;
    in.onStepTChanged = [&](const db::TacticAction&, double t) {
        reported.push_back(t);
        // The write is finished at once, so the test is about the reported value and not about a
        // pending commit.
        return QtFuture::makeReadyFuture();
    };
    host.canvas->setInputs(in);
    const CanvasSceneEntry* badge = host.canvas->sceneEntry("arrow-step-badge-a1");
    ASSERT_NE(badge, nullptr);
    const QPoint centre = badge->box.center().toPoint();
    EXPECT_NEAR(centre.x(), 500, 2.0) << "at the stored 0.5";

    host.press(centre);
    // A press taken by the field dims the controls, so undimmed controls show that the badge got
    // there first.
    EXPECT_FALSE(host.canvas->controlsDimmed()) << "the field leaves the press to the badge";
    host.move(centre + QPoint(200, 0));
    // The arrow runs from 100 to 900 px, so the badge at 700 px stands at t = 600 / 800 = 0.75. It
    // follows the pointer before anything is reported.
    EXPECT_NEAR(host.canvas->sceneEntry("arrow-step-badge-a1")->box.center().x(), 700, 2.0);
    host.move(QPoint(990, centre.y()));
    host.release(QPoint(990, centre.y()));
    ASSERT_EQ(reported.size(), 1u);
    // The pointer went past the arrow's end at 900 px, and the position stops at its upper limit
    // of 0.92, not at 1.
    EXPECT_DOUBLE_EQ(reported[0], 0.92);
    EXPECT_TRUE(host.calls.selectedArrows.empty());

    // A badge pressed and released without a move reports nothing.
    host.press(centre);
    host.release(centre);
    EXPECT_EQ(reported.size(), 1u);
}

// Two targets overlap at the passer's hand. The nearer meaning has to win on each side: at the
// hand the arrow is re-aimed, on the far side the badge slides.
TEST(FieldCanvas, AHandSeatUnderItsOwnArrowsBadgeTakesThePressAndTheBadgeItsOtherSide) {
    CanvasHost host;
    FieldCanvasInputs in = host.board("basketball");
    in.placements[1].canonicalX = 0.45;
    db::TacticAction pass = testing::linkedArrowRow("pass", "p1", "p2", {0.3, 0.5}, {0.45, 0.5});
    pass.id = "pass";
    // A pass of about 150 px with its badge at 0.08 puts the badge only some 12 px from the start,
    // close enough to cover the hand.
    pass.stepT = 0.08;
    in.arrows = {pass};
    in.tool = FieldTool::arrows;
    in.selectedPlacementId = "p1";
    std::vector<double> reported;
    in.onStepTChanged = [&](const db::TacticAction&, double t) {
        reported.push_back(t);
        return QtFuture::makeReadyFuture();
    };
    host.canvas->setInputs(in);
    const QRectF badge = host.canvas->sceneEntry("arrow-step-badge-pass")->box;
    const QPointF hand = host.canvas->sceneEntry("source-handle-action-right")->box.center();
    // The badge's hit area reaches over the hand the pass leaves from.
    const double reach = BoardHitTests::stepBadgeHitRadius(badge.width() - 12, badge.height() - 12);
    // If the hand lay outside the badge's reach there would be no overlap to decide, and the
    // checks below would prove nothing.
    ASSERT_LT(QLineF(badge.center(), hand).length(), reach);

    const QPoint mate = host.canvas->placementScreen("p2")->toPoint();
    host.press(hand.toPoint());
    host.move(hand.toPoint() + QPoint(0, 20));
    EXPECT_NE(host.canvas->sceneEntry("arrow-drop-exclusion"), nullptr) << "the pass is being re-aimed";
    host.move(mate);
    host.release(mate);
    // The pass is re-aimed and no step position is reported, so the press went to one of the two
    // targets and not to both.
    EXPECT_EQ(host.calls.movedArrows, std::vector<std::string>{"pass"});
    EXPECT_TRUE(reported.empty());

    // Pressed on its side away from the hand, the badge still slides along its pass.
    const QPointF away =
        badge.center() + (badge.center() - hand) / QLineF(badge.center(), hand).length() * 6.0;
    // The point lies 6 px beyond the badge's centre on the line that leads away from the hand: the
    // difference is divided by its length and multiplied by 6.
    host.press(away.toPoint());
    host.move(mate);
    host.release(mate);
    EXPECT_EQ(reported.size(), 1u);
    // The count is still the one from the first drag, so sliding the badge did not re-aim the pass
    // as well.
    EXPECT_EQ(host.calls.movedArrows.size(), 1u);
}

}  // namespace
}  // namespace corvane::tactics

namespace corvane::tactics {
namespace {

TEST(FieldCanvas, OnAPhoneArrowsAndTheirBadgesAreDrawnAtHalfSize) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.9, 0.2})};
    host.canvas->setInputs(in);
    const QRectF desktop = host.canvas->sceneEntry("arrow-step-badge-a1")->box;
    // Only the scale differs between the two builds. The 12 px around the label do not shrink with
    // it, which is why the checks compare the sizes after taking them off.
    in.arrowScale = 0.5;
    host.canvas->setInputs(in);
    const QRectF phone = host.canvas->sceneEntry("arrow-step-badge-a1")->box;
    // The badge box is its label's size plus 12 px.
    EXPECT_NEAR(phone.width() - 12, (desktop.width() - 12) / 2, 1.0);
    EXPECT_NEAR(phone.height() - 12, (desktop.height() - 12) / 2, 1.0);
}

}  // namespace
}  // namespace corvane::tactics

namespace corvane::tactics {
namespace {

// A lane between two players needs two steps: the drop opens a draft with its source, and a tap on
// another player completes it. The host hears nothing until both ends are known.
TEST(FieldCanvas, ABlockedLaneDroppedOnOnePlayerIsPlacedByTappingAnother) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    std::vector<std::tuple<std::string, std::string, Point2>> placed;
    in.onBlockedZonePlaced = [&](const std::string& source, const std::string& target, Point2 at) {
        placed.emplace_back(source, target, at);
    };
    host.canvas->setInputs(in);
    QMimeData payload;
    payload.setText(QStringLiteral("note:blocked"));
    QDropEvent drop(QPointF(CanvasHost::at(0.3, 0.5)), Qt::CopyAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(host.canvas, &drop);
    EXPECT_NE(host.canvas->sceneEntry("blocked-draft"), nullptr);
    EXPECT_TRUE(host.calls.drops.empty()) << "nothing is reported yet";

    host.press(CanvasHost::at(0.3, 0.5));  // the source again: nothing changes
    host.release(CanvasHost::at(0.3, 0.5));
    EXPECT_TRUE(placed.empty());
    host.press(CanvasHost::at(0.6, 0.5));
    host.release(CanvasHost::at(0.6, 0.5));
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(std::get<0>(placed[0]), "p1");
    EXPECT_EQ(std::get<1>(placed[0]), "p2");
    // The zone is placed midway between the players, (0.3 + 0.6) / 2 = 0.45. The tight tolerance
    // holds because the value comes from the stored places and not from a rounded pointer
    // position.
    EXPECT_NEAR(std::get<2>(placed[0]).x, 0.45, 1e-9);
    EXPECT_EQ(host.canvas->sceneEntry("blocked-draft"), nullptr);

    // Dropped on empty pitch and cancelled by a tap on the grass.
    QDropEvent empty(QPointF(500, 500), Qt::CopyAction, &payload, Qt::LeftButton, {});
    QCoreApplication::sendEvent(host.canvas, &empty);
    ASSERT_NE(host.canvas->sceneEntry("blocked-draft"), nullptr);
    // No player stands at this point, so the tap ends the draft and the number of placed zones
    // stays at one.
    host.press(QPoint(900, 500));
    host.release(QPoint(900, 500));
    EXPECT_EQ(host.canvas->sceneEntry("blocked-draft"), nullptr);
    EXPECT_EQ(placed.size(), 1u);
}

TEST(FieldCanvas, ANoteDragCommitsItsFractionAndCancelPendingCreateDropsADrawing) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.notes = {testing::stickyAt("n1", 0.5, 0.1)};
    std::vector<Point2> movedTo;
    in.onNoteMoved = [&](const db::TacticNote&, Point2 point) {
        movedTo.push_back(point);
        return host.nextWrite();
    };
    host.canvas->setInputs(in);
    // The note goes from (500, 75) to (600, 131): 100 / 1000 adds 0.1 in x, and 56 / 562.5 adds
    // just under 0.1 in y, within the tolerance of 0.001.
    host.dragThrough({QPoint(500, 75), QPoint(520, 75), QPoint(600, 131)});
    ASSERT_EQ(movedTo.size(), 1u);
    EXPECT_NEAR(movedTo[0].x, 0.6, 1e-3);
    EXPECT_NEAR(movedTo[0].y, 0.2, 1e-3);
    EXPECT_TRUE(host.canvas->commitPending());
    host.settle(0);
    EXPECT_FALSE(host.canvas->commitPending());

    EXPECT_FALSE(host.canvas->cancelPendingCreate()) << "nothing being drawn";
    in.tool = FieldTool::arrows;
    in.selectedPlacementId = "p1";
    host.canvas->setInputs(in);
    const QPoint seat = host.canvas->sceneEntry("source-handle-movement")->box.center().toPoint();
    host.press(seat);
    // This is well past the six pixels a drawing needs, so there is a draft to cancel while the
    // button is still down.
    host.move(seat + QPoint(40, 40));
    EXPECT_NE(host.canvas->sceneEntry("origin-highlight"), nullptr);
    EXPECT_TRUE(host.canvas->cancelPendingCreate());
    EXPECT_EQ(host.canvas->sceneEntry("origin-highlight"), nullptr);
    // The button comes up after the cancel, and that release must not bring the dropped drawing
    // back.
    host.release(seat + QPoint(40, 40));
    EXPECT_TRUE(host.calls.created.empty());
}

/// Pure blue pixels of the painted board (the pictures these tests save), within `area` when given.
int photoPixels(FieldCanvas& canvas, QRect area = {}) {
    QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    canvas.paintBoard(painter);
    // Painting is ended explicitly so that the image is complete before its pixels are read.
    painter.end();
    int count = 0;
    // An empty area means the whole picture. Any other is cut to the image first, because
    // pixelColor may not be asked for points outside it.
    const QRect within = area.isEmpty() ? image.rect() : area.intersected(image.rect());
    // QRect's bottom and right still belong to the rectangle, hence the <= in both loops.
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave a little room for rounding, while pixels blended with their
            // surroundings at an edge are not counted.
            count += c.red() < 16 && c.green() < 16 && c.blue() > 240 ? 1 : 0;
        }
    }
    return count;
}

/// A picture file of pure blue in the folder.
QString bluePicture(const QTemporaryDir& dir, const QString& name, QSize size) {
    const QString file = dir.filePath(name);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    // The format follows from the file name's ending, and a failed save is reported here and not
    // later as a missing photo.
    EXPECT_TRUE(picture.save(file));
    return file;
}

TEST(FieldCanvas, APhotoBoardShowsTheRosterPhotosOnceTheyAreDownloaded) {
    ::corvane::testing::HeldImageCache cache("w1/");
    QTemporaryDir dir;
    const QString file = bluePicture(dir, "profile.png", {300, 200});

    CanvasHost host;
    FieldCanvasInputs in = host.board();
    // The marker finds its photo through the roster: this id has to match that of the player added
    // to the list below.
    in.placements[0].playerId = "ada";
    in.appearance.playerDisplay = models::PlayerDisplay::photo;
    db::Player ada{};
    ada.id = "ada";
    ada.teamId = "team";
    ada.displayName = "Ada Kane";
    ada.primaryPositionCode = "CM";
    ada.photoPath = "w1/team/ada/profile_v1.png";
    in.players = {ada};
    host.canvas->setInputs(in);
    // The count of zero also shows that nothing else on this board is pure blue, so later blue
    // pixels can only come from the picture.
    EXPECT_EQ(photoPixels(*host.canvas), 0) << "the initials stand in while the photo downloads";
    ASSERT_EQ(cache.pending.size(), 1u);

    const int rebuilds = host.canvas->rebuildCount();
    // The second half of a pending request is its completion callback; calling it with a file
    // plays the end of the download.
    cache.pending[0].second(file);
    EXPECT_GT(host.canvas->rebuildCount(), rebuilds) << "the photo's arrival redraws the board";
    EXPECT_GT(photoPixels(*host.canvas), 100);

    // The next build finds the decoded photo without asking again; a jersey board shows none.
    host.canvas->setInputs(in);
    // Still one request, the one from the first build, so the finished photo was not asked for
    // again.
    EXPECT_EQ(cache.pending.size(), 1u);
    in.appearance.playerDisplay = models::PlayerDisplay::jersey;
    host.canvas->setInputs(in);
    EXPECT_EQ(photoPixels(*host.canvas), 0);
}

TEST(FieldCanvas, CrestNotesShowTheTeamsCrestsFromTheirStoredLogos) {
    ::corvane::testing::HeldImageCache cache("w1/");
    QTemporaryDir dir;
    const QString file = bluePicture(dir, "logo.png", {64, 64});
    // The opponent's logo is in the cache from the start, so only the own crest has to wait for a
    // download.
    cache.cached["w1/rivals/logo_v1.png"] = file;

    CanvasHost host;
    FieldCanvasInputs in = host.board();
    db::TacticNote crest = testing::stickyAt("n1", 0.5, 0.2);
    crest.kind = "crest";
    crest.body = "opposition";
    in.notes = {crest};
    db::Team own{};
    own.id = "own";
    own.name = "Corvane FC";
    own.logoPath = "https://example.org/corvane.png";
    db::Team rivals{};
    rivals.id = "rivals";
    rivals.name = "Rivals";
    rivals.logoPath = "w1/rivals/logo_v1.png";
    in.team = own;
    host.canvas->setInputs(in);
    // The note asks for the opposition, but no opponent is set yet, so it falls back to the own
    // team's crest.
    EXPECT_EQ(photoPixels(*host.canvas), 0) << "the own crest downloads, a shield stands in";
    ASSERT_EQ(cache.pending.size(), 1u);

    in.opponent = rivals;
    host.canvas->setInputs(in);
    const CanvasSceneEntry* card = host.canvas->sceneEntry("note-n1");
    ASSERT_NE(card, nullptr);
    // Rounded outwards, so that no blue pixel at the card's edge falls outside the counted area.
    const QRect cardBox = card->box.toAlignedRect();
    EXPECT_GT(photoPixels(*host.canvas, cardBox), 100)
        << "an opposition crest note shows the opponent's crest";
    // The whole board has as many blue pixels as the card, so the crest is drawn nowhere else.
    EXPECT_EQ(photoPixels(*host.canvas), photoPixels(*host.canvas, cardBox));

    // Without an opponent the own crest shows once its download ends.
    in.opponent.reset();
    host.canvas->setInputs(in);
    EXPECT_EQ(photoPixels(*host.canvas), 0);
    // This is the request the very first build made for the own crest; it stayed open while the
    // opponent's was shown.
    cache.pending[0].second(file);
    EXPECT_GT(photoPixels(*host.canvas, cardBox), 100);
}

}  // namespace
}  // namespace corvane::tactics
