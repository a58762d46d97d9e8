/*
 * Calls the widgets' plain functions and small value types directly and compares their results
 * with fixed numbers, with no QML scene involved. Most tests run a table of cases through one
 * function, chosen so that the limits show: zero and negative sizes, infinity, NaN, empty lists
 * and values just beside a threshold. The mesh and shadow tests instead measure properties of the
 * result, such as its area or falloff, so other triangulations or blurs may pass. The seek gesture
 * is the one part with a sequence: its presses and drags feed callbacks whose order is recorded
 * and compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "shared/widgets/glass_frost.h"
#include "shared/widgets/kit_metrics.h"
#include "shared/widgets/logo_color_mapper.h"
#include "shared/widgets/marquee.h"
#include "shared/widgets/playback_track.h"
#include "shared/widgets/shadow_image.h"
#include "shared/widgets/test_id.h"

namespace corvane::widgets {
namespace {

// Stands for a side without a limit. The functions fed with it must still give a usable answer:
// scale 1, the full card, or an ellipsis.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The frost's triangles fill the rounded rectangle: every vertex on or inside it, each triangle
// facing the same way, the area within the chords' tolerance of the true shape, and the texture
// spread linearly over the box.
TEST(RoundedFrostMesh, FillsTheRoundedShapeAndSpreadsTheTexture) {
    // `radius` is what the caller asks for, `shapeRadius` what the mesh must show: 40 on a 48 by
    // 48 box becomes 24, a full circle.
    struct Case {
        QSizeF size;
        qreal radius;
        qreal shapeRadius;  // after the cap at half the shorter side
    };
    const Case cases[] = {
        {{400, 280}, 20, 20}, {{200, 64}, 12, 12}, {{48, 48}, 40, 24},
        {{120, 30}, 15, 15},  {{100, 60}, 0, 0},   {{3, 2}, 1, 1},
    };
    // The height is negative, so v runs backwards, from 0.75 at the top to 0.25 at the bottom. A
    // mesh that took the texture's height as positive would fail here.
    const QRectF texture(0.25, 0.75, 0.5, -0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.width() << "x" << c.size.height() << " r" << c.radius);
        const FrostMesh mesh = roundedFrostMesh(c.size, c.radius, texture);
        ASSERT_FALSE(mesh.indices.empty());
        // Fatal checks, because the loop below reads the indices three at a time and would run
        // past the end of a list that is not a multiple of three.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        const qreal w = c.size.width();
        const qreal h = c.size.height();
        const qreal r = c.shapeRadius;
        for (const FrostVertex& v : mesh.vertices) {
            // The distance outside the rounded rectangle, negative inside.
            const qreal qx = std::abs(v.x - w / 2) - (w / 2 - r);
            const qreal qy = std::abs(v.y - h / 2) - (h / 2 - r);
            // qx and qy are measured from the inner rectangle whose corners are the arcs' centres,
            // and only their positive parts count. On the 400 by 280 box with radius 20, the point
            // (400, 140) has qx 20 and qy -120, so it lies 20 - 20 = 0 outside.
            const qreal outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) - r;
            EXPECT_LE(outside, 1e-4) << v.x << "," << v.y;
            EXPECT_NEAR(v.u, texture.x() + texture.width() * v.x / w, 1e-5);
            EXPECT_NEAR(v.v, texture.y() + texture.height() * v.y / h, 1e-5);
        }
        double area = 0;
        bool clockwise = true;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const FrostVertex& a = mesh.vertices[mesh.indices[i]];
            const FrostVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const FrostVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // Twice the triangle's signed area. With y pointing down a positive value is clockwise
            // on screen: right, then down. Zero is let through, so a triangle without area does
            // not fail the test.
            const double cross = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
            clockwise = clockwise && cross >= 0;
            // Overlapping triangles push this sum above the true area and gaps pull it below, so
            // the two bounds further down catch either.
            area += cross / 2;
        }
        EXPECT_TRUE(clockwise);
        // The box less what the four rounded corners cut away. For 48 by 48 with radius 24 that is
        // 2304 - 494.4 = 1809.6, the area of the circle.
        const double shape = w * h - (4 - std::numbers::pi) * r * r;
        // Each corner's chords cut at most a quarter pixel deep along its quarter arc.
        EXPECT_LE(area, shape + 1e-3);
        // The depth of 0.25 times the arc length, for four corners: with radius 20 the mesh may
        // lack about 31.4 square pixels.
        EXPECT_GE(area, shape - 4 * 0.25 * (std::numbers::pi / 2) * r - 1e-3);
    }
    // A zero or negative side gives an empty mesh, not an error.
    EXPECT_TRUE(roundedFrostMesh({0, 40}, 8, texture).indices.empty());
    EXPECT_TRUE(roundedFrostMesh({40, -1}, 8, texture).vertices.empty());
}

// A shadow is soft: from the middle of the shape outwards its alpha falls through many steps to
// nothing at the edge of its reach, never in one jump; the picture of a dot is centred on the dot
// and a nine-patch reaches as far.
TEST(ShadowImage, FallsOffSmoothlyToNothingAtTheBlursReach) {
    const QRgb glow = qRgba(0x00, 0xBD, 0xB2, 0x59);  // primary at 35 %
    // `extent` is the blur's reach in pixels on one side; it also sets how many alpha steps the
    // falloff must have.
    struct Case {
        const char* name;
        QImage image;
        int extent;
    };
    // The order matters, as the size and symmetry checks at the end pick the dot and the playhead
    // by index.
    const std::vector<Case> cases = {
        {"dot", shapeShadowImage(QSize(7, 7), 6, 3.5, glow), shadowExtent(6)},
        {"playhead", shapeShadowImage(QSize(10, 16), 6, 5, glow), shadowExtent(6)},
        {"nine-patch", shadowImage(14, 15, glow), shadowExtent(14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cy = c.image.height() / 2;
        const int cx = c.image.width() / 2;
        std::vector<int> alphas;
        // Walks from the centre to the right edge only; the left half is covered for the dot by
        // the mirror check at the end.
        for (int x = cx; x < c.image.width(); ++x) {
            alphas.push_back(qAlpha(c.image.pixel(x, cy)));
        }
        EXPECT_LE(alphas.front(), qAlpha(glow));
        // The glow's alpha is 89, so the middle must lie between 18 and 89: blurring may thin a
        // small shape but not wash it out.
        EXPECT_GT(alphas.front(), qAlpha(glow) / 5) << "the shape itself shows";
        EXPECT_LE(alphas.back(), 2) << "nothing at the edge of the reach";
        int steps = 0;
        int largestJump = 0;
        for (std::size_t i = 1; i < alphas.size(); ++i) {
            // A rise of one level between neighbours is allowed, which leaves room for rounding.
            EXPECT_LE(alphas[i], alphas[i - 1] + 1) << "at " << i;
            steps += alphas[i] != alphas[i - 1] ? 1 : 0;
            largestJump = std::max(largestJump, alphas[i - 1] - alphas[i]);
        }
        // Only changes of alpha count as steps. A hard edge would have one or two of them, however
        // wide the picture is.
        EXPECT_GE(steps, c.extent / 2) << "a falloff, not a hard edge";
        // 89 / 3 is 29 in whole numbers, so no two neighbours may differ by more than 28.
        EXPECT_LT(largestJump, qAlpha(glow) / 3);
        // The colour is the glow's wherever the picture shows.
        const QColor middle = QColor::fromRgba(qUnpremultiply(c.image.pixel(cx, cy)));
        // Premultiplied channels are coarse at low alpha: at 89 one stored level is worth 255 /
        // 89, about 2.9, hence the tolerance of 3.
        EXPECT_NEAR(middle.green(), 0xBD, 3);
        EXPECT_NEAR(middle.blue(), 0xB2, 3);
    }
    EXPECT_EQ(cases[0].image.size(), QSize(7 + 2 * shadowExtent(6), 7 + 2 * shadowExtent(6)));
    EXPECT_EQ(cases[1].image.size(), QSize(10 + 2 * shadowExtent(6), 16 + 2 * shadowExtent(6)));
    // Symmetric about the dot's centre.
    const QImage& dot = cases[0].image;
    // Compares column d with its mirror, width - 1 - d. The dot's width is odd, so the middle
    // column is its own mirror and is left out.
    for (int d = 0; d < dot.width() / 2; ++d) {
        EXPECT_NEAR(qAlpha(dot.pixel(d, dot.height() / 2)), qAlpha(dot.pixel(dot.width() - 1 - d, dot.height() / 2)), 1);
    }
}

TEST(TestIdFromLabel, DerivesDashedLowerCaseIds) {
    // Each run of other characters becomes one dash, and none stays at the ends: "  Camera / Lens
    // " gives "camera-lens". É is dropped, not turned into e, and a label with no usable character
    // gives an empty id.
    const std::pair<const char*, const char*> cases[] = {
        {"Add frame", "add-frame"},        {"  Camera / Lens  ", "camera-lens"}, {"?!.,", ""},
        {"--", ""},                        {"Éclair 2", "clair-2"},              {"Step 10 of 12", "step-10-of-12"},
        {"Already-dashed--id", "already-dashed-id"}, {"", ""},
    };
    for (const auto& [label, id] : cases) {
        EXPECT_EQ(testIdFromLabel(QString::fromUtf8(label)), QString::fromLatin1(id)) << label;
    }
}

TEST(LogoColorMapper, ReplacesOnlyTheArtworksWhiteAndNavy) {
    const LogoColorMapper mapper{0xFF112233};
    EXPECT_EQ(mapper.substitute(0xFFFEFEFE), 0xFF112233u);
    EXPECT_EQ(mapper.substitute(0xFF091524), 0xFF112233u);
    // The match is exact: pure white differs from the artwork's FEFEFE by one per channel and must
    // pass through unchanged.
    EXPECT_EQ(mapper.substitute(0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(mapper.substitute(0xFF14B8A6), 0xFF14B8A6u);
    EXPECT_EQ(mapper, (LogoColorMapper{0xFF112233}));
    EXPECT_NE(mapper, (LogoColorMapper{0xFF112234}));
    // Equal mappers must hash alike, or a Qt hash container keyed by them would miss its entries.
    EXPECT_EQ(qHash(mapper), qHash(LogoColorMapper{0xFF112233}));

    const QByteArray svg = R"(<path fill="#091524"/><rect stroke="#FEFEFE"/><x fill="#ffffff"/><y c="#0915241"/>)";
    // The replacement is written without its alpha. "#0915241" begins with the navy's six digits
    // but goes on, so it must stay as it is.
    EXPECT_EQ(mapper.apply(svg),
              QByteArray(R"(<path fill="#112233"/><rect stroke="#112233"/><x fill="#ffffff"/><y c="#0915241"/>)"));
}

TEST(KitMetrics, LogoBoxes) {
    // With the flag the width is about 3.068 times the first argument; without it the two are
    // equal.
    EXPECT_DOUBLE_EQ(appLogoWidth(40, true), 122.72727272727273);
    EXPECT_DOUBLE_EQ(appLogoWidth(40, false), 40);
}

TEST(KitMetrics, FitScaleShrinksButNeverGrows) {
    // The room divided by the content, capped at 1: 100 / 200 is 0.5, while 100 / 50 would be 2
    // and gives 1. Infinite or NaN room and empty content also give 1, so callers need no checks
    // of their own.
    EXPECT_DOUBLE_EQ(fitScale(200, 100), 0.5);
    EXPECT_DOUBLE_EQ(fitScale(50, 100), 1);
    EXPECT_DOUBLE_EQ(fitScale(200, kInf), 1);
    EXPECT_DOUBLE_EQ(fitScale(200, std::nan("")), 1);
    EXPECT_DOUBLE_EQ(fitScale(0, 100), 1);
}

TEST(KitMetrics, EmptyStateVariantByHeight) {
    EXPECT_EQ(emptyStateVariantFor(100), EmptyStateVariant::bar);
    // 120 itself already belongs to the compact card. The change to the full card lies somewhere
    // above 200 and no higher than 260; these cases do not fix where.
    EXPECT_EQ(emptyStateVariantFor(119.9), EmptyStateVariant::bar);
    EXPECT_EQ(emptyStateVariantFor(120), EmptyStateVariant::compactCard);
    EXPECT_EQ(emptyStateVariantFor(200), EmptyStateVariant::compactCard);
    EXPECT_EQ(emptyStateVariantFor(260), EmptyStateVariant::card);
    EXPECT_EQ(emptyStateVariantFor(kInf), EmptyStateVariant::card);
}

TEST(KitMetrics, SheetsAndBadges) {
    // The argument is added to the last inset alone: 24 + 16 = 40. Left out, it adds nothing.
    EXPECT_EQ(sheetScrollPadding(16), (Insets{24, 0, 40, 40}));
    EXPECT_EQ(sheetScrollPadding(), (Insets{24, 0, 40, 24}));
    EXPECT_DOUBLE_EQ(sheetMaxHeight(1000), 800);
    EXPECT_EQ(unreadBadgeLabel(7), "7");
    EXPECT_EQ(unreadBadgeLabel(99), "99");
    // Capping at 99 keeps the label to three characters.
    EXPECT_EQ(unreadBadgeLabel(100), "99+");
}

TEST(KitMetrics, ChromeActionSizes) {
    // The first flag gives 36 here. Without it, 52 needs the second flag set and the third clear;
    // the other two cases fall to 44.
    EXPECT_EQ(chromeActionBaseSize(true, true, false), 36);
    EXPECT_EQ(chromeActionBaseSize(false, true, false), 52);
    EXPECT_EQ(chromeActionBaseSize(false, true, true), 44);
    EXPECT_EQ(chromeActionBaseSize(false, false, false), 44);
}

TEST(KitMetrics, IdentityCardPartsByWidth) {
    using L = IdentityCardLook;
    // In the framed look the second part drops out at 239, and the third needs both enough width,
    // 320 here, and the last argument set.
    EXPECT_EQ(identityCardParts(L::framed, false, 300, true), (IdentityCardParts{true, true, false}));
    EXPECT_EQ(identityCardParts(L::framed, false, 239, true), (IdentityCardParts{true, false, false}));
    EXPECT_EQ(identityCardParts(L::framed, false, 320, true), (IdentityCardParts{true, true, true}));
    EXPECT_EQ(identityCardParts(L::framed, false, 400, false), (IdentityCardParts{true, true, false}));
    // With the second argument set, the plain look gives up its first part when narrow, not its
    // second: 119 is too little, 150 enough. The third is in by 168.
    EXPECT_EQ(identityCardParts(L::plain, true, 150, true), (IdentityCardParts{true, true, false}));
    EXPECT_EQ(identityCardParts(L::plain, true, 119, true), (IdentityCardParts{false, true, false}));
    EXPECT_EQ(identityCardParts(L::plain, true, 168, true), (IdentityCardParts{true, true, true}));
    // Without that argument the plain look ignores the width, so even 10 keeps all three parts.
    EXPECT_EQ(identityCardParts(L::plain, false, 10, true), (IdentityCardParts{true, true, true}));
    EXPECT_EQ(identityCardParts(L::inlined, false, 219, true), (IdentityCardParts{false, false, true}));
}

TEST(SwipeToDeleteRules, DirectionsFollowTheActions) {
    EXPECT_EQ(swipeDirectionsFor(true, true), (SwipeDirections{true, true}));
    EXPECT_EQ(swipeDirectionsFor(true, false), (SwipeDirections{true, false}));
    // With neither action the result is the same as for the first alone, so no pair of flags
    // yields an empty set of directions.
    EXPECT_EQ(swipeDirectionsFor(false, false), (SwipeDirections{true, false}));
    EXPECT_EQ(swipeDirectionsFor(false, true), (SwipeDirections{false, true}));
    // With the flag set both values drop to zero; otherwise they come back in the other order, 12
    // before 1.5.
    EXPECT_EQ(swipeChildShape(1.5, true, 12), (RowShape{0, 0}));
    EXPECT_EQ(swipeChildShape(1.5, false, 12), (RowShape{12, 1.5}));
}

TEST(Dropdown, SelectionAndMenuWidth) {
    // "b" is there twice on purpose: the first match wins, index 1. An unknown or invalid value
    // gives -1.
    const std::vector<QVariant> values{QVariant("a"), QVariant("b"), QVariant("b")};
    EXPECT_EQ(dropdownSelectedIndex(values, QVariant("b")), 1);
    EXPECT_EQ(dropdownSelectedIndex(values, QVariant("z")), -1);
    EXPECT_EQ(dropdownSelectedIndex(values, QVariant()), -1);

    MenuWidthTracker tracker;
    EXPECT_FALSE(tracker.width());
    // True means that the width changed, so a caller that lays out again on true comes to rest
    // once the same width is measured twice.
    EXPECT_TRUE(tracker.measured(240));
    EXPECT_FALSE(tracker.measured(240));
    EXPECT_TRUE(tracker.measured(320));
    EXPECT_EQ(tracker.width(), 320);
}

TEST(MarqueeTiming, SlideAndCycleLengths) {
    struct Case {
        double textWidth;
        std::int64_t slideMs;
        std::int64_t cycleMs;
    };
    // The slide covers the text plus a gap of 32 at 36 pixels a second, at most 30 s, and the
    // cycle adds a hold of 1200 ms. For 500: 532 / 36 s is 14778 ms, and 15978 in all. 1048 just
    // reaches the cap, as 1080 / 36 is 30.
    const Case cases[] = {{500, 14778, 15978}, {10, 1167, 2367}, {1048, 30000, 31200}, {5000, 30000, 31200},
                          {0, 889, 2089}};
    for (const Case& c : cases) {
        const MarqueeTiming timing = MarqueeTiming::forTextWidth(c.textWidth);
        EXPECT_EQ(timing.slideMs, c.slideMs) << c.textWidth;
        EXPECT_EQ(timing.cycleMs, c.cycleMs) << c.textWidth;
        // The cap shortens the time, not the way: a text of 5000 still travels 5032, only faster.
        EXPECT_DOUBLE_EQ(timing.distance, c.textWidth + 32);
    }
    // The floor of 400 ms: a distance of 32 alone would slide for 889 ms, so it needs a tiny text.
    EXPECT_EQ(MarqueeTiming::forTextWidth(-30).slideMs, 400);
}

TEST(MarqueeTiming, HoldsThenSlidesTheWholeDistance) {
    const MarqueeTiming timing = MarqueeTiming::forTextWidth(500);
    const double h = 1200.0 / 15978.0;
    EXPECT_DOUBLE_EQ(timing.holdShare(), h);
    EXPECT_DOUBLE_EQ(timing.offsetAt(0), 0);
    EXPECT_DOUBLE_EQ(timing.offsetAt(h), 0);
    // Progress runs from 0 to 1 over the whole cycle, hold included, so this is the middle of the
    // slide: 532 / 2 = 266.
    EXPECT_NEAR(timing.offsetAt(h + (1 - h) / 2), 266, 1e-9);
    // At the end the second copy stands where the first began.
    EXPECT_DOUBLE_EQ(timing.offsetAt(1), 532);
}

TEST(MarqueeMode, ScrollsOnlyAnOverflowWithAnimationsOn) {
    // Equal widths count as fitting. Room that is infinite, zero or NaN gives an ellipsis, even
    // where the text would fit.
    EXPECT_EQ(marqueeModeFor(100, 100, true), MarqueeMode::plain);
    EXPECT_EQ(marqueeModeFor(100, 101, true), MarqueeMode::scrolling);
    EXPECT_EQ(marqueeModeFor(100, 101, false), MarqueeMode::ellipsis);
    EXPECT_EQ(marqueeModeFor(kInf, 10, true), MarqueeMode::ellipsis);
    EXPECT_EQ(marqueeModeFor(0, 10, true), MarqueeMode::ellipsis);
    EXPECT_EQ(marqueeModeFor(std::nan(""), 10, true), MarqueeMode::ellipsis);
}

TEST(PlaybackTrackGeometry, TimeUnderThePointer) {
    struct Case {
        double x, width;
        std::int64_t total, ms;
    };
    // The pointer is held to the track: -20 gives 0 and 900 the whole 4000. A total of 0 is
    // treated as 1 ms, so 200 / 300 rounds to 1 and 10 / 300 to 0. A width of zero or less gives
    // 0.
    const Case cases[] = {
        {300, 300, 4000, 4000}, {150, 300, 4000, 2000}, {-20, 300, 4000, 0},  {900, 300, 4000, 4000},
        {100, 300, 1000, 333},  {10, 300, 0, 0},        {200, 300, 0, 1},     {50, 0, 4000, 0},
        {50, -5, 4000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaybackTrackGeometry::msAt(c.x, c.width, c.total), c.ms) << c.x << " " << c.width << " " << c.total;
    }
    EXPECT_DOUBLE_EQ(PlaybackTrackGeometry::fraction(6000, 4000), 1);
    EXPECT_DOUBLE_EQ(PlaybackTrackGeometry::fraction(1000, 4000), 0.25);
    // Unlike the time above, a total of zero gives no progress at all here.
    EXPECT_DOUBLE_EQ(PlaybackTrackGeometry::fraction(1000, 0), 0);
    // The left edge lies 5 before the point itself: 300 * 0.5 - 5 = 145.
    EXPECT_DOUBLE_EQ(PlaybackTrackGeometry::playheadLeft(300, 0.5), 145);
}

TEST(PlaybackTrackGeometry, MarkerPositions) {
    namespace G = PlaybackTrackGeometry;
    const std::vector<std::int64_t> starts{0, 1000, 3000};
    EXPECT_DOUBLE_EQ(G::markerPosition(1, starts, 4000), 0.25);
    // A start past the total is held at the end of the track.
    EXPECT_DOUBLE_EQ(G::markerPosition(2, {0, 1000, 9000}, 4000), 1);
    // Frames without durations spread evenly; a single one sits in the middle.
    EXPECT_DOUBLE_EQ(G::markerPosition(1, starts, 0), 0.5);
    // The index over the count less one: 2 / 2 = 1. A single frame would divide by zero, hence its
    // fixed middle.
    EXPECT_DOUBLE_EQ(G::markerPosition(2, starts, 0), 1);
    EXPECT_DOUBLE_EQ(G::markerPosition(0, {0}, 0), 0.5);
    EXPECT_DOUBLE_EQ(G::markerPosition(0, {}, 4000), 0);

    // The first and last centres keep 18 from the ends: 18 and 300 - 18 = 282.
    EXPECT_DOUBLE_EQ(G::markerCentre(0, 2, 300), 18);
    EXPECT_DOUBLE_EQ(G::markerCentre(1, 2, 300), 282);
    EXPECT_DOUBLE_EQ(G::markerCentre(0, 1, 300), 150);
    // The left edge is the centre less 16, or less 14 with the flag set.
    EXPECT_DOUBLE_EQ(G::markerLeft(18, false), 2);
    EXPECT_DOUBLE_EQ(G::markerLeft(18, true), 4);
}

TEST(SeekGesture, TapSeeksAndDragScrubsThenSeeksOnce) {
    SeekGesture gesture;
    gesture.width = 300;
    gesture.totalMs = 4000;
    // Scrubs ('s') and seeks ('k') go into one list, so the test sees their order as well as their
    // values.
    std::vector<std::pair<char, std::int64_t>> events;
    gesture.onScrub = [&](std::int64_t ms) { events.emplace_back('s', ms); };
    gesture.onSeek = [&](std::int64_t ms) { events.emplace_back('k', ms); };

    gesture.pressed(300);
    gesture.dragStarted(150);
    gesture.dragMoved(-40);
    gesture.dragMoved(75);
    // The end of a drag carries no position, so the seek must use the last one moved to: 75 of 300
    // is 1000 of 4000 ms. The -40 before it was held at 0.
    gesture.dragEnded();
    const std::vector<std::pair<char, std::int64_t>> expected{{'k', 4000}, {'s', 2000}, {'s', 0}, {'s', 1000}, {'k', 1000}};
    EXPECT_EQ(events, expected);

    SeekGesture silent;  // missing actions are skipped
    silent.width = 100;
    silent.pressed(10);
    silent.dragMoved(20);
    silent.dragEnded();
    // The position is followed even when no callback is set.
    EXPECT_EQ(silent.lastX(), 20);
}

}  // namespace
}  // namespace corvane::widgets
