#include "core/sync/image/synced_image.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "core/text/utf16.h"

namespace corvane {

namespace {

// Compiled once for the process; object paths never carry a scheme, a leading slash or upper-case
// extensions.
const std::regex& objectPathPattern() {
    static const std::regex pattern(
        R"(^(?:[^/]+/[^/]+/[^/]+/profile_v\d+|[^/]+/[^/]+/logo_v\d+|[^/]+/[^/]+/field_v\d+)\.(jpg|png)$)",
        std::regex::ECMAScript | std::regex::optimize);
    return pattern;
}

}  // namespace

bool SyncedImage::isRemoteUrl(std::optional<std::string_view> text) {
    const std::string trimmed = text::trim(text.value_or(std::string_view{}));
    return trimmed.starts_with("http://") || trimmed.starts_with("https://");
}

bool SyncedImage::isStorageObjectPath(std::optional<std::string_view> text) {
    const std::string trimmed = text::trim(text.value_or(std::string_view{}));
    if (trimmed.empty() || isRemoteUrl(trimmed) || trimmed.front() == '/') {
        return false;
    }
    return std::regex_match(trimmed, objectPathPattern());
}

std::string SyncedImage::extensionFor(std::string_view localPath) {
    std::string lower = text::trim(localPath);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.ends_with(".png") ? ".png" : ".jpg";
}

std::string SyncedImage::fieldViewObjectPath(std::string_view extension, std::string_view viewId,
                                             std::int64_t version, std::string_view workspaceId) {
    std::string path(workspaceId);
    path += '/';
    path += viewId;
    path += "/field_v";
    path += std::to_string(version);
    path += extension;
    return path;
}

OrderedJson SyncedImage::fieldViewUploadPayload(std::int64_t assetVersion, std::string_view localPath,
                                                std::string_view viewId, std::string_view workspaceId) {
    OrderedJson payload = OrderedJson::object();
    payload["id"] = std::string(viewId);
    payload["workspace_id"] = std::string(workspaceId);
    payload["local_path"] = std::string(localPath);
    payload["object_path"] = fieldViewObjectPath(extensionFor(localPath), viewId, assetVersion, workspaceId);
    payload["asset_version"] = assetVersion;
    return payload;
}

}  // namespace corvane
