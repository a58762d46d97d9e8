#include "features/sharing/domain/content_availability.h"

namespace corvane::sharing {

ContentAvailability availabilityOf(bool targetRemoved, ContentPresence presence) {
    if (targetRemoved || presence == ContentPresence::deleted) {
        return ContentAvailability::removed;
    }
    return presence == ContentPresence::present ? ContentAvailability::available
                                                : ContentAvailability::pending;
}

SharedSportWorkspaceStatus sharedSportWorkspaceStatus(const WorkspaceAccess& access,
                                                      std::string_view sportId) {
    if (access.sportId() == sportId) {
        return SharedSportWorkspaceStatus::ready;
    }
    return access.workspaceForSport(sportId) ? SharedSportWorkspaceStatus::switching
                                             : SharedSportWorkspaceStatus::needsWorkspace;
}

}  // namespace corvane::sharing
