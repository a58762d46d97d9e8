#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>

namespace corvane::board {

/// Draws `source` (picture pixels) of `picture` with the picture's top left at `at` (painter
/// coordinates). A picture made at the painter's device scale is copied one pixel a device pixel on
/// whole device pixels: Qt resamples any scaled draw, which costs several times a copy. Any other
/// picture or transform is drawn as usual, at the picture's own pixel ratio.
void drawOnDevicePixels(QPainter& painter, QPointF at, const QImage& picture, const QRect& source);
void drawOnDevicePixels(QPainter& painter, QPointF at, const QImage& picture);

/// Scales a painter just begun on an image to the image's pixel ratio where Qt does not: Qt applies
/// a ratio only above 1, so a picture or render made at less would be painted unscaled and cut.
void scaleToDevicePixelRatio(QPainter& painter);

}  // namespace corvane::board
