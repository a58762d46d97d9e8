#pragma once

// Two pictures of one board compared as a coach would: both scaled to one size, a pixel differs when a
// channel is off by more than the tolerance, and the pictures match while few enough pixels differ.
// A mismatch writes both pictures and their difference beside the test's output.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>

namespace corvane::testing {

struct PictureTolerance {
    /// The largest channel difference (0 to 255) that still counts as the same pixel.
    int channel = 40;
    /// The largest share of pixels (0 to 1) that may differ: drawn at another pixel ratio, the edges
    /// of hairlines, text and blurs land a fraction of a pixel apart.
    double share = 0.015;
};

struct PictureDifference {
    double share = 0.0;
    int largest = 0;
    /// Differing pixels in magenta over a faded copy of the expected picture.
    QImage map;
};

/// `picture` as opaque pixels of `size`, laid over white as a page or a file viewer shows it.
inline QImage opaqueAt(const QImage& picture, QSize size) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter canvas(&out);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QImage source = picture;
    source.setDevicePixelRatio(1.0);
    canvas.drawImage(QRectF(QPointF(0, 0), QSizeF(size)),
                     source.size() == size
                         ? source
                         : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    canvas.end();
    return out;
}

inline PictureDifference pictureDifference(const QImage& expected, const QImage& actual, int channel) {
    const QSize size = expected.size().width() <= actual.size().width() ? expected.size() : actual.size();
    const QImage a = opaqueAt(expected, size);
    const QImage b = opaqueAt(actual, size);
    PictureDifference d;
    d.map = QImage(size, QImage::Format_RGB32);
    qint64 differing = 0;
    for (int y = 0; y < size.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(d.map.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int off = std::max({std::abs(qRed(left[x]) - qRed(right[x])),
                                      std::abs(qGreen(left[x]) - qGreen(right[x])),
                                      std::abs(qBlue(left[x]) - qBlue(right[x]))});
            d.largest = std::max(d.largest, off);
            if (off > channel) {
                ++differing;
                out[x] = qRgb(255, 0, 255);
            } else {
                const int grey = 160 + qGray(left[x]) * 95 / 255;
                out[x] = qRgb(grey, grey, grey);
            }
        }
    }
    d.share = size.isEmpty() ? 1.0 : double(differing) / (double(size.width()) * size.height());
    return d;
}

/// Where a mismatch's pictures go: CORVANE_PICTURE_DIFFS, else "picture-diffs" in the working folder
/// (the suite's build folder under ctest).
inline QString pictureDiffFolder() {
    const QString named = qEnvironmentVariable("CORVANE_PICTURE_DIFFS");
    return QDir(named.isEmpty() ? QStringLiteral("picture-diffs") : named).absolutePath();
}

/// Expects `actual` to show what `expected` shows; on a mismatch writes `<name>-expected.png`,
/// `<name>-actual.png` and `<name>-difference.png`.
inline void expectSamePicture(const std::string& name, const QImage& expected, const QImage& actual,
                              PictureTolerance tolerance = {}) {
    ASSERT_FALSE(expected.isNull()) << name;
    ASSERT_FALSE(actual.isNull()) << name;
    const PictureDifference d = pictureDifference(expected, actual, tolerance.channel);
    ::testing::Test::RecordProperty(name + "-differing-percent", std::to_string(d.share * 100));
    if (d.share <= tolerance.share) {
        return;
    }
    const QString folder = pictureDiffFolder();
    QDir().mkpath(folder);
    const QString stem = folder + QLatin1Char('/') + QString::fromStdString(name);
    expected.save(stem + QStringLiteral("-expected.png"));
    actual.save(stem + QStringLiteral("-actual.png"));
    d.map.save(stem + QStringLiteral("-difference.png"));
    ADD_FAILURE() << name << ": " << d.share * 100 << " % of the pixels differ by more than "
                  << tolerance.channel << " (at most " << tolerance.share * 100
                  << " % may; the largest difference is " << d.largest << "); the pictures are in "
                  << stem.toStdString() << "-*.png";
}

}  // namespace corvane::testing
