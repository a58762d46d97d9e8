/*
 * Turns a stored path into a local file, at once for local paths and cached downloads, later
 * through a callback for the rest. Setting a path clears the file and raises a generation number;
 * a download's callback stores its result only while that number is unchanged.
 */
#include "shared/widgets/board/board_image_file.h"

#include <QFileInfo>
#include <QUrl>

#include "shared/widgets/crest_image_source.h"

namespace corvane::board {

std::optional<QString> localPhotoFile(const QString& path) {
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(trimmed);
    // A file URL becomes its path, a text without a scheme such as /photos/a.png stays as it is,
    // and a web address turns empty and is refused below.
    const QString file =
        url.isLocalFile() ? url.toLocalFile() : (url.scheme().isEmpty() ? trimmed : QString());
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        return std::nullopt;
    }
    return file;
}

BoardImageFile::BoardImageFile(std::function<void()> arrived) : _arrived(std::move(arrived)) {}

bool BoardImageFile::setPath(const QString& path) {
    if (path == _path) {
        return false;
    }
    _path = path;
    // Raised before the early returns, so a blank or local path also outdates a download still
    // running.
    const int generation = ++*_generation;
    _file.reset();
    const QString key = path.trimmed();
    widgets::CrestImageCache& cache = widgets::CrestImageCache::instance();
    if (key.isEmpty() || !(cache.isRemoteUrl(key) || cache.isStorageObjectPath(key))) {
        _file = localPhotoFile(path);
        return true;
    }
    if (const std::optional<QString> cached = cache.cachedFile(key)) {
        _file = localPhotoFile(*cached);
        return true;
    }
    const std::weak_ptr<int> alive = _generation;
    _settingPath = true;
    cache.ensureCached(key, [this, alive, generation](std::optional<QString> file) {
        const std::shared_ptr<int> current = alive.lock();
        if (!current || *current != generation || !file) {
            return;
        }
        _file = localPhotoFile(*file);
        // A cache that answers at once is the path's own result, not a later arrival.
        if (_file && _arrived && !_settingPath) {
            _arrived();
        }
    });
    _settingPath = false;
    return true;
}

}  // namespace corvane::board
