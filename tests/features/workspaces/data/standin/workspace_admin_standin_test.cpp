#include <gtest/gtest.h>

#include "core/backend/backend_client.h"
#include "core/database/tables/all_tables.h"
#include "features/workspaces/data/client_workspace_backend.h"
#include "features/workspaces/data/workspace_repository.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/standin_client.h"

namespace corvane {
namespace {

using testing::await;
using testing::failureCode;
using testing::StandInClient;
using testing::StandInUser;

/// One coach's device: a database of its own and the real backend client signed in.
class Coach {
public:
    // The steps build on each other: the account must exist before the sign-in, and the sign-in is
    // awaited before the repository is built, so the first pull already runs with a session.
    explicit Coach(const std::string& label) : user(StandInClient::shared().createUser(label)) {
        StandInClient& standIn = StandInClient::shared();
        client = std::make_shared<BackendClient>(
            BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())});
        await(client->signInWithPassword(user.email, user.password));
        database = temp.open();
        repository = std::make_unique<WorkspaceRepository>(WorkspaceRepository::Options{
            database, std::make_shared<ClientWorkspaceBackend>(client), user.id});
    }

    /// The role of this coach's local membership of the workspace, or "none".
    std::string localRole(const std::string& workspaceId) {
        // Goes through the repository's own list instead of the table, so it shows what the app
        // would see. "none" means the list has no entry for this workspace.
        for (const WorkspaceMembership& m : await(repository->listMemberships())) {
            if (m.workspace.id == workspaceId) {
                return workspaceRoleName(m.role);
            }
        }
        return "none";
    }
    // Adds the workspace row to its member rows, whatever their status. A workspace stored with
    // two members gives 1 + 2 = 3, and 0 proves that both tables were cleared, which an empty
    // membership list alone would not.
    std::size_t localRows(const std::string& workspaceId) {
        return await(database->run([workspaceId](db::DatabaseSession& s) {
            return s.select(
                        db::Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(workspaceId)))
                       .size() +
                   s.select(db::Query<db::WorkspaceMembersTable>().where(
                                db::WorkspaceMembersTable::workspaceId.equals(workspaceId)))
                       .size();
        }));
    }
    // Calls the procedure as this user without the repository and hands back the bare status,
    // which the tests compare with 400 to recognise a refusal.
    int rpc(const std::string& name, const nlohmann::json& arguments) {
        return StandInClient::shared().rpc(user, name, arguments).status;
    }
    nlohmann::json rows(const std::string& pathAndQuery) {
        return StandInClient::shared().asUser(user, "GET", pathAndQuery).json();
    }

    // Declared first, so it is destroyed last, after the repository, the database and the client
    // that were built on top of it.
    testing::TempDatabase temp;
    StandInUser user;
    std::shared_ptr<BackendClient> client;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<WorkspaceRepository> repository;
};

// Counts with admin rights, so the number does not depend on what a coach is allowed to list.
// Callers end the prefix with a slash to cover everything below one workspace's folder.
int objectCount(const std::string& bucket, const std::string& prefix) {
    return StandInClient::shared()
        .admin("POST", "object-count", {{"bucket", bucket}, {"prefix", prefix}})["count"]
        .get<int>();
}

