#pragma once

// The backend's realtime service over one WebSocket: Phoenix v1 object frames with refs, channels
// joined with a config and the session's access token, acknowledged broadcasts, presence state and
// diffs, a heartbeat whose missing reply counts as a lost connection, and the token renewed on every
// joined channel after a refresh. Runs on the UI thread. No key or token appears in an error text.
#include <QFuture>
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/async/timers.h"
#include "core/json/json.h"

class QWebSocket;

namespace corvane {

/// How the service answered a push.
enum class RealtimeReplyStatus { ok, timedOut, error };
/// "ok", "timedOut", "error".
std::string_view nameOf(RealtimeReplyStatus status);

/// What a channel's subscription reports.
enum class RealtimeSubscribeStatus { subscribed, channelError, closed, timedOut };
/// "subscribed", "channelError", "closed", "timedOut".
std::string_view nameOf(RealtimeSubscribeStatus status);

struct RealtimeChannelConfig {
    bool broadcastAck = true;
    bool broadcastSelf = false;
    std::string presenceKey;
    bool isPrivate = true;
};

class RealtimeClient;

/// One topic on the client's socket. Made by `RealtimeClient::channel`, subscribed once.
class RealtimeChannel {
public:
    using StatusListener =
        std::function<void(RealtimeSubscribeStatus, const std::optional<std::string>& error)>;
    /// The presences of one key, each its payload.
    using PresenceEntry = std::pair<std::string, std::vector<OrderedJson>>;

    const std::string& topic() const { return _topic; }

    /// The broadcast's whole body ("type", "event", "payload") for each one of that event.
    void onBroadcast(const std::string& event, std::function<void(const OrderedJson&)> listener);
    /// After every presence state and diff.
    void onPresenceSync(std::function<void()> listener);
    /// Joins; the listener hears every status of this subscription.
    void subscribe(StatusListener listener);
    QFuture<RealtimeReplyStatus> track(OrderedJson payload);
    /// The body's keys go into the frame's payload beside "type" and "event".
    QFuture<RealtimeReplyStatus> sendBroadcast(const std::string& event, const OrderedJson& body);
    /// `RealtimeClient::removeChannel` while the client lives; done at once once it is gone.
    static QFuture<void> remove(const std::shared_ptr<RealtimeChannel>& channel);
    /// By presence key in the order the keys first appeared.
    const std::vector<PresenceEntry>& presenceState() const { return _presence; }

private:
    friend class RealtimeClient;
    enum class State { created, joining, joined, closed };

    RealtimeChannel(RealtimeClient& client, std::string topic, RealtimeChannelConfig config)
        : _client(&client), _topic(std::move(topic)), _config(std::move(config)) {}
    void report(RealtimeSubscribeStatus status, const std::optional<std::string>& error = std::nullopt);
    void applyPresenceState(const OrderedJson& state);
    void applyPresenceDiff(const OrderedJson& diff);

    RealtimeClient* _client;
    std::string _topic;
    RealtimeChannelConfig _config;
    State _state = State::created;
    std::string _joinRef;
    StatusListener _statusListener;
    std::multimap<std::string, std::function<void(const OrderedJson&)>> _broadcastListeners;
    std::vector<std::function<void()>> _presenceListeners;
    std::vector<PresenceEntry> _presence;
};

class RealtimeClient : public QObject {
    Q_OBJECT

public:
    struct Options {
        /// The backend's address (http or https); the socket goes to its /realtime/v1/websocket.
        std::string backendUrl;
        std::string publishableKey;
        /// The session's access token now, or none (the key is then sent).
        std::function<std::optional<std::string>()> accessToken;
        std::chrono::milliseconds replyTimeout = std::chrono::seconds(10);
        std::chrono::milliseconds heartbeatInterval = std::chrono::seconds(25);
        /// Run the reply time-outs and the heartbeat: Qt's in the app, a clock of its own in a test.
        TimerFactory timers = TimerFactory::qt();
        /// Frames above this are dropped unread.
        std::size_t maxFrameBytes = 256 * 1024;
    };

    explicit RealtimeClient(Options options, QObject* parent = nullptr);
    ~RealtimeClient() override;

    /// A new channel for the topic ("realtime:" is put in front on the wire). Nothing is sent yet.
    std::shared_ptr<RealtimeChannel> channel(const std::string& topic, RealtimeChannelConfig config);
    /// Leaves the topic (when joined) and forgets the channel; completes whatever the answer. The
    /// socket closes with the last channel.
    QFuture<void> removeChannel(const std::shared_ptr<RealtimeChannel>& channel);
    /// Sends the token to every joined channel; called after each sign-in and refresh.
    void setAuth(const std::optional<std::string>& accessToken);

    /// The socket's address without its key (for diagnostics and tests).
    std::string endpoint() const;
    bool connected() const;

private:
    friend class RealtimeChannel;
    struct Pending {
        std::function<void(RealtimeReplyStatus, const OrderedJson& response)> done;
        std::unique_ptr<Timer> timer;
    };

    void ensureSocket();
    void flushQueue();
    /// Sends (or queues until the socket opens) a frame; `done` hears the reply or the time-out.
    void push(const std::string& topic, const std::string& event, OrderedJson payload,
              const std::string& joinRef, std::function<void(RealtimeReplyStatus, const OrderedJson&)> done,
              std::optional<std::string> ownRef = std::nullopt);
    void join(RealtimeChannel& channel);
    void onText(const QString& text);
    void onDisconnected();
    void heartbeat();
    void closeSocket();
    /// The channel that holds the topic's join now.
    RealtimeChannel* channelOf(const std::string& wireTopic);
    void rememberLeft(const std::string& joinRef);
    std::string nextRef() { return std::to_string(++_ref); }

    Options _options;
    std::unique_ptr<QWebSocket> _socket;
    bool _open = false;
    std::vector<std::string> _queue;
    std::map<std::string, Pending> _pending;  // by ref
    std::vector<std::shared_ptr<RealtimeChannel>> _channels;
    std::set<std::string> _replacedJoins;  // joins of a topic that a later join took over
    std::vector<std::string> _leftJoins;   // the latest joins left
    std::unique_ptr<Timer> _heartbeat;
    std::optional<std::string> _heartbeatRef;
    std::uint64_t _ref = 0;
};

}  // namespace corvane
