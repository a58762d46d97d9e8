// Time of the board canvas on the CPU (there is no GPU here). Renders go into antialiased images of
// 1920 × 1080 and 3840 × 2160; each full-board figure is timed beside a baseline painted in the same
// iteration, and the median of the per-pair ratios is the counter `x_<baseline>_median`. A paint's
// `_ms` counters are wall time from its start to its image being ready (the bands run on several
// threads at once), `_cpu_ms` the process's CPU time over the same span. Targets, on a machine with
// at least 4 free cores: the full board turning within 16.7 ms at 3840 × 2160 and 8 ms at
// 1920 × 1080, the bare pitch turning within 8 ms at 3840 × 2160, the board's paint at most 0.35×
// the reference paint (one thread, every marker painted afresh) at 3840 × 2160, and a playback frame
// of 60 players and 80 arrows within 16.7 ms at 1920 × 1080. One player moved with the camera still
// under 2× the bare pitch; the hit tests of one pointer move over 200 items under 1 ms, against a
// scan of 200 prepared boxes; a ball action drawn on the full basketball board under 1.5× one player
// moved on the football board, interleaved in one loop.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QQuickWindow>
#include <algorithm>
#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

#include "bench/support/bench_values.h"
#include "bench/support/paired_ratios.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/canvas/board_hit_tests.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/painting/pool_thread_paint.h"
#include "shared/widgets/board/painting/band_painter.h"
#include "shared/widgets/board/pitch_painter.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"
#include "tests/features/tactics/presentation/canvas/board_scenarios.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;
using geometry::Point2;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

const QSize kHd(1920, 1080);
const QSize kUhd(3840, 2160);

QImage& target(QSize size = kHd) {
    static QImage image;
    if (image.size() != size) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    return image;
}

// A paint's wall and CPU time, in milliseconds.
struct Timed {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

template <typename Work>
Timed timed(Work&& work) {
    const double cpu = bench::processCpuMs();
    const double wall = bench::timedMs(work);
    return {wall, bench::processCpuMs() - cpu};
}

// The pitch alone under the camera, painted afresh: what every turn of the camera costs at least.
// It is painted in bands as the board is, or, for the reference, on one pool thread as the board
// once was.
void paintBarePitch(const geometry::OrbitCameraState& camera, QSize size, bool reference = false) {
    QImage& image = target(size);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    const mapping::ViewRect rect{0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())};
    const board::PitchPainter painter(board::letterboxedPitchCamera(camera, rect, "football"), "football",
                                      {.paintEquipment = true});
    const auto paint = [&](QPainter& on, const QRectF&) { board::PitchPainter(painter).paint(on, QSizeF(size)); };
    if (reference) {
        paintOnPoolThread([&] { paint(canvas, {}); });
        return;
    }
    board::paintInBands(canvas, paint, board::bandCountFor(size.height()));
}

