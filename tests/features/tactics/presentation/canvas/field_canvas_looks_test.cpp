// What the host's playback and style inputs change in the drawn board: faded arrows, swinging
// basketball nets, the draft's style, and the goal parts painted again over a ball in a goal.
#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "tests/features/tactics/presentation/canvas/canvas_test_host.h"

namespace corvane::tactics {
namespace {

using testing::CanvasHost;

// The board as painted. The first paint after a camera change draws the pitch and arrows straight
// onto the board and later ones from kept pictures, so each look is painted twice and the second
// kept.
QImage paintedBoard(FieldCanvas& canvas) {
    QImage image;
    for (int pass = 0; pass < 2; ++pass) {
        // A fresh image for each pass keeps the second paint from blending over the first, so the
        // returned picture holds one paint only.
        image = QImage(static_cast<int>(canvas.width()), static_cast<int>(canvas.height()),
                       QImage::Format_ARGB32_Premultiplied);
        // An opaque black ground means see-through parts of the board still give definite colours,
        // which matters because the helpers below compare colour and never alpha.
        image.fill(Qt::black);
        // The painter is declared inside the loop body, so it has finished with the image before
        // the next pass replaces it or the function returns it.
        QPainter painter(&image);
        canvas.paintBoard(painter);
    }
    return image;
}

// The sum of channel differences over an area.
double difference(const QImage& a, const QImage& b, const QRect& area) {
    double sum = 0.0;
    // QRect's bottom and right are the last row and column inside it, hence the <= in both loops.
    // The area must lie within both images. A pixel of (10, 20, 30) against (13, 20, 25) adds 3 +
    // 0 + 5 = 8, and identical areas give exactly 0.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

int strongRedPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // All three limits must hold, so a pale or orange pixel does not count. The test
            // colour 0xFFFF2020 is (255, 32, 32) and passes, while an edge pixel blended half with
            // the ground behind it may not.
            count += qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90 ? 1 : 0;
        }
    }
    return count;
}

TEST(FieldCanvasLooks, AnArrowFadesByTheHostsOpacityAndAMissingOrFullOneDrawsItPlainly) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    // A box 24 px taller than the distance between its two corners, around a stretch of the arrow
    // that runs from 0.1 to 0.9. It stays clear of both ends, so only the shaft is measured.
    const QRect shaft(CanvasHost::at(0.22, 0.2) - QPoint(0, 12), CanvasHost::at(0.32, 0.2) + QPoint(0, 12));
    host.canvas->setInputs(in);
    const QImage bare = paintedBoard(*host.canvas);

    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.9, 0.2})};
    host.canvas->setInputs(in);
    const QImage plain = paintedBoard(*host.canvas);
    const double drawn = difference(plain, bare, shaft);
    // This has to stop the test, since the value is the divisor for every ratio below and a tiny
    // one would make them meaningless.
    ASSERT_GT(drawn, 1000.0) << "the arrow shows over the pitch";

    struct Case {
        const char* name;
        std::function<std::optional<double>(const db::TacticAction&)> opacity;
        double low;
        double high;
    };
    // Blending at opacity a moves each pixel about a times as far from the bare pitch as the plain
    // arrow does, so 0.28 should give a ratio near 0.28, inside 0.15 to 0.45. A value of 1.5 must
    // look like 1, and 0 must leave the pitch bare.
    const std::vector<Case> cases{
        {"no value", [](const db::TacticAction&) { return std::nullopt; }, 0.98, 1.02},
        {"above one", [](const db::TacticAction&) { return 1.5; }, 0.98, 1.02},
        {"faded", [](const db::TacticAction& a) { return a.id == "a1" ? std::optional(0.28) : std::nullopt; },
         0.15, 0.45},
        {"hidden", [](const db::TacticAction&) { return 0.0; }, 0.0, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.arrowOpacity = c.opacity;
        host.canvas->setInputs(in);
        // Only the opacity callback changes between cases. The same bare picture and shaft area
        // serve every case, so the ratio depends on the fade alone.
        const double ratio = difference(paintedBoard(*host.canvas), bare, shaft) / drawn;
        EXPECT_GE(ratio, c.low);
        EXPECT_LE(ratio, c.high);
    }
}

