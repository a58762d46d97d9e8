#include <gtest/gtest.h>

#include <QPromise>

#include "core/backend/backend_client.h"
#include "features/tactics/data/live/supabase_tactic_session_channel.h"
#include "features/tactics/presentation/live/tactic_live_session_controller.h"
#include "tests/support/live_room.h"
#include "tests/support/qt_wait.h"
#include "tests/support/standin_client.h"

namespace corvane::tactics {
namespace {

using testing::StandInClient;
using testing::StandInUser;

// One member's editor on the tactic: a backend client signed in as the user and its controller,
// with the ops it applied recorded in order.
struct Editor {
    StandInUser user;
    std::string name;
    bool canWrite;
    std::unique_ptr<BackendClient> client;
    LiveTacticSessions liveSet;
    struct Applied {
        BoardDelta delta;
        bool mirror;
    };
    std::vector<Applied> applied;
    std::unique_ptr<TacticLiveSessionController> controller;

    Editor(StandInUser who, std::string displayName, bool writes, const std::string& tacticId)
        : user(std::move(who)), name(std::move(displayName)), canWrite(writes) {
        StandInClient& standIn = StandInClient::shared();
        client = std::make_unique<BackendClient>(
            BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())});
        client->restoreSession(BackendSession{user.accessToken, user.refreshToken, user.id, user.email,
                                              time::fromEpochMilliseconds(4'000'000'000'000LL)});
        TacticLiveSessionController::Dependencies deps;
        deps.tacticId = tacticId;
        deps.timing.joinRetryBase = std::chrono::milliseconds(50);
        deps.timing.joinRetryMax = std::chrono::milliseconds(400);
        deps.newSession = [this, tacticId] {
            return std::make_shared<TacticSession>(
                tacticId,
                std::make_unique<SupabaseTacticSessionChannel>(client->realtime(), user.id,
                                                               TacticSession::topicFor(tacticId)),
                TacticPeer{.userId = user.id, .displayName = name, .canWrite = canWrite});
        };
        deps.applyRemote = [this](BoardDelta delta, bool mirror) {
            applied.push_back({std::move(delta), mirror});
            QPromise<void> done;
            done.start();
            done.finish();
            return done.future();
        };
        deps.registry = [this] {
            return &liveSet;
        };
        controller = std::make_unique<TacticLiveSessionController>(std::move(deps));
    }
    ~Editor() {
        controller.reset();
        testing::drainEvents();
    }
    const TacticLiveSessionState& state() const { return controller->state().state(); }
    bool joinedWith(std::size_t peers) const {
        return state().status == TacticSessionStatus::joined && state().peers.size() == peers;
    }
};

BoardDelta removalOf(const std::string& noteId) {
    BoardDelta delta;
    delta.removedNoteIds.insert(noteId);
    return delta;
}

TEST(LiveControllersThroughTheStandIn, OpsLocksAndGesturesCrossBetweenMembers) {
    testing::LiveRoom room;
    Editor owner(room.owner, "Olga", true, room.tacticId);
    Editor editor(room.editor, "Eddie", true, room.tacticId);
    Editor viewer(room.viewer, "Vic", false, room.tacticId);
    ASSERT_TRUE(testing::waitUntil(
        [&] { return owner.joinedWith(2) && editor.joinedWith(2) && viewer.joinedWith(2); }, 15000));
    EXPECT_TRUE(owner.liveSet.contains(room.tacticId));

    for (int i = 0; i < 4; ++i) {
        owner.controller->broadcastDelta(removalOf("n" + std::to_string(i)), TacticOpVerb::deleted);
    }
    ASSERT_TRUE(
        testing::waitUntil([&] { return editor.applied.size() == 4 && viewer.applied.size() == 4; }, 15000));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(editor.applied[i].delta, removalOf("n" + std::to_string(i)));
        EXPECT_FALSE(editor.applied[i].mirror);
        EXPECT_TRUE(viewer.applied[i].mirror);  // a viewer's board follows without the write path
    }
    ASSERT_FALSE(editor.state().recentOps.empty());
    EXPECT_EQ(editor.state().recentOps.back().actorName, "Olga");
    EXPECT_EQ(editor.state().recentOps.back().colorIndex, PeerPalette::indexFor(room.owner.id));
    EXPECT_TRUE(owner.applied.empty());

    ASSERT_TRUE(owner.controller->tryClaim("p1"));
    owner.controller->sendGesture("p1", std::string("f0"), TacticGestureKind::placement, {0.4, 0.6});
    ASSERT_TRUE(testing::waitUntil(
        [&] { return editor.state().isLockedByPeer("p1") && editor.state().gestures.count("p1") == 1; },
        15000));
    EXPECT_FALSE(editor.controller->tryClaim("p1"));
    EXPECT_EQ(editor.state().gestures.at("p1").point, (geometry::Point2{0.4, 0.6}));

    // A viewer's own sends go nowhere.
    viewer.controller->broadcastDelta(removalOf("v1"), TacticOpVerb::deleted);
    viewer.controller->tryClaim("p2");
    testing::waitUntil([] { return false; }, 300);
    EXPECT_EQ(owner.applied.size(), 0u);
    EXPECT_FALSE(owner.state().lockHolder("p2"));
}

TEST(LiveControllersThroughTheStandIn, RefusedJoinsAndClosedSocketsAreRetriedWithBackOff) {
    testing::LiveRoom room;
    StandInClient::shared().admin("POST", "realtime",
                                  {{"user", room.editor.id}, {"action", "refuse_joins"}, {"count", 2}});
    Editor editor(room.editor, "Eddie", true, room.tacticId);
    ASSERT_TRUE(
        testing::waitUntil([&] { return editor.state().status == TacticSessionStatus::joined; }, 15000));
    EXPECT_EQ(editor.controller->joinAttempts(), 0);

    StandInClient::shared().admin("POST", "realtime", {{"user", room.editor.id}, {"action", "close"}});
    ASSERT_TRUE(
        testing::waitUntil([&] { return editor.state().status == TacticSessionStatus::failed; }, 15000));
    EXPECT_FALSE(editor.liveSet.contains(room.tacticId));
    ASSERT_TRUE(
        testing::waitUntil([&] { return editor.state().status == TacticSessionStatus::joined; }, 15000));
    EXPECT_TRUE(editor.liveSet.contains(room.tacticId));
}

}  // namespace
}  // namespace corvane::tactics
