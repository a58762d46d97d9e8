/*
 * Checks an image from a file or from memory, shrinks it to a maximum side, and stores it with a
 * thumbnail below a root folder. The checks run from cheap to costly: byte size, storage place,
 * header, estimated decoding memory and completeness all come before the pixels are decoded.
 * Images with transparent pixels are written as PNG and the others as JPEG, a choice made
 * separately for the main image and its thumbnail. Refusals of the image itself are thrown as
 * `PhotoProcessingError`, while failures to read, encode or write are runtime errors.
 */
#include "core/photo/photo_processor.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <stdexcept>

namespace corvane {

namespace {

// The product is formed in double, so large sides cannot overflow an int. The lower bound keeps
// very thin images valid: 4000 × 1 fitted to 400 would otherwise get a height of 0.
int scaledSide(int side, int numerator, int denominator) {
    const double value = std::round(static_cast<double>(side) * numerator / denominator);
    return std::max(1, static_cast<int>(value));
}

bool isPlainSegment(const QString& segment) {
    return !segment.isEmpty() && segment != QLatin1String(".") && segment != QLatin1String("..") &&
           !segment.contains(QLatin1Char('/')) && !segment.contains(QLatin1Char('\\')) &&
           !segment.contains(QChar(0)) && !segment.contains(QLatin1Char(':'));
}

/// Folder and name come from ids that may have travelled from outside (a workspace id of a backend
/// row): they must stay plain segments below the support folder.
void checkStoragePlace(const QString& folder, const QString& name) {
    // Skipping empty parts lets "a//b" pass as a and b, but would also hide a leading slash, which
    // is therefore tested on the whole folder. "a/../b" fails on its middle segment. The name is
    // not split, so any slash in it is refused.
    const QStringList segments = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool plain = !folder.startsWith(QLatin1Char('/')) && !segments.isEmpty() && isPlainSegment(name);
    for (const QString& segment : segments) {
        plain = plain && isPlainSegment(segment);
    }
    if (!plain) {
        throw std::invalid_argument("An image can only be stored under a plain relative folder and file name.");
    }
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing image as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error("Could not write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

QByteArray encodeAs(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality keeps the writer's default.
    if (quality >= 0) {
        writer.setQuality(quality);
    }
    if (!writer.write(image)) {
        throw std::runtime_error("Could not encode the image: " + writer.errorString().toStdString());
    }
    return bytes;
}

EncodedImage encodePng(const QImage& image) {
    return {encodeAs(image, "png", -1), image, true};
}

int bigEndian16(const QByteArray& bytes, qsizetype at) {
    // The caller makes sure that both bytes exist. Without the unsigned casts a byte from 0x80 up
    // could turn negative and spoil the sum; 0x01 0xF4 gives 500.
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

}  // namespace

PhotoProcessingError::PhotoProcessingError(ImageRefusal reason)
    : AppException(messageOf(reason), std::string(codeOf(reason))), _reason(reason) {}

PhotoProcessingError::PhotoProcessingError(const std::string& message) : AppException(message) {}

const char* PhotoProcessingError::codeOf(ImageRefusal reason) {
    switch (reason) {
    case ImageRefusal::FileTooLarge:
        return "image.file_too_large";
    case ImageRefusal::TooManyPixels:
        return "image.too_many_pixels";
    case ImageRefusal::Unsupported:
        return "image.not_supported";
    case ImageRefusal::Damaged:
        return "image.damaged";
    }
    // Reached only by a value that matches none of the cases.
    return "image.not_supported";
}

const char* PhotoProcessingError::messageOf(ImageRefusal reason) {
    switch (reason) {
    case ImageRefusal::FileTooLarge:
        return PhotoProcessor::kTooLargeMessage;
    case ImageRefusal::TooManyPixels:
        return PhotoProcessor::kTooManyPixelsMessage;
    case ImageRefusal::Unsupported:
        return PhotoProcessor::kUnsupportedMessage;
    case ImageRefusal::Damaged:
        return PhotoProcessor::kDamagedMessage;
    }
    return PhotoProcessor::kUnsupportedMessage;
}

// Walks the file from marker to marker without decoding it and demands an end marker. Data that
// does not start as a JPEG counts as complete, since this check has nothing to say about other
// formats.
bool PhotoProcessor::jpegComplete(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    auto at = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (size < 2 || at(0) != 0xFF || at(1) != 0xD8) {
        return true;
    }
    qsizetype pos = 2;
    while (pos < size) {
        if (at(pos) != 0xFF) {
            return false;  // a segment's length pointed into the middle of nothing
        }
        while (pos < size && at(pos) == 0xFF) {
            ++pos;  // fill bytes before a marker
        }
        if (pos >= size) {
            return false;
        }
        const unsigned char marker = at(pos++);
        // The image ends here; bytes that follow are not looked at.
        if (marker == 0xD9) {
            return true;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // markers without a length
        }
        if (pos + 2 > size) {
            return false;
        }
        // The length includes its own two bytes, hence the minimum of 2. A length of 16 therefore
        // skips 14 bytes of content and lands on the next marker.
        const int length = bigEndian16(bytes, pos);
        if (length < 2 || pos + length > size) {
            return false;
        }
        pos += length;
        // Only a start of scan is followed by data without a length, which has to be searched byte
        // by byte.
        if (marker != 0xDA) {
            continue;
        }
        // Entropy-coded data: a 0xFF in it is followed by 0x00 (stuffing) or a restart marker, so
        // the first other marker ends the scan.
        while (pos + 1 < size) {
            if (at(pos) == 0xFF) {
                const unsigned char next = at(pos + 1);
                // A second 0xFF is a fill byte: moving on by one lets the last 0xFF of the run be
                // judged by the byte after it. On a real marker the position stays at its 0xFF,
                // where the outer loop expects it, so files with several scans work too.
                if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) {
                    break;
                }
            }
            ++pos;
        }
        // The data ran out inside the scan, as in a file cut short.
        if (pos + 1 >= size) {
            return false;
        }
    }
    return false;
}

PhotoProcessor::PhotoProcessor(QString supportRoot) : _root(std::move(supportRoot)) {}

PhotoProcessor PhotoProcessor::forApplication() {
    return PhotoProcessor(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Never enlarges. The longer side becomes exactly `maxSide` and the other follows in proportion:
// 4000 × 3000 with 1600 gives 1600 × 1200.
QSize PhotoProcessor::fittedSize(QSize size, int maxSide) {
    if (size.width() <= maxSide && size.height() <= maxSide) {
        return size;
    }
    if (size.width() >= size.height()) {
        return {maxSide, scaledSide(size.height(), maxSide, size.width())};
    }
    return {scaledSide(size.width(), maxSide, size.height()), maxSide};
}

QImage PhotoProcessor::fit(const QImage& image, int maxSide) {
    const QSize target = fittedSize(image.size(), maxSide);
    if (target == image.size()) {
        return image;
    }
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Looks at the pixels, because an alpha channel alone proves nothing: an image that has one but is
// opaque throughout can still be stored as JPEG.
bool PhotoProcessor::hasTransparency(const QImage& image) {
    if (!image.hasAlphaChannel()) {
        return false;
    }
    // Gives every pixel the 32-bit layout that reading the rows as `QRgb` requires.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) < 255) {
                return true;
            }
        }
    }
    return false;
}

EncodedImage PhotoProcessor::encode(const QImage& image, int jpgQuality) {
    if (hasTransparency(image)) {
        return encodePng(image);
    }
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    // The returned image is the one passed in, so callers can take the stored size from it without
    // decoding the bytes again.
    return {encodeAs(opaque, "jpeg", jpgQuality), image, false};
}

QImage PhotoProcessor::decode(const QByteArray& bytes, int maxSide, std::int64_t maxDecodedBytes) {
    QByteArray data = bytes;  // the buffer must not be shared with a caller that changes it
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Applies the stored orientation while reading, but `size()` still reports the sides before
    // the turn.
    reader.setAutoTransform(true);
    // The header first: how large the image is decides how it may be decoded.
    if (!reader.canRead()) {
        throw PhotoProcessingError(ImageRefusal::Unsupported);
    }
    // A known format whose header gives no size is cut short or broken, not of an unknown kind.
    const QSize raw = reader.size();
    if (!raw.isValid() || raw.isEmpty()) {
        throw PhotoProcessingError(ImageRefusal::Damaged);
    }
    // Quarter turns in either direction carry this flag, with or without mirroring, and they swap
    // width and height.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? raw.transposed() : raw;
    const QSize target = fittedSize(upright, maxSide);
    // Scaling happens before the turn, so the size is swapped back. With a maximum of 1600, a
    // turned 4000 × 3000 image is 3000 × 4000 upright, has the target 1200 × 1600 and is decoded
    // at 1600 × 1200.
    const QSize decodeSize = turned ? target.transposed() : target;
    const bool scaledDecoding = decodeSize != raw && reader.supportsOption(QImageIOHandler::ScaledSize);
    // Only JPEG decodes scaled, at most twice the target per side before the final scale; other
    // codecs that take a scaled size (PNG) decode the whole image first and scale it afterwards.
    const bool decodesSmall = scaledDecoding && reader.format() == "jpeg";
    const double pixels = decodesSmall ? 4.0 * decodeSize.width() * decodeSize.height()
                                         : static_cast<double>(raw.width()) * raw.height();
    // Counts four bytes per pixel, in double to avoid overflow. A JPEG of 8000 × 6000 decoded at
    // 1600 × 1200 is charged 4 × 1.92 million pixels, about 31 MB, where a full decode would be
    // charged 192 MB.
    if (pixels * 4 > static_cast<double>(maxDecodedBytes)) {
        throw PhotoProcessingError(ImageRefusal::TooManyPixels);
    }
    // Needed because a JPEG decoder may return a picture for a file that is cut short, with the
    // missing part merely filled in.
    if (!jpegComplete(bytes)) {
        throw PhotoProcessingError(ImageRefusal::Damaged);
    }
    if (scaledDecoding) {
        reader.setScaledSize(decodeSize);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw PhotoProcessingError(ImageRefusal::Damaged);
    }
    return image;
}

bool PhotoProcessor::removeStored(const QString& path, const std::string& folder) const {
    // The path comes from a stored row: only a file directly in our own folder is ever removed.
    const QFileInfo file(path);
    // Canonical paths have their symbolic links resolved, so the comparison below is between real
    // folders. The result is empty when the folder does not exist, which ends in a refusal.
    const QString directory = QDir(QDir(_root).filePath(QString::fromStdString(folder))).canonicalPath();
    const QString suffix = file.suffix().toLower();
    if (path.isEmpty() || !file.isAbsolute() || !file.isFile() || directory.isEmpty() ||
        file.canonicalPath() != directory || (suffix != QLatin1String("png") && suffix != QLatin1String("jpg")) ||
        file.completeBaseName().endsWith(QLatin1String("_thumb"))) {
        return false;
    }
    QDir stored(directory);
    // The thumbnail's format may differ from the main image's, so both endings are tried. A
    // missing thumbnail is no failure: only the removal of the main file decides the result.
    const QString thumb = file.completeBaseName() + QStringLiteral("_thumb");
    stored.remove(thumb + QStringLiteral(".png"));
    stored.remove(thumb + QStringLiteral(".jpg"));
    return stored.remove(file.fileName());
}

ProcessedImage PhotoProcessor::process(const std::string& name, int maxSide, const QString& file,
                                       const std::string& folder) const {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Could not read " + file.toStdString() + ": " + input.errorString().toStdString());
    }
    // Checked before reading, so that an oversized file is never loaded into memory.
    if (input.size() > kMaxInputBytes) {
        throw PhotoProcessingError(ImageRefusal::FileTooLarge);
    }
    return processBytes(name, input.readAll(), maxSide, folder);
}

ProcessedImage PhotoProcessor::processBytes(const std::string& name, const QByteArray& bytes, int maxSide,
                                            const std::string& folder) const {
    // Repeated here because callers can also hand over bytes directly.
    if (bytes.size() > kMaxInputBytes) {
        throw PhotoProcessingError(ImageRefusal::FileTooLarge);
    }
    const QString fileName = QString::fromStdString(name);
    const QString folderName = QString::fromStdString(folder);
    // Comes before any decoding, so an unusable place fails without work done or files written.
    checkStoragePlace(folderName, fileName);

    // The decoder returns the full size when its format cannot scale while reading; `fit` then
    // does the shrinking, and leaves an image that already fits unchanged.
    const QImage decoded = fit(decode(bytes, maxSide), maxSide);
    EncodedImage encoded = encode(decoded, kJpegQuality);
    // A heavy PNG is made smaller once by reducing its sides, as its transparency rules out JPEG.
    // The new size in bytes is not measured again.
    if (encoded.isPng && encoded.bytes.size() > kPngRefitBytes &&
        (decoded.width() > kPngRefitSide || decoded.height() > kPngRefitSide)) {
        encoded = encodePng(fit(decoded, kPngRefitSide));
    }

    const QString directory = QDir(_root).filePath(folderName);
    if (!QDir().mkpath(directory)) {
        throw std::runtime_error("Could not create the folder " + directory.toStdString());
    }
    const QString path = QDir(directory).filePath(fileName + (encoded.isPng ? ".png" : ".jpg"));
    writeFile(path, encoded.bytes);

    // The main image stays written when the thumbnail fails; the failure still reaches the caller.
    const QImage& stored = encoded.image;
    // The width is fixed and the height follows in proportion, so an image narrower than the
    // thumbnail is enlarged.
    const QSize thumbSize(kThumbnailWidth, scaledSide(stored.height(), kThumbnailWidth, stored.width()));
    const EncodedImage thumb =
        encode(stored.scaled(thumbSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), kThumbnailQuality);
    writeFile(QDir(directory).filePath(fileName + "_thumb" + (thumb.isPng ? ".png" : ".jpg")), thumb.bytes);

    return {QFileInfo(path).absoluteFilePath(), stored.width(), stored.height()};
}

QFuture<ProcessedImage> PhotoProcessor::processBytesAsync(std::string name, QByteArray bytes, int maxSide,
                                                          std::string folder) const {
    // The task works on its own copy of the processor and owns the name, bytes and folder, so this
    // object may be gone before it runs.
    PhotoProcessor processor = *this;
    // A plain std::exception would reach the caller as QUnhandledException; keep it as it was thrown.
    return QtConcurrent::run([processor, name = std::move(name), bytes = std::move(bytes), maxSide,
                              folder = std::move(folder)](QPromise<ProcessedImage>& promise) {
        try {
            promise.addResult(processor.processBytes(name, bytes, maxSide, folder));
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

}  // namespace corvane
