#pragma once

// The worker's side of the query layer: typed and raw statements and transactions, run at once on
// the database worker's thread. Transaction bodies and stream queries receive the session; everything
// else reaches it through AppDatabase, whose calls come back as futures.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/database/sqlite_connection.h"
#include "core/database/tables/database_errors.h"
#include "core/database/tables/expression.h"
#include "core/database/tables/table_info.h"

namespace corvane::db {

/// How an insert treats a row whose primary key exists: fail (the plain insert), replace the row
/// (deleting it first, with its cascades) or leave it. Replace and ignore exist for the batches
/// that ask for them; updating a row in place is `upsert`.
enum class InsertMode { insert, insertOrReplace, insertOrIgnore };

/// The names of the tables a raw statement reads or writes; they must be tables of the schema.
using TableSet = std::vector<std::string>;

template <typename... Tables>
TableSet tablesOf() {
    return {std::string(Tables::sqlTableName)...};
}

class DatabaseSession {
public:
    /// `onCommit` hears the tables that each committed transaction (or single statement outside
    /// one) changed, cascades included; a rolled-back transaction reports nothing.
    explicit DatabaseSession(std::function<void(const std::vector<std::string>&)> onCommit);
    ~DatabaseSession();
    DatabaseSession(const DatabaseSession&) = delete;
    DatabaseSession& operator=(const DatabaseSession&) = delete;

    void open(const std::string& filePath, int busyTimeoutMs = SqliteConnection::kBusyTimeoutMs);
    /// Makes every later operation fail with `error` (an open that failed).
    void setUnavailable(std::exception_ptr error);
    void close();
    bool isOpen() const { return _connection != nullptr; }

    // Typed writes. Each runs the integrity check first: a refused value throws
    // InvalidDataException and nothing runs.

    template <typename Companion>
    void insert(const Companion& companion, InsertMode mode = InsertMode::insert) {
        write(Companion::Table::info(), companion.encode(true), writeKind(mode));
    }
    /// Inserts, or on a conflicting primary key updates the row's present columns (all of them, the
    /// key included) and leaves the rest: INSERT ... ON CONFLICT (key) DO UPDATE.
    template <typename Companion>
    void upsert(const Companion& companion) {
        write(Companion::Table::info(), companion.encode(true), WriteKind::upsert);
    }
    /// A whole row; a null field is left out, so an insert stores NULL there and an upsert keeps
    /// the stored value.
    template <typename Row>
    void insertRow(const Row& row, InsertMode mode = InsertMode::insert) {
        write(Row::Table::info(), Row::Table::encodeRow(row), writeKind(mode));
    }
    template <typename Row>
    void upsertRow(const Row& row) {
        write(Row::Table::info(), Row::Table::encodeRow(row), WriteKind::upsert);
    }
    /// Inserts every companion in order, inside one transaction.
    template <typename Companion>
    void insertAll(const std::vector<Companion>& companions, InsertMode mode = InsertMode::insert) {
        transaction([&](DatabaseSession& session) {
            for (const Companion& companion : companions) {
                session.insert(companion, mode);
            }
        });
    }
    /// Sets the companion's present columns on the rows `where` selects; returns the rows changed.
    /// A companion without present slots writes nothing.
    template <typename Companion>
    std::int64_t update(const Companion& companion, const Expr& where) {
        return updateRows(Companion::Table::info(), companion.encode(false), where);
    }
    template <typename Table>
    std::int64_t deleteWhere(const Expr& where) {
        return deleteRows(Table::info(), where);
    }

    // Typed reads.

    template <typename Table>
    std::vector<typename Table::Row> select(const Query<Table>& query) {
        std::vector<typename Table::Row> rows;
        readEach(query.select(), [&rows](RowReader& row) { rows.push_back(Table::read(row)); });
        return rows;
    }
    /// As `select`, handing each row to `perRow` in place of keeping them all: for a caller that
    /// keeps less of each row than the row is.
    template <typename Table, typename F>
    void selectEach(const Query<Table>& query, F perRow) {
        readEach(query.select(), [&perRow](RowReader& row) { perRow(Table::read(row)); });
    }
    /// At most one row; more than one throws RowCountException.
    template <typename Table>
    std::optional<typename Table::Row> selectOptional(const Query<Table>& query) {
        auto rows = select(query);
        if (rows.size() > 1) {
            throw RowCountException("Expected at most one row of " + std::string(Table::sqlTableName) + ", found " +
                                    std::to_string(rows.size()));
        }
        return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
    }
    /// Exactly one row; none or more throws RowCountException.
    template <typename Table>
    typename Table::Row selectSingle(const Query<Table>& query) {
        auto row = selectOptional(query);
        if (!row) {
            throw RowCountException("No row of " + std::string(Table::sqlTableName) + " matches");
        }
        return std::move(*row);
    }

