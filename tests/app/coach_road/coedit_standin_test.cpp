// Two coaches of one club on one tactic, each in a start of the whole application with its own
// window and database file, signed in to the run's backend stand-in: edits on both boards, real
// sync passes between them, the editor closed and opened again on one side, and the cases that once
// lost an edit (a stale open, a kill right after an edit, edits on both sides while the backend is
// gone).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QUuid>

#include "core/backend/backend_client.h"
#include "core/sync/aggregate_store.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_providers.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/data/auth_repository.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/kept_session.h"
#include "features/authentication/data/session_provider.h"
#include "features/matches/data/match_repository.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "features/tactics/presentation/editor/screen/tactic_editor_screens.h"
#include "features/tactics/presentation/live/tactic_live_providers.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/app/coach_road/coach_road.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/auth_doubles.h"
#include "tests/support/manual_timers.h"
#include "tests/support/scripted_secure_store.h"
#include "tests/support/standin_client.h"

namespace corvane::testing {
namespace {

using tactics::TacticSessionStatus;

std::shared_ptr<SecureStorage> newDeviceStorage() {
    return std::make_shared<SecureStorage>(std::make_shared<ScriptedSecureStore>(),
                                           std::vector<std::shared_ptr<SecureStore>>{});
}

/// A device online whose secure storage (the session) is `storage`, kept across its starts.
std::vector<ProviderOverride> signedInDevice(std::shared_ptr<SecureStorage> storage) {
    auto online = std::make_shared<ScriptedConnectivity>();
    online->check.addResult(std::vector<std::string>{"wifi"});
    online->check.finish();
    return {secureStorageProvider.overrideWith([storage](ProviderRef&) { return storage; }),
            connectivityServiceProvider.overrideWithValue(std::shared_ptr<ConnectivityService>(online))};
}

/// One coach's start: signed in, the club active, and every status its live session took.
struct Coach {
    StandInUser user;
    std::string club;
    TempDatabase file;
    std::shared_ptr<SecureStorage> storage = newDeviceStorage();
    std::unique_ptr<RoadPlatform> platform = std::make_unique<RoadPlatform>(QSize(1440, 900));
    std::unique_ptr<AppStart> app;
    std::unique_ptr<CoachRoad> road;
    std::vector<TacticSessionStatus> statuses;
    Subscription watching;

    Coach(StandInUser who, const std::string& clubId, WorkspaceRole role) : user(std::move(who)), club(clubId) {
        start();
        EXPECT_TRUE(waitUntil([&] { return app->router().location() == "/auth"; }));
        await(app->container().read(authRepositoryProvider)->signInWithEmail(user.email, user.password));
        EXPECT_TRUE(waitUntil([&] { return app->router().location() == "/matches"; }))
            << app->router().location();
        const auto repository = [&] { return app->container().read(workspaceRepositoryProvider); };
        EXPECT_TRUE(waitUntil(
            [&] {
                await(repository()->pullRemote());
                return await(repository()->listMemberships()).size() == 2u;
            }));
        await(repository()->setActive(club, role));
        EXPECT_TRUE(waitUntil([&] {
            const auto& workspace = app->container().read(workspaceAccessProvider)->state().workspace();
            return workspace && workspace->id == club;
        }));
    }
    ~Coach() { kill(); }

