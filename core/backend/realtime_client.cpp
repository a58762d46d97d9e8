/*
 * Carries topic channels over one shared WebSocket and turns its JSON frames into listener calls.
 * The client creates a channel, its owner binds listeners and then subscribes; outgoing frames go
 * through `push`, which opens the socket on demand, queues text until it is open and pairs replies
 * with callbacks by ref. `onText` routes incoming frames by topic and join ref to broadcast,
 * presence or status listeners. A lost socket or an unanswered heartbeat fails the waiting pushes
 * and closes the joined channels. Nothing here rejoins, so the owner creates a new channel;
 * removing the last channel closes the socket.
 */
#include "core/backend/realtime_client.h"

#include <QUrl>
#include <QUrlQuery>
#include <QAbstractSocket>
#include <QWebSocket>
#include <algorithm>
#include <iostream>

#include "core/json/json_read.h"

namespace corvane {
namespace {

constexpr const char* kTopicPrefix = "realtime:";
// Only frames already on the wire can carry an earlier join's ref: a short memory is enough.
constexpr std::size_t kRememberedJoins = 64;

// A future that is already finished, for calls that are refused without sending a frame.
QFuture<RealtimeReplyStatus> readyStatus(RealtimeReplyStatus status) {
    QPromise<RealtimeReplyStatus> promise;
    promise.start();
    promise.addResult(status);
    promise.finish();
    return promise.future();
}

// Prefers the reply's `reason` text and otherwise shows the whole response: {"reason":"denied"}
// gives denied, while {"code":1} is returned as that JSON text.
std::string replyReason(const OrderedJson& response) {
    if (const auto reason = json::textMember(response, "reason")) {
        return *reason;
    }
    return response.is_null() ? std::string("no reason given") : json::compact(response);
}

std::string refOf(const OrderedJson& meta) {
    return json::textMember(meta, "phx_ref").value_or("");
}

}  // namespace

std::string_view nameOf(RealtimeReplyStatus status) {
    // Without a `default` label, a compiler can warn when a new status is added but not named
    // here.
    switch (status) {
        case RealtimeReplyStatus::timedOut:
            return "timedOut";
        case RealtimeReplyStatus::error:
            return "error";
        case RealtimeReplyStatus::ok:
            break;
    }
    return "ok";
}

std::string_view nameOf(RealtimeSubscribeStatus status) {
    switch (status) {
        case RealtimeSubscribeStatus::channelError:
            return "channelError";
        case RealtimeSubscribeStatus::closed:
            return "closed";
        case RealtimeSubscribeStatus::timedOut:
            return "timedOut";
        case RealtimeSubscribeStatus::subscribed:
            break;
    }
    return "subscribed";
}

void RealtimeChannel::onBroadcast(const std::string& event,
                                  std::function<void(const OrderedJson&)> listener) {
    _broadcastListeners.emplace(event, std::move(listener));
}

void RealtimeChannel::onPresenceSync(std::function<void()> listener) {
    // `join` looks at this list once, to fill the `enabled` flag. A listener added later is still
    // called for presence frames that arrive, but it does not change what the join asked for.
    _presenceListeners.push_back(std::move(listener));
}

void RealtimeChannel::subscribe(StatusListener listener) {
    _statusListener = std::move(listener);
    // A channel joins once, from `created`. After a close the topic needs a new channel from
    // `RealtimeClient::channel`.
    if (_state != State::created || _client == nullptr) {
        report(RealtimeSubscribeStatus::channelError, std::string("The channel was subscribed before."));
        return;
    }
    _client->join(*this);
}

QFuture<RealtimeReplyStatus> RealtimeChannel::track(OrderedJson payload) {
    // Presence frames carry the join ref, which exists only after a join, so tracking before
    // `subscribed` is answered with `error` at once and nothing is queued for later.
    if (_state != State::joined || _client == nullptr) {
        return readyStatus(RealtimeReplyStatus::error);
    }
    auto promise = std::make_shared<QPromise<RealtimeReplyStatus>>();
    promise->start();
    OrderedJson framePayload = OrderedJson::object();
    framePayload["type"] = "presence";
    framePayload["event"] = "track";
    framePayload["payload"] = std::move(payload);
    // The promise is shared because a `std::function` must be copyable and a `QPromise` is not. It
    // finishes once: with the reply, the time-out or the loss of the socket, whichever takes the
    // pending entry first.
    _client->push(kTopicPrefix + _topic, "presence", std::move(framePayload), _joinRef,
                  [promise](RealtimeReplyStatus status, const OrderedJson&) {
                      promise->addResult(status);
                      promise->finish();
                  });
    return promise->future();
}

QFuture<RealtimeReplyStatus> RealtimeChannel::sendBroadcast(const std::string& event,
                                                            const OrderedJson& body) {
    if (_state != State::joined || _client == nullptr) {
        return readyStatus(RealtimeReplyStatus::error);
    }
    OrderedJson framePayload = OrderedJson::object();
    framePayload["type"] = "broadcast";
    framePayload["event"] = event;
    // The body's members sit beside `type` and `event` in the payload, so those two names are
    // reserved and dropped from the body. Sending {"event":"x","n":1} as "ping" gives
    // {"type":"broadcast","event":"ping","n":1}. A body that is not an object adds nothing.
    if (body.is_object()) {
        for (const auto& [key, value] : body.items()) {
            if (key != "type" && key != "event") {
                framePayload[key] = value;
            }
        }
    }
    auto promise = std::make_shared<QPromise<RealtimeReplyStatus>>();
    promise->start();
    const bool acknowledged = _config.broadcastAck;
    _client->push(kTopicPrefix + _topic, "broadcast", std::move(framePayload), _joinRef,
                  acknowledged ? std::function<void(RealtimeReplyStatus, const OrderedJson&)>(
                                     [promise](RealtimeReplyStatus status, const OrderedJson&) {
                                         promise->addResult(status);
                                         promise->finish();
                                     })
                               : nullptr);
    // Without acknowledgement no callback was registered, so the future would otherwise stay
    // unfinished. Here `ok` means only that the frame was handed to `push`, not that the service
    // received it.
    if (!acknowledged) {
        promise->addResult(RealtimeReplyStatus::ok);
        promise->finish();
    }
    return promise->future();
}

QFuture<void> RealtimeChannel::remove(const std::shared_ptr<RealtimeChannel>& channel) {
    // A null channel, or one already removed or outliving its client, has nothing to leave and
    // gets a finished future.
    if (channel && channel->_client != nullptr) {
        return channel->_client->removeChannel(channel);
    }
    QPromise<void> done;
    done.start();
    done.finish();
    return done.future();
}

void RealtimeChannel::report(RealtimeSubscribeStatus status, const std::optional<std::string>& error) {
    // Any status but `subscribed` ends the channel. The state changes before the listener runs, so
    // a listener that calls `track` or `sendBroadcast` from here is refused, and `channelOf` no
    // longer finds the channel.
    if (status != RealtimeSubscribeStatus::subscribed) {
        _state = State::closed;
    }
    if (_statusListener) {
        // A copy: the listener may drop the channel.
        const StatusListener listener = _statusListener;
        listener(status, error);
    }
}

void RealtimeChannel::applyPresenceState(const OrderedJson& state) {
    // A full state replaces all that was known, including changes from earlier diffs. A key
    // without a `metas` list is kept with an empty one, whereas a diff skips such a key.
    _presence.clear();
    if (state.is_object()) {
        for (const auto& [key, entry] : state.items()) {
            std::vector<OrderedJson> metas;
            if (const OrderedJson* list = json::member(entry, "metas"); list != nullptr && list->is_array()) {
                for (const OrderedJson& meta : *list) {
                    metas.push_back(meta);
                }
            }
            _presence.emplace_back(key, std::move(metas));
        }
    }
}

void RealtimeChannel::applyPresenceDiff(const OrderedJson& diff) {
    const OrderedJson* joins = json::member(diff, "joins");
    const OrderedJson* leaves = json::member(diff, "leaves");
    // Leaves are applied before joins, so an update that sends the old meta as a leave and the new
    // one as a join ends with the new one. With r1 held under a key, leaving r1 and joining r2
    // first empties and removes the key, then adds it again at the end with r2.
    if (leaves != nullptr && leaves->is_object()) {
        for (const auto& [key, entry] : leaves->items()) {
            const auto found = std::find_if(_presence.begin(), _presence.end(),
                                            [&key = key](const PresenceEntry& e) { return e.first == key; });
            const OrderedJson* list = json::member(entry, "metas");
            if (found == _presence.end() || list == nullptr || !list->is_array()) {
                continue;
            }
            for (const OrderedJson& gone : *list) {
                // One key can hold several metas, such as one per device, so only those with the
                // leaving `phx_ref` go; the key itself goes when its last meta does.
                std::erase_if(found->second, [&](const OrderedJson& m) { return refOf(m) == refOf(gone); });
            }
            if (found->second.empty()) {
                _presence.erase(found);
            }
        }
    }
    if (joins != nullptr && joins->is_object()) {
        for (const auto& [key, entry] : joins->items()) {
            const OrderedJson* list = json::member(entry, "metas");
            if (list == nullptr || !list->is_array()) {
                continue;
            }
            auto found = std::find_if(_presence.begin(), _presence.end(),
                                      [&key = key](const PresenceEntry& e) { return e.first == key; });
            if (found == _presence.end()) {
                _presence.emplace_back(key, std::vector<OrderedJson>{});
                found = std::prev(_presence.end());
            }
            for (const OrderedJson& meta : *list) {
                // Removing a meta of the same ref first keeps a repeated join from showing twice.
                // With r1 held, joining r1 and r2 leaves one r1, in its newer form, followed by
                // r2.
                std::erase_if(found->second, [&](const OrderedJson& m) { return refOf(m) == refOf(meta); });
                found->second.push_back(meta);
            }
        }
    }
}

RealtimeClient::RealtimeClient(Options options, QObject* parent)
    : QObject(parent), _options(std::move(options)) {
    // `endpoint` appends a path that starts with a slash, so trailing slashes are cut to avoid a
    // double one.
    while (!_options.backendUrl.empty() && _options.backendUrl.back() == '/') {
        _options.backendUrl.pop_back();
    }
    _heartbeat = _options.timers.repeating();
}

RealtimeClient::~RealtimeClient() {
    // Every push in flight fails, so that no one waits for an answer that cannot come.
    auto pending = std::exchange(_pending, {});
    // The callbacks run while the socket still exists, since a waiting `removeChannel` may call
    // `closeSocket`. They walk a moved-out map, so the live one can change meanwhile.
    for (auto& [ref, entry] : pending) {
        if (entry.done) {
            entry.done(RealtimeReplyStatus::error, OrderedJson());
        }
    }
    // Channels are shared with their owners and may outlive the client. Clearing the back pointer
    // makes their later calls return at once instead of reaching a destroyed object.
    for (const auto& channel : _channels) {
        channel->_client = nullptr;
    }
    if (_socket) {
        // Disconnecting first keeps `abort` from calling `onDisconnected` on an object that is
        // being destroyed.
        _socket->disconnect(this);
        _socket->abort();
    }
}

std::string RealtimeClient::endpoint() const {
    std::string url = _options.backendUrl;
    // Swaps the scheme for its WebSocket form, cutting 8 characters for https and 7 for http; an
    // address with another scheme passes through unchanged.
    if (url.rfind("https://", 0) == 0) {
        url = "wss://" + url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        url = "ws://" + url.substr(7);
    }
    return url + "/realtime/v1/websocket";
}

bool RealtimeClient::connected() const {
    return _open;
}

std::shared_ptr<RealtimeChannel> RealtimeClient::channel(const std::string& topic,
                                                         RealtimeChannelConfig config) {
    std::shared_ptr<RealtimeChannel> channel(new RealtimeChannel(*this, topic, std::move(config)));
    // The client shares ownership until `removeChannel`, so dropping the caller's pointer does not
    // leave the topic. A channel closed by an error also stays in this list until it is removed.
    _channels.push_back(channel);
    return channel;
}

QFuture<void> RealtimeClient::removeChannel(const std::shared_ptr<RealtimeChannel>& channel) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const auto found = std::find(_channels.begin(), _channels.end(), channel);
    if (found == _channels.end()) {
        promise->finish();
        return promise->future();
    }
    _channels.erase(found);
    // The client sends the leave itself through `push`, so the channel can be cut off before the
    // reply arrives. With its listener cleared as well, the owner hears no status for a removal it
    // asked for.
    channel->_client = nullptr;  // a removed channel sends nothing more
    const bool wasJoined = channel->_state == RealtimeChannel::State::joined ||
                           channel->_state == RealtimeChannel::State::joining;
    channel->_state = RealtimeChannel::State::closed;
    channel->_statusListener = nullptr;
    // Runs for any outcome of the leave, so the future finishes even when the reply times out or
    // the socket drops. The list is checked at that moment: a channel created while the leave was
    // under way keeps the socket open.
    const auto finish = [this, promise] {
        promise->finish();
        if (_channels.empty()) {
            closeSocket();
        }
    };
    if (!wasJoined || !_open) {
        finish();
        return promise->future();
    }
    rememberLeft(channel->_joinRef);
    push(kTopicPrefix + channel->_topic, "phx_leave", OrderedJson::object(), channel->_joinRef,
         [finish](RealtimeReplyStatus, const OrderedJson&) { finish(); });
    return promise->future();
}

