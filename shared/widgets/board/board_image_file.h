#pragma once

// The picture file of a board item (a player's photo, a team's crest): a local file at once, or a
// remote URL or storage object path through the UI kit's remote image cache, which shows the cached
// file at once and otherwise downloads it. The newest path wins: a download for an older one that
// ends later is dropped.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace corvane::board {

/// A stored photo path as a local file: an absolute path or a file URL, trimmed; nothing for a blank
/// path, a web address or a file that does not exist.
std::optional<QString> localPhotoFile(const QString& path);

class BoardImageFile {
public:
    /// `arrived` runs on the UI thread when a downloaded file comes in after `setPath` returned.
    explicit BoardImageFile(std::function<void()> arrived);

    /// Resolves the path; false when it is the path already set.
    bool setPath(const QString& path);
    const QString& path() const { return _path; }
    /// The local file to decode; none while a download runs, for a blank path, a missing file or a
    /// download that failed.
    const std::optional<QString>& file() const { return _file; }

private:
    std::function<void()> _arrived;
    QString _path;
    std::optional<QString> _file;
    bool _settingPath = false;
    /// Counts the paths set; downloads hold it weakly, so none lands after the owner is gone.
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

}  // namespace corvane::board
