#include "features/tactics/data/photo_import/tactic_photo.h"

#include <QBuffer>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent>
#include <cmath>
#include <stdexcept>

#include "core/errors/coded_error.h"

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

// Nearest sampling written out: target column i shows upright column ⌊i · width / target width⌋,
// rows likewise, so the result does not depend on a codec's scaled decode or a filter.
QImage sampleUpright(const QImage& source, const Orientation& orientation, QSize target) {
    const qint64 uprightWidth = orientation.uprightWidth();
    const qint64 uprightHeight = orientation.uprightHeight();
    QImage sampled(target, QImage::Format_ARGB32);
    const bool direct = source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32;
    const bool opaque = source.format() == QImage::Format_RGB32;
    for (int j = 0; j < target.height(); ++j) {
        auto* row = reinterpret_cast<QRgb*>(sampled.scanLine(j));
        const int v = static_cast<int>(j * uprightHeight / target.height());
        for (int i = 0; i < target.width(); ++i) {
            const int u = static_cast<int>(i * uprightWidth / target.width());
            const QPoint at = orientation.stored(u, v);
            if (direct) {
                const QRgb pixel = reinterpret_cast<const QRgb*>(source.constScanLine(at.y()))[at.x()];
                row[i] = opaque ? (pixel | 0xFF000000u) : pixel;
            } else {
                row[i] = source.pixel(at);
            }
        }
    }
    return sampled;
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
    const QImage sampled = sampleUpright(decoded, orientation, targetSize(width, height));
    decoded = QImage();

    QImage backed(sampled.size(), QImage::Format_RGB32);
    backed.fill(Qt::white);
    {
        QPainter painter(&backed);
        painter.drawImage(0, 0, sampled);
    }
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
