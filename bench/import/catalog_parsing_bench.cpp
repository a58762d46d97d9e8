// Reading a team's squad the way `teamSquad` does: 8 season pages of 50 player rows (400 rows) and a
// 30-player squad row, each reply decoded and read into catalog items, then the two lists merged.
// Baseline: parsing the same replies' JSON text alone (target: within 3x).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/bench_values.h"
#include "features/import/data/sports_proxy_client.h"
#include "features/import/domain/sports_catalog.h"

namespace corvane::import {
namespace {

constexpr int kPages = 8;
constexpr int kRowsPerPage = 50;
constexpr int kSquadSize = 30;

// The id decides the name, the shirt number from 1 to 99 and the position: id 1000 gets number 11
// and "Goalkeeper". The rest is the same for each player, so the rows are nearly equal in size.
OrderedJson playerObject(int id) {
    static const char* const positions[] = {"Goalkeeper", "Defender", "Midfielder", "Attacker"};
    return {{"id", id},
            {"name", bench::numbered("P. Player", id)},
            {"firstname", "Pat"},
            {"lastname", bench::numbered("Player", id)},
            {"age", 24},
            {"number", id % 99 + 1},
            {"position", positions[id % 4]},
            {"nationality", "England"},
            {"birth", {{"date", "1999-04-02"}, {"place", "Leeds"}, {"country", "England"}}},
            {"height", "181 cm"},
            {"weight", "76 kg"},
            {"photo", bench::numbered("https://media.example/players/", id) + ".png"}};
}

// The replies as text, as the proxy sends them.
struct Replies {
    std::vector<std::string> pages;
    std::string squad;

    // Builds the replies as JSON and keeps only their dumped text, so both benchmarks have to
    // parse from the same strings.
    Replies() {
        for (int page = 1; page <= kPages; ++page) {
            OrderedJson rows = OrderedJson::array();
            for (int i = 0; i < kRowsPerPage; ++i) {
                // Ids run on across the pages without a repeat, from 1000 on page 1 to 1399 at the
                // end of page 8.
                const int id = 1000 + (page - 1) * kRowsPerPage + i;
                OrderedJson statistics = OrderedJson::array();
                // One statistics entry per player, whose shirt number follows the same formula as
                // the player object. Its position is always "Midfielder", so for most players it
                // differs from the one in the player object.
                statistics.push_back(
                    {{"team",
                      {{"id", 9001},
                       {"name", "Riverside Rovers"},
                       {"logo", "https://media.example/crest.png"}}},
                     {"league", {{"id", 39}, {"name", "Premier League"}, {"season", 2024}}},
                     {"games", {{"appearences", 30}, {"position", "Midfielder"}, {"number", id % 99 + 1}}}});
                rows.push_back({{"player", playerObject(id)}, {"statistics", statistics}});
            }
            pages.push_back(OrderedJson{
                {"get", "players"},
                {"errors", OrderedJson::array()},
                {"results", kRowsPerPage},
                {"paging", {{"current", page}, {"total", kPages}}},
                {"response",
                 rows}}.dump());
        }
        OrderedJson players = OrderedJson::array();
        for (int i = 0; i < kSquadSize; ++i) {
            // Steps of 7 give ids 1000 to 1203, all of them among the season rows. Each of the 30
            // squad players therefore meets a season entry in the merge.
            players.push_back(playerObject(1000 + i * 7));
        }
        // The explicit array call makes the response a list with one team row; the nested braces
        // alone could be read as an object.
        squad = OrderedJson{{"get", "players/squads"},
                            {"errors", OrderedJson::array()},
                            {"paging", {{"current", 1}, {"total", 1}}},
                            {"response",
                             OrderedJson::array({{{"team", {{"id", 9001}, {"name", "Riverside Rovers"}}},
                                                  {"players", players}}})}}
                    .dump();
    }
};

// Built on the first call and shared from then on. Both benchmarks fetch it before their loop, so
// making the text is not timed.
const Replies& replies() {
    static const Replies made;
    return made;
}

// Nine parses an iteration, eight pages and the squad. Each parsed document is also freed inside
// the loop, as it is in the benchmark compared with it.
void BM_ParseRepliesBaseline(benchmark::State& state) {
    const Replies& r = replies();
    for (auto _ : state) {
        for (const std::string& page : r.pages) {
            benchmark::DoNotOptimize(OrderedJson::parse(page));
        }
        benchmark::DoNotOptimize(OrderedJson::parse(r.squad));
    }
}
BENCHMARK(BM_ParseRepliesBaseline)->Unit(benchmark::kMillisecond);

void BM_ReadAndMergeSquad(benchmark::State& state) {
    const Replies& r = replies();
    // Lives outside the loop so that the counter can show the size of the last merge, which tells
    // whether the lists were really read.
    std::size_t merged = 0;
    for (auto _ : state) {
        std::vector<OrderedJson> seasonRows;
        for (const std::string& page : r.pages) {
            SportsProxyClient::Decoded decoded = SportsProxyClient::decode(OrderedJson::parse(page));
            for (OrderedJson& row : decoded.rows) {
                // The decoded reply is a local about to go, so its rows are moved out and not
                // copied with their nested JSON.
                seasonRows.push_back(std::move(row));
            }
        }
        // The same reader takes both shapes: 400 season rows with one player each here, and below
        // a single team row that holds 30 players in a list.
        const std::vector<SportsCatalogItem> season =
            SportsCatalog::playersFromAnyRows(seasonRows, "football");
        const std::vector<SportsCatalogItem> squad = SportsCatalog::playersFromAnyRows(
            SportsProxyClient::decode(OrderedJson::parse(r.squad)).rows, "football");
        const std::vector<SportsCatalogItem> all = SportsCatalog::mergePlayerLists(squad, season);
        merged = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["players"] = static_cast<double>(merged);
}
BENCHMARK(BM_ReadAndMergeSquad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::import
