#pragma once

// Picking the one still image a tactic is made from: the same file dialog and image types as the
// field views' photos; tests give a fake.
#include <QFuture>
#include <optional>
#include <string>

namespace corvane::tactics {

class TacticPhotoImagePicker {
public:
    virtual ~TacticPhotoImagePicker() = default;
    /// The picked file's local path, or nothing when the user cancelled.
    virtual QFuture<std::optional<std::string>> pickImage() = 0;
};

}  // namespace corvane::tactics
