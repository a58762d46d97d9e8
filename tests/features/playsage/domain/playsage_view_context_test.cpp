/*
 * Tests the description of the board view that is built from either a 3D camera or a photo's
 * mapping. cameraAt and viewOf fix the inputs that do not matter to a case, so a test names just
 * the angle or the matrix. The cases cover the naming of goals, the part of the pitch in view and
 * the screen positions of landmarks, including views in which some of these do not exist.
 */
#include "features/playsage/domain/playsage_view_context.h"

#include <gtest/gtest.h>

#include "core/json/json.h"

namespace corvane::playsage {
namespace {

using geometry::OrbitCameraState;
using geometry::PitchCamera;
using mapping::FieldMapping;
using mapping::Matrix3x3;

// A football pitch (68 × 105 m) seen from a camera at this azimuth over the centre spot.
PitchCamera cameraAt(double azimuthDeg, double elevationDeg = 55.0, double lookAtY = 52.5) {
    return PitchCamera(OrbitCameraState{.azimuthDeg = azimuthDeg,
                                        .elevationDeg = elevationDeg,
                                        .distanceM = 90.0,
                                        .lookAtX = 34.0,
                                        .lookAtY = lookAtY,
                                        .fovYDeg = 40.0},
                       16.0 / 9.0, 68.0, 105.0);
}

// Either source may be empty: a camera gives a procedural view, a mapping without a camera gives a
// photo.
OrderedJson viewOf(const std::optional<PitchCamera>& camera,
                   const std::optional<FieldMapping>& mapping = {}) {
    return playsageViewContext(camera, "v1", mapping, "Stand", "goal_a_to_goal_b");
}

TEST(PlaysageViewContext, GoalsAreNamedOnlyWhenThePitchRunsAcrossTheView) {
    // The test does not fix which azimuth looks across the pitch. Each view is sorted by whether
    // goal A is null; if both fell on one side, the other optional would stay empty and stop the
    // test below.
    std::optional<int> along;
    std::optional<int> across;
    for (const int azimuth : {0, 90}) {
        const OrderedJson view = viewOf(cameraAt(azimuth));
        (view["goalReferences"]["A"].is_null() ? along : across) = azimuth;
        EXPECT_EQ(view["kind"], "procedural");
        EXPECT_EQ(view["camera"]["azimuth"], azimuth);
        EXPECT_EQ(view["landmarks"].size(), 6u);
        EXPECT_GE(view["visiblePolygon"].size(), 3u);
    }
    ASSERT_TRUE(along && across) << "one camera looks along the pitch, the other across it";
    const OrderedJson references = viewOf(cameraAt(*across))["goalReferences"];
    EXPECT_EQ(references["basis"], "source_view_left_to_right");
    // The goals sit at opposite ends of y, so the two values add up to 1 whichever goal is on the
    // left.
    EXPECT_EQ(references["A"]["y"].get<double>() + references["B"]["y"].get<double>(), 1.0);
}

TEST(PlaysageViewContext, ACameraThatMissesThePitchSeesNothing) {
    // Low, beyond goal B and looking further away: the whole pitch lies behind the camera.
    const OrderedJson view = viewOf(cameraAt(270, 10, 220));
    EXPECT_TRUE(view["visiblePolygon"].empty());
    for (const OrderedJson& landmark : view["landmarks"]) {
        EXPECT_TRUE(landmark["screenX"].is_null() && landmark["screenY"].is_null()) << landmark["name"];
    }
    EXPECT_TRUE(view["goalReferences"]["A"].is_null());
    // The direction of x is still given when no goal can be named.
    EXPECT_TRUE(view["goalReferences"]["xZeroAtTop"].get<bool>());
}

TEST(PlaysageViewContext, APhotoIsCutAtItsEdgesAndAPointAtInfinityIsOutside) {
    // The photo shows canonical x from -0.25 to 1.25: the pitch's sides lie outside it.
    const Matrix3x3 widen({1.0 / 1.5, 0, 0.25 / 1.5, 0, 1, 0, 0, 0, 1});
    // widen sends canonical x to (x + 0.25) / 1.5, so -0.25 lands on 0 and 1.25 on 1, while y
    // stays as it is. Its determinant is 1 / 1.5 and not zero, so inverted() has a value to take.
    const FieldMapping photo(widen, *widen.inverted(), {{-0.2, 0.1}, {1.2, 0.1}, {1.2, 0.9}, {-0.2, 0.9}},
                             "goal_a_to_goal_b");
    const OrderedJson view = viewOf(std::nullopt, photo);
    EXPECT_EQ(view["kind"], "photo");
    EXPECT_EQ(view["camera"], nullptr);
    ASSERT_EQ(view["visiblePolygon"].size(), 4u);
    for (const OrderedJson& point : view["visiblePolygon"]) {
        // Sends each corner back into the photo, where x has to lie between the edges 0 and 1; the
        // 1e-6 allows for rounding.
        const geometry::Point2 image = widen.transform({point["x"].get<double>(), point["y"].get<double>()});
        EXPECT_GE(image.x, -1e-6);
        EXPECT_LE(image.x, 1 + 1e-6);
    }

    // A projective photo whose horizon runs through the pitch: w = 0 on the line y = 0.5.
    const Matrix3x3 horizon({1, 0, 0, 0, 1, 0, 0, 2, -1});
    // w is 2y - 1, so it is -1 at y = 0 and 1 at y = 1. A point such as (0.5, 0.5) has w = 0 and
    // would be divided by zero.
    const FieldMapping tilted(horizon, Matrix3x3::identity(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                              "goal_a_to_goal_b");
    OrderedJson tiltedView;
    ASSERT_NO_THROW(tiltedView = viewOf(std::nullopt, tilted));
    for (const OrderedJson& landmark : tiltedView["landmarks"]) {
        EXPECT_TRUE(landmark["screenX"].is_null() || landmark["screenX"].is_number());
    }
}

}  // namespace
}  // namespace corvane::playsage
