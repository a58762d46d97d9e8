#pragma once

// The six backend operations the sync engine reaches the backend through, as a record of function
// values so that a transport can be assembled from any implementation: the backend client's
// (built with the engine) or the in-memory one that tests script. Every operation is called on the UI
// thread and completes asynchronously; errors travel in the futures for the engine to classify.
#include <QFuture>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/sync_codec/sync_root.h"

namespace corvane {

struct SyncTransport {
    /// `sync_push` with the chunk's operations (`p_ops`); the reply object.
    std::function<QFuture<OrderedJson>(OrderedJson operations)> push;
    /// `sync_pull` (`p_workspace_id`, `p_since_seq`, `p_limit`); the reply object.
    std::function<QFuture<OrderedJson>(std::string workspaceId, std::int64_t sinceSeq, std::int64_t limit)> pull;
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
OrderedJson pushOperation(const std::string& opId, const SyncRoot& root, std::int64_t baseVersion, OrderedJson row);

/// A transport that answers from scripted replies and records every call. A slot without a scripted
/// reply answers with its empty reply ({} for the procedures, nothing for a fetched row, no heads).
class InMemorySyncTransport {
public:
    struct Call {
        std::string operation;  // "push", "pull", "pullShared", "fetchRow", "heads"
        OrderedJson arguments;  // the procedure's parameters by their wire names
    };
    /// A reply, or the error the call fails with.
    struct Reply {
        OrderedJson value;
        std::exception_ptr error;
    };

    void scriptReply(const std::string& operation, OrderedJson value) { _replies[operation].push_back({std::move(value), {}}); }
    void scriptError(const std::string& operation, std::exception_ptr error) {
        _replies[operation].push_back({nullptr, std::move(error)});
    }
    void setCurrentUserId(std::optional<std::string> id) { _userId = std::move(id); }

    const std::vector<Call>& calls() const { return _calls; }

    /// The transport over this object, which must outlive it.
    SyncTransport transport();

private:
    Reply take(const std::string& operation, OrderedJson arguments, OrderedJson fallback);

    std::map<std::string, std::deque<Reply>> _replies;
    std::vector<Call> _calls;
    std::optional<std::string> _userId;
};

}  // namespace corvane
