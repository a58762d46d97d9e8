// One rebuild of the board's arrows and paint order: the stroke renders of 40 arrows of mixed styles
// (against the same arrows all solid, which walks no dashes or waves), and the far-to-near order of
// 200 sprites of which most are spans of lofted flights (against a bare sort of their depths).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometry/pitch_camera.h"
#include "core/mapping/field_projection.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "features/tactics/domain/painting/arrow_screen_points.h"
#include "features/tactics/domain/painting/board_paint_order.h"
#include "features/tactics/domain/painting/stroke_render.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;
using geometry::Point2;

// The same width and height give the camera its aspect ratio (1280 / 800 = 1.6) and set the size
// the arrows are projected into, so the two uses must stay in step.
constexpr double kViewWidth = 1280;
constexpr double kViewHeight = 800;

// The last two arguments, 68 and 105, are also the factors `sprites200` uses to scale board
// coordinates before asking this camera for a depth. Change them together.
geometry::PitchCamera boardCamera() {
    return geometry::PitchCamera({35.0, 48.0, 95.0, 34.0, 52.5, 40.0}, kViewWidth / kViewHeight, 68.0, 105.0);
}

// An arrow before projection: its path is in board fractions, 0 to 1 on both axes.
struct Arrow {
    StrokePath path;
    ArrowLift lift;
    LineStyle style;
};

// Runs, lofted and flat passes, shots and dribbles in turn, spread over the pitch, some bent and
// some freehand.
std::vector<Arrow> arrows40() {
    std::vector<Arrow> arrows;
    for (int i = 0; i < 40; ++i) {
        // Starts form a grid of 8 columns and 5 rows. For i = 13, column 5 and row 1 give x = 0.1
        // + 0.8 * 5/7 = 0.671 and y = 0.15 + 0.7 * 1/4 = 0.325.
        const double x = 0.1 + 0.8 * static_cast<double>(i % 8) / 7.0;
        const double y = 0.15 + 0.7 * static_cast<double>(i / 8) / 4.0;
        const Point2 start{x, y};
        // The clamp is needed at the grid's edges: from x = 0.9 the offset could reach 1.02, and
        // from y = 0.85 it could reach 1.05.
        const Point2 end{std::clamp(x + 0.12 * std::cos(i * 0.7), 0.0, 1.0),
                         std::clamp(y + 0.2 * std::sin(i * 0.9), 0.0, 1.0)};
        const Point2 bend = (start + end) * 0.5 + Point2{0.04, -0.03};
        // Five cases over 40 arrows give 8 of each. As 5 and 8 share no factor, each column of the
        // grid holds every case once. Only cases 1 and 3 carry a non-zero lift.
        switch (i % 5) {
            case 0:
                arrows.push_back({StrokePath{start, end}, {}, LineStyle::base()});
                break;
            case 1:
                arrows.push_back(
                    {StrokePath{start, end}, {0, 6, 0}, LineStyle::base().asKind(LineKind::pass)});
                break;
            case 2:
                arrows.push_back(
                    {StrokePath{start, bend, end}, {}, LineStyle::base().asKind(LineKind::dribble)});
                break;
            case 3:
                arrows.push_back(
                    {StrokePath{start, end}, {0, 2.5, 1.8}, LineStyle::base().asKind(LineKind::shoot)});
                break;
            default:
                arrows.push_back({StrokePath{start, bend, bend + Point2{0.05, 0.06}, end},
                                  {},
                                  LineStyle::base().asKind(LineKind::runWithBall)});
                break;
        }
    }
    return arrows;
}

// Holds the projected points with their style, so that stroke building can be timed without the
// projection.
struct ScreenArrow {
    ArrowScreenPoints screen;
    LineStyle style;
};

std::vector<ScreenArrow> projected(const std::vector<Arrow>& arrows,
                                   const mapping::FieldProjection& projection) {
    // The vector grows without a reserve, so `BM_ScreenPointsOf40Arrows` times its reallocations
    // along with the projection.
    std::vector<ScreenArrow> screens;
    for (const Arrow& arrow : arrows) {
        screens.push_back(
            {projectArrowStroke(arrow.path, arrow.lift, projection, kViewWidth, kViewHeight), arrow.style});
    }
    return screens;
}

// Projects once before the timed loop, then builds all the strokes per iteration. Both variants
// start from the same screen points and differ only in the stroke field, so their times can be
// compared directly.
void buildAll(benchmark::State& state, bool allSolid) {
    const mapping::CameraProjection projection(boardCamera());
    const std::vector<ScreenArrow> screens = projected(arrows40(), projection);
    std::size_t points = 0;
    for (const ScreenArrow& arrow : screens) {
        points += arrow.screen.points.size();
    }
    state.counters["screen_points"] = static_cast<double>(points);
    for (auto _ : state) {
        for (const ScreenArrow& arrow : screens) {
            const LineStyle style =
                allSolid ? arrow.style.copyWith({.stroke = LineStroke::solid}) : arrow.style;
            // An empty ground track is passed as no track at all. Otherwise the span views the
            // vector inside `screens`, which outlives the loop, so nothing is copied.
            const std::optional<std::span<const Point2>> track =
                arrow.screen.groundTrack.empty()
                    ? std::nullopt
                    : std::optional<std::span<const Point2>>(arrow.screen.groundTrack);
            StrokeRender render =
                buildStroke(arrow.screen.points, track, style, boardArrowHeadLength(style.width, 1.0));
            benchmark::DoNotOptimize(render);
        }
    }
}

