#pragma once

#include <QByteArray>
#include <QFuture>
#include <cstdint>

namespace corvane::tactics {

/// A picked photo made ready for analysis: an upright JPEG of at most 2048 pixels on its long side,
/// white where it was transparent.
struct TacticPhoto {
    QByteArray bytes;
    /// Width over height of the upright image.
    double aspect = 1.0;
};

namespace TacticPhotoLimits {
inline constexpr std::int64_t kMaxBytes = 20971520;
inline constexpr std::int64_t kMaxPixels = 40000000;
inline constexpr int kMaxSide = 2048;
inline constexpr int kJpegQuality = 92;
}  // namespace TacticPhotoLimits

/// Checks the byte and pixel limits (the size read from the header, nothing decoded) and then runs
/// `prepareTacticPhotoNow` on a short-lived worker with a copy of the bytes. Fails with a
/// `CodedError` "image_too_large" or "image_not_supported", or with a `std::runtime_error` carrying
/// the decoder's message when the header cannot be read.
QFuture<TacticPhoto> prepareTacticPhoto(QByteArray bytes);

/// The worker body: decode, apply the orientation tag, sample down by hand to the long side of 2048
/// (nearest source pixel), put on white and encode as JPEG of quality 92. Fails with
/// "image_not_supported", or "image_damaged" for a JPEG cut short.
TacticPhoto prepareTacticPhotoNow(const QByteArray& bytes);

}  // namespace corvane::tactics
