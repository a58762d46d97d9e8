/*
 * Runs the workspace repository against a temporary database, with a manual clock and, where
 * needed, a scripted backend. Tests seed rows directly through companions, so they can build
 * states such as a deleted workspace or a revoked membership, and then let a repository built for
 * one user id read or change them. Results are read back from the tables and from the settings
 * active_workspace_id, active_workspace_role and writes_frozen, which the repository shares with
 * the write path. Most calls use a fresh repository, so what carries over between them lives in
 * the database. Streams are recorded, and a test waits for their first value before it changes
 * more rows.
 */
#include <gtest/gtest.h>

#include <QPromise>

#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/json/json.h"
#include "core/sync/mutation_writer.h"
#include "features/workspaces/data/workspace_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::await;
using testing::drainEvents;
using testing::record;
using testing::waitUntil;

// Start of the manual clock and stamp of the seeded rows. A time written by the repository
// therefore equals kAt until a test advances the clock, as the repair test does by 60 seconds.
const Timestamp kAt = time::fromDatabaseSeconds(1'740'000'000);

// Scripted remote side whose futures are already finished when returned. It notes the arguments of
// the calls that tests check, in call order, and a test changes its flags through the shared
// pointer between calls.
class FakeBackend : public WorkspaceBackend {
public:
    bool hasSession() const override { return session; }
    QFuture<void> ensurePersonalWorkspace(std::optional<std::string> sportId) override {
        ensured.push_back(sportId.value_or("<none>"));
        if (failEnsure) {
            // The failure travels inside the future and is not thrown by the call itself, so the
            // repository meets it where it handles the result.
            return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("backend down")));
        }
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> acceptPendingInvites() override { return QtFuture::makeReadyFuture(); }
    // Each pull fails after noting its user id, so a test can show both that the pull was tried
    // and that the steps after it still ran.
    QFuture<OrderedJson> fetchMemberships(std::string userId) override {
        pulled.push_back(userId);
        return QtFuture::makeExceptionalFuture<OrderedJson>(std::make_exception_ptr(std::runtime_error("pull failed")));
    }
    QFuture<OrderedJson> fetchMembers(std::vector<std::string>) override {
        return QtFuture::makeReadyFuture(OrderedJson::array());
    }

    bool session = true;
    bool failEnsure = false;
    std::vector<std::string> ensured;
    std::vector<std::string> pulled;
};

/// Workspaces and member rows of a user in a real database file.
class WorkspaceRepositoryTest : public ::testing::Test {
protected:
    // The database gets the same clock object as the repositories, so one advance moves the time
    // for both.
    void SetUp() override { database = temp.open(std::nullopt, clock); }

    // Builds a new repository over the shared database. The defaults are user "u-1" and no
    // backend; passing std::nullopt as the user stands for nobody signed in.
    WorkspaceRepository repository(std::optional<std::string> userId = std::string("u-1"),
                                   std::shared_ptr<WorkspaceBackend> client = nullptr) {
        return WorkspaceRepository({database, std::move(client), std::move(userId), clock});
    }

