#include "shared/widgets/shadow_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::widgets {

namespace {

int blurExtent(double blur) {
    const double sigma = blur * 0.57735 + 0.5;
    return static_cast<int>(std::ceil(sigma * 3));
}

/// Three box blurs of one alpha row or column approximate a Gaussian.
void boxBlur(std::vector<float>& values, int stride, int count, int offset, int box) {
    std::vector<float> line(static_cast<std::size_t>(count));
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < count; ++i) {
            line[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(offset + i * stride)];
        }
        double sum = 0;
        const int half = box / 2;
        for (int i = -half; i <= half; ++i) {
            sum += i >= 0 && i < count ? line[static_cast<std::size_t>(i)] : 0.0;
        }
        for (int i = 0; i < count; ++i) {
            values[static_cast<std::size_t>(offset + i * stride)] = static_cast<float>(sum / box);
            const int out = i - half;
            const int in = i + half + 1;
            sum -= out >= 0 ? line[static_cast<std::size_t>(out)] : 0.0;
            sum += in < count ? line[static_cast<std::size_t>(in)] : 0.0;
        }
    }
}

}  // namespace

int shadowImageBorder(double blur, double radius) {
    return blurExtent(blur) + static_cast<int>(std::ceil(std::max(0.0, radius)));
}

QImage shadowImage(double blur, double radius, QRgb color) {
    const int extent = blurExtent(blur);
    const int border = shadowImageBorder(blur, radius);
    const int side = 2 * border + 2;
    QImage shape(side, side, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const QRectF box(extent, extent, side - 2.0 * extent, side - 2.0 * extent);
        const double r = std::min(radius, box.width() / 2);
        painter.drawRoundedRect(box, r, r);
    }
    std::vector<float> alpha(static_cast<std::size_t>(side * side));
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            alpha[static_cast<std::size_t>(y * side + x)] = static_cast<float>(qAlpha(row[x])) / 255.0f;
        }
    }
    const double sigma = blur * 0.57735 + 0.5;
    // The box width whose three passes match the sigma.
    const int box = std::max(1, static_cast<int>(std::lround(std::sqrt(4.0 * sigma * sigma + 1.0)))) | 1;
    if (blur > 0) {
        for (int y = 0; y < side; ++y) {
            boxBlur(alpha, 1, side, y * side, box);
        }
        for (int x = 0; x < side; ++x) {
            boxBlur(alpha, side, side, x, box);
        }
    }
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    const double baseAlpha = qAlpha(color) / 255.0;
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int a = std::clamp(static_cast<int>(std::lround(alpha[static_cast<std::size_t>(y * side + x)] * baseAlpha * 255)), 0, 255);
            row[x] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), a));
        }
    }
    return out;
}

QImage ShadowImageProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    const QStringList parts = id.split('/');
    bool ok = parts.size() == 3;
    const double blur = ok ? parts[0].toDouble(&ok) : 0;
    const double radius = ok ? parts[1].toDouble(&ok) : 0;
    const QRgb color = ok ? parts[2].toUInt(&ok, 16) : 0;
    const QImage image = ok ? shadowImage(std::clamp(blur, 0.0, 64.0), std::clamp(radius, 0.0, 128.0), color) : QImage();
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

}  // namespace corvane::widgets
