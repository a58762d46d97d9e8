/*
 * Pins the polylines, segments and mesh strands that FutsalPitchPaths and HandballPitchPaths
 * return for a court with x from 0 to 20 across, goal lines at y 0 and 40, and z upwards.
 * Positions inside a result are addressed by index, so both the point counts and the order of the
 * parts are under test. Coordinates expected bit for bit use exact equality; where rounding may
 * enter, NearPoint with kTight allows 1e-9 per axis. The two sports are tied together by comparing
 * handball's frame faces and net mesh with the futsal results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "core/surfaces/futsal_pitch_paths.h"
#include "core/surfaces/handball_pitch_paths.h"
#include "tests/core/surfaces/point_matchers.h"

namespace corvane::surfaces {
namespace {

using testing::kTight;
using testing::NearPoint;

// Adds up the straight distances between neighbouring points, heights included. A line of one
// point, or of none, has length 0.
double lengthOf(const PitchPolyline& line) {
    double length = 0;
    // The bound is written i + 1 < size() because size() is unsigned: size() - 1 on an empty line
    // would wrap round and read out of range.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        length += std::hypot(line[i + 1].x - line[i].x, line[i + 1].y - line[i].y, line[i + 1].z - line[i].z);
    }
    return length;
}

TEST(FutsalCourt, PenaltyAreaRoundsBothPosts) {
    struct Case {
        int end;
        double g;
        double front;
    };
    for (const Case c : {Case{0, 0, 6}, Case{1, 40, 34}}) {
        const PitchPolyline area = FutsalPitchPaths::penaltyArea(c.end);
        // Two quarter arcs of 49 points each. Index 48 ends the first and 49 starts the second,
        // and the straight front edge is simply the step between them. The check has to abort,
        // since the indices below depend on it.
        ASSERT_EQ(area.size(), 98u);
        EXPECT_THAT(area.front(), NearPoint(2.42, c.g, 0, kTight)) << c.end;
        EXPECT_THAT(area[48], NearPoint(8.42, c.front, 0, kTight)) << c.end;
        EXPECT_THAT(area[49], NearPoint(11.58, c.front, 0, kTight)) << c.end;
        EXPECT_THAT(area.back(), NearPoint(17.58, c.g, 0, kTight)) << c.end;
    }
}

TEST(FutsalCourt, ArcsCirclesAndSlab) {
    // acos(0.0) is a quarter turn. The centre is given a height of 5 to show that arc puts its
    // points on the ground whatever the centre's z.
    const PitchPolyline quarter = FutsalPitchPaths::detail::arc({0, 40, 5}, 0.25, 0, std::acos(0.0));
    ASSERT_EQ(quarter.size(), 49u);
    EXPECT_EQ(quarter.front(), (PitchPoint{0.25, 40, 0}));
    EXPECT_THAT(quarter.back(), NearPoint(0, 40.25, 0, kTight));

    const PitchPolyline circle = FutsalPitchPaths::centreCircle();
    ASSERT_EQ(circle.size(), 49u);
    // At angle 0 the cosine is exactly 1, so the first point can be compared exactly. The last one
    // comes from a full turn and only returns to the start within rounding, hence NearPoint below.
    EXPECT_EQ(circle.front(), (PitchPoint{13, 20, 0}));
    // 49 points make 48 steps, so index 12 is a quarter turn: from (13, 20) round the centre (10,
    // 20) to (10, 23).
    EXPECT_THAT(circle[12], NearPoint(10, 23, 0, kTight));
    EXPECT_THAT(circle.back(), NearPoint(13, 20, 0, kTight));
    EXPECT_EQ(HandballPitchPaths::throwOffCircle().front(), (PitchPoint{12, 20, 0}));

    const std::vector<PitchPolyline> slab = FutsalPitchPaths::slabSides();
    ASSERT_EQ(slab.size(), 4u);
    // The side at x 21, one metre outside the court: lower edge first at z -0.35, then back along
    // the upper edge at z 0.
    EXPECT_EQ(slab[1], (PitchPolyline{{21, -1, -0.35}, {21, 41, -0.35}, {21, 41, 0}, {21, -1, 0}}));
}

TEST(FutsalGoal, FrameAndNetBox) {
    // The frame is one continuous stroke: up the left post, along the crossbar, down the right
    // post. Each segment starts where the one before it ended.
    EXPECT_EQ(FutsalPitchPaths::goalFrame(1), (std::vector<PitchSegment>{{{8.5, 40, 0}, {8.5, 40, 2}},
                                                                         {{8.5, 40, 2}, {11.5, 40, 2}},
                                                                         {{11.5, 40, 2}, {11.5, 40, 0}}}));
    // The net box reaches one metre behind the goal line, away from the court, so end 0 goes to y
    // -1 and end 1 to y 41.
    const std::vector<PitchSegment> near = FutsalPitchPaths::goalNetFrame(0);
    ASSERT_EQ(near.size(), 9u);
    EXPECT_EQ(near[0], (PitchSegment{{8.5, -1, 0}, {8.5, -1, 2}}));
    EXPECT_EQ(near[3], (PitchSegment{{8.5, -1, 0}, {11.5, -1, 0}}));
    EXPECT_EQ(near[4], (PitchSegment{{8.5, 0, 2}, {8.5, -1, 2}}));
    EXPECT_EQ(near[8], (PitchSegment{{8.5, 0, 0}, {11.5, 0, 0}}));
    EXPECT_EQ(FutsalPitchPaths::goalNetFrame(1)[7], (PitchSegment{{11.5, 40, 0}, {11.5, 41, 0}}));
}

TEST(FutsalGoal, FrameFacesStandOutsideTheOpening) {
    const std::vector<PitchPolyline> faces = FutsalPitchPaths::goalFrameFaces(1);
    // Three boxes of six faces in the order left post, right post, crossbar. Face 0 of a box is
    // its bottom and face 1 its top, so 7 = 6 + 1 is the top of the right post and 13 = 12 + 1 the
    // top of the crossbar.
    ASSERT_EQ(faces.size(), 18u);
    // Bottom of the left post, top of the right post, top of the crossbar.
    EXPECT_THAT(faces[0][0], NearPoint(8.42, 39.96, 0, kTight));
    EXPECT_THAT(faces[0][2], NearPoint(8.5, 40.04, 0, kTight));
    EXPECT_THAT(faces[7][0], NearPoint(11.5, 39.96, 2.08, kTight));
    EXPECT_THAT(faces[7][2], NearPoint(11.58, 40.04, 2.08, kTight));
    EXPECT_THAT(faces[13][0], NearPoint(8.42, 39.96, 2.08, kTight));
    EXPECT_THAT(faces[12][2], NearPoint(11.58, 40.04, 2, kTight));
    EXPECT_EQ(HandballPitchPaths::goalFrameFaces(1), faces);
}

TEST(FutsalGoal, NetPanelsDropWhenTheCellOutgrowsThem) {
    struct Case {
        double cell;
        std::size_t strands;
    };
    // A panel of nu × nv cells has nu + nv - 1 strands of at least two points in each family. Back
    // 3 × 2 m, roof 3 × 1 m, sides 1 × 2 m: 0.5 m cells give 9·2, 7·2 and 5·2 strands; above 1 m
    // only the back is left (2 × 1 cells at 1.5 m), above 2 m nothing.
    for (const Case c : {Case{0.5, 18 + 14 + 10 + 10}, Case{1.5, 2 * 2}, Case{2.5, 0}}) {
        // A panel side shorter than the cell yields zero cells and drops the whole panel: at 1.5 m
        // the 1 m deep roof and sides go, at 2.5 m the 2 m high back goes too.
        EXPECT_EQ(FutsalPitchPaths::goalNetMesh(0, c.cell).size(), c.strands) << c.cell;
    }
    // With 1.5 m cells the back is the only panel left, so every point can be required to lie in
    // its plane.
    const std::vector<PitchPolyline> back = FutsalPitchPaths::goalNetMesh(1, 1.5);
    for (const PitchPolyline& strand : back) {
        for (const PitchPoint& p : strand) {
            EXPECT_EQ(p.y, 41.0);
        }
    }
    EXPECT_EQ(HandballPitchPaths::goalNetMesh(1, 0.5), FutsalPitchPaths::goalNetMesh(1, 0.5));
    // The roof follows the back: its strands run from the crossbar to y 41 at 2 m.
    const std::vector<PitchPolyline> all = FutsalPitchPaths::goalNetMesh(1, 0.5);
    // The back takes indices 0 to 17, 9 strands in each of 2 families, which makes 18 the first
    // strand of the roof and 17 the last of the back.
    EXPECT_EQ(all[18].front().z, 2.0);
    EXPECT_EQ(all[17].front().y, 41.0);
}

// Unlike the futsal penalty area, these curves turn about the opening's edges at x 8.5 and 11.5,
// so radius 6 gives 8.5 - 6 = 2.5 and 11.5 + 6 = 17.5.
TEST(HandballCourt, GoalCurvesAtSixAndNineMetres) {
    // Both tuples must deduce to the same type for the braced list to compile, so the goal line is
    // written 0.0 and not 0.
    for (const auto& [end, g, front] : {std::tuple{0, 0.0, 6.0}, std::tuple{1, 40.0, 34.0}}) {
        const PitchPolyline goalArea = HandballPitchPaths::detail::goalCurve(end, 6);
        ASSERT_EQ(goalArea.size(), 98u);
        EXPECT_THAT(goalArea.front(), NearPoint(2.5, g, 0, kTight)) << end;
        EXPECT_THAT(goalArea[48], NearPoint(8.5, front, 0, kTight)) << end;
        EXPECT_THAT(goalArea[49], NearPoint(11.5, front, 0, kTight)) << end;
        EXPECT_THAT(goalArea.back(), NearPoint(17.5, g, 0, kTight)) << end;
    }

    // The 9 m circles around the posts reach the side lines first.
    const double c = std::sqrt(8.75);
    // The circle about (8.5, 0) meets x 0 where y² = 9² - 8.5² = 8.75, so y is about 2.958. The
    // clipped arc still has 49 points, which keeps 48 and 49 as the ends of the straight part.
    const PitchPolyline freeThrow = HandballPitchPaths::detail::goalCurve(0, 9);
    ASSERT_EQ(freeThrow.size(), 98u);
    EXPECT_THAT(freeThrow.front(), NearPoint(0, c, 0, kTight));
    EXPECT_NEAR(freeThrow.front().y, 2.958, 1e-3);
    EXPECT_THAT(freeThrow[48], NearPoint(8.5, 9, 0, kTight));
    EXPECT_THAT(freeThrow.back(), NearPoint(20, c, 0, kTight));
    const PitchPolyline farFreeThrow = HandballPitchPaths::detail::goalCurve(1, 9);
    EXPECT_THAT(farFreeThrow.front(), NearPoint(0, 40 - c, 0, kTight));
    EXPECT_THAT(farFreeThrow[49], NearPoint(11.5, 31, 0, kTight));
    EXPECT_THAT(farFreeThrow.back(), NearPoint(20, 40 - c, 0, kTight));
}

TEST(HandballCourt, FreeThrowLineCutsIntoEightyFiveDashes) {
    const PitchPolyline freeThrow = HandballPitchPaths::detail::goalCurve(0, 9);
    const std::vector<PitchPolyline> dashes = HandballPitchPaths::detail::dashed(freeThrow);
    // The curve is about 25.25 m long: two arcs of some 11.12 m and 3 m between the posts. 84
    // dash-and-gap pairs of 0.3 m use 25.2 m, and the rest becomes a short 85th dash.
    ASSERT_EQ(dashes.size(), 85u);
    EXPECT_EQ(dashes.front().front(), freeThrow.front());
    // The last dash is left out because the end of the line may cut it short; it has its own upper
    // bound after the loop.
    for (std::size_t i = 0; i + 1 < dashes.size(); ++i) {
        EXPECT_NEAR(lengthOf(dashes[i]), 0.15, 1e-9) << i;
        const PitchPoint end = dashes[i].back();
        const PitchPoint next = dashes[i + 1].front();
        // Gaps are 0.15 m along the curve; across a bend the chord is barely shorter.
        EXPECT_NEAR(std::hypot(next.x - end.x, next.y - end.y), 0.15, 1e-3) << i;
    }
    EXPECT_LE(lengthOf(dashes.back()), 0.15 + 1e-9);
}

// The pattern starts with the pen down and alternates 0.15 m strokes and gaps along the line. On a
// line of 0.3 m the first stroke and gap use up the whole length, so the second stroke would be a
// single point and is discarded.
TEST(HandballCourt, DashesFollowCornersAndDropEmptyStrokes) {
    // Straight metre: three whole dashes and a last one of 0.1 m.
    const std::vector<PitchPolyline> straight = HandballPitchPaths::detail::dashed({{0, 0, 0}, {1, 0, 0}});
    ASSERT_EQ(straight.size(), 4u);
    EXPECT_THAT(straight[1][0], NearPoint(0.3, 0, 0, kTight));
    EXPECT_THAT(straight[1][1], NearPoint(0.45, 0, 0, kTight));
    EXPECT_THAT(straight[3][1], NearPoint(1, 0, 0, kTight));
    EXPECT_NEAR(lengthOf(straight[3]), 0.1, 1e-12);

    // A corner passed with the pen down is a point of the dash; heights are flattened.
    const std::vector<PitchPolyline> corner =
        HandballPitchPaths::detail::dashed({{0, 0, 1}, {0.1, 0, 1}, {0.1, 1, 1}});
    ASSERT_FALSE(corner.empty());
    ASSERT_EQ(corner[0].size(), 3u);
    EXPECT_EQ(corner[0][0], (PitchPoint{0, 0, 0}));
    EXPECT_EQ(corner[0][1], (PitchPoint{0.1, 0, 0}));
    // The first 0.1 m of the stroke is spent before the corner, leaving 0.05 m to go up the second
    // leg.
    EXPECT_THAT(corner[0][2], NearPoint(0.1, 0.05, 0, kTight));

    // A line that ends exactly where a gap begins leaves no one-point dash behind.
    EXPECT_EQ(HandballPitchPaths::detail::dashed({{0, 0, 0}, {0.3, 0, 0}}).size(), 1u);
    EXPECT_TRUE(HandballPitchPaths::detail::dashed({}).empty());
    EXPECT_TRUE(HandballPitchPaths::detail::dashed({{1, 1, 0}}).empty());
    // Two equal points span no distance, so this counts as an empty line although it has two
    // entries.
    EXPECT_TRUE(HandballPitchPaths::detail::dashed({{1, 1, 0}, {1, 1, 0}}).empty());
}

// The marks lie 4.5 m either side of the halfway line at y 20 and reach 0.15 m to each side of the
// side line. Both marks at the lower y come before those at the upper.
TEST(HandballCourt, SubstitutionMarksCrossTheSideLines) {
    EXPECT_EQ(HandballPitchPaths::substitutionMarks(),
              (std::vector<PitchPolyline>{{{-0.15, 15.5, 0}, {0.15, 15.5, 0}},
                                          {{19.85, 15.5, 0}, {20.15, 15.5, 0}},
                                          {{-0.15, 24.5, 0}, {0.15, 24.5, 0}},
                                          {{19.85, 24.5, 0}, {20.15, 24.5, 0}}}));
}

}  // namespace
}  // namespace corvane::surfaces
