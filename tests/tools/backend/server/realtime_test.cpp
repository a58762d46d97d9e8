#include <QUrl>
#include <QWebSocket>

#include "core/backend/realtime_client.h"
#include "tests/support/qt_wait.h"
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

// A Phoenix channel client speaking v1 object frames (or v2 arrays), keeping every frame it got.
class PhoenixPeer {
public:
    // Returns once the socket is connected or the wait has run out. A failed connection is
    // recorded with EXPECT, because an ASSERT returns from its function and cannot be used in a
    // constructor.
    explicit PhoenixPeer(const std::string& vsn = "1.0.0") {
        StandInClient& standIn = StandInClient::shared();
        QUrl url(QString::fromStdString(standIn.url() + "/realtime/v1/websocket"));
        // The server's address is that of its HTTP side; the socket needs the ws scheme on the
        // same host and port.
        url.setScheme("ws");
        url.setQuery(QString::fromStdString("apikey=" + standIn.publishableKey() + "&vsn=" + vsn));
        // Connected before open(), so no frame can arrive ahead of the handler. The handler holds
        // this, which ties it to the peer's address.
        QObject::connect(&_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            _frames.push_back(nlohmann::json::parse(text.toStdString()));
        });
        _socket.open(url);
        EXPECT_TRUE(testing::waitUntil([&] { return _socket.state() == QAbstractSocket::ConnectedState; }))
            << _socket.errorString().toStdString();
    }

    // Sends without waiting and returns the ref to hand to replyTo. Refs count up from "1" for
    // each peer, and the frame carries whatever join ref is set at that moment, which is empty
    // before the first join.
    std::string push(const std::string& topic, const std::string& event, const nlohmann::json& payload) {
        const std::string ref = std::to_string(++_ref);
        _socket.sendTextMessage(QString::fromStdString(nlohmann::json{
            {"topic", topic}, {"event", event}, {"payload", payload}, {"ref", ref}, {"join_ref", _joinRef}}
                                                           .dump()));
        return ref;
    }
    /// The reply to a ref, or null when none came in time.
    nlohmann::json replyTo(const std::string& ref, int timeoutMs = testing::hangBoundMs()) {
        nlohmann::json found;
        testing::waitUntil(
            [&] {
                // The assignment inside the condition is needed: frameWhere removes the frame it
                // returns, so a match that was tested but not kept would be lost.
                return !(found = frameWhere([&](const nlohmann::json& f) {
                             return f["event"] == "phx_reply" && f["ref"] == ref;
                         })).is_null();
            },
            timeoutMs);
        return found;
    }
    // A private join with the user's token. It asks for acks, so that a broadcast gets a reply to
    // wait for, and uses the user's id as presence key, which is why the tests look up presence
    // under that id.
    nlohmann::json join(const std::string& topic, const StandInUser& user, bool self = false) {
        return joinWith(topic, {{"config",
                                 {{"broadcast", {{"ack", true}, {"self", self}}},
                                  {"presence", {{"key", user.id}, {"enabled", false}}},
                                  {"private", true}}},
                                {"access_token", user.accessToken}});
    }
    /// A join as the payload says, with the key alone unless it carries a token.
    nlohmann::json joinWith(const std::string& topic, const nlohmann::json& payload) {
        // A join's join ref equals its own ref, so it is set to the number push is about to hand
        // out. With _ref at 0 it becomes "1", and push then counts _ref up to 1. It must be set
        // first, because push copies it into the frame.
        _joinRef = std::to_string(_ref + 1);
        return replyTo(push(topic, "phx_join", payload));
    }
    // Takes the oldest stored frame of this event, even one that came before the call. A test that
    // wants a later one must first take or clear the earlier ones. Neither topic nor join ref is
    // compared.
    nlohmann::json waitForEvent(const std::string& event, int timeoutMs = testing::hangBoundMs()) {
        nlohmann::json found;
        testing::waitUntil(
            [&] {
                return !(found = frameWhere([&](const nlohmann::json& f) {
                             return f["event"] == event;
                         })).is_null();
            },
            timeoutMs);
        return found;
    }
    // Counts what is still in the store and does not wait. Frames already taken by a waiting
    // method are not included, so a check for zero needs drainEvents before it to let late frames
    // in.
    std::size_t count(const std::string& event) const {
        return static_cast<std::size_t>(
            std::count_if(_frames.begin(), _frames.end(),
                          [&](const nlohmann::json& f) { return f.is_object() && f["event"] == event; }));
    }
    void clear() { _frames.clear(); }
    const std::string& joinRef() const { return _joinRef; }
    /// The join ref that later pushes carry.
    void useJoinRef(std::string joinRef) { _joinRef = std::move(joinRef); }
    QWebSocket& socket() { return _socket; }
    // Gives access to array frames as well, which the waiting methods pass over.
    const std::vector<nlohmann::json>& frames() const { return _frames; }

