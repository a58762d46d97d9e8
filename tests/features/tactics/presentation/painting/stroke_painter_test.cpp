#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "features/tactics/domain/painting/stroke_render.h"
#include "features/tactics/presentation/painting/step_badge_painter.h"
#include "features/tactics/presentation/painting/stroke_painter.h"
#include "shared/widgets/board/painting/image_blur.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using Points = std::vector<Point2>;

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage paintArrow(const IllustrationStroke& stroke, const StrokeRender& render, const VectorPath* shadow = nullptr) {
    QImage image = blank(200, 100);
    QPainter canvas(&image);
    paintIllustrationStroke(canvas, stroke, shadow, render);
    canvas.end();
    return image;
}

int distance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()),
                     std::abs(a.alpha() - b.alpha())});
}

const LineStyle kPass = LineStyle::base().asKind(LineKind::pass);
const Points kLevel{{20, 50}, {180, 50}};

TEST(StrokePainter, DrawsTheLineOverItsDarkOutlineWithHeadAndOrigin) {
    const IllustrationStroke stroke{.lineColor = 0xFFE03030, .scale = 1, .strokeWidth = 4};
    const QImage image = paintArrow(stroke, buildStroke(kLevel, std::nullopt, kPass, 17));
    EXPECT_LE(distance(image.pixelColor(100, 50), QColor(0xE0, 0x30, 0x30)), 2);
    // 2.7 px off the axis lies in the outline only (line half-width 2, outline 2.7).
    const QColor outline = image.pixelColor(100, 52);
    EXPECT_LT(outline.red(), 0xE0 * 0.6);
    EXPECT_GT(outline.alpha(), 100);
    EXPECT_EQ(qAlpha(image.pixel(100, 20)), 0);
    // The head's body, behind its tip, is filled in the line colour; no shadow was asked for.
    EXPECT_LE(distance(image.pixelColor(170, 53), QColor(0xE0, 0x30, 0x30)), 2);
    EXPECT_EQ(qAlpha(image.pixel(100, 60)), 0);
    // The origin dot (radius max(3.2, 4.6)) is wider than the line.
    EXPECT_GT(qAlpha(image.pixel(20, 54)), 200);
}

TEST(StrokePainter, LeavesTheGapsOfADashedLineClear) {
    const IllustrationStroke stroke{
        .cap = StrokeCap::butt, .lineColor = 0xFFFFFFFF, .showHead = false, .showOrigin = false, .strokeWidth = 2};
    const QImage image = paintArrow(stroke, buildStroke(kLevel, std::nullopt, LineStyle::base(), 17));
    EXPECT_GT(qAlpha(image.pixel(25, 50)), 200);  // first dash, 0..10
    EXPECT_EQ(qAlpha(image.pixel(33, 50)), 0);    // gap, 10..17
    EXPECT_GT(qAlpha(image.pixel(42, 50)), 200);  // second dash, 17..27
}

TEST(StrokePainter, ShadowAloneIsBlurredAndSelectionGlows) {
    const StrokeRender render = buildStroke(kLevel, std::nullopt, kPass, 17);
    const IllustrationStroke shadowOnly{.lineColor = 0xFFFFFFFF, .paintLine = false};
    const QImage shadow = paintArrow(shadowOnly, render, &render.path);
    // Black at most 0x59 on the axis, spread beyond the stroke's half-width of 3.5 px by the blur.
    EXPECT_GT(qAlpha(shadow.pixel(100, 50)), 0x30);
    EXPECT_LE(qAlpha(shadow.pixel(100, 50)), 0x59);
    EXPECT_EQ(qRed(shadow.pixel(100, 50)), 0);
    EXPECT_GT(qAlpha(shadow.pixel(100, 55)), 0);
    EXPECT_EQ(qAlpha(shadow.pixel(100, 70)), 0);

    const IllustrationStroke selected{.lineColor = 0xFFFFFFFF, .strokeWidth = 2, .selected = true,
                                      .highlightColor = 0xFF00FF00};
    const QImage glowing = paintArrow(selected, render);
    // Outside the outline (half-width 1.7), inside the glow (half-width 5): green at 38 %.
    const QColor glow = glowing.pixelColor(100, 53);
    EXPECT_NEAR(glow.alpha(), 97, 3);
    EXPECT_EQ(glow.red(), 0);
    EXPECT_EQ(qAlpha(paintArrow({.lineColor = 0xFFFFFFFF, .strokeWidth = 2}, render).pixel(100, 53)), 0);
}

TEST(ImageBlur, SpreadsAndKeepsTheTotal) {
    QImage image = blank(41, 41);
    image.setPixel(20, 20, qRgba(255, 255, 255, 255));
    gaussianBlur(image, 2.0);
    double total = 0.0;
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            total += qAlpha(image.pixel(x, y));
        }
    }
    EXPECT_NEAR(total, 255, 40);  // rounding in each pass loses a little
    EXPECT_GT(qAlpha(image.pixel(20, 20)), qAlpha(image.pixel(23, 20)));
    EXPECT_EQ(image.pixel(17, 20), image.pixel(23, 20));
    EXPECT_EQ(image.pixel(20, 17), image.pixel(20, 23));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(StepBadgePainter, MeasuresByDigitsAndScaleAndPaintsTheCapsule) {
    const QSizeF one = stepBadgeExtent(LineKind::pass, 1, 1);
    const QSizeF twelve = stepBadgeExtent(LineKind::pass, 12, 1);
    const QSizeF twelveLarge = stepBadgeExtent(LineKind::pass, 12, 2);
    EXPECT_GT(twelve.width(), one.width());
    EXPECT_EQ(twelve.height(), one.height());
    EXPECT_GT(twelveLarge.width(), twelve.width() * 1.8);
    EXPECT_GT(twelveLarge.height(), twelve.height() * 1.8);
    EXPECT_GT(one.height(), 6 + 8);

    QImage image = blank(120, 60);
    QPainter canvas(&image);
    paintStepBadge(canvas, {60, 30}, LineKind::pass, 12, 1);
    canvas.end();
    // Just inside the capsule's left end, clear of the label: the dark fill.
    const int left = static_cast<int>(60 - twelve.width() / 2 + 3.5);
    EXPECT_LE(distance(image.pixelColor(left, 30), QColor(0x1A, 0x3A, 0x3A)), 12);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
    // The shadow shows just below the capsule.
    EXPECT_GT(qAlpha(image.pixel(60, static_cast<int>(30 + twelve.height() / 2 + 1.5))), 0);
    // The label draws white somewhere in the middle.
    bool white = false;
    for (int x = 45; x < 75 && !white; ++x) {
        for (int y = 24; y < 36 && !white; ++y) {
            const QColor c = image.pixelColor(x, y);
            white = c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
    }
    EXPECT_TRUE(white);
}

}  // namespace
}  // namespace corvane::tactics
