#pragma once

// Placing, moving and restyling board notes; notes stay on the pitch.
#include <optional>
#include <string>

#include "core/geometry/point2.h"
#include "core/painting/board_note_style.h"
#include "features/tactics/domain/board_edits/board_work.h"

namespace corvane::tactics::edits {

db::TacticNote addNote(BoardWork& work, geometry::Point2 point, const BoardNoteStyle& style);
/// False when the note is gone.
bool moveNote(BoardWork& work, const db::TacticNote& note, geometry::Point2 point);
/// False when the note is gone.
bool updateNoteStyle(BoardWork& work, const db::TacticNote& note, const BoardNoteStyle& style);

}  // namespace corvane::tactics::edits
