/*
 * Renders whole pitches off screen and judges them by their pixels. A test either probes single
 * pixels against the sport's palette or paints two pictures that differ in one option and counts
 * the pixels that changed. Line width and the repaint decision are checked on their own, with no
 * picture. The last two tests measure how dark the basketball net's shadow gets and check that
 * painting from several threads at once comes to an end.
 */
#include "shared/widgets/board/pitch_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <thread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "core/surfaces/basketball_pitch_paths.h"
#include "core/sports/sport_registry.h"
#include "shared/widgets/board/painting/band_painter.h"
#include "tests/support/painted_image.h"
#include "tests/support/qt_wait.h"

namespace corvane::board {
namespace {

// The ratio is 16:9. The other sizes at which pictures are probed or compared, 160 by 90 and 1600
// by 900, keep it, so a projected point times the width and height lands on the painted one.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A distance of exactly 0 stands for no camera given and selects the sport's thumbnail view. A
// state passed in with any other distance is used as it is.
geometry::PitchCamera cameraOf(std::string_view sport, geometry::OrbitCameraState state = {}) {
    if (state.distanceM == 0.0) {
        state = sports::thumbnailCameraFor(sport);
    }
    return sports::cameraForSport(state, sport, static_cast<double>(kWidth) / kHeight);
}

QImage render(const PitchPainter& painter, int width = kWidth, int height = kHeight) {
    return testing::paintedImage(painter, {width, height});
}

// Counts a pixel once however small its difference. It walks the size of a, so b must be at least
// as large: reading outside an image gives undefined values.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// Looks at alpha alone, so one faintly covered pixel is enough to make a picture not blank.
bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

TEST(PitchPainter, LineWidthFollowsTheShorterSide) {
    EXPECT_DOUBLE_EQ(PitchPainter::lineWidth(QRectF(0, 0, 1920, 285)), 1.0);
    // 3.5 is 0.35 % of the shorter side, 1000. At that rate the 285 px above would come to 0.9975,
    // just below the 1.0 that an empty rectangle gets too.
    EXPECT_DOUBLE_EQ(PitchPainter::lineWidth(QRectF(0, 0, 1000, 1400)), 3.5);
    EXPECT_DOUBLE_EQ(PitchPainter::lineWidth(QRectF()), 1.0);
}

TEST(PitchPainter, WireframeIsFlatAndBoardShadesItsCorners) {
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        SCOPED_TRACE(profile->id());
        const sports::PitchPalette& palette = profile->pitch().palette;
        const QImage wire = render(
            PitchPainter(cameraOf(profile->id()), profile->id(), {.paintStyle = PitchPaintStyle::wireframe}));
        // An exact match, so the camera has to leave the top left pixel outside the pitch for each
        // sport.
        EXPECT_EQ(wire.pixel(0, 0), palette.surround) << "no vignette";
        const QImage board = render(PitchPainter(cameraOf(profile->id()), profile->id()));
        const QColor corner = board.pixelColor(0, 0);
        // Red alone is compared, and strictly: a palette whose surround had no red could not get
        // darker and would fail here.
        EXPECT_LT(corner.red(), qRed(palette.surround)) << "the vignette darkens the corner";
        EXPECT_EQ(corner.alpha(), 255);
    }
}

// The probe lies at 0.3 of the width and 0.39 of the length, not at the exact middle, where a
// sport may have a line or mark. A change to a pitch's markings can put a line under it and fail
// the test.
TEST(PitchPainter, TheCentreOfEveryPitchIsItsSurface) {
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        SCOPED_TRACE(profile->id());
        const sports::PitchPalette& palette = profile->pitch().palette;
        const geometry::PitchCamera camera = cameraOf(profile->id());
        const QImage wire =
            render(PitchPainter(camera, profile->id(), {.paintStyle = PitchPaintStyle::wireframe}));
        // A point a quarter along the pitch, off every line in all five sports.
        const auto view = camera.project(profile->pitch().widthM * 0.3, profile->pitch().lengthM * 0.39, 0);
        // The projection may yield no point, so this has to stop the test before the value is
        // read.
        ASSERT_TRUE(view);
        // Projected positions are fractions of the picture: an x of 0.25 is column 160 of 640.
        const QPoint probe(static_cast<int>(view->x * kWidth), static_cast<int>(view->y * kHeight));
        EXPECT_EQ(wire.pixel(probe), palette.surface);
        const QImage board = render(PitchPainter(camera, profile->id()));
        const QRgb seen = board.pixel(probe);
        // The board style may use a second surface shade, and the probe may fall on either. The
        // match is exact, so the vignette must leave this spot untouched.
        EXPECT_TRUE(seen == palette.surface || seen == palette.surfaceAltOrSurface())
            << std::hex << seen << " at " << probe.x() << "," << probe.y();
    }
}