TEST(WorkspaceAdminStandIn, MembersFollowInvitationsRolesTransferAndRemoval) {
    Coach owner("owner");
    Coach assistant("assistant");
    Coach analyst("analyst");
    const std::string club = await(owner.repository->createNamed("Club", "handball"));
    EXPECT_EQ(owner.localRole(club), "owner");

    // The spaces around the address must not reach the comparison with the account's address, or
    // the pull below would not give the assistant the editor role.
    await(owner.repository->invite("  " + assistant.user.email + " ", WorkspaceRole::editor, club));
    await(owner.repository->invite(analyst.user.email, WorkspaceRole::viewer, club));
    // An invitation changes nothing on the invited device by itself; this pull accepts it and
    // stores the membership.
    await(assistant.repository->pullRemote());
    await(analyst.repository->pullRemote());
    EXPECT_EQ(assistant.localRole(club), "editor");
    EXPECT_EQ(analyst.localRole(club), "viewer");

    await(owner.repository->updateRole(WorkspaceRole::editor, analyst.user.id, club));
    await(analyst.repository->pullRemote());
    EXPECT_EQ(analyst.localRole(club), "editor");

    // The former owner becomes an editor rather than losing the membership. No explicit pull
    // follows for that device, because the transfer refreshes its local rows itself, while the new
    // owner has to pull.
    await(owner.repository->transfer(assistant.user.id, club));
    EXPECT_EQ(owner.localRole(club), "editor");
    await(assistant.repository->pullRemote());
    EXPECT_EQ(assistant.localRole(club), "owner");

    // Revoking as the assistant also proves that the transferred ownership carries the right to
    // manage members.
    await(assistant.repository->revoke(analyst.user.id, club));
    await(analyst.repository->pullRemote());
    EXPECT_EQ(analyst.localRole(club), "none");
    // The role alone could read "none" while rows were still stored, so the rows are counted too.
    EXPECT_EQ(analyst.localRows(club), 0u);

    // Possible now that the ownership has passed on: this coach is an editor here, and an owner is
    // refused. The local rows go at once, without a further pull.
    await(owner.repository->leave(club));
    EXPECT_EQ(owner.localRows(club), 0u);
    await(assistant.repository->refreshPeople(club));
    // Filters on the active status because a person who is gone may stay stored as a revoked row.
    // The size is asserted before front() is used, since that call needs a row to exist.
    const auto people = await(assistant.database->run([club](db::DatabaseSession& s) {
        return s.select(db::Query<db::WorkspaceMembersTable>().where(
            db::WorkspaceMembersTable::workspaceId.equals(club) &&
            db::WorkspaceMembersTable::status.equals("active")));
    }));
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people.front().userId, assistant.user.id);
}

TEST(WorkspaceAdminStandIn, OnlyTheOwnerManagesAndNobodyLeavesWhatTheyMustKeep) {
    Coach owner("owner");
    Coach editor("editor");
    Coach viewer("viewer");
    StandInClient& standIn = StandInClient::shared();
    const std::string club = standIn.createWorkspace(
        owner.user, {{&editor.user, "editor", "active"}, {&viewer.user, "viewer", "active"}});
    // The last argument makes this the owner's personal workspace, which the checks near the end
    // treat differently from the club.
    const std::string personal = standIn.createWorkspace(owner.user, {}, true);
    for (Coach* member : {&editor, &viewer}) {
        await(member->repository->pullRemote());
        // Both members run through the same checks, so the address tells which one a failure
        // belongs to.
        SCOPED_TRACE(member->user.email);
        // Through the client: the backend's refusal comes back unchanged.
        EXPECT_NE(failureCode(member->repository->rename(club, "Taken")), "(no failure)");
        EXPECT_NE(failureCode(member->repository->deleteWorkspace(club)), "(no failure)");
        EXPECT_NE(failureCode(member->repository->invite("x@corvane.test", WorkspaceRole::viewer, club)),
                  "(no failure)");
        EXPECT_NE(failureCode(member->repository->revoke(owner.user.id, club)), "(no failure)");
        EXPECT_NE(failureCode(member->repository->transfer(member->user.id, club)), "(no failure)");
        // Neither member may raise the own role to owner, the shortest way around the transfer
        // that was refused above.
        EXPECT_NE(failureCode(member->repository->updateRole(WorkspaceRole::owner, member->user.id, club)),
                  "(no failure)");
        // And by direct requests.
        const nlohmann::json ws = {{"p_workspace_id", club}};
        // From here the status comes from the backend itself, so these checks hold even for a
        // client that skips the repository.
        EXPECT_GE(member->rpc("rename_workspace", {{"p_workspace_id", club}, {"p_name", "Taken"}}), 400);
        EXPECT_GE(member->rpc("delete_workspace", ws), 400);
        EXPECT_GE(
            member->rpc("invite_workspace_member",
                        {{"p_workspace_id", club}, {"p_email", owner.user.email}, {"p_role", "viewer"}}),
            400);
        EXPECT_GE(
            member->rpc("revoke_workspace_member", {{"p_workspace_id", club}, {"p_user_id", owner.user.id}}),
            400);
        EXPECT_GE(member->rpc("transfer_workspace_ownership",
                              {{"p_workspace_id", club}, {"p_user_id", member->user.id}}),
                  400);
        EXPECT_GE(
            member->rpc("update_workspace_member_role",
                        {{"p_workspace_id", club}, {"p_user_id", member->user.id}, {"p_role", "owner"}}),
            400);
    }
    // Read as the owner, who can still see the club. One row shows that neither deletion went
    // through, and the name shows that neither rename did.
    const nlohmann::json rows = owner.rows("/rest/v1/workspaces?select=name&id=eq." + club);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0]["name"], "Taken");

    // The club's owner has to hand it over before leaving, and a personal workspace can be neither
    // left nor deleted, not even by its owner.
    EXPECT_GE(owner.rpc("leave_workspace", {{"p_workspace_id", club}}), 400);
    EXPECT_GE(owner.rpc("leave_workspace", {{"p_workspace_id", personal}}), 400);
    EXPECT_GE(owner.rpc("delete_workspace", {{"p_workspace_id", personal}}), 400);
    // The fresh account makes the address a valid one, leaving the role as the reason for the
    // refusal: ownership is passed by transfer, not by invitation.
    EXPECT_GE(owner.rpc("invite_workspace_member", {{"p_workspace_id", club},
                                                    {"p_email", standIn.createUser("new").email},
                                                    {"p_role", "owner"}}),
              400);
    // Owner, editor and viewer are still there, so the refused removals, departures and
    // invitations changed no membership.
    EXPECT_EQ(owner.rows("/rest/v1/workspace_members?select=user_id&workspace_id=eq." + club).size(), 3u);
}

