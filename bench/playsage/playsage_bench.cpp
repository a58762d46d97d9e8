/*
 * Times a large plan's way through the Playsage code: parsing the reply, capturing a board from
 * SQLite and applying the plan to it. The reply is built from a context, so its player ids match
 * the board it is checked against. Two baselines time one plain step over the same data, a JSON
 * parse of the reply's text and a SHA-256 of the captured payload, to give the larger times a
 * scale. Each database benchmark builds its own temporary database before its loop, so seeding is
 * not timed.
 */
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>

#include "bench/support/bench_values.h"
#include "core/crypto/sha256.h"
#include "core/database/tables/all_tables.h"
#include "features/playsage/data/playsage_context_store.h"
#include "features/playsage/domain/playsage_proposal.h"
#include "tests/support/qt_wait.h"

namespace corvane::playsage {
namespace {

using bench::numbered;
using testing::await;

// One fixed time for every seeded row, so the rows do not differ from run to run.
const Timestamp kAt = time::fromDatabaseSeconds(1'750'000'000);

// 60 players on the board (30 a side) and a roster of 40.
OrderedJson maximalContext() {
    // The own side comes first, which the reply's roster links rely on. Positions stay inside 0 to
    // 1: the last player (i = 59) stands at x = 0.867, y = 0.49.
    OrderedJson players = OrderedJson::array();
    for (int i = 0; i < 60; ++i) {
        players.push_back({{"id", numbered("p", i)},
                           {"side", i < 30 ? "own" : "opposition"},
                           {"playerId", nullptr},
                           {"x", 0.1 + 0.013 * i},
                           {"y", 0.2 + 0.01 * (i % 30)}});
    }
    OrderedJson roster = OrderedJson::array();
    for (int i = 0; i < 40; ++i) {
        roster.push_back({{"id", numbered("r", i)}});
    }
    return {{"playType", "attack"},
            {"category", "open_play"},
            {"view", nullptr},
            {"balls", OrderedJson::array()},
            {"pitch", {{"targets", OrderedJson::array()}}},
            {"roster", std::move(roster)},
            {"players", std::move(players)}};
}

// Every board player kept (the own side linked to the roster when there is one), 80 runs over 20
// steps and 80 blocks.
OrderedJson maximalReply(const OrderedJson& context) {
    // The context must hold both "players" and "roster". The context's playerId is not copied; the
    // loop below sets it where a link is wanted.
    OrderedJson players = OrderedJson::array();
    for (const OrderedJson& player : context["players"]) {
        OrderedJson planned = {
            {"id", player["id"]}, {"side", player["side"]}, {"x", player["x"]}, {"y", player["y"]}};
        players.push_back(std::move(planned));
    }
    // Links by index: the first 30 players must be the own side, and a roster that is not empty
    // must use the "r" ids. A roster of 40 gives 30 links, a shorter one gives as many as it has,
    // and an empty one none.
    for (int i = 0; i < 30 && i < static_cast<int>(context["roster"].size()); ++i) {
        players[i]["playerId"] = numbered("r", i);
    }
    OrderedJson actions = OrderedJson::array();
    for (int step = 1; step <= 20; ++step) {
        for (int k = 0; k < 4; ++k) {
            // The actor runs on through the steps, so the four in a step always differ: step 1
            // takes 4 to 7, step 14 takes 56 to 59, and step 15 wraps to 0 to 3.
            const int actor = (step * 4 + k) % 60;
            actions.push_back({{"kind", "run"},
                               {"actorId", numbered("p", actor)},
                               {"x", 0.05 + 0.045 * step},
                               {"y", 0.05 + 0.2 * k + 0.001 * actor},
                               {"step", step}});
        }
    }
    OrderedJson blocks = OrderedJson::array();
    for (int i = 0; i < 80; ++i) {
        // An own player blocks an opponent: i = 31 gives actor 1, target 30 + 217 % 30 = 37 and
        // frame 10. Actors and targets repeat every 30 blocks and frames every 21, so within 80
        // blocks nobody blocks, or is blocked, twice in one frame.
        blocks.push_back({{"actorId", numbered("p", i % 30)},
                          {"targetId", numbered("p", 30 + (i * 7) % 30)},
                          {"frame", i % 21}});
    }
    return {
        {"kind", "proposal"},
        {"message", "The whole plan."},
        {"assumptions", OrderedJson::array()},
        {"recommendations", OrderedJson::array()},
        {"plan",
         {{"players", std::move(players)}, {"actions", std::move(actions)}, {"blocks", std::move(blocks)}}}};
}

void parseMaximalPlan(benchmark::State& state) {
    const OrderedJson context = maximalContext();
    const std::string text = maximalReply(context).dump();
    // The reply goes through text once, outside the loop, so the proposal parser gets values as a
    // JSON parser makes them while the text parse stays out of its time.
    const OrderedJson reply = OrderedJson::parse(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlaysageProposal::parse(reply, context, "football"));
    }
}

void parseReplyTextBaseline(benchmark::State& state) {
    const std::string text = maximalReply(maximalContext()).dump();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OrderedJson::parse(text));
    }
}