    // Inserts the row past the repository, so a workspace can start out deleted or revoked. It
    // adds no member row: a workspace enters a user's list after addMember has linked the two.
    void addWorkspace(const std::string& id, const std::string& name, const std::string& sport = "football",
                      std::optional<Timestamp> deletedAt = std::nullopt, bool revoked = false) {
        await(database->insert(db::WorkspacesCompanion{.id = id,
                                                       .name = name,
                                                       .createdBy = "someone",
                                                       .sportId = sport,
                                                       .createdAt = kAt,
                                                       .updatedAt = kAt,
                                                       .deletedAt = deletedAt,
                                                       .isRevokedLocally = revoked}));
    }
    // The row id joins both ids, for example "w-1:u-1", so each pair can be added once. `created`
    // fills both timestamps, which is how the people test sets the join order.
    void addMember(const std::string& workspaceId, const std::string& userId, const std::string& role,
                   const std::string& status = "active", Timestamp created = kAt) {
        await(database->insert(db::WorkspaceMembersCompanion{.id = workspaceId + ":" + userId,
                                                             .workspaceId = workspaceId,
                                                             .userId = userId,
                                                             .role = role,
                                                             .status = status,
                                                             .createdAt = created,
                                                             .updatedAt = created}));
    }
    // Both conditions are needed: "w-club" has rows for "u-1" and "u-2", and matching the
    // workspace alone would change the role of both.
    void setRole(const std::string& workspaceId, const std::string& userId, const std::string& role) {
        await(database->update(db::WorkspaceMembersCompanion{.role = role},
                               db::WorkspaceMembersTable::workspaceId.equals(workspaceId) &&
                                   db::WorkspaceMembersTable::userId.equals(userId)));
    }
    std::optional<std::string> setting(const char* key) { return await(database->setting(key)); }
    // Keeps the order of the list, so comparing the ids checks the sorting as well as the content.
    static std::vector<std::string> idsOf(const std::vector<WorkspaceMembership>& memberships) {
        std::vector<std::string> ids;
        for (const auto& m : memberships) {
            ids.push_back(m.workspace.id);
        }
        return ids;
    }
    /// The write path's verdict: "none", or the refusal's code.
    std::string writeRefusal() {
        try {
            // The check runs on the settings as they are stored at this moment. Exceptions of
            // other types are not caught here and fail the test.
            await(database->run(&MutationWriter::refuseUnwritable));
        } catch (const AppException& error) {
            // A refusal without a code gives "", which differs from "none" and so cannot pass for
            // an allowed write.
            return error.code().value_or("");
        }
        return "none";
    }

    // Members are destroyed in reverse order, so the fixture lets go of its database handle before
    // the temporary file and the clock go.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kAt);
    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
};

// Three reasons keep a row out of the list: a deleted workspace, a locally revoked one and a
// membership that is not active. The rest sort by the code of their first differing letter:
// "Apple" (0x41), "Zebra" (0x5A), "apple" (0x61).
TEST_F(WorkspaceRepositoryTest, MembershipsListOnlyActiveRowsOfLiveWorkspacesSortedByCodeUnits) {
    addWorkspace("w-lower", "apple");
    addWorkspace("w-upper", "Apple");
    addWorkspace("w-zebra", "Zebra");
    addWorkspace("w-deleted", "Deleted", "football", kAt);
    addWorkspace("w-revoked", "Revoked", "football", std::nullopt, true);
    addWorkspace("w-left", "Left");
    for (const char* id : {"w-lower", "w-upper", "w-zebra", "w-deleted", "w-revoked"}) {
        addMember(id, "u-1", "editor");
    }
    // The workspace itself is live here; the membership's status alone drops it, whatever the role
    // says.
    addMember("w-left", "u-1", "owner", "revoked");
    // A second member of a listed workspace must not make it appear twice in the list of "u-1".
    addMember("w-lower", "u-2", "owner");

    const auto memberships = await(repository().listMemberships());
    EXPECT_EQ(idsOf(memberships), (std::vector<std::string>{"w-upper", "w-zebra", "w-lower"}));
    EXPECT_EQ(memberships.front().role, WorkspaceRole::editor);
    EXPECT_EQ(memberships.front().status, "active");

    auto watched = record(repository().watchMemberships());
    // The first value has to arrive before the tables change, or it could already hold the later
    // rows and differ from the list read above.
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 1; }));
    EXPECT_EQ(idsOf(watched->values.back()), idsOf(memberships));
    addMember("w-left", "u-2", "viewer");  // another user's row changes the table, not the list
    addWorkspace("w-new", "Academy");
    addMember("w-new", "u-1", "Owner");  // not exactly "owner": a viewer
    // Waits for the content of the latest value instead of a number of emissions, because the
    // unrelated member row may or may not cause one. Three memberships plus the new one make four.
    ASSERT_TRUE(waitUntil([&] { return !watched->values.empty() && watched->values.back().size() == 4; }));
    // "Academy" comes before "Apple" because 'c' is less than 'p', so the new entry has to be
    // placed by the sort and not appended.
    EXPECT_EQ(watched->values.back().front().workspace.id, "w-new");
    EXPECT_EQ(watched->values.back().front().role, WorkspaceRole::viewer);
}

