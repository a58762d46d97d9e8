#pragma once

// Soft shadows and glows of rounded shapes as pictures blurred on the CPU: drawn once per blur,
// corner radius, colour (and, for small shapes, size), so that they cost no shader pass and look
// the same on the software renderer.
#include <QImage>
#include <QQuickImageProvider>
#include <QRgb>
#include <QSize>

namespace corvane::widgets {

/// How far a blur of radius `blur` reaches beyond its shape (three sigmas, sigma = blur × 0.57735
/// + 0.5, the board's box-shadow sigma).
int shadowExtent(double blur);

/// A rounded square of corner `radius` in `color`, blurred like a box shadow of blur radius `blur`,
/// on a transparent square with room for the blur on every side. Its nine-patch border is
/// `shadowImageBorder`, so a `BorderImage` stretches it to a shape of any size of at least twice
/// the radius.
QImage shadowImage(double blur, double radius, QRgb color);
int shadowImageBorder(double blur, double radius);

/// The same shadow of a rounded rectangle of exactly `shape` (corner radius at most half its
/// shorter side), `shadowExtent` larger on every side: for shapes too small to stretch a
/// nine-patch over, such as a dot.
QImage shapeShadowImage(QSize shape, double blur, double radius, QRgb color);

/// "image://kitshadow/<blur>/<radius>/<argb hex>" for the nine-patch, with "/<width>x<height>"
/// after it for a shape's own picture.
class ShadowImageProvider : public QQuickImageProvider {
public:
    ShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace corvane::widgets
