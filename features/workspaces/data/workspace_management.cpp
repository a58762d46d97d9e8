// The workspace and member operations of `WorkspaceRepository`: one backend procedure each, then
// its local consequence (a pull of the memberships, a local purge or a local rename).
#include <QtGlobal>
#include <functional>

#include "core/coroutines/future_task.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"
#include "features/workspaces/data/workspace_repository.h"
#include "features/workspaces/data/workspace_repository_state.h"
#include "features/workspaces/domain/workspace_name_rules.h"

namespace corvane {

using db::DatabaseSession;

namespace {

// The validator answers with a message for a refused name and with nothing for an accepted one;
// that message becomes the text of the exception.
void requireValidName(const std::string& name) {
    if (const std::optional<std::string> message = WorkspaceNameRules::validate(name)) {
        throw ValidationException(*message, "invalid_workspace_name");
    }
}

// Returns the very reference it was given, so callers copy the result into a local of their own,
// and that copy holds the backend across their awaits. A null pointer, which is how local mode
// shows itself, turns into an exception here instead of a null call later.
const std::shared_ptr<WorkspaceBackend>& requireBackend(const std::shared_ptr<WorkspaceBackend>& client) {
    if (!client) {
        throw AuthException("Cloud workspaces need a signed-in account.", "missing_config");
    }
    return client;
}

/// A member procedure, then the pull that brings its consequence (roles, a revoked row) to the
/// device. The repository is held by copy: the container may replace it meanwhile.
QFuture<void> thenPull(WorkspaceRepository repositoryParameter,
                       std::function<QFuture<void>(WorkspaceBackend&)> callParameter) {
    const WorkspaceRepository repository = repositoryParameter;
    const std::function<QFuture<void>(WorkspaceBackend&)> call = callParameter;
    const std::shared_ptr<WorkspaceBackend> client = requireBackend(repository.client());
    // A refused call throws out of the first await, so no pull follows it. `client` stays in the
    // coroutine's frame, which keeps the reference passed to `call` valid until the procedure has
    // answered.
    QFuture<void> sent = call(*client);
    co_await awaitFuture(std::move(sent));
    co_await awaitFuture(repository.pullRemote());
}

}  // namespace

QFuture<std::string> WorkspaceRepository::createNamed(std::string nameParameter,
                                                      std::string sportIdParameter) {
    const std::shared_ptr<Shared> shared = _shared;
    const std::string name = nameParameter;
    const std::string sportId = sportIdParameter;
    // Name and sport are checked before the backend is required, so a bad name gets its own error
    // even in local mode.
    requireValidName(name);
    if (!sports::SportRegistry::isImplemented(sportId)) {
        throw ValidationException("That sport is not available yet.", "sport_not_implemented");
    }
    const std::shared_ptr<WorkspaceBackend> client = requireBackend(shared->client);
    // The sport id goes out as the caller gave it; the backend keeps what it was sent.
    QFuture<std::string> created = client->createWorkspace(text::trim(name), sportId);
    const std::string id = co_await awaitFuture(std::move(created));
    // The pull comes before `setActive`, so the new membership has been asked for by the time the
    // workspace becomes the active one. If the pull fails, the workspace exists on the backend but
    // is not made active.
    co_await awaitFuture(pullRemote());
    co_await awaitFuture(setActive(id, WorkspaceRole::owner));
    co_return id;
}

QFuture<void> WorkspaceRepository::rename(std::string workspaceIdParameter, std::string nameParameter) {
    const std::shared_ptr<Shared> shared = _shared;
    const std::string workspaceId = workspaceIdParameter;
    // Trimmed before the check, so the text that is validated is also the one sent and stored: "
    // Club " goes on as "Club".
    const std::string name = text::trim(nameParameter);
    requireValidName(name);
    // Without a backend the rename is local only. With one, the backend goes first: if it refuses,
    // the await throws and the local row keeps its old name and time.
    if (shared->client) {
        QFuture<void> renamed = shared->client->renameWorkspace(workspaceId, name);
        co_await awaitFuture(std::move(renamed));
    }
    const Timestamp now = shared->clock->now();
    QFuture<void> stored = shared->database->run([workspaceId, name, now](DatabaseSession& s) {
        s.update(db::WorkspacesCompanion{.name = name, .updatedAt = now},
                 db::WorkspacesTable::id.equals(workspaceId));
    });
    co_await awaitFuture(std::move(stored));
}

QFuture<void> WorkspaceRepository::deleteWorkspace(std::string workspaceIdParameter) {
    const std::shared_ptr<Shared> shared = _shared;
    const std::string workspaceId = workspaceIdParameter;
    // A personal workspace carries its user's own id, so comparing the two ids is enough to
    // recognise it. With nobody signed in there is nothing to compare, and the call goes on to the
    // backend requirement below.
    if (shared->userId && *shared->userId == workspaceId) {
        throw ValidationException("Your personal workspace cannot be deleted.", "personal_workspace");
    }
    const std::shared_ptr<WorkspaceBackend> client = requireBackend(shared->client);
    // Storage first: its rules allow the removal only while the workspace exists.
    co_await awaitFuture(purgeRemoteStorage(workspaceId));
    QFuture<void> deleted = client->deleteWorkspace(workspaceId);
    // A deletion the backend refuses throws here, so the local purge below is not reached.
    co_await awaitFuture(std::move(deleted));
    co_await awaitFuture(purgeLocal(workspaceId));
}

QFuture<void> WorkspaceRepository::leave(std::string workspaceIdParameter) {
    const std::shared_ptr<Shared> shared = _shared;
    const std::string workspaceId = workspaceIdParameter;
    // The user id is needed twice below: as a key of the role lookup and to recognise the personal
    // workspace.
    if (!shared->userId) {
        throw AuthException("Sign in to leave a workspace.");
    }
    const std::string userId = *shared->userId;
    // Reads the role the device has stored for this user. No row gives an empty optional, which
    // equals no role name, so a membership unknown to the device is not refused here and the
    // decision falls to the backend.
    QFuture<std::optional<std::string>> lookup =
        shared->database->run([workspaceId, userId](DatabaseSession& s) -> std::optional<std::string> {
            auto rows = s.select(db::Query<db::WorkspaceMembersTable>().where(
                db::WorkspaceMembersTable::workspaceId.equals(workspaceId) &&
                db::WorkspaceMembersTable::userId.equals(userId)));
            return rows.empty() ? std::nullopt : std::optional(rows.front().role);
        });
    const std::optional<std::string> role = co_await awaitFuture(std::move(lookup));
    // User "u1" leaving workspace "u1" is refused whatever the lookup found; leaving "w2" is
    // refused only when the stored role is the owner's.
    if (workspaceId == userId || role == workspaceRoleName(WorkspaceRole::owner)) {
        throw ValidationException("Transfer ownership before leaving.", "workspace_owner");
    }
    const std::shared_ptr<WorkspaceBackend> client = requireBackend(shared->client);
    QFuture<void> left = client->leaveWorkspace(workspaceId);
    co_await awaitFuture(std::move(left));
    co_await awaitFuture(purgeLocal(workspaceId));
}

QFuture<void> WorkspaceRepository::invite(std::string emailParameter, WorkspaceRole roleParameter,
                                          std::string workspaceIdParameter) {
    const std::shared_ptr<Shared> shared = _shared;
    const std::string email = text::lowerAscii(text::trim(emailParameter));
    const WorkspaceRole role = roleParameter;
    const std::string workspaceId = workspaceIdParameter;
    // Refused before the backend is required, so the caller learns of the wrong role even in local
    // mode.
    if (role == WorkspaceRole::owner) {
        throw ValidationException("Invite as Editor or Viewer.", "invalid_invite_role");
    }
    const std::shared_ptr<WorkspaceBackend> client = requireBackend(shared->client);
    QFuture<void> invited = client->inviteMember(workspaceId, email, workspaceRoleName(role));
    co_await awaitFuture(std::move(invited));
}

// The backend takes the workspace id first and the user id second, the reverse of this method's
// parameters. Both are strings, so a swap would compile silently. The ids are captured by copy
// because `thenPull` may still be running after this method has returned.
QFuture<void> WorkspaceRepository::revoke(std::string userId, std::string workspaceId) {
    return thenPull(*this, [userId, workspaceId](WorkspaceBackend& client) {
        return client.revokeMember(workspaceId, userId);
    });
}

// The pull matters to the former owner as well: `leave` reads the stored role, so it keeps
// refusing until the new role has reached the device.
QFuture<void> WorkspaceRepository::transfer(std::string userId, std::string workspaceId) {
    return thenPull(*this, [userId, workspaceId](WorkspaceBackend& client) {
        return client.transferOwnership(workspaceId, userId);
    });
}

QFuture<void> WorkspaceRepository::updateRole(WorkspaceRole role, std::string userId,
                                              std::string workspaceId) {
    // The role's name goes out unchanged: the backend refuses what it does not allow.
    return thenPull(*this, [role, userId, workspaceId](WorkspaceBackend& client) {
        return client.updateMemberRole(workspaceId, userId, workspaceRoleName(role));
    });
}

}  // namespace corvane
