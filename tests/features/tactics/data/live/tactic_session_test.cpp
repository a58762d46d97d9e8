/*
 * Tests the session's own rules without a network: joining and leaving, the peer list, filtering
 * of received messages and the numbering of ops. A fake channel takes the place of the socket, and
 * its script is shared with the test, which sets faults and presence there, delivers messages
 * through it and reads back what the session sent. Most tests join first, since a session sends
 * only while joined.
 */
#include "features/tactics/data/live/tactic_session.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/json/json.h"
#include "tests/support/fake_session_channel.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

using testing::FakeSessionChannel;

// Builds presence through `TacticPeer::toJson`, so the entries have the shape the session itself
// publishes.
OrderedJson presenceOf(const std::string& id, const std::string& name, bool canWrite = true) {
    return TacticPeer{.userId = id, .displayName = name, .canWrite = canWrite}.toJson();
}

struct SessionFixture {
    // Shared because the channel itself moves into the session; this pointer is how the test still
    // reaches it.
    std::shared_ptr<FakeSessionChannel::Script> script = std::make_shared<FakeSessionChannel::Script>();
    std::shared_ptr<TacticSession> session;
    std::vector<TacticSessionStatus> statuses;
    std::vector<std::vector<TacticPeer>> peerLists;
    std::vector<TacticSessionMessage> received;
    // Being last, it is destroyed first, before the vectors above, which the listeners fill
    // through `this`.
    std::vector<Subscription> subscriptions;

    explicit SessionFixture(bool canWrite = true) {
        session = std::make_shared<TacticSession>(
            "t1", std::make_unique<FakeSessionChannel>(script),
            TacticPeer{.userId = "me", .displayName = "Me", .canWrite = canWrite});
        // Listening starts before any join, so `joining` is recorded as well.
        subscriptions.push_back(
            session->statusChanges().listen([this](TacticSessionStatus s) { statuses.push_back(s); }));
        subscriptions.push_back(session->peerChanges().listen(
            [this](const std::vector<TacticPeer>& p) { peerLists.push_back(p); }));
        subscriptions.push_back(
            session->messages().listen([this](const TacticSessionMessage& m) { received.push_back(m); }));
    }
};

