/*
 * Drives the controller of a live tactic session over fake channels and a clock moved by hand, so
 * throttles, expiry, grace and retry delays can be checked to the millisecond. The fixture
 * supplies the session factory, the writer, the live set, the timers and the clock. Each join that
 * gets a session stores a script, through which a test delivers peers' messages and reads what was
 * sent. Some results come on later turns of the Qt event loop, hence the drains between an action
 * and its checks.
 */
#include <gtest/gtest.h>

#include <QPromise>

#include "core/time/timestamp.h"
#include "features/tactics/presentation/live/tactic_live_session_controller.h"
#include "tests/support/fake_session_channel.h"
#include "tests/support/manual_timers.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

using testing::FakeSessionChannel;

// Reads the time from the same source as the fake timers, so a stamp and a timer's due time agree.
// It keeps a reference, so the timers must outlive it.
class TimerClock final : public Clock {
public:
    explicit TimerClock(const testing::ManualTimers& timers) : _timers(timers) {}
    Timestamp now() const override { return time::fromEpochMilliseconds(_timers.nowMs()); }

private:
    const testing::ManualTimers& _timers;
};

// With canWrite false the peer is a viewer, whose changes the controller has to drop.
OrderedJson presenceOf(const std::string& id, const std::string& name, bool canWrite = true) {
    return TacticPeer{.userId = id, .displayName = name, .canWrite = canWrite}.toJson();
}

// A delta that removes one note. The note's id marks the op, so a test can recognise it among the
// recorded writes.
OrderedJson opFrom(const std::string& actor, std::int64_t seq, const std::string& removedNote) {
    TacticOpMessage op{.actorId = actor, .localSeq = seq, .verb = TacticOpVerb::deleted};
    op.delta.removedNoteIds.insert(removedNote);
    return op.toJson();
}

// A controller over sessions on fake channels, its timers on a fake clock, its writes recorded.
struct ControllerFixture {
    testing::ManualTimers timers;
    std::vector<std::shared_ptr<FakeSessionChannel::Script>> scripts;
    // This flag, noSession and subscribeFailure are read anew at each join, so a test can change
    // them between two joins.
    bool canWrite = true;
    bool noSession = false;
    std::optional<std::string> subscribeFailure;
    struct Write {
        BoardDelta delta;
    };
    std::vector<Write> writes;
    /// Writes complete when the test says so.
    bool holdWrites = false;
    // Filled only while holdWrites is set, oldest write first.
    std::vector<std::shared_ptr<QPromise<void>>> heldWrites;
    LiveTacticSessions registry;
    // Its dependencies refer to the members above, so it stays last: members are destroyed in
    // reverse order.
    std::unique_ptr<TacticLiveSessionController> controller;

    explicit ControllerFixture(bool writer = true, std::vector<OrderedJson> presence = {},
                               bool withSession = true)
        : canWrite(writer), noSession(!withSession) {
        TacticLiveSessionController::Dependencies deps;
        deps.tacticId = "t1";
        deps.newSession = [this, presence]() -> std::shared_ptr<TacticSession> {
            if (noSession) {
                return nullptr;
            }
            // The script is shared with the channel, so the test can still read what was sent
            // after the session is gone.
            auto script = std::make_shared<FakeSessionChannel::Script>();
            script->presence = presence;
            script->subscribeFailure = subscribeFailure;
            scripts.push_back(script);
            return std::make_shared<TacticSession>(
                "t1", std::make_unique<FakeSessionChannel>(script),
                TacticPeer{.userId = "me", .displayName = "Me", .canWrite = canWrite});
        };
        deps.applyRemote = [this](BoardDelta delta) {
            // Recorded before the promise is settled, so writes counts the writes started, not
            // those completed.
            writes.push_back({delta});
            auto promise = std::make_shared<QPromise<void>>();
            promise->start();
            if (holdWrites) {
                // The promise has to be kept while it is unfinished: destroying an unfinished
                // QPromise cancels its future.
                heldWrites.push_back(promise);
            } else {
                promise->finish();
            }
            return promise->future();
        };
        deps.registry = [this] {
            return &registry;
        };
        deps.timers = timers.factory();
        deps.clock = std::make_shared<TimerClock>(timers);
        controller = std::make_unique<TacticLiveSessionController>(std::move(deps));
        // The controller starts to join by itself, and the join ends on a later turn. After this
        // drain a fixture with a session is joined when the test begins.
        testing::drainEvents();
    }

    ~ControllerFixture() {
        // The teardown leaves the live set on a later turn: let it run while the set still exists.
        controller.reset();
        testing::drainEvents();
    }

