#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/sports/composition.h"

namespace corvane::sports {

/// The football position catalog and its lines. The football composition is assembled from it.
namespace FootballPositions {

/// The thirteen football positions: GK, CB, LB, RB, CDM, CM, CAM, LM, RM, LW, RW, ST, CF.
const std::vector<SportPosition>& catalog();

/// The label of the catalog position with exactly this code (case and white space matter), else
/// the code itself.
std::string labelFor(std::string_view code);

/// The line of a code, upper-cased without trimming; anything unknown, the empty code included,
/// is attack.
FootballLine lineFor(std::string_view code);

/// The group id of a line: "GK", "DF", "MF", "FW".
std::string_view lineGroupId(FootballLine line);

}  // namespace FootballPositions

}  // namespace corvane::sports
