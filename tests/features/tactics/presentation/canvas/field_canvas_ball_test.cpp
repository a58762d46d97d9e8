// The ball on the board: each sport's own ball at its size, drawn at its height in playback and on
// posed frames over the flight it rides, held in the hand its pass uses in the hand sports, snapped
// to players and arrow ends while dragged, standing for its carrier when a presented board is
// pressed, and outlined when a live peer holds it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "core/mapping/field_projection.h"
#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/canvas/board_anchor_geometry.h"
#include "features/tactics/domain/painting/board_paint_order.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "shared/theme/app_theme.h"
#include "shared/widgets/board/ball_painters.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"
#include "tests/features/tactics/presentation/canvas/canvas_test_host.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::CanvasHost;

const char* const kBallSports[] = {"football", "futsal", "handball", "basketball", "rugby"};

void placeBall(FieldCanvasInputs& in, Point2 at) {
    for (db::TacticPlacement& placement : in.placements) {
        if (placement.id == "ball") {
            placement.canonicalX = at.x;
            placement.canonicalY = at.y;
        }
    }
}

// A camera looking straight down on the pitch's centre from `distanceM`.
geometry::OrbitCameraState overhead(std::string_view sportId, double distanceM) {
    const sports::PitchSpec& pitch = sports::SportRegistry::require(sportId).pitch();
    return {0.0, 88.0, distanceM, pitch.widthM / 2, pitch.lengthM / 2, 40.0};
}

// What the ball's own entry paints, alone on a transparent board.
QImage ballAlone(const FieldCanvas& canvas) {
    QImage image(static_cast<int>(canvas.width()), static_cast<int>(canvas.height()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    canvas.sceneEntry("ball")->paint(painter);
    return image;
}

struct Painted {
    std::vector<QPoint> pixels;
    QColor mean;
};

// The pixels a picture covers at least half and their mean colour.
Painted paintedPixels(const QImage& image) {
    Painted painted;
    double r = 0;
    double g = 0;
    double b = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = QColor::fromRgba(image.pixel(x, y));
            if (p.alpha() > 127) {
                painted.pixels.emplace_back(x, y);
                r += p.red();
                g += p.green();
                b += p.blue();
            }
        }
    }
    const double n = std::max<double>(1.0, static_cast<double>(painted.pixels.size()));
    painted.mean = QColor::fromRgbF(r / n / 255, g / n / 255, b / n / 255);
    return painted;
}

// The longest span across the pixels: a round ball's diameter, a rugby ball's length.
double longestSpan(const std::vector<QPoint>& pixels) {
    double longest = 0;
    for (const QPoint& a : pixels) {
        for (const QPoint& b : pixels) {
            longest = std::max(longest, std::hypot(a.x() - b.x(), a.y() - b.y()));
        }
    }
    return longest + 1.0;
}

double colourGap(const QColor& a, const QColor& b) {
    return std::hypot(a.redF() - b.redF(), a.greenF() - b.greenF(), a.blueF() - b.blueF());
}

