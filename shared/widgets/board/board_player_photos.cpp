/*
 * Serves player photos from a map keyed by path. The first request for a path creates its entry
 * and starts resolving it; later ones reuse the resolved file and, for a bucket already decoded,
 * the image too. Until a download lands the result is none, and the arrived callback marks the
 * moment a new call can find the file.
 */
#include "shared/widgets/board/board_player_photos.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace corvane::board {

namespace {

// Buckets keep decodes few; the painter scales the photo into the marker's circle.
constexpr int kSmallestPhotoBucket = 32;
constexpr int kLargestPhotoBucket = 256;
// Paths a board keeps; past it the cache starts afresh (a board shows a few dozen players).
constexpr std::size_t kMostBoardPhotos = 256;

// Rounds up to the next bucket, so 33 and 60 both give 64 and share one decode; sides above 256
// get 256.
int photoBucketOf(double side) {
    int bucket = kSmallestPhotoBucket;
    while (bucket < side && bucket < kLargestPhotoBucket) {
        bucket *= 2;
    }
    return bucket;
}

}  // namespace

std::optional<QImage> decodedPhoto(const QString& file, int side) {
    QImageReader reader(file);
    const QSize full = reader.size();
    // Without a size known up front the scaling is left out and the photo is returned at its full
    // size.
    if (full.isValid() && !full.isEmpty()) {
        reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return image;
}

BoardPlayerPhotos::BoardPlayerPhotos(std::function<void()> arrived) : _arrived(std::move(arrived)) {}

std::optional<QImage> BoardPlayerPhotos::photoOf(const std::optional<std::string>& photoPath,
                                                 const std::optional<std::string>& localPhotoPath,
                                                 double side) {
    QString path;
    // A local copy whose file is gone falls through to the stored path; with neither, the path
    // stays empty and no entry is made.
    if (localPhotoPath && localPhotoFile(QString::fromStdString(*localPhotoPath))) {
        path = QString::fromStdString(*localPhotoPath);
    } else if (photoPath) {
        path = QString::fromStdString(*photoPath);
    }
    if (path.trimmed().isEmpty()) {
        return std::nullopt;
    }
    auto found = _entries.find(path);
    if (found == _entries.end()) {
        // Checked before the insert, so the map holds at most 256 entries and the new one is not
        // cleared away.
        if (_entries.size() >= kMostBoardPhotos) {
            _entries.clear();
        }
        Entry entry{std::make_unique<BoardImageFile>([this] {
                        if (_arrived) {
                            _arrived();
                        }
                    }),
                    {}};
        // Made in place first: a cache that answers at once finds the entry there.
        found = _entries.emplace(path, std::move(entry)).first;
        found->second.file->setPath(path);
    }
    Entry& entry = found->second;
    const std::optional<QString>& file = entry.file->file();
    if (!file) {
        return std::nullopt;
    }
    const int bucket = photoBucketOf(side);
    if (const auto decoded = entry.decoded.find(bucket); decoded != entry.decoded.end()) {
        return decoded->second;
    }
    const std::optional<QImage> image = decodedPhoto(*file, bucket);
    if (image) {
        entry.decoded.emplace(bucket, *image);
    }
    return image;
}

}  // namespace corvane::board
