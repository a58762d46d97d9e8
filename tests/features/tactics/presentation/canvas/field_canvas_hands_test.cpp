// Passes in the hand sports: which hand a pass reaches, and the draft leaving the pressed hand.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "features/tactics/presentation/canvas/field_canvas.h"
#include "tests/features/tactics/presentation/canvas/canvas_test_host.h"

namespace corvane::tactics {
namespace {

using testing::CanvasHost;

struct PassFrom {
    const char* sport;
    double passerX;
    PlayerFoot expected;
};

class HandSportPass : public ::testing::TestWithParam<PassFrom> {};

// p2 stands at 0.6; the passer comes in from his left (0.3) or his right (0.9). Released between
// p2's hands, away from both, the pass reaches the hand on the passer's side; on a hand, that hand.
TEST_P(HandSportPass, EndsAtTheHandNearerWhereThePassComesFromUnlessReleasedOnAHand) {
    const PassFrom c = GetParam();
    CanvasHost host;
    FieldCanvasInputs in = host.board(c.sport);
    in.placements[0].canonicalX = c.passerX;
    in.placements[2].canonicalY = 0.1;  // o1 out of the way
    in.appearance.jerseyScale = 2.0;    // hands far enough apart to pass between them
    in.tool = FieldTool::arrows;
    in.selectedPlacementId = "p1";
    std::vector<std::optional<FootHit>> ends;
    in.onCreateArrow = [&](const StrokePath&, const FootHit&, const std::optional<FootHit>& end, LineKind,
                           const std::optional<ArrowLift>&) { ends.push_back(end); };
    host.canvas->setInputs(in);
    const CanvasSceneEntry* handle = host.canvas->sceneEntry("source-handle-action-right");
    ASSERT_NE(handle, nullptr) << c.sport;
    const QPoint hand = handle->box.center().toPoint();

    // Drag towards p2 until his hand seats show, then read them.
    const QPointF plant = *host.canvas->placementScreen("p2");
    const double side = c.passerX < 0.6 ? -1.0 : 1.0;
    host.press(hand);
    host.move(hand + QPoint(0, -12));
    host.move((plant + QPointF(side * 80, -20)).toPoint());
    host.move(plant.toPoint());
    const CanvasSceneEntry* leftSeat = host.canvas->sceneEntry("dest-action-anchor-left");
    const CanvasSceneEntry* rightSeat = host.canvas->sceneEntry("dest-action-anchor-right");
    ASSERT_TRUE(leftSeat != nullptr && rightSeat != nullptr) << c.sport;
    const QPointF left = leftSeat->box.center();
    const QPointF right = rightSeat->box.center();
    const QPointF between = (left + right) / 2.0;
    ASSERT_GT(QLineF(between, left).length(), 22.0) << "the hands lie apart";
    host.move((between + QPointF(side * 30, 0)).toPoint());
    host.move(between.toPoint());
    host.release(between.toPoint());
    ASSERT_EQ(ends.size(), 1u) << c.sport;
    ASSERT_TRUE(ends[0]) << c.sport;
    EXPECT_EQ(ends[0]->placementId, "p2");
    EXPECT_EQ(ends[0]->foot, c.expected) << c.sport << " from " << c.passerX;

    // Released on the far hand, the pass ends at that hand.
    const QPointF far = c.expected == PlayerFoot::left ? right : left;
    host.press(hand);
    host.move(hand + QPoint(0, -12));
    host.move((plant + QPointF(side * 80, -20)).toPoint());
    host.move(far.toPoint());
    host.release(far.toPoint());
    ASSERT_EQ(ends.size(), 2u) << c.sport;
    ASSERT_TRUE(ends[1]);
    EXPECT_EQ(ends[1]->foot, c.expected == PlayerFoot::left ? PlayerFoot::right : PlayerFoot::left);
}

INSTANTIATE_TEST_SUITE_P(FieldCanvas, HandSportPass,
                         ::testing::Values(PassFrom{"basketball", 0.3, PlayerFoot::left},
                                           PassFrom{"basketball", 0.9, PlayerFoot::right},
                                           PassFrom{"handball", 0.3, PlayerFoot::left},
                                           PassFrom{"handball", 0.9, PlayerFoot::right},
                                           PassFrom{"rugby", 0.3, PlayerFoot::left},
                                           PassFrom{"rugby", 0.9, PlayerFoot::right}));

TEST(FieldCanvas, ADraftPassLeavesThePressedHandNotTheFeet) {
    for (const char* foot : {"left", "right"}) {
        CanvasHost host;
        FieldCanvasInputs in = host.board("basketball");
        in.placements[2].canonicalY = 0.1;
        in.tool = FieldTool::arrows;
        in.selectedPlacementId = "p1";
        host.canvas->setInputs(in);
        const QPointF hand = host.canvas->sceneEntry(std::string("source-handle-action-") + foot)->box.center();
        const QPointF feet = *host.canvas->placementScreen("p1");
        host.press(hand.toPoint());
        // Straight down the pitch from the hand, away from everyone.
        host.move((hand + QPointF(0, 10)).toPoint());
        host.move((hand + QPointF(0, 160)).toPoint());
        const CanvasSceneEntry* layer = host.canvas->sceneEntry("arrow-handle-layer");
        ASSERT_NE(layer, nullptr);
        QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            layer->paint(painter);
        }
        // The line runs down from the hand: drawn at the hand's x a little below it, and not at
        // the feet's x beside the hand.
        const QPoint onLine = (hand + QPointF(0, 30)).toPoint();
        const QPoint fromFeet = QPointF(feet.x(), hand.y() + 30).toPoint();
        EXPECT_GT(qAlpha(image.pixel(onLine)), 200) << foot;
        EXPECT_EQ(qAlpha(image.pixel(fromFeet)), 0) << foot;
        host.release((hand + QPointF(0, 160)).toPoint());
    }
}

}  // namespace
}  // namespace corvane::tactics

