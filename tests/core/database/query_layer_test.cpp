/*
 * Exercises the typed and raw query calls against a new database for each test. Writes go in
 * through companions, where a slot left out is not written, or through whole rows, and are read
 * back as typed rows; raw SQL is used where the stored form matters or where a typed write could
 * not express the value. Calls on the database return futures that are awaited before the next
 * step relies on them, while calls on a DatabaseSession inside a transaction body return directly.
 * A refused call is recognised by the text that failureOf returns. Foreign keys are enforced, so
 * parent rows are inserted before their children.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/test_values.h"

namespace corvane {
namespace {

using namespace db;
using namespace std::chrono;
using testing::await;
using testing::failureOf;
using testing::TempDatabase;

using testing::at;

// Builds a tactic that can be inserted as it is. It also sets workspaceId and isDirty, which lets
// the upsert test show that columns missing from a later write are kept. at() counts milliseconds
// and the database keeps whole seconds, so multiples of 1000 read back equal.
TacticsCompanion tactic(const std::string& id) {
    auto companion = TacticsCompanion::insert(id, "Press high", at(1000), at(1000));
    companion.workspaceId = "w1";
    companion.isDirty = true;
    return companion;
}

// GoogleTest builds a new fixture object for each test, so no rows carry over from one test to the
// next.
class QueryLayer : public ::testing::Test {
protected:
    // Must stay declared before database: members are initialised in this order and destroyed in
    // reverse, so the folder exists when the file is opened and outlasts the fixture's hold on the
    // database.
    TempDatabase temp;
    std::shared_ptr<AppDatabase> database = temp.open();

    // selectSingle fails when no row matches, so a wrong id shows up as an error and not as an
    // empty tactic.
    Tactic tacticRow(const std::string& id) {
        return await(database->selectSingle(Query<TacticsTable>().where(TacticsTable::id.equals(id))));
    }
    // The table name is joined into the SQL, so pass literals only. Rows with deletedAt set are
    // counted as well, since nothing filters them out.
    std::int64_t count(const std::string& table) {
        return await(database->customSelect("SELECT COUNT(*) AS n FROM " + table)).front().integer("n");
    }
};

// Every typed write stores a coach's texts cleaned: names on one line without controls or bidi
// overrides, a note's body with its lines; the same for an insert, an insert-or-update and an update.
TEST_F(QueryLayer, TypedTextsAreStoredWithoutControlsAndNamesOnOneLine) {
    // The length 11 covers "Press", the NUL and " high"; without it the string would end at the
    // NUL. The literal is split before "evil" because the e would otherwise be read as one more
    // digit of the hex escape.
    const std::string hostile = std::string("Press\0 high", 11) + "\r\n\xE2\x80\xAE" "evil\xE2\x81\xA6 \xF0\x9F\x98\x80";
    // The NUL disappears, the CR LF pair becomes a single space, the direction marks disappear and
    // the emoji keeps its four bytes.
    const std::string cleaned = "Press high evil \xF0\x9F\x98\x80";
    auto inserted = tactic("t1");
    inserted.name = hostile;
    // Unlike a name, notes keep their line break: CR LF is reduced to LF and the trailing control
    // character is dropped.
    inserted.notes = std::string("Line one\r\nLine two\x07");
    await(database->insert(inserted));
    EXPECT_EQ(tacticRow("t1").name, cleaned);
    EXPECT_EQ(tacticRow("t1").notes, std::optional<std::string>("Line one\nLine two"));

    await(database->update(TacticsCompanion{.name = "Second\nline"}, TacticsTable::id.equals("t1")));
    EXPECT_EQ(tacticRow("t1").name, "Second line");

    // Tags are labels too: each text of the tags' JSON is kept on one line; clean tags stay as written.
    for (const auto& [tags, stored] : std::vector<std::pair<std::string, std::string>>{
             {R"([{"key":"Set\r\npiece\u0000","value":"\u202eleft\u0007"}])",
              R"([{"key":"Set piece","value":"left"}])"},
             {R"([{"key":"press","value":""}])", R"([{"key":"press","value":""}])"},
             {std::string("not json\0\n", 10), "not json "},
         }) {
        // In the first case the controls are JSON escapes inside a raw string, so they appear only
        // once the JSON is decoded. The last case does not parse and is cleaned as a plain label:
        // its 10 characters are "not json", a NUL that is dropped and a newline that becomes the
        // final space.
        await(database->update(TacticsCompanion{.tags = tags}, TacticsTable::id.equals("t1")));
        EXPECT_EQ(tacticRow("t1").tags, stored) << tags;
    }

    Tactic row = tacticRow("t1");
    // The tab turns into a space. The control at the end takes two bytes in UTF-8, and both must
    // go, or a broken character would be left in the name.
    row.name = "\xE2\x80\xAB" "Row\twrite\xC2\x9B";
    await(database->upsertRow(row));
    EXPECT_EQ(tacticRow("t1").name, "Row write");

    await(database->insert(TacticNotesCompanion{.id = "n1", .tacticId = "t1", .body = "Keep\nthese\r\nlines\xE2\x80\xAE",
                                                .canonicalX = 0.5, .canonicalY = 0.5, .createdAt = at(0),
                                                .updatedAt = at(0)}));
    const auto note = await(database->selectSingle(Query<TacticNotesTable>()));
    EXPECT_EQ(note.body, "Keep\nthese\nlines");
    // Texts that are not typed (ids, codes, stored JSON) are kept byte for byte.
    EXPECT_EQ(await(database->customSelect("SELECT id FROM tactics")).front().text("id"), "t1");
}

TEST_F(QueryLayer, InsertStoresDefaultsForColumnsLeftOut) {
    await(database->insert(tactic("t1")));
    const Tactic row = tacticRow("t1");
    EXPECT_EQ(row.status, "draft");
    EXPECT_EQ(row.version, 1);
    EXPECT_EQ(row.rating, 0);
    EXPECT_EQ(row.tags, "[]");
    EXPECT_EQ(row.phaseSide, "centre");
    EXPECT_EQ(row.teamId, std::nullopt);
    // Set by tactic(), unlike the values around it, which come from the column defaults.
    EXPECT_TRUE(row.isDirty);
    EXPECT_FALSE(row.hasUnsavedDraft);
}

TEST_F(QueryLayer, ARefusedInsertWritesNothing) {
    // Several required columns are absent, and the error has to name them together and not stop at
    // the first.
    TacticFramesCompanion missing{.id = "f1", .frameIndex = 0};
    const std::string failure = failureOf(database->insert(missing));
    EXPECT_NE(failure.find("tacticId: This value was required, but isn't present"), std::string::npos);
    EXPECT_NE(failure.find("createdAt"), std::string::npos);

    auto notFinite = tactic("t1");
    // The parent tactic has to be there, so that the refusals below can only concern the number
    // and not a missing foreign key.
    await(database->insert(notFinite));
    // SQLite would turn a bound NaN into NULL without naming the cause, so the value is refused
    // with its column name instead.
    auto placement = TacticPlacementsCompanion::insert("p1", "t1", std::nan(""), 0.5, at(0), at(0));
    EXPECT_NE(failureOf(database->insert(placement)).find("canonicalX: This value is not a finite number"),
              std::string::npos);
    // The table is still empty and the UPDATE would match no row, so this failure comes from the
    // bound value itself. Raw statements are therefore checked as typed writes are.
    EXPECT_NE(failureOf(database->customStatement("UPDATE tactic_placements SET canonical_x = ?",
                                                  {std::numeric_limits<double>::infinity()}))
                  .find("not finite"),
              std::string::npos);
    EXPECT_EQ(count("tactic_placements"), 0);
}

TEST_F(QueryLayer, UpsertUpdatesOnlyTheGivenColumnsOfAnExistingRow) {
    await(database->insert(tactic("t1")));
    TacticsCompanion pulled = TacticsCompanion::insert("t1", "Renamed", at(5000), at(6000));
    pulled.notes = "from the backend";
    // The id already exists, so this becomes an update of just the columns that the companion
    // holds.
    await(database->upsert(pulled));
    const Tactic row = tacticRow("t1");
    EXPECT_EQ(row.name, "Renamed");
    EXPECT_EQ(row.notes, "from the backend");
    EXPECT_EQ(row.createdAt, at(5000));  // created_at is written too when given
    EXPECT_EQ(row.workspaceId, "w1");    // not given: kept, where a replace would have reset it
    EXPECT_TRUE(row.isDirty);
}

TEST_F(QueryLayer, WholeRowUpsertKeepsStoredValuesOfNullFieldsWhileACompanionNullClears) {
    await(database->insert(tactic("t1")));
    auto placement = TacticPlacementsCompanion::insert("p1", "t1", 0.1, 0.2, at(0), at(0));
    placement.playerId = "player-1";
    placement.roleCode = "GK";
    await(database->insert(placement));
    // Queries again on each call, so every expectation below sees what is stored at that moment.
    const auto read = [&] {
        return await(database->selectSingle(Query<TacticPlacementsTable>().where(TacticPlacementsTable::id.equals("p1"))));
    };
    // A whole row cannot tell a null meant to clear a column from one that was never filled in, so
    // upsertRow skips null fields. Clearing a column takes a companion.
    TacticPlacement moved = read();
    moved.canonicalX = 0.9;
    moved.playerId = std::nullopt;
    await(database->upsertRow(moved));
    EXPECT_EQ(read().canonicalX, 0.9);
    EXPECT_EQ(read().playerId, "player-1");  // a null field of a whole row leaves the column alone

    // Naming the slot makes the difference: nullopt given here is a value to write, while roleCode
    // is not mentioned and so is not touched.
    await(database->update(TacticPlacementsCompanion{.playerId = std::nullopt}, TacticPlacementsTable::id.equals("p1")));
    EXPECT_EQ(read().playerId, std::nullopt);  // a present null clears it
    EXPECT_EQ(read().roleCode, "GK");          // an absent slot leaves it
}

TEST_F(QueryLayer, ReplaceAndIgnoreBatchesDoWhatTheyName) {
    await(database->insert(tactic("t1")));
    auto first = TacticNotesCompanion::insert("n1", "t1", 0.5, 0.5, at(0), at(0));
    first.body = "first";
    // Differs from the column's default, so the replace at the end can be seen to reset it.
    first.kind = "callout";
    await(database->insert(first));
    auto second = TacticNotesCompanion::insert("n1", "t1", 0.1, 0.1, at(0), at(0));
    second.body = "second";
    auto other = TacticNotesCompanion::insert("n2", "t1", 0.3, 0.3, at(0), at(0));
    // 19 is SQLite's constraint error code; a plain insert does not tolerate an id that is already
    // taken.
    EXPECT_NE(failureOf(database->insert(second)).find("SqliteException(19)"), std::string::npos);

    // The batch mixes a taken id with a free one: n1 is skipped, n2 is still written, and the call
    // as a whole succeeds.
    await(database->insertAll(std::vector{second, other}, InsertMode::insertOrIgnore));
    auto notes = await(database->select(Query<TacticNotesTable>().orderBy(TacticNotesTable::id.asc())));
    ASSERT_EQ(notes.size(), 2U);
    EXPECT_EQ(notes[0].body, "first");

    // REPLACE in SQLite deletes the old row before inserting the new one. On a table with
    // children, that deletion would also trigger their cascades.
    await(database->insertAll(std::vector{second}, InsertMode::insertOrReplace));
    notes = await(database->select(Query<TacticNotesTable>().where(TacticNotesTable::id.equals("n1"))));
    EXPECT_EQ(notes.at(0).body, "second");
    EXPECT_EQ(notes.at(0).kind, "sticky");  // replaced whole: what the write left out is back at its default
}

TEST_F(QueryLayer, UpdateReportsChangedRowsAndAnEmptyCompanionWritesNothing) {
    await(database->insert(tactic("t1")));
    await(database->insert(tactic("t2")));
    // Three ids are asked for but t3 does not exist, so the count is of rows changed and not of
    // ids given.
    EXPECT_EQ(await(database->update(TacticsCompanion{.rating = 4}, TacticsTable::id.isIn({"t1", "t2", "t3"}))), 2);
    // With no column to set there is no valid UPDATE to run, so the result is 0 even though the
    // condition matches both rows.
    EXPECT_EQ(await(database->update(TacticsCompanion{}, everyRow())), 0);
    EXPECT_EQ(tacticRow("t2").rating, 4);
    EXPECT_EQ(await(database->deleteWhere<TacticsTable>(TacticsTable::id.equals("t2"))), 1);
    EXPECT_EQ(count("tactics"), 1);
}

TEST_F(QueryLayer, SelectsFilterOrderAndLimit) {
    for (const char* id : {"c", "a", "b", "d"}) {
        auto companion = tactic(id);
        // Only d is rated 5, which the strict comparison below leaves out.
        companion.rating = id[0] == 'd' ? 5 : 1;
        await(database->insert(companion));
    }
    // The filter leaves a, b and c, which descending order turns into c, b, a. limit(2, 1) then
    // skips one row and takes two, giving b and a.
    const auto rows = await(database->select(Query<TacticsTable>()
                                                 .where(TacticsTable::rating.isSmallerThan(5))
                                                 .orderBy(TacticsTable::id.desc())
                                                 .limit(2, 1)));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].id, "b");
    EXPECT_EQ(rows[1].id, "a");
    EXPECT_EQ(await(database->selectOptional(Query<TacticsTable>().where(TacticsTable::id.equals("zz")))), std::nullopt);
    EXPECT_NE(failureOf(database->selectSingle(Query<TacticsTable>().where(TacticsTable::id.equals("zz")))).find("No row"),
              std::string::npos);
    // Four rows match here. selectOptional accepts none or one and reports more as an error, so it
    // does not silently pick the first.
    EXPECT_NE(failureOf(database->selectOptional(Query<TacticsTable>())).find("at most one"), std::string::npos);
}

TEST_F(QueryLayer, AColumnLeftOutReadsAsNullAndOnlyANullableOneCanBe) {
    auto companion = tactic("t1");
    companion.documentJson = std::optional<std::string>(R"({"frames":[]})");
    companion.documentHash = std::optional<std::string>("h1");
    await(database->insert(companion));
    const auto rows = await(database->select(Query<TacticsTable>().leaving(TacticsTable::documentJson)));
    ASSERT_EQ(rows.size(), 1U);
    // The row alone does not show whether the column was null or left out. Writing such a row back
    // with upsertRow does not clear the document, as null fields are skipped there.
    EXPECT_EQ(rows[0].documentJson, std::nullopt);
    EXPECT_EQ(rows[0].documentHash, "h1");
    EXPECT_EQ(rows[0].name, "Press high");
    EXPECT_EQ(tacticRow("t1").documentJson, R"({"frames":[]})");
    // A field that cannot be null has no way to show that it was not read, so the query is refused
    // and no made-up value is returned.
    EXPECT_NE(failureOf(database->select(Query<TacticsTable>().leaving(TacticsTable::name))).find("not nullable"),
              std::string::npos);
}

TEST_F(QueryLayer, TransactionsRollBackOnFailureAndNestedOnesJoin) {
    // What the body returns becomes the result of the transaction, here the one row it has just
    // inserted.
    EXPECT_EQ(await(database->transaction([](DatabaseSession& s) {
                  s.insert(tactic("t1"));
                  return s.select(Query<TacticsTable>()).size();  // a body sees its own writes
              })),
              1U);
    // Three writes take different routes into one transaction: the session, the database and a
    // nested body. The throw has to undo all of them, leaving only t1. If the call on the database
    // were queued behind the running body, the body would wait for itself.
    const std::string failure = failureOf(database->transaction([this](DatabaseSession& s) {
        s.insert(tactic("t2"));
        // A call on the database from inside the body runs at once, in the same transaction.
        await(database->insert(tactic("t3")));
        s.transaction([](DatabaseSession& inner) { inner.insert(tactic("t4")); });
        throw std::runtime_error("the body failed");
    }));
    EXPECT_EQ(failure, "the body failed");
    EXPECT_EQ(count("tactics"), 1);

    // A nested body that fails inside an outer one that catches it: the outer commits both writes,
    // since the inner one joined rather than rolling back on its own.
    await(database->transaction([](DatabaseSession& s) {
        s.insert(tactic("t5"));
        try {
            s.transaction([](DatabaseSession& inner) {
                inner.insert(tactic("t6"));
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error&) {
        }
    }));
    // t1 from the first transaction, plus t5 and t6.
    EXPECT_EQ(count("tactics"), 3);
}

TEST_F(QueryLayer, ForeignKeysRefuseOrphansAndCascadeDeletes) {
    EXPECT_NE(failureOf(database->insert(TacticFramesCompanion::insert("f1", "nope", 0, at(0), at(0))))
                  .find("FOREIGN KEY constraint failed"),
              std::string::npos);
    // Parents go first: the pose refers to both the frame and the placement, and these refer to
    // the tactic.
    await(database->insert(tactic("t1")));
    await(database->insert(TacticFramesCompanion::insert("f1", "t1", 0, at(0), at(0))));
    await(database->insert(TacticPlacementsCompanion::insert("p1", "t1", 0.1, 0.1, at(0), at(0))));
    await(database->insert(TacticFramePosesCompanion::insert("pose", "f1", "p1", 0.2, 0.2, at(0), at(0))));
    await(database->insert(TacticActionsCompanion::insert("a1", "t1", 0, 0, 1, 1, at(0), at(0))));
    // Soft deletion keeps the children; deleting the row takes them with it, poses included.
    await(database->update(TacticsCompanion{.deletedAt = at(9000)}, TacticsTable::id.equals("t1")));
    EXPECT_EQ(count("tactic_frame_poses"), 1);
    // The poses hang two levels down and have no direct link in this insert to the tactic, so the
    // cascade has to pass through the frame or the placement to reach them.
    await(database->deleteWhere<TacticsTable>(TacticsTable::id.equals("t1")));
    for (const char* table : {"tactic_frames", "tactic_placements", "tactic_frame_poses", "tactic_actions"}) {
        EXPECT_EQ(count(table), 0) << table;
    }
}

TEST_F(QueryLayer, BooleanColumnsAdmitOnlyZeroAndOne) {
    await(database->insert(tactic("t1")));
    // The typed field is written as a bool and cannot carry a 2, so the raw statement is what puts
    // the table's own CHECK to the test.
    EXPECT_NE(failureOf(database->customStatement("UPDATE tactics SET is_dirty = ?", {std::int64_t{2}}, {"tactics"}))
                  .find("CHECK constraint failed"),
              std::string::npos);
    await(database->customStatement("UPDATE tactics SET is_dirty = ?", {std::int64_t{0}}, {"tactics"}));
    EXPECT_FALSE(tacticRow("t1").isDirty);
}

TEST_F(QueryLayer, TimesAreStoredAsWholeSecondsAndReadBackAsThatInstant) {
    // The fraction is cut off and not rounded: 12:00:00.750 is stored as 12:00:00, where rounding
    // would give 12:00:01. The stored seconds times 1000 are therefore 750 less than the original
    // milliseconds.
    const Timestamp noon = Timestamp{sys_days{2025y / 3 / 1} + hours{12}} + milliseconds{750};
    auto outbox = SyncOutboxCompanion::insert("tactics", "t1", noon, at(1500), noon);
    await(database->insert(outbox));
    const auto stored = await(database->customSelect("SELECT next_attempt_at, created_at FROM sync_outbox"));
    EXPECT_EQ(stored.front().integer("next_attempt_at") * 1000, time::toEpochMilliseconds(noon) - 750);
    const SyncOutboxData row = await(database->selectSingle(Query<SyncOutboxTable>()));
    EXPECT_EQ(row.nextAttemptAt, noon - milliseconds{750});
    EXPECT_EQ(row.toJson()["createdAt"], 1000);  // 1.5 s after the epoch comes back as 1000 ms
    EXPECT_EQ(row.kind, "upsert");
    EXPECT_EQ(row.status, "pending");
    EXPECT_EQ(row.attemptCount, 0);
    EXPECT_EQ(row.payload, std::nullopt);
    EXPECT_EQ(row.opId, std::nullopt);
}

TEST_F(QueryLayer, RawSelectsBindTheirValuesAndMapJoinedRowsByPrefix) {
    await(database->insert(ProfilesCompanion::insert("u1", at(0), at(0))));
    await(database->insert(ContentCommentsCompanion::insert("c1", "tactic", "t1", "u1", "hello", at(0), at(0))));
    // Both tables have an id column. selectColumns labels the columns of each table with the given
    // prefix, and map must be given the same prefix to pick out its own.
    const std::string sql = "SELECT " + ContentCommentsTable::info().selectColumns("c") + ", " +
                            ProfilesTable::info().selectColumns("p") +
                            " FROM content_comments c LEFT JOIN profiles p ON p.id = c.author_id WHERE c.entity_id = ?";
    const auto rows = await(database->customSelect(sql, {std::string("t1")}));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(ContentCommentsTable::map(rows[0], "c").body, "hello");
    EXPECT_EQ(ProfilesTable::map(rows[0], "p").id, "u1");
    // A text that looks like SQL is only ever a value.
    EXPECT_TRUE(await(database->customSelect(sql, {std::string("t1' OR '1'='1")})).empty());
}

TEST_F(QueryLayer, ContentTablesKeepTheirKeysAndDefaults) {
    await(database->insert(ContentSharesCompanion::insert("s1", "tactic", "t1", "w1", "u1", "u2", at(0))));
    // The insert passes no status, so this is the default of the column.
    EXPECT_EQ(await(database->selectSingle(Query<ContentSharesTable>())).status, "active");

    const auto mark = ContentThreadReadsCompanion::insert("u1", "tactic", "t1", at(1000));
    await(database->upsert(mark));
    // Same user, kind and entity as before, so the row's time moves from 1000 to 5000 and no
    // second row appears. The plain insert further down repeats that key and is refused.
    await(database->upsert(ContentThreadReadsCompanion::insert("u1", "tactic", "t1", at(5000))));
    const auto marks = await(database->select(Query<ContentThreadReadsTable>()));
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0].lastReadAt, at(5000));
    EXPECT_NE(failureOf(database->insert(mark)).find("UNIQUE constraint failed"), std::string::npos);

    await(database->insert(WorkspacesCompanion::insert("w1", "Club", "u1", at(0), at(0))));
    const Workspace workspace = await(database->selectSingle(Query<WorkspacesTable>()));
    EXPECT_EQ(workspace.sportId, "football");
    EXPECT_EQ(workspace.version, 1);
    EXPECT_FALSE(workspace.isRevokedLocally);
    await(database->insert(WorkspaceMembersCompanion::insert("m1", "u1", "editor", at(0), at(0))));
    const WorkspaceMember member = await(database->selectSingle(Query<WorkspaceMembersTable>()));
    EXPECT_EQ(member.workspaceId, "");
    EXPECT_EQ(member.status, "active");
    await(database->insert(SyncStateCompanion::insert("shared")));
    const SyncStateData cursor = await(database->selectSingle(Query<SyncStateTable>()));
    // A cursor created from its key alone starts at 0 with no time of a last sync.
    EXPECT_EQ(cursor.lastSeq, 0);
    EXPECT_EQ(cursor.lastSyncAt, std::nullopt);
}

TEST_F(QueryLayer, OutboxKeyAdmitsOneRowPerRootAndKind) {
    await(database->insert(SyncOutboxCompanion::insert("teams", "x", at(0), at(0), at(0))));
    // Same table and row id as the entry above, which has the default kind "upsert"; the kind is
    // part of the key, so both may wait side by side. The third insert repeats the default kind
    // and collides.
    auto upload = SyncOutboxCompanion::insert("teams", "x", at(0), at(0), at(0));
    upload.kind = "upload";
    await(database->insert(upload));
    EXPECT_NE(failureOf(database->insert(SyncOutboxCompanion::insert("teams", "x", at(0), at(0), at(0))))
                  .find("SqliteException(19)"),
              std::string::npos);
}

TEST_F(QueryLayer, PartialUniqueIndexesAdmitOneLiveImportedRowPerOutsideId) {
    // The id and the outside id vary while workspace and source stay fixed, so a collision can
    // only come from externalId.
    const auto team = [](const char* id, std::optional<std::string> externalId) {
        auto companion = TeamsCompanion::insert(id, "football", "Club", at(0), at(0));
        companion.workspaceId = "w1";
        companion.externalSource = std::optional<std::string>("api-sports");
        companion.externalId = std::move(externalId);
        return companion;
    };
    await(database->insert(team("a", "42")));
    EXPECT_NE(failureOf(database->insert(team("b", "42"))).find("UNIQUE"), std::string::npos);
    // Two teams without an outside id do not collide, because a unique index in SQLite treats
    // NULLs as distinct.
    await(database->insert(team("c", std::nullopt)));
    await(database->insert(team("d", std::nullopt)));
    await(database->update(TeamsCompanion{.deletedAt = at(1000)}, TeamsTable::id.equals("a")));
    // Setting deletedAt took team a out of the partial index, so 42 is free again. The id b is
    // free as well, since its first insert was refused.
    await(database->insert(team("b", "42")));
}

TEST_F(QueryLayer, DatesOfBirthAreCalendarText) {
    auto player = PlayersCompanion::insert("p1", "t1", "Ana", "ST", at(0), at(0));
    // The 15 hours are there to be dropped: only the calendar day is stored, and it reads back as
    // midnight.
    player.dateOfBirth = std::optional<Timestamp>(Timestamp{sys_days{2001y / 3 / 5} + hours{15}});
    await(database->insert(player));
    auto stored = await(database->customSelect("SELECT date_of_birth FROM players"));
    EXPECT_EQ(stored.front().text("date_of_birth"), "2001-03-05");
    const Player row = await(database->selectSingle(Query<PlayersTable>()));
    EXPECT_EQ(row.dateOfBirth, Timestamp{sys_days{2001y / 3 / 5}});
    // 2001-03-05 is day 11386 after the epoch, and 11386 times 86400000 milliseconds gives this
    // number.
    EXPECT_EQ(row.toJson()["dateOfBirth"], 983750400000);

    // Goes round the typed conversion to store text in another date format. Reading it has to
    // fail, since day and month could be taken either way.
    await(database->customStatement("UPDATE players SET date_of_birth = ?", {std::string("05/03/2001")}, {"players"}));
    EXPECT_NE(failureOf(database->selectSingle(Query<PlayersTable>())).find("Invalid calendar date"), std::string::npos);
    // The update does not need to read the old value, so a row that no longer maps can still be
    // repaired.
    await(database->update(PlayersCompanion{.dateOfBirth = std::nullopt}, everyRow()));
    EXPECT_EQ(await(database->selectSingle(Query<PlayersTable>())).dateOfBirth, std::nullopt);
}

}  // namespace
}  // namespace corvane
