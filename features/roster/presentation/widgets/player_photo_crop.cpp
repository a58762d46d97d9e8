/*
 * Turns a picked photo file into a PNG ready for framing, and renders the framed square as another
 * PNG. Both asynchronous entry points run their synchronous counterparts through one worker
 * helper, so a failure travels inside the future. The same drawing routine serves a painter of any
 * square size, which keeps the rendered result in step with the preview on screen.
 */
#include "features/roster/presentation/widgets/player_photo_crop.h"

#include <QBuffer>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include "core/photo/photo_processor.h"

namespace corvane::roster {

QByteArray PlayerPhotoCrop::preparePlayerPhotoBytes(const QByteArray& bytes) {
    // Checked before anything is decoded, so an oversized file costs no decoding work; a file of
    // exactly the limit passes.
    if (bytes.size() > PhotoProcessor::kMaxInputBytes) {
        throw PhotoProcessingError(ImageRefusal::FileTooLarge);
    }
    const QImage image =
        PhotoProcessor::fit(PhotoProcessor::decode(bytes, kPreparedMaxSide, kMaxDecodedBytes), kPreparedMaxSide);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    // A light compression: the bytes only travel to the dialog, and the level decides the time.
    if (!image.save(&out, "PNG", kPreparedPngQuality) || png.isEmpty()) {
        throw PhotoProcessingError(ImageRefusal::Unsupported);
    }
    return png;
}

namespace {

// A plain std::exception would reach the caller as QUnhandledException; keep it as it was thrown.
template <typename Work>
QFuture<QByteArray> onPhotoWorker(Work work) {
    return QtConcurrent::run([work = std::move(work)](QPromise<QByteArray>& promise) {
        try {
            promise.addResult(work());
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

}  // namespace

QFuture<QByteArray> PlayerPhotoCrop::preparePlayerPhoto(QByteArray bytes) {
    // The closure owns the bytes, so the caller's array may go away while the worker runs.
    return onPhotoWorker([bytes = std::move(bytes)] { return preparePlayerPhotoBytes(bytes); });
}

QFuture<QByteArray> PlayerPhotoCrop::cropPlayerPhotoAsync(QImage image, CropOffset offset, double zoom) {
    return onPhotoWorker(
        [image = std::move(image), offset, zoom] { return cropPlayerPhoto(image, offset, zoom); });
}

void PlayerPhotoCrop::paintPlayerPhoto(QPainter& painter, const QImage& image, CropOffset offset, double side,
                                       double zoom) {
    // The offset counts in sides, so one framing fits every size: an offset of 0.1 moves the photo
    // 30 pixels in a 300 pixel square and 102.4 in the 1024 pixel result.
    const CropRect rect = PhotoCropFraming::photoRect(image.width(), image.height(), offset, side, zoom);
    painter.save();
    painter.setClipRect(QRectF(0, 0, side, side));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(rect.left, rect.top, rect.width, rect.height), image, QRectF(image.rect()));
    painter.restore();
}

QByteArray PlayerPhotoCrop::cropPlayerPhoto(const QImage& image, CropOffset offset, double zoom) {
    QByteArray png;
    {
        QImage square(kResultSide, kResultSide, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels; without the fill, parts the photo leaves
        // uncovered would show garbage.
        square.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is encoded.
            QPainter painter(&square);
            paintPlayerPhoto(painter, image, offset, kResultSide, zoom);
        }
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        square.save(&out, "PNG");
    }
    if (png.isEmpty()) {
        throw PhotoProcessingError(kSaveFailedMessage);
    }
    return png;
}

}  // namespace corvane::roster