    // Raw statements; values are always bound, never spliced into the text.

    std::vector<ResultRow> customSelect(std::string_view sql, const std::vector<SqlValue>& args = {});
    /// Runs a select and makes one value of each row with `map(RowReader&)`, which reads the columns
    /// in the order the statement selects them; no ResultRow is made.
    template <typename F>
    auto readRows(std::string_view sql, const std::vector<SqlValue>& args, F map)
        -> std::vector<std::invoke_result_t<F&, RowReader&>> {
        std::vector<std::invoke_result_t<F&, RowReader&>> values;
        readEach(sql, args, [&](RowReader& row) { values.push_back(map(row)); });
        return values;
    }
    /// As `readRows`, handing each row to `perRow`.
    void readEach(std::string_view sql, const std::vector<SqlValue>& args,
                  const std::function<void(RowReader&)>& perRow);
    /// Runs one statement; `writes` names the tables it may change so that stream queries over them
    /// run again. Returns the rows changed.
    std::int64_t customStatement(std::string_view sql, const std::vector<SqlValue>& args = {},
                                 const TableSet& writes = {});
    /// Runs statements without arguments (schema texts).
    void execute(std::string_view sql);

    /// Runs `body` in one transaction and returns what it returns; a body that throws rolls back
    /// everything it wrote and the error goes on. Inside a transaction a nested one joins it: its
    /// writes commit or roll back with the outermost one.
    template <typename F>
    auto transaction(F&& body) -> std::invoke_result_t<F&, DatabaseSession&> {
        using Result = std::invoke_result_t<F&, DatabaseSession&>;
        if (_depth > 0) {
            return body(*this);
        }
        begin();
        try {
            if constexpr (std::is_void_v<Result>) {
                body(*this);
                commit();
            } else {
                Result result = body(*this);
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }
    bool inTransaction() const { return _depth > 0; }

    int userVersion();
    void setUserVersion(int version);

private:
    enum class WriteKind { insert, insertOrReplace, insertOrIgnore, upsert };
    struct WriteKey {
        const TableInfo* table;
        std::uint64_t present;
        WriteKind kind;
        bool operator==(const WriteKey&) const = default;
    };
    struct WriteKeyHash {
        std::size_t operator()(const WriteKey& key) const;
    };

    static WriteKind writeKind(InsertMode mode);
    void write(const TableInfo& table, const EncodedWrite& values, WriteKind kind);
    std::int64_t updateRows(const TableInfo& table, const EncodedWrite& values, const Expr& where);
    std::int64_t deleteRows(const TableInfo& table, const Expr& where);
    /// Runs a statement that changes `table` and settles its changes.
    std::int64_t runChange(const std::string& table, const std::string& sql, const std::vector<SqlValue>& args);
    /// Runs a typed select, handing each row to `perRow` with the table's columns in order.
    void readEach(const SelectQuery& select, const std::function<void(RowReader&)>& perRow);
    const std::string& writeStatement(const TableInfo& table, std::uint64_t present, WriteKind kind);

    SqliteConnection& connection();
    void begin();
    void commit();
    void rollback();
    void markChanged(std::string_view table);
    /// After a statement outside a transaction: its changes are committed (or gone, when it failed).
    void settle(bool succeeded);

    std::unique_ptr<SqliteConnection> _connection;
    std::exception_ptr _unavailable;
    std::function<void(const std::vector<std::string>&)> _onCommit;
    std::vector<std::string> _changed;
    std::unordered_map<WriteKey, std::string, WriteKeyHash> _writeStatements;
    int _depth = 0;
};

}  // namespace corvane::db