private:
    // Returns the first match in order of arrival and removes it, or JSON null if there is none.
    // The object test comes first because looking up a name in a v2 array is not valid.
    nlohmann::json frameWhere(const std::function<bool(const nlohmann::json&)>& match) {
        for (auto it = _frames.begin(); it != _frames.end(); ++it) {
            if (it->is_object() && match(*it)) {
                // Copied before the erase, which destroys the stored frame and makes the iterator
                // useless; the return right after it keeps the loop from going on with that
                // iterator.
                nlohmann::json frame = *it;
                _frames.erase(it);
                return frame;
            }
        }
        return nullptr;
    }

    QWebSocket _socket;
    std::vector<nlohmann::json> _frames;
    int _ref = 0;
    // The ref of the latest join, unless useJoinRef has put another in its place.
    std::string _joinRef;
};

// A workspace with its members of different roles, and the channel topic of one tactic stored in
// it.
struct LiveTactic {
    RoleWorkspace workspace;
    std::string topic;

    static LiveTactic make() {
        LiveTactic live{RoleWorkspace::make(), {}};
        const std::string tactic = freshId();
        // The tactic is stored before anyone joins, so the topic names a row that exists and
        // belongs to this workspace.
        pushResults(live.workspace.owner,
                    nlohmann::json::array(
                        {pushOp(freshId(), "tactics", tactic, 0, {{"workspace_id", live.workspace.id}})}));
        live.topic = "realtime:tactic:" + tactic;
        return live;
    }
};

// Follows one channel from the first join to the last leave: owner alone, then the editor, a
// broadcast, and the owner's socket closing. The order matters, since the presence checks depend
// on who is there already.
TEST(StandInRealtime, MembersSeePresenceAndEachOthersBroadcastsButNotTheirOwn) {
    const LiveTactic live = LiveTactic::make();
    PhoenixPeer owner;
    PhoenixPeer editor;
    EXPECT_EQ(owner.join(live.topic, live.workspace.owner)["payload"]["status"], "ok");
    // Nobody has tracked presence on this new topic yet, so the first state is an empty object.
    EXPECT_EQ(owner.waitForEvent("presence_state")["payload"], nlohmann::json::object());
    EXPECT_EQ(
        owner.replyTo(owner.push(live.topic, "presence",
                                 {{"type", "presence"},
                                  {"event", "track"},
                                  {"payload", {{"userId", live.workspace.owner.id}}}}))["payload"]["status"],
        "ok");
    EXPECT_EQ(owner.waitForEvent(
                  "presence_diff")["payload"]["joins"][live.workspace.owner.id]["metas"][0]["userId"],
              live.workspace.owner.id);

    EXPECT_EQ(editor.join(live.topic, live.workspace.editor)["payload"]["status"], "ok");
    const nlohmann::json state = editor.waitForEvent("presence_state")["payload"];
    // Must hold before the next line, which looks the id up in a const value, where a missing key
    // is not allowed. The single meta matches the owner's single track.
    ASSERT_TRUE(state.contains(live.workspace.owner.id));
    EXPECT_EQ(state[live.workspace.owner.id]["metas"].size(), 1u);

    const std::string sent = owner.push(
        live.topic, "broadcast", {{"type", "broadcast"}, {"event", "cursor"}, {"payload", {{"x", 0.25}}}});
    EXPECT_EQ(owner.replyTo(sent)["payload"]["status"], "ok");
    const nlohmann::json relayed = editor.waitForEvent("broadcast");
    EXPECT_EQ(relayed["payload"]["event"], "cursor");
    EXPECT_EQ(relayed["payload"]["payload"]["x"], 0.25);
    // Lets an echo that is still on its way arrive, so that the zero below means none was sent.
    // The owner joined with self set to false.
    testing::drainEvents();
    EXPECT_EQ(owner.count("broadcast"), 0u);

    // Heartbeats go to the topic "phoenix", not to the joined channel.
    const nlohmann::json heartbeat =
        owner.replyTo(owner.push("phoenix", "heartbeat", nlohmann::json::object()));
    EXPECT_EQ(heartbeat["payload"]["status"], "ok");

    // Closing the socket leaves the channel, and the others hear of it.
    editor.clear();
    owner.socket().close();
    const nlohmann::json leaves = editor.waitForEvent("presence_diff");
    EXPECT_TRUE(leaves["payload"]["leaves"].contains(live.workspace.owner.id));
}

