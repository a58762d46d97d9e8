#pragma once

// The roster's photos for a board that draws many markers: each stored path is resolved once through
// the remote image cache, the player's local copy first, and decoded once per size bucket, so a
// turning camera that changes every marker's size does not decode again.
#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "shared/widgets/board/board_image_file.h"

namespace corvane::board {

/// The file decoded so that it covers a square of `side` pixels; none when it does not decode.
std::optional<QImage> decodedPhoto(const QString& file, int side);

class BoardPlayerPhotos {
public:
    /// `arrived` runs on the UI thread when a downloaded photo comes in.
    explicit BoardPlayerPhotos(std::function<void()> arrived);

    /// The photo of a roster player drawn `side` pixels wide: the local copy when its file exists,
    /// else the stored path (a remote URL, a storage object path or a local file); none while it is
    /// downloading and when there is none.
    std::optional<QImage> photoOf(const std::optional<std::string>& photoPath,
                                  const std::optional<std::string>& localPhotoPath, double side);

private:
    struct Entry {
        std::unique_ptr<BoardImageFile> file;
        /// By size bucket (a power of two).
        std::map<int, QImage> decoded;
    };

    std::function<void()> _arrived;
    std::map<QString, Entry> _entries;
};

}  // namespace corvane::board
