/*
 * Keeps a local copy of comment threads and answers the thread and unread-count streams from that
 * copy. A pull selects one thread and stores author profiles, then comments, then the user's read
 * marker; the streams watch those tables and query again when they change. A new comment goes to
 * the backend first and reaches the local tables through the pull that follows, while marking read
 * writes locally first and tells the backend afterwards. The work sits in free coroutines that
 * hold their own copies of the options, so a running request does not depend on the repository
 * object that started it.
 */
#include "features/sharing/data/comment_repository.h"

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/database/tables/content_comments_table.h"
#include "core/database/tables/content_thread_reads_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/errors/app_exception.h"
#include "core/json/json_read.h"
#include "core/text/utf16.h"
#include "features/sharing/data/sharing_backend_support.h"
#include "features/sharing/domain/content_access.h"
#include "features/sharing/domain/content_comments.h"

namespace corvane::sharing {

using db::ContentCommentsTable;
using db::ContentThreadReadsTable;
using db::DatabaseSession;

namespace {

// The nested profiles(...) asks the backend to embed the author's profile in each comment object,
// where pullComments finds it under the key "profiles".
constexpr const char* kCommentColumns =
    "id, entity_type, entity_id, author_id, body, created_at, updated_at, deleted_at, "
    "profiles(id, display_name, nickname, created_at, updated_at)";
constexpr const char* kReadColumns = "user_id, entity_type, entity_id, last_read_at";

// A thread is named by entity type and entity id together. Comments and read markers carry the
// same pair, so both pulls share these filters.
std::vector<BackendFilter> threadFilters(const std::string& entityId, ContentEntityType type) {
    return {BackendFilter::eq("entity_type", wireName(type)), BackendFilter::eq("entity_id", entityId)};
}

// The text fields go through requiredText, while a created_at or updated_at without a usable value
// becomes `now`. deleted_at has no such fallback: empty means not deleted, and a made-up time
// would hide the comment from queryThread.
db::ContentComment commentRow(const OrderedJson& object, Timestamp now) {
    const auto required = [&](const char* key) {
        return sharing_support::requiredText(object, key, "A comment");
    };
    db::ContentComment row;
    row.id = required("id");
    row.entityType = required("entity_type");
    row.entityId = required("entity_id");
    row.authorId = required("author_id");
    row.body = required("body");
    row.createdAt = sharing_support::timeMember(object, "created_at").value_or(now);
    row.updatedAt = sharing_support::timeMember(object, "updated_at").value_or(now);
    row.deletedAt = sharing_support::timeMember(object, "deleted_at");
    return row;
}

/// Runs the request; false when it failed with an error that pulls swallow.
template <typename T>
QFuture<std::optional<T>> quietly(QFuture<T> requestParameter) {
    QFuture<T> request = requestParameter;
    std::exception_ptr failure;
    try {
        co_return co_await awaitFuture(std::move(request));
    } catch (...) {
        failure = std::current_exception();
    }
    // Errors outside the shared rule keep their type and reach the caller. The accepted ones
    // become nullopt, which callers must tell apart from an empty reply: in pullComments nullopt
    // ends the pull, whereas an empty array still goes on to the read marker.
    if (!CommentRepository::ignorePullError(failure)) {
        std::rethrow_exception(failure);
    }
    co_return std::nullopt;
}

// Mirrors the thread's read marker. If the backend has no marker row, the local one stays as it
// is, so a marker just set on the device by markThreadRead is not lost.
QFuture<void> pullMarker(CommentRepository::Options optionsParameter, std::string entityIdParameter,
                         ContentEntityType type) {
    const CommentRepository::Options options = optionsParameter;
    const std::string entityId = entityIdParameter;
    if (!options.client || !options.userId) {
        co_return;
    }
    QFuture<std::optional<OrderedJson>> selected =
        quietly(options.client->select("content_thread_reads", kReadColumns, threadFilters(entityId, type)));
    const std::optional<OrderedJson> rows = co_await awaitFuture(std::move(selected));
    if (!rows || !rows->is_array() || rows->empty() || !rows->front().is_object()) {
        co_return;
    }
    const OrderedJson& object = rows->front();
    // value_or evaluates its argument even when the member is present, so dereferencing userId
    // here relies on the check at the top. A marker without last_read_at counts as read up to this
    // moment.
    db::ContentThreadRead marker{
        json::textMember(object, "user_id").value_or(*options.userId),
        json::textMember(object, "entity_type").value_or(wireName(type)),
        json::textMember(object, "entity_id").value_or(entityId),
        sharing_support::timeMember(object, "last_read_at").value_or(options.clock->now())};
    QFuture<void> stored = options.database->upsertRow(marker);
    co_await awaitFuture(std::move(stored));
}

// Mirrors one thread into the local tables. Rows missing from the reply are not removed here; a
// deletion arrives as a row whose deleted_at is set. Each write is awaited on its own, so rows
// stored before a failure stay stored.
QFuture<void> pullComments(CommentRepository::Options optionsParameter, std::string entityIdParameter,
                           ContentEntityType type) {
    const CommentRepository::Options options = optionsParameter;
    const std::string entityId = entityIdParameter;
    if (!sharing_support::hasSession(options.client)) {
        co_return;
    }
    QFuture<std::optional<OrderedJson>> selected =
        quietly(options.client->select("content_comments", kCommentColumns, threadFilters(entityId, type)));
    const std::optional<OrderedJson> rows = co_await awaitFuture(std::move(selected));
    if (!rows) {
        co_return;
    }
    const Timestamp now = options.clock->now();
    // A reply that is not an array is treated as an empty one. The conditional yields a value that
    // the loop keeps alive, so `object` and the profile pointer stay valid across the awaits.
    for (const OrderedJson& object : rows->is_array() ? *rows : OrderedJson::array()) {
        // The profile goes in before its comment, so a stream that reads again after the comment's
        // insert already finds the author. A comment without a profile is stored all the same and
        // shows no author.
        if (const OrderedJson* profile = json::member(object, "profiles"); profile && profile->is_object()) {
            QFuture<void> profileStored = sharing_support::storeProfile(*options.profiles, *profile);
            co_await awaitFuture(std::move(profileStored));
        }
        // Replacing by id lets the same thread be pulled repeatedly: an edited or deleted comment
        // overwrites its earlier copy instead of clashing with it.
        QFuture<void> stored =
            options.database->insertRow(commentRow(object, now), db::InsertMode::insertOrReplace);
        co_await awaitFuture(std::move(stored));
    }
    QFuture<void> marker = pullMarker(options, entityId, type);
    co_await awaitFuture(std::move(marker));
}

// Takes the whole repository rather than its options because it ends by calling pullThread on it.
QFuture<void> addRemotely(CommentRepository repositoryParameter, std::string bodyParameter,
                          std::string entityIdParameter, ContentEntityType type) {
    const CommentRepository repository = repositoryParameter;
    const std::string body = bodyParameter;
    const std::string entityId = entityIdParameter;
    // Checked before the session, so an invalid text is reported as such even when signed out. The
    // rules see the text as entered; the trimmed form is what gets sent.
    if (const auto message = ContentCommentRules::validate(body)) {
        throw ValidationException(*message, "invalid_comment");
    }
    if (!sharing_support::hasSession(repository.options().client)) {
        throw AuthException("Sign in online to comment.", "missing_config");
    }
    OrderedJson parameters = OrderedJson::object();
    parameters["p_entity_type"] = wireName(type);
    parameters["p_entity_id"] = entityId;
    parameters["p_body"] = text::trim(body);
    try {
        QFuture<OrderedJson> called =
            repository.options().client->rpc("add_content_comment", std::move(parameters));
        co_await awaitFuture(std::move(called));
    } catch (const PostgrestError& refused) {
        // Callers get the backend's message in the application's own exception type, with the
        // caught error passed along. An empty code becomes nullopt rather than an empty string.
        // Errors other than PostgrestError leave unchanged.
        throw AppException(refused.message(),
                           refused.code().empty() ? std::nullopt : std::optional(refused.code()),
                           std::current_exception());
    }
    // This pull is what puts the new comment into the local tables. If it ends quietly on an
    // ignored error, the call still succeeds and the comment appears with a later pull.
    QFuture<void> pulled = repository.pullThread(entityId, type);
    co_await awaitFuture(std::move(pulled));
}

QFuture<void> markThreadRead(CommentRepository::Options optionsParameter, std::string entityIdParameter,
                             ContentEntityType type) {
    const CommentRepository::Options options = optionsParameter;
    const std::string entityId = entityIdParameter;
    // One time for both local steps, so the marker and the notifications agree on when the thread
    // was read.
    const Timestamp now = options.clock->now();
    if (options.userId) {
        QFuture<void> marked = options.database->upsertRow(
            db::ContentThreadRead{*options.userId, wireName(type), entityId, now});
        co_await awaitFuture(std::move(marked));
    }
    // The empty id list makes the selection go by entity alone, which covers all of the user's
    // unread notifications about this thread.
    if (options.notifications) {
        QFuture<void> notified =
            options.notifications->markEntityReadLocally(now, NotificationSelection{type, entityId, {}});
        co_await awaitFuture(std::move(notified));
    }
    // The local steps above need no session, so a thread can be marked read while offline.
    if (!sharing_support::hasSession(options.client)) {
        co_return;
    }
    OrderedJson parameters = OrderedJson::object();
    parameters["p_entity_type"] = wireName(type);
    parameters["p_entity_id"] = entityId;
    // The same parameters serve both calls, so they are passed without std::move; moving them here
    // would leave the second call without its arguments.
    QFuture<std::optional<OrderedJson>> comments =
        quietly(options.client->rpc("mark_content_comments_read", parameters));
    // The notifications call is made only if this one got an answer. After an ignored error the
    // local state stands and the backend is left as it was.
    if (!co_await awaitFuture(std::move(comments))) {
        co_return;
    }
    QFuture<std::optional<OrderedJson>> notifications =
        quietly(options.client->rpc("mark_content_notifications_read", parameters));
    co_await awaitFuture(std::move(notifications));
}

std::vector<ContentComment> queryThread(DatabaseSession& s, const std::string& entityId,
                                        const std::string& type) {
    // Built once and reused. The aliases c and p must match the prefixes given to map and isNull
    // below. The left join keeps comments whose author has no local profile.
    static const std::string sql = "SELECT " + ContentCommentsTable::info().selectColumns("c") + ", " +
                                   db::ProfilesTable::info().selectColumns("p") +
                                   " FROM content_comments c LEFT OUTER JOIN profiles p ON p.id = c.author_id"
                                   " WHERE c.entity_type = ? AND c.entity_id = ? AND c.deleted_at IS NULL"
                                   " ORDER BY c.created_at ASC";
    std::vector<ContentComment> thread;
    for (const db::ResultRow& row : s.customSelect(sql, {type, entityId})) {
        std::optional<db::Profile> author;
        // For an unmatched author the join fills every profile column with NULL, so the id tells
        // whether there is a profile to map.
        if (!row.isNull("p.id")) {
            author = db::ProfilesTable::map(row, "p");
        }
        thread.push_back(ContentComment::fromRow(ContentCommentsTable::map(row, "c"), author));
    }
    return thread;
}

}  // namespace

bool CommentRepository::ignorePullError(const std::exception_ptr& error) {
    return sharing_support::ignorePullError(error);
}

QFuture<void> CommentRepository::pullThread(std::string entityId, ContentEntityType type) const {
    return pullComments(_options, std::move(entityId), type);
}

QFuture<void> CommentRepository::addComment(std::string body, std::string entityId,
                                            ContentEntityType type) const {
    return addRemotely(*this, std::move(body), std::move(entityId), type);
}

QFuture<void> CommentRepository::markRead(std::string entityId, ContentEntityType type) const {
    return markThreadRead(_options, std::move(entityId), type);
}

Stream<std::vector<ContentComment>> CommentRepository::watchThread(std::string entityId,
                                                                   ContentEntityType type) const {
    // Profiles are watched as well, so a changed author name refreshes the thread even when no
    // comment changed.
    return _options.database->watch(db::tablesOf<ContentCommentsTable, db::ProfilesTable>(),
                                    [entityId = std::move(entityId), type = wireName(type)](
                                        DatabaseSession& s) { return queryThread(s, entityId, type); });
}

// Without a marker the left join yields a NULL last_read_at, and every undeleted comment by others
// counts. With a marker only strictly later ones do: for a marker at 10:05 and comments by others
// at 10:04, 10:05 and 10:06 the count is 1. The user's own comments are left out.
Stream<int> CommentRepository::watchUnreadCount(std::string entityId, ContentEntityType type) const {
    if (!_options.userId) {
        return Stream<int>::value(0);
    }
    // Counted by the database: mapping the whole thread (authors joined) on every new comment cost
    // more than the count itself. The same rule as `UnreadComments::count`.
    static const std::string sql =
        "SELECT COUNT(*) AS unread FROM content_comments c"
        " LEFT OUTER JOIN content_thread_reads r ON r.user_id = ? AND r.entity_type = c.entity_type"
        " AND r.entity_id = c.entity_id"
        " WHERE c.entity_type = ? AND c.entity_id = ? AND c.deleted_at IS NULL AND c.author_id <> ?"
        " AND (r.last_read_at IS NULL OR c.created_at > r.last_read_at)";
    Stream<int> counted = _options.database->watch(
        db::tablesOf<ContentCommentsTable, ContentThreadReadsTable>(),
        [entityId = std::move(entityId), type = wireName(type),
         userId = *_options.userId](DatabaseSession& s) {
            // The values follow the question marks in the text: the user for the marker join, then
            // the entity type and id, then the user again to leave out own comments.
            const std::vector<db::ResultRow> rows = s.customSelect(sql, {userId, type, entityId, userId});
            return rows.empty() ? 0 : static_cast<int>(rows.front().integer("unread"));
        });
    return Stream<int>([counted](StreamSink<int> sink) -> std::function<void()> {
        // Sent before listening starts, so this 0 cannot arrive after a real count and replace it.
        // Each new listener gets its own.
        sink.add(0);
        // std::function needs a copyable callable, so the cancel function holds the subscription
        // through a shared pointer, which also keeps it alive until the listener cancels.
        auto listening = std::make_shared<Subscription>(
            counted.listen([sink](const int& count) { sink.add(count); },
                           [sink](const std::exception_ptr& error) { sink.addError(error); }));
        return [listening] {
            listening->cancel();
        };
    });
}

}  // namespace corvane::sharing
