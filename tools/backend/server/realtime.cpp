/*
 * Serves Phoenix-style channels over WebSockets: joins, leaves, presence and broadcasts between
 * the members of a topic. accept() checks the key and stores a Connection; onText() and onBinary()
 * decode frames and both hand them to handleFrame(), which requires membership for everything but
 * heartbeats and joins. _connections owns the sockets, while _channels lists members that point at
 * those connections, so onClosed() removes the members before it drops the connection. A timer
 * runs revalidate() to check private members again. _faults, set by applySwitch(), makes joins or
 * acknowledgements fail for one user.
 */
#include "tools/backend/server/realtime.h"

#include <QUrlQuery>
#include <QWebSocket>
#include <algorithm>

#include "tools/backend/server/gateway.h"
#include "tools/backend/server/outside_json.h"

namespace corvane::standin {

namespace {

// Lost or reduced access to a private channel is noticed at the next tick, about a second later at
// most when the queries are quick.
constexpr int kRevalidateMs = 1000;
// Events that a member of a private channel may broadcast only with "write" access; other names
// are relayed for readers too.
const std::vector<std::string> kWriteEvents{"cursor", "gesture", "lock", "op"};
// Topic families the app joins only as private channels: a public join of one would let any holder
// of the publishable key into a members' channel.
const std::vector<std::string> kPrivateFamilies{"tactic:"};

// realtime:tactic:<id> is the channel the client means by tactic:<id>.
std::string subtopicOf(const std::string& topic) {
    // realtime:tactic:7 becomes tactic:7, and a topic without the prefix stays as it is. Only
    // access checks use the short form; _channels is keyed by the topic as the client sent it.
    const std::string prefix = "realtime:";
    return topic.rfind(prefix, 0) == 0 ? topic.substr(prefix.size()) : topic;
}

}  // namespace

// Each one is allocated on its own, so its address holds while _connections changes. Members and
// signal handlers keep that raw address.
struct Realtime::Connection {
    std::unique_ptr<QWebSocket> socket;
    std::string userId;       // of the latest access token, empty without one
    std::string accessToken;  // the session's token, or the key
    bool arrays = false;      // the client speaks v2 array frames
};

Realtime::Realtime(Gateway& gateway, QObject* parent) : QObject(parent), _gateway(gateway) {
    _revalidation.setInterval(kRevalidateMs);
    connect(&_revalidation, &QTimer::timeout, this, &Realtime::revalidate);
    _revalidation.start();
}

Realtime::~Realtime() {
    // The signals are cut first: abort() emits disconnected, and onClosed() would then erase from
    // the map this loop walks.
    for (auto& [socket, connection] : _connections) {
        socket->disconnect(this);
        socket->abort();
    }
}

// Counts memberships, not sockets: one client in three topics adds three.
std::size_t Realtime::memberCount() const {
    std::size_t count = 0;
    for (const auto& [topic, members] : _channels) {
        count += members.size();
    }
    return count;
}

void Realtime::accept(std::unique_ptr<QWebSocket> socket) {
    const QUrlQuery query(socket->requestUrl());
    const std::string apikey = query.queryItemValue("apikey").toStdString();
    auto key = _gateway.callerFromToken(apikey);
    // The URL must carry a key and not a user's session token. The user is named later, by a token
    // in a join or in an access_token frame.
    if (!key || key->role == "authenticated") {
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, "invalid apikey");
        // The close handshake still needs the event loop, so the socket must outlive this
        // function; deleteLater() destroys it from the loop.
        socket.release()->deleteLater();
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->accessToken = apikey;
    // A version such as 2.0.0 selects array frames from the start. Otherwise the first array or
    // binary frame from the client switches them on.
    connection->arrays = query.queryItemValue("vsn").startsWith("2.");
    QWebSocket* raw = socket.get();
    connection->socket = std::move(socket);
    Connection* state = connection.get();
    _connections[raw] = std::move(connection);
    // The handlers capture `state`, which stays valid until onClosed() erases the map entry.
    connect(raw, &QWebSocket::textMessageReceived, this,
            [this, state](const QString& text) { onText(state, text); });
    connect(raw, &QWebSocket::binaryMessageReceived, this,
            [this, state](const QByteArray& data) { onBinary(state, data); });
    // abort() also ends in this signal, so a socket closed by a command is cleaned up the same way
    // as one the client closed.
    connect(raw, &QWebSocket::disconnected, this, [this, state] { onClosed(state); });
}

void Realtime::send(Connection* connection, const nlohmann::json& joinRef, const nlohmann::json& ref,
                    const std::string& topic, const std::string& event, const nlohmann::json& payload) {
    // The array form depends on position: join ref, ref, topic, event, payload. Messages that
    // answer no request carry a null ref.
    const nlohmann::json frame = connection->arrays
                                     ? nlohmann::json::array({joinRef, ref, topic, event, payload})
                                     : nlohmann::json{{"join_ref", joinRef},
                                                      {"ref", ref},
                                                      {"topic", topic},
                                                      {"event", event},
                                                      {"payload", payload}};
    // dump() throws on invalid UTF-8 by default; with `replace` the bad bytes become the
    // replacement character and the frame still goes out.
    connection->socket->sendTextMessage(
        QString::fromStdString(frame.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

void Realtime::reply(Connection* connection, const nlohmann::json& joinRef, const nlohmann::json& ref,
                     const std::string& topic, bool ok, const nlohmann::json& response) {
    send(connection, joinRef, ref, topic, "phx_reply",
         {{"status", ok ? "ok" : "error"}, {"response", response}});
}

void Realtime::onText(Connection* connection, const QString& text) {
    OutsideJson read = readOutsideJson(text.toStdString());
    if (read.tooDeep) {
        // Answered from what lies above the limit, when that names the frame's topic.
        const nlohmann::json& shallow = read.pruned;
        // Three elements are enough here, since the error reply needs only the two refs and the
        // topic. A frame that names no topic gets no answer.
        const bool array = shallow.is_array() && shallow.size() >= 3 && shallow[2].is_string();
        const bool object = shallow.is_object() && shallow.value("topic", nlohmann::json()).is_string();
        if (array || object) {
            reply(connection, array ? shallow[0] : shallow.value("join_ref", nlohmann::json()),
                  array ? shallow[1] : shallow.value("ref", nlohmann::json()),
                  array ? shallow[2].get<std::string>() : shallow["topic"].get<std::string>(), false,
                  {{"reason", "the frame nests deeper than " + std::to_string(kMaxJsonDepth) + " levels"}});
        }
        return;
    }
    const nlohmann::json frame = std::move(read.value);
    nlohmann::json joinRef, ref, payload;
    std::string topic, event;
    // Text that is not JSON arrives as a discarded value, which is neither array nor object, so it
    // falls through to the last branch.
    if (frame.is_array() && frame.size() == 5 && frame[2].is_string() && frame[3].is_string()) {
        // From here on this client is answered in arrays, whatever its URL said.
        connection->arrays = true;
        joinRef = frame[0];
        ref = frame[1];
        topic = frame[2];
        event = frame[3];
        payload = frame[4];
    } else if (frame.is_object() && frame.value("topic", nlohmann::json()).is_string() &&
               frame.value("event", nlohmann::json()).is_string()) {
        joinRef = frame.value("join_ref", nlohmann::json());
        ref = frame.value("ref", nlohmann::json());
        topic = frame["topic"];
        event = frame["event"];
        payload = frame.value("payload", nlohmann::json::object());
    } else {
        return;  // not a frame (or nested too deep): dropped, as a peer's garbage must not end the connection
    }
    // The one boundary of a frame: whatever its handling throws is answered as an error reply, and
    // the service goes on.
    try {
        handleFrame(connection, joinRef, ref, topic, event, payload);
    } catch (const std::exception& error) {
        reply(connection, joinRef, ref, topic, false, {{"reason", std::string("bad frame: ") + error.what()}});
    } catch (...) {
        reply(connection, joinRef, ref, topic, false, {{"reason", "bad frame"}});
    }
}

// v2's binary broadcast push: kind 3, the lengths of join ref, ref, topic, user event and metadata,
// the payload's encoding (0 bytes, 1 JSON), those texts, then the payload to the end.
void Realtime::onBinary(Connection* connection, const QByteArray& data) {
    constexpr int kPushKind = 3;
    constexpr qsizetype kHeader = 7;
    if (data.size() < kHeader || static_cast<unsigned char>(data[0]) != kPushKind) {
        return;  // nothing this service reads: dropped, as text garbage is
    }
    // `offset` moves past one text with each call of field(), so the calls must keep the header's
    // order and none may be left out. With lengths 1, 1, 8, 6 and 0 the texts start at 7, 8, 9 and
    // 17, and the payload at 23.
    qsizetype offset = kHeader;
    const auto field = [&](int index) {
        // Without the unsigned cast, a length above 127 could turn negative and move the offset
        // backwards.
        const auto length = static_cast<unsigned char>(data[index]);
        const QByteArray text = data.mid(offset, length);
        offset += length;
        return text.toStdString();
    };
    const std::string joinRef = field(1);
    const std::string ref = field(2);
    const std::string topic = field(3);
    BinaryBroadcast binary{field(4), {}, static_cast<unsigned char>(data[6]) == 1};
    // Called only to move the offset over the metadata; without it those bytes would count as
    // payload.
    field(5);  // metadata: nothing this service keeps
    // mid() cuts a read short at the end of the data instead of failing, so a frame whose lengths
    // claim more bytes than arrived shows only in this sum, and is dropped.
    if (offset > data.size()) {
        return;
    }
    binary.payload = data.mid(offset);
    connection->arrays = true;
    // An empty ref becomes null, the same as a missing one in a text frame.
    const nlohmann::json joinRefJson = joinRef.empty() ? nlohmann::json() : nlohmann::json(joinRef);
    const nlohmann::json refJson = ref.empty() ? nlohmann::json() : nlohmann::json(ref);
    nlohmann::json payload{{"type", "broadcast"}, {"event", binary.event}};
    // A JSON payload is parsed so that members on object frames can get it as text. Raw bytes have
    // no JSON form, so `payload` then has no such member.
    if (binary.json) {
        payload["payload"] = parseOutsideJson(binary.payload.toStdString());
        if (payload["payload"].is_discarded()) {
            reply(connection, joinRefJson, refJson, topic, false, {{"reason", "the payload is not JSON"}});
            return;
        }
    }
    try {
        // The raw frame goes along, so that members on array frames get the payload bytes as they
        // came.
        handleFrame(connection, joinRefJson, refJson, topic, "broadcast", payload, &binary);
    } catch (const std::exception& error) {
        reply(connection, joinRefJson, refJson, topic, false, {{"reason", std::string("bad frame: ") + error.what()}});
    }
}

// v2's binary broadcast: kind 4, the lengths of topic, user event and metadata, the encoding, those
// texts, then the payload.
void Realtime::sendBinaryBroadcast(Connection* connection, const std::string& topic, const BinaryBroadcast& binary) {
    constexpr char kBroadcastKind = 4;
    // Each length has a single byte in the header, so a name longer than 255 bytes cannot be
    // expressed and nothing is sent.
    if (topic.size() > 255 || binary.event.size() > 255) {
        return;
    }
    QByteArray frame;
    frame.append(kBroadcastKind);
    frame.append(static_cast<char>(topic.size()));
    frame.append(static_cast<char>(binary.event.size()));
    // The metadata length is zero, so the payload follows the event name directly.
    frame.append(char(0));
    frame.append(static_cast<char>(binary.json ? 1 : 0));
    frame.append(topic.data(), static_cast<qsizetype>(topic.size()));
    frame.append(binary.event.data(), static_cast<qsizetype>(binary.event.size()));
    frame.append(binary.payload);
    connection->socket->sendBinaryMessage(frame);
}

// The order of the branches matters: heartbeats and joins come from connections that are not yet
// members, so they are handled before the membership test. `binary` is set only for a frame that
// came in binary form.
void Realtime::handleFrame(Connection* connection, const nlohmann::json& joinRef, const nlohmann::json& ref,
                           const std::string& topic, const std::string& event, const nlohmann::json& payload,
                           const BinaryBroadcast* binary) {
    if (topic == "phoenix" && event == "heartbeat") {
        reply(connection, nullptr, ref, topic, true, nlohmann::json::object());
        return;
    }
    if (event == "phx_join") {
        join(connection, joinRef, ref, topic, payload);
        return;
    }
    // `member` points into the topic's list and holds only while that list does not change. For an
    // unknown topic it is never compared, because the first test below already decides.
    auto members = _channels.find(topic);
    auto member = members == _channels.end()
                      ? std::vector<Member>::iterator()
                      : std::find_if(members->second.begin(), members->second.end(),
                                     [&](const Member& m) { return m.connection == connection; });
    if (members == _channels.end() || member == members->second.end()) {
        reply(connection, joinRef, ref, topic, false, {{"reason", "unmatched topic"}});
        return;
    }
    if (event == "phx_leave") {
        // The reply goes out before leave(), so the client sees its request accepted and then the
        // phx_close.
        reply(connection, joinRef, ref, topic, true, nlohmann::json::object());
        // The leave of a join that a rejoin replaced leaves nothing: the rejoin holds the topic.
        if (!joinRef.is_string() || joinRef.get<std::string>() == member->joinRef) {
            // If join "5" replaced join "1", a late leave for "1" gets its ok but does not come
            // here. A leave whose join ref is not a string always does, as there is nothing to
            // compare.
            leave(connection, topic, true);
        }
        return;
    }
    if (event == "access_token") {
        if (payload.is_object() && payload.value("access_token", nlohmann::json()).is_string()) {
            // A token that is not accepted is ignored without a reply and the old identity stays.
            // After a change of user, private channels are judged anew at the next revalidate().
            if (auto caller = _gateway.callerFromToken(payload["access_token"])) {
                connection->accessToken = payload["access_token"];
                connection->userId = caller->userId;
            }
        }
        return;
    }
    if ((event == "presence" || event == "broadcast") && payload.is_object()) {
        // value() throws on a member of another type, so this check turns a vague "bad frame" into
        // a reply that names the member.
        if (auto mistyped = mistypedMember(payload, {{"event", JsonKind::text}})) {
            reply(connection, joinRef, ref, topic, false, {{"reason", *mistyped}});
            return;
        }
    }
    if (event == "presence" && payload.is_object()) {
        const std::string kind = payload.value("event", std::string());
        if (kind == "track" && payload.value("payload", nlohmann::json()).is_object()) {
            // Tracking again replaces the entry: one diff carries the old one under leaves and the
            // new one under joins. The old one must be read before the next lines overwrite it.
            const bool rejoin = member->presence.has_value();
            nlohmann::json leaves = nlohmann::json::object();
            if (rejoin) {
                leaves[member->presenceKey] = {{"metas", nlohmann::json::array({presenceEntry(*member)})}};
            }
            member->presence = payload["payload"];
            // Each track gets a new number, so clients can tell the old entry from the new one
            // under the same key.
            member->presenceRef = std::to_string(++_nextRef);
            reply(connection, joinRef, ref, topic, true, nlohmann::json::object());
            presenceDiff(
                topic, member->isPrivate, {{member->presenceKey, {{"metas", nlohmann::json::array({presenceEntry(*member)})}}}},
                leaves);
        } else if (kind == "untrack") {
            reply(connection, joinRef, ref, topic, true, nlohmann::json::object());
            // An untrack without an earlier track is still answered ok, but there is nothing to
            // announce.
            if (member->presence) {
                // Built before the reset, since presenceEntry() reads the presence that is about
                // to go.
                const nlohmann::json entry = presenceEntry(*member);
                member->presence.reset();
                presenceDiff(topic, member->isPrivate, nlohmann::json::object(), {{member->presenceKey, {{"metas", {entry}}}}});
            }
        } else {
            reply(connection, joinRef, ref, topic, false, {{"reason", "unknown presence event"}});
        }
        return;
    }
    if (event == "broadcast" && payload.is_object()) {
        const std::string name = payload.value("event", std::string());
        if (member->isPrivate && member->access != "write" &&
            std::find(kWriteEvents.begin(), kWriteEvents.end(), name) != kWriteEvents.end()) {
            reply(connection, joinRef, ref, topic, false, {{"reason", "a viewer cannot send " + name}});
            return;
        }
        if (name == "op") {
            // Board ops only: cursors and gestures come several times a second and would crowd the log.
            logFrame(connection, "BROADCAST", "/realtime/v1/broadcast/" + topic + "/" + name, nlohmann::json::object());
        }
        // The message is rebuilt from these three members, so anything else the sender put beside
        // them is not passed on.
        const nlohmann::json relayed{{"type", "broadcast"},
                                     {"event", name},
                                     {"payload", payload.value("payload", nlohmann::json::object())}};
        // Read before the loop, because a send that closes a socket changes the list and `member`
        // may then no longer point at this entry.
        const bool self = member->self;
        const bool ack = member->ack;
        // Copies: a send may close a socket, and closing removes members.
        const std::vector<Member> audience = members->second;
        const bool isPrivate = member->isPrivate;
        for (const Member& other : audience) {
            // A private channel and a public one of the same name are apart: neither hears the other.
            if (other.isPrivate == isPrivate && (other.connection != connection || self)) {
                // Members on array frames get the binary frame. Those on object frames get text if
                // the payload is JSON, and nothing if it is raw bytes, which a text frame cannot
                // hold.
                if (binary && other.connection->arrays) {
                    sendBinaryBroadcast(other.connection, topic, *binary);
                } else if (!binary || binary->json) {
                    send(other.connection, other.joinRef, nullptr, topic, "broadcast", relayed);
                }
            }
        }
        // While acknowledgements are held the message has still been relayed; only the sender's
        // confirmation is left out.
        if (ack && !_faults[connection->userId].holdAcks) {
            reply(connection, joinRef, ref, topic, true, nlohmann::json::object());
        }
        return;
    }
    reply(connection, joinRef, ref, topic, false, {{"reason", "unknown event " + event}});
}

// Channel events are recorded as if they were HTTP requests, so they share one log, under the
// user's id or "anon".
void Realtime::logFrame(const Connection* connection, const std::string& kind, const std::string& path,
                        const nlohmann::json& body) {
    HttpRequest logged;
    logged.method = kind;
    logged.path = path;
    logged.body = body.dump();
    _gateway.log().record(connection->userId.empty() ? std::string("anon") : connection->userId, logged);
}

// The checks run in order: shape of the config, token, refusals set for tests, access. _channels
// is touched only after all of them, so a refused join leaves an earlier membership in place. A
// valid token stays with the connection even if a later check refuses the join.
void Realtime::join(Connection* connection, const nlohmann::json& joinRef, const nlohmann::json& ref,
                    const std::string& topic, const nlohmann::json& payload) {
    if (auto mistyped = mistypedMember(payload, {{"config", JsonKind::object}})) {
        reply(connection, joinRef, ref, topic, false, {{"reason", *mistyped}});
        return;
    }
    const nlohmann::json config =
        payload.is_object() ? payload.value("config", nlohmann::json::object()) : nlohmann::json::object();
    if (auto mistyped = mistypedMember(
            config, {{"private", JsonKind::boolean}, {"broadcast", JsonKind::object}, {"presence", JsonKind::object}})) {
        reply(connection, joinRef, ref, topic, false, {{"reason", "config." + *mistyped}});
        return;
    }
    for (const char* part : {"broadcast", "presence"}) {
        // Both parts are checked against the same three names, so "key" must be text under
        // broadcast as well, though only presence uses it.
        if (auto mistyped = mistypedMember(config.value(part, nlohmann::json::object()),
                                           {{"self", JsonKind::boolean}, {"ack", JsonKind::boolean}, {"key", JsonKind::text}})) {
            reply(connection, joinRef, ref, topic, false,
                  {{"reason", "config." + std::string(part) + "." + *mistyped}});
            return;
        }
    }
    if (payload.is_object() && payload.value("access_token", nlohmann::json()).is_string()) {
        const std::string token = payload["access_token"];
        // A bad token refuses the join, unlike in an access_token frame. A good one changes the
        // user of the whole connection, so it also counts when its other private channels are
        // checked again.
        auto caller = _gateway.callerFromToken(token);
        if (!caller) {
            reply(connection, joinRef, ref, topic, false, {{"reason", "Invalid token"}});
            return;
        }
        connection->accessToken = token;
        connection->userId = caller->userId;
    }
    // Looked up after the token is applied, so that the refusals belong to the user who is
    // joining. With a count of 2, the next two joins fail and the third goes on.
    RealtimeFaults& faults = _faults[connection->userId];
    if (faults.refuseJoins > 0) {
        --faults.refuseJoins;
        reply(connection, joinRef, ref, topic, false, {{"reason", "join refused"}});
        return;
    }
    Member member;
    member.connection = connection;
    // A number 3 is kept as the text "3" and a missing ref as "null", so it can be compared as
    // text when the channel is left.
    member.joinRef = joinRef.is_string() ? joinRef.get<std::string>() : joinRef.dump();
    member.isPrivate = config.value("private", false);
    const nlohmann::json broadcast = config.value("broadcast", nlohmann::json::object());
    member.self = broadcast.is_object() && broadcast.value("self", false);
    member.ack = broadcast.is_object() && broadcast.value("ack", false);
    const nlohmann::json presence = config.value("presence", nlohmann::json::object());
    // Without a usable key from the client, a fresh number keeps the entries of different members
    // apart.
    member.presenceKey = presence.is_object() && presence.value("key", nlohmann::json()).is_string() &&
                                 !presence["key"].get<std::string>().empty()
                             ? presence["key"].get<std::string>()
                             : "anon-" + std::to_string(++_nextRef);
    const std::string subtopic = subtopicOf(topic);
    const bool privateFamily = std::any_of(kPrivateFamilies.begin(), kPrivateFamilies.end(),
                                           [&](const std::string& family) { return subtopic.rfind(family, 0) == 0; });
    if (member.isPrivate || privateFamily) {
        // A public join of a private family gets no access and fails below: realtime:tactic:7
        // without "private" is refused, whoever asks.
        member.access = member.isPrivate ? accessFor(subtopic, connection->userId) : std::string();
        if (member.access.empty()) {
            reply(connection, joinRef, ref, topic, false,
                  {{"reason", "Unauthorized: You do not have permissions to read from this Channel topic: " +
                                  subtopicOf(topic)}});
            return;
        }
    } else {
        member.access = "write";
    }
    auto& members = _channels[topic];
    // A rejoin on the same socket replaces the earlier join; the others see its presence leave.
    const auto earlier = std::find_if(members.begin(), members.end(),
                                      [&](const Member& m) { return m.connection == connection; });
    std::optional<Member> replaced;
    if (earlier != members.end()) {
        // A copy, since its presence is announced after the entry has gone from the list.
        replaced = *earlier;
        members.erase(earlier);
    }
    members.push_back(member);
    // In the caller's request log, so a test can count the channels a client joined.
    logFrame(connection, "JOIN", "/realtime/v1/join/" + topic,
             {{"join_ref", member.joinRef}, {"replaced", replaced.has_value()}});
    // The client gets its ok first, then the presence state, and last the leave of a join it
    // replaced.
    reply(connection, joinRef, ref, topic, true, {{"postgres_changes", nlohmann::json::array()}});
    nlohmann::json state = nlohmann::json::object();
    for (const Member& other : members) {
        if (other.presence && other.isPrivate == member.isPrivate) {
            // Members that share a presence key gather under one "metas" list; push_back turns the
            // missing value into an array.
            state[other.presenceKey]["metas"].push_back(presenceEntry(other));
        }
    }
    send(connection, member.joinRef, nullptr, topic, "presence_state", state);
    // The new member starts without presence, so the client has to track again after a rejoin.
    if (replaced && replaced->presence) {
        presenceDiff(topic, replaced->isPrivate, nlohmann::json::object(),
                     {{replaced->presenceKey, {{"metas", {presenceEntry(*replaced)}}}}});
    }
}

nlohmann::json Realtime::presenceEntry(const Member& member) const {
    nlohmann::json entry = member.presence.value_or(nlohmann::json::object());
    if (!entry.is_object()) {
        entry = nlohmann::json::object();
    }
    // Written last, so a phx_ref inside the client's own payload is replaced.
    entry["phx_ref"] = member.presenceRef;
    return entry;
}

void Realtime::presenceDiff(const std::string& topic, bool isPrivate, const nlohmann::json& joins,
                            const nlohmann::json& leaves) {
    // Everyone on the same side of the private and public split hears the change, including the
    // member who caused it, unless that member has already left the list.
    auto members = _channels.find(topic);
    if (members == _channels.end()) {
        return;
    }
    const std::vector<Member> audience = members->second;
    for (const Member& member : audience) {
        if (member.isPrivate != isPrivate) {
            continue;
        }
        send(member.connection, member.joinRef, nullptr, topic, "presence_diff",
             {{"joins", joins}, {"leaves", leaves}});
    }
}

// The member is taken out before anything is sent, so it does not hear its own presence leave. An
// unknown topic or connection is ignored.
void Realtime::leave(Connection* connection, const std::string& topic, bool notifySelf) {
    auto members = _channels.find(topic);
    if (members == _channels.end()) {
        return;
    }
    auto found = std::find_if(members->second.begin(), members->second.end(),
                              [&](const Member& m) { return m.connection == connection; });
    if (found == members->second.end()) {
        return;
    }
    const Member gone = *found;
    members->second.erase(found);
    if (notifySelf) {
        send(connection, gone.joinRef, nullptr, topic, "phx_close", nlohmann::json::object());
    }
    if (gone.presence) {
        presenceDiff(topic, gone.isPrivate, nlohmann::json::object(),
                     {{gone.presenceKey, {{"metas", {presenceEntry(gone)}}}}});
    }
    // Drops the topic with its last member, so _channels does not grow with abandoned topics.
    if (members->second.empty()) {
        _channels.erase(members);
    }
}

void Realtime::onClosed(Connection* connection) {
    // The topics are gathered first, because leave() may erase a topic from the map and so break a
    // loop over it.
    std::vector<std::string> topics;
    for (const auto& [topic, members] : _channels) {
        if (std::any_of(members.begin(), members.end(),
                        [&](const Member& m) { return m.connection == connection; })) {
            topics.push_back(topic);
        }
    }
    for (const std::string& topic : topics) {
        // The socket is already closed, so no phx_close is sent to it.
        leave(connection, topic, false);
    }
    auto found = _connections.find(connection->socket.get());
    if (found != _connections.end()) {
        // This runs inside a signal of the same socket, so destroying it at once would pull it
        // from under its own caller. The erase then frees the Connection, and `connection` must
        // not be used after it.
        found->second->socket.release()->deleteLater();
        _connections.erase(found);
    }
}

// An empty answer means no access, "write" allows every broadcast, and other text allows reading.
// No row or a null counts as empty, and so does a failed query, for instance when the user id is
// no valid uuid.
std::string Realtime::accessFor(const std::string& topic, const std::string& userId) {
    if (userId.empty()) {
        return {};
    }
    std::string access;
    try {
        _gateway.asOwner([&](PgConnection& c) {
            access =
                c.exec("select realtime.topic_access($1, $2::uuid)", {topic, userId}).scalar().value_or("");
        });
    } catch (const std::exception&) {
        access.clear();  // an unreadable answer grants nothing
    }
    return access;
}

void Realtime::revalidate() {
    // Lost members are collected first, since leave() changes both the list and the map these
    // loops walk.
    std::vector<std::pair<std::string, Connection*>> lost;
    for (auto& [topic, members] : _channels) {
        for (Member& member : members) {
            if (!member.isPrivate) {
                continue;
            }
            // A change from "write" to another access takes effect here without a new join. A
            // failed query yields an empty access too, so the member is removed.
            member.access = accessFor(subtopicOf(topic), member.connection->userId);
            if (member.access.empty()) {
                lost.emplace_back(topic, member.connection);
            }
        }
    }
    for (const auto& [topic, connection] : lost) {
        // The client gets a phx_close for this topic only; its socket and other channels stay.
        leave(connection, topic, true);
    }
}

bool Realtime::applySwitch(const nlohmann::json& command) {
    if (!command.is_object() || !command.value("user", nlohmann::json()).is_string() ||
        !command.value("action", nlohmann::json()).is_string()) {
        return false;
    }
    const std::string user = command["user"];
    const std::string action = command["action"];
    if (action == "close") {
        // Gathered first, because abort() leads to onClosed(), which erases from _connections.
        std::vector<QWebSocket*> sockets;
        for (const auto& [socket, connection] : _connections) {
            if (connection->userId == user) {
                sockets.push_back(socket);
            }
        }
        for (QWebSocket* socket : sockets) {
            // abort() drops the link without a close handshake, so the client sees a broken
            // connection.
            socket->abort();
        }
        return true;
    }
    if (action == "refuse_joins") {
        // Sets the number instead of adding to it, so a count of 0 ends the refusals; without a
        // count, one join is refused.
        _faults[user].refuseJoins = command.value("count", 1);
        return true;
    }
    if (action == "hold_acks" || action == "release_acks") {
        // Releasing affects later broadcasts only; acknowledgements left out in the meantime are
        // not sent afterwards.
        _faults[user].holdAcks = action == "hold_acks";
        return true;
    }
    return false;
}

}  // namespace corvane::standin

#include "moc_realtime.cpp"
