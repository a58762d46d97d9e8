#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace corvane::tactics {

/// Draws `path` as `canvas.drawPath` does with `pen` and no brush.
///
/// This Qt strokes a wide pen by building the stroke's outline and filling it in bands: over a line
/// the length of the board that costs milliseconds. Its line rasteriser draws flat- and
/// square-capped lines many times faster, so where nothing can show the overlaps (an opaque pen at
/// full opacity, or the Source composition), each stretch is drawn as a flat line through it: its
/// round caps and sharp round joins as dots, and each gentle turn (the flattened turns of a curve)
/// closed by lengthening both stretches a little past their miter point. Any other stroke (dashes,
/// patterns, a translucent ink, a rotated or sheared canvas, a device other than an image) is drawn as
/// `drawPath` draws it.
void strokeWide(QPainter& canvas, const QPainterPath& path, const QPen& pen);

}  // namespace corvane::tactics
