#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/sync/sync_transport.h"

namespace corvane::testing {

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

    void scriptReply(const std::string& operation, OrderedJson value) {
        _replies[operation].push_back({std::move(value), {}});
    }
    void scriptError(const std::string& operation, std::exception_ptr error) {
        _replies[operation].push_back({nullptr, std::move(error)});
    }
    void setCurrentUserId(std::optional<std::string> id) { _userId = std::move(id); }
    /// Answers every later push through `respond` (given the operations sent) instead of the
    /// scripted replies, so a test can build results from the operation ids or act while the push
    /// is on its way.
    void respondToPush(std::function<QFuture<OrderedJson>(const OrderedJson& operations)> respond) {
        _pushResponder = std::move(respond);
    }

    const std::vector<Call>& calls() const { return _calls; }

    /// The transport over this object, which must outlive it.
    SyncTransport transport();

private:
    Reply take(const std::string& operation, OrderedJson arguments, OrderedJson fallback);

    std::map<std::string, std::deque<Reply>> _replies;
    std::vector<Call> _calls;
    std::optional<std::string> _userId;
    std::function<QFuture<OrderedJson>(const OrderedJson&)> _pushResponder;
};

}  // namespace corvane::testing
