#include <gtest/gtest.h>

#include <QPromise>

#include <QTimer>

#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "core/database/tables/all_tables.h"
#include "core/sync/local_change_hook.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/data/session_provider.h"
#include "features/authentication/domain/auth_session_user.h"
#include "features/profiles/data/profile_repository.h"
#include "features/tactics/data/live/supabase_tactic_session_channel.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/presentation/live/tactic_live_providers.h"
#include "features/tactics/presentation/live/tactic_live_session_controller.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/live_room.h"
#include "tests/support/workspace_values.h"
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

// The owner's app as the editor sees it: the real providers of the live session over a database
// holding the tactic, a backend client signed in as the owner, and the editor's live seam.
struct OwnerApp {
    ::corvane::testing::TempDatabase file;
    std::shared_ptr<AppDatabase> database = file.open();
    std::shared_ptr<BackendClient> client;
    std::unique_ptr<ProviderContainer> container;

    explicit OwnerApp(const testing::LiveRoom& room) {
        StandInClient& standIn = StandInClient::shared();
        const Timestamp now = time::fromDatabaseSeconds(1'750'000'000);
        ::corvane::testing::await(
            database->insert(db::WorkspacesCompanion::insert(room.workspaceId, "Club", room.owner.id, now, now)));
        ::corvane::testing::await(database->insert(db::TacticsCompanion{.id = room.tacticId,
                                                                        .workspaceId = room.workspaceId,
                                                                        .name = std::string("Press"),
                                                                        .createdAt = now,
                                                                        .updatedAt = now}));
        const AppConfig config = AppConfig::fromValues(standIn.url(), standIn.publishableKey());
        client = std::make_shared<BackendClient>(BackendClient::Options{config});
        client->restoreSession(BackendSession{room.owner.accessToken, room.owner.refreshToken, room.owner.id,
                                              room.owner.email, time::fromEpochMilliseconds(4'000'000'000'000LL)});
        const SessionState session = SessionState::derive(
            AuthSessionUser{room.owner.id, room.owner.email, Json::object()}, standIn.url(), standIn.publishableKey());
        std::vector<ProviderOverride> overrides{
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            appConfigProvider.overrideWithValue(config),
            supabaseClientProvider.overrideWithValue(client),
            sessionProvider.overrideWithValue(SessionNotifier(session)),
            myProfileProvider.overrideWithValue(MyProfileNotifier(std::nullopt)),
            workspaceAccessProvider.overrideWithValue(WorkspaceAccessNotifier(
                ::corvane::testing::workspaceAccessAs(WorkspaceRole::owner, room.workspaceId))),
            liveSessionsForEditors(),
        };
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    }
    ~OwnerApp() {
        container.reset();
        testing::drainEvents();
    }
    std::shared_ptr<TacticLiveSessionController> controller(const std::string& tacticId) {
        return container->read(tacticLiveSessionControllerProvider(tacticId));
    }
};

TEST(LiveControllersThroughTheStandIn, AnOpenTacticKeepsOneSessionAcrossSyncPassesAndLeavesWithTheEditor) {
    testing::LiveRoom room;
    int syncRequests = 0;
    setLocalChangeHook([&] { ++syncRequests; });
    OwnerApp app(room);
    Editor editor(room.editor, "Eddie", true, room.tacticId);
    ProviderSubscription seam = app.container->listen(editorLiveSessionProvider(room.tacticId));
    const auto controller = app.controller(room.tacticId);
    ASSERT_TRUE(testing::waitUntil(
        [&] { return controller->state().state().status == TacticSessionStatus::joined && editor.joinedWith(1); },
        15000));
    const std::shared_ptr<TacticSession> session = controller->session();
    EXPECT_TRUE(app.container->read(liveTacticSessionsProvider)->contains(room.tacticId));

    // Each pass that changed data raises the revision and rebuilds every repository; the session
    // is not the repository's and stays as it is.
    for (int pass = 0; pass < 3; ++pass) {
        app.container->read(syncRevisionProvider)->bump();
        ASSERT_TRUE(testing::waitUntil(
            [&] { return app.container->read(tacticByIdProvider(room.tacticId))->state().hasData(); }));
        testing::drainEvents();
    }
    EXPECT_EQ(app.controller(room.tacticId), controller);
    EXPECT_EQ(controller->session(), session);
    EXPECT_EQ(*app.container->read(editorLiveSessionProvider(room.tacticId)), controller);
    EXPECT_EQ(controller->state().state().status, TacticSessionStatus::joined);

    // Ops still cross both ways, each once; the owner's is written through the repository of now.
    for (int i = 0; i < 3; ++i) {
        (*app.container->read(editorLiveSessionProvider(room.tacticId)))
            ->broadcastDelta(removalOf("o" + std::to_string(i)), TacticOpVerb::deleted);
        editor.controller->broadcastDelta(removalOf("e" + std::to_string(i)), TacticOpVerb::deleted);
    }
    ASSERT_TRUE(testing::waitUntil(
        [&] { return editor.applied.size() == 3 && controller->state().state().remoteOpSeq == 3; }, 15000));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(editor.applied[i].delta, removalOf("o" + std::to_string(i)));
    }
    EXPECT_EQ(editor.state().peers.size(), 1u) << "one presence of the owner";

    // Closing the editor ends the session: the owner leaves the other side's presence, the tactic
    // leaves the live set and a sync is asked for, which catches the tactic up.
    const int requestsBefore = syncRequests;
    seam = {};
    ASSERT_TRUE(testing::waitUntil([&] { return editor.state().peers.empty(); }, 15000));
    ASSERT_TRUE(testing::waitUntil(
        [&] { return !app.container->read(liveTacticSessionsProvider)->contains(room.tacticId); }));
    EXPECT_GT(syncRequests, requestsBefore);
    EXPECT_TRUE(session->disposed());
    setLocalChangeHook({});
}

}  // namespace
}  // namespace corvane::tactics
