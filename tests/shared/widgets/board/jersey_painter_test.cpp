/*
 * Renders jerseys into square images and checks them by sampling pixels at known places, and calls
 * the static size helpers and the repaint test directly. Most pixel checks compare two renders
 * that differ in one argument, so a difference can only come from that argument. Positions are
 * tied to the image size, 200 px for patterns and sleeves and 120 px for the number, so changing a
 * size means working out the fixed pixel coordinates again.
 */
#include "shared/widgets/board/jersey_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "tests/support/painted_image.h"

namespace corvane::board {
namespace {

using teams::KitLook;
using teams::KitStyle;

QImage renderJersey(const JerseyPainter& painter, int size) {
    return testing::paintedImage(painter, {size, size});
}

// Red or blue, whichever dominates the pixel at a fraction of the box.
char dominant(const QImage& image, double fx, double fy) {
    // The product is truncated to a pixel index, so 0.5 of 200 reads pixel 100; a fraction must
    // stay below 1, because 1.0 would give index 200, one past the last.
    const QColor c =
        image.pixelColor(static_cast<int>(fx * image.width()), static_cast<int>(fy * image.height()));
    // A tie counts as blue, so a transparent pixel, with 0 for both, also gives 'b'.
    return c.red() > c.blue() ? 'r' : 'b';
}

TEST(JerseyPainter, PatternsSitWhereTheirStyleSays) {
    // The first colour is mainly red and the second mainly blue, so the dominant channel tells
    // which of the two was painted at a point. Only the style changes from case to case.
    const KitLook red{KitStyle::plain, 0xFFD01010, 0xFF1030D0, 0, 0};
    struct Case {
        KitStyle style;
        double fx, fy;
        char expected;
    };
    const Case cases[] = {
        {KitStyle::plain, 0.6, 0.5, 'r'},    {KitStyle::halves, 0.7, 0.6, 'b'},
        {KitStyle::halves, 0.3, 0.6, 'r'},   {KitStyle::sash, 0.6, 0.5, 'b'},
        {KitStyle::sash, 0.35, 0.5, 'r'},    {KitStyle::stripes, 0.5, 0.6, 'b'},
        {KitStyle::stripes, 0.36, 0.6, 'r'}, {KitStyle::hoops, 0.5, 0.25, 'b'},
        {KitStyle::hoops, 0.5, 0.42, 'r'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(teams::nameOf(c.style)) + " at " + std::to_string(c.fx) + "," +
                     std::to_string(c.fy));
        const QImage image = renderJersey(JerseyPainter(red.copyWith({.style = c.style})), 200);
        EXPECT_EQ(dominant(image, c.fx, c.fy), c.expected);
    }
}

TEST(JerseyPainter, LongSleevesReachDownToTheCuffs) {
    const KitLook kit = KitLook::plainOf(0xFF2563EB);
    const QImage shortSleeves = renderJersey(JerseyPainter(kit, std::nullopt, std::nullopt, false), 200);
    const QImage longSleeves = renderJersey(JerseyPainter(kit, std::nullopt, std::nullopt, true), 200);
    // On 200 px, (8, 130) is 0.04 of the width in and 0.65 of the height down, a spot that only
    // the long sleeve covers.
    EXPECT_EQ(qAlpha(shortSleeves.pixel(8, 130)), 0);
    EXPECT_EQ(qAlpha(longSleeves.pixel(8, 130)), 255) << "the sleeve runs down to 0.7 H";
    // The cuffs are painted flat over the shading, 22 % towards black: 0.73 H on a long sleeve, 0.34 H
    // on a short one.
    const QRgb cuff = teams::mixKitColors(0xFF2563EB, 0xFF000000, 0.22);
    EXPECT_EQ(longSleeves.pixel(12, 146), cuff);
    EXPECT_EQ(shortSleeves.pixel(20, 68), cuff);
    // The place of the short cuff is plain sleeve on a long-sleeved shirt, so the cuff moves with
    // the sleeve end and isn't painted twice.
    EXPECT_NE(longSleeves.pixel(20, 68), cuff);
}

TEST(JerseyPainter, NumberSizesAndOutlineWidths) {
    // The results fit a size of 0.38 of the box when none is asked for, a cap of 0.48 of the box
    // (26 becomes 4.8 in a box of 10) and a floor of 1.
    EXPECT_DOUBLE_EQ(*JerseyPainter::numberFontSize(10, 26.0), 4.8);
    EXPECT_DOUBLE_EQ(*JerseyPainter::numberFontSize(100, std::nullopt), 38.0);
    EXPECT_DOUBLE_EQ(*JerseyPainter::numberFontSize(100, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(*JerseyPainter::numberFontSize(1, std::nullopt), 1.0);
    EXPECT_FALSE(JerseyPainter::numberFontSize(0.5, 26.0)) << "a box under 1 px shows no number";
    EXPECT_FALSE(JerseyPainter::numberFontSize(0, std::nullopt));
    // The widths fit 0.018 of the shorter side, kept between 0.6 and 1.5: 50 gives 0.9, 33 would
    // give 0.594 and is raised, 84 would give 1.512 and is lowered.
    EXPECT_DOUBLE_EQ(JerseyPainter::outlineWidth(QSizeF(33, 33)), 0.6);
    EXPECT_DOUBLE_EQ(JerseyPainter::outlineWidth(QSizeF(200, 50)), 0.9);
    EXPECT_DOUBLE_EQ(JerseyPainter::outlineWidth(QSizeF(84, 84)), 1.5);
}

TEST(JerseyPainter, TheNumberIsPaintedInTheKitsNumberColourWithinItsWidth) {
    const KitLook kit = KitLook::plainOf(0xFF0B1F4A);
    const QImage blank = renderJersey(JerseyPainter(kit), 120);
    const QImage numbered = renderJersey(JerseyPainter(kit, 88), 120);
    int lighter = 0;
    // The bounds start inverted, so the first pixel found sets both.
    int minX = 120;
    int maxX = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (qRed(numbered.pixel(x, y)) > qRed(blank.pixel(x, y)) + 60) {
                ++lighter;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    }
    // With no lighter pixel the span would be 0 - 120 and pass the width check, so this count has
    // to hold as well. The limit below is 67 + 2 = 69 px.
    EXPECT_GT(lighter, 50) << "a near-white number on the navy shirt";
    EXPECT_LE(maxX - minX, static_cast<int>(0.56 * 120) + 2);
    // A tiny jersey paints without a number and without failing.
    EXPECT_NO_FATAL_FAILURE(renderJersey(JerseyPainter(kit, 7, 26.0), 1));
}

TEST(JerseyPainter, RepaintsWhenTheLookNumberOrSleevesChange) {
    const KitLook kit{KitStyle::stripes, 0xFF112233, 0xFF445566, 0, 0};
    const JerseyPainter base(kit, 9, 26.0, false);
    // Equal arguments in a separate painter must not ask for a repaint, which shows that values
    // are compared and not object identity.
    EXPECT_FALSE(JerseyPainter(kit, 9, 26.0, false).shouldRepaint(base));
    EXPECT_TRUE(
        JerseyPainter(kit.copyWith({.onShirtNumberArgb = 0xFFFF0000}), 9, 26.0, false).shouldRepaint(base));
    EXPECT_TRUE(JerseyPainter(kit, 10, 26.0, false).shouldRepaint(base));
    EXPECT_TRUE(JerseyPainter(kit, 9, 20.0, false).shouldRepaint(base));
    EXPECT_TRUE(JerseyPainter(kit, 9, 26.0, true).shouldRepaint(base));
}

}  // namespace
}  // namespace corvane::board
