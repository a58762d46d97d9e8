#include "features/field_views/domain/field_view_photo.h"

#include "core/sync/image/synced_image.h"

namespace corvane::field_views {

namespace {

bool hasLocalImage(const db::FieldView& view) {
    return view.localImagePath && !view.localImagePath->empty();
}

// A stored row comes from the backend too: its asset path must not reach a file outside the
// application's assets or any other kind of address.
bool namesPackagedAsset(const std::string& path) {
    return !path.empty() && path.find("..") == std::string::npos && path.front() != '/' &&
           path.front() != '\\' && path.find(':') == std::string::npos;
}

}  // namespace

bool FieldViewPhoto::hasPhoto(const db::FieldView& view) {
    return hasLocalImage(view) || !view.assetPath.empty();
}

std::optional<FieldViewImageSource> FieldViewPhoto::photo(const db::FieldView& view) {
    if (hasLocalImage(view)) {
        return FieldViewImageSource{FieldViewImageSource::Kind::localFile, *view.localImagePath};
    }
    const std::string& asset = view.assetPath;
    if (asset.empty() || SyncedImage::isStorageObjectPath(asset) || SyncedImage::isRemoteUrl(asset) ||
        !namesPackagedAsset(asset)) {
        return std::nullopt;
    }
    return FieldViewImageSource{FieldViewImageSource::Kind::asset, asset};
}

}  // namespace corvane::field_views
