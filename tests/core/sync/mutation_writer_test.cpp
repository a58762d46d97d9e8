/*
 * Runs MutationWriter against a temporary database and reads back the outbox rows, dirty flags and
 * change counts that its writes leave behind. The fixture gives the writer a manual clock, a
 * counting source of operation ids and a delay function that records waits instead of sleeping, so
 * ids, times and retries have exact expected values. Writes go through the writer, while the
 * checks query the tables directly and so see what was committed. The writer's lambdas hold a
 * pointer to the fixture, which therefore has to outlive every writer it builds.
 */
#include "core/sync/mutation_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/json/json.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::await;
using namespace std::chrono_literals;

const Timestamp kStart = time::fromDatabaseSeconds(1'740'000'000);

class MutationWriterTest : public ::testing::Test {
protected:
    // The database gets the same manual clock as the writer, so times from either side agree. Two
    // teams are seeded so that a test can show that a write to one leaves the other alone.
    void SetUp() override {
        database = temp.open(std::nullopt, clock);
        for (const char* id : {"team-1", "team-2"}) {
            await(database->insert(db::TeamsCompanion::insert(id, "football", id, kStart, kStart)));
        }
    }

    // The id counter and the recorded waits belong to the fixture, so they carry on across writers
    // built in one test. The counter is raised before use, which makes the first id op-1.
    MutationWriter writer(std::function<void()> onChange = [] {}) {
        return MutationWriter(MutationWriter::Options{database, std::move(onChange), clock,
                                                      [this] { return "op-" + std::to_string(++operations); },
                                                      [this](std::chrono::milliseconds delay) {
                                                          // The ready future lets a retry go ahead at once, so
                                                          // the tests check the backoff without spending its
                                                          // time.
                                                          waits.push_back(delay);
                                                          return QtFuture::makeReadyFuture();
                                                      }});
    }

    std::vector<db::SyncOutboxData> outbox() {
        return await(
            database->select(db::Query<db::SyncOutboxTable>().orderBy(db::SyncOutboxTable::createdAt.asc())));
    }
    bool dirty(const char* id) {
        return await(database->selectSingle(db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals(id))))
            .isDirty;
    }
    // Folds the outcome into one string so that a table of cases can hold it: the error code of a
    // refusal, or "none" when the future completes. Exceptions of other types pass through and
    // fail the test.
    std::string refusalOf(QFuture<void> future) {
        try {
            await(std::move(future));
        } catch (const AppException& error) {
            // A refusal without a code gives an empty string, which differs from "none" and so
            // cannot pass for success.
            return error.code().value_or("");
        }
        return "none";
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
    ::corvane::testing::TempDatabase temp;
    // Declared after temp, so this handle is released before temp is destroyed.
    std::shared_ptr<AppDatabase> database;
    int operations = 0;
    std::vector<std::chrono::milliseconds> waits;
};

const SyncRoot kTeam1{SyncRootTable::teams, "team-1"};
const SyncRoot kTeam2{SyncRootTable::teams, "team-2"};

// A second write to the same root updates its row in place: the creation time stays at kStart,
// while the operation id becomes op-2 and the next attempt moves to the time of the later write, 5
// s on.
TEST_F(MutationWriterTest, TwoWritesLeaveOneOutboxRowWithTheLaterOperation) {
    int changes = 0;
    MutationWriter w = writer([&] { ++changes; });
    // The body's return value comes back through the future, and a body that returns nothing works
    // as well.
    EXPECT_EQ(await(w.write(kTeam1, [](db::DatabaseSession&) { return 7; })), 7);
    clock->advance(5s);
    await(w.write(kTeam1, [](db::DatabaseSession&) {}));
    const auto rows = outbox();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rootTable, "teams");
    EXPECT_EQ(rows[0].kind, "upsert");
    EXPECT_EQ(rows[0].opId, "op-2");
    EXPECT_EQ(rows[0].attemptCount, 0);
    EXPECT_EQ(rows[0].createdAt, kStart);
    EXPECT_EQ(rows[0].nextAttemptAt, kStart + 5s);
    EXPECT_EQ(rows[0].payload, std::nullopt);
    EXPECT_TRUE(dirty("team-1"));
    EXPECT_FALSE(dirty("team-2"));
    // The change function runs once per write, even when the write only updates a row that is
    // already queued.
    EXPECT_EQ(changes, 2);
}

