#pragma once

// Picking the one still image a tactic is made from. On the desktop a file dialog filtered to
// `kTacticPhotoImageTypes`; tests give a fake.
#include <QFuture>
#include <array>
#include <optional>
#include <string>

namespace corvane::tactics {

inline constexpr std::array<const char*, 9> kTacticPhotoImageTypes{"jpg", "jpeg", "png",  "bmp", "webp",
                                                                   "gif", "tif",  "tiff", "apng"};

/// The file dialog's name filter over `kTacticPhotoImageTypes` ("Images (*.jpg *.jpeg …)").
std::string tacticPhotoNameFilter();

class TacticPhotoImagePicker {
public:
    virtual ~TacticPhotoImagePicker() = default;
    /// The picked file's local path, or nothing when the user cancelled.
    virtual QFuture<std::optional<std::string>> pickImage() = 0;
};

}  // namespace corvane::tactics
