// The backend hydration of `WorkspaceRepository`: the user's workspaces, their people and the
// eviction of the workspaces the user lost.
#include <QtGlobal>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "core/coroutines/future_task.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/error_text.h"
#include "core/json/json.h"
#include "core/text/utf16.h"
#include "features/workspaces/data/workspace_repository.h"
#include "features/workspaces/data/workspace_repository_state.h"

namespace corvane {

using db::DatabaseSession;
using db::WorkspaceMembersTable;

namespace {

// The one status that counts as membership, compared exactly, both in the backend's rows and in
// the local ones.
const std::string kActiveStatus = "active";

/// A remote reply of the wrong shape: the run ends with it, what was stored before stays.
class HydrationFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A text member, none when missing or null; another kind fails the run.
std::optional<std::string> textOf(const OrderedJson& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        throw HydrationFormatError(std::string("The backend's \"") + key + "\" is not a text.");
    }
    return found->get<std::string>();
}

// Only a missing or null member ends the run here; an empty text passes.
std::string requiredTextOf(const OrderedJson& object, const char* key) {
    std::optional<std::string> text = textOf(object, key);
    if (!text) {
        throw HydrationFormatError(std::string("The backend's row lacks \"") + key + "\".");
    }
    return std::move(*text);
}

/// A time member parsed, or `now` when missing or unreadable.
Timestamp timeOf(const OrderedJson& object, const char* key, Timestamp now) {
    // Unlike the text members, a time of the wrong kind does not end the run but falls back to
    // `now`.
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return now;
    }
    return time::parseIso8601(found->get<std::string>()).value_or(now);
}

/// The database keeps whole seconds: a remote time with microseconds equals what is stored of it.
bool sameStoredTime(Timestamp a, Timestamp b) { return time::toDatabaseSeconds(a) == time::toDatabaseSeconds(b); }

// The result points into `member` and is valid only while that lives. Missing, null and non-object
// values all give a null pointer.
const OrderedJson* embedded(const OrderedJson& member, const char* key) {
    const auto found = member.find(key);
    return found != member.end() && found->is_object() ? &*found : nullptr;
}

// Hands back the same reference, so the reply must outlive its use.
const OrderedJson& arrayOf(const OrderedJson& reply) {
    if (!reply.is_array()) {
        throw HydrationFormatError("The backend's answer is not a list of rows.");
    }
    return reply;
}

// A missing or null status compares unequal and so is not active, while a status that is not a
// text throws.
bool isActive(const OrderedJson& member) { return textOf(member, "status") == kActiveStatus; }

// Reads every field before it touches the database, so a row without id, name or creator throws
// before anything of it is written.
void storeWorkspace(DatabaseSession& s, const OrderedJson& workspace, Timestamp now) {
    std::int64_t version = 1;
    if (const auto found = workspace.find("version"); found != workspace.end() && !found->is_null()) {
        if (!found->is_number()) {
            throw HydrationFormatError("The backend's \"version\" is not a number.");
        }
        // Any JSON number is accepted and cut to a whole one, so 3.0 is stored as 3; a missing or
        // null version counts as 1.
        version = static_cast<std::int64_t>(found->get<double>());
    }
    const std::string id = requiredTextOf(workspace, "id");
    const std::string name = requiredTextOf(workspace, "name");
    const std::string createdBy = requiredTextOf(workspace, "created_by");
    const std::string sportId = textOf(workspace, "sport_id").value_or("football");
    const Timestamp createdAt = timeOf(workspace, "created_at", now);
    const Timestamp updatedAt = timeOf(workspace, "updated_at", now);
    // An unchanged row is not written, so that a pull with nothing new wakes no stream.
    const auto stored = s.selectOptional(db::Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(id)));
    // A row marked as revoked locally never counts as unchanged, so a workspace the user has again
    // is written and its mark cleared even when all else is equal.
    if (stored && stored->name == name && stored->createdBy == createdBy && stored->sportId == sportId &&
        stored->version == version && sameStoredTime(stored->createdAt, createdAt) &&
        sameStoredTime(stored->updatedAt, updatedAt) &&
        !stored->isRevokedLocally) {
        return;
    }
    // `deleted_at` is not written: an update keeps it, an insert leaves it empty.
    s.upsert(db::WorkspacesCompanion{.id = id,
                                     .name = name,
                                     .createdBy = createdBy,
                                     .sportId = sportId,
                                     .version = version,
                                     .createdAt = createdAt,
                                     .updatedAt = updatedAt,
                                     .isRevokedLocally = false});
}

