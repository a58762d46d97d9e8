/*
 * Checks what the repository does on the device and what it sends when a coach creates, renames,
 * deletes or leaves a workspace or manages its members. A recording backend notes requests as
 * short texts in call order, so a test can compare whole sequences and see that local checks come
 * before any request and local changes after the procedure. Its refusal switch shows what stays
 * untouched when the backend says no. The fixture stores one workspace, w-1, in which u-1 is an
 * editor, and each repository is built with or without a backend and a user.
 */
#include <gtest/gtest.h>

#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "features/workspaces/data/workspace_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace management_test {

using testing::await;
using testing::failureCode;

const Timestamp kAt = time::fromDatabaseSeconds(1'740'000'000);

/// Records every request; the pull answers with the memberships in `remote`.
class RecordingBackend : public WorkspaceBackend {
public:
    // Constantly signed in, so a refusal in these tests comes from another check than the session.
    bool hasSession() const override { return true; }
    QFuture<void> ensurePersonalWorkspace(std::optional<std::string>) override { return done("ensure"); }
    QFuture<void> acceptPendingInvites() override { return done("accept"); }
    // Answers with the list as it stands at the time of the call, so a pull after a creation finds
    // the new workspace. It does not go through done(), so the refusal switch has no effect on it.
    QFuture<OrderedJson> fetchMemberships(std::string) override {
        calls.push_back("memberships");
        return QtFuture::makeReadyFuture(remote);
    }
    // Not recorded, which is why the expected sequences below show a pull as "accept" and
    // "memberships" and no more.
    QFuture<OrderedJson> fetchMembers(std::vector<std::string>) override {
        return QtFuture::makeReadyFuture(OrderedJson::array());
    }
    QFuture<std::string> createWorkspace(std::string name, std::string sportId) override {
        // The bar between the parts makes stray blanks visible: " rugby" sent as given is noted as
        // "create Reserves| rugby".
        calls.push_back("create " + name + "|" + sportId);
        // Adds the workspace to what the next pull returns, with u-1 as its owner. The sport is
        // fixed here and does not echo the argument.
        remote.push_back({{"id", "m-new"},
                          {"workspace_id", "w-new"},
                          {"user_id", "u-1"},
                          {"role", "owner"},
                          {"status", "active"},
                          {"workspaces",
                           {{"id", "w-new"}, {"name", name}, {"created_by", "u-1"}, {"sport_id", "rugby"}}}});
        return QtFuture::makeReadyFuture(std::string("w-new"));
    }
    QFuture<void> renameWorkspace(std::string id, std::string name) override {
        return done("rename " + id + "|" + name);
    }
    QFuture<void> deleteWorkspace(std::string id) override { return done("delete " + id); }
    QFuture<void> leaveWorkspace(std::string id) override { return done("leave " + id); }
    QFuture<void> inviteMember(std::string id, std::string email, std::string role) override {
        return done("invite " + id + "|" + email + "|" + role);
    }
    QFuture<void> revokeMember(std::string id, std::string user) override {
        return done("revoke " + id + "|" + user);
    }
    QFuture<void> transferOwnership(std::string id, std::string user) override {
        return done("transfer " + id + "|" + user);
    }
    QFuture<void> updateMemberRole(std::string id, std::string user, std::string role) override {
        return done("role " + id + "|" + user + "|" + role);
    }
    // Notes the bucket and reports an empty folder, so a deletion has no objects to remove and no
    // "remove" entry is expected.
    QFuture<OrderedJson> listStorageFolder(std::string bucket, std::string) override {
        calls.push_back("list " + bucket);
        return QtFuture::makeReadyFuture(OrderedJson::array());
    }
    QFuture<void> removeStorageObjects(std::string bucket, std::vector<std::string>) override {
        return done("remove " + bucket);
    }

    // Records before it refuses, so a refused request still shows in the calls. A test can thereby
    // tell a refusal by the backend from a check that stopped the call earlier.
    QFuture<void> done(std::string call) {
        calls.push_back(std::move(call));
        if (refuse) {
            return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("refused")));
        }
        return QtFuture::makeReadyFuture();
    }

    OrderedJson remote = OrderedJson::array();
    std::vector<std::string> calls;
    bool refuse = false;
};

