#pragma once

// The six backend operations the sync engine reaches the backend through, as a record of function
// values so that a transport can be assembled from any implementation: the backend client's
// (built with the engine) or one that tests script. Every operation is called on the UI
// thread and completes asynchronously; errors travel in the futures for the engine to classify.
#include <QFuture>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_fwd.h"
#include "core/sync_codec/sync_root.h"

namespace corvane {

class BackendClient;

struct SyncTransport {
    /// The six operations over the backend client: the procedures `sync_push`, `sync_pull`,
    /// `sync_pull_shared` and `sync_fetch_row`, and the table `workspace_sync_heads`. A procedure
    /// reply that is not an object fails the call (`fetchRow` gives nothing instead).
    static SyncTransport supabase(std::shared_ptr<BackendClient> client);

    /// `sync_push` with the chunk's operations (`p_ops`); the reply object.
    std::function<QFuture<OrderedJson>(OrderedJson operations)> push;
    /// `sync_pull` (`p_workspace_id`, `p_since_seq`, `p_limit`); the reply object.
    std::function<QFuture<OrderedJson>(std::string workspaceId, std::int64_t sinceSeq, std::int64_t limit)>
        pull;
    /// `sync_pull_shared` (`p_since_seq`, `p_limit`); the reply object.
    std::function<QFuture<OrderedJson>(std::int64_t sinceSeq, std::int64_t limit)> pullShared;
    /// `sync_fetch_row` (`p_table`, `p_id`); the cloud row, or nothing when the reply is no object.
    std::function<QFuture<std::optional<OrderedJson>>(std::string table, std::string id)> fetchRow;
    /// The head sequence of each workspace (unreadable heads count as 0); no request for an empty list.
    std::function<QFuture<std::map<std::string, std::int64_t>>(std::vector<std::string> workspaceIds)> heads;
    /// The signed-in backend user, or nothing.
    std::function<std::optional<std::string>()> currentUserId;
};

/// One push operation as the wire carries it: "op_id", "table", "id", "base_version", "row".
OrderedJson pushOperation(const std::string& opId, const SyncRoot& root, std::int64_t baseVersion,
                          OrderedJson row);

}  // namespace corvane
