/*
 * Checks how a pitch view is sorted into whole pitch, end A half or end B half. Three rules read a
 * polygon, a set of landmarks or an orientation code, and infer chains them in that order. The
 * answer full doubles as "cannot tell", which is what lets the next rule speak. Canonical points
 * have y running from 0 at end A to 1 at end B. The later tests cover the two things that feed
 * these rules: polygons decoded from stored text and the table of built-in views.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mapping/built_in_field_views.h"
#include "core/mapping/field_view_coverage.h"
#include "core/mapping/grass_mapping.h"
#include "core/mapping/visible_polygon.h"
#include "core/sports/sport_camera.h"

namespace corvane::mapping {
namespace {

using geometry::Point2;
using enum FieldViewCoverage;

// The corner order matters, because stored and mapped polygons are compared with these lists
// element by element.
const std::vector<Point2> kSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<Point2> kHalfA = {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}};
const std::vector<Point2> kHalfB = {{0, 0.5}, {1, 0.5}, {1, 1}, {0, 1}};

TEST(Coverage, FromPolygon) {
    EXPECT_EQ(coverage::fromPolygon({}), full);
    EXPECT_EQ(coverage::fromPolygon(kHalfA), goalA);
    EXPECT_EQ(coverage::fromPolygon(kHalfB), goalB);
    EXPECT_EQ(coverage::fromPolygon(kSquare), full);
    EXPECT_EQ(coverage::fromPolygon(std::vector<Point2>{{0, 0.2}, {1, 0.2}, {1, 0.7}}), full);
    // Both halves would claim 0.46..0.54; end A is asked first.
    EXPECT_EQ(coverage::fromPolygon(std::vector<Point2>{{0, 0.46}, {1, 0.46}, {1, 0.54}}), goalA);
    // Two points enclose no area, so they yield full although both lie within y 0 to 0.5.
    EXPECT_EQ(coverage::fromPolygon(std::vector<Point2>{{0, 0}, {1, 0.5}}), full);
}

TEST(Coverage, FromCanonicals) {
    // On a 105 m pitch these y values are 0 m, about 11 m and about 16.5 m, so the landmarks stay
    // within end A.
    EXPECT_EQ(coverage::fromCanonicals(std::vector<Point2>{{0.5, 0}, {0.5, 0.10476}, {0.2, 0.15714}}), goalA);
    EXPECT_EQ(coverage::fromCanonicals(std::vector<Point2>{{0.5, 0.12}, {0.5, 0.86}}), full);
    EXPECT_EQ(coverage::fromCanonicals(std::vector<Point2>{{0.5, 0.9}, {0.5, 0.5}}), goalB);
    // A single landmark deep in end B is too little evidence, while the pair 0.9 and 0.5 above is
    // enough.
    EXPECT_EQ(coverage::fromCanonicals(std::vector<Point2>{{0.5, 0.9}}), full);
}

TEST(Coverage, FromOrientation) {
    for (const char* code : {"goal_a_left", "goal_a_near", "goal_a_far"}) {
        EXPECT_EQ(coverage::fromOrientation(code), goalA) << code;
    }
    for (const char* code : {"goal_b_left", "goal_b_near", "goal_b_far"}) {
        EXPECT_EQ(coverage::fromOrientation(code), goalB) << code;
    }
    // Codes must match exactly: another case or the bare prefix goal_b is not recognised, and an
    // unknown code gives full instead of an error.
    for (const char* code : {"goal_a_to_goal_b", "", "GOAL_B_FAR", "goal_b"}) {
        EXPECT_EQ(coverage::fromOrientation(code), full) << code;
    }
}

TEST(Coverage, InferAsksThePolygonThenTheLandmarksThenTheOrientation) {
    EXPECT_EQ(coverage::infer({}), full);
    const std::vector<Point2> endBLandmarks = {{0.5, 0.9}, {0.2, 0.95}};
    const std::vector<Point2> oneLandmark = {{0.5, 0.9}};
    // Too few points for the polygon rule, although both lie at end A, so the landmarks get to
    // answer.
    const std::vector<Point2> twoPoints = {{0, 0.1}, {0, 0.2}};
    EXPECT_EQ(coverage::infer({.polygon = kHalfA, .landmarkCanonicals = endBLandmarks, .orientation = "goal_b_far"}), goalA);
    EXPECT_EQ(coverage::infer({.polygon = twoPoints, .landmarkCanonicals = endBLandmarks, .orientation = "goal_a_near"}), goalB);
    // The square reads as full and one landmark proves nothing, so the orientation decides.
    EXPECT_EQ(coverage::infer({.polygon = kSquare, .landmarkCanonicals = oneLandmark, .orientation = "goal_b_far"}), goalB);
    EXPECT_EQ(coverage::infer({.orientation = "goal_a_to_goal_b"}), full);
}

TEST(Coverage, StoredOrientationAndPolygonOfEachCoverage) {
    EXPECT_EQ(coverage::orientationOf(full), "goal_a_to_goal_b");
    EXPECT_EQ(coverage::orientationOf(goalA), "goal_a_near");
    EXPECT_EQ(coverage::orientationOf(goalB), "goal_b_near");
    EXPECT_EQ(coverage::visiblePolygonOf(full), kSquare);
    EXPECT_EQ(coverage::visiblePolygonOf(goalA), kHalfA);
    EXPECT_EQ(coverage::visiblePolygonOf(goalB), kHalfB);
    // Round trip: a coverage stored as a polygon or as an orientation must be read back as itself.
    // For full, infer finds nothing further to ask and ends at full anyway.
    for (const FieldViewCoverage c : {full, goalA, goalB}) {
        EXPECT_EQ(coverage::infer({.polygon = coverage::visiblePolygonOf(c)}), c);
        EXPECT_EQ(coverage::fromOrientation(coverage::orientationOf(c)), c);
    }
}

TEST(VisiblePolygon, DecodesPairsAndRefusesAnythingElse) {
    const auto points = decodePolygon("[[0.1,0.2],[1,1]]");
    ASSERT_TRUE(points.ok());
    EXPECT_EQ(*points, (std::vector<Point2>{{0.1, 0.2}, {1.0, 1.0}}));
    EXPECT_EQ(*decodePolygon("[]"), std::vector<Point2>{});
    EXPECT_EQ(*decodePolygon("[[0.5,0.5,9]]"), (std::vector<Point2>{{0.5, 0.5}}));
    for (const char* text : {"{}", "", "[[0,0],", "[3]", "[[1]]", "[[1,\"2\"]]", "[[1,null]]", "[{\"x\":1,\"y\":2}]", "\"[[0,0]]\""}) {
        EXPECT_FALSE(decodePolygon(text).ok()) << text;
        // The lenient decoder turns a failure into an empty list, so its caller cannot tell damage
        // from a stored "[]".
        EXPECT_TRUE(decodePolygonOrEmpty(text).empty()) << text;
    }
    EXPECT_EQ(decodePolygonOrEmpty("[[0,0.5],[1,0.5],[1,1]]"), (std::vector<Point2>{{0, 0.5}, {1, 0.5}, {1, 1}}));
    // One damaged row falls back to the orientation rule.
    EXPECT_EQ(coverage::infer({.polygon = decodePolygonOrEmpty("[[0,0],[1,"), .orientation = "goal_b_far"}), goalB);
}

TEST(BuiltInViews, IdsCoveragesAndPolygons) {
    struct Row {
        const char* suffix;
        const char* sport;
        FieldViewCoverage coverage;
    };
    const Row rows[] = {
        {"001", "football", full},     {"002", "football", goalA},    {"003", "football", goalB},
        {"004", "football", goalA},    {"005", "football", goalA},    {"006", "football", full},
        {"007", "football", goalB},    {"008", "football", goalB},    {"009", "football", goalA},
        {"00a", "football", goalB},    {"00b", "football", full},     {"00c", "football", full},
        {"101", "futsal", full},       {"102", "futsal", goalA},      {"103", "futsal", full},
        {"201", "handball", full},     {"202", "handball", goalA},    {"203", "handball", full},
        {"301", "basketball", full},   {"302", "basketball", goalA},  {"303", "basketball", full},
        {"401", "rugby", full},        {"402", "rugby", goalA},       {"403", "rugby", full},
    };
    const auto views = BuiltInFieldViews::all();
    // The loop indexes rows by the position in views, so a length mismatch has to stop the test
    // before it reads past the table.
    ASSERT_EQ(views.size(), std::size(rows));
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i].id, std::string("00000000-0000-4000-8000-000000000") + rows[i].suffix);
        EXPECT_EQ(views[i].sportId, rows[i].sport) << views[i].id;
        EXPECT_EQ(views[i].coverage, rows[i].coverage) << views[i].id;
        // Comparing addresses needs byId and all to expose the same stored objects; a copy would
        // fail even with equal contents.
        EXPECT_EQ(BuiltInFieldViews::byId(views[i].id), &views[i]);
    }
    const BuiltInFieldView& training = *BuiltInFieldViews::byId("00000000-0000-4000-8000-000000000002");
    EXPECT_EQ(training.name, "Training half");
    // The look-at y of 26.25 m is a quarter of 105 m, the middle of the end A half that this view
    // covers.
    EXPECT_EQ(training.camera, (geometry::OrbitCameraState{90, 88, 88, 34, 26.25, 40}));
    EXPECT_EQ(coverage::visiblePolygonOf(training.coverage), kHalfA);
    EXPECT_EQ(coverage::orientationOf(training.coverage), "goal_a_near");
    EXPECT_EQ(BuiltInFieldViews::broadcastCamera(), BuiltInFieldViews::byId("00000000-0000-4000-8000-000000000006")->camera);
    EXPECT_EQ(BuiltInFieldViews::fullFor(" futsal ").id, "00000000-0000-4000-8000-000000000101");
}

TEST(BuiltInViews, EveryCameraYieldsAGrassMappingForSeeding) {
    for (const BuiltInFieldView& view : BuiltInFieldViews::all()) {
        const auto mapping = mappingFromGrass(sports::cameraForSport(view.camera, view.sportId));
        ASSERT_TRUE(mapping) << view.id;
        // The mapping carries the whole square even for views whose coverage is one half, so the
        // half cannot be read from this polygon.
        EXPECT_EQ(mapping->visiblePolygon(), kSquare) << view.id;
    }
}

}  // namespace
}  // namespace corvane::mapping
