#pragma once

// Three roots carry an image (a team its logo, a player its photo, a field view its photo of a real
// pitch). The cloud row holds a storage object path once the image is uploaded, or an http(s) URL,
// while the file picked on this device stays in a local-only column. These are the rules that tell
// those apart and the payloads that queue an upload.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json.h"

namespace corvane {

namespace SyncedImage {

/// True when the trimmed text starts with "http://" or "https://".
bool isRemoteUrl(std::optional<std::string_view> text);

/// True when the trimmed text is not empty, not a remote URL, does not start with "/" and is the
/// object path of a player photo ("ws/team/player/profile_v1.jpg"), a team logo ("ws/team/logo_v1.png")
/// or a field-view image ("ws/view/field_v1.jpg"); the patterns are case-sensitive.
bool isStorageObjectPath(std::optional<std::string_view> text);

/// ".png" when the trimmed, lower-cased local path ends in ".png"; ".jpg" for everything else.
std::string extensionFor(std::string_view localPath);

/// workspace id + "/" + view id + "/field_v" + version + extension.
std::string fieldViewObjectPath(std::string_view extension, std::string_view viewId, std::int64_t version,
                                std::string_view workspaceId);

/// The payload of a field view's upload row, keys in order: "id", "workspace_id", "local_path",
/// "object_path" (from the local path's extension) and "asset_version".
OrderedJson fieldViewUploadPayload(std::int64_t assetVersion, std::string_view localPath,
                                   std::string_view viewId, std::string_view workspaceId);

}  // namespace SyncedImage

}  // namespace corvane
