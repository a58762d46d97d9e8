#include "shared/widgets/board/device_pixels.h"

#include <QTransform>
#include <cmath>

namespace corvane::board {
namespace {

// Halves round up, with room for the noise of the composed transforms: a band's painter reaches
// the same pixel through other products than the whole frame's, and a corner that lies on half a
// pixel must not land one pixel apart from one band to the next.
double nearestPixel(double at) { return std::floor(at + 0.5 + 1e-6); }

}  // namespace

void drawOnDevicePixels(QPainter& painter, QPointF at, const QImage& picture, const QRect& source) {
    if (picture.isNull() || source.isEmpty()) {
        return;
    }
    const double ratio = picture.devicePixelRatio();
    const QTransform device = painter.deviceTransform();
    if (device.type() <= QTransform::TxTranslate && ratio == 1.0) {
        painter.drawImage(at + QPointF(source.topLeft()), picture, source);
        return;
    }
    if (device.type() > QTransform::TxScale || !qFuzzyCompare(device.m11(), ratio) ||
        !qFuzzyCompare(device.m22(), ratio)) {
        painter.drawImage(QRectF(at + QPointF(source.topLeft()) / ratio, QSizeF(source.size()) / ratio), picture,
                          QRectF(source));
        return;
    }
    const QPointF corner = device.map(at);
    const QPointF origin(nearestPixel(corner.x()) + source.x(), nearestPixel(corner.y()) + source.y());
    painter.save();
    // Painter coordinates become device pixels, so the draw is a plain copy.
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    painter.drawImage(QRectF(origin, QSizeF(source.size())), picture, QRectF(source));
    painter.restore();
}

void drawOnDevicePixels(QPainter& painter, QPointF at, const QImage& picture) {
    drawOnDevicePixels(painter, at, picture, picture.rect());
}

void scaleToDevicePixelRatio(QPainter& painter) {
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
    const double applied = painter.deviceTransform().m11();
    if (ratio > 0.0 && applied > 0.0 && ratio != applied) {
        painter.scale(ratio / applied, ratio / applied);
    }
}

}  // namespace corvane::board
