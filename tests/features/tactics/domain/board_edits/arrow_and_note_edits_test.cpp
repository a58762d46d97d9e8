/*
 * Exercises the edits that add, move, paste and remove arrows, notes and players on an in-memory
 * board. Each test opens a work on the fixture's board, hands it to the edit functions and, unless
 * a throw is expected, closes it with finish(), which also puts the result back on the board.
 * Refused edits are checked twice, by their return value and by an empty delta, because a refusal
 * must leave no trace in the work.
 */
#include "features/tactics/domain/board_edits/arrow_edits.h"
#include "features/tactics/domain/board_edits/note_edits.h"
#include "features/tactics/domain/board_edits/placement_edits.h"
#include "tests/features/tactics/domain/board_edits/board_work_fixture.h"

namespace corvane::tactics::testing {
namespace {

class ArrowAndNoteEditsTest : public BoardWorkTest {
protected:
    // The two players stand level, 0.3 apart. The members are copies taken when the rows were
    // added, so later changes to the board do not reach them.
    void SetUp() override {
        passer = addPlacement("passer", {0.3, 0.5});
        mate = addPlacement("mate", {0.6, 0.5});
    }
    // Puts the hit exactly on the player's stored position, so a stroke can be bound to the player
    // without any foot offset.
    static FootHit at(const db::TacticPlacement& p) {
        return {p.id, PlayerFoot::plant, {p.canonicalX, p.canonicalY}};
    }
    // Every stroke starts at the passer. Leaving out the end hit describes a stroke that ends on
    // open grass, which is what makes a pass refusable.
    edits::NewArrow stroke(std::vector<Point2> points, LineKind kind,
                           std::optional<FootHit> end = std::nullopt) {
        edits::NewArrow request;
        request.tacticId = "t1";
        request.stroke = StrokePath(std::move(points));
        request.startHit = at(passer);
        request.endHit = std::move(end);
        request.kind = kind;
        return request;
    }

    db::TacticPlacement passer, mate;
};

TEST_F(ArrowAndNoteEditsTest, APassToATeammateBindsBothPlayersAndARefusedStrokeWritesNothing) {
    auto edit = work();
    const auto pass =
        edits::addArrow(edit, stroke({{0.3, 0.5}, {0.45, 0.45}, {0.6, 0.5}}, LineKind::pass, at(mate)));
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->id, "id-1");
    EXPECT_EQ(pass->kind, "pass");
    EXPECT_EQ(pass->startPlacementId, std::optional<std::string>("passer"));
    EXPECT_EQ(pass->endPlacementId, std::optional<std::string>("mate"));
    EXPECT_EQ(pass->createdAt, kNow);
    EXPECT_TRUE(finish(std::move(edit)).marksDraft);