TEST(PitchPainter, WithoutEquipmentOnlyBasketballShowsItsShadows) {
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        SCOPED_TRACE(profile->id());
        const geometry::PitchCamera camera = cameraOf(profile->id());
        const QImage full = render(PitchPainter(camera, profile->id()));
        const QImage bare = render(PitchPainter(camera, profile->id(), {.paintEquipment = false}));
        const QImage bareNoMesh =
            render(PitchPainter(camera, profile->id(), {.paintNetMesh = false, .paintEquipment = false}));
        // The limit of 50 pixels asks for more than a stray edge to change when the equipment
        // goes.
        EXPECT_GT(differingPixels(full, bare), 50) << "the goals show";
        EXPECT_EQ(differingPixels(bare, bareNoMesh), 0) << "the mesh flag means nothing without goals";
    }
    // The bare basketball court still differs from a court painted without its shadows: compare
    // with the same court in wireframe, which has no vignette but the shadows too.
    const geometry::PitchCamera camera = cameraOf("basketball");
    const QImage wireBare = render(PitchPainter(
        camera, "basketball", {.paintStyle = PitchPaintStyle::wireframe, .paintEquipment = false}));
    const QImage rugbyLikeBare =
        render(PitchPainter(camera, "basketball", {.paintStyle = PitchPaintStyle::wireframe}));
    // The two pictures differ in the equipment flag alone, so whatever pixel differs comes of it.
    EXPECT_GT(differingPixels(wireBare, rugbyLikeBare), 0);
}

// Both paintings use the football camera, so the sport id is the one thing that varies. Equality
// to the pixel means the fallback covers colours, markings and goals alike.
TEST(PitchPainter, AnUnknownSportDrawsFootball) {
    const QImage football = render(PitchPainter(cameraOf("football"), "football"));
    const QImage unknown = render(PitchPainter(cameraOf("football"), "hockey"));
    EXPECT_EQ(differingPixels(football, unknown), 0);
}

TEST(PitchPainter, NetMeshesNeedRoomOnScreen) {
    const geometry::PitchCamera camera = cameraOf("football");
    const QImage withMesh = render(PitchPainter(camera, "football"));
    const QImage noMesh = render(PitchPainter(camera, "football", {.paintNetMesh = false}));
    EXPECT_GT(differingPixels(withMesh, noMesh), 20);
    // A far-away camera on a tiny picture: the goals span under 16 px, so there is no mesh to leave out.
    const geometry::PitchCamera far =
        sports::cameraForSport({90, 30, 220, 34, 52.5, 40}, "football", 16.0 / 9);
    // The smaller size is part of the condition: the same painters with the default size would
    // have four times as many pixels across each goal.
    EXPECT_EQ(differingPixels(render(PitchPainter(far, "football"), 160, 90),
                              render(PitchPainter(far, "football", {.paintNetMesh = false}), 160, 90)),
              0);
}

