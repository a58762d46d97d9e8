/*
 * Opens database files of older schema versions and checks what the upgrade makes of them. Files
 * up to version 32 are rebuilt with their settings carried over and a copy of the old file kept
 * beside them; files from 33 to 37 get ordered changes that leave their rows in place. A test
 * writes the old file by path, opens it through the app's database, then looks at the result
 * through that database or again by path. A failed open shows up in the first awaited call, not in
 * open() itself. The clock is a manual one, so copy names and rewritten timestamps can be compared
 * exactly.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <filesystem>

#include "core/database/app_database.h"
#include "core/database/database_failure.h"
#include "core/database/schema_migrations.h"
#include "core/database/tables/all_tables.h"
#include "core/database/tables/app_schema.h"
#include "tests/core/database/database_test_support.h"
#include "tests/core/database/schema_fixtures.h"
#include "tests/support/failing_sqlite_vfs.h"

namespace corvane {
namespace {

using namespace db;
using namespace std::chrono;
using testing::await;
using testing::failureOf;
using testing::queryRaw;
using testing::runRaw;
using testing::storedVersion;
using testing::TempDatabase;

// The manual clocks start here and no test moves them, so a row stamped by the upgrade must equal
// kUpgradeSeconds exactly.
const Timestamp kUpgradeTime = Timestamp{sys_days{2025y / 6 / 1} + hours{9}};
const std::int64_t kUpgradeSeconds = time::toDatabaseSeconds(kUpgradeTime);

// The query must name its number n and return at least one row, since front() on an empty result
// is undefined. A plain COUNT(*) gives one row even over an empty table.
std::int64_t count(AppDatabase& database, const std::string& sql) {
    return await(database.customSelect(sql)).front().integer("n");
}

// columnNamesOf needs a DatabaseSession, which run() hands to the job; the names come back through
// its future. The table name is captured by value, so the job holds its own copy.
std::vector<std::string> columnsOf(AppDatabase& database, const std::string& table) {
    return await(database.run([table](DatabaseSession& s) { return columnNamesOf(s, table); }));
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and its
// own clock at the upgrade time.
class Migration : public ::testing::Test {
protected:
    TempDatabase temp;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kUpgradeTime);

    // Leaves the migration strategy to AppDatabase; the tests that break an upgrade half way pass
    // their own strategy to temp.open instead.
    std::shared_ptr<AppDatabase> open() { return temp.open(std::nullopt, clock); }
    // Returns the CREATE statement that SQLite stores for the table. The name is pasted into the
    // SQL and must belong to an existing table, because the first row is dereferenced unchecked.
    std::string createSqlOf(const std::string& table) {
        return *queryRaw(temp.path(), "SELECT sql FROM sqlite_master WHERE name = '" + table + "'")
                    .front()
                    .front();
    }
};

// --- Rebuild of files of version 32 and below ---

TEST_F(Migration, RebuildKeepsOnlyTheSettingsAndStartsOverWithReferenceData) {
    // Both ends of the rebuilt range and one version between them. Each pass has its own folder,
    // so no pass opens a file that an earlier one already upgraded.
    for (const int version : {1, 20, 32}) {
        SCOPED_TRACE(version);
        TempDatabase file;
        testing::writeLegacyFile(file.path(), version);
        auto database = file.open(std::nullopt, clock);
        // Every setting but those whose key begins with pull_merge, in the order read.
        const auto settings =
            await(database->select(Query<AppSettingsTable>().orderBy(AppSettingsTable::key.asc())));
        // Stops the test here if the count is off, because the next lines index both rows. The
        // version 32 file starts with four settings, as the copy test below reads back, so two of
        // them are left behind.
        ASSERT_EQ(settings.size(), 2U);
        EXPECT_EQ(settings[0].key, "active_workspace_id");
        EXPECT_EQ(settings[0].value, "w1");
        EXPECT_EQ(settings[1].key, "last_sync_at");
        // The old tables, views, triggers and indexes are gone; the schema is today's.
        EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table'"), 28);
        EXPECT_EQ(
            count(*database, "SELECT COUNT(*) AS n FROM sqlite_master WHERE type IN ('view', 'trigger')"), 0);
        // SQLite makes indexes of its own for PRIMARY KEY and UNIQUE constraints and stores no SQL
        // for them, so this condition counts just the indexes created by a statement.
        EXPECT_EQ(count(*database,
                        "SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"),
                  26);
        EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM tactics"), 0);
        EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM sports"), 9);
        EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM field_views WHERE source_type = 'built_in'"),
                  24);
        EXPECT_EQ(storedVersion(file.path()), 38);
        // Foreign keys are back on once the rebuild has committed.
        EXPECT_EQ(count(*database, "SELECT foreign_keys AS n FROM pragma_foreign_keys"), 1);
    }
}

// Covers two kinds of old file: one with no settings table at all, and one whose settings table
// holds a NULL value.
TEST_F(Migration, RebuildWithoutReadableSettingsKeepsNone) {
    // The schema version lives in the file's user_version, so setting it to 32 is enough to send
    // this hand-made file down the rebuild path.
    runRaw(temp.path(), "CREATE TABLE things (id TEXT); PRAGMA user_version = 32;");
    auto database = open();
    EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM app_settings"), 0);
    EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM sqlite_master WHERE name = 'things'"), 0);

    TempDatabase nullValue;
    runRaw(
        nullValue.path(),
        "CREATE TABLE app_settings (key TEXT, value TEXT); INSERT INTO app_settings VALUES ('a', 'kept?'), "
        "('b', NULL); PRAGMA user_version = 12;");
    auto rebuilt = nullValue.open(std::nullopt, clock);
    // Setting 'a' has a value, yet it is gone too: one row with a NULL value costs the file all of
    // its settings, not just that row.
    EXPECT_EQ(count(*rebuilt, "SELECT COUNT(*) AS n FROM app_settings"), 0);
}

// Builds the name expected for the copy of a version 32 file. QDateTime turns the milliseconds
// into local time, so the digits depend on the machine's time zone and are computed here, not
// written out. The name stops at whole seconds, and a suffix such as "-2" goes between the time
// and ".sqlite".
std::string copyNameAt(Timestamp at, const char* suffix = "") {
    const auto ms = duration_cast<milliseconds>(at.time_since_epoch()).count();
    return "corvanes-v32-" + QDateTime::fromMSecsSinceEpoch(ms).toString("yyyyMMdd-HHmmss").toStdString() + suffix +
           ".sqlite";
}

// Lists the plain files in the database's folder, sorted by name. The database file itself is
// among them, so a list of one means that no copy was made.
std::vector<std::string> filesBeside(const std::string& path) {
    std::vector<std::string> names;
    for (const QString& name : QFileInfo(QString::fromStdString(path)).dir().entryList(QDir::Files, QDir::Name)) {
        names.push_back(name.toStdString());
    }
    return names;
}

// Only the rebuild drops the coach's data, so only the rebuild keeps the old file first: a copy
// beside it, named with its version and the time, that still opens with everything it held.
TEST_F(Migration, ARebuildKeepsACopyOfTheOldFileBesideItAndNoOtherOpenDoes) {
    testing::writeLegacyFile(temp.path(), 32);
    const std::string copy = temp.pathOf(copyNameAt(kUpgradeTime).c_str());
    {
        auto database = open();
        EXPECT_EQ(await(database->keptAsideCopy()), std::optional(copy));
        EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM tactics"), 0);
    }
    EXPECT_EQ(storedVersion(temp.path()), 38);
    // The copy still carries the old version number, while the file at the original path has moved
    // on to 38.
    EXPECT_EQ(storedVersion(copy), 32);
    EXPECT_EQ(queryRaw(copy, "SELECT name FROM tactics").front().front(), "Old tactic");
    // All four settings are in the copy, including the two that the rebuild does not carry over.
    EXPECT_EQ(queryRaw(copy, "SELECT key FROM app_settings").size(), 4U);

    // A second old file in the same second takes the next name; the first copy is left alone.
    std::filesystem::remove(temp.path());
    // The rebuilt file was removed first, so this writes a fresh old file at the same path. The
    // clock has not moved, so the copy's plain name is already taken and "-2" has to follow.
    testing::writeLegacyFile(temp.path(), 32);
    EXPECT_EQ(await(open()->keptAsideCopy()), std::optional(temp.pathOf(copyNameAt(kUpgradeTime, "-2").c_str())));
    EXPECT_EQ(storedVersion(copy), 32);

    // A new file, an upgrade from 33 and an open at 38 drop nothing and keep no copy.
    for (const int version : {0, 33, 38}) {
        SCOPED_TRACE(version);
        TempDatabase file;
        // Version 0 stands for no file at all: nothing is written and the open creates the
        // database.
        if (version != 0) {
            testing::writeSchemaOfVersion(file.path(), version);
        }
        EXPECT_EQ(await(file.open(std::nullopt, clock)->keptAsideCopy()), std::nullopt);
        EXPECT_EQ(filesBeside(file.path()).size(), 1U) << filesBeside(file.path()).back();
    }
}

// No copy, no rebuild: the open fails with the copy's cause and the old file keeps everything.
TEST_F(Migration, ARebuildWhoseCopyCannotBeMadeFailsTheOpenAndDropsNothing) {
    testing::writeLegacyFile(temp.path(), 32);
    {
        // The text "-v32-" occurs in the copy's name but not in "corvanes.sqlite", so the refusal
        // is aimed at the copy and not at the database itself.
        const testing::FailingSqliteWrites fullDisk(SQLITE_FULL, "-v32-");
        auto database = open();
        try {
            await(database->setting("active_workspace_id"));
            ADD_FAILURE() << "the open succeeded";
        } catch (...) {
            // Asks for the cause instead of catching a fixed type, so the check also holds when
            // the SQLite error arrives wrapped in another exception.
            EXPECT_EQ(databaseFailureOf(std::current_exception()), DatabaseFailure::diskFull);
        }
        EXPECT_GT(testing::FailingSqliteWrites::refusedWrites(), 0);
    }
    EXPECT_EQ(storedVersion(temp.path()), 32);
    EXPECT_EQ(queryRaw(temp.path(), "SELECT name FROM tactics").front().front(), "Old tactic");
    // The old file stands alone in its folder: the failed attempt left no half-made copy behind.
    EXPECT_EQ(filesBeside(temp.path()), std::vector<std::string>{"corvanes.sqlite"});

    // Once there is room, the next open keeps the copy and rebuilds.
    auto database = open();
    // The copy gets the plain name without "-2", which also shows that the failed attempt did not
    // use that name up.
    EXPECT_EQ(await(database->keptAsideCopy()), std::optional(temp.pathOf(copyNameAt(kUpgradeTime).c_str())));
    EXPECT_EQ(storedVersion(temp.path()), 38);
}

TEST_F(Migration, ARebuildThatFailsHalfWayLosesNothing) {
    testing::writeLegacyFile(temp.path(), 32);
    MigrationStrategy failing = AppDatabase::migration(clock);
    // The app's own upgrade step is saved before it is replaced, and the lambda holds it by value.
    // Calling failing.onUpgrade from inside the lambda would lead back to the replacement instead.
    const auto upgrade = failing.onUpgrade;
    failing.onUpgrade = [upgrade](DatabaseSession& session, int from, int to) {
        upgrade(session, from, to);  // everything dropped, created and seeded, then the disk goes
        throw std::runtime_error("disk went away");
    };
    {
        auto database = temp.open(failing, clock);
        EXPECT_NE(failureOf(database->setting("x")).find("disk went away"), std::string::npos);
    }
    // SQLite keeps user_version in the database file and rolls it back with the transaction, so
    // the old number returns together with the old tables.
    EXPECT_EQ(storedVersion(temp.path()), 32);
    EXPECT_EQ(queryRaw(temp.path(), "SELECT key FROM app_settings").size(), 4U);
    EXPECT_EQ(queryRaw(temp.path(), "SELECT name FROM tactics").front().front(), "Old tactic");
    // The upgrade had created and seeded sports before the throw. A count of 0 shows that the new
    // tables were undone as well, not just that the old ones came back.
    EXPECT_EQ(
        queryRaw(temp.path(), "SELECT COUNT(*) FROM sqlite_master WHERE name = 'sports'").front().front(),
        "0");

    // The same file then goes through the app's own strategy, so the failure left nothing that
    // blocks a later rebuild.
    auto database = open();
    EXPECT_EQ(await(database->setting("active_workspace_id")), "w1");
    EXPECT_EQ(storedVersion(temp.path()), 38);
}

// SQLite ignores a change of foreign_keys inside a transaction, so enforcement stays off for the
// whole rebuild and a check at its end has to find broken references. The frame added here names a
// tactic that does not exist.
TEST_F(Migration, ARebuildThatLeavesAnOrphanFailsItsForeignKeyCheckAndRollsBack) {
    testing::writeLegacyFile(temp.path(), 32);
    MigrationStrategy orphaning = AppDatabase::migration(clock);
    const auto upgrade = orphaning.onUpgrade;
    orphaning.onUpgrade = [upgrade](DatabaseSession& session, int from, int to) {
        upgrade(session, from, to);
        // With foreign keys off nothing refuses this row; the check before COMMIT does.
        session.insert(TacticFramesCompanion::insert("f1", "no-such-tactic", 0, Timestamp{}, Timestamp{}));
    };
    {
        auto database = temp.open(orphaning, clock);
        const std::string failure = failureOf(database->setting("x"));
        EXPECT_NE(failure.find("foreign key"), std::string::npos) << failure;
        // The error must name the table with the orphan, so that a log tells where the broken
        // reference is.
        EXPECT_NE(failure.find("tactic_frames"), std::string::npos) << failure;
    }
    EXPECT_EQ(storedVersion(temp.path()), 32);
    EXPECT_EQ(queryRaw(temp.path(), "SELECT key FROM app_settings").size(), 4U);
}

// A name is wrapped in quotation marks and each mark inside it is doubled. The last case has two
// marks: doubled they make four, and the outer pair makes six.
TEST(SchemaMigrations, IdentifiersDoubleTheirQuotationMarks) {
    EXPECT_EQ(quoteIdentifier("tactics"), "\"tactics\"");
    EXPECT_EQ(quoteIdentifier("we\"ird"), "\"we\"\"ird\"");
    EXPECT_EQ(quoteIdentifier("\"\""), "\"\"\"\"\"\"");
}

// --- Ordered changes from 33 to 37 ---

TEST_F(Migration, EachVersionFrom33GetsTheColumnsAndTablesItLacks) {
    // Whatever version a file starts from, it must end with the same columns, so the checks in the
    // loop do not depend on the version.
    for (const int version : {33, 34, 35, 36, 37}) {
        SCOPED_TRACE(version);
        TempDatabase file;
        testing::writeSchemaOfVersion(file.path(), version);
        auto database = file.open(std::nullopt, clock);
        EXPECT_TRUE(contains(columnsOf(*database, "tactic_notes"), "zone_vertices"));
        EXPECT_TRUE(contains(columnsOf(*database, "content_notifications"), "target_removed_at"));
        EXPECT_EQ(columnsOf(*database, "content_thread_reads").size(), 4U);
        // A note with zone vertices reads back through the typed layer.
        await(database->insert(TacticsCompanion::insert("t1", "T", Timestamp{}, Timestamp{})));
        // The note refers to tactic t1, which is why that row is inserted first.
        auto note = TacticNotesCompanion::insert("n1", "t1", 0.5, 0.5, Timestamp{}, Timestamp{});
        note.zoneVertices = std::optional<std::string>("[[0,0],[1,0],[0,1]]");
        await(database->insert(note));
        // selectSingle fits because these files start without notes, so n1 is the one row in the
        // table.
        EXPECT_EQ(await(database->selectSingle(Query<TacticNotesTable>())).zoneVertices,
                  "[[0,0],[1,0],[0,1]]");
        EXPECT_EQ(storedVersion(file.path()), 38);
        // The upgrade neither reseeds nor touches the partial unique indexes.
        EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM sports"), 0);
        EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM field_views"),
                  24);  // the refresh of every open
    }
}

TEST_F(Migration, ColumnsThatAreAlreadyThereAreNotAddedAgain) {
    // A version-37 file that already has zone_vertices, and a version-35 file whose
    // content_notifications already has target_removed_at (as a re-run after a partial failure
    // would find it): both open, and their tables are not altered.
    testing::writeSchemaOfVersion(temp.path(), 37, /*withZoneVertices=*/true);
    // ALTER TABLE ADD COLUMN changes the CREATE text that SQLite stores, so equal text before and
    // after the open shows that the table was not altered.
    const std::string before = createSqlOf("tactic_notes");
    open();
    EXPECT_EQ(createSqlOf("tactic_notes"), before);

    TempDatabase rerun;
    testing::writeSchemaOfVersion(rerun.path(), 35);
    // SQLite has no IF NOT EXISTS for ADD COLUMN and fails on a duplicate name, so an upgrade that
    // did not look first would fail this open.
    runRaw(rerun.path(), "ALTER TABLE content_notifications ADD COLUMN target_removed_at INTEGER NULL;");
    auto database = rerun.open(std::nullopt, clock);
    // The setting does not exist, so the answer is empty; what counts is that the call succeeds,
    // which it could not do after a failed open.
    EXPECT_EQ(await(database->setting("x")), std::nullopt);
    EXPECT_EQ(storedVersion(rerun.path()), 38);
}

