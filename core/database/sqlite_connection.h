#pragma once

// One SQLite connection: prepared statements (kept for reuse), bound values and result rows. Used
// only on the database worker's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/database/database_failure.h"
#include "core/database/row_reader.h"
#include "core/database/tables/sql_value.h"
#include "core/errors/app_exception.h"

struct sqlite3;
struct sqlite3_stmt;

namespace corvane::db {

/// A failure reported by SQLite. It is an `AppException` whose code names its cause
/// (`databaseFailureCode`), so screens show the cause in the coach's language; its `what()` keeps
/// SQLite's text for the logs: "SqliteException(<code>): <message>", so a busy database shows
/// "SqliteException(5)" and "database is locked".
class SqliteException : public AppException {
public:
    SqliteException(int extendedCode, std::string message, std::string sql);

    const char* what() const noexcept override { return _diagnostic.c_str(); }
    DatabaseFailure failure() const { return classifySqliteResult(_extendedCode); }

    /// The primary result code (SQLITE_BUSY is 5, SQLITE_CONSTRAINT 19).
    int resultCode() const { return _extendedCode & 0xff; }
    int extendedCode() const { return _extendedCode; }
    const std::string& sqliteMessage() const { return _message; }
    const std::string& sql() const { return _sql; }

private:
    int _extendedCode;
    std::string _message;
    std::string _sql;
    std::string _diagnostic;
};

class SqliteConnection {
public:
    static constexpr int kBusyTimeoutMs = 15000;

    /// Opens (creating) the file and sets the connection up: a lock waits up to `busyTimeoutMs`, the
    /// write-ahead log, foreign keys on. Throws SqliteException.
    static std::unique_ptr<SqliteConnection> open(const std::string& filePath, int busyTimeoutMs = kBusyTimeoutMs);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Runs statements without arguments (schema texts, pragmas, transaction control).
    void execute(std::string_view sql);
    /// Runs one statement and returns its rows.
    std::vector<ResultRow> query(const std::string& sql, const std::vector<SqlValue>& args);
    /// Runs one statement and hands each row to `perRow`, which must read (or skip) every column
    /// the statement selects; a row left part-read throws RowReadException.
    void read(const std::string& sql, const std::vector<SqlValue>& args,
              const std::function<void(RowReader&)>& perRow);
    /// Runs one statement and returns the number of rows it changed.
    std::int64_t run(const std::string& sql, const std::vector<SqlValue>& args);

    /// Hears the table of every row that a statement inserts, updates or deletes, foreign-key
    /// cascades included.
    void setChangeListener(std::function<void(const char* table)> listener);
    bool inTransaction() const;

private:
    explicit SqliteConnection(sqlite3* handle) : _handle(handle) {}
    sqlite3_stmt* prepare(const std::string& sql, bool* cached);
    void bind(sqlite3_stmt* statement, const std::vector<SqlValue>& args, const std::string& sql);
    [[noreturn]] void fail(const std::string& sql);
    void release(sqlite3_stmt* statement, bool cached);

    sqlite3* _handle;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
    std::function<void(const char*)> _changeListener;
};

}  // namespace corvane::db
