#pragma once

#include <optional>
#include <string>

#include "core/database/tables/field_views_table.h"

namespace corvane::field_views {

/// Where the image of a field view's photo comes from.
struct FieldViewImageSource {
    enum class Kind {
        /// A file on this device (`path` as stored in `local_image_path`).
        localFile,
        /// An image packaged with the application (`path` is its relative name).
        asset,
    };
    Kind kind = Kind::localFile;
    std::string path;

    friend bool operator==(const FieldViewImageSource&, const FieldViewImageSource&) = default;
};

/// Whether a field view has a photo and where its image comes from.
namespace FieldViewPhoto {

/// A non-empty local image path or a non-empty asset path.
bool hasPhoto(const db::FieldView& view);

/// The local file when one is recorded; else the packaged asset the asset path names; else
/// nothing, also for a photo known only by a storage object path or a remote address. An asset path
/// can name only a packaged asset: one with "..", an absolute path or a scheme gives no image.
std::optional<FieldViewImageSource> photo(const db::FieldView& view);

}  // namespace FieldViewPhoto

}  // namespace corvane::field_views
