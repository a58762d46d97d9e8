/*
 * Checks how a pull turns the backend's lists of memberships and people into local rows, and what
 * must survive when an answer is late, partial, malformed or given without a session. A scripted
 * backend hands out queued replies, and a test can hold one back to place another event in the
 * middle of a run. Each call to repository() builds a new instance over the same database, backend
 * and pull queue, so the order between runs has to come from the shared queue. The manual clock
 * makes the stored times predictable.
 */
#include <gtest/gtest.h>

#include <QPromise>
#include <deque>

#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "features/workspaces/data/workspace_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace hydration_test {

using testing::await;
using testing::failureOf;

// This is the same instant as 2025-02-19T21:20:00Z in the JSON below, and the later one is 600
// seconds, ten minutes, after it. The gap lets a test tell a time written during a run from one
// stored before.
const Timestamp kHydratedAt = time::fromDatabaseSeconds(1'740'000'000);
const Timestamp kHydratedLater = time::fromDatabaseSeconds(1'740'000'600);

// The sport and the version 2 differ from what is stored when the fields are absent, "football"
// and 1, so a test can tell a value that was read from one that was filled in.
OrderedJson workspaceJson(const std::string& id, const std::string& name) {
    return {{"id", id}, {"name", name}, {"created_by", "owner-1"}, {"sport_id", "handball"}, {"version", 2},
            {"created_at", "2025-02-19T21:20:00Z"}, {"updated_at", "2025-02-19T21:20:00Z"}};
}

// Ids look like "remote-w-a-ann", while rows stored by the tests start with "local-". That shows
// which id survives when both describe the same person.
OrderedJson memberJson(const std::string& workspaceId, const std::string& userId, const std::string& role,
                       const std::string& status = "active") {
    return {{"id", "remote-" + workspaceId + "-" + userId}, {"workspace_id", workspaceId}, {"user_id", userId},
            {"role", role}, {"status", status}, {"revoked_at", nullptr},
            {"created_at", "2025-02-19T21:20:00Z"}, {"updated_at", "2025-02-19T21:20:00Z"}};
}

// The member is u-1, the user the fixture's repository is built for, and the workspace is nested
// under "workspaces" as part of the same reply.
OrderedJson membershipJson(const std::string& workspaceId, const std::string& role, const std::string& status = "active") {
    OrderedJson member = memberJson(workspaceId, "u-1", role, status);
    member["workspaces"] = workspaceJson(workspaceId, "Team " + workspaceId);
    return member;
}

/// Answers from queues; a reply left unset holds the request until the test releases it.
class ScriptedWorkspaceBackend : public WorkspaceBackend {
public:
    bool hasSession() const override { return session; }
    QFuture<void> ensurePersonalWorkspace(std::optional<std::string>) override { return QtFuture::makeReadyFuture(); }
    QFuture<void> acceptPendingInvites() override {
        ++accepted;
        return QtFuture::makeReadyFuture();
    }
    QFuture<OrderedJson> fetchMemberships(std::string) override { return next(memberships); }
    // Notes the ids before answering, so a test can check both whether people were asked for and
    // for which workspaces.
    QFuture<OrderedJson> fetchMembers(std::vector<std::string> workspaceIds) override {
        peopleRequests.push_back(workspaceIds);
        return next(members);
    }

    // Takes replies in the order they were queued. With nothing queued the answer is an empty list
    // at once, so tests that do not care about people need not script them. A promise that is
    // already finished may be dropped here, as its future keeps the result.
    static QFuture<OrderedJson> next(std::deque<std::shared_ptr<QPromise<OrderedJson>>>& queue) {
        if (queue.empty()) {
            return QtFuture::makeReadyFuture(OrderedJson::array());
        }
        auto promise = queue.front();
        queue.pop_front();
        return promise->future();
    }
    // Whoever asks for a held reply must keep the pointer until it is released: next() takes the
    // promise off the queue, and a QPromise destroyed before it finishes cancels its future.
    static std::shared_ptr<QPromise<OrderedJson>> held(std::deque<std::shared_ptr<QPromise<OrderedJson>>>& queue) {
        auto promise = std::make_shared<QPromise<OrderedJson>>();
        promise->start();
        queue.push_back(promise);
        return promise;
    }
    // held() appends to the queue, so back() on the following line is the same promise that just
    // got its result.
    static void answer(std::deque<std::shared_ptr<QPromise<OrderedJson>>>& queue, OrderedJson reply) {
        held(queue)->addResult(std::move(reply));
        queue.back()->finish();
    }
    static void release(const std::shared_ptr<QPromise<OrderedJson>>& promise, OrderedJson reply) {
        promise->addResult(std::move(reply));
        promise->finish();
    }

    // Read anew at each hasSession() call, so a test can end the session while a run is under way.
    bool session = true;
    // Goes up once per pull that gets as far as accepting invitations, which makes it a count of
    // the runs that have really begun.
    int accepted = 0;
    std::deque<std::shared_ptr<QPromise<OrderedJson>>> memberships;
    std::deque<std::shared_ptr<QPromise<OrderedJson>>> members;
    std::vector<std::vector<std::string>> peopleRequests;
};

class WorkspaceHydrationTest : public ::testing::Test {
protected:
    void SetUp() override { database = temp.open(std::nullopt, clock); }

    // Tests call pullRemote() on the temporary this returns, so the run has to go on after its
    // repository object is gone.
    WorkspaceRepository repository() {
        return WorkspaceRepository({database, backend, std::string("u-1"), clock, queue});
    }
    // No filter on the status: revoked people are returned as well, which the tests on revocation
    // rely on.
    std::vector<db::WorkspaceMember> membersOf(const std::string& workspaceId) {
        return await(database->select(db::Query<db::WorkspaceMembersTable>().where(
            db::WorkspaceMembersTable::workspaceId.equals(workspaceId))));
    }
    std::optional<db::Workspace> workspace(const std::string& id) {
        auto rows = await(database->select(db::Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(id))));
        return rows.empty() ? std::nullopt : std::optional(rows.front());
    }
    // Leaves out the sport, the version and the status, so the table defaults apply; tests later
    // read such a member as "active". Passing the user's own id, "u-1", as the workspace id makes
    // it the personal workspace.
    void storeLocal(const std::string& id, const std::string& userId = "u-1") {
        await(database->insert(db::WorkspacesCompanion{
            .id = id, .name = "Local " + id, .createdBy = userId, .createdAt = kHydratedAt, .updatedAt = kHydratedAt}));
        await(database->insert(db::WorkspaceMembersCompanion{.id = "local-" + id,
                                                             .workspaceId = id,
                                                             .userId = userId,
                                                             .role = "owner",
                                                             .createdAt = kHydratedAt,
                                                             .updatedAt = kHydratedAt}));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kHydratedAt);
    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<ScriptedWorkspaceBackend> backend = std::make_shared<ScriptedWorkspaceBackend>();
    // Shared by all repositories of a test. With one queue for each instance, overlapping runs
    // would not wait for each other.
    std::shared_ptr<WorkspacePullQueue> queue = std::make_shared<WorkspacePullQueue>();
};

TEST_F(WorkspaceHydrationTest, StoresActiveMembershipsWithTheirWorkspacesAndEvictsTheOthersButThePersonalOne) {
    storeLocal("u-1");  // personal, absent at the backend: never evicted
    storeLocal("w-gone");
    storeLocal("w-pending");
    // The active workspace is one that will be evicted, which forces the fallback to the personal
    // one checked at the end.
    await(database->setSetting(setting_keys::kActiveWorkspaceId, "w-gone"));
    // Without sport and version the row must still be stored, with the defaults. The role "Coach"
    // is not a known one and must not end the run.
    OrderedJson bare = membershipJson("w-bare", "Coach");
    bare["workspaces"].erase("sport_id");
    bare["workspaces"].erase("version");
    OrderedJson real = membershipJson("w-a", "editor");
    // JSON may carry a whole number as a floating one; 3.0 has to be stored as 3.
    real["workspaces"]["version"] = 3.0;
    backend->answer(backend->memberships,
                    OrderedJson::array({real, bare, membershipJson("w-pending", "editor", "pending")}));

    await(repository().pullRemote());
    EXPECT_EQ(backend->accepted, 1);
    const auto stored = workspace("w-a");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sportId, "handball");
    EXPECT_EQ(stored->version, 3);
    EXPECT_EQ(workspace("w-bare")->sportId, "football");
    EXPECT_EQ(workspace("w-bare")->version, 1);
    EXPECT_EQ(membersOf("w-bare").at(0).role, "Coach");  // stored as sent; reads as a viewer
    // The people request covers the two active memberships and then the personal workspace. The
    // pending one is left out, and so is the one about to be evicted.
    EXPECT_EQ(backend->peopleRequests.at(0), (std::vector<std::string>{"w-a", "w-bare", "u-1"}));

    EXPECT_FALSE(workspace("w-gone"));
    EXPECT_TRUE(membersOf("w-gone").empty());
    EXPECT_FALSE(workspace("w-pending"));
    EXPECT_TRUE(workspace("u-1"));
    EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceId)), "u-1");
    EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceRole)), "owner");
}

