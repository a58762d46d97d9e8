/*
 * Checks the geometry of a parsed photo scene: fitting landmarks to the pitch, mapping points
 * between photo, pitch and board, finding and framing a camera, and shaping blocked zones. Tests
 * start from a small sample reply whose landmarks are replaced by positions in a synthetic top
 * view, so expected image points can be computed with topViewImage. The scene is then changed in
 * place, and later calls see the change, because calibration and matching work from the current
 * landmarks and players. Failures are compared by error code through codeOf, where an empty string
 * means that nothing was thrown.
 */
#include <gtest/gtest.h>

#include "core/errors/app_exception.h"
#include "core/errors/coded_error.h"
#include "core/mapping/homography.h"
#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/notes/board_note_zone.h"
#include "features/tactics/domain/photo_import/photo_scene.h"
#include "tests/support/photo_scenes.h"
#include "tests/support/point_expect.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::expectNear;
using ::corvane::testing::topViewImage;

// The landmark count decides which behaviour a test reaches: three are too few for a fit, four
// allow one, and more leave spare landmarks that can disagree with it or predict each other.
PhotoScene topView(double aspect = 1.0, std::size_t landmarks = 5) {
    OrderedJson reply = testing::smallPhotoScene();
    reply["landmarks"] = testing::topViewLandmarks("football", landmarks);
    return PhotoScene::parse(reply, "football", aspect);
}

// Returns "?" for an AppException without a code, so it cannot be confused with success.
// Exceptions of other types escape and fail the test.
std::string codeOf(const std::function<void()>& action) {
    try {
        action();
        return "";
    } catch (const CodedError& error) {
        return error.code();
    } catch (const AppException& error) {
        return error.code().value_or("?");
    }
}

TEST(PhotoSceneCalibration, ATopViewCalibratesAndMapsBothWays) {
    const PhotoScene scene = topView();
    const auto calibration = scene.calibrate();
    // A round trip: the pitch point is placed in the photo by the helper and must come back
    // through the calibration unchanged.
    expectNear(scene.toPitch(topViewImage({0.25, 0.75}), calibration), {0.25, 0.75}, 1e-9);
    EXPECT_TRUE(scene.landmarkIssues().empty());
}

TEST(PhotoSceneCalibration, MirroredLandmarksFailEvenWithAPerfectFit) {
    PhotoScene scene = topView();
    for (auto& landmark : scene.landmarks) {
        landmark.image.x = 1.0 - landmark.image.x;
    }
    // A mirror image is itself a valid projective map, so four mirrored points still give a fit.
    // This shows that the failure below comes from the check in calibrate and not from the fit.
    EXPECT_NO_THROW(mapping::Homography::compute(std::vector<mapping::Correspondence>{
        scene.landmarks[0].correspondence(), scene.landmarks[1].correspondence(),
        scene.landmarks[2].correspondence(), scene.landmarks[3].correspondence()}));
    EXPECT_EQ(codeOf([&] { scene.calibrate(); }), "calibration_required");
}

TEST(PhotoSceneCalibration, APoorFitFailsAndNamesTheLandmarksThatSpoilIt) {
    PhotoScene scene = topView(1.0, 9);
    scene.landmarks[4].image.x += 0.2;
    EXPECT_EQ(codeOf([&] { scene.calibrate(); }), "calibration_required");
    // The expected issues come from a fit over the same landmarks, spoiled one included. Residuals
    // share the order of the correspondences, so index i names the landmark, and a residual equal
    // to the limit is no issue.
    std::vector<mapping::Correspondence> correspondences;
    for (const auto& landmark : scene.landmarks) {
        correspondences.push_back(landmark.correspondence());
    }
    const auto fit = mapping::Homography::compute(correspondences);
    std::vector<std::pair<std::string, double>> expected;
    for (std::size_t i = 0; i < scene.landmarks.size(); ++i) {
        if (fit.residuals[i] > PhotoScene::kIssueResidual) {
            expected.emplace_back(scene.landmarks[i].landmarkCode, fit.residuals[i]);
        }
    }
    // Without this guard two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(scene.landmarkIssues(), expected);
}