class WorkspaceManagementTest : public ::testing::Test {
protected:
    // The workspace id differs from the user's id, so this is not a personal workspace, and u-1 is
    // an editor, who may leave it. Tests that need an owner change the role first.
    void SetUp() override {
        database = temp.open();
        await(database->insert(db::WorkspacesCompanion{.id = "w-1",
                                                       .name = "Club",
                                                       .createdBy = "owner",
                                                       .sportId = "football",
                                                       .createdAt = kAt,
                                                       .updatedAt = kAt}));
        await(database->insert(db::WorkspaceMembersCompanion{.id = "m-1",
                                                             .workspaceId = "w-1",
                                                             .userId = "u-1",
                                                             .role = "editor",
                                                             .status = "active",
                                                             .createdAt = kAt,
                                                             .updatedAt = kAt}));
    }
    // A null client stands for local mode, and an absent user id for being signed out.
    WorkspaceRepository repository(std::shared_ptr<WorkspaceBackend> client,
                                   std::optional<std::string> userId = std::string("u-1")) {
        return WorkspaceRepository({database, std::move(client), std::move(userId)});
    }
    std::string nameOf(const std::string& id) {
        return await(database->run([id](db::DatabaseSession& s) {
            return s.selectSingle(db::Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(id)))
                .name;
        }));
    }

    testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
};

TEST_F(WorkspaceManagementTest, ChecksFailBeforeAnythingIsSent) {
    struct Case {
        // Shown by the trace when a case fails, as the cases share one loop.
        const char* label;
        std::function<QFuture<void>(WorkspaceRepository&)> run;
        std::optional<std::string> userId;
        bool withBackend;
        // The expected outcome as failureCode() reports it. The signed-out case compares a whole
        // sentence instead of a short code.
        std::string code;
    };
    // Turns a creation, which yields an id, into the void future the table needs; a failure skips
    // the continuation and passes through unchanged. Both texts are captured by value because the
    // returned function runs long after this call has ended.
    const auto created = [](std::string name, std::string sport) {
        return [name, sport](WorkspaceRepository& r) {
            return r.createNamed(name, sport).then([](std::string) {});
        };
    };
    // In the second case the blanks around the 21 letters do not count, the letters alone are too
    // many. A workspace whose id is the user's own, here "u-1", is the personal one, which can be
    // neither deleted nor left. The "local" cases have no backend and fail with "missing_config",
    // since these actions make no sense on one device alone.
    const std::vector<Case> cases{
        {"blank name", created("   ", "football"), "u-1", true, "invalid_workspace_name"},
        {"21 characters", created(" " + std::string(21, 'a') + " ", "football"), "u-1", true,
         "invalid_workspace_name"},
        {"unknown sport", created("Club", " cricket "), "u-1", true, "sport_not_implemented"},
        {"local mode", created("Club", "football"), "u-1", false, "missing_config"},
        {"rename blank", [](WorkspaceRepository& r) { return r.rename("w-1", "  "); }, "u-1", true,
         "invalid_workspace_name"},
        {"delete personal", [](WorkspaceRepository& r) { return r.deleteWorkspace("u-1"); }, "u-1", true,
         "personal_workspace"},
        {"delete local", [](WorkspaceRepository& r) { return r.deleteWorkspace("w-1"); }, "u-1", false,
         "missing_config"},
        {"leave personal", [](WorkspaceRepository& r) { return r.leave("u-1"); }, "u-1", true,
         "workspace_owner"},
        {"leave signed out", [](WorkspaceRepository& r) { return r.leave("w-1"); }, std::nullopt, true,
         "Sign in to leave a workspace."},
        {"invite owner",
         [](WorkspaceRepository& r) { return r.invite("a@b.c", WorkspaceRole::owner, "w-1"); }, "u-1", true,
         "invalid_invite_role"},
        {"revoke local", [](WorkspaceRepository& r) { return r.revoke("u-2", "w-1"); }, "u-1", false,
         "missing_config"},
        {"transfer local", [](WorkspaceRepository& r) { return r.transfer("u-2", "w-1"); }, "u-1", false,
         "missing_config"},
        {"role local",
         [](WorkspaceRepository& r) { return r.updateRole(WorkspaceRole::viewer, "u-2", "w-1"); }, "u-1",
         false, "missing_config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptied for each case, so that a request sent by one case is not blamed on the next.
        backend->calls.clear();
        // Kept in a variable so that the repository is alive for the whole call and its await.
        WorkspaceRepository r = repository(c.withBackend ? backend : nullptr, c.userId);
        EXPECT_EQ(failureCode(c.run(r)), c.code);
        EXPECT_TRUE(backend->calls.empty());
    }
    // The blank rename must not have touched the stored name either.
    EXPECT_EQ(nameOf("w-1"), "Club");
}

TEST_F(WorkspaceManagementTest, TheOwnerCannotLeave) {
    // Only the role is set in the companion, so the rest of the row stays as the setup wrote it.
    await(database->update(db::WorkspaceMembersCompanion{.role = std::string("owner")},
                           db::WorkspaceMembersTable::id.equals("m-1")));
    EXPECT_EQ(failureCode(repository(backend).leave("w-1")), "workspace_owner");
    // The refusal rests on the locally stored role; the backend is not asked.
    EXPECT_TRUE(backend->calls.empty());
}

TEST_F(WorkspaceManagementTest, CreationSendsTheSportAsGivenThenStoresAndActivatesTheWorkspace) {
    const std::string id = await(repository(backend).createNamed("  Reserves ", " rugby"));

    EXPECT_EQ(id, "w-new");
    // The name is trimmed but the sport keeps its leading blank. front() is used because the
    // requests of the pull follow the creation.
    EXPECT_EQ(backend->calls.front(), "create Reserves| rugby");
    // The row comes from the membership the backend returned in that pull, and so does the owner
    // role stored beside the active id.
    EXPECT_EQ(nameOf("w-new"), "Reserves");
    EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceId)), "w-new");
    EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceRole)), "owner");
}

