/*
 * Sends one video's frames to the platform encoder over a method channel and tracks whether an
 * encode is open. The public methods only forward to coroutines that receive the `_running` flag
 * as a shared pointer, so they never touch the encoder object after a suspension. The flag turns
 * true once the reply to "start" has arrived, gates frames, and turns false again when the reply
 * to "finish" or "cancel" has been awaited. The calls must therefore run start, frames, then one
 * of the two endings, each awaited before the next.
 */
#include "features/matches/export/video_export_encoder.h"

#include <QVariantList>
#include <QVariantMap>
#include <algorithm>

#include "core/coroutines/future_task.h"

namespace corvane::matches {

namespace video_encoder_detail {

// Clears the lowest bit and lifts the result to at least 2: 1081 gives 1080, while 1, 0 and
// negative values give 2. A size is acceptable exactly when this returns it unchanged.
int evenSize(int value) {
    return std::max(value & ~1, 2);
}

// The parameters are taken by value because a coroutine keeps its own copies across `co_await`; a
// reference could dangle once the caller's statement ends.
QFuture<void> startOn(std::shared_ptr<bool> running, QString path, int width, int height) {
    if (*running) {
        throw VideoExportStateError("A video encode is already in progress");
    }
    if (width != evenSize(width) || height != evenSize(height)) {
        throw std::invalid_argument("Video size must be even (" + std::to_string(width) + "x" +
                                    std::to_string(height) + ")");
    }
    // A QVariantMap orders its keys by name; the handler reads them by name.
    const QVariantMap argument{{QStringLiteral("path"), path},
                               {QStringLiteral("width"), width},
                               {QStringLiteral("height"), height},
                               {QStringLiteral("fps"), VideoExportEncoder::kFps}};
    co_await awaitFuture(VideoExportEncoder::channel().invokeMethod("start", argument));
    *running = true;
}

QFuture<void> appendOn(std::shared_ptr<bool> running, QByteArray rgba, int repeatCount) {
    if (!*running) {
        throw VideoExportStateError("Call start before appendRgba");
    }
    // The handler reads this list by position, count first. A count of 0 or below is sent as 1, so
    // a frame is shown at least once.
    const QVariantList argument{std::max(repeatCount, 1), rgba};
    co_await awaitFuture(VideoExportEncoder::channel().invokeMethod("appendFrame", argument));
}

// Shared by finish and cancel, which differ only in the method name. That name is held as a bare
// pointer across the suspension, so it must be a string literal or live as long.
QFuture<void> endOn(std::shared_ptr<bool> running, const char* method) {
    if (!*running) {
        co_return;
    }
    QFuture<QVariant> reply = VideoExportEncoder::channel().invokeMethod(method);
    try {
        co_await awaitFuture(reply);
    } catch (...) {
        *running = false;
        // The caller still learns of the failure, but the flag is already down, so a new start is
        // not refused.
        throw;
    }
    *running = false;
}

}  // namespace video_encoder_detail

VideoExportEncoder::VideoExportEncoder() : _running(std::make_shared<bool>(false)) {}

const MethodChannel& VideoExportEncoder::channel() {
    static const MethodChannel videoChannel(kChannelName);
    return videoChannel;
}

QFuture<void> VideoExportEncoder::start(const QString& path, int width, int height) {
    return video_encoder_detail::startOn(_running, path, width, height);
}

QFuture<void> VideoExportEncoder::appendRgba(const QByteArray& rgba, int repeatCount) {
    return video_encoder_detail::appendOn(_running, rgba, repeatCount);
}

QFuture<void> VideoExportEncoder::finish() {
    return video_encoder_detail::endOn(_running, "finish");
}

QFuture<void> VideoExportEncoder::cancel() {
    return video_encoder_detail::endOn(_running, "cancel");
}

}  // namespace corvane::matches