TEST_F(WorkspaceHydrationTest, PeopleMissingFromTheAnswerAreRevokedAndComeBackKeepingTheirLocalRow) {
    storeLocal("w-a");
    // Ann exists only on the device, and the first answer below does not name her, so she has to
    // end up revoked instead of deleted.
    await(database->insert(db::WorkspaceMembersCompanion{
        .id = "local-ann", .workspaceId = "w-a", .userId = "ann", .role = "viewer", .createdAt = kHydratedAt, .updatedAt = kHydratedAt}));
    storeLocal("w-quiet");
    OrderedJson withProfile = memberJson("w-a", "u-1", "owner");
    // The blanks around the display name are there to be trimmed; the profile is expected as
    // "Lee".
    withProfile["profiles"] = {{"id", "u-1"}, {"display_name", "  Lee  "}, {"nickname", "lee_1"}};
    // w-quiet has no active member in the answer: its rows stay as they are.
    backend->answer(backend->members, OrderedJson::array({withProfile, memberJson("w-quiet", "bob", "editor", "pending")}));
    // Moves on before the refresh, so that the time of revocation differs from the time the row
    // was stored.
    clock->set(kHydratedLater);
    await(repository().refreshPeople("w-a"));
    const auto afterFirst = membersOf("w-a");
    ASSERT_EQ(afterFirst.size(), 2u);
    EXPECT_EQ(afterFirst[0].id, "local-w-a");  // the local id stays
    const auto& ann = afterFirst[1];
    EXPECT_EQ(ann.status, "revoked");
    EXPECT_EQ(ann.revokedAt, kHydratedLater);
    // Bob is pending and does not count, so the answer for w-quiet has no active member. Taking it
    // as a full list would revoke the local owner.
    EXPECT_EQ(membersOf("w-quiet").at(0).status, "active");
    const auto profile = await(database->select(db::Query<db::ProfilesTable>().where(db::ProfilesTable::id.equals("u-1"))));
    EXPECT_EQ(profile.at(0).displayName, "Lee");
    EXPECT_EQ(profile.at(0).nickname, "lee_1");

    OrderedJson again = memberJson("w-a", "ann", "editor");
    // Empty names in the profile must not keep the membership itself from being stored.
    again["profiles"] = {{"id", "ann"}, {"display_name", ""}, {"nickname", ""}};
    backend->answer(backend->members, OrderedJson::array({memberJson("w-a", "u-1", "owner"), again}));
    await(repository().refreshPeople("w-a"));
    const auto back = membersOf("w-a").at(1);
    // The answer carried "remote-w-a-ann". Matching by workspace and user, not by id, is what
    // brings the old row back instead of adding a second.
    EXPECT_EQ(back.id, "local-ann");
    EXPECT_EQ(back.status, "active");
    EXPECT_EQ(back.role, "editor");
    EXPECT_EQ(back.revokedAt, kHydratedLater);  // kept, as the backend is the authority only on the status

    // Without a session the refresh ends quietly and sends nothing, so the number of requests
    // stays at the 2 made above.
    backend->session = false;
    await(repository().refreshPeople("w-a"));
    EXPECT_EQ(backend->peopleRequests.size(), 2u);
}

