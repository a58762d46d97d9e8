#pragma once

// /realtime/v1/websocket: Phoenix channels (v1 object frames, or v2 array frames when the client
// sends arrays, with v2's binary broadcast pushes relayed as binary broadcasts to v2 members) with
// private-channel authorisation, presence (state to the joiner, diffs to all),
// acknowledged broadcasts relayed to the other members, heartbeats and leaves. Runs on the event
// loop's thread; access is checked again every second, so a revocation closes the channel.
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class QWebSocket;

namespace corvane::standin {

class Gateway;

/// Switches of the realtime service for one user's connections.
struct RealtimeFaults {
    int refuseJoins = 0;    // the next joins answered with an error
    bool holdAcks = false;  // broadcasts are relayed but never acknowledged
};

class Realtime : public QObject {
    Q_OBJECT

public:
    explicit Realtime(Gateway& gateway, QObject* parent = nullptr);
    ~Realtime() override;

    void accept(std::unique_ptr<QWebSocket> socket);
    /// {"user","action":"close"|"refuse_joins"|"hold_acks"|"release_acks","count"}; false on bad input.
    bool applySwitch(const nlohmann::json& command);
    /// Joined members across all channels (for tests and benchmarks).
    std::size_t memberCount() const;

private:
    struct Connection;
    struct Member {
        Connection* connection;
        std::string joinRef;
        std::string presenceKey;
        bool self = false;
        bool ack = true;
        bool isPrivate = true;
        std::string access;  // "write" or "read"
        std::optional<nlohmann::json> presence;
        std::string presenceRef;
    };

    /// A v2 broadcast push as it came in binary: its user event and payload bytes, and whether
    /// those bytes are JSON text (else opaque bytes, which only v2 members can receive).
    struct BinaryBroadcast {
        std::string event;
        QByteArray payload;
        bool json = true;
    };

    void onText(Connection* connection, const QString& text);
    void onBinary(Connection* connection, const QByteArray& data);
    void handleFrame(Connection* connection, const nlohmann::json& joinRef, const nlohmann::json& ref,
                     const std::string& topic, const std::string& event, const nlohmann::json& payload,
                     const BinaryBroadcast* binary = nullptr);
    void sendBinaryBroadcast(Connection* connection, const std::string& topic, const BinaryBroadcast& binary);
    void onClosed(Connection* connection);
    void send(Connection* connection, const nlohmann::json& joinRef, const nlohmann::json& ref,
              const std::string& topic, const std::string& event, const nlohmann::json& payload);
    void reply(Connection* connection, const nlohmann::json& joinRef, const nlohmann::json& ref,
               const std::string& topic, bool ok, const nlohmann::json& response);
    void join(Connection* connection, const nlohmann::json& joinRef, const nlohmann::json& ref,
              const std::string& topic, const nlohmann::json& payload);
    void leave(Connection* connection, const std::string& topic, bool notifySelf);
    /// To the members of the topic's private or public channel.
    void presenceDiff(const std::string& topic, bool isPrivate, const nlohmann::json& joins,
                      const nlohmann::json& leaves);
    nlohmann::json presenceEntry(const Member& member) const;
    std::string accessFor(const std::string& topic, const std::string& userId);
    /// A frame in the caller's request log, so a test can count the channels joined and ops sent.
    void logFrame(const Connection* connection, const std::string& kind, const std::string& path,
                  const nlohmann::json& body);
    void revalidate();

    Gateway& _gateway;
    std::map<QWebSocket*, std::unique_ptr<Connection>> _connections;
    // By topic as the client names it; a topic's private and public members (`isPrivate`) form two
    // channels that never hear each other.
    std::map<std::string, std::vector<Member>> _channels;
    std::map<std::string, RealtimeFaults> _faults;         // by user id
    QTimer _revalidation;
    std::uint64_t _nextRef = 0;
};

}  // namespace corvane::standin
