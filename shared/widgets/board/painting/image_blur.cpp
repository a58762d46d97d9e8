#include "shared/widgets/board/painting/image_blur.h"

#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace corvane::tactics {
namespace {

// Box radii whose three passes together have the variance of the Gaussian.
std::array<int, 3> boxRadiiFor(double sigma) {
    constexpr int passes = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double m =
        std::round((12.0 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes) /
                   (-4.0 * lower - 4.0));
    std::array<int, 3> radii{};
    for (int i = 0; i < passes; ++i) {
        radii[static_cast<std::size_t>(i)] = ((i < m ? lower : upper) - 1) / 2;
    }
    return radii;
}

// The window's mean, rounded, as a multiply and a shift in place of a division per pixel: exact
// for every sum a window of bytes can reach.
struct WindowMean {
    explicit WindowMean(int window)
        : half(static_cast<std::uint64_t>(window / 2)),
          factor(((std::uint64_t{1} << 32) + static_cast<std::uint64_t>(window) - 1) /
                 static_cast<std::uint64_t>(window)) {}
    [[gnu::always_inline]] uchar operator()(int sum) const {
        return static_cast<uchar>(((static_cast<std::uint64_t>(sum) + half) * factor) >> 32);
    }
    std::uint64_t half;
    std::uint64_t factor;
};

// One running-sum box pass along each of `count` rows of `length` pixels of `Channels` bytes,
// `rowStep` bytes apart; beyond a row's ends the pixels are transparent. Each channel is averaged
// on its own.
template <int Channels>
void boxPassAlongRows(uchar* pixels, int count, int length, qsizetype rowStep, int radius,
                      std::vector<uchar>& scratch) {
    if (radius <= 0 || length <= 0) {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(length) * Channels;
    scratch.resize(bytes);
    const WindowMean mean(2 * radius + 1);
    for (int line = 0; line < count; ++line) {
        uchar* out = pixels + line * rowStep;
        std::copy_n(out, bytes, scratch.data());
        const uchar* source = scratch.data();
        std::array<int, Channels> sum{};
        for (int i = 0; i < std::min(radius, length); ++i) {
            for (int c = 0; c < Channels; ++c) {
                sum[static_cast<std::size_t>(c)] += source[i * Channels + c];
            }
        }
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < Channels; ++c) {
                int& s = sum[static_cast<std::size_t>(c)];
                if (i + radius < length) {
                    s += source[(i + radius) * Channels + c];
                }
                out[i * Channels + c] = mean(s);
                if (i - radius >= 0) {
                    s -= source[(i - radius) * Channels + c];
                }
            }
        }
    }
}

// The same pass down the columns, a row at a time: the sums of every column move together, so the
// image is read in its own order and the inner loop runs over contiguous bytes.
void boxPassDownColumns(uchar* pixels, int rows, qsizetype rowBytes, qsizetype rowStep, int radius,
                        std::vector<uchar>& scratch) {
    if (radius <= 0 || rows <= 0) {
        return;
    }
    const auto width = static_cast<std::size_t>(rowBytes);
    scratch.resize(width * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        std::copy_n(pixels + y * rowStep, width, scratch.data() + static_cast<std::size_t>(y) * width);
    }
    const auto sourceRow = [&](int y) { return scratch.data() + static_cast<std::size_t>(y) * width; };
    const WindowMean mean(2 * radius + 1);
    std::vector<int> sums(width, 0);
    for (int y = 0; y < std::min(radius, rows); ++y) {
        const uchar* in = sourceRow(y);
        for (std::size_t x = 0; x < width; ++x) {
            sums[x] += in[x];
        }
    }
    for (int y = 0; y < rows; ++y) {
        if (y + radius < rows) {
            const uchar* in = sourceRow(y + radius);
            for (std::size_t x = 0; x < width; ++x) {
                sums[x] += in[x];
            }
        }
        uchar* out = pixels + y * rowStep;
        for (std::size_t x = 0; x < width; ++x) {
            out[x] = mean(sums[x]);
        }
        if (y - radius >= 0) {
            const uchar* in = sourceRow(y - radius);
            for (std::size_t x = 0; x < width; ++x) {
                sums[x] -= in[x];
            }
        }
    }
}

}  // namespace

