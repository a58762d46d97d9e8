#pragma once

// The container's workspace context: the repository of the current user, the stream of that user's
// memberships, the stored active workspace id and the resolved access.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "features/workspaces/data/workspace_backend.h"
#include "features/workspaces/data/workspace_repository.h"

namespace corvane {

/// The backend side of the repository over `supabaseClientProvider`; none in local mode.
extern const Provider<std::shared_ptr<WorkspaceBackend>> workspaceBackendProvider;

/// The repository over the database, the backend and the session's user; rebuilt when the user
/// changes and on every raise of the sync revision, so everything below re-reads after each sync.
extern const Provider<WorkspaceRepository> workspaceRepositoryProvider;

/// The latest membership list; none until the first one of the user has arrived (a rebuild after a
/// sync starts from the user's last list). Each list that arrives also brings the stored role in
/// line with it (`WorkspaceRepository::syncStoredRole`).
using MembershipsNotifier = Observable<std::optional<std::vector<WorkspaceMembership>>>;
extern const Provider<MembershipsNotifier> workspaceMembershipsProvider;

/// The latest stored active workspace id; none until it has arrived or when none is stored.
using ActiveWorkspaceIdNotifier = Observable<std::optional<std::string>>;
extern const Provider<ActiveWorkspaceIdNotifier> activeWorkspaceIdProvider;

/// The access context, resolved again whenever either stream delivers.
using WorkspaceAccessNotifier = Observable<WorkspaceAccess>;
extern const Provider<WorkspaceAccessNotifier> workspaceAccessProvider;

}  // namespace corvane
