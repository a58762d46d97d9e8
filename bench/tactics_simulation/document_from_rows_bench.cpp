// Board rows to tactic document: a typical tactic (football, 11 against 11 with a ball, 6 frames of
// 5 arrows) and a large one (20 frames of 10 arrows). The document's text is timed beside it, as
// the share of a bake request that is not the conversion.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/time/timestamp.h"
#include "features/tactics/domain/document/legacy_tactic_adapter.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;

// One tactic's rows, linked by id: a pose names its frame and its placement, an arrow its frame
// and the placement it starts from.
struct BoardRows {
    std::vector<db::TacticPlacement> placements;
    std::vector<db::TacticFrame> frames;
    std::vector<db::TacticFramePose> poses;
    std::vector<db::TacticAction> arrows;
};

// Goes through the JSON writer because the text ends up inside the JSON array that the curve
// builds.
std::string number(double value) {
    return OrderedJson(value).dump();
}

// A freehand curve of eight points from (x, y) to (x + dx, y + dy).
std::string curve(double x, double y, double dx, double dy) {
    std::string text = "[";
    for (int i = 0; i <= 7; ++i) {
        const double t = i / 7.0;
        // The sideways bulge 0.03 * t * (1 - t) is zero at t = 0 and t = 1, so the curve starts
        // and ends exactly on the given points. It is widest at i = 3 and i = 4, about 0.0073.
        text += (i ? ",[" : "[") + number(x + dx * t + 0.03 * t * (1 - t)) + "," + number(y + dy * t) + "]";
    }
    return text + "]";
}

// Builds the same rows for the same two counts, with no clock or random values, so that runs can
// be compared.
BoardRows rowsOf(int frameCount, int arrowsPerFrame) {
    BoardRows rows;
    const Timestamp at = time::fromEpochMilliseconds(1'700'000'000'000);
    const auto placementAt = [&](std::string id, std::string side, std::string role, double x, double y) {
        db::TacticPlacement row{};
        row.id = std::move(id);
        row.tacticId = "t";
        row.side = std::move(side);
        row.roleCode = std::move(role);
        row.canonicalX = x;
        row.canonicalY = y;
        row.createdAt = at;
        row.updatedAt = at;
        rows.placements.push_back(std::move(row));
    };
    for (int i = 0; i < 11; ++i) {
        // The sides alternate, which puts own players at even indexes 0 to 20 and opponents at odd
        // ones. The arrows below pick their players by that rule, so changing this order would
        // change who owns them.
        placementAt("own-" + std::to_string(i), "own", "CM", 0.08 + 0.08 * i, 0.3 + 0.02 * (i % 3));
        placementAt("opp-" + std::to_string(i), "opposition", "CB", 0.1 + 0.08 * i, 0.7 - 0.02 * (i % 3));
    }
    // Added last, at index 22, on the same spot as "own-0".
    placementAt("ball", "own", "object:ball", 0.08, 0.3);

    for (int f = 0; f < frameCount; ++f) {
        db::TacticFrame frame{};
        frame.id = "frame-" + std::to_string(f);
        frame.tacticId = "t";
        frame.frameIndex = f;
        frame.durationMs = 1200;
        frame.createdAt = at;
        frame.updatedAt = at;
        // Copied rather than moved, because the poses and arrows below still read the frame's id.
        rows.frames.push_back(frame);
        // Every placement has a pose on every frame; the players drift up the pitch.
        for (const auto& placement : rows.placements) {
            db::TacticFramePose pose{};
            pose.id = frame.id + "/" + placement.id;
            pose.frameId = frame.id;
            pose.placementId = placement.id;
            pose.canonicalX = placement.canonicalX;
            pose.canonicalY = placement.canonicalY + 0.01 * f;
            pose.createdAt = at;
            pose.updatedAt = at;
            rows.poses.push_back(pose);
        }
        for (int a = 0; a < arrowsPerFrame; ++a) {
            // Doubling the index keeps to own players: a = 3 gives index 6, which is "own-3".
            const auto& owner = rows.placements[static_cast<std::size_t>(2 * (a % 11))];
            const double x = owner.canonicalX;
            // The same drift as in the poses, so an arrow starts where its owner stands on this
            // frame: for "own-0" on frame 5, y is 0.3 + 0.05 = 0.35.
            const double y = owner.canonicalY + 0.01 * f;
            db::TacticAction arrow{};
            arrow.id = frame.id + "-arrow-" + std::to_string(a);
            arrow.tacticId = "t";
            arrow.frameId = frame.id;
            // Runs (freehand and straight), a dribble and passes to a team-mate.
            const int kind = a % 5;
            // Five arrows give one dribble, three runs and one pass; ten give that set twice.
            arrow.kind = kind == 0 ? "dribble" : kind == 4 ? "pass" : "run";
            arrow.strokeStyle = "dash";
            arrow.strokeWidth = 3.0;
            arrow.strokeColor = 0xFFF5F8FC;
            arrow.startX = x;
            arrow.startY = y;
            arrow.endX = x + 0.02;
            arrow.endY = y + 0.01;
            arrow.startPlacementId = owner.id;
            arrow.displayOrder = a + 1;
            arrow.stepT = 0.5;
            arrow.createdAt = at;
            arrow.updatedAt = at;
            if (kind == 4) {
                // The receiver is three own players further on, wrapping at 11: a = 4 passes to
                // "own-7" and a = 9 to "own-1". An offset of 3 can never lead back to the passer.
                arrow.endPlacementId = rows.placements[static_cast<std::size_t>(2 * ((a + 3) % 11))].id;
                arrow.midHeight = 2.5;
                arrow.endHeight = 1.0;
            } else if (kind != 3) {
                arrow.pathPoints = curve(x, y, 0.02, 0.01);
            }
            rows.arrows.push_back(std::move(arrow));
        }
    }
    return rows;
}