void RealtimeClient::setAuth(const std::optional<std::string>& accessToken) {
    // Without a session the publishable key stands in for the token, as in `join`. The push has no
    // callback, so nothing waits for an answer.
    const std::string token = accessToken.value_or(_options.publishableKey);
    for (const auto& channel : _channels) {
        if (channel->_state == RealtimeChannel::State::joined) {
            OrderedJson payload = OrderedJson::object();
            payload["access_token"] = token;
            push(kTopicPrefix + channel->_topic, "access_token", std::move(payload), channel->_joinRef,
                 nullptr);
        }
    }
}

void RealtimeClient::ensureSocket() {
    // One socket serves all channels, whether it is still connecting or already open;
    // `onDisconnected` clears the pointer, and the next push then makes a new one.
    if (_socket) {
        return;
    }
    _socket = std::make_unique<QWebSocket>();
    connect(_socket.get(), &QWebSocket::connected, this, [this] {
        // A frame goes out as header and payload: with Nagle's rule the payload waits for the
        // peer's delayed ACK of the header, some 40 ms per message.
        if (auto* tcp = _socket->findChild<QAbstractSocket*>()) {
            tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        }
        // Set before the flush, so frames pushed from now on go straight to the socket, behind the
        // queued ones.
        _open = true;
        _heartbeatRef.reset();
        _heartbeat->start(static_cast<int>(_options.heartbeatInterval.count()), [this] { heartbeat(); });
        flushQueue();
    });
    connect(_socket.get(), &QWebSocket::disconnected, this, &RealtimeClient::onDisconnected);
    connect(_socket.get(), &QWebSocket::textMessageReceived, this, &RealtimeClient::onText);
    QUrl url(QString::fromStdString(endpoint()));
    QUrlQuery query;
    query.addQueryItem("apikey", QString::fromStdString(_options.publishableKey));
    query.addQueryItem("vsn", "1.0.0");
    url.setQuery(query);
    _socket->open(url);
}

