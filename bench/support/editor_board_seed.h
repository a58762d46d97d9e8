#pragma once

// The tactic the editor benchmarks seed: 22 players and the ball, with frames of four runs and a
// pass each, all rows stamped with one time.
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_values.h"
#include "core/database/tables/all_tables.h"

namespace corvane::bench {

/// The seeded rows' creation and update time.
inline const Timestamp kEditorSeedAt = time::fromDatabaseSeconds(1'750'000'000);
// Copied from strings, not assigned from literals: GCC 12 warns falsely of overlap there at -O3.
inline const std::string kSeedPass = "pass";
inline const std::string kSeedRun = "run";
inline const std::string kSeedSolid = "solid";
inline const std::string kSeedDash = "dash";
inline const std::string kSeedTactic = "t";

/// Tactic "t" of 22 players and the ball, with `frames` frames of 4 runs and a pass each.
struct BoardSeed {
    std::vector<db::TacticPlacement> placements;
    std::vector<db::TacticFrame> frames;
    std::vector<db::TacticFramePose> poses;
    std::vector<db::TacticAction> arrows;

    /// Inserts every row in one transaction of `session` (a `db::DatabaseSession`).
    template <typename Session>
    void insertInto(Session& session) const {
        session.transaction([this](Session& s) {
            for (const auto& row : placements) {
                s.insertRow(row);
            }
            for (const auto& row : frames) {
                s.insertRow(row);
            }
            for (const auto& row : poses) {
                s.insertRow(row);
            }
            for (const auto& row : arrows) {
                s.insertRow(row);
            }
        });
    }

    explicit BoardSeed(int frameCount) {
        for (int i = 0; i < 22; ++i) {
            placements.push_back({numbered("p", i), "t", std::nullopt, i < 11 ? "own" : "opposition",
                                  std::nullopt, 0.05 + 0.04 * i, 0.2 + 0.02 * (i % 11), 0.0, i, kEditorSeedAt,
                                  kEditorSeedAt});
        }
        placements.push_back({"ball", "t", std::nullopt, "own", std::string("object:ball"), 0.05, 0.2, 0.0,
                              22, kEditorSeedAt, kEditorSeedAt});
        for (int f = 0; f < frameCount; ++f) {
            const std::string frameId = numbered("f", f);
            frames.push_back(
                {frameId, "t", f, f == 0 ? 0 : 1800, std::nullopt, kEditorSeedAt, kEditorSeedAt});
            for (const auto& placement : placements) {
                poses.push_back({std::string(frameId).append(placement.id), frameId, placement.id,
                                 placement.canonicalX, placement.canonicalY + 0.03 * f, 0.0, kEditorSeedAt,
                                 kEditorSeedAt});
            }
            for (int a = 0; a < 5; ++a) {
                const bool pass = a == 4;
                const int owner = (f + a) % 11;
                db::TacticAction arrow{};
                arrow.id = std::string(frameId).append(numbered("-a", a));
                arrow.tacticId = kSeedTactic;
                arrow.frameId = frameId;
                arrow.kind = pass ? kSeedPass : kSeedRun;
                arrow.strokeStyle = pass ? kSeedSolid : kSeedDash;
                arrow.strokeWidth = 3.0;
                arrow.strokeColor = 0xFFF5F8FC;
                arrow.startX = 0.05 + 0.04 * owner;
                arrow.startY = 0.2 + 0.02 * owner + 0.03 * f;
                arrow.endX = arrow.startX + 0.02;
                arrow.endY = arrow.startY + 0.03;
                arrow.startPlacementId = numbered("p", owner);
                arrow.endPlacementId = pass ? std::optional(numbered("p", (owner + 3) % 11)) : std::nullopt;
                arrow.displayOrder = pass ? 2 : 1;
                arrow.stepT = 0.32;
                arrow.createdAt = kEditorSeedAt;
                arrow.updatedAt = kEditorSeedAt;
                arrows.push_back(std::move(arrow));
            }
        }
    }
};

}  // namespace corvane::bench