TEST_F(MutationWriterTest, AWriteRevivesARejectedRow) {
    MutationWriter w = writer();
    await(w.write(kTeam1, [](db::DatabaseSession&) {}));
    // Every field set here differs from what a fresh write leaves, so the checks below prove that
    // each one is reset.
    await(database->update(db::SyncOutboxCompanion{.status = std::string("rejected"),
                                                   .attemptCount = 4,
                                                   .nextAttemptAt = kStart + 1h,
                                                   .lastError = std::optional<std::string>("refused"),
                                                   .lastErrorCode = std::optional<std::string>("rls")},
                           db::everyRow()));
    clock->advance(10s);
    await(w.write(kTeam1, [](db::DatabaseSession&) {}));
    const auto row = outbox().at(0);
    EXPECT_EQ(row.status, "pending");
    EXPECT_EQ(row.attemptCount, 0);
    // The new due time, 10 s after the start, is earlier than the stored one at 1 h. The write has
    // to replace it, not keep the later of the two.
    EXPECT_EQ(row.nextAttemptAt, kStart + 10s);
    EXPECT_EQ(row.lastError, std::nullopt);
    EXPECT_EQ(row.lastErrorCode, std::nullopt);
}

TEST_F(MutationWriterTest, RefusesWritesOfFrozenOrViewOnlyWorkspacesBeforeWritingAnything) {
    struct Case {
        std::optional<std::string> frozen;
        std::optional<std::string> role;
        std::string refusal;
    };
    // A frozen workspace is reported first: "true" with viewer gives workspace_revoked, not
    // workspace_read_only, and even an owner is refused. A missing setting counts as permission,
    // as the last case has neither.
    for (const Case& c : std::vector<Case>{{"true", "viewer", "workspace_revoked"},
                                           {"false", "viewer", "workspace_read_only"},
                                           {"true", "owner", "workspace_revoked"},
                                           {std::nullopt, "editor", "none"},
                                           {std::nullopt, std::nullopt, "none"}}) {
        // The cases share one database, so rows and settings of the previous case have to go
        // before the next one.
        await(database->deleteWhere<db::SyncOutboxTable>(db::everyRow()));
        await(database->deleteWhere<db::AppSettingsTable>(db::everyRow()));
        if (c.frozen) {
            await(database->setSetting("writes_frozen", *c.frozen));
        }
        if (c.role) {
            await(database->setSetting("active_workspace_role", *c.role));
        }
        int changes = 0;
        bool ran = false;
        MutationWriter w = writer([&] { ++changes; });
        EXPECT_EQ(refusalOf(w.write(kTeam1, [&](db::DatabaseSession&) { ran = true; })), c.refusal);
        EXPECT_EQ(refusalOf(w.enqueueUpload(OrderedJson{{"a", 1}}, kTeam2)), c.refusal);
        const bool allowed = c.refusal == "none";
        EXPECT_EQ(ran, allowed);
        // An allowed case leaves an upsert row for team-1 and an upload row for team-2, with one
        // notification each. A refused case must not even run the body.
        EXPECT_EQ(outbox().size(), allowed ? 2u : 0u);
        EXPECT_EQ(changes, allowed ? 2 : 0);
    }
}

TEST_F(MutationWriterTest, RetriesALockedDatabaseWithGrowingWaits) {
    int changes = 0;
    int runs = 0;
    MutationWriter w = writer([&] { ++changes; });
    await(w.write(kTeam1, [&](db::DatabaseSession& session) {
        ++runs;
        // The update runs before the throw, so an attempt fails after it has already written
        // something.
        session.customStatement("UPDATE teams SET name = ? WHERE id = ?",
                                {std::string("run " + std::to_string(runs)), std::string("team-2")},
                                {"teams"});
        if (runs <= 2) {
            // Both messages must be recognised as a lock by their text, since a plain
            // runtime_error carries nothing else.
            throw std::runtime_error(runs == 1 ? "database is locked" : "SqliteException(5): busy");
        }
    }));
    EXPECT_EQ(runs, 3);
    // The wait doubles from 80 ms: run 1 fails and waits 80, run 2 fails and waits 160, run 3
    // succeeds.
    EXPECT_THAT(waits, ::testing::ElementsAre(80ms, 160ms));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(outbox().size(), 1u);
    // Three runs used up a single operation id.
    EXPECT_EQ(outbox()[0].opId, "op-1");

    runs = 0;
    waits.clear();
    EXPECT_THROW(await(w.write(kTeam1,
                               [&](db::DatabaseSession&) {
                                   ++runs;
                                   throw std::runtime_error("database is locked");
                               })),
                 std::runtime_error);
    // One first attempt and five retries, with waits from 80 ms up to 80 * 16 = 1280 ms. The sixth
    // failure goes to the caller without another wait, and changes keeps the 1 from the write
    // above.
    EXPECT_EQ(runs, 6);
    EXPECT_THAT(waits, ::testing::ElementsAre(80ms, 160ms, 320ms, 640ms, 1280ms));
    EXPECT_EQ(changes, 1);
}

