/*
 * Runs the workspace providers against a real database and checks that the active role held in the
 * settings follows the memberships of the signed-in user. A test adds memberships, listens to the
 * access provider, then changes the membership rows, the user or the sync revision and waits for
 * the effect to come through. Results are read in two places, the state of the providers and the
 * stored role, because the write check goes by the stored one. Changes arrive asynchronously, so a
 * test waits for one value before it asserts on others that depend on it.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "core/config/app_config.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/data/auth_session_source.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::await;
using testing::waitUntil;

// One fixed time fills both timestamps of the inserted rows, so they do not depend on the clock.
const Timestamp kSeenAt = time::fromDatabaseSeconds(1'740'000'000);

class SwitchableAuth : public AuthSessionSource {
public:
    std::optional<AuthSessionUser> currentSession() const override { return session; }
    Stream<AuthStateEvent> authEvents() override { return events.stream(); }
    // Takes the new user id, or nullopt to sign out. The session is replaced before the event goes
    // out, so a listener that reacts by calling currentSession() already gets the new user.
    void signIn(std::optional<std::string> id) {
        session = id ? std::optional(AuthSessionUser{*id, std::nullopt, {}}) : std::nullopt;
        events.add({});
    }
    std::optional<AuthSessionUser> session;
    StreamController<AuthStateEvent> events;
};

/// The workspace providers of a configured build over a real database file.
class WorkspaceProvidersTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open();
        // The session is in place before the container exists, so the first provider to read it
        // finds u-1 signed in.
        auth->session = AuthSessionUser{"u-1", std::nullopt, {}};
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appConfigProvider.overrideWithValue(AppConfig::fromValues("https://backend.example", "key")),
            authSessionSourceProvider.overrideWithValue(std::shared_ptr<AuthSessionSource>(auth)),
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
        });
        // Scheduled work is posted to the Qt event loop with a zero timer, so it runs on a later
        // turn of the loop and never inside the call that scheduled it.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    }

    void addMembership(const std::string& workspaceId, const std::string& name, const std::string& userId,
                       const std::string& role) {
        // Ignoring a duplicate lets several users join one workspace: a second call for w-club
        // keeps the first row and goes on to add the member, whose id joins both ids, as in
        // w-club:u-2.
        await(database->insert(db::WorkspacesCompanion::insert(workspaceId, name, "someone", kSeenAt, kSeenAt),
                               db::InsertMode::insertOrIgnore));
        await(database->insert(db::WorkspaceMembersCompanion{.id = workspaceId + ":" + userId,
                                                             .workspaceId = workspaceId,
                                                             .userId = userId,
                                                             .role = role,
                                                             .createdAt = kSeenAt,
                                                             .updatedAt = kSeenAt}));
    }
    // An absent setting comes back as nullopt, which keeps "never written" apart from any stored
    // role.
    std::optional<std::string> storedRole() { return await(database->setting("active_workspace_role")); }
    // Returns the code of the refusal, an empty string for an AppException without a code, or
    // "none" if the check passes. An exception of another type is not caught here and fails the
    // test.
    std::string writeRefusal() {
        try {
            await(database->run(&MutationWriter::refuseUnwritable));
        } catch (const AppException& error) {
            return error.code().value_or("");
        }
        return "none";
    }
    std::optional<std::string> accessWorkspace() {
        const auto& workspace = container->read(workspaceAccessProvider)->state().workspace();
        return workspace ? std::optional(workspace->id) : std::nullopt;
    }

    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<SwitchableAuth> auth = std::make_shared<SwitchableAuth>();
    // Declared last and so destroyed first, while the auth source and the database it was given
    // still exist.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(WorkspaceProvidersTest, TheStoredRoleIsNeverAbsentAndFollowsEveryMembershipChange) {
    addMembership("w-club", "Club", "u-1", "editor");
    EXPECT_EQ(storedRole(), std::nullopt);
    EXPECT_EQ(writeRefusal(), "none") << "an absent role lets every write through";

    // Up to here no role has been stored; listening starts the chain that stores it. The
    // subscription is held in a local so that it lasts until the end of the test.
    ProviderSubscription access = container->listen(workspaceAccessProvider);
    ASSERT_TRUE(waitUntil([&] { return storedRole() == std::optional<std::string>("editor"); }));
    EXPECT_EQ(accessWorkspace(), "w-club");
    EXPECT_TRUE(container->read(workspaceAccessProvider)->state().canWrite());

    // Demoted by a pull: the write path refuses as the screens do, without any setActive.
    await(database->update(db::WorkspaceMembersCompanion{.role = std::string("viewer")},
                           db::WorkspaceMembersTable::userId.equals("u-1")));
    ASSERT_TRUE(waitUntil([&] { return storedRole() == std::optional<std::string>("viewer"); }));
    EXPECT_EQ(writeRefusal(), "workspace_read_only");
    EXPECT_TRUE(container->read(workspaceAccessProvider)->state().isViewer());

    // Promoted again.
    await(database->update(db::WorkspaceMembersCompanion{.role = std::string("owner")},
                           db::WorkspaceMembersTable::userId.equals("u-1")));
    ASSERT_TRUE(waitUntil([&] { return storedRole() == std::optional<std::string>("owner"); }));
    EXPECT_EQ(writeRefusal(), "none");
}

TEST_F(WorkspaceProvidersTest, AChangeOfUserRebuildsTheContextAndRewritesTheRole) {
    // u-1 and u-2 share w-club, so the first switch changes the role while the workspace id stays
    // the same.
    addMembership("w-club", "Club", "u-1", "owner");
    addMembership("w-club", "Club", "u-2", "viewer");
    addMembership("w-rugby", "Rugby", "u-3", "editor");
    await(database->setSetting("writes_frozen", "true"));
    ProviderSubscription access = container->listen(workspaceAccessProvider);
    ASSERT_TRUE(waitUntil([&] { return storedRole() == std::optional<std::string>("owner"); }));

    // Each expected role differs from the one before it (owner, then viewer, editor, viewer), so
    // no wait for a role can be met by the value left over from the previous step.
    const std::vector<std::tuple<std::optional<std::string>, std::optional<std::string>, std::string>> steps = {
        {"u-2", "w-club", "viewer"},
        {"u-3", "w-rugby", "editor"},
        {std::nullopt, std::nullopt, "viewer"},  // signed out: no memberships
    };
    for (const auto& [user, workspace, role] : steps) {
        auth->signIn(user);
        // The init captures copy the structured bindings into plain variables, since a C++17
        // lambda cannot capture the bindings by name.
        ASSERT_TRUE(waitUntil([&, user = user] { return container->read(workspaceRepositoryProvider)->userId() == user; }));
        ASSERT_TRUE(waitUntil([&, role = role] { return storedRole() == role; })) << role;
        ASSERT_TRUE(waitUntil([&, workspace = workspace] { return accessWorkspace() == workspace; }));
    }
    EXPECT_EQ(await(database->setting("writes_frozen")), "true") << "only the role is rewritten";
}

TEST_F(WorkspaceProvidersTest, ARebuildAfterASyncKeepsTheUsersLastValuesUntilTheNewOnesArrive) {
    addMembership("w-club", "Club", "u-1", "owner");
    await(database->setSetting("active_workspace_id", "w-club"));
    ProviderSubscription access = container->listen(workspaceAccessProvider);
    ASSERT_TRUE(waitUntil([&] { return container->read(activeWorkspaceIdProvider)->state() == "w-club"; }));
    ASSERT_TRUE(waitUntil([&] { return container->read(workspaceMembershipsProvider)->state().has_value(); }));
    // Kept only to compare addresses: a different pointer shows that the bump has led to a new
    // repository.
    const WorkspaceRepository* before = container->read(workspaceRepositoryProvider).get();
    container->read(syncRevisionProvider)->bump();
    ASSERT_TRUE(waitUntil([&] { return container->read(workspaceRepositoryProvider).get() != before; }));
    // At once, before the rebuilt streams have delivered anything.
    EXPECT_EQ(container->read(workspaceMembershipsProvider)->state()->size(), 1U);
    // A wait around these reads would hide a short gap without values, which is just what they are
    // there to catch.
    EXPECT_EQ(container->read(activeWorkspaceIdProvider)->state(), "w-club");
    EXPECT_EQ(accessWorkspace(), "w-club");

    auth->signIn(std::string("u-2"));  // another user starts from nothing
    ASSERT_TRUE(waitUntil([&] { return container->read(workspaceRepositoryProvider)->userId() == "u-2"; }));
    // u-2 has no membership in this test, so both a missing value and an empty list are right; a
    // list holding w-club could only come from u-1.
    const auto& theirs = container->read(workspaceMembershipsProvider)->state();
    EXPECT_TRUE(!theirs || theirs->empty()) << "never the previous user's list";
}

TEST_F(WorkspaceProvidersTest, AccessFollowsTheStoredActiveIdAndFallsBackToTheFirstName) {
    addMembership("w-b", "Beta", "u-1", "editor");
    // Beta is added first, so insertion order would pick w-b; the expected w-a follows from the
    // name Alpha.
    addMembership("w-a", "Alpha", "u-1", "viewer");
    ProviderSubscription access = container->listen(workspaceAccessProvider);
    ASSERT_TRUE(waitUntil([&] { return accessWorkspace() == std::optional<std::string>("w-a"); }));
    await(container->read(workspaceRepositoryProvider)->setActive("w-b", WorkspaceRole::editor));
    ASSERT_TRUE(waitUntil([&] { return accessWorkspace() == std::optional<std::string>("w-b"); }));
    EXPECT_TRUE(container->read(workspaceAccessProvider)->state().showSwitcher());
}

}  // namespace
}  // namespace corvane