TEST(StandInRealtime, ARejoinOnTheSameSocketReplacesTheEarlierJoin) {
    const LiveTactic live = LiveTactic::make();
    PhoenixPeer owner;
    PhoenixPeer editor;
    const nlohmann::json track{
        {"type", "presence"}, {"event", "track"}, {"payload", {{"userId", live.workspace.owner.id}}}};
    // With this peer's counter the join is ref 1 and the track ref 2, so the rejoin below gets
    // join ref "3" while the earlier one stays "1".
    ASSERT_EQ(owner.join(live.topic, live.workspace.owner)["payload"]["status"], "ok");
    ASSERT_EQ(owner.replyTo(owner.push(live.topic, "presence", track))["payload"]["status"], "ok");
    // Kept now because the rejoin overwrites the peer's join ref.
    const std::string earlier = owner.joinRef();
    ASSERT_EQ(editor.join(live.topic, live.workspace.editor)["payload"]["status"], "ok");
    // Shows that the editor knew of the owner's presence, without which the leave expected below
    // would say nothing.
    ASSERT_TRUE(editor.waitForEvent("presence_state")["payload"].contains(live.workspace.owner.id));

    // The rejoin holds the topic alone: the earlier join's presence leaves for the others.
    ASSERT_EQ(owner.join(live.topic, live.workspace.owner)["payload"]["status"], "ok");
    const nlohmann::json left = editor.waitForEvent("presence_diff");
    EXPECT_TRUE(left["payload"]["leaves"].contains(live.workspace.owner.id)) << left.dump();
    // Presence left with the earlier join, so the rejoin tracks anew.
    ASSERT_EQ(owner.replyTo(owner.push(live.topic, "presence", track))["payload"]["status"], "ok");

    // A late leave of the replaced join leaves nothing; the rejoin still hears and is heard.
    const std::string current = owner.joinRef();
    // Makes the next push look as if it came from the replaced join. It is put back right after,
    // so that later frames belong to the rejoin again.
    owner.useJoinRef(earlier);
    EXPECT_EQ(owner.replyTo(owner.push(live.topic, "phx_leave", nlohmann::json::object()))["payload"]["status"],
              "ok");
    owner.useJoinRef(current);
    // From here on the store holds what follows the late leave, so the checks on the broadcast and
    // on phx_close look at that alone.
    owner.clear();
    const std::string sent = editor.push(
        live.topic, "broadcast", {{"type", "broadcast"}, {"event", "op"}, {"payload", {{"n", 1}}}});
    EXPECT_EQ(editor.replyTo(sent)["payload"]["status"], "ok");
    const nlohmann::json relayed = owner.waitForEvent("broadcast");
    // The relayed frame must carry the rejoin's ref, "3" in this run, and not the "1" of the join
    // it replaced.
    EXPECT_EQ(relayed["join_ref"], current);
    EXPECT_EQ(owner.count("phx_close"), 0u);
}

