/*
 * Follows a ball from its unit mesh to what gets painted. footballBallPanels supplies the panels,
 * billboardFootballBall or projectFootballBall turns them into sorted, shaded 2D faces,
 * BallMeshPalette colours a face, and FootballBallPaintPlan centres the result in a given size.
 * With a null camera projectFootballBall works through the field projection, otherwise through the
 * PitchCamera. Panel indices travel with the faces and select accent colours, so the mesh order
 * matters beyond the mesh. Face points stay relative to the ball's centre until the paint plan
 * shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "core/geometry/pitch_camera.h"
#include "core/painting/ball_mesh_palette.h"
#include "core/painting/football_ball_mesh.h"
#include "core/painting/football_ball_paint_plan.h"
#include "core/painting/projected_football_ball.h"
#include "tests/features/tactics/domain/painting/inset_projection.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using geometry::Vec3;

// The golden ratio: the corners of a regular icosahedron are the cyclic permutations of (0, ±1,
// ±φ), which the face order test uses.
constexpr double kPhi = 1.618033988749895;

// Takes the look-at point first, while the camera's own list has elevation and distance ahead of
// it. The 4:3 aspect matches the 800 × 600 px views used below.
geometry::PitchCamera cameraOver(double lookAtX, double lookAtY, double elevationDeg, double distanceM) {
    return geometry::PitchCamera({30.0, elevationDeg, distanceM, lookAtX, lookAtY, 40.0}, 4.0 / 3.0, 68.0, 105.0);
}

TEST(FootballBallMesh, IsATruncatedIcosahedronWithPentagonFiveOnTop) {
    const std::vector<BallPanel>& panels = footballBallPanels();
    ASSERT_EQ(panels.size(), 32u);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const BallPanel& panel = panels[i];
        // The 12 pentagons come first and the 20 hexagons after them, so index < 12 is enough to
        // tell them apart, as the palette test does.
        EXPECT_EQ(panel.isPentagon, i < 12) << i;
        EXPECT_EQ(panel.points.size(), i < 12 ? 5u : 6u) << i;
        for (Vec3 p : panel.points) {
            EXPECT_NEAR(p.length(), 1.0, 1e-12) << i;
        }
        // The mesh is centred on the origin, so a normal that agrees with the centroid points
        // outward. Reversed winding would turn hidden panels into visible ones.
        EXPECT_GT(dot(panel.normal(), panel.centroid()), 0.0) << i;
        // Convex and wound one way: every turn along the outline bends the same way round the normal.
        for (std::size_t k = 0; k < panel.points.size(); ++k) {
            const Vec3 a = panel.points[k];
            const Vec3 b = panel.points[(k + 1) % panel.points.size()];
            const Vec3 c = panel.points[(k + 2) % panel.points.size()];
            EXPECT_GT(dot((b - a).cross(c - b), panel.normal()), 0.0) << i << " at " << k;
        }
    }
    const Vec3 top = panels[5].centroid();
    EXPECT_NEAR(top.x, 0.0, 1e-12);
    EXPECT_NEAR(top.y, 0.0, 1e-12);
    EXPECT_GT(top.z, 0.9);
    EXPECT_LT(panels[6].centroid().z, -0.9);
    // Repeated calls return the same object, so references to the panels stay usable between
    // calls.
    EXPECT_EQ(&footballBallPanels(), &panels);
}

TEST(FootballBallMesh, HexagonsFollowTheFaceOrder) {
    // Vertex 5, (0, 1, φ), leans atan(1/φ), about 31.7°, away from the z axis. Turning by alpha
    // about x brings it upright, which is why pentagon 5 is on top.
    const double alpha = std::atan2(1.0, kPhi);
    // Cutting the corners off an icosahedron leaves a hexagon in the middle of each triangle, so
    // its centre lies in the direction of the sum of the three corners.
    const auto faceCentre = [&](Vec3 a, Vec3 b, Vec3 c) {
        return rotateAboutX((a.normalized() + b.normalized() + c.normalized()).normalized(), alpha);
    };
    // Panels 13, 17 and 21 (the handball's accents) sit over faces (0, 5, 1), (1, 5, 9) and (7, 1, 8).
    const Vec3 v0{-1, kPhi, 0}, v1{1, kPhi, 0}, v5{0, 1, kPhi}, v7{0, 1, -kPhi}, v8{kPhi, 0, -1}, v9{kPhi, 0, 1};
    const std::vector<std::pair<int, Vec3>> expected{
        {13, faceCentre(v0, v5, v1)}, {17, faceCentre(v1, v5, v9)}, {21, faceCentre(v7, v1, v8)}};
    for (const auto& [index, centre] : expected) {
        const Vec3 actual = footballBallPanels()[static_cast<std::size_t>(index)].centroid().normalized();
        EXPECT_NEAR(actual.x, centre.x, 1e-12) << index;
        EXPECT_NEAR(actual.y, centre.y, 1e-12) << index;
        EXPECT_NEAR(actual.z, centre.z, 1e-12) << index;
    }
}

TEST(FootballBall, ClampsTheDrawnRadiusByPlayback) {
    struct Case {
        double measured;
        bool playing;
        double radius;
    };
    // The lower bound is 2 px during playback and 6.5 px otherwise, while the upper bound of 13 px
    // holds in both states: 3 stays 3 when playing but becomes 6.5 at rest.
    for (const Case c : {Case{3, false, 6.5}, Case{3, true, 3}, Case{1, true, 2}, Case{1, false, 6.5},
                         Case{20, true, 13}, Case{20, false, 13}, Case{9, false, 9}}) {
        EXPECT_EQ(ballRadiusPx(c.playing, c.measured), c.radius) << c.measured << (c.playing ? " playing" : "");
    }
}

TEST(FootballBall, SideViewShowsFacesTurnedToTheViewerFarToNear) {
    const ProjectedFootballBall ball = billboardFootballBall(10.0, {3, 4});
    EXPECT_EQ(ball.center, (Point2{3, 4}));
    EXPECT_EQ(ball.radius, 10.0);
    ASSERT_GE(ball.faces.size(), 12u);
    ASSERT_LE(ball.faces.size(), 20u);

    constexpr double kDegree = std::numbers::pi / 180.0;
    // Repeats the side view's fixed tilt so that the faces can be checked independently. Rotations
    // do not commute: y has to come before x.
    const auto turned = [&](Vec3 v) { return rotateAboutX(rotateAboutY(v, 28 * kDegree), -38 * kDegree); };
    // Points on the unit ball have depths from -1 to 1, so -2 lets the first face pass.
    double previousDepth = -2.0;
    std::set<int> seen;
    for (const ProjectedBallFace& face : ball.faces) {
        const BallPanel& panel = footballBallPanels()[static_cast<std::size_t>(face.index)];
        EXPECT_TRUE(seen.insert(face.index).second);
        EXPECT_EQ(face.isPentagon, panel.isPentagon);
        EXPECT_EQ(face.points.size(), panel.points.size());
        const Vec3 normal = (turned(panel.points[1]) - turned(panel.points[0]))
                                .cross(turned(panel.points[2]) - turned(panel.points[0]));
        // The side view looks along the y axis, and larger y is nearer to the viewer; a positive y
        // therefore means the panel is turned towards them.
        EXPECT_GT(normal.y, 0.0) << face.index;
        double depth = 0.0;
        for (Vec3 p : panel.points) {
            depth += turned(p).y / static_cast<double>(panel.points.size());
        }
        EXPECT_GE(depth, previousDepth) << face.index;
        previousDepth = depth;
        EXPECT_GE(face.shade, 0.55);
        EXPECT_LE(face.shade, 1.0);
        // Points are offsets from the centre, so they are compared with the radius without
        // subtracting (3, 4).
        for (Point2 p : face.points) {
            EXPECT_LE(std::hypot(p.x, p.y), 10.0 + 1e-9);
        }
    }
    // Hidden panels are exactly those turned away.
    std::size_t facing = 0;
    // The loop above showed that the drawn faces are distinct and turned to the viewer. An equal
    // count then proves that none is missing.
    for (const BallPanel& panel : footballBallPanels()) {
        const Vec3 n = (turned(panel.points[1]) - turned(panel.points[0])).cross(turned(panel.points[2]) - turned(panel.points[0]));
        facing += n.y > 0 ? 1 : 0;
    }
    EXPECT_EQ(ball.faces.size(), facing);
}

TEST(FootballBall, SideViewScalesLinearlyAndDragEnlargementKeepsOrder) {
    // Both balls share the spin 0.7, so they show the same panels in the same order, and the radii
    // 4 and 12 differ by a factor of 3.
    const ProjectedFootballBall small = billboardFootballBall(4.0, {}, 0.7);
    const ProjectedFootballBall large = billboardFootballBall(12.0, {}, 0.7);
    ASSERT_EQ(small.faces.size(), large.faces.size());
    for (std::size_t i = 0; i < small.faces.size(); ++i) {
        ASSERT_EQ(small.faces[i].index, large.faces[i].index);
        EXPECT_EQ(small.faces[i].shade, large.faces[i].shade);
        for (std::size_t k = 0; k < small.faces[i].points.size(); ++k) {
            EXPECT_NEAR(small.faces[i].points[k].x * 3, large.faces[i].points[k].x, 1e-9);
            EXPECT_NEAR(small.faces[i].points[k].y * 3, large.faces[i].points[k].y, 1e-9);
        }
    }
    // Spin turns the panels.
    EXPECT_NE(billboardFootballBall(4.0).faces.front().points.front(), small.faces.front().points.front());

    // One call enlarges by 1.08, so two give 1.08² = 1.1664. The centre, the shades and the face
    // order stay as they were.
    const ProjectedFootballBall twice = small.scaled().scaled();
    EXPECT_NEAR(twice.radius, 4.0 * 1.1664, 1e-12);
    EXPECT_EQ(twice.center, small.center);
    ASSERT_EQ(twice.faces.size(), small.faces.size());
    for (std::size_t i = 0; i < small.faces.size(); ++i) {
        EXPECT_EQ(twice.faces[i].index, small.faces[i].index);
        EXPECT_EQ(twice.faces[i].shade, small.faces[i].shade);
        EXPECT_NEAR(twice.faces[i].points[0].x, small.faces[i].points[0].x * 1.1664, 1e-12);
    }
}

TEST(FootballBall, WithoutACameraIsPlacedAndSizedThroughTheFieldProjection) {
    const InsetProjection projection;
    // 680 × 1050 px over a 68 × 105 m pitch at 80 %: 8 px per metre, so the 0.31 m radius measures 2.48 px.
    const auto ball = [&](double heightM, bool playing) {
        return projectFootballBall(nullptr, {0.5, 0.5}, playing, projection, 0.62, heightM, 1050, 680, 105, 68);
    };
    const std::optional<ProjectedFootballBall> resting = ball(0, true);
    ASSERT_TRUE(resting);
    EXPECT_NEAR(resting->center.x, 340, 1e-9);
    EXPECT_NEAR(resting->center.y, 525, 1e-9);
    EXPECT_NEAR(resting->radius, 2.48, 1e-9);
    EXPECT_EQ(ball(0, false)->radius, 6.5);
    const std::optional<ProjectedFootballBall> resting6 = ball(0, false);
    EXPECT_EQ(resting6->faces.size(), billboardFootballBall(6.5, resting6->center).faces.size());

    // In the air the centre rises 10.5 px per metre while the probes stay on the grass: larger.
    const std::optional<ProjectedFootballBall> lofted = ball(0.5, true);
    ASSERT_TRUE(lofted);
    EXPECT_NEAR(lofted->center.y, 525 - 5.25, 1e-9);
    EXPECT_GT(lofted->radius, 5.0);

    // The predicate marks points that do not map: x = 0.5 exceeds 0.4, so the ball's centre
    // already fails and no ball is returned.
    const InsetProjection nowhere([](Point2 c) { return c.x > 0.4; });
    EXPECT_FALSE(projectFootballBall(nullptr, {0.5, 0.5}, false, nowhere, 0.62, 0, 1050, 680, 105, 68));
    // The centre maps, no probe does.
    const InsetProjection onlyCentre([](Point2 c) { return c != Point2{0.5, 0.5}; });
    EXPECT_FALSE(projectFootballBall(nullptr, {0.5, 0.5}, false, onlyCentre, 0.62, 0, 1050, 680, 105, 68));
    // One probe suffices.
    const InsetProjection noYProbe([](Point2 c) { return c.y > 0.5; });
    EXPECT_NEAR(projectFootballBall(nullptr, {0.5, 0.5}, true, noYProbe, 0.62, 0, 1050, 680, 105, 68)->radius, 2.48,
                1e-9);
}

TEST(FootballBall, ThroughTheCameraFacesAreSortedFarToNearAndLit) {
    const geometry::PitchCamera camera = cameraOver(34, 52.5, 88, 60);
    const InsetProjection unused;
    const std::optional<ProjectedFootballBall> ball =
        projectFootballBall(&camera, {0.5, 0.5}, false, unused, 0.62, 0, 600, 800, 105, 68);
    ASSERT_TRUE(ball);
    // A resting ball touches the grass, so its centre is one radius up: 0.62 / 2 = 0.31 m.
    const std::optional<Point2> view = camera.project(34, 52.5, 0.31);
    EXPECT_NEAR(ball->center.x, view->x * 800, 1e-9);
    EXPECT_NEAR(ball->center.y, view->y * 600, 1e-9);
    EXPECT_EQ(ball->radius, 6.5);  // a far ball measures a few pixels and is clamped up
    ASSERT_GE(ball->faces.size(), 12u);

    const Vec3 centre{34, 52.5, 0.31};
    // View depth grows away from the eye, so far-to-near means it may not increase; infinity lets
    // the first face through.
    double previous = std::numeric_limits<double>::infinity();
    bool sawTop = false;
    for (const ProjectedBallFace& face : ball->faces) {
        const Vec3 middle = centre + footballBallPanels()[static_cast<std::size_t>(face.index)].centroid() * 0.31;
        const double depth = camera.viewDepth(middle.x, middle.y, middle.z);
        EXPECT_LE(depth, previous) << face.index;
        previous = depth;
        for (Point2 p : face.points) {
            // Perspective can push panel corners slightly outside the nominal circle, hence the 5
            // % margin.
            EXPECT_LE(std::hypot(p.x, p.y), 6.5 * 1.05);
        }
        if (face.index == 5) {
            sawTop = true;
            // The top panel's normal is straight up, so only the vertical part of the light (0.9
            // before normalising) counts: 0.9 / √0.995 ≈ 0.902, and 0.55 + 0.45 × 0.902 ≈ 0.956.
            EXPECT_NEAR(face.shade, 0.55 + 0.45 * 0.9 / std::sqrt(0.35 * 0.35 + 0.25 * 0.25 + 0.81), 1e-9);
        }
    }
    EXPECT_TRUE(sawTop);  // seen from above, the top pentagon faces the eye

    // Under a half turn of spin about x the top pentagon goes to the bottom and is hidden.
    const std::optional<ProjectedFootballBall> spun =
        projectFootballBall(&camera, {0.5, 0.5}, false, unused, 0.62, 0, 600, 800, 105, 68, std::numbers::pi);
    ASSERT_TRUE(spun);
    for (const ProjectedBallFace& face : spun->faces) {
        EXPECT_NE(face.index, 5);
    }
}

TEST(FootballBall, ThroughTheCameraDropsWhatLiesBehindTheEye) {
    const InsetProjection unused;
    // The eye looks away from the ball: its centre is behind the camera.
    const geometry::PitchCamera away = cameraOver(34, 90, 15, 40);
    EXPECT_FALSE(projectFootballBall(&away, {1.3, 1.2}, false, unused, 0.62, 0, 600, 800, 105, 68));

    // A 4 m ball around a low eye: its centre is in front, some panels reach behind the eye.
    const geometry::PitchCamera inside = cameraOver(34, 52.5, 15, 2);
    const std::optional<ProjectedFootballBall> ball =
        projectFootballBall(&inside, {0.5, 0.5}, true, unused, 4.0, 0, 600, 800, 105, 68);
    ASSERT_TRUE(ball);
    const Vec3 centre{34, 52.5, 2.0};
    std::set<int> behind;
    for (std::size_t i = 0; i < footballBallPanels().size(); ++i) {
        for (Vec3 p : footballBallPanels()[i].points) {
            const Vec3 q = centre + p * 2.0;
            // One corner without a projection is enough to put the whole panel in the set; a panel
            // is dropped, not cut at the eye.
            if (!inside.project(q.x, q.y, q.z)) {
                behind.insert(static_cast<int>(i));
            }
        }
    }
    // Without panels on both sides of the eye the loop below would prove nothing, so both cases
    // are required first.
    ASSERT_FALSE(behind.empty());
    ASSERT_FALSE(ball->faces.empty());
    for (const ProjectedBallFace& face : ball->faces) {
        EXPECT_FALSE(behind.contains(face.index)) << face.index;
    }
}

TEST(BallMeshPalette, ShadesFromTheShadowColourTowardsThePanelsBase) {
    const BallMeshPalette football = BallMeshPalette::football();
    const BallMeshPalette handball = BallMeshPalette::handball();
    const auto face = [](int index, double shade) { return ProjectedBallFace{{}, index < 12, shade, index}; };
    // 55 % of the way from 0x2A to 0xF3 is 152.55.
    EXPECT_EQ(football.fillFor(face(20, 0.55)), 0xFF999999u);
    EXPECT_EQ(football.fillFor(face(20, 1.0)), 0xFFF3F3F3u);
    // A shade above 1 is clamped, so the colour does not run past the base.
    EXPECT_EQ(football.fillFor(face(20, 7.0)), 0xFFF3F3F3u);
    EXPECT_EQ(football.fillFor(face(3, 1.0)), 0xFF141414u);
    EXPECT_EQ(football.fillFor(face(13, 1.0)), 0xFFF3F3F3u);  // the football has no accents
    // The handball keeps 62 % ambient: 0.829 of the way from 0x5C4E42 to 0xF7F4F0.
    EXPECT_EQ(handball.fillFor(face(20, 0.55)), 0xFFDCD8D2u);
    for (int accent : {13, 17, 21}) {
        EXPECT_EQ(handball.fillFor(face(accent, 1.0)), 0xFF4A7FD4u) << accent;
    }
    EXPECT_EQ(handball.fillFor(face(14, 1.0)), 0xFFF7F4F0u);
    EXPECT_EQ(handball.fillFor(face(0, 1.0)), 0xFFFF6A12u);
    // With shade 0 the ambient share alone remains, so the panel is not as dark as the shadow
    // colour.
    EXPECT_EQ(handball.fillFor(face(0, 0.0)), lerpArgb(0xFF5C4E42, 0xFFFF6A12, 0.62));

    // The asset's file name picks the palette, and the ambient value shows which one was returned.
    EXPECT_EQ(BallMeshPalette::forIconAsset("assets/IMAGES/handball-ball.svg").ambient, 0.62);
    EXPECT_EQ(BallMeshPalette::forIconAsset("assets/IMAGES/football-ball.svg").ambient, 0.0);
}

TEST(FootballBallPaintPlan, CentresTheBallAndLeavesOutSlivers) {
    // The same rectangle is listed in both directions: the area has no sign, so winding does not
    // affect the sliver test. Fewer than three points have no area.
    EXPECT_EQ(polygonArea(std::vector<Point2>{{0, 0}, {2, 0}, {2, 3}, {0, 3}}), 6.0);
    EXPECT_EQ(polygonArea(std::vector<Point2>{{0, 3}, {2, 3}, {2, 0}, {0, 0}}), 6.0);
    EXPECT_EQ(polygonArea(std::vector<Point2>{{0, 0}, {1, 1}}), 0.0);

    ProjectedFootballBall ball{{100, 100}, 10, {}};
    ball.faces.push_back({{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, false, 1.0, 20});
    ball.faces.push_back({{{0, 0}, {4, 0}, {0, 1.4}}, true, 1.0, 1});  // 2.8 px², under 3 % of 10²
    ball.faces.push_back({{{0, 0}, {4, 0}, {0, 1.6}}, true, 0.55, 2});  // 3.2 px², kept
    ball.faces.push_back({{{0, 0}, {9, 9}}, true, 1.0, 3});
    const FootballBallPaintPlan plan = FootballBallPaintPlan::of(ball, BallMeshPalette::football(), 20, 24);

    // The plan uses the middle of the 20 × 24 size and ignores the ball's own centre (100, 100).
    EXPECT_EQ(plan.center, (Point2{10, 12}));
    EXPECT_EQ(plan.radius, 10);
    // The highlight sits up and to the left: 10 - 0.35 × 10 = 6.5 and 12 - 0.42 × 10 = 7.8. The
    // gradient radius is 1.9 times the ball's.
    EXPECT_NEAR(plan.gradientCenter.x, 6.5, 1e-12);
    EXPECT_NEAR(plan.gradientCenter.y, 7.8, 1e-12);
    EXPECT_NEAR(plan.gradientRadius, 19, 1e-12);
    EXPECT_EQ(plan.highlightColor, 0xFFF8F8F8u);
    EXPECT_EQ(plan.baseColor, 0xFFC8C8C8u);
    EXPECT_EQ(plan.seamWidth, 0.7);
    EXPECT_NEAR(plan.outlineRadius, 9.4, 1e-12);
    EXPECT_EQ(plan.outlineWidth, 0.9);
    // The 2.8 px² triangle and the two-point face are left out, so panels[1] comes from faces[2];
    // plan indices do not match face indices.
    ASSERT_EQ(plan.panels.size(), 2u);
    EXPECT_EQ(plan.panels[0].points.front(), (Point2{5, 7}));
    EXPECT_EQ(plan.panels[0].fill, 0xFFF3F3F3u);
    EXPECT_EQ(plan.panels[1].fill, BallMeshPalette::football().fillFor(ball.faces[2]));

    // Seam and outline widths stop at their upper bounds on a large ball.
    const FootballBallPaintPlan large = FootballBallPaintPlan::of(ball, BallMeshPalette::football(), 60, 60);
    EXPECT_EQ(large.seamWidth, 1.05);
    EXPECT_EQ(large.outlineWidth, 1.2);
}

}  // namespace
}  // namespace corvane::tactics
