// The board's markers and anchors: the seats each gesture shows in every sport, the players' looks
// and captions, the presentation's order, the focus glow, the anchors' fade and what assistive
// technology is told.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "core/mapping/field_projection.h"
#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "features/tactics/domain/canvas/board_anchor_geometry.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "shared/widgets/board/player_anchor_handle.h"
#include "shared/widgets/board/player_marker_painter.h"
#include "tests/features/tactics/presentation/canvas/canvas_test_host.h"

namespace corvane::tactics {
namespace {

using board::PlayerAnchorHandle;
using board::PlayerAnchorHandlePainter;
using geometry::Point2;
using testing::CanvasHost;

// Handles and targets are matched by prefix because their keys end in the slot or side, as in
// "source-handle-action-left" or "dest-score-anchor-basket-a"; the ring and the origin have one
// fixed key each. An anchor key outside these patterns would drop out of the key lists and of the
// fade test's region without any failure here.
bool isAnchorKey(const std::string& key) {
    return key.starts_with("source-handle") || key.starts_with("dest-") || key == "origin-highlight" ||
           key == "arrow-drop-exclusion";
}

// The keys come back in scene order, so comparing them with an expected list checks the drawing
// order as well as which anchors are present. The layer check is an EXPECT because gtest's ASSERT
// macros cannot be used in a function that returns a value.
std::vector<std::string> anchorKeys(const FieldCanvas& canvas) {
    std::vector<std::string> keys;
    for (const CanvasSceneEntry& entry : canvas.scene()) {
        if (isAnchorKey(entry.key)) {
            EXPECT_EQ(entry.layer, 10) << entry.key;
            keys.push_back(entry.key);
        }
    }
    return keys;
}

// A higher index means later in the scene. A missing key gives -1, which is below every real
// index, so a less-than comparison also holds for an entry that is absent.
std::ptrdiff_t sceneIndex(const FieldCanvas& canvas, std::string_view key) {
    const auto& scene = canvas.scene();
    const auto found =
        std::find_if(scene.begin(), scene.end(), [&](const CanvasSceneEntry& e) { return e.key == key; });
    return found == scene.end() ? -1 : found - scene.begin();
}

// Paints the board twice, each time on a fresh black image, and keeps the second, so the pixels
// measured are those of a repeated paint. Areas taken from scene boxes can be used on the image
// directly, since both count in the canvas's own pixels.
QImage boardImage(FieldCanvas& canvas) {
    QImage image;
    for (int pass = 0; pass < 2; ++pass) {
        image = QImage(1000, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        canvas.paintBoard(painter);
    }
    return image;
}

// Pixels of the colour's hue (within 12 degrees), well saturated: shading and blending keep it.
int pixelsLike(const QImage& image, const QRect& area, QRgb colour) {
    // The colour must have a hue: Qt gives -1 for greys, and that would then match pixels close to
    // red.
    const int hue = QColor::fromRgba(colour).hsvHue();
    int count = 0;
    // Clipping keeps every pixel read inside the image. An area wholly outside leaves an empty
    // rectangle, so the loops do not run and the count is 0.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The alpha is dropped here, so a half-transparent edge pixel counts by its full
            // colour, while an untouched transparent pixel reads as black and fails the brightness
            // test.
            const QColor p = QColor::fromRgb(image.pixel(x, y));
            const int apart = std::abs(p.hsvHue() - hue);
            // Hue is a circle, so the shorter way round counts: hues 355 and 5 are 350 apart one
            // way and 10 the other, which is within the 12 degrees.
            count += p.hsvSaturation() > 90 && p.value() > 60 && std::min(apart, 360 - apart) <= 12 ? 1 : 0;
        }
    }
    return count;
}

// What the expected keys depend on: hands splits each ball-action seat into a left and a right
// one, baskets adds the two score seats.
struct SportCase {
    std::string sport;
    bool hands;
    bool baskets;
};

// The rows cover a single seat, two seats without baskets, and two seats with baskets.
const SportCase kSports[] = {{"football", false, false},
                             {"futsal", false, false},
                             {"handball", true, false},
                             {"basketball", true, true},
                             {"rugby", true, false}};

// For the stem "dest-action-anchor" this gives "dest-action-anchor-left" then
// "dest-action-anchor-right" with hands, and the bare stem without. Left comes first because the
// lists are compared in scene order.
std::vector<std::string> seatKeys(bool hands, const std::string& stem) {
    return hands ? std::vector<std::string>{stem + "-left", stem + "-right"} : std::vector<std::string>{stem};
}

// A sport without baskets gives an empty list, so joining it adds no key to the expected ones.
std::vector<std::string> basketKeys(bool baskets) {
    return baskets ? std::vector<std::string>{"dest-score-anchor-basket-a", "dest-score-anchor-basket-b"}
                   : std::vector<std::string>{};
}

// The order of the parts is the order the test demands of the scene; swapping two parts changes
// the expectation.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Each sport goes through one chain on a host of its own: select a player, drag a ball action to a
// teammate, drop it, select a stored pass, then hide everything. The steps build on each other
// through the same inputs, which reach the canvas with each setInputs call.
TEST(FieldCanvasAnchors, EachGestureShowsItsSeatsInTheLayersOrderInEverySport) {
    for (const SportCase& sport : kSports) {
        SCOPED_TRACE(sport.sport);
        CanvasHost host;
        FieldCanvasInputs in = host.board(sport.sport);
        in.brightness = Brightness::light;

        // A selected player: its source handles, and in basketball the baskets it may aim at.
        in.tool = FieldTool::arrows;
        in.selectedPlacementId = "p1";
        host.canvas->setInputs(in);
        EXPECT_EQ(anchorKeys(*host.canvas),
                  joined({{"source-handle-movement"}, seatKeys(sport.hands, "source-handle-action"),
                          basketKeys(sport.baskets)}));

        // A ball action drawn towards a teammate: the ring, the origin, the teammate's seats (one
        // of them active) and the baskets.
        const std::string action = sport.hands ? "source-handle-action-right" : "source-handle-action";
        // Both points are read before the press, because the source handles are gone from the
        // scene once the drag is under way.
        const QPoint seat = host.canvas->sceneEntry(action)->box.center().toPoint();
        const QPoint mate = host.canvas->placementScreen("p2")->toPoint();
        host.press(seat);
        // The button stays down through both moves, since the anchors checked next belong to the
        // running drag; the release further down takes the ring away again.
        host.move(seat + QPoint(20, 0));
        host.move(mate);
        EXPECT_EQ(anchorKeys(*host.canvas),
                  joined({{"arrow-drop-exclusion", "origin-highlight"}, seatKeys(sport.hands, "dest-action-anchor"),
                          basketKeys(sport.baskets)}));
        int active = 0;
        for (const std::string& key : seatKeys(sport.hands, "dest-action-anchor")) {
            const CanvasSceneEntry* entry = host.canvas->sceneEntry(key);
            // The pointer is used right below, so a missing seat has to stop the test here. That
            // also ends the loop, leaving the remaining sports unchecked in that run.
            ASSERT_NE(entry, nullptr);
            // Whether a seat is active is read from its stamp, the entry's text, by looking for
            // "ta". A change to the stamp's format has to be carried over to this check and to the
            // "|1sta" one below.
            active += entry->stamp.find("ta") != std::string::npos ? 1 : 0;
            EXPECT_TRUE(entry->accessibleLabel.startsWith("Pass target")) << entry->accessibleLabel.toStdString();
            // A target is a place to drop on, not something to press, so unlike the source handles
            // it is not announced as a button.
            EXPECT_FALSE(entry->accessibleButton);
        }
        EXPECT_EQ(active, 1) << "the seat the pointer is on";
        // The seat the pointer chose is filled in the light theme's ball-action green.
        int green = 0;
        for (const std::string& key : seatKeys(sport.hands, "dest-action-anchor")) {
            // Each seat is painted alone on a transparent image, so no green from elsewhere on the
            // board can add to the count. The seats are summed because with hands either of the
            // two may be the chosen one.
            QImage drawn(1000, 600, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            host.canvas->sceneEntry(key)->paint(painter);
            painter.end();
            green += pixelsLike(drawn, host.canvas->sceneEntry(key)->box.toAlignedRect(), 0xFF16794A);
        }
        EXPECT_GT(green, 20);
        host.release(mate);
        EXPECT_EQ(host.canvas->sceneEntry("arrow-drop-exclusion"), nullptr);

        // A selected pass: the receiver's seats, the stored arm active.
        db::TacticAction pass = testing::linkedArrowRow("pass", "p1", "p2", {0.3, 0.5}, {0.6, 0.5});
        pass.id = "pass";
        // With hands the pass stores the arm it arrives at, and "left" must light the left seat.
        // Without hands there is one seat and no side to store, yet that seat must still be
        // active.
        pass.endAnchor = sport.hands ? std::optional<std::string>("left") : std::nullopt;
        in.arrows = {pass};
        in.selectedArrowId = "pass";
        // With the player still selected the source handles could join the list; clearing the
        // selection leaves the seats that the selected arrow brings.
        in.selectedPlacementId.reset();
        host.canvas->setInputs(in);
        EXPECT_EQ(anchorKeys(*host.canvas),
                  joined({seatKeys(sport.hands, "dest-action-anchor"), basketKeys(sport.baskets)}));
        const std::string arm = sport.hands ? "dest-action-anchor-left" : "dest-action-anchor";
        EXPECT_NE(host.canvas->sceneEntry(arm)->stamp.find("|1sta"), std::string::npos)
            << host.canvas->sceneEntry(arm)->stamp;

        // None while presenting, posed or under the eraser.
        for (const auto& change : std::vector<std::function<void(FieldCanvasInputs&)>>{
                 [](FieldCanvasInputs& i) { i.presentation = true; }, [](FieldCanvasInputs& i) { i.posed = true; },
                 [](FieldCanvasInputs& i) { i.tool = FieldTool::eraser; }}) {
            // Every change starts from a fresh copy, so the three reasons to hide the anchors are
            // tested one at a time and never add up.
            FieldCanvasInputs hidden = in;
            // Player and pass are now both selected, which gives anchors two reasons to show, so
            // an empty list can only come from the change under test.
            hidden.selectedPlacementId = "p1";
            change(hidden);
            host.canvas->setInputs(hidden);
            EXPECT_TRUE(anchorKeys(*host.canvas).empty());
        }
    }
}

// Only the baskets' metal: the equipment the board paints on black, where the orange rim stands out
// from the grey boards and posts (the court's paint and the rim's ground shadow stay out).
QImage equipmentImage(const FieldCanvas& canvas) {
    QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
    // The ground must be opaque black: the rim test takes any pixel other than qRgb(0, 0, 0) for
    // metal, and a transparent ground reads as 0, which differs from it everywhere.
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const CanvasSceneEntry& entry : canvas.scene()) {
        // The prefix takes in every piece of equipment in the scene, whatever its suffix, and the
        // pieces are painted in scene order, so nearer ones cover those behind as on the board.
        if (entry.key.starts_with("pitch-equipment")) {
            entry.paint(painter);
        }
    }
    return image;
}

// The box of the rim's pixels within 60 px of a point; empty when none is there.
QRect rimPixelsNear(const QImage& image, QPoint at) {
    // This orange has a hue of about 20, so the accepted range runs from 8 to 32 and never crosses
    // 0; a plain difference is enough here, and greys with their hue of -1 stay outside.
    const int hue = QColor::fromRgba(0xFFE85A12).hsvHue();
    QRect box;
    // The side of 121 is 60 pixels either way plus the centre pixel.
    const QRect area = QRect(at - QPoint(60, 60), QSize(121, 121)) & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = QColor::fromRgb(image.pixel(x, y));
            if (p.hsvSaturation() > 90 && p.value() > 60 && std::abs(p.hsvHue() - hue) <= 12) {
                // Uniting with an empty rectangle gives the other one, so the first match starts
                // the box and later ones widen it.
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Compares two independent results for each camera: where the anchor says the basket is, and where
// the equipment's pixels really fall. An anchor that used another height or projection than the
// drawing would drift off the metal.
TEST(FieldCanvasAnchors, EveryCameraShowsTheScoreSeatsOnTheDrawnRims) {
    struct CameraCase {
        std::string name;
        geometry::OrbitCameraState camera;
    };
    std::vector<CameraCase> cameras = {{"the sport's thumbnail", sports::thumbnailCameraFor("basketball")}};
    for (const sports::BuiltInFieldView& view : sports::BuiltInFieldViews::all()) {
        if (view.sportId == "basketball") {
            cameras.push_back({view.name, view.camera});
        }
    }
    // One thumbnail camera plus three built-in basketball views. Adding or removing a view stops
    // the test here, so the new set has to be looked at.
    ASSERT_EQ(cameras.size(), 4U);
    CanvasHost host;
    int wholeRims = 0;
    for (const CameraCase& camera : cameras) {
        SCOPED_TRACE(camera.name);
        FieldCanvasInputs in = host.board("basketball");
        in.orbitCamera = camera.camera;
        in.tool = FieldTool::arrows;
        in.selectedPlacementId = "p1";
        host.canvas->setInputs(in);
        // Drawn after setInputs, as the scene's equipment entries belong to the camera just set.
        const QImage metal = equipmentImage(*host.canvas);
        int onScreen = 0;
        for (const std::string& key : basketKeys(true)) {
            const CanvasSceneEntry* anchor = host.canvas->sceneEntry(key);
            ASSERT_NE(anchor, nullptr) << key;
            const QPointF seat = anchor->box.center();
            if (!QRectF(metal.rect()).contains(seat)) {
                continue;  // a half-court view leaves the far basket out
            }
            ++onScreen;
            // The seat lies on the drawn basket: on its rim, or on the board that hides the rim from
            // a camera behind it.
            const QRect around = QRect(seat.toPoint() - QPoint(3, 3), QSize(7, 7)) & metal.rect();
            // One painted pixel in the 7 by 7 square round the seat is enough, which allows for
            // rounding the seat to whole pixels and for a thin rim.
            bool onMetal = false;
            for (int y = around.top(); y <= around.bottom(); ++y) {
                for (int x = around.left(); x <= around.right(); ++x) {
                    onMetal = onMetal || metal.pixel(x, y) != qRgb(0, 0, 0);
                }
            }
            EXPECT_TRUE(onMetal) << key << " at " << seat.x() << ", " << seat.y();
            // A rim seen whole has the seat at its middle, within a few pixels, whatever the angle.
            const QRect rim = rimPixelsNear(metal, seat.toPoint());
            // A rim that reaches the image's border may be cut there, and the middle of its box
            // would not be the middle of the rim. Such rims, and hidden ones, skip the centre
            // check.
            if (!rim.isEmpty() && metal.rect().adjusted(1, 1, -1, -1).contains(rim)) {
                ++wholeRims;
                EXPECT_NEAR(QRectF(rim).center().x(), seat.x(), 3.0) << key;
                EXPECT_NEAR(QRectF(rim).center().y(), seat.y(), 3.0) << key;
            }
        }
        // The off-screen skip above must not empty the test: each camera has to show at least one
        // basket.
        EXPECT_GE(onScreen, 1);
    }
    // Counted over all cameras, so the centre check cannot pass by never having run.
    EXPECT_GE(wholeRims, 2);
}

TEST(FieldCanvasAnchors, TheHandleLooksFollowTheirSlotRoleAndTheme) {
    struct Case {
        PlayerAnchorHandle handle;
        Brightness brightness;
        QRgb fill;
        QRgb icon;
        double border;
        QString label;
    };
    using S = ArrowSlot;
    // After the slot the handle takes three flags and a foot. The first flag thickens the border
    // to 2.0, the second makes it a target, the third makes it active. Targets and active handles
    // take the slot's colour as fill and a contrasting ink as icon; the others keep the dark fill
    // and a coloured icon. Only left and right add a side to the label; the plant foot and no foot
    // add none.
    const Case cases[] = {
        {{S::movement}, Brightness::dark, 0xFF071526, 0xFF08C7C5, 1.25, "Movement"},
        {{S::movement, true}, Brightness::light, 0xFF071526, 0xFF08C7C5, 2.0, "Movement"},
        {{S::ballAction, false, false, false, PlayerFoot::left}, Brightness::dark, 0xFF071526, 0xFF19DF83, 1.25,
         "Ball action, left"},
        {{S::ballAction, false, false, false, PlayerFoot::plant}, Brightness::light, 0xFF071526, 0xFF16794A, 1.25,
         "Ball action"},
        // A target is filled; green's ink follows its luminance.
        {{S::ballAction, false, true, false, PlayerFoot::right}, Brightness::dark, 0xFF19DF83, 0xFF0A1524, 1.25,
         "Pass target, right"},
        {{S::ballAction, true, true, true, std::nullopt}, Brightness::light, 0xFF16794A, 0xFFF5F8FC, 2.0,
         "Pass target"},
        {{S::movement, false, false, true}, Brightness::light, 0xFF08C7C5, 0xFF0A1524, 2.0, "Movement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        const PlayerAnchorHandlePainter painter(c.handle, c.brightness);
        EXPECT_EQ(painter.fillColor().rgba(), c.fill);
        EXPECT_EQ(painter.iconColor().rgba(), c.icon);
        EXPECT_EQ(painter.borderWidth(), c.border);
        EXPECT_EQ(painter.accessibleLabel(), c.label);
        EXPECT_EQ(painter.isButton(), !c.handle.target);
        // Targets fade in faster, in 100 ms against 120.
        EXPECT_EQ(painter.fadeInMs(), c.handle.target ? 100 : 120);
        // The fade starts at 0.82 rather than at nothing, and stays at 1.0 once its time is over.
        EXPECT_DOUBLE_EQ(painter.fadeIn(0), 0.82);
        EXPECT_DOUBLE_EQ(painter.fadeIn(500), 1.0);
        // A straight fade would stand at 0.91 after 50 ms for a target and at 0.895 for a source
        // handle; easing out has to be ahead of that.
        EXPECT_GT(painter.fadeIn(50), 0.82 + 0.18 * 50.0 / painter.fadeInMs()) << "eased out";
        // An active marker is drawn larger, with its glow.
        EXPECT_GT(painter.extent({0, 0}).width(), 22.0 * (c.handle.active ? 1.12 : 1.0));
    }
}

TEST(FieldCanvasAnchors, TheRingFillsInsideTheStartAndFollowsAnEndHandleDrag) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.tool = FieldTool::arrows;
    in.selectedPlacementId = "p1";
    host.canvas->setInputs(in);
    // The press must land on the handle, which stands away from the player's own position; the
    // first move then goes back towards that position to come inside the ring.
    const QPoint seat = host.canvas->sceneEntry("source-handle-movement")->box.center().toPoint();
    host.press(seat);
    // Within 0.02 of the stand (12 px left of it and half a jersey lower stands the seat).
    host.move(CanvasHost::at(0.305, 0.5));
    // The player stands at 0.3, so the pointer at 0.305 is 0.005 away, inside the 0.02 of the
    // ring, and the stamp must say "in". The 120 px move that follows is far outside it.
    ASSERT_NE(host.canvas->sceneEntry("arrow-drop-exclusion"), nullptr);
    EXPECT_NE(host.canvas->sceneEntry("arrow-drop-exclusion")->stamp.find("|in|"), std::string::npos);
    host.move(seat + QPoint(0, 120));
    EXPECT_NE(host.canvas->sceneEntry("arrow-drop-exclusion")->stamp.find("|out|"), std::string::npos);
    // The ring's outline lies 0.02 round the start: 20 px across on this board.
    EXPECT_NEAR(host.canvas->sceneEntry("arrow-drop-exclusion")->paints.width(), 2 * 20.0 + 4.0, 1.0);
    host.release(seat + QPoint(0, 120));
    EXPECT_EQ(host.canvas->sceneEntry("arrow-drop-exclusion"), nullptr);

    // The second half drags the end of an existing run instead. The player is deselected and the
    // tool changed, so the selected arrow offers its handles.
    in.selectedPlacementId.reset();
    in.tool = FieldTool::players;
    in.arrows = {testing::runBetween("a1", {0.1, 0.2}, {0.4, 0.2})};
    in.selectedArrowId = "a1";
    host.canvas->setInputs(in);
    const QPoint end = host.canvas->sceneEntry("arrow-handle-end")->box.center().toPoint();
    host.press(end);
    // The run ends at 0.4, and 100 px on this 1000 px board is 0.1, so the end first moves to 0.3.
    // The next move takes it to 0.11, which is 0.01 from the start at 0.1 and so inside the ring.
    host.move(end - QPoint(100, 0));
    host.move(CanvasHost::at(0.11, 0.2));
    const CanvasSceneEntry* ring = host.canvas->sceneEntry("arrow-drop-exclusion");
    ASSERT_NE(ring, nullptr);
    // The stamp writes the colour as a decimal number directly before the "in" mark, so one search
    // checks the colour and the fill together.
    EXPECT_NE(ring->stamp.find(std::to_string(QColor::fromRgba(0xFFFFB547).rgba()) + "|in|"), std::string::npos)
        << "the dark theme's selection colour, filled";
    host.release(CanvasHost::at(0.11, 0.2));
}

TEST(FieldCanvasAnchors, AFadeInFrameRepaintsOnlyTheAnchors) {
    CanvasHost host;
    qint64 now = 1'000'000;
    // The canvas takes its time from this variable, so the fade advances by the steps the test
    // adds and not by how fast the machine runs.
    host.canvas->setClock([&] { return now; });
    FieldCanvasInputs in = host.board("basketball");
    in.tool = FieldTool::arrows;
    // The board is first set without a selection, so that the second call adds the anchors alone
    // and their fade starts at the current clock value.
    host.canvas->setInputs(in);
    in.selectedPlacementId = "p1";
    host.canvas->setInputs(in);
    QRegion anchors;
    for (const CanvasSceneEntry& entry : host.canvas->scene()) {
        if (isAnchorKey(entry.key)) {
            // A repaint takes whole pixels round what it paints.
            anchors += entry.paints.adjusted(-1, -1, 1, 1).toAlignedRect();
        }
    }
    ASSERT_FALSE(anchors.isEmpty());
    now += 50;
    // The count is taken before events run again, so the next rebuild is the one that draws the
    // fade at 50 ms.
    const int before = host.canvas->rebuildCount();
    ASSERT_TRUE(corvane::testing::waitUntil([&] { return host.canvas->rebuildCount() > before; }));
    ASSERT_TRUE(host.canvas->lastRepaint().has_value());
    // An empty repaint would satisfy the check below without proving anything, so it is ruled out
    // first.
    EXPECT_FALSE(host.canvas->lastRepaint()->isEmpty());
    // Taking the anchors' region away from the repaint must leave nothing, which means that no
    // pixel outside the anchors was redrawn.
    EXPECT_TRUE((*host.canvas->lastRepaint() - anchors).isEmpty());


    // Once in, they stand still and the board stops building.
    now += 500;
    // The 500 ms step is well past the longest fade of 120. Waiting for more than one rebuild
    // since the first count makes sure that this is a later frame than the one checked above.
    ASSERT_TRUE(corvane::testing::waitUntil([&] { return host.canvas->rebuildCount() > before + 1; }));
    EXPECT_TRUE(host.canvas->lastRepaint() && !host.canvas->lastRepaint()->isEmpty());
    const int settled = host.canvas->rebuildCount();
    // Events run for 60 ms of real time here; an animation timer still going would raise the
    // count.
    corvane::testing::runEventsFor(60);
    EXPECT_EQ(host.canvas->rebuildCount(), settled);
}

// Builds a roster player. An absent number or height leaves the row's field as created, while a
// given 0 is stored as 0, which the captions test needs for its "zero height" case.
db::Player markerRosterRow(std::string id, std::string name, std::optional<int> number, std::optional<int> heightCm,
                     std::string position = "CM") {
    db::Player player{};
    player.id = std::move(id);
    player.teamId = "team";
    player.displayName = std::move(name);
    if (number) {
        player.shirtNumber = *number;
    }
    if (heightCm) {
        player.heightCm = *heightCm;
    }
    player.primaryPositionCode = std::move(position);
    player.createdAt = testing::at(1'000);
    player.updatedAt = testing::at(2'000);
    return player;
}

// Works out the expected box from the caption and geometry code and compares it with the marker's
// entry, so a caption that is hidden must also give its room back.
TEST(FieldCanvasMarkers, CaptionsAndBoxesFollowTheAppearanceAndThePlayer) {
    struct Case {
        std::string name;
        bool showNames;
        bool showHeights;
        std::optional<int> heightCm;
        bool roster;
        std::string side;
        QString label;
        bool heightShown;
    };
    // The spoken label does not simply repeat the captions: with names off it still says "Costa",
    // but with heights off it drops the height. An opposition player's number is left out, and a
    // height of 0 counts as none.
    const Case cases[] = {
        {"names and heights", true, true, 185, true, "own", "Costa, number 7, 185 cm", true},
        {"heights off", true, false, 185, true, "own", "Costa, number 7", false},
        {"no height", true, true, std::nullopt, true, "own", "Costa, number 7", false},
        {"zero height", true, true, 0, true, "own", "Costa, number 7", false},
        {"heights without names", false, true, 192, true, "own", "Costa, number 7, 192 cm", true},
        {"empty slot", true, true, std::nullopt, false, "own", "Empty slot", false},
        {"opposition without a number", true, true, 180, true, "opposition", "Costa, 180 cm", true},
        {"unnamed opposition", true, true, std::nullopt, false, "opposition", "Opposition", false},
    };
    CanvasHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldCanvasInputs in = host.board();
        in.appearance.showNames = c.showNames;
        in.appearance.showHeights = c.showHeights;
        in.placements[0].side = c.side;
        if (c.roster) {
            in.placements[0].playerId = "r1";
            in.players = {markerRosterRow("r1", "Costa", 7, c.heightCm)};
        }
        host.canvas->setInputs(in);
        const CanvasSceneEntry* marker = host.canvas->sceneEntry("p1");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->accessibleLabel, c.label);

        // The box: at least 48 wide, as wide as the captions, as tall as the marker and their room.
        const db::Player* player = c.roster ? &in.players[0] : nullptr;
        // An empty slot or an unnamed opponent has no name caption, even with names switched on.
        const bool named = c.roster && c.showNames;
        // Reading the height is valid because every row that shows one also gives a value.
        const std::optional<QString> height =
            c.heightShown ? std::optional(QString::number(*c.heightCm) + " cm") : std::nullopt;
        const bool numbered = player != nullptr && c.side == "own";
        const QString name = c.roster ? "Costa" : c.side == "own" ? "Empty slot" : "Opposition";
        // A second geometry, built from the same mapping, gives the jersey's size at p1's
        // position. The rectangle is the 16:9 board centred in 1000 by 600: 1000 * 9 / 16 = 562.5,
        // which leaves 18.75 above and below.
        const BoardAnchorGeometry geometry("football",
                                           std::make_shared<mapping::HomographyProjection>(in.mapping, 105.0),
                                           {0, 18.75, 1000, 562.5}, false, in.appearance.jerseyScale, {}, {});
        const double s = geometry.jerseyExtentAt({0.3, 0.5});
        // The jersey shrinks and grows with the board, so 48 is the floor: a 30 px jersey still
        // gets a box 48 wide, and a 60 px one gets 60 before captions.
        double width = std::max({s, 44.0, 48.0});
        if (named || height) {
            width = std::max(width, board::captionWidth(in.appearance, name, height));
        }
        EXPECT_NEAR(host.canvas->sceneEntry("p1")->box.width(), width, 0.01);
        EXPECT_NEAR(host.canvas->sceneEntry("p1")->box.height(),
                    std::max(s, 44.0) + in.appearance.captionReserve(numbered, height.has_value(), named, s), 0.01);
    }
}

TEST(FieldCanvasMarkers, GoalkeepersWearTheirKitsWhenTheHostGivesThem) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.ownKit = teams::KitLook::plainOf(0xFF1E5BD6);
    in.opponentKit = teams::KitLook::plainOf(0xFFD6312B);
    // In the host's board, index 0 is p1, 1 is p2 and 2 is o1, so each side gets one goalkeeper
    // and p2 stays an outfield player.
    in.placements[0].roleCode = "GK";
    in.placements[2].roleCode = "GK";
    // Paints the board anew on each call and counts only in the upper half of the box, where the
    // shirt is and the captions below cannot add to the count.
    const auto kitPixels = [&](const std::string& id, QRgb colour) {
        const QImage image = boardImage(*host.canvas);
        const QRectF box = host.canvas->sceneEntry(id)->box;
        return pixelsLike(image, QRectF(box.left(), box.top(), box.width(), box.height() / 2).toAlignedRect(),
                          colour);
    };
    host.canvas->setInputs(in);
    EXPECT_GT(kitPixels("p1", 0xFF1E5BD6), 40) << "no goalkeeper kit given: the team's";
    EXPECT_GT(kitPixels("o1", 0xFFD6312B), 40);

    in.ownGoalkeeperKit = teams::KitLook::plainOf(0xFF8E24AA);
    in.opponentGoalkeeperKit = teams::KitLook::plainOf(0xFFE0C020);
    host.canvas->setInputs(in);
    EXPECT_GT(kitPixels("p1", 0xFF8E24AA), 40);
    // The limits leave a wide gap, over 40 for a worn kit and under 5 for one not worn, so a few
    // blended edge pixels do not decide the result.
    EXPECT_LT(kitPixels("p1", 0xFF1E5BD6), 5);
    EXPECT_GT(kitPixels("o1", 0xFFE0C020), 40);
    EXPECT_GT(kitPixels("p2", 0xFF1E5BD6), 40) << "an outfield player keeps the team's kit";

    // An archived player wears no kit.
    in.placements[1].playerId = "r2";
    // The same p2 showed more than 40 pixels of the team's blue just above, so their loss comes
    // from the archived player now linked to the slot.
    db::Player archived = markerRosterRow("r2", "Berg", 4, std::nullopt);
    archived.isArchived = true;
    in.players = {archived};
    host.canvas->setInputs(in);
    EXPECT_LT(kitPixels("p2", 0xFF1E5BD6), 5);
    EXPECT_TRUE(host.canvas->sceneEntry("p2")->accessibleLabel.endsWith("archived"));
}

TEST(FieldCanvasMarkers, AFocusNoteMakesItsTargetGlowOnItsFrameOnly) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.placementAliases = {{"slot-9", "p2"}};
    // The area reaches 12 px beyond the box on each side, because the glow lies round the player
    // and not just within the box.
    const auto glow = [&](const std::string& id) {
        const QImage image = boardImage(*host.canvas);
        return pixelsLike(image, host.canvas->sceneEntry(id)->box.adjusted(-12, -12, 12, 12).toAlignedRect(),
                          0xFFFFD54F);
    };
    host.canvas->setInputs(in);
    // The board may already hold pixels of the glow's yellow, so the checks are relative to this
    // count: more than 30 above it means glowing, at most 5 above it means not.
    const int plain = glow("p2");

    db::TacticNote focus = testing::stickyAt("f1", 0.6, 0.4);
    focus.kind = "focus";
    // No placement has this id; it leads to p2 only through the aliases set above, so the glow
    // also proves that they are followed.
    focus.targetPlacementId = "slot-9";
    focus.frameId = "frame-1";
    in.notes = {focus};
    in.frameId = "frame-1";
    host.canvas->setInputs(in);
    EXPECT_GT(glow("p2"), plain + 30) << "the target, through the match board's aliases";
    EXPECT_EQ(host.canvas->sceneEntry("note-f1"), nullptr) << "a focus note has no card";

    in.frameId = "frame-2";
    host.canvas->setInputs(in);
    EXPECT_LE(glow("p2"), plain + 5);
    in.frameId = "frame-1";
    // The frame is set back to the note's own first, so that playing is the only thing left to put
    // the glow out.
    in.playing = true;
    host.canvas->setInputs(in);
    EXPECT_LE(glow("p2"), plain + 5) << "no notes while playing";
}

TEST(FieldCanvasMarkers, PresentingRaisesThePassersOverEveryLine) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.placements.push_back(testing::placementRow("p3", 0.2, 0.85));
    // The ball at the passer's feet.
    in.placements[3].canonicalX = 0.3;
    // The ball is still at index 3, since the extra player was added at the end. Moved to (0.3,
    // 0.5) it stands exactly where p1 does.
    in.placements[3].canonicalY = 0.5;
    db::TacticAction pass = testing::linkedArrowRow("pass", "p1", "p2", {0.3, 0.5}, {0.6, 0.5});
    pass.id = "pass";
    // A run lower on the board: nearer than the passers.
    in.arrows = {pass, testing::runBetween("run", {0.2, 0.85}, {0.45, 0.95})};
    // Gives the places of p1, p2, the run, o1 and the ball, in that order. These are plain
    // numbers, so the editing order can still be compared after the scene has been rebuilt for
    // presenting.
    const auto order = [&] {
        return std::vector<std::ptrdiff_t>{sceneIndex(*host.canvas, "p1"), sceneIndex(*host.canvas, "p2"),
                                           sceneIndex(*host.canvas, "run"), sceneIndex(*host.canvas, "o1"),
                                           sceneIndex(*host.canvas, "ball")};
    };
    host.canvas->setInputs(in);
    auto editing = order();
    // The run lies at 0.85 to 0.95 and the passers around the middle, so by depth it is drawn
    // after them and over them.
    EXPECT_LT(editing[0], editing[2]) << "the editor keeps the depth order";
    EXPECT_LT(editing[1], editing[2]);