TEST(PitchPainter, OverlayModesDrawOnlyGoalParts) {
    const geometry::PitchCamera camera = cameraOf("football");
    // Every frame face lies farther than a ball 1 m before the eye, so nothing is in front of it.
    EXPECT_TRUE(isBlank(render(PitchPainter(camera, "football", {.frameOcclusionDepth = 1.0}))));
    // At this depth the ball is behind the whole frame, so the frame's faces count as in front of
    // it and are painted.
    EXPECT_FALSE(isBlank(render(PitchPainter(camera, "football", {.frameOcclusionDepth = 1e6}))));
    EXPECT_FALSE(isBlank(render(PitchPainter(camera, "football", {.paintRoofOnly = true}))));
    EXPECT_TRUE(isBlank(render(PitchPainter(
        camera, "football", {.paintStyle = PitchPaintStyle::wireframe, .paintRoofOnly = true}))));
    // An id such as hockey paints as football when the whole pitch is drawn, yet both overlays
    // stay blank for it. The overlays therefore must not go through that fallback.
    for (const char* sport : {"rugby", "basketball", "hockey"}) {
        SCOPED_TRACE(sport);
        EXPECT_TRUE(isBlank(render(PitchPainter(cameraOf(sport), sport, {.frameOcclusionDepth = 1e6}))));
        EXPECT_TRUE(isBlank(render(PitchPainter(cameraOf(sport), sport, {.paintRoofOnly = true}))));
    }
    // One end's net overlay draws a part of what both ends draw.
    const QImage both = render(PitchPainter(camera, "football", {.paintRoofOnly = true}));
    const QImage end0 = render(PitchPainter(camera, "football", {.paintRoofOnly = true, .netEnd = 0}));
    const QImage end1 = render(PitchPainter(camera, "football", {.paintRoofOnly = true, .netEnd = 1}));
    EXPECT_FALSE(isBlank(end0));
    EXPECT_FALSE(isBlank(end1));
    // Two ends that merely both show something could still be the same end drawn twice, so the
    // pictures must differ from each other, and one end must differ from the pair.
    EXPECT_GT(differingPixels(end0, end1), 0);
    EXPECT_GT(differingPixels(both, end0), 0);
}

// shouldRepaint is asked of the new painter and given the old one. A missed difference would leave
// a stale picture on screen, and a needless one would cost a full painting.
TEST(PitchPainter, RepaintsOnlyForWhatItShows) {
    const geometry::OrbitCameraState state = sports::thumbnailCameraFor("football");
    const PitchPainter base(geometry::PitchCamera(state, 16.0 / 9, 68, 105), "football");
    struct Case {
        const char* name;
        PitchPainter other;
        bool repaint;
    };
    // Starts from the base camera's state and overrides only the fields named in the changes, so a
    // case differs from the base in just what it lists.
    const auto camera = [&](geometry::OrbitCameraChanges changes, double aspect = 16.0 / 9,
                            double length = 105) {
        return geometry::PitchCamera(state.copyWith(changes), aspect, 68, length);
    };
    // Each entry after the first changes one input, and its name tells which comparison failed.
    // The pitch length is the exception that must not count: 120 m against 105 m under the same
    // view is no reason to repaint. The net end counts even when the net overlay is not asked for.
    const Case cases[] = {
        {"the same", PitchPainter(camera({}), "football"), false},
        {"only the pitch length", PitchPainter(camera({}, 16.0 / 9, 120), "football"), false},
        {"azimuth", PitchPainter(camera({.azimuthDeg = state.azimuthDeg + 1}), "football"), true},
        {"elevation", PitchPainter(camera({.elevationDeg = state.elevationDeg + 1}), "football"), true},
        {"distance", PitchPainter(camera({.distanceM = state.distanceM + 1}), "football"), true},
        {"look-at x", PitchPainter(camera({.lookAtX = 1}), "football"), true},
        {"look-at y", PitchPainter(camera({.lookAtY = 1}), "football"), true},
        {"a NaN field of view", PitchPainter(camera({.fovYDeg = std::nan("")}), "football"), true},
        {"aspect", PitchPainter(camera({}, 1.0), "football"), true},
        {"sport", PitchPainter(camera({}), "futsal"), true},
        {"style", PitchPainter(camera({}), "football", {.paintStyle = PitchPaintStyle::wireframe}), true},
        {"mesh", PitchPainter(camera({}), "football", {.paintNetMesh = false}), true},
        {"equipment", PitchPainter(camera({}), "football", {.paintEquipment = false}), true},
        {"roof only", PitchPainter(camera({}), "football", {.paintRoofOnly = true}), true},
        {"net end", PitchPainter(camera({}), "football", {.netEnd = 1}), true},
        {"occlusion depth", PitchPainter(camera({}), "football", {.frameOcclusionDepth = 3.0}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.other.shouldRepaint(base), c.repaint);
    }
    const PitchPainter nan(camera({.fovYDeg = std::nan("")}), "football");
    // The painter is compared with itself here, so a shortcut that returns early for the same
    // object, or a comparison of raw bytes, would break this.
    EXPECT_TRUE(nan.shouldRepaint(nan)) << "NaN never equals itself";
}

// The image has room for paint, but the painter is told 0 by 0. It has to go by the size it is
// given and not by the device it paints on.
TEST(PitchPainter, AnEmptyRectPaintsNothing) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    PitchPainter(cameraOf("football"), "football").paint(canvas, QSizeF(0, 0));
    canvas.end();
    EXPECT_TRUE(isBlank(image));
}

}  // namespace
}  // namespace corvane::board

