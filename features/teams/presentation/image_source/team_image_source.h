#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace corvane::teams {

/// A logo or photo kept on this device while its trimmed path still names a file, else the stored
/// (remote) path, else empty.
QString teamImageSource(const std::optional<std::string>& localPath, const std::optional<std::string>& storedPath);

/// One picture's two paths, either empty when missing; they must outlive the call they are passed to.
struct TeamImagePaths {
    std::string_view local;
    std::string_view stored;

    static TeamImagePaths of(const std::optional<std::string>& localPath,
                             const std::optional<std::string>& storedPath);
    // A temporary would leave the views dangling.
    static TeamImagePaths of(std::optional<std::string>&&, const std::optional<std::string>&) = delete;
    static TeamImagePaths of(const std::optional<std::string>&, std::optional<std::string>&&) = delete;
};

/// `teamImageSource` of many pictures at once, in their order. A folder holding several of the local
/// copies is listed once instead of being asked about each file.
std::vector<QString> teamImageSources(const std::vector<TeamImagePaths>& images);

}  // namespace corvane::teams