    void start() {
        StandInClient& standIn = StandInClient::shared();
        // As the app's own start does, the session kept by an earlier start is restored first.
        app = std::make_unique<AppStart>(file.path(), QSize(1440, 900), signedInDevice(storage),
                                         AppConfig::fromValues(standIn.url(), standIn.publishableKey()),
                                         [](ProviderContainer& container) {
                                             darkWhenShotsAre(container);
                                             await(restoreKeptSession(container));
                                         });
        road = std::make_unique<CoachRoad>(*app);
    }
    /// The process ends at once: what it held in memory is gone, its file and session stay.
    void kill() {
        watching = {};
        road.reset();
        app.reset();
    }
    /// A new start over the same file, signed in from the kept session, in the club again.
    void restart() {
        kill();
        start();
        EXPECT_TRUE(waitUntil([&] { return app->router().location() == "/matches"; })) << app->router().location();
        EXPECT_TRUE(waitUntil([&] {
            const auto& workspace = app->container().read(workspaceAccessProvider)->state().workspace();
            return workspace && workspace->id == club;
        }));
    }
    /// The tactic opened from its card in the library, as a coach opens it; whether its board shows.
    bool openFromLibrary(const std::string& tacticId) {
        if (app->router().location() != "/tactics") {
            road->press("nav-tactics");
        }
        const QString card = QString::fromStdString("tactic-card-" + tacticId);
        if (!waitUntil([&] { return app->router().location() == "/tactics"; }) || !road->waitFor(card)) {
            return false;
        }
        road->press(card);
        return waitUntil([&] { return app->router().location() == "/tactics/" + tacticId; }) &&
               road->waitFor("editor-canvas");
    }
    /// The editor left by its back button, keeping whatever it asks about as saved.
    void leaveEditor() {
        ASSERT_NO_FATAL_FAILURE(road->press("editor-back"));
        ASSERT_TRUE(waitUntil([&] {
            if (road->find("editor-unsaved-save") != nullptr) {
                road->press("editor-unsaved-save");
            }
            return app->router().location() == "/tactics";
        })) << app->router().location();
    }
    /// The backend out of this coach's reach: every table and procedure answers 503, realtime refuses
    /// and drops its socket. `false` brings it back, but for `kept`, a fault that holds on from before
    /// the realtime link returns (whose return starts a pass at once).
    void backendGone(bool gone, const nlohmann::json& kept = nullptr) {
        StandInClient& standIn = StandInClient::shared();
        if (gone) {
            standIn.admin("POST", "faults",
                          {{"kind", "status"}, {"path", "/rest/v1/"}, {"status", 503}, {"user", user.id}, {"count", 100000}});
            standIn.admin("POST", "realtime", {{"user", user.id}, {"action", "refuse_joins"}, {"count", 100000}});
            standIn.admin("POST", "realtime", {{"user", user.id}, {"action", "close"}});
        } else {
            standIn.admin("DELETE", "faults", {{"user", user.id}});
            if (!kept.is_null()) {
                standIn.admin("POST", "faults", kept);
            }
            standIn.admin("POST", "realtime", {{"user", user.id}, {"action", "refuse_joins"}, {"count", 0}});
        }
    }
    /// The players the shown board draws, as the lines `rows` gives them; none while no board shows.
    std::vector<std::string> drawnLines() {
        std::vector<std::string> lines;
        if (road->find("editor-canvas") == nullptr) {
            return lines;
        }
        for (const db::TacticPlacement& p : road->board().inputs().placements) {
            lines.push_back(QString::asprintf("placement %s %s %s %.4f %.4f", p.id.c_str(), p.side.c_str(),
                                              p.roleCode ? p.roleCode->c_str() : "-", p.canonicalX, p.canonicalY)
                                .toStdString());
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    ProviderContainer& container() { return app->container(); }
    /// One whole pass of the sync engine that starts after every write so far: a pass already
    /// running is shared by the first call, so a second follows it.
    void syncPass() {
        for (int pass = 0; pass < 2; ++pass) {
            await((*container().read(syncEngineProvider))->syncNow(), kRoadWaitMs * 2);
        }
    }
    std::shared_ptr<tactics::EditorLiveSession> live(const std::string& tacticId) {
        return *container().read(tactics::editorLiveSessionProvider(tacticId));
    }
    const tactics::TacticLiveSessionState& liveState(const std::string& tacticId) {
        return live(tacticId)->state().state();
    }
    bool joinedWithPeer(const std::string& tacticId) {
        const auto& state = liveState(tacticId);
        return state.status == TacticSessionStatus::joined && state.peers.size() == 1;
    }
    /// The session's status and peers, the joins the stand-in logged and the statuses it went
    /// through since watched: what a failed wait on the session names.
    std::string sessionSaid(const std::string& tacticId) {
        std::string said = tactics::toString(liveState(tacticId).status) + " with " +
                           std::to_string(liveState(tacticId).peers.size()) + " peers after " +
                           std::to_string(joinsOf(tacticId)) + " joins, statuses";
        for (const TacticSessionStatus status : statuses) {
            said += " " + tactics::toString(status);
        }
        return said;
    }
    void watchStatus(const std::string& tacticId) {
        watching = live(tacticId)->state().listen(
            [this](const tactics::TacticLiveSessionState& state) { statuses.push_back(state.status); });
    }
    std::vector<std::string> rows(const std::string& tacticId) { return road->rows(tacticId); }
    /// The players the shown board draws; none while no board is shown.
    std::optional<std::size_t> drawnPlacements() {
        if (road->find("editor-canvas") == nullptr) {
            return std::nullopt;
        }
        return road->board().inputs().placements.size();
    }
    /// The board as the sync codec serialises it, the form the backend stores in the tactic's body.
    nlohmann::json board(const std::string& tacticId) {
        const auto database = container().read(appDatabaseProvider);
        const OrderedJson serialized = await(database->run(
            [tacticId](db::DatabaseSession& session) { return TacticBoardCodec::serialize(session, tacticId); }));
        return nlohmann::json::parse(serialized.dump());
    }
    /// Whether the tactic holds a change to push: its dirty flag or a queued outbox row; nothing
    /// until the editor's first bake has stored the board's document.
    std::optional<bool> pendingChange(const std::string& tacticId) {
        const auto database = container().read(appDatabaseProvider);
        return await(database->run([tacticId](db::DatabaseSession& session) -> std::optional<bool> {
            const auto rows = session.customSelect(
                "SELECT is_dirty, document_hash, (SELECT COUNT(*) FROM sync_outbox WHERE root_id = ?) AS queued "
                "FROM tactics WHERE id = ?",
                {tacticId, tacticId});
            if (rows.empty() || rows.front().isNull("document_hash")) {
                return std::nullopt;
            }
            return rows.front().boolean("is_dirty") || rows.front().integer("queued") > 0;
        }));
    }
    /// The channels of the tactic this coach's client joined, as the stand-in logged them.
    std::size_t joinsOf(const std::string& tacticId) { return logged("/realtime/v1/join/realtime:tactic:" + tacticId); }
    /// The joins of the tactic's channel that replaced one still joined on the same socket: a second
    /// channel of the client. A rejoin on a new socket, after the old one dropped, replaces none.
    std::size_t secondChannelsOn(const std::string& tacticId) {
        const nlohmann::json log = StandInClient::shared().admin(
            "GET", "log?user=" + user.id + "&path=/realtime/v1/join/realtime:tactic:" + tacticId);
        return log.is_array() ? static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [](const auto& entry) {
            return entry["body"].is_object() && entry["body"].value("replaced", false);
        }))
                              : 0;
    }
    /// The board ops this coach's client sent on the tactic's channel.
    std::int64_t opsSentOn(const std::string& tacticId) {
        return static_cast<std::int64_t>(logged("/realtime/v1/broadcast/realtime:tactic:" + tacticId + "/op"));
    }
    /// The requests this coach's client sent about no item: an empty id in a procedure's arguments
    /// or an empty filter value in a table read.
    std::vector<std::string> requestsWithoutAnId() {
        std::vector<std::string> out;
        const nlohmann::json log =
            StandInClient::shared().admin("GET", "log?user=" + user.id + "&path=/rest/v1/");
        for (const nlohmann::json& entry : log.is_array() ? log : nlohmann::json::array()) {
            bool empty = false;
            for (const nlohmann::json& pair : entry.value("query", nlohmann::json::array())) {
                empty = empty || (pair.size() == 2 && pair[1] == "eq.");
            }
            const nlohmann::json& body = entry["body"];
            if (body.is_object()) {
                for (const char* key : {"p_id", "p_entity_id", "p_tactic_id", "p_match_id"}) {
                    empty = empty || (body.contains(key) && body[key] == "");
                }
            }
            if (empty) {
                out.push_back(entry.value("path", std::string()) + " " + entry["query"].dump() + " " +
                              body.dump());
            }
        }
        return out;
    }
    /// The pulls of an item's comment thread this coach's client made.
    std::size_t commentPullsOf(const std::string& id) {
        const nlohmann::json log =
            StandInClient::shared().admin("GET", "log?user=" + user.id + "&path=/rest/v1/content_comments");
        return log.is_array() ? static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const auto& entry) {
            return entry["query"].dump().find("eq." + id) != std::string::npos;
        }))
                              : 0;
    }
    std::size_t logged(const std::string& path) {
        const nlohmann::json log = StandInClient::shared().admin("GET", "log?user=" + user.id + "&path=" + path);
        return log.is_array() ? log.size() : 0;
    }
};

