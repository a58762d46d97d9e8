#pragma once

// A remote image cache for the UI kit's pictures whose downloads end when the test says so; it
// serves the process's crests, photos and board pictures while it lives.
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "shared/widgets/crest_image_source.h"

namespace corvane::testing {

class HeldImageCache final : public widgets::CrestImageCache {
public:
    /// Keys starting with `storagePrefix` are storage object paths.
    explicit HeldImageCache(QString storagePrefix) : _storagePrefix(std::move(storagePrefix)) {
        widgets::CrestImageCache::setInstance(this);
    }
    ~HeldImageCache() override { widgets::CrestImageCache::setInstance(nullptr); }
    HeldImageCache(const HeldImageCache&) = delete;
    HeldImageCache& operator=(const HeldImageCache&) = delete;

    bool isStorageObjectPath(const QString& text) const override { return text.startsWith(_storagePrefix); }
    std::optional<QString> cachedFile(const QString& key) const override {
        const auto found = cached.find(key);
        return found == cached.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void ensureCached(const QString& key, std::function<void(std::optional<QString>)> done) override {
        pending.emplace_back(key, std::move(done));
    }

    std::map<QString, QString> cached;
    /// The downloads asked for, in order, each with the call that ends it.
    std::vector<std::pair<QString, std::function<void(std::optional<QString>)>>> pending;

private:
    QString _storagePrefix;
};

}  // namespace corvane::testing
