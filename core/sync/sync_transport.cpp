/*
 * Assembles the sync engine's backend operations as closures over one client. Each closure holds a
 * shared pointer, so the client lives as long as any copy of the record does. Replies are checked
 * or converted in continuations attached to the client's futures, and an exception thrown there
 * becomes the failure of the returned future.
 */
#include "core/sync/sync_transport.h"

#include "core/backend/backend_client.h"
#include "core/backend/backend_errors.h"
#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"

namespace corvane {

// `row` is taken by value and moved into the operation, so a caller that no longer needs its row
// can move it in and avoid a copy. The table goes out under its wire name.
OrderedJson pushOperation(const std::string& opId, const SyncRoot& root, std::int64_t baseVersion,
                          OrderedJson row) {
    return OrderedJson{{"op_id", opId},
                       {"table", std::string(wireName(root.table))},
                       {"id", root.id},
                       {"base_version", baseVersion},
                       {"row", std::move(row)}};
}

namespace {

QFuture<OrderedJson> objectReplyOf(QFuture<OrderedJson> call, std::string procedure) {
    // The continuation takes the reply and not the future, so a call that already failed skips the
    // check and keeps its own error. A reply of `{}` passes, while `[]` or `null` throws.
    return call.then(QtFuture::Launch::Sync, [procedure](OrderedJson reply) {
        if (!reply.is_object()) {
            throw BackendFormatError("The reply of " + procedure + " is not an object.");
        }
        return reply;
    });
}

}  // namespace

SyncTransport SyncTransport::supabase(std::shared_ptr<BackendClient> client) {
    SyncTransport out;
    out.push = [client](OrderedJson operations) {
        return objectReplyOf(client->rpc("sync_push", OrderedJson{{"p_ops", std::move(operations)}}),
                             "sync_push");
    };
    out.pull = [client](std::string workspaceId, std::int64_t sinceSeq, std::int64_t limit) {
        return objectReplyOf(client->rpc("sync_pull", OrderedJson{{"p_workspace_id", std::move(workspaceId)},
                                                                  {"p_since_seq", sinceSeq},
                                                                  {"p_limit", limit}}),
                             "sync_pull");
    };
    out.pullShared = [client](std::int64_t sinceSeq, std::int64_t limit) {
        return objectReplyOf(
            client->rpc("sync_pull_shared", OrderedJson{{"p_since_seq", sinceSeq}, {"p_limit", limit}}),
            "sync_pull_shared");
    };
    out.fetchRow = [client](std::string table, std::string id) {
        return client
            ->rpc("sync_fetch_row", OrderedJson{{"p_table", std::move(table)}, {"p_id", std::move(id)}})
            .then(QtFuture::Launch::Sync, [](OrderedJson reply) {
                // Unlike the procedures above, a reply that is no object is a valid answer here
                // and becomes `nullopt`; a failed call still fails the future.
                return reply.is_object() ? std::optional<OrderedJson>(std::move(reply)) : std::nullopt;
            });
    };
    out.heads = [client](std::vector<std::string> workspaceIds) {
        using Heads = std::map<std::string, std::int64_t>;
        // Without ids there is nothing to ask for, so an empty map comes back as an already
        // finished future.
        if (workspaceIds.empty()) {
            return QtFuture::makeReadyFuture(Heads{});
        }
        return client
            ->select("workspace_sync_heads", "workspace_id, head_seq",
                     {BackendFilter::in("workspace_id", std::move(workspaceIds))})
            .then(QtFuture::Launch::Sync, [](OrderedJson rows) {
                // Rows for "a" with head 7 and "b" with an unreadable head give {a: 7, b: 0}. A
                // workspace without a row is absent from the map, which differs from a head of 0,
                // and a reply that is not an array gives an empty map.
                Heads found;
                if (rows.is_array()) {
                    for (const OrderedJson& row : rows) {
                        if (!row.is_object()) {
                            // One malformed row is passed over, so the other heads still count.
                            continue;
                        }
                        if (auto id = json::textMember(row, "workspace_id")) {
                            found[*id] = AggregateJson::readInt(json::member(row, "head_seq")).value_or(0);
                        }
                    }
                }
                return found;
            });
    };
    // Reads the session at each call, so a sign-in or sign-out after the record was built is seen.
    // The id is copied out and doesn't depend on the session staying alive.
    out.currentUserId = [client]() -> std::optional<std::string> {
        const auto& session = client->currentSession();
        return session ? std::optional<std::string>(session->userId) : std::nullopt;
    };
    return out;
}

}  // namespace corvane