/// The line of one row among a board's lines, empty without it.
std::string lineOf(const std::vector<std::string>& rows, const std::string& id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const std::string& line) {
        return line.find(" " + id + " ") != std::string::npos;
    });
    return found != rows.end() ? *found : std::string();
}

/// The tactic's board as the backend holds it; read a while apart when polled.
nlohmann::json storedBoard(const StandInUser& user, const std::string& tacticId) {
    QTest::qWait(100);
    const nlohmann::json found =
        StandInClient::shared().asUser(user, "GET", "/rest/v1/tactics?select=body&id=eq." + tacticId).json();
    if (!found.is_array() || found.size() != 1 || !found[0]["body"].is_object()) {
        return nullptr;
    }
    return found[0]["body"].value("board", nlohmann::json());
}

/// Both windows side by side in one picture, when screenshots are asked for.
void shotSideBySide(Coach& left, Coach& right, const std::string& step) {
    if (!shotsWanted()) {
        return;
    }
    left.road->nextFrame();
    right.road->nextFrame();
    QTest::qWait(300);
    const QImage a = left.app->qml.window().grabWindow();
    const QImage b = right.app->qml.window().grabWindow();
    QImage both(a.width() + b.width(), std::max(a.height(), b.height()), QImage::Format_RGB32);
    both.fill(Qt::black);
    QPainter painter(&both);
    painter.drawImage(0, 0, a);
    painter.drawImage(a.width(), 0, b);
    painter.end();
    const QString folder = qEnvironmentVariable("CORVANE_SHOTS_DIR") + "/coedit";
    QDir().mkpath(folder);
    both.save(folder + "/coedit-" + QString::fromStdString(step) + (shotsDark() ? "-dark" : "-light") + ".png");
}

class CoEditRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeTheClubsTactic());
        editorPushesBeforeOpening = editor->logged(kPushes);
        beforeOpening();
        editor->app->router().go(std::string("/tactics/") + tacticId);
        ASSERT_TRUE(editor->road->waitFor("editor-canvas"));
        ASSERT_TRUE(waitUntil([&] { return owner->joinedWithPeer(tacticId) && editor->joinedWithPeer(tacticId); }))
            << "owner " << owner->sessionSaid(tacticId) << "\neditor " << editor->sessionSaid(tacticId);
        // Each editor's sources were keyed by the tactic from their first build.
        EXPECT_EQ(owner->requestsWithoutAnId(), std::vector<std::string>{});
        EXPECT_EQ(editor->requestsWithoutAnId(), std::vector<std::string>{});
        owner->watchStatus(tacticId);
        editor->watchStatus(tacticId);
    }
    /// The owner and the editor signed in to their club; the owner makes the tactic and two players
    /// in its window and stays in its editor, the editor's pass brings them, its rows in `before`.
    void makeTheClubsTactic() {
        StandInClient& standIn = StandInClient::shared();
        ownerUser = standIn.createUser("owner");
        editorUser = standIn.createUser("editor");
        for (const StandInUser* user : {&ownerUser, &editorUser}) {
            ASSERT_EQ(standIn.rpc(*user, "ensure_personal_workspace", {{"p_sport_id", "football"}}).status, 200);
        }
        club = standIn.createWorkspace(ownerUser, {{&editorUser, "editor", "active"}});
        owner = std::make_unique<Coach>(ownerUser, club, WorkspaceRole::owner);
        editor = std::make_unique<Coach>(editorUser, club, WorkspaceRole::editor);
        ASSERT_FALSE(::testing::Test::HasFailure());

        // The owner makes the tactic and two players in its window; a pass takes them to the
        // backend and the editor's pass brings them to the editor, who opens the tactic.
        tacticId = owner->road->createInLibrary(QStringLiteral("Press"));
        ASSERT_FALSE(tacticId.empty()) << "at " << owner->app->router().location() << ", new button "
                                       << (owner->road->find("tactics-new") != nullptr) << ", name field "
                                       << (owner->road->find("tactic-create-name") != nullptr) << ", confirm "
                                       << (owner->road->find("tactic-create-confirm") != nullptr);
        ASSERT_NO_FATAL_FAILURE(owner->road->placeTwoOwnPlayers(tacticId, before));
        owner->syncPass();
        ASSERT_TRUE(waitUntil([&] { return storedBoard(ownerUser, tacticId) == owner->board(tacticId); }));
        ASSERT_TRUE(waitUntil(
            [&] {
                editor->syncPass();
                return editor->rows(tacticId) == before;
            }));
    }
    void TearDown() override {
        editor.reset();
        owner.reset();
    }

    /// Waits until both databases hold the same rows of the tactic, the boards drawn from them
    /// included; false when they still differ after the bound.
    bool converged() {
        return waitUntil(
            [&] {
                const auto rows = owner->rows(tacticId);
                return rows == editor->rows(tacticId) && owner->drawnPlacements() == countOf(rows, "placement") &&
                       editor->drawnPlacements() == countOf(rows, "placement");
            });
    }

    /// Runs on the editor's start before it opens the tactic.
    virtual void beforeOpening() {}

    static constexpr const char* kPushes = "/rest/v1/rpc/sync_push";
    std::vector<std::string> before;
    std::size_t editorPushesBeforeOpening = 0;
    StandInUser ownerUser;
    StandInUser editorUser;
    std::string club;
    std::string tacticId;
    std::unique_ptr<Coach> owner;
    std::unique_ptr<Coach> editor;
};