void paintCanvas(FieldCanvas& canvas, QSize size = kHd) {
    QImage& image = target(size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    canvas.paintBoard(painter);
}

void BM_BarePitchTurning(benchmark::State& state, QSize size) {
    geometry::OrbitCameraState camera = sports::thumbnailCameraFor("football");
    std::vector<double> wall;
    for (auto _ : state) {
        camera.azimuthDeg += 0.5;
        wall.push_back(bench::timedMs([&] { paintBarePitch(camera, size); }));
        benchmark::DoNotOptimize(target(size).constBits());
    }
    state.counters["bare_ms"] = bench::PairedRatios::median(wall);
}

// The full board rendered after `change` edits it, beside the bare pitch under the same camera in
// the same iteration: `board_ms` and `bare_ms` are the wall time of each, `x_bare_*` the median and
// range of the per-pair ratios.
template <typename Change>
void renderFullBoard(benchmark::State& state, QSize size, const Change& change) {
    FieldCanvas canvas;
    canvas.setSize(QSizeF(size));
    FieldCanvasInputs board = testing::fullFootballBoard();
    bench::PairedRatios pairs;
    std::vector<double> cpu;
    int step = 0;
    for (auto _ : state) {
        change(board, step++);
        const Timed bare = timed([&] { paintBarePitch(*board.orbitCamera, size); });
        const Timed full = timed([&] {
            canvas.setInputs(board);
            paintCanvas(canvas, size);
        });
        benchmark::DoNotOptimize(target(size).constBits());
        pairs.add(full.wallMs, bare.wallMs);
        cpu.push_back(full.cpuMs);
    }
    pairs.report(state, "board", "bare");
    state.counters["board_cpu_ms"] = bench::PairedRatios::median(cpu);
}

void turn(FieldCanvasInputs& board, int) { board.orbitCamera->azimuthDeg += 0.5; }

void BM_FullBoardTurning(benchmark::State& state, QSize size) { renderFullBoard(state, size, turn); }

void BM_FullBoardOnePlayerMoved(benchmark::State& state, QSize size) {
    renderFullBoard(state, size, [](FieldCanvasInputs& board, int step) {
        db::TacticPlacement& moved = board.placements[static_cast<std::size_t>(step % 22)];
        moved.canonicalX += (step % 2 == 0 ? 0.01 : -0.01);
    });
}

// The board's paint beside the reference paint of the same board (one thread, every marker painted
// afresh, as the board was painted before), each on a canvas of its own, interleaved: `board_ms`
// and `reference_ms`, and `x_reference_*` of the per-pair ratios. Target at 3840 × 2160: at most
// 0.35.
void BM_FullBoardTurningAgainstReference(benchmark::State& state, QSize size) {
    FieldCanvas canvas;
    FieldCanvas reference;
    reference.setReferencePaint(true);
    for (FieldCanvas* each : {&canvas, &reference}) {
        each->setSize(QSizeF(size));
    }
    FieldCanvasInputs board = testing::fullFootballBoard();
    bench::PairedRatios pairs;
    int step = 0;
    for (auto _ : state) {
        turn(board, step++);
        const Timed slow = timed([&] {
            reference.setInputs(board);
            paintCanvas(reference, size);
        });
        const Timed fast = timed([&] {
            canvas.setInputs(board);
            paintCanvas(canvas, size);
        });
        benchmark::DoNotOptimize(target(size).constBits());
        pairs.add(fast.wallMs, slow.wallMs);
    }
    pairs.report(state, "board", "reference");
}

// Baked playback as the stage draws it: 60 players and 80 arrows, every player a step further on
// each frame, the camera still. `frame_ms` against the reference paint of the same frames
// (`x_reference_*`); target: within 16.7 ms.
FieldCanvasInputs playbackBoard() {
    FieldCanvasInputs board = testing::fullFootballBoard();
    const std::vector<db::TacticAction> arrows = board.arrows;
    board.placements.resize(22);
    std::vector<db::TacticPlacement> more;
    for (int i = 0; i < 38; ++i) {
        db::TacticPlacement copy = board.placements[static_cast<std::size_t>(i % 22)];
        copy.id += "-" + std::to_string(i);
        copy.canonicalX = 0.05 + (i % 10) * 0.1;
        copy.canonicalY = 0.1 + (i / 10) * 0.22 + (i % 2) * 0.05;
        more.push_back(copy);
    }
    board.placements.insert(board.placements.end(), more.begin(), more.end());
    board.placements.push_back(testing::placementRow("ball", 0.5, 0.46, "own", "object:ball"));
    for (int i = 0; i < 40; ++i) {
        db::TacticAction copy = arrows[static_cast<std::size_t>(i)];
        copy.id += "-again";
        copy.startX = std::min(copy.startX + 0.08, 0.95);
        copy.endX = std::min(copy.endX + 0.08, 0.95);
        board.arrows.push_back(copy);
    }
    board.playing = true;
    board.posed = true;
    return board;
}

void BM_PlaybackOf60PlayersAnd80Arrows(benchmark::State& state) {
    FieldCanvas canvas;
    FieldCanvas reference;
    reference.setReferencePaint(true);
    for (FieldCanvas* each : {&canvas, &reference}) {
        each->setSize(QSizeF(kHd));
    }
    FieldCanvasInputs board = playbackBoard();
    bench::PairedRatios pairs;
    int step = 0;
    for (auto _ : state) {
        for (db::TacticPlacement& placement : board.placements) {
            placement.canonicalY += step % 20 < 10 ? 0.002 : -0.002;
        }
        ++step;
        const Timed slow = timed([&] {
            reference.setInputs(board);
            paintCanvas(reference);
        });
        const Timed frame = timed([&] {
            canvas.setInputs(board);
            paintCanvas(canvas);
        });
        benchmark::DoNotOptimize(target().constBits());
        pairs.add(frame.wallMs, slow.wallMs);
    }
    pairs.report(state, "frame", "reference");
}

BENCHMARK_CAPTURE(BM_BarePitchTurning, 1920x1080, kHd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarePitchTurning, 3840x2160, kUhd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBoardTurning, 1920x1080, kHd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBoardTurning, 3840x2160, kUhd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBoardOnePlayerMoved, 1920x1080, kHd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBoardOnePlayerMoved, 3840x2160, kUhd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBoardTurningAgainstReference, 1920x1080, kHd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBoardTurningAgainstReference, 3840x2160, kUhd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackOf60PlayersAnd80Arrows)->Unit(benchmark::kMillisecond);

// The pointer as the window system hands it over.
void sendMouse(QQuickWindow& window, QEvent::Type type, QPointF at) {
    const QPoint point = at.toPoint();
    if (type == QEvent::MouseButtonPress) {
        QTest::mousePress(&window, Qt::LeftButton, {}, point);
    } else if (type == QEvent::MouseButtonRelease) {
        QTest::mouseRelease(&window, Qt::LeftButton, {}, point);
    } else {
        QTest::mouseMove(&window, point);
    }
}

// The full board on a basketball court with a pass being drawn from a player's hand towards a
// teammate: each iteration is one pointer move (the ring, the teammate's seats and the baskets follow
// it, fading in at first) and its render, the camera still. Interleaved with it, one player of the
// football board moved as in `BM_FullBoardOnePlayerMoved`; `x_moved_median` is the median of the
// drag's time over that baseline's, pair by pair. Target: at most 1.5.
void BM_BasketballBallActionDrag(benchmark::State& state) {
    FieldCanvas baseline;
    baseline.setSize(QSizeF(kWidth, kHeight));
    FieldCanvasInputs still = testing::fullFootballBoard();

    QQuickWindow window;
    window.resize(kWidth, kHeight);
    auto* canvas = new FieldCanvas(window.contentItem());
    canvas->setSize(QSizeF(kWidth, kHeight));
    window.show();
    FieldCanvasInputs board = testing::fullFootballBoard();
    board.sportId = board.fieldViewSportId = "basketball";
    board.orbitCamera = sports::thumbnailCameraFor("basketball");
    board.tool = FieldTool::arrows;
    board.selectedPlacementId = "own-6";
    // The passer's own lines and their badges would stand over his hands.
    std::erase_if(board.arrows, [](const db::TacticAction& arrow) {
        return arrow.startPlacementId == "own-6" || arrow.endPlacementId == "own-6";
    });
    board.onCreateArrow = [](const StrokePath&, const FootHit&, const std::optional<FootHit>&, LineKind,
                             const std::optional<ArrowLift>&) {
    };
    canvas->setInputs(board);
    // The window takes the pointer once it is shown on screen.
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window never showed");
        return;
    }
    QTest::qWait(200);
    const CanvasSceneEntry* hand = canvas->sceneEntry("source-handle-action-right");
    const std::optional<QPointF> mate = canvas->placementScreen("own-9");
    if (hand == nullptr || !mate) {
        state.SkipWithError("the board shows no hand seat or teammate");
        return;
    }
    const QPointF from = hand->box.center();
    sendMouse(window, QEvent::MouseButtonPress, from);
    sendMouse(window, QEvent::MouseMove, from + QPointF(12, 12));
    sendMouse(window, QEvent::MouseMove, *mate);
    if (canvas->sceneEntry("arrow-drop-exclusion") == nullptr) {
        state.SkipWithError("the pass did not start");
        return;
    }

    int step = 0;
    bench::PairedRatios pairs;
    // Both boards keep their pictures once built: the first builds are not measured.
    const auto moveOne = [&] {
        db::TacticPlacement& moved = still.placements[static_cast<std::size_t>(step % 22)];
        moved.canonicalX += (step % 2 == 0 ? 0.01 : -0.01);
        baseline.setInputs(still);
        paintCanvas(baseline);
        benchmark::DoNotOptimize(target().constBits());
    };
    for (int warm = 0; warm < 2; ++warm, ++step) {
        sendMouse(window, QEvent::MouseMove, *mate + QPointF(step % 2 == 0 ? 3.0 : -3.0, 0.0));
        paintCanvas(*canvas);
        moveOne();
    }
    // Both sides alternate between two states by the step's parity, and a cheap step of one tends to
    // meet a dear step of the other: a pair is therefore one cycle, two steps of each.
    double drag = 0.0;
    double moved = 0.0;
    for (auto _ : state) {
        double start = bench::processCpuMs();
        // Towards the teammate and round his jersey, so his seats stay candidates.
        sendMouse(window, QEvent::MouseMove, *mate + QPointF(step % 2 == 0 ? 3.0 : -3.0, 0.0));
        paintCanvas(*canvas);
        benchmark::DoNotOptimize(target().constBits());
        drag += bench::processCpuMs() - start;

        start = bench::processCpuMs();
        moveOne();
        moved += bench::processCpuMs() - start;
        if (step % 2 == 1) {
            pairs.add(drag / 2, moved / 2);
            drag = moved = 0.0;
        }
        ++step;
    }
    pairs.report(state, "drag", "moved");
    const auto shown = [&](std::string_view stem) {
        return static_cast<double>(std::count_if(canvas->scene().begin(), canvas->scene().end(),
                                                 [&](const CanvasSceneEntry& e) { return e.key.starts_with(stem); }));
    };
    state.counters["ring"] = shown("arrow-drop-exclusion");
    state.counters["seats"] = shown("dest-action-anchor");
    state.counters["baskets"] = shown("dest-score-anchor");
    sendMouse(window, QEvent::MouseButtonRelease, *mate);
}
BENCHMARK(BM_BasketballBallActionDrag)->Unit(benchmark::kMillisecond);

