/*
 * Runs the engine's push against an in-memory transport and checks both the operations it sent and
 * the local state it left behind. The tests seed rows as the cloud would have them, then edit them
 * through the writer, which marks the row dirty and queues it in the outbox. A scripted reply,
 * error or silence decides what push() does next: clear the entry, record a failure with a delay,
 * or merge. The fixture's clock and outbox carry over from one push to the next within a test, so
 * later expectations build on earlier attempts and on how far the clock was moved.
 */
#include "tests/core/sync/sync_engine_fixture.h"

namespace corvane {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class SyncPushTest : public SyncEngineFixture {};

std::vector<std::string> pushedIds(const InMemorySyncTransport::Call& call) {
    std::vector<std::string> ids;
    // Keeps the operations in the order they were sent, which the ordering tests compare. A
    // missing "id" or "p_ops" throws, so a badly shaped call fails the test instead of giving a
    // short list.
    for (const OrderedJson& operation : call.arguments.at("p_ops")) {
        ids.push_back(operation.at("id").get<std::string>());
    }
    return ids;
}

TEST_F(SyncPushTest, RootsGoInTableOrderThenCreationOrderInChunksOfAHundred) {
    seed(SyncRootTable::tactics, cloudTactic("t-late", "Late", 1, 0));
    seed(SyncRootTable::tactics, cloudTactic("t-early", "Early", 1, 0));
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    // The edit times run against both other orders: t-late was seeded first but edited later, and
    // the team was edited last. The team still has to lead, so table order outranks time, and
    // among tactics the edit that queued the entry decides, not the seeding.
    rename(SyncRootTable::tactics, "t-early", "Early 2", 10);
    rename(SyncRootTable::tactics, "t-late", "Late 2", 20);
    rename(SyncRootTable::teams, "team", "Club 2", 30);
    await(engine().push());
    ASSERT_EQ(callsOf("push").size(), 1u);
    EXPECT_EQ(pushedIds(callsOf("push")[0]), (std::vector<std::string>{"team", "t-early", "t-late"}));

    const OrderedJson operation = callsOf("push")[0].arguments.at("p_ops").at(1);
    // The push got no result for this root, so its entry is still in the outbox and must still
    // carry the op_id that was sent.
    EXPECT_EQ(operation.at("op_id"), outboxOf("t-early")->opId.value());
    EXPECT_EQ(operation.at("table"), "tactics");
    EXPECT_EQ(operation.at("base_version"), 1);
    EXPECT_EQ(operation.at("row").at("name"), "Early 2");

    std::vector<SyncRoot> many;
    for (int i = 0; i < 250; ++i) {
        // Starting at 1000 gives the ids the same width, bulk-1000 to bulk-1249, so sorting them
        // as text and as numbers gives the same order.
        const std::string id = "bulk-" + std::to_string(1000 + i);
        seed(SyncRootTable::tactics, cloudTactic(id, id, 1, 0));
        many.push_back({SyncRootTable::tactics, id});
    }
    // Moves past the delay the first three roots got for their unanswered push. Without this they
    // would not be due, and the last chunk would hold 50 operations instead of 53.
    clock->set(kSyncStart + 100s);
    // The callback changes nothing; naming the roots is enough to queue them.
    await(writer->writeAll(many, [](db::DatabaseSession&) {}));
    await(engine().push());
    const auto pushes = callsOf("push");
    // The first three roots got no result and are due again after their back-off.
    ASSERT_EQ(pushes.size(), 4u);
    // 250 bulk roots plus the 3 from before make 253, sent as 100, 100 and 53. Index 0 is still
    // the call from the first half, because recorded calls accumulate.
    EXPECT_EQ(pushes[1].arguments.at("p_ops").size(), 100u);
    EXPECT_EQ(pushes[2].arguments.at("p_ops").size(), 100u);
    EXPECT_EQ(pushes[3].arguments.at("p_ops").size(), 53u);
    // The ordering covers the whole due set before it is cut into chunks, so the team leads the
    // first new chunk.
    EXPECT_EQ(pushedIds(pushes[1]).front(), "team");
}

// An applied result does two separate things: it takes over the cloud's version, and it clears the
// dirty flag and the outbox entry. An edit made during the call blocks the second but not the
// first, so that row ends at version 5 while still dirty and queued.
TEST_F(SyncPushTest, AnAppliedResultClearsTheRootOnlyWhenNothingChangedSinceItWasRead) {
    const struct {
        const char* name;
        // A null here means the reply leaves the field out. A missing version or a 0 keeps the
        // local 1, while the text "7" is read as the number 7.
        OrderedJson version;
        std::optional<std::int64_t> editDuringPushAt;  // seconds after the start; the read is at 10
        std::int64_t expectedVersion;
        bool dirty;
        bool queued;
    } cases[] = {
        {"untouched", 5, std::nullopt, 5, false, false},
        {"edited a second later", 5, 11, 5, true, true},
        {"edited in the same second", 5, 10, 5, true, true},
        {"no version", nullptr, std::nullopt, 1, false, false},
        {"version 0", 0, std::nullopt, 1, false, false},
        {"version as text", "7", std::nullopt, 7, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "t" + std::to_string(++n);
        seed(SyncRootTable::tactics, cloudTactic(id, "Press", 1, 0));
        rename(SyncRootTable::tactics, id, "Press 2", 10);
        memory.respondToPush([&](const OrderedJson& operations) {
            OrderedJson result{{"op_id", operations.at(0).at("op_id")}, {"status", "applied"}};
            if (!c.version.is_null()) {
                result["version"] = c.version;
            }
            if (c.editDuringPushAt) {
                // The responder runs once the operation has been built and before its result is
                // handled, which places this edit exactly between read and reply.
                rename(SyncRootTable::tactics, id, "Press 3", *c.editDuringPushAt);
            }
            return QtFuture::makeReadyFuture(OrderedJson{{"results", OrderedJson::array({result})}});
        });
        await(engine().push());
        EXPECT_EQ(tactic(id)->version, c.expectedVersion);
        EXPECT_EQ(tactic(id)->isDirty, c.dirty);
        EXPECT_EQ(outboxOf(id).has_value(), c.queued);
        // Settle this case so the next one pushes its own root alone.
        await(database->customStatement("DELETE FROM sync_outbox", {}, {"sync_outbox"}));
    }
}

// Five roots share one push and get five different outcomes, which shows that results are handled
// per operation. A failure counts against an entry only if the entry still describes the state
// that was sent.
TEST_F(SyncPushTest, FailuresAreRecordedWithTheirBackoffAndOnlyOnTheStateThatWasSent) {
    for (const char* id : {"rejected", "silent", "odd", "stale-no-row", "replaced"}) {
        seed(SyncRootTable::tactics, cloudTactic(id, id, 1, 0));
        rename(SyncRootTable::tactics, id, std::string(id) + "!", 10);
    }
    answerEach([this](const OrderedJson& operation) -> OrderedJson {
        const std::string id = operation.at("id");
        if (id == "rejected") {
            return OrderedJson{{"status", "rejected"}, {"code", "23505"}};
        }
        if (id == "odd") {
            return OrderedJson{{"status", "queued"}};
        }
        if (id == "stale-no-row") {
            return OrderedJson{{"status", "stale"}};
        }
        if (id == "replaced") {
            // A newer write lands while the push is on its way; the rejection is the older state's.
            rename(SyncRootTable::tactics, "replaced", "newer", 10);
            return OrderedJson{{"status", "rejected"}, {"code", "42501"}, {"message", "denied"}};
        }
        return nullptr;  // no result at all
    });
    clock->set(kSyncStart + 10s);
    await(engine().push());

    const auto rejected = outboxOf("rejected");
    EXPECT_EQ(rejected->status, "rejected");
    EXPECT_EQ(rejected->lastErrorCode, "23505");
    // The reply had a code but no message, so a fixed text fills in. A rejection also adds no
    // delay: the next attempt stays at second 10, and the status is what holds the row back.
    EXPECT_EQ(rejected->lastError, "Rejected by the cloud.");
    EXPECT_EQ(rejected->nextAttemptAt, kSyncStart + 10s);

    const auto silent = outboxOf("silent");
    EXPECT_EQ(silent->status, "pending");
    EXPECT_EQ(silent->lastErrorCode, "no_result");
    EXPECT_EQ(silent->attemptCount, 1);
    // A first failure at second 10 waits 4 seconds, hence 14.
    EXPECT_EQ(silent->nextAttemptAt, kSyncStart + 14s);

    EXPECT_EQ(outboxOf("odd")->lastError, "Unexpected outcome queued.");
    // A stale answer without the cloud's row leaves nothing to merge with, so it is recorded as a
    // failure.
    EXPECT_EQ(outboxOf("stale-no-row")->lastErrorCode, "stale");

    const auto replaced = outboxOf("replaced");
    // The rejection of the older state leaves no trace: no error, no attempt counted, still due.
    EXPECT_EQ(replaced->status, "pending");
    EXPECT_EQ(replaced->lastError, std::nullopt);
    EXPECT_EQ(replaced->attemptCount, 0);

    // The rejected row is not picked again; the others wait for their back-off.
    memory.respondToPush({});
    // The clock still stands at second 10, so entries delayed to 14 stay out.
    await(engine().push());
    ASSERT_EQ(callsOf("push").size(), 2u);
    EXPECT_EQ(pushedIds(callsOf("push")[1]), (std::vector<std::string>{"replaced"}));
}

// Follows the attempt count through three pushes. The timeout raises it to 1 for the whole chunk,
// the malformed reply leaves b and c at 1, and the unusable "results" value raises b to 2.
TEST_F(SyncPushTest, AFailedCallMarksTheWholeChunkAndAMalformedReplyStopsAtTheBadResult) {
    for (const char* id : {"a", "b", "c"}) {
        seed(SyncRootTable::tactics, cloudTactic(id, id, 1, 0));
        rename(SyncRootTable::tactics, id, std::string(id) + "!", 10);
    }
    memory.scriptError("push", std::make_exception_ptr(TimeoutError(30000)));
    // The transport error does not escape push(); it ends up on the entries.
    await(engine().push());
    for (const char* id : {"a", "b", "c"}) {
        EXPECT_EQ(outboxOf(id)->lastErrorCode, "network") << id;
        EXPECT_EQ(outboxOf(id)->status, "pending") << id;
    }

    // Longer than the first back-off, so the three roots are due again and go out together.
    clock->advance(10s);
    memory.respondToPush([](const OrderedJson& operations) {
        return QtFuture::makeReadyFuture(OrderedJson{
            {"results", OrderedJson::array(
                            {{{"op_id", operations.at(0).at("op_id")}, {"status", "applied"}, {"version", 2}},
                             {{"op_id", 17}, {"status", "applied"}},
                             {{"op_id", operations.at(2).at("op_id")}, {"status", "applied"}}})}});
    });
    EXPECT_THROW(await(engine().push()), std::runtime_error);
    EXPECT_FALSE(outboxOf("a").has_value());
    EXPECT_EQ(outboxOf("c")->attemptCount, 1);  // as before the call
    EXPECT_EQ(tactic("c")->isDirty, true);

    clock->advance(10min);
    memory.respondToPush([](const OrderedJson&) {
        // Text in place of a list counts as no results at all, not as a malformed reply, so this
        // push does not throw.
        return QtFuture::makeReadyFuture(OrderedJson{{"results", "all good"}});
    });
    await(engine().push());
    EXPECT_EQ(outboxOf("b")->lastErrorCode, "no_result");
    EXPECT_EQ(outboxOf("b")->attemptCount, 2);
}

TEST_F(SyncPushTest, RowsThatCannotBeSentAreDroppedOrRejectedWithoutACall) {
    OrderedJson homeless = cloudTactic("homeless", "Homeless", 1, 0);
    homeless["workspace_id"] = "";
    seed(SyncRootTable::tactics, homeless);
    rename(SyncRootTable::tactics, "homeless", "Still homeless", 10);
    seed(SyncRootTable::tactics, cloudTactic("gone", "Gone", 1, 0));
    rename(SyncRootTable::tactics, "gone", "Gone!", 10);
    // Deletes the row behind the writer's back, leaving an outbox entry that points at nothing.
    // That entry is dropped.
    await(database->customStatement("DELETE FROM tactics WHERE id = 'gone'", {}, {"tactics"}));
    // The entry spells the table 'Tactics', not 'tactics' as in the pushed operations, and is
    // dropped as well. Its next_attempt_at of 0 makes it due, so it is not merely waiting.
    await(database->customStatement(
        "INSERT INTO sync_outbox (root_table, root_id, kind, op_id, next_attempt_at, created_at, updated_at) "
        "VALUES ('Tactics', 'x', 'upsert', 'op', 0, 0, 0)",
        {}, {"sync_outbox"}));

    await(engine().push());
    EXPECT_TRUE(callsOf("push").empty());
    const auto rows = outbox();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rootId, "homeless");
    EXPECT_EQ(rows[0].status, "rejected");
    EXPECT_EQ(rows[0].lastErrorCode, "no_workspace");
}

// Covers a three-way merge of the board as last synchronised, this device's edits and the cloud's
// row. Changes to different things combine in place; a placement edited here and deleted there
// cannot, so this device's board is saved as a second tactic.
TEST_F(SyncPushTest, AStalePushIsMergedAndForksOnlyADeletionAgainstAnEditOnce) {
    const OrderedJson board = j(
        R"({"placements":[{"id":"p1","x":0.2,"y":0.3},{"id":"p2","x":0.5,"y":0.5,"ord":1}],)"
        R"("frames":[{"id":"f1","i":0,"poses":[{"id":"q1","p":"p1"}]}]})");
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, board));
    seed(SyncRootTable::tactics, cloudTactic("open", "Open", 1, 0));
    rename(SyncRootTable::tactics, "t", "Press mine", 10);
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, [](db::DatabaseSession& session) {
        session.customStatement("UPDATE tactic_placements SET canonical_x = 0.9 WHERE id = 'p1'", {},
                                {"tactic_placements"});
    }));
    rename(SyncRootTable::tactics, "open", "Open mine", 10);
    open.insert("open");
    // The cloud took another device's board meanwhile: p1 deleted there, p2 moved.
    OrderedJson theirsBoard = board;
    theirsBoard["placements"].erase(0);
    // After the erase, index 0 is p2. The pose goes too, because it refers to the deleted p1.
    theirsBoard["placements"][0]["x"] = 0.7;
    theirsBoard["frames"][0].erase("poses");
    answerEach([&](const OrderedJson& operation) {
        const std::string id = operation.at("id");
        return OrderedJson{{"status", "stale"},
                           {"row", cloudTactic(id, id + " theirs", 3, 20, id == "t" ? theirsBoard : OrderedJson::object())}};
    });
    await(engine().push());

    const auto all = tactics();
    // The two seeded tactics plus one copy; "open" had no such conflict and adds none.
    ASSERT_EQ(all.size(), 3u);
    const db::Tactic* forked = nullptr;
    for (const auto& row : all) {
        if (row.clonedFromTacticId == std::optional<std::string>("t")) {
            forked = &row;
        }
    }
    ASSERT_NE(forked, nullptr) << "p1 moved here and deleted there cannot be kept both ways";
    EXPECT_EQ(forked->name, "Press mine (this device)");
    EXPECT_TRUE(forked->isDirty);
    const auto copied = await(database->select(db::Query<db::TacticPlacementsTable>().where(
        db::TacticPlacementsTable::tacticId.equals(forked->id))));
    // The copy holds both placements, including the p1 that the cloud deleted, under ids of its
    // own.
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_NE(copied[0].id, "p1");

    // The tactic follows the cloud for p1, takes its move of p2, keeps the local name, and goes
    // out again at once on the cloud's version.
    const auto kept = await(database->select(
        db::Query<db::TacticPlacementsTable>().where(db::TacticPlacementsTable::tacticId.equals("t"))));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, "p2");
    EXPECT_DOUBLE_EQ(kept[0].canonicalX, 0.7);
    EXPECT_EQ(tactic("t")->name, "Press mine");
    EXPECT_EQ(tactic("t")->version, 3);
    EXPECT_EQ(outboxOf("t")->status, "pending");
    // A merge is not a failed attempt, so there is no back-off.
    EXPECT_EQ(outboxOf("t")->nextAttemptAt, clock->now());

    const auto openOne = tactic("open");
    EXPECT_EQ(openOne->name, "Open mine");
    EXPECT_EQ(openOne->version, 3);
    EXPECT_EQ(outboxOf("open")->status, "pending");

    // A second such conflict while the copy is still unpushed keeps this device's side.
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, [](db::DatabaseSession& session) {
        session.customStatement("UPDATE tactic_placements SET canonical_y = 0.1 WHERE id = 'p2'", {},
                                {"tactic_placements"});
    }));
    answerEach([](const OrderedJson& operation) -> OrderedJson {
        const std::string id = operation.at("id");
        if (id != "t") {
            // The copy gets no result and therefore remains unpushed, the condition under which a
            // second conflict makes no further copy.
            return nullptr;
        }
        // The row comes without a board, so for the merge the cloud has deleted p2, which was just
        // edited here.
        return OrderedJson{{"status", "stale"}, {"row", cloudTactic(id, "theirs again", 4, 40)}};
    });
    await(engine().push());
    EXPECT_EQ(tactics().size(), 3u);
    EXPECT_EQ(tactic("t")->version, 4);
    const auto after = await(database->select(
        db::Query<db::TacticPlacementsTable>().where(db::TacticPlacementsTable::tacticId.equals("t"))));
    ASSERT_EQ(after.size(), 1u) << "p2 edited here stays though the cloud deleted it";
    EXPECT_DOUBLE_EQ(after[0].canonicalY, 0.1);
}

}  // namespace
}  // namespace corvane