// With too few points calibrate passes on the code of the fit instead of calibration_required,
// while landmarkIssues and expectedLandmark answer with nothing rather than throw.
TEST(PhotoSceneCalibration, ThreeLandmarksFailWithTheFitsOwnError) {
    const PhotoScene scene = topView(1.0, 3);
    EXPECT_EQ(codeOf([&] { scene.calibrate(); }), "too_few_points");
    EXPECT_TRUE(scene.landmarkIssues().empty());
    EXPECT_FALSE(scene.expectedLandmark("football.corner_ne").has_value());
}

TEST(PhotoSceneMapping, PointsJustOverTheLineAreClampedAndFartherOnesRefused) {
    const PhotoScene scene = topView();
    const auto calibration = scene.calibrate();
    // 0.34 m beyond the right touchline of a 68 m pitch, then 1.36 m.
    expectNear(scene.toPitch(topViewImage({1.005, 0.5}), calibration), {1.0, 0.5}, 1e-9);
    EXPECT_EQ(codeOf([&] { scene.toPitch(topViewImage({1.02, 0.5}), calibration); }), "outside_pitch");
}

// The board frame is 16:9. A photo of aspect 2 fills its width and (16/9)/2 = 0.8889 of its
// height, leaving bars of 0.0556 above and below. A square photo fills 9/16 = 0.5625 of the width,
// leaving 0.21875 on each side.
TEST(PhotoSceneMapping, TheBoardFrameLetterboxesAndPillarboxes) {
    const PhotoScene wide = topView(2.0);
    expectNear(wide.toBoard({0.5, 0.0}), {0.5, 0.0556}, 1e-4);
    expectNear(wide.toBoard({0.0, 0.5}), {0.0, 0.5});
    const PhotoScene square = topView(1.0);
    expectNear(square.toBoard({0.0, 0.5}), {0.21875, 0.5});
    const PhotoScene board = topView(16.0 / 9.0);
    expectNear(board.toBoard({0.3, 0.7}), {0.3, 0.7});
}

TEST(PhotoSceneLandmarks, ADraggedLandmarkSnapsOnlyWithinTheSnapDistance) {
    const PhotoScene scene = topView(1.0, 6);
    const Point2 predicted = *scene.expectedLandmark("football.corner_sw");
    expectNear(predicted, topViewImage({0.0, 0.0}), 1e-9);
    EXPECT_EQ(scene.snapLandmark("football.corner_sw", predicted + Point2{0.017, 0.0}), predicted);
    const Point2 far = predicted + Point2{0.019, 0.0};
    EXPECT_EQ(scene.snapLandmark("football.corner_sw", far), far);

    const PhotoScene few = topView(1.0, 4);
    const Point2 near = topViewImage({0.0, 0.0}) + Point2{0.001, 0.0};
    EXPECT_EQ(few.snapLandmark("football.corner_sw", near), near) << "three other landmarks never predict";
}

TEST(PhotoSceneCamera, AMatchIsApproximateExactlyWhenTheCameraMissesTheLandmarks) {
    const PhotoScene scene = topView(1.0, 9);
    const PhotoCameraMatch match = scene.matchCamera();
    // Ties the flag to cameraMatches for the returned camera, whichever way the match turns out.
    EXPECT_EQ(match.approximate, !scene.cameraMatches(match.camera));
    PhotoScene empty = scene;
    empty.landmarks.clear();
    // Having no landmarks to contradict a camera does not count as a match.
    EXPECT_FALSE(empty.cameraMatches(match.camera));
}

