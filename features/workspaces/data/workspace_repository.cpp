/*
 * Reads the user's workspaces, members and active workspace from the local database, and keeps a
 * personal workspace in place, which is the one whose id equals the user id. Creating or repairing
 * it runs as a coroutine: local rows first, then the backend, then the choice of the active
 * workspace. Calls that arrive during such a run join it. The state sits in a shared struct that a
 * run holds by shared pointer, so replacing the repository does not pull it away. The active id,
 * its role and the frozen flag are settings written inside transactions, so they change together.
 */
#include "features/workspaces/data/workspace_repository.h"

#include "features/workspaces/data/workspace_repository_state.h"

#include <QtGlobal>

#include "core/coroutines/future_task.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"
#include "features/workspaces/domain/workspace_name_rules.h"

namespace corvane {

using db::DatabaseSession;
using db::ProfilesCompanion;
using db::WorkspaceMembersCompanion;
using db::WorkspaceMembersTable;
using db::WorkspacesCompanion;
using db::WorkspacesTable;

namespace {

// The one membership status that grants use. Rows with another status stay in the table but are
// left out of the membership and people queries.
const std::string kActive = "active";

std::optional<std::string> activeIdIn(DatabaseSession& session) {
    return AppDatabase::setting(session, setting_keys::kActiveWorkspaceId);
}

// The three settings describe one choice, and switching also lifts a write freeze. Both callers
// run this in a transaction; otherwise a reader could meet the new id with the old role.
void writeActive(DatabaseSession& session, const std::string& workspaceId, WorkspaceRole role) {
    AppDatabase::setSetting(session, setting_keys::kActiveWorkspaceId, workspaceId);
    AppDatabase::setSetting(session, setting_keys::kActiveWorkspaceRole, workspaceRoleName(role));
    AppDatabase::setSetting(session, setting_keys::kWritesFrozen, "false");
}

// Returns a row of any status, so the caller has to compare it with `kActive` itself.
std::optional<db::WorkspaceMember> memberRow(DatabaseSession& session, const std::string& workspaceId,
                                             const std::string& userId) {
    auto rows = session.select(db::Query<WorkspaceMembersTable>().where(
        WorkspaceMembersTable::workspaceId.equals(workspaceId) && WorkspaceMembersTable::userId.equals(userId)));
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

// Does not filter on the deletion mark: a workspace marked as deleted is still returned. Creating
// the personal workspace relies on that, since such a row is to be repaired, not inserted again.
std::optional<db::Workspace> workspaceRow(DatabaseSession& session, const std::string& id) {
    return session.selectOptional(db::Query<WorkspacesTable>().where(WorkspacesTable::id.equals(id)));
}

/// Undeletes the personal workspace and brings back its owner row.
void repairPersonal(DatabaseSession& session, const std::string& userId, Timestamp now) {
    session.transaction([&](DatabaseSession& s) {
        // The empty optional is written as NULL, which clears the deletion mark. The name and the
        // sport are not part of the update and keep their values.
        s.update(WorkspacesCompanion{.deletedAt = std::optional<Timestamp>(), .isRevokedLocally = false},
                 WorkspacesTable::id.equals(userId));
        const std::optional<db::WorkspaceMember> member = memberRow(s, userId, userId);
        if (!member) {
            // This locally made owner row takes the user id as its own id, as the personal
            // workspace does. A row already stored under that id is left alone by the insert mode.
            s.insert(WorkspaceMembersCompanion{.id = userId,
                                               .workspaceId = userId,
                                               .userId = userId,
                                               .role = workspaceRoleName(WorkspaceRole::owner),
                                               .status = kActive,
                                               .revokedAt = std::optional<Timestamp>(),
                                               .createdAt = now,
                                               .updatedAt = now},
                     db::InsertMode::insertOrIgnore);
        } else if (member->status != kActive) {
            // Addressed by the id of the row found, which need not be the user id. A membership
            // that is already active reaches neither branch and stays untouched.
            s.update(WorkspaceMembersCompanion{.role = workspaceRoleName(WorkspaceRole::owner),
                                               .status = kActive,
                                               .revokedAt = std::optional<Timestamp>(),
                                               .updatedAt = now},
                     WorkspaceMembersTable::id.equals(member->id));
        }
    });
}

// The lookup that found no row ran in an earlier transaction, so one may have been stored since.
// `insertOrIgnore` then keeps that row, and the repair that follows undeletes it if needed. For a
// new workspace the same repair adds the owner row.
void createPersonal(DatabaseSession& session, const std::string& userId, const std::optional<std::string>& displayName,
                    const std::string& sportId, Timestamp now) {
    session.transaction([&](DatabaseSession& s) {
        s.insert(WorkspacesCompanion{.id = userId,
                                     .name = WorkspaceNameRules::defaultName(displayName),
                                     .createdBy = userId,
                                     .sportId = sportId,
                                     .version = std::int64_t{1},
                                     .createdAt = now,
                                     .updatedAt = now,
                                     .deletedAt = std::optional<Timestamp>(),
                                     .isRevokedLocally = false},
                 db::InsertMode::insertOrIgnore);
        repairPersonal(s, userId, now);
    });
}

/// Keeps a usable active workspace; otherwise the personal one becomes active as its owner.
void activatePersonalIfNeeded(DatabaseSession& session, const std::string& userId) {
    session.transaction([&](DatabaseSession& s) {
        // With no personal workspace on the device, as when the sport is not known yet, the
        // settings stay as they are; activating it would store the id of a row that does not
        // exist.
        if (!workspaceRow(s, userId)) {
            return;
        }
        const std::optional<std::string> active = activeIdIn(s);
        if (active && !active->empty()) {
            const std::optional<db::WorkspaceMember> member = memberRow(s, *active, userId);
            const std::optional<db::Workspace> workspace = workspaceRow(s, *active);
            // Both rows have to agree: the membership must be active, and the workspace must be
            // present and not revoked on this device. If either fails, the personal workspace
            // takes over.
            if (member && member->status == kActive && workspace && !workspace->isRevokedLocally) {
                return;
            }
        }
        writeActive(s, userId, WorkspaceRole::owner);
    });
}

/// The remote half of the personal workspace; the backend's copy reaches the device at its next
/// pull, so a failure here only delays it.
QFuture<void> ensureRemotely(std::shared_ptr<WorkspaceBackend> client, std::optional<std::string> sportId) {
    // Without a client or a session, as when offline without a sign-in, this ends quietly and the
    // local steps carry on.
    if (!client || !client->hasSession()) {
        co_return;
    }
    try {
        co_await awaitFuture(client->ensurePersonalWorkspace(std::move(sportId)));
    } catch (...) {
        qWarning("Ensuring the personal workspace at the backend failed: %s",
                 describeError(std::current_exception()).c_str());
    }
}

// Only the local steps and the sport check can fail the returned future, since a backend error is
// logged and swallowed. The activation comes last, when the local row has been created or repaired
// if that was possible.
QFuture<void> runEnsurePersonal(std::shared_ptr<WorkspaceRepository::Shared> sharedParameter,
                                std::optional<std::string> displayNameParameter, std::string userIdParameter,
                                std::optional<std::string> sportIdParameter) {
    // Locals, not the parameters, go into the lambdas: GCC 12 miscompiles captured coroutine
    // parameters.
    const std::shared_ptr<WorkspaceRepository::Shared> shared = sharedParameter;
    const std::optional<std::string> displayName = displayNameParameter;
    const std::string userId = userIdParameter;
    // Read once, so the rows written by this run carry the same time.
    const Timestamp now = shared->clock->now();
    const std::shared_ptr<AppDatabase> database = shared->database;
    // The profile gets the trimmed name, or an empty string when there is none. The name as passed
    // in goes on to the default name of the workspace.
    const std::string trimmedName = displayName ? text::trim(*displayName) : std::string();
    const std::string sport = sportIdParameter ? text::trim(*sportIdParameter) : std::string();

    // Each future is named before it is awaited: GCC 12 destroys a lambda temporary of a co_await
    // expression twice.
    // The local row decides: a missing one is created only when the sport is known.
    QFuture<std::optional<std::string>> lookup =
        database->transaction([userId, trimmedName, now](DatabaseSession& s) -> std::optional<std::string> {
            s.upsert(ProfilesCompanion{.id = userId,
                                       .displayName = std::optional<std::string>(trimmedName),
                                       .createdAt = now,
                                       .updatedAt = now});
            // The result tells two cases apart: nullopt means there is no row, any other value is
            // the sport of the row found, even one marked as deleted.
            const std::optional<db::Workspace> row = workspaceRow(s, userId);
            return row ? std::optional(row->sportId) : std::nullopt;
        });
    const std::optional<std::string> storedSport = co_await awaitFuture(std::move(lookup));
    std::optional<std::string> remoteSport;
    if (!storedSport) {
        // With neither a row nor a sport nothing is created locally. The backend is still asked,
        // without a sport, and the activation then returns early unless a row has appeared
        // meanwhile.
        if (!sport.empty()) {
            // Checked before the workspace is written, so a rejected sport leaves no workspace
            // row; the profile from the lookup transaction stays.
            if (!sports::SportRegistry::isImplemented(sport)) {
                throw ValidationException("That sport is not available yet.", "sport_not_implemented");
            }
            QFuture<void> created = database->run([userId, displayName, sport, now](DatabaseSession& s) {
                createPersonal(s, userId, displayName, sport, now);
            });
            co_await awaitFuture(std::move(created));
            remoteSport = sport;
        }
    } else {
        // An existing workspace keeps its sport and the one passed in is ignored: with "football"
        // stored and "hockey" requested, the backend is told "football".
        QFuture<void> repaired = database->run([userId, now](DatabaseSession& s) { repairPersonal(s, userId, now); });
        co_await awaitFuture(std::move(repaired));
        remoteSport = storedSport;
    }
    co_await awaitFuture(ensureRemotely(shared->client, remoteSport));
    QFuture<void> activated = database->run([userId](DatabaseSession& s) { activatePersonalIfNeeded(s, userId); });
    co_await awaitFuture(std::move(activated));
}

/// Single flight per repository instance: a call during a run returns that run.
QFuture<void> ensurePersonalOnce(const std::shared_ptr<WorkspaceRepository::Shared>& shared,
                                 std::optional<std::string> displayName, std::string userId,
                                 std::optional<std::string> sportId) {
    // The joined run keeps its own arguments, so the name, user and sport of the later call are
    // not used. The check for a finished run covers the time between its end and the clearing of
    // the guard below.
    if (shared->personalInFlight && !shared->personalInFlight->isFinished()) {
        return *shared->personalInFlight;
    }
    // Numbers the runs, so that the handler below can tell its own run from a later one.
    const std::uint64_t run = ++shared->personalRun;
    QFuture<void> future = runEnsurePersonal(shared, std::move(displayName), std::move(userId), std::move(sportId));
    shared->personalInFlight = future;
    // Cleared when the run ends, either way, unless a newer run holds the guard by then.
    std::weak_ptr<WorkspaceRepository::Shared> weak = shared;
    auto* watcher = new QFutureWatcher<void>();
    // The watcher has no parent and deletes itself once the run has finished. It holds the state
    // only weakly, so waiting for the signal does not keep a replaced repository's state alive.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, weak, run] {
        watcher->deleteLater();
        // Suppose run 1 has finished but its signal is still queued when run 2 starts.
        // `personalRun` is then 2, so the handler of run 1 leaves the guard of run 2 in place.
        if (auto alive = weak.lock(); alive && alive->personalRun == run) {
            alive->personalInFlight.reset();
        }
    });
    // Set only after the signal is connected; a run that ends at once could otherwise finish
    // unnoticed and its guard would stay.
    watcher->setFuture(future);
    return future;
}

}  // namespace

