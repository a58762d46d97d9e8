/*
 * Exercises team reads at two levels: the repository's streams and lookups, then the providers
 * that pick a home club and an active team from them. Most rows go straight into the table,
 * streams are recorded, and waitUntil polls until the expected value shows up, because results
 * arrive through the event loop. The provider tests put the fixture's database and writer into a
 * container, together with a session and a workspace access held by the test. Changing that
 * access, the stored ids or the team rows then drives the repository, the list and the selection
 * in turn.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

#include "core/sync/sync_revision.h"
#include "features/authentication/data/session_provider.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/features/teams/data/team_fixture.h"

namespace corvane::teams::testing {
namespace {

using ::corvane::testing::record;
using ::corvane::testing::waitUntil;

// Keeps the order of the rows, so comparing the result checks sorting as well as membership.
std::vector<std::string> namesOf(const std::vector<db::Team>& teams) {
    std::vector<std::string> names;
    for (const db::Team& team : teams) {
        names.push_back(team.name);
    }
    return names;
}

TEST_F(TeamRepositoryTest, ActiveTeamsAreListedInBinaryNameOrder) {
    addTeam("t1", "alpha");
    addTeam("t2", "Zulu");
    addTeam("t3", "Mike", "club");
    // This row and the next two each break one condition of the active list: not archived, not
    // deleted, in workspace w1.
    addTeam("t4", "Archived", "opponent", {.isArchived = true});
    addTeam("t5", "Deleted", "opponent", {.deletedAt = std::optional(kStart)});
    addTeam("t6", "Elsewhere", "opponent", {.workspaceId = std::string("w2")});
    auto listed = record(repository->watchActive());
    ASSERT_TRUE(waitUntil([&] { return !listed->values.empty(); }));
    // Capitals sort before small letters in binary order, so "Zulu" precedes "alpha"; an order
    // that ignores case would put "alpha" first.
    EXPECT_EQ(namesOf(listed->values.back()), (std::vector<std::string>{"Mike", "Zulu", "alpha"}));

    await(repository->create("opponent", "Bravo"));
    // Waits for the size and not for a number of emissions, since a stream may emit more than once
    // for one write. Calling back() is fine here because the earlier wait has already seen a
    // value.
    ASSERT_TRUE(waitUntil([&] { return listed->values.back().size() == 4U; }));
    EXPECT_EQ(namesOf(listed->values.back()), (std::vector<std::string>{"Bravo", "Mike", "Zulu", "alpha"}));

    // Without a workspace the stream still emits, and its first value is an empty list. A screen
    // waiting for data is therefore not left loading.
    auto none = record(repositoryFor(std::string("u1"), std::nullopt, "football")->watchActive());
    ASSERT_TRUE(waitUntil([&] { return !none->values.empty(); }));
    EXPECT_TRUE(none->values.front().empty());
}

TEST_F(TeamRepositoryTest, ByIdAndByIdsPassOverDeletedTeamsOnly) {
    addTeam("t4", "Archived", "opponent", {.isArchived = true});
    addTeam("t5", "Deleted", "opponent", {.deletedAt = std::optional(kStart)});
    addTeam("t6", "Elsewhere", "opponent", {.workspaceId = std::string("w2")});
    struct Case {
        const char* id;
        bool found;
    };
    // The repository belongs to w1, yet t6 of w2 is found: reads by id look at neither the
    // workspace nor the archive flag. A deleted row and the empty id give no team.
    for (const Case c : {Case{"t4", true}, Case{"t5", false}, Case{"t6", true}, Case{"", false}}) {
        SCOPED_TRACE(c.id);
        auto byId = record(repository->watchById(c.id));
        // A team that is not found still produces a value, an empty optional, so this wait ends
        // for the negative cases too.
        ASSERT_TRUE(waitUntil([&] { return !byId->values.empty(); }));
        EXPECT_EQ(byId->values.front().has_value(), c.found);
    }
    auto byIds = record(repository->watchByIds({"t6", "t5", "t4", ""}));
    ASSERT_TRUE(waitUntil([&] { return !byIds->values.empty(); }));
    // The ids went in as t6, t5, t4, but the result is ordered by name: "Archived" comes before
    // "Elsewhere".
    EXPECT_EQ(namesOf(byIds->values.front()), (std::vector<std::string>{"Archived", "Elsewhere"}));
    auto empty = record(repository->watchByIds({""}));
    ASSERT_TRUE(waitUntil([&] { return empty->done; }));  // one value without a query, then the end
    ASSERT_EQ(empty->values.size(), 1U);
    EXPECT_TRUE(empty->values.front().empty());
}

TEST_F(TeamRepositoryTest, FindByExternalFindsArchivedButNotDeletedTeams) {
    addTeam(
        "t1", "Linked", "opponent",
        {.isArchived = true, .externalSource = std::string("api-sports"), .externalId = std::string("33")});
    // Designated fields must follow the order in which the struct declares them, so deletedAt has
    // to stand after the external fields.
    addTeam("t2", "Gone", "opponent",
            {.externalSource = std::string("api-sports"),
             .externalId = std::string("44"),
             .deletedAt = std::optional(kStart)});
    EXPECT_EQ(await(repository->findByExternal("33"))->id, "t1");
    EXPECT_EQ(await(repository->findByExternal("44")), std::nullopt);
    // The row for "33" is in the table, but a repository without a workspace does not find it.
    EXPECT_EQ(await(repositoryFor(std::string("u1"), std::nullopt, "football")->findByExternal("33")),
              std::nullopt);
}

// Goes through WorkspaceAccess::resolve with a single owner membership and the same id as second
// argument, so the given workspace becomes the current one. Its sport later shows up as the
// repository's workspaceSportId.
WorkspaceAccess accessTo(const std::string& workspaceId, const std::string& sportId) {
    db::Workspace workspace{};
    workspace.id = workspaceId;
    workspace.name = "Club " + workspaceId;
    workspace.sportId = sportId;
    return WorkspaceAccess::resolve({{workspace, WorkspaceRole::owner, "active"}}, workspaceId);
}

// Builds the container anew for each test, so no provider state carries over from one test to the
// next.
class TeamProvidersTest : public TeamRepositoryTest {
protected:
    void SetUp() override {
        // Has to run before any provider is read: the overrides fetch database and writer through
        // this, and the base set-up is what fills them.
        TeamRepositoryTest::SetUp();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            mutationWriterProvider.overrideWith([this](ProviderRef&) { return writer; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }),
        });
        // A zero timer runs its work when the Qt event loop next turns, not inside the call that
        // scheduled it. Tests must therefore wait for provider changes and not check them right
        // after a write.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    }
    // Reduces the state to an id that compares easily with a literal. An empty result says that no
    // team is resolved now, not whether the inputs have loaded; settled() answers that.
    std::optional<std::string> resolved(const Provider<ResolvedTeam>& provider) {
        const auto& team = container->read(provider)->state();
        return team ? std::optional(team->id) : std::nullopt;
    }
    // True once the list and both stored ids have data. Checks that expect no team need this
    // first, or they could pass merely because loading has not finished.
    bool settled() {
        return container->read(teamsProvider)->state().hasData() &&
               container->read(homeClubIdProvider)->state().hasData() &&
               container->read(activeTeamIdProvider)->state().hasData();
    }

    // The overrides hand out these same notifiers, so a test can change the access after the
    // container is built and the providers follow.
    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    std::shared_ptr<WorkspaceAccessNotifier> access =
        std::make_shared<WorkspaceAccessNotifier>(accessTo("w1", "football"));
    // Declared last, so it is destroyed first, while the notifiers and the fixture's database and
    // writer still exist.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(TeamProvidersTest, TheSelectionResolvesPastStaleIds) {
    addTeam("o1", "Zebras");
    addTeam("o2", "Antelopes");
    auto home = container->listen(homeClubProvider);
    auto active = container->listen(activeTeamProvider);
    // "Antelopes" sorts before "Zebras", so o2 is active although o1 was added first.
    ASSERT_TRUE(waitUntil([&] { return settled() && resolved(activeTeamProvider) == "o2"; }));
    // Only opponents: no home club, the first opponent by name is active.
    EXPECT_EQ(resolved(homeClubProvider), std::nullopt);

    addTeam("c1", "Rovers", "club");
    addTeam("c2", "Athletic", "club");
    // No id is stored yet, so the first club by name wins: "Athletic" (c2) before "Rovers" (c1).
    // The active team moves from the opponent o2 to that club as well.
    ASSERT_TRUE(waitUntil([&] { return resolved(homeClubProvider) == "c2"; }));
    EXPECT_EQ(resolved(activeTeamProvider), "c2");

    // The create flow stores the home club and invalidates both stored ids itself.
    await(container->read(teamRepositoryProvider)->setHomeClub("c1"));
    // setHomeClub writes the active id along with the home club, so both providers have to read
    // their setting again.
    container->invalidate(homeClubIdProvider);
    container->invalidate(activeTeamIdProvider);
    ASSERT_TRUE(waitUntil(
        [&] { return resolved(homeClubProvider) == "c1" && resolved(activeTeamProvider) == "c1"; }));

    // An archived home club falls back to the first remaining club; the active id is stale too.
    await(container->read(teamRepositoryProvider)->archive("c1"));
    // Nothing is invalidated this time: the stored ids still name c1, and the change in the team
    // list alone moves the selection.
    ASSERT_TRUE(waitUntil([&] { return resolved(homeClubProvider) == "c2"; }));
    EXPECT_EQ(resolved(activeTeamProvider), "c2");
}

TEST_F(TeamProvidersTest, TheRepositoryFollowsTheWorkspaceItsSportAndTheRevision) {
    addTeam("c1", "Rovers", "club");
    addTeam("x1", "Elsewhere", "club", {.workspaceId = std::string("w2")});
    // This key carries no workspace in its name, so "c1" is still stored after the switch to w2
    // further down.
    await(database->setSetting("active_team_id", "c1"));
    // The listener replaces this with each repository the provider builds, so a rebuild can be
    // seen by comparing pointers.
    std::shared_ptr<TeamRepository> current;
    auto repositories = container->listen<TeamRepository>(
        teamRepositoryProvider, [&](const std::shared_ptr<TeamRepository>& next) { current = next; }, true);
    auto active = container->listen(activeTeamProvider);
    ASSERT_TRUE(waitUntil([&] { return settled() && resolved(activeTeamProvider) == "c1"; }));
    EXPECT_EQ(current->workspaceSportId(), "football");
    EXPECT_EQ(current->userId(), SessionState::localUser().userId());

    // Another workspace: the stored active id names no listed team, so its first club is active.
    access->set(accessTo("w2", "futsal"));
    // Wait for the new repository before asking about the selection, which depends on it.
    ASSERT_TRUE(waitUntil([&] { return current->workspaceId() == "w2"; }));
    EXPECT_EQ(current->workspaceSportId(), "futsal");
    ASSERT_TRUE(waitUntil([&] { return resolved(activeTeamProvider) == "x1"; }));

    // Holding the old repository keeps it alive, so a new one cannot be given the same address and
    // the pointer comparison below stays meaningful.
    const std::shared_ptr<TeamRepository> before = current;
    // Workspace and sport stay as they are here; the revision alone has to bring a new repository.
    container->read(syncRevisionProvider)->bump();
    ASSERT_TRUE(waitUntil([&] { return current != before; }));

    // Without a workspace: nothing listed and nothing resolved, whatever the global key holds.
    access->set(WorkspaceAccess());
    ASSERT_TRUE(waitUntil([&] { return !current->workspaceId(); }));
    // Asks settled() again, because an empty selection could otherwise be a passing state of the
    // switch.
    ASSERT_TRUE(waitUntil([&] { return settled() && !resolved(activeTeamProvider); }));
    // The home club is stored per workspace, so without one there is no key to read.
    EXPECT_EQ(await(current->homeClubId()), std::nullopt);
}

}  // namespace
}  // namespace corvane::teams::testing
