/*
 * Checks the steps that turn an arrow's points into something drawable. Points are smoothed into a
 * path, the path is dashed, dotted, waved or left solid according to its style, and a head is
 * computed from the same points. buildStroke bundles these results, and illustrationStrokeLayers
 * turns the bundle into an ordered list of layers from bottom to top. The last test covers the
 * stage before that, where a canonical path is projected to screen pixels, with or without height.
 * Later tests use the helpers checked earlier as their expected values, so a fault in smoothPath
 * or dashPath is best read from its own test first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "features/tactics/domain/painting/arrow_screen_points.h"
#include "features/tactics/domain/painting/illustration_stroke.h"
#include "features/tactics/domain/painting/stroke_render.h"
#include "tests/features/tactics/domain/painting/inset_projection.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using Points = std::vector<Point2>;

// Compares by coordinate with a tolerance, for values that went through division or trigonometry.
// Points that should be passed through untouched are compared with EXPECT_EQ instead.
void expectNear(Point2 actual, Point2 expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
}

VectorPath line(Point2 from, Point2 to) {
    VectorPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

// Each contour's start and end distance along the x axis, for dashes of a horizontal line.
std::vector<std::pair<double, double>> spansAlongX(const VectorPath& path) {
    std::vector<std::pair<double, double>> spans;
    for (const PathContour& contour : path.contours()) {
        spans.emplace_back(contour.start.x, contour.end().x);
    }
    return spans;
}

// The size check must come first because the loop indexes both vectors by the same i. A failed
// ASSERT leaves this helper only, so the calling test carries on with its next line.
void expectSpans(const VectorPath& path, const std::vector<std::pair<double, double>>& expected) {
    const auto spans = spansAlongX(path);
    ASSERT_EQ(spans.size(), expected.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_NEAR(spans[i].first, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(spans[i].second, expected[i].second, 1e-9) << i;
    }
}

TEST(StrokeSmoothPath, IsACatmullRomCurveThroughEveryPoint) {
    EXPECT_TRUE(smoothPath(Points{}).isEmpty());

    // A single point gives a contour with a start and no segments, which is different from the
    // empty path that no points give.
    const VectorPath lone = smoothPath(Points{{3, 4}});
    ASSERT_EQ(lone.contours().size(), 1u);
    EXPECT_EQ(lone.contours()[0].start, (Point2{3, 4}));
    EXPECT_TRUE(lone.contours()[0].segments.empty());

    const VectorPath straight = smoothPath(Points{{0, 0}, {10, 5}});
    ASSERT_EQ(straight.contours().size(), 1u);
    ASSERT_EQ(straight.contours()[0].segments.size(), 1u);
    EXPECT_EQ(straight.contours()[0].segments[0].kind, PathSegment::Kind::line);
    EXPECT_EQ(straight.contours()[0].segments[0].to, (Point2{10, 5}));

    const VectorPath bent = smoothPath(Points{{0, 0}, {60, 30}, {120, 0}});
    ASSERT_EQ(bent.contours().size(), 1u);
    const std::vector<PathSegment>& segments = bent.contours()[0].segments;
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].kind, PathSegment::Kind::cubic);
    EXPECT_EQ(segments[0].to, (Point2{60, 30}));
    // Inner tangents take a sixth of the span between the neighbours: (120, 0) / 6 = (20, 0), so
    // the handles at (60, 30) are (40, 30) and (80, 30). At the ends the missing neighbour is
    // replaced by the end point itself: (60, 30) / 6 = (10, 5).
    expectNear(segments[0].control1, {10, 5});
    expectNear(segments[0].control2, {40, 30});
    expectNear(segments[1].control1, {80, 30});
    expectNear(segments[1].control2, {110, 5});
    EXPECT_EQ(segments[1].to, (Point2{120, 0}));
}

TEST(StrokeDashPath, CutsEachContourIntoDashesFromItsStart) {
    // Dash 10 and gap 7 repeat every 17 px, so dashes start at 0 and 17, and the next start, 34,
    // is past the end. The 12 px line below ends inside the first gap and keeps one dash.
    expectSpans(dashPath(line({0, 0}, {30, 0}), 10, 7), {{0, 10}, {17, 27}});
    expectSpans(dashPath(line({0, 0}, {12, 0}), 10, 7), {{0, 10}});
    // Dots repeat every 7.5 px. A fifth one would start at 30, exactly the end of the line, and is
    // not emitted.
    expectSpans(dashPath(line({0, 0}, {30, 0}), kDotLengthPx, kDotGapPx), {{0, 2.5}, {7.5, 10}, {15, 17.5}, {22.5, 25}});

    // The pattern starts afresh on every contour.
    VectorPath two = line({0, 0}, {12, 0});
    two.addPath(line({100, 0}, {130, 0}));
    expectSpans(dashPath(two, 10, 7), {{0, 10}, {100, 110}, {117, 127}});

    // Dashes of a curve keep their length along it.
    const VectorPath curve = smoothPath(Points{{0, 0}, {80, 60}, {200, 0}, {260, 90}});
    const VectorPath dashed = dashPath(curve, 10, 7);
    const double total = ContourMeasure(curve.contours()[0]).length();
    // One dash starts at each multiple of 17 below the total length, hence the rounding up. The
    // last dash may be cut short by the end of the curve, so the loop below leaves it out.
    EXPECT_EQ(dashed.contours().size(), static_cast<std::size_t>(std::ceil(total / 17)));
    for (std::size_t i = 0; i + 1 < dashed.contours().size(); ++i) {
        EXPECT_NEAR(ContourMeasure(dashed.contours()[i]).length(), 10, 0.05) << i;
    }

    EXPECT_TRUE(dashPath(VectorPath{}, 10, 7).isEmpty());
    // A dash that cannot advance leaves the path whole instead of looping for ever.
    EXPECT_EQ(dashPath(line({0, 0}, {30, 0}), 0, 0), line({0, 0}, {30, 0}));
    // A negative gap counts as zero: the dashes touch and advance by 10. Used as it stands, -4
    // would advance by 6 and make them overlap.
    expectSpans(dashPath(line({0, 0}, {30, 0}), 10, -4), {{0, 10}, {10, 20}, {20, 30}});
}

TEST(StrokeWavyPath, LaysWavesOfAboutThirtyFourPixelsThatGrowAndDieOut) {
    // One pixel short of a full 34 px wave, the line comes back unchanged.
    EXPECT_EQ(wavyPath(line({0, 0}, {33, 0})), line({0, 0}, {33, 0}));
    EXPECT_TRUE(wavyPath(VectorPath{}).isEmpty());

    // 68 px: two waves, sampled every 68 / 16 = 4.25 px.
    const VectorPath wave = wavyPath(line({0, 0}, {68, 0}));
    ASSERT_EQ(wave.contours().size(), 1u);
    const PathContour& contour = wave.contours()[0];
    EXPECT_EQ(contour.start, (Point2{0, 0}));
    expectNear(contour.end(), {68, 0});
    // Guards the indexing below. It asks for at least 16 segments, so an extra closing segment
    // would also pass.
    ASSERT_GE(contour.segments.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_NEAR(contour.segments[k].to.x, 4.25 * static_cast<double>(k + 1), 1e-9) << k;
    }
    // A quarter period in, the envelope is still rising (0.125 / 0.18); at three quarters it is full.
    EXPECT_NEAR(contour.segments[1].to.y, 5.0 * 0.125 / 0.18, 1e-9);
    // Segment k ends at sample k + 1. Segment 1 ends at 8.5 px, a quarter wave, where the sine is
    // 1 and the height is 5 × 0.694 = 3.47. Segment 5 ends at 25.5 px, three quarters of a wave
    // and 0.375 of the length, so the full -5 is reached. Segment 7 ends at 34 px, where the first
    // wave closes at 0.
    EXPECT_NEAR(contour.segments[5].to.y, -5.0, 1e-9);
    EXPECT_NEAR(contour.segments[7].to.y, 0.0, 1e-9);
    for (const PathSegment& segment : contour.segments) {
        EXPECT_LE(std::abs(segment.to.y), 5.0 + 1e-9);
    }
}

TEST(StrokeArrowHead, PointsAlongTheTravelWithItsTipOnTheLastPoint) {
    // Both wings are 17 px long and open 0.45 rad from the shaft, which puts their ends about 15.3
    // px behind the tip and 7.4 px to either side. The result is ordered tip, wing, wing, and for
    // travel to the right the first wing has the larger y.
    const double wingBack = 17 * std::cos(0.45);
    const double wingSide = 17 * std::sin(0.45);
    const std::vector<Point2> level = arrowHead(Points{{0, 0}, {20, 0}}, std::nullopt, 17);
    ASSERT_EQ(level.size(), 3u);
    EXPECT_EQ(level[0], (Point2{20, 0}));
    expectNear(level[1], {20 - wingBack, wingSide});
    expectNear(level[2], {20 - wingBack, -wingSide});

    // A lofted flight landing with a 10 px drop straight down still points along its level run.
    const std::vector<Point2> landing = arrowHead(Points{{0, 100}, {50, 100}, {100, 100}, {100, 110}}, std::nullopt, 17);
    ASSERT_EQ(landing.size(), 3u);
    EXPECT_EQ(landing[0], (Point2{100, 110}));
    expectNear(landing[1], {100 - wingBack, 110 + wingSide});
    expectNear(landing[2], {100 - wingBack, 110 - wingSide});

    // Given the ground track, that drop takes its direction from the track (here diagonal).
    const Points track{{0, 0}, {60, 60}, {100, 100}};
    const std::vector<Point2> tracked = arrowHead(Points{{0, 100}, {50, 100}, {100, 100}, {100, 110}}, track, 17);
    ASSERT_EQ(tracked.size(), 3u);
    EXPECT_EQ(tracked[0], (Point2{100, 110}));
    // The track ends along (40, 40), an angle of π/4, and the first wing lies 0.45 rad less than
    // that, measured back from the tip.
    expectNear(tracked[1], Point2{100, 110} - Point2{std::cos(std::numbers::pi / 4 - 0.45), std::sin(std::numbers::pi / 4 - 0.45)} * 17);
    // Without a landing hop the track is not used.
    expectNear(arrowHead(Points{{0, 0}, {20, 0}}, track, 17)[1], {20 - wingBack, wingSide});

    // The shaft reaches back at least 0.7 H, past a short kink at the end.
    const std::vector<Point2> kinked = arrowHead(Points{{0, 0}, {100, 0}, {103, 3}}, std::nullopt, 17);
    const double angle = std::atan2(3.0, 103.0);
    expectNear(kinked[1], Point2{103, 3} - Point2{std::cos(angle - 0.45), std::sin(angle - 0.45)} * 17);

    // Without a direction there is no head, and the result is empty rather than a head with an
    // arbitrary angle.
    EXPECT_TRUE(arrowHead(Points{{5, 5}}, std::nullopt, 17).empty());
    EXPECT_TRUE(arrowHead(Points{{5, 5}, {5, 5}}, std::nullopt, 17).empty());
}

TEST(StrokeArrowHead, TellsLandingHopsBySizeSteepnessAndTurn) {
    // One row of the table: a screen polyline, the head length and the expected answer. The size
    // limit grows with the head length, which is why the first two rows share their points but
    // differ in result.
    struct Case {
        Points points;
        double headLength;
        bool hop;
    };
    const std::vector<Case> cases{
        {{{0, 0}, {50, 0}, {50, 30}}, 10, false},   // 30 px is over the 18 px limit
        {{{0, 0}, {50, 0}, {50, 30}}, 20, true},    // under 35 px and turned by π/2
        {{{0, -60}, {0, 0}, {0, 30}}, 20, false},   // continues straight down: no turn
        {{{0, 0}, {50, 0}, {60, 12}}, 20, false},   // not steep: |dx| ≥ 0.55 |dy|
        {{{0, 0}, {0, 10}}, 17, true},              // two points: size and steepness suffice
        {{{0, 0}, {0, 0}, {0, 10}}, 17, true},      // a segment without length before it does not count
        {{{0, 0}, {50, 0}, {50, 0}}, 17, false},    // a drop without length is no drop
        {{{0, 0}}, 17, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(endsWithLandingHop(cases[i].points, cases[i].headLength), cases[i].hop) << i;
    }
}

TEST(StrokeRender, StylesThePathByItsStroke) {
    const Points points{{0, 0}, {100, 0}, {200, 40}};
    const LineStyle run = LineStyle::base();
    // The base style is dashed with 10 on and 7 off, and its width at scale 1 gives a head of 17.2
    // px, as the comparisons below show.
    const StrokeRender dashed = buildStroke(points, std::nullopt, run, boardArrowHeadLength(run.width, 1));
    EXPECT_EQ(dashed.path, smoothPath(points));
    EXPECT_EQ(dashed.styledPath, dashPath(dashed.path, 10, 7));
    EXPECT_EQ(dashed.head, arrowHead(points, std::nullopt, 17.2));
    EXPECT_EQ(dashed.origin, (Point2{0, 0}));

    const StrokeRender solid = buildStroke(points, std::nullopt, run.asKind(LineKind::pass), 17);
    // A solid stroke has nothing to cut, so the styled path equals the smooth one.
    EXPECT_EQ(solid.styledPath, solid.path);
    const StrokeRender wavy = buildStroke(points, std::nullopt, run.asKind(LineKind::dribble), 17);
    EXPECT_EQ(wavy.styledPath, wavyPath(wavy.path));
    const StrokeRender dotted =
        buildStroke(points, std::nullopt, run.copyWith({.stroke = LineStroke::dotted}), 17);
    EXPECT_EQ(dotted.styledPath, dashPath(dotted.path, 2.5, 5));

    const StrokeRender empty = buildStroke(Points{}, std::nullopt, run, 17);
    EXPECT_TRUE(empty.path.isEmpty());
    EXPECT_TRUE(empty.styledPath.isEmpty());
    EXPECT_TRUE(empty.head.empty());
    // An empty stroke falls back to (0, 0), which is also a valid start. Test the path for
    // emptiness, not the origin, to tell them apart.
    EXPECT_EQ(empty.origin, (Point2{0, 0}));
    EXPECT_EQ(boardArrowHeadLength(5, 2), 44);
}

TEST(IllustrationStroke, LayersShadowGlowOutlineLineDotAndHead) {
    using Shape = IllustrationLayer::Shape;
    const StrokeRender render = buildStroke(Points{{0, 0}, {80, 0}}, std::nullopt, LineStyle::base(), 17);
    const IllustrationStroke plain{.lineColor = 0xFFF5F8FC, .scale = 2, .strokeWidth = 3};
    const std::vector<IllustrationLayer> layers = illustrationStrokeLayers(plain, render);
    // The order is the paint order: outline, line, origin dot, head. The outline must come first
    // because it is wider than the line and would cover it.
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].shape, Shape::styledPath);
    EXPECT_EQ(layers[0].strokeColor, 0xFF626365u);  // 0x99000000 over the line colour
    // The line is 3 × 2 = 6 px wide, and the extra 2.8 px leaves an outline of 1.4 px on either
    // side.
    EXPECT_NEAR(layers[0].strokeWidth, 2.8 + 6, 1e-12);
    EXPECT_EQ(layers[1].shape, Shape::styledPath);
    EXPECT_EQ(layers[1].strokeColor, 0xFFF5F8FCu);
    EXPECT_EQ(layers[1].strokeWidth, 6);
    EXPECT_EQ(layers[2].shape, Shape::originDot);
    EXPECT_TRUE(layers[2].filled);
    EXPECT_EQ(layers[2].fillColor, 0xFFF5F8FCu);
    // 1.15 × 6 = 6.9 against 3.2 × 2 = 6.4, and the larger radius is taken.
    EXPECT_NEAR(layers[2].radius, 6.9, 1e-12);  // 1.15 w beats 3.2 s
    EXPECT_NEAR(layers[2].strokeWidth, 2.8, 1e-12);
    EXPECT_EQ(layers[3].shape, Shape::head);

    IllustrationStroke selected = plain;
    selected.selected = true;
    selected.hasShadow = true;
    selected.highlightColor = 0xFF4ADE80;
    const std::vector<IllustrationLayer> all = illustrationStrokeLayers(selected, render);
    // Shadow and glow are added beneath the four plain layers. The glow uses the unstyled path, so
    // it runs on through the gaps of a dashed line, and it is wider than the outline so that it
    // shows around it.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].shape, Shape::shadowPath);
    EXPECT_EQ(all[0].strokeColor, 0x59000000u);
    EXPECT_EQ(all[0].blurSigma, 2.2);
    EXPECT_EQ(all[0].cap, StrokeCap::round);
    EXPECT_EQ(all[1].shape, Shape::path);
    EXPECT_EQ(all[1].strokeColor, 0x614ADE80u);  // 38 % of 0xFF
    EXPECT_GT(all[1].strokeWidth, all[2].strokeWidth);

    IllustrationStroke shadowOnly = selected;
    shadowOnly.paintLine = false;
    // With paintLine off the shadow alone remains. The glow goes too, although the stroke is still
    // selected.
    ASSERT_EQ(illustrationStrokeLayers(shadowOnly, render).size(), 1u);

    IllustrationStroke bare = plain;
    bare.showHead = false;
    bare.showOrigin = false;
    EXPECT_EQ(illustrationStrokeLayers(bare, render).size(), 2u);
    EXPECT_EQ(illustrationStrokeLayers(plain, buildStroke(Points{{1, 1}}, std::nullopt, LineStyle::base(), 17)).size(),
              3u);  // no head to draw
}

TEST(ArrowScreenPoints, RaisesLoftedSamplesAndKeepsTheirGroundTrack) {
    const InsetProjection projection;
    const StrokePath path{{0.2, 0.5}, {0.8, 0.5}};
    const ArrowScreenPoints flat = projectArrowStroke(path, {}, projection, 680, 1050);
    ASSERT_EQ(flat.points.size(), 2u);
    // Canonical x 0.2 maps to 0.1 + 0.8 × 0.2 = 0.26 of the view, or 176.8 px of 680.
    expectNear(flat.points[0], {(0.1 + 0.16) * 680, 0.5 * 1050});
    expectNear(flat.points[1], {(0.1 + 0.64) * 680, 0.5 * 1050});
    // Without lift the points already lie on the ground, so no separate track is stored.
    EXPECT_TRUE(flat.groundTrack.empty());

    const ArrowLift lift{0, 3, 0};
    const ArrowScreenPoints lofted = projectArrowStroke(path, lift, projection, 680, 1050);
    const std::vector<ElevatedPoint> samples = sampleElevated(path, lift);
    ASSERT_EQ(lofted.points.size(), samples.size());
    ASSERT_EQ(lofted.groundTrack.size(), samples.size());
    const std::size_t middle = samples.size() / 2;
    // Height moves a point up the screen, towards smaller y, by 10.5 px per metre here (0.01 ×
    // 1050). The height is read from the sampler, so the check does not depend on how many samples
    // it takes.
    expectNear(lofted.points[middle], lofted.groundTrack[middle] - Point2{0, 0.01 * samples[middle].heightM * 1050});
    expectNear(lofted.groundTrack[middle], {(0.1 + 0.8 * samples[middle].point.x) * 680, 0.5 * 1050});
    // The flight starts at height 0, so its first point and its ground point coincide exactly.
    EXPECT_EQ(lofted.points.front(), lofted.groundTrack.front());

    // Samples the view cannot map are left out.
    const InsetProjection leftHalf([](Point2 c) { return c.x > 0.5; });
    const ArrowScreenPoints cut = projectArrowStroke(path, lift, leftHalf, 680, 1050);
    EXPECT_LT(cut.points.size(), samples.size());
    // A refused sample drops out of both lists, so equal indices still belong together. The
    // rightmost mappable x is 0.5, which lands at 0.5 × 680 = 340 px.
    EXPECT_EQ(cut.points.size(), cut.groundTrack.size());
    for (Point2 p : cut.points) {
        EXPECT_LE(p.x, (0.1 + 0.4) * 680 + 1e-9);
    }
}

}  // namespace
}  // namespace corvane::tactics