void storeProfile(DatabaseSession& s, const OrderedJson& profile, const std::string& fallbackId, Timestamp now) {
    const std::string name = text::trim(textOf(profile, "display_name").value_or(""));
    const std::string nickname = text::trim(textOf(profile, "nickname").value_or(""));
    const std::string id = textOf(profile, "id").value_or(fallbackId);
    // A blank name is stored as none and so replaces an earlier one, unlike a blank nickname.
    const std::optional<std::string> displayName = name.empty() ? std::nullopt : std::optional(name);
    const Timestamp createdAt = timeOf(profile, "created_at", now);
    const Timestamp updatedAt = timeOf(profile, "updated_at", now);
    const auto stored = s.selectOptional(db::Query<db::ProfilesTable>().where(db::ProfilesTable::id.equals(id)));
    // A blank nickname must not count as a change, as it would not be written anyway: with "Max"
    // stored and "" received, an otherwise equal row is left alone.
    if (stored && stored->displayName == displayName && (nickname.empty() || stored->nickname == nickname) &&
        sameStoredTime(stored->createdAt, createdAt) && sameStoredTime(stored->updatedAt, updatedAt)) {
        return;
    }
    db::ProfilesCompanion row{.id = id, .displayName = displayName, .createdAt = createdAt, .updatedAt = updatedAt};
    if (!nickname.empty()) {
        row.nickname = std::optional(nickname);  // a blank one keeps what is stored
    }
    s.upsert(row);
}

/// The member row, matched by workspace and user: a known row keeps its local id, `created_at` and
/// `revoked_at`.
/// The local member rows of a pull, by workspace and user, read once rather than row by row.
using LocalMembers = std::map<std::pair<std::string, std::string>, db::WorkspaceMember>;

LocalMembers localMembersOf(DatabaseSession& s, const std::vector<std::string>& workspaceIds) {
    LocalMembers rows;
    for (db::WorkspaceMember& row :
         s.select(db::Query<WorkspaceMembersTable>().where(WorkspaceMembersTable::workspaceId.isIn(workspaceIds)))) {
        // The key is copied out first, because `row` is moved from in the next statement. If two
        // rows shared a pair, `emplace` would keep the first.
        std::pair<std::string, std::string> key{row.workspaceId, row.userId};
        rows.emplace(std::move(key), std::move(row));
    }
    return rows;
}

/// `profilesStored` holds the profiles this answer stored already: a person in 20 workspaces
/// comes 20 times with the same profile. `known`, when given, holds the local rows of the
/// member's workspace.
void storeMember(DatabaseSession& s, const OrderedJson& member, Timestamp now,
                 std::set<std::string>* profilesStored = nullptr, LocalMembers* known = nullptr) {
    const std::string workspaceId = requiredTextOf(member, "workspace_id");
    const std::string userId = requiredTextOf(member, "user_id");
    if (const OrderedJson* profile = embedded(member, "profiles")) {
        // The same fallback as in `storeProfile`: a profile without an id belongs to the member's
        // user.
        const std::string profileId = textOf(*profile, "id").value_or(userId);
        // `insert(...).second` is true only the first time an id is seen. Without a set, the
        // profile is handled on every call.
        if (profilesStored == nullptr || profilesStored->insert(profileId).second) {
            storeProfile(s, *profile, userId, now);
        }
    }
    const std::string role = textOf(member, "role").value_or("");
    const std::string status = textOf(member, "status").value_or(kActiveStatus);
    std::vector<db::WorkspaceMember> local;
    // A pair absent from `known` is taken as new without asking the database, so the map must
    // cover the member's whole workspace. A caller that cannot promise this passes null and pays
    // for one query.
    if (known != nullptr) {
        if (const auto found = known->find({workspaceId, userId}); found != known->end()) {
            local.push_back(found->second);
        }
    } else {
        local = s.select(db::Query<WorkspaceMembersTable>().where(
            WorkspaceMembersTable::workspaceId.equals(workspaceId) && WorkspaceMembersTable::userId.equals(userId)));
    }
    if (local.empty()) {
        // The backend's row id is used only on this path, so a row without an id fails only when
        // the member is new.
        const db::WorkspaceMembersCompanion inserted{.id = requiredTextOf(member, "id"),
                                                     .workspaceId = workspaceId,
                                                     .userId = userId,
                                                     .role = role,
                                                     .status = status,
                                                     .createdAt = timeOf(member, "created_at", now),
                                                     .updatedAt = timeOf(member, "updated_at", now)};
        s.insert(inserted);
        if (known != nullptr) {
            // A second row of the same person in one answer then updates this one.
            (*known)[{workspaceId, userId}] =
                db::WorkspaceMember{requiredTextOf(member, "id"), workspaceId, userId, role, status, std::nullopt,
                                    timeOf(member, "created_at", now), timeOf(member, "updated_at", now)};
        }
    } else {
        const db::WorkspaceMember& row = local.front();
        const Timestamp updatedAt = timeOf(member, "updated_at", now);
        // The write is skipped when role, status and stored second all match. It goes by the local
        // row's id, which may differ from the backend's.
        if (row.role != role || row.status != status || !sameStoredTime(row.updatedAt, updatedAt)) {
            s.update(db::WorkspaceMembersCompanion{.role = role, .status = status, .updatedAt = updatedAt},
                     WorkspaceMembersTable::id.equals(row.id));
        }
    }
}

