// The instruction zones and the selected arrow's grips as painted, read pixel by pixel at the places
// their looks name.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "features/tactics/presentation/canvas/arrow_handle_painter.h"
#include "features/tactics/presentation/canvas/board_zone_painter.h"

namespace corvane::tactics {
namespace {

QImage painted(QSize size, const std::function<void(QPainter&)>& paint) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    paint(canvas);
    canvas.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The mean of the pixels that are exactly `colour`, opaque.
std::optional<QPointF> centreOf(const QImage& image, QRgb colour) {
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                sum += QPointF(x + 0.5, y + 0.5);
                ++count;
            }
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return sum / count;
}

void expectColour(const QImage& image, QPoint at, QRgb expected, int tolerance, const char* what) {
    const QRgb got = image.pixel(at);
    EXPECT_NEAR(qAlpha(got), qAlpha(expected), tolerance) << what;
    if (qAlpha(expected) > 40) {
        EXPECT_NEAR(qRed(got), qRed(expected), tolerance) << what;
        EXPECT_NEAR(qGreen(got), qGreen(expected), tolerance) << what;
        EXPECT_NEAR(qBlue(got), qBlue(expected), tolerance) << what;
    }
}

TEST(InstructionZonePainter, FillsAZoneInItsStoredColourAlphaIncluded) {
    for (const QRgb stored : {0x6622C55Eu, 0x99525252u, 0xFF1E88E5u}) {
        BoardInstructionZone zone;
        zone.outline = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
        zone.fill = QColor::fromRgba(stored);
        const QImage image = painted({100, 100}, [&](QPainter& p) { paintInstructionZone(p, zone); });
        expectColour(image, {50, 50}, stored, 2, "inside");
        // The outline is the stored colour at alpha 0.9.
        expectColour(image, {10, 50}, qRgba(qRed(stored), qGreen(stored), qBlue(stored), 230), 40, "edge");
    }
}

TEST(InstructionZonePainter, ABlockedLaneFadesFromItsPlayerToItsMouth) {
    BoardInstructionZone lane;
    // A wedge from the player at (10, 50) opening to the mouth at (190, 50).
    lane.outline = {{10, 50}, {190, 10}, {190, 90}};
    lane.fill = QColor::fromRgba(0x99525252);
    lane.fade = true;
    const QImage image = painted({200, 100}, [&](QPainter& p) { paintInstructionZone(p, lane); });
    // Full up to 70 % of the way, then down to clear at the mouth.
    const auto alphaAt = [](double x) {
        const double t = (x - 10.0) / 180.0;
        return t <= 0.7 ? 153.0 : 153.0 * (1.0 - t) / 0.3;
    };
    for (const int x : {60, 120, 150, 165, 180}) {
        EXPECT_NEAR(qAlpha(image.pixel(x, 50)), alphaAt(x + 0.5), 6) << "x " << x;
    }
    EXPECT_EQ(BlockedLaneFade::mouthOf(std::vector<QPointF>{{10, 50}, {190, 10}, {190, 90}}), QPointF(190, 50));
    EXPECT_EQ(BlockedLaneFade::mouthOf(std::vector<QPointF>{{0, 0}, {4, 2}}), QPointF(4, 2));
}

TEST(InstructionZonePainter, LabelsALane35PercentAlongAndAZoneAtItsCentreWithASoftShadow) {
    struct Case {
        const char* name;
        bool fade;
        QPointF anchor;
    };
    for (const Case& c : {Case{"lane", true, {73, 50}}, Case{"zone", false, {130, 50}}}) {
        BoardInstructionZone zone;
        zone.outline = {{10, 50}, {190, 10}, {190, 90}};
        zone.fill = QColor(255, 255, 255, 0);
        zone.fade = c.fade;
        zone.label = "  Blocked  ";
        zone.ink = Qt::white;
        const QImage image = painted({200, 100}, [&](QPainter& p) { paintInstructionZone(p, zone); });
        const auto ink = centreOf(image, 0xFFFFFFFF);
        ASSERT_TRUE(ink) << c.name;
        EXPECT_NEAR(ink->x(), c.anchor.x(), 4.0) << c.name;
        EXPECT_NEAR(ink->y(), c.anchor.y(), 4.0) << c.name;
        // The shadow is blurred round the text, not a copy under it: it reaches a few pixels above
        // the glyphs, and nowhere as dark as its colour.
        int darkest = 0;
        int above = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) < 40 && qAlpha(p) > 0) {
                    darkest = std::max(darkest, qAlpha(p));
                    if (y < ink->y() - 9) {
                        ++above;
                    }
                }
            }
        }
        EXPECT_GT(above, 0) << c.name;
        EXPECT_LT(darkest, 0x99) << c.name;
    }
}

TEST(ArrowHandlePainter, DrawsKnobsOnStemsBendGripsInWhiteAndEndGripsFilledEachWithASoftShadow) {
    const QColor highlight = QColor::fromRgba(0xFFFF6D00);
    const std::vector<ArrowHandleMark> marks{
        {{30, 30}, ArrowHandleLook::endpoint, std::nullopt},
        {{80, 30}, ArrowHandleLook::bend, std::nullopt},
        {{130, 30}, ArrowHandleLook::heightKnob, QPointF(130, 80)},
    };
    const QImage image = painted({170, 100}, [&](QPainter& p) { paintArrowHandles(p, marks, highlight); });
    const QRgb orange = highlight.rgba();
    // End grip: 17 px filled in the highlight, its outer 2 px white.
    expectColour(image, {30, 30}, orange, 3, "end grip centre");
    expectColour(image, {30, 22}, 0xFFFFFFFF, 30, "end grip border");
    // Bend grip: 15 px of white inside a 2 px highlight border.
    expectColour(image, {80, 30}, 0xFFFFFFFF, 3, "bend grip centre");
    expectColour(image, {80, 23}, orange, 40, "bend grip border");
    // Height knob: an 18 px square with rounded corners.
    expectColour(image, {130, 30}, orange, 3, "knob centre");
    expectColour(image, {138, 30}, orange, 3, "knob side");
    expectColour(image, {130, 38}, orange, 3, "knob bottom");
    EXPECT_LT(qAlpha(image.pixel(138, 38)), 200) << "the knob's corner is rounded";
    // The stem at alpha 0.85 from the ground dot of radius 3.2.
    expectColour(image, {130, 60}, qRgba(0xFF, 0x6D, 0x00, 217), 12, "stem");
    EXPECT_EQ(qAlpha(image.pixel(133, 60)), 0) << "the stem is 2 px wide";
    expectColour(image, {130, 80}, orange, 3, "ground dot");
    expectColour(image, {132, 80}, orange, 30, "ground dot's edge");
    EXPECT_EQ(qAlpha(image.pixel(135, 80)), 0);
    // Each grip casts a blurred shadow of 0x66000000 one pixel down: faint below, nothing far off.
    for (const QPoint below : {QPoint(30, 41), QPoint(80, 40), QPoint(124, 42)}) {
        const QRgb p = image.pixel(below);
        EXPECT_GT(qAlpha(p), 0) << below.x();
        EXPECT_LT(qAlpha(p), 0x66) << below.x();
        EXPECT_LT(qRed(p), 30) << below.x();
    }
    EXPECT_EQ(qAlpha(image.pixel(55, 30)), 0);
}

}  // namespace
}  // namespace corvane::tactics
