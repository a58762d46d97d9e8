/*
 * Tells whether the first-run sport choice is due and builds the label of a sport's card.
 */
#include "features/workspaces/domain/first_run_sport.h"

#include "core/sports/sport_profile.h"

namespace corvane {

bool FirstRunSport::needsSelection(bool hasWorkspace, bool ready,
                                   const std::optional<std::vector<WorkspaceMembership>>& memberships) {
    // The null test comes first, so empty() is never called on a missing list.
    return ready && !hasWorkspace && (!memberships || memberships->empty());
}

std::string FirstRunSport::cardLabel(const sports::SportProfile& sport) {
    return std::to_string(sport.composition().playersPerSide) + "-a-side";
}

}  // namespace corvane