void RealtimeClient::flushQueue() {
    const std::vector<std::string> queued = std::exchange(_queue, {});
    for (const std::string& frame : queued) {
        _socket->sendTextMessage(QString::fromStdString(frame));
    }
}

void RealtimeClient::push(const std::string& topic, const std::string& event, OrderedJson payload,
                          const std::string& joinRef,
                          std::function<void(RealtimeReplyStatus, const OrderedJson&)> done,
                          std::optional<std::string> ownRef) {
    // A join passes its own ref, so that its `ref` and `join_ref` are the same; other pushes draw
    // a new one.
    const std::string ref = ownRef ? *ownRef : nextRef();
    OrderedJson frame = OrderedJson::object();
    frame["topic"] = topic;
    frame["event"] = event;
    frame["payload"] = std::move(payload);
    frame["ref"] = ref;
    frame["join_ref"] = joinRef.empty() ? OrderedJson() : OrderedJson(joinRef);
    if (done) {
        Pending pending;
        pending.done = std::move(done);
        pending.timer = _options.timers.singleShot();
        // The time-out starts at the push, not when the frame leaves, so time spent connecting
        // counts against it.
        pending.timer->start(static_cast<int>(_options.replyTimeout.count()), [this, ref] {
            auto found = _pending.find(ref);
            if (found == _pending.end()) {
                return;
            }
            // The callback is moved out and the entry erased before the call: the callback may
            // push again or close the socket, both of which change `_pending`, and a late reply
            // then finds no entry.
            auto callback = std::move(found->second.done);
            _pending.erase(found);
            callback(RealtimeReplyStatus::timedOut, OrderedJson());
        });
        _pending.emplace(ref, std::move(pending));
    }
    ensureSocket();
    const std::string text = json::compact(frame);
    if (_open) {
        _socket->sendTextMessage(QString::fromStdString(text));
    } else {
        _queue.push_back(text);
    }
}

