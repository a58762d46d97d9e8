/*
 * Checks how SQLite result codes become causes with an app code and a message, how a cause is
 * found again inside wrapped exceptions, and what a real file does when its writes are refused.
 * The first two tests work on exception values alone; the other two go through a file in a
 * temporary folder. The last one installs the failing file layer before it opens the database,
 * then turns refusal on and off around single inserts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "core/database/database_failure.h"
#include "core/database/sqlite_connection.h"
#include "core/database/tables/all_tables.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/failing_sqlite_vfs.h"
#include "tests/support/test_values.h"

namespace corvane {
namespace {

using namespace db;
using testing::at;
using testing::await;
using testing::failureCode;
using testing::failureOf;

// The table mixes primary and extended codes. An extended code keeps its primary code in the low
// byte, so SQLITE_BUSY_SNAPSHOT, 517, is logged as 517 & 0xff = 5. The low byte does not settle
// the cause, though: SQLITE_IOERR_CORRUPTFS counts as damaged while SQLITE_IOERR_WRITE, with the
// same primary code, is other.
TEST(DatabaseFailure, ResultCodesFallIntoTheCausesACoachCanActOn) {
    const struct {
        int code;
        DatabaseFailure failure;
        std::string_view appCode;
    } cases[] = {
        {SQLITE_FULL, DatabaseFailure::diskFull, "database.disk_full"},
        {SQLITE_BUSY, DatabaseFailure::locked, "database.locked"},
        {SQLITE_BUSY_SNAPSHOT, DatabaseFailure::locked, "database.locked"},
        {SQLITE_LOCKED_SHAREDCACHE, DatabaseFailure::locked, "database.locked"},
        {SQLITE_CORRUPT, DatabaseFailure::damaged, "database.damaged"},
        {SQLITE_CORRUPT_INDEX, DatabaseFailure::damaged, "database.damaged"},
        {SQLITE_IOERR_CORRUPTFS, DatabaseFailure::damaged, "database.damaged"},
        {SQLITE_NOTADB, DatabaseFailure::notADatabase, "database.not_a_database"},
        {SQLITE_CANTOPEN_ISDIR, DatabaseFailure::cannotOpen, "database.cannot_open"},
        {SQLITE_PERM, DatabaseFailure::cannotOpen, "database.cannot_open"},
        {SQLITE_READONLY, DatabaseFailure::readOnly, "database.read_only"},
        {SQLITE_READONLY_DBMOVED, DatabaseFailure::readOnly, "database.read_only"},
        {SQLITE_IOERR_WRITE, DatabaseFailure::other, "database.failed"},
        {SQLITE_CONSTRAINT_UNIQUE, DatabaseFailure::other, "database.failed"},
        {SQLITE_MISUSE, DatabaseFailure::other, "database.failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(classifySqliteResult(c.code), c.failure);
        const SqliteException error(c.code, "raw text", "COMMIT");
        EXPECT_EQ(error.failure(), c.failure);
        EXPECT_EQ(error.code(), std::string(c.appCode));
        EXPECT_EQ(error.message(), databaseFailureMessage(c.failure));
        // The logs keep SQLite's own words; the coach never gets them.
        EXPECT_EQ(std::string(error.what()),
                  "SqliteException(" + std::to_string(c.code & 0xff) + "): raw text (while running: COMMIT)");
        EXPECT_EQ(error.message().find("raw text"), std::string::npos);
    }
}

TEST(DatabaseFailure, TheCauseIsFoundThroughWrappingErrorsAndOnlyThere) {
    const auto sqlite = std::make_exception_ptr(SqliteException(SQLITE_FULL, "database or disk is full", ""));
    EXPECT_EQ(databaseFailureOf(sqlite), DatabaseFailure::diskFull);
    const auto wrapped = std::make_exception_ptr(AppException("Could not be read.", "local_data_unavailable", sqlite));
    EXPECT_EQ(databaseFailureOf(wrapped), DatabaseFailure::diskFull);
    EXPECT_EQ(databaseFailureOf(std::make_exception_ptr(AppException("Refused.", "same_teams"))), std::nullopt);
    // The cause comes from the exception's type, not its words: this text reads like a lock but
    // gives no cause.
    EXPECT_EQ(databaseFailureOf(std::make_exception_ptr(std::runtime_error("database is locked"))), std::nullopt);
    EXPECT_EQ(databaseFailureOf(nullptr), std::nullopt);
}

TEST(DatabaseFailure, AFileThatIsNoDatabaseFailsToOpenAsSuch) {
    // The file must hold something, because SQLite takes an empty file for a new database. The
    // inner block closes it, so the bytes are written out before SQLite reads them.
    testing::TempDatabase temp;
    {
        QFile file(QString::fromStdString(temp.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    }
    try {
        SqliteConnection::open(temp.path());
        FAIL() << "opened";
    } catch (const SqliteException& error) {
        EXPECT_EQ(error.failure(), DatabaseFailure::notADatabase);
        EXPECT_EQ(databaseFailureOf(std::current_exception()), DatabaseFailure::notADatabase);
    }
}

TacticsCompanion refusedTactic(const std::string& id) {
    auto companion = TacticsCompanion::insert(id, "Press high", at(1000), at(1000));
    companion.workspaceId = "w1";
    return companion;
}

// Writes that the file layer refuses, as a full disk or a held lock refuses them: each fails with
// its cause, nothing is half written, and the database writes again once the cause is gone.
TEST(DatabaseFailure, ARefusedWriteFailsWithItsCauseAndLeavesTheFileWhole) {
    testing::installFailingSqliteVfs();
    testing::TempDatabase temp;
    const auto database = temp.open();
    // This insert succeeds before any refusal, so the schema is in place by then, and its row is
    // the one that each later count starts from.
    await(database->insert(refusedTactic("kept")));
    const auto count = [&] {
        return await(database->customSelect("SELECT COUNT(*) AS n FROM tactics")).front().integer("n");
    };
    const struct {
        int code;
        const char* appCode;
    } cases[] = {
        {SQLITE_FULL, "database.disk_full"},
        {SQLITE_BUSY, "database.locked"},
        {SQLITE_CORRUPT, "database.damaged"},
        {SQLITE_READONLY, "database.read_only"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appCode);
        const std::string id = "t" + std::to_string(index++);
        {
            // Writes are refused while this object lives. The block ends before the count and the
            // second insert, which need a working file.
            const testing::FailingSqliteWrites failing(c.code);
            EXPECT_EQ(failureCode(database->insert(refusedTactic(id))), c.appCode);
            // Shows that the insert really met the file layer's refusal and did not fail earlier
            // for another reason.
            EXPECT_GT(testing::FailingSqliteWrites::refusedWrites(), 0);
        }
        EXPECT_EQ(count(), 1);
        await(database->insert(refusedTactic(id)));
        EXPECT_EQ(count(), 2);
        // Takes the count back from 2 to 1, so the same two numbers hold for the next code.
        await(database->customStatement("DELETE FROM tactics WHERE id = ?", {id}));
    }
}

}  // namespace
}  // namespace corvane