// The rows are built once, outside the loop. The document is local to the loop body, so freeing it
// is timed along with the conversion.
void convert(benchmark::State& state, int frames, int arrowsPerFrame) {
    const BoardRows rows = rowsOf(frames, arrowsPerFrame);
    for (auto _ : state) {
        TacticDocument document = LegacyTacticAdapter::fromRows(rows.arrows, rows.frames, rows.placements,
                                                                "football", "t", rows.poses);
        benchmark::DoNotOptimize(document);
    }
}

void writeText(benchmark::State& state, int frames, int arrowsPerFrame) {
    const BoardRows rows = rowsOf(frames, arrowsPerFrame);
    // Converted before the loop, which leaves building the JSON tree and writing it as text as the
    // timed work.
    const TacticDocument document =
        LegacyTacticAdapter::fromRows(rows.arrows, rows.frames, rows.placements, "football", "t", rows.poses);
    for (auto _ : state) {
        std::string text = document.toJson().dump();
        benchmark::DoNotOptimize(text);
    }
}

void BM_FromRowsTypicalTactic(benchmark::State& state) {
    // 6 frames make 138 poses (23 placements each) and 30 arrows.
    convert(state, 6, 5);
}
BENCHMARK(BM_FromRowsTypicalTactic)->Unit(benchmark::kMicrosecond);

void BM_FromRowsLargeTactic(benchmark::State& state) {
    // 20 frames make 460 poses and 200 arrows.
    convert(state, 20, 10);
}
BENCHMARK(BM_FromRowsLargeTactic)->Unit(benchmark::kMicrosecond);

void BM_DocumentTextTypicalTactic(benchmark::State& state) {
    // The counts must stay equal to those of the conversion benchmark of the same size, or the two
    // figures would describe different documents.
    writeText(state, 6, 5);
}
BENCHMARK(BM_DocumentTextTypicalTactic)->Unit(benchmark::kMicrosecond);

void BM_DocumentTextLargeTactic(benchmark::State& state) {
    writeText(state, 20, 10);
}
BENCHMARK(BM_DocumentTextLargeTactic)->Unit(benchmark::kMicrosecond);

}  // namespace