namespace corvane::tactics {
namespace {

// A selected pass or shot held by the named hands shows its end grips on those hands, where its
// line starts and ends, in every hand sport.
TEST(FieldCanvas, ASelectedPassShowsItsEndGripsOnTheHandsItLeavesAndReaches) {
    for (const char* sport : {"basketball", "handball", "rugby"}) {
        for (const char* hand : {"left", "right"}) {
            CanvasHost host;
            FieldCanvasInputs in = host.board(sport);
            in.placements[2].canonicalY = 0.1;
            in.tool = FieldTool::arrows;
            const auto seatOf = [&](const char* id) {
                in.selectedPlacementId = id;
                host.canvas->setInputs(in);
                return host.canvas->sceneEntry(std::string("source-handle-action-") + hand)->box.center();
            };
            const QPointF from = seatOf("p1");
            const QPointF to = seatOf("p2");
            db::TacticAction pass = testing::linkedArrowRow("pass", "p1", "p2", {0.3, 0.5}, {0.6, 0.5});
            pass.id = "pass";
            pass.startAnchor = hand;
            pass.endAnchor = hand;
            in.arrows = {pass};
            in.selectedPlacementId.reset();
            in.selectedArrowId = "pass";
            host.canvas->setInputs(in);
            const CanvasSceneEntry* start = host.canvas->sceneEntry("arrow-handle-start");
            const CanvasSceneEntry* end = host.canvas->sceneEntry("arrow-handle-end");
            ASSERT_TRUE(start != nullptr && end != nullptr) << sport;
            EXPECT_LT(QLineF(start->box.center(), from).length(), 1.0) << sport << " " << hand;
            EXPECT_LT(QLineF(end->box.center(), to).length(), 1.0) << sport << " " << hand;
            // The grip there takes the press: a drag from it re-aims the pass's end.
            host.press(to.toPoint());
            host.move((to + QPointF(0, 30)).toPoint());
            host.release((to + QPointF(0, 30)).toPoint());
            EXPECT_EQ(host.calls.beforeEdit, 1) << sport << " " << hand;
        }
    }
}

}  // namespace
}  // namespace corvane::tactics