TEST_F(CoEditRoad, EditsInBothWindowsReachTheOtherBoardOnceAndSurviveRealSyncPasses) {
    const auto placements = owner->road->placements(tacticId);
    ASSERT_EQ(placements.size(), 2u);
    const std::string first = placements[0].id;
    const std::string second = placements[1].id;
    const auto applied = [&](Coach& coach) { return coach.liveState(tacticId).remoteOpSeq; };
    // The ops each sent before both were in the session reached nobody.
    const std::int64_t ownerOpsBefore = owner->opsSentOn(tacticId);
    const std::int64_t editorOpsBefore = editor->opsSentOn(tacticId);
    // Each window keeps its one board through every sync pass: a pass that blinked it away would
    // drop a drag under way.
    const tactics::FieldCanvas* ownerBoard = &owner->road->board();
    const tactics::FieldCanvas* editorBoard = &editor->road->board();
    const auto sameBoards = [&] {
        return owner->road->find("editor-canvas") == ownerBoard && editor->road->find("editor-canvas") == editorBoard;
    };

    // One edit by one side: the other applies each op it sent once (a long drag is sent in more
    // than one flush), and the boards agree.
    const auto edit = [&](Coach& by, Coach& other, const std::function<void()>& gesture, int step) {
        const std::int64_t before = applied(other);
        const std::int64_t sentBefore = by.opsSentOn(tacticId);
        ASSERT_TRUE(sameBoards()) << "before edit " << step << " a board was shown anew";
        const auto rowsBefore = by.rows(tacticId);
        gesture();
        if (!waitUntil([&] { return by.opsSentOn(tacticId) > sentBefore; })) {
            shotSideBySide(*owner, *editor, "unsent-" + std::to_string(step));
            FAIL() << "edit " << step << " sent nothing; written: " << (by.rows(tacticId) != rowsBefore)
                   << ", session " << tactics::toString(by.liveState(tacticId).status) << ", write pending "
                   << by.road->board().commitPending();
        }
        if (!converged()) {
            shotSideBySide(*owner, *editor, "diverged-" + std::to_string(step));
            FAIL() << "edit " << step << ": the boards differ\nowner " << ::testing::PrintToString(owner->rows(tacticId))
                   << " drawing " << owner->drawnPlacements().value_or(0) << "\neditor "
                   << ::testing::PrintToString(editor->rows(tacticId)) << " drawing "
                   << editor->drawnPlacements().value_or(0) << "\nstored " << storedBoard(ownerUser, tacticId).dump()
                   << "\nowner " << owner->sessionSaid(tacticId) << "\neditor " << editor->sessionSaid(tacticId);
        }
        ASSERT_TRUE(waitUntil([&] { return applied(other) - before == by.opsSentOn(tacticId) - sentBefore; }))
            << "edit " << step << ": " << applied(other) - before << " applied of "
            << by.opsSentOn(tacticId) - sentBefore;
    };
    std::string beforeLastMove;
    for (int i = 0; i < 20; ++i) {
        if (i == 10) {
            // A full pass on each side, one after the other, between the edits.
            owner->syncPass();
            editor->syncPass();
            ASSERT_TRUE(converged());
            shotSideBySide(*owner, *editor, "co-editing");
        }
        const double x = 0.25 + 0.02 * i;
        // Moves go through the windows, a frame and an undo through the editor's commands.
        // The frame comes last, then both undo: after it a drag would move a pose of the new frame.
        if (i == 18) {
            beforeLastMove = lineOf(owner->rows(tacticId), first);
        }
        if (i == 19) {
            ASSERT_NO_FATAL_FAILURE(edit(*owner, *editor, [&] { owner->road->editor().undo(); }, i));
        } else {
            ASSERT_NO_FATAL_FAILURE(edit(*owner, *editor, [&] {
                owner->road->drag(owner->road->placementPressPoint(first), owner->road->boardPoint(x, 0.4));
            }, i));
        }
        if (i == 18) {
            ASSERT_NO_FATAL_FAILURE(edit(*editor, *owner, [&] { editor->road->editor().addFrame(); }, i));
        } else if (i == 19) {
            ASSERT_NO_FATAL_FAILURE(edit(*editor, *owner, [&] { editor->road->editor().undo(); }, i));
        } else {
            ASSERT_NO_FATAL_FAILURE(edit(*editor, *owner, [&] {
                editor->road->drag(editor->road->placementPressPoint(second), editor->road->boardPoint(0.7, x));
            }, i));
        }
    }

    // A last pass on each side: both databases and the backend hold the same board.
    const std::int64_t ownerOpsAfterEdits = owner->opsSentOn(tacticId);
    const std::int64_t editorOpsAfterEdits = editor->opsSentOn(tacticId);
    owner->syncPass();
    editor->syncPass();
    owner->syncPass();
    ASSERT_TRUE(converged());
    EXPECT_EQ(owner->opsSentOn(tacticId), ownerOpsAfterEdits) << "a pass sent an op";
    EXPECT_EQ(editor->opsSentOn(tacticId), editorOpsAfterEdits) << "a pass sent an op";
    const auto rows = owner->rows(tacticId);
    EXPECT_EQ(countOf(rows, "frame"), 0u) << "the editor's frame undone";
    EXPECT_EQ(lineOf(rows, first), beforeLastMove) << "the owner's undo took its last move back";
    EXPECT_TRUE(waitUntil([&] { return storedBoard(ownerUser, tacticId) == owner->board(tacticId); }))
        << storedBoard(ownerUser, tacticId).dump() << "\n" << owner->board(tacticId).dump();
    EXPECT_EQ(owner->board(tacticId), editor->board(tacticId));

    EXPECT_TRUE(sameBoards()) << "a board was shown anew";

    // One channel each for the editor's whole life (a load that drops a socket may rejoin it, never
    // beside a joined one), and the pill never said "unavailable".
    for (Coach* coach : {owner.get(), editor.get()}) {
        EXPECT_GE(coach->joinsOf(tacticId), 1u);
        EXPECT_EQ(coach->secondChannelsOn(tacticId), 0u) << coach->joinsOf(tacticId) << " joins";
    }
    // A miss names each side's joins and the statuses its session went through.
    const auto sessions = [&] { return "\n" + owner->sessionSaid(tacticId) + "\n" + editor->sessionSaid(tacticId); };
    EXPECT_EQ(applied(*owner), editor->opsSentOn(tacticId) - editorOpsBefore) << "every op once, none lost"
                                                                            << sessions();
    EXPECT_EQ(applied(*editor), owner->opsSentOn(tacticId) - ownerOpsBefore)
        << sessions() << "\n" << ownerOpsBefore << " sent before";
    for (Coach* coach : {owner.get(), editor.get()}) {
        EXPECT_EQ(std::count(coach->statuses.begin(), coach->statuses.end(), TacticSessionStatus::failed), 0);
        EXPECT_EQ(coach->road->find("live-status-label"), nullptr);
    }
    EXPECT_TRUE(owner->app->warnings.empty()) << owner->app->firstWarning();
    EXPECT_TRUE(editor->app->warnings.empty()) << editor->app->firstWarning();
}

