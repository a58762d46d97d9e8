#pragma once

#include <string_view>

#include "core/database/tables/tactic_placements_table.h"

namespace corvane::tactics {

/// The mode a tactic is played in.
enum class TacticMode { attack, defense };

/// `defense` for "defense" or "defend" in any case; `attack` for everything else, "" included.
TacticMode tacticModeFromString(std::string_view playType);

/// Which placements may only run: the opposition in attack, the own players in defence.
namespace PossessionEngine {

bool isRunOnly(TacticMode mode, const db::TacticPlacement& placement);

}  // namespace PossessionEngine

}  // namespace corvane::tactics
