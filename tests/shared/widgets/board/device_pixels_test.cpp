#include "shared/widgets/board/device_pixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "shared/widgets/board/painting/band_painter.h"

namespace corvane::board {
namespace {

// Opaque pixels that all differ, so that any resampling or shift shows.
QImage numberedPicture(QSize size, double ratio) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            picture.setPixel(x, y, qRgb(10 + 9 * x, 20 + 11 * y, 200));
        }
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QImage drawnOn(double ratio, QPointF at, const QImage& picture, const QRect& source, bool rotated = false) {
    QImage target(QSize(120, 120), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    scaleToDevicePixelRatio(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (rotated) {
        painter.rotate(90);
        painter.translate(0, -90);
    }
    drawOnDevicePixels(painter, at, picture, source);
    return target;
}

// The device pixels `target` holds from (x, y) on equal `picture`'s `source`, pixel for pixel.
bool holdsAt(const QImage& target, QPoint corner, const QImage& picture, const QRect& source) {
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (target.pixel(corner.x() + x, corner.y() + y) != picture.pixel(source.x() + x, source.y() + y)) {
                return false;
            }
        }
    }
    return true;
}

int coveredWidth(const QImage& target, int row) {
    int covered = 0;
    for (int x = 0; x < target.width(); ++x) {
        covered += qAlpha(target.pixel(x, row)) > 0 ? 1 : 0;
    }
    return covered;
}

TEST(DrawOnDevicePixels, APictureAtThePaintersScaleIsCopiedOnWholeDevicePixels) {
    struct Case {
        double ratio;
        QPointF at;
        QRect source;
        QPoint corner;  // device pixel of the source's top left
    };
    const QImage whole = numberedPicture(QSize(20, 10), 1.0);
    for (const Case& c : {Case{1.0, {3, 5}, {0, 0, 20, 10}, {3, 5}},
                          // 3 × 1.25 = 3.75 and 5 × 1.25 = 6.25 round to 4 and 6.
                          Case{1.25, {3, 5}, {0, 0, 20, 10}, {4, 6}},
                          Case{0.8, {10, 20}, {0, 0, 20, 10}, {8, 16}},
                          // A span of the picture lands at its own place in it.
                          Case{1.25, {3, 5}, {6, 2, 5, 4}, {10, 8}}, Case{2.0, {1.5, 2}, {0, 0, 20, 10}, {3, 4}}}) {
        SCOPED_TRACE(::testing::Message() << c.ratio << " at " << c.at.x() << "," << c.at.y());
        QImage picture = whole;
        picture.setDevicePixelRatio(c.ratio);
        const QImage target = drawnOn(c.ratio, c.at, picture, c.source);
        EXPECT_TRUE(holdsAt(target, c.corner, picture, c.source));
        EXPECT_EQ(coveredWidth(target, c.corner.y()), c.source.width()) << "nothing drawn beside it";
    }
}

TEST(DrawOnDevicePixels, APainterOnAnImageTakesItsRatioBelowOneToo) {
    for (const double ratio : {0.5, 1.0, 1.25}) {
        QImage image(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        scaleToDevicePixelRatio(painter);
        EXPECT_DOUBLE_EQ(painter.deviceTransform().m11(), ratio);
        EXPECT_DOUBLE_EQ(painter.deviceTransform().m22(), ratio);
    }
}

TEST(DrawOnDevicePixels, AnyOtherPictureOrTransformIsDrawnAtThePicturesOwnSize) {
    // A picture made at 1 on a painter at 1.25 covers its 20 board pixels: 25 device pixels.
    const QImage target = drawnOn(1.25, {8, 8}, numberedPicture(QSize(20, 10), 1.0), QRect(0, 0, 20, 10));
    EXPECT_EQ(coveredWidth(target, 15), 25);
    // Turned a quarter: still drawn, ten pixels wide across its rows.
    const QImage turned = drawnOn(1.0, {8, 8}, numberedPicture(QSize(20, 10), 1.0), QRect(0, 0, 20, 10), true);
    EXPECT_EQ(coveredWidth(turned, 20), 10);
}

TEST(DrawOnDevicePixels, PicturesOnHalfPixelsLandAlikeInEveryBand) {
    // At 1.5 a third of a board pixel is half a device pixel: corners that lie on halves must round
    // the same way whether the frame is painted whole or in bands, whose transforms differ by noise.
    const double ratio = 1.5;
    const QImage picture = numberedPicture(QSize(6, 6), ratio);
    const auto paintedIn = [&](int bands) {
        QImage frame(QSize(600, 600), QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        paintInBands(painter,
                     [&](QPainter& band, const QRectF&) {
                         for (int k = 0; k < 120; ++k) {
                             drawOnDevicePixels(band, QPointF(3 * (k % 12) + k / 3.0, 3.3 * k + 1.0 / 3.0), picture);
                         }
                     },
                     bands);
        painter.end();
        return frame;
    };
    const QImage whole = paintedIn(1);
    for (const int bands : {2, 3, 5, 6, 7, 8}) {
        EXPECT_TRUE(paintedIn(bands) == whole) << bands << " bands";
    }
}

}  // namespace
}  // namespace corvane::board
