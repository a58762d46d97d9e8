/*
 * Tests prepareTacticPhoto() with images built in memory and decodes its JPEG result to inspect
 * size and pixels. Ordinary inputs come from encoded(), while pngHeaderOnly() assembles a PNG by
 * hand so that huge dimensions can be claimed without holding that many pixels. The cases cover
 * the byte and pixel limits, downscaling, the orientation tag and transparency.
 */
#include "features/tactics/data/photo_import/tactic_photo.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include "core/errors/coded_error.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;

QByteArray encoded(const QImage& image, const char* format,
                   QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Stores the orientation as metadata next to the unrotated pixels, so a reader has to apply
    // it.
    writer.setTransformation(transformation);
    writer.setQuality(80);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QImage filled(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The CRC-32 that PNG chunks use, computed bit by bit: it starts with all bits set and is inverted
// at the end.
quint32 crc32Of(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise be
        // sign-extended and disturb the upper 24 bits.
        crc ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k) {
            // 0u - (crc & 1u) is a mask: all ones if the lowest bit is set, otherwise zero. The
            // polynomial is thus applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// In a PNG chunk the length counts the data alone, while the checksum covers type and data. Both
// numbers are big-endian.
void appendPngChunk(QByteArray& png, const char* type, const QByteArray& data) {
    char length[4];
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), length);
    const QByteArray chunk = QByteArray(type) + data;
    char crc[4];
    qToBigEndian(crc32Of(chunk), crc);
    png.append(length, 4).append(chunk).append(crc, 4);
}

// A PNG whose header names a size but whose pixel data is no deflate stream: the size reads,
// nothing decodes.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    // Zero-filled because the last three header bytes (compression, filter and interlace method)
    // must stay 0.
    char fields[13] = {};
    qToBigEndian(width, fields);
    qToBigEndian(height, fields + 4);
    fields[8] = 8;  // bit depth
    fields[9] = 6;  // RGBA
    // The explicit length belongs to the eight-byte signature. Header fields contain zero bytes,
    // so they are likewise passed with their size below.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendPngChunk(png, "IHDR", QByteArray(fields, sizeof fields));
    appendPngChunk(png, "IDAT", QByteArray("\xff\xff\xff\xff", 4));
    appendPngChunk(png, "IEND", {});
    return png;
}

// Separates a deliberate refusal, reported by its code, from any other standard exception,
// reported as "decoder". An empty string means success.
std::string preparationCode(QByteArray bytes) {
    try {
        await(prepareTacticPhoto(std::move(bytes)));
        return "";
    } catch (const CodedError& error) {
        return error.code();
    } catch (const std::exception&) {
        return "decoder";
    }
}

QImage decodedOf(const TacticPhoto& photo) {
    QImage image;
    EXPECT_TRUE(image.loadFromData(photo.bytes, "JPEG"));
    return image;
}

TEST(PrepareTacticPhoto, TheLimitsAreCheckedBeforeAnyDecode) {
    // Empty input shares the code of oversized input.
    EXPECT_EQ(preparationCode({}), "image_too_large");
    const QByteArray small = encoded(filled(8, 8, Qt::red), "png");
    QByteArray exact = small;
    // Zero bytes after the PNG's end chunk do not stop it from decoding, so the file can be grown
    // to the exact limit.
    exact.append(QByteArray(TacticPhotoLimits::kMaxBytes - small.size(), '\0'));
    EXPECT_EQ(preparationCode(exact), "") << "exactly 20 MiB passes the size test";
    exact.append('\0');
    EXPECT_EQ(preparationCode(exact), "image_too_large");

    // 8000 × 5001 is 40,008,000 pixels and is refused for size; 8000 × 5000 is 40,000,000 and is
    // still accepted by that test.
    EXPECT_EQ(preparationCode(pngHeaderOnly(8000, 5001)), "image_too_large");
    EXPECT_EQ(preparationCode(pngHeaderOnly(8000, 5000)), "image_not_supported")
        << "passes the pixel test, then has no pixels to decode";
    EXPECT_EQ(preparationCode(QByteArray("this is not an image")), "decoder");
}

TEST(PrepareTacticPhoto, LargePhotosAreSampledDownToTheLongSide) {
    const struct {
        int width;
        int height;
        int expectedWidth;
        int expectedHeight;
    } cases[] = {
        {4000, 3000, 2048, 1536}, {1000, 3000, 683, 2048}, {2048, 2048, 2048, 2048}, {300, 200, 300, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const TacticPhoto photo =
            await(prepareTacticPhoto(encoded(filled(c.width, c.height, Qt::darkGreen), "jpeg")));
        EXPECT_EQ(decodedOf(photo).size(), QSize(c.expectedWidth, c.expectedHeight));
        // The aspect comes from the source size, not the rounded result: 1000 / 3000 is 0.33333,
        // whereas 683 / 2048 would be 0.33350 and fail here.
        EXPECT_DOUBLE_EQ(photo.aspect, static_cast<double>(c.width) / c.height);
    }
}

TEST(PrepareTacticPhoto, TheOrientationTagMakesThePhotoUpright) {
    // Stored 300 × 100 with red on its left; turned a quarter clockwise it stands 100 × 300, red on top.
    QImage stored = filled(300, 100, Qt::blue);
    // The temporary painter is destroyed at the end of this statement, which finishes the painting
    // before the image is encoded.
    QPainter(&stored).fillRect(0, 0, 100, 100, Qt::red);
    const TacticPhoto photo =
        await(prepareTacticPhoto(encoded(stored, "jpeg", QImageIOHandler::TransformationRotate90)));
    EXPECT_DOUBLE_EQ(photo.aspect, 100.0 / 300.0);
    const QImage upright = decodedOf(photo);
    ASSERT_EQ(upright.size(), QSize(100, 300));
    // Sampled well inside each colour area, with loose bounds, because JPEG shifts values slightly
    // and blurs edges.
    EXPECT_GT(qRed(upright.pixel(50, 40)), 200);
    EXPECT_LT(qRed(upright.pixel(50, 260)), 60);
}

TEST(PrepareTacticPhoto, TransparencyBecomesWhite) {
    QImage transparent(64, 64, QImage::Format_ARGB32);
    // Qt::transparent is black with zero alpha. Merely dropping the alpha channel, which JPEG
    // lacks, would leave black corners, so white ones prove the blending.
    transparent.fill(Qt::transparent);
    QPainter(&transparent).fillRect(24, 24, 16, 16, Qt::black);
    const QImage prepared = decodedOf(await(prepareTacticPhoto(encoded(transparent, "png"))));
    for (const QPoint corner : {QPoint(2, 2), QPoint(61, 61)}) {
        const QRgb pixel = prepared.pixel(corner);
        EXPECT_GT(qRed(pixel), 245);
        EXPECT_GT(qGreen(pixel), 245);
        EXPECT_GT(qBlue(pixel), 245);
    }
    EXPECT_LT(qRed(prepared.pixel(32, 32)), 20);
}

}  // namespace
}  // namespace corvane::tactics
