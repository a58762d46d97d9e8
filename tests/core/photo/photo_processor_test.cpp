/*
 * Feeds a photo processor with images made in memory and checks what it stores, refuses and
 * deletes. Small helpers draw a gradient, encode it to bytes and read a stored file's size back,
 * so most tests cover the path from encoded input to a main file and its thumbnail. Files go under
 * a temporary support folder made anew for each test, so names can repeat between tests. Refusals
 * arrive as exceptions, and the tests compare their reason, code and message as well as their
 * type.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include "core/photo/photo_processor.h"
#include "tests/support/png_header.h"

namespace corvane {
namespace {

using testing::pngClaiming;

// Returns the image as the bytes of a file in the given format. For JPEG the transformation is
// written as an orientation tag, and the pixels stay as they were.
QByteArray encoded(const QImage& image, const char* format, QImageIOHandler::Transformations transform = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transform);
    writer.setQuality(90);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// Format_RGB32 has no alpha channel, so this picture is always opaque; the tests that expect a
// .jpg result depend on that.
QImage photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, Qt::darkGreen);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    return image;
}

// Takes the size from the file itself, not from the processor's answer. A missing or unreadable
// file gives an invalid size, which fails the comparison.
QSize storedSize(const QString& path) {
    return QImageReader(path).size();
}

class PhotoProcessorTest : public ::testing::Test {
protected:
    // Must stay above processor, whose initialiser reads this folder's path; members are built in
    // declaration order.
    QTemporaryDir root;
    PhotoProcessor processor{root.path()};
};

TEST_F(PhotoProcessorTest, LargeJpegIsStoredFittedWithItsThumbnail) {
    const ProcessedImage result = processor.processBytes("1700000000000", encoded(photo(4000, 3000), "jpeg"), 1024,
                                                         "player-photos");
    EXPECT_EQ(result.path, root.filePath("player-photos/1700000000000.jpg"));
    // The long side goes from 4000 to 1024, and 3000 * 1024 / 4000 gives 768. The thumbnail's long
    // side is 256, which gives 192 in the same way.
    EXPECT_EQ(QSize(result.width, result.height), QSize(1024, 768));
    EXPECT_EQ(storedSize(result.path), QSize(1024, 768));
    EXPECT_EQ(storedSize(root.filePath("player-photos/1700000000000_thumb.jpg")), QSize(256, 192));
}

TEST_F(PhotoProcessorTest, TransparentLogoStaysPngAndOpaquePngBecomesJpeg) {
    QImage logo(300, 300, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so this fill is what makes the corners around the ellipse
    // transparent.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setBrush(Qt::red);
    painter.drawEllipse(logo.rect());
    // The painter would otherwise stay active on the image until the end of the test, so it is
    // ended before the image is encoded.
    painter.end();
    const ProcessedImage stored = processor.processBytes("t1_abc", encoded(logo, "png"), 512, "team-logos/w1");
    EXPECT_TRUE(stored.path.endsWith("team-logos/w1/t1_abc.png"));
    // 300 is below the limit of 512, so the main image keeps its size, while the thumbnail still
    // shrinks to 256.
    EXPECT_EQ(QSize(stored.width, stored.height), QSize(300, 300));
    EXPECT_EQ(storedSize(root.filePath("team-logos/w1/t1_abc_thumb.png")), QSize(256, 256));

    // The input is a PNG again but has no transparent pixel, so the ending of the stored file
    // follows the content and not the input format.
    const ProcessedImage opaque = processor.processBytes("flat", encoded(photo(200, 100), "png"), 512, "field-images");
    EXPECT_TRUE(opaque.path.endsWith("field-images/flat.jpg"));
}

TEST_F(PhotoProcessorTest, OrientationTagIsAppliedToThePixels) {
    const QByteArray tagged = encoded(photo(400, 200), "jpeg", QImageIOHandler::TransformationRotate90);
    const ProcessedImage upright = processor.processBytes("turned", tagged, 1024, "player-photos");
    // The encoded pixels are 400 x 200 and only the tag asks for the quarter turn, so swapped
    // sides show that the tag was applied.
    EXPECT_EQ(QSize(upright.width, upright.height), QSize(200, 400));
    // Fitted on the upright sides: the long side is the height.
    const ProcessedImage fitted = processor.processBytes("turned2", tagged, 100, "player-photos");
    EXPECT_EQ(QSize(fitted.width, fitted.height), QSize(50, 100));
}

TEST_F(PhotoProcessorTest, InputSizeLimitIsInclusive) {
    QByteArray exact = encoded(photo(64, 64), "png");
    // Fills the file up to exactly the limit without changing the picture, so that size alone
    // decides between this call and the next one.
    exact.append(QByteArray(PhotoProcessor::kMaxInputBytes - exact.size(), '\0'));  // trailing bytes after IEND
    EXPECT_NO_THROW(processor.processBytes("exact", exact, 512, "field-images"));
    exact.append('\0');
    try {
        processor.processBytes("over", exact, 512, "field-images");
        FAIL() << "an input above 10 MiB was processed";
    } catch (const PhotoProcessingError& error) {
        EXPECT_STREQ(error.what(), "The image is larger than 10 MB.");
        EXPECT_EQ(error.reason(), ImageRefusal::FileTooLarge);
    }
}

TEST_F(PhotoProcessorTest, RefusedImagesNameTheirCause) {
    const QByteArray jpeg = encoded(photo(640, 480), "jpeg");
    const QByteArray png = encoded(photo(640, 480), "png");
    QByteArray trailed = jpeg;
    trailed.append("camera maker's trailer after the end marker");
    // The cut files below are made from this JPEG, so it has to count as complete first, or their
    // Damaged results would prove nothing. Bytes after the end marker must not count as damage
    // either.
    ASSERT_TRUE(PhotoProcessor::jpegComplete(jpeg));
    ASSERT_TRUE(PhotoProcessor::jpegComplete(trailed));

    struct Case {
        const char* what;
        QByteArray bytes;
        ImageRefusal reason;
        const char* code;
        const char* message;
    };
    // Each entry fails for one reason. The claimed 30000 x 30000 is 900 megapixels against the 30
    // in the message. The JPEG is cut at three depths: two thirds of the bytes ends inside the
    // pixels, two bytes less drops just the end marker, and 40 bytes ends inside the header.
    const std::vector<Case> cases = {
        {"text named like a photo", QByteArray("just some text, named photo.jpg"), ImageRefusal::Unsupported,
         "image.not_supported", "That image format is not supported."},
        {"a 30000 x 30000 PNG header", pngClaiming(30000, 30000), ImageRefusal::TooManyPixels,
         "image.too_many_pixels", "The image has too many pixels. Choose one under 30 megapixels."},
        {"a JPEG cut in its pixels", jpeg.left(jpeg.size() * 2 / 3), ImageRefusal::Damaged, "image.damaged",
         "The image is damaged or incomplete."},
        {"a JPEG cut just before its end marker", jpeg.left(jpeg.size() - 2), ImageRefusal::Damaged,
         "image.damaged", "The image is damaged or incomplete."},
        {"a JPEG cut in its header", jpeg.left(40), ImageRefusal::Damaged, "image.damaged",
         "The image is damaged or incomplete."},
        {"a PNG cut in its pixels", png.left(png.size() / 2), ImageRefusal::Damaged, "image.damaged",
         "The image is damaged or incomplete."},
    };
    for (const Case& c : cases) {
        try {
            processor.processBytes("bad", c.bytes, 1024, "player-photos");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const PhotoProcessingError& error) {
            EXPECT_EQ(error.reason(), c.reason) << c.what;
            // The code is optional; an absent one becomes an empty string and shows up as a plain
            // mismatch.
            EXPECT_EQ(error.code().value_or(""), c.code) << c.what;
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
    // All cases share the name bad, so one check after the loop covers every refusal.
    EXPECT_FALSE(QDir(root.filePath("player-photos")).exists("bad.jpg"));
    EXPECT_NO_THROW(processor.processBytes("kept", trailed, 1024, "player-photos"));
}

TEST_F(PhotoProcessorTest, NoSideRoundsToZero) {
    const ProcessedImage thin = processor.processBytes("thin", encoded(photo(4000, 3), "png"), 512, "field-images");
    // 3 * 512 / 4000 is about 0.38 and would round to 0, an image without pixels, so the short
    // side is held at 1.
    EXPECT_EQ(QSize(thin.width, thin.height), QSize(512, 1));
    EXPECT_EQ(storedSize(root.filePath("field-images/thin_thumb.jpg")), QSize(256, 1));
    EXPECT_EQ(PhotoProcessor::fittedSize({1, 5000}, 100), QSize(1, 100));
    EXPECT_EQ(PhotoProcessor::fittedSize({300, 300}, 200), QSize(200, 200));
    // An image already inside the limit is returned unchanged, never enlarged.
    EXPECT_EQ(PhotoProcessor::fittedSize({300, 200}, 512), QSize(300, 200));
}

TEST_F(PhotoProcessorTest, StoragePlaceMustStayInsideTheSupportFolder) {
    // The image is valid, so the name or the folder is the only ground for refusal. The pairs
    // cover climbing out through the folder or the name, a separator in the name, an absolute
    // folder, and an empty name or folder.
    const QByteArray bytes = encoded(photo(10, 10), "png");
    for (const auto& [name, folder] : std::vector<std::pair<std::string, std::string>>{
             {"x", "team-logos/../../escape"}, {"../x", "player-photos"}, {"a/b", "player-photos"},
             {"x", "/tmp"}, {"", "player-photos"}, {"x", ""}}) {
        EXPECT_THROW(processor.processBytes(name, bytes, 512, folder), std::invalid_argument) << name << " " << folder;
    }
}

TEST_F(PhotoProcessorTest, WorkerKeepsTheErrorAsThrown) {
    QFuture<ProcessedImage> done = processor.processBytesAsync("async", encoded(photo(50, 50), "png"), 512, "field-images");
    EXPECT_EQ(done.result().width, 50);
    QFuture<ProcessedImage> failed = processor.processBytesAsync("async", QByteArray("nope"), 512, "field-images");
    // Waiting rethrows the worker's exception in this thread, and it must still be the processor's
    // own error type so that callers can read its reason.
    EXPECT_THROW(failed.waitForFinished(), PhotoProcessingError);
}

TEST(PhotoTransparency, OnlyPixelsBelowFullOpacityCount) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // The format has an alpha channel here but every pixel is opaque, so the format alone does not
    // count as transparency.
    EXPECT_FALSE(PhotoProcessor::hasTransparency(image));
    // Alpha 254 is one step below opaque, and one such pixel among sixteen is enough.
    image.setPixelColor(2, 3, QColor(0, 0, 0, 254));
    EXPECT_TRUE(PhotoProcessor::hasTransparency(image));
    EXPECT_FALSE(PhotoProcessor::hasTransparency(photo(4, 4)));
}

// Only a stored image of the folder itself is ever removed, with its thumbnail.
TEST(PhotoProcessorRemoval, OnlyAStoredImageOfTheFolderGoes) {
    QTemporaryDir support;
    const PhotoProcessor photos(support.path());
    const QImage image = photo(300, 200);
    const QByteArray bytes = encoded(image, "PNG");
    const QString stored = photos.processBytes("7", bytes, 1024, "player-photos").path;
    const QString elsewhere = photos.processBytes("7", bytes, 1024, "team-logos").path;
    const QString outside = support.filePath("mine.jpg");
    // Really written to disk, so that its refusal below cannot be explained by a missing file.
    image.save(outside, "JPG");
    // In order: an empty path, a relative one, the same name in another folder, a file outside any
    // image folder, the thumbnail by itself, a path that leaves the folder through its parent, and
    // a file that does not exist.
    for (const QString& refused : {QString(), QStringLiteral("player-photos/7.jpg"), elsewhere, outside,
                                   QFileInfo(stored).dir().filePath("7_thumb.jpg"),
                                   QFileInfo(stored).dir().filePath("../team-logos/7.jpg"),
                                   QFileInfo(stored).dir().filePath("missing.jpg")}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_FALSE(photos.removeStored(refused, "player-photos"));
    }
    // A false result alone would not show that nothing was deleted, so the refused files are
    // looked up as well.
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(stored).dir().filePath("7_thumb.jpg")));
    EXPECT_TRUE(photos.removeStored(stored, "player-photos"));
    EXPECT_TRUE(QDir(QFileInfo(stored).dir()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace corvane
