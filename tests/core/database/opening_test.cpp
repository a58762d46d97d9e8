/*
 * Checks how the database opens, upgrades, shares its worker and closes, using real files. Each
 * test prepares a path, opens it and reads the result back through SQL, or by path once the
 * database has been released. An open that fails does not throw at the open call: the error
 * arrives in the future of each later query, so the failure tests issue a call and search its
 * text. Openers of one path share a worker, which makes scopes and the order of closing matter
 * here.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QThread>

#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/database/tables/app_schema.h"
#include "tests/core/database/database_test_support.h"
#include "tests/core/database/schema_fixtures.h"

namespace corvane {
namespace {

using namespace db;
using testing::await;
using testing::failureOf;
using testing::TempDatabase;

// Ordering by rowid gives creation order in a freshly built file, so callers can compare front(),
// back() and whole lists. The NOT LIKE clause drops SQLite's own entries, such as the automatic
// indexes behind primary keys, which would change the counts.
std::vector<std::string> names(AppDatabase& database, const char* type) {
    std::vector<std::string> out;
    for (const ResultRow& row :
         await(database.customSelect("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' "
                                     "ORDER BY rowid",
                                     {std::string(type)}))) {
        out.push_back(row.text("name"));
    }
    return out;
}

std::int64_t pragma(AppDatabase& database, const std::string& name) {
    return std::get<std::int64_t>(await(database.customSelect("PRAGMA " + name)).front().at(0));
}

// Writes a file with a raw connection, as another program (or an older version) would have left it.
void prepareFile(const std::string& path, const std::string& sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &handle), SQLITE_OK);
    // sqlite3_exec runs every statement in the string, so one call can build tables and set
    // user_version.
    ASSERT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    sqlite3_close(handle);
}

TEST(DatabaseOpen, NewFileGetsTheWholeSchemaAtVersion38) {
    TempDatabase temp;
    auto database = temp.open();
    const auto tables = names(*database, "table");
    ASSERT_EQ(tables.size(), 28U);
    EXPECT_EQ(tables.front(), "profiles");
    EXPECT_EQ(tables.back(), "app_settings");
    const auto indexes = names(*database, "index");
    std::vector<std::string> expected;
    for (const IndexInfo& index : AppSchema::indexes()) {
        expected.push_back(index.name);
    }
    // Appended second because the comparison is ordered: the partial indexes must be created after
    // the ordinary ones.
    for (const IndexInfo& index : AppSchema::externalIdIndexes()) {
        expected.push_back(index.name);
    }
    EXPECT_EQ(indexes, expected);  // the 23, then the 3 partial unique ones
    EXPECT_EQ(pragma(*database, "user_version"), 38);
    // foreign_keys and busy_timeout belong to the connection and are not kept in the file, so
    // these two values show what opening sets each time.
    EXPECT_EQ(pragma(*database, "foreign_keys"), 1);
    EXPECT_EQ(pragma(*database, "busy_timeout"), 15000);
    EXPECT_EQ(await(database->customSelect("PRAGMA journal_mode")).front().text("journal_mode"), "wal");
}

TEST(DatabaseOpen, AFailedFirstOpenLeavesNothingBehindAndTheNextOpenSucceeds) {
    TempDatabase temp;
    {
        MigrationStrategy failing = AppDatabase::migration();
        // Taken out before the member is overwritten, so the wrapper can run the real creation;
        // going through failing afterwards would reach the wrapper itself.
        const auto create = failing.onCreate;
        failing.onCreate = [create](DatabaseSession& session) {
            create(session);  // tables and indexes made, then the open fails
            throw std::runtime_error("disk went away");
        };
        auto database = temp.open(failing);
        EXPECT_NE(failureOf(database->setting("x")).find("disk went away"), std::string::npos);
        // Nothing retries on its own: later calls fail with the same error.
        EXPECT_NE(failureOf(database->setting("x")).find("disk went away"), std::string::npos);
    }
    // The block has released the failed database by now, so this open does not share a worker with
    // it. It has to build the full schema again from the start.
    auto reopened = temp.open();
    EXPECT_EQ(await(reopened->setting("x")), std::nullopt);
    EXPECT_EQ(pragma(*reopened, "user_version"), 38);
    EXPECT_EQ(names(*reopened, "table").size(), 28U);
}

TEST(DatabaseOpen, AFileOfALaterVersionOpensUnchangedAndIsStoredAs38) {
    TempDatabase temp;
    testing::writeSchemaOfVersion(temp.path(), 38);
    // Runs after the schema is written, because ALTER TABLE needs teams to exist and the version
    // must end at 39.
    prepareFile(temp.path(),
                "CREATE TABLE future_things (id TEXT); ALTER TABLE teams ADD COLUMN future_column TEXT; "
                "PRAGMA user_version = 39;");
    auto database = temp.open();
    auto tables = names(*database, "table");
    // The 28 known tables plus future_things, which was created last and so has the highest rowid.
    // ADD COLUMN likewise appends, so future_column is the last of its table.
    EXPECT_EQ(tables.size(), 29U);
    EXPECT_EQ(tables.back(), "future_things");
    const auto teamColumns = await(database->customSelect("SELECT name FROM pragma_table_info('teams')"));
    EXPECT_EQ(teamColumns.back().text("name"), "future_column");
    EXPECT_EQ(pragma(*database, "user_version"), 38);
    // Only the refresh of every open has written: the built-in views, no reference data.
    EXPECT_EQ(await(database->customSelect("SELECT COUNT(*) AS n FROM sports")).front().integer("n"), 0);
    EXPECT_EQ(await(database->customSelect("SELECT COUNT(*) AS n FROM field_views")).front().integer("n"), 24);
}

TEST(DatabaseOpen, AFailedUpgradeLeavesTheFileAsItWasWithItsVersion) {
    TempDatabase temp;
    // A version-37 file without tactic_notes: the zone_vertices change cannot run.
    prepareFile(temp.path(),
                "CREATE TABLE app_settings (key TEXT, value TEXT); INSERT INTO app_settings VALUES ('k', 'v'); "
                "PRAGMA user_version = 37;");
    {
        auto database = temp.open();
        const std::string failure = failureOf(database->setting("x"));
        EXPECT_NE(failure.find("tactic_notes"), std::string::npos) << failure;
    }
    // Read by path after the block has released the database; opening it again through temp would
    // start the same upgrade once more.
    EXPECT_EQ(testing::storedVersion(temp.path()), 37);
    EXPECT_EQ(testing::queryRaw(temp.path(), "SELECT key, value FROM app_settings").size(), 1U);
}

TEST(DatabaseOpen, AFileThatCannotBeOpenedFailsEveryQuery) {
    TempDatabase temp;
    prepareFile(temp.pathOf("blocker"), "SELECT 1");  // a file where the folder should be
    auto database = std::make_shared<AppDatabase>(AppDatabase::Options{temp.pathOf("blocker/corvanes.sqlite")});
    // Both calls are made before either result is looked at, so a read and a write each have to
    // end with an error of their own.
    auto first = database->setting("a");
    auto second = database->setSetting("b", "c");
    EXPECT_FALSE(failureOf(first).empty());
    EXPECT_FALSE(failureOf(second).empty());

    auto nowhere = std::make_shared<AppDatabase>(AppDatabase::Options{""});
    EXPECT_NE(failureOf(nowhere->setting("a")).find("documents folder"), std::string::npos);
}

TEST(DatabaseOpen, TheDefaultFileIsInTheDocumentsFolder) {
    const std::string path = AppDatabase::defaultFilePath();
    // The slash belongs to the suffix, so a longer file name with the same ending does not pass. A
    // path shorter than the suffix makes the subtraction wrap and substr throw, which fails the
    // test too.
    EXPECT_EQ(path.substr(path.size() - std::string("/corvanes.sqlite").size()), "/corvanes.sqlite");
}

TEST(DatabaseWorker, ASecondOpenerSharesTheRunningWorker) {
    TempDatabase temp;
    auto first = DatabaseWorker::connect({temp.pathOf("bare.sqlite"), {}});
    auto second = DatabaseWorker::connect({temp.pathOf("bare.sqlite"), {}});
    EXPECT_EQ(first, second);
    auto other = DatabaseWorker::connect({temp.pathOf("other.sqlite"), {}});
    EXPECT_NE(first, other);

    auto a = temp.open();
    auto b = temp.open();
    await(a->setSetting("k", "from a"));
    EXPECT_EQ(await(b->setting("k")), "from a");
    a->close();
    EXPECT_EQ(await(b->setting("k")), "from a");  // the worker stays while an opener holds it
    // Closing counts per opener: a refuses calls although the worker it used still serves b.
    EXPECT_FALSE(failureOf(a->setting("k")).empty());
}

TEST(DatabaseWorker, AWorkerThatNoLongerAnswersIsReplaced) {
    TempDatabase temp;
    auto stale = DatabaseWorker::connect({temp.path(), {}});
    // stale stays referenced after the shutdown, so connect cannot go by the object's existence
    // alone. Holding it also keeps its address from being reused, which makes the pointer
    // comparison below meaningful.
    stale->shutDown();
    EXPECT_FALSE(stale->answers());
    auto fresh = DatabaseWorker::connect({temp.path(), {}});
    EXPECT_NE(fresh, stale);
    EXPECT_TRUE(fresh->answers());
    // Work posted to the dead worker fails instead of waiting for ever.
    EXPECT_NE(failureOf(submit(*stale, [](DatabaseSession&) { return 1; })).find("closed"), std::string::npos);
    // A worker connected directly runs no schema creation, so the new file still has SQLite's
    // initial version 0.
    EXPECT_EQ(await(submit(*fresh, [](DatabaseSession& s) { return s.userVersion(); })), 0);
}

TEST(DatabaseWorker, FuturesCompleteOnTheCallingThread) {
    TempDatabase temp;
    auto database = temp.open();
    // Both pointers are written through references inside the lambdas, so they may be read only
    // after the future has been awaited.
    QThread* worker = nullptr;
    QThread* continuation = nullptr;
    auto future = database->run([&worker](DatabaseSession&) {
                              worker = QThread::currentThread();
                              return 7;
                          })
                      .then([&continuation](int value) {
                          continuation = QThread::currentThread();
                          return value + 1;
                      });
    EXPECT_EQ(await(future), 8);
    EXPECT_NE(worker, QThread::currentThread());
    EXPECT_EQ(continuation, QThread::currentThread());
}

TEST(DatabaseProvider, OpensTheDocumentsFileOnFirstReadAndClosesItOnDisposal) {
    // The test main puts the platform folders into test mode, so this is a scratch documents folder.
    const std::string path = AppDatabase::defaultFilePath();
    // Clears what an interrupted earlier run may have left, so the provider starts from no file.
    QFile::remove(QString::fromStdString(path));
    // Declared outside the block so that the object outlives the container; the failure after the
    // block then comes from the container closing it.
    std::shared_ptr<AppDatabase> held;
    {
        ProviderContainer container;
        held = container.read(appDatabaseProvider);
        EXPECT_EQ(held, container.read(appDatabaseProvider));
        EXPECT_EQ(held->filePath(), path);
        await(held->setSetting("k", "v"));
    }
    EXPECT_FALSE(failureOf(held->setting("k")).empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    // WAL mode can leave two companion files beside the database, and they have to go together
    // with it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        QFile::remove(QString::fromStdString(path + suffix));
    }
}

}  // namespace
}  // namespace corvane