// 200 items as the canvas holds them after a build: 80 player boxes, the ball, 80 arrow tracks (a
// third of them lofted, so densely sampled), 20 note cards and 19 zones tried by their boxes.
struct HitBoard {
    std::vector<PlacementHitBox> players;
    std::vector<std::optional<Point2>> balls;
    std::vector<std::vector<Point2>> arrows;
    std::vector<ScreenBox> notes;
};

HitBoard hitBoard() {
    HitBoard board;
    for (int i = 0; i < 80; ++i) {
        const double x = 40.0 + (i % 16) * 115.0;
        const double y = 80.0 + (i / 16) * 190.0;
        board.players.push_back({{x - 24, y - 44, 48, 70}, 30.0 + i * 0.1});
    }
    board.balls.emplace_back(Point2{960, 540});
    for (int i = 0; i < 80; ++i) {
        // Canonical samples, as the canvas takes them, put on a 1920 × 1080 screen.
        const Point2 a{0.02 + (i % 10) * 0.094, 0.05 + (i / 10) * 0.11};
        const StrokePath path{a, a + Point2{0.078, 0.065}};
        const ArrowLift lift = i % 3 == 0 ? ArrowLift{0.0, 6.0, 0.0} : ArrowLift{};
        std::vector<Point2> track;
        for (const ElevatedPoint& p : sampleElevated(path, lift)) {
            track.push_back({p.point.x * kWidth, p.point.y * kHeight - p.heightM * 8.0});
        }
        board.arrows.push_back(std::move(track));
    }
    for (int i = 0; i < 39; ++i) {
        board.notes.push_back(
            BoardHitTests::noteCardHitBox(NoteHitShape::sizedCard, {100.0 + i * 45.0, 1000.0}, 90, 30));
    }
    return board;
}

