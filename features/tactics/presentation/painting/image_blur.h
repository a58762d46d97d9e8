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

}  // namespace corvane::tactics
