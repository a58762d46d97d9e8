#pragma once

// One member's live session on one tactic: joins the channel, publishes the own presence once,
// keeps the other members present with their cursors, sends the own cursor, gestures, locks and
// ops, and passes the others' messages on. Holds no board data. UI thread only.
#include <QFuture>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "features/tactics/data/live/tactic_session_channel.h"
#include "features/tactics/domain/collaboration/live_session_state.h"

namespace corvane::tactics {

/// Listeners hear what is sent after they start listening; nothing is replayed.
template <typename T>
class SessionBroadcast {
public:
    [[nodiscard]] Subscription listen(std::function<void(const T&)> listener) {
        const std::uint64_t id = ++_shared->nextId;
        _shared->listeners.emplace(id, std::move(listener));
        return Subscription([weak = std::weak_ptr<Shared>(_shared), id] {
            if (auto shared = weak.lock()) {
                shared->listeners.erase(id);
            }
        });
    }
    void add(const T& value) {
        if (_shared->closed) {
            return;
        }
        const auto listeners = _shared->listeners;
        for (const auto& [id, listener] : listeners) {
            if (_shared->listeners.count(id) != 0) {
                listener(value);
            }
        }
    }
    void close() {
        _shared->closed = true;
        _shared->listeners.clear();
    }
    bool closed() const { return _shared->closed; }

private:
    struct Shared {
        std::map<std::uint64_t, std::function<void(const T&)>> listeners;
        std::uint64_t nextId = 0;
        bool closed = false;
    };
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

class TacticSession : public std::enable_shared_from_this<TacticSession> {
public:
    TacticSession(std::string tacticId, std::unique_ptr<TacticSessionChannel> channel, TacticPeer self);
    ~TacticSession();

    /// "tactic:" and the id.
    static std::string topicFor(const std::string& tacticId);

    /// Completes when joined, at once when joining or joined. Fails with the channel's error, with
    /// `TacticSessionException` after a leave, and with `std::logic_error` after `dispose`.
    QFuture<void> join();
    QFuture<void> leave();
    /// Leaves in the background; the streams close when that is done.
    void dispose();

    QFuture<void> updateCursor(std::optional<geometry::Point2> point);
    QFuture<void> updateSelections(std::vector<std::string> entityIds);
    QFuture<void> sendGesture(std::string entityId, std::optional<std::string> frameId,
                              TacticGestureKind kind, geometry::Point2 point);
    QFuture<void> claimLock(std::string entityId);
    QFuture<void> releaseLock(std::string entityId);
    /// The sent message; the sequence advances only after a successful send.
    QFuture<TacticOpMessage> sendOp(BoardDelta delta, TacticOpVerb verb);

    SessionBroadcast<TacticSessionStatus>& statusChanges() { return _statusChanges; }
    SessionBroadcast<std::vector<TacticPeer>>& peerChanges() { return _peerChanges; }
    /// Every decoded message of a peer, cursors included, in arrival order.
    SessionBroadcast<TacticSessionMessage>& messages() { return _messages; }

    const std::string& tacticId() const { return _tacticId; }
    const TacticPeer& self() const { return _self; }
    TacticSessionStatus status() const { return _status; }
    const std::vector<TacticPeer>& peers() const { return _peers; }
    std::int64_t localSeq() const { return _localSeq; }
    bool disposed() const { return _disposed; }

private:
    void assertAlive() const;
    void bind();
    void receive(const std::string& event, const OrderedJson& payload);
    void syncPeers();
    void applyPeerCursor(const TacticCursorMessage& message);
    TacticPeer withCursor(const TacticPeer& peer) const;
    void publishPeers(std::vector<TacticPeer> peers);
    void setStatus(TacticSessionStatus status);
    void onChannelLost();
    QFuture<void> updateSelfCursor(TacticCursorMessage next);
    QFuture<void> sendCursor();
    QFuture<void> send(const TacticSessionMessage& message);

    std::string _tacticId;
    std::unique_ptr<TacticSessionChannel> _channel;
    TacticPeer _self;
    TacticCursorMessage _ownCursor;
    TacticSessionStatus _status = TacticSessionStatus::idle;
    std::vector<TacticPeer> _peers;
    std::map<std::string, TacticCursorMessage> _peerCursors;
    std::int64_t _localSeq = 0;
    bool _bound = false;
    bool _disposed = false;
    SessionBroadcast<TacticSessionStatus> _statusChanges;
    SessionBroadcast<std::vector<TacticPeer>> _peerChanges;
    SessionBroadcast<TacticSessionMessage> _messages;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::tactics