void RealtimeClient::join(RealtimeChannel& channel) {
    // A second join of a topic on this socket replaces the first on both sides: the service keeps
    // one member per socket and topic, and the earlier channel is closed here.
    const auto channels = _channels;
    // Walks a copy of the list, because the closed channel's listener may remove or create
    // channels during `report`.
    for (const auto& other : channels) {
        if (other.get() != &channel && other->_topic == channel._topic &&
            (other->_state == RealtimeChannel::State::joining ||
             other->_state == RealtimeChannel::State::joined)) {
            if (_replacedJoins.size() >= kRememberedJoins) {
                _replacedJoins.erase(_replacedJoins.begin());
            }
            // Remembered so that `onText` can tell a late close or error of the old join from one
            // meant for the new join.
            _replacedJoins.insert(other->_joinRef);
            other->report(RealtimeSubscribeStatus::closed);
        }
    }
    channel._state = RealtimeChannel::State::joining;
    channel._joinRef = nextRef();
    OrderedJson config = OrderedJson::object();
    config["broadcast"] = {{"ack", channel._config.broadcastAck}, {"self", channel._config.broadcastSelf}};
    // Presence is enabled when a listener was bound before subscribing, as the platform's client does.
    config["presence"] = {{"key", channel._config.presenceKey},
                          {"enabled", !channel._presenceListeners.empty()}};
    config["postgres_changes"] = OrderedJson::array();
    config["private"] = channel._config.isPrivate;
    OrderedJson payload = OrderedJson::object();
    payload["config"] = std::move(config);
    const auto token = _options.accessToken ? _options.accessToken() : std::nullopt;
    payload["access_token"] = token.value_or(_options.publishableKey);
    // The reply callback holds the channel weakly, so a waiting join does not keep alive a channel
    // that was removed and dropped by its owner.
    const std::weak_ptr<RealtimeChannel> weak = [&] {
        for (const auto& held : _channels) {
            if (held.get() == &channel) {
                return std::weak_ptr<RealtimeChannel>(held);
            }
        }
        return std::weak_ptr<RealtimeChannel>();
    }();
    push(
        kTopicPrefix + channel._topic, "phx_join", std::move(payload), channel._joinRef,
        [weak](RealtimeReplyStatus status, const OrderedJson& response) {
            auto held = weak.lock();
            // A channel replaced or removed while joining is no longer in `joining`; its late
            // reply must not bring it back to `joined`.
            if (!held || held->_state != RealtimeChannel::State::joining) {
                return;
            }
            if (status == RealtimeReplyStatus::ok) {
                // Set before the report, so that the listener can call `track` or `sendBroadcast`
                // at once on `subscribed`.
                held->_state = RealtimeChannel::State::joined;
                held->report(RealtimeSubscribeStatus::subscribed);
            } else if (status == RealtimeReplyStatus::timedOut) {
                held->report(RealtimeSubscribeStatus::timedOut);
            } else {
                const OrderedJson* reason = json::member(response, "response");
                held->report(RealtimeSubscribeStatus::channelError,
                             replyReason(reason ? *reason : OrderedJson()));
            }
        },
        channel._joinRef);
}

