/*
 * Binds image upload and download to the backend client, which the closures keep alive, and file
 * reading to the local disk. Failures to open a file travel in the returned future and are not
 * thrown at the caller.
 */
#include "core/sync/synced_image_io.h"

#include <QFile>
#include <filesystem>
#include <system_error>

#include "core/backend/backend_client.h"
#include "core/sync/image/synced_image.h"

namespace corvane {

QFuture<QByteArray> SyncedImageIO::readLocalFile(std::string path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        // Any failure to open a path that exists is reported as `permission_denied`, whatever the
        // real cause.
        const auto code = file.exists() ? std::errc::permission_denied : std::errc::no_such_file_or_directory;
        return QtFuture::makeExceptionalFuture<QByteArray>(
            std::make_exception_ptr(std::filesystem::filesystem_error("Cannot read the image file", path,
                                                                      std::make_error_code(code))));
    }
    // The whole file is read into memory on the calling thread, before the future is returned.
    return QtFuture::makeReadyFuture(file.readAll());
}

SyncedImageIO SyncedImageIO::supabase(std::shared_ptr<BackendClient> client) {
    SyncedImageIO io;
    io.upload = [client](std::string bucket, std::string objectPath, QByteArray bytes) {
        // Must be worked out first, because the next statement moves `objectPath` away.
        const std::string contentType = SyncedImage::contentTypeFor(objectPath);
        return client->uploadObject(std::move(bucket), std::move(objectPath), std::move(bytes), contentType);
    };
    io.download = [client](std::string bucket, std::string objectPath) {
        return client->downloadObject(std::move(bucket), std::move(objectPath));
    };
    io.readFile = &SyncedImageIO::readLocalFile;
    return io;
}

}  // namespace corvane