TEST(FieldCanvasLooks, ABasketballNetSwingsOnlyWhileItsMotionRuns) {
    CanvasHost host;
    FieldCanvasInputs in = host.board("basketball");
    // With no markers on the court, the nets are what is left to differ between the pictures.
    in.placements.clear();
    // Seen from the side, high over the near basket.
    in.orbitCamera = geometry::OrbitCameraState{0.0, 25.0, 14.0, 7.5, 2.0, 40.0};
    const QRect whole(0, 0, 1000, 600);
    host.canvas->setInputs(in);
    const QImage still = paintedBoard(*host.canvas);

    // Both motions below share this hit and differ only in their second number: 1160 lies 160 past
    // the hit's 1000 and must move the net, 2600 lies 1600 past it and must not.
    const surfaces::BasketballNetHit hit{0, 1000.0, 2.0, -1.0};
    in.basketballNetMotions = {{0, surfaces::BasketballNetMotion{hit, 1160.0}}};
    host.canvas->setInputs(in);
    EXPECT_GT(difference(paintedBoard(*host.canvas), still, whole), 500.0) << "the near net swings";

    in.basketballNetMotions = {{0, surfaces::BasketballNetMotion{hit, 2600.0}}};
    host.canvas->setInputs(in);
    // Exact equality is intended: a motion that has run out must give the very picture painted
    // with no motion at all, not merely a similar one.
    EXPECT_EQ(difference(paintedBoard(*host.canvas), still, whole), 0.0) << "the swish is over";
}

TEST(FieldCanvasLooks, TheDraftTakesTheHostsStyleAndAnOppositionOwnersKitColour) {
    struct Case {
        const char* name;
        const char* source;
        LineStyle draft;
        std::optional<teams::KitLook> opponentKit;
        bool red;
    };
    const LineStyle redRun{LineKind::run, LineStroke::solid, 3.0, 0xFFFF2020};
    // The third case keeps the base style, the same as the first, so its red can come only from
    // the opposition kit. The second has no opposition kit, so its red can come only from the
    // host's style.
    const std::vector<Case> cases{
        {"the default style", "p1", LineStyle::base(), std::nullopt, false},
        {"the host's style", "p1", redRun, std::nullopt, true},
        {"an opposition owner", "o1", LineStyle::base(), teams::KitLook::plainOf(0xFFFF2020), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case keeps a drag or selection from one case out of the next.
        CanvasHost host;
        FieldCanvasInputs in = host.board();
        in.tool = FieldTool::arrows;
        in.selectedPlacementId = c.source;
        in.draftLineStyle = c.draft;
        in.opponentKit = c.opponentKit;
        host.canvas->setInputs(in);
        const CanvasSceneEntry* handle = host.canvas->sceneEntry("source-handle-movement");
        ASSERT_NE(handle, nullptr);
        const QPoint seat = handle->box.center().toPoint();
        // Drawn down and to the left, away from every marker, and held there.
        host.press(seat);
        host.move(seat + QPoint(-20, 30));
        host.move(seat + QPoint(-60, 90));
        host.move(seat + QPoint(-100, 150));
        // A straight line from the seat to the pointer at (-100, 150) enters this box near (-67,
        // 100) and leaves it near (-85, 127), so the box holds the middle of the draft and neither
        // of its ends.
        const QRect middle(seat + QPoint(-85, 100), seat + QPoint(-35, 140));
        // Painted while the button is still held, because the draft is what is under test; the
        // release comes only after the count.
        const int red = strongRedPixels(paintedBoard(*host.canvas), middle);
        if (c.red) {
            EXPECT_GT(red, 20);
        } else {
            EXPECT_EQ(red, 0);
        }
        host.release(seat + QPoint(-100, 150));
    }
}

TEST(FieldCanvasLooks, ADraggedCatalogItemShowsAsTheItemItselfWhereItWouldLand) {
    struct Case {
        const char* role;
        // Where the item shows, about the landing point.
        QRect around;
        bool red;
    };
    // Kits: own blue, opposition red; the ball's top left is 16 px above and left of the point.
    const std::vector<Case> cases{
        {"slot:own", QRect(-15, -20, 30, 40), false},
        {"slot:opposition", QRect(-15, -20, 30, 40), true},
        {"object:ball", QRect(-14, -14, 40, 40), false},
        {"note:sticky", QRect(-30, -15, 60, 30), false},
    };
    const QPoint point = CanvasHost::at(0.25, 0.75);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        CanvasHost host;
        FieldCanvasInputs in = host.board();
        // An empty board leaves the kit colours to the dragged item, so the red counted below
        // cannot come from a player already standing there.
        in.placements.clear();
        in.ownKit = teams::KitLook::plainOf(0xFF1E5BD6);
        in.opponentKit = teams::KitLook::plainOf(0xFFE02020);
        host.canvas->setInputs(in);
        const QImage bare = paintedBoard(*host.canvas);
        QMimeData payload;
        payload.setText(QString::fromLatin1(c.role));
        // The event keeps only a pointer to the payload, so the payload must outlive it. sendEvent
        // delivers before it returns, which lets the next line look for the preview at once.
        QDragEnterEvent enter(point, Qt::CopyAction, &payload, Qt::LeftButton, {});
        QCoreApplication::sendEvent(host.canvas, &enter);
        ASSERT_NE(host.canvas->sceneEntry("drop-shadow"), nullptr);
        const QImage preview = paintedBoard(*host.canvas);
        const QRect area = c.around.translated(point);
        // The limit is an average of 20 per pixel: a 30 by 40 area needs more than 24000 in total,
        // so a faint shadow alone would have to be strong everywhere to pass.
        EXPECT_GT(difference(preview, bare, area), 20.0 * area.width() * area.height()) << "it shows there";
        // A control patch far from the landing point must not change at all, which shows that the
        // preview stays local.
        EXPECT_EQ(difference(preview, bare, QRect(CanvasHost::at(0.75, 0.25), QSize(40, 40))), 0.0);
        int reddened = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = preview.pixel(x, y);
                // Red is judged against green, not by fixed limits, so shaded parts of the shirt
                // still count. The opposition's 0xE02020 gives 224 against 32, while the own
                // 0x1E5BD6 gives 30 against 91.
                reddened += qRed(p) > qGreen(p) + 30 ? 1 : 0;
            }
        }
        EXPECT_EQ(reddened > 30, c.red) << "only the opposition wears red";
    }
}

