/*
 * Runs the match providers in a real container over the fixture's database and checks that their
 * values follow later writes. SetUp replaces the database, session and workspace access, and
 * everything derived from them is left to the providers themselves. Each test subscribes first,
 * then changes rows and waits with waitUntil, because results arrive through scheduled work and
 * not within the writing call.
 */
#include "features/matches/data/match_providers.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/features/matches/data/match_fixture.h"

namespace corvane::matches::testing {
namespace {

using ::corvane::testing::waitUntil;

WorkspaceAccess footballWorkspace() {
    db::Workspace workspace{};
    workspace.id = "w1";
    workspace.name = "Club";
    // Differs from the sports of all the teams added below, so the workspace fallback can't be
    // mistaken for an answer taken from a team or a tactic.
    workspace.sportId = "futsal";
    return WorkspaceAccess::resolve({{workspace, WorkspaceRole::owner, "active"}}, "w1");
}

/// The match providers over a real file, as the app's container holds them.
class MatchProvidersTest : public MatchRepositoryTest {
protected:
    void SetUp() override {
        MatchRepositoryTest::SetUp();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }),
        });
        // A zero timer runs its work when control is back in the Qt event loop, so nothing
        // scheduled here runs inside the call that scheduled it.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    }
    void addTeam(const std::string& id, const std::string& sport) {
        db::TeamsCompanion team = db::TeamsCompanion::insert(id, sport, id, kStart, kStart);
        team.workspaceId = std::string("w1");
        await(database->insert(team));
    }
    void addLibraryTactic(const std::string& id, const std::string& teamId) {
        db::TacticsCompanion tactic = db::TacticsCompanion::insert(id, id, kStart, kStart);
        tactic.workspaceId = std::string("w1");
        tactic.teamId = std::optional(teamId);
        await(database->insert(tactic));
    }
    // The source id is what sets this row apart from one made by addTactic, and the sport lookup
    // looks for it.
    void addSourcedTactic(const std::string& id, const std::string& source, std::int64_t sortOrder) {
        db::MatchTacticsCompanion row = db::MatchTacticsCompanion::insert(id, "m1", id, kStart, kStart);
        row.workspaceId = std::string("w1");
        row.sourceTacticId = std::optional(source);
        row.sortOrder = sortOrder;
        await(database->insert(row));
    }

    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    std::shared_ptr<WorkspaceAccessNotifier> access =
        std::make_shared<WorkspaceAccessNotifier>(footballWorkspace());
    // Declared last and so destroyed first, while the notifiers that the overrides reach through
    // the captured this still exist.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(MatchProvidersTest, AMatchSportFollowsItsFirstSourcedTacticThenItsTeamsThenTheWorkspace) {
    addTeam("home", "football");
    addTeam("away", "football");
    addTeam("hoops", "basketball");
    addLibraryTactic("lib-hoops", "hoops");
    // Stays in scope to the end, so the provider has a listener through every change below.
    ProviderSubscription held = container->listen(matchSportIdProvider("m1"));
    const auto sport = container->read(matchSportIdProvider("m1"));
    // No match yet: the workspace's sport.
    EXPECT_TRUE(waitUntil([&] { return sport->state() == "futsal"; }));

    addMatch("m1");
    // The teams decide while no tactic comes from the library.
    EXPECT_TRUE(waitUntil([&] { return sport->state() == "football"; })) << sport->state();
    // Comes first by sort order but has no source, so it must be passed over: order 0 is blank,
    // order 1 leads to the basketball team.
    addTactic("blank", "m1", "Blank", 0);
    addSourcedTactic("from-hoops", "lib-hoops", 1);
    // The first sourced tactic decides, even between two football clubs.
    EXPECT_TRUE(waitUntil([&] { return sport->state() == "basketball"; })) << sport->state();
    // Each removal steps back one rule: without the sourced tactic the teams decide, without the
    // match the workspace does.
    await(repository->deleteTactic("from-hoops"));
    EXPECT_TRUE(waitUntil([&] { return sport->state() == "football"; })) << sport->state();
    await(repository->deleteMatch("m1"));
    EXPECT_TRUE(waitUntil([&] { return sport->state() == "futsal"; })) << sport->state();
}

TEST_F(MatchProvidersTest, StreamProvidersFollowTheRepositoryOfTheActiveWorkspace) {
    addMatch("m1");
    addMatch("other", {.workspaceId = std::string("w2")});
    ProviderSubscription held = container->listen(matchesProvider);
    // Stops the test here on failure, since the next lines dereference the value.
    ASSERT_TRUE(waitUntil([&] { return container->read(matchesProvider)->state().hasData(); }));
    ASSERT_EQ(container->read(matchesProvider)->state().value->size(), 1U);
    EXPECT_EQ(container->read(matchesProvider)->state().value->front().id, "m1");
    ProviderSubscription counts = container->listen(matchLibraryCountsProvider);
    ASSERT_TRUE(waitUntil([&] { return container->read(matchLibraryCountsProvider)->state().hasData(); }));
    // A match without tactics still has an entry, with zeros, so at() finds it.
    EXPECT_EQ(container->read(matchLibraryCountsProvider)->state().value->at("m1"), (MatchPrepCounts{0, 0}));
}

}  // namespace
}  // namespace corvane::matches::testing
