#pragma once

// The pictures of a board that draws many markers and notes (the roster's photos, the teams' crests):
// each stored path is resolved once through the remote image cache, the row's local copy first, and
// decoded once per size bucket, so a turning camera that changes every size does not decode again.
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
std::optional<QImage> decodedPicture(const QString& file, int side);

class BoardPictures {
public:
    /// `arrived` runs on the UI thread when a downloaded picture comes in.
    explicit BoardPictures(std::function<void()> arrived);

    /// A row's picture drawn `side` pixels wide: the local copy when its file exists, else the
    /// stored path (a remote URL, a storage object path or a local file); none while it is
    /// downloading and when there is none.
    std::optional<QImage> pictureOf(const std::optional<std::string>& storedPath,
                                    const std::optional<std::string>& localPath, double side);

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