void BM_StrokeRendersOf40MixedArrows(benchmark::State& state) {
    buildAll(state, false);
}
BENCHMARK(BM_StrokeRendersOf40MixedArrows)->Unit(benchmark::kMicrosecond);

void BM_StrokeRendersOf40SolidArrows(benchmark::State& state) {
    buildAll(state, true);
}
BENCHMARK(BM_StrokeRendersOf40SolidArrows)->Unit(benchmark::kMicrosecond);

// The projection of the 40 paths into screen points, which the board does before building.
void BM_ScreenPointsOf40Arrows(benchmark::State& state) {
    const mapping::CameraProjection projection(boardCamera());
    // Camera and arrows are made once outside the loop, which leaves only `projected` in the
    // measured time.
    const std::vector<Arrow> arrows = arrows40();
    for (auto _ : state) {
        std::vector<ScreenArrow> screens = projected(arrows, projection);
        benchmark::DoNotOptimize(screens);
    }
}
BENCHMARK(BM_ScreenPointsOf40Arrows)->Unit(benchmark::kMicrosecond);

// The payload the paint order hands back: kind is 0 for markers, 1 for equipment and 2 for arrow
// spans, while index runs on across all three, so it is unique per sprite.
struct Paintable {
    int kind = 0;
    int index = 0;
};

// 22 markers (4 of them above the arrows), 14 pieces of equipment and 164 arrow sprites: flat
// arrows and the spans of lofted flights cut by `loftedPaintSpans`, depths from the camera.
std::vector<BoardPaintSprite<Paintable>> sprites200() {
    const geometry::PitchCamera camera = boardCamera();
    const auto depth = [&](Point2 c, double h) {
        return camera.viewDepth(c.x * 68, c.y * 105, h);
    };
    std::vector<BoardPaintSprite<Paintable>> sprites;
    int index = 0;
    for (int i = 0; i < 22; ++i) {
        const Point2 at{0.05 + 0.04 * i, 0.1 + 0.035 * i};
        // The last flag is true for i = 0, 6, 12 and 18, which gives the 4 raised markers.
        sprites.push_back({depth(at, 1.0), {0, index++}, false, i % 6 == 0});
    }
    for (int i = 0; i < 14; ++i) {
        // Pieces alternate between the edges x = 0 and x = 1. The divisor must be a double:
        // integer division would put all but the last at y = 0.
        sprites.push_back({depth({i % 2 == 0 ? 0.0 : 1.0, i / 13.0}, 0.0), {1, index++}, false, false});
    }
    // Runs until 200 sprites exist, not for a set number of arrows, so every path has to yield at
    // least one span or the loop would not end.
    for (int arrow = 0; sprites.size() < 200; ++arrow) {
        const StrokePath path{{0.1 + 0.02 * arrow, 0.2}, {0.3 + 0.02 * arrow, 0.8}};
        const std::vector<ElevatedPoint> samples = sampleElevated(path, {0, 8, 0});
        for (const PaintSpan span : loftedPaintSpans(samples.size())) {
            double deepest = -1e300;
            // The span's last index is inclusive. The sprite takes the largest depth among its
            // samples: depths of 40, 43 and 41 give 43.
            for (std::size_t k = span.first; k <= span.last; ++k) {
                deepest = std::max(deepest, depth(samples[k].point, samples[k].heightM));
            }
            // The outer condition is tested only once per arrow, so this check drops the surplus
            // spans of the last one and keeps the total at exactly 200.
            if (sprites.size() < 200) {
                sprites.push_back({deepest, {2, index++}, true, false});
            }
        }
    }
    return sprites;
}

// The sprites stay const across iterations, so each pass orders the same unsorted input.
void BM_PaintOrderOf200Sprites(benchmark::State& state) {
    const std::vector<BoardPaintSprite<Paintable>> sprites = sprites200();
    state.counters["sprites"] = static_cast<double>(sprites.size());
    for (auto _ : state) {
        std::vector<Paintable> order = paintFarToNear(sprites);
        benchmark::DoNotOptimize(order);
    }
}
BENCHMARK(BM_PaintOrderOf200Sprites)->Unit(benchmark::kMicrosecond);

// Uses the depths of the very same sprites, without payloads or flags, as the floor for the full
// ordering.
void BM_BareSortOf200Depths(benchmark::State& state) {
    std::vector<double> depths;
    for (const auto& sprite : sprites200()) {
        depths.push_back(sprite.depth);
    }
    for (auto _ : state) {
        // Sorting happens in place, so each iteration needs a fresh copy; otherwise every pass
        // after the first would sort sorted data. The copy is part of the measured time.
        std::vector<double> sorted = depths;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        benchmark::DoNotOptimize(sorted);
    }
}
BENCHMARK(BM_BareSortOf200Depths)->Unit(benchmark::kMicrosecond);

}  // namespace
