#pragma once

// The Linux side of the channel "corvanes/video_export": one encode at a time, each call carried out
// on a worker of its own in the order the calls came, so frames never wait on the UI thread.
#include <QFuture>
#include <QThreadPool>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

namespace corvane::platform {

class Mp4Encoder;

class LinuxVideoExport {
public:
    static constexpr const char* kChannelName = "corvanes/video_export";

    /// `encoderNames`: the libavcodec encoders to try, in order (by default H.264, then MPEG-4 Part 2).
    explicit LinuxVideoExport(std::vector<std::string> encoderNames = {});
    ~LinuxVideoExport();

    /// Answers one call of the channel; a failure is a `PlatformException`.
    QFuture<QVariant> handle(const std::string& method, const QVariant& argument);

    /// Installs a handler of the channel for the rest of the process.
    static void registerHandler();

private:
    QVariant run(const std::string& method, const QVariant& argument);

    std::vector<std::string> _encoderNames;
    // Touched only by the worker.
    std::unique_ptr<Mp4Encoder> _encoder;
    QThreadPool _worker;
};

}  // namespace corvane::platform
