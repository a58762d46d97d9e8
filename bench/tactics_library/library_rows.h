/*
 * Builds the rows in memory from the index alone, so equal arguments give equal rows;
 * `LibraryPage` inserts them after the workspace "w1" they name.
 */
#pragma once

// A football workspace's tactics for the library benchmarks: names of two kinds, five categories,
// both play types, tags on one in five, edits spread over 900 hours, eleven players each.
#include <chrono>
#include <string>
#include <vector>

#include "core/database/tables/all_tables.h"
#include "core/time/timestamp.h"

namespace corvane::bench {

struct LibraryRows {
    std::vector<db::Tactic> tactics;
    std::vector<db::TacticPlacement> placements;
};

inline LibraryRows libraryRows(int count, Timestamp now) {
    using namespace std::chrono_literals;
    LibraryRows rows;
    const char* categories[] = {"open_play", "corners", "free_kicks", "throws", "kick_offs"};
    for (int i = 0; i < count; ++i) {
        db::Tactic row{};
        row.id = "tactic-" + std::to_string(i);
        row.workspaceId = "w1";
        row.name = (i % 3 == 0 ? "Wide overload " : "Compact block ") + std::to_string(i);
        row.category = categories[i % 5];
        // `LibraryPage` waits until its attack and defense counts add up to `size`, so a row
        // counted as neither would make that wait time out.
        row.playType = i % 4 == 0 ? "defense" : "attack";
        row.phaseSide = "centre";
        row.style = i % 2 == 0 ? "direct" : "mixed";
        // Shares `i % 5` with the category, so the key/value tag falls on open_play tactics only.
        row.tags = i % 5 == 0 ? R"([{"key":"Press","value":"High"},"tempo"])" : R"(["set piece"])";
        row.createdAt = now - 400 * 24h;
        // Edit times repeat after 900 rows: tactics 0 and 900 both get `now`.
        row.updatedAt = now - std::chrono::hours(i % 900);
        for (int p = 0; p < 11; ++p) {
            db::TacticPlacement placement{};
            placement.id = row.id + "-p" + std::to_string(p);
            placement.tacticId = row.id;
            placement.side = p < 6 ? "own" : "opposition";
            // Runs from 0.1 at `p` = 0 to 0.8 at `p` = 10.
            placement.canonicalX = 0.1 + 0.07 * p;
            placement.canonicalY = 0.2 + 0.05 * p;
            placement.createdAt = row.createdAt;
            placement.updatedAt = row.createdAt;
            rows.placements.push_back(std::move(placement));
        }
        // Moved only now, because the placements above read its id and creation time.
        rows.tactics.push_back(std::move(row));
    }
    return rows;
}

}  // namespace corvane::bench
