/*
 * Tests what surrounds a push: the reported status, the remote check, discarding and retrying
 * queued changes, diagnostics, and the conditions under which a pass runs. Most tests queue an
 * edit, put the outbox into a chosen state directly with SQL, call one engine operation and then
 * compare local rows with the calls the transport recorded. Scripted replies are consumed in
 * order, so their number has to match the requests a pass makes. The online and signedIn flags
 * belong to the fixture and are read by the engine, so a test that switches one off must switch it
 * back before it needs the cloud again.
 */
#include "core/errors/app_exception.h"
#include "tests/core/sync/sync_engine_fixture.h"

namespace corvane {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class SyncRepairsTest : public SyncEngineFixture {
protected:
    // Sets the rejected state without a push, so no call is recorded that later counts would have
    // to allow for. The op_id and the next attempt time stay as they were.
    void reject(const std::string& id) {
        await(
            database->customStatement("UPDATE sync_outbox SET status = 'rejected', last_error = 'no', "
                                      "attempt_count = 3 WHERE root_id = ?",
                                      {id}, {"sync_outbox"}));
    }
    // Turns the outcome into text: the code of an AppException, an empty text if it has none, or
    // "none" if the call succeeded. Other exception types pass through and fail the test.
    std::string refusalOf(QFuture<void> future) {
        try {
            await(std::move(future));
        } catch (const AppException& error) {
            return error.code().value_or("");
        }
        return "none";
    }
};

// Walks up the order of precedence with a single root. Queued work without an error is syncing, a
// recorded error makes it failed even while the entry is pending, and being offline hides both.
TEST_F(SyncRepairsTest, StatusFollowsConnectivityFailuresAndPendingWork) {
    EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::synchronized);
    seed(SyncRootTable::tactics, cloudTactic("t", "T", 1, 0));
    rename(SyncRootTable::tactics, "t", "T!", 10);
    EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::syncing);
    await(database->customStatement("UPDATE sync_outbox SET last_error = 'slow'", {}, {"sync_outbox"}));
    EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::failed);
    reject("t");
    EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::failed);
    online = false;
    EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::offline);
}

// With an empty outbox the status can come only from how the last pass ended, so the engine has to
// remember that outcome.
TEST_F(SyncRepairsTest, NothingPendingIsSynchronisedOnlyAfterAPassThatReachedTheCloud) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        SyncStatusKind status;
    };
    const std::vector<Case> cases{
        {"the backend cannot be reached", std::make_exception_ptr(BackendNetworkError("connection refused")),
         SyncStatusKind::offline},
        {"the backend fails", std::make_exception_ptr(PostgrestError("XX000", "boom", 500)), SyncStatusKind::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memory.scriptError("heads", c.error);
        // A pass asks for the heads twice. With one error scripted, the second request would
        // succeed within the same pass.
        memory.scriptError("heads", c.error);
        await(engine().syncNow());
        EXPECT_TRUE(outbox().empty());
        EXPECT_EQ(await(engine().statusFor()), c.status);
        // Both errors are used up, so this pass gets through and clears the remembered failure,
        // which also resets the state for the next case.
        await(engine().syncNow());
        EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::synchronized);
    }
}

TEST_F(SyncRepairsTest, InspectRemoteCountsWorkspacesBehindTheirHead) {
    await(database->insert(db::WorkspaceMembersCompanion{.id = std::string("m"),
                                                         .workspaceId = std::string("w2"),
                                                         .userId = std::string("user-1"),
                                                         .role = std::string("editor"),
                                                         .createdAt = kSyncStart,
                                                         .updatedAt = kSyncStart}));
    await(database->upsert(
        db::SyncStateCompanion{.workspaceId = std::string("w"), .lastSeq = std::int64_t{10}}));
    await(database->upsert(
        db::SyncStateCompanion{.workspaceId = std::string("w2"), .lastSeq = std::int64_t{3}}));
    // Workspace w has seen 10 of 10 and is level. For w2 the head comes as the text "5", which has
    // to be read as a number to be ahead of 3, giving a count of 1.
    memory.scriptReply("heads",
                       j(R"([{"workspace_id":"w","head_seq":10},{"workspace_id":"w2","head_seq":"5"}])"));
    EXPECT_EQ(await(engine().inspectRemote()), 1);
    online = false;
    EXPECT_EQ(await(engine().inspectRemote()), 0);
}