TEST(WorkspaceAdminStandIn, ARemovedMemberAndAStrangerNeitherChangeNorReadTheWorkspace) {
    Coach owner("owner");
    Coach removed("removed");
    Coach stranger("stranger");
    StandInClient& standIn = StandInClient::shared();
    const std::string club = standIn.createWorkspace(owner.user, {{&removed.user, "editor", "active"}});
    standIn.admin("POST", "objects",
                  {{"bucket", "team-logos"}, {"prefix", club + "/team/logo_v"}, {"count", 3}});
    // The device must hold the club before the removal, otherwise the count of 0 at the end would
    // pass without anything having been purged.
    await(removed.repository->pullRemote());
    ASSERT_EQ(removed.localRole(club), "editor");
    await(owner.repository->pullRemote());
    await(owner.repository->revoke(removed.user.id, club));

    for (Coach* outsider : {&removed, &stranger}) {
        SCOPED_TRACE(outsider->user.email);
        EXPECT_GE(outsider->rpc("rename_workspace", {{"p_workspace_id", club}, {"p_name", "Taken"}}), 400);
        EXPECT_GE(outsider->rpc("delete_workspace", {{"p_workspace_id", club}}), 400);
        EXPECT_GE(outsider->rpc("leave_workspace", {{"p_workspace_id", club}}), 400);
        // A workspace that may not be read comes back as an empty list, not as an error, hence no
        // status check here.
        EXPECT_TRUE(outsider->rows("/rest/v1/workspaces?select=id&id=eq." + club).empty());
        // Only a removed member's own row stays readable, marked revoked, so the device can tell.
        for (const nlohmann::json& row :
             outsider->rows("/rest/v1/workspace_members?select=user_id,status&workspace_id=eq." + club)) {
            // For the stranger, who has no membership, this loop passes only when no row comes
            // back.
            EXPECT_EQ(row["user_id"], outsider->user.id);
            EXPECT_EQ(row["status"], "revoked");
        }
        // Three objects lie below this folder, so an empty listing means they are hidden from the
        // caller.
        const auto listed = standIn.asUser(outsider->user, "POST", "/storage/v1/object/list/team-logos",
                                           {{"prefix", club + "/team"}});
        EXPECT_TRUE(listed.json().empty());
        // The purge has to finish without a failure for an outsider, yet the count below must show
        // that it removed nothing.
        await(outsider->repository->purgeRemoteStorage(club));
        // Names two existing objects outright, as someone who knows the paths could. The status is
        // not looked at; the count of 3 afterwards decides.
        standIn.asUser(outsider->user, "DELETE", "/storage/v1/object/team-logos",
                       {{"prefixes", {club + "/team/logo_v1.png", club + "/team/logo_v2.png"}}});
        EXPECT_EQ(objectCount("team-logos", club + "/"), 3);
    }
    await(removed.repository->pullRemote());
    EXPECT_EQ(removed.localRows(club), 0u);
}

