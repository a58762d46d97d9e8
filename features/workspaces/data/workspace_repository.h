#pragma once

// The one access point for the current user's workspaces: memberships with roles, the active
// workspace (settings `active_workspace_id`, `active_workspace_role`, `writes_frozen`), the people of
// a workspace and the personal workspace. Workspaces, members and profiles are not synchronised
// roots: their tables are written here directly, never through the write path.
#include <QFuture>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/database/app_database.h"
#include "core/time/clock.h"
#include "features/workspaces/data/workspace_backend.h"
#include "features/workspaces/data/workspace_pull_queue.h"
#include "features/workspaces/domain/workspace_access.h"

namespace corvane {

class RemoteImageStore;

class WorkspaceRepository {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        /// None in local mode.
        std::shared_ptr<WorkspaceBackend> client{};
        /// None when nobody is signed in.
        std::optional<std::string> userId{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
        /// Serialises the backend pulls of every instance; none gives the instance a queue of its own.
        std::shared_ptr<WorkspacePullQueue> pullQueue{};
        /// The folders where the app itself keeps image files: a purge deletes a local image file
        /// only when it lies inside one of them. None deletes no local file.
        std::vector<std::filesystem::path> imageFolders{};
        /// The cache of downloaded images whose copies a purge removes; none removes none.
        RemoteImageStore* imageStore = nullptr;
    };

    /// The buckets a workspace's images live in, in the order the storage purge visits them.
    static const std::vector<std::string>& storageBuckets();
    /// At most this many paths go into one storage removal.
    static constexpr std::size_t kStorageRemovalBatch = 1000;
    /// The app's own image folders under the application data folder (the picked images of each
    /// bucket and the download cache).
    static std::vector<std::filesystem::path> applicationImageFolders();

    explicit WorkspaceRepository(Options options);

    const std::shared_ptr<AppDatabase>& database() const;
    const std::shared_ptr<WorkspaceBackend>& client() const;
    const std::optional<std::string>& userId() const;

    /// The user's active memberships in live workspaces, by name; again after every change of the
    /// member or workspace tables. Without a user: one empty list, then the end.
    Stream<std::vector<WorkspaceMembership>> watchMemberships() const;
    QFuture<std::vector<WorkspaceMembership>> listMemberships() const;

    /// The stored active workspace id; again after every change of the settings.
    Stream<std::optional<std::string>> watchActiveId() const;
    QFuture<std::optional<std::string>> activeId() const;

    /// Stores the active workspace, the user's role in it and `writes_frozen` "false", in one
    /// transaction, so that the write path never sees the new id with the old role. Membership is
    /// not checked.
    QFuture<void> setActive(std::string workspaceId, WorkspaceRole role) const;

    /// Stores the workspace the access context resolves to as `active_workspace_id` when the stored
    /// id is none of the user's workspaces, and rewrites `active_workspace_role` to the user's role
    /// in it ("viewer" when there is none), so that the role the write path checks follows the
    /// memberships and the user. `writes_frozen` stays as it is.
    QFuture<void> syncStoredRole() const;

    /// The active members of a workspace in the order they joined, with their profiles.
    Stream<std::vector<WorkspacePerson>> watchPeople(std::string workspaceId) const;

    /// Makes sure the user's personal workspace (id = the user id) exists: with a sport, creates it
    /// when missing (refusing an unknown sport with `sport_not_implemented`); repairs a copy marked
    /// deleted or revoked; asks the backend to ensure it when there is a session; activates it when
    /// no usable workspace is active. While a run of this instance is under way, a call returns that
    /// run and its arguments are ignored.
    QFuture<void> ensurePersonal(std::optional<std::string> displayName, std::string userId,
                                 std::optional<std::string> sportId = std::nullopt);

    /// The backend pull of the user's workspaces: accepts the pending invitations, stores the active
    /// memberships with their workspaces, pulls the people of those and of the personal workspace,
    /// and purges every other workspace the user no longer holds. Returns at once without a client
    /// or a user. Runs one at a time in the process: a call during a run starts after it.
    QFuture<void> pullRemote() const;
    /// The people of one workspace from the backend: active members stored with their profiles,
    /// missing ones marked "revoked". Nothing without a client holding a session.
    QFuture<void> refreshPeople(std::string workspaceId) const;
    /// Removes a workspace and everything it holds from the device in one transaction (rows, pending
    /// outbox entries, its settings), then its image files; the personal workspace never. When it was
    /// active, the personal workspace becomes active. A local image file is deleted only when it is a
    /// regular file inside `Options::imageFolders` once symbolic links are resolved: the paths come
    /// from synchronised columns that any member can set.
    QFuture<void> purgeLocal(std::string workspaceId) const;
    /// Removes the workspace's image objects from the three buckets: the object paths its rows name
    /// and the files of each bucket's folder named by the workspace id (its first page). A listing
    /// failure skips that bucket; a removal failure ends the purge.
    QFuture<void> purgeRemoteStorage(std::string workspaceId) const;

    // Changes on the backend and their local consequence. Every check fails before anything is
    // sent; a refusal of the backend propagates unchanged and leaves the local tables as they were.

    /// Creates a workspace (the name trimmed, the sport id as given), pulls the memberships and
    /// makes it active as its owner; the new id.
    QFuture<std::string> createNamed(std::string name, std::string sportId);
    /// On the backend when there is one, then the local row; in local mode the local row only.
    QFuture<void> rename(std::string workspaceId, std::string name);
    /// Storage objects first (they stay removed when a later step fails), then the workspace on the
    /// backend, then the local purge. Never the personal workspace.
    QFuture<void> deleteWorkspace(std::string workspaceId);
    /// Leaves on the backend, then the local purge. Neither the owner nor the personal workspace.
    QFuture<void> leave(std::string workspaceId);
    /// Invites as editor or viewer (the e-mail trimmed and lower-cased); nothing changes locally.
    QFuture<void> invite(std::string email, WorkspaceRole role, std::string workspaceId);
    QFuture<void> revoke(std::string userId, std::string workspaceId);
    QFuture<void> transfer(std::string userId, std::string workspaceId);
    /// Sends the role's name unchanged, then pulls the memberships.
    QFuture<void> updateRole(WorkspaceRole role, std::string userId, std::string workspaceId);
    /// `pullRemote`, ignoring its failure, then `ensurePersonal` without a sport.
    QFuture<void> hydrateSignedInUser(std::optional<std::string> displayName, std::string userId);

    /// The membership query, on the worker.
    static std::vector<WorkspaceMembership> queryMemberships(db::DatabaseSession& session,
                                                             const std::string& userId);

    struct Shared;

private:
    std::shared_ptr<Shared> _shared;
};

}  // namespace corvane
