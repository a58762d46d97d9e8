#pragma once

#include <memory>
#include <string>

#include "core/backend/realtime_client.h"
#include "features/tactics/data/live/tactic_session_channel.h"

namespace corvane::tactics {

/// The channel over the backend client's realtime service: broadcasts acknowledged, never echoed,
/// presence under the own user id, private.
class SupabaseTacticSessionChannel final : public TacticSessionChannel {
public:
    /// Makes the channel object; nothing goes on the network.
    SupabaseTacticSessionChannel(RealtimeClient& client, std::string presenceKey, std::string topic);
    ~SupabaseTacticSessionChannel() override;

    void onBroadcast(const std::string& event, std::function<void(const OrderedJson&)> listener) override;
    void onPresenceSync(std::function<void()> listener) override;
    void setOnLost(LostListener listener) override;
    QFuture<void> subscribe() override;
    QFuture<void> track(OrderedJson payload) override;
    QFuture<void> sendBroadcast(const std::string& event, OrderedJson message) override;
    std::vector<OrderedJson> presenceState() const override;
    QFuture<void> unsubscribe() override;

    /// The message object of a received body: its "payload" object, else the body without "type"
    /// and "event" unless nothing is left.
    static std::optional<OrderedJson> unwrapBroadcast(const OrderedJson& body);
    /// Success, or the failure "Could not <action> (<status>)."
    static void check(RealtimeReplyStatus status, const std::string& action);

private:
    struct Shared;
    std::shared_ptr<RealtimeChannel> _channel;
    std::shared_ptr<Shared> _shared;
};

}  // namespace corvane::tactics
