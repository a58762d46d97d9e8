#pragma once

// Whether a shared item can be shown, and whether the active workspace has its sport.
#include <optional>
#include <string_view>

#include "core/database/tables/sharing_models.h"
#include "features/workspaces/domain/workspace_access.h"

namespace corvane::sharing {

/// The local state of the item's row.
enum class ContentPresence { present, missing, deleted };

/// Removed when the backend marked the target removed or the row is deleted; pending while the row
/// has not arrived.
ContentAvailability availabilityOf(bool targetRemoved, ContentPresence presence);

enum class SharedSportWorkspaceStatus {
    /// The active workspace has the item's sport.
    ready,
    /// Another active membership of the user has it.
    switching,
    /// No workspace of the user has it.
    needsWorkspace,
};

SharedSportWorkspaceStatus sharedSportWorkspaceStatus(const WorkspaceAccess& access,
                                                      std::string_view sportId);

/// What a screen shows in place of an item it opens by its route, or the item itself (in this order,
/// which screens hand to their views as a page number).
enum class ContentGate {
    loading,
    /// Removed, or nothing can arrive: the default message of the unavailable page.
    unavailable,
    /// Not viewable from outside the active workspace: the page with the share message.
    shareUnavailable,
    /// Outside the active workspace, of a sport the active workspace lacks.
    sharedSport,
    open,
};

struct ContentGateFacts {
    ContentAvailability availability = ContentAvailability::pending;
    /// The item's own row is on the device.
    bool rowArrived = false;
    /// Everything else the screen needs to show it has loaded.
    bool loaded = false;
    bool localMode = false;
    bool canView = false;
    bool inActiveWorkspace = false;
    /// Of the item's sport; none until its sport is known.
    std::optional<SharedSportWorkspaceStatus> sportStatus{};
};

/// The gates in order: removed, not arrived (pending in local mode, where nothing can arrive,
/// counts as removed), not viewable from outside, the sport of an item outside the active workspace.
ContentGate contentGate(const ContentGateFacts& facts);

/// The sport step alone, for an item already shown: outside the active workspace, loading until
/// its sport is known, then the shared-sport page unless that sport is ready.
ContentGate sportGate(bool inActiveWorkspace, std::optional<SharedSportWorkspaceStatus> sportStatus);

}  // namespace corvane::sharing
