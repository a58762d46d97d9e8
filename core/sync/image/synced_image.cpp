/*
 * Decides what a stored image path means and builds the object paths and JSON payloads for
 * uploading player photos, team logos and field views. A path is read as a web URL, a storage
 * object path or a local file, by its text alone: nothing here opens a file or calls the network.
 * The patterns below and the path builders describe the same layout from both ends, so a change to
 * one needs the same change to the other. The bucket names serve twice, as storage buckets and as
 * the local folder names that mark a picked image. The functions keep no state apart from constant
 * tables and patterns.
 */
#include "core/sync/image/synced_image.h"

#include <initializer_list>
#include <regex>

#include "core/json/json.h"
#include "core/text/utf16.h"

namespace corvane {

namespace {

// Compiled once for the process; object paths never carry a scheme, a leading slash or upper-case
// extensions.
const std::regex& playerPhotoPattern() {
    // Three folders, then the file: "w1/t1/p1/profile_v3.png" matches. The extra folder and the
    // "profile" stem set it apart from the two patterns below, which take two folders.
    static const std::regex pattern(R"(^[^/]+/[^/]+/[^/]+/profile_v\d+\.(jpg|png)$)",
                                    std::regex::ECMAScript | std::regex::optimize);
    return pattern;
}

const std::regex& teamLogoPattern() {
    static const std::regex pattern(R"(^[^/]+/[^/]+/logo_v\d+\.(jpg|png)$)",
                                    std::regex::ECMAScript | std::regex::optimize);
    return pattern;
}

const std::regex& fieldViewPattern() {
    static const std::regex pattern(R"(^[^/]+/[^/]+/field_v\d+\.(jpg|png)$)",
                                    std::regex::ECMAScript | std::regex::optimize);
    return pattern;
}

std::string trimmedLower(std::string_view text) {
    return text::lowerAscii(text::trim(text));
}

// "folder/…/<stem>_v<version><extension>".
std::string versionedObjectPath(std::initializer_list<std::string_view> folders, std::string_view stem,
                                std::int64_t version, std::string_view extension) {
    // The extension brings its own dot: folders {"w1", "t1"}, stem "logo", version 2 and ".png"
    // give "w1/t1/logo_v2.png". Nothing is checked here: for the result to match its pattern, each
    // folder must be non-empty and free of slashes, and the version must not be negative.
    std::string path;
    for (const std::string_view folder : folders) {
        path += folder;
        path += '/';
    }
    path += stem;
    path += "_v";
    path += std::to_string(version);
    path += extension;
    return path;
}

}  // namespace

bool SyncedImage::isRemoteUrl(std::optional<std::string_view> text) {
    // A missing value is treated as empty text and so is not a URL.
    const std::string trimmed = text::trim(text.value_or(std::string_view{}));
    return trimmed.starts_with("http://") || trimmed.starts_with("https://");
}

bool SyncedImage::isStorageObjectPath(std::optional<std::string_view> text) {
    const std::string trimmed = text::trim(text.value_or(std::string_view{}));
    // A shortcut: the patterns would refuse these as well, since each folder needs at least one
    // character before its slash.
    if (trimmed.empty() || isRemoteUrl(trimmed) || trimmed.front() == '/') {
        return false;
    }
    return std::regex_match(trimmed, playerPhotoPattern()) || std::regex_match(trimmed, teamLogoPattern()) ||
           std::regex_match(trimmed, fieldViewPattern());
}

std::string SyncedImage::extensionFor(std::string_view localPath) {
    // Anything but .png, in either case, becomes .jpg, so "a.PNG" gives ".png" while "a.jpeg" or a
    // name with no extension gives ".jpg". The patterns accept just these two endings.
    return trimmedLower(localPath).ends_with(".png") ? ".png" : ".jpg";
}

std::string SyncedImage::contentTypeFor(std::string_view objectPath) {
    return trimmedLower(objectPath).ends_with(".png") ? "image/png" : "image/jpeg";
}

std::string SyncedImage::bucketForPath(std::string_view objectPath) {
    const std::string trimmed = text::trim(objectPath);
    if (std::regex_match(trimmed, teamLogoPattern())) {
        return std::string(bucketOf(SyncedImageKind::teamLogo));
    }
    if (std::regex_match(trimmed, fieldViewPattern())) {
        return std::string(bucketOf(SyncedImageKind::fieldView));
    }
    // The fallback, not a match: text that fits neither pattern above also lands here, so a caller
    // that needs a valid object path has to check isStorageObjectPath itself.
    return std::string(bucketOf(SyncedImageKind::playerPhoto));
}

std::string SyncedImage::fieldViewObjectPath(std::string_view extension, std::string_view viewId,
                                             std::int64_t version, std::string_view workspaceId) {
    return versionedObjectPath({workspaceId, viewId}, "field", version, extension);
}

OrderedJson SyncedImage::fieldViewUploadPayload(std::int64_t assetVersion, std::string_view localPath,
                                                std::string_view viewId, std::string_view workspaceId) {
    OrderedJson payload = OrderedJson::object();
    payload["id"] = std::string(viewId);
    payload["workspace_id"] = std::string(workspaceId);
    payload["local_path"] = std::string(localPath);
    // The path is built from the same version that is sent as asset_version, so the two agree.
    payload["object_path"] = fieldViewObjectPath(extensionFor(localPath), viewId, assetVersion, workspaceId);
    payload["asset_version"] = assetVersion;
    return payload;
}

std::string_view SyncedImage::bucketOf(SyncedImageKind kind) {
    switch (kind) {
        case SyncedImageKind::teamLogo:
            return "team-logos";
        case SyncedImageKind::fieldView:
            return "field-images";
        case SyncedImageKind::playerPhoto:
            break;
    }
    // Player photos leave the switch and return here, which also gives the function a result after
    // the switch for a value outside the cases. The views point at literals and stay valid.
    return "player-photos";
}

const SyncedImageColumns& SyncedImage::columnsOf(SyncedImageKind kind) {
    // Static, because the function returns a reference that callers may hold on to.
    static constexpr SyncedImageColumns players{"players", "photo_path", "photo_version", "local_photo_path"};
    static constexpr SyncedImageColumns teams{"teams", "logo_path", "logo_version", "local_logo_path"};
    static constexpr SyncedImageColumns fieldViews{"field_views", "asset_path", "asset_version",
                                                   "local_image_path"};
    switch (kind) {
        case SyncedImageKind::teamLogo:
            return teams;
        case SyncedImageKind::fieldView:
            return fieldViews;
        case SyncedImageKind::playerPhoto:
            break;
    }
    return players;
}

std::optional<SyncedImageKind> SyncedImage::kindOfTable(std::string_view table) {
    // A new image kind must be added to this list too, or its table is not found. The table name
    // has to match exactly.
    for (const SyncedImageKind kind :
         {SyncedImageKind::playerPhoto, SyncedImageKind::teamLogo, SyncedImageKind::fieldView}) {
        if (columnsOf(kind).table == table) {
            return kind;
        }
    }
    return std::nullopt;
}

bool SyncedImage::isFetchable(std::optional<std::string_view> text) {
    return isRemoteUrl(text) || isStorageObjectPath(text);
}

bool SyncedImage::isUserPickedLocal(SyncedImageKind kind, std::optional<std::string_view> path) {
    const std::string trimmed = text::trim(path.value_or(std::string_view{}));
    // This test comes first, so text shaped like an object path counts as remote even when it
    // begins with a bucket name: "team-logos/t1/logo_v2.png" gives false.
    if (trimmed.empty() || isFetchable(trimmed)) {
        return false;
    }
    const std::string bucket(bucketOf(kind));
    for (const char separator : {'/', '\\'}) {
        // The bucket name must be a whole folder name, with the same separator on both sides or at
        // the very start. For a team logo, "C:\data\team-logos\a.png" passes, while
        // "/home/old-team-logos/a.png" does not.
        if (trimmed.find(separator + bucket + separator) != std::string::npos ||
            trimmed.starts_with(bucket + separator)) {
            return true;
        }
    }
    return false;
}

bool SyncedImage::needsUpload(SyncedImageKind kind, std::optional<std::string_view> localPath,
                              std::optional<std::string_view> remotePath,
                              std::optional<std::string_view> previousLocalPath) {
    if (!isUserPickedLocal(kind, localPath)) {
        return false;
    }
    // A changed local path wins over an existing remote copy: going from "team-logos/a.png" to
    // "team-logos/b.png" uploads even if the remote path is already an object path. With no
    // previous path given, the remote path alone decides.
    if (previousLocalPath && text::trim(*previousLocalPath) != text::trim(localPath.value_or(""))) {
        return true;
    }
    // With the local path unchanged, an empty remote path or a web URL still needs an upload; an
    // object path means the image already has its place in storage.
    return !isStorageObjectPath(remotePath);
}

std::string SyncedImage::playerObjectPath(std::string_view extension, std::string_view playerId,
                                          std::string_view teamId, std::int64_t version,
                                          std::string_view workspaceId) {
    // Folder order is workspace, team, player, unlike the parameter order. The ids are all plain
    // text, so swapped arguments would compile and still match the pattern.
    return versionedObjectPath({workspaceId, teamId, playerId}, "profile", version, extension);
}

OrderedJson SyncedImage::playerUploadPayload(std::string_view localPath, std::int64_t photoVersion,
                                             std::string_view playerId, std::string_view teamId,
                                             std::string_view workspaceId) {
    OrderedJson payload = OrderedJson::object();
    payload["id"] = std::string(playerId);
    // The team id is sent beside the player's own id because it is a folder of the object path; in
    // the team payload, "id" already holds it.
    payload["team_id"] = std::string(teamId);
    payload["workspace_id"] = std::string(workspaceId);
    payload["local_path"] = std::string(localPath);
    payload["object_path"] =
        playerObjectPath(extensionFor(localPath), playerId, teamId, photoVersion, workspaceId);
    payload["photo_version"] = photoVersion;
    return payload;
}

std::string SyncedImage::teamObjectPath(std::string_view extension, std::string_view teamId,
                                        std::int64_t version, std::string_view workspaceId) {
    return versionedObjectPath({workspaceId, teamId}, "logo", version, extension);
}

OrderedJson SyncedImage::teamUploadPayload(std::string_view localPath, std::int64_t logoVersion,
                                           std::string_view teamId, std::string_view workspaceId) {
    OrderedJson payload = OrderedJson::object();
    payload["id"] = std::string(teamId);
    payload["workspace_id"] = std::string(workspaceId);
    payload["local_path"] = std::string(localPath);
    payload["object_path"] = teamObjectPath(extensionFor(localPath), teamId, logoVersion, workspaceId);
    payload["logo_version"] = logoVersion;
    return payload;
}

}  // namespace corvane
