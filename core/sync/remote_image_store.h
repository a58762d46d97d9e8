#pragma once

// The process-wide cache of remote images (team crests, player photos, field-view photos), kept as
// files so that they show offline too. A key is an http(s) URL or a storage object path; its file is
// named by the SHA-256 of the trimmed key. One download per key runs at a time, shared by every
// caller; files stay until removed (no eviction). Called on the UI thread only.
#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class QNetworkAccessManager;

namespace corvane {

/// What an image view shows: a local file, a network URL while the cache fills, or nothing.
struct RemoteImageSource {
    enum class Kind { none, file, network };
    Kind kind = Kind::none;
    /// The file path or the URL.
    std::string location;

    /// A file URL, the network URL, or an empty URL for none.
    QUrl url() const;
    bool operator==(const RemoteImageSource&) const = default;
};

class RemoteImageStore {
public:
    /// Downloads a storage object by its path; nothing when there are no bytes.
    using StorageDownload = std::function<QFuture<std::optional<QByteArray>>(std::string objectPath)>;

    struct Options {
        /// The folder that holds "remote-images"; the application data folder when empty.
        QString baseFolder;
        /// A URL download gives up after this long in all, however slowly the bytes arrive.
        std::chrono::milliseconds httpTimeout = std::chrono::seconds(30);
        /// A URL whose body is larger is given up: remote URLs come from rows any member can set.
        qint64 maxDownloadBytes = 10 * 1024 * 1024;
    };

    /// The process's store, created on first use and never freed.
    static RemoteImageStore& instance();

    /// A store of its own (tests, benchmarks); the app uses `instance`.
    explicit RemoteImageStore(Options options);
    ~RemoteImageStore();
    RemoteImageStore(const RemoteImageStore&) = delete;
    RemoteImageStore& operator=(const RemoteImageStore&) = delete;

    /// Resolves the cache folder "remote-images" under the base folder and creates it with its
    /// parents when missing; later calls reuse the folder found first. Throws `AppException` when
    /// the folder cannot be created.
    void prepare();

    /// The cache folder once resolved, else empty.
    QString cacheFolder() const;

    /// True when the trimmed text starts with "http://" or "https://".
    static bool isRemoteUrl(std::string_view text);

    /// The cache file name of a key: 64 lower-case hex digits of the SHA-256 of its bytes, then
    /// ".png", ".webp", ".gif", ".jpg" (also for ".jpeg") by the end of its path part, else ".img".
    static std::string cacheFileName(std::string_view key);

    /// Installs the storage download unless one is installed; true when this one was installed.
    bool installStorageDownload(StorageDownload download);
    bool hasStorageDownload() const { return static_cast<bool>(_storageDownload); }
    /// Removes the installed storage download (tests, local mode).
    void clearStorageDownload() { _storageDownload = {}; }

    /// The local path of the key's cached file, downloading it first when missing; nothing for a key
    /// that is neither a URL nor a storage object path, and for any failure (nothing is then written,
    /// and the next call tries again).
    QFuture<std::optional<std::string>> ensureCached(std::optional<std::string> key);
    /// The key's cached file when it exists.
    QFuture<std::optional<std::string>> cachedFile(std::string key);
    /// The key's cached file when the folder is resolved and the file exists; never blocks.
    std::optional<std::string> cachedFileSync(std::string_view key) const;
    /// Writes the bytes as the key's file (a temporary file renamed into place, so no half file is
    /// ever taken as cached) and gives its path.
    QFuture<std::string> writeCached(std::string key, QByteArray bytes);
    /// Deletes the cached file of a URL or object path; never fails.
    QFuture<void> removeCached(std::string key);
    /// What an image view shows for a stored path and the row's local file (see `RemoteImageSource`);
    /// starts a download without waiting when the path is fetchable and not cached.
    RemoteImageSource providerFor(std::optional<std::string> path,
                                  std::optional<std::string> localPath = std::nullopt);

    /// Downloads running now (tests).
    std::size_t inFlightCount() const { return _inFlight.size(); }

private:
    /// What a trimmed key is and where its file lives, worked out once per key: image views ask
    /// for the same keys at every frame they build.
    struct KeyFacts {
        bool objectPath = false;
        bool url = false;
        /// The cache file's path; empty while the folder is not resolved.
        QString file;
    };
    KeyFacts factsOf(const std::string& trimmedKey) const;
    QString resolvedFolder();
    QFuture<std::optional<std::string>> download(std::string key);
    static QFuture<std::optional<std::string>> shareOf(QFuture<std::optional<std::string>> download);
    /// The body of a 2xx answer within the time and size limits; nothing otherwise.
    QFuture<std::optional<QByteArray>> httpGet(std::string url);

    Options _options;
    mutable std::mutex _mutex;
    QString _folder;
    StorageDownload _storageDownload;
    std::map<std::string, QFuture<std::optional<std::string>>> _inFlight;
    mutable std::unordered_map<std::string, KeyFacts> _facts;
    std::unique_ptr<QNetworkAccessManager> _network;
};

}  // namespace corvane
