/*
 * Mirrors the user's notifications into a local table and answers the inbox, unread-count and
 * removed-target streams from it. A pull replaces the user's local set with the backend's reply in
 * one transaction. Marking read stamps the local rows first and calls the backend afterwards, so
 * the streams react without waiting for the network. Marking by id and marking everything both end
 * in markEntityReadLocally, which comment threads use too. Without a user id nothing is pulled or
 * stamped, and the streams give a fixed value.
 */
#include "features/sharing/data/content_notification_repository.h"

#include <set>

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/database/tables/content_notifications_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/json/json_read.h"
#include "features/sharing/data/sharing_backend_support.h"
#include "features/sharing/domain/content_access.h"

namespace corvane::sharing {

using db::ContentNotificationsTable;
using db::DatabaseSession;

namespace {

// The text fields go through requiredText, and a missing creation time becomes `now`. The two
// other times stay empty when absent, because emptiness carries meaning: no read_at is unread, no
// target_removed_at is a target not reported as removed.
db::ContentNotification notificationRow(const OrderedJson& object, Timestamp now) {
    const auto required = [&](const char* key) {
        return sharing_support::requiredText(object, key, "A notification");
    };
    db::ContentNotification row;
    row.id = required("id");
    row.userId = required("user_id");
    row.kind = required("kind");
    row.entityType = required("entity_type");
    row.entityId = required("entity_id");
    row.actorId = required("actor_id");
    row.recordId = required("record_id");
    row.createdAt = sharing_support::timeMember(object, "created_at").value_or(now);
    row.readAt = sharing_support::timeMember(object, "read_at");
    row.targetRemovedAt = sharing_support::timeMember(object, "target_removed_at");
    return row;
}

// Brings the local inbox in line with the backend's reply, which holds at most kInboxLimit rows.
// Local rows beyond that limit are therefore dropped as well.
QFuture<void> pullNotifications(ContentNotificationRepository::Options optionsParameter) {
    const ContentNotificationRepository::Options options = optionsParameter;
    if (!sharing_support::hasSession(options.client) || !options.userId) {
        co_return;
    }
    QFuture<std::optional<OrderedJson>> selected =
        sharing_support::unlessRefused(options.client->selectOrdered(
            "content_notifications", ContentNotificationRepository::kPullColumns, {},
            ContentNotificationRepository::kPullOrder, ContentNotificationRepository::kInboxLimit));
    const std::optional<OrderedJson> reply = co_await awaitFuture(std::move(selected));
    // No usable reply must leave the local rows alone: taken as an empty list, it would delete the
    // whole inbox further down. A real empty array does go on and empties it.
    if (!reply || !reply->is_array()) {
        co_return;
    }
    const OrderedJson& rows = *reply;
    const Timestamp now = options.clock->now();
    std::vector<db::ContentNotification> stored;
    std::set<std::string> returned;
    // Each actor's profile is stored once, not once per notification: every write of a profile
    // makes the inbox stream read again.
    std::set<std::string> actorsStored;
    for (const OrderedJson& object : rows) {
        // An entry without an id is skipped rather than failing the pull, since it could be
        // neither stored nor compared with the local rows.
        if (!object.is_object() || !json::textMember(object, "id")) {
            continue;
        }
        // Profiles are written ahead of the transaction, so the inbox query finds the actors when
        // the new notifications make it run again.
        if (const OrderedJson* profile = json::member(object, "profiles"); profile && profile->is_object()) {
            const std::optional<std::string> actorId = json::textMember(*profile, "id");
            // insert reports true only the first time an id is seen, so three notifications from
            // two actors cause two profile writes. A profile without an id cannot be recognised
            // again and is passed on each time.
            if (!actorId || actorsStored.insert(*actorId).second) {
                QFuture<void> profileStored = sharing_support::storeProfile(*options.profiles, *profile);
                co_await awaitFuture(std::move(profileStored));
            }
        }
        // All rows are converted before the transaction starts, so an entry that fails here ends
        // the pull before any notification is written or deleted.
        db::ContentNotification row = notificationRow(object, now);
        returned.insert(row.id);
        stored.push_back(std::move(row));
    }
    // One transaction for the rows and the deletion, so the inbox stream sees the new state once.
    QFuture<void> replaced =
        options.database->transaction([stored, returned, userId = *options.userId](DatabaseSession& s) {
            // A replaced row takes over the backend's read_at too, so a local read mark the
            // backend does not have is undone by the pull.
            for (const db::ContentNotification& row : stored) {
                s.insertRow(row, db::InsertMode::insertOrReplace);
            }
            // Only this user's rows are compared. With a, b and c stored locally and b, c and d
            // returned, d is added, b and c are replaced and a is deleted.
            for (const db::ContentNotification& local : s.select(db::Query<ContentNotificationsTable>().where(
                     ContentNotificationsTable::userId.equals(userId)))) {
                if (!returned.contains(local.id)) {
                    s.deleteWhere<ContentNotificationsTable>(ContentNotificationsTable::id.equals(local.id));
                }
            }
        });
    co_await awaitFuture(std::move(replaced));
}

QFuture<void> markIdsRead(ContentNotificationRepository repositoryParameter,
                          std::vector<std::string> idsParameter) {
    const ContentNotificationRepository repository = repositoryParameter;
    const std::vector<std::string> ids = idsParameter;
    // An empty list must stop here: markEntityReadLocally takes no ids to mean no restriction by
    // id, and would mark all of the user's notifications read.
    if (ids.empty()) {
        co_return;
    }
    // Refers into the local copy of the repository, which lives as long as this coroutine, so it
    // stays valid across the awaits.
    const auto& options = repository.options();
    QFuture<void> marked =
        repository.markEntityReadLocally(options.clock->now(), NotificationSelection{{}, {}, ids});
    co_await awaitFuture(std::move(marked));
    if (!sharing_support::hasSession(options.client)) {
        co_return;
    }
    OrderedJson parameters = OrderedJson::object();
    parameters["p_ids"] = ids;
    // Only a PostgrestError is swallowed. Any other failure reaches the caller, although the rows
    // are already marked on the device.
    try {
        QFuture<OrderedJson> called =
            options.client->rpc("mark_content_notifications_read", std::move(parameters));
        co_await awaitFuture(std::move(called));
    } catch (const PostgrestError&) {
        // Read on the device; the next pull brings the backend's state.
    }
}

QFuture<void> markEveryRead(ContentNotificationRepository repositoryParameter) {
    const ContentNotificationRepository repository = repositoryParameter;
    const auto& options = repository.options();
    if (!options.userId) {
        co_return;
    }
    // Collects the ids of the locally stored unread rows, so the backend is told exactly which
    // notifications to mark. One that has not been pulled yet stays unread. With nothing unread,
    // markIdsRead returns without a call.
    QFuture<std::vector<db::ContentNotification>> selected =
        options.database->select(db::Query<ContentNotificationsTable>()
                                     .where(ContentNotificationsTable::userId.equals(*options.userId))
                                     .where(ContentNotificationsTable::readAt.isNull()));
    const std::vector<db::ContentNotification> unread = co_await awaitFuture(std::move(selected));
    std::vector<std::string> ids;
    for (const db::ContentNotification& row : unread) {
        ids.push_back(row.id);
    }
    QFuture<void> marked = markIdsRead(repository, std::move(ids));
    co_await awaitFuture(std::move(marked));
}

}  // namespace

// Any text other than "share", an empty or unknown one included, counts as a comment, so an
// unfamiliar kind does not fail the inbox.
ContentNotificationKind contentNotificationKindFrom(std::string_view text) {
    return text == "share" ? ContentNotificationKind::share : ContentNotificationKind::comment;
}

QFuture<void> ContentNotificationRepository::pullInbox() const {
    return pullNotifications(_options);
}

Stream<std::vector<ContentNotification>> ContentNotificationRepository::watchInbox() const {
    if (!_options.userId) {
        return Stream<std::vector<ContentNotification>>::value({});
    }
    // The left join keeps notifications whose actor has no local profile. The n columns must come
    // before the p columns, because the rows below are read in that order.
    const std::string sql = "SELECT " + ContentNotificationsTable::info().selectColumns("n") + ", " +
                            db::ProfilesTable::info().selectColumns("p") +
                            " FROM content_notifications n LEFT OUTER JOIN profiles p ON p.id = n.actor_id"
                            " WHERE n.user_id = ? ORDER BY n.created_at DESC";
    // Read by position in the order the select names the columns: each text is copied once, from
    // SQLite into the row, and then moved into the notification.
    return _options.database->watch(
        db::tablesOf<ContentNotificationsTable, db::ProfilesTable>(),
        [sql, userId = *_options.userId](DatabaseSession& s) {
            return s.readRows(sql, {userId}, [](db::RowReader& row) {
                // These two reads consume the columns one after the other, so their order cannot
                // be swapped. An actor without a stored profile comes out empty.
                db::ContentNotification notification = row.row<ContentNotificationsTable>();
                std::optional<db::Profile> actor = row.optionalRow<db::ProfilesTable>();
                return ContentNotification::fromRow(std::move(notification), std::move(actor));
            });
        });
}

Stream<int> ContentNotificationRepository::watchUnreadCount() const {
    if (!_options.userId) {
        return Stream<int>::value(0);
    }
    return _options.database->watch(
        db::tablesOf<ContentNotificationsTable>(), [userId = *_options.userId](DatabaseSession& s) {
            const auto rows = s.customSelect(
                "SELECT COUNT(*) AS n FROM content_notifications WHERE user_id = ? AND read_at IS NULL",
                {userId});
            // COUNT without GROUP BY yields one row even for an empty table, so front() has a row
            // to read.
            return static_cast<int>(rows.front().integer("n"));
        });
}

// True while at least one of the user's local notifications about this entity carries a removal
// time. The answer rests on the mirrored inbox: with no such row it is false, and it turns false
// again if a pull drops the last one.
Stream<bool> ContentNotificationRepository::watchTargetRemoved(std::string entityId,
                                                               ContentEntityType type) const {
    if (!_options.userId) {
        return Stream<bool>::value(false);
    }
    return _options.database->watch(
        db::tablesOf<ContentNotificationsTable>(), [userId = *_options.userId, entityId = std::move(entityId),
                                                    type = wireName(type)](DatabaseSession& s) {
            return !s.customSelect(
                         "SELECT 1 AS hit FROM content_notifications WHERE user_id = ? AND entity_type = ?"
                         " AND entity_id = ? AND target_removed_at IS NOT NULL LIMIT 1",
                         {userId, type, entityId})
                        .empty();
        });
}

QFuture<void> ContentNotificationRepository::markRead(std::string id) const {
    return markIdsRead(*this, {std::move(id)});
}

QFuture<void> ContentNotificationRepository::markAllRead() const {
    return markEveryRead(*this);
}

// Stamps the user's unread rows that match the selection. The conditions add up, and an empty
// selection matches every unread row of the user, so callers must not pass one by accident.
QFuture<void> ContentNotificationRepository::markEntityReadLocally(Timestamp time,
                                                                   NotificationSelection selection) const {
    if (!_options.userId) {
        return QtFuture::makeReadyFuture();
    }
    // Rows already read are left out, so a notification read at 9:00 keeps that time when its
    // thread is marked again at 10:00.
    db::Expr where = ContentNotificationsTable::userId.equals(*_options.userId) &&
                     ContentNotificationsTable::readAt.isNull();
    if (!selection.ids.empty()) {
        where = std::move(where) && ContentNotificationsTable::id.isIn(selection.ids);
    }
    // Type and id restrict the update only when both are given; one alone is ignored and narrows
    // nothing.
    if (selection.entityType && selection.entityId) {
        where = std::move(where) &&
                ContentNotificationsTable::entityType.equals(wireName(*selection.entityType)) &&
                ContentNotificationsTable::entityId.equals(*selection.entityId);
    }
    db::ContentNotificationsCompanion read;
    read.readAt = std::optional<Timestamp>(time);
    QFuture<std::int64_t> updated = _options.database->update(read, std::move(where));
    // Drops the number of updated rows, so matching none is an ordinary success. A failed update
    // still reaches the caller through the returned future.
    return updated.then([](std::int64_t) {});
}

}  // namespace corvane::sharing
