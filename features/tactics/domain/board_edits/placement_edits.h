#pragma once

// Placing, pasting and removing markers.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/point2.h"
#include "features/tactics/domain/board/player_clipboard.h"
#include "features/tactics/domain/board_edits/board_work.h"

namespace corvane::tactics::edits {

/// A new marker at `point` without poses, as the catalog drops it; sets the draft mark.
db::TacticPlacement insertSlot(BoardWork& work, geometry::Point2 point,
                               const std::optional<std::string>& roleCode, const std::string& side);
/// The roster's position code of each player a clipboard refers to; a player not on the roster has
/// no key.
using RosterRoles = std::map<std::string, std::optional<std::string>>;
/// The copied markers, offset by `step`, after the board's highest display order, without roster
/// links (a copy without a role takes its player's position code), each with a pose on every frame.
std::vector<db::TacticPlacement> pastePlayers(BoardWork& work, const PlayerClipboard& clipboard, double step,
                                              const RosterRoles& rosterRoles);
/// The marker and its poses.
void removePlacement(BoardWork& work, const db::TacticPlacement& placement);
/// The listed markers of the first one's tactic and their poses; the others are ignored.
void removePlayers(BoardWork& work, const std::vector<db::TacticPlacement>& placements);

}  // namespace corvane::tactics::edits
