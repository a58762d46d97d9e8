/*
 * Checks the football pitch drawings in metres: lines, arcs, goals and nets, along with the mesh
 * and box helpers. The pitch is 68 wide in x and 105 long in y with z upwards; end 0 lies at y = 0
 * and end 1 at y = 105. Curves are lists of samples whose order matters, because they are drawn as
 * one line. Goal bars are checked through their faces and nets through their strands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/mapping/football_pitch_paths.h"
#include "core/mapping/internal/contiguous_run.h"
#include "core/mapping/pitch_net_mesh.h"

namespace corvane::mapping {
namespace {

using geometry::PitchPoint;
using geometry::PitchSegment;

double distance(PitchPoint a, PitchPoint b) { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }

void expectNear(PitchPoint actual, PitchPoint expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << actual;
}

TEST(FootballPitchPaths, CirclesAndArcs) {
    const auto circle = FootballPitchPaths::centreCircle();
    // There are 64 steps round the circle plus a last point that repeats the first and closes the
    // outline. Sample 16 is therefore a quarter turn on, from (34 + 9.15, 52.5) to (34, 52.5 +
    // 9.15).
    ASSERT_EQ(circle.size(), 65u);
    expectNear(circle.front(), {43.15, 52.5, 0});
    expectNear(circle.back(), circle.front());
    expectNear(circle[16], {34, 61.65, 0});

    const auto corners = FootballPitchPaths::cornerArcs();
    ASSERT_EQ(corners.size(), 4u);
    // The corners follow each other round the pitch from (0, 0), and the arcs begin at 0, 90, 180
    // and 270 degrees about their own corner. That keeps each quarter circle inside the pitch.
    const PitchPoint starts[] = {{1, 0, 0}, {68, 1, 0}, {67, 105, 0}, {0, 104, 0}};
    const PitchPoint ends[] = {{0, 1, 0}, {67, 0, 0}, {68, 104, 0}, {1, 105, 0}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        ASSERT_EQ(corners[i].size(), 65u);
        expectNear(corners[i].front(), starts[i]);
        expectNear(corners[i].back(), ends[i]);
        for (const PitchPoint& p : corners[i]) {
            EXPECT_TRUE(p.x >= -1e-12 && p.x <= 68 + 1e-12 && p.y >= -1e-12 && p.y <= 105 + 1e-12) << p;
        }
    }
}

TEST(FootballPitchPaths, PenaltySpotsAndArcs) {
    EXPECT_EQ(FootballPitchPaths::penaltySpot(0), (PitchPoint{34, 11, 0}));
    EXPECT_EQ(FootballPitchPaths::penaltySpot(1), (PitchPoint{34, 94, 0}));
    // The out-of-range end 7 is answered like end 1 rather than refused.
    EXPECT_EQ(FootballPitchPaths::penaltySpot(7), (PitchPoint{34, 94, 0}));
    for (const int end : {0, 1}) {
        const auto arc = FootballPitchPaths::penaltyArc(end);
        ASSERT_GE(arc.size(), 10u);
        bool throughTop = false;
        for (std::size_t i = 0; i < arc.size(); ++i) {
            EXPECT_TRUE(end == 0 ? arc[i].y >= 16.5 : arc[i].y <= 88.5) << arc[i];
            // The outermost point of the arc lies 9.15 m from the spot: 11 + 9.15 = 20.15 at one
            // end and 94 - 9.15 = 84.85 at the other.
            throughTop = throughTop || distance(arc[i], {34, end == 0 ? 20.15 : 84.85, 0}) < 1e-9;
            // One contiguous run: every step is one sample of the circle.
            if (i > 0) {
                // With 64 steps, neighbouring samples are 2 × 9.15 × sin(pi / 64), about 0.90 m,
                // apart. Skipping one makes about 1.79 m, so a limit of 1 m exposes a jump.
                EXPECT_LT(distance(arc[i - 1], arc[i]), 1.0) << i;
            }
        }
        EXPECT_TRUE(throughTop) << end;
    }
    // At end B the arc crosses angle 0 of its circle, so the rotation matters there.
    const auto arcB = FootballPitchPaths::penaltyArc(1);
    EXPECT_LT(arcB.front().x, 34);
    EXPECT_GT(arcB.back().x, 34);
}

TEST(FootballPitchPaths, ContiguousRunRotation) {
    const auto sample = [](int i) {
        const double theta = i * 2 * std::numbers::pi / 64;
        return PitchPoint{std::cos(theta), std::sin(theta), 0};
    };
    const std::vector<PitchPoint> two = {sample(0), sample(40)};
    EXPECT_EQ(internal::rotateToContiguousRun(two), two);
    // The jump lies between samples 2 and 62, so the list must start at 62 and wrap round. Sample
    // 64 nearly coincides with sample 0, and both are kept.
    EXPECT_EQ(internal::rotateToContiguousRun({sample(0), sample(1), sample(2), sample(62), sample(63), sample(64)}),
              (std::vector<PitchPoint>{sample(62), sample(63), sample(64), sample(0), sample(1), sample(2)}));
    // With equal points no gap stands out, so the order must stay as given.
    const std::vector<PitchPoint> same(3, PitchPoint{1, 1, 0});
    EXPECT_EQ(internal::rotateToContiguousRun(same), same);
}

TEST(FootballPitchPaths, AreaOutlinesAndStripes) {
    // Four points make an open outline, with no segment along the goal line. Depth counts from the
    // goal line of the given end, so at end 1 it becomes 105 - 5.5 = 99.5.
    EXPECT_EQ(FootballPitchPaths::box(0, 16.5, 13.84, 54.16),
              (std::vector<PitchPoint>{{13.84, 0, 0}, {13.84, 16.5, 0}, {54.16, 16.5, 0}, {54.16, 0, 0}}));
    EXPECT_EQ(FootballPitchPaths::box(1, 5.5, 24.84, 43.16),
              (std::vector<PitchPoint>{{24.84, 105, 0}, {24.84, 99.5, 0}, {43.16, 99.5, 0}, {43.16, 105, 0}}));
    const auto stripes = FootballPitchPaths::grassStripes();
    ASSERT_EQ(stripes.size(), 20u);
    EXPECT_EQ(stripes[0], (std::vector<PitchPoint>{{0, 0, 0}, {68, 0, 0}, {68, 5.25, 0}, {0, 5.25, 0}}));
    EXPECT_EQ(stripes[19][2], (PitchPoint{68, 105, 0}));
    EXPECT_EQ(stripes[19][0].y, 99.75);
}

TEST(FootballPitchPaths, GoalsAndNets) {
    EXPECT_EQ(FootballPitchPaths::goalFrame(1),
              (std::vector<PitchSegment>{{{30.34, 105, 0}, {30.34, 105, 2.44}},
                                         {{37.66, 105, 0}, {37.66, 105, 2.44}},
                                         {{30.34, 105, 2.44}, {37.66, 105, 2.44}}}));
    const auto faces = FootballPitchPaths::goalFrameFaces(0);
    ASSERT_EQ(faces.size(), 18u);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, maxZ = -1e9;
    for (const auto& face : faces) {
        ASSERT_EQ(face.size(), 4u);
        for (const PitchPoint& p : face) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            maxZ = std::max(maxZ, p.z);
        }
    }
    // The 0.12 m bars lie outside the opening: 30.34 - 0.12 = 30.22, 37.66 + 0.12 = 37.78 and 2.44
    // + 0.12 = 2.56. In y they are centred on the goal line, hence half of 0.12 each way.
    EXPECT_NEAR(minX, 30.22, 1e-12);
    EXPECT_NEAR(maxX, 37.78, 1e-12);
    EXPECT_NEAR(minY, -0.06, 1e-12);
    EXPECT_NEAR(maxY, 0.06, 1e-12);
    EXPECT_NEAR(maxZ, 2.56, 1e-12);

    const auto net = FootballPitchPaths::goalNetFrame(0);
    ASSERT_EQ(net.size(), 8u);
    EXPECT_EQ(net[0], (PitchSegment{{30.34, -2, 0}, {30.34, -2, 2.44}}));
    EXPECT_EQ(net[7], (PitchSegment{{37.66, 0, 0}, {37.66, -2, 0}}));
    EXPECT_EQ(FootballPitchPaths::goalNetFrame(1)[4], (PitchSegment{{30.34, 105, 2.44}, {30.34, 107, 2.44}}));

    // 0.22 m cells: the back has 33 × 11 cells (43 strands each way), each side 9 × 11 (19 each way).
    const auto cage = FootballPitchPaths::goalNetCageMesh(0);
    EXPECT_EQ(cage.size(), 86u + 38u + 38u);
    // The strands of the back panel come first and those of the side at x = 37.66 last. The roof
    // is not part of the cage and has its own mesh.
    EXPECT_EQ(cage.front().front().y, -2.0);
    EXPECT_EQ(cage.back().front().x, 37.66);
    const auto roof = FootballPitchPaths::goalNetRoofMesh(1, 0.5);
    ASSERT_FALSE(roof.empty());
    for (const auto& strand : roof) {
        for (const PitchPoint& p : strand) {
            EXPECT_NEAR(p.z, 2.44, 1e-12);
            EXPECT_TRUE(p.y >= 105 - 1e-12 && p.y <= 107 + 1e-12) << p;
        }
    }
}

TEST(PitchNetMesh, DiamondStrandsWithCappedCounts) {
    // An edge shorter than a cell, in either direction, gives no strands at all.
    EXPECT_TRUE(PitchNetMesh::panel({0.1, 0, 0}, {0, 0, 0}, {0, 0, 2}, 0.22).empty());
    EXPECT_TRUE(PitchNetMesh::panel({2, 0, 0}, {0, 0, 0}, {0, 0, 0.1}, 0.22).empty());
    // 1 × 1 cell: one rising and one falling diagonal.
    EXPECT_EQ(PitchNetMesh::panel({1, 0, 0}, {5, 6, 0}, {0, 0, 1}, 1),
              (std::vector<std::vector<PitchPoint>>{{{5, 6, 0}, {6, 6, 1}}, {{6, 6, 0}, {5, 6, 1}}}));
    // A tiny cell is capped at 120 cells along each edge: 239 strands each way, the longest 121 points.
    const auto fine = PitchNetMesh::panel({7.32, 0, 0}, {0, 0, 0}, {0, 0, 2.44}, 0.001);
    ASSERT_EQ(fine.size(), 478u);
    std::size_t longest = 0;
    for (const auto& strand : fine) {
        longest = std::max(longest, strand.size());
    }
    EXPECT_EQ(longest, 121u);
    EXPECT_TRUE(PitchNetMesh::panel({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, std::nan("")).empty());
}

TEST(PitchBox, SixFacesInOrder) {
    const auto faces = PitchBox::faces({.x0 = 0, .x1 = 1, .y0 = 2, .y1 = 3, .z0 = 4, .z1 = 5});
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[0], (std::vector<PitchPoint>{{0, 2, 4}, {1, 2, 4}, {1, 3, 4}, {0, 3, 4}}));
    // The side faces walk round the base, bottom edge first: face 3 goes from y = 2 to 3 at x = 1,
    // and face 5 comes back from 3 to 2 at x = 0.
    EXPECT_EQ(faces[3], (std::vector<PitchPoint>{{1, 2, 4}, {1, 3, 4}, {1, 3, 5}, {1, 2, 5}}));
    EXPECT_EQ(faces[5], (std::vector<PitchPoint>{{0, 3, 4}, {0, 2, 4}, {0, 2, 5}, {0, 3, 5}}));
    // The crossbar of a futsal goal spans both posts.
    const auto futsal = GoalFrameVolume::squareSection(2, 8.5, 11.5, 0.08, 40);
    ASSERT_EQ(futsal.size(), 18u);
    // With six faces per box, index 12 is the first face of the third box, the crossbar. It covers
    // the 0.08 m thickness of both posts, from 8.42 to 11.58, and is centred on y = 40.
    EXPECT_EQ(futsal[12][0], (PitchPoint{8.5 - 0.08, 40 - 0.04, 2}));
    EXPECT_EQ(futsal[12][2], (PitchPoint{11.5 + 0.08, 40 + 0.04, 2}));
}

}  // namespace
}  // namespace corvane::mapping
