/*
 * Runs real live-session controllers against the StandInClient backend, with several members in
 * one room. Editor is a light member that records the ops it is given and has no database, while
 * MemberApp wires the real providers over a temporary one. In both, an edit goes out through
 * broadcastDelta, crosses the realtime channel and comes back in at the other member's applyRemote
 * or repository. The tests cover ops, locks, gestures, retried joins and sync passes during a
 * session. Delivery is asynchronous, so each step waits for a state before checking it.
 */
#include <gtest/gtest.h>

#include <QPromise>

#include <QTimer>
#include <algorithm>
#include <set>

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
    // One registry per member, so a test can tell whose session is live.
    LiveTacticSessions liveSet;
    struct Applied {
        BoardDelta delta;
    };
    // Filled in the order the controller applies ops, so it shows the delivery order as well as
    // the content.
    std::vector<Applied> applied;
    std::unique_ptr<TacticLiveSessionController> controller;

    // The lambdas given to the controller capture this, so an Editor must stay at its address; its
    // destructor and unique_ptr members rule out moving and copying.
    Editor(StandInUser who, std::string displayName, bool writes, const std::string& tacticId)
        : user(std::move(who)), name(std::move(displayName)), canWrite(writes) {
        StandInClient& standIn = StandInClient::shared();
        client = std::make_unique<BackendClient>(
            BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())});
        // The expiry is given in milliseconds and lies near the end of this century, so the
        // restored session doesn't count as expired during a run.
        client->restoreSession(BackendSession{user.accessToken, user.refreshToken, user.id, user.email,
                                              time::fromEpochMilliseconds(4'000'000'000'000LL)});
        TacticLiveSessionController::Dependencies deps;
        deps.tacticId = tacticId;
        // Retry delays between 50 and 400 ms let several failed joins pass within one wait.
        deps.timing.joinRetryBase = std::chrono::milliseconds(50);
        deps.timing.joinRetryMax = std::chrono::milliseconds(400);
        // A factory, not a session: each call builds a new session with its own channel over the
        // same signed-in client.
        deps.newSession = [this, tacticId] {
            return std::make_shared<TacticSession>(
                tacticId,
                std::make_unique<SupabaseTacticSessionChannel>(client->realtime(), user.id,
                                                               TacticSession::topicFor(tacticId)),
                TacticPeer{.userId = user.id, .displayName = name, .canWrite = canWrite});
        };
        // Records the delta and returns a future that is already finished, so the controller sees
        // every op as applied at once. The future stays valid after the promise goes, because they
        // share their state.
        deps.applyRemote = [this](BoardDelta delta) {
            applied.push_back({std::move(delta)});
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
        // The controller goes first, then the drain runs what it left in the event loop while the
        // client and registry it refers to still exist.
        controller.reset();
        testing::drainEvents();
    }
    const TacticLiveSessionState& state() const { return controller->state().state(); }
    // peers counts the others and not the member itself: in a room of three, everyone waits for 2.
    bool joinedWith(std::size_t peers) const {
        return state().status == TacticSessionStatus::joined && state().peers.size() == peers;
    }
};

// A removal is the smallest delta that can be told apart by its id, and the recording editors need
// no such note to exist.
BoardDelta removalOf(const std::string& noteId) {
    BoardDelta delta;
    delta.removedNoteIds.insert(noteId);
    return delta;
}

