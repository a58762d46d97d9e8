#pragma once

// Three roots carry an image (a team its logo, a player its photo, a field view its photo of a real
// pitch). The cloud row holds a storage object path once the image is uploaded, or an http(s) URL,
// while the file picked on this device stays in a local-only column. These are the rules that tell
// those apart and the payloads that queue an upload.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_fwd.h"

namespace corvane {

/// The images a root carries that the user picks on a device, each kept in its storage bucket.
enum class SyncedImageKind { playerPhoto, teamLogo, fieldView };

/// Where a kind's image lives in the local root table, and the payload key of its version.
struct SyncedImageColumns {
    std::string_view table;
    /// The storage object path or URL; travels in the cloud row.
    std::string_view objectPath;
    std::string_view version;
    /// The file on this device (the user's pick or a cached copy); never leaves the device.
    std::string_view localFile;
};

namespace SyncedImage {

/// True when the trimmed text starts with "http://" or "https://".
bool isRemoteUrl(std::optional<std::string_view> text);

/// True when the trimmed text is not empty, not a remote URL, does not start with "/" and is the
/// object path of a player photo ("ws/team/player/profile_v1.jpg"), a team logo ("ws/team/logo_v1.png")
/// or a field-view image ("ws/view/field_v1.jpg"); the patterns are case-sensitive.
bool isStorageObjectPath(std::optional<std::string_view> text);

/// ".png" when the trimmed, lower-cased local path ends in ".png"; ".jpg" for everything else.
std::string extensionFor(std::string_view localPath);

/// "image/png" when the trimmed, lower-cased object path ends in ".png"; "image/jpeg" otherwise.
std::string contentTypeFor(std::string_view objectPath);

/// The bucket of a trimmed object path: "team-logos" or "field-images" when it matches their
/// pattern, "player-photos" for everything else.
std::string bucketForPath(std::string_view objectPath);

/// workspace id + "/" + view id + "/field_v" + version + extension.
std::string fieldViewObjectPath(std::string_view extension, std::string_view viewId, std::int64_t version,
                                std::string_view workspaceId);

/// The payload of a field view's upload row, keys in order: "id", "workspace_id", "local_path",
/// "object_path" (from the local path's extension) and "asset_version".
OrderedJson fieldViewUploadPayload(std::int64_t assetVersion, std::string_view localPath,
                                   std::string_view viewId, std::string_view workspaceId);

/// The bucket of the kind's images: "player-photos", "team-logos" or "field-images".
std::string_view bucketOf(SyncedImageKind kind);

/// The kind's root table and columns.
const SyncedImageColumns& columnsOf(SyncedImageKind kind);

/// The kind whose images live in the root table of that wire name, if any.
std::optional<SyncedImageKind> kindOfTable(std::string_view table);

/// A remote URL or a storage object path: something the image store can download.
bool isFetchable(std::optional<std::string_view> text);

/// A file picked on this device for the kind: the trimmed path is not empty, neither a remote URL
/// nor a storage object path, and holds the kind's bucket as a folder (between two slashes or two
/// backslashes, or at its start followed by either).
bool isUserPickedLocal(SyncedImageKind kind, std::optional<std::string_view> path);

/// Whether the local file must be uploaded: only for a file picked on this device, and then when it
/// differs (trimmed) from a given previous local path, or else when the remote path is not yet a
/// storage object path.
bool needsUpload(SyncedImageKind kind, std::optional<std::string_view> localPath,
                 std::optional<std::string_view> remotePath,
                 std::optional<std::string_view> previousLocalPath = std::nullopt);

/// workspace id + "/" + team id + "/" + player id + "/profile_v" + version + extension.
std::string playerObjectPath(std::string_view extension, std::string_view playerId, std::string_view teamId,
                             std::int64_t version, std::string_view workspaceId);

/// The payload of a player's photo upload row, keys in order: "id", "team_id", "workspace_id",
/// "local_path", "object_path" (from the local path's extension) and "photo_version".
OrderedJson playerUploadPayload(std::string_view localPath, std::int64_t photoVersion,
                                std::string_view playerId, std::string_view teamId,
                                std::string_view workspaceId);

/// workspace id + "/" + team id + "/logo_v" + version + extension.
std::string teamObjectPath(std::string_view extension, std::string_view teamId, std::int64_t version,
                           std::string_view workspaceId);

/// The payload of a team's logo upload row, keys in order: "id", "workspace_id", "local_path",
/// "object_path" (from the local path's extension) and "logo_version".
OrderedJson teamUploadPayload(std::string_view localPath, std::int64_t logoVersion, std::string_view teamId,
                              std::string_view workspaceId);

}  // namespace SyncedImage

}  // namespace corvane
