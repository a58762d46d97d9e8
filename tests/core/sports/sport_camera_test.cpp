/*
 * Tests the cameras that look at a sport's pitch: allowed ranges, automatic framing, thumbnails
 * and the table of ready-made views. Framing results are not compared with stored distances alone;
 * helper functions project the relevant corners through PitchCamera and check that they land
 * inside the view. The tests then move the camera slightly closer and expect the check to fail,
 * which proves the distance is the smallest that works. World coordinates are in metres with y
 * along the pitch, and view coordinates run from 0 to 1.
 */
#include "core/sports/sport_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_registry.h"

namespace corvane::sports {
namespace {

using geometry::CameraLimits;
using geometry::OrbitCameraState;
using geometry::PitchCamera;

// The framing test of the camera functions, written out: the eight corners of the playing area
// grown by 3 m, up to `heightM`, inside 4 % of every edge of the view.
bool showsWholeArea(const OrbitCameraState& camera, const char* sportId, double heightM, double aspect) {
    const PitchSpec& pitch = SportRegistry::require(sportId).pitch();
    // The end areas count as playing area: for rugby y runs from -25 to 125 once the 3 m margin is
    // added, for football from -3 to 108.
    const double e = pitch.endDepthOrZero();
    const PitchCamera pitchCamera(camera, aspect, pitch.widthM, pitch.lengthM);
    for (const double x : {-3.0, pitch.widthM + 3}) {
        for (const double y : {-e - 3, pitch.lengthM + e + 3}) {
            for (const double z : {0.0, heightM}) {
                const auto view = pitchCamera.project(x, y, z);
                // project gives no value for a point it cannot place in the view, and that counts
                // as not shown.
                if (!view || view->x < 0.04 || view->x > 0.96 || view->y < 0.04 || view->y > 0.96) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Works on its own copy, so callers can vary the distance while every other field, and the
// original, stays as it was.
OrbitCameraState withDistance(OrbitCameraState camera, double distanceM) {
    camera.distanceM = distanceM;
    return camera;
}

TEST(SportCameraLimits, PerSportAt16By9) {
    struct Row {
        const char* id;
        double length, minDistance, maxDistance, minY;
    };
    // Length includes both end areas, so rugby has 100 + 2 * 22 = 144 and a lowest y of -22. The
    // smallest distance is 15 % of the playable distance, 0.15 * 102 = 15.3 for football, but not
    // below 6: basketball's 0.15 * 23.625 would be about 3.5.
    const Row rows[] = {
        {"football", 105, 15.3, 210.7538, 0},  {"futsal", 40, 6, 83.4756, 0},
        {"handball", 40, 6, 83.4756, 0},       {"basketball", 28, 6, 63.1327, 0},
        {"rugby", 144, 18.225, 265.6507, -22},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CameraLimits limits = SportCameraLimits::of(row.id);
        EXPECT_EQ(limits.lengthM, row.length);
        EXPECT_EQ(limits.widthM, SportRegistry::require(row.id).pitch().widthM);
        EXPECT_DOUBLE_EQ(limits.minDistanceM, row.minDistance);
        EXPECT_NEAR(limits.maxDistanceM, row.maxDistance, 1e-4);
        EXPECT_EQ(limits.minY, row.minY);
        EXPECT_EQ(limits.minElevationDeg, 15.0);
        EXPECT_EQ(limits.maxElevationDeg, 88.0);
    }
    EXPECT_EQ(SportCameraLimits::of("rugby").widthM, 70.0);
    EXPECT_EQ(SportCameraLimits::of("cricket"), SportCameraLimits::of("football"));
    // A view half as wide as it is high needs twice football's 210.7538 m.
    EXPECT_NEAR(SportCameraLimits::of("football", 0.5).maxDistanceM, 421.5076, 1e-4);
}

TEST(CameraForSport, ClampsTheStateOntoTheSportsPitch) {
    // Every field but the lens is out of range. The azimuth wraps from -90 to 270, while the
    // others stop at their limit: elevation 95 at 88, x = 80 at the 70 m width, y = -40 at the
    // in-goal edge of -22.
    const PitchCamera camera = cameraForSport({-90, 95, 1000, 80, -40, 40}, "rugby", 2.0);
    EXPECT_EQ(camera.state(),
              (OrbitCameraState{270, 88, SportCameraLimits::of("rugby", 2.0).maxDistanceM, 70, -22, 40}));
    EXPECT_EQ(camera.aspect(), 2.0);
    EXPECT_EQ(camera.widthM(), 70.0);
    // The camera keeps the 100 m between the try lines, although its limits use 144. Projection
    // works from the pitch proper and the end areas lie outside it.
    EXPECT_EQ(camera.lengthM(), 100.0);
    const PitchCamera byDefault = cameraForSport({0, 88, 24, 7.5, 14}, "basketball");
    EXPECT_EQ(byDefault.aspect(), 16.0 / 9);
    EXPECT_EQ(byDefault.state().distanceM, 24.0);
    EXPECT_EQ(byDefault.widthM(), 15.0);
}

TEST(FitCameraToSport, FramesEverySportAtTheNearestFittingDistance) {
    struct Row {
        const char* id;
        double height;
    };
    // The height that must stay in sight for each sport, used as the top of the box that
    // showsWholeArea projects.
    const Row rows[] = {
        {"football", 2.6}, {"futsal", 2.6}, {"handball", 2.6}, {"basketball", 4}, {"rugby", 9}};
    for (const Row& row : rows) {
        for (const double aspect : {16.0 / 9, 1.0, 0.6}) {
            SCOPED_TRACE(std::string(row.id) + " at aspect " + std::to_string(aspect));
            const CameraLimits limits = SportCameraLimits::of(row.id, aspect);
            // Starts close to a corner on purpose: the fit must replace the target with the pitch
            // centre and choose the distance, yet keep the azimuth and the lens.
            const OrbitCameraState fitted = fitCameraToSport({200, 20, 10, 1, 1, 40}, row.id, aspect);
            const PitchSpec& pitch = SportRegistry::require(row.id).pitch();
            EXPECT_EQ(fitted.lookAtX, pitch.widthM / 2);
            EXPECT_EQ(fitted.lookAtY, pitch.lengthM / 2);
            EXPECT_EQ(fitted.azimuthDeg, 200.0);
            EXPECT_EQ(fitted.fovYDeg, 40.0);
            EXPECT_TRUE(showsWholeArea(fitted, row.id, row.height, aspect));
            // The bisection leaves an interval of (max − min) / 2^32 whose near end does not fit.
            const double step = (limits.maxDistanceM - limits.minDistanceM) / 4294967296.0;
            // One step closer is the end that did not fit; the extra half step leaves room for
            // rounding.
            EXPECT_FALSE(showsWholeArea(withDistance(fitted, fitted.distanceM - 1.5 * step), row.id,
                                        row.height, aspect));
        }
    }
}

TEST(FitCameraToSport, BasketballFromTwentyDegrees) {
    const OrbitCameraState fitted = fitCameraToSport({0, 20, 30, 0, 0, 40}, "basketball");
    EXPECT_EQ(fitted.elevationDeg, 20.0);
    EXPECT_TRUE(showsWholeArea(fitted, "basketball", 4, 16.0 / 9));
    // Dividing the whole largest distance by 2^32 gives slightly more than one search step, since
    // the search covers only 6 to 63.1327 m. That is enough to land on the side that does not fit.
    EXPECT_FALSE(showsWholeArea(withDistance(fitted, fitted.distanceM - 63.1327 / 4294967296.0), "basketball",
                                4, 16.0 / 9));
}

TEST(FitCameraToSport, TakesTheNearestElevationThatFitsWhenTheOwnOneCannot) {
    // Square views over the small basketball court do not fit from 50 degrees at any allowed distance.
    const double aspect = 1.0;
    const CameraLimits limits = SportCameraLimits::of("basketball", aspect);
    const OrbitCameraState state{45, 50, 30, 0, 0, 40};
    const OrbitCameraState fitted = fitCameraToSport(state, "basketball", aspect);
    // The rest of the test means something only if the requested 50 degrees was given up, so it
    // stops here otherwise.
    ASSERT_NE(fitted.elevationDeg, 50.0);
    // Uses the largest allowed distance and the court's centre, the most favourable position for
    // an elevation. If the area does not fit from here, a shorter distance will not help.
    OrbitCameraState far{45, 50, limits.maxDistanceM, 7.5, 14, 40};
    const double chosen = fitted.elevationDeg;
    for (double elevation = 15; elevation <= 88; elevation += 1) {
        far.elevationDeg = elevation;
        // Takes only elevations strictly nearer to 50 than the chosen one, on both sides. Were 60
        // chosen, 41 to 59 would all have to fail, including 50 itself. A tie at equal distance is
        // left open.
        if (std::fabs(elevation - 50) < std::fabs(chosen - 50)) {
            EXPECT_FALSE(showsWholeArea(far, "basketball", 4, aspect)) << elevation;
        }
    }
    far.elevationDeg = chosen;
    EXPECT_TRUE(showsWholeArea(far, "basketball", 4, aspect));
    EXPECT_TRUE(showsWholeArea(fitted, "basketball", 4, aspect));
    // The search starts from the elevation as passed in, before clamping.
    EXPECT_EQ(fitCameraToSport({45, 120, 30, 0, 0, 40}, "basketball", aspect).elevationDeg,
              fitCameraToSport({45, 88, 30, 0, 0, 40}, "basketball", aspect).elevationDeg);
}

TEST(FitCameraToSport, StaysAtTheLargestDistanceWhenNothingFits) {
    // A one-degree lens sees a few metres of any pitch.
    const OrbitCameraState fitted = fitCameraToSport({0, 30, 50, 0, 0, 1}, "football");
    EXPECT_EQ(fitted.distanceM, SportCameraLimits::of("football").maxDistanceM);
    EXPECT_EQ(fitted.elevationDeg, 30.0);
}

// Seen from overhead, the corners of the playing area (unless only the goals are asked for) and the
// tops of the goals, posts or baskets on its end lines, inside 4 % of every edge of the view.
bool showsPitchAndGoals(const OrbitCameraState& camera, const char* sportId, double goalHeightM, double aspect,
                        bool goalsOnly = false) {
    const PitchSpec& pitch = SportRegistry::require(sportId).pitch();
    const double e = pitch.endDepthOrZero();
    const PitchCamera pitchCamera(camera, aspect, pitch.widthM, pitch.lengthM);
    // Four ground corners at the outer edge of the end areas, then the goal tops. The goals stand
    // on the end lines at y = 0 and the full length, not at the back of the in-goal areas.
    const geometry::Vec3 points[] = {{0, -e, 0},
                                     {pitch.widthM, -e, 0},
                                     {0, pitch.lengthM + e, 0},
                                     {pitch.widthM, pitch.lengthM + e, 0},
                                     {pitch.widthM / 2, 0, goalHeightM},
                                     {pitch.widthM / 2, pitch.lengthM, goalHeightM}};
    for (const geometry::Vec3& p : points) {
        // Height 0 marks the ground corners, so goalHeightM must be above 0 or the goal points
        // would be skipped too and the check would pass without testing anything.
        if (goalsOnly && p.z == 0) {
            continue;
        }
        const auto view = pitchCamera.project(p.x, p.y, p.z);
        if (!view || view->x < 0.04 || view->x > 0.96 || view->y < 0.04 || view->y > 0.96) {
            return false;
        }
    }
    return true;
}

struct GoalHeight {
    const char* id;
    double heightM;
};
// Shared by the thumbnail and overhead tests; the heights agree with those in the whole-area
// fitting test.
constexpr GoalHeight kGoalHeights[] = {
    {"football", 2.6}, {"futsal", 2.6}, {"handball", 2.6}, {"basketball", 4}, {"rugby", 9}};

TEST(Thumbnail, FramesThePlayableAreaLikeFootballsFullViewWithItsGoalsInSight) {
    for (const GoalHeight& sport : kGoalHeights) {
        SCOPED_TRACE(sport.id);
        const PitchSpec& pitch = SportRegistry::require(sport.id).pitch();
        const OrbitCameraState full = BuiltInFieldViews::fullFor(sport.id).camera;
        const double playable = playableFrameDistanceMeters(full.azimuthDeg, full.fovYDeg,
                                                            pitch.lengthM + 2 * pitch.endDepthOrZero(), pitch.widthM);
        const OrbitCameraState thumbnail = thumbnailCameraFor(sport.id);
        // Putting the thumbnail's distance into the full view must reproduce it exactly, so angle,
        // target and lens cannot drift apart from that view.
        EXPECT_EQ(thumbnail, withDistance(full, thumbnail.distanceM));
        EXPECT_GE(thumbnail.distanceM, playable);
        // Only the goal tops must keep the 4 % margin. The ground corners are checked below
        // against the bare frame, because the playable distance does not promise them a margin.
        EXPECT_TRUE(showsPitchAndGoals(thumbnail, sport.id, sport.heightM, 16.0 / 9, true));
        const PitchCamera camera(thumbnail, 16.0 / 9, pitch.widthM, pitch.lengthM);
        for (const double y : {-pitch.endDepthOrZero(), pitch.lengthM + pitch.endDepthOrZero()}) {
            for (const double x : {0.0, pitch.widthM}) {
                const auto corner = camera.project(x, y, 0);
                // Guards the dereferences that follow; a corner without a projection ends the
                // test.
                ASSERT_TRUE(corner.has_value());
                EXPECT_TRUE(corner->x > 0 && corner->x < 1 && corner->y > 0 && corner->y < 1);
            }
        }
    }
    // Football and rugby already show their goals and posts at the playable distance.
    EXPECT_NEAR(thumbnailCameraFor("football").distanceM, 102, 1e-9);
    EXPECT_NEAR(thumbnailCameraFor("rugby").distanceM, 121.5, 1e-9);
    // At the playable distance (23.625 m) the baskets leaned past the frame's ends.
    EXPECT_FALSE(showsPitchAndGoals(withDistance(thumbnailCameraFor("basketball"), 23.625), "basketball", 4,
                                    16.0 / 9, true));
    // 23.625 is 1.5 * 28 * 9 / 16. Basketball has to move out beyond it because its raised baskets
    // spread outwards in an overhead view.
    EXPECT_GT(thumbnailCameraFor("basketball").distanceM, 23.625);
    EXPECT_EQ(thumbnailCameraFor("cricket"), thumbnailCameraFor("football"));
    EXPECT_EQ(thumbnailCameraFor(" rugby "), thumbnailCameraFor("rugby"));
}

TEST(FrameOverheadCamera, KeepsThePitchAndItsGoalsInsideEveryBoardShape) {
    // Desktop, tablet, phone upright and on its side, and a wide strip.
    const double aspects[] = {1440.0 / 900, 1024.0 / 768, 390.0 / 844, 844.0 / 390, 3.0};
    for (const GoalHeight& sport : kGoalHeights) {
        const OrbitCameraState top = BuiltInFieldViews::fullFor(sport.id).camera;
        for (const double aspect : aspects) {
            SCOPED_TRACE(std::string(sport.id) + " at " + std::to_string(aspect));
            const CameraLimits limits = SportCameraLimits::of(sport.id, aspect);
            const OrbitCameraState framed = frameOverheadCamera(top, sport.id, aspect);
            // Compares against the clamped view, since the limits depend on the aspect. Beyond
            // that clamping, only the distance may change.
            EXPECT_EQ(framed, withDistance(top.clamped(limits), framed.distanceM));
            EXPECT_TRUE(showsPitchAndGoals(framed, sport.id, sport.heightM, aspect));
            // Never moved closer; moved out no further than needed.
            EXPECT_GE(framed.distanceM, top.clamped(limits).distanceM);
            // A view that already showed everything is not moved, so there is no closer distance
            // to disprove.
            if (framed.distanceM > top.clamped(limits).distanceM) {
                // The search runs from the view's own distance out to the limit, so its final step
                // is that span over 2^32. Two steps closer lies safely past the rounding.
                const double step = (limits.maxDistanceM - top.distanceM) / 4294967296.0;
                EXPECT_FALSE(showsPitchAndGoals(withDistance(framed, framed.distanceM - 2 * step), sport.id,
                                                sport.heightM, aspect));
            }
        }
    }
    // Already far enough: unchanged.
    const OrbitCameraState far{0, 88, 60, 7.5, 14, 40};
    EXPECT_EQ(frameOverheadCamera(far, "basketball"), far);
}

TEST(FrameOverheadCamera, ShowsBothRimsAtTheirHeight) {
    // The rims hang 1.575 m inside the end lines at 3.05 m; the window at 1440 × 900 cut them before.
    const double aspect = 1440.0 / 900;
    const OrbitCameraState framed =
        frameOverheadCamera(BuiltInFieldViews::fullFor("basketball").camera, "basketball", aspect);
    const PitchSpec& court = SportRegistry::require("basketball").pitch();
    const PitchCamera camera(framed, aspect, court.widthM, court.lengthM);
    // The rims sit at y = 1.575 and 26.425 on the 28 m court. The full view lays the court's
    // length across the frame, so x is the coordinate that can run out of it.
    for (const double y : {1.575, court.lengthM - 1.575}) {
        const auto rim = camera.project(court.widthM / 2, y, 3.05);
        ASSERT_TRUE(rim.has_value());
        EXPECT_GT(rim->x, 0.04);
        EXPECT_LT(rim->x, 0.96);
    }
}

TEST(Thumbnail, DistanceFollowsTheAzimuthAndTheLens) {
    // Seen from an end, the pitch's length runs across the frame: span max(105, 68 / (16/9)) = 105.
    EXPECT_NEAR(playableFrameDistanceMeters(90, 40, 105, 68), 1.5 * 105, 1e-9);
    EXPECT_NEAR(playableFrameDistanceMeters(270, 40, 40, 20), 1.5 * 40, 1e-9);
    // From azimuth 0 the two swap roles: max(68, 105 * 9 / 16) = max(68, 59.06) = 68, times 1.5.
    EXPECT_NEAR(playableFrameDistanceMeters(0, 40, 105, 68), 102, 1e-9);
    // A wider lens comes closer in proportion to the tangent of its half angle.
    const double wide = playableFrameDistanceMeters(0, 60, 105, 68);
    // The factor 1.5 belongs to a 40 degree lens. For 60 degrees it scales by tan(20°) / tan(30°),
    // about 0.63, giving roughly 64.3 m.
    EXPECT_NEAR(wide, 102 * std::tan(20 * std::numbers::pi / 180) / std::tan(30 * std::numbers::pi / 180),
                1e-9);
}

TEST(BuiltInFieldViews, TableAndLookups) {
    const auto views = BuiltInFieldViews::all();
    ASSERT_EQ(views.size(), 24u);
    std::set<std::string> ids;
    for (const BuiltInFieldView& view : views) {
        // The prefix leaves the last three digits free, and those tell the views apart. They are
        // hexadecimal, so the tenth view ends in 00a. Together with the length check this holds
        // every id to the 36-character UUID form.
        EXPECT_TRUE(view.id.starts_with("00000000-0000-4000-8000-000000000")) << view.id;
        EXPECT_EQ(view.id.size(), 36u);
        EXPECT_EQ(view.camera.fovYDeg, 40.0);
        ids.insert(view.id);
    }
    // A repeated id would shrink the set below the table's 24 entries.
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(views[0].id, "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(views[9].id, "00000000-0000-4000-8000-00000000000a");
    EXPECT_EQ(views[9].name, "Goal B, close");
    EXPECT_EQ(views[23].id, "00000000-0000-4000-8000-000000000403");
    // Order of the fields: azimuth, elevation, distance, target x, target y and lens angle.
    EXPECT_EQ(views[3].camera, (OrbitCameraState{215, 30, 48, 23.8, 10.5, 40}));
    EXPECT_EQ(views[3].coverage, FieldViewCoverage::goalA);
    EXPECT_EQ(views[18].version, 2);
    EXPECT_EQ(views[18].sportId, "basketball");

    // Lookup by sport follows the registry's rule: blanks are trimmed, and a wrong case or an
    // empty id gives football's full view.
    EXPECT_EQ(BuiltInFieldViews::fullFor(" futsal ").id, "00000000-0000-4000-8000-000000000101");
    EXPECT_EQ(BuiltInFieldViews::fullFor("Futsal").id, "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(BuiltInFieldViews::fullFor("").id, "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(BuiltInFieldViews::fullFor("rugby").camera, (OrbitCameraState{0, 88, 130, 35, 50, 40}));
    EXPECT_EQ(BuiltInFieldViews::broadcastCamera(), (OrbitCameraState{270, 28, 85, 34, 52.5, 40}));
    EXPECT_EQ(BuiltInFieldViews::byId("00000000-0000-4000-8000-000000000006")->name, "Broadcast");
    // Unlike the lookup by sport, an unknown view id has no substitute; the caller gets null and
    // must check for it.
    EXPECT_EQ(BuiltInFieldViews::byId("nope"), nullptr);
    // Three views are repeated for a second sport with identical cameras. Each copy still needs
    // its own id and sport, so that a lookup by id leads to the right sport.
    for (const auto& [a, b] : {std::pair{12, 15}, {13, 16}, {14, 17}}) {
        EXPECT_EQ(views[a].camera, views[b].camera);
        EXPECT_NE(views[a].id, views[b].id);
        EXPECT_NE(views[a].sportId, views[b].sportId);
    }
}

}  // namespace
}  // namespace corvane::sports
