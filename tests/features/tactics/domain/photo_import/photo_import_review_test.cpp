/*
 * Checks when an imported photo scene may be accepted and what blocks it. Each test starts from
 * the same small scene, changes a few fields and builds a review, which is then asked for its
 * blockers and for ready(). The second constructor argument includes annotations and the third
 * includes the detected ball. Edits to the scene must come before the review they are meant to
 * affect.
 */
#include "features/tactics/domain/photo_import/photo_import_review.h"

#include <gtest/gtest.h>

#include "tests/support/photo_scenes.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::topViewImage;

PhotoScene reviewScene() {
    return PhotoScene::parse(testing::smallPhotoScene(), "football", 1.0);
}

// Off the left touchline by far more than the clamp allows.
const Point2 kOffPitch = topViewImage({-0.2, 0.5});

// The baseline for the other tests: the unedited scene has four included players and no blocker.
TEST(PhotoImportReview, ASceneInsideThePitchIsReady) {
    const PhotoImportReview review(reviewScene(), true, true);
    EXPECT_TRUE(review.calibration().has_value());
    EXPECT_EQ(review.playerCount(), 4);
    EXPECT_TRUE(review.ready());
}

TEST(PhotoImportReview, WithoutACalibrationNothingElseIsCounted) {
    PhotoScene scene = reviewScene();
    // Three landmarks are too few for a calibration. Without one, image points cannot be placed on
    // the pitch, so the off-pitch player and ball set here are not reported, yet the review is
    // still not ready.
    scene.landmarks.resize(3);
    scene.players[0].image = kOffPitch;
    scene.ball = kOffPitch;
    const PhotoImportReview review(scene, true, true);
    EXPECT_FALSE(review.calibration().has_value());
    EXPECT_TRUE(review.outsidePlayers().empty());
    EXPECT_FALSE(review.ballOutside());
    EXPECT_EQ(review.outsideAnnotations(), 0);
    EXPECT_FALSE(review.ready());
}

TEST(PhotoImportReview, TheDetectedBallCountsOnlyWhenIncluded) {
    PhotoScene scene = reviewScene();
    scene.ball = kOffPitch;
    EXPECT_TRUE(PhotoImportReview(scene, true, false).ready());
    const PhotoImportReview included(scene, true, true);
    EXPECT_TRUE(included.ballOutside()) << "even though its carrier stands on the pitch";
    EXPECT_FALSE(included.ready());
}

TEST(PhotoImportReview, OnlyIncludedPlayersBlock) {
    PhotoScene scene = reviewScene();
    scene.players[3].team = "unknown";
    scene.players[2].image = kOffPitch;
    const PhotoImportReview review(scene, true, true);
    // An unknown team and an off-pitch position are separate blockers with separate lists, so each
    // player appears in one of them here.
    EXPECT_EQ(review.unknownTeamPlayers(), std::vector<std::string>{"b2"});
    EXPECT_EQ(review.outsidePlayers(), std::vector<std::string>{"b1"});
    scene.players[3].included = false;
    scene.players[2].included = false;
    EXPECT_TRUE(PhotoImportReview(scene, true, true).ready());
    for (auto& player : scene.players) {
        player.included = false;
    }
    // No blocker is left, but an import without players is not ready either.
    const PhotoImportReview nobody(scene, true, true);
    EXPECT_EQ(nobody.playerCount(), 0);
    EXPECT_FALSE(nobody.ready());
}

TEST(PhotoImportReview, AnnotationsCountOnceWhenTheyWouldBeImported) {
    PhotoScene scene = reviewScene();
    // Two of the three points share the off-pitch x, yet the arrow adds one to the count, not one
    // per point.
    scene.arrows[0]["points"] = OrderedJson::array({{{"x", kOffPitch.x}, {"y", kOffPitch.y}},
                                                    {{"x", kOffPitch.x}, {"y", 0.2}},
                                                    {{"x", 0.5}, {"y", 0.5}}});
    EXPECT_EQ(PhotoImportReview(scene, true, true).outsideAnnotations(), 1);
    EXPECT_TRUE(PhotoImportReview(scene, false, true).ready()) << "annotations left out";
    scene.players[1].included = false;  // the arrow's end player: the import drops the arrow
    EXPECT_EQ(PhotoImportReview(scene, true, true).outsideAnnotations(), 0);
}

TEST(PhotoImportReview, BoardNotesNeverCountAndZonesCountByTheirCorners) {
    PhotoScene scene = reviewScene();
    scene.notes[0]["image"] = {{"x", 0.0}, {"y", 0.0}};  // sticky, placed on the board
    EXPECT_EQ(PhotoImportReview(scene, true, true).outsideAnnotations(), 0);
    // A space zone centred on the pitch, one box corner beyond the left touchline.
    scene.notes[1]["image"] = {{"x", topViewImage({0.05, 0.5}).x}, {"y", 0.5}};
    // The centre, at 0.05, is on the pitch, so testing it alone would give 0. The sticky note
    // moved above is still in the scene, so a count of 1 also shows that it adds nothing.
    scene.notes[1]["width"] = 0.2;
    EXPECT_EQ(PhotoImportReview(scene, true, true).outsideAnnotations(), 1);
}

}  // namespace
}  // namespace corvane::tactics
