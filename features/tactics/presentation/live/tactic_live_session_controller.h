#pragma once

// Runs the live session of one tactic for the editor: joins and retries with back-off, leaves in
// the background and rejoins on return, throttles the own cursor and drags, keeps the edit locks,
// applies peers' ops one after another in arrival order, keeps the activity feed, and enters the
// tactic into the live set while joined. UI thread only; never throws towards the editor.

#include <QFuture>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/async/observable.h"
#include "core/sync/sync_revision.h"
#include "core/sync/sync_scheduler.h"
#include "core/time/clock.h"
#include "features/tactics/data/live/tactic_session.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "features/tactics/presentation/editor/editor_timers.h"

namespace corvane::tactics {

/// The controller's intervals.
struct TacticLiveSessionTiming {
    std::chrono::milliseconds gestureInterval{83};
    std::chrono::milliseconds cursorInterval{200};
    std::chrono::milliseconds gestureLifetime{1500};
    std::chrono::milliseconds opLifetime{5000};
    std::chrono::milliseconds lockGrace{2000};
    std::chrono::milliseconds joinRetryBase{3000};
    std::chrono::milliseconds joinRetryMax{60000};

    /// `joinRetryBase` × 2^attempt, at most `joinRetryMax`; attempt 0 is the first retry.
    std::chrono::milliseconds joinRetryAfter(int attempt) const;
};

class TacticLiveSessionController final : public EditorLiveSession {
public:
    struct Dependencies {
        std::string tacticId;
        TacticLiveSessionTiming timing{};
        /// A new session object for the tactic, not joined; none without a backend client, a cloud
        /// session or an active membership of the tactic's workspace.
        std::function<std::shared_ptr<TacticSession>()> newSession;
        /// Writes a peer's op as a mirror write: the change is the peer's, so it marks nothing here
        /// for push (the peer pushes it) and a viewer's board follows it too.
        std::function<QFuture<void>(BoardDelta delta)> applyRemote;
        /// Notes an op this device sent: a peer that applies it pushes it inside its own board.
        std::function<QFuture<void>(BoardDelta delta)> noteSent;
        /// The live set, or none once it is gone.
        std::function<LiveTacticSessions*()> registry = [] {
            return static_cast<LiveTacticSessions*>(nullptr);
        };
        EditorTimerFactory timers = EditorTimerFactory::qt();
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    explicit TacticLiveSessionController(Dependencies dependencies);
    ~TacticLiveSessionController() override;

    Observable<TacticLiveSessionState>& state() override { return _state; }
    void broadcastEdit(const BoardEdit& edit) override;
    void broadcastDelta(const BoardDelta& delta, TacticOpVerb verb) override;
    bool tryClaim(const std::string& entityId) override;
    void release(const std::string& entityId) override;
    void sendGesture(const std::string& entityId, const std::optional<std::string>& frameId,
                     TacticGestureKind kind, geometry::Point2 point) override;
    void updateSelections(const std::set<std::string>& entityIds) override;
    void updateCursor(const std::optional<geometry::Point2>& point) override;
    void retryJoin() override;
    void leave() override;
    void didChangeAppLifecycleState(AppLifecycleState lifecycle);
    /// A new session when the own peer now differs by value from the current session's (another
    /// user, name or write right, or a peer where there was none).
    void followSelf(const std::optional<TacticPeer>& self);
    /// Ends the session for good (its provider is disposed): whoever still holds the controller
    /// holds an idle one.
    void dispose();

    const std::shared_ptr<TacticSession>& session() const { return _session; }
    int joinAttempts() const { return _joinAttempts; }
    bool retryPending() const { return _retryTimer->isActive(); }

private:
    /// Records the entities an op of the session touched in the live set, for the sync engine.
    void touch(const BoardDelta& delta);

    struct PendingGesture {
        std::string entityId;
        std::optional<std::string> frameId;
        TacticGestureKind kind;
        geometry::Point2 point;
    };
    using TimerMap = std::map<std::string, std::unique_ptr<EditorTimer>>;

    void build();
    void teardown();
    void join();
    void scheduleJoinRetry();
    void onStatus(TacticSessionStatus status);
    void onPeers(const std::vector<TacticPeer>& peers);
    void onMessage(const TacticSessionMessage& message);
    void onGesture(const TacticGestureMessage& message);
    void onLock(const TacticLockMessage& message);
    void applyNext();
    void finishRemote(const std::shared_ptr<TacticSession>& session, const TacticOpMessage& op);
    void expireLock(const std::string& entityId, const std::string& holder);
    void dropGesture(const std::string& entityId);
    void expireOp(std::int64_t id);
    void flushCursor();
    void flushGesture();
    void clearEphemeral();
    void cancelTimers();
    void registerLive();
    void unregisterLive(bool deferred = false);
    /// The session when this user may send now.
    TacticSession* writable() const;
    /// A peer listed without write right: its ops, locks and drags are not taken.
    bool fromListedViewer(const std::string& actorId) const;
    void guard(QFuture<void> send) const;
    void update(const std::function<void(TacticLiveSessionState&)>& change);
    void startTimer(TimerMap& timers, const std::string& key, std::chrono::milliseconds delay,
                    std::function<void()> fire);
    static void cancelTimer(TimerMap& timers, const std::string& key);

    Dependencies _deps;
    Observable<TacticLiveSessionState> _state;
    std::shared_ptr<TacticSession> _session;
    std::vector<Subscription> _subscriptions;
    TimerMap _gestureExpiry;
    TimerMap _lockExpiry;
    TimerMap _opExpiry;
    std::unique_ptr<EditorTimer> _gestureTimer;
    std::unique_ptr<EditorTimer> _cursorTimer;
    std::unique_ptr<EditorTimer> _retryTimer;
    std::optional<PendingGesture> _pendingGesture;
    /// The outer optional is "something pending"; the inner one a cursor that left the pitch.
    std::optional<std::optional<geometry::Point2>> _pendingCursor;
    std::deque<TacticOpMessage> _remoteQueue;
    bool _applying = false;
    bool _registered = false;
    bool _paused = false;
    std::int64_t _opCounter = 0;
    int _joinAttempts = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::tactics