    // The script of the newest join. There must have been one, since back() on an empty vector is
    // undefined; the test without a session looks at scripts directly.
    FakeSessionChannel::Script& script() { return *scripts.back(); }
    const TacticLiveSessionState& state() { return controller->state().state(); }
    std::vector<std::string> sentEvents() { return script().sentEvents(); }
    // Drains after the timers have fired, so that work started by a timer, such as a new join, is
    // done on return.
    void advance(std::int64_t ms) {
        timers.advance(ms);
        testing::drainEvents();
    }
};

TEST(TacticLiveSessionController, JoinsEntersTheLiveSetAndLeavesItOnLeave) {
    ControllerFixture f(true, {presenceOf("u1", "Al")});
    EXPECT_EQ(f.state().status, TacticSessionStatus::joined);
    ASSERT_TRUE(f.state().self);
    EXPECT_TRUE(f.state().canWrite());
    EXPECT_EQ(f.state().peers.size(), 1u);
    EXPECT_TRUE(f.registry.contains("t1"));
    f.controller->leave();
    testing::drainEvents();
    EXPECT_FALSE(f.registry.contains("t1"));
    EXPECT_EQ(f.state().status, TacticSessionStatus::left);
}

TEST(TacticLiveSessionController, WithoutASessionItStaysIdleAndSendsNothing) {
    ControllerFixture f(true, {}, false);
    EXPECT_EQ(f.state().status, TacticSessionStatus::idle);
    EXPECT_FALSE(f.state().canWrite());
    EXPECT_FALSE(f.state().isLockedByPeer("p1"));
    // With no session there is no peer to compete with, so the claim is granted even though
    // canWrite() is false. Editing alone must not be blocked.
    EXPECT_TRUE(f.controller->tryClaim("p1"));
    f.controller->updateCursor(geometry::Point2{0.5, 0.5});
    f.controller->retryJoin();
    f.advance(120000);
    EXPECT_TRUE(f.scripts.empty());
    EXPECT_FALSE(f.registry.contains("t1"));
}

TEST(TacticLiveSessionController, CursorsGoOutAtOnceThenOncePerWindowWithTheNewest) {
    ControllerFixture f;
    for (int i = 0; i < 10; ++i) {
        f.controller->updateCursor(geometry::Point2{0.01 * i, 0.5});
        f.advance(15);
    }
    // The ten points came at 0, 15 and so on up to 135 ms, and the clock now stands at 150. Only
    // the first has gone out; each later one replaced the one waiting.
    ASSERT_EQ(f.sentEvents().size(), 1u);
    EXPECT_EQ(f.script().sent[0].message["x"], 0.0);
    f.advance(60);
    ASSERT_EQ(f.sentEvents().size(), 2u);
    // The last point, 0.01 * 9. The eight between the first and the last are never sent.
    EXPECT_DOUBLE_EQ(f.script().sent[1].message["x"].get<double>(), 0.09);
    f.advance(400);
    EXPECT_EQ(f.sentEvents().size(), 2u);  // a quiet window starts no new one
    // The clock is at 610 ms and no window is open, so this goes out at once, without an advance.
    f.controller->updateCursor(std::nullopt);
    ASSERT_EQ(f.sentEvents().size(), 3u);  // a cursor off the pitch goes out like a point
    // The coordinate is left out of the message, not sent as null.
    EXPECT_FALSE(f.script().sent[2].message.contains("x"));
}

TEST(TacticLiveSessionController, GesturesAreThrottledAndFlushedBeforeARelease) {
    ControllerFixture f;
    ASSERT_TRUE(f.controller->tryClaim("p1"));
    f.controller->sendGesture("p1", "f0", TacticGestureKind::placement, {0.1, 0.1});
    f.controller->sendGesture("p1", "f0", TacticGestureKind::placement, {0.2, 0.2});
    f.controller->release("p1");
    testing::drainEvents();
    // The claim, the first gesture at once, the second one held by the throttle and flushed by
    // release(), then the release. If the flush came after the release, peers would show a drag on
    // an entity already let go, because a gesture is accepted where nobody holds a lock.
    EXPECT_EQ(f.sentEvents(), (std::vector<std::string>{"lock", "gesture", "gesture", "lock"}));
    EXPECT_EQ(f.script().sent[2].message["x"], 0.2);
    EXPECT_EQ(f.script().sent[3].message["claim"], false);
    EXPECT_TRUE(f.state().locks.empty());
}

