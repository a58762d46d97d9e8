/*
 * Chooses the workspace that must be active before a location opens. The item's own workspace
 * comes first if it is another active membership, then one of the item's sport, and last one the
 * user is asked to create. Activation is awaited before navigation, so the location does not open
 * under the former workspace. The view may go away during a wait, so `mounted` is asked again
 * after each one.
 */
#include "features/sharing/data/shared_sport_workspace.h"

#include "core/coroutines/future_task.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::sharing {

namespace {

std::optional<WorkspaceMembership> otherActiveMembership(const WorkspaceAccess& access,
                                                         const std::optional<std::string>& workspaceId) {
    // None also when the item's workspace is already active: nothing needs switching then, and the
    // caller goes on to compare the sport.
    if (!workspaceId || (access.workspace() && access.workspace()->id == *workspaceId)) {
        return std::nullopt;
    }
    for (const WorkspaceMembership& membership : access.memberships()) {
        if (membership.workspace.id == *workspaceId && membership.status == "active") {
            return membership;
        }
    }
    return std::nullopt;
}

QFuture<bool> switchInContainer(ProviderContainer* container, std::string sportIdParameter) {
    const std::string sportId = sportIdParameter;
    const WorkspaceAccess access = container->read(workspaceAccessProvider)->state();
    if (access.sportId() == sportId) {
        co_return true;
    }
    const std::optional<WorkspaceMembership> membership = access.workspaceForSport(sportId);
    // False is an ordinary answer, not a failure: `openInContainer` takes it as the sign to offer
    // a new workspace.
    if (!membership) {
        co_return false;
    }
    QFuture<void> activated =
        container->read(workspaceRepositoryProvider)->setActive(membership->workspace.id, membership->role);
    co_await awaitFuture(std::move(activated));
    co_return true;
}

QFuture<void> openInContainer(ProviderContainer* container, SharedLocationView viewParameter,
                              ContentEntityType type, std::string locationParameter,
                              std::string sportIdParameter,
                              std::optional<std::string> itemWorkspaceIdParameter) {
    const SharedLocationView view = viewParameter;
    const std::string location = locationParameter;
    const std::string sportId = sportIdParameter;
    const std::optional<std::string> itemWorkspaceId = itemWorkspaceIdParameter;
    const WorkspaceAccess access = container->read(workspaceAccessProvider)->state();
    // An item of another of the user's workspaces opens there, whatever its sport.
    if (const auto membership = otherActiveMembership(access, itemWorkspaceId)) {
        QFuture<void> activated = container->read(workspaceRepositoryProvider)
                                      ->setActive(membership->workspace.id, membership->role);
        co_await awaitFuture(std::move(activated));
        // The activation stands even if the view has gone meanwhile; only the navigation is
        // dropped.
        if (view.mounted()) {
            view.go(location);
        }
        co_return;
    }
    QFuture<bool> switched = switchInContainer(container, sportId);
    if (co_await awaitFuture(std::move(switched))) {
        if (view.mounted()) {
            view.go(location);
        }
        co_return;
    }
    // `askForWorkspace` may be left empty, and opening then ends without navigating, since calling
    // an empty `std::function` throws. `mounted` and `go` are called without such a test and must
    // be set.
    if (!view.mounted() || !view.askForWorkspace) {
        co_return;
    }
    QFuture<bool> created = view.askForWorkspace(type, sportId);
    // Nothing is activated on this path, so the location opens under whichever workspace the
    // callback leaves active.
    if (co_await awaitFuture(std::move(created)) && view.mounted()) {
        view.go(location);
    }
}

}  // namespace

QFuture<ItemPlacement> readItemPlacement(const std::shared_ptr<AppDatabase>& database, ContentKey key) {
    const std::string table = key.type == ContentEntityType::match ? "matches" : "tactics";
    // The outer join keeps an item whose workspace is not stored: a row in W1 without W1 on the
    // device gives the workspace id W1 and no sport. Without the item's row both stay none.
    const std::string sql = "SELECT r.workspace_id AS workspace_id, w.sport_id AS sport_id FROM " + table +
                            " r LEFT OUTER JOIN workspaces w ON w.id = r.workspace_id WHERE r.id = ?";
    return database->run([sql, id = key.id](db::DatabaseSession& s) {
        ItemPlacement placement;
        const std::vector<db::ResultRow> rows = s.customSelect(sql, {id});
        if (!rows.empty()) {
            placement.workspaceId = rows.front().optionalText("workspace_id");
            placement.sportId = rows.front().optionalText("sport_id");
        }
        return placement;
    });
}

QFuture<bool> switchToSportWorkspace(ProviderContainer& container, std::string sportId) {
    return switchInContainer(&container, std::move(sportId));
}

QFuture<void> openSharedSportLocation(ProviderContainer& container, SharedLocationView view,
                                      ContentEntityType type, std::string location, std::string sportId,
                                      std::optional<std::string> itemWorkspaceId) {
    return openInContainer(&container, std::move(view), type, std::move(location), std::move(sportId),
                           std::move(itemWorkspaceId));
}

}  // namespace corvane::sharing
