/*
 * Builds rows with fixed defaults, joins them into a small consistent board, and then disturbs
 * copies of that board at random. The row makers take only the values that tests vary, so two
 * calls with equal arguments give equal rows. boardOf ties rows together by ids made from
 * counters, such as p0, f0 and f0p0, and BoardGenerator starts from such a board. All random
 * choices come from the generator's one seeded engine, so what a call returns depends on the seed
 * and on the calls made before it.
 */
#pragma once

// Small board rows for the editing tests, and a generator of random boards and of random edits of
// them. Times are whole milliseconds, as row JSON carries them.
#include <random>
#include <string>

#include "core/time/timestamp.h"
#include "features/tactics/domain/editing/tactic_board_snapshot.h"

namespace corvane::tactics::testing {

inline Timestamp at(std::int64_t ms) { return time::fromEpochMilliseconds(ms); }

// The display order is 0 in each placement made here, so the order of a board's placements shows
// only in their places in the list.
inline db::TacticPlacement placement(std::string id, double x = 0.5, double y = 0.5) {
    return {.id = std::move(id), .tacticId = "t1", .playerId = std::nullopt, .side = "own", .roleCode = "CM",
            .canonicalX = x, .canonicalY = y, .rotationDegrees = 0.0, .displayOrder = 0,
            .createdAt = at(1'000), .updatedAt = at(2'000)};
}

// The arrow belongs to frame f0 whatever its id says, and boardOf keeps it so: arrow a2, made with
// frame f2, still names f0.
inline db::TacticAction arrow(std::string id, double endX = 0.6) {
    return {.id = std::move(id), .tacticId = "t1", .frameId = "f0", .kind = "run", .strokeStyle = "dash",
            .strokeWidth = 2.0, .strokeColor = 0xFFF5F8FC, .startX = 0.5, .startY = 0.5, .endX = endX, .endY = 0.6,
            .pathPoints = std::nullopt, .midHeight = 0.0, .endHeight = 0.0, .startPlacementId = std::nullopt,
            .startAnchor = std::nullopt, .endPlacementId = std::nullopt, .endAnchor = std::nullopt,
            .showOnFirstFrame = false, .displayOrder = 1, .stepT = 0.5, .createdAt = at(1'000), .updatedAt = at(2'000)};
}

// The optional columns start out null, so setting one of them, as mutate does with extentX, turns
// a missing value into a present one.
inline db::TacticNote note(std::string id, std::string body = "") {
    return {.id = std::move(id), .tacticId = "t1", .body = std::move(body), .font = "sans", .fontSize = "md",
            .inkColor = 0xFF1A1A1A, .paperColor = 0xFFFFF3B0, .canonicalX = 0.3, .canonicalY = 0.3, .width = 0.2,
            .orientation = "upright", .kind = "sticky", .sourcePlacementId = std::nullopt,
            .targetPlacementId = std::nullopt, .frameId = std::nullopt, .zoneVertices = std::nullopt,
            .extentX = std::nullopt, .extentY = std::nullopt, .height = std::nullopt, .rotationDegrees = 0.0,
            .showOnFirstFrame = false, .displayOrder = 0, .createdAt = at(1'000), .updatedAt = at(2'000)};
}

inline db::TacticFrame frame(std::string id, std::int64_t index, std::int64_t durationMs = 800) {
    return {.id = std::move(id), .tacticId = "t1", .frameIndex = index, .durationMs = durationMs,
            .cameraConfig = std::nullopt, .createdAt = at(1'000), .updatedAt = at(2'000)};
}

// The two parents are named by id alone and nothing here looks them up, so a pose can name a frame
// or placement that its board lacks.
inline db::TacticFramePose pose(std::string id, std::string frameId, std::string placementId, double x = 0.5,
                                double y = 0.5) {
    return {.id = std::move(id), .frameId = std::move(frameId), .placementId = std::move(placementId),
            .canonicalX = x, .canonicalY = y, .rotationDegrees = 0.0, .createdAt = at(1'000), .updatedAt = at(2'000)};
}

/// A board of `players` placements on `frames` frames, each placement posed on each frame, with a
/// few arrows and notes.
inline TacticBoardSnapshot boardOf(int players, int frames) {
    // For boardOf(2, 1) this gives placements p0 and p1, frame f0, poses f0p0 and f0p1, arrow a0
    // and the notes n0 and n1. The two notes are there even with no players and no frames.
    TacticBoardSnapshot board;
    for (int p = 0; p < players; ++p) {
        // The x values stay within 0 to 1 for up to 26 players, as 0.04 * 25 is 1.0.
        board.placements.push_back(placement("p" + std::to_string(p), 0.04 * p, 0.5));
    }
    for (int f = 0; f < frames; ++f) {
        const std::string frameId = "f" + std::to_string(f);
        board.frames.push_back(frame(frameId, f));
        for (int p = 0; p < players; ++p) {
            // The id joins frame and placement, so it is unique on the board. Pose f1p2 stands at
            // x 0.08 and y 0.1, which makes y differ from frame to frame.
            board.poses.push_back(pose(frameId + "p" + std::to_string(p), frameId, "p" + std::to_string(p),
                                       0.04 * p, 0.1 * f));
        }
        board.arrows.push_back(arrow("a" + std::to_string(f)));
    }
    board.notes = {note("n0", "press"), note("n1", "wide")};
    return board;
}

/// Random boards and random changes of them: moved, changed, removed, added and repeated rows,
/// rows whose only change is a time stamp, and shuffled lists.
class BoardGenerator {
public:
    explicit BoardGenerator(unsigned seed) : _random(seed) {}