// A missing clock falls back to the system clock and a missing pull queue to a new one. Such a
// private queue orders only the pulls of this repository, so pulls that must wait for those of
// another instance need the same queue passed to both. The image store may stay null; the purge
// checks for it.
WorkspaceRepository::WorkspaceRepository(Options options) : _shared(std::make_shared<Shared>()) {
    _shared->database = std::move(options.database);
    _shared->client = std::move(options.client);
    _shared->userId = std::move(options.userId);
    _shared->clock = options.clock ? std::move(options.clock) : SystemClock::shared();
    _shared->pullQueue = options.pullQueue ? std::move(options.pullQueue) : std::make_shared<WorkspacePullQueue>();
    _shared->imageFolders = std::move(options.imageFolders);
    _shared->imageStore = options.imageStore;
}

const std::shared_ptr<AppDatabase>& WorkspaceRepository::database() const { return _shared->database; }
const std::shared_ptr<WorkspaceBackend>& WorkspaceRepository::client() const { return _shared->client; }
const std::optional<std::string>& WorkspaceRepository::userId() const { return _shared->userId; }

// Runs on a given session and needs no repository object, so the same query serves the stream, the
// one-time list and the role sync inside their own database calls.
std::vector<WorkspaceMembership> WorkspaceRepository::queryMemberships(DatabaseSession& session,
                                                                       const std::string& userId) {
    // Both tables have columns such as `id`, so each is selected under its prefix, "m" or "w", and
    // mapped back by the same prefix. The placeholders are bound in order: user, active status,
    // and 0 for not revoked.
    const std::string sql = "SELECT " + WorkspaceMembersTable::info().selectColumns("m") + ", " +
                            WorkspacesTable::info().selectColumns("w") +
                            " FROM workspace_members m INNER JOIN workspaces w ON w.id = m.workspace_id"
                            " WHERE m.user_id = ? AND m.status = ? AND w.deleted_at IS NULL"
                            " AND w.is_revoked_locally = ?";
    std::vector<WorkspaceMembership> memberships;
    for (const db::ResultRow& row : session.customSelect(sql, {userId, kActive, std::int64_t{0}})) {
        const db::WorkspaceMember member = WorkspaceMembersTable::map(row, "m");
        memberships.push_back({WorkspacesTable::map(row, "w"), workspaceRoleFrom(member.role), member.status});
    }
    // The SQL sets no order, so the order of the result comes from this sort alone.
    sortMembershipsByName(memberships);
    return memberships;
}

