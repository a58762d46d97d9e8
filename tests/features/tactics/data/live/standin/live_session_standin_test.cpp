#include <gtest/gtest.h>

#include "core/backend/backend_client.h"
#include "core/backend/realtime_client.h"
#include "features/tactics/data/live/supabase_tactic_session_channel.h"
#include "features/tactics/data/live/tactic_session.h"
#include "tests/support/live_room.h"
#include "tests/support/manual_timers.h"
#include "tests/support/qt_wait.h"
#include "tests/support/standin_client.h"

namespace corvane::tactics {
namespace {

using testing::StandInClient;
using testing::StandInUser;

// One member on one device: a backend client signed in as the user, and its session on the tactic.
struct Member {
    StandInUser user;
    // Fields are destroyed in reverse order, so the client outlives its hold on the session, whose
    // channel was built on `client->realtime()`.
    std::unique_ptr<BackendClient> client;
    std::shared_ptr<TacticSession> session;
    std::vector<TacticSessionMessage> received;
    std::vector<TacticSessionStatus> statuses;
    // Declared last and so destroyed first: the listeners capture `this` and write into the two
    // vectors above.
    std::vector<Subscription> subscriptions;

    Member(StandInUser who, const std::string& tacticId, const std::string& name, bool canWrite)
        : user(std::move(who)) {
        StandInClient& standIn = StandInClient::shared();
        client = std::make_unique<BackendClient>(
            BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())});
        // The session is put in directly instead of signing in; the time given falls in 2096, far
        // beyond any test run.
        client->restoreSession(BackendSession{user.accessToken, user.refreshToken, user.id, user.email,
                                              time::fromEpochMilliseconds(4'000'000'000'000LL)});
        openSession(tacticId, name, canWrite);
    }

    // Can be called again to replace the session while the client, and with it the user, stays.
    // The old subscriptions go first, so disposing the old session adds nothing to the records.
    // `received` and `statuses` are kept, so a caller that needs a fresh count has to clear them.
    void openSession(const std::string& tacticId, const std::string& name, bool canWrite) {
        subscriptions.clear();
        if (session) {
            session->dispose();
        }
        session = std::make_shared<TacticSession>(
            tacticId,
            std::make_unique<SupabaseTacticSessionChannel>(client->realtime(), user.id,
                                                           TacticSession::topicFor(tacticId)),
            TacticPeer{.userId = user.id, .displayName = name, .canWrite = canWrite});
        subscriptions.push_back(
            session->messages().listen([this](const TacticSessionMessage& m) { received.push_back(m); }));
        subscriptions.push_back(
            session->statusChanges().listen([this](TacticSessionStatus s) { statuses.push_back(s); }));
    }
};

