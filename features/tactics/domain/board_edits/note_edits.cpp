/*
 * Creates, moves and restyles notes, each time writing the full row and setting the draft mark.
 * Moves and restyles start from the note on the board, not the caller's copy, so other stored
 * fields survive. A missing note ends the call before anything is written or marked.
 */
#include "features/tactics/domain/board_edits/note_edits.h"

#include "core/mapping/canonical_placement.h"

namespace corvane::tactics::edits {

db::TacticNote addNote(BoardWork& work, geometry::Point2 point, const BoardNoteStyle& style) {
    const geometry::Point2 at = mapping::clampCanonicalToPitch(point);
    db::TacticNote note{};
    note.id = work.newId();
    note.tacticId = work.tacticId();
    note.canonicalX = at.x;
    note.canonicalY = at.y;
    note.displayOrder = 0;
    note.createdAt = work.now();
    note.updatedAt = work.now();
    // The style is applied to the row already filled in, and the returned row is what gets stored.
    note = style.writtenTo(std::move(note));
    work.put(note);
    work.markDraft();
    return note;
}

bool moveNote(BoardWork& work, const db::TacticNote& note, geometry::Point2 point) {
    auto stored = work.note(note.id);
    if (!stored) {
        return false;
    }
    // A point outside the pitch is moved onto it, not refused.
    const geometry::Point2 at = mapping::clampCanonicalToPitch(point);
    stored->canonicalX = at.x;
    stored->canonicalY = at.y;
    stored->updatedAt = work.now();
    work.put(*stored);
    work.markDraft();
    return true;
}

bool updateNoteStyle(BoardWork& work, const db::TacticNote& note, const BoardNoteStyle& style) {
    auto stored = work.note(note.id);
    if (!stored) {
        return false;
    }
    db::TacticNote restyled = style.writtenTo(std::move(*stored));
    restyled.updatedAt = work.now();
    work.put(restyled);
    work.markDraft();
    return true;
}

}  // namespace corvane::tactics::edits