TEST_F(WorkspaceHydrationTest, ARunDuringAnotherStartsAfterItSoAStaleListEvictsNothingNew) {
    // The first run reads the memberships before the new workspace exists at the backend...
    auto stale = backend->held(backend->memberships);
    // The held reply stops this run in the middle, after it has accepted invitations and asked for
    // its memberships.
    QFuture<void> first = repository().pullRemote();
    // ...and a later run, by another repository instance, would see it.
    backend->answer(backend->memberships, OrderedJson::array({membershipJson("w-new", "owner")}));
    QFuture<void> second = repository().pullRemote();
    // Gives the second run every chance to start too early; without this the count below could be
    // 1 merely because no event had been handled yet.
    testing::drainEvents();
    EXPECT_EQ(backend->accepted, 1);  // the second waits
    // The first run now acts on an empty list. Had the second already stored w-new, this stale
    // answer would evict it.
    backend->release(stale, OrderedJson::array());
    await(first);
    await(second);
    EXPECT_EQ(backend->accepted, 2);
    ASSERT_TRUE(workspace("w-new"));
    EXPECT_EQ(membersOf("w-new").at(0).status, "active");
}

TEST_F(WorkspaceHydrationTest, WithoutASessionTheClubChosenStaysStoredAndActive) {
    // The backend answers an anonymous caller with no memberships at all: a run that read that
    // answer would purge the club and fall back to the personal workspace.
    storeLocal("u-1");
    storeLocal("w-club");
    // The club, not the personal workspace, is active, so a wrong eviction would also show as a
    // changed setting.
    await(database->setSetting(setting_keys::kActiveWorkspaceId, "w-club"));
    // The three things a wrongly purged club would lose, checked again after each stage below.
    const auto clubKept = [&] {
        EXPECT_TRUE(workspace("w-club"));
        EXPECT_EQ(membersOf("w-club").at(0).status, "active");
        EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceId)), std::optional<std::string>("w-club"));
    };

    backend->session = false;  // a start that pulls before the kept session is restored
    await(repository().pullRemote());
    // The run has to stop before its first request, not just before storing the answer.
    EXPECT_EQ(backend->accepted, 0);
    EXPECT_TRUE(backend->peopleRequests.empty());
    clubKept();

    // The session ends while the memberships are asked for (its refresh is refused), so the
    // request went out without it.
    backend->session = true;
    auto asked = backend->held(backend->memberships);
    QFuture<void> run = repository().pullRemote();
    // Lets the run send its request while the session is still there; only then does the session
    // end.
    testing::drainEvents();
    backend->session = false;
    backend->release(asked, OrderedJson::array());
    await(run);
    // The empty answer arrived but was not acted on: the run ended before asking for people, so
    // the session is checked again after the reply.
    EXPECT_TRUE(backend->peopleRequests.empty());
    clubKept();

    // Back with a session, the same club in the answer keeps it all.
    backend->session = true;
    // The reply names the club with another role. Its row is refreshed, and it stays the active
    // workspace.
    backend->answer(backend->memberships, OrderedJson::array({membershipJson("w-club", "editor")}));
    await(repository().pullRemote());
    clubKept();
}

