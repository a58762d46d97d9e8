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

}  // namespace

PhotoProcessor::PhotoProcessor(QString supportRoot) : _root(std::move(supportRoot)) {}

PhotoProcessor PhotoProcessor::forApplication() {
    return PhotoProcessor(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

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

bool PhotoProcessor::hasTransparency(const QImage& image) {
    if (!image.hasAlphaChannel()) {
        return false;
    }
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
    return {encodeAs(opaque, "jpeg", jpgQuality), image, false};
}

QImage PhotoProcessor::decode(const QByteArray& bytes, int maxSide) {
    QByteArray data = bytes;  // the buffer must not be shared with a caller that changes it
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // The header first: how large the image is decides how it may be decoded.
    const QSize raw = reader.canRead() ? reader.size() : QSize();
    if (!raw.isValid() || raw.isEmpty()) {
        throw PhotoProcessingError(kUnsupportedMessage);
    }
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? raw.transposed() : raw;
    const QSize target = fittedSize(upright, maxSide);
    const QSize decodeSize = turned ? target.transposed() : target;
    const bool scaledDecoding = decodeSize != raw && reader.supportsOption(QImageIOHandler::ScaledSize);
    // Scaled decoding (JPEG) decodes at most twice the target per side before the final scale;
    // other codecs decode the whole image first.
    const double pixels = scaledDecoding ? 4.0 * decodeSize.width() * decodeSize.height()
                                         : static_cast<double>(raw.width()) * raw.height();
    if (pixels * 4 > static_cast<double>(kMaxDecodedBytes)) {
        throw PhotoProcessingError(kUnsupportedMessage);
    }
    if (scaledDecoding) {
        reader.setScaledSize(decodeSize);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw PhotoProcessingError(kUnsupportedMessage);
    }
    return image;
}

bool PhotoProcessor::removeStored(const QString& path, const std::string& folder) const {
    // The path comes from a stored row: only a file directly in our own folder is ever removed.
    const QFileInfo file(path);
    const QString directory = QDir(QDir(_root).filePath(QString::fromStdString(folder))).canonicalPath();
    const QString suffix = file.suffix().toLower();
    if (path.isEmpty() || !file.isAbsolute() || !file.isFile() || directory.isEmpty() ||
        file.canonicalPath() != directory || (suffix != QLatin1String("png") && suffix != QLatin1String("jpg")) ||
        file.completeBaseName().endsWith(QLatin1String("_thumb"))) {
        return false;
    }
    QDir stored(directory);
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
    if (input.size() > kMaxInputBytes) {
        throw PhotoProcessingError(kTooLargeMessage);
    }
    return processBytes(name, input.readAll(), maxSide, folder);
}

ProcessedImage PhotoProcessor::processBytes(const std::string& name, const QByteArray& bytes, int maxSide,
                                            const std::string& folder) const {
    if (bytes.size() > kMaxInputBytes) {
        throw PhotoProcessingError(kTooLargeMessage);
    }
    const QString fileName = QString::fromStdString(name);
    const QString folderName = QString::fromStdString(folder);
    checkStoragePlace(folderName, fileName);

    const QImage decoded = fit(decode(bytes, maxSide), maxSide);
    EncodedImage encoded = encode(decoded, kJpegQuality);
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
    const QSize thumbSize(kThumbnailWidth, scaledSide(stored.height(), kThumbnailWidth, stored.width()));
    const EncodedImage thumb =
        encode(stored.scaled(thumbSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), kThumbnailQuality);
    writeFile(QDir(directory).filePath(fileName + "_thumb" + (thumb.isPng ? ".png" : ".jpg")), thumb.bytes);

    return {QFileInfo(path).absoluteFilePath(), stored.width(), stored.height()};
}

QFuture<ProcessedImage> PhotoProcessor::processBytesAsync(std::string name, QByteArray bytes, int maxSide,
                                                          std::string folder) const {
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