// Discarding destroys local work, so the cloud is asked first. A returned row replaces the local
// one and an explicit null deletes it, while being offline or getting an error refuses and leaves
// the edit and its entry in place.
TEST_F(SyncRepairsTest, DiscardDeletesOnlyWhatTheCloudSaysItDoesNotHave) {
    for (const char* id : {"restored", "never-pushed", "kept-offline", "kept-unreadable"}) {
        OrderedJson board = j(R"({"placements":[{"x":0.5,"y":0.5}]})");
        // The four tactics share one placements table, so their placements need different ids.
        board["placements"][0]["id"] = std::string("p-") + id;
        seed(SyncRootTable::tactics, cloudTactic(id, id, 1, 0, board));
        rename(SyncRootTable::tactics, id, std::string(id) + " mine", 10);
        reject(id);
    }
    memory.scriptReply("fetchRow", cloudTactic("restored", "Cloud copy", 3, 20));
    await(engine().discardRejected({SyncRootTable::tactics, "restored"}));
    EXPECT_EQ(tactic("restored")->name, "Cloud copy");
    EXPECT_FALSE(tactic("restored")->isDirty);
    EXPECT_FALSE(outboxOf("restored").has_value());
    EXPECT_EQ(refreshes, 1);

    // A null reply is an answer, namely that the cloud has no such row. It must stay distinct from
    // a failed request, which says nothing about the row.
    memory.scriptReply("fetchRow", nullptr);
    await(engine().discardRejected({SyncRootTable::tactics, "never-pushed"}));
    EXPECT_FALSE(tactic("never-pushed").has_value());
    EXPECT_FALSE(outboxOf("never-pushed").has_value());

    online = false;
    EXPECT_EQ(refusalOf(engine().discardRejected({SyncRootTable::tactics, "kept-offline"})),
              "sync_discard_offline");
    EXPECT_EQ(tactic("kept-offline")->name, "kept-offline mine");
    EXPECT_TRUE(outboxOf("kept-offline").has_value());

    online = true;
    // A failed fetch is reported under a different code than being offline, so a caller can tell
    // the two refusals apart.
    memory.scriptError("fetchRow", std::make_exception_ptr(std::runtime_error("HTTP 502")));
    EXPECT_EQ(refusalOf(engine().discardRejected({SyncRootTable::tactics, "kept-offline"})),
              "sync_discard_unavailable");
    EXPECT_TRUE(tactic("kept-offline").has_value());

    // A cloud row the applier cannot read rolls the outbox deletion back too.
    memory.scriptReply("fetchRow",
                       cloudTactic("kept-unreadable", "Bad", 3, 20, j(R"({"placements":[{"id":1}]})")));
    EXPECT_ANY_THROW(await(engine().discardRejected({SyncRootTable::tactics, "kept-unreadable"})));
    EXPECT_TRUE(outboxOf("kept-unreadable").has_value());
    // The old placement is still there, so the failed replacement did not leave the tactic with an
    // emptied board.
    EXPECT_EQ(await(database->select(db::Query<db::TacticPlacementsTable>().where(
                        db::TacticPlacementsTable::tacticId.equals("kept-unreadable"))))
                  .size(),
              1u);
}

TEST_F(SyncRepairsTest, DiscardInLocalModeRemovesTheRootWithItsBoard) {
    seed(SyncRootTable::tactics,
         cloudTactic("t", "T", 1, 0, j(R"({"placements":[{"id":"p"}],"frames":[{"id":"f"}]})")));
    rename(SyncRootTable::tactics, "t", "T!", 10);
    // A second engine built without a transport, working on the same database. There is no cloud
    // to ask, so the discard deletes at once.
    SyncEngine local(options(false));
    await(local.discardRejected({SyncRootTable::tactics, "t"}));
    EXPECT_FALSE(tactic("t").has_value());
    // The selects have no filter, so a placement or frame left behind without its tactic would
    // show up.
    EXPECT_TRUE(await(database->select(db::Query<db::TacticPlacementsTable>())).empty());
    EXPECT_TRUE(await(database->select(db::Query<db::TacticFramesTable>())).empty());
}

// The flag limits the discard to rejected entries. With it set, only the tactic is fetched and the
// team stays queued; without it, both go.
TEST_F(SyncRepairsTest, DiscardAllGoesFromChildrenToParents) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    seed(SyncRootTable::tactics, cloudTactic("t", "T", 1, 0));
    rename(SyncRootTable::teams, "team", "Club!", 10);
    rename(SyncRootTable::tactics, "t", "T!", 11);
    reject("t");
    await(engine().discardAll(true));
    EXPECT_EQ(callsOf("fetchRow").size(), 1u);
    EXPECT_TRUE(outboxOf("team").has_value());

    // The first discard removed the tactic, so it is seeded and edited again to have two tables
    // queued.
    seed(SyncRootTable::tactics, cloudTactic("t", "T", 1, 0));
    rename(SyncRootTable::tactics, "t", "T!", 12);
    await(engine().discardAll(false));
    const auto fetched = callsOf("fetchRow");
    ASSERT_EQ(fetched.size(), 3u);
    // Index 0 is the fetch from the first discard. The team was queued earlier, at second 10
    // against 12, yet comes second: tactics go before teams, the reverse of the push order.
    EXPECT_EQ(fetched[1].arguments.at("p_table"), "tactics");
    EXPECT_EQ(fetched[2].arguments.at("p_table"), "teams");
    EXPECT_TRUE(outbox().empty());
}

