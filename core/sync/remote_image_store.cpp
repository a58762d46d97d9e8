/*
 * Keeps downloaded images as files in a cache folder and tells callers which source to show for a
 * path. A key, either a storage object path or an http(s) URL, is trimmed and hashed into a file
 * name, and the existence of that file is what counts as cached. providerFor answers at once with
 * what is there and starts a download through ensureCached, which joins calls for the same key.
 * The mutex guards the folder and the facts map; the running downloads, the network manager and
 * the storage hook have no lock, so their callers must keep to one thread.
 */
#include "core/sync/remote_image_store.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include "core/coroutines/future_task.h"
#include "core/crypto/sha256.h"
#include "core/errors/app_exception.h"
#include "core/sync/image/synced_image.h"
#include "core/text/utf16.h"

namespace corvane {

namespace remote_image_detail {

/// Flushed to the disk before the rename makes the file visible under its name.
bool syncedToDisk(QSaveFile& file) {
#ifdef Q_OS_UNIX
    // flush hands Qt's buffer to the system and has to come first, as fsync covers just what the
    // system already holds. Without the sync, a power loss after the rename could leave an empty
    // file that the cache takes for the image.
    return file.flush() && ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

template <typename T>
QFuture<T> readyValue(T value) {
    return QtFuture::makeReadyFuture(std::move(value));
}

bool usableFile(const std::string& path) {
    const std::string trimmed = text::trim(path);
    return !trimmed.empty() && !SyncedImage::isFetchable(trimmed) &&
           QFileInfo::exists(QString::fromStdString(trimmed));
}

}  // namespace remote_image_detail

using namespace remote_image_detail;

QUrl RemoteImageSource::url() const {
    switch (kind) {
        case Kind::file:
            return QUrl::fromLocalFile(QString::fromStdString(location));
        case Kind::network:
            return QUrl(QString::fromStdString(location));
        case Kind::none:
            break;
    }
    return {};
}

// Never deleted, so no destructor runs during static teardown, when the Qt application object may
// be gone already.
RemoteImageStore& RemoteImageStore::instance() {
    static RemoteImageStore* store = new RemoteImageStore(Options{});
    return *store;
}

RemoteImageStore::RemoteImageStore(Options options) : _options(std::move(options)) {}

RemoteImageStore::~RemoteImageStore() = default;

void RemoteImageStore::prepare() {
    resolvedFolder();
}

// Remembers the folder only once it exists, so after a failure the next call tries again.
QString RemoteImageStore::resolvedFolder() {
    std::lock_guard lock(_mutex);
    if (!_folder.isEmpty()) {
        return _folder;
    }
    const QString base = _options.baseFolder.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : _options.baseFolder;
    const QString folder = QDir(base).filePath("remote-images");
    // An empty base is caught before mkpath, because QDir reads an empty path as the current
    // directory.
    if (base.isEmpty() || !QDir().mkpath(folder)) {
        throw AppException("Cannot create the image cache folder " + folder.toStdString());
    }
    _folder = folder;
    return _folder;
}

QString RemoteImageStore::cacheFolder() const {
    std::lock_guard lock(_mutex);
    return _folder;
}

bool RemoteImageStore::isRemoteUrl(std::string_view text) {
    return SyncedImage::isRemoteUrl(text);
}

// The hash turns any key into a valid file name. The ending comes from the URL's path alone, so a
// query does not disturb it: ws/team/logo_v1.PNG gives the digest plus .png, an ending .jpeg gives
// .jpg, and an unknown one gives .img.
std::string RemoteImageStore::cacheFileName(std::string_view keyText) {
    const std::string key = text::trim(keyText);
    const QUrl uri(QString::fromStdString(key), QUrl::StrictMode);
    std::string extension = ".img";
    if (uri.isValid()) {
        const std::string path = text::lowerAscii(uri.path().toStdString());
        for (const auto& [ending, chosen] : {std::pair<const char*, const char*>{".png", ".png"},
                                             {".webp", ".webp"},
                                             {".gif", ".gif"},
                                             {".jpg", ".jpg"},
                                             {".jpeg", ".jpg"}}) {
            if (path.ends_with(ending)) {
                extension = chosen;
                break;
            }
        }
    }
    return crypto::sha256Hex(key) + extension;
}

// The first hook stays: a later one, or an empty function, is refused with false.
bool RemoteImageStore::installStorageDownload(StorageDownload download) {
    if (_storageDownload || !download) {
        return false;
    }
    _storageDownload = std::move(download);
    return true;
}

// Saves repeating the pattern match and the hash for a key seen before. Until the folder is known
// nothing is stored, otherwise the entry would keep its empty file name for good.
RemoteImageStore::KeyFacts RemoteImageStore::factsOf(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (const auto found = _facts.find(key); found != _facts.end()) {
        return found->second;
    }
    KeyFacts facts{SyncedImage::isStorageObjectPath(key), SyncedImage::isRemoteUrl(key), {}};
    if (!_folder.isEmpty()) {
        facts.file = QDir(_folder).filePath(QString::fromStdString(cacheFileName(key)));
        // Only image keys are kept: other texts (local paths) would grow the map without bound.
        if (facts.objectPath || facts.url) {
            _facts.emplace(key, facts);
        }
    }
    return facts;
}

// Does not resolve the folder itself: until another call has done so it reports nothing, even for
// a file left by an earlier run.
std::optional<std::string> RemoteImageStore::cachedFileSync(std::string_view key) const {
    const KeyFacts facts = factsOf(text::trim(key));
    if (facts.file.isEmpty() || !QFileInfo::exists(facts.file)) {
        return std::nullopt;
    }
    return facts.file.toStdString();
}

QFuture<std::optional<std::string>> RemoteImageStore::cachedFile(std::string key) {
    try {
        resolvedFolder();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<std::optional<std::string>>(std::current_exception());
    }
    return readyValue(cachedFileSync(key));
}

QFuture<std::string> RemoteImageStore::writeCached(std::string key, QByteArray bytes) {
    try {
        const QString file = QDir(resolvedFolder()).filePath(QString::fromStdString(cacheFileName(key)));
        // QSaveFile writes to a temporary file and renames it on commit. When a step fails, the
        // object is destroyed without a commit, so a file already cached under this name stays as
        // it was.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !syncedToDisk(out) ||
            !out.commit()) {
            throw std::runtime_error("Cannot write the cached image " + file.toStdString() + ": " +
                                     out.errorString().toStdString());
        }
        return readyValue(file.toStdString());
    } catch (...) {
        return QtFuture::makeExceptionalFuture<std::string>(std::current_exception());
    }
}

// Deletes the cache file belonging to the key, never a path passed in. The remembered facts can
// stay, since they hold the file's name and not whether it exists.
QFuture<void> RemoteImageStore::removeCached(std::string keyText) {
    const std::string key = text::trim(keyText);
    if (SyncedImage::isFetchable(key)) {
        if (const auto file = cachedFileSync(key)) {
            QFile::remove(QString::fromStdString(*file));
        }
    }
    return QtFuture::makeReadyFuture();
}

// Gives nothing for a text that cannot be fetched. Keys are compared after trimming, so the same
// image asked for with different blanks is still one download.
QFuture<std::optional<std::string>> RemoteImageStore::ensureCached(std::optional<std::string> keyText) {
    const std::string key = text::trim(keyText.value_or(""));
    if (!SyncedImage::isFetchable(key)) {
        return readyValue(std::optional<std::string>());
    }
    if (const auto found = _inFlight.find(key); found != _inFlight.end()) {
        return shareOf(found->second);
    }
    QFuture<std::optional<std::string>> pending = download(key);
    // A download that ended at once (a cached file, a ready hook) has already left the map.
    if (pending.isFinished()) {
        return pending;
    }
    _inFlight.emplace(key, pending);
    return shareOf(pending);
}

QFuture<std::optional<std::string>> RemoteImageStore::shareOf(QFuture<std::optional<std::string>> download) {
    // A future of its own for every caller: a QFuture holds one continuation, so callers that chain
    // `.then` on one shared future would replace each other's.
    co_return co_await awaitFuture(std::move(download));
}

QFuture<std::optional<std::string>> RemoteImageStore::download(std::string keyParameter) {
    const std::string key = keyParameter;
    // The destructor takes the key off the map on every way out: cached file, result, failure or
    // exception. It holds a bare pointer, so the store has to outlive its downloads.
    struct Leave {
        RemoteImageStore* store;
        std::string key;
        ~Leave() { store->_inFlight.erase(key); }
    } leave{this, key};
    try {
        auto finding = cachedFile(key);
        if (auto cached = co_await awaitFuture(std::move(finding))) {
            co_return cached;
        }
        std::optional<QByteArray> bytes;
        // Without an installed hook no bytes arrive and the result is nothing. Failures are not
        // remembered, so a later call tries again.
        if (SyncedImage::isStorageObjectPath(key)) {
            if (_storageDownload) {
                auto fetching = _storageDownload(key);
                bytes = co_await awaitFuture(std::move(fetching));
            }
        } else {
            auto fetching = httpGet(key);
            bytes = co_await awaitFuture(std::move(fetching));
        }
        // An empty body must not reach the cache, where the mere existence of the file would pass
        // it off as an image.
        if (!bytes || bytes->isEmpty()) {
            co_return std::nullopt;
        }
        auto writing = writeCached(key, *bytes);
        co_return co_await awaitFuture(std::move(writing));
    } catch (...) {
        co_return std::nullopt;
    }
}

QFuture<std::optional<QByteArray>> RemoteImageStore::httpGet(std::string url) {
    if (!_network) {
        _network = std::make_unique<QNetworkAccessManager>();
    }
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setTransferTimeout(static_cast<int>(_options.httpTimeout.count()));
    QNetworkReply* reply = _network->get(request);
    auto promise = std::make_shared<QPromise<std::optional<QByteArray>>>();
    promise->start();
    QFuture<std::optional<QByteArray>> future = promise->future();
    auto body = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    const qint64 limit = _options.maxDownloadBytes;
    // The transfer time-out only notices silence; this one also ends a body that trickles for ever.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] { reply->abort(); });
    deadline->start(_options.httpTimeout);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge, limit] {
        // Refuses by the announced length before the body is read. A reply without that header
        // passes here and is measured as its data arrives.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit) {
            *tooLarge = true;
            // The flag is set before abort, because abort emits finished and the handler below
            // reads it.
            reply->abort();
        }
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, body, tooLarge, limit] {
        body->append(reply->readAll());
        // The limit itself is allowed: with a limit of 10 bytes, a body of 10 passes and one of 11
        // aborts.
        if (body->size() > limit) {
            *tooLarge = true;
            body->clear();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, body, tooLarge] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A missing status reads as 0 and is refused, like an answer outside 200 to 299. Failure
        // is delivered as an empty result, not as an exception.
        if (!*tooLarge && reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299) {
            body->append(reply->readAll());
            promise->addResult(std::optional<QByteArray>(std::move(*body)));
        } else {
            promise->addResult(std::optional<QByteArray>());
        }
        promise->finish();
    });
    return future;
}

// Chooses in a fixed order: an existing local file, an existing file named by the path itself, the
// cached copy, and last the URL or no source.
RemoteImageSource RemoteImageStore::providerFor(std::optional<std::string> pathText,
                                                std::optional<std::string> localPath) {
    if (localPath && usableFile(*localPath)) {
        return {RemoteImageSource::Kind::file, text::trim(*localPath)};
    }
    const std::string path = text::trim(pathText.value_or(""));
    const KeyFacts facts = factsOf(path);
    const bool objectPath = facts.objectPath;
    if (!objectPath && !facts.url) {
        return usableFile(path) ? RemoteImageSource{RemoteImageSource::Kind::file, path}
                                : RemoteImageSource{};
    }
    if (!facts.file.isEmpty() && QFileInfo::exists(facts.file)) {
        return {RemoteImageSource::Kind::file, facts.file.toStdString()};
    }
    // The future is dropped but the download goes on, and a later call finds its file. Until then
    // a URL can be shown straight from the network, whereas a storage object path yields no
    // source.
    ensureCached(path);
    return objectPath ? RemoteImageSource{} : RemoteImageSource{RemoteImageSource::Kind::network, path};
}

}  // namespace corvane