// Follows one session of an owner, an editor and a viewer: ops reach the other two in order, a
// claimed item is locked for others and its gesture shows, and what the viewer sends doesn't
// arrive.
TEST(LiveControllersThroughTheStandIn, OpsLocksAndGesturesCrossBetweenMembers) {
    testing::LiveRoom room;
    Editor owner(room.owner, "Olga", true, room.tacticId);
    Editor editor(room.editor, "Eddie", true, room.tacticId);
    Editor viewer(room.viewer, "Vic", false, room.tacticId);
    // Waits until all three see both others, so the ops below aren't sent before a receiver has
    // joined.
    ASSERT_TRUE(testing::waitUntil(
        [&] { return owner.joinedWith(2) && editor.joinedWith(2) && viewer.joinedWith(2); }));
    EXPECT_TRUE(owner.liveSet.contains(room.tacticId));

    // Sent in one burst without waiting between them, which is what makes the order check below
    // meaningful.
    for (int i = 0; i < 4; ++i) {
        owner.controller->broadcastDelta(removalOf("n" + std::to_string(i)), TacticOpVerb::deleted);
    }
    ASSERT_TRUE(
        testing::waitUntil([&] { return editor.applied.size() == 4 && viewer.applied.size() == 4; }));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(editor.applied[i].delta, removalOf("n" + std::to_string(i)));
        EXPECT_EQ(viewer.applied[i].delta, removalOf("n" + std::to_string(i)));
    }
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(editor.state().recentOps.empty());
    EXPECT_EQ(editor.state().recentOps.back().actorName, "Olga");
    // The colour follows from the user id alone, so each side picks the same one without
    // exchanging it.
    EXPECT_EQ(editor.state().recentOps.back().colorIndex, PeerPalette::indexFor(room.owner.id));
    // The sender doesn't get its own ops back. By now the two others have received all four.
    EXPECT_TRUE(owner.applied.empty());

    // The claim comes before the gesture, and the other side must see both the lock and the
    // gesture point.
    ASSERT_TRUE(owner.controller->tryClaim("p1"));
    owner.controller->sendGesture("p1", std::string("f0"), TacticGestureKind::placement, {0.4, 0.6});
    ASSERT_TRUE(testing::waitUntil(
        [&] { return editor.state().isLockedByPeer("p1") && editor.state().gestures.count("p1") == 1; }));
    // A peer's lock makes a local claim fail at once, without waiting for an answer from the
    // holder.
    EXPECT_FALSE(editor.controller->tryClaim("p1"));
    EXPECT_EQ(editor.state().gestures.at("p1").point, (geometry::Point2{0.4, 0.6}));

    // A viewer's own sends go nowhere.
    viewer.controller->broadcastDelta(removalOf("v1"), TacticOpVerb::deleted);
    // The return value is left alone; what counts is that the owner sees no lock on p2 afterwards.
    viewer.controller->tryClaim("p2");
    // Something that must not happen can't be waited for, so a fixed 300 ms gives a wrongly sent
    // op or claim time to arrive.
    testing::runEventsFor(300);
    EXPECT_EQ(owner.applied.size(), 0u);
    EXPECT_FALSE(owner.state().lockHolder("p2"));
}

// Covers two ways to lose a session: joins turned down at the start and a socket closed while
// joined. In both the controller gets back in by itself.
TEST(LiveControllersThroughTheStandIn, RefusedJoinsAndClosedSocketsAreRetriedWithBackOff) {
    testing::LiveRoom room;
    // Set before the Editor exists, so its first two joins are refused and the third can succeed.
    StandInClient::shared().admin("POST", "realtime",
                                  {{"user", room.editor.id}, {"action", "refuse_joins"}, {"count", 2}});
    Editor editor(room.editor, "Eddie", true, room.tacticId);
    ASSERT_TRUE(
        testing::waitUntil([&] { return editor.state().status == TacticSessionStatus::joined; }));
    // A successful join resets the count, so a later failure starts again from the shortest delay.
    EXPECT_EQ(editor.controller->joinAttempts(), 0);

    StandInClient::shared().admin("POST", "realtime", {{"user", room.editor.id}, {"action", "close"}});
    // The failed state is awaited first; waiting for joined straight away could be met by the old
    // state.
    ASSERT_TRUE(
        testing::waitUntil([&] { return editor.state().status == TacticSessionStatus::failed; }));
    // While the session is down the tactic is not in the live set; it is entered again after the
    // rejoin below.
    EXPECT_FALSE(editor.liveSet.contains(room.tacticId));
    ASSERT_TRUE(
        testing::waitUntil([&] { return editor.state().status == TacticSessionStatus::joined; }));
    EXPECT_TRUE(editor.liveSet.contains(room.tacticId));
}

