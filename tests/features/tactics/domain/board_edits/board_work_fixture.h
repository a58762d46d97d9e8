/*
 * Gives the board edit tests their starting rows and runs each edit against them. A test seeds the
 * board with the add helpers, takes a work(), passes it to the edit functions and ends with
 * finish(), which checks the delta and makes the edited board the current one. The board must not
 * be changed between work() and finish(), because the delta is applied to the board as it stands
 * then. Ids and timestamps are fixed, so results can be compared exactly.
 */
#pragma once

// A board of one tactic held in memory, the edit context with counted ids and a fixed now, and
// readers of the rows an edit leaves.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "features/tactics/domain/board_edits/board_work.h"
#include "features/tactics/domain/editing/board_snapshot_patch.h"

namespace corvane::tactics::testing {

using geometry::Point2;

// Seeded rows carry kBefore and the work runs at kNow, so a row's timestamps show whether an edit
// wrote it.
inline const Timestamp kBefore = time::fromEpochMilliseconds(1'000);
inline const Timestamp kNow = time::fromEpochMilliseconds(9'000);

class BoardWorkTest : public ::testing::Test {
protected:
    // Returns a copy, so a test can alter its row, for example give it another tactic, without
    // touching the board. Neither the position nor the id is checked, and all rows get display
    // order 0.
    db::TacticPlacement addPlacement(const std::string& id, Point2 at,
                                     std::optional<std::string> role = std::nullopt,
                                     std::string side = "own") {
        board.placements.push_back(
            {id, "t1", std::nullopt, side, role, at.x, at.y, 0.0, 0, kBefore, kBefore});
        return board.placements.back();
    }
    // The index is taken as given, so a test may start at frame 1 or 2 without a frame 0. The
    // duration of 800 is the value that duration tests compare with.
    db::TacticFrame addFrame(const std::string& id, std::int64_t index) {
        board.frames.push_back({id, "t1", index, 800, std::nullopt, kBefore, kBefore});
        return board.frames.back();
    }
    db::TacticFramePose addPose(const std::string& id, const std::string& frameId,
                                const std::string& placementId, Point2 at) {
        board.poses.push_back({id, frameId, placementId, at.x, at.y, 0.0, kBefore, kBefore});
        return board.poses.back();
    }
    // Without a frame id the arrow belongs to the base board. The end points are stored as given
    // and need not match the bound players' positions.
    db::TacticAction addArrow(const std::string& id, const char* kind, const std::string& startId,
                              Point2 from, Point2 to, std::optional<std::string> frameId = std::nullopt,
                              std::optional<std::string> endId = std::nullopt) {
        db::TacticAction row{};
        row.id = id;
        row.tacticId = "t1";
        row.frameId = std::move(frameId);
        row.kind = kind;
        row.strokeStyle = std::string(kind) == "run" ? "dash" : "solid";
        row.strokeWidth = 3.0;
        row.strokeColor = 0xFFF5F8FC;
        row.startX = from.x;
        row.startY = from.y;
        row.endX = to.x;
        row.endY = to.y;
        row.startPlacementId = startId;
        row.endPlacementId = std::move(endId);
        row.stepT = 0.32;
        row.displayOrder = 1;
        row.createdAt = kBefore;
        row.updatedAt = kBefore;
        board.arrows.push_back(row);
        return board.arrows.back();
    }

    /// The work over the board as it stands now; ids "id-1", "id-2", … in the order they are made.
    BoardWork work() {
        // The id source captures the fixture, so a work must not outlive it. The counter runs on
        // across several works in one test; a test that needs the same ids twice resets it.
        return BoardWork(board, {.tacticId = "t1",
                                 .newId = [this] { return "id-" + std::to_string(++ids); },
                                 .now = kNow,
                                 .playType = std::string("open_play"),
                                 .sportId = std::string("football")});
    }

    /// The edit's change, checked against its in-memory twin: the delta applied to the board the edit
    /// started from gives the board the edit ended with.
    BoardChange finish(BoardWork&& done) {
        // The edited board has to be read first, because finish() on the next line consumes the
        // work.
        const TacticBoardSnapshot after = done.board();
        BoardChange change = std::move(done).finish();
        // Must run while the board still holds the state before the edit. Were it replaced first,
        // the delta would be applied to its own result, and a change missing from the delta could
        // go unnoticed.
        EXPECT_EQ(BoardSnapshotPatch::applying(board, change.delta), after)
            << "the delta is not the edit's board";
        board = after;
        return change;
    }

    // The reference points into the board's rows, so it must not be kept past another
    // addPlacement() or finish(). An unknown id throws, which fails the test at once.
    const db::TacticPlacement& placement(const std::string& id) const {
        for (const auto& row : board.placements) {
            if (row.id == id) {
                return row;
            }
        }
        throw std::out_of_range("no placement " + id);
    }
    // An empty result means that the placement has no pose of its own on that frame, which several
    // tests assert directly.
    std::optional<db::TacticFramePose> poseOn(const std::string& frameId,
                                              const std::string& placementId) const {
        for (const auto& row : board.poses) {
            if (row.frameId == frameId && row.placementId == placementId) {
                return row;
            }
        }
        return std::nullopt;
    }

    TacticBoardSnapshot board;
    int ids = 0;
};

/// Points compared to 1e-12.
inline void expectAt(double x, double y, Point2 expected) {
    EXPECT_NEAR(x, expected.x, 1e-12);
    EXPECT_NEAR(y, expected.y, 1e-12);
}

}  // namespace corvane::tactics::testing