RealtimeChannel* RealtimeClient::channelOf(const std::string& wireTopic) {
    if (wireTopic.rfind(kTopicPrefix, 0) != 0) {
        return nullptr;
    }
    const std::string topic = wireTopic.substr(std::char_traits<char>::length(kTopicPrefix));
    // The newest join of the topic is the one the service holds.
    for (auto it = _channels.rbegin(); it != _channels.rend(); ++it) {
        if ((*it)->_topic == topic && (*it)->_state != RealtimeChannel::State::closed &&
            (*it)->_state != RealtimeChannel::State::created) {
            return it->get();
        }
    }
    return nullptr;
}

void RealtimeClient::rememberLeft(const std::string& joinRef) {
    // A ref is held as either replaced or left, since `onText` drops every channel frame of a left
    // join but only the close and error of a replaced one. The oldest left ref goes when a 65th
    // arrives.
    _replacedJoins.erase(joinRef);
    _leftJoins.push_back(joinRef);
    if (_leftJoins.size() > kRememberedJoins) {
        _leftJoins.erase(_leftJoins.begin());
    }
}

void RealtimeClient::onText(const QString& text) {
    const std::string utf8 = text.toStdString();
    // The limit counts UTF-8 bytes and is checked before parsing, so an oversized frame costs no
    // JSON tree; a frame of exactly the limit passes.
    if (utf8.size() > _options.maxFrameBytes) {
        std::cerr << "realtime: a frame of " << utf8.size() << " bytes was dropped\n";
        return;
    }
    auto parsed = json::parseOrdered(utf8);
    if (!parsed || !parsed->is_object()) {
        return;
    }
    OrderedJson frame = std::move(parsed).value();
    const std::string topic = json::textMember(frame, "topic").value_or("");
    const std::string event = json::textMember(frame, "event").value_or("");
    // Only a reply or a frame of a channel held here is read further, and only with an object payload.
    if (event != "phx_reply" && channelOf(topic) == nullptr) {
        return;
    }
    const auto payloadMember = frame.find("payload");
    if (payloadMember != frame.end() && !payloadMember->is_object()) {
        return;
    }
    const OrderedJson payload =
        payloadMember != frame.end() ? std::move(*payloadMember) : OrderedJson::object();
    const auto ref = json::textMember(frame, "ref");
    if (event == "phx_reply") {
        // Heartbeats have no pending entry, so their reply is matched here; clearing the ref tells
        // the next `heartbeat` that the connection answered.
        if (ref && _heartbeatRef == ref) {
            _heartbeatRef.reset();
            return;
        }
        if (!ref) {
            return;
        }
        auto found = _pending.find(*ref);
        if (found == _pending.end()) {
            return;
        }
        auto done = std::move(found->second.done);
        _pending.erase(found);
        // Any status other than "ok", or none at all, counts as an error.
        const bool ok = json::textMember(payload, "status") == std::optional<std::string>("ok");
        done(ok ? RealtimeReplyStatus::ok : RealtimeReplyStatus::error, payload);
        return;
    }
    RealtimeChannel* channel = channelOf(topic);
    if (channel == nullptr) {
        return;
    }
    // A frame of an earlier join goes to the join that replaced it, unless that join was left; the
    // close or error of a replaced join is not the new one's.
    const auto joinRef = json::textMember(frame, "join_ref");
    // Suppose join 3 was replaced by join 7. A broadcast marked 3 still reaches the channel of 7,
    // but a `phx_close` marked 3 is dropped, as it would close the wrong join. Had 3 been left
    // instead, both would be dropped. A frame without `join_ref` is routed by topic alone.
    if (joinRef && *joinRef != channel->_joinRef) {
        if (std::find(_leftJoins.begin(), _leftJoins.end(), *joinRef) != _leftJoins.end()) {
            return;
        }
        if (_replacedJoins.count(*joinRef) != 0 && (event == "phx_close" || event == "phx_error")) {
            return;
        }
    }
    if (event == "broadcast") {
        const std::string name = json::textMember(payload, "event").value_or("");
        const auto [first, last] = channel->_broadcastListeners.equal_range(name);
        // The listeners are copied before the first call, since one of them may bind another or
        // remove the channel; `channel` is not touched after the loop starts.
        std::vector<std::function<void(const OrderedJson&)>> listeners;
        for (auto it = first; it != last; ++it) {
            listeners.push_back(it->second);
        }
        for (const auto& listener : listeners) {
            listener(payload);
        }
    } else if (event == "presence_state" || event == "presence_diff") {
        if (event == "presence_state") {
            channel->applyPresenceState(payload);
        } else {
            channel->applyPresenceDiff(payload);
        }
        const auto listeners = channel->_presenceListeners;
        for (const auto& listener : listeners) {
            listener();
        }
    } else if (event == "phx_close") {
        channel->report(RealtimeSubscribeStatus::closed);
    } else if (event == "phx_error") {
        channel->report(RealtimeSubscribeStatus::channelError, std::string("The channel failed."));
    }
}