TEST(TacticLiveSessionController, LocksOfPeersRefuseClaimsAndEndAfterTheGrace) {
    ControllerFixture f(true, {presenceOf("u1", "Al")});
    f.script().deliver("lock", TacticLockMessage{.actorId = "u1", .entityId = "p1", .claim = true}.toJson());
    EXPECT_FALSE(f.controller->tryClaim("p1"));
    // The user does not hold p1, so this must leave the peer's lock alone.
    f.controller->release("p1");
    EXPECT_EQ(f.state().lockHolder("p1"), "u1");
    // A second claimer loses; a release by someone else than the holder changes nothing.
    f.script().deliver("lock", TacticLockMessage{.actorId = "u2", .entityId = "p1", .claim = true}.toJson());
    f.script().deliver("lock", TacticLockMessage{.actorId = "u2", .entityId = "p1", .claim = false}.toJson());
    EXPECT_EQ(f.state().lockHolder("p1"), "u1");
    f.script().deliver("gesture",
                       TacticGestureMessage{.actorId = "u1", .entityId = "p1", .x = 0.3, .y = 0.3}.toJson());
    ASSERT_EQ(f.state().gestures.count("p1"), 1u);

    // The peer is away for 1500 ms, which is within the grace, and comes back. By the next check
    // 2500 ms have passed since it left, so a countdown not stopped by its return would have ended
    // the lock. The second absence lasts 2001 ms and does end it.
    f.script().setPresence({});
    f.advance(1500);
    f.script().setPresence({presenceOf("u1", "Al")});
    f.advance(1000);
    EXPECT_EQ(f.state().lockHolder("p1"), "u1");  // back within the grace
    f.script().setPresence({});
    f.advance(2001);
    EXPECT_FALSE(f.state().lockHolder("p1"));
    EXPECT_TRUE(f.state().gestures.empty());
    EXPECT_TRUE(f.controller->tryClaim("p1"));
}

TEST(TacticLiveSessionController, GesturesOfOthersThanTheHolderAreIgnoredAndExpire) {
    ControllerFixture f(true, {presenceOf("u1", "Al"), presenceOf("u2", "Bo")});
    f.script().deliver("lock", TacticLockMessage{.actorId = "u1", .entityId = "p1", .claim = true}.toJson());
    f.script().deliver("gesture",
                       TacticGestureMessage{.actorId = "u2", .entityId = "p1", .x = 0.3, .y = 0.3}.toJson());
    EXPECT_TRUE(f.state().gestures.empty());
    // Moves the clock off zero, so the stamp of 100 expected below is clearly the time of arrival
    // and not a default.
    f.advance(100);
    f.script().deliver("gesture", TacticGestureMessage{.actorId = "u2",
                                                       .entityId = "p2",
                                                       .kind = TacticGestureKind::note,
                                                       .x = 0.4,
                                                       .y = 0.6,
                                                       .frameId = "f1"}
                                      .toJson());
    // Nobody holds p2, so a gesture on it is taken without a lock.
    ASSERT_EQ(f.state().gestures.count("p2"), 1u);
    EXPECT_EQ(f.state().gestures.at("p2"),
              (TacticLiveGesture{"u2", TacticGestureKind::note, {0.4, 0.6}, 100, std::string("f1")}));
    // A gesture lives 1500 ms from its arrival at 100: it is still there at 1599 and gone at 1600.
    f.advance(1499);
    EXPECT_EQ(f.state().gestures.count("p2"), 1u);
    f.advance(1);
    EXPECT_TRUE(f.state().gestures.empty());
}

