/*
 * Reduces an item's row state, access and sport to the one page a screen shows. `contentGate`
 * returns at the first gate that applies and leaves the sport to `sportGate`.
 */
#include "features/sharing/domain/content_availability.h"

namespace corvane::sharing {

ContentAvailability availabilityOf(bool targetRemoved, ContentPresence presence) {
    // The removal mark wins even while the row is still present.
    if (targetRemoved || presence == ContentPresence::deleted) {
        return ContentAvailability::removed;
    }
    return presence == ContentPresence::present ? ContentAvailability::available
                                                : ContentAvailability::pending;
}

SharedSportWorkspaceStatus sharedSportWorkspaceStatus(const WorkspaceAccess& access,
                                                      std::string_view sportId) {
    // The active workspace is tried first, so `switching` is given only when it has another sport.
    if (access.sportId() == sportId) {
        return SharedSportWorkspaceStatus::ready;
    }
    return access.workspaceForSport(sportId) ? SharedSportWorkspaceStatus::switching
                                             : SharedSportWorkspaceStatus::needsWorkspace;
}

ContentGate sportGate(bool inActiveWorkspace, std::optional<SharedSportWorkspaceStatus> sportStatus) {
    if (inActiveWorkspace) {
        return ContentGate::open;
    }
    if (!sportStatus) {
        return ContentGate::loading;
    }
    return *sportStatus == SharedSportWorkspaceStatus::ready ? ContentGate::open : ContentGate::sharedSport;
}

ContentGate contentGate(const ContentGateFacts& facts) {
    if (facts.availability == ContentAvailability::removed) {
        return ContentGate::unavailable;
    }
    if (!facts.rowArrived) {
        // In local mode a missing row is final, so the screen must not wait for it.
        return facts.localMode && facts.availability == ContentAvailability::pending ? ContentGate::unavailable
                                                                                      : ContentGate::loading;
    }
    if (!facts.loaded) {
        return ContentGate::loading;
    }
    // Checked only after `loaded`, so that access still being read is not reported as a missing
    // share.
    if (!facts.canView && !facts.inActiveWorkspace) {
        return ContentGate::shareUnavailable;
    }
    return sportGate(facts.inActiveWorkspace, facts.sportStatus);
}

}  // namespace corvane::sharing
