// One stage of a coach's plan painted into the review's 420 × 290 preview, against the bare pitch
// painted into the same image in the same run.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/support/bench_values.h"
#include "features/playsage/presentation/playsage_pitch_painter.h"

namespace corvane::playsage {
namespace {

// Two full football sides, four actions in each of ten steps (passes among them) and a block on
// every frame; the stage shown is the busiest.
PlaysagePreviewValue fullStage() {
    OrderedJson players = OrderedJson::array();
    // The two sides share the same eleven y values but not x, which runs from 0.08 to 0.92, so no
    // two players overlap exactly.
    for (int i = 0; i < 22; ++i) {
        players.push_back({{"id", bench::numbered("p", i)},
                           {"side", i < 11 ? "own" : "opposition"},
                           {"x", 0.08 + 0.04 * i},
                           {"y", 0.15 + 0.03 * (i % 11)}});
    }
    OrderedJson actions = OrderedJson::array();
    for (int step = 1; step <= 10; ++step) {
        for (int k = 0; k < 4; ++k) {
            // Offsets of 0, 3, 6 and 9 keep the four actors of a step apart: step 5 takes players
            // 5, 8, 0 and 3. The pass goes to the next player, who has no action in that step.
            // Since step 2's passer is step 1's receiver, the passes form a chain, from player 1
            // to player 0 at step 10.
            const int actor = (step + k * 3) % 11;
            const bool pass = k == 0;
            actions.push_back(
                {{"kind", pass ? "pass" : (k == 3 ? "shoot" : "run")},
                 {"actorId", bench::numbered("p", actor)},
                 {"x", 0.1 + 0.07 * k},
                 {"y", 0.2 + 0.06 * step},
                 {"step", step},
                 {"receiverId", pass ? OrderedJson(bench::numbered("p", (actor + 1) % 11)) : nullptr}});
        }
    }
    OrderedJson blocks = OrderedJson::array();
    for (int frame = 0; frame <= 10; ++frame) {
        // Each opponent blocks once and each own player is blocked once: frame 5 has player 16 on
        // player 5.
        blocks.push_back({{"actorId", bench::numbered("p", 11 + frame)},
                          {"targetId", bench::numbered("p", frame)},
                          {"frame", frame}});
    }
    PlaysagePreviewValue value;
    value.plan = std::make_shared<const OrderedJson>(OrderedJson{
        {"players", std::move(players)}, {"ballCarrierId", "p1"}, {"actions", actions}, {"blocks", blocks}});
    value.stage = 5;
    // The selected player also acts at step 5, as its shooter: (5 + 3 * 3) % 11 = 3.
    value.selectedId = "p3";
    value.goalReferences = {{"A", {{"x", 0.5}, {"y", 0}}}, {"xZeroAtTop", true}};
    return value;
}

// Both variants pay for the same fill and the same QPainter set-up inside the loop, so their
// difference comes from the paint call alone. The plan is built once, before timing starts.
template <bool WithPlan>
void paintPreview(benchmark::State& state) {
    const PlaysagePreviewValue value = fullStage();
    PlaysagePitchPainter painter;
    QImage image(420, 290, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // An opaque fill wipes the previous pass, so each one paints onto the same background.
        image.fill(0xFF0B1D20);
        QPainter canvas(&image);
        if constexpr (WithPlan) {
            painter.paint(canvas, QSizeF(420, 290), value);
        } else {
            painter.paintPitch(canvas, QSizeF(420, 290), value);
        }
        canvas.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

const bool previewRegistered = [] {
    benchmark::RegisterBenchmark("PlaysagePreview/stage_of_a_full_plan", paintPreview<true>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlaysagePreview/bare_pitch_baseline", paintPreview<false>)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace corvane::playsage
