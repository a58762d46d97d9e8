/*
 * Decides which URL a crest shows. Setting the image or the path runs `resolve`, where a given
 * image wins over the path; the path is tried first as a remote or storage key and last as a local
 * file. `show` publishes the result, sometimes twice: once straight away and again when a download
 * finishes.
 */
#include "shared/widgets/crest_image_source.h"

#include <QFileInfo>

namespace corvane::widgets {

namespace {

/// Without a storage download hook nothing is cached: remote URLs load straight from the network.
class UncachedImages final : public CrestImageCache {
public:
    bool isStorageObjectPath(const QString&) const override { return false; }
    std::optional<QString> cachedFile(const QString&) const override { return std::nullopt; }
    // Calls back before returning, so callers must be ready for `done` to run inside the call.
    void ensureCached(const QString&, std::function<void(std::optional<QString>)> done) override {
        done(std::nullopt);
    }
};

// Not owned: whoever calls `setInstance` keeps the cache alive while it is set.
CrestImageCache* g_cache = nullptr;

}  // namespace

bool CrestImageCache::isRemoteUrl(const QString& text) const {
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"));
}

CrestImageCache& CrestImageCache::instance() {
    static UncachedImages fallback;
    return g_cache != nullptr ? *g_cache : fallback;
}

void CrestImageCache::setInstance(CrestImageCache* cache) {
    g_cache = cache;
}

CrestImageSource::CrestImageSource(QObject* parent) : QObject(parent) {}

void CrestImageSource::setImage(const QUrl& image) {
    if (image == _image) {
        return;
    }
    _image = image;
    Q_EMIT inputChanged();
    resolve();
}

void CrestImageSource::setPath(const QString& path) {
    if (path == _path) {
        return;
    }
    _path = path;
    Q_EMIT inputChanged();
    resolve();
}

void CrestImageSource::show(const QUrl& source) {
    // Signals even when the source stays the same, as `generation` is notified through it too.
    _source = source;
    Q_EMIT sourceChanged();
}

void CrestImageSource::resolve() {
    const int generation = ++_generation;
    if (!_image.isEmpty()) {
        show(_image);
        return;
    }
    const QString key = _path.trimmed();
    if (key.isEmpty()) {
        show({});
        return;
    }
    CrestImageCache& cache = CrestImageCache::instance();
    const bool remote = cache.isRemoteUrl(key);
    if (remote || cache.isStorageObjectPath(key)) {
        if (const auto file = cache.cachedFile(key)) {
            show(QUrl::fromLocalFile(*file));
            return;
        }
        // Until the download ends, a remote key loads from its own URL and a storage path shows
        // nothing; a download that yields no file leaves it so.
        show(remote ? QUrl(key) : QUrl());
        QPointer<CrestImageSource> self(this);
        cache.ensureCached(key, [self, generation](std::optional<QString> file) {
            // Dropped when the crest is gone or a newer resolution started meanwhile.
            if (self && file && self->_generation == generation) {
                self->show(QUrl::fromLocalFile(*file));
            }
        });
        return;
    }
    show(QFileInfo::exists(key) ? QUrl::fromLocalFile(key) : QUrl());
}

}  // namespace corvane::widgets

#include "moc_crest_image_source.cpp"
