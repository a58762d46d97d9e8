#include "shared/widgets/board/painting/wide_stroke.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace corvane::tactics {
namespace {

constexpr int kSize = 240;

// A board-sized image at `ratio` device pixels a logical pixel, painted under a world scale.
QImage painted(const std::function<void(QPainter&)>& paint, double scale = 1.0, double ratio = 1.0) {
    QImage image(QSize(kSize, kSize) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0x20, 0x40, 0x20));
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.scale(scale, scale);
    paint(canvas);
    canvas.end();
    return image;
}

int channelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

constexpr QRgb kInk = 0xFFF5F8FC;

struct Difference {
    int inked = 0;  // pixels the reference stroke touches
    int largest = 0;
    int holes = 0;  // pixels the reference covers whole that show the ground here by more than a fifth
};

Difference differenceOf(const QImage& reference, const QImage& drawn, const QImage& background) {
    Difference d;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb want = reference.pixel(x, y);
            const int off = channelDistance(want, drawn.pixel(x, y));
            d.inked += want != background.pixel(x, y) ? 1 : 0;
            d.largest = std::max(d.largest, off);
            d.holes += want == kInk && off > 48 ? 1 : 0;
        }
    }
    return d;
}

QPainterPath zigzag() {
    QPainterPath path(QPointF(20, 120));
    for (int i = 1; i <= 10; ++i) {
        path.lineTo(20 + 20 * i, i % 2 == 0 ? 120 : 90);
    }
    return path;
}

QPainterPath straightThroughManyPoints() {
    QPainterPath path(QPointF(20, 30));
    for (int i = 1; i <= 12; ++i) {
        path.lineTo(20 + 16.3 * i, 30 + 13.7 * i);
    }
    return path;
}

QPainterPath curve() {
    QPainterPath path(QPointF(20, 200));
    path.cubicTo(60, 20, 180, 20, 220, 200);
    return path;
}

QPainterPath dashes() {
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        path.moveTo(20 + 26 * i, 60 + 4 * i);
        path.lineTo(34 + 26 * i, 64 + 4 * i);
    }
    return path;
}

QPainterPath ring() {
    QPainterPath path;
    path.addEllipse(QPointF(120, 120), 80, 50);
    return path;
}