TEST_F(WorkspaceHydrationTest, AFailedOrMalformedAnswerEndsTheRunKeepingWhatWasStored) {
    storeLocal("w-kept");
    // An object where a list is expected. Read as an empty list it would evict w-kept, so it has
    // to fail the run.
    backend->answer(backend->memberships, OrderedJson{{"message", "not a list"}});
    EXPECT_NE(failureOf(repository().pullRemote()), "");
    OrderedJson wrongKind = membershipJson("w-b", "editor");
    // A number in place of the name: the entry is an object with the right keys, and the failure
    // comes from the kind of one value.
    wrongKind["workspaces"]["name"] = 7;
    backend->answer(backend->memberships, OrderedJson::array({wrongKind}));
    EXPECT_NE(failureOf(repository().pullRemote()), "");
    EXPECT_TRUE(workspace("w-kept"));  // nothing evicted by a failed run
    EXPECT_FALSE(workspace("w-b"));
    // The queue carries on after failures.
    backend->answer(backend->memberships, OrderedJson::array({membershipJson("w-b", "editor")}));
    await(repository().pullRemote());
    EXPECT_TRUE(workspace("w-b"));
    // The same absence from the answer now does evict the workspace, which shows that it was the
    // failure that kept it before.
    EXPECT_FALSE(workspace("w-kept"));
}