TEST(TacticLiveSessionController, RemoteOpsApplyInArrivalOrderAndFillTheFeed) {
    ControllerFixture f(true, {presenceOf("u1", "Al")});
    f.holdWrites = true;
    f.script().deliver(
        "gesture",
        TacticGestureMessage{
            .actorId = "u1", .entityId = "n2", .kind = TacticGestureKind::note, .x = 0.3, .y = 0.3}
            .toJson());
    for (int i = 1; i <= 6; ++i) {
        // The sender of op 3 is not among the peers present. Its op is applied like the others and
        // only its name is unknown.
        f.script().deliver("op", opFrom(i == 3 ? "gone" : "u1", i, "n" + std::to_string(i)));
    }
    ASSERT_EQ(f.writes.size(), 1u);  // the next waits for the slow write
    // Finishing a write lets the next one start during the drain, which adds its promise to the
    // list, so the front is taken off first and the loop ends after the sixth. The pauses place
    // the ops at 0, 100 and so on up to 500 ms.
    while (!f.heldWrites.empty()) {
        auto promise = f.heldWrites.front();
        f.heldWrites.erase(f.heldWrites.begin());
        promise->finish();
        testing::drainEvents();
        f.advance(100);
    }
    ASSERT_EQ(f.writes.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(f.writes[i].delta.removedNoteIds.inOrder(),
                  std::vector<std::string>{"n" + std::to_string(i + 1)});
    }
    // The session's entities, for the sync engine: each peer's op counted as the session's.
    EXPECT_EQ(f.registry.touched("t1"), (std::set<std::string>{"n1", "n2", "n3", "n4", "n5", "n6"}));
    // The feed keeps the newest five lines, so op 1 has dropped out and op 2 is at the front.
    ASSERT_EQ(f.state().recentOps.size(), 5u);
    EXPECT_EQ(f.state().recentOps.front().id, 2);
    EXPECT_EQ(f.state().recentOps[1].actorName, "");  // the actor of op 3 was not present
    // The colour depends on the actor's id alone, so an absent actor has one too.
    EXPECT_EQ(f.state().recentOps[1].colorIndex, PeerPalette::indexFor("gone"));
    EXPECT_EQ(f.state().recentOps.back().actorName, "Al");
    EXPECT_EQ(f.state().recentOps.back().entity,
              (TacticLiveEntity{TacticLiveEntityKind::note, std::nullopt, 1}));
    EXPECT_EQ(f.state().remoteOpSeq, 6);
    // The gesture came at 0 and the clock is at 600, well short of its 1500 ms, so it was the op
    // and not expiry that removed it.
    EXPECT_TRUE(f.state().gestures.empty());  // op 2 touched the dragged note
    // Ops 2 to 6 came at 100 to 500 ms and end at 5100 to 5500. From 600 the clock goes to 5450,
    // where only op 6 is left, and then to 5500, where it ends too.
    f.advance(4850);                          // each line lives 5 s from its arrival, 100 ms apart
    EXPECT_EQ(f.state().recentOps.size(), 1u);
    f.advance(50);
    EXPECT_TRUE(f.state().recentOps.empty());
}

TEST(TacticLiveSessionController, AFailedWriteIsDroppedAndTheChainGoesOn) {
    ControllerFixture f(true, {presenceOf("u1", "Al")});
    f.holdWrites = true;
    f.script().deliver("op", opFrom("u1", 1, "n1"));
    f.script().deliver("op", opFrom("u1", 2, "n2"));
    // The first write starts during the delivery itself, so its promise is already here without a
    // drain. The future still needs finish() after an exception to come to its end.
    f.heldWrites[0]->setException(std::make_exception_ptr(std::runtime_error("disk full")));
    f.heldWrites[0]->finish();
    testing::drainEvents();
    ASSERT_EQ(f.writes.size(), 2u);
    f.heldWrites[1]->finish();
    testing::drainEvents();
    // Both ops were written, but only the one that succeeded is counted and shown in the feed.
    EXPECT_EQ(f.state().remoteOpSeq, 1);
    EXPECT_EQ(f.state().recentOps.size(), 1u);
}

TEST(TacticLiveSessionController, AViewerMirrorsPeersOpsAndViewersChangesAreDropped) {
    ControllerFixture viewer(false, {presenceOf("u1", "Al")});
    EXPECT_FALSE(viewer.state().canWrite());
    viewer.script().deliver("op", opFrom("u1", 1, "n1"));
    testing::drainEvents();
    ASSERT_EQ(viewer.writes.size(), 1u);
    // A viewer's claim succeeds locally, yet no lock message goes out, as the empty list of sent
    // events shows.
    EXPECT_TRUE(viewer.controller->tryClaim("p1"));
    viewer.controller->updateCursor(geometry::Point2{0.5, 0.5});
    BoardDelta removal;
    removal.removedNoteIds.insert("n9");
    viewer.controller->broadcastDelta(removal, TacticOpVerb::edited);
    EXPECT_TRUE(viewer.sentEvents().empty());

    // The other side: v1 is present as a viewer, so its op, lock and gesture are all dropped. An
    // actor who is not present at all is a different case, and its op is applied in the feed test
    // above.
    ControllerFixture editor(true, {presenceOf("v1", "Vic", false)});
    editor.script().deliver("op", opFrom("v1", 1, "n1"));
    editor.script().deliver("lock",
                            TacticLockMessage{.actorId = "v1", .entityId = "p1", .claim = true}.toJson());
    editor.script().deliver(
        "gesture", TacticGestureMessage{.actorId = "v1", .entityId = "p1", .x = 0.3, .y = 0.3}.toJson());
    testing::drainEvents();
    EXPECT_TRUE(editor.writes.empty());
    EXPECT_TRUE(editor.state().locks.empty());
    EXPECT_TRUE(editor.state().gestures.empty());
}

