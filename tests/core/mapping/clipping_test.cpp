#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry/pitch_camera.h"
#include "core/mapping/football_pitch_paths.h"
#include "core/mapping/goal_net_cage.h"
#include "core/mapping/pitch_frustum_clip.h"

namespace corvane::mapping {
namespace {

using geometry::PitchCamera;
using geometry::PitchPoint;
using geometry::Vec3;

// The broadcast camera: the eye stands beyond end A near y = −22.5, 40 m up, looking towards end B.
const PitchCamera kBroadcast({270, 28, 85, 34, 52.5}, 16.0 / 9, 68, 105);

TEST(FrustumClip, SegmentsBehindTheEyeAreCutAtTheNearPlane) {
    const PitchFrustumClip clip(kBroadcast, 4);
    EXPECT_FALSE(clip.clipSegment({10, -100, 0}, {60, -90, 0}));
    // A huge guard band leaves only the near plane: the behind end moves just in front of it.
    const PitchFrustumClip nearOnly(kBroadcast, 1e6);
    const auto cut = nearOnly.clipSegment({34, -100, 0}, {34, 52.5, 0});
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->second, (PitchPoint{34, 52.5, 0}));
    const double w = kBroadcast.clipOf(cut->first.x, cut->first.y, cut->first.z).w;
    EXPECT_GT(w, 0.1);
    EXPECT_NEAR(w, 0.1, 1e-5);
    EXPECT_EQ(cut->first.x, 34);
    EXPECT_GT(cut->first.y, -100);
    // A segment wholly in view is returned as it is, in either direction.
    const auto inside = clip.clipSegment({20, 40, 0}, {50, 70, 0});
    EXPECT_EQ(inside->first, (PitchPoint{20, 40, 0}));
    EXPECT_EQ(inside->second, (PitchPoint{50, 70, 0}));
}

TEST(FrustumClip, VisibleRunsSplitWhereALinePassesBehindTheEye) {
    const PitchFrustumClip clip(kBroadcast, 4);
    // A closed rectangle whose side y = −100 lies behind the eye.
    const std::vector<PitchPoint> rectangle = {{10, 100, 0}, {58, 100, 0}, {58, -100, 0}, {10, -100, 0}, {10, 100, 0}};
    const auto runs = clip.visibleRuns(rectangle);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[0][0], rectangle[0]);
    EXPECT_EQ(runs[0][1], rectangle[1]);
    EXPECT_EQ(runs[0][2].x, 58);
    ASSERT_EQ(runs[1].size(), 2u);
    EXPECT_EQ(runs[1][0].x, 10);
    EXPECT_EQ(runs[1][1], rectangle[0]);
    // Consecutive visible segments join into one run; a lone point gives none.
    EXPECT_EQ(clip.visibleRuns(std::vector<PitchPoint>{{10, 40, 0}, {30, 50, 0}, {50, 60, 0}, {60, 80, 0}}),
              (std::vector<std::vector<PitchPoint>>{{{10, 40, 0}, {30, 50, 0}, {50, 60, 0}, {60, 80, 0}}}));
    EXPECT_TRUE(clip.visibleRuns(std::vector<PitchPoint>{{10, 40, 0}}).empty());
}

TEST(FrustumClip, PolygonsAreCutToTheView) {
    const PitchCamera top({0, 88, 40, 34, 52.5}, 16.0 / 9, 68, 105);
    const PitchFrustumClip exact(top, 1);
    EXPECT_TRUE(exact.clipPolygon(std::vector<PitchPoint>{{-900, 0, 0}, {-800, 0, 0}, {-800, 50, 0}}).empty());
    const std::vector<PitchPoint> pitch = {{0, 0, 0}, {68, 0, 0}, {68, 105, 0}, {0, 105, 0}};
    const auto visible = exact.clipPolygon(pitch);
    ASSERT_GE(visible.size(), 4u);
    // Every vertex lies on or inside the view's edges, and the view's corners are reached.
    double minX = 1;
    double maxX = 0;
    for (const PitchPoint& p : visible) {
        const auto v = top.project(p.x, p.y, p.z);
        ASSERT_TRUE(v);
        EXPECT_GE(v->x, -1e-6);
        EXPECT_LE(v->x, 1 + 1e-6);
        EXPECT_GE(v->y, -1e-6);
        EXPECT_LE(v->y, 1 + 1e-6);
        minX = std::min(minX, v->x);
        maxX = std::max(maxX, v->x);
    }
    EXPECT_NEAR(minX, 0, 1e-6);
    EXPECT_NEAR(maxX, 1, 1e-6);
    // With a wide guard band the whole pitch stays.
    EXPECT_EQ(PitchFrustumClip(kBroadcast, 4).clipPolygon(pitch), pitch);
}

