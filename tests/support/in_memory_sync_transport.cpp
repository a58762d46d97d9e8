/*
 * Turns queued replies into futures that are already finished when a slot returns them. A slot
 * packs its parameters into JSON and hands them to take, which logs the call and picks the reply;
 * settled then wraps the value or the error. The slots capture this object and share its log and
 * queues, so replies must be scripted before the call that should receive them.
 */
#include "tests/support/in_memory_sync_transport.h"

#include <QPromise>
#include <stdexcept>

#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"

namespace corvane::testing {

namespace {

template <typename T>
QFuture<T> settled(std::exception_ptr error, T value) {
    // A promise has to be started before it takes a result and finished before its future counts
    // as done. With an error set, the value is dropped.
    QPromise<T> promise;
    promise.start();
    if (error) {
        promise.setException(error);
    } else {
        promise.addResult(std::move(value));
    }
    promise.finish();
    return promise.future();
}

/// The procedures' replies must be objects; anything else fails the call.
QFuture<OrderedJson> objectReply(InMemorySyncTransport::Reply reply, const char* procedure) {
    // A scripted error comes with a null value, so it is tested first and reaches the caller
    // unchanged.
    if (!reply.error && !reply.value.is_object()) {
        reply.error = std::make_exception_ptr(
            std::runtime_error(std::string("The reply of ") + procedure + " is not an object"));
    }
    return settled(reply.error, std::move(reply.value));
}

}  // namespace

InMemorySyncTransport::Reply InMemorySyncTransport::take(const std::string& operation, OrderedJson arguments,
                                                         OrderedJson fallback) {
    // Logged before a reply is chosen, so calls that end in an error are recorded too.
    _calls.push_back({operation, std::move(arguments)});
    auto& queue = _replies[operation];
    if (queue.empty()) {
        return {std::move(fallback), {}};
    }
    // Replies and errors of one operation share a queue and are used up in the order scripted;
    // after the last, the fallback answers again.
    Reply reply = std::move(queue.front());
    queue.pop_front();
    return reply;
}

SyncTransport InMemorySyncTransport::transport() {
    SyncTransport out;
    out.push = [this](OrderedJson operations) {
        // The responder bypasses take, so this branch logs the call itself and leaves scripted
        // push replies queued.
        if (_pushResponder) {
            _calls.push_back({"push", OrderedJson{{"p_ops", operations}}});
            return _pushResponder(operations);
        }
        return objectReply(take("push", OrderedJson{{"p_ops", std::move(operations)}}, OrderedJson::object()),
                           "sync_push");
    };
    out.pull = [this](std::string workspaceId, std::int64_t sinceSeq, std::int64_t limit) {
        return objectReply(take("pull",
                                OrderedJson{{"p_workspace_id", std::move(workspaceId)},
                                            {"p_since_seq", sinceSeq},
                                            {"p_limit", limit}},
                                OrderedJson::object()),
                           "sync_pull");
    };
    out.pullShared = [this](std::int64_t sinceSeq, std::int64_t limit) {
        return objectReply(take("pullShared", OrderedJson{{"p_since_seq", sinceSeq}, {"p_limit", limit}},
                                OrderedJson::object()),
                           "sync_pull_shared");
    };
    out.fetchRow = [this](std::string table, std::string id) {
        Reply reply =
            take("fetchRow", OrderedJson{{"p_table", std::move(table)}, {"p_id", std::move(id)}}, nullptr);
        std::optional<OrderedJson> row;
        // A null or other non-object reply becomes an empty optional, not a failure.
        if (reply.value.is_object()) {
            row = std::move(reply.value);
        }
        return settled(reply.error, std::move(row));
    };
    out.heads = [this](std::vector<std::string> workspaceIds) {
        std::map<std::string, std::int64_t> heads;
        // Returns before take: asking for no workspaces is not logged and uses up no scripted
        // reply.
        if (workspaceIds.empty()) {
            return settled<std::map<std::string, std::int64_t>>(nullptr, heads);
        }
        // The scripted reply is the head table's rows: [{"workspace_id": ..., "head_seq": ...}].
        Reply reply = take("heads", OrderedJson{{"workspace_id", workspaceIds}}, OrderedJson::array());
        if (reply.value.is_array()) {
            for (const OrderedJson& row : reply.value) {
                const auto id = json::textMember(row, "workspace_id");
                if (id) {
                    // An unreadable head counts as 0, and a repeated id keeps its last row.
                    heads[*id] = AggregateJson::readInt(json::member(row, "head_seq")).value_or(0);
                }
            }
        }
        return settled(reply.error, std::move(heads));
    };
    // Read at call time, so a later setCurrentUserId shows through an existing transport.
    out.currentUserId = [this] {
        return _userId;
    };
    return out;
}

}  // namespace corvane::testing
