// Undo of a whole-team move: the edit between two boards of 22 players on 8 frames, and its inverse
// applied to the later board. The diff alone is measured beside it.
#include <benchmark/benchmark.h>

#include "core/time/timestamp.h"
#include "features/tactics/domain/editing/board_edit.h"
#include "features/tactics/domain/editing/board_snapshot_patch.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;

// The board holds 22 placements, 8 frames and 22 × 8 = 176 poses. Ids are built from the loop
// counters, so each pose names a frame and a placement that exist on the same board, and two calls
// give the same rows.
TacticBoardSnapshot board22on8() {
    const Timestamp t = time::fromEpochMilliseconds(1'000);
    TacticBoardSnapshot board;
    for (int p = 0; p < 22; ++p) {
        // Players 0 to 10 are "own" and 11 to 21 "opposition". Their x runs from 0 to 0.04 × 21 =
        // 0.84, so no two share a spot, and the later shift of 0.01 keeps the last one at 0.85.
        board.placements.push_back({.id = "placement-" + std::to_string(p),
                                    .tacticId = "t",
                                    .playerId = std::nullopt,
                                    .side = p < 11 ? "own" : "opposition",
                                    .roleCode = "CM",
                                    .canonicalX = 0.04 * p,
                                    .canonicalY = 0.5,
                                    .rotationDegrees = 0.0,
                                    .displayOrder = p,
                                    .createdAt = t,
                                    .updatedAt = t});
    }
    for (int f = 0; f < 8; ++f) {
        const std::string frameId = "frame-" + std::to_string(f);
        board.frames.push_back({.id = frameId,
                                .tacticId = "t",
                                .frameIndex = f,
                                .durationMs = 800,
                                .cameraConfig = std::nullopt,
                                .createdAt = t,
                                .updatedAt = t});
        for (int p = 0; p < 22; ++p) {
            // The y of a pose depends on its frame alone: 0 on frame 0, 0.3 on frame 3, 0.7 on
            // frame 7.
            board.poses.push_back({.id = frameId + "-pose-" + std::to_string(p),
                                   .frameId = frameId,
                                   .placementId = "placement-" + std::to_string(p),
                                   .canonicalX = 0.04 * p,
                                   .canonicalY = 0.1 * f,
                                   .rotationDegrees = 0.0,
                                   .createdAt = t,
                                   .updatedAt = t});
        }
    }
    return board;
}

// Takes the board by value, so the caller's copy stays as the earlier state. Ids, frames and
// timestamps are left alone; the two boards differ in coordinates and nothing else.
TacticBoardSnapshot movedAll(TacticBoardSnapshot board) {
    for (auto& placement : board.placements) {
        placement.canonicalX += 0.01;
        placement.canonicalY += 0.02;
    }
    for (auto& pose : board.poses) {
        // Of the 176 poses, the 22 on this frame change, going from y 0.3 to 0.35. The other 154
        // stay equal, so the diff has unchanged rows to pass over as well.
        if (pose.frameId == "frame-3") {
            pose.canonicalY += 0.05;
        }
    }
    return board;
}

void BM_EditOfAWholeTeamMoveAndItsUndo(benchmark::State& state) {
    const TacticBoardSnapshot before = board22on8();
    const TacticBoardSnapshot after = movedAll(before);
    for (auto _ : state) {
        const auto edit = BoardEdit::between(before, after);
        // The inverse leads from the later board back to the earlier one, so it is applied to
        // `after`. The undone board is built anew in each pass, and that cost is part of the
        // figure.
        TacticBoardSnapshot undone = BoardSnapshotPatch::applying(after, edit->inverse);
        benchmark::DoNotOptimize(undone);
    }
}
BENCHMARK(BM_EditOfAWholeTeamMoveAndItsUndo)->Unit(benchmark::kMicrosecond);

void BM_DiffOfAWholeTeamMove(benchmark::State& state) {
    const TacticBoardSnapshot before = board22on8();
    const TacticBoardSnapshot after = movedAll(before);
    for (auto _ : state) {
        // Same boards as in the undo benchmark, so the gap between the two figures is the cost of
        // applying the inverse.
        auto edit = BoardEdit::between(before, after);
        benchmark::DoNotOptimize(edit);
    }
}
BENCHMARK(BM_DiffOfAWholeTeamMove)->Unit(benchmark::kMicrosecond);

}  // namespace