TEST(WorkspaceAdminStandIn, DeletionRemovesTheStorageObjectsAndTheRowsEverywhere) {
    Coach owner("owner");
    Coach member("member");
    StandInClient& standIn = StandInClient::shared();
    const std::string club = standIn.createWorkspace(owner.user, {{&member.user, "viewer", "active"}});
    const std::string other = standIn.createWorkspace(owner.user);
    // 2,500 team logos in one folder, more than one listing page, and a player photo two folders down.
    standIn.admin("POST", "objects",
                  {{"bucket", "team-logos"}, {"prefix", club + "/team/logo_v"}, {"count", 2500}});
    standIn.admin("POST", "objects",
                  {{"bucket", "player-photos"}, {"prefix", club + "/team/player/profile_v"}, {"count", 2}});
    // Objects of a second workspace reveal a deletion that reaches beyond the club's own folder.
    standIn.admin("POST", "objects",
                  {{"bucket", "team-logos"}, {"prefix", other + "/team/logo_v"}, {"count", 2}});
    // Both devices store the club first, so the zero counts after the deletion show rows that were
    // really removed.
    await(owner.repository->pullRemote());
    await(member.repository->pullRemote());
    // The rows name every logo, as a device that synchronised them would hold them.
    await(owner.database->transaction([club](db::DatabaseSession& s) {
        // Builds t1 to t2500, each with the path of the object of the same number, for example t7
        // with logo_v7.png.
        for (int i = 1; i <= 2500; ++i) {
            const std::string team = "t" + std::to_string(i);
            s.customStatement(
                "INSERT INTO teams (id, workspace_id, sport_id, name, logo_path, created_at, updated_at) "
                "VALUES (?, ?, 'football', 'T', ?, 0, 0)",
                {team, club, club + "/team/logo_v" + std::to_string(i) + ".png"}, {"teams"});
        }
    }));
    // Clears the logged requests of the setup, so that the count below covers the deletion alone.
    standIn.admin("DELETE", "log?user=" + owner.user.id);

    await(owner.repository->deleteWorkspace(club));

    EXPECT_EQ(objectCount("team-logos", club + "/"), 0);
    EXPECT_EQ(objectCount("player-photos", club + "/"), 0);
    EXPECT_EQ(objectCount("team-logos", other + "/"), 2);
    EXPECT_EQ(owner.localRows(club), 0u);
    int removals = 0;
    for (const nlohmann::json& entry : standIn.admin("GET", "log?user=" + owner.user.id)) {
        const std::string path = entry.value("path", "");
        // The comparison adds 1 or 0, and rfind with position 0 matches only at the start of the
        // path. Entries without a path or method fall back to empty text and add nothing.
        removals += entry.value("method", "") == "DELETE" && path.rfind("/storage/v1/object/", 0) == 0;
    }
    EXPECT_EQ(removals, 4);  // 1000, 1000 and 500 logos, then the photos
    // The owner's deletion cannot reach into this database; the member's rows go when a pull no
    // longer lists the club.
    await(member.repository->pullRemote());
    EXPECT_EQ(member.localRows(club), 0u);
}

}  // namespace
}  // namespace corvane