TEST_F(CoEditRoad, ClosingTheEditorLeavesTheChannelAndCatchesUpTheBackendsBoard) {
    // Opening the pulled tactic, board drawn and its document stored, left nothing to push.
    std::optional<bool> pending;
    ASSERT_TRUE(waitUntil([&] { return (pending = editor->pendingChange(tacticId)).has_value(); }));
    EXPECT_FALSE(*pending) << "opening the tactic queued a push";
    EXPECT_EQ(editor->logged(kPushes), editorPushesBeforeOpening) << "opening the tactic pushed it";

    // Another device of the owner moves a player at the backend, outside the session; the
    // editor's pass skips the live tactic's pulled row.
    StandInClient& standIn = StandInClient::shared();
    nlohmann::json row = standIn.rpc(ownerUser, "sync_fetch_row", {{"p_table", "tactics"}, {"p_id", tacticId}}).json();
    ASSERT_TRUE(row.is_object() && row["board"]["placements"].size() == 2u) << row.dump();
    row["board"]["placements"][0]["x"] = 0.9;
    row["board"]["placements"][0]["y"] = 0.1;
    const nlohmann::json movedId = row["board"]["placements"][0]["id"];
    const auto holdsTheMove = [&](const nlohmann::json& board) {
        if (!board.is_object() || !board["placements"].is_array()) {
            return false;
        }
        return std::any_of(board["placements"].begin(), board["placements"].end(), [&](const nlohmann::json& p) {
            return p["id"] == movedId && p["x"] == 0.9 && p["y"] == 0.1;
        });
    };
    row["updated_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    const nlohmann::json op{{"op_id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()},
                            {"table", "tactics"},
                            {"id", tacticId},
                            {"base_version", row["version"]},
                            {"row", row}};
    const nlohmann::json pushed = standIn.rpc(ownerUser, "sync_push", {{"p_ops", {op}}}).json();
    ASSERT_NE(pushed.dump().find("\"applied\""), std::string::npos) << pushed.dump();
    editor->syncPass();
    owner->syncPass();
    EXPECT_TRUE(holdsTheMove(storedBoard(ownerUser, tacticId))) << "a pass pushed a board over the move";

    // Each sees the other present.
    EXPECT_TRUE(waitUntil([&] {
        return owner->road->find(QString::fromStdString("live-peer-" + editorUser.id)) != nullptr &&
               editor->road->find(QString::fromStdString("live-peer-" + ownerUser.id)) != nullptr;
    })) << owner->liveState(tacticId).peers.size() << " peers at the owner, "
        << editor->liveState(tacticId).peers.size() << " at the editor";

    // The editor leaves: the owner sees the presence leave, and the editor ends with the backend's
    // board.
    shotSideBySide(*owner, *editor, "before-leaving");
    ASSERT_NO_FATAL_FAILURE(editor->road->press("editor-back"));
    ASSERT_TRUE(waitUntil([&] { return editor->app->router().location() == "/tactics"; }))
        << editor->app->router().location();
    ASSERT_TRUE(waitUntil([&] { return owner->liveState(tacticId).peers.empty(); }));
    shotSideBySide(*owner, *editor, "after-leaving");
    // The move was merged into the live board by the passes above: leaving keeps it.
    EXPECT_TRUE(waitUntil([&] { return editor->board(tacticId) == storedBoard(editorUser, tacticId); }))
        << editor->board(tacticId).dump() << "\n" << storedBoard(editorUser, tacticId).dump();
    EXPECT_TRUE(holdsTheMove(editor->board(tacticId))) << editor->board(tacticId).dump();

    // The owner leaves too, keeping the tactic a draft, and catches up; after a last pass on each
    // side, the other device's move is on both boards and at the backend.
    ASSERT_NO_FATAL_FAILURE(owner->road->press("editor-back"));
    ASSERT_TRUE(owner->road->waitFor("editor-unsaved-draft"));
    ASSERT_NO_FATAL_FAILURE(owner->road->press("editor-unsaved-draft"));
    ASSERT_TRUE(waitUntil([&] { return owner->app->router().location() == "/tactics"; }))
        << owner->app->router().location();
    // The pass a leave asks for goes through the process-wide hook, which the later start (the
    // editor's) holds; the owner's passes are run here.
    EXPECT_TRUE(waitUntil(
        [&] {
            owner->syncPass();
            return holdsTheMove(owner->board(tacticId));
        }))
        << owner->board(tacticId).dump();
    editor->syncPass();
    owner->syncPass();
    const nlohmann::json stored = storedBoard(ownerUser, tacticId);
    EXPECT_TRUE(holdsTheMove(stored)) << stored.dump();
    EXPECT_EQ(owner->board(tacticId), stored);
    EXPECT_EQ(editor->board(tacticId), stored);
}