TEST_F(WorkspaceManagementTest, RenameIsLocalOnlyInLocalModeAndUntouchedWhenTheBackendRefuses) {
    await(repository(nullptr).rename("w-1", "  Academy "));
    EXPECT_EQ(nameOf("w-1"), "Academy");

    backend->refuse = true;
    // An error without a code of its own is reported as "other:" followed by its message.
    EXPECT_EQ(failureCode(repository(backend).rename("w-1", "First team")), "other: refused");
    // The backend is asked before the local row is written, so after a refusal the name from the
    // first step is still there.
    EXPECT_EQ(nameOf("w-1"), "Academy");

    backend->refuse = false;
    await(repository(backend).rename("w-1", "First team"));
    // The rename is the last call, so no pull follows it; the new name is written straight to the
    // local row.
    EXPECT_EQ(backend->calls.back(), "rename w-1|First team");
    EXPECT_EQ(nameOf("w-1"), "First team");
}

TEST_F(WorkspaceManagementTest, AnInvitationSendsTheAddressTrimmedInLowerCase) {
    await(repository(backend).invite("  Anna.Keeper@Club.TEST ", WorkspaceRole::editor, "w-1"));
    // Comparing the whole list also shows that an invitation triggers no pull on the inviting
    // device.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"invite w-1|anna.keeper@club.test|editor"}));
}

TEST_F(WorkspaceManagementTest, MemberChangesPullAfterTheProcedure) {
    WorkspaceRepository r = repository(backend);
    // Unlike an invitation, a role change to owner is not stopped on the device; the decision is
    // left to the backend.
    await(r.updateRole(WorkspaceRole::owner, "u-2", "w-1"));
    await(r.transfer("u-2", "w-1"));
    await(r.revoke("u-2", "w-1"));
    // Each procedure is followed by a pull of its own. The scripted list of memberships stays
    // empty, so the pulls bring back nothing for w-1, and the later requests are sent all the
    // same.
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"role w-1|u-2|owner", "accept", "memberships", "transfer w-1|u-2",
                                        "accept", "memberships", "revoke w-1|u-2", "accept", "memberships"}));
}

TEST_F(WorkspaceManagementTest, DeletionRemovesStorageFirstAndKeepsTheRowsWhenTheBackendRefuses) {
    backend->refuse = true;
    // The folder listings still succeed, as they do not pass through the refusal switch, so it is
    // the deletion itself that is refused. The local rows must wait for its success.
    EXPECT_EQ(failureCode(repository(backend).deleteWorkspace("w-1")), "other: refused");
    EXPECT_EQ(nameOf("w-1"), "Club");

    // Drops the listings and the refused deletion of the first attempt, so the sequence below
    // belongs to the second alone.
    backend->calls.clear();
    backend->refuse = false;
    await(repository(backend).deleteWorkspace("w-1"));
    // The three buckets are searched before the workspace is deleted. Access to its objects
    // depends on membership, so afterwards the caller could no longer find them.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"list player-photos", "list team-logos",
                                                        "list field-images", "delete w-1"}));
    // Counts rows instead of reading the name, because no row is expected.
    EXPECT_EQ(await(database->run([](db::DatabaseSession& s) {
                  return s
                      .select(db::Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals("w-1")))
                      .size();
              })),
              0u);
}

TEST_F(WorkspaceManagementTest, LeavingPurgesTheWorkspaceAfterTheProcedure) {
    await(repository(backend).leave("w-1"));
    // One request and no pull: the workspace is removed locally as soon as the procedure succeeds.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"leave w-1"}));
    // A new repository instance reads the list, so the result comes from the database and not from
    // anything the first one held.
    EXPECT_TRUE(await(repository(backend).listMemberships()).empty());
}

}  // namespace management_test
}  // namespace corvane