// The seeded membership shows that the empty list comes from the missing user and not from empty
// tables. The stream gives one empty list and then finishes, so a listener is neither left without
// a value nor kept waiting.
TEST_F(WorkspaceRepositoryTest, WithoutAUserThereAreNoMembershipsAndTheStreamEnds) {
    addWorkspace("w-1", "Club");
    addMember("w-1", "u-1", "owner");
    EXPECT_TRUE(await(repository(std::nullopt).listMemberships()).empty());
    auto watched = record(repository(std::nullopt).watchMemberships());
    ASSERT_TRUE(waitUntil([&] { return watched->done; }));
    ASSERT_EQ(watched->values.size(), 1U);
    EXPECT_TRUE(watched->values.front().empty());
}

TEST_F(WorkspaceRepositoryTest, SetActiveStoresIdRoleAndUnfrozenWritesTogether) {
    // Frozen first, so that the "false" read later is a change made by setActive and not a value
    // that was there before.
    await(database->setSetting("writes_frozen", "true"));
    EXPECT_EQ(writeRefusal(), "workspace_revoked");
    await(repository().setActive("w-1", WorkspaceRole::viewer));
    EXPECT_EQ(setting("active_workspace_id"), "w-1");
    EXPECT_EQ(setting("active_workspace_role"), "viewer");
    EXPECT_EQ(setting("writes_frozen"), "false");
    // With the freeze gone, the stored viewer role is what refuses the write, under a code of its
    // own. An editor role then lets it through.
    EXPECT_EQ(writeRefusal(), "workspace_read_only");
    // Neither "w-1" nor "w-2" has a row in the tables: setActive stores the pair it is given
    // without needing the workspace to exist locally.
    await(repository().setActive("w-2", WorkspaceRole::editor));
    EXPECT_EQ(writeRefusal(), "none");
    EXPECT_EQ(await(repository().activeId()), "w-2");
}

TEST_F(WorkspaceRepositoryTest, AReaderNeverSeesTheNewActiveIdWithTheOldRole) {
    // Every committed state of the settings, as a reader on the worker sees it.
    auto pairs = record(database->watch(db::tablesOf<db::AppSettingsTable>(), [](db::DatabaseSession& s) {
        // Both keys are read in the same session call, so each recorded string is one view of the
        // settings. A key that is not stored reads as "", which makes the state before the first
        // switch "/".
        return AppDatabase::setting(s, "active_workspace_id").value_or("") + "/" +
               AppDatabase::setting(s, "active_workspace_role").value_or("");
    }));
    // The watcher has to be running before the writes begin, or early states would go unseen.
    ASSERT_TRUE(waitUntil([&] { return pairs->values.size() == 1; }));
    WorkspaceRepository repo = repository();
    // Each switch changes the id and the role together. If they were committed one after the
    // other, going from "w-viewed/viewer" to "w-owned/owner" could show "w-owned/viewer" in
    // between; forty switches give that many chances to see it.
    for (int i = 0; i < 20; ++i) {
        await(repo.setActive("w-owned", WorkspaceRole::owner));
        await(repo.setActive("w-viewed", WorkspaceRole::viewer));
    }
    drainEvents();
    // The number of values is left open. What counts is that each one seen is the empty state or
    // one of the two whole pairs.
    for (const std::string& pair : pairs->values) {
        EXPECT_TRUE(pair == "/" || pair == "w-owned/owner" || pair == "w-viewed/viewer") << pair;
    }
}