    TacticBoardSnapshot board() {
        // Both ranges include zero, so boards without placements, frames, arrows or poses turn up
        // as well.
        TacticBoardSnapshot board = boardOf(pick(0, 6), pick(0, 4));
        return board;
    }

    // Works on a copy and leaves the given board as it was. The five lists are changed
    // independently, so a removed placement or frame can leave its poses behind, and callers must
    // expect such orphans.
    TacticBoardSnapshot mutate(const TacticBoardSnapshot& board) {
        TacticBoardSnapshot out = board;
        mutateRows(out.placements, [&](db::TacticPlacement& row) { row.canonicalX = real(); },
                   [&](std::string id) { return placement(std::move(id), real(), real()); });
        // The path is a constant, so the first change of an arrow alters it, while a second change
        // of the same arrow leaves the path equal.
        mutateRows(out.arrows, [&](db::TacticAction& row) { row.pathPoints = "[[0.1,0.2]]"; },
                   [&](std::string id) { return arrow(std::move(id), real()); });
        mutateRows(out.notes, [&](db::TacticNote& row) { row.extentX = real(); },
                   [&](std::string id) { return note(std::move(id), "new"); });
        mutateRows(out.frames, [&](db::TacticFrame& row) { row.durationMs = pick(0, 3000); },
                   [&](std::string id) { return frame(std::move(id), pick(0, 9)); });
        // Added poses all name f0 and p0, so a board can hold several poses for one frame and
        // placement, or poses whose parents are gone.
        mutateRows(out.poses, [&](db::TacticFramePose& row) { row.rotationDegrees = real() * 360; },
                   [&](std::string id) { return pose(std::move(id), "f0", "p0", real(), real()); });
        return out;
    }

private:
    // Edits come first, then at most one removal, one addition and one repeat, and the shuffle
    // last, so that added and repeated rows can land anywhere. A row is changed with a chance of 1
    // in 6 and only restamped with the same chance.
    template <typename Row, typename Change, typename Make>
    void mutateRows(std::vector<Row>& rows, Change change, Make make) {
        for (auto& row : rows) {
            switch (pick(0, 5)) {
                case 0: change(row); break;
                // The range starts above the 2'000 that the row makers stamp, so a row fresh from
                // them really gets a different time.
                case 1: row.updatedAt = at(pick(3'000, 9'000)); break;
                default: break;
            }
        }
        // The empty check must come first: without rows the upper bound would be -1, below the
        // lower one, which the distribution does not allow.
        if (!rows.empty() && pick(0, 2) == 0) {
            rows.erase(rows.begin() + pick(0, static_cast<int>(rows.size()) - 1));
        }
        if (pick(0, 2) == 0) {
            // The counter is shared by the five lists and never reset, so an id such as new3 is
            // given out once in the life of a generator.
            rows.push_back(make("new" + std::to_string(_next++)));
        }
        if (!rows.empty() && pick(0, 4) == 0) {
            // Takes a copy, so the change below touches the second row alone and push_back gets no
            // reference into the vector it may reallocate. The list then holds one id twice, as a
            // rule with different contents.
            Row repeated = rows[static_cast<std::size_t>(pick(0, static_cast<int>(rows.size()) - 1))];
            change(repeated);
            rows.push_back(repeated);
        }
        if (pick(0, 3) == 0) {
            std::shuffle(rows.begin(), rows.end(), _random);
        }
    }

    // Both ends are included, and lo must not be above hi.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }
    // Gives thousandths from 0.0 to 1.0 with both ends included: a draw of 437 becomes 0.437.
    double real() { return std::uniform_int_distribution<int>(0, 1000)(_random) / 1000.0; }

    std::mt19937 _random;
    int _next = 0;
};

}  // namespace corvane::tactics::testing
