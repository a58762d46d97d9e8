#pragma once

// A tiny PNG whose header claims any size: the reader gives that size from the header, and an
// image too large to decode can be tested without holding its pixels.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

namespace corvane::testing {

/// The CRC-32 of a PNG chunk (its type and data).
inline quint32 pngCrc(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

/// A one-pixel PNG whose header says `width` by `height`, with the header's checksum kept valid.
inline QByteArray pngClaiming(quint32 width, quint32 height) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::darkGreen);
    pixel.save(&buffer, "PNG");
    const qsizetype ihdr = png.indexOf("IHDR");
    qToBigEndian(width, png.data() + ihdr + 4);
    qToBigEndian(height, png.data() + ihdr + 8);
    qToBigEndian(pngCrc(png.mid(ihdr, 17)), png.data() + ihdr + 17);
    return png;
}

}  // namespace corvane::testing