/// The cases that once lost an edit around a live session, each from the club's tactic with the
/// owner in its editor and the editor's file holding the two players: the editor opens it in a case.
class LostEditRoad : public CoEditRoad {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(makeTheClubsTactic()); }

    std::vector<std::string> startingIds() {
        std::vector<std::string> ids;
        for (const auto& placement : owner->road->placements(tacticId)) {
            ids.push_back(placement.id);
        }
        return ids;
    }
    /// The editor opens the tactic from its library card and both are in its session.
    void editorOpens() {
        ASSERT_TRUE(editor->openFromLibrary(tacticId));
        ASSERT_TRUE(waitUntil([&] { return owner->joinedWithPeer(tacticId) && editor->joinedWithPeer(tacticId); }));
    }
    /// A player dragged on `by`'s board in its window; its line once the move is written there.
    std::string dragPlayer(Coach& by, const std::string& id, double x, double y) {
        const std::string was = lineOf(by.rows(tacticId), id);
        by.road->drag(by.road->placementPressPoint(id), by.road->boardPoint(x, y));
        std::string now;
        EXPECT_TRUE(waitUntil([&] {
            now = lineOf(by.rows(tacticId), id);
            return !now.empty() && now != was && !by.road->board().commitPending();
        })) << "the move of " << id << " was not written";
        return now;
    }
    /// Whether the board a coach shows (if any) draws the players its database holds.
    static bool drawsItsRows(Coach& coach, const std::vector<std::string>& rows) {
        if (coach.road->find("editor-canvas") == nullptr) {
            return true;
        }
        std::vector<std::string> placements;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(placements),
                     [](const std::string& line) { return line.starts_with("placement "); });
        return coach.drawnLines() == placements;
    }
    /// Passes on both sides until both databases, the boards they show and the backend hold one
    /// board; then each line of `saved` is on it.
    void expectEverywhere(const std::vector<std::string>& saved) {
        std::vector<std::string> rows;
        const bool agreed = waitUntil([&] {
            owner->syncPass();
            editor->syncPass();
            rows = owner->rows(tacticId);
            return rows == editor->rows(tacticId) && drawsItsRows(*owner, rows) && drawsItsRows(*editor, rows) &&
                   owner->board(tacticId) == editor->board(tacticId) &&
                   storedBoard(ownerUser, tacticId) == owner->board(tacticId);
        });
        ASSERT_TRUE(agreed) << ::testing::PrintToString(rows) << "\n"
                            << ::testing::PrintToString(editor->rows(tacticId)) << "\n"
                            << storedBoard(ownerUser, tacticId).dump();
        for (const std::string& line : saved) {
            EXPECT_NE(std::find(rows.begin(), rows.end(), line), rows.end()) << line << " was lost";
        }
        EXPECT_TRUE(owner->app->warnings.empty()) << owner->app->firstWarning();
        EXPECT_TRUE(editor->app->warnings.empty()) << editor->app->firstWarning();
    }
};

TEST_F(LostEditRoad, AMemberWhoOpensWhileTheServerHoldsANewerRowEditsThatRowAndSavesNoneOfItsOldBoard) {
    const auto ids = startingIds();
    ASSERT_EQ(ids.size(), 2u);
    // The owner adds a third player and moves the first in its window; a pass takes them to the
    // backend while the editor's file still holds the two players as they were (its passes, which
    // the owner's writes also ask for, do not reach the backend meanwhile).
    editor->backendGone(true);
    if (owner->road->find("toolbar-player-own") == nullptr) {
        ASSERT_TRUE(owner->road->clickKey("players-tool"));
    }
    ASSERT_NO_FATAL_FAILURE(
        owner->road->dropFromCatalog(QStringLiteral("toolbar-player-own"), owner->road->boardPoint(0.5, 0.3)));
    ASSERT_TRUE(waitUntil([&] { return startingIds().size() == 3u; }));
    const auto all = startingIds();
    const std::string third = *std::find_if(all.begin(), all.end(), [&](const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) == ids.end();
    });
    const std::string ownerMove = dragPlayer(*owner, ids[0], 0.3, 0.25);
    owner->syncPass();
    ASSERT_TRUE(waitUntil([&] { return storedBoard(ownerUser, tacticId) == owner->board(tacticId); }));
    // The backend returns for all but the editor's pulls: only the opening can bring the row.
    editor->backendGone(false, {{"kind", "status"},
                                {"path", "/rest/v1/rpc/sync_pull"},
                                {"status", 503},
                                {"user", editorUser.id},
                                {"count", 100000}});
    ASSERT_EQ(editor->rows(tacticId), before) << "the editor's file is no longer stale";

    // Opened from its card, the editor's board shows the backend's row before anything is edited.
    ASSERT_NO_FATAL_FAILURE(editorOpens());
    ASSERT_TRUE(waitUntil([&] { return editor->drawnLines().size() == 3u; }))
        << ::testing::PrintToString(editor->drawnLines());
    EXPECT_EQ(lineOf(editor->rows(tacticId), ids[0]), ownerMove);
    StandInClient::shared().admin("DELETE", "faults", {{"user", editorUser.id}});

    // The editor moves the owner's new player and leaves, saving.
    const std::string editorMove = dragPlayer(*editor, third, 0.7, 0.7);
    ASSERT_NO_FATAL_FAILURE(editor->leaveEditor());
    ASSERT_NO_FATAL_FAILURE(expectEverywhere({ownerMove, editorMove, lineOf(before, ids[1])}));
    EXPECT_EQ(countOf(owner->rows(tacticId), "placement"), 3u);
}

TEST_F(LostEditRoad, AnEditMadeJustBeforeTheAppWasKilledIsPushedAfterItsRestartAndKeptByTheLiveMember) {
    const auto ids = startingIds();
    ASSERT_NO_FATAL_FAILURE(editorOpens());
    // The owner's realtime goes, so that its next edit reaches only its file; the app is killed as
    // soon as the edit is written there.
    StandInClient& standIn = StandInClient::shared();
    standIn.admin("POST", "realtime", {{"user", ownerUser.id}, {"action", "refuse_joins"}, {"count", 100000}});
    standIn.admin("POST", "realtime", {{"user", ownerUser.id}, {"action", "close"}});
    ASSERT_TRUE(waitUntil([&] { return !owner->joinedWithPeer(tacticId); }));
    const std::string ownerMove = dragPlayer(*owner, ids[0], 0.3, 0.25);
    const std::size_t pushesBeforeTheKill = owner->logged(kPushes);
    owner->kill();
    EXPECT_NE(lineOf(editor->rows(tacticId), ids[0]), ownerMove) << "the edit reached the editor before the kill";

    // The editor, alone in the session, moves the other player; then the owner starts again from
    // its file, its pass pushes the edit, and the editor's next pass, still live, keeps it.
    const std::string editorMove = dragPlayer(*editor, ids[1], 0.7, 0.6);
    standIn.admin("POST", "realtime", {{"user", ownerUser.id}, {"action", "refuse_joins"}, {"count", 0}});
    ASSERT_NO_FATAL_FAILURE(owner->restart());
    EXPECT_EQ(lineOf(owner->rows(tacticId), ids[0]), ownerMove) << "the restart lost the edit";
    ASSERT_TRUE(waitUntil([&] {
        owner->syncPass();
        return owner->logged(kPushes) > pushesBeforeTheKill &&
               owner->pendingChange(tacticId) == std::optional<bool>(false);
    })) << "the restarted start did not push the edit";
    editor->syncPass();
    EXPECT_EQ(lineOf(editor->rows(tacticId), ids[0]), ownerMove) << "the live member's pass lost the edit";

    // The owner opens the tactic again from its card and joins the editor.
    ASSERT_TRUE(owner->openFromLibrary(tacticId));
    EXPECT_TRUE(waitUntil([&] { return owner->joinedWithPeer(tacticId) && editor->joinedWithPeer(tacticId); }));
    ASSERT_NO_FATAL_FAILURE(expectEverywhere({ownerMove, editorMove}));
}

