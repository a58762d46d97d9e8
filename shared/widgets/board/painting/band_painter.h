#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <functional>

namespace corvane::board {

/// Paints one band: `band` is a painter of its own, set up as the frame's painter was (transform,
/// clip, hints, font, opacity), and `visible` is what the band shows in that painter's coordinates.
/// It runs on several threads at once, so it only reads what the bands share.
using BandPaint = std::function<void(QPainter& band, const QRectF& visible)>;

/// How many bands a frame of `rows` device rows is painted in: one a core, at most 8, and never
/// bands under 64 rows, where building each band's paths would cost more than its pixels.
int bandCountFor(int rows);

/// Paints `paint` in `bands` horizontal bands at once, each on a thread of Qt's global pool and
/// each with its own painter on its own QImage over the band's rows of the frame's buffer (two
/// painters never share a device). The frame is `painter`'s device when that is a raster image;
/// otherwise the bands paint into `scratch` (sized and cleared as needed), which is then copied
/// over the device under the painter's clip, as if the bands had painted onto a cleared device.
/// Without a scratch image, or with one band, `paint` paints on `painter` itself.
void paintInBands(QPainter& painter, const BandPaint& paint, int bands, QImage* scratch = nullptr);

/// A copy of `path` that shares none of its data. A path works out its bounds and its outline for
/// the raster engine lazily, on its shared data: bands that draw one path at once each draw a copy.
QPainterPath ownedPath(const QPainterPath& path);

}  // namespace corvane::board
