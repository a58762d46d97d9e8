#pragma once

// Turns a picked image (team logo, player photo, photo of a pitch) into a stored file: bounded input,
// any format the codecs detect from content, the orientation tag applied, scaled down to a maximum
// side, PNG when it has transparency and JPEG otherwise, plus a 256-pixel-wide thumbnail.
#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/errors/app_exception.h"

namespace corvane {

/// Why a picked image is refused. Each has its own code, so the screens name the cause in the
/// user's language.
enum class ImageRefusal {
    /// The file holds more than `PhotoProcessor::kMaxInputBytes`.
    FileTooLarge,
    /// The header is readable, but the picture has more pixels than may be decoded.
    TooManyPixels,
    /// No codec recognises the content.
    Unsupported,
    /// The format is recognised but the data is cut short or broken.
    Damaged,
};

/// Input the processor refuses. Its code ("image.file_too_large", "image.too_many_pixels",
/// "image.not_supported", "image.damaged") gives the localized text; its message is the English one.
class PhotoProcessingError : public AppException {
public:
    explicit PhotoProcessingError(ImageRefusal reason);
    /// A failure of its own wording that is no refusal of the input (an encoder that gave nothing).
    explicit PhotoProcessingError(const std::string& message);

    ImageRefusal reason() const { return _reason; }
    static const char* codeOf(ImageRefusal reason);
    static const char* messageOf(ImageRefusal reason);

private:
    ImageRefusal _reason = ImageRefusal::Unsupported;
};

struct ProcessedImage {
    /// Absolute path of the stored image.
    QString path;
    /// Pixels of the stored image.
    int width = 0;
    int height = 0;
};

struct EncodedImage {
    QByteArray bytes;
    /// The image that was encoded, after any refit.
    QImage image;
    bool isPng = false;
};

class PhotoProcessor {
public:
    static constexpr std::int64_t kMaxInputBytes = 10485760;
    static constexpr int kJpegQuality = 86;
    static constexpr std::int64_t kPngRefitBytes = 5242880;
    static constexpr int kPngRefitSide = 1024;
    static constexpr int kThumbnailWidth = 256;
    static constexpr int kThumbnailQuality = 80;
    /// The largest decoded buffer the processor allocates (RGBA bytes). A small file can describe an
    /// enormous image; one that cannot be decoded within this is refused as too large.
    static constexpr std::int64_t kMaxDecodedBytes = 128LL * 1024 * 1024;

    static constexpr const char* kTooLargeMessage = "The image is larger than 10 MB.";
    static constexpr const char* kTooManyPixelsMessage =
        "The image has too many pixels. Choose one under 30 megapixels.";
    static constexpr const char* kUnsupportedMessage = "That image format is not supported.";
    static constexpr const char* kDamagedMessage = "The image is damaged or incomplete.";

    /// `supportRoot` is the application support folder; folders given to `process` are inside it.
    explicit PhotoProcessor(QString supportRoot);
    /// The processor over the platform's application support folder.
    static PhotoProcessor forApplication();

    /// Reads the whole file, then as `processBytes`.
    ProcessedImage process(const std::string& name, int maxSide, const QString& file,
                           const std::string& folder) const;
    /// Stores `bytes` as `<folder>/<name>.png|.jpg` with a `<name>_thumb` companion. `folder` is a
    /// relative path of plain segments and `name` a single segment; anything else is refused.
    ProcessedImage processBytes(const std::string& name, const QByteArray& bytes, int maxSide,
                                const std::string& folder) const;
    /// `processBytes` on a short-lived worker; the input is copied in and the result out.
    QFuture<ProcessedImage> processBytesAsync(std::string name, QByteArray bytes, int maxSide,
                                              std::string folder) const;

    /// Removes an image `processBytes` stored in `folder`, with its thumbnail; false, touching
    /// nothing, for a path that is not a stored image of that folder.
    bool removeStored(const QString& path, const std::string& folder) const;

    /// The image unchanged when neither side exceeds `maxSide`, else scaled in proportion so that the
    /// longer side (the width when both are equal) is `maxSide`; no side becomes smaller than 1.
    static QImage fit(const QImage& image, int maxSide);
    /// The size `fit` gives an image of `size`.
    static QSize fittedSize(QSize size, int maxSide);
    /// PNG when the image has transparency, else JPEG at `jpgQuality`.
    static EncodedImage encode(const QImage& image, int jpgQuality = kJpegQuality);
    static bool hasTransparency(const QImage& image);
    /// Decodes no larger than needed for `maxSide` (scaled decoding where the codec has it), with the
    /// orientation tag applied, within `maxDecodedBytes` of pixels. Throws `PhotoProcessingError`.
    static QImage decode(const QByteArray& bytes, int maxSide, std::int64_t maxDecodedBytes = kMaxDecodedBytes);
    /// False for a JPEG cut short: one whose segments or scans run out before the end-of-image
    /// marker. The codec would fill the missing rows with grey and report success. True for
    /// anything that is not a JPEG.
    static bool jpegComplete(const QByteArray& bytes);

private:
    QString _root;
};

}  // namespace corvane
