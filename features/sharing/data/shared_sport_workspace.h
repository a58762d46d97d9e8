#pragma once

// Opening a shared or notified item in a workspace that can show it: the board follows the active
// workspace's sport, so an item of another sport needs a workspace of that sport first, and an item
// of another of the user's workspaces needs that workspace active.
#include <QFuture>
#include <functional>
#include <optional>
#include <string>

#include "core/database/app_database.h"
#include "core/providers/provider_container.h"
#include "features/sharing/data/sharing_providers.h"

namespace corvane::sharing {

/// Where the item's local row lives: its workspace and that workspace's sport, none while the row
/// (or its workspace) is not on the device.
struct ItemPlacement {
    std::optional<std::string> workspaceId;
    std::optional<std::string> sportId;
};
QFuture<ItemPlacement> readItemPlacement(const std::shared_ptr<AppDatabase>& database, ContentKey key);

/// Whether a workspace of the sport is active afterwards: true at once when the active one has it,
/// else the first active membership of that sport is made active with its role; false without one.
QFuture<bool> switchToSportWorkspace(ProviderContainer& container, std::string sportId);

/// What opening needs of the calling view.
struct SharedLocationView {
    /// Whether the view is still there; nothing is done for a view that is gone.
    std::function<bool()> mounted;
    /// Replaces the current location.
    std::function<void(const std::string& location)> go;
    /// Offers to create a workspace of the sport; true when one was created.
    std::function<QFuture<bool>(ContentEntityType type, const std::string& sportId)> askForWorkspace;
};

/// Makes the item's own workspace active when it is another active membership of the user (with
/// that membership's role), else switches to a workspace of the item's sport or asks for one, then
/// navigates to `location`.
QFuture<void> openSharedSportLocation(ProviderContainer& container, SharedLocationView view,
                                      ContentEntityType type, std::string location, std::string sportId,
                                      std::optional<std::string> itemWorkspaceId = std::nullopt);

}  // namespace corvane::sharing
