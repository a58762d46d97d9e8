/*
 * Checks that reading a result by column position gives the same values and the same failures as
 * going through a ResultRow. Each test has its own open database, and the queries run inside a
 * transaction, where the session is at hand. In the two comparison tests customSelect supplies the
 * expected side and readRows the side under test. A reader callback takes its row from left to
 * right and has to use up every column, since readRows fails on a row left part-read. The failures
 * themselves, and the reuse of a statement after one, are covered last.
 */
#include "core/database/row_reader.h"

#include <gtest/gtest.h>

#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using namespace db;
using testing::await;
using testing::failureOf;

class RowReaderTest : public ::testing::Test {
protected:
    void TearDown() override { database->close(); }

    /// Runs `body` on the worker with the session.
    template <typename F>
    auto onWorker(F body) {
        return await(database->transaction(std::move(body)));
    }

    // Must be declared before `database`, which is initialised from it. Members are destroyed in
    // reverse order, so the handle is also released before the temporary file's owner.
    testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database = temp.open();
};

// Every storage class read as every kind gives what `decodeValue` gives for the ResultRow value of
// the same column, failures included.
TEST_F(RowReaderTest, EachKindReadsEveryStorageClassAsTheResultRowDoes) {
    const std::string sql =
        "SELECT 'Press high', '', '42', '2.75', '1e3', 'x7', 42, -3, 0, 2.75, -0.5, 1e300, '2025-03-01', "
        "'2025-03-01T10:00:00Z'";
    onWorker([&](DatabaseSession& s) {
        const ResultRow expected = s.customSelect(sql).front();
        // Takes an empty tag object per kind, so one lambda serves them all: the tag selects the
        // overload of decodeValue and of read, and its Type names the result.
        const auto sameAsDecoded = [&](auto kind, const char* kindName) {
            const std::vector<int> ignored = s.readRows(sql, {}, [&](RowReader& row) {
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    SCOPED_TRACE(std::string(kindName) + " of column " + std::to_string(i) + ": " +
                                 describe(expected.at(i)));
                    // Exactly one of `decoded` and `decodeFailure` gets filled. If only the reader
                    // succeeds, its value meets an empty optional; if only the reader throws, its
                    // message meets an empty string. Either way the comparison fails, so agreement
                    // on failure is tested as strictly as agreement on values.
                    std::optional<typename decltype(kind)::Type> decoded;
                    std::string decodeFailure;
                    try {
                        decoded = decodeValue(kind, expected.at(i));
                    } catch (const std::exception& error) {
                        decodeFailure = error.what();
                    }
                    try {
                        const auto read = row.read(kind);
                        EXPECT_EQ(decoded, std::optional(read)) << decodeFailure;
                    } catch (const std::exception& error) {
                        EXPECT_EQ(decodeFailure, error.what());
                        // A failed read leaves the reader on the same column. Without the skip,
                        // the next turn would compare column i with the expected column i + 1, and
                        // the row would end part-read.
                        row.skip();
                    }
                }
                return 0;
            });
            // Proves that the callback ran for the one row; with no row, all the comparisons
            // inside it would be passed over unnoticed.
            EXPECT_EQ(ignored.size(), 1U);
        };
        sameAsDecoded(kinds::Text{}, "text");
        sameAsDecoded(kinds::Integer{}, "integer");
        sameAsDecoded(kinds::Real{}, "real");
        sameAsDecoded(kinds::Boolean{}, "boolean");
        sameAsDecoded(kinds::DateTime{}, "time");
        sameAsDecoded(kinds::CalendarDate{}, "date");

        // The generic value is the ResultRow's own.
        const std::vector<std::vector<SqlValue>> values = s.readRows(sql + ", NULL", {}, [](RowReader& row) {
            std::vector<SqlValue> out;
            while (row.position() < row.columnCount()) {
                out.push_back(row.value());
            }
            return out;
        });
        ASSERT_EQ(values.size(), 1U);
        ASSERT_EQ(values.front().size(), expected.size() + 1);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(values.front()[i], expected.at(i)) << i;
        }
        EXPECT_TRUE(isNull(values.front().back()));
    });
}

