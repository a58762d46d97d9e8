/*
 * Softens drawings by approximating a Gaussian with three box passes per axis, each a running sum
 * whose cost per pixel does not grow with the radius. gaussianBlur() works on an image in place;
 * the two paint functions draw into an off-screen layer, blur it and put it on the canvas with the
 * transform reset. paintBlurred() keeps colour, while paintBlurredShadow() keeps coverage alone
 * and may work at half size.
 */
#include "features/tactics/presentation/painting/image_blur.h"

#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace corvane::tactics {
namespace {

// Box radii whose three passes together have the variance of the Gaussian.
std::array<int, 3> boxRadiiFor(double sigma) {
    constexpr int passes = 3;
    // A box needs an odd width to have a centre pixel, so the ideal width is bracketed by two odd
    // ones and m passes take the smaller. Sigma 2 gives an ideal of 4.12, widths 3 and 5, and m =
    // 2 (1.5 rounded), hence radii 1, 1, 2. Sigma 0.5 gives 0, 0, 0, which changes nothing.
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

// Adds (sign 1) or takes (sign -1) one pixel's channels to or from a window's sums. Always inlined:
// with the sanitizers' checks the compiler would otherwise call it once per pixel.
template <int Channels>
[[gnu::always_inline]] inline void addToWindow(std::array<int, Channels>& sum, const uchar* pixel, int sign) {
    for (int c = 0; c < Channels; ++c) {
        sum[static_cast<std::size_t>(c)] += sign * pixel[c];
    }
}

// One running-sum box pass over `count` lines of `length` pixels of `Channels` bytes each, `stride`
// bytes apart within a line; beyond the line's ends the pixels are transparent. Each channel is
// averaged on its own; the window's edges are walked apart from its middle so the inner loop needs
// no bounds checks.
template <int Channels>
void boxPass(uchar* pixels, int count, int length, qsizetype lineStep, qsizetype stride, int radius,
             std::vector<uchar>& scratch) {
    if (radius <= 0 || length <= 0) {
        return;
    }
    scratch.resize(static_cast<std::size_t>(length) * Channels);
    const int window = 2 * radius + 1;
    const int half = window / 2;
    for (int line = 0; line < count; ++line) {
        uchar* start = pixels + line * lineStep;
        // The line is copied because results overwrite it in place while the sums still need the
        // original pixels.
        for (int i = 0; i < length; ++i) {
            std::copy_n(start + i * stride, Channels,
                        scratch.data() + static_cast<std::ptrdiff_t>(i) * Channels);
        }
        const uchar* source = scratch.data();
        std::array<int, Channels> sum{};
        for (int i = 0; i < std::min(radius, length); ++i) {
            addToWindow<Channels>(sum, source + i * Channels, 1);
        }
        for (int i = 0; i < length; ++i) {
            if (i + radius < length) {
                addToWindow<Channels>(sum, source + (i + radius) * Channels, 1);
            }
            uchar* out = start + i * stride;
            for (int c = 0; c < Channels; ++c) {
                // Dividing by the full window near the ends too makes edges fade out, and half
                // rounds to nearest. Colour and alpha are averaged alike, so a premultiplied
                // colour stays within its alpha.
                out[c] = static_cast<uchar>((sum[static_cast<std::size_t>(c)] + half) / window);
            }
            if (i - radius >= 0) {
                addToWindow<Channels>(sum, source + (i - radius) * Channels, -1);
            }
        }
    }
}

}  // namespace

void gaussianBlur(QImage& image, double sigma) {
    // Written as a negation so that NaN returns early too.
    if (!(sigma > 0.0) || image.isNull()) {
        return;
    }
    // With straight alpha, the colour of transparent pixels would bleed into the average.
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
        // Rows first, then columns: the second call swaps count with length and line step with
        // stride.
        boxPass<4>(pixels, height, width, row, pixel, radius, scratch);
        boxPass<4>(pixels, width, height, pixel, row, radius, scratch);
    }
}

void paintBlurred(QPainter& canvas, const QRectF& bounds, double sigma,
                  const std::function<void(QPainter&)>& draw) {
    const QTransform world = canvas.worldTransform();
    // The root of the determinant is the mean zoom: at 2x the determinant is 4, so sigma 3 becomes
    // 6 device pixels and the margin 19. A singular transform gives 0 and leaves sigma unscaled.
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
        // The scope ends the painter before the blur touches the layer's pixels.
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The world transform applies first, then the shift that puts the area's corner at the
        // layer's origin.
        painter.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
        draw(painter);
    }
    gaussianBlur(layer, deviceSigma);
    canvas.save();
    // The layer is already in device pixels, so the transform must not apply twice.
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
    // Alpha8 stores coverage alone, so the colours that draw uses are not kept.
    QImage layer(size, QImage::Format_Alpha8);
    layer.fill(0);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()) *
                             QTransform::fromScale(scale, scale));
        draw(painter);
    }
    uchar* pixels = layer.bits();
    const qsizetype row = layer.bytesPerLine();
    std::vector<uchar> scratch;
    // Sigma shrinks with the layer: 4 device pixels become 2 at half scale, with radii 1, 1, 2.
    for (int radius : boxRadiiFor(deviceSigma * scale)) {
        boxPass<1>(pixels, layer.height(), layer.width(), row, 1, radius, scratch);
        boxPass<1>(pixels, layer.width(), layer.height(), 1, row, radius, scratch);
    }
    canvas.save();
    canvas.setWorldTransform(QTransform());
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The target size comes from the rounded-up layer, not from the area: a width of 101 gives 51
    // pixels, drawn 102 wide, which keeps the factor at exactly 2.
    canvas.drawImage(QRectF(area.topLeft(), QSizeF(size.width() / scale, size.height() / scale)), layer);
    canvas.restore();
}

}  // namespace corvane::tactics