// Turns the outcome of a future into text, so success and failure can be compared in one
// expectation: `(none)` for success, else the exception's message. Futures that carry a value are
// first passed through an empty `then`, which drops the value and lets an exception through.
std::string failureOf(QFuture<void> future) {
    try {
        testing::await(std::move(future));
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(none)";
}

TEST(LiveSessionThroughTheStandIn, MembersSeeEachOtherAndOpsArriveInOrder) {
    testing::LiveRoom room;
    Member owner(room.owner, room.tacticId, "Olga", true);
    Member editor(room.editor, room.tacticId, "Eddie", true);
    Member viewer(room.viewer, room.tacticId, "Vic", false);
    for (Member* m : {&owner, &editor, &viewer}) {
        EXPECT_EQ(failureOf(m->session->join()), "(none)");
    }
    // Each member leaves itself out, so three joined members make two peers.
    ASSERT_TRUE(testing::waitUntil(
        [&] { return owner.session->peers().size() == 2 && viewer.session->peers().size() == 2; }));
    EXPECT_EQ(owner.session->peers()[0].displayName, "Eddie");
    EXPECT_EQ(owner.session->peers()[1].displayName, "Vic");
    EXPECT_FALSE(owner.session->peers()[1].canWrite);

    // Sequence numbers start at 1 while the loop starts at 0, so note `n0` travels as op 1 and
    // `n4` as op 5.
    for (int i = 0; i < 5; ++i) {
        BoardDelta delta;
        delta.removedNoteIds.insert("n" + std::to_string(i));
        EXPECT_EQ(testing::await(owner.session->sendOp(delta, TacticOpVerb::deleted)).localSeq, i + 1);
    }
    ASSERT_TRUE(
        testing::waitUntil([&] { return editor.received.size() == 5 && viewer.received.size() == 5; }));
    for (int i = 0; i < 5; ++i) {
        // `std::get` throws if the message is not an op, so the kind is checked along with the
        // order.
        const auto& op = std::get<TacticOpMessage>(editor.received[static_cast<std::size_t>(i)].value);
        EXPECT_EQ(op.localSeq, i + 1);
        EXPECT_EQ(op.delta.removedNoteIds.inOrder(), std::vector<std::string>{"n" + std::to_string(i)});
    }
    EXPECT_TRUE(owner.received.empty());  // no echo of the own broadcasts

    testing::await(editor.session->updateCursor(geometry::Point2{0.25, 0.75}));
    testing::await(editor.session->claimLock("p1"));
    // A cursor shows up both on the peer and as a message, so cursor and lock make two messages,
    // with the lock second.
    ASSERT_TRUE(testing::waitUntil([&] {
        const auto& peers = owner.session->peers();
        return !peers.empty() && peers[0].cursor.has_value() && owner.received.size() == 2;
    }));
    EXPECT_EQ(owner.session->peers()[0].cursor->x, 0.25);
    EXPECT_EQ(owner.received[1].event(), "lock");
}

TEST(LiveSessionThroughTheStandIn, AViewersForgedChangesAreRefusedByTheService) {
    testing::LiveRoom room;
    Member owner(room.owner, room.tacticId, "Olga", true);
    // The viewer's client claims a write right it does not have.
    Member viewer(room.viewer, room.tacticId, "Vic", true);
    EXPECT_EQ(failureOf(owner.session->join()), "(none)");
    EXPECT_EQ(failureOf(viewer.session->join()), "(none)");
    // The session believes it may write, so its local check lets the op through and the refusal is
    // the service's, reported as `error`.
    EXPECT_EQ(
        failureOf(
            viewer.session->sendOp(BoardDelta{}, TacticOpVerb::edited).then([](const TacticOpMessage&) {})),
        "Could not send op (error).");
    EXPECT_EQ(failureOf(viewer.session->claimLock("p1")), "Could not send lock (error).");
    EXPECT_EQ(
        failureOf(viewer.session->sendGesture("p1", std::nullopt, TacticGestureKind::placement, {0.5, 0.5})),
        "Could not send gesture (error).");
    // A refused op does not use up a number.
    EXPECT_EQ(viewer.session->localSeq(), 0);
    testing::drainEvents();
    EXPECT_TRUE(owner.received.empty());
}

TEST(LiveSessionThroughTheStandIn, RefusedJoinsAndClosedSocketsFailTheSession) {
    testing::LiveRoom room;
    // With a count of 1 the refusal is used up by the first join, so the next session can get in.
    StandInClient::shared().admin("POST", "realtime",
                                  {{"user", room.editor.id}, {"action", "refuse_joins"}, {"count", 1}});
    Member editor(room.editor, room.tacticId, "Eddie", true);
    EXPECT_EQ(failureOf(editor.session->join()), "Could not join the tactic session (channelError).");
    EXPECT_EQ(editor.session->status(), TacticSessionStatus::failed);

    // A failed session cannot join again, so each retry needs a new one.
    editor.openSession(room.tacticId, "Eddie", true);
    EXPECT_EQ(failureOf(editor.session->join()), "(none)");
    StandInClient::shared().admin("POST", "realtime", {{"user", room.editor.id}, {"action", "close"}});
    ASSERT_TRUE(testing::waitUntil([&] { return editor.session->status() == TacticSessionStatus::failed; }));

    // A new session on the same client joins on a new socket.
    editor.openSession(room.tacticId, "Eddie", true);
    EXPECT_EQ(failureOf(editor.session->join()), "(none)");
}

TEST(LiveSessionThroughTheStandIn, ASecondJoinOnOneSocketTakesTheTopicOver) {
    testing::LiveRoom room;
    Member owner(room.owner, room.tacticId, "Olga", true);
    Member editor(room.editor, room.tacticId, "Eddie", true);
    EXPECT_EQ(failureOf(owner.session->join()), "(none)");
    EXPECT_EQ(failureOf(editor.session->join()), "(none)");
    ASSERT_TRUE(testing::waitUntil([&] { return editor.session->peers().size() == 1; }));

    // The same client joins the topic again without leaving: the earlier channel is closed, and
    // every frame of the topic reaches the newer one.
    const std::shared_ptr<TacticSession> first = owner.session;
    // Whatever has arrived so far moves into the old session's list, and that session gets its own
    // listener, so the two lists tell which channel a frame reached.
    std::vector<TacticSessionMessage> firstReceived = std::move(owner.received);
    owner.received.clear();
    const auto earlierMessages = first->messages().listen(
        [&](const TacticSessionMessage& m) { firstReceived.push_back(m); });
    owner.subscriptions.clear();
    // Clearing the pointer keeps `openSession` from disposing the old session; `first` still holds
    // it, so the topic is taken over from a live channel.
    owner.session = nullptr;
    owner.openSession(room.tacticId, "Olga", true);
    EXPECT_EQ(failureOf(owner.session->join()), "(none)");
    ASSERT_TRUE(testing::waitUntil([&] { return first->status() != TacticSessionStatus::joined; }));
    // The editor still lists one peer, as both channels belong to the same user.
    ASSERT_TRUE(testing::waitUntil([&] {
        return editor.session->peers().size() == 1 && owner.session->peers().size() == 1;
    }));

    for (int i = 0; i < 3; ++i) {
        BoardDelta delta;
        delta.removedNoteIds.insert("n" + std::to_string(i));
        testing::await(editor.session->sendOp(delta, TacticOpVerb::deleted));
    }
    ASSERT_TRUE(testing::waitUntil([&] { return owner.received.size() == 3; }));
    EXPECT_TRUE(firstReceived.empty());
    EXPECT_EQ(std::get<TacticOpMessage>(owner.received[2].value).localSeq, 3);
    // `openSession` never saw the old session, so it is disposed by hand.
    first->dispose();
}

// The reply time-out runs on the client's timers, here a clock of the test's: a send waits its whole
// ten seconds on that clock, however long the wall clock takes.
TEST(LiveSessionThroughTheStandIn, UnacknowledgedBroadcastsTimeOutOnTheClientsClock) {
    testing::LiveRoom room;
    StandInClient& standIn = StandInClient::shared();
    auto client = std::make_unique<BackendClient>(
        BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())});
    client->restoreSession(BackendSession{room.owner.accessToken, room.owner.refreshToken, room.owner.id,
                                          room.owner.email,
                                          time::fromEpochMilliseconds(4'000'000'000'000LL)});
    RealtimeClient::Options options;
    options.backendUrl = standIn.url();
    options.publishableKey = standIn.publishableKey();
    options.accessToken = [&] {
        return std::optional<std::string>(room.owner.accessToken);
    };
    // Declared before `realtime`, so the clock outlives the client whose timers it drives.
    testing::ManualTimers timers;
    options.timers = timers.factory();
    RealtimeClient realtime(options);
    auto session = std::make_shared<TacticSession>(
        room.tacticId,
        std::make_unique<SupabaseTacticSessionChannel>(realtime, room.owner.id,
                                                       TacticSession::topicFor(room.tacticId)),
        TacticPeer{.userId = room.owner.id, .displayName = "Olga", .canWrite = true});
    EXPECT_EQ(failureOf(session->join()), "(none)");
    // The acknowledgements are held back only after the join, which needs its own reply.
    standIn.admin("POST", "realtime", {{"user", room.owner.id}, {"action", "hold_acks"}});
    QFuture<void> claim = session->claimLock("p1");
    // 9'999 ms and 1 ms add up to the ten seconds: the claim must be open just before the limit
    // and finished right at it.
    timers.advance(9'999);
    EXPECT_FALSE(claim.isFinished()) << "timed out before its time";
    timers.advance(1);
    ASSERT_TRUE(claim.isFinished()) << "not timed out on the client's clock";
    EXPECT_EQ(failureOf(claim), "Could not send lock (timedOut).");
    // A timed-out send does not fail the session: once replies flow again the same session claims
    // the lock.
    standIn.admin("POST", "realtime", {{"user", room.owner.id}, {"action", "release_acks"}});
    EXPECT_EQ(failureOf(session->claimLock("p1")), "(none)");
    EXPECT_EQ(realtime.endpoint().rfind("ws://", 0), 0u);
    session->dispose();
}

}  // namespace
}  // namespace corvane::tactics
