/*
 * Keeps the local `content_shares` table in step with the backend and serves the share lists from
 * it. Changes go to the backend first: sharing calls a procedure and then pulls, revoking calls
 * one and then marks the local row. A pull upserts the returned shares, revokes the user's missing
 * ones and fetches the other parties' profiles. The streams query only the local tables, so they
 * change when those writes land. The coroutines take their options, or a copy of the repository,
 * by value and so do not depend on the calling object while they wait.
 */
#include "features/sharing/data/share_repository.h"

#include <set>

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/database/tables/database_errors.h"
#include "core/database/tables/profiles_table.h"
#include "core/errors/app_exception.h"
#include "core/json/json_read.h"
#include "features/profiles/domain/user_nickname.h"
#include "features/sharing/data/sharing_backend_support.h"

namespace corvane::sharing {

using db::ContentSharesTable;
using db::DatabaseSession;

namespace {

constexpr const char* kProfileColumns = "id, display_name, nickname, created_at, updated_at";

// A missing client and a missing session give the same error, and both callers run this before
// they build a request.
void requireShareClient(const std::shared_ptr<BackendClient>& client) {
    if (!sharing_support::hasSession(client)) {
        throw AuthException("Sign in online to share.", "missing_config");
    }
}

// An empty code becomes none, so that the error mapping does not take an empty text for a code.
std::optional<std::string> codeOf(const PostgrestError& error) {
    return error.code().empty() ? std::nullopt : std::optional(error.code());
}

/// Every column of one backend share, so that an upsert overwrites the stored row whole.
db::ContentSharesCompanion shareCompanion(const OrderedJson& object, Timestamp now) {
    // A share lacking one of these throws, and as the rows are built before the transaction opens,
    // the whole pull then fails with nothing stored.
    const auto required = [&](const char* key) {
        return sharing_support::requiredText(object, key, "A share");
    };
    db::ContentSharesCompanion row;
    row.id = required("id");
    row.entityType = required("entity_type");
    row.entityId = required("entity_id");
    row.sourceWorkspaceId = required("source_workspace_id");
    row.fromUserId = required("from_user_id");
    row.toUserId = required("to_user_id");
    row.status = json::textMember(object, "status").value_or("active");
    // Without a readable time the row takes the pull's own time, and takes a newer one at the next
    // pull, since the upsert overwrites it.
    row.createdAt = sharing_support::timeMember(object, "created_at").value_or(now);
    row.revokedAt = sharing_support::timeMember(object, "revoked_at");
    return row;
}

/// The other parties of the returned active shares, in order of first appearance.
std::vector<std::string> otherActiveParties(const OrderedJson& rows, const std::string& userId) {
    std::vector<std::string> parties;
    std::set<std::string> seen;
    for (const OrderedJson& object : rows) {
        if (!object.is_object() ||
            json::textMember(object, "status") != std::optional<std::string>("active")) {
            continue;
        }
        // Either side may be the user, so both are looked at and the user's own id is dropped. For
        // user U, the active shares U to A, B to U and U to A give [A, B]: `seen` rejects the
        // second A while the vector keeps the order.
        for (const char* key : {"from_user_id", "to_user_id"}) {
            const std::optional<std::string> party = json::textMember(object, key);
            if (party && *party != userId && seen.insert(*party).second) {
                parties.push_back(*party);
            }
        }
    }
    return parties;
}

QFuture<void> pullShares(ShareRepository::Options optionsParameter) {
    const ShareRepository::Options options = optionsParameter;
    // Without a session or a user the pull completes normally with no work, unlike sharing and
    // revoking, which throw.
    if (!sharing_support::hasSession(options.client) || !options.userId) {
        co_return;
    }
    const std::string userId = *options.userId;
    // A refusal leaves the local state as it is until the next pull.
    QFuture<std::optional<OrderedJson>> selected = sharing_support::unlessRefused(
        options.client->select("content_shares", ShareRepository::kPullColumns));
    const std::optional<OrderedJson> reply = co_await awaitFuture(std::move(selected));
    // A reply that is no array must stop here: going on with an empty `returned` would mark all
    // the user's local shares revoked. An empty array does go on and has just that effect, because
    // the backend then lists no share.
    if (!reply || !reply->is_array()) {
        co_return;
    }
    const OrderedJson& rows = *reply;
    // Read once, so that every share found missing in this pull gets the same revocation time.
    const Timestamp now = options.clock->now();
    std::set<std::string> returned;
    std::vector<db::ContentSharesCompanion> pulled;
    for (const OrderedJson& object : rows) {
        // An entry without an id is skipped, since it could neither be stored nor matched with a
        // local row; the other entries still count.
        if (!object.is_object() || !json::textMember(object, "id")) {
            continue;
        }
        returned.insert(*json::textMember(object, "id"));
        pulled.push_back(shareCompanion(object, now));
    }
    // One transaction for the rows and the revocation of the missing ones, so the share streams see
    // the new state once rather than once per row.
    QFuture<void> written =
        options.database->transaction([userId, pulled, returned, now](DatabaseSession& s) {
            for (const db::ContentSharesCompanion& share : pulled) {
                s.upsert(share);
            }
            // Only shares the user sent or received are compared with the reply. A local share
            // between two other users is left alone, even though the reply lacks it.
            const std::vector<db::ResultRow> mine =
                s.customSelect("SELECT " + ContentSharesTable::info().selectColumns("s") +
                                   " FROM content_shares s WHERE s.to_user_id = ? OR s.from_user_id = ?",
                               {userId, userId});
            for (const db::ResultRow& result : mine) {
                const db::ContentShare share = ContentSharesTable::map(result, "s");
                if (returned.contains(share.id)) {
                    continue;
                }
                db::ContentSharesCompanion revoked;
                revoked.status = std::string("revoked");
                // A share that already has a revocation time keeps it: one revoked at 10:00 and
                // missing in a pull at 12:00 still says 10:00.
                revoked.revokedAt = std::optional<Timestamp>(share.revokedAt.value_or(now));
                s.update(revoked, ContentSharesTable::id.equals(share.id));
            }
        });
    // The shares are stored before the first profile is read, so a failing profile read fails the
    // pull but does not undo them.
    co_await awaitFuture(std::move(written));
    // One request per party, each awaited before the next. A party whose profile the backend does
    // not return is passed over, and its shares are then listed without a new profile.
    for (const std::string& party : otherActiveParties(rows, userId)) {
        QFuture<OrderedJson> profileRead =
            options.client->select("profiles", kProfileColumns, {BackendFilter::eq("id", party)});
        const OrderedJson found = co_await awaitFuture(std::move(profileRead));
        if (found.is_array() && !found.empty() && found.front().is_object()) {
            QFuture<void> stored = sharing_support::storeProfile(*options.profiles, found.front());
            co_await awaitFuture(std::move(stored));
        }
    }
}

QFuture<std::string> shareRemotely(ShareRepository repositoryParameter, std::string itemIdParameter,
                                   ContentEntityType type, std::string nicknameParameter) {
    const ShareRepository repository = repositoryParameter;
    const std::string itemId = itemIdParameter;
    const std::string nickname = nicknameParameter;
    requireShareClient(repository.options().client);
    // Checked on the device first, so a nickname that fails validation costs no request. It throws
    // the same exception type as a backend refusal, so a caller can handle both in one place.
    if (const auto error = UserNickname::validate(nickname)) {
        throw ValidationException(UserNickname::errorMessage(*error), UserNickname::errorCode(*error));
    }
    OrderedJson parameters = OrderedJson::object();
    parameters["p_entity_type"] = wireName(type);
    parameters["p_entity_id"] = itemId;
    // Validation sees the nickname as it was given, while the backend receives its normalized
    // form.
    parameters["p_nickname"] = UserNickname::normalize(nickname);
    OrderedJson reply;
    try {
        QFuture<OrderedJson> called =
            repository.options().client->rpc("share_content", std::move(parameters));
        reply = co_await awaitFuture(std::move(called));
        QFuture<void> pulled = repository.pullMine();
        co_await awaitFuture(std::move(pulled));
    } catch (const PostgrestError& refused) {
        // Only a `PostgrestError` is translated, with the original kept as the cause; other
        // failures, such as those of the connection, pass on unchanged.
        throw ValidationException(shareErrorMessage(refused.message(), codeOf(refused)),
                                  shareErrorCode(refused.message(), codeOf(refused)),
                                  std::current_exception());
    }
    // A text reply is unwrapped, because `compact` would keep its JSON quotes: the reply "abc"
    // gives abc, while an object is returned as its JSON text.
    co_return reply.is_string() ? reply.get<std::string>() : json::compact(reply);
}

QFuture<void> revokeRemotely(ShareRepository::Options optionsParameter, std::string shareIdParameter) {
    const ShareRepository::Options options = optionsParameter;
    const std::string shareId = shareIdParameter;
    requireShareClient(options.client);
    OrderedJson parameters = OrderedJson::object();
    parameters["p_share_id"] = shareId;
    // The backend goes first: when it refuses, the throw skips the local update and the row stays
    // active on the device as well.
    try {
        QFuture<OrderedJson> called = options.client->rpc("revoke_content_share", std::move(parameters));
        co_await awaitFuture(std::move(called));
    } catch (const PostgrestError& refused) {
        // The backend's own message and code are passed on here, without the share error mapping
        // that `shareRemotely` applies.
        throw AppException(refused.message(), codeOf(refused), std::current_exception());
    }
    db::ContentSharesCompanion revoked;
    revoked.status = std::string("revoked");
    revoked.revokedAt = std::optional<Timestamp>(options.clock->now());
    // Marking the row here lets the streams drop the share at once instead of after the next pull.
    // The time is the device clock's until a pull that returns this share overwrites the row. An
    // id with no local row changes nothing.
    QFuture<std::int64_t> updated = options.database->update(revoked, ContentSharesTable::id.equals(shareId));
    co_await awaitFuture(std::move(updated));
}

std::vector<SharedContent> mapShares(const std::vector<db::ResultRow>& rows) {
    std::vector<SharedContent> shares;
    for (const db::ResultRow& row : rows) {
        SharedContent entry{row.text("s.id"), row.text("s.entity_id"), std::nullopt};
        // The outer join leaves the `p` columns null when the profile is not stored, so its id is
        // tested before the row is mapped. The entry is kept either way, so a share never
        // disappears from a list for want of a name.
        if (!row.isNull("p.id")) {
            const db::Profile profile = db::ProfilesTable::map(row, "p");
            if (profile.nickname && !profile.nickname->empty()) {
                entry.profile = PublicProfile::fromRow(profile);
            }
        }
        shares.push_back(std::move(entry));
    }
    return shares;
}

/// Active shares joined to the profile of the party in `partyColumn`.
std::string sharesWithProfilesSql(const char* partyColumn, const char* filter) {
    // `partyColumn` and `filter` are pasted into the SQL, so they must be constants and never
    // input; values are bound instead. `filter` brings the first placeholder and the entity type
    // is the second, so callers pass their arguments in that order. The quoted aliases are the
    // names `mapShares` reads.
    return "SELECT s.id AS \"s.id\", s.entity_id AS \"s.entity_id\", " +
           db::ProfilesTable::info().selectColumns("p") +
           " FROM content_shares s LEFT OUTER JOIN profiles p ON p.id = s." + partyColumn + " WHERE " +
           filter + " AND s.entity_type = ? AND s.status = 'active'";
}

// Serves both item types with one query, so `type` must be the share text that belongs to `Table`:
// a mismatch would join ids of the wrong kind and normally find nothing.
template <typename Table>
Stream<std::vector<typename Table::Row>> inboxRows(const ShareRepository::Options& options,
                                                   const char* type) {
    using Rows = std::vector<typename Table::Row>;
    if (!options.userId) {
        return Stream<Rows>::value({});
    }
    const std::string table(Table::sqlTableName);
    // The inner join lists an item only when its own row is on the device and not deleted. An
    // active share whose item has not arrived yet stays out until that row is stored.
    const std::string sql = "SELECT " + Table::info().selectColumns("r") + " FROM " + table +
                            " r INNER JOIN content_shares s ON s.entity_id = r.id WHERE s.to_user_id = ?"
                            " AND s.entity_type = ? AND s.status = 'active' AND r.deleted_at IS NULL";
    // Both tables are watched, because revoking changes only `content_shares` while editing or
    // deleting an item changes only its own table.
    return options.database->watch(
        db::tablesOf<Table, ContentSharesTable>(),
        [sql, userId = *options.userId, type = std::string(type)](DatabaseSession& s) {
            Rows rows;
            for (const db::ResultRow& row : s.customSelect(sql, {userId, type})) {
                rows.push_back(Table::map(row, "r"));
            }
            return rows;
        });
}

}  // namespace

QFuture<std::string> ShareRepository::share(std::string itemId, ContentEntityType type,
                                            std::string nickname) const {
    return shareRemotely(*this, std::move(itemId), type, std::move(nickname));
}

QFuture<void> ShareRepository::revoke(std::string shareId) const {
    return revokeRemotely(_options, std::move(shareId));
}

QFuture<void> ShareRepository::pullMine() const {
    return pullShares(_options);
}

QFuture<std::optional<std::string>> ShareRepository::inboxShareId(std::string itemId,
                                                                  ContentEntityType type) const {
    // Without a user there is no inbox to search, so the answer is none without opening the
    // database.
    if (!_options.userId) {
        return QtFuture::makeReadyFuture(std::optional<std::string>());
    }
    return _options.database->run(
        [itemId = std::move(itemId), type = wireName(type), userId = *_options.userId](DatabaseSession& s) {
            // The query sets no order, so if several active shares bring the item to the user,
            // which of their ids comes back is not fixed.
            const auto rows = s.select(db::Query<ContentSharesTable>()
                                           .where(ContentSharesTable::entityType.equals(type))
                                           .where(ContentSharesTable::entityId.equals(itemId))
                                           .where(ContentSharesTable::toUserId.equals(userId))
                                           .where(ContentSharesTable::status.equals("active"))
                                           .limit(1));
            return rows.empty() ? std::optional<std::string>() : std::optional(rows.front().id);
        });
}

Stream<std::vector<db::Tactic>> ShareRepository::watchInboxTactics() const {
    return inboxRows<db::TacticsTable>(_options, "tactic");
}

Stream<std::vector<db::Matche>> ShareRepository::watchInboxMatches() const {
    return inboxRows<db::MatchesTable>(_options, "match");
}

Stream<std::vector<SharedContent>> ShareRepository::watchInbox(ContentEntityType type) const {
    if (!_options.userId) {
        return Stream<std::vector<SharedContent>>::value({});
    }
    // The party shown is the sender. Profiles are watched too because a pull stores them after the
    // shares: a new entry can appear without a profile first and is listed again with it once that
    // is stored.
    return _options.database->watch(db::tablesOf<ContentSharesTable, db::ProfilesTable>(),
                                    [sql = sharesWithProfilesSql("from_user_id", "s.to_user_id = ?"),
                                     userId = *_options.userId, type = wireName(type)](DatabaseSession& s) {
                                        return mapShares(s.customSelect(sql, {userId, type}));
                                    });
}

Stream<std::vector<SharedContent>> ShareRepository::watchOutgoing(std::string itemId,
                                                                  ContentEntityType type) const {
    // Filters by the item alone and needs no user, so it lists the recipients of every active
    // share of the item on the device, whoever sent it.
    return _options.database->watch(db::tablesOf<ContentSharesTable, db::ProfilesTable>(),
                                    [sql = sharesWithProfilesSql("to_user_id", "s.entity_id = ?"),
                                     itemId = std::move(itemId), type = wireName(type)](DatabaseSession& s) {
                                        return mapShares(s.customSelect(sql, {itemId, type}));
                                    });
}

Stream<std::vector<db::ContentShare>> ShareRepository::watchItemShares(std::string itemId,
                                                                       ContentEntityType type) const {
    return _options.database->watchRows(db::Query<ContentSharesTable>()
                                            .where(ContentSharesTable::entityType.equals(wireName(type)))
                                            .where(ContentSharesTable::entityId.equals(itemId))
                                            .where(ContentSharesTable::status.equals("active")));
}

}  // namespace corvane::sharing