// Brings the member lists of the given workspaces up to date: fetches all their people in one
// request, stores the active ones, then revokes the local members the answer no longer names.
// Storing and revoking share one transaction.
QFuture<void> pullPeople(std::shared_ptr<WorkspaceRepository::Shared> sharedParameter,
                         std::vector<std::string> workspaceIdsParameter) {
    const std::shared_ptr<WorkspaceRepository::Shared> shared = sharedParameter;
    const std::vector<std::string> workspaceIds = workspaceIdsParameter;
    if (workspaceIds.empty()) {
        co_return;
    }
    QFuture<OrderedJson> fetched = shared->client->fetchMembers(workspaceIds);
    const OrderedJson reply = co_await awaitFuture(std::move(fetched));
    const std::shared_ptr<const Clock> clock = shared->clock;
    // The work owns copies of the reply, the ids and the clock, so it does not lean on the
    // coroutine's variables.
    QFuture<void> stored = shared->database->transaction([reply, workspaceIds, clock](DatabaseSession& s) {
        // The active users the answer names, by workspace; the revocation below spares exactly
        // these.
        std::map<std::string, std::vector<std::string>> present;
        std::set<std::string> profilesStored;
        LocalMembers known = localMembersOf(s, workspaceIds);
        for (const OrderedJson& member : arrayOf(reply)) {
            // An inactive row is not stored. It also stays out of `present`, so that person's
            // active local row is revoked below if the workspace has some other active member in
            // the answer.
            if (!member.is_object() || !isActive(member)) {
                continue;
            }
            const auto workspaceOf = textOf(member, "workspace_id");
            const bool asked = workspaceOf && std::find(workspaceIds.begin(), workspaceIds.end(), *workspaceOf) != workspaceIds.end();
            // A member of a workspace not asked for (the backend would not send one) is looked up alone.
            storeMember(s, member, clock->now(), &profilesStored, asked ? &known : nullptr);
            const auto workspaceId = textOf(member, "workspace_id");
            const auto userId = textOf(member, "user_id");
            if (workspaceId && userId) {
                present[*workspaceId].push_back(*userId);
            }
        }
        const Timestamp now = clock->now();
        // Suppose A and B were asked for and the answer holds only u1 in A. With u1 and u2 active
        // locally in A, u2 is revoked, while B is skipped whole. An empty answer therefore revokes
        // nobody.
        for (const std::string& workspaceId : workspaceIds) {
            const auto found = present.find(workspaceId);
            if (found == present.end()) {
                continue;  // no active member in the answer: the local rows stay
            }
            // Matching only active rows lets those revoked earlier keep their first `revokedAt`.
            // Members just stored are in the list and stay active.
            s.update(db::WorkspaceMembersCompanion{.status = std::string("revoked"), .revokedAt = std::optional(now)},
                     WorkspaceMembersTable::workspaceId.equals(workspaceId) &&
                         WorkspaceMembersTable::status.equals(kActiveStatus) &&
                         !WorkspaceMembersTable::userId.isIn(found->second));
        }
    });
    co_await awaitFuture(std::move(stored));
}

