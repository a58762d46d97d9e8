#pragma once

#include <QFuture>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json/json_fwd.h"

namespace corvane::tactics {

/// The error of a live session and its channel; `cause` is what the realtime service reported.
class TacticSessionException : public std::runtime_error {
public:
    explicit TacticSessionException(const std::string& message,
                                    std::optional<std::string> cause = std::nullopt)
        : std::runtime_error(message), _message(message), _cause(std::move(cause)) {}
    const std::string& message() const { return _message; }
    const std::optional<std::string>& cause() const { return _cause; }
    /// "TacticSessionException: " and the message.
    std::string toString() const { return "TacticSessionException: " + _message; }

private:
    std::string _message;
    std::optional<std::string> _cause;
};

/// The realtime channel of one tactic as the session uses it.
class TacticSessionChannel {
public:
    using LostListener = std::function<void(const std::optional<std::string>& error)>;

    virtual ~TacticSessionChannel() = default;
    /// The listener gets each received message object of the event; bodies without one are dropped.
    virtual void onBroadcast(const std::string& event, std::function<void(const OrderedJson&)> listener) = 0;
    virtual void onPresenceSync(std::function<void()> listener) = 0;
    /// Called at most once, when the channel is lost after its subscription completed.
    virtual void setOnLost(LostListener listener) = 0;
    /// Fails with `TacticSessionException`.
    virtual QFuture<void> subscribe() = 0;
    virtual QFuture<void> track(OrderedJson payload) = 0;
    /// Sends {"payload": message} under the event name.
    virtual QFuture<void> sendBroadcast(const std::string& event, OrderedJson message) = 0;
    /// Every presence's payload, key by key.
    virtual std::vector<OrderedJson> presenceState() const = 0;
    /// Completes whatever the service answers.
    virtual QFuture<void> unsubscribe() = 0;
};

}  // namespace corvane::tactics
