/*
 * Checks how two board snapshots are compared and turned into an edit that can be played both
 * ways. BoardEdit::between gives nothing when the boards match, and otherwise a forward delta
 * leading to the second board and an inverse leading back. The first tests pin the contents and
 * order of these deltas by hand, and sameRow is tested on raw JSON. The last test applies both
 * deltas with BoardSnapshotPatch to generated boards and uses between again to see that nothing is
 * left over.
 */
#include "features/tactics/domain/editing/board_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json/json.h"
#include "features/tactics/domain/editing/board_snapshot_patch.h"
#include "tests/features/tactics/domain/editing/board_fixtures.h"

namespace corvane::tactics {
namespace {

using testing::arrow;
using testing::at;
using testing::frame;
using testing::note;
using testing::placement;
using testing::pose;

// Both overloads keep the order they find, so the comparisons below check order as well as
// membership.
std::vector<std::string> ids(const OrderedIdSet& set) { return set.inOrder(); }

template <typename Row>
std::vector<std::string> ids(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        out.push_back(row.id);
    }
    return out;
}

TEST(BoardEditBetween, GivesNothingForTheSameRowsEvenWhenOnlyTheirTimesDiffer) {
    const TacticBoardSnapshot board = testing::boardOf(3, 2);
    EXPECT_FALSE(BoardEdit::between(board, board));

    TacticBoardSnapshot touched = board;
    // Creation and update times are bookkeeping: changing them alone must not produce an edit, or
    // saving a row would look like a change to the board.
    touched.placements[1].updatedAt = at(99'000);
    touched.poses[0].createdAt = at(5);
    touched.notes[0].updatedAt = at(7'000);
    EXPECT_FALSE(BoardEdit::between(board, touched));
}

TEST(BoardEditBetween, AMovedPlacementUpsertsTheOldRowBackAndTheNewRowForward) {
    TacticBoardSnapshot before;
    before.placements = {placement("a", 0.1, 0.1), placement("b", 0.2, 0.2)};
    TacticBoardSnapshot after = before;
    after.placements[1].canonicalX = 0.7;

    const auto edit = BoardEdit::between(before, after);
    ASSERT_TRUE(edit);
    ASSERT_EQ(edit->inverse.placements.size(), 1u);
    // The delta carries the complete row and not just the changed x. "a" is the same on both
    // boards and appears in neither direction.
    EXPECT_EQ(edit->inverse.placements[0], before.placements[1]);
    ASSERT_EQ(edit->forward.placements.size(), 1u);
    EXPECT_EQ(edit->forward.placements[0], after.placements[1]);
    EXPECT_TRUE(edit->inverse.removedPlacementIds.empty());
    EXPECT_TRUE(edit->forward.removedPlacementIds.empty());
}

TEST(BoardEditBetween, NewRowsAreRemovedByTheInverseAndDeletedRowsRestoredByIt) {
    TacticBoardSnapshot before;
    before.notes = {note("n1"), note("n2")};
    TacticBoardSnapshot after;
    after.notes = {note("n2")};
    // n1 is gone, n2 is unchanged and a1 is new. Forward therefore removes n1 and adds a1, while
    // the inverse brings back the n1 row and removes a1.
    after.arrows = {arrow("a1")};

    const auto edit = BoardEdit::between(before, after);
    ASSERT_TRUE(edit);
    EXPECT_EQ(ids(edit->forward.arrows), std::vector<std::string>{"a1"});
    EXPECT_EQ(ids(edit->inverse.removedArrowIds), std::vector<std::string>{"a1"});
    EXPECT_EQ(ids(edit->forward.removedNoteIds), std::vector<std::string>{"n1"});
    EXPECT_EQ(ids(edit->inverse.notes), std::vector<std::string>{"n1"});
    EXPECT_TRUE(edit->forward.notes.empty());
}

TEST(BoardEditBetween, ForwardUpsertsListChangedRowsInBeforeOrderThenNewRowsInAfterOrder) {
    TacticBoardSnapshot before;
    before.frames = {frame("f0", 0), frame("f1", 1), frame("f2", 2)};
    TacticBoardSnapshot after;
    // f0 and f2 have new contents and come in reverse order, f1 is missing and two frames are new.
    // Forward lists f0, f2 as the old board did, then new2, new1 as the new board does. The
    // inverse puts f1 back between f0 and f2.
    after.frames = {frame("new2", 4), frame("f2", 2, 100), frame("new1", 3), frame("f0", 0, 50)};

    const auto edit = BoardEdit::between(before, after);
    ASSERT_TRUE(edit);
    EXPECT_EQ(ids(edit->forward.frames), (std::vector<std::string>{"f0", "f2", "new2", "new1"}));
    EXPECT_EQ(ids(edit->inverse.frames), (std::vector<std::string>{"f0", "f1", "f2"}));
    EXPECT_EQ(ids(edit->forward.removedFrameIds), std::vector<std::string>{"f1"});
    EXPECT_EQ(ids(edit->inverse.removedFrameIds), (std::vector<std::string>{"new2", "new1"}));
}

TEST(BoardEditBetween, AnIdListedTwiceCountsOnceAtItsFirstPlaceWithItsLastRow) {
    TacticBoardSnapshot before;
    before.poses = {pose("x", "f0", "p0", 0.1), pose("y", "f0", "p1")};
    TacticBoardSnapshot after;
    // x appears twice and its last row, 0.9, counts. Against the old 0.1 that is one change, and y
    // adds none.
    after.poses = {pose("x", "f0", "p0", 0.1), pose("y", "f0", "p1"), pose("x", "f0", "p0", 0.9)};

    const auto edit = BoardEdit::between(before, after);
    ASSERT_TRUE(edit);
    ASSERT_EQ(edit->forward.poses.size(), 1u);
    EXPECT_EQ(edit->forward.poses[0].canonicalX, 0.9);

    // The same repeat in `before`: the later row is what the board held.
    const auto back = BoardEdit::between(after, before);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->inverse.poses[0].canonicalX, 0.9);
    EXPECT_EQ(back->forward.poses[0].canonicalX, 0.1);
}

TEST(BoardEditSameRow, ComparesValuesAndSkipsTheBookkeepingKeys) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Numbers compare by value, so 1 equals 1.0, but true does not equal 1. A null equals a
    // missing key, while 0 does not. The long pair differs only in bookkeeping keys and so counts
    // as the same row.
    const Case cases[] = {
        {R"({"id":"a","x":1})", R"({"id":"a","x":1.0})", true},
        {R"({"id":"a","x":1})", R"({"id":"a","x":1.5})", false},
        {R"({"id":"a","x":null})", R"({"id":"a"})", true},
        {R"({"id":"a"})", R"({"id":"a","x":0})", false},
        {R"({"id":"a","note":"t"})", R"({"id":"a","note":"T"})", false},
        {R"({"id":"a","version":1,"createdAt":1,"updatedAt":2,"deletedAt":null,"isDirty":true})",
         R"({"id":"a","version":4,"createdAt":9,"updatedAt":8,"deletedAt":3,"isDirty":false})", true},
        {R"({"id":"a","flag":true})", R"({"id":"a","flag":1})", false},
        {R"({"id":"a","n":-3})", R"({"id":"a","n":-3.0})", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardEdit::sameRow(OrderedJson::parse(c.a), OrderedJson::parse(c.b)), c.same) << c.a << " / " << c.b;
        // The swapped call matters for keys found on one side only: walking just the first row's
        // keys would miss an x that only the second has.
        EXPECT_EQ(BoardEdit::sameRow(OrderedJson::parse(c.b), OrderedJson::parse(c.a)), c.same) << c.b << " / " << c.a;
    }
    OrderedJson nan = OrderedJson::parse(R"({"id":"a"})");
    nan["x"] = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself, so a row holding one counts as changed when compared with its
    // own copy.
    EXPECT_FALSE(BoardEdit::sameRow(nan, nan));
}

// The algebra over generated boards: an edit and its inverse cancel, and a patch reaches its target.
class BoardAlgebra : public ::testing::TestWithParam<unsigned> {};

TEST_P(BoardAlgebra, InverseUndoesForwardAndPatchesReachTheirTarget) {
    testing::BoardGenerator generator(GetParam());
    for (int round = 0; round < 40; ++round) {
        const TacticBoardSnapshot original = generator.board();
        const TacticBoardSnapshot changed = generator.mutate(original);
        const auto edit = BoardEdit::between(original, changed);
        // A mutation may leave the board as it was; then there is no edit to apply and the round
        // is skipped.
        if (!edit) {
            continue;
        }
        const TacticBoardSnapshot redone = BoardSnapshotPatch::applying(original, edit->forward);
        // An empty result from between means that the boards match apart from bookkeeping, which
        // is the equality that patches have to reach.
        EXPECT_FALSE(BoardEdit::between(redone, changed)) << "round " << round;
        const TacticBoardSnapshot undone = BoardSnapshotPatch::applying(changed, edit->inverse);
        EXPECT_FALSE(BoardEdit::between(undone, original)) << "round " << round;

        // The typed comparison of `between` agrees with `sameRow` over the rows' JSON.
        for (const auto& row : changed.placements) {
            for (const auto& other : original.placements) {
                // Each board holds a single row, so two rows with different ids give an edit that
                // removes one and adds the other. That is why the right side also asks for equal
                // ids.
                const bool typed = !BoardEdit::between({.placements = {row}}, {.placements = {other}});
                EXPECT_EQ(typed, row.id == other.id && BoardEdit::sameRow(row.toJson(), other.toJson()));
            }
        }
    }
}

// Each seed is a test of its own with 40 rounds, so six seeds try up to 240 pairs of boards, and a
// failure can be traced to its seed.
INSTANTIATE_TEST_SUITE_P(Seeds, BoardAlgebra, ::testing::Values(1u, 2u, 3u, 17u, 2024u, 99991u));

}  // namespace
}  // namespace corvane::tactics