// The steps share one database and run in order, so each starts from the rows and settings the one
// before it left. Reordering them changes the expected values.
TEST_F(WorkspaceRepositoryTest, TheStoredRoleAndWorkspaceFollowTheMembershipsAndTheUser) {
    addWorkspace("w-club", "Club");
    addWorkspace("w-other", "Other");
    addMember("w-club", "u-1", "editor");
    addMember("w-club", "u-2", "viewer");
    await(repository().setActive("w-club", WorkspaceRole::editor));
    // Has to come after setActive, which stores "false" here. The last check of the test then
    // shows that syncStoredRole leaves the freeze alone.
    await(database->setSetting("writes_frozen", "true"));

    // One step: `change` alters the database, then a repository for `user` syncs, then both
    // settings are compared.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::optional<std::string> user;
        std::string expectedRole;
        std::string expectedId;
    };
    // After the second step "u-1" is owner, yet "u-2" gets viewer from a row of its own. "u-3"
    // belongs to "w-other" alone, so the stale "w-gone" becomes "w-other". With no id stored,
    // "u-1" gets back "w-club" as owner. A user without memberships, or no user, turns the stored
    // role from owner to viewer and keeps the id.
    const std::vector<Step> steps = {
        {"a demoted editor", [&] { setRole("w-club", "u-1", "viewer"); }, "u-1", "viewer", "w-club"},
        {"a promoted viewer", [&] { setRole("w-club", "u-1", "owner"); }, "u-1", "owner", "w-club"},
        {"another user in the same workspace", [] {}, "u-2", "viewer", "w-club"},
        {"a stale active id falls back to the first membership, stored so that a restart shows it", [&] {
             addMember("w-other", "u-3", "editor");
             await(database->setSetting("active_workspace_id", "w-gone"));
         }, "u-3", "editor", "w-other"},
        {"no id stored: the workspace shown is stored", [&] {
             await(database->customStatement("DELETE FROM app_settings WHERE key = 'active_workspace_id'"));
         }, "u-1", "owner", "w-club"},
        {"a user without memberships keeps the stored id", [] {}, "u-none", "viewer", "w-club"},
        {"nobody signed in", [] {}, std::nullopt, "viewer", "w-club"},
    };
    for (const Step& step : steps) {
        step.change();
        // The user id is fixed when a repository is built, so each step needs a new one.
        await(repository(step.user).syncStoredRole());
        EXPECT_EQ(setting("active_workspace_role"), step.expectedRole) << step.what;
        EXPECT_EQ(setting("active_workspace_id"), step.expectedId) << step.what;
    }
    EXPECT_EQ(setting("writes_frozen"), "true") << "only the role and the id are rewritten";
}

// The latest member is inserted first, so insertion order would give the wrong result. "u-gone"
// joined between the other two and is left out for its status, not for its time.
TEST_F(WorkspaceRepositoryTest, PeopleListActiveMembersInJoinOrderWithTheirProfiles) {
    addWorkspace("w-1", "Club");
    addMember("w-1", "u-late", "viewer", "active", kAt + std::chrono::seconds(20));
    addMember("w-1", "u-early", "owner", "active", kAt);
    addMember("w-1", "u-gone", "editor", "revoked", kAt + std::chrono::seconds(5));
    // "u-early" alone gets a profile. "u-late" still has to be listed, with both name fields
    // empty, so a missing profile must not drop a member.
    await(database->insert(db::ProfilesCompanion{.id = "u-early",
                                                 .displayName = std::optional<std::string>("Ana"),
                                                 .nickname = std::optional<std::string>("ana"),
                                                 .createdAt = kAt,
                                                 .updatedAt = kAt}));
    auto people = record(repository().watchPeople("w-1"));
    ASSERT_TRUE(waitUntil([&] { return people->values.size() == 1; }));
    const std::vector<WorkspacePerson> expected = {
        {std::string("Ana"), std::string("ana"), WorkspaceRole::owner, "u-early"},
        {std::nullopt, std::nullopt, WorkspaceRole::viewer, "u-late"},
    };
    EXPECT_EQ(people->values.front(), expected);
}

