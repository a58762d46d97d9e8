/*
 * Drives a video export handler through its named commands and decodes the finished file to check
 * the result. An export runs from start through appendFrame calls to finish or cancel, and the
 * handler keeps the open encode between them, so each call is awaited before the next. A frame
 * travels as a repeat count with its raw pixels. Most tests call the handler directly; the last
 * one sends the same commands through the method channel.
 */
#include "core/platform/video_export/linux_video_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include "core/platform/video_export/mp4_encoder.h"
#include "core/platform_channel/method_channel.h"
#include "tests/support/decoded_video.h"
#include "tests/support/qt_wait.h"

namespace corvane::platform {
namespace {

using testing::await;
using testing::DecodedVideo;
using testing::decodeVideo;

// Builds one frame of tightly packed pixels, four bytes each in the order red, green, blue, alpha,
// with alpha always full. The length is width * height * 4, so 64 x 48 gives 12288 bytes.
QByteArray solidFrame(int width, int height, quint8 r, quint8 g, quint8 b) {
    QByteArray frame(width * height * 4, '\0');
    for (int i = 0; i < width * height; ++i) {
        frame[i * 4] = static_cast<char>(r);
        frame[i * 4 + 1] = static_cast<char>(g);
        frame[i * 4 + 2] = static_cast<char>(b);
        frame[i * 4 + 3] = static_cast<char>(0xff);
    }
    return frame;
}

QVariantMap startArgument(const QString& path, int width, int height) {
    return {{"path", path}, {"width", width}, {"height", height}, {"fps", 15}};
}

class LinuxVideoExportTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(_dir.isValid()); }
    QString pathOf(const char* name) const { return _dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir _dir;
};

TEST_F(LinuxVideoExportTest, EncodesTheSumOfRepeatsAt15FpsAndReplacesAnExistingFile) {
    const QString path = pathOf("tactic.mp4");
    {
        // The inner scope closes the file, which flushes its text to disk before the export
        // starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    LinuxVideoExport handler;
    await(handler.handle("start", startArgument(path, 320, 180)));
    await(handler.handle("appendFrame", QVariantList{8, solidFrame(320, 180, 255, 255, 255)}));
    await(handler.handle("appendFrame", QVariantList{1, solidFrame(320, 180, 0, 0, 0)}));
    await(handler.handle("appendFrame", QVariantList{30, solidFrame(320, 180, 20, 160, 60)}));
    await(handler.handle("finish", {}));

    const DecodedVideo video = decodeVideo(path.toStdString());
    // The repeat counts 8, 1 and 30 add up to 39 frames, though only three pictures were sent.
    EXPECT_EQ(video.frames, 39);
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 180);
    // Multiplying by the denominator accepts any form of the same rate, such as 15/1 or 30/2.
    EXPECT_EQ(video.frameRate.num, 15 * video.frameRate.den);
    EXPECT_GT(video.firstY, 200);  // white first
    // A single entry also shows that no working file stays behind next to the export.
    EXPECT_EQ(QDir(_dir.path()).entryList(QDir::Files), QStringList{"tactic.mp4"});
}

TEST_F(LinuxVideoExportTest, EachEncoderOfTheFallbackWritesAPlayableVideo) {
    for (const std::string& name : Mp4Encoder::defaultEncoderNames()) {
        SCOPED_TRACE(name);
        const QString path = pathOf("fallback.mp4");
        // With just one name in the list there is nothing to fall back to, so each encoder has to
        // open and write the video by itself.
        LinuxVideoExport handler({name});
        await(handler.handle("start", startArgument(path, 64, 48)));
        await(handler.handle("appendFrame", QVariantList{5, solidFrame(64, 48, 0, 0, 255)}));
        await(handler.handle("finish", {}));
        const DecodedVideo video = decodeVideo(path.toStdString());
        EXPECT_EQ(video.frames, 5);
        EXPECT_EQ(video.width, 64);
    }
    EXPECT_EQ(Mp4Encoder::defaultEncoderNames().back(), "mpeg4");
}

TEST_F(LinuxVideoExportTest, RefusesAFrameOfTheWrongSizeAndKeepsTheEncodeOpen) {
    const QString path = pathOf("sized.mp4");
    LinuxVideoExport handler;
    await(handler.handle("start", startArgument(path, 64, 48)));
    try {
        // One row is missing: 64 * 47 * 4 is 12032 bytes where 12288 are needed, and the message
        // has to name the needed size.
        await(handler.handle("appendFrame", QVariantList{1, solidFrame(64, 47, 1, 2, 3)}));
        ADD_FAILURE() << "a short frame was taken";
    } catch (const PlatformException& error) {
        EXPECT_EQ(error.code(), "bad_frame");
        EXPECT_NE(std::string(error.what()).find("12288"), std::string::npos) << error.what();
    }
    // There is no new start before this frame, so it succeeds only if the refusal left the encode
    // open. The final count of 2 shows that the refused frame added nothing.
    await(handler.handle("appendFrame", QVariantList{2, solidFrame(64, 48, 1, 2, 3)}));
    await(handler.handle("finish", {}));
    EXPECT_EQ(decodeVideo(path.toStdString()).frames, 2);
}

TEST_F(LinuxVideoExportTest, StartFailsNamingTheEncoderWhenNoneOpens) {
    LinuxVideoExport handler({"no-such-encoder"});
    try {
        await(handler.handle("start", startArgument(pathOf("none.mp4"), 64, 48)));
        ADD_FAILURE() << "start succeeded";
    } catch (const PlatformException& error) {
        EXPECT_EQ(error.code(), "start_failed");
        EXPECT_NE(std::string(error.what()).find("no-such-encoder"), std::string::npos) << error.what();
    }
    // After a failed start no encode is open, so a frame of the right size is refused too.
    EXPECT_THROW(await(handler.handle("appendFrame", QVariantList{1, solidFrame(64, 48, 0, 0, 0)})),
                 PlatformException);
    EXPECT_TRUE(QDir(_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(LinuxVideoExportTest, CancelLeavesAnExistingFileAsItWas) {
    const QString path = pathOf("kept.mp4");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    LinuxVideoExport handler;
    await(handler.handle("start", startArgument(path, 64, 48)));
    // Frames are appended first so that cancel has a begun export to discard, not just an opened
    // one.
    await(handler.handle("appendFrame", QVariantList{3, solidFrame(64, 48, 9, 9, 9)}));
    await(handler.handle("cancel", {}));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The old text must survive start and appendFrame as well as cancel, so the target may be
    // replaced only by finish.
    EXPECT_EQ(kept.readAll(), QByteArray("an older export"));
    EXPECT_EQ(QDir(_dir.path()).entryList(QDir::Files), QStringList{"kept.mp4"});
}

TEST_F(LinuxVideoExportTest, RegisteredHandlerAnswersTheChannel) {
    LinuxVideoExport::registerHandler();
    const QString path = pathOf("channel.mp4");
    const MethodChannel channel(LinuxVideoExport::kChannelName);
    await(channel.invokeMethod("start", startArgument(path, 32, 32)));
    await(channel.invokeMethod("appendFrame", QVariantList{4, solidFrame(32, 32, 0, 255, 0)}));
    await(channel.invokeMethod("finish"));
    // Handlers are kept by channel name beyond this test, so the registration is taken back here.
    MethodChannel::setHandler(LinuxVideoExport::kChannelName, {});
    EXPECT_EQ(decodeVideo(path.toStdString()).frames, 4);
}

}  // namespace
}  // namespace corvane::platform