TEST_F(MutationWriterTest, WriteAllMarksRootsInOrderAndAFailureRollsEverythingBack) {
    int changes = 0;
    MutationWriter w = writer([&] { ++changes; });
    EXPECT_THROW(await(w.writeAll({kTeam2, kTeam1},
                                  [](db::DatabaseSession& session) {
                                      session.customStatement("UPDATE teams SET name = 'x'", {}, {"teams"});
                                      throw std::logic_error("no");
                                  })),
                 std::logic_error);
    EXPECT_TRUE(outbox().empty());
    EXPECT_FALSE(dirty("team-1"));
    EXPECT_EQ(changes, 0);

    await(w.writeAll({kTeam2, kTeam1}, [](db::DatabaseSession&) {}));
    const auto rows = outbox();
    ASSERT_EQ(rows.size(), 2u);
    // The failed call above used up no id, so team-2, listed first, gets op-1.
    EXPECT_EQ(rows[0].opId, "op-1");
    EXPECT_EQ(rows[0].rootId, "team-2");
    EXPECT_EQ(rows[1].rootId, "team-1");
    EXPECT_TRUE(dirty("team-1") && dirty("team-2"));
    // One call notifies once, however many roots it marks.
    EXPECT_EQ(changes, 1);
}

TEST_F(MutationWriterTest, AnUploadReplacesItsPayloadAndLeavesTheUpsertRowAlone) {
    MutationWriter w = writer();
    await(w.write(kTeam1, [](db::DatabaseSession&) {}));
    // Clears the flag that the write set, so that the last check can show that uploads do not set
    // it again.
    await(database->update(db::TeamsCompanion{.isDirty = false}, db::everyRow()));
    await(w.enqueueUpload(OrderedJson{{"bucket", "team-logos"}, {"n", 1}}, kTeam1));
    await(w.enqueueUpload(OrderedJson{{"bucket", "team-logos"}, {"n", 2}}, kTeam1));
    const auto rows = outbox();
    // Upsert and upload rows of one root exist side by side. The second upload takes the place of
    // the first, so op-2 is gone and only the payload with n = 2 remains.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, "upsert");
    EXPECT_EQ(rows[0].opId, "op-1");
    EXPECT_EQ(rows[1].kind, "upload");
    EXPECT_EQ(rows[1].opId, "op-3");
    EXPECT_EQ(rows[1].payload, R"({"bucket":"team-logos","n":2})");
    EXPECT_FALSE(dirty("team-1"));
}

TEST_F(MutationWriterTest, WritersWithoutAChangeFunctionFireTheHookOnlyWhileItIsInstalled) {
    // With an empty change function the writer falls back to the hook set by setLocalChangeHook.
    // This first write finds no hook and still completes.
    MutationWriter w(MutationWriter::Options{database, {}, clock});
    await(w.write(kTeam1, [](db::DatabaseSession&) {}));
    int fired = 0;
    setLocalChangeHook([&] { ++fired; });
    await(w.write(kTeam1, [](db::DatabaseSession&) {}));
    // The hook refers to a local variable and is set outside the writer, so it has to be removed
    // before the test returns.
    setLocalChangeHook({});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(outbox().size(), 1u);
}

TEST(MutationWriterProviderTest, ProvidesAWriterOverTheContainersDatabase) {
    ::corvane::testing::TempDatabase temp;
    auto database = temp.open();
    ProviderContainer container(
        {appDatabaseProvider.overrideWith([database](ProviderRef&) { return database; })});
    EXPECT_NE(container.read(mutationWriterProvider), nullptr);
}

}  // namespace
}  // namespace corvane
