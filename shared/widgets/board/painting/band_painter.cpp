#include "shared/widgets/board/painting/band_painter.h"

#include <QPaintDevice>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

namespace corvane::board {
namespace {

constexpr int kMaxBands = 8;
constexpr int kMinBandRows = 64;

// Band edges fall on device rows whose logical y is whole where the pixel ratio allows it: a
// blurred layer that a painter aligns to whole pixels then lands where it would on the whole frame.
int rowStep(double ratio) {
    for (int step = 1; step <= 8; ++step) {
        const double logical = step / ratio;
        if (std::abs(logical - std::round(logical)) < 1e-9) {
            return step;
        }
    }
    return 1;
}

std::vector<int> bandEdges(int rows, int bands, double ratio) {
    const int step = rowStep(ratio);
    std::vector<int> edges{0};
    for (int k = 1; k < bands; ++k) {
        const int edge = static_cast<int>(std::lround(static_cast<double>(rows) * k / bands / step)) * step;
        if (edge > edges.back() && edge < rows) {
            edges.push_back(edge);
        }
    }
    edges.push_back(rows);
    return edges;
}

// What every band's painter starts from: the frame painter's state, copied once on its thread.
struct BandSetup {
    QTransform device;
    std::optional<QRectF> clip;
    QPainter::RenderHints hints;
    QFont font;
    QPen pen;
    QBrush brush;
    double opacity = 1.0;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
};

void paintBands(uchar* bits, const QImage& frame, const BandSetup& setup, const BandPaint& paint, int bands,
                bool clear) {
    const double ratio = frame.devicePixelRatio();
    const std::vector<int> edges = bandEdges(frame.height(), bands, ratio);
    const qsizetype stride = frame.bytesPerLine();
    const QTransform toLogical = setup.device.inverted();
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto paintBand = [&](std::size_t k) {
        try {
            const int top = edges[k];
            const int rows = edges[k + 1] - top;
            QImage band(bits + top * stride, frame.width(), rows, stride, frame.format());
            band.setDevicePixelRatio(ratio);
            band.setDotsPerMeterX(frame.dotsPerMeterX());
            band.setDotsPerMeterY(frame.dotsPerMeterY());
            if (clear) {
                band.fill(Qt::transparent);
            }
            QPainter painter(&band);
            painter.setRenderHints(setup.hints);
            painter.setFont(setup.font);
            painter.setPen(setup.pen);
            painter.setBrush(setup.brush);
            painter.setOpacity(setup.opacity);
            painter.setCompositionMode(setup.mode);
            // The band's rows are the frame's from `top`: the same logical coordinates, shifted in
            // device pixels only (the image's own pixel ratio is applied after the world transform).
            painter.setWorldTransform(setup.device * QTransform::fromTranslate(0, -top) *
                                      QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
            QRectF visible = toLogical.mapRect(QRectF(0, top, frame.width(), rows));
            if (setup.clip) {
                painter.setClipRect(*setup.clip);
                visible &= *setup.clip;
            }
            if (!visible.isEmpty()) {
                paint(painter, visible);
            }
        } catch (...) {
            const std::lock_guard guard(failureLock);
            failure = std::current_exception();
        }
    };
    // Every band runs on a pool thread, where the raster engine fills without handing work to the
    // pool again; a band no free thread takes is painted here once the others are under way.
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore done;
    int started = 0;
    std::vector<std::size_t> here;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        if (pool->tryStart([&, k] {
                paintBand(k);
                done.release();
            })) {
            ++started;
        } else {
            here.push_back(k);
        }
    }
    for (const std::size_t k : here) {
        paintBand(k);
    }
    done.acquire(started);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

int bandCountFor(int rows) {
    const int cores = std::max(1, QThread::idealThreadCount());
    return std::clamp(std::min(cores, rows / kMinBandRows), 1, kMaxBands);
}

void paintInBands(QPainter& painter, const BandPaint& paint, int bands, QImage* scratch) {
    QPaintDevice* device = painter.device();
    const auto visibleOnPainter = [&] {
        QRectF visible = device != nullptr ? painter.deviceTransform().inverted().mapRect(
                                                 QRectF(0, 0, device->width(), device->height()))
                                           : QRectF();
        if (painter.hasClipping()) {
            visible &= painter.clipBoundingRect();
        }
        return visible;
    };
    if (device == nullptr || bands <= 1) {
        paint(painter, visibleOnPainter());
        return;
    }
    BandSetup setup{painter.deviceTransform(),
                    painter.hasClipping() ? std::optional(painter.clipBoundingRect()) : std::nullopt,
                    painter.renderHints(),
                    painter.font(),
                    painter.pen(),
                    painter.brush(),
                    painter.opacity(),
                    painter.compositionMode()};
    // The frame's own buffer, unless another image shares it: writing would detach it from the
    // painter that paints it.
    if (device->devType() == QInternal::Image) {
        auto* frame = static_cast<QImage*>(device);
        if (frame->isDetached() && !frame->isNull()) {
            paintBands(frame->bits(), *frame, setup, paint, bands, false);
            return;
        }
    }
    if (scratch == nullptr) {
        paint(painter, visibleOnPainter());
        return;
    }
    const QSize pixels(device->width(), device->height());
    const double ratio = device->devicePixelRatio();
    if (scratch->size() != pixels || scratch->format() != QImage::Format_ARGB32_Premultiplied) {
        *scratch = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    scratch->setDevicePixelRatio(ratio);
    paintBands(scratch->bits(), *scratch, setup, paint, bands, true);
    // Device pixel onto device pixel: a plain copy.
    scratch->setDevicePixelRatio(1.0);
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.setOpacity(1.0);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), *scratch);
    painter.restore();
}

QPainterPath ownedPath(const QPainterPath& path) {
    QPainterPath copy;
    copy.addPath(path);
    copy.setFillRule(path.fillRule());
    return copy;
}

}  // namespace corvane::board