TEST(GoalOcclusion, KeepsThePartOfAFaceNearerThanTheBall) {
    const std::vector<PitchPoint> face = FootballPitchPaths::goalFrameFaces(0)[1];
    EXPECT_EQ(goalFaceInFrontOfBall(face, kBroadcast, 1e6), face);
    EXPECT_TRUE(goalFaceInFrontOfBall(face, kBroadcast, -1e6).empty());
    EXPECT_TRUE(goalFaceInFrontOfBall({}, kBroadcast, 10).empty());
    // A ball at the depth of the face's middle keeps the nearer half, cut on the depth plane.
    double nearest = 1e9;
    double farthest = -1e9;
    for (const PitchPoint& p : face) {
        nearest = std::min(nearest, kBroadcast.viewDepth(p.x, p.y, p.z));
        farthest = std::max(farthest, kBroadcast.viewDepth(p.x, p.y, p.z));
    }
    const double ball = (nearest + farthest) / 2;
    const auto front = goalFaceInFrontOfBall(face, kBroadcast, ball);
    ASSERT_GE(front.size(), 3u);
    for (const PitchPoint& p : front) {
        EXPECT_LE(kBroadcast.viewDepth(p.x, p.y, p.z), ball + 1e-9);
    }
}

TEST(GoalNetCage, BoxOfANetFrame) {
    const auto cageOf = [](int end) {
        std::vector<PitchPoint> points;
        for (const auto& segment : FootballPitchPaths::goalNetFrame(end)) {
            points.push_back(segment.a);
            points.push_back(segment.b);
        }
        return GoalNetCage::fromFrame(points, 105);
    };
    EXPECT_EQ(cageOf(0), (GoalNetCage{30.34, 37.66, 0, -2, 2.44}));
    EXPECT_EQ(cageOf(1), (GoalNetCage{30.34, 37.66, 105, 107, 2.44}));
    EXPECT_EQ(GoalNetCage::fromFrame(std::vector<PitchPoint>{{1, 2, -3}}, 105), (GoalNetCage{1, 1, 2, 2, 0}));
}

TEST(GoalNetCage, CoversLinesOfSightThroughItsWallsButNotItsMouth) {
    const GoalNetCage cage{30.34, 37.66, 0, -2, 2.44};
    struct Case {
        Vec3 from;
        Vec3 to;
        bool covered;
    };
    const Case cases[] = {
        {{34, -10, 1}, {34, -1, 0.5}, true},       // through the back
        {{34, -1, 10}, {34, -1, 0.5}, true},       // through the roof
        {{20, -1, 1}, {34, -1, 1}, true},          // through the left side
        {{50, -1.5, 2}, {34, -1, 1}, true},        // through the right side
        {{34, 20, 1}, {34, -1, 1}, false},         // only the open mouth
        {{34, -1, 1}, {34, -2.0005, 1}, false},    // the back within 0.001 of the end
        {{34, -1.5, 1}, {34, -0.5, 1.5}, false},   // wholly inside
        {{20, -10, 1}, {20, 10, 1}, false},        // beside the net
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cage.covers(c.from, c.to), c.covered) << c.from << " → " << c.to;
    }
}

}  // namespace
}  // namespace corvane::mapping