TEST_F(LostEditRoad, EditsOnBothSidesWhileTheBackendIsGoneAreOnBothBoardsWhenItReturns) {
    const auto ids = startingIds();
    ASSERT_NO_FATAL_FAILURE(editorOpens());
    owner->backendGone(true);
    editor->backendGone(true);
    ASSERT_TRUE(waitUntil([&] { return !owner->joinedWithPeer(tacticId) && !editor->joinedWithPeer(tacticId); }));
    const std::string ownerMove = dragPlayer(*owner, ids[0], 0.3, 0.25);
    const std::string editorMove = dragPlayer(*editor, ids[1], 0.7, 0.6);
    owner->syncPass();
    editor->syncPass();
    // Neither chip says the board is synced while its changes wait.
    for (Coach* coach : {owner.get(), editor.get()}) {
        EXPECT_TRUE(waitUntil([&] {
            QQuickItem* label = coach->road->find("device-status-label");
            return label != nullptr && label->property("text").toString() != QStringLiteral("Synced");
        }));
    }

    // The backend returns: both rejoin, and after their passes both boards hold both edits.
    owner->backendGone(false);
    editor->backendGone(false);
    EXPECT_TRUE(waitUntil([&] { return owner->joinedWithPeer(tacticId) && editor->joinedWithPeer(tacticId); }));
    ASSERT_NO_FATAL_FAILURE(expectEverywhere({ownerMove, editorMove}));
    for (Coach* coach : {owner.get(), editor.get()}) {
        EXPECT_TRUE(waitUntil([&] {
            QQuickItem* label = coach->road->find("device-status-label");
            return label != nullptr && label->property("text").toString() == QStringLiteral("Synced");
        }));
    }
}

TEST_F(CoEditRoad, ATacticLeftAndOpenedAgainFromTheLibraryJoinsItsSessionAndItsEditsReachTheOtherBoard) {
    const auto placements = owner->road->placements(tacticId);
    ASSERT_EQ(placements.size(), 2u);
    const std::size_t joins = editor->joinsOf(tacticId);
    ASSERT_NO_FATAL_FAILURE(editor->leaveEditor());
    ASSERT_TRUE(waitUntil([&] { return owner->liveState(tacticId).peers.empty(); }));

    ASSERT_TRUE(editor->openFromLibrary(tacticId));
    ASSERT_TRUE(waitUntil([&] { return owner->joinedWithPeer(tacticId) && editor->joinedWithPeer(tacticId); }))
        << tactics::toString(editor->liveState(tacticId).status);
    EXPECT_EQ(editor->joinsOf(tacticId), joins + 1);
    EXPECT_TRUE(waitUntil([&] {
        return editor->road->find(QString::fromStdString("live-peer-" + ownerUser.id)) != nullptr;
    }));

    // Each side's move reaches the other board through the session, then every pass keeps both.
    const auto moved = [&](Coach& by, Coach& other, const std::string& id, double x, double y) {
        by.road->drag(by.road->placementPressPoint(id), by.road->boardPoint(x, y));
        std::string line;
        EXPECT_TRUE(waitUntil([&] {
            line = lineOf(by.rows(tacticId), id);
            return line != lineOf(before, id) && lineOf(other.rows(tacticId), id) == line;
        })) << id << " did not reach the other board";
        return line;
    };
    const std::string editorMove = moved(*editor, *owner, placements[0].id, 0.3, 0.25);
    const std::string ownerMove = moved(*owner, *editor, placements[1].id, 0.7, 0.6);
    ASSERT_TRUE(converged());
    owner->syncPass();
    editor->syncPass();
    owner->syncPass();
    ASSERT_TRUE(converged());
    const auto rows = owner->rows(tacticId);
    EXPECT_EQ(lineOf(rows, placements[0].id), editorMove);
    EXPECT_EQ(lineOf(rows, placements[1].id), ownerMove);
    EXPECT_TRUE(waitUntil([&] { return storedBoard(ownerUser, tacticId) == owner->board(tacticId); }));
    EXPECT_EQ(owner->board(tacticId), editor->board(tacticId));
    EXPECT_TRUE(editor->app->warnings.empty()) << editor->app->firstWarning();
}

/// The same two coaches, the editor's comment poll on a clock of the test's (its other timers stay
/// Qt's), to see what goes on once the editor is left.
class EditorLifetimeRoad : public CoEditRoad {
protected:
    void beforeOpening() override {
        auto* screens = engineSingleton<tactics::TacticEditorScreens>(&editor->app->engine());
        ASSERT_NE(screens, nullptr);
        screens->adjust = [this](tactics::TacticEditorScreenState::Dependencies& deps) {
            deps.timers.repeating = polls.factory().repeating;
            ++editorsMade;
        };
    }

