/*
 * Runs one user's part in a live session on a tactic, over a channel it owns. join() binds the
 * handlers, subscribes, publishes presence and then marks the session joined; broadcasts arrive
 * through receive() and presence changes through syncPeers(). The peer list merges presence with
 * the last cursor message of each user, so the two may arrive in either order. The status steers
 * the rest: a failed session may join again, one that has left may not. The coroutines hold
 * shared_from_this(), so a session must be owned by a std::shared_ptr.
 */
#include "features/tactics/data/live/tactic_session.h"

#include <QPromise>
#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "core/coroutines/future_task.h"
#include "core/database/tables/database_errors.h"
#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/text/utf16.h"

namespace corvane::tactics {
namespace {

constexpr const char* kLeftMessage = "This session has left; create a new TacticSession to rejoin.";
constexpr const char* kViewerMessage = "Viewers can watch a session but cannot send changes.";
constexpr const char* kNotJoinedMessage = "Join the session before sending.";

}  // namespace

TacticSession::TacticSession(std::string tacticId, std::unique_ptr<TacticSessionChannel> channel,
                             TacticPeer self)
    : _tacticId(std::move(tacticId)), _channel(std::move(channel)), _self(std::move(self)) {
    // Set once here; later cursor updates start from a copy of `_ownCursor` and so keep the
    // sender's id.
    _ownCursor.actorId = _self.userId;
}

// The channel's callbacks hold a plain `this` and test this flag first, so clearing it keeps late
// ones away from the destroyed session.
TacticSession::~TacticSession() {
    *_alive = false;
}

std::string TacticSession::topicFor(const std::string& tacticId) {
    return "tactic:" + tacticId;
}

// A logic_error, unlike the TacticSessionException of a failed join or send: using a disposed
// session is a caller's mistake, not a state of the connection.
void TacticSession::assertAlive() const {
    if (_disposed) {
        throw std::logic_error("TacticSession for " + _tacticId + " was disposed.");
    }
}

// Starts from idle or failed. While joining or joined it returns at once, so a second call made
// during a join completes before that join does.
QFuture<void> TacticSession::join() {
    const auto keep = shared_from_this();
    assertAlive();
    if (_status == TacticSessionStatus::joining || _status == TacticSessionStatus::joined) {
        co_return;
    }
    if (_status == TacticSessionStatus::left) {
        throw TacticSessionException(kLeftMessage);
    }
    // The handlers are in place before the subscription opens, so messages that follow the join
    // immediately are not missed.
    bind();
    setStatus(TacticSessionStatus::joining);
    std::exception_ptr failure;
    try {
        QFuture<void> subscribed = _channel->subscribe();
        co_await awaitFuture(std::move(subscribed));
        // Presence is published after the subscription has succeeded; if either step throws, the
        // session becomes failed and the error goes on to the caller.
        QFuture<void> tracked = _channel->track(_self.toJson());
        co_await awaitFuture(std::move(tracked));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A session that left meanwhile stays left.
        if (_status == TacticSessionStatus::joining) {
            setStatus(TacticSessionStatus::failed);
        }
        std::rethrow_exception(failure);
    }
    // The session may have left or lost its channel during the waits. Then join ends without an
    // error and without becoming joined, so callers must read the status, not just the completed
    // future.
    if (_disposed || _status != TacticSessionStatus::joining) {
        co_return;
    }
    setStatus(TacticSessionStatus::joined);
    syncPeers();
    // A cursor or selection set before the join was merely stored, so it goes out now; otherwise
    // peers would not see it until its next change.
    if (_ownCursor.point || !_ownCursor.selection().empty()) {
        try {
            QFuture<void> sent = sendCursor();
            co_await awaitFuture(std::move(sent));
        } catch (const TacticSessionException&) {
            // A cursor that did not go out is sent with the next change.
        }
    }
}

void TacticSession::bind() {
    // A join after a failure uses the same channel, on which the listeners are already registered.
    // Registering them again could deliver each message twice.
    if (_bound) {
        return;
    }
    _bound = true;
    // Held weakly, so the callbacks do not extend the session's life; each must pass the test
    // before it touches a member through `this`.
    const std::weak_ptr<bool> alive = _alive;
    for (const char* event : {"cursor", "gesture", "lock", "op"}) {
        _channel->onBroadcast(event, [this, alive, event = std::string(event)](const OrderedJson& message) {
            if (auto held = alive.lock(); held && *held) {
                receive(event, message);
            }
        });
    }
    _channel->onPresenceSync([this, alive] {
        if (auto held = alive.lock(); held && *held) {
            syncPeers();
        }
    });
    _channel->setOnLost([this, alive](const std::optional<std::string>&) {
        if (auto held = alive.lock(); held && *held) {
            onChannelLost();
        }
    });
}

void TacticSession::receive(const std::string& event, const OrderedJson& payload) {
    if (_disposed) {
        return;
    }
    // Compares user ids, not devices: what the same user sends from a second device is dropped as
    // well.
    if (json::textMember(payload, "actorId") == _self.userId) {
        return;
    }
    std::optional<TacticSessionMessage> message;
    try {
        message = TacticSessionMessage::decode(event, payload);
    } catch (const db::FormatException&) {
        return;
    } catch (const std::exception& error) {
        // A wrong-typed key must not end the process: the message is dropped and logged.
        std::cerr << "live session " << _tacticId << ": dropped a " << event << " message: " << error.what()
                  << "\n";
        return;
    }
    // Decoding can also yield no message without throwing, and that is dropped silently, like a
    // format error.
    if (!message) {
        return;
    }
    // The cursor is merged before the message is handed on, so a listener on `_messages` already
    // finds the peer list up to date.
    if (const auto* cursor = std::get_if<TacticCursorMessage>(&message->value)) {
        applyPeerCursor(*cursor);
    }
    _messages.add(*message);
}

void TacticSession::syncPeers() {
    // Presence still counts while joining. After a loss or a leave it is ignored, or a late sync
    // would refill the list that was just emptied.
    if (_disposed || _status == TacticSessionStatus::idle || _status == TacticSessionStatus::failed ||
        _status == TacticSessionStatus::left) {
        return;
    }
    std::vector<TacticPeer> collected;
    for (const OrderedJson& payload : _channel->presenceState()) {
        TacticPeer peer;
        try {
            peer = TacticPeer::fromJson(payload);
        } catch (const std::exception&) {
            // One unreadable presence costs that entry alone, not the whole list.
            continue;
        }
        if (peer.userId == _self.userId) {
            continue;
        }
        // A user present from several devices is listed once, with the data of the last presence
        // read.
        const auto same = std::find_if(collected.begin(), collected.end(),
                                       [&](const TacticPeer& p) { return p.userId == peer.userId; });
        if (same != collected.end()) {
            *same = std::move(peer);
        } else {
            collected.push_back(std::move(peer));
        }
    }
    // Forgets the cursors of users who are gone, so someone who comes back does not reappear with
    // an old cursor or selection.
    std::erase_if(_peerCursors, [&](const auto& entry) {
        return std::none_of(collected.begin(), collected.end(),
                            [&](const TacticPeer& p) { return p.userId == entry.first; });
    });
    for (TacticPeer& peer : collected) {
        peer = withCursor(peer);
    }
    // User ids are unique here, so name and then id give one fixed order. Without it, the same
    // peers read in another order would look like a change to publishPeers.
    std::sort(collected.begin(), collected.end(), [](const TacticPeer& a, const TacticPeer& b) {
        if (a.displayName != b.displayName) {
            return text::lessByUtf16(a.displayName, b.displayName);
        }
        return text::lessByUtf16(a.userId, b.userId);
    });
    publishPeers(std::move(collected));
}

// A cursor from a user not yet listed is remembered and shown once a presence sync lists that
// user.
void TacticSession::applyPeerCursor(const TacticCursorMessage& message) {
    _peerCursors[message.actorId] = message;
    const auto listed = std::find_if(_peers.begin(), _peers.end(),
                                     [&](const TacticPeer& p) { return p.userId == message.actorId; });
    if (listed == _peers.end()) {
        return;
    }
    // Works on a copy: publishPeers compares with `_peers`, so an edit in place would look
    // unchanged and no event would go out.
    std::vector<TacticPeer> next = _peers;
    next[static_cast<std::size_t>(listed - _peers.begin())] = withCursor(*listed);
    publishPeers(std::move(next));
}

TacticPeer TacticSession::withCursor(const TacticPeer& peer) const {
    const auto found = _peerCursors.find(peer.userId);
    if (found == _peerCursors.end()) {
        return peer;
    }
    const TacticCursorMessage& message = found->second;
    const std::vector<std::string> selection = message.selection();
    // The message replaces cursor and selection together. One with no point and the selection [a]
    // asks to clear the cursor and sets the selection to [a]; one with a point and no selection
    // does the reverse.
    return peer.copyWith({.cursor = message.point,
                          .clearCursor = !message.point.has_value(),
                          .selectedEntityId = message.selectedEntityId,
                          .selectedEntityIds = selection,
                          .clearSelection = selection.empty()});
}

void TacticSession::publishPeers(std::vector<TacticPeer> peers) {
    if (peers == _peers) {
        return;
    }
    _peers = std::move(peers);
    _peerChanges.add(_peers);
}

void TacticSession::setStatus(TacticSessionStatus status) {
    if (status == _status) {
        return;
    }
    _status = status;
    _statusChanges.add(status);
}

// Moves to failed, from which join() may be tried again. A loss reported after leaving is ignored,
// so closing the channel on purpose does not turn left into failed.
void TacticSession::onChannelLost() {
    if (_disposed || _status == TacticSessionStatus::left || _status == TacticSessionStatus::failed) {
        return;
    }
    setStatus(TacticSessionStatus::failed);
    publishPeers({});
}

// A session that was never joined becomes left without touching the channel, and a repeated call
// changes nothing.
QFuture<void> TacticSession::leave() {
    const auto keep = shared_from_this();
    if (_status == TacticSessionStatus::idle || _status == TacticSessionStatus::left) {
        setStatus(TacticSessionStatus::left);
        co_return;
    }
    // Set before the wait, so that a join still in progress stops at its status check and a
    // closing channel is not taken for a loss.
    setStatus(TacticSessionStatus::left);
    std::exception_ptr failure;
    try {
        QFuture<void> removed = _channel->unsubscribe();
        co_await awaitFuture(std::move(removed));
    } catch (...) {
        failure = std::current_exception();
    }
    // The peers are cleared even when unsubscribing failed; the error is passed on after that.
    publishPeers({});
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void TacticSession::dispose() {
    if (_disposed) {
        return;
    }
    // Set first, so new calls are refused while the leave is still running. leave() itself does
    // not test the flag and can therefore still be used here.
    _disposed = true;
    const auto keep = shared_from_this();
    // The session is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // whereas the lambda object with its captures is gone after this statement, before the wait
    // ends.
    [](std::shared_ptr<TacticSession> session) -> QFuture<void> {
        try {
            QFuture<void> left = session->leave();
            co_await awaitFuture(std::move(left));
        } catch (...) {
            // Nothing waits for a disposed session's leave.
        }
        // Closed after the leave, so listeners still receive the left status and the emptied peer
        // list.
        session->_statusChanges.close();
        session->_peerChanges.close();
        session->_messages.close();
    }(keep);
}

QFuture<void> TacticSession::updateCursor(std::optional<geometry::Point2> point) {
    const auto keep = shared_from_this();
    assertAlive();
    // Starts from the full own state, since each cursor message carries point and selection
    // together; moving the cursor keeps the selection.
    TacticCursorMessage next = _ownCursor;
    next.point = point;
    QFuture<void> updated = updateSelfCursor(std::move(next));
    co_await awaitFuture(std::move(updated));
}

QFuture<void> TacticSession::updateSelections(std::vector<std::string> entityIds) {
    const auto keep = shared_from_this();
    assertAlive();
    TacticCursorMessage next = _ownCursor;
    // The first id is also sent as the single selection: [p7, p9] gives p7 and the full list, and
    // an empty list gives no single id. It is read before the list is moved away below.
    next.selectedEntityId = entityIds.empty() ? std::nullopt : std::optional<std::string>(entityIds.front());
    next.selectedEntityIds = std::move(entityIds);
    QFuture<void> updated = updateSelfCursor(std::move(next));
    co_await awaitFuture(std::move(updated));
}

QFuture<void> TacticSession::updateSelfCursor(TacticCursorMessage next) {
    if (next == _ownCursor) {
        QPromise<void> done;
        done.start();
        done.finish();
        return done.future();
    }
    // Remembered even when it cannot be sent yet; join() sends the stored state later. An
    // unchanged state sends nothing.
    _ownCursor = std::move(next);
    if (_status != TacticSessionStatus::joined) {
        QPromise<void> done;
        done.start();
        done.finish();
        return done.future();
    }
    return sendCursor();
}

QFuture<void> TacticSession::sendCursor() {
    if (!_self.canWrite) {
        // A viewer's cursor and selection stay on this device.
        QPromise<void> done;
        done.start();
        done.finish();
        return done.future();
    }
    return _channel->sendBroadcast("cursor", _ownCursor.toJson());
}

// Refusals come back as failed futures, not as throws. They are tested in order: a disposed
// session reports that first, and a viewer is told so even before joining.
QFuture<void> TacticSession::send(const TacticSessionMessage& message) {
    std::exception_ptr refusal;
    if (_disposed) {
        refusal =
            std::make_exception_ptr(std::logic_error("TacticSession for " + _tacticId + " was disposed."));
    } else if (!_self.canWrite) {
        refusal = std::make_exception_ptr(TacticSessionException(kViewerMessage));
    } else if (_status != TacticSessionStatus::joined) {
        refusal = std::make_exception_ptr(TacticSessionException(kNotJoinedMessage));
    }
    if (refusal) {
        QPromise<void> failed;
        failed.start();
        failed.setException(refusal);
        failed.finish();
        return failed.future();
    }
    return _channel->sendBroadcast(std::string(message.event()), message.toJson());
}

QFuture<void> TacticSession::sendGesture(std::string entityId, std::optional<std::string> frameId,
                                         TacticGestureKind kind, geometry::Point2 point) {
    return send(TacticSessionMessage{TacticGestureMessage{.actorId = _self.userId,
                                                          .entityId = std::move(entityId),
                                                          .kind = kind,
                                                          .x = point.x,
                                                          .y = point.y,
                                                          .frameId = std::move(frameId)}});
}

// Claim and release are the same message with a different flag. The session just broadcasts it and
// keeps no record of who holds a lock.
QFuture<void> TacticSession::claimLock(std::string entityId) {
    return send(TacticSessionMessage{
        TacticLockMessage{.actorId = _self.userId, .entityId = std::move(entityId), .claim = true}});
}

QFuture<void> TacticSession::releaseLock(std::string entityId) {
    return send(TacticSessionMessage{
        TacticLockMessage{.actorId = _self.userId, .entityId = std::move(entityId), .claim = false}});
}

QFuture<TacticOpMessage> TacticSession::sendOp(BoardDelta delta, TacticOpVerb verb) {
    const auto keep = shared_from_this();
    // Numbered from the counter as the call starts: overlapping sends share a number.
    const std::int64_t seq = _localSeq + 1;
    const TacticOpMessage message{
        .actorId = _self.userId, .localSeq = seq, .verb = verb, .delta = std::move(delta)};
    QFuture<void> sent = send(TacticSessionMessage{message});
    co_await awaitFuture(std::move(sent));
    // Reached after a successful send, so a failed operation's number is used again: with the
    // counter at 4, a failed 5 is followed by another 5. The maximum keeps the counter from going
    // back when an older send ends late: if 6 is already done, a late 5 leaves it at 6.
    _localSeq = std::max(_localSeq, seq);
    co_return message;
}

}  // namespace corvane::tactics