// The personal workspace takes the user's id as its own, which is why the same "u-1" is expected
// as row id, creator and active id. One call writes the profile, the workspace, the owner
// membership and the three settings.
TEST_F(WorkspaceRepositoryTest, AFirstRunWithASportCreatesAndActivatesThePersonalWorkspace) {
    auto backend = std::make_shared<FakeBackend>();
    // Both texts are trimmed before use. The name keeps the first eight characters of
    // "Alexandria", and "Alexandr" (8) plus "'s workspace" (12) gives 20; the profile keeps the
    // full trimmed name.
    await(repository("u-1", backend).ensurePersonal(std::string("  Alexandria  "), "u-1", std::string("  futsal ")));
    const db::Workspace row = await(database->selectSingle(db::Query<db::WorkspacesTable>()));
    EXPECT_EQ(row.id, "u-1");
    EXPECT_EQ(row.name, "Alexandr's workspace");
    EXPECT_EQ(row.createdBy, "u-1");
    EXPECT_EQ(row.sportId, "futsal");
    EXPECT_EQ(row.createdAt, kAt);
    const auto memberships = await(repository().listMemberships());
    ASSERT_EQ(memberships.size(), 1U);
    EXPECT_EQ(memberships.front().role, WorkspaceRole::owner);
    EXPECT_EQ(setting("active_workspace_id"), "u-1");
    EXPECT_EQ(setting("active_workspace_role"), "owner");
    EXPECT_EQ(setting("writes_frozen"), "false");
    // The backend is called once and receives the trimmed sport, the same text that is stored in
    // the row.
    EXPECT_EQ(backend->ensured, std::vector<std::string>{"futsal"});
    const db::Profile profile = await(database->selectSingle(db::Query<db::ProfilesTable>()));
    EXPECT_EQ(profile.displayName, "Alexandria");
    EXPECT_EQ(profile.nickname, std::nullopt);
}

TEST_F(WorkspaceRepositoryTest, AnUnknownSportIsRefusedBeforeAnyWorkspaceIsWritten) {
    // Stays empty if nothing is thrown, so a call that wrongly succeeds fails the comparison
    // below.
    std::optional<std::string> code;
    try {
        await(repository().ensurePersonal(std::nullopt, "u-1", std::string("curling")));
    } catch (const ValidationException& error) {
        code = error.code();
    }
    EXPECT_EQ(code, "sport_not_implemented");
    EXPECT_TRUE(await(database->select(db::Query<db::WorkspacesTable>())).empty());
    // The profile is already written when the sport is refused, so the refusal undoes nothing
    // before it but leaves no workspace and no active id.
    EXPECT_EQ(await(database->select(db::Query<db::ProfilesTable>())).size(), 1U);
    EXPECT_EQ(setting("active_workspace_id"), std::nullopt);
}

TEST_F(WorkspaceRepositoryTest, WithoutASportOnlyTheBackendIsAskedAndNothingIsCreatedLocally) {
    auto backend = std::make_shared<FakeBackend>();
    await(repository("u-1", backend).ensurePersonal(std::nullopt, "u-1"));
    EXPECT_EQ(backend->ensured, std::vector<std::string>{"<none>"});
    EXPECT_TRUE(await(database->select(db::Query<db::WorkspacesTable>())).empty());
    EXPECT_EQ(setting("active_workspace_id"), std::nullopt);

    backend->session = false;  // without a session the procedure is not called at all
    backend->ensured.clear();
    await(repository("u-1", backend).ensurePersonal(std::nullopt, "u-1", std::string("rugby")));
    EXPECT_TRUE(backend->ensured.empty());
    // The sport is enough to create the workspace locally, even though the backend was not asked.
    EXPECT_EQ(await(repository().listMemberships()).size(), 1U);
}

// The second call is made while the first run is still going. It gets that run's future, so
// waiting for it also finishes the first, and "rugby" is dropped in favour of "handball".
TEST_F(WorkspaceRepositoryTest, ACallDuringARunReturnsThatRunAndIgnoresItsSport) {
    WorkspaceRepository repo = repository();
    QFuture<void> first = repo.ensurePersonal(std::nullopt, "u-1", std::string("handball"));
    QFuture<void> second = repo.ensurePersonal(std::nullopt, "u-1", std::string("rugby"));
    await(second);
    EXPECT_TRUE(first.isFinished());
    EXPECT_EQ(await(database->selectSingle(db::Query<db::WorkspacesTable>())).sportId, "handball");
    // Once it has ended, the next call is a new run.
    await(database->setSetting("active_workspace_id", "elsewhere"));
    // "elsewhere" is no membership of the user, so a real new run puts "u-1" back. Handing out the
    // finished run again would leave "elsewhere" in place.
    await(repo.ensurePersonal(std::nullopt, "u-1", std::string("rugby")));
    EXPECT_EQ(setting("active_workspace_id"), "u-1");
}