TEST(PhotoSceneCamera, APhotoTakenByACameraIsMatchedWithoutApproximation) {
    // A 16:9 photo of the pitch seen by the broadcast camera: every landmark where that camera puts it.
    const geometry::OrbitCameraState broadcast = sports::BuiltInFieldViews::broadcastCamera();
    const auto view = sports::cameraForSport(broadcast, "football");
    OrderedJson reply = testing::smallPhotoScene();
    reply["landmarks"] = OrderedJson::array();
    for (const auto& landmark : sports::SportRegistry::require("football").pitch().landmarks) {
        const auto projected = view.projectCanonical(landmark.point);
        // Landmarks outside the picture are left out, since parsing refuses coordinates beyond 0
        // to 1.
        if (projected && projected->x >= 0 && projected->x <= 1 && projected->y >= 0 && projected->y <= 1) {
            reply["landmarks"].push_back(
                {{"code", landmark.code}, {"image", testing::photoPointJson(*projected)}});
        }
    }
    ASSERT_GE(reply["landmarks"].size(), 6u);
    const PhotoScene scene = PhotoScene::parse(reply, "football", 16.0 / 9.0);
    EXPECT_TRUE(scene.cameraMatches(broadcast));
    // The camera found need not equal the broadcast one; it only has to put the landmarks where
    // the photo shows them.
    const PhotoCameraMatch match = scene.matchCamera();
    EXPECT_FALSE(match.approximate);
    EXPECT_TRUE(scene.cameraMatches(match.camera));
}

TEST(PhotoSceneCamera, FramingKeepsEveryPointInsideTheBoxOrFallsBackToATopView) {
    const PhotoScene scene = topView();
    const geometry::OrbitCameraState start{270.0, 30.0, 20.0, 34.0, 52.5, 40.0};
    // With no points to frame, the starting camera comes back unchanged.
    EXPECT_EQ(scene.frameCamera(start, {}), start);

    const std::vector<Point2> spread{{0.05, 0.05}, {0.95, 0.95}, {0.5, 0.5}};
    const auto framed = scene.frameCamera(start, spread);
    const auto view = sports::cameraForSport(framed, "football");
    for (const Point2 point : spread) {
        // Height 3 is checked as well as the ground, so that something standing on a point stays
        // in the picture too.
        for (const double height : {0.0, 3.0}) {
            const auto projected = view.projectCanonical(point, height);
            ASSERT_TRUE(projected.has_value());
            EXPECT_GE(projected->x, 0.1);
            EXPECT_LE(projected->x, 0.9);
            EXPECT_GE(projected->y, 0.14);
            EXPECT_LE(projected->y, 0.88);
        }
    }

    // These points lie six pitch widths and lengths outside the pitch. The fallback looks almost
    // straight down from the greatest allowed distance at (34, 52.5), where 34 is half the 68 m
    // width, and keeps the field of view of the start.
    const std::vector<Point2> impossible{{-6.0, -6.0}, {7.0, 7.0}};
    const auto top = scene.frameCamera(start, impossible);
    EXPECT_EQ(top.elevationDeg, 88.0);
    EXPECT_EQ(top.distanceM, sports::SportCameraLimits::of("football").maxDistanceM);
    EXPECT_EQ(top.lookAtX, 34.0);
    EXPECT_EQ(top.lookAtY, 52.5);
    EXPECT_EQ(top.fovYDeg, start.fovYDeg);
}

// Vertices default to a JSON null, which makes the triangle come from the box.
OrderedJson blockedNote(OrderedJson vertices = nullptr) {
    return {{"kind", "blocked"}, {"text", ""},    {"image", {{"x", 0.5}, {"y", 0.5}}}, {"color", "#FF0000"},
            {"width", 0.2},      {"height", 0.1}, {"vertices", std::move(vertices)}};
}