// The folder is declared first and so destroyed last, after the fixture has let go of its writer
// and database.
struct BoardFixture {
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;

    BoardFixture() {
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                          }});
        auto workspace = db::WorkspacesCompanion::insert("w", "Club", "coach", kAt, kAt);
        workspace.sportId = std::string("football");
        await(database->insert(workspace));
        await(database->setSetting("active_workspace_id", "w"));
        await(database->insert(db::TacticsCompanion{.id = "t",
                                                    .workspaceId = std::string("w"),
                                                    .name = std::string("Tactic"),
                                                    .createdAt = kAt,
                                                    .updatedAt = kAt}));
    }

    // Call it once per fixture, since the ids start again from 0. Arrows need at least one player
    // because their start wraps with i % players: with 22 players, arrow 22 starts from player 0
    // again. Placements go in before the arrows that name them, all in one transaction. The 40
    // arrows fall evenly on display orders 1 to 4.
    void addBoard(int players, int arrows) {
        await(database->run([players, arrows](db::DatabaseSession& session) {
            session.transaction([&](db::DatabaseSession& s) {
                for (int i = 0; i < players; ++i) {
                    s.insertRow(db::TacticPlacement{
                        numbered("p", i), "t", std::nullopt, i < players / 2 ? "own" : "opposition",
                        std::nullopt, 0.1 + 0.013 * i, 0.2 + 0.01 * (i % 30), 0.0, i, kAt, kAt});
                }
                for (int i = 0; i < arrows; ++i) {
                    s.insert(db::TacticActionsCompanion{
                        .id = numbered("a", i),
                        .tacticId = std::string("t"),
                        .startX = 0.1,
                        .startY = 0.1,
                        .endX = 0.2 + 0.01 * i,
                        .endY = 0.3,
                        .startPlacementId = std::optional(numbered("p", i % players)),
                        .displayOrder = std::int64_t{1 + i % 4},
                        .createdAt = kAt,
                        .updatedAt = kAt});
                }
            });
        }));
    }
};

void captureFullBoard(benchmark::State& state) {
    BoardFixture fixture;
    fixture.addBoard(22, 40);
    const PlaysageContextStore store({fixture.database, fixture.writer});
    for (auto _ : state) {
        benchmark::DoNotOptimize(await(store.capture("t", "en", std::nullopt, nullptr)));
    }
}

void hashContextBaseline(benchmark::State& state) {
    BoardFixture fixture;
    fixture.addBoard(22, 40);
    const PlaysageContextStore store({fixture.database, fixture.writer});
    // Captured and dumped once before the loop, from the same 22 players and 40 arrows as the
    // capture benchmark, so only the hash is timed.
    const std::string bytes = await(store.capture("t", "en", std::nullopt, nullptr)).payload.dump();
    for (auto _ : state) {
        benchmark::DoNotOptimize(crypto::sha256Hex(bytes));
    }
}

void applyMaximalPlan(benchmark::State& state) {
    BoardFixture fixture;
    // The reply's actions name players up to number 59, so the board needs all 60.
    fixture.addBoard(60, 0);
    const PlaysageContextStore store({fixture.database, fixture.writer});
    for (auto _ : state) {
        state.PauseTiming();
        // Captured again on each pass, so that every apply gets a context read after the previous
        // apply and not one from before it. The timer is paused because the capture, the reply and
        // its parse would otherwise count as part of the apply.
        const PlaysageContext context = await(store.capture("t", "en", std::nullopt, nullptr));
        const PlaysageProposal proposal =
            PlaysageProposal::parse(maximalReply(context.payload), context.payload, context.sportId);
        state.ResumeTiming();
        benchmark::DoNotOptimize(await(store.apply(context, proposal, std::nullopt)));
    }
}

// The initialiser runs before main, so the benchmarks are registered by the time the runner looks
// for them; the value itself only gives the call a place to run.
const bool registered = [] {
    benchmark::RegisterBenchmark("Playsage/parse_maximal_plan", parseMaximalPlan)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Playsage/parse_reply_text_baseline", parseReplyTextBaseline)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Playsage/capture_22_players_40_arrows", captureFullBoard)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Playsage/sha256_of_context_baseline", hashContextBaseline)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Playsage/apply_maximal_plan", applyMaximalPlan)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace corvane::playsage