// Goes through the roles from least to most: stranger and revoked member cannot join, a viewer
// joins but cannot broadcast, and an editor loses the channel when the membership is revoked.
TEST(StandInRealtime, ViewersWatchStrangersStayOutAndARevocationClosesTheChannel) {
    StandInClient& standIn = StandInClient::shared();
    const LiveTactic live = LiveTactic::make();
    PhoenixPeer stranger;
    EXPECT_EQ(stranger.join(live.topic, live.workspace.stranger)["payload"]["status"], "error");
    PhoenixPeer revoked;
    EXPECT_EQ(revoked.join(live.topic, live.workspace.revoked)["payload"]["status"], "error");

    PhoenixPeer viewer;
    EXPECT_EQ(viewer.join(live.topic, live.workspace.viewer)["payload"]["status"], "ok");
    // A viewer's broadcast is refused whatever its event name. Tracking presence further down is
    // still allowed, so others can see who is watching.
    for (const std::string event : {"cursor", "gesture", "lock", "op"}) {
        SCOPED_TRACE(event);
        const std::string ref =
            viewer.push(live.topic, "broadcast",
                        {{"type", "broadcast"}, {"event", event}, {"payload", nlohmann::json::object()}});
        EXPECT_EQ(viewer.replyTo(ref)["payload"]["status"], "error");
    }
    EXPECT_EQ(viewer.replyTo(viewer.push(live.topic, "presence",
                                         {{"type", "presence"},
                                          {"event", "track"},
                                          {"payload", {{"role", "viewer"}}}}))["payload"]["status"],
              "ok");

    PhoenixPeer editor;
    ASSERT_EQ(editor.join(live.topic, live.workspace.editor)["payload"]["status"], "ok");
    ASSERT_EQ(standIn
                  .rpc(live.workspace.owner, "revoke_workspace_member",
                       {{"p_workspace_id", live.workspace.id}, {"p_user_id", live.workspace.editor.id}})
                  .status,
              204);
    // The editor sends nothing between its join and this wait; the close comes from the server
    // because of the revocation.
    EXPECT_FALSE(editor.waitForEvent("phx_close").is_null());
    // The channel is closed, but this push still expects an answer, an error and not silence.
    const std::string late =
        editor.push(live.topic, "broadcast", {{"type", "broadcast"}, {"event", "op"}, {"payload", {}}});
    EXPECT_EQ(editor.replyTo(late)["payload"]["status"], "error");
}

// Tests steer the service through the admin route, by user: the owner's joins and acks are
// affected while the editor goes on as usual.
TEST(StandInRealtime, SwitchesRefuseJoinsHoldAcksAndCloseSockets) {
    StandInClient& standIn = StandInClient::shared();
    const LiveTactic live = LiveTactic::make();
    const std::string user = live.workspace.owner.id;
    // With a count of 1 the first join is refused and the second, sent unchanged, goes through.
    standIn.admin("POST", "realtime", {{"user", user}, {"action", "refuse_joins"}, {"count", 1}});
    PhoenixPeer owner;
    EXPECT_EQ(owner.join(live.topic, live.workspace.owner)["payload"]["status"], "error");
    EXPECT_EQ(owner.join(live.topic, live.workspace.owner)["payload"]["status"], "ok");

    PhoenixPeer editor;
    ASSERT_EQ(editor.join(live.topic, live.workspace.editor)["payload"]["status"], "ok");
    standIn.admin("POST", "realtime", {{"user", user}, {"action", "hold_acks"}});
    const std::string held = owner.push(live.topic, "broadcast",
                                        {{"type", "broadcast"}, {"event", "op"}, {"payload", {{"n", 1}}}});
    // The broadcast reaches the editor while its ack is held back. This shows that the operation
    // was relayed and the sender merely has not heard so.
    EXPECT_FALSE(editor.waitForEvent("broadcast").is_null());
    // No reply is expected, so the wait is cut to 500 ms; the default would run to its full limit
    // on each passing run.
    EXPECT_TRUE(owner.replyTo(held, 500).is_null());
    standIn.admin("POST", "realtime", {{"user", user}, {"action", "release_acks"}});

    standIn.admin("POST", "realtime", {{"user", user}, {"action", "close"}});
    EXPECT_TRUE(
        testing::waitUntil([&] { return owner.socket().state() == QAbstractSocket::UnconnectedState; }));
    // An unknown action is answered with 400 and not quietly ignored. adminReply is used here to
    // get at the status.
    EXPECT_EQ(standIn.adminReply("POST", "realtime", {{"user", user}, {"action", "explode"}}).status, 400);
}

