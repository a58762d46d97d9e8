#pragma once

// Which players the assign drawer lists and in which order, the position menu's codes, and when its
// primary button may submit. Pure.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/database/tables/players_table.h"

namespace corvane::matches {

enum class MatchSquadFilter { squad, unassigned, onField };

struct MatchAssignQuery {
    std::string search = {};
    MatchSquadFilter filter = MatchSquadFilter::squad;
    std::optional<std::string> positionCode = std::nullopt;
};

namespace MatchAssignRules {

/// The distinct non-blank position codes of the whole squad, ascending by code units.
std::vector<std::string> positionChoices(const std::vector<db::Player>& players);
/// The players that pass the filter, the position and the search (trimmed, case-insensitive, on the
/// name, the shirt number and the position code), by shirt number; no number sorts as 999.
std::vector<db::Player> visiblePlayers(const std::vector<db::Player>& players,
                                       const std::set<std::string>& assignedPlayerIds,
                                       const MatchAssignQuery& query);
/// A selection that is another player than the one in the slot.
bool canSubmit(const std::optional<std::string>& selectedId,
               const std::optional<std::string>& currentPlayerId);
/// "CM · Central midfielder": the code and its football label whatever the sport.
std::string positionCaption(const std::string& primaryPositionCode);

}  // namespace MatchAssignRules

}  // namespace corvane::matches
