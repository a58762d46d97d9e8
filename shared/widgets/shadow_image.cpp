/*
 * Renders rounded shadows on the CPU and serves them to QML as pictures. Both painters size a
 * transparent canvas from the blur's reach, place the box inside it and leave the filling,
 * blurring and tinting to one shared helper. The provider splits an id into fields, bounds them
 * and picks the painter by whether the id names a shape; it keeps nothing between requests.
 */
#include "shared/widgets/shadow_image.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "shared/widgets/board/painting/image_blur.h"

namespace corvane::widgets {

namespace {

// Zero blur gives sigma 0 and so no margin. Blur 10 gives 10 × 0.57735 + 0.5 = 6.27, which
// `shadowExtent` turns into ceil(18.8) = 19 pixels.
double sigmaOf(double blur) { return blur > 0 ? blur * 0.57735 + 0.5 : 0.0; }

/// The rounded `box` in opaque black on a transparent picture of `side`, blurred, then tinted:
/// the blur runs on full-strength alpha, so a faint colour keeps a smooth falloff.
QImage blurredShape(QSize side, const QRectF& box, double radius, double blur, QRgb color) {
    QImage image(side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the blur and the tint loop write to the pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const double r = std::clamp(radius, 0.0, std::min(box.width(), box.height()) / 2);
        painter.drawRoundedRect(box, r, r);
    }
    tactics::gaussianBlur(image, sigmaOf(blur));
    const int baseAlpha = qAlpha(color);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only the blurred alpha is read. Adding 127 rounds to the nearest step: 128 under a
            // colour alpha of 128 gives 16511 / 255 = 64.
            const int a = (qAlpha(row[x]) * baseAlpha + 127) / 255;
            // The format stores premultiplied pixels, so the tint must be multiplied by its new
            // alpha.
            row[x] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), a));
        }
    }
    return image;
}

}  // namespace

int shadowExtent(double blur) { return static_cast<int>(std::ceil(sigmaOf(blur) * 3)); }

int shadowImageBorder(double blur, double radius) {
    return shadowExtent(blur) + static_cast<int>(std::ceil(std::max(0.0, radius)));
}

QImage shadowImage(double blur, double radius, QRgb color) {
    const int extent = shadowExtent(blur);
    // The 2 extra pixels are the nine-patch's stretchable middle. Blur 10 and radius 8 give border
    // 19 + 8 = 27, side 56 and a box 56 - 38 = 18 wide: two corners plus the middle.
    const int side = 2 * shadowImageBorder(blur, radius) + 2;
    const QRectF box(extent, extent, side - 2.0 * extent, side - 2.0 * extent);
    return blurredShape(QSize(side, side), box, radius, blur, color);
}

QImage shapeShadowImage(QSize shape, double blur, double radius, QRgb color) {
    const int extent = shadowExtent(blur);
    const QSize side(std::max(1, shape.width()) + 2 * extent, std::max(1, shape.height()) + 2 * extent);
    const QRectF box(extent, extent, std::max(1, shape.width()), std::max(1, shape.height()));
    return blurredShape(side, box, radius, blur, color);
}

QImage ShadowImageProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    const QStringList parts = id.split('/');
    bool ok = parts.size() == 3 || parts.size() == 4;
    // Each conversion overwrites `ok`, so a field is parsed only while the earlier ones succeeded;
    // otherwise a later good field would hide a bad one.
    const double blur = ok ? std::clamp(parts[0].toDouble(&ok), 0.0, 64.0) : 0;
    const double radius = ok ? std::clamp(parts[1].toDouble(&ok), 0.0, 128.0) : 0;
    const QRgb color = ok ? parts[2].toUInt(&ok, 16) : 0;
    QSize shape;
    if (ok && parts.size() == 4) {
        const QStringList sides = parts[3].split('x');
        // Width and height need a flag each, since `toInt` would let a valid height clear a failed
        // width.
        bool wide = sides.size() == 2;
        bool high = wide;
        shape = wide ? QSize(sides[0].toInt(&wide), sides[1].toInt(&high)) : QSize();
        // A shape's own picture is for small shapes; larger ones stretch the nine-patch.
        ok = wide && high && shape.width() > 0 && shape.height() > 0 && shape.width() <= 512 &&
             shape.height() <= 512;
    }
    // Without a fourth field `shape` keeps its default of -1 × -1, which is invalid and selects
    // the nine-patch. A rejected id yields a null image.
    const QImage image = !ok                ? QImage()
                         : shape.isValid() ? shapeShadowImage(shape, blur, radius, color)
                                           : shadowImage(blur, radius, color);
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

}  // namespace corvane::widgets