TEST(StandInRealtime, ArrayFramesAreAnsweredInKind) {
    const LiveTactic live = LiveTactic::make();
    PhoenixPeer peer("2.0.0");
    // Written by hand because push builds object frames. The order is join ref, ref, topic, event,
    // payload, so the reply's event is read at index 3 and its payload at index 4.
    peer.socket().sendTextMessage(QString::fromStdString(
        nlohmann::json::array(
            {"1",
             "1",
             live.topic,
             "phx_join",
             {{"config", {{"private", true}}}, {"access_token", live.workspace.editor.accessToken}}})
            .dump()));
    // replyTo would not see this answer, as it looks at object frames alone, so the test waits for
    // any frame and reads the first.
    ASSERT_TRUE(testing::waitUntil([&] { return !peer.frames().empty(); }));
    const nlohmann::json reply = peer.frames().front();
    ASSERT_TRUE(reply.is_array());
    EXPECT_EQ(reply[3], "phx_reply");
    EXPECT_EQ(reply[4]["status"], "ok");
    // Garbage is dropped without ending the connection.
    peer.socket().sendTextMessage("{not a frame");
    // Gives a close sent by the server time to arrive; checked at once, the state would still be
    // connected either way.
    testing::drainEvents();
    EXPECT_EQ(peer.socket().state(), QAbstractSocket::ConnectedState);
}

TEST(StandInRealtime, APublicJoinOfAMembersTopicIsRefusedAndHearsNothing) {
    const LiveTactic live = LiveTactic::make();
    PhoenixPeer owner;
    PhoenixPeer editor;
    // Two members are joined first, so there is real traffic the refused peers could overhear and
    // someone their forged messages could reach.
    ASSERT_EQ(owner.join(live.topic, live.workspace.owner)["payload"]["status"], "ok");
    ASSERT_EQ(editor.join(live.topic, live.workspace.editor)["payload"]["status"], "ok");

    // With the publishable key alone, and as a signed-in stranger: the client says "public".
    PhoenixPeer keyOnly;
    PhoenixPeer stranger;
    const nlohmann::json publicConfig{{"broadcast", {{"ack", true}, {"self", false}}}, {"private", false}};
    // The peers are paired by pointer because a QWebSocket cannot be copied. The payloads differ
    // in the token alone: keyOnly sends none, while the stranger sends a valid one without
    // membership.
    for (auto [peer, payload] :
         {std::pair{&keyOnly, nlohmann::json{{"config", publicConfig}}},
          std::pair{&stranger,
                    nlohmann::json{{"config", publicConfig}, {"access_token", live.workspace.stranger.accessToken}}}}) {
        const nlohmann::json refused = peer->joinWith(live.topic, payload)["payload"];
        EXPECT_EQ(refused["status"], "error");
        // rfind with position 0 tests for a prefix: it gives 0 if the reason starts with the text.
        // The defaults turn a missing response or reason into an empty string, which fails the
        // comparison without throwing.
        EXPECT_EQ(refused.value("response", nlohmann::json::object()).value("reason", std::string()).rfind("Unauthorized: ", 0),
                  0u)
            << refused.dump();
        // Pushes although the join failed, to check that a refused peer cannot send into the topic
        // either.
        const std::string sent = peer->push(
            live.topic, "broadcast", {{"type", "broadcast"}, {"event", "op"}, {"payload", {{"forged", true}}}});
        EXPECT_EQ(peer->replyTo(sent)["payload"]["status"], "error");
    }

    const std::string sent = owner.push(
        live.topic, "broadcast", {{"type", "broadcast"}, {"event", "op"}, {"payload", {{"n", 1}}}});
    EXPECT_EQ(owner.replyTo(sent)["payload"]["status"], "ok");
    EXPECT_FALSE(editor.waitForEvent("broadcast").is_null());
    testing::drainEvents();
    EXPECT_EQ(keyOnly.count("broadcast") + stranger.count("broadcast") + keyOnly.count("presence_state") +
                  stranger.count("presence_state"),
              0u);
    // The wait above took one broadcast out of the store. Had a forged one come too, one of the
    // two would still be here, whichever arrived first.
    EXPECT_EQ(editor.count("broadcast"), 0u);  // the one op came, the refused peers' ops did not
}

