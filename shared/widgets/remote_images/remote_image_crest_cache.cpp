/*
 * Adapts the synced image store to the crest cache interface by converting between `QString` and
 * `std::string`. Both the immediate lookup and the asynchronous download give an empty optional
 * when there is no file.
 */
#include "shared/widgets/remote_images/remote_image_crest_cache.h"

#include <QCoreApplication>

#include "core/sync/image/synced_image.h"

namespace corvane::widgets {

bool RemoteImageCrestCache::isRemoteUrl(const QString& text) const {
    return SyncedImage::isRemoteUrl(text.toStdString());
}

bool RemoteImageCrestCache::isStorageObjectPath(const QString& text) const {
    return SyncedImage::isStorageObjectPath(text.toStdString());
}

std::optional<QString> RemoteImageCrestCache::cachedFile(const QString& key) const {
    const auto file = _store.cachedFileSync(key.toStdString());
    return file ? std::optional<QString>(QString::fromStdString(*file)) : std::nullopt;
}

void RemoteImageCrestCache::ensureCached(const QString& key,
                                         std::function<void(std::optional<QString>)> done) {
    // The application object as context: the continuation runs on its (the UI) thread.
    _store.ensureCached(key.toStdString())
        .then(QCoreApplication::instance(), [done = std::move(done)](std::optional<std::string> file) {
            // `done` was moved into the continuation, so it outlives the call that passed it.
            done(file ? std::optional<QString>(QString::fromStdString(*file)) : std::nullopt);
        });
}

void RemoteImageCrestCache::install() {
    // Static because `setInstance` receives its address; repeated calls pass the same object.
    static RemoteImageCrestCache cache;
    CrestImageCache::setInstance(&cache);
}

}  // namespace corvane::widgets