// A version 33 file has no content_notifications table yet, so the upgrade has to create it whole.
// The search asks for the column directly before the PRIMARY KEY clause.
TEST_F(Migration, Version33GetsTargetRemovedAtFromTheNewTableOnly) {
    testing::writeSchemaOfVersion(temp.path(), 33);
    open();
    // Created from today's declaration: the column is part of CREATE TABLE, not an ALTER.
    EXPECT_NE(createSqlOf("content_notifications").find("\"target_removed_at\" INTEGER NULL, PRIMARY KEY"),
              std::string::npos);
}

// Rows of the remap fixtures: two workspaces (football, handball) and teams of three sports.
void writeRemapRows(const std::string& path) {
    // Rows that must change sit beside rows that must not: the same position code in a football
    // team, the same category in a handball workspace, and codes that are not retired. Timestamps
    // start at 0 and versions at 2, 3 or 4, so any rewrite shows. The first winger code is in
    // lower case on purpose.
    runRaw(path, R"sql(
        INSERT INTO workspaces (id, name, created_by, sport_id, created_at, updated_at)
            VALUES ('wf', 'Football club', 'u', 'football', 0, 0), ('wh', 'Handball club', 'u', 'handball', 0, 0);
        INSERT INTO teams (id, sport_id, name, created_at, updated_at)
            VALUES ('futsal-team', 'futsal', 'F', 0, 0), ('rugby-team', 'rugby', 'R', 0, 0),
                   ('football-team', 'football', 'B', 0, 0);
        INSERT INTO players (id, team_id, display_name, primary_position_code, version, created_at, updated_at)
            VALUES ('winger', 'futsal-team', 'A', 'wng', 3, 0, 0), ('football-wng', 'football-team', 'B', 'WNG', 3, 0, 0),
                   ('hooker', 'rugby-team', 'C', 'HK', 3, 0, 0), ('loose', 'rugby-team', 'D', 'LF', 3, 0, 0),
                   ('flanker', 'rugby-team', 'E', 'FL', 3, 0, 0), ('right', 'rugby-team', 'F', 'RF', 3, 0, 0),
                   ('keeper', 'futsal-team', 'G', 'GK', 3, 0, 0);
        INSERT INTO tactics (id, workspace_id, name, category, version, created_at, updated_at)
            VALUES ('press', 'wf', 'P', 'press', 2, 0, 0), ('transition', 'wf', 'T', 'transition', 2, 0, 0),
                   ('handball-press', 'wh', 'H', 'press', 2, 0, 0), ('open', 'wf', 'O', 'open_play', 2, 0, 0);
        INSERT INTO match_tactics (id, workspace_id, match_id, name, category, version, created_at, updated_at)
            VALUES ('mt', 'wf', 'm', 'M', 'transition', 4, 0, 0), ('mh', 'wh', 'm', 'N', 'transition', 4, 0, 0);
    )sql");
}

