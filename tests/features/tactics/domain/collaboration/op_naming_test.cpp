/*
 * Checks how a change to the board is summed up in words: a verb for what happened and an entity
 * for what it happened to. The tests make a base snapshot, alter copies of it and let
 * BoardEdit::between find the difference; the verb is then inferred from the whole edit and the
 * entity is described from its forward delta alone. Other tests fill a BoardDelta by hand to reach
 * cases such as a removal that carries nothing but an id.
 */
#include <gtest/gtest.h>

#include "../editing/board_fixtures.h"
#include "features/tactics/domain/collaboration/tactic_live_entity.h"

namespace corvane::tactics {
namespace {

using testing::arrow;
using testing::frame;
using testing::note;
using testing::placement;
using testing::pose;

// A missing edit is recorded as a failure, and an empty edit is returned so that the caller can go
// on without reading an empty optional.
BoardEdit editOf(const TacticBoardSnapshot& before, const TacticBoardSnapshot& after) {
    auto edit = BoardEdit::between(before, after);
    EXPECT_TRUE(edit);
    return edit.value_or(BoardEdit{});
}

TacticBoardSnapshot boardWith(std::vector<db::TacticPlacement> placements,
                              std::vector<db::TacticNote> notes = {},
                              std::vector<db::TacticFrame> frames = {},
                              std::vector<db::TacticFramePose> poses = {}) {
    TacticBoardSnapshot board;
    board.placements = std::move(placements);
    board.notes = std::move(notes);
    board.frames = std::move(frames);
    board.poses = std::move(poses);
    return board;
}

TEST(TacticOpVerbInference, NamesEditsByWhatTheyCreatedRemovedOrMoved) {
    // The base has two players, two notes, one frame and one pose, so each case below can change,
    // remove or replace a row without having to add one first.
    const TacticBoardSnapshot base = boardWith({placement("p1"), placement("p2")}, {note("n1"), note("n2")},
                                               {frame("f0", 0)}, {pose("q1", "f0", "p1")});
    struct Case {
        const char* name;
        TacticBoardSnapshot after;
        TacticOpVerb verb;
        TacticLiveEntity entity;
    };
    auto dragged = base;
    dragged.placements[0].canonicalX = 0.9;
    dragged.placements[0].canonicalY = 0.1;
    // Copied after the drag was applied, so this case differs from the pure drag by the role
    // alone. That one extra field turns the verb from moved into edited.
    auto draggedAndRecast = dragged;
    draggedAndRecast.placements[0].roleCode = "ST";
    auto arrowAndNote = base;
    arrowAndNote.arrows.push_back(arrow("a1"));
    arrowAndNote.notes.push_back(note("n3"));
    auto twoNotesGone = base;
    twoNotesGone.notes.clear();
    // Swapping p2 for p3 is one row removed and one created. The entity counts both, giving 2, and
    // the mix of the two makes the verb edited instead of deleted.
    auto replaced = base;
    replaced.placements[1] = placement("p3");
    auto longerFrame = base;
    longerFrame.frames[0].durationMs = 1600;
    auto posed = base;
    posed.poses[0].canonicalX = 0.8;
    // A note's width and its extent look alike but are judged differently: width is a plain edit,
    // while extentX counts as geometry and gives moved.
    auto wider = base;
    wider.notes[0].width = 0.4;
    auto stretched = base;
    stretched.notes[0].extentX = 0.3;

    // When the touched rows are of different kinds, as with the arrow and the note, the entity
    // falls back to the board with a count of 1, not 2. A moved pose is also reported as the
    // board, since a pose is not an entity of its own.
    const std::vector<Case> cases{
        {"a drag", dragged, TacticOpVerb::moved, {TacticLiveEntityKind::player, std::nullopt, 1}},
        {"a drag and a new role",
         draggedAndRecast,
         TacticOpVerb::edited,
         {TacticLiveEntityKind::player, std::nullopt, 1}},
        {"an arrow and a note",
         arrowAndNote,
         TacticOpVerb::drewPass,
         {TacticLiveEntityKind::board, std::nullopt, 1}},
        {"two notes deleted",
         twoNotesGone,
         TacticOpVerb::deleted,
         {TacticLiveEntityKind::note, std::nullopt, 2}},
        {"a row replaced", replaced, TacticOpVerb::edited, {TacticLiveEntityKind::player, std::nullopt, 2}},
        {"a frame's duration",
         longerFrame,
         TacticOpVerb::edited,
         {TacticLiveEntityKind::frame, std::nullopt, 1}},
        {"a pose moved", posed, TacticOpVerb::moved, {TacticLiveEntityKind::board, std::nullopt, 1}},
        {"a note's width", wider, TacticOpVerb::edited, {TacticLiveEntityKind::note, std::nullopt, 1}},
        {"a note's extent", stretched, TacticOpVerb::moved, {TacticLiveEntityKind::note, std::nullopt, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardEdit edit = editOf(base, c.after);
        EXPECT_EQ(TacticOpVerbInference::infer(edit), c.verb);
        EXPECT_EQ(TacticLiveEntity::describe(edit.forward), c.entity);
    }
}

TEST(TacticOpVerbInference, ANewArrowOrNoteNamesTheEditBeforeOtherCreations) {
    const TacticBoardSnapshot base = boardWith({placement("p1")});
    auto withPlayer = base;
    withPlayer.placements.push_back(placement("p2"));
    // A created player has no verb of its own, so it is reported as edited. Adding a note to the
    // same edit is enough to change the verb.
    EXPECT_EQ(TacticOpVerbInference::infer(editOf(base, withPlayer)), TacticOpVerb::edited);
    auto withNote = withPlayer;
    withNote.notes.push_back(note("n1"));
    EXPECT_EQ(TacticOpVerbInference::infer(editOf(base, withNote)), TacticOpVerb::addedNote);
    auto replacedByNote = base;
    replacedByNote.placements.clear();
    replacedByNote.notes.push_back(note("n1"));
    // The new note outranks the removed player too, where a player swapped for a player would read
    // as edited.
    EXPECT_EQ(TacticOpVerbInference::infer(editOf(base, replacedByNote)), TacticOpVerb::addedNote);
}

TEST(TacticLiveEntity, DescribesSingleRowsByWhatTheyAre) {
    BoardDelta ball;
    ball.placements.push_back(placement("b1"));
    ball.placements[0].roleCode = "object:ball";
    EXPECT_EQ(TacticLiveEntity::describe(ball).kind, TacticLiveEntityKind::ball);

    BoardDelta removedBall;
    removedBall.removedPlacementIds.insert("b1");
    // A removal holds just the id, and the role that marks a ball is gone with the row, so a
    // removed ball is described as a player.
    EXPECT_EQ(TacticLiveEntity::describe(removedBall),
              (TacticLiveEntity{TacticLiveEntityKind::player, std::nullopt, 1}));

    BoardDelta pass;
    pass.arrows.push_back(arrow("a1"));
    pass.arrows[0].kind = "dribble";
    EXPECT_EQ(TacticLiveEntity::describe(pass),
              (TacticLiveEntity{TacticLiveEntityKind::arrow, LineKind::dribble, 1}));
    // With two arrows there is no single line kind to report, so the kind is dropped and the count
    // rises to 2.
    pass.arrows.push_back(arrow("a2"));
    EXPECT_EQ(TacticLiveEntity::describe(pass),
              (TacticLiveEntity{TacticLiveEntityKind::arrow, std::nullopt, 2}));

    BoardDelta removedArrow;
    removedArrow.removedArrowIds.insert("a1");
    EXPECT_EQ(TacticLiveEntity::describe(removedArrow).lineKind, std::nullopt);
    // An empty delta still describes something: the board, with a count of 1 and not 0.
    EXPECT_EQ(TacticLiveEntity::describe(BoardDelta{}),
              (TacticLiveEntity{TacticLiveEntityKind::board, std::nullopt, 1}));
}

TEST(TacticLiveEntity, TouchedIdsLeaveOutFramesAndPoses) {
    BoardDelta delta;
    delta.placements.push_back(placement("p1"));
    delta.notes.push_back(note("n1"));
    delta.arrows.push_back(arrow("a1"));
    delta.frames.push_back(frame("f1", 1));
    delta.poses.push_back(pose("q1", "f1", "p1"));
    delta.removedPlacementIds.insert("p2");
    delta.removedNoteIds.insert("n2");
    delta.removedFrameIds.insert("f2");
    // The order is fixed by kind, not by insertion: placements, arrows, notes, then the removed
    // ids. The arrow a1 comes before n1 although the note was pushed first, and f1, q1 and the
    // removed f2 do not appear.
    EXPECT_EQ(TacticLiveEntity::touchedIds(delta), (std::vector<std::string>{"p1", "a1", "n1", "p2", "n2"}));
}

}  // namespace
}  // namespace corvane::tactics
