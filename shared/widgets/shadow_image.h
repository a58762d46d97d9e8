#pragma once

// The drop shadow of a rounded box as a picture that a nine-patch stretches to any size: drawn once
// per blur, corner radius and colour, so that shadows cost no shader pass and look the same on the
// software renderer.
#include <QImage>
#include <QQuickImageProvider>
#include <QRgb>

namespace corvane::widgets {

/// A rounded square of corner `radius` in `color`, blurred like a box shadow of blur radius `blur`
/// (sigma = blur × 0.57735 + 0.5), on a transparent square with room for the blur on every side.
/// Its nine-patch border is `shadowImageBorder`.
QImage shadowImage(double blur, double radius, QRgb color);
int shadowImageBorder(double blur, double radius);

/// "image://kitshadow/<blur>/<radius>/<argb hex>".
class ShadowImageProvider : public QQuickImageProvider {
public:
    ShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace corvane::widgets