// The ball pictures the catalog chooses from, as its tiles paint them.
QColor tileColour(std::string_view asset, double side) {
    QImage image(static_cast<int>(side), static_cast<int>(side), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    board::paintBallPicture(painter, asset, side, 0.0);
    painter.end();
    return paintedPixels(image).mean;
}

TEST(FieldCanvasBall, EachSportDrawsItsOwnBallAtItsProfilesSize) {
    const std::string_view assets[] = {board::BallAssets::football, board::BallAssets::handball,
                                       board::BallAssets::basketball, board::BallAssets::rugby};
    for (const char* sport : kBallSports) {
        SCOPED_TRACE(sport);
        const sports::FieldObject& tile = sports::SportRegistry::require(sport).objects().objects.front();
        CanvasHost host;
        FieldCanvasInputs in = host.board(sport);
        in.orbitCamera = overhead(sport, 24.0);
        // In playback the ball keeps its projected size down to a dot, so the sizes compare.
        in.playing = in.posed = true;
        const Point2 at{0.5, 0.5};
        placeBall(in, at);
        host.canvas->setInputs(in);
        const Painted ball = paintedPixels(ballAlone(*host.canvas));
        ASSERT_GT(ball.pixels.size(), 20U);

        // The look: nearer the sport's own tile picture, painted at the same size, than any other.
        const double side = longestSpan(ball.pixels);
        std::string_view nearest;
        double best = 10.0;
        for (const std::string_view asset : assets) {
            const double gap = colourGap(ball.mean, tileColour(asset, std::round(side)));
            if (gap < best) {
                best = gap;
                nearest = asset;
            }
        }
        EXPECT_EQ(nearest, tile.iconAsset);

        // The size: the profile's ball size in metres, measured against a metre of grass beside it.
        const sports::PitchSpec& pitch = sports::SportRegistry::require(sport).pitch();
        const QPointF here = *host.canvas->canonicalScreen(at);
        const QPointF metreAway = *host.canvas->canonicalScreen({at.x + 1.0 / pitch.widthM, at.y});
        const double pixelsPerMetre = std::hypot(metreAway.x() - here.x(), metreAway.y() - here.y());
        EXPECT_NEAR(side, tile.scale * pixelsPerMetre, std::max(0.08 * tile.scale * pixelsPerMetre, 1.5))
            << pixelsPerMetre << " px/m";

        // On a still board under the sport's full-field camera, far away, every ball keeps the
        // thickness of the smallest ball one can grab, the rugby ball across its waist.
        in.orbitCamera = sports::BuiltInFieldViews::fullFor(sport).camera;
        in.playing = in.posed = false;
        host.canvas->setInputs(in);
        const Painted far = paintedPixels(ballAlone(*host.canvas));
        const double length = longestSpan(far.pixels);
        const double thickness = 4.0 * static_cast<double>(far.pixels.size()) / (M_PI * length);
        EXPECT_GT(thickness, 11.0) << length << " px long";
    }
}

// The pitch camera the canvas of the test host draws through (the whole 1000 × 600 box).
geometry::PitchCamera hostCamera(const FieldCanvasInputs& in) {
    return board::letterboxedPitchCamera(*in.orbitCamera, {0, 0, 1000, 600}, in.fieldViewSportId);
}

// Where a canonical point at a height shows on the host's board under its camera.
QPointF projected(const FieldCanvasInputs& in, Point2 canonical, double heightM) {
    const sports::PitchSpec& pitch = sports::SportRegistry::require(in.sportId).pitch();
    const auto view = hostCamera(in).project(canonical.x * pitch.widthM, canonical.y * pitch.lengthM, heightM);
    return {view->x * 1000, view->y * 600};
}

double screenGap(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

TEST(FieldCanvasBall, InPlaybackTheBallIsDrawnAtItsHeightOverItsShadow) {
    struct Case {
        const char* name;
        std::string sport;
        Point2 ball;
        double heightM;
        bool posed;
    };
    // The pass flies from (0.3, 0.5) to (0.6, 0.5), 6 m high at its middle.
    const Case cases[] = {
        {"a lofted pass mid-flight", "football", {0.45, 0.5}, 6.0, false},
        {"a lofted pass on a posed frame", "rugby", {0.45, 0.5}, 6.0, true},
        {"a basketball shot at the rim", "basketball", {0.5, 0.05625}, 3.05, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasHost host;
        FieldCanvasInputs in = host.board(c.sport);
        in.orbitCamera = geometry::OrbitCameraState{20.0, 40.0, 40.0, 0, 0, 40.0};
        const sports::PitchSpec& pitch = sports::SportRegistry::require(c.sport).pitch();
        in.orbitCamera->lookAtX = c.ball.x * pitch.widthM;
        in.orbitCamera->lookAtY = c.ball.y * pitch.lengthM;
        db::TacticAction pass = testing::linkedArrowRow("pass", "p1", "p2", {0.3, 0.5}, {0.6, 0.5});
        pass.id = "pass";
        pass.midHeight = 6.0;
        in.arrows = {pass};
        in.playing = !c.posed;
        in.posed = true;
        in.ballHeightM = c.heightM;
        placeBall(in, c.ball);
        host.canvas->setInputs(in);

        // The centre of the ball: its point lifted by its height and its own radius.
        const double radiusM = sports::SportRegistry::require(c.sport).objects().objects.front().scale / 2;
        const QPointF drawn = *host.canvas->placementScreen("ball");
        const QPointF centre = projected(in, c.ball, c.heightM + radiusM);
        EXPECT_LT(screenGap(drawn, centre), 0.5) << drawn.x() << ", " << drawn.y();
        EXPECT_LT(screenGap(host.canvas->sceneEntry("ball")->box.center(), centre), 0.5);
        // Its shadow stays on the grass under it.
        const QPointF ground = projected(in, c.ball, 0.0);
        EXPECT_GT(screenGap(drawn, ground), 20.0);
        const auto& parts = host.canvas->sceneEntry("ground-shadows")->parts;
        const auto shadow = std::find_if(parts.begin(), parts.end(),
                                         [](const CanvasScenePart& part) { return part.key == "ball"; });
        ASSERT_NE(shadow, parts.end());
        EXPECT_LT(screenGap(shadow->paints.center(), ground), screenGap(shadow->paints.center(), drawn));
    }

    // Under the full-field camera the ball is drawn over the stretch of its flight it rides.
    for (const char* sport : kBallSports) {
        SCOPED_TRACE(sport);
        CanvasHost host;
        FieldCanvasInputs in = host.board(sport);
        in.orbitCamera = sports::BuiltInFieldViews::fullFor(sport).camera;
        in.placements[1].canonicalY = 0.35;
        db::TacticAction pass = testing::linkedArrowRow("pass", "p1", "p2", {0.3, 0.5}, {0.6, 0.35});
        pass.id = "pass";
        pass.midHeight = 4.0;
        in.arrows = {pass};
        in.playing = in.posed = true;
        in.ballHeightM = 4.0;
        placeBall(in, {0.45, 0.425});
        host.canvas->setInputs(in);
        const QPointF drawn = *host.canvas->placementScreen("ball");
        const std::vector<QPointF> track = host.canvas->arrowTrack("pass");
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < track.size(); ++i) {
            nearest = screenGap(track[i], drawn) < screenGap(track[nearest], drawn) ? i : nearest;
        }
        ASSERT_LT(screenGap(track[nearest], drawn), 3.0) << "on its flight";
        const auto keys = host.canvas->sceneKeys();
        const auto indexOf = [&](const std::string& key) {
            return std::find(keys.begin(), keys.end(), key) - keys.begin();
        };
        const std::vector<PaintSpan> spans = loftedPaintSpans(track.size());
        for (std::size_t s = 0; s < spans.size(); ++s) {
            if (spans[s].first <= nearest && nearest <= spans[s].last) {
                EXPECT_GT(indexOf("ball"), indexOf("arrow-pass-seg-" + std::to_string(s))) << "span " << s;
            }
        }
    }

    // The shot's end is the basket's seat, where the rim is drawn.
    CanvasHost host;
    FieldCanvasInputs in = host.board("basketball");
    in.orbitCamera = geometry::OrbitCameraState{20.0, 40.0, 40.0, 7.5, 1.575, 40.0};
    in.tool = FieldTool::arrows;
    in.selectedPlacementId = "p1";
    host.canvas->setInputs(in);
    const QPointF rim = host.canvas->sceneEntry("dest-score-anchor-basket-a")->box.center();
    in.selectedPlacementId.reset();
    in.playing = in.posed = true;
    in.ballHeightM = 3.05;
    placeBall(in, {0.5, 0.05625});
    host.canvas->setInputs(in);
    const double lift = screenGap(projected(in, {0.5, 0.05625}, 3.05), projected(in, {0.5, 0.05625}, 3.2));
    EXPECT_NEAR(screenGap(*host.canvas->placementScreen("ball"), rim), lift, 0.5);
}

// The anchor geometry of the host's board under its camera, for the seats the ball should take.
BoardAnchorGeometry hostAnchors(const FieldCanvasInputs& in) {
    PlacementStands linked;
    std::vector<PlayerStand> stands;
    for (const db::TacticPlacement& placement : in.placements) {
        if (placement.id != "ball") {
            linked[placement.id] = {placement.canonicalX, placement.canonicalY};
            stands.push_back({placement.id, {placement.canonicalX, placement.canonicalY}});
        }
    }
    return BoardAnchorGeometry(in.sportId, std::make_shared<mapping::CameraProjection>(hostCamera(in), 0.04),
                               {0, 0, 1000, 600}, true, 1.0, linked, stands);
}

TEST(FieldCanvasBall, AHeldBallSitsInTheHandItsPassLeavesFrom) {
    struct Case {
        const char* name;
        std::optional<std::string> anchor;
        PlayerFoot hand;
    };
    const Case hands[] = {{"a pass from the left hand", "left", PlayerFoot::left},
                          {"a pass from the right hand", "right", PlayerFoot::right},
                          {"a pass from no hand in particular", std::nullopt, PlayerFoot::right}};
    for (const char* sport : {"handball", "basketball", "rugby"}) {
        for (const Case& c : hands) {
            SCOPED_TRACE(std::string(sport) + ", " + c.name);
            CanvasHost host;
            FieldCanvasInputs in = host.board(sport);
            in.orbitCamera = geometry::OrbitCameraState{10.0, 45.0, 30.0, 0, 0, 40.0};
            const sports::PitchSpec& pitch = sports::SportRegistry::require(sport).pitch();
            in.orbitCamera->lookAtX = 0.45 * pitch.widthM;
            in.orbitCamera->lookAtY = 0.5 * pitch.lengthM;
            db::TacticAction pass = testing::linkedArrowRow("pass", "p1", "p2", {0.3, 0.5}, {0.6, 0.5});
            pass.id = "pass";
            pass.startAnchor = c.anchor;
            in.arrows = {pass};
            const Point2 stand{0.3, 0.5};
            const QPointF seat = [&] {
                const Point2 at = *hostAnchors(in).actionAnchorScreen(stand, c.hand);
                return QPointF(at.x, at.y);
            }();

            // At rest on the still board, put down by the player's feet.
            placeBall(in, {0.3 + 0.3 / pitch.widthM, 0.5});
            host.canvas->setInputs(in);
            EXPECT_LT(screenGap(*host.canvas->placementScreen("ball"), seat), 0.5) << "at rest";

            // Carried in playback, at the height the hands hold it.
            const double carryM =
                sports::SportProfileAdvanced::anchors(sports::SportRegistry::require(sport)).handCarryHeightM;
            in.playing = in.posed = true;
            in.ballCarrierPlacementId = "p1";
            in.ballHeightM = carryM;
            placeBall(in, stand);
            host.canvas->setInputs(in);
            EXPECT_LT(screenGap(*host.canvas->placementScreen("ball"), seat), 0.5) << "carried";

            // Rising from the floor 0.4 m away, halfway into the hand.
            const Point2 near{0.3, 0.5 + 0.4 / pitch.lengthM};
            in.ballHeightM = carryM / 2;
            placeBall(in, near);
            host.canvas->setInputs(in);
            const double radiusM = sports::SportRegistry::require(sport).objects().objects.front().scale / 2;
            const QPointF free = projected(in, near, carryM / 2 + radiusM);
            const double share = 0.5 * (1.0 - 0.4 / 0.816);
            const QPointF expected = free + (seat - free) * share;
            EXPECT_LT(screenGap(*host.canvas->placementScreen("ball"), expected), 0.5) << "rising";

            // Without a carrier it is nobody's.
            in.ballCarrierPlacementId.reset();
            host.canvas->setInputs(in);
            EXPECT_LT(screenGap(*host.canvas->placementScreen("ball"), free), 0.5) << "loose";
        }
    }
}

TEST(FieldCanvasBall, AStillBoardShowsALaterFramesArrowAsItWasDrawn) {
    CanvasHost host;
    FieldCanvasInputs in = host.board();
    in.stillBoard = true;
    in.frameId = "frame-0";
    // Both drawn from where p1 stood before it was moved to (0.3, 0.5).
    db::TacticAction later = testing::linkedArrowRow("run", "p1", std::nullopt, {0.2, 0.3}, {0.25, 0.2});
    later.id = "later";
    later.frameId = "frame-2";
    later.showOnFirstFrame = true;
    db::TacticAction first = later;
    first.id = "first";
    first.frameId = "frame-0";
    first.showOnFirstFrame = false;
    in.arrows = {later, first};
    host.canvas->setInputs(in);
    const auto start = [&](const std::string& id) {
        return host.canvas->arrowTrack(id).front();
    };
    EXPECT_LT(screenGap(start("later"), *host.canvas->canonicalScreen({0.2, 0.3})), 0.5) << "its drawn line";
    EXPECT_GT(screenGap(start("first"), *host.canvas->canonicalScreen({0.2, 0.3})), 50.0) << "follows p1";

    // Animated, every frame's arrows follow their players.
    in.stillBoard = false;
    in.frameId = "frame-2";
    host.canvas->setInputs(in);
    EXPECT_GT(screenGap(start("later"), *host.canvas->canonicalScreen({0.2, 0.3})), 50.0);
}

TEST(FieldCanvasBall, ADraggedBallSeatsAtAPlayerOrAnArrowsEnd) {
    struct Case {
        const char* name;
        std::string sport;
        QPoint pointer;
        std::optional<Point2> seated;
    };
    // The run's end lies at (0.7, 0.7); p1 stands at (0.3, 0.5), p2 at (0.6, 0.5).
    const Case cases[] = {
        {"the end of a run", "football", CanvasHost::at(0.7, 0.7) + QPoint(12, -8), Point2{0.7, 0.7}},
        {"the start of a run", "football", CanvasHost::at(0.65, 0.75) + QPoint(-10, 10), Point2{0.65, 0.75}},
        {"open grass", "football", CanvasHost::at(0.8, 0.75), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasHost host;
        FieldCanvasInputs in = host.board(c.sport);
        in.arrows = {testing::runBetween("run", {0.65, 0.75}, {0.7, 0.7})};
        host.canvas->setInputs(in);
        const QPoint grab = host.canvas->placementScreen("ball")->toPoint();
        host.dragThrough({grab, grab + QPoint(20, 0), c.pointer});
        ASSERT_EQ(host.calls.moved.size(), 1U);
        const Point2 moved = host.calls.moved.front().second;
        if (c.seated) {
            EXPECT_DOUBLE_EQ(moved.x, c.seated->x);
            EXPECT_DOUBLE_EQ(moved.y, c.seated->y);
        } else {
            EXPECT_NEAR(moved.x, 0.8, 0.002);
            EXPECT_NEAR(moved.y, 0.75, 0.004);
        }
    }

    // In a hand sport a player offers both hands.
    for (const PlayerFoot hand : {PlayerFoot::left, PlayerFoot::right}) {
        CanvasHost host;
        FieldCanvasInputs in = host.board("handball");
        host.canvas->setInputs(in);
        const BoardAnchorGeometry photo(
            "handball", std::make_shared<mapping::HomographyProjection>(in.mapping, 105.0),
            {0, 18.75, 1000, 562.5}, false, 1.0, {{"p1", {0.3, 0.5}}}, {{"p1", {0.3, 0.5}}});
        const Point2 seat = *photo.actionAnchorScreen({0.3, 0.5}, hand);
        const QPoint grab = host.canvas->placementScreen("ball")->toPoint();
        host.dragThrough({grab, grab + QPoint(20, 0), QPoint(qRound(seat.x) + 6, qRound(seat.y) - 6)});
        ASSERT_EQ(host.calls.moved.size(), 1U);
        EXPECT_EQ(host.calls.moved.front().second, (Point2{0.3, 0.5}));
    }
}

TEST(FieldCanvasBall, APressOnThePresentedBallSelectsThePlayerItIsSeatedWith) {
    for (const char* sport : {"football", "handball"}) {
        SCOPED_TRACE(sport);
        CanvasHost host;
        FieldCanvasInputs in = host.board(sport);
        placeBall(in, {0.3 + 0.2 / 105.0, 0.5});
        in.presentation = true;
        host.canvas->setInputs(in);
        // On the ball's edge, just outside the player's box.
        const QPointF ball = *host.canvas->placementScreen("ball");
        const QRectF box = host.canvas->placementHitBox("p1")->adjusted(-2, -2, 2, 2);
        QPoint press;
        for (int step = 0; step < 360 && (press.isNull() || box.contains(press)); step += 5) {
            const double angle = step * M_PI / 180.0;
            press = (ball + 20.0 * QPointF(std::sin(angle), std::cos(angle))).toPoint();
        }
        ASSERT_FALSE(box.contains(press));
        host.press(press);
        host.release(press);
        EXPECT_EQ(host.calls.selected.back(), "p1");

        // Loose on the grass it is the ball; off a presentation, the ball too.
        in.presentation = false;
        host.canvas->setInputs(in);
        host.press(press);
        host.release(press);
        EXPECT_EQ(host.calls.selected.back(), "ball");
        placeBall(in, {0.45, 0.75});
        in.presentation = true;
        host.canvas->setInputs(in);
        const QPoint loose = host.canvas->placementScreen("ball")->toPoint();
        host.press(loose);
        host.release(loose);
        EXPECT_EQ(host.calls.selected.back(), "ball");
    }
}

TEST(FieldCanvasBall, ABallAPeerHoldsIsOutlinedInThePeersColourRoundItsShape) {
    for (const char* sport : {"football", "rugby"}) {
        SCOPED_TRACE(sport);
        CanvasHost host;
        FieldCanvasInputs in = host.board(sport);
        in.orbitCamera = overhead(sport, 24.0);
        in.playing = in.posed = true;
        placeBall(in, {0.5, 0.5});
        host.canvas->setInputs(in);
        const QImage bare = ballAlone(*host.canvas);
        const double length = longestSpan(paintedPixels(bare).pixels);
        in.liveOverlay.rings["ball"] = FieldLiveRing{2, "Sam"};
        host.canvas->setInputs(in);
        const QImage held = ballAlone(*host.canvas);
        const QColor peer = QColor::fromRgba(
            (in.brightness == Brightness::dark ? AppTheme::dark() : AppTheme::light()).semantic.peerColor(2));

        // Along the ball's long axis and across it, just clear of its edge.
        const QPointF centre = *host.canvas->placementScreen("ball");
        const bool rugby = std::string_view(sport) == "rugby";
        const double tilt = rugby ? -0.45 : 0.0;
        const QPointF along(std::cos(tilt), std::sin(tilt));
        const QPointF across(-along.y(), along.x());
        const double thickness = rugby ? length * board::SportBallPainter::kRugbyThickness : length;
        const auto nearestToPeer = [&](const QImage& image, QPointF direction, double edge) {
            double best = 10.0;
            for (double out = edge - 1.0; out <= edge + 7.0; out += 0.5) {
                for (const double side : {-1.0, 1.0}) {
                    const QPoint at = (centre + direction * side * out).toPoint();
                    best = std::min(best, colourGap(QColor::fromRgba(image.pixel(at)), peer));
                }
            }
            return best;
        };
        EXPECT_LT(nearestToPeer(held, along, length / 2), 0.15) << "round the ends";
        EXPECT_LT(nearestToPeer(held, across, thickness / 2), 0.15) << "round the sides";
        EXPECT_GT(nearestToPeer(bare, along, length / 2), 0.3) << "no outline while nobody holds it";
        // The outline stands clear of the ball, which is drawn over it whole.
        const QPoint middle = centre.toPoint();
        EXPECT_EQ(held.pixel(middle), bare.pixel(middle));
        const QPoint inside = (centre + across * (thickness / 2 - 3)).toPoint();
        EXPECT_EQ(held.pixel(inside), bare.pixel(inside));
    }
}

}  // namespace
}  // namespace corvane::tactics

namespace corvane::tactics {
namespace {

// A ball held by a player is drawn just in front of him under every built-in view of every sport,
// in the editor and on a match board, wherever he stands.
TEST(FieldCanvasBall, AHeldBallIsDrawnInFrontOfItsHolderUnderEveryBuiltInView) {
    for (const sports::BuiltInFieldView& view : sports::BuiltInFieldViews::all()) {
        for (const Point2 stand : {Point2{0.5, 0.5}, Point2{0.5, 0.08}, Point2{0.45, 0.93}, Point2{0.2, 0.3}}) {
            for (const bool match : {false, true}) {
              for (const double beside : {0.0, 0.004}) {
                CanvasHost host;
                FieldCanvasInputs in = host.board(view.sportId);
                in.orbitCamera = view.camera;
                in.placements[0].canonicalX = stand.x;
                in.placements[0].canonicalY = stand.y;
                placeBall(in, {stand.x + beside, stand.y});
                // A ball at rest in a hand sport is posed at the height of the hands.
                in.ballHeightM = sports::SportProfileAdvanced::anchors(sports::SportRegistry::require(view.sportId))
                                     .handCarryHeightM;
                std::string holder = "p1";
                if (match) {
                    in.presentation = in.stillBoard = true;
                    in.placements[0].id = "slot-p1";
                    in.placementAliases["slot-p1"] = "p1";
                    holder = "slot-p1";
                }
                host.canvas->setInputs(in);
                const auto keys = host.canvas->sceneKeys();
                const auto ball = std::find(keys.begin(), keys.end(), "ball");
                const auto player = std::find(keys.begin(), keys.end(), holder);
                if (ball == keys.end() || player == keys.end()) {
                    continue;  // off this view
                }
                EXPECT_GT(ball - keys.begin(), player - keys.begin())
                    << view.sportId << " " << view.id << " at " << stand.x << "," << stand.y
                    << (match ? " on a match board" : " in the editor") << " beside " << beside;
              }
            }
        }
    }
}

}  // namespace
}  // namespace corvane::tactics