// One full pull, in an order that matters: accept invites, fetch the memberships, store them,
// refresh the people, and last purge the workspaces that are held locally but no longer in the
// answer. The session is checked again after the first two requests, as it can end during any
// wait.
QFuture<void> runPullRemote(std::shared_ptr<WorkspaceRepository::Shared> sharedParameter) {
    const std::shared_ptr<WorkspaceRepository::Shared> shared = sharedParameter;
    // `pullRemote` has made sure that both the user id and the client are there before it queues
    // this run.
    const std::string userId = *shared->userId;
    if (!shared->client->hasSession()) {
        co_return;  // it ended while this run waited in the queue
    }
    // Accepting comes before the fetch, so that workspaces joined through it can already appear in
    // the answer.
    QFuture<void> accepted = shared->client->acceptPendingInvites();
    co_await awaitFuture(std::move(accepted));
    if (!shared->client->hasSession()) {
        co_return;
    }
    QFuture<OrderedJson> fetched = shared->client->fetchMemberships(userId);
    const OrderedJson reply = co_await awaitFuture(std::move(fetched));
    // A session that ended meanwhile (a refused refresh) may have let the request go out
    // anonymously: its empty list says nothing about the user and must evict nothing.
    if (!shared->client->hasSession()) {
        co_return;
    }

    // Collected before anything is stored, and `arrayOf` checks the reply's shape here, which is
    // why the loop in the transaction can walk it directly.
    std::vector<std::string> activeIds;
    for (const OrderedJson& member : arrayOf(reply)) {
        if (!member.is_object() || !isActive(member)) {
            continue;
        }
        // The embedded workspace's id comes first, then the row's own `workspace_id`. A membership
        // without an embedded workspace is not stored below, but its id still keeps the workspace
        // from being evicted.
        const OrderedJson* workspace = embedded(member, "workspaces");
        std::optional<std::string> id = workspace ? textOf(*workspace, "id") : std::nullopt;
        if (!id) {
            id = textOf(member, "workspace_id");
        }
        // Two rows for one workspace give one id, in the order of first appearance.
        if (id && std::find(activeIds.begin(), activeIds.end(), *id) == activeIds.end()) {
            activeIds.push_back(*id);
        }
    }
    const std::shared_ptr<const Clock> clock = shared->clock;
    QFuture<void> stored = shared->database->transaction([reply, clock](DatabaseSession& s) {
        for (const OrderedJson& member : reply) {
            const OrderedJson* workspace = member.is_object() ? embedded(member, "workspaces") : nullptr;
            if (workspace == nullptr || !isActive(member)) {
                continue;
            }
            const Timestamp now = clock->now();
            // The workspace goes first, so that it is there when the member row refers to it. No
            // `known` map is passed, so each membership is looked up by its own query.
            storeWorkspace(s, *workspace, now);
            storeMember(s, member, now);
        }
    });
    co_await awaitFuture(std::move(stored));

    // The user's own id doubles as a workspace id here: its people are refreshed even when the
    // memberships do not list it, and the eviction below leaves it out.
    std::vector<std::string> people = activeIds;
    if (std::find(people.begin(), people.end(), userId) == people.end()) {
        people.push_back(userId);
    }
    co_await awaitFuture(pullPeople(shared, people));

    // Read only after the people are refreshed, so rows revoked in that step no longer show up as
    // held.
    QFuture<std::vector<std::string>> held = shared->database->run([userId](DatabaseSession& s) {
        std::vector<std::string> ids;
        for (const db::WorkspaceMember& row : s.select(db::Query<WorkspaceMembersTable>().where(
                 WorkspaceMembersTable::userId.equals(userId) && WorkspaceMembersTable::status.equals(kActiveStatus)))) {
            ids.push_back(row.workspaceId);
        }
        return ids;
    });
    const std::vector<std::string> local = co_await awaitFuture(std::move(held));
    // A repository of its own over the same database, client, clock, queue and image stores,
    // needed to call `purgeLocal` from this free function. It lives in the coroutine until the
    // last purge is done.
    WorkspaceRepository evicting({shared->database, shared->client, userId, shared->clock, shared->pullQueue,
                                  shared->imageFolders, shared->imageStore});
    for (const std::string& workspaceId : local) {
        // With U as the user, A and B active in the answer and A, C and U held locally, only C is
        // purged: A is still active and U is exempt.
        if (workspaceId != userId && std::find(activeIds.begin(), activeIds.end(), workspaceId) == activeIds.end()) {
            QFuture<void> purged = evicting.purgeLocal(workspaceId);
            // Purges run one after another, each finished before the next starts.
            co_await awaitFuture(std::move(purged));
        }
    }
}

}  // namespace

// With no client, user or session there is nothing to pull, and the caller gets a finished future
// rather than an error.
QFuture<void> WorkspaceRepository::pullRemote() const {
    // Without a session the backend answers as an anonymous caller, who belongs to no workspace.
    if (!_shared->client || !_shared->userId || !_shared->client->hasSession()) {
        return QtFuture::makeReadyFuture();
    }
    std::shared_ptr<Shared> shared = _shared;
    // The queued work holds the shared state itself, so it can still run after this repository
    // object is gone. The wait may be long, hence the second session check at the start of the
    // run.
    return _shared->pullQueue->enqueue([shared] { return runPullRemote(shared); });
}

// Refreshes one workspace's people without the queue or a user id, so it starts at once and can
// overlap a queued pull. It neither fetches memberships nor evicts anything.
QFuture<void> WorkspaceRepository::refreshPeople(std::string workspaceId) const {
    if (!_shared->client || !_shared->client->hasSession()) {
        return QtFuture::makeReadyFuture();
    }
    return pullPeople(_shared, {std::move(workspaceId)});
}

}  // namespace corvane
