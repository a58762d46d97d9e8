/*
 * Paints the ground shadows of a player and a raised ball into one image and probes single pixels
 * for darkness, paleness, the chevron and untouched ground.
 */
#include "shared/widgets/board/ground_shadow_painter.h"

#include <gtest/gtest.h>

#include "tests/support/flat_projection.h"
#include "tests/support/painted_image.h"

namespace corvane::board {
namespace {

TEST(BoardGroundShadowPainter, DarkensUnderEachSubjectAndDrawsTheChevron) {
    // 10 px per metre; a player at (34, 52.5) m facing +x, the ball 2 m up at (20, 30) m.
    const BoardGroundShadowPainter painter(
        std::make_shared<testing::FlatProjection>(), 68, 105,
        {{.point = {0.5, 0.5}, .showDirection = true, .directionScale = 1.5},
         {.point = {20.0 / 68, 30.0 / 105}, .heightM = 2.0, .isObject = true}});
    const QImage image = testing::paintedImage(painter, {680, 1050});
    // Half of 68 by 105 m is (34, 52.5) m, which at 10 px per metre puts the player at pixel (340,
    // 525) and the ball at (200, 300); the probes sit a few pixels off those points.
    const QColor underPlayer = image.pixelColor(340 - 3, 525 + 2);
    EXPECT_EQ(underPlayer.red(), 0);
    EXPECT_NEAR(underPlayer.alphaF(), 0.26, 0.05);
    const QColor underBall = image.pixelColor(200 - 8, 300 + 6);
    EXPECT_GT(underBall.alpha(), 0);
    EXPECT_LT(underBall.alpha(), underPlayer.alpha()) << "paler from higher up";
    const QColor tip = image.pixelColor(340 + 14, 525);
    EXPECT_GT(tip.red(), 150) << "the white chevron 1.5 m ahead";
    EXPECT_EQ(qAlpha(image.pixel(600, 100)), 0);
}

}  // namespace
}  // namespace corvane::board
