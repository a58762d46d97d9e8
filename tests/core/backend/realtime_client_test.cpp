/*
 * Runs the realtime client against a WebSocket server inside the test process and checks that
 * unusable frames are dropped without harming the channel. The scripted service records what the
 * client sends; the test takes the join's ref from there, answers it, and then sends broken frames
 * followed by one good one. Client and service share the thread's Qt event loop, so nothing moves
 * between them except while the test waits.
 */
#include "core/backend/realtime_client.h"

#include <gtest/gtest.h>

#include <QWebSocket>
#include <QWebSocketServer>

#include "core/json/json.h"
#include "core/json/json_read.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using testing::waitUntil;

/// The service's side of one socket: what the client sent, and frames sent back as they stand.
class ScriptedRealtimeService {
public:
    ScriptedRealtimeService() : _server("realtime", QWebSocketServer::NonSecureMode) {
        _server.listen(QHostAddress::LocalHost);
        QObject::connect(&_server, &QWebSocketServer::newConnection, [this] {
            // Holds one connection at a time: a further one would replace the socket before it.
            // The send method dereferences this pointer, so it may be called only after the client
            // has connected.
            _peer.reset(_server.nextPendingConnection());
            QObject::connect(_peer.get(), &QWebSocket::textMessageReceived, [this](const QString& text) {
                received.push_back(json::parseOrdered(text.toStdString()).value());
            });
        });
    }
    // The server listens without naming a port, so the system picks a free one and the address
    // must be read after listening.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_server.serverPort()); }
    void send(const std::string& text) { _peer->sendTextMessage(QString::fromStdString(text)); }

    std::vector<OrderedJson> received;

private:
    QWebSocketServer _server;
    // Declared after the server so that it is destroyed first. Qt makes the socket a child of the
    // server, which would otherwise delete it before this pointer did.
    std::unique_ptr<QWebSocket> _peer;
};

// A frame whose payload, its last key, nested 100,000 deep ended the app: the payload was copied
// before the topic was looked at.
TEST(RealtimeClientFrames, FramesNestedTooDeepOrOfAnotherShapeAreSkippedAndTheNextOneArrives) {
    ScriptedRealtimeService service;
    RealtimeClient client({.backendUrl = service.url(), .publishableKey = "key"});
    auto channel = client.channel("room", {});
    std::vector<OrderedJson> heard;
    channel->onBroadcast("op", [&](const OrderedJson& body) { heard.push_back(body); });
    std::vector<RealtimeSubscribeStatus> statuses;
    channel->subscribe([&](RealtimeSubscribeStatus status, const auto&) { statuses.push_back(status); });
    ASSERT_TRUE(waitUntil([&] { return !service.received.empty(); }));
    const OrderedJson join = service.received.at(0);
    ASSERT_EQ(join.at("event"), "phx_join");
    const std::string joinRef = join.at("ref").get<std::string>();
    // The reply must echo the ref of the join, since that is what ties it to the waiting subscribe
    // call.
    service.send(R"({"topic":"realtime:room","event":"phx_reply","ref":")" + joinRef +
                 R"(","payload":{"status":"ok","response":{}}})");
    ASSERT_TRUE(waitUntil([&] { return !statuses.empty(); }));
    ASSERT_EQ(statuses.back(), RealtimeSubscribeStatus::subscribed);

    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::string op = R"({"type":"broadcast","event":"op","payload":{"n":1}})";
    for (const std::string& skipped : {
             R"({"topic":"realtime:room","event":"broadcast","join_ref":")" + joinRef + R"(","payload":)" +
                 deep + "}",
             R"({"topic":"realtime:room","event":"phx_reply","ref":")" + joinRef + R"(","payload":)" + deep +
                 "}",
             R"({"topic":"realtime:elsewhere","event":"broadcast","payload":)" + op + "}",
             std::string(R"({"topic":"realtime:room","event":"broadcast","payload":[)") + op + "]}",
             std::string(R"({"topic":"realtime:room","event":"broadcast","payload":"op"})"),
         }) {
        service.send(skipped);
    }
    // A socket keeps its messages in order, so once this frame is heard the five before it have
    // already been handled.
    service.send(R"({"topic":"realtime:room","event":"broadcast","join_ref":")" + joinRef +
                 R"(","payload":)" + op + "}");
    ASSERT_TRUE(waitUntil([&] { return !heard.empty(); }));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].at("payload").at("n"), 1);
    EXPECT_TRUE(client.connected());
    // Still the one status from the join: the deeply nested reply, which reuses the join's ref,
    // reported nothing further.
    EXPECT_EQ(statuses.size(), 1u);
}

}  // namespace
}  // namespace corvane
