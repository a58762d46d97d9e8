#pragma once

// Picking one still image for a field view's photo. On the desktop a file dialog filtered to
// `kFieldViewImageTypes`; tests give a fake.
#include <QFuture>
#include <array>
#include <optional>
#include <string>

namespace corvane::field_views {

inline constexpr std::array<const char*, 9> kFieldViewImageTypes{"jpg", "jpeg", "png",  "bmp", "webp",
                                                                 "gif", "tif",  "tiff", "apng"};

/// Whether a file name ends in one of `kFieldViewImageTypes`, in any case.
bool isFieldViewImageName(const std::string& fileName);

class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    /// The picked file's path, or nothing when the user cancelled.
    virtual QFuture<std::optional<std::string>> pickImage() = 0;
};

}  // namespace corvane::field_views
