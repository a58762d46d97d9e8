/*
 * Adds, moves, restyles and removes notes, and reads the rows back to see which columns each edit
 * touched. Positions are kept on the pitch, a move and a restyle leave each other's fields alone,
 * and an edit of a removed note does nothing.
 */
#include "tests/features/tactics/data/repository/repository_fixture.h"

namespace corvane::tactics::testing {
namespace {

class NoteEditsTest : public RepositoryTest {
protected:
    db::TacticNote note(const std::string& id) {
        return await(database->selectSingle(db::Query<db::TacticNotesTable>().where(db::TacticNotesTable::id.equals(id))));
    }
};

TEST_F(NoteEditsTest, ANewNoteIsClampedOnThePitchWithItsSizeStoredByName) {
    struct Case {
        double factor;
        const char* stored;
    };
    // Three of the factors have a name and are stored by it; 0.9 has none and is stored as its
    // number in text form.
    for (const Case c : {Case{0.9, "0.9"}, Case{0.8, "sm"}, Case{1.0, "md"}, Case{1.25, "lg"}}) {
        SCOPED_TRACE(c.stored);
        BoardNoteStyle style;
        style.size = BoardNoteSize{c.factor};
        // Off the pitch on both axes: x 1.2 is cut to 1.0 and y -0.1 is raised to 0.0.
        const auto added = await(repository->addNote("t1", {1.2, -0.1}, style));
        const auto stored = note(added.id);
        EXPECT_EQ(stored.fontSize, c.stored);
        expectAt(stored.canonicalX, stored.canonicalY, {1.0, 0.0});
        // Holds in each round, so the order does not count up as more notes are added.
        EXPECT_EQ(stored.displayOrder, 0);
    }
    EXPECT_TRUE(tactic("t1").hasUnsavedDraft);
}

TEST_F(NoteEditsTest, MovingAndRestylingStayApart) {
    auto added = addNote("n1");
    await(database->update(db::TacticNotesCompanion{.height = std::optional(0.2)}, db::TacticNotesTable::id.equals("n1")));
    BoardNoteStyle style;
    style.body = "Press here";
    style.kind = BoardNoteKind::headline;
    // An empty height clears the 0.2 stored above instead of leaving it in place.
    style.height = std::nullopt;
    await(repository->updateNoteStyle(added, style));
    auto stored = note("n1");
    EXPECT_EQ(stored.body, "Press here");
    EXPECT_EQ(stored.kind, "headline");
    EXPECT_EQ(stored.height, std::nullopt);
    expectAt(stored.canonicalX, stored.canonicalY, {0.5, 0.5});

    // Here y 1.5 is cut to 1.0, and the body set by the restyle has to survive the move.
    await(repository->moveNote(stored, {0.25, 1.5}));
    stored = note("n1");
    expectAt(stored.canonicalX, stored.canonicalY, {0.25, 1.0});
    EXPECT_EQ(stored.body, "Press here");
}

TEST_F(NoteEditsTest, AGoneNoteIsNotRecreated) {
    const auto added = addNote("n1");
    await(repository->removeNote(added));
    // The copy still carries the id of the removed row. Both calls have to finish quietly, since
    // inserting the note again would undo its removal.
    await(repository->moveNote(added, {0.1, 0.1}));
    await(repository->updateNoteStyle(added, BoardNoteStyle{}));
    EXPECT_TRUE(await(database->select(db::Query<db::TacticNotesTable>())).empty());
}

}  // namespace
}  // namespace corvane::tactics::testing
