#pragma once

#include <optional>
#include <string>

#include <QString>

namespace corvane::teams {

/// A logo or photo kept on this device while its trimmed path still names a file, else the stored
/// (remote) path, else empty.
QString teamImageSource(const std::optional<std::string>& localPath, const std::optional<std::string>& storedPath);

}  // namespace corvane::teams
