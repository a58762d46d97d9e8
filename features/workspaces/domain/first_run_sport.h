#pragma once

// Whether a user must first choose the sport of a first workspace, and the label of a sport's
// choice card.
#include <optional>
#include <string>
#include <vector>

#include "features/workspaces/domain/workspace_access.h"

namespace corvane {

namespace sports {
class SportProfile;  // its header reaches the composition, which Qt's keywords clash with
}

namespace FirstRunSport {

/// Ready, no workspace found by the hydration, and a membership list that has not arrived yet
/// (none) or is empty.
bool needsSelection(bool hasWorkspace, bool ready,
                    const std::optional<std::vector<WorkspaceMembership>>& memberships);
/// The sport's players per side followed by "-a-side" ("11-a-side").
std::string cardLabel(const sports::SportProfile& sport);

}  // namespace FirstRunSport

}  // namespace corvane
