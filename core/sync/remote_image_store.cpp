#include "core/sync/remote_image_store.h"

#include <QDir>
#include <QStandardPaths>

#include "core/errors/app_exception.h"
#include "core/sync/image/synced_image.h"

namespace corvane {

RemoteImageStore& RemoteImageStore::instance() {
    static RemoteImageStore store;
    return store;
}

void RemoteImageStore::prepare() {
    std::lock_guard lock(_mutex);
    if (!_folder.isEmpty()) {
        return;
    }
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString folder = QDir(base).filePath("remote-images");
    if (base.isEmpty() || !QDir().mkpath(folder)) {
        throw AppException("Cannot create the image cache folder " + folder.toStdString());
    }
    _folder = folder;
}

QString RemoteImageStore::cacheFolder() const {
    std::lock_guard lock(_mutex);
    return _folder;
}

bool RemoteImageStore::isRemoteUrl(std::string_view text) {
    return SyncedImage::isRemoteUrl(text);
}

}  // namespace corvane