    in.presentation = true;
    host.canvas->setInputs(in);
    auto presenting = order();
    EXPECT_GT(presenting[0], presenting[2]);
    EXPECT_GT(presenting[1], presenting[2]);
    EXPECT_LT(presenting[3], presenting[2]) << "a player without a ball action keeps his depth";
    EXPECT_GT(editing[4], editing[0]) << "the ball in front of the player it is with";
    EXPECT_GT(presenting[4], presenting[0]) << "and raised with him";
    EXPECT_GT(presenting[4], presenting[2]);
}

TEST(FieldCanvasMarkers, ABoardKeepingItsPlayersInsideFramesTheStillBoardAndHoldsThatWhilePosed) {
    // An upright phone's board under the full-field view, which was set up for a 16:9 board.
    CanvasHost host;
    // The board is taller than wide here, so a camera framed for a wide board leaves out part of
    // the width.
    host.canvas->setSize(QSizeF(390, 844));
    const QRectF board(0, 0, 390, 844);
    FieldCanvasInputs in = host.board();
    in.orbitCamera = sports::BuiltInFieldViews::fullFor("football").camera;
    // A player the camera does not show has no box.
    const auto boxOf = [&](std::string_view id) {
        // The empty box stands for a player off the camera: Qt's contains is false for it, so a
        // missing player counts as not inside.
        const CanvasSceneEntry* entry = host.canvas->sceneEntry(id);
        return entry != nullptr ? entry->box : QRectF();
    };
    host.canvas->setInputs(in);
    // It is enough that one of the two is cut. This shows that the option set next has something
    // to correct.
    EXPECT_FALSE(board.contains(boxOf("p1")) && board.contains(boxOf("o1"))) << "the narrow board cuts a player";

    in.keepMarkersInside = true;
    host.canvas->setInputs(in);
    for (const char* id : {"p1", "p2", "o1"}) {
        EXPECT_TRUE(board.contains(boxOf(id))) << id;
    }
    // One fixed pitch point serves as a probe for the camera: while it keeps its place on the
    // screen the framing has not changed, and if it moves the camera did.
    const std::optional<QPointF> still = host.canvas->canonicalScreen({0.5, 0.4});
    ASSERT_TRUE(still.has_value());

    // Posed, the players run out wide; the camera keeps the still board's framing meanwhile...
    FieldCanvasInputs posed = in;
    posed.posed = true;
    // The still players go in separately, so the camera is framed on them while the posed
    // placements move freely.
    posed.framingPlacements = in.placements;
    // (Under this camera the pitch's length runs across the upright board.)
    posed.placements[0].canonicalY = 0.27;
    // Two different poses follow, at 0.27 and 0.25. A camera that followed the players would give
    // the probe another place for at least one of them.
    host.canvas->setInputs(posed);
    EXPECT_EQ(host.canvas->canonicalScreen({0.5, 0.4}), still);
    posed.placements[0].canonicalY = 0.25;
    host.canvas->setInputs(posed);
    EXPECT_EQ(host.canvas->canonicalScreen({0.5, 0.4}), still) << "the camera breathes with the players";
    // ...where framing on the posed players would have moved it.
    posed.framingPlacements.clear();
    // With no framing placements the posed players are used, and the probe moves. Without this
    // check the equalities above could hold for a probe that never reacts.
    host.canvas->setInputs(posed);
    EXPECT_NE(host.canvas->canonicalScreen({0.5, 0.4}), still);
}

