#include "shared/widgets/board/pitch_picture_cache.h"

#include "shared/widgets/board/device_pixels.h"

namespace corvane::board {

void PitchPictureCache::draw(QPainter& canvas, const QRectF& target, PitchPainter next,
                             double devicePixelRatio) {
    if (target.isEmpty()) {
        return;
    }
    const QSize pixels = (target.size() * devicePixelRatio).toSize();
    if (!_painted || _picture.size() != pixels || next.shouldRepaint(*_painted)) {
        _picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _picture.setDevicePixelRatio(devicePixelRatio);
        _picture.fill(Qt::transparent);
        QPainter painter(&_picture);
        scaleToDevicePixelRatio(painter);
        next.paint(painter, target.size());
        painter.end();
        _painted = std::make_unique<PitchPainter>(std::move(next));
        ++_renderCount;
    }
    drawOnDevicePixels(canvas, target.topLeft(), _picture);
}

}  // namespace corvane::board