QPainterPath hexagon() {
    QPainterPath path;
    for (int i = 0; i < 6; ++i) {
        const double angle = i * M_PI / 3;
        const QPointF corner(120 + 90 * std::cos(angle), 120 + 90 * std::sin(angle));
        i == 0 ? path.moveTo(corner) : path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

QPainterPath rectangle() {
    QPainterPath path;
    path.addRect(30, 40, 170, 150);
    return path;
}

QPainterPath dot() {
    QPainterPath path(QPointF(120, 120));
    path.lineTo(120, 120);
    return path;
}

// Wide opaque strokes come out as the engine's own stroke does, to within antialiasing: every pixel
// it covers whole is covered nearly whole (no seam where two stretches meet), and no pixel is off by as much
// as 40 % (a corner standing out of a cap or join would be). So at any world scale and device pixel ratio:
// an image at twice the pixels (an export's) and one at under one (a video frame of a wide board).
TEST(WideStroke, DrawsAsTheEnginesOwnStroke) {
    struct Case {
        std::string name;
        QPainterPath path;
        Qt::PenCapStyle cap;
        double width;
        double scale;
        double ratio = 1.0;
    };
    const std::vector<Case> cases = {
        {"zigzag, round caps", zigzag(), Qt::RoundCap, 7, 1},
        {"curve, round caps", curve(), Qt::RoundCap, 5, 1},
        {"a straight run of many points", straightThroughManyPoints(), Qt::RoundCap, 4, 1},
        {"curve, flat caps, scaled", curve(), Qt::FlatCap, 2.5, 2},
        {"dashes, round caps", dashes(), Qt::RoundCap, 4.4, 1},
        {"dashes, square caps", dashes(), Qt::SquareCap, 4.4, 1},
        {"ellipse", ring(), Qt::FlatCap, 3.8, 1},
        {"rectangle", rectangle(), Qt::RoundCap, 6, 1},
        {"hexagon", hexagon(), Qt::RoundCap, 9, 1},
        {"thin curve", curve(), Qt::RoundCap, 1.4, 1},
        {"zigzag on an image of twice the pixels", zigzag(), Qt::RoundCap, 7, 1, 2},
        {"curve on an image of twice the pixels", curve(), Qt::FlatCap, 2.5, 1, 2},
        {"hexagon on an image of one and a half the pixels", hexagon(), Qt::RoundCap, 9, 1, 1.5},
        {"zigzag scaled down onto an image of under one pixel a point", zigzag(), Qt::RoundCap, 7, 0.75, 0.75},
    };
    for (const Case& c : cases) {
        const QImage background = painted([](QPainter&) {}, 1.0, c.ratio);
        const QPen pen(QColor::fromRgb(kInk), c.width, Qt::SolidLine, c.cap, Qt::RoundJoin);
        const QImage reference = painted(
            [&](QPainter& canvas) {
                canvas.setPen(pen);
                canvas.drawPath(c.path);
            },
            c.scale, c.ratio);
        const QImage drawn =
            painted([&](QPainter& canvas) { strokeWide(canvas, c.path, pen); }, c.scale, c.ratio);
        const Difference d = differenceOf(reference, drawn, background);
        EXPECT_GT(d.inked, 500) << c.name;
        EXPECT_LE(d.largest, 100) << c.name;
        EXPECT_EQ(d.holes, 0) << c.name;
    }
}

// A device pixel is one whether it comes of the painter's scale or of the image's pixel ratio: the
// same stroke at the same device scale gives the same pixels either way.
TEST(WideStroke, ThePixelRatioScalesAsTheWorldDoes) {
    struct Case {
        std::string name;
        QPainterPath path;
        Qt::PenCapStyle cap;
        double width;
        double scale;
        double ratio;
    };
    const std::vector<Case> cases = {
        {"zigzag at twice the pixels", zigzag(), Qt::RoundCap, 7, 1, 2},
        {"curve scaled at twice the pixels", curve(), Qt::FlatCap, 2.5, 1.5, 2},
        {"hexagon at one and a half the pixels", hexagon(), Qt::RoundCap, 9, 2, 1.5},
    };
    for (const Case& c : cases) {
        const QPen pen(QColor::fromRgb(kInk), c.width, Qt::SolidLine, c.cap, Qt::RoundJoin);
        const auto paint = [&](double scale, double ratio) {
            QImage image(QSize(2, 2) * kSize, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(0x20, 0x40, 0x20));
            QPainter canvas(&image);
            canvas.setRenderHint(QPainter::Antialiasing, true);
            canvas.scale(scale, scale);
            strokeWide(canvas, c.path, pen);
            canvas.end();
            image.setDevicePixelRatio(1.0);
            return image;
        };
        EXPECT_EQ(paint(c.scale, c.ratio), paint(c.scale * c.ratio, 1.0)) << c.name;
    }
}

// Where segments would show through each other, or the engine's line rasteriser does not apply, the
// stroke is the engine's own, pixel for pixel.
TEST(WideStroke, WhatLinesCannotDrawIsTheEnginesOwnStroke) {
    const QPen opaque(QColor(0xF5, 0xF8, 0xFC), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPen translucent = opaque;
    translucent.setColor(QColor(255, 255, 255, 120));
    QPen dashed = opaque;
    dashed.setStyle(Qt::DashLine);
    QPen mitred = opaque;
    mitred.setJoinStyle(Qt::MiterJoin);
    struct Case {
        std::string name;
        QPen pen;
        std::function<void(QPainter&)> setUp;
        QPainterPath path = zigzag();
    };
    const std::vector<Case> cases = {
        {"translucent ink", translucent,
         [](QPainter&) {
         }},
        {"the canvas faded", opaque,
         [](QPainter& canvas) {
             canvas.setOpacity(0.5);
         }},
        {"a rotated canvas", opaque,
         [](QPainter& canvas) {
             canvas.rotate(12);
         }},
        {"a dashed pen", dashed,
         [](QPainter&) {
         }},
        {"mitred sharp turns", mitred,
         [](QPainter&) {
         }},
        {"a stroke of no length, which shows nothing", opaque, [](QPainter&) {}, dot()},
    };
    for (const Case& c : cases) {
        const auto paint = [&](bool wide) {
            return painted([&](QPainter& canvas) {
                c.setUp(canvas);
                if (wide) {
                    strokeWide(canvas, c.path, c.pen);
                } else {
                    canvas.setPen(c.pen);
                    canvas.drawPath(c.path);
                }
            });
        };
        EXPECT_EQ(paint(true), paint(false)) << c.name;
    }
    // A recording keeps the one path: played back, it is the engine's own stroke.
    QPicture recording;
    {
        QPainter recorder(&recording);
        recorder.setRenderHint(QPainter::Antialiasing, true);
        strokeWide(recorder, zigzag(), opaque);
    }
    EXPECT_EQ(painted([&](QPainter& canvas) { recording.play(&canvas); }), painted([&](QPainter& canvas) {
                  canvas.setPen(opaque);
                  canvas.drawPath(zigzag());
              }));
}

// Drawn in place (the Source composition), a translucent stroke covers its shapes once: where two
// stretches overlap it is no darker than along them.
TEST(WideStroke, InPlaceATranslucentStrokeShowsNoOverlaps) {
    QImage layer(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter canvas(&layer);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    QPainterPath crossing(QPointF(20, 120));
    crossing.lineTo(220, 120);
    crossing.moveTo(120, 20);
    crossing.lineTo(120, 220);
    strokeWide(canvas, crossing, QPen(QColor(0, 0, 0, 0x59), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.end();
    EXPECT_EQ(qAlpha(layer.pixel(120, 120)), 0x59);
    EXPECT_EQ(qAlpha(layer.pixel(60, 120)), 0x59);
    EXPECT_EQ(qAlpha(layer.pixel(120, 60)), 0x59);
}

}  // namespace
}  // namespace corvane::tactics