TEST(StandInRealtime, TheAppsClientIsRefusedAPublicMembersChannelAndJoinsItsPrivateOne) {
    StandInClient& standIn = StandInClient::shared();
    const LiveTactic live = LiveTactic::make();
    // RealtimeClient is given the topic without the "realtime:" prefix that the raw frames carry.
    const std::string topic = live.topic.substr(std::string("realtime:").size());
    // Subscribes with a new client on each call and waits inside, because the callback writes to
    // locals that end with the call. Returns the last status seen and its error text, empty if
    // there was none.
    const auto statusOf = [&](bool isPrivate, std::optional<std::string> token) {
        RealtimeClient::Options options;
        options.backendUrl = standIn.url();
        options.publishableKey = standIn.publishableKey();
        options.accessToken = [token] { return token; };
        RealtimeClient client(options);
        auto channel = client.channel(topic, RealtimeChannelConfig{.isPrivate = isPrivate});
        std::optional<RealtimeSubscribeStatus> status;
        std::string error;
        channel->subscribe([&](RealtimeSubscribeStatus s, const std::optional<std::string>& e) {
            status = s;
            error = e.value_or("");
        });
        EXPECT_TRUE(testing::waitUntil([&] { return status.has_value(); }));
        // If no status came in time, timedOut is returned, which matches none of the results
        // expected below.
        return std::pair{status.value_or(RealtimeSubscribeStatus::timedOut), error};
    };
    const auto [keyStatus, keyError] = statusOf(false, std::nullopt);
    EXPECT_EQ(keyStatus, RealtimeSubscribeStatus::channelError);
    EXPECT_NE(keyError.find("Unauthorized"), std::string::npos) << keyError;
    EXPECT_EQ(statusOf(false, live.workspace.stranger.accessToken).first, RealtimeSubscribeStatus::channelError);
    // Even the owner's token does not help when the channel is asked for as public; the same token
    // with a private channel subscribes on the next line.
    EXPECT_EQ(statusOf(false, live.workspace.owner.accessToken).first, RealtimeSubscribeStatus::channelError);
    EXPECT_EQ(statusOf(true, live.workspace.owner.accessToken).first, RealtimeSubscribeStatus::subscribed);
}

TEST(StandInRealtime, MistypedAndDeepFramesAreAnsweredAndTheServiceGoesOn) {
    StandInClient& standIn = StandInClient::shared();
    const LiveTactic live = LiveTactic::make();
    PhoenixPeer peer;
    const std::string token = live.workspace.owner.accessToken;
    // All four carry the owner's valid token, so the wrong type is what gets them refused: a text
    // for config, a text for private, a number for self, a number for the presence key.
    for (const nlohmann::json& payload :
         {nlohmann::json{{"config", "private"}, {"access_token", token}},
          nlohmann::json{{"config", {{"private", "yes"}}}, {"access_token", token}},
          nlohmann::json{{"config", {{"private", true}, {"broadcast", {{"self", 1}}}}}, {"access_token", token}},
          nlohmann::json{{"config", {{"private", true}, {"presence", {{"key", 7}}}}}, {"access_token", token}}}) {
        SCOPED_TRACE(payload.dump());
        EXPECT_EQ(peer.joinWith(live.topic, payload)["payload"]["status"], "error");
    }
    // A proper join on the same socket works after four refused ones. The pushes below need it, or
    // they would be refused for lack of a join and not for their number as event.
    ASSERT_EQ(peer.join(live.topic, live.workspace.owner)["payload"]["status"], "ok");
    for (const std::string event : {"presence", "broadcast"}) {
        SCOPED_TRACE(event);
        const std::string ref = peer.push(live.topic, event, {{"type", event}, {"event", 5}, {"payload", {}}});
        EXPECT_EQ(peer.replyTo(ref)["payload"]["status"], "error");
    }
    // Nested far past any frame the app sends (about 100 KB): refused unread.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // Put together as text, since push would need the nesting as a JSON value. The ref "99" lies
    // beyond the 7 refs this peer has used so far, so the reply cannot be mistaken for another.
    peer.socket().sendTextMessage(QString::fromStdString(
        R"({"topic":")" + live.topic + R"(","event":"broadcast","ref":"99","payload":{"type":"broadcast","event":"op","payload":)" +
        deep + "}}"));
    // The error reply still carries the frame's ref, so a sender can tell which message was
    // refused.
    EXPECT_EQ(peer.replyTo("99")["payload"]["status"], "error");
    EXPECT_EQ(peer.replyTo(peer.push("phoenix", "heartbeat", nlohmann::json::object()))["payload"]["status"], "ok");
    EXPECT_EQ(peer.socket().state(), QAbstractSocket::ConnectedState);
    // The HTTP side is asked as well, to show that the bad frames harmed neither this socket nor
    // the server behind it.
    EXPECT_EQ(standIn.asUser(live.workspace.owner, "GET", "/rest/v1/teams?select=id").status, 200);
}

}  // namespace
}  // namespace corvane::standin_tests
