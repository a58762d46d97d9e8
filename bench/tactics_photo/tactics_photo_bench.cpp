/*
 * Times the steps of a photo import: preparing the picture's bytes, reviewing a parsed scene,
 * framing the camera and storing the scene in a database. Inputs are built ahead of the timed
 * loops, so an iteration repeats one step on the same data. The preparation has a plain Qt decode,
 * scale and encode to be read against, and the review and framing have one pass of pitch mapping
 * over the scene's points. The runs that go through the awaited preparation also report memory.
 */
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include "bench/support/camera_photo.h"
#include "bench/support/peak_memory.h"
#include "core/database/tables/all_tables.h"
#include "features/tactics/data/photo_import/tactic_photo.h"
#include "features/tactics/data/photo_import/tactic_photo_importer.h"
#include "features/tactics/domain/photo_import/photo_import_review.h"
#include "tests/support/photo_scenes.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

using testing::await;

// A constant rather than the clock, so the seeded workspace row is the same on every run.
const Timestamp kAt = time::fromDatabaseSeconds(1'750'000'000);

// Made on the first call and then shared by the 12-megapixel benchmarks (4000 x 3000 pixels).
// Callers fetch it before their loop starts, so making the picture is never timed.
const QByteArray& jpeg12() {
    static const QByteArray bytes = bench::cameraPhotoJpeg(4000, 3000);
    return bytes;
}

// Prepares the bytes once per iteration and states the peak resident memory of the run and how far
// it rose above the resident size before the last preparation.
void measurePreparation(benchmark::State& state, const QByteArray& bytes) {
    // The peak is the highest of all iterations, while the starting size is that of the last one.
    // With peaks of 300 and 250 MB and a last start at 120 MB, the rise reported is 180 MB.
    double before = 0;
    double peak = 0;
    for (auto _ : state) {
        // Both calls come before the preparation, so that memory used earlier, such as for making
        // the picture, does not count towards this iteration's peak.
        before = bench::residentMemoryMb();
        bench::resetPeakMemory();
        benchmark::DoNotOptimize(await(prepareTacticPhoto(bytes), 120000));
        peak = std::max(peak, bench::peakMemoryMb());
    }
    state.counters["peak_rss_mb"] = peak;
    state.counters["rise_mb"] = peak - before;
}

void PrepareTacticPhoto12Mp(benchmark::State& state) {
    measurePreparation(state, jpeg12());
}

// The worker's body alone, on this thread: the same work as the baseline below, without the hand-over.
void PrepareTacticPhotoWorkerBody12Mp(benchmark::State& state) {
    // QByteArray shares its data implicitly, so this copies no picture bytes.
    const QByteArray bytes = jpeg12();
    for (auto _ : state) {
        benchmark::DoNotOptimize(prepareTacticPhotoNow(bytes));
    }
}

// The same file decoded, scaled with Qt's fast (nearest) transform and encoded at the same quality.
void DecodeScaleEncodeBaseline12Mp(benchmark::State& state) {
    const QByteArray bytes = jpeg12();
    for (auto _ : state) {
        QImage image;
        image.loadFromData(bytes);
        // 4000 x 3000 and 2048 x 1536 are both 4:3, so keeping the aspect ratio still fills the
        // whole box, at a factor of 0.512.
        const QImage scaled = image.scaled(2048, 1536, Qt::KeepAspectRatio, Qt::FastTransformation);
        QByteArray out;
        // The buffer writes straight into the array, which is declared first and so outlives both
        // the buffer and the writer.
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(TacticPhotoLimits::kJpegQuality);
        writer.write(scaled);
        benchmark::DoNotOptimize(out);
    }
}

void PrepareTacticPhoto40Mp(benchmark::State& state) {
    // 8000 x 5000 pixels. The argument is evaluated before the call, so making the picture is
    // outside the loop, and its bytes stay alive until the measurement returns.
    measurePreparation(state, bench::cameraPhotoJpeg(8000, 5000));
}

// Parses and orients the scene once, so that callers can hold it const and their loops time
// neither step.
PhotoScene maximalScene() {
    PhotoScene scene = PhotoScene::parse(testing::maximalPhotoScene(), "football", 4.0 / 3.0);
    scene.orientBlocks();
    return scene;
}

// Every photo point the review and the framing look at: players, the ball, arrow points and notes.
std::vector<Point2> imagePointsOf(const PhotoScene& scene) {
    std::vector<Point2> points;
    for (const auto& player : scene.players) {
        points.push_back(player.image);
    }
    // Read without a check, so the scene passed in must have a ball.
    points.push_back(*scene.ball);
    for (const auto& arrow : scene.arrows) {
        // Players carry a ready image point, but arrows and notes hold theirs as raw values that
        // must be converted first.
        for (const auto& point : arrow["points"]) {
            points.push_back(PhotoScene::point(point));
        }
    }
    for (const auto& note : scene.notes) {
        points.push_back(PhotoScene::point(note["image"]));
    }
    return points;
}

void ReviewOfAMaximalScene(benchmark::State& state) {
    const PhotoScene scene = maximalScene();
    for (auto _ : state) {
        // Built anew in each iteration, so the figure covers constructing the review as well as
        // asking whether it is ready.
        const PhotoImportReview review(scene, true, true);
        benchmark::DoNotOptimize(review.ready());
    }
}

void FrameCameraOfAMaximalScene(benchmark::State& state) {
    const PhotoScene scene = maximalScene();
    const auto calibration = scene.calibrate();
    // Mapped to the pitch up front, so the loop below times the framing alone.
    std::vector<Point2> canonical;
    for (const Point2 image : imagePointsOf(scene)) {
        canonical.push_back(scene.toPitch(image, calibration));
    }
    // A close camera that the framing has to zoom out and move.
    const geometry::OrbitCameraState start{270.0, 35.0, 30.0, 20.0, 30.0, 40.0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.frameCamera(start, canonical));
    }
}