namespace corvane::board {
namespace {

// The weights add up to 1, so the result stays between 0 for black and 255 for white, and green
// counts the most.
double luminance(QRgb c) {
    return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
}

// Lays a translucent, non-premultiplied ink over an opaque ground; the ground's alpha is ignored
// and the result is opaque. An ink alpha of 0x55 is 85 / 255, a third: red 0x2A (42) over red 200
// gives 200 * 2/3 + 42 / 3, rounded to 147.
QRgb over(QRgb below, QRgb ink) {
    const double a = qAlpha(ink) / 255.0;
    const auto mix = [a](int b, int i) { return static_cast<int>(std::lround(b * (1 - a) + i * a)); };
    return qRgb(mix(qRed(below), qRed(ink)), mix(qGreen(below), qGreen(ink)), mix(qBlue(below), qBlue(ink)));
}

// The ring and net cast one even shadow: where its strands cross it is no darker than where the
// stand's shadow lies under it, never the dark blot of a ball.
TEST(PitchPainter, TheBasketsShadowIsOneEvenShade) {
    // The full-court view on a desktop board, where the net's shadow is a few pixels across.
    const geometry::PitchCamera camera =
        cameraOf("basketball", sports::BuiltInFieldViews::fullFor("basketball").camera);
    const int w = 1600;
    const int h = 900;
    // The equipment is left out so that the basket itself cannot cover the shadow being measured.
    const QImage court = render(PitchPainter(camera, "basketball", {.paintEquipment = false}), w, h)
                             .convertToFormat(QImage::Format_RGB32);
    for (int end = 0; end < 2; ++end) {
        QRectF box;
        for (const auto& strand : surfaces::BasketballPitchPaths::basketShadow(end)) {
            for (const auto& p : strand) {
                if (const auto view = camera.project(p.x, p.y, p.z)) {
                    // The size of 1 by 1 matters: uniting with a rectangle of no width and height
                    // leaves the box as it was, so bare points would never enlarge it. For the
                    // same reason the box can start out empty.
                    box |= QRectF(QPointF(view->x * w, view->y * h), QSizeF(1, 1));
                }
            }
        }
        // The margin of 2 px puts the top and bottom rows on ground outside the shadow, and the
        // intersection keeps each later pixel read inside the picture.
        const QRect area = box.toAlignedRect().adjusted(-2, -2, 2, 2) & court.rect();
        ASSERT_FALSE(area.isEmpty()) << end;
        // The surface round the shadow, and the darkest two shadows over it may make.
        std::vector<QRgb> rim;
        for (int x = area.left(); x <= area.right(); ++x) {
            rim.push_back(court.pixel(x, area.top()));
            rim.push_back(court.pixel(x, area.bottom()));
        }
        std::sort(rim.begin(), rim.end(), [](QRgb a, QRgb b) { return luminance(a) < luminance(b); });
        // The median by brightness, so a few samples that hit a line or another shadow do not
        // shift it.
        const QRgb surface = rim[rim.size() / 2];
        // With red 200 as the ground, one layer gives 147 and two give 112. A third would give 89,
        // which is the kind of blot the limit has to catch.
        const QRgb twice = over(over(surface, 0x552A1A10), 0x552A1A10);
        double darkest = 255.0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                darkest = std::min(darkest, luminance(court.pixel(x, y)));
            }
        }
        // The allowance of 10 takes up rounding and soft edges and is smaller than the step to a
        // third layer on a light floor.
        EXPECT_GE(darkest, luminance(twice) - 10.0) << "end " << end;
    }
}

