/*
 * Pins down the messages that the encoder sends over its method channel and the states in which it
 * refuses to send them. A recording handler takes the platform's place on the channel, so tests
 * can read the calls back and make chosen methods fail. An encode goes through start, frames by
 * appendRgba and then finish, and running() follows that sequence.
 */
#include "features/matches/export/video_export_encoder.h"

#include <gtest/gtest.h>

#include <QPromise>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "tests/support/qt_wait.h"

namespace corvane::matches {
namespace {

using testing::await;

// One message as the platform side receives it. An invalid argument means that none was sent.
struct Call {
    std::string method;
    QVariant argument;
};

// Stands in for the platform's encoder: records each call and answers it, failing the methods named.
class RecordingVideoHandler {
public:
    // The handler captures `this`, so the object must stay where it is while installed, and the
    // destructor removes the handler before the pointer could dangle.
    RecordingVideoHandler() {
        MethodChannel::setHandler(
            VideoExportEncoder::kChannelName, [this](const std::string& method, const QVariant& argument) {
                calls.push_back({method, argument});
                QPromise<QVariant> reply;
                reply.start();
                if (std::find(failing.begin(), failing.end(), method) != failing.end()) {
                    reply.setException(
                        std::make_exception_ptr(PlatformException("encode_failed", method + " failed")));
                } else {
                    reply.addResult(QVariant());
                }
                // A QPromise destroyed without finish() cancels its future, so both branches have
                // to pass through here.
                reply.finish();
                return reply.future();
            });
    }
    ~RecordingVideoHandler() { MethodChannel::setHandler(VideoExportEncoder::kChannelName, {}); }

    std::vector<Call> calls;
    // Looked up at each call, so a test can change the list between calls.
    std::vector<std::string> failing;
};

TEST(VideoExportEncoder, SpeaksTheChannelsWireFormat) {
    RecordingVideoHandler platform;
    VideoExportEncoder encoder;
    EXPECT_FALSE(encoder.running());
    await(encoder.start(QStringLiteral("/tmp/x/match.mp4"), 640, 360));
    EXPECT_TRUE(encoder.running());
    // Four bytes per pixel: 640 * 360 * 4 = 921,600 bytes.
    const QByteArray frame(640 * 360 * 4, '\x7f');
    await(encoder.appendRgba(frame, 8));
    await(encoder.appendRgba(frame, 0));  // raised to one
    await(encoder.finish());
    EXPECT_FALSE(encoder.running());

    ASSERT_EQ(platform.calls.size(), 4u);
    EXPECT_EQ(platform.calls[0].method, "start");
    const QVariantMap start = platform.calls[0].argument.toMap();
    EXPECT_EQ(start.value("path").toString(), QStringLiteral("/tmp/x/match.mp4"));
    EXPECT_EQ(start.value("width").toInt(), 640);
    EXPECT_EQ(start.value("height").toInt(), 360);
    EXPECT_EQ(start.value("fps").toInt(), 15);
    // Checking the size as well catches an extra key in the message.
    EXPECT_EQ(start.size(), 4);
    EXPECT_EQ(platform.calls[1].method, "appendFrame");
    // The number comes first in the list, ahead of the pixel bytes, although appendRgba takes them
    // the other way round.
    EXPECT_EQ(platform.calls[1].argument.toList(), (QVariantList{8, frame}));
    EXPECT_EQ(platform.calls[2].argument.toList().value(0).toInt(), 1);
    EXPECT_EQ(platform.calls[3].method, "finish");
    EXPECT_FALSE(platform.calls[3].argument.isValid());
}

TEST(VideoExportEncoder, RefusesWhatItsStateOrTheSizeDoesNotAllowWithoutSending) {
    RecordingVideoHandler platform;
    VideoExportEncoder encoder;
    struct Size {
        int width;
        int height;
        const char* message;
    };
    // 641 and 1 are odd, but 0 is even and needs a check of its own. All share one wording of the
    // message.
    for (const Size& size :
         {Size{641, 360, "Video size must be even (641x360)"},
          Size{0, 360, "Video size must be even (0x360)"}, Size{640, 1, "Video size must be even (640x1)"}}) {
        SCOPED_TRACE(size.message);
        try {
            await(encoder.start(QStringLiteral("/tmp/v.mp4"), size.width, size.height));
            ADD_FAILURE() << "start succeeded";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), size.message);
        }
    }
    try {
        await(encoder.appendRgba(QByteArray(16, '\0'), 1));
        ADD_FAILURE() << "appendRgba succeeded";
    } catch (const VideoExportStateError& error) {
        EXPECT_STREQ(error.what(), "Call start before appendRgba");
    }
    // Without a running encode, finish and cancel complete quietly where appendRgba throws; none
    // of them reaches the platform.
    await(encoder.finish());
    await(encoder.cancel());
    EXPECT_TRUE(platform.calls.empty());

    // Two by two is the smallest size that passes the check.
    await(encoder.start(QStringLiteral("/tmp/v.mp4"), 2, 2));
    try {
        await(encoder.start(QStringLiteral("/tmp/w.mp4"), 2, 2));
        ADD_FAILURE() << "a second start succeeded";
    } catch (const VideoExportStateError& error) {
        EXPECT_STREQ(error.what(), "A video encode is already in progress");
    }
    EXPECT_TRUE(encoder.running());
    // The refused second start was not sent and left the first encode running.
    EXPECT_EQ(platform.calls.size(), 1u);
}

TEST(VideoExportEncoder, PlatformErrorsReachTheCallerAndAFailedFinishStillStops) {
    RecordingVideoHandler platform;
    platform.failing = {"start"};
    VideoExportEncoder refused;
    EXPECT_THROW(await(refused.start(QStringLiteral("/tmp/v.mp4"), 4, 4)), PlatformException);
    EXPECT_FALSE(refused.running());

    platform.failing = {"finish"};
    VideoExportEncoder encoder;
    await(encoder.start(QStringLiteral("/tmp/v.mp4"), 4, 4));
    try {
        await(encoder.finish());
        ADD_FAILURE() << "finish succeeded";
    } catch (const PlatformException& error) {
        EXPECT_EQ(error.code(), "encode_failed");
    }
    EXPECT_FALSE(encoder.running());
    // The failed finish has already ended the encode, so cancel finds nothing to stop and the call
    // count must not grow.
    const size_t sent = platform.calls.size();
    await(encoder.cancel());
    EXPECT_EQ(platform.calls.size(), sent);
}

TEST(VideoExportEncoder, WithoutAPlatformHandlerStartFailsWithTheMissingHandlerError) {
    // An empty handler clears the channel, so the result does not depend on which test ran before.
    MethodChannel::setHandler(VideoExportEncoder::kChannelName, {});
    VideoExportEncoder encoder;
    try {
        await(encoder.start(QStringLiteral("/tmp/v.mp4"), 1280, 720));
        ADD_FAILURE() << "start succeeded";
    } catch (const MissingPluginException& error) {
        EXPECT_STREQ(error.what(),
                     "No implementation found for method start on channel corvanes/video_export");
    }
    EXPECT_FALSE(encoder.running());
}

}  // namespace
}  // namespace corvane::matches
