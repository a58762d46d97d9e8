/*
 * Sets up a playsage panel for tests with a real database, writer and context store, and scripts
 * only the coach's side. SetUp seeds the rows and builds the services. A test then queues replies,
 * opens a panel and asks; the client records the request and hands out the next reply, and an
 * apply goes through the store into the database. What happened shows in the counters, the
 * recorded requests, board() and outboxRows(). The coach helpers build reply bodies that fit the
 * seeded tactic.
 */
#pragma once

#include <gtest/gtest.h>

#include <QPromise>
#include <deque>

#include "core/coroutines/future_task.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/coded_error.h"
#include "features/playsage/data/playsage_context_store.h"
#include "features/playsage/presentation/playsage_coach.h"
#include "features/playsage/presentation/playsage_panel_model.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/qt_wait.h"

namespace corvane::playsage::testing {

using ::corvane::testing::await;

// Stamps the seeded rows and starts the manual clock, so times are the same in each run.
inline const Timestamp kPanelStart = time::fromDatabaseSeconds(1'760'000'000);

inline OrderedJson coachPlayer(const char* id, const char* side, double x, double y) {
    return {{"id", id}, {"side", side}, {"x", x}, {"y", y}};
}

inline OrderedJson coachAction(const char* kind, const char* actor, double x, double y, int step,
                               OrderedJson receiver = nullptr) {
    return {{"kind", kind}, {"actorId", actor}, {"x", x}, {"y", y}, {"step", step}, {"receiverId", receiver}};
}

/// A reply body as the function sends it.
inline OrderedJson coachReply(const std::string& kind, const std::string& message, OrderedJson extra = {}) {
    // The parser refuses a reply without assumptions, so both lists are present from the start,
    // even when empty.
    OrderedJson reply = {{"kind", kind},
                         {"message", message},
                         {"assumptions", OrderedJson::array()},
                         {"recommendations", OrderedJson::array()}};
    // extra is null by default, which is not an object, so nothing is added. A key that the reply
    // already has, such as assumptions, is replaced.
    if (extra.is_object()) {
        for (const auto& [key, value] : extra.items()) {
            reply[key] = value;
        }
    }
    return {{"reply", reply}};
}

/// Ada dribbles on in step 1 and passes to Bo in step 2; a new own player joins; the opponent blocks Ada.
inline OrderedJson coachProposal() {
    // pa has the ball at (0.4, 0.5), dribbles to (0.45, 0.55) and passes to (0.5, 0.6), exactly
    // where pb stands, as a pass has to end at its receiver. pa and pb also leave their seeded
    // spots, x = 0.3 and y = 0.5, while oa stays where it was.
    return coachReply(
        "proposal", "Play it through.",
        {{"assumptions", {"The press comes from the left."}},
         {"recommendations", {{{"playerId", "ada"}, {"role", "Pivot"}, {"reason", "Reads the press."}}}},
         {"plan",
          {{"players",
            {{{"id", "pa"}, {"side", "own"}, {"x", 0.4}, {"y", 0.5}, {"playerId", "ada"}},
             coachPlayer("pb", "own", 0.5, 0.6),
             coachPlayer("oa", "opposition", 0.6, 0.5),
             coachPlayer("new-1", "own", 0.4, 0.123)}},
           {"ballCarrierId", "pa"},
           {"actions",
            {coachAction("dribble", "pa", 0.45, 0.55, 1), coachAction("pass", "pa", 0.5, 0.6, 2, "pb")}},
           {"blocks", {{{"actorId", "oa"}, {"targetId", "pa"}, {"frame", 1}}}}}}});
}

/// A football tactic of team "club" on the active workspace: two own players (Ada linked) and one
/// opponent, a real database and write path, a coach whose replies a test scripts.
class PanelTest : public ::testing::Test {
public:
    void SetUp() override {
        database = temp.open(std::nullopt, clock);
        // Rows go in from parent to child: workspace, team, players, tactic, placements.
        // workspaceId is read from here on, so a test that needs another value has to set it
        // before SetUp runs.
        auto workspace =
            db::WorkspacesCompanion::insert(workspaceId, "Club", "coach", kPanelStart, kPanelStart);
        workspace.sportId = std::string("football");
        await(database->insert(workspace));
        await(database->setSetting("active_workspace_id", workspaceId));
        auto team = db::TeamsCompanion::insert("club", "football", "Club", kPanelStart, kPanelStart);
        team.workspaceId = workspaceId;
        await(database->insert(team));
        for (const auto& [id, name] : {std::pair{"ada", "Ada Kane"}, std::pair{"bo", "Bo Lind"}}) {
            await(database->insert(db::PlayersCompanion{.id = id,
                                                        .workspaceId = workspaceId,
                                                        .teamId = std::string("club"),
                                                        .displayName = std::string(name),
                                                        .primaryPositionCode = std::string("CM"),
                                                        .createdAt = kPanelStart,
                                                        .updatedAt = kPanelStart}));
        }
        await(database->insert(db::TacticsCompanion{.id = "t1",
                                                    .workspaceId = workspaceId,
                                                    .teamId = std::optional<std::string>("club"),
                                                    .name = std::string("Press"),
                                                    .createdAt = kPanelStart,
                                                    .updatedAt = kPanelStart}));
        addPlacement("pa", "own", "ada", 0.3);
        addPlacement("pb", "own", std::nullopt, 0.5);
        addPlacement("oa", "opposition", std::nullopt, 0.6);
        // Operation ids count op-1, op-2 and so on, and the wait handed to the writer is over at
        // once, so results repeat and no test sleeps.
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{
            database, [] {}, clock, [this] { return "op-" + std::to_string(++operations); },
            [](std::chrono::milliseconds) {
                return QtFuture::makeReadyFuture();
            }});
        // Shares the database and writer with board(), so what a panel applies can be read back
        // there.
        store = std::make_shared<PlaysageContextStore>(PlaysageContextStore::Options{
            database, writer, [this] { return "n" + std::to_string(++ids); }, clock});
        // The function holds this, so the client must not be called once the fixture is gone.
        client = std::make_shared<const PlaysageClient>(
            [this](OrderedJson body) { return answer(std::move(body)); });
    }

    void addPlacement(const std::string& id, const std::string& side, std::optional<std::string> player,
                      double x) {
        await(database->insertRow(db::TacticPlacement{id, "t1", std::move(player), side, std::nullopt, x, 0.5,
                                                      0.0, 0, kPanelStart, kPanelStart}));
    }

    QFuture<OrderedJson> answer(OrderedJson body) {
        // Recorded before the queue is looked at, so a request is kept even when no reply is
        // scripted for it.
        requests.push_back(body);
        // A request too many yields a failed future instead of an exception thrown into the
        // caller.
        if (replies.empty()) {
            return QtFuture::makeExceptionalFuture<OrderedJson>(
                std::make_exception_ptr(std::runtime_error("no reply scripted")));
        }
        // The entry leaves the queue before it runs, so a request made while it runs gets the next
        // one.
        auto next = std::move(replies.front());
        replies.pop_front();
        return next();
    }
    void reply(OrderedJson body) {
        // Queued as a function, so the future is made only when the request comes. Replies and
        // failures share one queue and are used up in the order they were added.
        replies.push_back([body] { return QtFuture::makeReadyFuture(body); });
    }
    void fail(std::exception_ptr error) {
        replies.push_back([error] { return QtFuture::makeExceptionalFuture<OrderedJson>(error); });
    }

    PlaysagePanelPorts ports() {
        PlaysagePanelPorts ports;
        // Reads configured at each call, so a test can switch the client off after the ports are
        // built; the locale works the same way.
        ports.client = [this] {
            return configured ? client : nullptr;
        };
        ports.capture = [this](std::string tacticId, std::string language, std::optional<std::string> teamId,
                               OrderedJson shown) {
            // Counted before the store is asked, so a capture that fails counts too.
            ++captures;
            return store->capture(std::move(tacticId), std::move(language), std::move(teamId),
                                  std::move(shown));
        };
        ports.activeTeamId = [] {
            return std::optional<std::string>();
        };
        ports.localeTag = [this] {
            return locale;
        };
        ports.copy = playsageCopyFor;
        ports.speech = speech;
        return ports;
    }

    /// A panel whose applies write through the real store, as the editor's do.
    std::unique_ptr<PlaysagePanelModel> openPanel() {
        PlaysagePanelOpening opening;
        opening.tacticId = "t1";
        opening.viewContext = [this] {
            return view;
        };
        opening.onApply = [this](PlaysageContext context, PlaysageProposal proposal) -> QFuture<void> {
            // Counts attempts, whereas edits grows only when the store hands back an edit. An
            // apply that fails or changes nothing leaves the two apart.
            ++applies;
            return store->apply(std::move(context), std::move(proposal), std::nullopt)
                .then([this](const std::optional<tactics::BoardEdit>& edit) { edits += edit ? 1 : 0; });
        };
        opening.onApplyCamera = [this](PlaysageContext, PlaysageProposal) -> QFuture<void> {
            // Only counted: a camera reply writes nothing here.
            ++cameraApplies;
            return QtFuture::makeReadyFuture();
        };
        // Panels opened by one test share the session, so a second panel finds what the first left
        // in it.
        return std::make_unique<PlaysagePanelModel>(ports(), session, std::move(opening));
    }

    // pending() is asked anew at each poll, so a future that replaces an earlier one is waited for
    // as well. Draining the events afterwards lets work that was posted to the event loop run
    // before the test looks.
    static void settle(PlaysagePanelModel& panel) {
        ::corvane::testing::waitUntil([&] { return panel.pending().isFinished(); });
        ::corvane::testing::drainEvents();
    }
    /// Types the prompt, sends it and waits for the turn.
    static void ask(PlaysagePanelModel& panel, const QString& prompt) {
        // send() takes no text, so the prompt has to be set first.
        panel.setPrompt(prompt);
        panel.send();
        settle(panel);
    }

    // Builds a new repository on the same database, so the snapshot shows the stored rows and not
    // what a panel holds in memory.
    tactics::TacticBoardSnapshot board() {
        return await(tactics::TacticRepository::create(
                         {database, writer, [] { return std::string("x"); }, clock, nullptr})
                         ->boardSnapshot("t1"));
    }
    // Counts the whole table without a filter, so a test that checks one apply needs the count
    // from before it.
    std::size_t outboxRows() { return await(database->select(db::Query<db::SyncOutboxTable>())).size(); }

    /// The tactic's workspace; a test against the stand-in uses one the stand-in knows.
    std::string workspaceId = "w1";
    // Shared by the database, writer and store, so moving it changes the time for them together.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kPanelStart);
    ::corvane::testing::TempDatabase temp;
    // Declared after temp, so at teardown this handle is released before the temporary database
    // is.
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<PlaysageContextStore> store;
    std::shared_ptr<const PlaysageClient> client;
    std::shared_ptr<PlaysageSession> session = std::make_shared<PlaysageSession>();
    std::shared_ptr<PlaysageSpeech> speech =
        std::make_shared<PlaysageSpeech>(std::make_shared<DesktopSpeechToText>());
    // Functions rather than finished values, so a test can also queue a future that it completes
    // later.
    std::deque<std::function<QFuture<OrderedJson>()>> replies;
    std::vector<OrderedJson> requests;
    /// The board view context the editor gives; none by default, so new players need no view.
    OrderedJson view = nullptr;
    std::string locale = "en";
    bool configured = true;
    int operations = 0;
    int ids = 0;
    int captures = 0;
    int applies = 0;
    int edits = 0;
    int cameraApplies = 0;
};

}  // namespace corvane::playsage::testing