Stream<std::vector<WorkspaceMembership>> WorkspaceRepository::watchMemberships() const {
    // Without a user there is nothing to watch: the stream delivers an empty list, so a listener
    // still gets a value.
    if (!_shared->userId) {
        return Stream<std::vector<WorkspaceMembership>>::value({});
    }
    // The query joins two tables and both are named, so a renamed workspace counts as a change
    // just as a new membership does. The user id is copied into the lambda, which therefore does
    // not depend on this object.
    return _shared->database->watch(db::tablesOf<WorkspaceMembersTable, WorkspacesTable>(),
                                    [userId = *_shared->userId](DatabaseSession& s) {
                                        return queryMemberships(s, userId);
                                    });
}

QFuture<std::vector<WorkspaceMembership>> WorkspaceRepository::listMemberships() const {
    if (!_shared->userId) {
        return QtFuture::makeReadyFuture(std::vector<WorkspaceMembership>{});
    }
    return _shared->database->run([userId = *_shared->userId](DatabaseSession& s) { return queryMemberships(s, userId); });
}

Stream<std::optional<std::string>> WorkspaceRepository::watchActiveId() const {
    return _shared->database->watchSetting(setting_keys::kActiveWorkspaceId);
}

QFuture<std::optional<std::string>> WorkspaceRepository::activeId() const {
    return _shared->database->setting(setting_keys::kActiveWorkspaceId);
}