TEST_F(SyncRepairsTest, RetriesRequeueRejectedRowsAndPushThem) {
    for (const char* id : {"a", "b"}) {
        seed(SyncRootTable::tactics, cloudTactic(id, id, 1, 0));
        rename(SyncRootTable::tactics, id, std::string(id) + "!", 10);
    }
    reject("a");
    // Puts b an hour into the future, so a push that respects the delay leaves it out.
    await(database->customStatement(
        "UPDATE sync_outbox SET attempt_count = 4, next_attempt_at = ? WHERE root_id = 'b'",
        {time::toDatabaseSeconds(kSyncStart + 1h)}, {"sync_outbox"}));
    const std::string opA = *outboxOf("a")->opId;
    const std::string opB = *outboxOf("b")->opId;

    await(engine().retryRejected({SyncRootTable::tactics, "a"}));
    const auto a = outboxOf("a");
    EXPECT_EQ(a->attemptCount, 1);  // requeued at 0, then the pass got no result
    // A rejected entry goes out under a new op_id when it is requeued, unlike b, which was merely
    // waiting and keeps its own below.
    EXPECT_NE(a->opId, opA);
    ASSERT_EQ(callsOf("push").size(), 1u);
    // Retrying one root does not pull b forward; its delay still holds.
    EXPECT_EQ(callsOf("push")[0].arguments.at("p_ops").size(), 1u);

    reject("a");
    await(engine().retryNow());
    ASSERT_EQ(callsOf("push").size(), 2u);
    // retryNow() takes in both kinds: the rejected a and the delayed b, although its hour has not
    // passed.
    EXPECT_EQ(callsOf("push")[1].arguments.at("p_ops").size(), 2u);
    EXPECT_EQ(outboxOf("b")->opId, opB);
}

// Both tactics claim a placement with the id "shared", which already belongs to "other". The pull
// completes, and the diagnostic names the incoming tactic, not the owner.
TEST_F(SyncRepairsTest, ForeignChildRowsAreKeptForTheDiagnosticsScreen) {
    seed(SyncRootTable::tactics,
         cloudTactic("other", "Other", 1, 0, j(R"({"placements":[{"id":"shared"}]})")));
    memory.scriptReply(
        "pull", page(OrderedJson::array({element(
                         "tactics", cloudTactic("t", "T", 1, 0, j(R"({"placements":[{"id":"shared"}]})")))}),
                     1));
    await(engine().pull());
    ASSERT_EQ(engine().diagnostics().size(), 1u);
    EXPECT_EQ(engine().diagnostics()[0].code, "foreign_child_row");
    EXPECT_EQ(engine().diagnostics()[0].root, (SyncRoot{SyncRootTable::tactics, "t"}));
}

// Each case takes away one of three preconditions and keeps the other two, so each is shown to
// stop a pass by itself. The queued edit gives a pass something to send if it did run.
TEST_F(SyncRepairsTest, APassDoesNothingWithoutTransportSessionOrConnection) {
    seed(SyncRootTable::tactics, cloudTactic("t", "T", 1, 0));
    rename(SyncRootTable::tactics, "t", "T!", 10);
    const struct {
        const char* name;
        bool transport;
        bool signedIn;
        bool online;
    } cases[] = {
        {"local mode", false, true, true}, {"signed out", true, false, true}, {"offline", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signedIn = c.signedIn;
        online = c.online;
        SyncEngine idle(options(c.transport));
        await(idle.syncNow());
        EXPECT_TRUE(memory.calls().empty());
        // The time of the last sync must stay unset, or a skipped pass would look like a completed
        // one.
        EXPECT_FALSE(await(database->setting(setting_keys::kLastSyncAt)).has_value());
    }
}

TEST_F(SyncRepairsTest, ASecondSyncNowJoinsThePassThatRuns) {
    QPromise<OrderedJson> held;
    // A QPromise has to be started before it takes a result. Until it is finished, the push that
    // waits on its future keeps the first pass running.
    held.start();
    seed(SyncRootTable::tactics, cloudTactic("t", "T", 1, 0));
    rename(SyncRootTable::tactics, "t", "T!", 10);
    memory.respondToPush([&](const OrderedJson&) { return held.future(); });
    QFuture<void> first = engine().syncNow();
    // Waits until the push is recorded, so the second syncNow() certainly arrives in the middle of
    // the pass and not before it.
    ASSERT_TRUE(waitUntil([&] { return !callsOf("push").empty(); }));
    QFuture<void> second = engine().syncNow();
    held.addResult(OrderedJson{{"results", OrderedJson::array()}});
    held.finish();
    await(second);
    // Only the second future was awaited. That the first is finished too, with a single push made,
    // shows that both stand for the same pass.
    EXPECT_TRUE(first.isFinished());
    EXPECT_EQ(callsOf("push").size(), 1u);
    memory.respondToPush({});
    await(engine().syncNow());
    EXPECT_EQ(callsOf("heads").size(), 4u);  // a new pass pulled twice more
}

}  // namespace
}  // namespace corvane
