/*
 * Keeps one tactic's editing session with its peers and mirrors it into a single published state.
 * build() asks for a session, subscribes to its streams and joins; teardown() undoes that, and a
 * retry, a return from the background or a changed own peer runs the two back to back. Outgoing
 * calls pass through writable() and hand their futures to guard(), while incoming messages become
 * locks, gestures or queued ops. Later state changes go through update(), which publishes a
 * modified copy. Timers and some continuations capture this, so they must be cancelled or check
 * _alive before they touch the controller.
 */
#include "features/tactics/presentation/live/tactic_live_session_controller.h"

#include <QTimer>
#include <iostream>

#include "core/time/timestamp.h"

namespace corvane::tactics {

namespace {

constexpr std::size_t kMaxRecentOps = 5;

// Turns a finished future's outcome into a value: waitForFinished() rethrows the stored exception,
// which is caught and returned, and null means success. It is called from continuations, where the
// future is already done, so the wait does not block.
std::exception_ptr liveFailureOf(QFuture<void>& future) {
    try {
        future.waitForFinished();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

int msOf(std::chrono::milliseconds duration) {
    return static_cast<int>(duration.count());
}

}  // namespace

// Doubles step by step and stops once the limit is reached, so a large attempt count cannot
// overflow. With the default timing, attempts 0 to 4 give 3, 6, 12, 24 and 48 seconds; attempt 5
// reaches 96 and is cut to 60.
std::chrono::milliseconds TacticLiveSessionTiming::joinRetryAfter(int attempt) const {
    std::chrono::milliseconds delay = joinRetryBase;
    for (int i = 0; i < attempt && delay < joinRetryMax; ++i) {
        delay *= 2;
    }
    return std::min(delay, joinRetryMax);
}

// The timers must exist before build() runs, because a join that fails at once already asks
// _retryTimer whether it is active. They are made from _deps.timers, so _deps has to stay declared
// before them in the class.
TacticLiveSessionController::TacticLiveSessionController(Dependencies dependencies)
    : _deps(std::move(dependencies))
    , _gestureTimer(_deps.timers.singleShot())
    , _cursorTimer(_deps.timers.singleShot())
    , _retryTimer(_deps.timers.singleShot()) {
    build();
}

TacticLiveSessionController::~TacticLiveSessionController() {
    dispose();
}

// Takes effect once, so the destructor may call it again. _alive is cleared before teardown, so a
// join or write that finishes later returns without touching members. Dropping newSession makes a
// later build() end in the idle state instead of opening another session.
void TacticLiveSessionController::dispose() {
    if (!*_alive) {
        return;
    }
    *_alive = false;
    teardown();
    _deps.newSession = nullptr;
    _remoteQueue.clear();
}

void TacticLiveSessionController::build() {
    _session = _deps.newSession ? _deps.newSession() : nullptr;
    if (!_session) {
        // With no session to join there is nothing to back off from, so the count starts again at
        // the first delay.
        _joinAttempts = 0;
        _state.publish(TacticLiveSessionState{});
        return;
    }
    TacticLiveSessionState initial;
    initial.self = _session->self();
    initial.status = _session->status();
    _state.publish(initial);
    // The listeners are attached before join(), so events raised while joining are not missed.
    _subscriptions.push_back(
        _session->statusChanges().listen([this](TacticSessionStatus s) { onStatus(s); }));
    _subscriptions.push_back(
        _session->peerChanges().listen([this](const std::vector<TacticPeer>& peers) { onPeers(peers); }));
    _subscriptions.push_back(
        _session->messages().listen([this](const TacticSessionMessage& m) { onMessage(m); }));
    join();
}

// The order matters: subscriptions go first so that disposing the session cannot call back into
// onStatus(), and _session is emptied before dispose() so that code reached from there sees no
// session. _joinAttempts and _remoteQueue are left alone, so the back-off continues over a rebuild
// and received ops stay queued.
void TacticLiveSessionController::teardown() {
    _subscriptions.clear();
    cancelTimers();
    _retryTimer->cancel();
    unregisterLive(true);
    if (auto session = std::exchange(_session, nullptr)) {
        session->dispose();
    }
}

void TacticLiveSessionController::join() {
    const std::weak_ptr<bool> alive = _alive;
    // A synchronous launch runs the continuation where the future finishes, or right here if it
    // already has. The flag is tested before this is used, since the controller may be gone by
    // then.
    _session->join().then(QtFuture::Launch::Sync, [this, alive](QFuture<void> joined) {
        if (liveFailureOf(joined) && alive.lock() && *alive.lock()) {
            scheduleJoinRetry();
        }
    });
}

void TacticLiveSessionController::scheduleJoinRetry() {
    // A failed join can be reported twice, by the future and by the failed status. The active
    // timer turns the second report into a no-op, so one failure raises _joinAttempts once.
    if (_paused || !_session || _retryTimer->isActive()) {
        return;
    }
    const auto delay = _deps.timing.joinRetryAfter(_joinAttempts);
    ++_joinAttempts;
    _retryTimer->start(msOf(delay), [this] { retryJoin(); });
}

void TacticLiveSessionController::retryJoin() {
    // This can also be called directly, ahead of the timer, so a waiting retry is cancelled first.
    _retryTimer->cancel();
    if (!_session || _session->status() == TacticSessionStatus::joined || _paused) {
        return;
    }
    // A session that failed or left cannot join again: a fresh one replaces it.
    teardown();
    build();
}

// Of the statuses, failed alone starts the back-off; a session that has left stays left until
// something rebuilds it.
void TacticLiveSessionController::onStatus(TacticSessionStatus status) {
    if (!_session) {
        return;
    }
    switch (status) {
        case TacticSessionStatus::joined: {
            // A successful join ends the back-off, so the next failure waits the base delay again.
            _joinAttempts = 0;
            registerLive();
            update([&](TacticLiveSessionState& s) {
                s.status = TacticSessionStatus::joined;
                s.self = _session->self();
                s.peers = _session->peers();
            });
            return;
        }
        case TacticSessionStatus::left:
            unregisterLive();
            update([](TacticLiveSessionState& s) { s.status = TacticSessionStatus::left; });
            return;
        case TacticSessionStatus::failed:
            unregisterLive();
            // Peers' locks and gestures would otherwise outlast the connection that could end
            // them. This leaves the retry timer alone, which is started next.
            clearEphemeral();
            scheduleJoinRetry();
            update([](TacticLiveSessionState& s) { s.status = TacticSessionStatus::failed; });
            return;
        case TacticSessionStatus::idle:
        case TacticSessionStatus::joining:
            break;
    }
    update([status](TacticLiveSessionState& s) { s.status = status; });
}

// Going to the background may pass through hidden, paused and detached; _paused makes the first of
// them leave and the others do nothing. It is set before leave() so that a status change this
// causes cannot schedule a retry.
void TacticLiveSessionController::didChangeAppLifecycleState(AppLifecycleState lifecycle) {
    switch (lifecycle) {
        case AppLifecycleState::resumed:
            if (_paused) {
                _paused = false;
                teardown();
                build();
            }
            return;
        case AppLifecycleState::inactive:
            return;
        case AppLifecycleState::hidden:
        case AppLifecycleState::paused:
        case AppLifecycleState::detached:
            if (!_paused && _session) {
                _paused = true;
                leave();
            }
            return;
    }
}

// A missing session counts as no peer, so two empty values compare equal and nothing is rebuilt.
// While paused the change is skipped, because the return builds a new session anyway.
void TacticLiveSessionController::followSelf(const std::optional<TacticPeer>& self) {
    const std::optional<TacticPeer> current =
        _session ? std::optional<TacticPeer>(_session->self()) : std::nullopt;
    if (current == self || _paused) {
        return;
    }
    teardown();
    build();
}

// The write right comes from the published state but the status from the session itself, so a
// status not yet published already closes the gate. The raw pointer is for use within the current
// call, as teardown() lets go of the session.
TacticSession* TacticLiveSessionController::writable() const {
    if (!_session || !_state.state().canWrite() || _session->status() != TacticSessionStatus::joined) {
        return nullptr;
    }
    return _session.get();
}

// An actor missing from the peer list does not count as a viewer, so an op that arrives before the
// list does is still taken.
bool TacticLiveSessionController::fromListedViewer(const std::string& actorId) const {
    const TacticPeer* peer = _state.state().peer(actorId);
    return peer != nullptr && !peer->canWrite;
}

// The continuation copies the tactic id and not this, so a send may finish after the controller is
// gone.
void TacticLiveSessionController::guard(QFuture<void> send) const {
    const std::string tacticId = _deps.tacticId;
    send.then(QtFuture::Launch::Sync, [tacticId](QFuture<void> sent) {
        try {
            sent.waitForFinished();
        } catch (const TacticSessionException&) {
            // Refused or unacknowledged sends never block local editing.
        } catch (const std::exception& error) {
            std::cerr << "live session " << tacticId << ": a send failed: " << error.what() << "\n";
        }
    });
}

// Copies the state, edits the copy and publishes it once. Edits that belong together go into one
// call, so that listeners do not see half a change.
void TacticLiveSessionController::update(const std::function<void(TacticLiveSessionState&)>& change) {
    TacticLiveSessionState next = _state.state();
    change(next);
    _state.publish(std::move(next));
}

// Holds one timer per key: a repeated start reuses the entry, so a stream of gestures on one
// entity needs a single expiry timer.
void TacticLiveSessionController::startTimer(TimerMap& timers, const std::string& key,
                                             std::chrono::milliseconds delay, std::function<void()> fire) {
    auto& timer = timers[key];
    if (!timer) {
        timer = _deps.timers.singleShot();
    }
    timer->start(msOf(delay), std::move(fire));
}

void TacticLiveSessionController::cancelTimer(TimerMap& timers, const std::string& key) {
    const auto found = timers.find(key);
    if (found != timers.end()) {
        found->second->cancel();
        timers.erase(found);
    }
}

// Throttles: the first value goes out at once, the newest one when the window ends.

void TacticLiveSessionController::updateCursor(const std::optional<geometry::Point2>& point) {
    if (writable() == nullptr) {
        return;
    }
    // With the default 200 ms, moves at 0, 50 and 120 ms send the first at once and the third at
    // 200; the second is overwritten. If nothing waits at 400, the timer is not restarted and the
    // next move goes out immediately.
    _pendingCursor = point;
    if (!_cursorTimer->isActive()) {
        flushCursor();
    }
}

void TacticLiveSessionController::flushCursor() {
    _cursorTimer->cancel();
    const auto pending = std::exchange(_pendingCursor, std::nullopt);
    TacticSession* session = writable();
    if (!pending || session == nullptr) {
        return;
    }
    guard(session->updateCursor(*pending));
    _cursorTimer->start(msOf(_deps.timing.cursorInterval), [this] { flushCursor(); });
}

void TacticLiveSessionController::sendGesture(const std::string& entityId,
                                              const std::optional<std::string>& frameId,
                                              TacticGestureKind kind, geometry::Point2 point) {
    if (writable() == nullptr) {
        return;
    }
    // One slot serves all entities, so the newest gesture replaces a waiting one whichever entity
    // that belongs to.
    _pendingGesture = PendingGesture{entityId, frameId, kind, point};
    if (!_gestureTimer->isActive()) {
        flushGesture();
    }
}

void TacticLiveSessionController::flushGesture() {
    _gestureTimer->cancel();
    const auto pending = std::exchange(_pendingGesture, std::nullopt);
    TacticSession* session = writable();
    if (!pending || session == nullptr) {
        return;
    }
    guard(session->sendGesture(pending->entityId, pending->frameId, pending->kind, pending->point));
    _gestureTimer->start(msOf(_deps.timing.gestureInterval), [this] { flushGesture(); });
}

void TacticLiveSessionController::broadcastEdit(const BoardEdit& edit) {
    broadcastDelta(edit.forward, TacticOpVerbInference::infer(edit));
}

void TacticLiveSessionController::broadcastDelta(const BoardDelta& delta, TacticOpVerb verb) {
    TacticSession* session = writable();
    if (session == nullptr || delta.isEmpty()) {
        return;
    }
    // Touched before the send, so the live set has the ids by the time a peer can receive the op.
    touch(delta);
    // The empty continuation drops the returned message and yields the QFuture<void> that guard()
    // takes; a failure still passes through it.
    guard(session->sendOp(delta, verb).then(QtFuture::Launch::Sync, [](const TacticOpMessage&) {}));
    if (_deps.noteSent) {
        guard(_deps.noteSent(delta));
    }
}

void TacticLiveSessionController::touch(const BoardDelta& delta) {
    LiveTacticSessions* registry = _deps.registry ? _deps.registry() : nullptr;
    if (registry == nullptr) {
        return;
    }
    // Frames, poses and removed rows are added to what touchedIds() returns, and a pose also
    // contributes the id of its frame. Repeated ids are not filtered here.
    std::vector<std::string> ids = TacticLiveEntity::touchedIds(delta);
    for (const auto& row : delta.frames) {
        ids.push_back(row.id);
    }
    for (const auto& row : delta.poses) {
        ids.push_back(row.id);
        ids.push_back(row.frameId);
    }
    for (const auto* set : {&delta.removedFrameIds, &delta.removedPoseIds}) {
        const auto removed = set->inOrder();
        ids.insert(ids.end(), removed.begin(), removed.end());
    }
    registry->touch(_deps.tacticId, ids);
}

void TacticLiveSessionController::updateSelections(const std::set<std::string>& entityIds) {
    if (TacticSession* session = writable()) {
        guard(session->updateSelections(std::vector<std::string>(entityIds.begin(), entityIds.end())));
    }
}

// Refuses when a peer holds the lock. Without a writable session the claim is granted, so editing
// goes on offline, but no lock is recorded or sent.
bool TacticLiveSessionController::tryClaim(const std::string& entityId) {
    if (_state.state().isLockedByPeer(entityId)) {
        return false;
    }
    TacticSession* session = writable();
    if (session == nullptr) {
        return true;
    }
    const std::string self = session->self().userId;
    // Recorded without waiting for the send, so the caller can start editing at once.
    update([&](TacticLiveSessionState& s) { s.locks[entityId] = self; });
    guard(session->claimLock(entityId));
    return true;
}

void TacticLiveSessionController::release(const std::string& entityId) {
    TacticSession* session = writable();
    // The holder is optional, so an unlocked entity fails this test too and a second release does
    // nothing.
    if (session == nullptr || _state.state().lockHolder(entityId) != session->self().userId) {
        return;
    }
    if (_pendingGesture && _pendingGesture->entityId == entityId) {
        flushGesture();  // the final position goes out before the release
    }
    update([&](TacticLiveSessionState& s) { s.locks.erase(entityId); });
    guard(session->releaseLock(entityId));
}

void TacticLiveSessionController::onMessage(const TacticSessionMessage& message) {
    // The realtime service refuses a viewer's changes; a peer listed as a viewer is not trusted
    // with them either, whatever it sends.
    if (std::holds_alternative<TacticCursorMessage>(message.value) || fromListedViewer(message.actorId())) {
        return;
    }
    if (const auto* gesture = std::get_if<TacticGestureMessage>(&message.value)) {
        onGesture(*gesture);
    } else if (const auto* lock = std::get_if<TacticLockMessage>(&message.value)) {
        onLock(*lock);
    } else if (const auto* op = std::get_if<TacticOpMessage>(&message.value)) {
        // Writes are asynchronous and must land in arrival order, so ops queue while locks and
        // gestures take effect at once. When _applying is set, the running chain picks this op up
        // itself.
        _remoteQueue.push_back(*op);
        if (!_applying) {
            applyNext();
        }
    }
}

void TacticLiveSessionController::onLock(const TacticLockMessage& message) {
    const auto holder = _state.state().lockHolder(message.entityId);
    if (message.claim) {
        if (holder && *holder != message.actorId) {
            return;  // the first claim this client saw wins here
        }
        // A repeated claim shows that the holder is back, so a pending expiry must not take the
        // lock away.
        cancelTimer(_lockExpiry, message.entityId);
        update([&](TacticLiveSessionState& s) { s.locks[message.entityId] = message.actorId; });
        return;
    }
    // A release from anyone but the holder is ignored.
    if (holder == message.actorId) {
        update([&](TacticLiveSessionState& s) { s.locks.erase(message.entityId); });
    }
}

void TacticLiveSessionController::onPeers(const std::vector<TacticPeer>& peers) {
    const std::string self = _state.state().self ? _state.state().self->userId : std::string();
    const auto present = [&peers](const std::string& id) {
        return std::any_of(peers.begin(), peers.end(), [&](const TacticPeer& p) { return p.userId == id; });
    };
    for (const auto& [entityId, holder] : _state.state().locks) {
        if (holder == self) {
            continue;
        }
        if (!present(holder)) {
            // An absent holder gets a grace period, so a brief reconnect keeps the lock. Testing
            // for a running timer stops later peer lists from extending it: with the default
            // timing, a holder gone at 0 ms and still missing in a list at 1500 loses the lock at
            // 2000.
            if (_lockExpiry.count(entityId) == 0) {
                startTimer(_lockExpiry, entityId, _deps.timing.lockGrace,
                           [this, entityId = entityId, holder = holder] { expireLock(entityId, holder); });
            }
        } else {
            cancelTimer(_lockExpiry, entityId);
        }
    }
    // Published after the loop, which walks the lock map of the current state.
    update([&](TacticLiveSessionState& s) { s.peers = peers; });
}

void TacticLiveSessionController::expireLock(const std::string& entityId, const std::string& holder) {
    _lockExpiry.erase(entityId);
    const TacticLiveSessionState& now = _state.state();
    // While the timer ran, the lock may have changed hands or its holder may have returned; either
    // way it stays.
    if (now.lockHolder(entityId) != holder || now.peer(holder) != nullptr) {
        return;
    }
    update([&](TacticLiveSessionState& s) {
        s.locks.erase(entityId);
        std::erase_if(s.gestures, [&](const auto& entry) { return entry.second.actorId == holder; });
    });
}

void TacticLiveSessionController::onGesture(const TacticGestureMessage& message) {
    const auto holder = _state.state().lockHolder(message.entityId);
    // A locked entity takes gestures from its holder alone; an unlocked one takes them from
    // whoever sends first or last.
    if (holder && *holder != message.actorId) {
        return;
    }
    // A drag that goes silent without an op ends after this lifetime instead of staying on the
    // board.
    startTimer(_gestureExpiry, message.entityId, _deps.timing.gestureLifetime,
               [this, entityId = message.entityId] { dropGesture(entityId); });
    const TacticLiveGesture gesture{.actorId = message.actorId,
                                    .kind = message.kind,
                                    .point = message.point(),
                                    .receivedAt = time::toEpochMilliseconds(_deps.clock->now()),
                                    .frameId = message.frameId};
    update([&](TacticLiveSessionState& s) { s.gestures[message.entityId] = gesture; });
}

void TacticLiveSessionController::dropGesture(const std::string& entityId) {
    _gestureExpiry.erase(entityId);
    if (_state.state().gestures.count(entityId) != 0) {
        update([&](TacticLiveSessionState& s) { s.gestures.erase(entityId); });
    }
}

// Takes one op and calls itself again when that write has ended, well or badly, so writes do not
// overlap. _applying stays true through the chain and falls when the queue is empty. Without a
// session or a writer, the queued ops are dropped.
void TacticLiveSessionController::applyNext() {
    if (_remoteQueue.empty()) {
        _applying = false;
        return;
    }
    _applying = true;
    TacticOpMessage op = std::move(_remoteQueue.front());
    _remoteQueue.pop_front();
    // Kept by value so that finishRemote() can tell whether the same session is still current once
    // the write is done.
    const std::shared_ptr<TacticSession> session = _session;
    if (!session || !_deps.applyRemote) {
        applyNext();
        return;
    }
    // Recorded before the write, so a pull meanwhile counts the difference as the session's.
    touch(op.delta);
    const std::weak_ptr<bool> alive = _alive;
    QFuture<void> written;
    // applyRemote may throw before it returns a future. Caught here, the chain moves on to the
    // next op instead of stalling with _applying set.
    try {
        written = _deps.applyRemote(op.delta);
    } catch (const std::exception& error) {
        std::cerr << "live session " << _deps.tacticId << ": a peer's op was not applied: " << error.what()
                  << "\n";
        applyNext();
        return;
    }
    written.then(QtFuture::Launch::Sync, [this, alive, session, op = std::move(op)](QFuture<void> done) {
        const auto held = alive.lock();
        if (!held || !*held) {
            return;
        }
        if (const std::exception_ptr failure = liveFailureOf(done)) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                std::cerr << "live session " << _deps.tacticId
                          << ": a peer's op was not applied: " << error.what() << "\n";
            } catch (...) {
            }
        } else {
            finishRemote(session, op);
        }
        applyNext();
    });
}

void TacticLiveSessionController::finishRemote(const std::shared_ptr<TacticSession>& session,
                                               const TacticOpMessage& op) {
    if (_session != session) {
        return;  // torn down or rebuilt meanwhile: the rows are written, no feed line
    }
    const std::vector<std::string> touched = TacticLiveEntity::touchedIds(op.delta);
    // The op has now written these entities, so their drag previews end with it, timers first and
    // entries in the update below.
    for (const std::string& id : touched) {
        cancelTimer(_gestureExpiry, id);
    }
    const TacticPeer* actor = _state.state().peer(op.actorId);
    const TacticLiveOp entry{.id = ++_opCounter,
                             .actorName = actor != nullptr ? actor->displayName : std::string(),
                             .colorIndex = PeerPalette::indexFor(op.actorId),
                             .verb = op.verb,
                             .entity = TacticLiveEntity::describe(op.delta)};
    startTimer(_opExpiry, std::to_string(entry.id), _deps.timing.opLifetime,
               [this, id = entry.id] { expireOp(id); });
    update([&](TacticLiveSessionState& s) {
        s.recentOps.push_back(entry);
        // With five lines showing, a sixth op pushes the oldest out, and its timer goes too
        // because nothing is left to expire.
        while (s.recentOps.size() > kMaxRecentOps) {
            cancelTimer(_opExpiry, std::to_string(s.recentOps.front().id));
            s.recentOps.erase(s.recentOps.begin());
        }
        for (const std::string& id : touched) {
            s.gestures.erase(id);
        }
        // The counter moves even when two ops carry equal deltas, so a watcher can tell them
        // apart.
        ++s.remoteOpSeq;
        s.lastRemoteDelta = op.delta;
    });
}

void TacticLiveSessionController::expireOp(std::int64_t id) {
    _opExpiry.erase(std::to_string(id));
    const auto& ops = _state.state().recentOps;
    if (std::any_of(ops.begin(), ops.end(), [id](const TacticLiveOp& op) { return op.id == id; })) {
        update([id](TacticLiveSessionState& s) {
            std::erase_if(s.recentOps, [id](const TacticLiveOp& op) { return op.id == id; });
        });
    }
}

// The session and its subscriptions are kept, so the left status can still arrive through
// onStatus(). The tactic leaves the live set at once rather than waiting for that.
void TacticLiveSessionController::leave() {
    unregisterLive();
    if (!_session) {
        return;
    }
    clearEphemeral();
    guard(_session->leave());
}

void TacticLiveSessionController::clearEphemeral() {
    cancelTimers();
    update([](TacticLiveSessionState& s) {
        s.peers.clear();
        s.gestures.clear();
        s.locks.clear();
        s.recentOps.clear();
    });
}

// Stops the keyed expiries and both throttles and discards their waiting values. _retryTimer is
// left out, so teardown() cancels it separately.
void TacticLiveSessionController::cancelTimers() {
    for (TimerMap* timers : {&_gestureExpiry, &_lockExpiry, &_opExpiry}) {
        for (auto& [key, timer] : *timers) {
            timer->cancel();
        }
        timers->clear();
    }
    _gestureTimer->cancel();
    _cursorTimer->cancel();
    _pendingGesture.reset();
    _pendingCursor.reset();
}

void TacticLiveSessionController::registerLive() {
    if (_registered) {
        return;
    }
    // _registered turns true when the set was really there, so a missing set is tried again on the
    // next join.
    if (LiveTacticSessions* registry = _deps.registry()) {
        registry->add(_deps.tacticId);
        _registered = true;
    }
}

void TacticLiveSessionController::unregisterLive(bool deferred) {
    if (!_registered) {
        return;
    }
    // Cleared at once even when the removal is deferred, so a second call does nothing.
    _registered = false;
    if (!deferred) {
        if (LiveTacticSessions* registry = _deps.registry()) {
            registry->leave(_deps.tacticId);
        }
        return;
    }
    // Teardown runs while providers are disposed: the set is left on a later turn, if it still exists.
    QTimer::singleShot(0, [registry = _deps.registry, tacticId = _deps.tacticId] {
        if (LiveTacticSessions* set = registry()) {
            set->leave(tacticId);
        }
    });
}

}  // namespace corvane::tactics