// What a remap may change in a row, plus the marks it leaves. The code field holds a position code
// for players and a category for tactics.
struct Remapped {
    std::string code;
    std::int64_t version;
    bool dirty;
    std::int64_t updatedAt;
};

Remapped remapped(AppDatabase& database, const std::string& table, const std::string& column,
                  const std::string& id) {
    // Placeholders can stand for values but not for table or column names, so those two are pasted
    // in and just the id is bound. The alias lets one reader serve both kinds of remap. The id
    // must exist, as the first row is read unchecked.
    const auto row = await(database.customSelect(
        "SELECT " + column + " AS code, version, is_dirty, updated_at FROM " + table + " WHERE id = ?",
        {id}));
    return {row.front().text("code"), row.front().integer("version"), row.front().boolean("is_dirty"),
            row.front().integer("updated_at")};
}

TEST_F(Migration, RetiredPositionCodesOfFutsalAndRugbyPlayersAreRewrittenFrom33And34) {
    struct Case {
        const char* id;
        const char* before;
        const char* after;  // the same when the row keeps its code
    };
    const Case cases[] = {
        {"winger", "wng", "LW"},         // compared upper-cased
        {"football-wng", "WNG", "WNG"},  // not a futsal player
        {"hooker", "HK", "HO"},         {"loose", "LF", "BL"},  {"flanker", "FL", "BL"},
        {"right", "RF", "OP"},          {"keeper", "GK", "GK"},
    };
    // Version 35 is the control: its rows look the same but lie past this remap, so they must all
    // stay as written.
    for (const int version : {33, 34, 35}) {
        SCOPED_TRACE(version);
        TempDatabase file;
        testing::writeSchemaOfVersion(file.path(), version);
        writeRemapRows(file.path());
        auto database = file.open(std::nullopt, clock);
        for (const Case& c : cases) {
            // A row changes when its code is retired and its file is older than 35. The hooker in
            // a version 34 file goes from HK to HO, its version from 3 to 4, and it turns dirty
            // with the upgrade time; in a version 35 file it keeps HK, version 3 and time 0.
            const bool rewrites = std::string(c.before) != c.after && version < 35;
            const Remapped row = remapped(*database, "players", "primary_position_code", c.id);
            EXPECT_EQ(row.code, rewrites ? c.after : c.before) << c.id;
            EXPECT_EQ(row.version, rewrites ? 4 : 3) << c.id;
            EXPECT_EQ(row.dirty, rewrites) << c.id;
            EXPECT_EQ(row.updatedAt, rewrites ? kUpgradeSeconds : 0) << c.id;
        }
    }
}

