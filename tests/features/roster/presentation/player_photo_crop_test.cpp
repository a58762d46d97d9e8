/*
 * Tests how a player photo is prepared and cropped, first through the static functions and then
 * through the controller that wraps them with zoom, offset and saving. Small solid-colour images
 * are encoded in memory, passed in as file bytes, and the returned PNG is decoded to check its
 * size and pixels. Preparing, loading and saving finish asynchronously, so these tests wait on a
 * future, a state or a signal before they judge the result.
 */
#include "features/roster/presentation/widgets/player_photo_crop.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>

#include "core/photo/photo_processor.h"
#include "features/roster/presentation/widgets/player_photo_crop_controller.h"
#include "tests/support/qt_wait.h"

namespace corvane::roster {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::waitUntil;

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray photoFile(int width, int height, const char* format = "JPG") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return encoded(image, format);
}

// Bytes that cannot be read leave a null image of size 0x0, so the callers' size checks also catch
// a failed decode.
QImage decoded(const QByteArray& png) {
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

// Waiting on the future rethrows the error raised while the photo was prepared, and its text
// becomes the result. Success gives a fixed text that matches no expected message, so a missing
// failure shows up in the comparison. Other exception types pass through and fail the test.
std::string failureOf(QFuture<QByteArray> future) {
    try {
        await(std::move(future));
    } catch (const PhotoProcessingError& error) {
        return error.what();
    }
    return "(no failure)";
}

TEST(PlayerPhotoCropTest, APickedPhotoIsPreparedAsAPngOfAtMost4096Pixels) {
    const QImage large = decoded(await(PlayerPhotoCrop::preparePlayerPhoto(photoFile(8000, 6000))));
    // The longer side sets the scale: 4096 / 8000 = 0.512, and 6000 * 0.512 = 3072. The 300x400
    // photo below is already within the limit and must not be enlarged.
    EXPECT_EQ(large.size(), QSize(4096, 3072));
    const QImage portrait = decoded(await(PlayerPhotoCrop::preparePlayerPhoto(photoFile(300, 400, "PNG"))));
    EXPECT_EQ(portrait.size(), QSize(300, 400));

    EXPECT_EQ(failureOf(PlayerPhotoCrop::preparePlayerPhoto(QByteArray("not an image at all"))),
              "That image format is not supported.");
    // Starts as a valid JPEG and gains as many zero bytes as the whole limit, so the total exceeds
    // it by exactly the length of the JPEG. The expected message is about size, not format.
    QByteArray oversized = photoFile(64, 64);
    oversized.append(QByteArray(PhotoProcessor::kMaxInputBytes, '\0'));
    EXPECT_EQ(failureOf(PlayerPhotoCrop::preparePlayerPhoto(oversized)), "The image is larger than 10 MB.");
}

TEST(PlayerPhotoCropTest, TheFramedSquareIsA1024PngTransparentWhereThePhotoIsNot) {
    QImage photo(400, 400, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // At zoom 0.5 the square photo covers the middle 512 of 1024 pixels, from 256 to 768. Pixel 10
    // therefore lies outside it and stays transparent, while the centre pixel is red.
    const QImage zoomedOut = decoded(PlayerPhotoCrop::cropPlayerPhoto(photo, {}, 0.5));
    ASSERT_EQ(zoomedOut.size(), QSize(1024, 1024));
    EXPECT_EQ(qAlpha(zoomedOut.pixel(10, 10)), 0);
    EXPECT_EQ(zoomedOut.pixelColor(512, 512), QColor(Qt::red));
    // Moved right by a quarter of the side: the left half of the square stays empty.
    const QImage moved = decoded(PlayerPhotoCrop::cropPlayerPhoto(photo, {0.25, 0}, 0.5));
    // The offset is a fraction of the side: 0.25 * 1024 = 256 pixels, which shifts the photo's
    // span from 256..768 to 512..1024. Column 300 is now empty and column 700 is covered.
    EXPECT_EQ(qAlpha(moved.pixel(300, 512)), 0);
    EXPECT_EQ(moved.pixelColor(700, 512), QColor(Qt::red));
}

TEST(PlayerPhotoCropControllerTest, ControlsWorkOnlyOnALoadedPhotoAndKeepTheLimits) {
    PlayerPhotoCropController crop;
    crop.zoomIn();  // nothing loaded yet
    EXPECT_DOUBLE_EQ(crop.zoom(), 1.0);
    EXPECT_FALSE(crop.controlsEnabled());

    crop.load(photoFile(3000, 4000));
    // Waiting for either outcome lets a failed load end the wait at once, and the next line then
    // reports it.
    ASSERT_TRUE(waitUntil([&] { return crop.loaded() || crop.failed(); }));
    ASSERT_TRUE(crop.loaded());
    EXPECT_TRUE(crop.controlsEnabled());
    EXPECT_EQ(crop.image().size(), QSize(3000, 4000));

    // Twenty presses are more than enough to reach the upper limit, so the zoom must stop at 8.0.
    // The direct request for 0.01 below is raised to the lower limit of 0.25 in the same way.
    for (int i = 0; i < 20; ++i) {
        crop.zoomIn();
    }
    EXPECT_DOUBLE_EQ(crop.zoom(), 8.0);
    crop.setZoom(0.01);
    EXPECT_DOUBLE_EQ(crop.zoom(), 0.25);
    crop.reset();
    EXPECT_EQ(crop.zoomLabel(), "100%");
    EXPECT_EQ(crop.offset(), QPointF(0, 0));

    // A drag of a quarter of the side moves the photo by a quarter.
    crop.beginGesture({100, 100}, 200);
    // The pointer moves 50 units across a side of 200, and 50 / 200 = 0.25. The scale of 1.0
    // leaves the zoom alone, so only the offset changes.
    crop.updateGesture({150, 100}, 200, 1.0);
    EXPECT_NEAR(crop.offset().x(), 0.25, 1e-12);
    crop.zoomOut();  // about the photo's own centre
    EXPECT_NEAR(crop.offset().x(), 0.25, 1e-12);
}

TEST(PlayerPhotoCropControllerTest, SavingBlocksTheControlsAndGivesThePngOnce) {
    PlayerPhotoCropController crop;
    crop.load(photoFile(640, 480));
    ASSERT_TRUE(waitUntil([&] { return crop.loaded(); }));
    // The spy has to be connected before save() is called, or an early signal would go uncounted.
    QSignalSpy saved(&crop, &PlayerPhotoCropController::saved);
    crop.save();
    EXPECT_TRUE(crop.saving());
    EXPECT_FALSE(crop.controlsEnabled());
    crop.save();  // a second press while saving does nothing
    // Zooming is refused while the save runs, so the framing cannot change under it.
    crop.zoomIn();
    EXPECT_DOUBLE_EQ(crop.zoom(), 1.0);
    ASSERT_TRUE(waitUntil([&] { return !saved.isEmpty(); }));
    ::corvane::testing::drainEvents();
    // Counted only after the remaining events have been drained, so a second signal caused by the
    // repeated press would have had time to arrive.
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(decoded(saved.first().first().toByteArray()).size(), QSize(1024, 1024));
    EXPECT_FALSE(crop.saving());
    EXPECT_TRUE(crop.controlsEnabled());
}

TEST(PlayerPhotoCropControllerTest, AFileThatIsNoImageFailsAndALateResultIsDropped) {
    PlayerPhotoCropController broken;
    broken.load(QByteArray("<html>"));
    ASSERT_TRUE(waitUntil([&] { return broken.failed(); }));
    EXPECT_FALSE(broken.controlsEnabled());

    PlayerPhotoCropController closed;
    closed.load(photoFile(640, 480));
    // Closing comes before the event loop runs again, so the result of the load can only arrive
    // late. It must then set neither the loaded nor the failed state.
    closed.close();
    ::corvane::testing::runEventsFor(500);
    EXPECT_FALSE(closed.loaded());
    EXPECT_FALSE(closed.failed());

    // A controller destroyed before its photo arrives is never called back.
    auto gone = std::make_unique<PlayerPhotoCropController>();
    gone->load(photoFile(640, 480));
    // Nothing is asserted after this: running events gives a late result the chance to reach the
    // destroyed controller, and the test passes if nothing breaks.
    gone.reset();
    ::corvane::testing::runEventsFor(500);
}

}  // namespace
}  // namespace corvane::roster
