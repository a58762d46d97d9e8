#include <gtest/gtest.h>

#include <QQmlEngine>

#include "app/corvane_app.h"
#include "core/platform_channel/method_channel.h"
#include "features/matches/export/share_sheet.h"
#include "features/matches/export/video_export_encoder.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

// On Linux the start-up gives match exports a video encoder and a share sheet.
TEST(MatchExportStartup, RegistersTheVideoEncoderAndTheShareSheet) {
    MethodChannel::setHandler(matches::VideoExportEncoder::kChannelName, {});
    matches::ShareSheet::install(nullptr);
    testing::ShellFixture shell;
    QQmlEngine engine;
    CorvaneApp app(*shell.container);
    app.prepare(engine);

    EXPECT_NE(matches::ShareSheet::installed(), nullptr);
    // A finish with no encode open is the encoder's own refusal, not the missing-handler error.
    try {
        testing::await(matches::VideoExportEncoder::channel().invokeMethod("finish"));
        ADD_FAILURE() << "finish without an encode succeeded";
    } catch (const PlatformException& error) {
        EXPECT_EQ(error.code(), "not_started");
    }
    matches::ShareSheet::install(nullptr);
}

}  // namespace
}  // namespace corvane
