#pragma once

// Picking one still image for a photo: a field view's pitch or a tactic drawn on one. On the
// desktop the platform's file dialog filtered to `kFieldViewImageTypes`; tests give a fake.
#include <QFuture>
#include <array>
#include <optional>
#include <string>

namespace corvane::field_views {

inline constexpr std::array<const char*, 9> kFieldViewImageTypes{"jpg", "jpeg", "png",  "bmp", "webp",
                                                                 "gif", "tif",  "tiff", "apng"};

/// The file dialog's name filter over `kFieldViewImageTypes` ("Images (*.jpg *.jpeg …)").
std::string imageNameFilter();

class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    /// The picked file's local path, or nothing when the user cancelled.
    virtual QFuture<std::optional<std::string>> pickImage() = 0;
};

}  // namespace corvane::field_views