TEST(PhotoSceneBlocks, TheTriangleComesFromTheLaneTheStoredVerticesOrTheBox) {
    PhotoScene scene = topView();
    // The box is centred on (0.5, 0.5) and measures 0.2 by 0.1. The tip is the middle of its top
    // edge, 0.5 - 0.05 = 0.45, and the base corners lie at 0.5 ± 0.1 on the bottom edge.
    const auto box = scene.blockVertices(blockedNote());
    ASSERT_EQ(box.size(), 3u);
    expectNear(box[0], {0.5, 0.45});
    expectNear(box[1], {0.4, 0.55});
    expectNear(box[2], {0.6, 0.55});

    OrderedJson linked = blockedNote();
    linked["sourcePlayerId"] = "a2";
    linked["targetPlayerId"] = "b2";
    const auto lane = scene.blockVertices(linked);
    const auto calibration = scene.calibrate();
    // The wedge is built in pitch coordinates and then projected into the photo, so the cover
    // radius follows the perspective.
    const auto wedge = BlockedLane::wedge(scene.toPitch(scene.players[1].image, calibration),
                                          scene.toPitch(scene.players[3].image, calibration),
                                          PhotoScene::kDefaultCoverRadius);
    for (std::size_t i = 0; i < 3; ++i) {
        expectNear(lane[i], calibration.matrix.transform(wedge[i]), 1e-9);
    }

    // Without a calibration the drawn triangle stays, its tip on the source player.
    scene.landmarks.resize(3);
    const auto drawn = scene.blockVertices(linked);
    EXPECT_EQ(drawn[0], scene.players[1].image);
    expectNear(drawn[1], box[1]);
    expectNear(drawn[2], box[2]);
}

// The box corner (0.6, 0.55) is nearest to the player and moves onto him. The list is rotated to
// put that vertex first, giving old vertices 3, 1, 2, so the tip is at index 0 and the winding
// stays the same. Attaching also clears the target.
TEST(PhotoSceneBlocks, AttachingMovesTheNearestVertexOntoThePlayer) {
    PhotoScene scene = topView();
    scene.players[0].image = {0.62, 0.56};
    OrderedJson note = blockedNote();
    note["targetPlayerId"] = "a1";
    scene.attachBlock(note, "a1");
    EXPECT_EQ(note["sourcePlayerId"], "a1");
    EXPECT_TRUE(note["targetPlayerId"].is_null());
    ASSERT_EQ(note["vertices"].size(), 3u);
    EXPECT_EQ(PhotoScene::point(note["vertices"][0]), (Point2{0.62, 0.56}));
    expectNear(PhotoScene::point(note["vertices"][1]), {0.5, 0.45});
    expectNear(PhotoScene::point(note["vertices"][2]), {0.4, 0.55});

    scene.attachBlock(note, std::nullopt);
    EXPECT_TRUE(note["sourcePlayerId"].is_null());
}

TEST(PhotoSceneBlocks, AnUnlinkedZoneGoesToAClearlyNearestPlayerOnly) {
    const OrderedJson triangle =
        OrderedJson::array({{{"x", 0.5}, {"y", 0.5}}, {{"x", 0.45}, {"y", 0.6}}, {{"x", 0.55}, {"y", 0.6}}});
    // Measured to the nearest vertex, a1 is 0.03 away and a2 is 0.04 or 0.05. A lead of 0.01 is
    // too ambiguous to link the zone; a lead of 0.02 is enough.
    for (const auto& [secondY, linked] : {std::pair{0.64, false}, std::pair{0.65, true}}) {
        SCOPED_TRACE(secondY);
        PhotoScene scene = topView();
        scene.players[0].image = {0.5, 0.47};
        scene.players[1].image = {0.45, secondY};
        // The other two players are excluded so that only a1 and a2 compete for the zone.
        scene.players[2].included = false;
        scene.players[3].included = false;
        scene.notes = {blockedNote(triangle)};
        scene.orientBlocks();
        EXPECT_EQ(scene.notes[0].value("sourcePlayerId", OrderedJson()) == "a1", linked);
    }
    // A zone naming only a target is attached to that player as its source.
    PhotoScene scene = topView();
    OrderedJson note = blockedNote();
    note["targetPlayerId"] = "b2";
    scene.notes = {note};
    scene.orientBlocks();
    EXPECT_EQ(scene.notes[0]["sourcePlayerId"], "b2");
    EXPECT_TRUE(scene.notes[0]["targetPlayerId"].is_null());
}

}  // namespace
}  // namespace corvane::tactics
