/*
 * Checks how a delta of removed ids and upserted rows is applied to a board snapshot. The tests
 * build boards from the shared fixtures, call BoardSnapshotPatch::applying and compare the result
 * as text or list by list. They pin the order of the steps, the places rows keep, and that no
 * other kind of row is cleaned up along the way.
 */
#include "features/tactics/domain/editing/board_snapshot_patch.h"

#include <gtest/gtest.h>

#include "tests/features/tactics/domain/editing/board_fixtures.h"

namespace corvane::tactics {
namespace {

using testing::placement;

std::vector<std::string> placementIds(const TacticBoardSnapshot& board) {
    std::vector<std::string> out;
    for (const auto& row : board.placements) {
        out.push_back(row.id + "@" + std::to_string(row.canonicalX));
    }
    return out;
}

TEST(BoardSnapshotPatch, AppliesRemovalsFirstAndKeepsPlacesOfOverwrittenRows) {
    TacticBoardSnapshot board;
    board.placements = {placement("a", 0.1), placement("b", 0.2), placement("c", 0.3)};

    struct Case {
        const char* name;
        BoardDelta delta;
        std::vector<std::string> expected;
    };
    // The last case shows why the order of steps matters. Removing a first frees its place, so the
    // upserted a finds no row to overwrite and goes to the end; the other order would lose it.
    const std::vector<Case> cases = {
        {"empty delta", {}, {"a@0.100000", "b@0.200000", "c@0.300000"}},
        {"removing an unknown id", {.removedPlacementIds = {"zz"}}, {"a@0.100000", "b@0.200000", "c@0.300000"}},
        {"overwrite in place", {.placements = {placement("b", 0.9)}}, {"a@0.100000", "b@0.900000", "c@0.300000"}},
        {"append a new row", {.placements = {placement("d", 0.4)}},
         {"a@0.100000", "b@0.200000", "c@0.300000", "d@0.400000"}},
        {"remove and upsert one id", {.placements = {placement("a", 0.5)}, .removedPlacementIds = {"a"}},
         {"b@0.200000", "c@0.300000", "a@0.500000"}},
    };
    for (const auto& c : cases) {
        const TacticBoardSnapshot patched = BoardSnapshotPatch::applying(board, c.delta);
        EXPECT_EQ(placementIds(patched), c.expected) << c.name;
    }
    // The source board must still read as before, since each case starts from it.
    EXPECT_EQ(placementIds(board), (std::vector<std::string>{"a@0.100000", "b@0.200000", "c@0.300000"}));
}

TEST(BoardSnapshotPatch, LeavesRowsOfOtherKindsThatLostTheirParent) {
    TacticBoardSnapshot board = testing::boardOf(2, 1);
    const TacticBoardSnapshot patched =
        BoardSnapshotPatch::applying(board, {.removedPlacementIds = {"p0"}, .removedNoteIds = {"n1"}});
    EXPECT_EQ(patched.placements.size(), 1u);
    // The pose f0p0 stays although its placement p0 is gone: removing a parent does not cascade to
    // its poses.
    EXPECT_EQ(patched.poses, board.poses);
    EXPECT_EQ(patched.notes.size(), 1u);
    EXPECT_EQ(patched.arrows, board.arrows);
}

TEST(BoardSnapshotPatch, ARepeatedIdInTheSnapshotCollapsesToItsFirstPlaceAndLastRow) {
    TacticBoardSnapshot board;
    board.placements = {placement("a", 0.1), placement("b", 0.2), placement("a", 0.7)};
    // Even an empty delta merges repeated ids. The row with 0.7 replaces the one with 0.1 in the
    // first place, so a stays ahead of b.
    EXPECT_EQ(placementIds(BoardSnapshotPatch::applying(board, {})),
              (std::vector<std::string>{"a@0.700000", "b@0.200000"}));
}

}  // namespace
}  // namespace corvane::tactics
