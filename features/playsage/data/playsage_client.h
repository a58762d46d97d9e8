#pragma once

#include <QFuture>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/backend/backend_errors.h"
#include "core/json/json.h"
#include "core/providers/provider_container.h"
#include "features/playsage/data/playsage_context.h"
#include "features/playsage/domain/playsage_proposal.h"
#include "features/playsage/domain/playsage_task.h"

namespace corvane {
class BackendClient;
}

namespace corvane::playsage {

struct PlaysageResult {
    PlaysageProposal reply;
};

/// One turn with the coach: the request of protocol version 2 through `invoke`, which sends the body
/// to the backend function and answers its decoded reply (or fails with `EdgeFunctionError`).
class PlaysageClient {
public:
    using Invoke = std::function<QFuture<OrderedJson>(OrderedJson body)>;

    static constexpr std::size_t kMaxRequestBytes = 48000;
    static constexpr int kTimeoutMs = 110'000;

    /// The backend's "playsage" function: the transfer may take as long as the turn, and the reply is
    /// read under the coach's limits. Fails with "ai_not_configured" once the client is gone.
    static Invoke invokeThrough(std::weak_ptr<BackendClient> client);

    explicit PlaysageClient(Invoke invoke, int timeoutMs = kTimeoutMs)
        : _invoke(std::move(invoke)), _timeoutMs(timeoutMs) {}

    /// Fails with a `CodedError`: "context_too_large" (nothing sent), the function's error code or
    /// "coach_unavailable", "invalid_proposal"; a time-out or a transport failure comes unchanged.
    QFuture<PlaysageResult> ask(const PlaysageContext& context, std::vector<OrderedJson> history,
                                const std::optional<PlaysageProposal>& previousProposal, std::string prompt,
                                const std::optional<PlaysageTask>& task) const;

    /// The request body, in its key order.
    static OrderedJson request(const PlaysageContext& context, std::vector<OrderedJson> history,
                               const std::optional<PlaysageProposal>& previousProposal, std::string prompt,
                               const std::optional<PlaysageTask>& task);

private:
    Invoke _invoke;
    int _timeoutMs;
};

/// The client over the backend's "playsage" function; none without a backend client.
extern const Provider<std::shared_ptr<const PlaysageClient>> playsageClientProvider;

}  // namespace corvane::playsage
