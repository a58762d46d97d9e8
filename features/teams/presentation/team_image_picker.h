#pragma once

// Picking the image for a team's logo. The app answers with a file dialog in QML; tests script it.
#include <QFuture>
#include <optional>
#include <string>

namespace corvane::teams {

class TeamImagePicker {
public:
    virtual ~TeamImagePicker() = default;
    /// The picked file's path, or nothing when the user cancelled.
    virtual QFuture<std::optional<std::string>> pickImage() = 0;
};

}  // namespace corvane::teams