// Success gives `(none)`, so a test can compare one string whether the future fails or not.
std::string failureOf(QFuture<void> future) {
    try {
        testing::await(std::move(future));
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(none)";
}

TEST(TacticSession, TopicIsTheTacticIdBehindTactic) {
    EXPECT_EQ(TacticSession::topicFor("abc-1"), "tactic:abc-1");
}

TEST(TacticSession, JoinTracksTheSelfOnceAndListsOthersSorted) {
    SessionFixture f;
    // Unsorted, with the own user, a name used twice, a `userId` that is a number and a second
    // entry for `u1`: six entries end as three peers.
    f.script->presence = {presenceOf("u3", "Bea"),
                          presenceOf("me", "Me"),
                          presenceOf("u2", "Bea"),
                          presenceOf("u1", "Al"),
                          OrderedJson::parse(R"({"userId":5})"),
                          presenceOf("u1", "Al again", false)};
    testing::await(f.session->join());
    EXPECT_EQ(f.statuses,
              (std::vector<TacticSessionStatus>{TacticSessionStatus::joining, TacticSessionStatus::joined}));
    ASSERT_EQ(f.script->tracked.size(), 1u);
    EXPECT_EQ(f.script->tracked[0].dump(), R"({"userId":"me","displayName":"Me","canWrite":true})");
    std::vector<std::string> ids;
    for (const TacticPeer& p : f.session->peers()) {
        ids.push_back(p.userId);
    }
    // The later presence of u1 wins; two of one name are ordered by id; the own user is left out.
    EXPECT_EQ(ids, (std::vector<std::string>{"u1", "u2", "u3"}));
    EXPECT_EQ(f.session->peers()[0].displayName, "Al again");
    EXPECT_FALSE(f.session->peers()[0].canWrite);
    // Joining while joined succeeds without a second subscribe.
    testing::await(f.session->join());
    EXPECT_EQ(f.script->subscribes, 1);
}

TEST(TacticSession, AFailedJoinFailsTheSessionForGood) {
    SessionFixture f;
    f.script->subscribeFailure = "Could not join the tactic session (channelError).";
    EXPECT_EQ(failureOf(f.session->join()), "Could not join the tactic session (channelError).");
    EXPECT_EQ(f.session->status(), TacticSessionStatus::failed);
    // With the fault gone, the second failure can only come from the session, which does not leave
    // `failed`.
    f.script->subscribeFailure.reset();
    EXPECT_NE(failureOf(f.session->join()), "(none)");
    EXPECT_EQ(f.session->status(), TacticSessionStatus::failed);
}

TEST(TacticSession, ASessionThatLeftStaysLeftEvenWhenItsJoinThenFails) {
    SessionFixture f;
    // The subscribe stays open until `completeSubscribe`, so `leave` runs in the middle of the
    // join.
    f.script->holdSubscribe = true;
    QFuture<void> joining = f.session->join();
    testing::await(f.session->leave());
    f.script->completeSubscribe("Tactic session channel closed.");
    EXPECT_EQ(failureOf(joining), "Tactic session channel closed.");
    // The late failure reaches the caller of `join`, but the status stays `left` and does not
    // become `failed`.
    EXPECT_EQ(f.session->status(), TacticSessionStatus::left);
    EXPECT_EQ(failureOf(f.session->join()), "This session has left; create a new TacticSession to rejoin.");
}

TEST(TacticSession, LeaveIdleOnlySetsLeftAndLeaveAfterALossRemovesTheChannel) {
    SessionFixture idle;
    testing::await(idle.session->leave());
    EXPECT_EQ(idle.statuses, std::vector<TacticSessionStatus>{TacticSessionStatus::left});
    // A session that never joined has no subscription to remove.
    EXPECT_EQ(idle.script->unsubscribes, 0);

    SessionFixture lost;
    lost.script->presence = {presenceOf("u1", "Al")};
    testing::await(lost.session->join());
    lost.script->lose();
    EXPECT_EQ(lost.session->status(), TacticSessionStatus::failed);
    EXPECT_TRUE(lost.session->peers().empty());
    // Losing the channel has already emptied the peer list, so the count taken here must not grow
    // on `leave`.
    const std::size_t lists = lost.peerLists.size();
    testing::await(lost.session->leave());
    EXPECT_EQ(lost.script->unsubscribes, 1);
    EXPECT_EQ(lost.peerLists.size(), lists);  // the empty list is not published again
}

TEST(TacticSession, ReceivedMessagesAreFilteredAndMalformedOnesDropped) {
    SessionFixture f;
    f.script->presence = {presenceOf("u1", "Al")};
    testing::await(f.session->join());
    // None of these four gets through: the first is the session's own, the second lacks `claim`,
    // the third has a number for a selected id, the fourth has an empty placement.
    f.script->deliver("lock", OrderedJson::parse(R"({"actorId":"me","entityId":"p1","claim":true})"));
    f.script->deliver("lock", OrderedJson::parse(R"({"actorId":"u1","entityId":"p1"})"));
    f.script->deliver("cursor", OrderedJson::parse(R"({"actorId":"u1","selectedEntityId":7})"));
    f.script->deliver("op",
                      OrderedJson::parse(R"({"actorId":"u1","localSeq":1,"delta":{"placements":[{}]}})"));
    EXPECT_TRUE(f.received.empty());
    // The second message again, now with `claim`, passes, which shows that the missing entry was
    // the reason for its drop.
    f.script->deliver("lock", OrderedJson::parse(R"({"actorId":"u1","entityId":"p1","claim":true})"));
    ASSERT_EQ(f.received.size(), 1u);
    EXPECT_EQ(f.received[0].event(), "lock");
}

TEST(TacticSession, CursorsOfListedPeersShowAtOnceAndOthersOnTheirNextListing) {
    SessionFixture f;
    f.script->presence = {presenceOf("u1", "Al")};
    testing::await(f.session->join());
    f.script->deliver("cursor",
                      OrderedJson::parse(R"({"actorId":"u1","x":0.2,"y":0.4,"selectedEntityIds":["p1"]})"));
    ASSERT_TRUE(f.session->peers()[0].cursor);
    EXPECT_EQ(f.session->peers()[0].selection(), std::vector<std::string>{"p1"});
    // `u2` is not listed yet: its cursor is passed on as a message and remembered, but it adds no
    // peer until presence names it.
    f.script->deliver("cursor", OrderedJson::parse(R"({"actorId":"u2","x":0.5,"y":0.5})"));
    EXPECT_EQ(f.session->peers().size(), 1u);
    f.script->setPresence({presenceOf("u1", "Al"), presenceOf("u2", "Bo")});
    ASSERT_EQ(f.session->peers().size(), 2u);
    ASSERT_TRUE(f.session->peers()[1].cursor);
    EXPECT_EQ(f.session->peers()[1].cursor->x, 0.5);
    EXPECT_EQ(f.received.size(), 2u);
    // A cursor message without a position clears both the cursor and the selection.
    f.script->deliver("cursor", OrderedJson::parse(R"({"actorId":"u1"})"));
    EXPECT_FALSE(f.session->peers()[0].cursor);
    EXPECT_TRUE(f.session->peers()[0].selection().empty());
}

TEST(TacticSession, TheOwnCursorIsSentOnChangeOnlyAndAfterJoining) {
    SessionFixture f;
    // Before joining, the call succeeds and only stores the position; the join then sends it.
    testing::await(f.session->updateCursor(geometry::Point2{0.1, 0.2}));
    EXPECT_TRUE(f.script->sent.empty());
    testing::await(f.session->join());
    ASSERT_EQ(f.script->sentEvents(), std::vector<std::string>{"cursor"});
    EXPECT_EQ(f.script->sent[0].message.dump(), R"({"actorId":"me","x":0.1,"y":0.2})");
    // The same position again sends nothing, so the count stays at 1.
    testing::await(f.session->updateCursor(geometry::Point2{0.1, 0.2}));
    EXPECT_EQ(f.script->sent.size(), 1u);
    // The order given is kept, not sorted, and the first id is repeated in `selectedEntityId`.
    testing::await(f.session->updateSelections({"b", "a"}));
    EXPECT_EQ(f.script->sent.back().message.dump(),
              R"({"actorId":"me","x":0.1,"y":0.2,"selectedEntityId":"b","selectedEntityIds":["b","a"]})");
}

TEST(TacticSession, AViewerWatchesButSendsNothing) {
    SessionFixture f(false);
    testing::await(f.session->join());
    // A viewer's cursor is dropped without an error, whereas locks, gestures and ops fail with the
    // refusal.
    testing::await(f.session->updateCursor(geometry::Point2{0.5, 0.5}));
    EXPECT_TRUE(f.script->sent.empty());
    const std::string refusal = "Viewers can watch a session but cannot send changes.";
    EXPECT_EQ(failureOf(f.session->claimLock("p1")), refusal);
    EXPECT_EQ(failureOf(f.session->sendGesture("p1", std::nullopt, TacticGestureKind::placement, {0.1, 0.1})),
              refusal);
    EXPECT_EQ(
        failureOf(f.session->sendOp(BoardDelta{}, TacticOpVerb::edited).then([](const TacticOpMessage&) {})),
        refusal);
    EXPECT_EQ(f.script->tracked[0]["canWrite"], false);
}

TEST(TacticSession, OpsAreNumberedAfterSuccessfulSendsOnly) {
    SessionFixture f;
    // Unlike a cursor update, a lock release before joining fails.
    EXPECT_EQ(failureOf(f.session->releaseLock("p1")), "Join the session before sending.");
    testing::await(f.session->join());
    EXPECT_EQ(testing::await(f.session->sendOp(BoardDelta{}, TacticOpVerb::moved)).localSeq, 1);
    // The failed send takes no number: the calls give 1, then a failure, then 2, so the numbering
    // has no gap.
    f.script->sendFailure = "Could not send op (timedOut).";
    EXPECT_EQ(
        failureOf(f.session->sendOp(BoardDelta{}, TacticOpVerb::moved).then([](const TacticOpMessage&) {})),
        "Could not send op (timedOut).");
    f.script->sendFailure.reset();
    EXPECT_EQ(testing::await(f.session->sendOp(BoardDelta{}, TacticOpVerb::moved)).localSeq, 2);
    EXPECT_EQ(f.script->sent.back().message["verb"], "moved");
}

TEST(TacticSession, ADisposedSessionRefusesEverythingAndIgnoresTheChannel) {
    SessionFixture f;
    testing::await(f.session->join());
    f.session->dispose();
    EXPECT_EQ(failureOf(f.session->join()), "TacticSession for t1 was disposed.");
    EXPECT_EQ(failureOf(f.session->updateCursor(std::nullopt)), "TacticSession for t1 was disposed.");
    f.script->deliver("lock", OrderedJson::parse(R"({"actorId":"u1","entityId":"p1","claim":true})"));
    EXPECT_TRUE(f.received.empty());
    // The status stream may close only after `dispose` returns, so the test waits for it.
    EXPECT_TRUE(testing::waitUntil([&] { return f.session->statusChanges().closed(); }));
    EXPECT_EQ(f.script->unsubscribes, 1);
}

}  // namespace
}  // namespace corvane::tactics
