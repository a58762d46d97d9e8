// Wall time, since the PDF is written and the video encoded on workers (there is no GPU here). The board PDF
// of a match of 12 boards, one 3840 × 2160 PNG a page decoded and handed to the writer, against decoding the
// same PNGs and drawing each into an A4 image at 300 dots per inch with a bare QPainter (target: under 2×).
// The Linux video encoder's frames of 1280 × 720 against the RGBA to YUV conversion alone (target: at least
// 30 frames a second).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <vector>

#include "core/platform/video_export/mp4_encoder.h"
#include "core/sports/sport_camera.h"
#include "features/matches/export/match_tactic_exporter.h"
#include "shared/widgets/board/pitch_painter.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {

using namespace corvane;

// A board: the pitch and 22 discs whose places shift with `index`, so no two images are alike.
QImage boardImage(int width, int height, int index) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so they are set before anything is drawn over them.
    image.fill(Qt::black);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    // The cast keeps the aspect ratio fractional: 3840 / 2160 in integers would be 1 instead of
    // about 1.78.
    const geometry::PitchCamera camera =
        sports::cameraForSport(sports::thumbnailCameraFor("football"), "football", double(width) / height);
    board::PitchPainter(camera, "football").paint(canvas, QSizeF(width, height));
    // Scales with the image: 54 pixels at a height of 2160 and 18 at 720.
    const double radius = height / 40.0;
    for (int i = 0; i < 22; ++i) {
        canvas.setBrush(i < 11 ? QColor(0x2563EB) : QColor(0xDC2626));
        // The remainder runs from 0 to 22, so x stays between 10 and 90 percent of the width, and
        // no two discs of one board share an x. Disc 3 of board 1 has remainder 22 and lands at
        // 3456 of 3840.
        const double x = width * (0.1 + 0.8 * ((i * 7 + index) % 23) / 22.0);
        // The remainder runs from 0 to 16, which keeps y between 20 and 80 percent of the height.
        // Disc 3 of board 1 has remainder 1 and lands at 513 of 2160.
        const double y = height * (0.2 + 0.6 * ((i * 5 + 3 * index) % 17) / 16.0);
        canvas.drawEllipse(QPointF(x, y), radius, radius);
    }
    canvas.end();
    return image;
}

// Encodes into memory through the buffer, so no disk access is involved.
QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Drawn and encoded on the first call and kept for the whole process, so the PDF benchmark and its
// baseline decode the same bytes. Both fetch the list before their loops, which keeps this work
// out of the timing.
const QList<QByteArray>& matchBoards() {
    static const QList<QByteArray> boards = [] {
        QList<QByteArray> pngs;
        for (int i = 0; i < 12; ++i) {
            pngs << pngOf(boardImage(3840, 2160, i));
        }
        return pngs;
    }();
    return boards;
}

void writePdfOfTwelveBoards(benchmark::State& state) {
    QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toUtf8());
    const QList<QByteArray>& boards = matchBoards();
    const matches::MatchTacticExporter exporter{};
    qint64 bytes = 0;
    for (auto _ : state) {
        // Decoded anew in each iteration, as in the baseline. All 12 pages are in memory at once,
        // about 33 MB each and 398 MB together.
        QList<QImage> pages;
        for (const QByteArray& png : boards) {
            pages << QImage::fromData(png, "PNG");
        }
        QFuture<QString> file = exporter.writePdf(true, pages, QStringLiteral("match-tactics"));
        // The work continues after writePdf returns, so without this wait the loop would time only
        // the start of it.
        file.waitForFinished();
        bytes = QFileInfo(file.result()).size();
    }
    state.counters["pdf_MB"] = double(bytes) / 1e6;
}

void drawIntoA4Images(benchmark::State& state) {
    const QList<QByteArray>& boards = matchBoards();
    // A4 landscape at 300 dots per inch.
    QImage page(3508, 2480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (const QByteArray& png : boards) {
            QImage decoded;
            decoded.loadFromData(png, "PNG");
            // The page image is reused, so the previous board has to be cleared, including any
            // margin the next one leaves uncovered.
            page.fill(Qt::white);
            QPainter canvas(&page);
            canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const matches::ExportRect box = matches::fitInside(
                decoded.width(), decoded.height(), {0, 0, double(page.width()), double(page.height())});
            canvas.drawImage(QRectF(box.x, box.y, box.width, box.height), decoded);
            canvas.end();
            benchmark::DoNotOptimize(page.constBits());
        }
    }
}

