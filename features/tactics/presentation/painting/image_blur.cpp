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
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double m = std::round((12.0 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes) /
                                (-4.0 * lower - 4.0));
    std::array<int, 3> radii{};
    for (int i = 0; i < passes; ++i) {
        radii[static_cast<std::size_t>(i)] = ((i < m ? lower : upper) - 1) / 2;
    }
    return radii;
}

// One running-sum box pass over `count` lines of `length` pixels, `stride` apart within a line.
void boxPass(QRgb* pixels, int count, int length, qsizetype lineStep, qsizetype stride, int radius,
             std::vector<QRgb>& scratch) {
    if (radius <= 0 || length <= 0) {
        return;
    }
    scratch.resize(static_cast<std::size_t>(length));
    const int window = 2 * radius + 1;
    for (int line = 0; line < count; ++line) {
        QRgb* start = pixels + line * lineStep;
        for (int i = 0; i < length; ++i) {
            scratch[static_cast<std::size_t>(i)] = start[i * stride];
        }
        std::array<int, 4> sum{};
        const auto add = [&](int index, int sign) {
            if (index < 0 || index >= length) {
                return;  // transparent beyond the edge
            }
            const QRgb p = scratch[static_cast<std::size_t>(index)];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        for (int i = -radius; i < radius; ++i) {
            add(i, 1);
        }
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            start[i * stride] = qRgba((sum[1] + window / 2) / window, (sum[2] + window / 2) / window,
                                      (sum[3] + window / 2) / window, (sum[0] + window / 2) / window);
            add(i - radius, -1);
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
    const qsizetype rowPixels = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    std::vector<QRgb> scratch;
    for (int radius : boxRadiiFor(sigma)) {
        boxPass(pixels, height, width, rowPixels, 1, radius, scratch);
        boxPass(pixels, width, height, 1, rowPixels, radius, scratch);
    }
}

void paintBlurred(QPainter& canvas, const QRectF& bounds, double sigma, const std::function<void(QPainter&)>& draw) {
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