TEST(FieldCanvasLooks, APlayerInTheNetIsDrawnBehindItOnlyWhenSeenThroughIt) {
    struct Case {
        const char* name;
        double azimuthDeg;
        bool behindTheNet;
    };
    const std::vector<Case> cases{
        {"seen from behind the goal, through its back", -90.0, true},
        {"seen from the pitch, through the open mouth", 90.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasHost host;
        FieldCanvasInputs in = host.board();
        in.orbitCamera = geometry::OrbitCameraState{c.azimuthDeg, 30.0, 30.0, 34.0, 4.0, 40.0};
        // Canonical y is 0 on the goal line, so -0.01 puts the player just behind it, midway
        // between the posts.
        in.placements = {testing::placementRow("keeper", 0.5, -0.01)};
        host.canvas->setInputs(in);
        const auto keys = host.canvas->sceneKeys();
        const auto keeper = std::find(keys.begin(), keys.end(), "keeper");
        const auto net = std::find(keys.begin(), keys.end(), "pitch-net-layer-0");
        // Both keys must be found before their positions are compared. A missing net would yield
        // the end iterator, and the keeper would then count as before it in the list.
        ASSERT_NE(keeper, keys.end());
        ASSERT_NE(net, keys.end());
        EXPECT_EQ(keeper < net, c.behindTheNet);
    }
    // Nets are drawn in the depth order only under a 3-D camera of a sport with framed nets.
    CanvasHost host;
    host.canvas->setInputs(host.board("basketball"));
    EXPECT_EQ(host.canvas->sceneEntry("pitch-net-layer-0"), nullptr);
}

TEST(FieldCanvasLooks, TheNetAndTheFrameArePaintedAgainOverABallInTheGoal) {
    enum class View { behind, front, photo };
    struct Case {
        const char* name;
        std::string sport;
        View view;
        geometry::Point2 ball;
        double heightM;
        bool net;
        // An empty value leaves the frame unchecked for that case, while false demands that the
        // layer be absent.
        std::optional<bool> frame;
    };
    // The ball in the near net by its left post, 0.4 m behind the goal line on a futsal pitch.
    const std::vector<Case> cases{
        {"seen through the net from behind", "football", View::behind, {0.45, -0.01}, 0.0, true, std::nullopt},
        {"seen past the post from the front", "football", View::front, {0.45, -0.01}, 0.0, false, true},
        {"under the roof behind the crossbar", "football", View::front, {0.45, -0.01}, 2.0, true, true},
        {"over the roof of the net", "football", View::front, {0.45, -0.01}, 2.8, false, false},
        {"futsal has no roof net", "futsal", View::behind, {0.45, -0.01}, 0.0, false, std::nullopt},
        {"on the centre spot", "football", View::behind, {0.5, 0.5}, 0.0, false, false},
        {"a photo view in the net", "football", View::photo, {0.5, -0.01}, 0.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasHost host;
        FieldCanvasInputs in = host.board(c.sport);
        // The photo case keeps the camera that the board came with. The others aim at half the
        // sport's own pitch width, so the goal stays centred on football and futsal pitches alike.
        if (c.view != View::photo) {
            const sports::PitchSpec& pitch = sports::SportRegistry::require(c.sport).pitch();
            in.orbitCamera = geometry::OrbitCameraState{
                c.view == View::behind ? -90.0 : 90.0, 30.0, 30.0, pitch.widthM / 2, 4.0, 40.0};
        }
        for (db::TacticPlacement& placement : in.placements) {
            if (placement.id == "ball") {
                placement.canonicalX = c.ball.x;
                placement.canonicalY = c.ball.y;
            }
        }
        // From the front at the same spot, height alone decides the layers: 0.0 calls for the
        // frame only, 2.0 for net and frame, and 2.8 for neither.
        in.ballHeightM = c.heightM;
        host.canvas->setInputs(in);
        const CanvasSceneEntry* net = host.canvas->sceneEntry("pitch-roof-net-layer");
        const CanvasSceneEntry* frame = host.canvas->sceneEntry("pitch-ball-frame-layer");
        EXPECT_EQ(net != nullptr, c.net);
        if (c.frame) {
            EXPECT_EQ(frame != nullptr, *c.frame);
        }
        if (net != nullptr) {
            EXPECT_EQ(net->layer, 13);
        }
        if (frame != nullptr) {
            EXPECT_EQ(frame->layer, 14);
        }
        if (net != nullptr && frame != nullptr) {
            const auto keys = host.canvas->sceneKeys();
            // Position in the key list is checked as well as the layer numbers, so the net must
            // come before the frame in the scene's order too.
            EXPECT_LT(std::find(keys.begin(), keys.end(), "pitch-roof-net-layer"),
                      std::find(keys.begin(), keys.end(), "pitch-ball-frame-layer"));
        }
    }
}

TEST(FieldCanvasLooks, ABlankBlockedLaneBetweenTwoPlayersIsLabelledWithItsKindsName) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    db::TacticNote lane = testing::stickyAt("lane", 0.45, 0.5);
    lane.kind = "blocked";
    // Spaces only, so the lane counts as having no text although the string is not empty.
    lane.body = "  ";
    lane.paperColor = 0x80E53935;
    lane.sourcePlacementId = std::string("p1");
    lane.targetPlacementId = std::string("p2");
    in.notes = {lane};
    host.canvas->setInputs(in);
    const QImage unlabelled = paintedBoard(*host.canvas);
    in.blockedLaneLabel = "Blocked";
    host.canvas->setInputs(in);
    const QImage labelled = paintedBoard(*host.canvas);
    const QRect lanes(CanvasHost::at(0.3, 0.5) - QPoint(0, 40), CanvasHost::at(0.6, 0.5) + QPoint(0, 40));
    EXPECT_GT(difference(labelled, unlabelled, lanes), 500.0) << "the kind's name is drawn on the lane";

    // A lane with a text of its own keeps it.
    lane.body = "Lane";
    // The notes list holds its own copy of the lane, so a changed text reaches the canvas only
    // when the list is assigned again.
    in.notes = {lane};
    host.canvas->setInputs(in);
    const QImage own = paintedBoard(*host.canvas);
    // The label was still set for the picture before. Taking it away must change no pixel, which
    // shows that the lane's own text was drawn without it.
    in.blockedLaneLabel.clear();
    host.canvas->setInputs(in);
    EXPECT_EQ(difference(own, paintedBoard(*host.canvas), lanes), 0.0);
}

}  // namespace
}  // namespace corvane::tactics