TEST_F(RowReaderTest, JoinedRowsMapAsTheNamedMappingDoes) {
    await(database->transaction([](DatabaseSession& s) {
        s.upsert(ProfilesCompanion{.id = "ana",
                                   .displayName = std::optional<std::string>("Ana Ruiz"),
                                   .nickname = std::nullopt,
                                   .createdAt = testing::at(5),
                                   .updatedAt = testing::at(6)});
        s.insertRow(ContentNotification{"n1", "me", "share", "tactic", "t1", "ana", "r1", testing::at(30),
                                        testing::at(31), std::nullopt});
        // No profile of this actor: the outer join gives NULL for every profile column.
        s.insertRow(ContentNotification{"n2", "me", "comment", "match", "m1", "nobody", "r2", testing::at(20),
                                        std::nullopt, testing::at(21)});
    }));
    // The aliases serve the mapping by name, which looks up columns such as p.id. The reading by
    // position relies on the order instead: all notification columns first, then all profile
    // columns.
    const std::string sql = "SELECT " + ContentNotificationsTable::info().selectColumns("n") + ", " +
                            ProfilesTable::info().selectColumns("p") +
                            " FROM content_notifications n LEFT OUTER JOIN profiles p ON p.id = n.actor_id"
                            " ORDER BY n.created_at DESC";
    using Joined = std::pair<ContentNotification, std::optional<Profile>>;
    onWorker([&](DatabaseSession& s) {
        std::vector<Joined> byName;
        for (const ResultRow& row : s.customSelect(sql)) {
            byName.emplace_back(
                ContentNotificationsTable::map(row, "n"),
                row.isNull("p.id") ? std::nullopt : std::optional(ProfilesTable::map(row, "p")));
        }
        const std::vector<Joined> byPosition = s.readRows(sql, {}, [](RowReader& row) {
            // Needs a statement of its own. The order in which function arguments are evaluated is
            // unspecified, so with both reads inside Joined(...) the profile could be read from
            // the notification's columns.
            ContentNotification notification = row.row<ContentNotificationsTable>();
            return Joined(std::move(notification), row.optionalRow<ProfilesTable>());
        });
        ASSERT_EQ(byName.size(), 2U);
        EXPECT_EQ(byPosition, byName);
        // Newest first puts n1, created at 30 by ana, in front with her profile, and n2, created
        // at 20 by an unknown actor, at the back without one.
        EXPECT_TRUE(byPosition.front().second.has_value());
        EXPECT_FALSE(byPosition.back().second.has_value());
    });
}

TEST_F(RowReaderTest, ARowThatDoesNotReadFailsAndTheStatementRunsAgain) {
    await(database->insertRow(ContentNotification{"n1", "me", "share", "tactic", "t1", "ana", "r1",
                                                  testing::at(30), std::nullopt, std::nullopt}));
    const std::string sql = "SELECT " + ContentNotificationsTable::info().selectColumns("n") +
                            " FROM content_notifications n WHERE n.id = ?";
    const std::vector<SqlValue> args{std::string("n1")};
    const auto mapped = [](RowReader& row) {
        return row.row<ContentNotificationsTable>();
    };
    // Each callback returns an int merely to give all cases one type. In the second case either
    // call of integer() may run first: one takes column 0 and the other then finds no column 1. In
    // the third the callback itself succeeds, and readRows raises the failure afterwards.
    const struct {
        const char* name;
        std::string sql;
        std::function<int(RowReader&)> read;
        std::string failure;
    } cases[] = {
        {"a NULL in a non-nullable column", "SELECT NULL AS id",
         [](RowReader& row) { return static_cast<int>(row.text().size()); }, "The column id is NULL"},
        {"a column past the last", "SELECT 1",
         [](RowReader& row) { return static_cast<int>(row.integer() + row.integer()); },
         "The result has no column 1 (it has 1)"},
        {"a row left part-read", "SELECT 1, 2",
         [](RowReader& row) { return static_cast<int>(row.integer()); },
         "A row of 2 columns was read to column 1: SELECT 1, 2"},
        {"a table row with a NULL key",
         "SELECT NULL, 'me', 'share', 'tactic', 't1', 'ana', 'r1', 30, NULL, NULL",
         [](RowReader& row) { return static_cast<int>(row.row<ContentNotificationsTable>().id.size()); },
         "ContentNotification: the non-nullable column id is NULL"},
        {"a table row cut short", "SELECT 'n1', 'me', 'share'",
         [](RowReader& row) { return static_cast<int>(row.row<ContentNotificationsTable>().id.size()); },
         "ContentNotification: the non-nullable column entity_type is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string failure = failureOf(
            database->transaction([&](DatabaseSession& s) { return s.readRows(c.sql, {}, c.read).size(); }));
        EXPECT_EQ(failure, c.failure);
        // The failed statement was given back to the cache reset: the same text runs again.
        EXPECT_EQ(failureOf(database->transaction(
                      [&](DatabaseSession& s) { return s.readRows(c.sql, {}, c.read).size(); })),
                  c.failure);
        // And the connection serves the next statement.
        const std::vector<ContentNotification> rows =
            onWorker([&](DatabaseSession& s) { return s.readRows(sql, args, mapped); });
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows.front().id, "n1");
    }
}

}  // namespace
}  // namespace corvane
