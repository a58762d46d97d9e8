/*
 * Reads a play type text into a mode, then uses that mode to pick the side whose placements may
 * only run.
 */
#include "features/tactics/domain/steps/possession_engine.h"

#include <algorithm>
#include <string>

#include "features/tactics/domain/board/field_objects.h"

namespace corvane::tactics {

TacticMode tacticModeFromString(std::string_view playType) {
    std::string lower(playType);
    // Folds only A to Z by hand, so the locale has no influence and other bytes pass unchanged.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
    return lower == "defense" || lower == "defend" ? TacticMode::defense : TacticMode::attack;
}

bool PossessionEngine::isRunOnly(TacticMode mode, const db::TacticPlacement& placement) {
    const bool opposition = isOppositionSide(placement.side);
    return mode == TacticMode::attack ? opposition : !opposition;
}

}  // namespace corvane::tactics
