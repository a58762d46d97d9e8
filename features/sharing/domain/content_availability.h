#pragma once

// Whether a shared item can be shown, and whether the active workspace has its sport.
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

}  // namespace corvane::sharing
