/*
 * Checks which players the repository's lookups and live queries return, and when the queries run
 * again. The tests seed rows directly, record a watched stream and compare its latest value,
 * waiting through the event loop for each new result. The last test puts the same repository
 * behind the providers and shows that a sync revision replaces it and that both roster families
 * still deliver later rows.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "core/sync/sync_revision.h"
#include "features/roster/data/player_providers.h"
#include "tests/features/roster/data/player_fixture.h"

namespace corvane::roster::testing {
namespace {

using ::corvane::testing::record;
using ::corvane::testing::waitUntil;

// Keeps the order of the result, so a comparison also checks how the query sorts.
std::vector<std::string> idsOf(const std::vector<db::Player>& players) {
    std::vector<std::string> ids;
    for (const db::Player& p : players) {
        ids.push_back(p.id);
    }
    return ids;
}

// For results where only membership is checked and the order of the query is left open.
std::vector<std::string> sortedIds(const std::vector<db::Player>& players) {
    std::vector<std::string> ids = idsOf(players);
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(PlayerRepositoryTest, FindByExternalTakesTheTeamsLiveImportedPlayer) {
    const auto imported = [](const char* source, const char* id) {
        return db::PlayersCompanion{.externalSource = std::optional<std::string>(source),
                                    .externalId = std::optional<std::string>(id)};
    };
    // The lambda is called on the spot, because the row needs one more field set after the helper
    // has built it.
    addPlayer("token", "t1", std::nullopt, [&] {
        auto row = imported("api-sports", "1");
        row.isToken = true;
        return row;
    }());
    addPlayer("gone", "t1", std::nullopt, [&] {
        auto row = imported("api-sports", "2");
        row.deletedAt = std::optional(kStart);
        return row;
    }());
    addPlayer("elsewhere", "t2", std::nullopt, imported("api-sports", "3"));
    addPlayer("manual", "t1", std::nullopt, imported("manual", "4"));
    addPlayer("found", "t1", std::nullopt, imported("api-sports", "5"));
    struct Case {
        const char* externalId;
        std::optional<std::string> found;
    };
    // Each miss has a single cause: "1" is the token, "2" is deleted, "3" sits in t2, "4" has the
    // source "manual" and "6" matches no row. Only "5" passes each condition.
    for (const Case& c : std::vector<Case>{{"1", std::nullopt},
                                           {"2", std::nullopt},
                                           {"3", std::nullopt},
                                           {"4", std::nullopt},
                                           {"5", "found"},
                                           {"6", std::nullopt}}) {
        SCOPED_TRACE(c.externalId);
        const std::optional<db::Player> row = await(repository->findByExternal(c.externalId, "t1"));
        EXPECT_EQ(row ? std::optional(row->id) : std::nullopt, c.found);
    }
}

TEST_F(PlayerRepositoryTest, TheRosterListsActivePlayersByNumberWithoutTheToken) {
    addPlayer("ten", "t1", 10);
    addPlayer("none-a", "t1", std::nullopt);
    addPlayer("two", "t1", 2);
    addPlayer("token", "t1", std::nullopt, {.isToken = true});
    addPlayer("one", "t1", 1);
    addPlayer("archived", "t1", 3, {.isArchived = true});
    addPlayer("deleted", "t1", 4, {.deletedAt = std::optional(kStart)});
    addPlayer("other", "t2", 5);

    auto roster = record(repository->watchRoster("t1"));
    ASSERT_TRUE(waitUntil([&] { return !roster->values.empty(); }));
    // Numbers sort by value, 1, 2, 10, where text order would put 10 before 2. A player without a
    // number comes first.
    EXPECT_EQ(idsOf(roster->values.back()), (std::vector<std::string>{"none-a", "one", "two", "ten"}));

    // Archiving through the repository re-runs the query; the player leaves it.
    await(repository->archive("two"));
    ASSERT_TRUE(waitUntil([&] { return roster->values.back().size() == 3U; }));
    EXPECT_EQ(idsOf(roster->values.back()), (std::vector<std::string>{"none-a", "one", "ten"}));
}

TEST_F(PlayerRepositoryTest, WorkspaceRostersFollowTheirTeams) {
    addTeam("t3", "w2");
    addTeam("archived-team", "w1", true);
    addTeam("deleted-team", "w1", false, kStart);
    addPlayer("a", "t1", 1);
    addPlayer("b", "t2", 1);
    // This row itself says workspace "w1", yet its team belongs to "w2". Its absence below shows
    // that the team's workspace decides.
    addPlayer("c", "t3", 1);
    addPlayer("d", "archived-team", 1);
    addPlayer("e", "deleted-team", 1);
    addPlayer("token", "t1", std::nullopt, {.isToken = true});
    addPlayer("archived", "t2", 2, {.isArchived = true});

    auto rosters = record(repository->watchWorkspaceRosters("w1"));
    ASSERT_TRUE(waitUntil([&] { return !rosters->values.empty(); }));
    EXPECT_EQ(sortedIds(rosters->values.back()), (std::vector<std::string>{"a", "b"}));

    // A change of the teams table alone re-runs the query.
    await(database->update(db::TeamsCompanion{.isArchived = true}, db::TeamsTable::id.equals("t2")));
    ASSERT_TRUE(waitUntil([&] { return rosters->values.back().size() == 1U; }));
    EXPECT_EQ(sortedIds(rosters->values.back()), (std::vector<std::string>{"a"}));
}

TEST_F(PlayerRepositoryTest, TheProvidersRebuildOnEverySyncRevision) {
    addPlayer("a", "t1", 1);
    ProviderContainer container({
        appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
        mutationWriterProvider.overrideWith([this](ProviderRef&) { return writer; }),
    });
    // Provider work is posted to the Qt event loop with a zero timer, so it runs while waitUntil
    // is polling and not inside the call that caused it.
    container.setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    std::shared_ptr<PlayerRepository> current;
    auto repositories = container.listen<PlayerRepository>(
        playerRepositoryProvider, [&](const std::shared_ptr<PlayerRepository>& next) { current = next; },
        true);
    // Both listens are held until the end of the test, so the two families stay subscribed across
    // the rebuild.
    auto roster = container.listen(rosterProvider("t1"));
    auto rosters = container.listen(workspaceRostersProvider("w1"));
    const auto loaded = [&](const Provider<StreamValue<std::vector<db::Player>>>& provider,
                            std::size_t size) {
        // The value is looked at only once the state has data; until then the condition is false
        // and waitUntil polls again.
        const auto& state = container.read(provider)->state();
        return state.hasData() && state.value->size() == size;
    };
    ASSERT_TRUE(waitUntil(
        [&] { return loaded(rosterProvider("t1"), 1) && loaded(workspaceRostersProvider("w1"), 1); }));

    // Holding the first repository keeps its address in use, so the pointer comparison below
    // cannot mistake a new object for the old one.
    const std::shared_ptr<PlayerRepository> first = current;
    container.read(syncRevisionProvider)->bump();
    ASSERT_TRUE(waitUntil([&] { return current && current != first; }));

    // A player written outside the repository (a pull) reaches both families through their new queries.
    addPlayer("b", "t1", 2);
    ASSERT_TRUE(waitUntil(
        [&] { return loaded(rosterProvider("t1"), 2) && loaded(workspaceRostersProvider("w1"), 2); }));
}

}  // namespace
}  // namespace corvane::roster::testing