TEST(FieldCanvasMarkers, AssistiveTechnologyHearsEveryItemAtItsBox) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.tool = FieldTool::arrows;
    in.selectedPlacementId = "p1";
    // The reference takes the place of p2's usual label, so the child is looked up below as "Ref
    // 4".
    in.playerReferences = {{"p2", "Ref 4"}};
    in.notes = {testing::stickyAt("n1", 0.5, 0.1)};
    in.liveOverlay.cursors = {{"u1", "Ana", 0, {0.7, 0.7}}};
    host.canvas->setInputs(in);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(host.canvas);
    ASSERT_NE(board, nullptr);
    // Children are kept by their spoken name, so of several with the same name the last one stays.
    // The names looked up below therefore have to be unique on this board.
    std::map<QString, QAccessibleInterface*> children;
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface* child = board->child(i);
        ASSERT_NE(child, nullptr);
        // Index and child must agree in both directions, as assistive technology uses either to
        // move between siblings.
        EXPECT_EQ(board->indexOfChild(child), i);
        children[child->text(QAccessible::Name)] = child;
    }
    for (const QString& name : {QStringLiteral("Ball"), QStringLiteral("Press"), QStringLiteral("Ref 4"),
                                QStringLiteral("Movement"), QStringLiteral("Ball action"),
                                QStringLiteral("Ana's cursor"), QStringLiteral("Empty slot, selected")}) {
        EXPECT_TRUE(children.contains(name)) << name.toStdString();
    }
    EXPECT_EQ(children["Ball"]->role(), QAccessible::Button);
    EXPECT_EQ(children["Movement"]->role(), QAccessible::Button);
    EXPECT_EQ(children["Press"]->role(), QAccessible::Button);
    const QRectF ball = host.canvas->sceneEntry("ball")->box;
    // Accessible rectangles are in screen coordinates and scene boxes in the canvas's own, so the
    // centre is mapped before comparing. The 2 px allow for rounding to whole pixels.
    EXPECT_LE((children["Ball"]->rect().center() - host.canvas->mapToGlobal(ball.center()).toPoint()).manhattanLength(),
              2);
    // A hit test at the handle's centre has to return the very same interface object as the
    // listing did, not another one for the same item.
    EXPECT_EQ(board->childAt(children["Movement"]->rect().center().x(), children["Movement"]->rect().center().y()),
              children["Movement"]);

    in.selectedPlacementId = "ball";
    host.canvas->setInputs(in);
    // The child was fetched before the selection changed, so it must report the current scene and
    // not the state it was created with.
    EXPECT_TRUE(children["Ball"]->state().selected);
}

}  // namespace
}  // namespace corvane::tactics