TEST(TacticLiveSessionController, FailedJoinsRetryWithBackOff) {
    ControllerFixture f;
    // The fixture has already joined, so the failure takes effect with the next join, made here by
    // leaving and calling retryJoin().
    f.subscribeFailure = "Could not join the tactic session (channelError).";
    f.controller->leave();
    testing::drainEvents();
    f.controller->retryJoin();
    testing::drainEvents();
    EXPECT_EQ(f.state().status, TacticSessionStatus::failed);
    // The waits between failed joins, the first one counted from the failure just checked.
    const std::vector<std::int64_t> delays{3000, 6000, 12000, 24000, 48000, 60000, 60000};
    for (std::size_t i = 0; i < delays.size(); ++i) {
        SCOPED_TRACE(i);
        const std::size_t sessions = f.scripts.size();
        // One millisecond early nothing happens, and the last one brings exactly one new join.
        // That join fails within the drain, which starts the next delay at the same moment.
        f.advance(delays[i] - 1);
        EXPECT_EQ(f.scripts.size(), sessions);
        f.advance(1);
        EXPECT_EQ(f.scripts.size(), sessions + 1);
    }
    f.subscribeFailure.reset();
    // The delay is at its cap by now, so the next join comes after 60 s. It succeeds and sets the
    // attempts back to 0.
    f.advance(60000);
    EXPECT_EQ(f.state().status, TacticSessionStatus::joined);
    EXPECT_EQ(f.controller->joinAttempts(), 0);
    f.scripts.back()->lose();
    testing::drainEvents();
    EXPECT_EQ(f.state().status, TacticSessionStatus::failed);
    const std::size_t sessions = f.scripts.size();
    // Because the attempts were reset, a lost channel is retried after 3 s again and not after 60.
    f.advance(3000);
    EXPECT_EQ(f.scripts.size(), sessions + 1);
    EXPECT_EQ(f.state().status, TacticSessionStatus::joined);
}

// Through the platform's states, as the provider passes them on.
TEST(TacticLiveSessionController, TheBackgroundLeavesAndTheReturnRejoins) {
    ControllerFixture f;
    // An inactive app keeps its session; only the suspended state below makes it leave.
    f.controller->didChangeAppLifecycleState(lifecycleStateOf(Qt::ApplicationInactive));
    EXPECT_EQ(f.state().status, TacticSessionStatus::joined);
    f.controller->didChangeAppLifecycleState(lifecycleStateOf(Qt::ApplicationSuspended));
    testing::drainEvents();
    EXPECT_EQ(f.state().status, TacticSessionStatus::left);
    EXPECT_FALSE(f.registry.contains("t1"));
    // Two minutes are longer than the longest retry delay. Still one script means that leaving for
    // the background starts no retry.
    f.advance(120000);
    EXPECT_EQ(f.scripts.size(), 1u);
    f.controller->didChangeAppLifecycleState(lifecycleStateOf(Qt::ApplicationActive));
    testing::drainEvents();
    EXPECT_EQ(f.scripts.size(), 2u);
    EXPECT_EQ(f.state().status, TacticSessionStatus::joined);
}

TEST(TacticLiveSessionController, LeavingSendsNoReleases) {
    ControllerFixture f;
    ASSERT_TRUE(f.controller->tryClaim("p1"));
    f.controller->leave();
    testing::drainEvents();
    // Only the claim was sent. The user's own lock is cleared locally, and peers end theirs once
    // the user's absence outlasts the grace.
    EXPECT_EQ(f.sentEvents(), std::vector<std::string>{"lock"});
    EXPECT_TRUE(f.state().locks.empty());
}

TEST(TacticLiveSessionTiming, RetryDelaysDoubleUpToTheCap) {
    const TacticLiveSessionTiming timing;
    const std::vector<std::int64_t> expected{3000, 6000, 12000, 24000, 48000, 60000, 60000};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Attempt 0 waits 3000 ms and attempt 4 waits 3000 * 16 = 48000. Attempt 5 would be 96000
        // and is cut to 60000.
        EXPECT_EQ(timing.joinRetryAfter(static_cast<int>(i)).count(), expected[i]);
    }
    // Forty doublings of 3000 are about 3.3 * 10^15, far more than 32 bits hold. The cap has to
    // stand for a count this high as well.
    EXPECT_EQ(timing.joinRetryAfter(40).count(), 60000);
}

}  // namespace
}  // namespace corvane::tactics
