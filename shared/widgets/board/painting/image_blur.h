#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <functional>

namespace corvane::tactics {

/// Blurs a premultiplied ARGB image in place with a normal (Gaussian) blur of `sigma` pixels,
/// approximated by three box passes each way.
void gaussianBlur(QImage& image, double sigma);

/// Runs `draw` on a transparent layer over `bounds` (the canvas's logical coordinates, before the
/// blur's spread), blurs the layer by `sigma` logical pixels and composes it onto the canvas. The
/// layer follows the canvas's world transform, so a zoomed board blurs at its own resolution.
void paintBlurred(QPainter& canvas, const QRectF& bounds, double sigma, const std::function<void(QPainter&)>& draw);

/// `paintBlurred` for a shadow drawn in black at any alpha: only the alpha is kept and blurred, at
/// half resolution once the blur reaches 2 device pixels, so a shadow over the whole board costs
/// about as much as a small one used to.
void paintBlurredShadow(QPainter& canvas, const QRectF& bounds, double sigma,
                        const std::function<void(QPainter&)>& draw);

}  // namespace corvane::tactics
