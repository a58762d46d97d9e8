/*
 * Adapts one realtime channel to the interface a tactic session uses. Outgoing messages are
 * wrapped under "payload" and incoming bodies are unwrapped to the bare message object. Reply
 * statuses other than ok become exceptions in the returned futures. The subscription callback
 * serves two purposes: its first status settles the join, and a later bad one is reported once as
 * a lost channel.
 */
#include "features/tactics/data/live/supabase_tactic_session_channel.h"

#include <QPointer>
#include <QPromise>

#include "core/coroutines/future_task.h"

namespace corvane::tactics {

// State that the subscription callback reaches through a weak pointer, so that a status arriving
// after the channel object is gone finds nothing to call.
struct SupabaseTacticSessionChannel::Shared {
    LostListener onLost;
    bool lostReported = false;
    bool alive = true;
};

SupabaseTacticSessionChannel::SupabaseTacticSessionChannel(RealtimeClient& client, std::string presenceKey,
                                                           std::string topic)
    : _channel(client.channel(topic, RealtimeChannelConfig{.broadcastAck = true,
                                                           .broadcastSelf = false,
                                                           .presenceKey = std::move(presenceKey),
                                                           .isPrivate = true}))
    , _shared(std::make_shared<Shared>()) {}

SupabaseTacticSessionChannel::~SupabaseTacticSessionChannel() {
    // Cleared before the removal, so that a closed status caused by the removal itself is not
    // reported as a loss.
    _shared->alive = false;
    if (_channel) {
        // Not waited for: the client leaves the topic on its own (when it still exists).
        RealtimeChannel::remove(_channel);
    }
}

std::optional<OrderedJson> SupabaseTacticSessionChannel::unwrapBroadcast(const OrderedJson& body) {
    if (!body.is_object()) {
        return std::nullopt;
    }
    // A "payload" key decides the outcome alone: {"event": "op", "payload": 5} gives no message,
    // and the flat form below is not tried.
    if (body.contains("payload")) {
        const OrderedJson& payload = body["payload"];
        return payload.is_object() ? std::optional<OrderedJson>(payload) : std::nullopt;
    }
    // Flat form: {"type": "broadcast", "event": "cursor", "x": 1} becomes {"x": 1}, while a body
    // with just "type" and "event" gives no message.
    OrderedJson rest = body;
    rest.erase("type");
    rest.erase("event");
    return rest.empty() ? std::nullopt : std::optional<OrderedJson>(std::move(rest));
}

void SupabaseTacticSessionChannel::check(RealtimeReplyStatus status, const std::string& action) {
    if (status != RealtimeReplyStatus::ok) {
        throw TacticSessionException("Could not " + action + " (" + std::string(nameOf(status)) + ").");
    }
}

void SupabaseTacticSessionChannel::onBroadcast(const std::string& event,
                                               std::function<void(const OrderedJson&)> listener) {
    // The event's listener is called just for bodies that hold a message object; others are
    // dropped here without a report.
    _channel->onBroadcast(event, [listener = std::move(listener)](const OrderedJson& body) {
        if (auto message = unwrapBroadcast(body)) {
            listener(*message);
        }
    });
}

void SupabaseTacticSessionChannel::onPresenceSync(std::function<void()> listener) {
    _channel->onPresenceSync(std::move(listener));
}

void SupabaseTacticSessionChannel::setOnLost(LostListener listener) {
    _shared->onLost = std::move(listener);
}

QFuture<void> SupabaseTacticSessionChannel::subscribe() {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // Tells the first status from later ones. The promise may be settled once, while the callback
    // can run again for as long as the subscription lives.
    auto open = std::make_shared<bool>(true);
    std::weak_ptr<Shared> weak = _shared;
    _channel->subscribe(
        [promise, open, weak](RealtimeSubscribeStatus status, const std::optional<std::string>& error) {
            if (*open) {
                *open = false;
                if (status == RealtimeSubscribeStatus::subscribed) {
                    promise->finish();
                    return;
                }
                // A timeout is described by its status name alone, and a closed channel by its own
                // text; the other failures also carry the error text received.
                const TacticSessionException failure =
                    status == RealtimeSubscribeStatus::closed
                        ? TacticSessionException("Tactic session channel closed.")
                        : TacticSessionException(
                              "Could not join the tactic session (" + std::string(nameOf(status)) + ").",
                              status == RealtimeSubscribeStatus::timedOut ? std::nullopt : error);
                promise->setException(std::make_exception_ptr(failure));
                promise->finish();
                return;
            }
            // From here on the join is already settled. A repeated subscribed status is ignored,
            // and so are bad ones after the first: subscribed, closed, closed calls the listener
            // once. A first status that fails the join does not count as a loss.
            auto shared = weak.lock();
            if (status == RealtimeSubscribeStatus::subscribed || !shared || !shared->alive ||
                shared->lostReported) {
                return;
            }
            shared->lostReported = true;
            if (shared->onLost) {
                // Called through a copy, so a listener that replaces itself with setOnLost does
                // not destroy the function that is still running.
                const LostListener onLost = shared->onLost;
                onLost(error);
            }
        });
    return promise->future();
}

QFuture<void> SupabaseTacticSessionChannel::track(OrderedJson payload) {
    // check throws inside the continuation, which makes the returned future fail instead of
    // completing with a status the caller would have to inspect.
    return _channel->track(std::move(payload)).then([](RealtimeReplyStatus status) {
        check(status, "publish presence");
    });
}

QFuture<void> SupabaseTacticSessionChannel::sendBroadcast(const std::string& event, OrderedJson message) {
    OrderedJson body = OrderedJson::object();
    // Nested so that a message with a "type" or "event" key of its own keeps it; unwrapBroadcast
    // strips those keys from flat bodies.
    body["payload"] = std::move(message);
    return _channel->sendBroadcast(event, body).then([event](RealtimeReplyStatus status) {
        check(status, "send " + event);
    });
}

std::vector<OrderedJson> SupabaseTacticSessionChannel::presenceState() const {
    std::vector<OrderedJson> payloads;
    // Flattens the presences of each key into one list, so a user present twice appears twice and
    // the caller must merge them. The two erased keys are Phoenix's own bookkeeping, not part of
    // what was tracked.
    for (const auto& [key, presences] : _channel->presenceState()) {
        for (const OrderedJson& meta : presences) {
            OrderedJson payload = meta;
            payload.erase("phx_ref");
            payload.erase("phx_ref_prev");
            payloads.push_back(std::move(payload));
        }
    }
    return payloads;
}

QFuture<void> SupabaseTacticSessionChannel::unsubscribe() {
    // The pointer is put back below, so presenceState still works after leaving, and the
    // destructor calls remove for the same channel again.
    auto channel = std::exchange(_channel, nullptr);
    if (!channel) {
        QPromise<void> done;
        done.start();
        done.finish();
        return done.future();
    }
    _channel = channel;  // kept readable (presence) until the object goes
    return RealtimeChannel::remove(channel);
}

}  // namespace corvane::tactics
