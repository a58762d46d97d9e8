/*
 * Seeds a database and carries a MatchWorkspaceState through its life for the tests built on it.
 * SetUp writes rows and nothing more; the state comes into being when a test calls open, which
 * builds a provider container over the same database, hands the state its doubles and pumps the
 * event loop until the board is complete. After that, settle, bake and finish move queued work and
 * manual time forward. A test changes the sport before SetUp, and rows, answers or access before
 * open or between later steps. TearDown takes the pieces down in the reverse order of their
 * making.
 */
#pragma once

// An open match workspace over a real database file with a seeded match: two teams with rosters,
// two library tactics (one animated over three frames), three match tactics in two categories with
// their slots and a line-up; the real repositories and write path, a manual ticker and timers, and
// a bake service that bakes at once when its debounce fires.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/all_tables.h"
#include "core/storage/shared_preferences.h"
#include "features/authentication/data/session_provider.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/matches/data/match_providers.h"
#include "features/matches/presentation/workspace/match_workspace_state.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/startup/startup_ports.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/manual_ticker.h"
#include "tests/support/manual_timers.h"
#include "tests/support/workspace_values.h"

namespace corvane::matches::workspace_testing {

using ::corvane::testing::await;
using ::corvane::testing::drainEvents;
using ::corvane::testing::waitUntil;

// Both the created and the updated time of the seeded rows, so time cannot tell them apart; the
// match tactics get their order from sortOrder instead.
inline const Timestamp kSeeded = time::fromDatabaseSeconds(1'750'000'000);

// Runs the task inside post, on the caller's stack, so whatever a bake hands over has arrived by
// the time post returns.
class ImmediateWorkspaceUi final : public tactics::UiExecutor {
public:
    void post(std::function<void()> task) override { task(); }
};

// Stands in for the dialogs, notices and navigation of the app: it notes what was asked for and
// answers at once from the two flags below.
class RecordingWorkspaceUi final : public MatchWorkspaceUi {
public:
    void notify(const std::string& text) override { notices.push_back(text); }
    // The future is already finished when returned, so nobody has to press a button. It takes the
    // value answer has at the time of the call, so a test that wants a refusal sets the flag
    // before it starts the action. The two button labels are dropped; a title "Remove" with the
    // message "Sure?" is kept as "Remove: Sure?".
    QFuture<bool> confirm(const std::string& title, const std::string& message, const std::string&,
                          const std::string&) override {
        dialogs.push_back(title + ": " + message);
        return QtFuture::makeReadyFuture(answer);
    }
    void navigate(const std::string& location) override { locations.push_back(location); }
    void openShareDialog(const std::string& matchId) override { shares.push_back(matchId); }
    void openCommentsSheet(bool canComment, const std::string&) override { sheets.push_back(canComment); }
    bool ensureOnline() override { return online; }

    std::vector<std::string> notices;
    std::vector<std::string> dialogs;
    std::vector<std::string> locations;
    std::vector<std::string> shares;
    std::vector<bool> sheets;
    bool answer = true;
    bool online = true;
};

// Decides access and availability without a server and counts how often a comment thread was asked
// for.
class CountingMatchContent final : public MatchWorkspaceContent {
public:
    // A test that sets access forces that answer for any match; otherwise the rule for a
    // workspace's own content decides from the role and the sign-in.
    MatchContentAccess accessFor(const std::string&, const std::optional<std::string>& workspaceId,
                                 const WorkspaceAccess& workspace, bool signedIn) override {
        return access ? *access : tactics::ownWorkspaceAccess(workspaceId, workspace, signedIn);
    }
    QFuture<void> pullThread(const std::string&) override {
        ++pulls;
        return QtFuture::makeReadyFuture();
    }
    // One counter serves all match ids and is handed out by reference, so this object has to
    // outlive whoever observes it; the fixture holds it in a shared pointer.
    Observable<std::int64_t>& unreadCount(const std::string&) override { return unread; }
    std::shared_ptr<Observable<MatchContentAvailability>> availability(const std::string&) override {
        return available;
    }

    // Empty means that the own-workspace rule decides.
    std::optional<MatchContentAccess> access;
    // Shared with the observers that availability handed it to, so changing its value during a
    // test reaches a workspace that is already open.
    std::shared_ptr<Observable<MatchContentAvailability>> available =
        std::make_shared<Observable<MatchContentAvailability>>(MatchContentAvailability::available);
    int pulls = 0;
    Observable<std::int64_t> unread{0};
};

// A test body begins with an open, seeded database but with state and container still null;
// anything that reads the state needs open first.
class WorkspaceTest : public ::testing::Test {
protected:
    // Rows go in parents first: the workspace, the teams with their players, the match, the
    // library, then the match's tactics with their slots and the line-up. Each row names ids that
    // were written before it, so keep that order when adding to the seed.
    void SetUp() override {
        database = temp.open();
        await(database->insert(db::WorkspacesCompanion::insert("w1", "Club", "coach", kSeeded, kSeeded)));
        await(database->setSetting("active_workspace_role", "owner"));
        addTeam("home", "Lions", {"h1", "h2", "h3"});
        addTeam("away", "Tigers", {"a1", "a2"});
        await(database->insert(db::MatchesCompanion{.id = std::string("m1"),
                                                    .workspaceId = std::string("w1"),
                                                    .homeTeamId = std::string("home"),
                                                    .awayTeamId = std::string("away"),
                                                    .createdAt = kSeeded,
                                                    .updatedAt = kSeeded}));
        // The library: "press" (animated, attack, open play) and "block" (still, defense, corners).
        addSourceTactic("press", "Press", "attack", "open_play");
        addSourcePlacement("press", "p-a", 0.3, 0.5);
        addSourcePlacement("press", "p-b", 0.6, 0.5);
        // Unlike the two players, the ball gets a placement but no pose in the frames below.
        addSourcePlacement("press", "p-ball", 0.5, 0.5, "object:ball");
        // Frame f0 repeats the placements, then the players move apart from them: p-a goes along x
        // from 0.3 over 0.4 to 0.5, while p-b goes along y from 0.5 over 0.4 to 0.3. A test can
        // thus tell the frames apart by either player.
        for (int i = 0; i < 3; ++i) {
            const std::string frame = "f" + std::to_string(i);
            await(database->insertRow(
                db::TacticFrame{frame, "press", i, 1000, std::nullopt, kSeeded, kSeeded}));
            addPose(frame, "p-a", 0.3 + 0.1 * i, 0.5);
            addPose(frame, "p-b", 0.6, 0.5 - 0.1 * i);
        }
        // No frames are added for this one, which is what makes it a still tactic; a single
        // placement gives mt3 its slot.
        addSourceTactic("block", "Block", "defense", "corners");
        addSourcePlacement("block", "b-a", 0.4, 0.4);
        // The match: two attacking open-play boards and a defending corner, in index order.
        addMatchTactic("mt1", "Near post", "press", "open_play", 0);
        addMatchTactic("mt2", "Far post", "press", "open_play", 1);
        addMatchTactic("mt3", "Low block", "block", "corners", 2);
        // Both boards come from "press", so their slots point at the same placements. The tactic's
        // id in front keeps the slot ids apart: mt1-s1 and mt2-s1 both refer to p-a.
        for (const char* tactic : {"mt1", "mt2"}) {
            addSlot(std::string(tactic) + "-s1", tactic, "p-a", "CM", 0.3, 0.5);
            addSlot(std::string(tactic) + "-s2", tactic, "p-b", "ST", 0.6, 0.5);
            addSlot(std::string(tactic) + "-ball", tactic, "p-ball", "object:ball", 0.5, 0.5);
        }
        addSlot("mt3-s1", "mt3", "b-a", "CB", 0.4, 0.4);
        // The one line-up entry of the seed: h1 stands on mt1-s1, while mt1-s2 and the other two
        // boards have nobody.
        addAssignment("as1", "mt1", "mt1-s1", "h1");
    }
    // The state is null when a test did not call open. It is disposed of and released before the
    // container it was built on, and the events are drained last so that work still queued runs
    // before the next test starts.
    void TearDown() override {
        if (state) {
            state->dispose();
        }
        state.reset();
        container.reset();
        drainEvents();
    }

    // Shirt numbers follow the order of the list and start at 1 for each team, so h1, h2 and h3
    // wear 1, 2 and 3, and a1 wears 1 as well. The team takes the fixture's sportId, which
    // therefore has to be set before SetUp runs.
    void addTeam(const std::string& id, const std::string& name, const std::vector<std::string>& players) {
        db::TeamsCompanion team = db::TeamsCompanion::insert(id, sportId, name, kSeeded, kSeeded);
        team.workspaceId = std::string("w1");
        await(database->insert(team));
        std::int64_t number = 1;
        for (const std::string& player : players) {
            db::PlayersCompanion row =
                db::PlayersCompanion::insert(player, id, "Player " + player, "CM", kSeeded, kSeeded);
            row.workspaceId = std::string("w1");
            row.shirtNumber = number++;
            await(database->insert(row));
        }
    }
    void addSourceTactic(const std::string& id, const std::string& name, const std::string& playType,
                         const std::string& category) {
        await(database->insert(db::TacticsCompanion{.id = id,
                                                    .workspaceId = std::string("w1"),
                                                    .name = name,
                                                    .category = category,
                                                    .playType = playType,
                                                    .createdAt = kSeeded,
                                                    .updatedAt = kSeeded}));
    }
    // The tactic comes before the placement's own id in the arguments; both are strings, so
    // swapping them would still compile.
    void addSourcePlacement(const std::string& tactic, const std::string& id, double x, double y,
                            std::optional<std::string> role = std::nullopt) {
        await(database->insertRow(
            db::TacticPlacement{id, tactic, std::nullopt, "own", role, x, y, 0.0, 0, kSeeded, kSeeded}));
    }
    // The pose's id joins frame and placement, as in "f0:p-a", which stays unique as long as a
    // pair is added once.
    void addPose(const std::string& frame, const std::string& placement, double x, double y) {
        await(database->insertRow(
            db::TacticFramePose{frame + ":" + placement, frame, placement, x, y, 0.0, kSeeded, kSeeded}));
    }
    void addMatchTactic(const std::string& id, const std::string& name, const std::string& source,
                        const std::string& category, std::int64_t order) {
        db::MatchTacticsCompanion row = db::MatchTacticsCompanion::insert(id, "m1", name, kSeeded, kSeeded);
        row.workspaceId = std::string("w1");
        row.sourceTacticId = std::optional(source);
        row.category = category;
        row.sortOrder = order;
        await(database->insert(row));
    }
    // source is the library placement the slot was taken from, such as p-a for mt1-s1, and not the
    // id of the library tactic.
    void addSlot(const std::string& id, const std::string& tactic, const std::string& source,
                 const std::string& role, double x, double y, const std::string& side = "own") {
        db::MatchSlotsCompanion row = db::MatchSlotsCompanion::insert(id, tactic, x, y, kSeeded, kSeeded);
        row.sourceSlotId = std::optional(source);
        row.roleCode = std::optional(role);
        row.side = side;
        await(database->insert(row));
    }
    void addAssignment(const std::string& id, const std::string& tactic, const std::string& slot,
                       const std::string& player) {
        await(database->insert(
            db::MatchAssignmentsCompanion::insert(id, tactic, slot, player, kSeeded, kSeeded)));
    }

    /// Opens the workspace of m1 and waits until it shows the board with its line-up.
    void open(WorkspaceRole role = WorkspaceRole::owner) {
        // The stored role is owner from SetUp, so a viewer needs the setting changed as well as
        // the access override below; otherwise the two would disagree.
        if (role == WorkspaceRole::viewer) {
            await(database->setSetting("active_workspace_role", "viewer"));
        }
        // The container works on the test's own database object, so rows a test writes and rows
        // the workspace writes meet in the same place.
        std::vector<ProviderOverride> overrides{
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            workspaceAccessProvider.overrideWithValue(
                WorkspaceAccessNotifier(::corvane::testing::workspaceAccessAs(role, "w1", sportId))),
            startupSessionProvider.overrideWithValue(
                Observable<StartupSession>(StartupSession{"u1", "Coach", false, true, true})),
            sharedPreferencesProvider.overrideWith(
                [](ProviderRef&) { return SharedPreferences::inMemory(); }),
            field_views::fieldViewRepositoryProvider.overrideWith([db = database, sport = sportId](ProviderRef& ref) {
                return field_views::FieldViewRepository::create({.database = db,
                                                                 .writer = ref.watch(mutationWriterProvider),
                                                                 .userId = std::string("u1"),
                                                                 .workspaceId = std::string("w1"),
                                                                 .sportId = sport});
            }),
            sessionProvider.overrideWith(
                [](ProviderRef&) { return std::make_shared<SessionNotifier>(SessionState::localUser()); }),
            matchWorkspaceContentProvider.overrideWithValue(std::shared_ptr<MatchWorkspaceContent>(content)),
        };
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        // Provider work waits for the next turn of the event loop instead of running inside the
        // change that caused it. Without pumping events, as settle does, a test would not see its
        // effect.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        MatchWorkspaceState::Dependencies deps{*container};
        deps.ui = ui;
        deps.localizations = localizations;
        deps.tickers = tickers.factory();
        deps.timers = timers.factory();
        // The debounce runs on the manual timers, while the work and the delivery of its result
        // run inline, so a whole bake happens inside the call that advances the time. The lambda
        // keeps a pointer to the fixture, which outlives the state.
        deps.bakeService = [this] {
            return std::make_unique<tactics::TacticBakeService>(timers.bakeTimer(),
                                                                std::make_shared<ImmediateWorkspaceUi>(),
                                                                [](std::function<void()> work) { work(); });
        };
        // A painted frame is one turn of the event loop.
        deps.waitPaint = [] {
            // The future is taken before the promise is moved away. A promise can be moved but not
            // copied, so it travels in a shared pointer; that also keeps it alive until the timer
            // fires, since a promise destroyed unfinished cancels its future.
            QPromise<void> painted;
            QFuture<void> future = painted.future();
            painted.start();
            QTimer::singleShot(
                0, [done = std::make_shared<QPromise<void>>(std::move(painted))] { done->finish(); });
            return future;
        };
        // openComments is read here, so a test sets it before calling open.
        state = std::make_unique<MatchWorkspaceState>(std::move(deps), "m1", openComments);
        state->start();
        ASSERT_TRUE(waitUntil([&] {
            // Applies pending changes first, so that build is judged on what has arrived and not
            // on the round before.
            state->flushRebuild();
            const auto& b = state->build();
            // Swipes by play type need every source's type read as well.
            const bool typesKnown =
                std::all_of(b.tactics.begin(), b.tactics.end(), [&](const db::MatchTactic& t) {
                    // A tactic without a source has no type to wait for and counts as known. For
                    // the others the source needs both an entry and a type in it: mt1 and mt2 wait
                    // for "press", mt3 for "block".
                    const auto type =
                        t.sourceTacticId ? b.playTypes.find(*t.sourceTacticId) : b.playTypes.end();
                    return !t.sourceTacticId || (type != b.playTypes.end() && type->second);
                });
            // The gate opening is not enough: slots, players and the source tactic are loaded as
            // well and may arrive in any order, so open waits for all of them together.
            return b.gate == MatchWorkspaceGate::open && b.shown && !b.slots.empty() && !b.players.empty() &&
                   b.source && typesKnown;
        }));
        settle();
    }
    // Work done in one turn may queue more for the next, so several rounds are run before the
    // final rebuild. There is no condition to meet here; a test waiting for something slower uses
    // waitUntil.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            drainEvents();
        }
        state->flushRebuild();
    }
    /// Fires the bake debounce and lets the result arrive.
    void bake() {
        // Advances by exactly the debounce, so a bake scheduled just before this call is due at
        // its end.
        timers.advance(tactics::TacticBakeService::kDebounceMs);
        settle();
    }
    // The id has to belong to a tactic of the current build. The result is a copy and does not
    // follow later rebuilds.
    db::MatchTactic matchTactic(const std::string& id) {
        const auto& tactics = state->build().tactics;
        const auto found =
            std::find_if(tactics.begin(), tactics.end(), [&](const auto& t) { return t.id == id; });
        EXPECT_NE(found, tactics.end()) << id;
        return *found;
    }
    // Looks at what the canvas is given rather than at the database, so a moved or edited slot
    // shows up here once the state has rebuilt. Empty when the id is not on the board.
    std::optional<db::TacticPlacement> drawn(const std::string& id) {
        for (const auto& placement : state->build().canvas.placements) {
            if (placement.id == id) {
                return placement;
            }
        }
        return std::nullopt;
    }
    /// Waits for an operation of the state. One that does not end throws, failing the test: a
    /// blocking wait would hold the event loop the operation needs.
    template <typename T>
    T finish(QFuture<T> future) {
        ::corvane::testing::await(future);
        // Lets the consequences of the operation reach the build before the test looks at it; the
        // result itself stays readable in the future.
        settle();
        if constexpr (!std::is_void_v<T>) {
            return future.result();
        }
    }

    /// The sport of the workspace, its teams and field views; set before `SetUp`.
    std::string sportId = "football";
    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    // Null until open makes it.
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<RecordingWorkspaceUi> ui = std::make_shared<RecordingWorkspaceUi>();
    std::shared_ptr<CountingMatchContent> content = std::make_shared<CountingMatchContent>();
    ::corvane::testing::ManualTickers tickers;
    ::corvane::testing::ManualTimers timers;
    // Handed to the state when it is constructed; changing it after open has no effect.
    bool openComments = false;
    /// The language of the notices; English when none.
    const AppLocalizations* localizations = nullptr;
    // Declared last, so that it would be destroyed ahead of the timers, the doubles and the
    // container even if TearDown had not released it.
    std::unique_ptr<MatchWorkspaceState> state;
};

}  // namespace corvane::matches::workspace_testing