    /// Ends the event loop's turn as the app's loop does: the test navigates from outside any event,
    /// where the deletions a navigation leaves for the end of its turn would wait for good.
    static void endTurn() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    std::set<std::string> openAtTheEditor() {
        return editor->container().read(openTacticEditorsProvider)->state();
    }
    /// Checks, once the turn of the event loop that left the editor has ended (no collector run),
    /// that its model is gone, the peer sees the presence leave, the tactic is no longer open, and
    /// 45 s later its thread is not pulled; `livePolls` comment polls still run (the next editor's).
    void expectLeft(const QPointer<tactics::TacticEditorScreenModel>& left, int livePolls) {
        endTurn();
        EXPECT_TRUE(left.isNull()) << "the model outlived its page";
        EXPECT_EQ(polls.pending(), livePolls) << "the left editor's comment poll runs on";
        EXPECT_TRUE(waitUntil([&] { return owner->liveState(tacticId).peers.empty(); }))
            << owner->liveState(tacticId).peers.size() << " peers still at the owner";
        EXPECT_TRUE(waitUntil([&] { return openAtTheEditor().count(tacticId) == 0; }));
        const std::size_t before = editor->commentPullsOf(tacticId);
        polls.advance(45'000);
        runEventsFor(1000);
        EXPECT_EQ(editor->commentPullsOf(tacticId), before) << "a comment pull followed the leave";
    }
    /// Opens the tactic again at the editor, by a deep link or pushed over the page shown (as a
    /// notification opens it); whether it joined its session beside the owner and is open there.
    bool reopen(bool pushed) {
        const std::size_t joins = editor->joinsOf(tacticId);
        const std::string location = "/tactics/" + tacticId;
        if (pushed) {
            editor->app->router().push(location);
        } else {
            editor->app->router().go(location);
        }
        endTurn();
        return waitUntil([&] {
                   return editor->road->find("editor-canvas") != nullptr &&
                          editor->road->editor().toolbar().title == QStringLiteral("Press");
               }) &&
               waitUntil([&] { return owner->joinedWithPeer(tacticId) && editor->joinedWithPeer(tacticId); }) &&
               editor->joinsOf(tacticId) == joins + 1 &&
               waitUntil([&] { return openAtTheEditor().count(tacticId) == 1; });
    }

    ManualTimers polls;
    int editorsMade = 0;
};

TEST_F(EditorLifetimeRoad, ADeepLinkOrTheSystemBackEndsTheEditorAtOnceAndTheTacticJoinsAgainWhenReopened) {
    endTurn();
    ASSERT_TRUE(waitUntil([&] { return openAtTheEditor() == std::set<std::string>{tacticId}; }));
    ASSERT_EQ(polls.pending(), 1);

    // A deep link to another tactic of the club replaces the editor's page.
    const db::Tactic other = await(editor->container().read(tactics::tacticRepositoryProvider)
                                       ->create(std::nullopt, std::nullopt, "Low block", "attack", club));
    QPointer<tactics::TacticEditorScreenModel> shown(&editor->road->editor());
    editor->app->router().go("/tactics/" + other.id);
    ASSERT_TRUE(waitUntil([&] {
        endTurn();
        return editor->road->find("editor-canvas") != nullptr &&
               editor->road->editor().toolbar().title == QStringLiteral("Low block");
    }));
    ASSERT_NO_FATAL_FAILURE(expectLeft(shown, 1));
    EXPECT_TRUE(waitUntil([&] { return editor->commentPullsOf(other.id) >= 2; })) << "the new editor's pull and its poll's";
    EXPECT_TRUE(waitUntil([&] { return openAtTheEditor() == std::set<std::string>{other.id}; }));

    // Opened again over the other, it joins again; the system's back takes its page off the stack.
    ASSERT_TRUE(reopen(true)) << tactics::toString(editor->liveState(tacticId).status);
    shown = &editor->road->editor();
    editor->road->pressKey(Qt::Key_Back);
    ASSERT_TRUE(waitUntil([&] { return editor->app->router().location() == "/tactics/" + other.id; }))
        << editor->app->router().location();
    ASSERT_NO_FATAL_FAILURE(expectLeft(shown, 1));
    EXPECT_EQ(openAtTheEditor(), std::set<std::string>{other.id});

    // And by its link once more: it joins again, the pill never says unavailable.
    ASSERT_TRUE(reopen(false)) << tactics::toString(editor->liveState(tacticId).status);
    EXPECT_TRUE(waitUntil([&] { return openAtTheEditor() == std::set<std::string>{tacticId}; }));
    EXPECT_EQ(editor->road->find("live-status-label"), nullptr);
    EXPECT_TRUE(editor->app->warnings.empty()) << editor->app->firstWarning();
}

TEST_F(EditorLifetimeRoad, TheEditorAndAMatchWorkspaceAskAboutNoItemWithoutAnIdAndPullTheirThreadOnce) {
    // The editor opened by SetUp: its thread pulled once, by one model made for the tactic.
    StandInClient& standIn = StandInClient::shared();
    ASSERT_TRUE(waitUntil([&] { return editor->commentPullsOf(tacticId) >= 1; }));
    ASSERT_TRUE(standIn.waitUntilIdle(editorUser));
    EXPECT_EQ(editorsMade, 1) << "the editor was made before its inputs came";
    EXPECT_EQ(editor->commentPullsOf(tacticId), 1u);

    // A match of the club opened by its link.
    auto teams = editor->container().read(teams::teamRepositoryProvider);
    const db::Team home = await(teams->create("club", "FC Harbour"));
    const db::Team away = await(teams->create("opponent", "Northside Rovers"));
    const db::Matche match = await(editor->container().read(matches::matchRepositoryProvider)
                                       ->create({.homeTeamId = home.id, .awayTeamId = away.id, .status = "upcoming"}));
    editor->app->router().go("/matches/" + match.id);
    endTurn();
    ASSERT_TRUE(editor->road->waitFor("match-board-canvas"));
    ASSERT_TRUE(waitUntil([&] { return editor->commentPullsOf(match.id) >= 1; }));
    ASSERT_TRUE(standIn.waitUntilIdle(editorUser));
    EXPECT_EQ(editor->commentPullsOf(match.id), 1u);

    EXPECT_EQ(editor->requestsWithoutAnId(), std::vector<std::string>{});
    EXPECT_TRUE(editor->app->warnings.empty()) << editor->app->firstWarning();
}

}  // namespace
}  // namespace corvane::testing
