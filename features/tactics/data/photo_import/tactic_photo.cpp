#include "features/tactics/data/photo_import/tactic_photo.h"

#include <QBuffer>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <QtConcurrent>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/errors/coded_error.h"
#include "core/photo/photo_processor.h"

namespace corvane::tactics {

namespace tactic_photo_detail {

// The upright size and, for a pixel of the upright image, the stored pixel it shows. The tag is
// applied as Qt's readers do: mirror and flip first, then a quarter turn clockwise.
struct Orientation {
    int storedWidth = 0;
    int storedHeight = 0;
    bool mirror = false;
    bool flip = false;
    bool quarterTurn = false;

    int uprightWidth() const { return quarterTurn ? storedHeight : storedWidth; }
    int uprightHeight() const { return quarterTurn ? storedWidth : storedHeight; }

    QPoint stored(int u, int v) const {
        int x = u;
        int y = v;
        if (quarterTurn) {
            x = v;
            y = storedHeight - 1 - u;
        }
        return {mirror ? storedWidth - 1 - x : x, flip ? storedHeight - 1 - y : y};
    }
};

QSize targetSize(int width, int height) {
    const int side = TacticPhotoLimits::kMaxSide;
    if (width <= side && height <= side) {
        return {width, height};
    }
    if (width >= height) {
        return {side, std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * side / width)))};
    }
    return {std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * side / height))), side};
}

// A straight-alpha pixel laid on white.
QRgb onWhite(QRgb pixel) {
    const int alpha = qAlpha(pixel);
    if (alpha == 255) {
        return pixel;
    }
    const auto blend = [alpha](int channel) {
        return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
    };
    return qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)));
}

// Nearest sampling written out: target column i shows upright column ⌊i · width / target width⌋,
// rows likewise, so the result does not depend on a codec's scaled decode or a filter. Each pixel is
// laid on white as it is taken, so no second image of the target size is needed.
QImage sampleUprightOnWhite(const QImage& source, const Orientation& orientation, QSize target) {
    const qint64 uprightWidth = orientation.uprightWidth();
    const qint64 uprightHeight = orientation.uprightHeight();
    // For each target column and row, the stored pixel's coordinate it fixes: without a quarter
    // turn a column fixes the stored x and a row the stored y, with one the other way round.
    std::vector<int> byColumn(static_cast<std::size_t>(target.width()));
    for (int i = 0; i < target.width(); ++i) {
        const int u = static_cast<int>(i * uprightWidth / target.width());
        const QPoint at = orientation.stored(u, 0);
        byColumn[static_cast<std::size_t>(i)] = orientation.quarterTurn ? at.y() : at.x();
    }
    QImage backed(target, QImage::Format_RGB32);
    const bool opaque = source.format() == QImage::Format_RGB32;
    const bool straight = source.format() == QImage::Format_ARGB32;
    const uchar* bits = source.constBits();
    const qsizetype stride = source.bytesPerLine();
    for (int j = 0; j < target.height(); ++j) {
        auto* row = reinterpret_cast<QRgb*>(backed.scanLine(j));
        const QPoint rowAt = orientation.stored(0, static_cast<int>(j * uprightHeight / target.height()));
        const int byRow = orientation.quarterTurn ? rowAt.x() : rowAt.y();
        for (int i = 0; i < target.width(); ++i) {
            const int byCol = byColumn[static_cast<std::size_t>(i)];
            const int x = orientation.quarterTurn ? byRow : byCol;
            const int y = orientation.quarterTurn ? byCol : byRow;
            if (opaque || straight) {
                const QRgb pixel = reinterpret_cast<const QRgb*>(bits + y * stride)[x];
                row[i] = opaque ? (pixel | 0xFF000000u) : onWhite(pixel);
            } else {
                row[i] = onWhite(source.pixel(x, y));
            }
        }
    }
    return backed;
}

// Qt refuses to decode more than 128 MB by default; the largest accepted photo needs 4 bytes for
// each of its 40 megapixels. The pixel limit is checked before any decode, so raising Qt's limit
// (never lowering it) lets nothing larger through.
void allowLargestPhotoDecode() {
    static const bool raised = [] {
        constexpr int kNeededMegabytes = 192;
        if (QImageReader::allocationLimit() > 0 && QImageReader::allocationLimit() < kNeededMegabytes) {
            QImageReader::setAllocationLimit(kNeededMegabytes);
        }
        return true;
    }();
    (void)raised;
}

}  // namespace tactic_photo_detail

using namespace tactic_photo_detail;

QFuture<TacticPhoto> prepareTacticPhoto(QByteArray bytes) {
    if (bytes.isEmpty() || bytes.size() > TacticPhotoLimits::kMaxBytes) {
        return QtFuture::makeExceptionalFuture<TacticPhoto>(
            std::make_exception_ptr(CodedError("image_too_large")));
    }
    allowLargestPhotoDecode();
    {
        // The header alone: the reader and its buffer end with this block, on every path.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid()) {
            return QtFuture::makeExceptionalFuture<TacticPhoto>(
                std::make_exception_ptr(std::runtime_error(reader.errorString().toStdString())));
        }
        if (static_cast<qint64>(size.width()) * size.height() > TacticPhotoLimits::kMaxPixels) {
            return QtFuture::makeExceptionalFuture<TacticPhoto>(
                std::make_exception_ptr(CodedError("image_too_large")));
        }
    }
    // A plain std::exception would reach the caller as QUnhandledException; keep it as it was thrown.
    return QtConcurrent::run([copy = std::move(bytes)](QPromise<TacticPhoto>& promise) {
        try {
            promise.addResult(prepareTacticPhotoNow(copy));
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

TacticPhoto prepareTacticPhotoNow(const QByteArray& bytes) {
    allowLargestPhotoDecode();
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The tag is applied while sampling, so the decoded image is never turned as a whole.
    reader.setAutoTransform(false);
    const QImageIOHandler::Transformations transformation = reader.transformation();
    // The codec fills the rows of a cut-short JPEG with grey and reports success.
    if (!PhotoProcessor::jpegComplete(bytes)) {
        throw CodedError("image_damaged");
    }
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        throw CodedError("image_not_supported");
    }
    Orientation orientation;
    orientation.storedWidth = decoded.width();
    orientation.storedHeight = decoded.height();
    orientation.mirror = transformation.testFlag(QImageIOHandler::TransformationMirror);
    orientation.flip = transformation.testFlag(QImageIOHandler::TransformationFlip);
    orientation.quarterTurn = transformation.testFlag(QImageIOHandler::TransformationRotate90);

    const int width = orientation.uprightWidth();
    const int height = orientation.uprightHeight();
    const QImage backed = sampleUprightOnWhite(decoded, orientation, targetSize(width, height));
    decoded = QImage();

    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(TacticPhotoLimits::kJpegQuality);
    if (!writer.write(backed)) {
        throw CodedError("image_not_supported");
    }
    return {jpeg, static_cast<double>(width) / static_cast<double>(height)};
}

}  // namespace corvane::tactics
