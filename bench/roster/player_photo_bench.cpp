// The player photo's two expensive steps, each beside a baseline measured in the same run:
// - `preparePlayerPhoto` of an 8000 x 6000 JPEG on its worker (size check, decode with orientation
//   and scaled decoding to 4096 x 3072, PNG) against `PhotoProcessor::decode` of the same file
//   (target: under 1.5 s). The codec's own decode refuses a 4096 target for this file under its
//   memory budget, so its baseline decodes to 2048 on the longer side;
// - `cropPlayerPhoto` (the framed square drawn at 1024 x 1024 and encoded as PNG) against a PNG encode
//   of a 1024 x 1024 image (target: under 300 ms).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "core/photo/photo_processor.h"
#include "features/roster/presentation/widgets/player_photo_crop.h"
#include "tests/support/qt_wait.h"

namespace corvane::roster {
namespace {

// A photo-like picture (gradients and shapes, so the codecs have work to do) in a format's bytes.
QByteArray pictureFile(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(30, 90, 160));
    sky.setColorAt(1, QColor(220, 180, 120));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 200));
        painter.drawEllipse(QPoint((i * 997) % width, (i * 613) % height), width / 12, height / 10);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

const QByteArray& largeJpeg() {
    static const QByteArray bytes = pictureFile(8000, 6000, "JPG");
    return bytes;
}

void BM_DecodeBaseline(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PhotoProcessor::decode(largeJpeg(), 2048));
    }
}
BENCHMARK(BM_DecodeBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreparePlayerPhoto(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = ::corvane::testing::await(PlayerPhotoCrop::preparePlayerPhoto(largeJpeg()), 60000).size();
    }
    state.counters["png_mb"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PreparePlayerPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

QImage framedPhoto() {
    QImage photo;
    photo.loadFromData(pictureFile(4096, 3072, "PNG"), "PNG");
    return photo;
}

void BM_PngEncodeBaseline(benchmark::State& state) {
    const QImage photo = framedPhoto();
    QImage square(PlayerPhotoCrop::kResultSide, PlayerPhotoCrop::kResultSide,
                  QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter(&square).drawImage(QRect(0, 128, 1024, 768), photo);
    for (auto _ : state) {
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        square.save(&out, "PNG");
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_PngEncodeBaseline)->Unit(benchmark::kMillisecond);

void BM_CropPlayerPhoto(benchmark::State& state) {
    const QImage photo = framedPhoto();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPhotoCrop::cropPlayerPhoto(photo, {0.05, -0.02}, 1.3));
    }
}
BENCHMARK(BM_CropPlayerPhoto)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::roster
