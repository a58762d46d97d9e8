#pragma once

#include <QString>
#include <mutex>
#include <string>
#include <string_view>

namespace corvane {

/// The process-wide cache of remote images (team crests, player photos, field-view photos), kept as
/// files so that they show offline too. One instance per process, created on first use.
class RemoteImageStore {
public:
    static RemoteImageStore& instance();

    /// Resolves the cache folder "remote-images" under the application data folder and creates it with
    /// its parents when missing; later calls reuse the folder found first. Throws `AppException` when
    /// the folder cannot be created.
    void prepare();

    /// The cache folder once `prepare` succeeded, else empty.
    QString cacheFolder() const;

    /// True when the trimmed text starts with "http://" or "https://".
    static bool isRemoteUrl(std::string_view text);

private:
    RemoteImageStore() = default;

    mutable std::mutex _mutex;
    QString _folder;
};

}  // namespace corvane
