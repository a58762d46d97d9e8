#pragma once

// The crest cache of the UI kit over `RemoteImageStore`: crests, player photos and field-view photos
// resolve storage object paths and URLs to cached files and share the store's downloads.
#include "core/sync/remote_image_store.h"
#include "shared/widgets/crest_image_source.h"

namespace corvane::widgets {

class RemoteImageCrestCache final : public CrestImageCache {
public:
    explicit RemoteImageCrestCache(RemoteImageStore& store = RemoteImageStore::instance()) : _store(store) {}

    bool isRemoteUrl(const QString& text) const override;
    bool isStorageObjectPath(const QString& text) const override;
    std::optional<QString> cachedFile(const QString& key) const override;
    /// `done` runs on the UI thread once the store's download of the key ends.
    void ensureCached(const QString& key, std::function<void(std::optional<QString>)> done) override;

    /// Makes every crest of the process use the process's store.
    static void install();

private:
    RemoteImageStore& _store;
};

}  // namespace corvane::widgets