void gaussianBlur(QImage& image, double sigma) {
    if (!(sigma > 0.0) || image.isNull()) {
        return;
    }
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const int width = image.width();
    const int height = image.height();
    const qsizetype row = image.bytesPerLine();
    constexpr qsizetype pixel = sizeof(QRgb);
    uchar* pixels = image.bits();
    std::vector<uchar> scratch;
    for (int radius : boxRadiiFor(sigma)) {
        boxPassAlongRows<4>(pixels, height, width, row, radius, scratch);
        boxPassDownColumns(pixels, height, width * pixel, row, radius, scratch);
    }
}

void paintBlurred(QPainter& canvas, const QRectF& bounds, double sigma,
                  const std::function<void(QPainter&)>& draw) {
    const QTransform world = canvas.worldTransform();
    const double zoom = std::sqrt(std::abs(world.determinant()));
    const double deviceSigma = sigma * (zoom > 0.0 ? zoom : 1.0);
    const int margin = static_cast<int>(std::ceil(3.0 * deviceSigma)) + 1;
    QRect area = world.mapRect(bounds).toAlignedRect().adjusted(-margin, -margin, margin, margin);
    // Nothing beyond the device's edge (and its blur margin) can show.
    if (const QPaintDevice* device = canvas.device()) {
        area &= QRect(-margin, -margin, device->width() + 2 * margin, device->height() + 2 * margin);
    }
    if (area.isEmpty()) {
        return;
    }
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
        draw(painter);
    }
    gaussianBlur(layer, deviceSigma);
    canvas.save();
    canvas.setWorldTransform(QTransform());
    canvas.drawImage(area.topLeft(), layer);
    canvas.restore();
}

}  // namespace corvane::tactics

namespace corvane::tactics {

void paintBlurredShadow(QPainter& canvas, const QRectF& bounds, double sigma,
                        const std::function<void(QPainter&)>& draw) {
    const QTransform world = canvas.worldTransform();
    const double zoom = std::sqrt(std::abs(world.determinant()));
    const double deviceSigma = sigma * (zoom > 0.0 ? zoom : 1.0);
    // A soft shadow loses nothing visible at half resolution, and costs a quarter of the pixels.
    const double scale = deviceSigma >= 2.0 ? 0.5 : 1.0;
    const int margin = static_cast<int>(std::ceil(3.0 * deviceSigma)) + 2;
    QRect area = world.mapRect(bounds).toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (const QPaintDevice* device = canvas.device()) {
        area &= QRect(-margin, -margin, device->width() + 2 * margin, device->height() + 2 * margin);
    }
    if (area.isEmpty()) {
        return;
    }
    const QSize size(static_cast<int>(std::ceil(area.width() * scale)),
                     static_cast<int>(std::ceil(area.height() * scale)));
    QImage layer(size, QImage::Format_Alpha8);
    layer.fill(0);
    {
        QPainter painter(&layer);
        // The blur smooths every edge; antialiasing would only triple the cost of the strokes.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()) *
                             QTransform::fromScale(scale, scale));
        draw(painter);
    }
    uchar* pixels = layer.bits();
    const qsizetype row = layer.bytesPerLine();
    std::vector<uchar> scratch;
    for (int radius : boxRadiiFor(deviceSigma * scale)) {
        boxPassAlongRows<1>(pixels, layer.height(), layer.width(), row, radius, scratch);
        boxPassDownColumns(pixels, layer.height(), layer.width(), row, radius, scratch);
    }
    // Black at the blurred alpha, made here in one pass: drawn as it stands, the alpha layer would
    // be converted through the general path first.
    QImage shade(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        const uchar* alpha = layer.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(shade.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            out[x] = QRgb{alpha[x]} << 24;
        }
    }
    canvas.save();
    canvas.setWorldTransform(QTransform());
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    canvas.drawImage(QRectF(area.topLeft(), QSizeF(size.width() / scale, size.height() / scale)), shade);
    canvas.restore();
}

}  // namespace corvane::tactics
