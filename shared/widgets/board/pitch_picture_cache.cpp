/*
 * Keeps one rendered pitch image and paints it again only when its pixel size or the pitch it
 * shows changes. `prepare` renders in bands and then stores the painter it used, which the next
 * call compares against; `drawKept` only copies the image to the canvas, so `prepare` has to come
 * first.
 */
#include "shared/widgets/board/pitch_picture_cache.h"

#include "shared/widgets/board/device_pixels.h"
#include "shared/widgets/board/painting/band_painter.h"

namespace corvane::board {

void PitchPictureCache::draw(QPainter& canvas, const QRectF& target, PitchPainter next,
                             double devicePixelRatio) {
    prepare(target, std::move(next), devicePixelRatio);
    drawKept(canvas, target);
}

void PitchPictureCache::prepare(const QRectF& target, PitchPainter next, double devicePixelRatio) {
    if (target.isEmpty()) {
        return;
    }
    const QSize pixels = (target.size() * devicePixelRatio).toSize();
    if (_painted && _picture.size() == pixels && !next.shouldRepaint(*_painted)) {
        return;
    }
    _picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    _picture.setDevicePixelRatio(devicePixelRatio);
    _picture.fill(Qt::transparent);
    QPainter painter(&_picture);
    scaleToDevicePixelRatio(painter);
    // Each band paints with a pitch painter of its own: a painter makes its frustum on first use.
    paintInBands(
        painter, [&](QPainter& band, const QRectF&) { PitchPainter(next).paint(band, target.size()); },
        bandCountFor(pixels.height()));
    painter.end();
    // Moved only after the bands have finished, since each of them copies `next`. Storing it marks
    // the picture as current.
    _painted = std::make_unique<PitchPainter>(std::move(next));
    ++_renderCount;
}

void PitchPictureCache::drawKept(QPainter& canvas, const QRectF& target) const {
    if (target.isEmpty() || _picture.isNull()) {
        return;
    }
    drawOnDevicePixels(canvas, target.topLeft(), _picture);
}

}  // namespace corvane::board
