#pragma once

// What the board draws of the other participants of a live session, and their drags in flight laid
// over the stored rows. Pure functions: no state, no storage, no notifications.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/database/tables/tactic_notes_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "features/tactics/domain/canvas/field_live_overlay.h"
#include "features/tactics/domain/collaboration/live_session_state.h"

namespace corvane::tactics {

namespace TacticLivePresenter {

/// Empty unless joined. Peers' locks first (a lock of this user is left out; a holder who is not
/// present locks without a ring), then peers' selections where no ring is yet, then cursors.
FieldLiveOverlay overlay(const TacticLiveSessionState& state);
/// Placements with a placement gesture on the frame shown (none matches none) moved to its point.
std::vector<db::TacticPlacement> placementsWithGestures(
    const std::vector<db::TacticPlacement>& placements,
    const std::map<std::string, TacticLiveGesture>& gestures, const std::optional<std::string>& frameId);
/// Notes with a note gesture moved to its point, whatever its frame.
std::vector<db::TacticNote> notesWithGestures(const std::vector<db::TacticNote>& notes,
                                              const std::map<std::string, TacticLiveGesture>& gestures);

}  // namespace TacticLivePresenter

/// Small questions of the editor and the match workspace.
namespace TacticEditorPresenter {

/// True exactly for "save", "draft" and "discard": a dismissed dialog (none) keeps the editor open.
bool shouldLeaveAfterUnsavedChoice(const std::optional<std::string>& choice);
/// "CM · Central midfielder": the code and its football label whatever the sport.
std::string positionCaption(std::string_view primaryPositionCode);

}  // namespace TacticEditorPresenter

}  // namespace corvane::tactics
