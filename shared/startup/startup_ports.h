#pragma once

// What the start-up reads of the account, workspace, connectivity and sync subsystems, as small
// seams. Each is a provider whose default serves a build without those subsystems (local mode with
// the local user, no workspaces, no connectivity, no sync); the subsystems override the providers
// with adapters over their own state.
#include <QFuture>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"

namespace corvane {

/// Who uses the application, as the start-up sees it.
struct StartupSession {
    std::optional<std::string> userId;
    std::optional<std::string> displayName;
    bool localMode = false;
    bool signedIn = false;
    bool cloudSession = true;

    /// The local user of a build without backend.
    static StartupSession localUser();
    static StartupSession signedOut();

    bool operator==(const StartupSession&) const = default;
};

/// The workspace hydration: not ready at start, ready once the workspace context is known.
struct WorkspaceHydrationFlags {
    bool ready = false;
    bool hasWorkspace = false;
    bool operator==(const WorkspaceHydrationFlags&) const = default;
};

class WorkspaceHydrationState : public Observable<WorkspaceHydrationFlags> {
public:
    void reset() { set({}); }
    void markReady(bool hasWorkspace = false) { set({true, hasWorkspace}); }
};

/// The user's active memberships as workspace ids; absent while they are still loading.
using MembershipList = std::optional<std::vector<std::string>>;

/// The workspace operations the session bootstrap runs.
class StartupWorkspaces {
public:
    virtual ~StartupWorkspaces() = default;
    /// The user's active memberships, read once (empty without a user).
    virtual QFuture<std::vector<std::string>> listMemberships() = 0;
    /// Makes sure the personal workspace exists locally (and at the backend when there is a session).
    virtual QFuture<void> ensurePersonal(std::string displayName, std::string userId) = 0;
    /// Pulls the user's workspaces from the backend, then ensures the personal workspace.
    virtual QFuture<void> hydrateSignedInUser(std::string displayName, std::string userId) = 0;
};

/// The local database as the start-up sees it.
class StartupDatabase {
public:
    virtual ~StartupDatabase() = default;
    /// The file of the database in use; empty when none is open yet.
    virtual std::string filePath() = 0;
    /// Where the open kept the old file before a rebuild dropped its data; none when it dropped
    /// nothing. Fails when the open failed.
    virtual QFuture<std::optional<std::string>> keptAsideCopy() = 0;
    /// Replaces a database whose open, reads or writes failed with one that opens the file again.
    virtual void reopen() = 0;
};

/// The sync engine's start: the scheduler and a first pass.
class StartupSync {
public:
    virtual ~StartupSync() = default;
    /// Does nothing when already started.
    virtual void startScheduler() = 0;
    virtual QFuture<void> syncNow() = 0;
};

/// The session; the default is the local user without backend configuration, else signed out.
extern const Provider<Observable<StartupSession>> startupSessionProvider;
/// Device connectivity; absent until the first check.
extern const Provider<Observable<std::optional<bool>>> startupConnectivityProvider;
extern const Provider<WorkspaceHydrationState> startupHydrationProvider;
extern const Provider<Observable<MembershipList>> startupMembershipsProvider;
extern const Provider<std::shared_ptr<StartupWorkspaces>> startupWorkspacesProvider;
extern const Provider<std::shared_ptr<StartupSync>> startupSyncProvider;
extern const Provider<std::shared_ptr<StartupDatabase>> startupDatabaseProvider;

/// The first-run sport choice is needed: the hydration is ready, found no workspace, and the
/// membership list is absent or empty.
bool firstRunSportNeeded(const WorkspaceHydrationFlags& hydration, const MembershipList& memberships);

}  // namespace corvane
