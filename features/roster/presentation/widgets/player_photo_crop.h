#pragma once

// The player photo on its way to the crop square and out of it: a picked file prepared for framing
// (size limit, orientation, at most 4096 pixels on the longer side, PNG) on a short-lived worker,
// the framed photo drawn into a square, and the framed square rendered as a 1024 x 1024 PNG.
#include <QByteArray>
#include <QFuture>
#include <QImage>

#include "features/roster/domain/photo_crop_framing.h"

class QPainter;

namespace corvane::roster {

namespace PlayerPhotoCrop {

/// The longer side of a prepared photo at the most.
inline constexpr int kPreparedMaxSide = 4096;
/// The side of the rendered result.
inline constexpr int kResultSide = 1024;
/// The most a prepared photo may take to decode (RGBA bytes), the scaled decoding's overshoot
/// included; a small file describing an enormous image is refused like an unknown format.
inline constexpr qint64 kMaxDecodedBytes = 256LL * 1024 * 1024;
/// Qt's PNG quality of the prepared photo (100 stores it uncompressed, 0 compresses hardest).
inline constexpr int kPreparedPngQuality = 90;
inline constexpr const char* kSaveFailedMessage = "Could not save the photo.";

/// PNG bytes of the picked file ready for framing. Throws `PhotoProcessingError` naming the cause:
/// a file over 10 MB, too many pixels, an unknown format or a damaged file.
QByteArray preparePlayerPhotoBytes(const QByteArray& bytes);
/// `preparePlayerPhotoBytes` on a short-lived worker; the bytes are copied in and out, and a
/// failure reaches the future as it was thrown.
QFuture<QByteArray> preparePlayerPhoto(QByteArray bytes);
/// `cropPlayerPhoto` on a short-lived worker.
QFuture<QByteArray> cropPlayerPhotoAsync(QImage image, CropOffset offset, double zoom);

/// Draws the whole photo into its framing rectangle, clipped to the square (0, 0, side, side).
void paintPlayerPhoto(QPainter& painter, const QImage& image, CropOffset offset, double side, double zoom);
/// The framed square as a 1024 x 1024 PNG; what the photo does not cover stays transparent.
/// Throws `PhotoProcessingError` "Could not save the photo." when nothing could be encoded.
QByteArray cropPlayerPhoto(const QImage& image, CropOffset offset, double zoom);

}  // namespace PlayerPhotoCrop

}  // namespace corvane::roster