TEST(PitchPainter, BoardsPaintedAtOnceInBandsAndOffThePoolAllFinish) {
    // A board painted in bands on the pool while a preview paints off the pool, both at new sizes:
    // each needs its vignette made, and a large fill off the pool hands parts of itself to the pool
    // and waits for them, so no painter may keep the pool's threads waiting meanwhile.
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool is shared by the whole process, so its limit is remembered here and put back
    // at the end.
    const int threads = pool->maxThreadCount();
    // With only two threads, a few painters that block inside the pool are enough to use it up.
    pool->setMaxThreadCount(2);
    constexpr int kRounds = 12;
    std::atomic<int> finished = 0;
    // A pool of its own keeps the previews off the global one. It is declared after the counter
    // and so destroyed before it, and its destructor waits for tasks that still refer to the
    // counter.
    QThreadPool previews;
    previews.setMaxThreadCount(1);
    for (int round = 0; round < kRounds; ++round) {
        previews.start([round, &finished] {
            // The size grows each round, from 1800 by 1000 to 1831 by 1017 and so on, so work kept
            // from an earlier round does not fit the next.
            render(PitchPainter(cameraOf("football"), "football"), 1800 + 31 * round, 1000 + 17 * round);
            ++finished;
        });
    }
    // The boards run on a thread of their own, which leaves the test's thread free to watch the
    // clock.
    std::thread boards([&finished] {
        for (int round = 0; round < kRounds; ++round) {
            QImage frame(QSize(1200 + 13 * round, 700 + 7 * round), QImage::Format_ARGB32_Premultiplied);
            frame.fill(Qt::transparent);
            QPainter painter(&frame);
            const PitchPainter pitch(cameraOf("football"), "football");
            // Each band passes the size of the whole frame, not its own, so that the bands add up
            // to one picture. They share one painter, whose paint must therefore bear being called
            // from several threads.
            paintInBands(painter, [&](QPainter& band, const QRectF&) { pitch.paint(band, QSizeF(frame.size())); },
                         2);
            ++finished;
        }
    });
    // Both loops count up once a round, so 24 means that all the paintings are done.
    if (!testing::waitUntil([&] { return finished == 2 * kRounds; })) {
        // The threads can no longer be joined: leave rather than hang the run.
        std::fputs("boards painted in bands and off the pool deadlocked\n", stderr);
        // Leaves without running destructors: the pool's would wait for its stuck tasks, and that
        // of a thread not yet joined would end the program.
        std::_Exit(1);
    }
    boards.join();
    pool->setMaxThreadCount(threads);
}

}  // namespace
}  // namespace corvane::board
