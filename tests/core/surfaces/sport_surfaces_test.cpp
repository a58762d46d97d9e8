/*
 * Checks the complete scenes that SportSurfaces assembles for five sports. A table first fixes how
 * many fills, markings, goals and zones each scene has and which roles they carry; a test per
 * sport then picks single elements by index and compares their coordinates. Those indices follow
 * the order of assembly, with markings shared by both ends first, then everything of end 0, then
 * the same sequence for end 1. Adding or moving one marking therefore shifts each later index and
 * changes the totals in the table.
 */
#include "core/surfaces/sport_surfaces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/sports/sport_registry.h"
#include "core/surfaces/basketball_pitch_paths.h"
#include "core/surfaces/handball_pitch_paths.h"
#include "core/surfaces/sport_profile_surface.h"
#include "tests/core/surfaces/point_matchers.h"

namespace corvane::surfaces {
namespace {

using testing::kTight;
using testing::NearPoint;

// Sums the strands over both ends; a scene without goals gives 0.
std::size_t netStrands(const SurfaceScene& scene) {
    std::size_t strands = 0;
    for (const GoalStructure& goal : scene.goals) {
        strands += goal.netPanels.size();
    }
    return strands;
}

// count_if returns a signed difference, and the cast lets the result be compared with unsigned
// counts without a sign mismatch.
std::size_t countRole(const SurfaceScene& scene, SurfaceFillRole role) {
    return static_cast<std::size_t>(
        std::count_if(scene.fills.begin(), scene.fills.end(),
                      [role](const SurfaceFill& fill) { return fill.role == role; }));
}

TEST(SportSurfaces, ElementCountsOfEachSport) {
    // The fill counts are linked: fills = 1 surface + alternate + slabs, plus 1 rim when there are
    // slabs. For handball that is 1 + 2 + 4 + 1 = 8. The rim has no column and is derived from
    // slabs below.
    struct Row {
        const char* id;
        SurfaceScene scene;
        std::size_t fills;
        std::size_t alternate;
        std::size_t slabs;
        std::size_t markings;
        std::size_t goals;
        bool nets;
        std::size_t zones;
    };
    // Marking totals can be rebuilt from their parts. Handball has 4 shared, 88 per end (goal
    // area, 85 free-throw dashes, two short marks) and 4 substitution marks: 4 + 176 + 4 = 184.
    // Rugby has 3 shared, 18 per end and 28 dashes along the touch lines: 3 + 36 + 28 = 67.
    const Row rows[] = {
        {"football", SportSurfaces::football(), 21, 20, 0, 16, 2, true, 3},
        {"futsal", SportSurfaces::futsal(), 6, 0, 4, 20, 2, false, 0},
        {"handball", SportSurfaces::handball(), 8, 2, 4, 184, 2, false, 0},
        {"basketball", SportSurfaces::basketball(), 8, 2, 4, 22, 0, false, 2},
        {"rugby", SportSurfaces::rugby(), 13, 12, 0, 67, 2, false, 0},
    };
    for (const Row& row : rows) {
        // Adds the sport's id to each failure message, since all rows share the same assertions.
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.scene.id, row.id);
        EXPECT_EQ(row.scene.version, "1.0");
        EXPECT_EQ(row.scene.fills.size(), row.fills);
        EXPECT_EQ(countRole(row.scene, SurfaceFillRole::surface), 1u);
        EXPECT_EQ(countRole(row.scene, SurfaceFillRole::surfaceAlt), row.alternate);
        EXPECT_EQ(countRole(row.scene, SurfaceFillRole::slab), row.slabs);
        // A raised floor comes with exactly one rim; football and rugby have neither.
        EXPECT_EQ(countRole(row.scene, SurfaceFillRole::rim), row.slabs == 0 ? 0u : 1u);
        EXPECT_EQ(row.scene.markings.size(), row.markings);
        // This one aborts because the loop below indexes goals up to the expected count.
        ASSERT_EQ(row.scene.goals.size(), row.goals);
        for (std::size_t i = 0; i < row.goals; ++i) {
            EXPECT_EQ(row.scene.goals[i].end, static_cast<int>(i));
            EXPECT_EQ(row.scene.goals[i].frame.size(), 3u);
        }
        // Only the presence of strands is compared, not their number. Futsal and handball have
        // frames but no net panels in their scenes, although their path classes can build a net
        // mesh.
        EXPECT_EQ(netStrands(row.scene) > 0, row.nets);
        EXPECT_EQ(row.scene.zones.size(), row.zones);
        for (const SurfaceZone& zone : row.scene.zones) {
            EXPECT_EQ(zone.label, "");
        }
        // The outline comes first and is the only marking of its role.
        EXPECT_EQ(row.scene.markings[0].role, SurfaceStrokeRole::outline);
        EXPECT_TRUE(row.scene.markings[0].closed);
        for (std::size_t i = 1; i < row.scene.markings.size(); ++i) {
            EXPECT_EQ(row.scene.markings[i].role, SurfaceStrokeRole::line) << i;
        }
    }
}

// The lookup neither trims nor ignores case: "Rugby" and " rugby" both miss and fall back to
// football, as do unknown ids and the empty one.
TEST(SportSurfaces, OfPicksByExactIdAndFallsBackToFootball) {
    const std::pair<const char*, const char*> cases[] = {
        {"futsal", "futsal"},       {"handball", "handball"}, {"basketball", "basketball"},
        {"rugby", "rugby"},         {"football", "football"}, {"Rugby", "football"},
        {"volleyball", "football"}, {"", "football"},         {" rugby", "football"},
    };
    for (const auto& [id, scene] : cases) {
        // The quotes in the message make an empty id or a leading space visible.
        EXPECT_EQ(SportSurfaces::of(id).id, scene) << '"' << id << '"';
    }
    // Goes through the registry itself, so a profile added there is covered at once and fails if
    // its surface carries a different id.
    for (const auto& profile : sports::SportRegistry::profiles()) {
        EXPECT_EQ(sports::SportProfileAdvanced::surface(*profile).id, profile->id());
    }
}

TEST(SportSurfaces, FootballScene) {
    const SurfaceScene scene = SportSurfaces::football();
    EXPECT_EQ(scene.fills[0].points, (PitchPolyline{{0, 0, 0}, {68, 0, 0}, {68, 105, 0}, {0, 105, 0}}));
    // Index 20 is the last of the twenty alternate stripes after the base surface, and it must end
    // on the far goal line.
    EXPECT_EQ(scene.fills[20].points[2].y, 105.0);
    // The outline has one point more than the four corners of the fill, besides being flagged as
    // closed.
    EXPECT_EQ(scene.markings[0].points.size(), 5u);
    // A spot is a marking whose polyline holds a single point; the flag sets it apart from a line.
    EXPECT_TRUE(scene.markings[3].spot);
    EXPECT_EQ(scene.markings[3].points, (PitchPolyline{{34, 52.5, 0}}));
    // Per end: penalty area, goal area, arc, spot.
    EXPECT_EQ(scene.markings[4].points,
              (PitchPolyline{{13.84, 0, 0}, {13.84, 16.5, 0}, {54.16, 16.5, 0}, {54.16, 0, 0}}));
    // The penalty area lists only four corners, so its fourth side, on the goal line, comes from
    // the closed flag.
    EXPECT_TRUE(scene.markings[4].closed);
    EXPECT_TRUE(scene.markings[5].closed);
    EXPECT_FALSE(scene.markings[6].closed);
    // End 1 follows four places after end 0: index 7 + 4 = 11, with the spot mirrored to 105 - 11
    // = 94.
    EXPECT_EQ(scene.markings[11].points, (PitchPolyline{{34, 94, 0}}));
    EXPECT_TRUE(scene.markings[11].spot);
    // Index 12 is the first marking after both ends (4 shared + 2 × 4), an arc of 64 steps.
    EXPECT_EQ(scene.markings[12].points.size(), 65u);
    for (const SurfaceMarking& marking : scene.markings) {
        EXPECT_FALSE(marking.clipToSurface);
    }
    // Football lists the crossbar last, at index 2, whereas futsal and handball have it at index
    // 1.
    EXPECT_EQ(scene.goals[1].frame[2], (PitchSegment{{30.34, 105, 2.44}, {37.66, 105, 2.44}}));
    EXPECT_FALSE(scene.goals[0].netPanels.empty());
    EXPECT_EQ(scene.goals[0].netPanels.size(), scene.goals[1].netPanels.size());
    // The zones are ordered centre, penalty mark of end 0, penalty mark of end 1, and use the same
    // points as the matching spots.
    EXPECT_EQ(scene.zones[0].kind, SurfaceZoneKind::centre);
    EXPECT_EQ(scene.zones[0].position, (PitchPoint{34, 52.5, 0}));
    EXPECT_EQ(scene.zones[1].kind, SurfaceZoneKind::penaltyMark);
    EXPECT_EQ(scene.zones[1].position, (PitchPoint{34, 11, 0}));
    EXPECT_EQ(scene.zones[2].position, (PitchPoint{34, 94, 0}));
}

TEST(SportSurfaces, FutsalScene) {
    const SurfaceScene scene = SportSurfaces::futsal();
    // The fills run rim, four slab sides, surface, which puts the playing surface at index 5. The
    // rim reaches one metre beyond the court on each side.
    EXPECT_EQ(scene.fills[0].role, SurfaceFillRole::rim);
    EXPECT_EQ(scene.fills[0].points, (PitchPolyline{{-1, -1, 0}, {21, -1, 0}, {21, 41, 0}, {-1, 41, 0}}));
    EXPECT_EQ(scene.fills[5].role, SurfaceFillRole::surface);
    EXPECT_TRUE(scene.markings[2].closed);
    EXPECT_EQ(scene.markings[2].points.size(), 49u);
    // Per end from marking 4: penalty area, two marks, two corner arcs, the 5 m mark, two corner
    // distance marks outside the goal line.
    const auto& m = scene.markings;
    EXPECT_EQ(m[4].points.size(), 98u);
    EXPECT_EQ(m[5].points, (PitchPolyline{{10, 6, 0}}));
    EXPECT_TRUE(m[5].spot);
    EXPECT_EQ(m[6].points, (PitchPolyline{{10, 10, 0}}));
    // Each corner arc is a quarter circle of radius 0.25 run counter-clockwise, so the start
    // depends on the corner: at (0, 0) it leaves from the goal line, at (20, 0) from the side
    // line.
    EXPECT_EQ(m[7].points.front(), (PitchPoint{0.25, 0, 0}));
    EXPECT_THAT(m[7].points.back(), NearPoint(0, 0.25, 0, kTight));
    EXPECT_THAT(m[8].points.front(), NearPoint(20, 0.25, 0, kTight));
    EXPECT_THAT(m[8].points.back(), NearPoint(19.75, 0, 0, kTight));
    EXPECT_EQ(m[9].points, (PitchPolyline{{9.8, 5, 0}, {10.2, 5, 0}}));
    // The mark is 5 m from the corner and lies wholly behind the goal line, from 0.05 to 0.45 m
    // out. End 1 mirrors it to 40.05 and 40.45.
    EXPECT_EQ(m[10].points, (PitchPolyline{{5, -0.05, 0}, {5, -0.45, 0}}));
    EXPECT_EQ(m[11].points, (PitchPolyline{{15, -0.05, 0}, {15, -0.45, 0}}));
    // The eight markings of end 1 start at index 12, so 13 is the counterpart of 5: 40 - 6 = 34.
    EXPECT_EQ(m[13].points, (PitchPolyline{{10, 34, 0}}));
    EXPECT_EQ(m[14].points, (PitchPolyline{{10, 30, 0}}));
    EXPECT_THAT(m[15].points.front(), NearPoint(0, 39.75, 0, kTight));
    EXPECT_THAT(m[15].points.back(), NearPoint(0.25, 40, 0, kTight));
    EXPECT_THAT(m[16].points.front(), NearPoint(19.75, 40, 0, kTight));
    EXPECT_THAT(m[16].points.back(), NearPoint(20, 39.75, 0, kTight));
    EXPECT_EQ(m[18].points, (PitchPolyline{{5, 40.05, 0}, {5, 40.45, 0}}));
    EXPECT_EQ(scene.goals[1].frame[0], (PitchSegment{{8.5, 40, 0}, {8.5, 40, 2}}));
    EXPECT_TRUE(scene.goals[0].netPanels.empty());
}

TEST(SportSurfaces, HandballScene) {
    const SurfaceScene scene = SportSurfaces::handball();
    // Indices 0 to 5 hold rim, slab sides and surface; the two goal areas follow as alternate
    // fills with the same curve that outlines them.
    EXPECT_EQ(scene.fills[6].role, SurfaceFillRole::surfaceAlt);
    EXPECT_EQ(scene.fills[6].points, HandballPitchPaths::detail::goalCurve(0, 6));
    EXPECT_EQ(scene.fills[7].points, HandballPitchPaths::detail::goalCurve(1, 6));
    const auto& m = scene.markings;
    EXPECT_EQ(m[2].points.size(), 49u);
    // The closed goal area is the first marking of end 0, and end 1 repeats it 88 places later at
    // index 92.
    EXPECT_TRUE(m[4].closed);
    EXPECT_EQ(m[4].points, HandballPitchPaths::detail::goalCurve(0, 6));
    // The free-throw line of end 0: 85 dashes from the side line x 0 to the side line x 20.
    const double c = std::sqrt(8.75);
    EXPECT_THAT(m[5].points.front(), NearPoint(0, c, 0, kTight));
    // The dashes take indices 5 to 89. The last stroke is cut off by the end of the curve, so its
    // final point must still lie on the side line.
    EXPECT_THAT(m[89].points.back(), NearPoint(20, c, 0, kTight));
    EXPECT_EQ(m[90].points, (PitchPolyline{{9.5, 7, 0}, {10.5, 7, 0}}));
    EXPECT_EQ(m[91].points, (PitchPolyline{{9.925, 4, 0}, {10.075, 4, 0}}));
    EXPECT_TRUE(m[92].closed);
    EXPECT_THAT(m[93].points.front(), NearPoint(0, 40 - c, 0, kTight));
    // 90 + 88 = 178: the 7 m mark of the other end, mirrored to 40 - 7 = 33.
    EXPECT_EQ(m[178].points, (PitchPolyline{{9.5, 33, 0}, {10.5, 33, 0}}));
    EXPECT_EQ(m[179].points, (PitchPolyline{{9.925, 36, 0}, {10.075, 36, 0}}));
    // The substitution marks follow both ends, at 4 + 2 × 88 = 180.
    EXPECT_EQ(m[180].points, (PitchPolyline{{-0.15, 15.5, 0}, {0.15, 15.5, 0}}));
    EXPECT_EQ(m[183].points, (PitchPolyline{{19.85, 24.5, 0}, {20.15, 24.5, 0}}));
    EXPECT_EQ(scene.goals[0].frame[1], (PitchSegment{{8.5, 0, 2}, {11.5, 0, 2}}));
}

TEST(SportSurfaces, BasketballScene) {
    const SurfaceScene scene = SportSurfaces::basketball();
    // The rim extends 0.4 m beyond the 15 × 28 m court on all sides.
    EXPECT_EQ(scene.fills[0].points,
              (PitchPolyline{{-0.4, -0.4, 0}, {15.4, -0.4, 0}, {15.4, 28.4, 0}, {-0.4, 28.4, 0}}));
    EXPECT_EQ(scene.fills[1].points, BasketballPitchPaths::slabSides()[0]);
    EXPECT_EQ(scene.fills[7].points, BasketballPitchPaths::restrictedArea(1));
    const auto& m = scene.markings;
    // Only the centre line and the throw-in marks are painted outside the court's clip.
    for (std::size_t i = 0; i < m.size(); ++i) {
        // Indices 0 to 16 are the 3 shared markings and 7 for each end. From 17 on, clipping would
        // cut off the parts that reach past the side lines, such as x -0.15.
        EXPECT_EQ(m[i].clipToSurface, i < 17) << i;
    }
    EXPECT_TRUE(m[1].closed);
    EXPECT_TRUE(m[2].spot);
    EXPECT_EQ(m[4].points, (PitchPolyline{{5.7, 5.8, 0}, {9.3, 5.8, 0}}));
    // The semicircles bulge towards the centre line.
    EXPECT_EQ(m[5].points.front(), (PitchPoint{9.3, 5.8, 0}));
    // 32 steps make a quarter turn, so this is the top of the semicircle: 5.8 + 1.8 = 7.6. A curve
    // bulging the other way would give 4.0.
    EXPECT_THAT(m[5].points[32], NearPoint(7.5, 7.6, 0, kTight));
    EXPECT_EQ(m[6].points.size(), 69u);
    EXPECT_THAT(m[7].points[32], NearPoint(7.5, 1.575 + 1.3, 0, kTight));
    // The arc of radius 1.3 about (7.5, 1.575) ends at x 6.2, and this straight piece carries it
    // on towards the end line.
    EXPECT_EQ(m[8].points, (PitchPolyline{{6.2, 1.575, 0}, {6.2, 1.2, 0}}));
    // Seven places after index 5, the same semicircle at the other end. It is measured back from y
    // 28, so its top points towards lower y.
    EXPECT_THAT(m[12].points[32], NearPoint(7.5, 28 - 5.8 - 1.8, 0, kTight));
    EXPECT_THAT(m[14].points[32], NearPoint(7.5, 26.425 - 1.3, 0, kTight));
    EXPECT_EQ(m[17].points, (PitchPolyline{{-0.15, 14, 0}, {15.15, 14, 0}}));
    EXPECT_EQ(m[21].points, (PitchPolyline{{15, 19.675, 0}, {15.15, 19.675, 0}}));
    EXPECT_TRUE(scene.goals.empty());
    ASSERT_EQ(scene.zones.size(), 2u);
    EXPECT_EQ(scene.zones[0].kind, SurfaceZoneKind::hoop);
    // The hoop height is kept in z, unlike the markings on the floor. Only y is mirrored for the
    // second hoop, 28 - 1.575 = 26.425; x is the same at both ends.
    EXPECT_EQ(scene.zones[0].position, (PitchPoint{7.725, 1.575, 3.05}));
    EXPECT_EQ(scene.zones[1].kind, SurfaceZoneKind::hoop);
    EXPECT_EQ(scene.zones[1].position, (PitchPoint{7.725, 26.425, 3.05}));
}

TEST(SportSurfaces, RugbyScene) {
    const SurfaceScene scene = SportSurfaces::rugby();
    EXPECT_EQ(scene.fills[0].points, (PitchPolyline{{0, -22, 0}, {70, -22, 0}, {70, 122, 0}, {0, 122, 0}}));
    EXPECT_EQ(scene.fills[12].points[2], (PitchPoint{70, 122, 0}));
    const auto& m = scene.markings;
    // The outline finishes at (0, -22), the corner where the surface fill begins.
    EXPECT_EQ(m[0].points.back(), (PitchPoint{0, -22, 0}));
    EXPECT_EQ(m[2].points, (PitchPolyline{{35, 49.75, 0}, {35, 50.25, 0}}));
    // Per end from marking 3: try, dead-ball and 22 m lines, both in-goal touch lines (which repeat
    // parts of the outline), seven 10 m dashes, six 5 m dashes.
    EXPECT_EQ(m[3].points, (PitchPolyline{{0, 0, 0}, {70, 0, 0}}));
    // For this end the dead-ball line is at y -22, so the in-goal touch lines run from 0
    // downwards; at end 1 they run from 100 up to 122.
    EXPECT_EQ(m[4].points, (PitchPolyline{{0, -22, 0}, {70, -22, 0}}));
    EXPECT_EQ(m[5].points, (PitchPolyline{{0, 22, 0}, {70, 22, 0}}));
    EXPECT_EQ(m[6].points, (PitchPolyline{{0, 0, 0}, {0, -22, 0}}));
    EXPECT_EQ(m[7].points, (PitchPolyline{{70, 0, 0}, {70, -22, 0}}));
    EXPECT_EQ(m[8].points, (PitchPolyline{{2.5, 40, 0}, {7.5, 40, 0}}));
    EXPECT_EQ(m[15].points, (PitchPolyline{{2.5, 5, 0}, {7.5, 5, 0}}));
    // End 1 starts 18 places after end 0, at 3 + 18 = 21, and each marking keeps its offset: the
    // 10 m dashes move from 8 to 26 and the 5 m dashes from 15 to 33.
    EXPECT_EQ(m[21].points, (PitchPolyline{{0, 100, 0}, {70, 100, 0}}));
    EXPECT_EQ(m[22].points, (PitchPolyline{{0, 122, 0}, {70, 122, 0}}));
    EXPECT_EQ(m[23].points, (PitchPolyline{{0, 78, 0}, {70, 78, 0}}));
    EXPECT_EQ(m[24].points, (PitchPolyline{{0, 100, 0}, {0, 122, 0}}));
    EXPECT_EQ(m[26].points, (PitchPolyline{{2.5, 60, 0}, {7.5, 60, 0}}));
    EXPECT_EQ(m[33].points, (PitchPolyline{{2.5, 95, 0}, {7.5, 95, 0}}));
    // After both ends, at 3 + 2 × 18 = 39, come the dashes parallel to the touch lines: 14 for the
    // 5 m lines, then 14 for the 15 m lines, ending at index 66.
    EXPECT_EQ(m[39].points, (PitchPolyline{{5, 5, 0}, {5, 10, 0}}));
    EXPECT_EQ(m[66].points, (PitchPolyline{{55, 90, 0}, {55, 95, 0}}));
    EXPECT_EQ(scene.goals[1].frame[0], (PitchSegment{{32.2, 100, 0}, {32.2, 100, 9}}));
}

}  // namespace
}  // namespace corvane::surfaces