    // A second work is needed because finish() consumed the first one. This pass has no end hit,
    // so nothing is written and the draft mark stays unset.
    auto refused = work();
    EXPECT_EQ(edits::addArrow(refused, stroke({{0.3, 0.5}, {0.3, 0.2}}, LineKind::pass)), std::nullopt);
    const auto change = finish(std::move(refused));
    EXPECT_TRUE(change.delta.isEmpty());
    EXPECT_FALSE(change.marksDraft);
}

TEST_F(ArrowAndNoteEditsTest, TheArrowRulesReadTheTacticsFactsAndFailWithoutThem) {
    // Built by hand instead of through work(), to leave out the play type and the sport. The same
    // kind of pass to a teammate is accepted when those facts are present, so the throw comes from
    // their absence.
    auto edit = BoardWork(board, {.tacticId = "t1", .newId = [] { return std::string("x"); }, .now = kNow});
    EXPECT_THROW(edits::addArrow(edit, stroke({{0.3, 0.5}, {0.6, 0.5}}, LineKind::pass, at(mate))),
                 StateError);
}

TEST_F(ArrowAndNoteEditsTest, AMovedPassToOpenGrassIsRefused) {
    const auto pass = addArrow("pass", "pass", "passer", {0.3, 0.5}, {0.6, 0.5}, std::nullopt, "mate");
    auto edit = work();
    // The new path ends at (0.5, 0.2), away from the mate who received the pass. The move is
    // refused as a whole, and the stored arrow keeps its old path and binding.
    EXPECT_FALSE(edits::moveArrow(edit, pass, StrokePath({{0.3, 0.5}, {0.5, 0.2}})));
    EXPECT_TRUE(finish(std::move(edit)).delta.isEmpty());
}

TEST_F(ArrowAndNoteEditsTest, NotesStayOnThePitchAndANoteThatIsGoneIsNotWritten) {
    auto edit = work();
    const auto note = edits::addNote(edit, {1.4, -0.3}, BoardNoteStyle{});
    EXPECT_EQ(note.canonicalX, 1.0);
    EXPECT_EQ(note.canonicalY, 0.0);
    // The note exists only inside this open work, so the move must find rows added earlier in the
    // same edit. Its x of -2.0 is clamped to 0.0, as 1.4 was to 1.0 on adding.
    EXPECT_TRUE(edits::moveNote(edit, note, {-2.0, 0.5}));
    finish(std::move(edit));
    ASSERT_EQ(board.notes.size(), 1u);
    EXPECT_EQ(board.notes[0].canonicalX, 0.0);

    // An otherwise valid note with an id the board does not hold. Both edits look the row up by id
    // and report false; neither adds it.
    db::TacticNote gone = note;
    gone.id = "gone";
    auto later = work();
    EXPECT_FALSE(edits::moveNote(later, gone, {0.5, 0.5}));
    EXPECT_FALSE(edits::updateNoteStyle(later, gone, BoardNoteStyle{}));
    EXPECT_TRUE(finish(std::move(later)).delta.isEmpty());
}

TEST_F(ArrowAndNoteEditsTest, PastedPlayersTakeTheNextOrdersARosterRoleAndAPoseOnEveryFrame) {
    // Raises the highest order on the board to 7, so the pasted players must get 8 and 9. The
    // copied rows still carry their own order of 0, which must not be reused.
    board.placements[1].displayOrder = 7;
    addFrame("f0", 0);
    addFrame("f1", 1);
    auto copied = passer;
    copied.playerId = "roster-1";
    auto unknown = mate;
    unknown.playerId = "not-on-the-roster";
    auto edit = work();
    // The map gives a role for "roster-1" alone. The first pasted player takes "CB" from it, and
    // the second, whose player id is not in the map, ends up without a role.
    const auto pasted = edits::pastePlayers(edit, PlayerClipboard({copied, unknown}), 0.05,
                                            {{"roster-1", std::string("CB")}});
    finish(std::move(edit));
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0].displayOrder, 8);
    EXPECT_EQ(pasted[1].displayOrder, 9);
    EXPECT_EQ(pasted[0].roleCode, std::optional<std::string>("CB"));
    EXPECT_EQ(pasted[1].roleCode, std::nullopt);
    // The roster link is used to find the role but is not carried over, so a pasted player starts
    // unlinked.
    EXPECT_EQ(pasted[0].playerId, std::nullopt);
    EXPECT_TRUE(poseOn("f0", pasted[1].id) && poseOn("f1", pasted[1].id));
}

TEST_F(ArrowAndNoteEditsTest, RemovedPlayersTakeTheirPosesAlongAndOnlyTheFirstOnesTactic) {
    addFrame("f0", 0);
    addPose("passer-0", "f0", "passer", {0.3, 0.5});
    // Has the id of a row that is on the board but claims another tactic. The first player in the
    // list sets the tactic, so this entry is skipped and the mate's row survives.
    auto stranger = mate;
    stranger.tacticId = "t2";
    auto edit = work();
    edits::removePlayers(edit, {passer, stranger});
    const auto change = finish(std::move(edit));
    EXPECT_EQ(change.delta.removedPlacementIds, (OrderedIdSet{"passer"}));
    EXPECT_EQ(change.delta.removedPoseIds, (OrderedIdSet{"passer-0"}));
    EXPECT_EQ(board.placements.size(), 1u);
}

}  // namespace
}  // namespace corvane::tactics::testing