// Everything one press and one eraser move ask: the players, the ball, the notes, the arrows at
// both tolerances.
void BM_HitTestsPerPointerMove(benchmark::State& state) {
    const HitBoard board = hitBoard();
    int step = 0;
    for (auto _ : state) {
        const Point2 pointer{static_cast<double>((step * 37) % kWidth),
                             static_cast<double>((step * 53) % kHeight)};
        ++step;
        benchmark::DoNotOptimize(BoardHitTests::placementAt(pointer, board.players));
        benchmark::DoNotOptimize(
            BoardHitTests::nearestWithin(pointer, board.balls, BoardPointer::kObjectHitPx));
        bool onNote = false;
        for (const ScreenBox& note : board.notes) {
            onNote = onNote || note.contains(pointer);
        }
        benchmark::DoNotOptimize(onNote);
        benchmark::DoNotOptimize(
            BoardHitTests::topmostPolylineWithin(pointer, board.arrows, BoardPointer::kArrowHitPx));
        benchmark::DoNotOptimize(
            BoardHitTests::topmostPolylineWithin(pointer, board.arrows, BoardPointer::kEraserArrowHitPx));
    }
}
BENCHMARK(BM_HitTestsPerPointerMove)->Unit(benchmark::kMicrosecond);

void BM_ScanOf200PreparedBoxes(benchmark::State& state) {
    std::vector<ScreenBox> boxes;
    for (int i = 0; i < 200; ++i) {
        boxes.push_back({(i % 20) * 96.0, (i / 20) * 108.0, 48, 70});
    }
    int step = 0;
    for (auto _ : state) {
        const Point2 pointer{static_cast<double>((step * 37) % kWidth),
                             static_cast<double>((step * 53) % kHeight)};
        ++step;
        int hits = 0;
        for (const ScreenBox& box : boxes) {
            hits += box.contains(pointer) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ScanOf200PreparedBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