TEST_F(Migration, RetiredFootballCategoriesAreRewrittenFrom33To35) {
    struct Case {
        const char* table;
        const char* id;
        const char* before;
        const char* after;     // the same when the row keeps its category
        std::int64_t version;  // before the upgrade
    };
    const Case cases[] = {
        {"tactics", "press", "press", "defensive_transition", 2},
        {"tactics", "transition", "transition", "offensive_transition", 2},
        {"tactics", "handball-press", "press", "press", 2},  // not a football workspace
        {"tactics", "open", "open_play", "open_play", 2},
        {"match_tactics", "mt", "transition", "offensive_transition", 4},
        {"match_tactics", "mh", "transition", "transition", 4},
    };
    // The category remap ends one version later than the position remap, so here 35 is still
    // rewritten and 36 is the control.
    for (const int version : {33, 35, 36}) {
        SCOPED_TRACE(version);
        TempDatabase file;
        testing::writeSchemaOfVersion(file.path(), version);
        writeRemapRows(file.path());
        auto database = file.open(std::nullopt, clock);
        for (const Case& c : cases) {
            const bool rewrites = std::string(c.before) != c.after && version < 36;
            const Remapped row = remapped(*database, c.table, "category", c.id);
            EXPECT_EQ(row.code, rewrites ? c.after : c.before) << c.id;
            // The starting version differs by table, so it comes from the case: 'press' goes from
            // 2 to 3 and 'mt' from 4 to 5, while rows that keep their category keep their version.
            EXPECT_EQ(row.version, c.version + (rewrites ? 1 : 0)) << c.id;
            EXPECT_EQ(row.dirty, rewrites) << c.id;
            EXPECT_EQ(row.updatedAt, rewrites ? kUpgradeSeconds : 0) << c.id;
        }
        // The remaps change rows as a local edit would, but queue nothing for the backend.
        EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM sync_outbox"), 0);
    }
}

}  // namespace
}  // namespace corvane
