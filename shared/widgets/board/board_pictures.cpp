/*
 * Finds or creates an entry per path, lets its BoardImageFile resolve the file, and decodes that
 * file once per size bucket. A call made while a download runs returns none; the arrived callback
 * signals when a new call can find the file, and that call does the decoding.
 */
#include "shared/widgets/board/board_pictures.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace corvane::board {

namespace {

// Buckets keep decodes few; the painters scale a picture into its place.
constexpr int kSmallestPictureBucket = 32;
constexpr int kLargestPictureBucket = 256;
// Paths a board keeps; past it the cache starts afresh (a board shows a few dozen pictures).
constexpr std::size_t kMostBoardPictures = 256;

// Doubles from 32 until the side is covered or 256 is reached: 100 gives 128, 64 stays 64, 300
// gives 256.
int pictureBucketOf(double side) {
    int bucket = kSmallestPictureBucket;
    while (bucket < side && bucket < kLargestPictureBucket) {
        bucket *= 2;
    }
    return bucket;
}

}  // namespace

std::optional<QImage> decodedPicture(const QString& file, int side) {
    QImageReader reader(file);
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty()) {
        // Set before reading, so the picture comes out of the reader already scaled: 400 by 200
        // for side 64 becomes 128 by 64.
        reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return image;
}

BoardPictures::BoardPictures(std::function<void()> arrived) : _arrived(std::move(arrived)) {}

std::optional<QImage> BoardPictures::pictureOf(const std::optional<std::string>& storedPath,
                                               const std::optional<std::string>& localPath, double side) {
    QString path;
    if (localPath && localPhotoFile(QString::fromStdString(*localPath))) {
        path = QString::fromStdString(*localPath);
    } else if (storedPath) {
        path = QString::fromStdString(*storedPath);
    }
    if (path.trimmed().isEmpty()) {
        return std::nullopt;
    }
    auto found = _entries.find(path);
    if (found == _entries.end()) {
        if (_entries.size() >= kMostBoardPictures) {
            // Dropping the entries also drops the results of their running downloads, since each
            // BoardImageFile owns the generation its callback checks.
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
        // Called only for a new entry, so a path that failed to resolve keeps its empty result
        // until the map is cleared.
        found->second.file->setPath(path);
    }
    Entry& entry = found->second;
    const std::optional<QString>& file = entry.file->file();
    if (!file) {
        return std::nullopt;
    }
    const int bucket = pictureBucketOf(side);
    if (const auto decoded = entry.decoded.find(bucket); decoded != entry.decoded.end()) {
        return decoded->second;
    }
    const std::optional<QImage> image = decodedPicture(*file, bucket);
    // A failed decode is not stored, so the next call reads the file again.
    if (image) {
        entry.decoded.emplace(bucket, *image);
    }
    return image;
}

}  // namespace corvane::board