void ToPitchPassBaseline(benchmark::State& state) {
    const PhotoScene scene = maximalScene();
    const auto calibration = scene.calibrate();
    const std::vector<Point2> points = imagePointsOf(scene);
    // One iteration maps the full list, so divide the time by the "points" counter for the cost of
    // one: 60 µs over 30 points would be 2 µs each.
    for (auto _ : state) {
        for (const Point2 point : points) {
            benchmark::DoNotOptimize(scene.toPitch(point, calibration));
        }
    }
    state.counters["points"] = static_cast<double>(points.size());
}

void ImportOfAMaximalScene(benchmark::State& state) {
    // Declared first and so destroyed last: the folder holding the database file is removed after
    // the local database and writer pointers are released.
    QTemporaryDir folder;
    const auto database =
        std::make_shared<AppDatabase>(AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
    const auto writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                                 }});
    // The request below names workspace "w", so its row is put in place before any import runs.
    await(database->insert(db::WorkspacesCompanion::insert("w", "Club", "coach", kAt, kAt)));
    const TacticPhotoImporter importer(database, writer);
    const PhotoScene scene = maximalScene();
    const TacticPhotoImportRequest request{.camera = {270.0, 35.0, 90.0, 34.0, 52.5, 40.0},
                                           .includeAnnotations = true,
                                           .includeBall = true,
                                           .name = "Imported",
                                           .ownTeam = "a",
                                           .playType = "attack",
                                           .workspaceId = "w"};
    // Nothing is removed between iterations, so each import runs on a database that has already
    // taken the earlier ones.
    for (auto _ : state) {
        benchmark::DoNotOptimize(await(importer.create(request, scene), 60000));
    }
}

// The slow benchmarks fix their iteration count; those without one leave the library to repeat
// them until the timing is steady enough.
BENCHMARK(PrepareTacticPhoto12Mp)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(PrepareTacticPhotoWorkerBody12Mp)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(DecodeScaleEncodeBaseline12Mp)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(PrepareTacticPhoto40Mp)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReviewOfAMaximalScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameCameraOfAMaximalScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(ToPitchPassBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImportOfAMaximalScene)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace corvane::tactics
