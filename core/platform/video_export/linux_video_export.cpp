#include "core/platform/video_export/linux_video_export.h"

#include <QPromise>
#include <QVariantList>
#include <QVariantMap>
#include <stdexcept>

#include "core/platform/video_export/mp4_encoder.h"
#include "core/platform_channel/method_channel.h"

namespace corvane::platform {

LinuxVideoExport::LinuxVideoExport(std::vector<std::string> encoderNames)
    : _encoderNames(encoderNames.empty() ? Mp4Encoder::defaultEncoderNames() : std::move(encoderNames)) {
    // One thread: calls run one after the other, in the order they came.
    _worker.setMaxThreadCount(1);
}

LinuxVideoExport::~LinuxVideoExport() {
    _worker.waitForDone();
}

QFuture<QVariant> LinuxVideoExport::handle(const std::string& method, const QVariant& argument) {
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    QFuture<QVariant> future = promise->future();
    _worker.start([this, promise, method, argument] {
        try {
            promise->addResult(run(method, argument));
        } catch (const PlatformException&) {
            promise->setException(std::current_exception());
        } catch (const std::exception& error) {
            promise->setException(
                std::make_exception_ptr(PlatformException("video_export_failed", error.what())));
        }
        promise->finish();
    });
    return future;
}

QVariant LinuxVideoExport::run(const std::string& method, const QVariant& argument) {
    if (method == "start") {
        const QVariantMap values = argument.toMap();
        const int fps = values.value(QStringLiteral("fps"), 15).toInt();
        // A new start abandons an encode left open.
        _encoder.reset();
        try {
            _encoder = std::make_unique<Mp4Encoder>(
                values.value(QStringLiteral("path")).toString().toStdString(),
                values.value(QStringLiteral("width")).toInt(), values.value(QStringLiteral("height")).toInt(),
                fps, _encoderNames);
        } catch (const std::exception& error) {
            throw PlatformException("start_failed", error.what());
        }
        return {};
    }
    if (method == "appendFrame") {
        if (!_encoder) {
            throw PlatformException("not_started", "No video encode is open");
        }
        const QVariantList values = argument.toList();
        const QByteArray frame = values.value(1).toByteArray();
        try {
            _encoder->append(reinterpret_cast<const std::uint8_t*>(frame.constData()),
                             static_cast<std::size_t>(frame.size()), values.value(0).toInt());
        } catch (const std::invalid_argument& error) {
            throw PlatformException("bad_frame", error.what());
        }
        return {};
    }
    if (method == "finish" || method == "cancel") {
        if (!_encoder) {
            throw PlatformException("not_started", "No video encode is open");
        }
        std::unique_ptr<Mp4Encoder> encoder = std::move(_encoder);
        if (method == "finish") {
            encoder->finish();
        } else {
            encoder->cancel();
        }
        return {};
    }
    throw PlatformException("unknown_method", "The video encoder has no method " + method);
}

void LinuxVideoExport::registerHandler() {
    static LinuxVideoExport* handler = new LinuxVideoExport();
    MethodChannel::setHandler(kChannelName, [](const std::string& method, const QVariant& argument) {
        return handler->handle(method, argument);
    });
}

}  // namespace corvane::platform