// Stores the pair as given, without looking up a membership; the caller has to pass the role that
// belongs to the workspace.
QFuture<void> WorkspaceRepository::setActive(std::string workspaceId, WorkspaceRole role) const {
    return _shared->database->transaction(
        [workspaceId = std::move(workspaceId), role](DatabaseSession& s) { writeActive(s, workspaceId, role); });
}

// Brings the stored id and role in line with the memberships on the device, in one transaction so
// that the reads and writes see the same state. Without a user it resolves against an empty list.
QFuture<void> WorkspaceRepository::syncStoredRole() const {
    return _shared->database->transaction([userId = _shared->userId](DatabaseSession& s) {
        std::vector<WorkspaceMembership> memberships =
            userId ? queryMemberships(s, *userId) : std::vector<WorkspaceMembership>{};
        const std::optional<std::string> stored = activeIdIn(s);
        const WorkspaceAccess access = WorkspaceAccess::resolve(std::move(memberships), stored);
        // The workspace shown stays the one shown at the next start: a start that finds no usable
        // id stored makes the personal workspace active instead.
        if (access.workspace() && stored != access.workspace()->id) {
            AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceId, access.workspace()->id);
        }
        const std::string role = workspaceRoleName(access.role());
        // Compared first, so an unchanged role is not written again.
        if (AppDatabase::setting(s, setting_keys::kActiveWorkspaceRole) != role) {
            AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceRole, role);
        }
    });
}

