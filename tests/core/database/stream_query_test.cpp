/*
 * Checks live queries against a temporary database: a stream delivers a value when it is first
 * listened to and another after a commit that changes a table it reads. The tests wait for that
 * first value so that the starting count is known, then write through the same handle or a second
 * one and count what arrives. Deliveries come through the event loop, so waitUntil stands before
 * values that must come, and settle before a check that nothing more came. Without that pause such
 * a check could pass merely because the extra value was still on its way.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <atomic>

#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/test_values.h"

namespace corvane {
namespace {

using namespace db;
using testing::await;
using testing::record;
using testing::TempDatabase;
using testing::waitUntil;

using testing::at;

// Gives each test a database of its own. Members are destroyed in reverse order, so the handle is
// released before the temporary storage it was opened from; swapping the two would also call
// open() on an object not yet constructed.
class StreamQuery : public ::testing::Test {
protected:
    TempDatabase temp;
    std::shared_ptr<AppDatabase> database = temp.open();

    void addTactic(const std::string& id) {
        await(database->insert(TacticsCompanion::insert(id, "T " + id, at(0), at(0))));
    }
    // A write to an unrelated table that every test can wait for, so that anything the watched query
    // would still deliver has been delivered.
    void settle() {
        // A fresh stream delivers its current value even for a setting that was never written, so
        // this first value serves as the marker that runs queued earlier are through. Draining the
        // loop then hands over deliveries already posted to this thread.
        auto marker = record(database->watchSetting("settle"));
        waitUntil([&] { return !marker->values.empty(); });
        testing::drainEvents();
    }
};

std::vector<std::string> ids(const std::vector<Tactic>& rows) {
    std::vector<std::string> out;
    for (const Tactic& row : rows) {
        out.push_back(row.id);
    }
    return out;
}

TEST_F(StreamQuery, RunsAtOnceAndAgainAfterEachCommitThatChangedItsTable) {
    auto watched = record(database->watchRows(Query<TacticsTable>().orderBy(TacticsTable::id.asc())));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 1; }));
    EXPECT_TRUE(watched->values[0].empty());
    addTactic("a");
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 2; }));
    EXPECT_EQ(ids(watched->values[1]), std::vector<std::string>{"a"});

    await(database->setSetting("unrelated", "x"));  // another table: no run
    await(database->update(TacticsCompanion{.rating = 3}, TacticsTable::id.equals("nobody")));  // no row changed
    settle();
    EXPECT_EQ(watched->values.size(), 2U);
}

TEST_F(StreamQuery, NeverRunsAfterARollback) {
    auto watched = record(database->watchRows(Query<TacticsTable>()));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 1; }));
    // The insert succeeds inside the transaction and the throw undoes it; the error must come back
    // through the future, which failureOf turns into a non-empty text.
    EXPECT_FALSE(testing::failureOf(database->transaction([](DatabaseSession& s) {
                                         s.insert(TacticsCompanion::insert("a", "A", at(0), at(0)));
                                         throw std::runtime_error("no");
                                     }))
                     .empty());
    EXPECT_FALSE(testing::failureOf(database->insert(TacticFramesCompanion::insert("f", "missing", 0, at(0), at(0))))
                     .empty());
    settle();
    EXPECT_EQ(watched->values.size(), 1U);
}

TEST_F(StreamQuery, ATransactionIsOneRunAndBurstsAreCoalesced) {
    auto watched = record(database->watchRows(Query<TacticsTable>()));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 1; }));
    await(database->transaction([](DatabaseSession& s) {
        for (int i = 0; i < 20; ++i) {
            s.insert(TacticsCompanion::insert("t" + std::to_string(i), "T", at(0), at(0)));
        }
    }));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 2; }));
    EXPECT_EQ(watched->values[1].size(), 20U);

    // Writes queued back to back: the runs they cause share the queue, and the last value is complete.
    std::vector<QFuture<void>> writes;
    for (int i = 0; i < 50; ++i) {
        // The futures are kept and awaited only after the loop, since awaiting each insert here
        // would leave no backlog for the runs to share.
        writes.push_back(database->insert(TacticsCompanion::insert("b" + std::to_string(i), "B", at(0), at(0))));
    }
    for (auto& write : writes) {
        await(write);
    }
    // 20 rows from the transaction plus 50 from the burst. The number of values in between depends
    // on timing, so the wait is on the content of the last one.
    ASSERT_TRUE(waitUntil([&] { return watched->values.back().size() == 70U; }));
    settle();
    // One value per write would give 2 + 50 = 52; anything below shows that at least one run
    // served several commits.
    EXPECT_LT(watched->values.size(), 2U + 50U);
    for (std::size_t i = 1; i < watched->values.size(); ++i) {
        EXPECT_LE(watched->values[i - 1].size(), watched->values[i].size());  // in commit order
    }
}

TEST_F(StreamQuery, TheQueriesOfOneCommitDeliverInOneTurn) {
    std::vector<std::string> seen;
    QObject context;
    bool markerPosted = false;
    // Each delivery of the commit posts a marker once: a later turn of the loop.
    const auto heard = [&](const char* name) {
        return [&, name](const auto&) {
            seen.emplace_back(name);
            // exchange returns the old flag, so the first delivery after a reset posts the marker
            // and the later ones do not.
            if (!std::exchange(markerPosted, true)) {
                QMetaObject::invokeMethod(
                    &context, [&] { seen.emplace_back("next turn"); }, Qt::QueuedConnection);
            }
        };
    };
    addTactic("a");
    auto tactics = database->watchRows(Query<TacticsTable>()).listen(heard("tactics"));
    auto placements = database->watchRows(Query<TacticPlacementsTable>()).listen(heard("placements"));
    auto frames = database->watchRows(Query<TacticFramesTable>()).listen(heard("frames"));
    ASSERT_TRUE(waitUntil([&] { return seen.size() >= 3 && markerPosted; }));
    settle();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        seen.clear();
        markerPosted = false;
        await(database->transaction([round](DatabaseSession& s) {
            // Round 0 sets the rating to 0, which the new row already has from the column default:
            // a matched row counts as changed even if its value stays the same.
            s.update(TacticsCompanion{.rating = round}, TacticsTable::id.equals("a"));
            s.insert(
                TacticPlacementsCompanion::insert("p" + std::to_string(round), "a", 0.5, 0.5, at(0), at(0)));
        }));
        ASSERT_TRUE(waitUntil([&] { return seen.size() == 3; }));
        settle();
        // The two streams may deliver in either order, so the first two entries are sorted. Had
        // the loop turned between them, the marker would be second, and sorting would leave "next
        // turn" ahead of the last delivery, failing the comparison.
        std::sort(seen.begin(), seen.begin() + 2);
        EXPECT_EQ(seen, (std::vector<std::string>{"placements", "tactics", "next turn"}));
    }
}

// Whoever awaits a write finds its rows in the streams already: the editor would otherwise show the
// old row for a turn and animate back to it.
TEST_F(StreamQuery, AWriteCompletesAfterTheStreamsHaveItsRows) {
    addTactic("a");
    auto placements = record(database->watchRows(Query<TacticPlacementsTable>()));
    ASSERT_TRUE(waitUntil([&] { return placements->values.size() == 1; }));
    QObject context;
    // Looks only at the newest value; it needs at least one delivery, which the wait above
    // ensures, because back() on an empty list is undefined.
    const auto shown = [&](const std::string& id) {
        const std::vector<TacticPlacement>& last = placements->values.back();
        return std::any_of(last.begin(), last.end(), [&](const TacticPlacement& row) { return row.id == id; });
    };
    std::vector<std::string> missing;
    int replies = 0;
    const auto write = [&](const std::string& id) {
        database->insert(TacticPlacementsCompanion::insert(id, "a", 0.5, 0.5, at(0), at(0)))
            .then(&context, [&, id] {
                ++replies;
                if (!shown(id)) {
                    missing.push_back(id);
                }
            });
    };
    // One at a time, and in bursts whose commits join a run still queued.
    for (int i = 0; i < 20; ++i) {
        write("single" + std::to_string(i));
        ASSERT_TRUE(waitUntil([&] { return replies == i + 1; }));
    }
    for (int i = 0; i < 30; ++i) {
        write("burst" + std::to_string(i));
    }
    ASSERT_TRUE(waitUntil([&] { return replies == 50; }));
    EXPECT_EQ(missing, std::vector<std::string>{});
    // A write that no stream reads answers at once.
    await(database->setSetting("unwatched", "x"));
}

TEST_F(StreamQuery, CascadedDeletesReachQueriesOverTheChildTables) {
    addTactic("a");
    await(database->insert(TacticFramesCompanion::insert("f", "a", 0, at(0), at(0))));
    await(database->insert(TacticPlacementsCompanion::insert("p", "a", 0.5, 0.5, at(0), at(0))));
    await(database->insert(TacticFramePosesCompanion::insert("pose", "f", "p", 0.5, 0.5, at(0), at(0))));
    auto poses = record(database->watchRows(Query<TacticFramePosesTable>()));
    ASSERT_TRUE(waitUntil([&] { return poses->values.size() == 1; }));
    EXPECT_EQ(poses->values[0].size(), 1U);
    // Only tactics is named here; the pose goes through the foreign keys, from the tactic to its
    // frame and placement and from these to the pose. The stream must hear of rows SQLite removes
    // by itself.
    await(database->deleteWhere<TacticsTable>(TacticsTable::id.equals("a")));
    ASSERT_TRUE(waitUntil([&] { return poses->values.size() == 2; }));
    EXPECT_TRUE(poses->values[1].empty());
}

TEST_F(StreamQuery, RawQueriesRunAgainForTheTablesTheyNameAndRawWritesForTheTablesTheyDeclare) {
    await(database->insert(ProfilesCompanion::insert("u1", at(0), at(0))));
    const std::string sql =
        "SELECT c.id AS id, p.nickname AS nickname FROM content_comments c LEFT JOIN profiles p ON p.id = c.author_id";
    // The listed tables decide which commits cause a new run, so both sides of the join are given.
    // Without ProfilesTable the nickname update below would bring no third value.
    auto joined = record(database->watchCustom(sql, {}, tablesOf<ContentCommentsTable, ProfilesTable>()));
    ASSERT_TRUE(waitUntil([&] { return joined->values.size() == 1; }));
    await(database->insert(ContentCommentsCompanion::insert("c1", "tactic", "t", "u1", "hi", at(0), at(0))));
    ASSERT_TRUE(waitUntil([&] { return joined->values.size() == 2; }));
    await(database->customStatement("UPDATE profiles SET nickname = ? WHERE id = ?", {std::string("coach"),
                                                                                       std::string("u1")},
                                    tablesOf<ProfilesTable>()));
    ASSERT_TRUE(waitUntil([&] { return joined->values.size() == 3; }));
    EXPECT_EQ(joined->values[2].at(0).text("nickname"), "coach");
}

TEST_F(StreamQuery, DeliversOnTheListeningThreadAndStopsWhenCancelled) {
    std::atomic<QThread*> delivered{nullptr};
    std::atomic<int> runs{0};
    // Counts in the query body itself, so a run whose result is never delivered would still show
    // up.
    auto watched = database->watch(tablesOf<TacticsTable>(), [&runs](DatabaseSession& s) {
        ++runs;
        return s.select(Query<TacticsTable>()).size();
    });
    std::vector<std::size_t> seen;
    {
        Subscription subscription = watched.listen([&](const std::size_t& count) {
            delivered = QThread::currentThread();
            seen.push_back(count);
        });
        ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
        EXPECT_EQ(delivered.load(), QThread::currentThread());
    }
    const int before = runs;
    addTactic("a");
    settle();
    EXPECT_EQ(seen.size(), 1U);
    EXPECT_EQ(runs.load(), before);
}

TEST_F(StreamQuery, AFailingRunSendsItsErrorAndTheStreamGoesOn) {
    auto watched = record(database->watchRows(Query<PlayersTable>()));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 1; }));
    // Raw SQL gets past the typed insert and stores a text that is no date. The write succeeds;
    // the failure comes when the stream's run reads the row.
    await(database->customStatement("INSERT INTO players (id, team_id, display_name, primary_position_code, "
                                    "created_at, updated_at, date_of_birth) VALUES ('p', 't', 'A', 'ST', 0, 0, 'soon')",
                                    {}, tablesOf<PlayersTable>()));
    ASSERT_TRUE(waitUntil([&] { return watched->errors.size() == 1; }));
    EXPECT_NE(watched->errors[0].find("Invalid calendar date"), std::string::npos);
    await(database->customStatement("UPDATE players SET date_of_birth = NULL", {}, tablesOf<PlayersTable>()));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 2; }));
    EXPECT_EQ(watched->values[1].size(), 1U);
}

TEST_F(StreamQuery, WritesOfAnotherOpenerOfTheFileReachTheStream) {
    // A second handle on the same file: the stream was made by the first, so it must learn of a
    // commit it did not carry out.
    auto other = temp.open();
    auto watched = record(database->watchSetting("active_workspace_id"));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 1; }));
    EXPECT_EQ(watched->values[0], std::nullopt);
    await(other->setSetting("active_workspace_id", "w2"));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 2; }));
    EXPECT_EQ(watched->values[1], "w2");
}

TEST_F(StreamQuery, StreamsEndWhenTheWorkerStops) {
    auto watched = record(database->watchRows(Query<TacticsTable>()));
    ASSERT_TRUE(waitUntil([&] { return watched->values.size() == 1; }));
    database->close();
    ASSERT_TRUE(waitUntil([&] { return watched->done; }));
    // A stream started after close gets one error and is marked done, instead of leaving its
    // listener waiting.
    auto late = record(database->watchRows(Query<TacticsTable>()));
    ASSERT_TRUE(waitUntil([&] { return late->done; }));
    EXPECT_EQ(late->errors.size(), 1U);
}

}  // namespace
}  // namespace corvane