// Both sides are even, as YUV 4:2:0 stores colour at half size: 640 × 360 here.
constexpr int kVideoWidth = 1280;
constexpr int kVideoHeight = 720;

// Eight distinct frames in the channel's format (premultiplied RGBA, rows top down).
const std::vector<QByteArray>& videoFrames() {
    static const std::vector<QByteArray> frames = [] {
        std::vector<QByteArray> made;
        for (int i = 0; i < 8; ++i) {
            const QImage rgba = boardImage(kVideoWidth, kVideoHeight, i)
                                    .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
            // Copies the pixels, because the image is gone after this pass. A row is 5120 bytes
            // with no padding, so a frame is exactly 3,686,400 bytes.
            made.emplace_back(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes());
        }
        return made;
    }();
    return frames;
}

void encodeFrames(benchmark::State& state) {
    QTemporaryDir tmp;
    const std::vector<QByteArray>& frames = videoFrames();
    platform::Mp4Encoder encoder(QDir(tmp.path()).filePath("bench.mp4").toStdString(), kVideoWidth,
                                 kVideoHeight, 15);
    size_t next = 0;
    for (auto _ : state) {
        // Cycles through the eight frames, so successive frames differ and the encoder is not
        // handed a still picture. The ninth append uses the first frame again.
        const QByteArray& frame = frames[next++ % frames.size()];
        encoder.append(reinterpret_cast<const std::uint8_t*>(frame.constData()), size_t(frame.size()), 1);
    }
    // The timer has stopped when the loop ends, so finishing the file does not count towards the
    // frame rate.
    encoder.finish();
    state.SetLabel(encoder.encoderName());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Input and output have the same size, so the scaler only changes the pixel format.
void colourConversionAlone(benchmark::State& state) {
    const std::vector<QByteArray>& frames = videoFrames();
    SwsContext* scaler = sws_getContext(kVideoWidth, kVideoHeight, AV_PIX_FMT_RGBA, kVideoWidth, kVideoHeight,
                                        AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    AVFrame* yuv = av_frame_alloc();
    yuv->format = AV_PIX_FMT_YUV420P;
    yuv->width = kVideoWidth;
    yuv->height = kVideoHeight;
    // Needs the format and dimensions set above to size the planes. An alignment of 0 lets the
    // library choose, so rows may be wider than the picture, and the conversion is given
    // yuv->linesize for that reason.
    av_frame_get_buffer(yuv, 0);
    size_t next = 0;
    for (auto _ : state) {
        const QByteArray& frame = frames[next++ % frames.size()];
        const std::uint8_t* planes[1] = {reinterpret_cast<const std::uint8_t*>(frame.constData())};
        const int strides[1] = {kVideoWidth * 4};
        sws_scale(scaler, planes, strides, 0, kVideoHeight, yuv->data, yuv->linesize);
        benchmark::DoNotOptimize(yuv->data[0]);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    av_frame_free(&yuv);
    sws_freeContext(scaler);
}

// The initialiser runs before main, so the benchmarks are registered by the time the library looks
// for them. Registering by hand allows names with a slash, which the macro would take from the
// function names.
const bool registered = [] {
    benchmark::RegisterBenchmark("MatchExport/writePdf_12_boards_3840x2160", writePdfOfTwelveBoards)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("MatchExport/draw_12_boards_into_a4_images_baseline", drawIntoA4Images)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Two seconds at least, so the rate averages over many frames and not just the first few.
    benchmark::RegisterBenchmark("VideoExport/linux_encoder_1280x720_frame", encodeFrames)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0)
        ->UseRealTime();
    benchmark::RegisterBenchmark("VideoExport/rgba_to_yuv_conversion_baseline", colourConversionAlone)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

}  // namespace