Stream<std::vector<WorkspacePerson>> WorkspaceRepository::watchPeople(std::string workspaceId) const {
    // The outer join keeps members whose profile is not on the device; an inner join would drop
    // them from the list. The people come in the order in which their memberships were created.
    const std::string sql = "SELECT " + WorkspaceMembersTable::info().selectColumns("m") + ", " +
                            db::ProfilesTable::info().selectColumns("p") +
                            " FROM workspace_members m LEFT OUTER JOIN profiles p ON p.id = m.user_id"
                            " WHERE m.workspace_id = ? AND m.status = ? ORDER BY m.created_at ASC";
    return _shared->database->watch(
        db::tablesOf<WorkspaceMembersTable, db::ProfilesTable>(),
        [sql, workspaceId = std::move(workspaceId)](DatabaseSession& s) {
            std::vector<WorkspacePerson> people;
            for (const db::ResultRow& row : s.customSelect(sql, {workspaceId, kActive})) {
                const db::WorkspaceMember member = WorkspaceMembersTable::map(row, "m");
                WorkspacePerson person{std::nullopt, std::nullopt, workspaceRoleFrom(member.role), member.userId};
                // A null profile id means that the join found no profile. The person is still
                // listed, with role and user id but without names.
                if (!row.isNull("p.id")) {
                    const db::Profile profile = db::ProfilesTable::map(row, "p");
                    person.displayName = profile.displayName;
                    person.nickname = profile.nickname;
                }
                people.push_back(std::move(person));
            }
            return people;
        });
}

QFuture<void> WorkspaceRepository::ensurePersonal(std::optional<std::string> displayName, std::string userId,
                                                  std::optional<std::string> sportId) {
    return ensurePersonalOnce(_shared, std::move(displayName), std::move(userId), std::move(sportId));
}

QFuture<void> WorkspaceRepository::hydrateSignedInUser(std::optional<std::string> displayName, std::string userId) {
    // The repository may be replaced while the pull runs; the run keeps its shared state.
    std::shared_ptr<Shared> shared = _shared;
    std::optional<std::string> name = std::move(displayName);
    std::string user = std::move(userId);
    try {
        // The pull comes first, so that workspaces it stores are already there when the lookup
        // decides between creating and repairing. A failed pull is only logged, and the personal
        // workspace is then ensured from what the device holds.
        co_await awaitFuture(pullRemote());
    } catch (...) {
        qWarning("Pulling the workspaces failed: %s", describeError(std::current_exception()).c_str());
    }
    // No sport is known at this point, so this path repairs an existing personal workspace but
    // never creates one on the device. It uses the local `shared`, not the member, since this
    // object may be gone after the await.
    co_await awaitFuture(ensurePersonalOnce(shared, std::move(name), std::move(user), std::nullopt));
}

}  // namespace corvane
