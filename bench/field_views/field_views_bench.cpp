/*
 * Times three pieces of work behind the field views: building the list snapshot of a 500-item
 * library under eight queries, recalculating a calibration while one of its points is dragged, and
 * painting the minimap. Each is paired with a plain baseline: a sort, the homography alone, and an
 * image fill. The library and the calibration editor come from builders that derive their data
 * from counters and landmarks, so a benchmark and its baseline start from equal input. That setup
 * happens before the timed loops.
 */
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <chrono>

#include "core/mapping/football_landmarks.h"
#include "core/mapping/homography.h"
#include "features/field_views/presentation/rules/calibration_editor_state.h"
#include "features/field_views/presentation/rules/field_views_presenter.h"
#include "features/field_views/presentation/widgets/field_view_painters.h"

namespace {

using namespace corvane;
using namespace corvane::field_views;

// Seven names and forty numbers combine to 280 different names, so some of the 500 items share
// one: items 0 and 280 are both "Main stand 0". Sorting therefore meets ties, which the stable
// sort leaves in index order.
std::vector<FieldViewCatalogItem> libraryOf500() {
    const char* names[] = {"Main stand", "corner flag", "Bench",  "Über die Mitte",
                           "Wing",       "Goal line",   "Tribune"};
    std::vector<FieldViewCatalogItem> items;
    for (int i = 0; i < 500; ++i) {
        FieldViewCatalogItem item{};
        item.view.id = "view-" + std::to_string(i);
        item.view.name = std::string(names[i % 7]) + " " + std::to_string(i % 40);
        item.view.sourceType = i % 10 == 0 ? "built_in" : "custom";
        item.view.calibrationStatus = "validated";
        // Multiplying by 7919 scatters the times over 5000 seconds without a repeat: item 1 is at
        // +2919 s and item 2 at +838 s. Order by time thus follows neither index nor name.
        item.view.updatedAt = Timestamp(std::chrono::seconds(1'700'000'000 + (i * 7919) % 5000));
        if (i % 6 == 0) {
            item.view.localImagePath = "/photos/" + item.view.id + ".jpg";
        }
        item.coverage = static_cast<mapping::FieldViewCoverage>(i % 3);
        item.cameraMode = i % 4 == 0 ? FieldViewCameraMode::top : FieldViewCameraMode::perspective;
        item.usageCount = i % 5;
        item.isFavorite = i % 9 == 0;
        items.push_back(std::move(item));
    }
    // The repository lists them by stored name.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.view.name < b.view.name; });
    return items;
}

// Hands the presenter the stored name unchanged, so no translation or lookup is counted in its
// time.
std::string benchDisplayName(const FieldViewCatalogItem& item) {
    return item.view.name;
}

// Must stay above kQueries, which copies from it: objects at namespace scope are initialised from
// top to bottom.
const FieldViewsQuery kMine = kDefaultFieldViewsQuery.copyWith({.tab = FieldViewsTab::mine});

const FieldViewsQuery kQueries[] = {
    kMine.copyWith({.chip = FieldViewChip::goalA}),       kMine.copyWith({.chip = FieldViewChip::goalB}),
    kMine.copyWith({.chip = FieldViewChip::fullField}),   kMine.copyWith({.chip = FieldViewChip::topDown}),
    kMine.copyWith({.chip = FieldViewChip::perspective}), kMine.copyWith({.search = "stand"}),
    kMine.copyWith({.sort = FieldViewSort::name}),        kMine.copyWith({.sort = FieldViewSort::recent}),
};
// Runs parallel to kQueries: entry i labels query i. A new query needs a name at the same place
// and a higher bound in DenseRange(0, 7).
const char* kQueryNames[] = {"goalA",       "goalB",  "fullField", "topDown",
                             "perspective", "search", "sortName",  "sortRecent"};

void BM_PresenterBuildOf500(benchmark::State& state) {
    const auto items = libraryOf500();
    const FieldViewsQuery& query = kQueries[state.range(0)];
    state.SetLabel(kQueryNames[state.range(0)]);
    for (auto _ : state) {
        auto snapshot = FieldViewsPresenter::build(items, benchDisplayName, std::nullopt, query);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_PresenterBuildOf500)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The baseline: the same 500 items copied and stably sorted by name.
void BM_PlainStableSortOf500(benchmark::State& state) {
    // The library arrives already sorted by name, so this is the cost of a copy and a sort over
    // ordered input.
    const auto items = libraryOf500();
    for (auto _ : state) {
        auto copy = items;
        std::stable_sort(copy.begin(), copy.end(),
                         [](const auto& a, const auto& b) { return a.view.name < b.view.name; });
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_PlainStableSortOf500)->Unit(benchmark::kMicrosecond);

/// Every football landmark placed where a photo of the pitch from behind end A shows it.
CalibrationEditorState editorWith23Points() {
    CalibrationEditorState editor;
    editor.setView("football", 1600.0, 1200.0);
    // The area is 88 larger than the 1600 × 1200 image each way, which leaves the margin of 44 on
    // each side that the drag below adds.
    editor.layOut({1688.0, 1288.0});
    std::vector<mapping::ReferencePoint> points;
    for (const auto& landmark : mapping::FootballLandmarks::all()) {
        // Squaring y crowds the points towards one end, as perspective does: a landmark at y = 0.5
        // lands at 0.325, not at the middle, 0.5. Landmarks from 0 to 1 stay inside the image,
        // between 0.1 and 0.9 across and 0.15 and 0.85 down.
        const geometry::Point2 image{0.1 + 0.8 * landmark.point.x,
                                     0.15 + 0.7 * landmark.point.y * landmark.point.y};
        points.push_back(
            {landmark.code, landmark.point, image, std::nullopt, static_cast<int>(points.size())});
    }
    editor.load(std::move(points));
    return editor;
}

void BM_CalibrationDragUpdateOf23(benchmark::State& state) {
    CalibrationEditorState editor = editorWith23Points();
    const auto& first = editor.points().front();
    // Turns the point's image fraction into a position in the laid-out area: x = 0.1 gives 44 +
    // 160 = 204. The press thus starts on the point itself.
    const geometry::Point2 at{44.0 + first.image.x * 1600.0, 44.0 + first.image.y * 1200.0};
    editor.pointerDown(1, at, first.landmarkCode);
    int step = 0;
    for (auto _ : state) {
        // Uses the pointer id of the press above, which is never released, so the drag goes on
        // through the whole loop. The offset is taken from the start, 0 to 19 and then 0 again, so
        // the point moves at each step without drifting away.
        editor.pointerMove(1, at + geometry::Point2{static_cast<double>(step++ % 20), 0.0});
        benchmark::DoNotOptimize(editor.result());
    }
}
BENCHMARK(BM_CalibrationDragUpdateOf23)->Unit(benchmark::kMicrosecond);

// The baseline: the homography of the same 23 correspondences alone.
void BM_HomographyOf23(benchmark::State& state) {
    const CalibrationEditorState editor = editorWith23Points();
    std::vector<mapping::Correspondence> correspondences;
    for (const auto& point : editor.points()) {
        correspondences.push_back(point.correspondence());
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(mapping::Homography::compute(correspondences));
    }
}
BENCHMARK(BM_HomographyOf23)->Unit(benchmark::kMicrosecond);

void BM_MinimapPaint268x96(benchmark::State& state) {
    const MinimapMapper mapper = MinimapMapper::forSport({268.0, 96.0}, "football");
    const MinimapColors colors =
        MinimapColors::forSport("football", QColor(255, 214, 0), QColor(255, 80, 80));
    QImage image(268, 96, QImage::Format_ARGB32_Premultiplied);
    geometry::OrbitCameraState camera{270.0, 28.0, 85.0, 34.0, 52.5, 40.0};
    for (auto _ : state) {
        // Turns the camera one degree a frame and wraps from 359 to 0, so each plan is made for a
        // new direction and not repeated.
        camera.azimuthDeg = camera.azimuthDeg >= 359.0 ? 0.0 : camera.azimuthDeg + 1.0;
        // Clears the last frame first; painting blends over what is there, and the drawings would
        // pile up.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintMinimap(painter, minimapPlan(mapper, camera), colors);
        // Ends painting before the pixels are read. constBits gives them without the copy that
        // bits could make of a shared image.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_MinimapPaint268x96)->Unit(benchmark::kMicrosecond);

// The baseline: only filling the image.
void BM_MinimapFillOnly268x96(benchmark::State& state) {
    QImage image(268, 96, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_MinimapFillOnly268x96)->Unit(benchmark::kMicrosecond);

}  // namespace