// Seeds the kinds of damage together: the workspace is deleted and revoked, and its member row is
// a revoked viewer. The repair has to clear the marks on both rows and make the user an active
// owner again.
TEST_F(WorkspaceRepositoryTest, ADeletedOrRevokedPersonalCopyIsRepaired) {
    addWorkspace("u-1", "Mine", "basketball", kAt, true);
    addMember("u-1", "u-1", "viewer", "revoked");
    // addMember sets no revokedAt, so the mark is added by a separate update; the test later
    // expects it to be empty.
    await(database->update(db::WorkspaceMembersCompanion{.revokedAt = std::optional<Timestamp>(kAt)},
                           db::WorkspaceMembersTable::userId.equals("u-1")));
    auto backend = std::make_shared<FakeBackend>();
    backend->failEnsure = true;  // swallowed
    // Moves time past the seeded stamps, so updatedAt shows that the repair wrote the member row.
    clock->advance(std::chrono::seconds(60));
    // Asks for football while the row holds basketball. The stored sport wins, and it is also the
    // one sent to the backend.
    await(repository("u-1", backend).ensurePersonal(std::nullopt, "u-1", std::string("football")));
    const db::Workspace row = await(database->selectSingle(db::Query<db::WorkspacesTable>()));
    EXPECT_EQ(row.deletedAt, std::nullopt);
    EXPECT_FALSE(row.isRevokedLocally);
    EXPECT_EQ(row.sportId, "basketball") << "the stored sport stays";
    EXPECT_EQ(backend->ensured, std::vector<std::string>{"basketball"});
    const db::WorkspaceMember member = await(database->selectSingle(db::Query<db::WorkspaceMembersTable>()));
    EXPECT_EQ(member.role, "owner");
    EXPECT_EQ(member.status, "active");
    EXPECT_EQ(member.revokedAt, std::nullopt);
    EXPECT_EQ(member.updatedAt, kAt + std::chrono::seconds(60));
    EXPECT_EQ(setting("active_workspace_role"), "owner");
}

TEST_F(WorkspaceRepositoryTest, AUsableActiveWorkspaceStaysElseThePersonalOneTakesOver) {
    // Each case varies the state of "w-club", which is active before the call; "u-1" is the
    // personal workspace that can replace it.
    struct Case {
        const char* what;
        std::string memberStatus;
        bool revoked;
        std::string expectedActive;
    };
    const std::vector<Case> cases = {
        {"an active membership in a usable workspace", "active", false, "w-club"},
        {"the workspace is revoked locally", "active", true, "u-1"},
        {"the membership is not active", "revoked", false, "u-1"},
    };
    for (const Case& c : cases) {
        // The cases share one database and reuse the same ids, so both tables are emptied before
        // the rows go in again. The settings need no reset because setActive overwrites them.
        await(database->deleteWhere<db::WorkspaceMembersTable>(db::everyRow()));
        await(database->deleteWhere<db::WorkspacesTable>(db::everyRow()));
        addWorkspace("u-1", "Mine");
        addMember("u-1", "u-1", "owner");
        addWorkspace("w-club", "Club", "football", std::nullopt, c.revoked);
        addMember("w-club", "u-1", "editor", c.memberStatus);
        await(repository().setActive("w-club", WorkspaceRole::editor));
        // No sport is passed, yet the active workspace is still settled, because the personal one
        // already exists locally.
        await(repository().ensurePersonal(std::nullopt, "u-1"));
        EXPECT_EQ(setting("active_workspace_id"), c.expectedActive) << c.what;
    }
}

TEST_F(WorkspaceRepositoryTest, HydrationIgnoresAFailedPullAndEnsuresThePersonalWorkspace) {
    auto backend = std::make_shared<FakeBackend>();
    // Gives the user a local workspace to fall back on. The "football" the backend receives below
    // comes from this row, as hydration is given no sport.
    addWorkspace("u-1", "Mine");
    await(repository("u-1", backend).hydrateSignedInUser(std::string("Ana"), "u-1"));
    EXPECT_EQ(backend->pulled, std::vector<std::string>{"u-1"});
    EXPECT_EQ(backend->ensured, std::vector<std::string>{"football"});
    EXPECT_EQ(setting("active_workspace_id"), "u-1");
    // Without a client the pull returns at once.
    await(repository("u-1", nullptr).pullRemote());
}

}  // namespace
}  // namespace corvane
