#pragma once

// The client of the platform's video encoder: one instance per video. Frames travel as raw RGBA
// (premultiplied, rows top down, no padding) over the channel "corvanes/video_export":
//   "start"       {"path", "width", "height", "fps": 15}   the encoder takes frames of that size
//   "appendFrame" [repeat count >= 1, frame bytes]        the frame shown that many times in a row
//   "finish"      (none)                                  the MP4 at the path is complete
//   "cancel"      (none)                                  the encode is abandoned
// A platform without an encoder has no handler, so every call fails with `MissingPluginException`.
#include <QByteArray>
#include <QFuture>
#include <QString>
#include <memory>
#include <stdexcept>

#include "core/platform_channel/method_channel.h"

namespace corvane::matches {

/// A call that the encoder's state does not allow (a second start, a frame before start).
class VideoExportStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class VideoExportEncoder {
public:
    static constexpr const char* kChannelName = "corvanes/video_export";
    /// Frames per second of every exported video.
    static constexpr int kFps = 15;

    VideoExportEncoder();

    static const MethodChannel& channel();

    /// True from a successful start until finish or cancel is attempted.
    bool running() const { return *_running; }

    /// Opens the encode of `path` for frames of width × height; both must be even and at least 2
    /// (`std::invalid_argument` otherwise, and nothing is sent).
    QFuture<void> start(const QString& path, int width, int height);
    /// Sends one frame, shown for `repeatCount` frames (at least 1). The bytes go as given.
    QFuture<void> appendRgba(const QByteArray& rgba, int repeatCount);
    /// Completes the file; nothing is sent when not running. Not running afterwards, even on failure.
    QFuture<void> finish();
    /// Abandons the encode; as `finish` otherwise.
    QFuture<void> cancel();

private:
    // Shared with calls in flight, so that an encoder dropped mid-call is not written after.
    std::shared_ptr<bool> _running;
};

}  // namespace corvane::matches