TEST_F(WorkspaceHydrationTest, APersonListedTwiceInOneAnswerKeepsOneRow) {
    storeLocal("w-a");
    // The second entry for bob is the newer one and also the last in the list, and its role must
    // win. The result is 2 rows, u-1 and bob, not 3.
    OrderedJson later = memberJson("w-a", "bob", "owner");
    later["updated_at"] = "2025-02-20T08:00:00Z";
    backend->answer(backend->members, OrderedJson::array({memberJson("w-a", "u-1", "owner"),
                                                          memberJson("w-a", "bob", "viewer"), later}));
    await(repository().refreshPeople("w-a"));
    const auto rows = membersOf("w-a");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].role, "owner");
}

TEST_F(WorkspaceHydrationTest, ARepeatWithNothingNewWakesNoStream) {
    // Times as the backend writes them, with microseconds the device does not keep.
    OrderedJson member = memberJson("w-a", "u-2", "editor");
    // If the full 123456 microseconds were compared with the stored time, which is coarser, the
    // row would look changed on every pull. The two spellings of UTC, "+00:00" and "Z", must both
    // be read.
    member["updated_at"] = "2025-02-19T21:20:00.123456+00:00";
    member["profiles"] = {{"id", "u-2"}, {"display_name", "Ann"}, {"nickname", "ann_1"},
                          {"created_at", "2025-02-19T21:20:00.5Z"}, {"updated_at", "2025-02-19T21:20:00.654321Z"}};
    // Constants, so that both pulls get exactly the same content.
    const OrderedJson memberships = OrderedJson::array({membershipJson("w-a", "owner")});
    const OrderedJson people = OrderedJson::array({memberJson("w-a", "u-1", "owner"), member});
    backend->answer(backend->memberships, memberships);
    backend->answer(backend->members, people);
    await(repository().pullRemote());
    // Recording starts after the first pull, so the first value of each stream is the stored state
    // and not a step on the way to it.
    auto listed = testing::record(repository().watchMemberships());
    auto crew = testing::record(repository().watchPeople("w-a"));
    ASSERT_TRUE(testing::waitUntil([&] { return listed->values.size() == 1 && crew->values.size() == 1; }));
    EXPECT_EQ(crew->values.back().size(), 2u);

    // With the clock moved on, a row rewritten with the current time would differ from the stored
    // one and wake the streams.
    clock->advance(std::chrono::minutes(5));
    backend->answer(backend->memberships, memberships);
    backend->answer(backend->members, people);
    await(repository().pullRemote());
    // Lets a late emission arrive before counting; otherwise an unwanted second value could be
    // missed.
    testing::drainEvents();
    EXPECT_EQ(listed->values.size(), 1u);
    EXPECT_EQ(crew->values.size(), 1u);
}

}  // namespace hydration_test
}  // namespace corvane