// A member's app as the editor sees it: the real providers of the live session over a database
// holding the tactic, a backend client signed in as the member, and the editor's live seam.
struct MemberApp {
    ::corvane::testing::TempDatabase file;
    // Initialised from the file, so it must be declared after it. In reverse order the container,
    // client and database then go before the file.
    std::shared_ptr<AppDatabase> database = file.open();
    std::shared_ptr<BackendClient> client;
    std::unique_ptr<ProviderContainer> container;

    // Fills the database with the workspace, the member's role and the tactic, then builds a
    // provider container on it. extra adds overrides such as the retry timing.
    MemberApp(const testing::LiveRoom& room, const StandInUser& user, WorkspaceRole role,
              std::vector<ProviderOverride> extra = {}) {
        StandInClient& standIn = StandInClient::shared();
        const Timestamp now = time::fromDatabaseSeconds(1'750'000'000);
        ::corvane::testing::await(
            database->insert(db::WorkspacesCompanion::insert(room.workspaceId, "Club", room.owner.id, now, now)));
        ::corvane::testing::await(database->setSetting("active_workspace_role", workspaceRoleName(role)));
        ::corvane::testing::await(database->insert(db::TacticsCompanion{.id = room.tacticId,
                                                                        .workspaceId = room.workspaceId,
                                                                        .name = std::string("Press"),
                                                                        .createdAt = now,
                                                                        .updatedAt = now}));
        const AppConfig config = AppConfig::fromValues(standIn.url(), standIn.publishableKey());
        client = std::make_shared<BackendClient>(BackendClient::Options{config});
        client->restoreSession(BackendSession{user.accessToken, user.refreshToken, user.id, user.email,
                                              time::fromEpochMilliseconds(4'000'000'000'000LL)});
        // The providers read the signed-in user from this state, while the client holds its own
        // session; both are built from the same user so that they agree.
        const SessionState session = SessionState::derive(AuthSessionUser{user.id, user.email, Json::object()},
                                                          standIn.url(), standIn.publishableKey());
        // Replaces what the live session depends on (database, config, client, user and workspace
        // access) and leaves the controller and repository providers themselves real.
        std::vector<ProviderOverride> overrides{
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            appConfigProvider.overrideWithValue(config),
            supabaseClientProvider.overrideWithValue(client),
            sessionProvider.overrideWithValue(SessionNotifier(session)),
            myProfileProvider.overrideWithValue(MyProfileNotifier(std::nullopt)),
            workspaceAccessProvider.overrideWithValue(WorkspaceAccessNotifier(
                ::corvane::testing::workspaceAccessAs(role, room.workspaceId))),
            liveSessionsForEditors(),
        };
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        // Provider work is posted to the event loop, so a change takes effect once events run.
        // That is why the tests wait or drain after a bump or a closed subscription.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    }
    ~MemberApp() {
        // The container goes first, so the drain finishes the work of its providers while the
        // client and database still exist.
        container.reset();
        testing::drainEvents();
    }
    // Goes through the container, so calls for one tactic can be compared by pointer to see
    // whether the controller was rebuilt.
    std::shared_ptr<TacticLiveSessionController> controller(const std::string& tacticId) {
        return container->read(tacticLiveSessionControllerProvider(tacticId));
    }
};

// Checks that the session belongs to the open editor and not to the repositories: it survives
// rebuilt repositories and ends when the editor's subscription does.
TEST(LiveControllersThroughTheStandIn, AnOpenTacticKeepsOneSessionAcrossSyncPassesAndLeavesWithTheEditor) {
    testing::LiveRoom room;
    int syncRequests = 0;
    // The hook is global and captures a local counter, so it is cleared again at the end of the
    // test.
    setLocalChangeHook([&] { ++syncRequests; });
    MemberApp app(room, room.owner, WorkspaceRole::owner);
    Editor editor(room.editor, "Eddie", true, room.tacticId);
    // This subscription plays the part of the open editor; holding it keeps the live session, and
    // dropping it below closes the session.
    ProviderSubscription seam = app.container->listen(editorLiveSessionProvider(room.tacticId));
    const auto controller = app.controller(room.tacticId);
    ASSERT_TRUE(testing::waitUntil(
        [&] { return controller->state().state().status == TacticSessionStatus::joined && editor.joinedWith(1); }));
    // Keeping a shared_ptr serves two checks: that the same session is there after the passes, and
    // that it has been disposed of after closing, which needs the object to be still alive.
    const std::shared_ptr<TacticSession> session = controller->session();
    EXPECT_TRUE(app.container->read(liveTacticSessionsProvider)->contains(room.tacticId));

    // Each pass that changed data raises the revision and rebuilds every repository; the session
    // is not the repository's and stays as it is.
    for (int pass = 0; pass < 3; ++pass) {
        // Waits after each bump until the tactic has data again, so every pass runs to its end
        // before the next begins.
        app.container->read(syncRevisionProvider)->bump();
        ASSERT_TRUE(testing::waitUntil(
            [&] { return app.container->read(tacticByIdProvider(room.tacticId))->state().hasData(); }));
        testing::drainEvents();
    }
    // These compare pointers, not contents: a controller or session rebuilt with equal state would
    // fail here.
    EXPECT_EQ(app.controller(room.tacticId), controller);
    EXPECT_EQ(controller->session(), session);
    EXPECT_EQ(*app.container->read(editorLiveSessionProvider(room.tacticId)), controller);
    EXPECT_EQ(controller->state().state().status, TacticSessionStatus::joined);

    // Ops still cross both ways, each once; the owner's is written through the repository of now.
    for (int i = 0; i < 3; ++i) {
        (*app.container->read(editorLiveSessionProvider(room.tacticId)))
            ->broadcastDelta(removalOf("o" + std::to_string(i)), TacticOpVerb::deleted);
        // Both sides send in the same loop, so the ops cross on the way.
        editor.controller->broadcastDelta(removalOf("e" + std::to_string(i)), TacticOpVerb::deleted);
    }
    // The editor's side counts recorded ops, the owner's side reads remoteOpSeq, which stands at 3
    // after three ops from the peer.
    ASSERT_TRUE(testing::waitUntil(
        [&] { return editor.applied.size() == 3 && controller->state().state().remoteOpSeq == 3; }));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(editor.applied[i].delta, removalOf("o" + std::to_string(i)));
    }
    EXPECT_EQ(editor.state().peers.size(), 1u) << "one presence of the owner";

    // Closing the editor ends the session: the owner leaves the other side's presence, the tactic
    // leaves the live set and a sync is asked for, which catches the tactic up.
    const int requestsBefore = syncRequests;
    // Assigning an empty subscription drops the listener, which is what closing the editor does.
    seam = {};
    // Checks the far side first: the editor has to see the owner go, not just the owner's app
    // forget the session.
    ASSERT_TRUE(testing::waitUntil([&] { return editor.state().peers.empty(); }));
    ASSERT_TRUE(testing::waitUntil(
        [&] { return !app.container->read(liveTacticSessionsProvider)->contains(room.tacticId); }));
    // Compared with the count taken just before closing, so requests made earlier in the test
    // don't satisfy it.
    EXPECT_GT(syncRequests, requestsBefore);
    EXPECT_TRUE(session->disposed());
    setLocalChangeHook({});
}

// One fixed time for the test rows, so both databases store the same values whenever the test
// runs.
const Timestamp kBoardTime = time::fromDatabaseSeconds(1'750'000'000);

// Edits reuse placement ids, so a second row with the same id stands for a move of the first and
// not for a new placement.
db::TacticPlacement placementAt(const std::string& id, const std::string& tacticId, double x, double y) {
    return db::TacticPlacement{id, tacticId, std::nullopt, "own", std::nullopt, x, y, 0.0, 0, kBoardTime, kBoardTime};
}

// Arrows differ in id and endX alone; the rest is constant, and endX is the value boardOf records
// for them.
db::TacticAction runTo(const std::string& id, const std::string& tacticId, double endX) {
    db::TacticAction arrow{};
    arrow.id = id;
    arrow.tacticId = tacticId;
    arrow.kind = "run";
    arrow.strokeStyle = "dash";
    arrow.strokeWidth = 2.0;
    arrow.strokeColor = 0xFFF5F8FC;
    arrow.startX = 0.5;
    arrow.startY = 0.5;
    arrow.endX = endX;
    arrow.endY = 0.7;
    arrow.createdAt = kBoardTime;
    arrow.updatedAt = kBoardTime;
    return arrow;
}

/// What both boards must agree on: every row's id and place.
std::set<std::string> boardOf(MemberApp& app, const std::string& tacticId) {
    // Turns the board into a set of text lines, so row order doesn't matter to the comparison.
    // std::to_string writes six decimals, so an endX of 0.4 appears as 0.400000, the form the
    // literals in the test use. Fields that aren't written here aren't compared.
    const TacticBoardSnapshot board =
        ::corvane::testing::await(app.container->read(tacticRepositoryProvider)->boardSnapshot(tacticId));
    std::set<std::string> rows;
    for (const auto& p : board.placements) {
        rows.insert("placement " + p.id + " " + std::to_string(p.canonicalX) + " " + std::to_string(p.canonicalY));
    }
    for (const auto& a : board.arrows) {
        rows.insert("arrow " + a.id + " " + std::to_string(a.endX));
    }
    for (const auto& f : board.frames) {
        rows.insert("frame " + f.id + " " + std::to_string(f.frameIndex));
    }
    return rows;
}

// Two members co-edit one tactic as their editors do: each edit is written to the own database,
// then sent as an op; a sync pass raises both revisions halfway; an optional fault of the stand-in
// strikes the editor's connection at that point.
class CoEditing : public ::testing::TestWithParam<const char*> {};

// Makes 20 rounds of edits, one by each member, with a sync pass and the chosen fault before round
// 10. Every round waits until both sides have applied the other's op, and at the end the two
// databases must hold the same board.
TEST_P(CoEditing, EveryEditReachesTheOtherBoardOnceAndBothBoardsEndEqual) {
    // Held as a std::string so that the comparisons below compare text and not pointers.
    const std::string fault = GetParam();
    testing::LiveRoom room;
    TacticLiveSessionTiming quick;
    quick.joinRetryBase = std::chrono::milliseconds(50);
    quick.joinRetryMax = std::chrono::milliseconds(400);
    // A function, so each member gets its own list of overrides while sharing the same quick
    // timing.
    const auto timing = [&] {
        return std::vector<ProviderOverride>{tacticLiveSessionTimingProvider.overrideWithValue(quick)};
    };
    MemberApp owner(room, room.owner, WorkspaceRole::owner, timing());
    MemberApp editor(room, room.editor, WorkspaceRole::editor, timing());
    const std::string& tactic = room.tacticId;
    // Both subscriptions last to the end of the test, so neither session closes because its editor
    // went away.
    ProviderSubscription ownerSeam = owner.container->listen(editorLiveSessionProvider(tactic));
    ProviderSubscription editorSeam = editor.container->listen(editorLiveSessionProvider(tactic));
    const auto ownerLive = owner.controller(tactic);
    const auto editorLive = editor.controller(tactic);
    // Every published status is kept, so a short failure between two waits still shows up in the
    // counts at the end.
    std::vector<TacticSessionStatus> seen;
    std::vector<TacticSessionStatus> seenByEditor;
    const Subscription ownerStatus = ownerLive->state().listen(
        [&](const TacticLiveSessionState& state) { seen.push_back(state.status); });
    const Subscription editorStatus = editorLive->state().listen(
        [&](const TacticLiveSessionState& state) { seenByEditor.push_back(state.status); });
    // Requires the status and one visible peer on each side: a member can be joined before it sees
    // the other.
    const auto bothJoined = [&] {
        return ownerLive->state().state().status == TacticSessionStatus::joined &&
               editorLive->state().state().status == TacticSessionStatus::joined &&
               ownerLive->state().state().peers.size() == 1 && editorLive->state().state().peers.size() == 1;
    };
    ASSERT_TRUE(testing::waitUntil(bothJoined));

    // Writes the edit to the member's own database and waits for it, then broadcasts the same
    // delta. The repository is read anew each time, so after the bump the rebuilt one is used.
    const auto edit = [&](MemberApp& app, const std::shared_ptr<TacticLiveSessionController>& live,
                          BoardDelta delta, TacticOpVerb verb) {
        ::corvane::testing::await(app.container->read(tacticRepositoryProvider)->applyBoardDelta(tactic, delta));
        live->broadcastDelta(delta, verb);
    };
    // Picks the edit from the round number alone: round 7 adds a frame, rounds 1, 5, 9, 13 and 17
    // draw an arrow, round 18 removes an arrow and the others set a placement. The side prefix
    // keeps the ids of the two members apart, so their edits don't collide.
    const auto editsOf = [&](const std::string& side, int i) {
        BoardDelta delta;
        TacticOpVerb verb = TacticOpVerb::moved;
        if (i == 7) {
            delta.frames.push_back(db::TacticFrame{side + "-f", tactic, i, 1000, std::nullopt, kBoardTime,
                                                   kBoardTime});
            verb = TacticOpVerb::edited;
        } else if (i % 4 == 1) {
            // The end follows from the round: 13 gives 0.1 times 4, so 0.4, and 9 gives 0. The
            // checks at the end rely on these two.
            delta.arrows.push_back(runTo(side + "-a" + std::to_string(i), tactic, 0.1 * (i % 9)));
            verb = TacticOpVerb::drewPass;
        } else if (i == 18) {
            delta.removedArrowIds.insert(side + "-a13");  // the undo of an earlier run
            verb = TacticOpVerb::edited;
        } else {
            // Five ids are used in turn, so later rounds move earlier placements: o-p0 is put at 0
            // in round 0 and at 0.5 in round 10.
            delta.placements.push_back(
                placementAt(side + "-p" + std::to_string(i % 5), tactic, 0.05 * (i % 20), 0.3));
        }
        return std::make_pair(delta, verb);
    };
    // A rebuilt session publishes its count afresh: the counts are taken from where they stand.
    std::int64_t ownerBase = 0;
    std::int64_t editorBase = 0;
    for (int i = 0; i < 20; ++i) {
        if (i == 10) {
            // A full pass on both sides rebuilds every repository.
            owner.container->read(syncRevisionProvider)->bump();
            // Both sides are bumped, so the repositories that write remote ops change under two
            // running sessions.
            editor.container->read(syncRevisionProvider)->bump();
            if (fault == std::string("dropped socket") || fault == std::string("refused join")) {
                StandInClient& standIn = StandInClient::shared();
                if (fault == std::string("refused join")) {
                    // The refusals are set before the socket is closed, so the rejoin that follows
                    // meets them.
                    standIn.admin("POST", "realtime",
                                  {{"user", room.editor.id}, {"action", "refuse_joins"}, {"count", 2}});
                }
                standIn.admin("POST", "realtime", {{"user", room.editor.id}, {"action", "close"}});
                // The drop has to be seen first. Otherwise bothJoined could pass on the state from
                // before the close, and the next edit would be sent into a dying connection.
                ASSERT_TRUE(testing::waitUntil(
                    [&] { return editorLive->state().state().status != TacticSessionStatus::joined; }));
                // The ops sent while it was away are its session's to catch up, not this test's.
                ASSERT_TRUE(testing::waitUntil(bothJoined));
            } else if (fault == std::string("held acks")) {
                // From here the owner's ops go without acknowledgement, and the rounds must still
                // advance on both sides.
                StandInClient::shared().admin("POST", "realtime", {{"user", room.owner.id}, {"action", "hold_acks"}});
            }
            // Ten rounds are done, so an unbroken session stands at 10 and the base is 0. If a
            // rebuilt one counts from 0 again the base becomes -10, and round 10 then expects -10
            // + 10 + 1 = 1.
            ownerBase = ownerLive->state().state().remoteOpSeq - 10;
            editorBase = editorLive->state().state().remoteOpSeq - 10;
        }
        auto [ownerDelta, ownerVerb] = editsOf("o", i);
        edit(owner, ownerLive, ownerDelta, ownerVerb);
        auto [editorDelta, editorVerb] = editsOf("e", i);
        edit(editor, editorLive, editorDelta, editorVerb);
        // Keeps the two sides in step. The count must be equal, not just high enough, so an op
        // applied twice pushes it past the target and a later round or the final check fails.
        ASSERT_TRUE(testing::waitUntil(
            [&] {
                return ownerLive->state().state().remoteOpSeq == ownerBase + i + 1 &&
                       editorLive->state().state().remoteOpSeq == editorBase + i + 1;
            }))
            << "edit " << i << ": owner applied " << ownerLive->state().state().remoteOpSeq << ", editor "
            << editorLive->state().state().remoteOpSeq;
    }
    // Lets late duplicates arrive before the totals are read.
    testing::drainEvents();
    EXPECT_EQ(ownerLive->state().state().remoteOpSeq, ownerBase + 20) << "each op applied once";
    EXPECT_EQ(editorLive->state().state().remoteOpSeq, editorBase + 20);
    // Equal sets alone would also hold if an edit were lost on both sides, so single rows are
    // checked as well.
    const std::set<std::string> ownerBoard = boardOf(owner, tactic);
    EXPECT_EQ(ownerBoard, boardOf(editor, tactic));
    // The frame of round 7 was made before the pass and has to be still there after it.
    EXPECT_EQ(ownerBoard.count("frame o-f 7"), 1u);
    // The arrow of round 13 was removed in round 18. The next line checks that the one of round 9,
    // which nothing removed, stayed.
    EXPECT_EQ(ownerBoard.count("arrow e-a13 0.400000"), 0u) << "the editor's undo reached the owner";
    EXPECT_EQ(ownerBoard.count("arrow e-a9 0.000000"), 1u);
    // Neither the pass nor the fault may replace a controller; a dropped connection is handled
    // inside it.
    EXPECT_EQ(owner.controller(tactic), ownerLive);
    EXPECT_EQ(editor.controller(tactic), editorLive);
    // Holds for every fault: the drops hit the editor's connection, and held acknowledgements must
    // not count as a failure of the owner.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), TacticSessionStatus::failed), 0)
        << "the owner's session never failed";
    // In the two cases without a drop the editor must not fail either, and bases of 0 show that
    // neither count was restarted. The dropped and refused cases are left out, since there the
    // editor does lose its session.
    if (fault == std::string("none") || fault == std::string("held acks")) {
        EXPECT_EQ(std::count(seenByEditor.begin(), seenByEditor.end(), TacticSessionStatus::failed), 0);
        EXPECT_EQ(ownerBase, 0);
        EXPECT_EQ(editorBase, 0);
    }
    if (fault == std::string("held acks")) {
        // Ends the hold that was set on the shared StandInClient in this case.
        StandInClient::shared().admin("POST", "realtime", {{"user", room.owner.id}, {"action", "release_acks"}});
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CoEditing,
                         ::testing::Values("none", "dropped socket", "refused join", "held acks"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest accepts letters, digits and underscores in parameter
                             // names, so "dropped socket" becomes dropped_socket.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace corvane::tactics