void RealtimeClient::heartbeat() {
    if (!_open) {
        return;
    }
    // A silent connection is noticed at the next tick: a heartbeat sent at one interval and still
    // unanswered at the second closes the socket.
    if (_heartbeatRef) {
        // The last heartbeat went unanswered: the connection is gone.
        closeSocket();
        return;
    }
    _heartbeatRef = nextRef();
    OrderedJson frame = OrderedJson::object();
    frame["topic"] = "phoenix";
    frame["event"] = "heartbeat";
    frame["payload"] = OrderedJson::object();
    frame["ref"] = *_heartbeatRef;
    _socket->sendTextMessage(QString::fromStdString(json::compact(frame)));
}

void RealtimeClient::closeSocket() {
    if (!_socket) {
        return;
    }
    // If `abort` emits `disconnected`, `onDisconnected` has already run and the call below finds
    // no socket. If it does not, that call does the cleaning up.
    _socket->abort();
    onDisconnected();
}

void RealtimeClient::onDisconnected() {
    if (!_socket) {
        return;
    }
    // All socket state is reset before any callback runs, so a callback that pushes opens a new
    // socket with an empty queue. Refs of earlier joins are forgotten, as no frame of the old
    // socket can arrive any more.
    _open = false;
    _heartbeat->cancel();
    _heartbeatRef.reset();
    _queue.clear();
    _replacedJoins.clear();
    _leftJoins.clear();
    _socket->disconnect(this);
    // This can run inside a signal of the socket itself, so deletion waits for the event loop; an
    // immediate delete would destroy the object while its code is still running.
    _socket.release()->deleteLater();
    // Every push in flight fails, and every open channel is told once.
    auto pending = std::exchange(_pending, {});
    for (auto& [ref, entry] : pending) {
        if (entry.done) {
            entry.done(RealtimeReplyStatus::error, OrderedJson());
        }
    }
    const auto channels = _channels;
    for (const auto& channel : channels) {
        // Channels that were still joining heard of the loss through their join callback above and
        // are closed by now, so only the joined ones are left to tell.
        if (channel->_state == RealtimeChannel::State::joined) {
            channel->report(RealtimeSubscribeStatus::channelError, std::string("The connection was lost."));
        }
    }
}

}  // namespace corvane

#include "moc_realtime_client.cpp"
