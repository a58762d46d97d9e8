#pragma once

// The three storage operations that image uploads and hydration need, as function values so that
// tests can script them: the backend's object storage (built with the engine) or a double.
#include <QByteArray>
#include <QFuture>
#include <functional>
#include <memory>
#include <string>

namespace corvane {

class BackendClient;

struct SyncedImageIO {
    /// Upload and download through the client's object storage; `readFile` from the file system.
    /// Storage refusals fail with `StorageError`, a missing or unreadable file with
    /// `std::filesystem::filesystem_error`, both as the error classifier reads them.
    static SyncedImageIO supabase(std::shared_ptr<BackendClient> client);

    /// Reads the whole local file.
    static QFuture<QByteArray> readLocalFile(std::string path);

    /// Stores the bytes at the object path of the bucket (replacing an object there), with the
    /// content type of the path.
    std::function<QFuture<void>(std::string bucket, std::string objectPath, QByteArray bytes)> upload;
    /// The object's bytes.
    std::function<QFuture<QByteArray>(std::string bucket, std::string objectPath)> download;
    /// The whole local file's bytes.
    std::function<QFuture<QByteArray>(std::string localPath)> readFile;
};

}  // namespace corvane
