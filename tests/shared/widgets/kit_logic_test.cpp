#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shared/widgets/kit_metrics.h"
#include "shared/widgets/logo_color_mapper.h"
#include "shared/widgets/marquee.h"
#include "shared/widgets/playback_track.h"
#include "shared/widgets/test_id.h"

namespace corvane::widgets {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TestIdFromLabel, DerivesDashedLowerCaseIds) {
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
    EXPECT_EQ(mapper.substitute(0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(mapper.substitute(0xFF14B8A6), 0xFF14B8A6u);
    EXPECT_EQ(mapper, (LogoColorMapper{0xFF112233}));
    EXPECT_NE(mapper, (LogoColorMapper{0xFF112234}));
    EXPECT_EQ(qHash(mapper), qHash(LogoColorMapper{0xFF112233}));

    const QByteArray svg = R"(<path fill="#091524"/><rect stroke="#FEFEFE"/><x fill="#ffffff"/><y c="#0915241"/>)";
    EXPECT_EQ(mapper.apply(svg),
              QByteArray(R"(<path fill="#112233"/><rect stroke="#112233"/><x fill="#ffffff"/><y c="#0915241"/>)"));
}

TEST(KitMetrics, LogoBoxes) {
    EXPECT_DOUBLE_EQ(appLogoWidth(40, true), 122.72727272727273);
    EXPECT_DOUBLE_EQ(appLogoWidth(40, false), 40);
}

TEST(KitMetrics, FitScaleShrinksButNeverGrows) {
    EXPECT_DOUBLE_EQ(fitScale(200, 100), 0.5);
    EXPECT_DOUBLE_EQ(fitScale(50, 100), 1);
    EXPECT_DOUBLE_EQ(fitScale(200, kInf), 1);
    EXPECT_DOUBLE_EQ(fitScale(200, std::nan("")), 1);
    EXPECT_DOUBLE_EQ(fitScale(0, 100), 1);
}

TEST(KitMetrics, EmptyStateVariantByHeight) {
    EXPECT_EQ(emptyStateVariantFor(100), EmptyStateVariant::bar);
    EXPECT_EQ(emptyStateVariantFor(119.9), EmptyStateVariant::bar);
    EXPECT_EQ(emptyStateVariantFor(120), EmptyStateVariant::compactCard);
    EXPECT_EQ(emptyStateVariantFor(200), EmptyStateVariant::compactCard);
    EXPECT_EQ(emptyStateVariantFor(260), EmptyStateVariant::card);
    EXPECT_EQ(emptyStateVariantFor(kInf), EmptyStateVariant::card);
}

TEST(KitMetrics, SheetsAndBadges) {
    EXPECT_EQ(sheetScrollPadding(16), (Insets{24, 0, 40, 40}));
    EXPECT_EQ(sheetScrollPadding(), (Insets{24, 0, 40, 24}));
    EXPECT_DOUBLE_EQ(sheetMaxHeight(1000), 800);
    EXPECT_EQ(unreadBadgeLabel(7), "7");
    EXPECT_EQ(unreadBadgeLabel(99), "99");
    EXPECT_EQ(unreadBadgeLabel(100), "99+");
}

TEST(KitMetrics, ChromeActionSizes) {
    EXPECT_EQ(chromeActionBaseSize(true, true, false), 36);
    EXPECT_EQ(chromeActionBaseSize(false, true, false), 52);
    EXPECT_EQ(chromeActionBaseSize(false, true, true), 44);
    EXPECT_EQ(chromeActionBaseSize(false, false, false), 44);
}

TEST(KitMetrics, IdentityCardPartsByWidth) {
    using L = IdentityCardLook;
    EXPECT_EQ(identityCardParts(L::framed, false, 300, true), (IdentityCardParts{true, true, false}));
    EXPECT_EQ(identityCardParts(L::framed, false, 239, true), (IdentityCardParts{true, false, false}));
    EXPECT_EQ(identityCardParts(L::framed, false, 320, true), (IdentityCardParts{true, true, true}));
    EXPECT_EQ(identityCardParts(L::framed, false, 400, false), (IdentityCardParts{true, true, false}));
    EXPECT_EQ(identityCardParts(L::plain, true, 150, true), (IdentityCardParts{true, true, false}));
    EXPECT_EQ(identityCardParts(L::plain, true, 119, true), (IdentityCardParts{false, true, false}));
    EXPECT_EQ(identityCardParts(L::plain, true, 168, true), (IdentityCardParts{true, true, true}));
    EXPECT_EQ(identityCardParts(L::plain, false, 10, true), (IdentityCardParts{true, true, true}));
    EXPECT_EQ(identityCardParts(L::inlined, false, 219, true), (IdentityCardParts{false, false, true}));
}

TEST(SwipeToDeleteRules, DirectionsFollowTheActions) {
    EXPECT_EQ(swipeDirectionsFor(true, true), (SwipeDirections{true, true}));
    EXPECT_EQ(swipeDirectionsFor(true, false), (SwipeDirections{true, false}));
    EXPECT_EQ(swipeDirectionsFor(false, false), (SwipeDirections{true, false}));
    EXPECT_EQ(swipeDirectionsFor(false, true), (SwipeDirections{false, true}));
    EXPECT_EQ(swipeChildShape(1.5, true, 12), (RowShape{0, 0}));
    EXPECT_EQ(swipeChildShape(1.5, false, 12), (RowShape{12, 1.5}));
}

TEST(Dropdown, SelectionAndMenuWidth) {
    const std::vector<QVariant> values{QVariant("a"), QVariant("b"), QVariant("b")};
    EXPECT_EQ(dropdownSelectedIndex(values, QVariant("b")), 1);
    EXPECT_EQ(dropdownSelectedIndex(values, QVariant("z")), -1);
    EXPECT_EQ(dropdownSelectedIndex(values, QVariant()), -1);

    MenuWidthTracker tracker;
    EXPECT_FALSE(tracker.width());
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
    const Case cases[] = {{500, 14778, 15978}, {10, 1167, 2367}, {1048, 30000, 31200}, {5000, 30000, 31200},
                          {0, 889, 2089}};
    for (const Case& c : cases) {
        const MarqueeTiming timing = MarqueeTiming::forTextWidth(c.textWidth);
        EXPECT_EQ(timing.slideMs, c.slideMs) << c.textWidth;
        EXPECT_EQ(timing.cycleMs, c.cycleMs) << c.textWidth;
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
    EXPECT_NEAR(timing.offsetAt(h + (1 - h) / 2), 266, 1e-9);
    // At the end the second copy stands where the first began.
    EXPECT_DOUBLE_EQ(timing.offsetAt(1), 532);
}

TEST(MarqueeMode, ScrollsOnlyAnOverflowWithAnimationsOn) {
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
    EXPECT_DOUBLE_EQ(PlaybackTrackGeometry::fraction(1000, 0), 0);
    EXPECT_DOUBLE_EQ(PlaybackTrackGeometry::playheadLeft(300, 0.5), 145);
}

TEST(PlaybackTrackGeometry, MarkerPositions) {
    namespace G = PlaybackTrackGeometry;
    const std::vector<std::int64_t> starts{0, 1000, 3000};
    EXPECT_DOUBLE_EQ(G::markerPosition(1, starts, 4000), 0.25);
    EXPECT_DOUBLE_EQ(G::markerPosition(2, {0, 1000, 9000}, 4000), 1);
    // Frames without durations spread evenly; a single one sits in the middle.
    EXPECT_DOUBLE_EQ(G::markerPosition(1, starts, 0), 0.5);
    EXPECT_DOUBLE_EQ(G::markerPosition(2, starts, 0), 1);
    EXPECT_DOUBLE_EQ(G::markerPosition(0, {0}, 0), 0.5);
    EXPECT_DOUBLE_EQ(G::markerPosition(0, {}, 4000), 0);

    EXPECT_DOUBLE_EQ(G::markerCentre(0, 2, 300), 18);
    EXPECT_DOUBLE_EQ(G::markerCentre(1, 2, 300), 282);
    EXPECT_DOUBLE_EQ(G::markerCentre(0, 1, 300), 150);
    EXPECT_DOUBLE_EQ(G::markerLeft(18, false), 2);
    EXPECT_DOUBLE_EQ(G::markerLeft(18, true), 4);
}

TEST(SeekGesture, TapSeeksAndDragScrubsThenSeeksOnce) {
    SeekGesture gesture;
    gesture.width = 300;
    gesture.totalMs = 4000;
    std::vector<std::pair<char, std::int64_t>> events;
    gesture.onScrub = [&](std::int64_t ms) { events.emplace_back('s', ms); };
    gesture.onSeek = [&](std::int64_t ms) { events.emplace_back('k', ms); };

    gesture.pressed(300);
    gesture.dragStarted(150);
    gesture.dragMoved(-40);
    gesture.dragMoved(75);
    gesture.dragEnded();
    const std::vector<std::pair<char, std::int64_t>> expected{{'k', 4000}, {'s', 2000}, {'s', 0}, {'s', 1000}, {'k', 1000}};
    EXPECT_EQ(events, expected);

    SeekGesture silent;  // missing actions are skipped
    silent.width = 100;
    silent.pressed(10);
    silent.dragMoved(20);
    silent.dragEnded();
    EXPECT_EQ(silent.lastX(), 20);
}

}  // namespace
}  // namespace corvane::widgets
