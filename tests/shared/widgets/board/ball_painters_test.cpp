/*
 * Paints balls into small images, then reads sizes and single pixels back to pin down shape,
 * highlight and repaint rules. The plain ball painter comes first, then the two marker painters,
 * which take a field object built by one shared helper. Probed pixels often sit near an expected
 * edge, so a changed radius or offset shows up as a failure.
 */
#include "shared/widgets/board/ball_painters.h"

#include <gtest/gtest.h>

#include "tests/support/painted_image.h"

namespace corvane::board {
namespace {

sports::FieldObject ballWith(std::string_view asset) {
    return {"ball", "Ball", std::string(asset), 0.62};
}

TEST(SportBallPainter, PaintsASphereOrATiltedEllipse) {
    // A 60 px square gives a radius of 30, so pixel (1, 1), about 41 px from the centre, must stay
    // clear.
    const QImage basketball = testing::paintedImage(SportBallPainter(false, 0.4), {60, 60});
    EXPECT_EQ(qAlpha(basketball.pixel(1, 1)), 0);
    const QColor middle = basketball.pixelColor(24, 24);
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_GT(middle.red(), middle.blue()) << "orange leather";
    // The rugby ball is squashed to 0.64 of its length across its tilted axis.
    const QImage rugby = testing::paintedImage(SportBallPainter(true, 0.0), {60, 60});
    EXPECT_EQ(qAlpha(rugby.pixel(30, 30)), 255);
    // 24 px lies between the rugby ball's short radius, 0.64 * 30 = 19.2, and the sphere's 30.
    // Turned by the 0.45 rad tilt it lands on pixel (40, 51), empty for the rugby ball and filled
    // for the basketball.
    const double across = 0.8 * 30;  // beyond 0.64 r, inside r
    const QPoint side(30 + static_cast<int>(across * std::sin(0.45)),
                      30 + static_cast<int>(across * std::cos(0.45)));
    EXPECT_EQ(qAlpha(rugby.pixel(side)), 0);
    EXPECT_EQ(qAlpha(basketball.pixel(side)), 255);
}

TEST(SportBallPainter, RepaintsForAnotherBallOrSpin) {
    EXPECT_FALSE(SportBallPainter(true, 1.0).shouldRepaint(SportBallPainter(true, 1.0)));
    EXPECT_TRUE(SportBallPainter(true, 1.0).shouldRepaint(SportBallPainter(false, 1.0)));
    EXPECT_TRUE(SportBallPainter(true, 1.1).shouldRepaint(SportBallPainter(true, 1.0)));
}

TEST(BallMarker, DraggedBallsGrowAndSelectedOnesGlow) {
    const QColor accent = QColor::fromRgba(0xFFD97706);
    for (std::string_view asset :
         {BallAssets::football, BallAssets::handball, BallAssets::basketball, BallAssets::rugby}) {
        SCOPED_TRACE(std::string(asset));
        const tactics::ProjectedFootballBall ball = tactics::billboardFootballBall(10);
        // The 10 passed above gives a diameter of 20, and a drag enlarges it by 1.08 to 21.6.
        EXPECT_DOUBLE_EQ(BallMarkerPainter(ballWith(asset), ball, false, false, 0, accent).diameter(), 20.0);
        EXPECT_DOUBLE_EQ(BallMarkerPainter(ballWith(asset), ball, false, true, 0, accent).diameter(), 21.6);
        const QImage plain = testing::paintedImage(
            BallMarkerPainter(ballWith(asset), ball, false, false, 0, accent), {40, 40});
        const QImage selected =
            testing::paintedImage(BallMarkerPainter(ballWith(asset), ball, true, false, 0, accent), {40, 40});
        EXPECT_GT(qAlpha(plain.pixel(20, 20)), 200) << "drawn in the middle of its box";
        // The ball covers 10 to 30 down the middle column, so y = 9 is the first pixel outside it
        // and y = 4 lies six pixels out.
        EXPECT_EQ(qAlpha(plain.pixel(20, 9)), 0) << "no shadow at all when not selected";
        EXPECT_GT(qAlpha(selected.pixel(20, 9)), 60) << "the one-pixel ring of the selection";
        EXPECT_GT(qAlpha(selected.pixel(20, 4)), 0) << "and its glow";
    }
}

TEST(FieldObjectMarker, IsFortyPixelsUnlessSizedAndGrowsWhenHighlighted) {
    EXPECT_DOUBLE_EQ(
        FieldObjectMarkerPainter(ballWith(BallAssets::football), std::nullopt, false).drawnSize(), 40.0);
    // 40 * 1.08 = 43.2, the same factor as for a dragged ball.
    EXPECT_DOUBLE_EQ(FieldObjectMarkerPainter(ballWith(BallAssets::football), std::nullopt, true).drawnSize(),
                     43.2);
    EXPECT_DOUBLE_EQ(FieldObjectMarkerPainter(ballWith(BallAssets::rugby), 28.0, false).drawnSize(), 28.0);
    const QImage catalog = testing::paintedImage(
        FieldObjectMarkerPainter(ballWith(BallAssets::basketball), 28.0, false), {36, 36});
    EXPECT_EQ(qAlpha(catalog.pixel(18, 18)), 255);
    // A picture the program does not ship draws nothing but its shadow, and does not fail.
    const QImage unknown = testing::paintedImage(
        FieldObjectMarkerPainter(ballWith("assets/IMAGES/cone.svg"), 28.0, false), {36, 36});
    EXPECT_LT(qAlpha(unknown.pixel(18, 18)), 255);
}

}  // namespace
}  // namespace corvane::board
