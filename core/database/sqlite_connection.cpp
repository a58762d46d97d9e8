/*
 * Opens a SQLite file and runs statements on it, turning SQLite's failures into SqliteException.
 * Statements with arguments go through read or run, which share one path: prepare finds or
 * compiles the statement, bind fills its parameters, a loop steps it, and release takes it back on
 * success and failure alike. query is built on read and only collects the rows. Texts without
 * arguments go through execute, which bypasses the statement cache. The cache and the change
 * listener belong to the connection.
 */
#include "core/database/sqlite_connection.h"

#include <sqlite3.h>

#include <cmath>

#include "core/database/tables/database_errors.h"

namespace corvane::db {

namespace {

// Statements built from changing texts (IN lists of any length) are not kept beyond this many.
constexpr std::size_t kStatementCacheLimit = 512;

// The context is the address of the connection's _changeListener, so a listener set later is heard
// without registering the hook again; with none set, the change is ignored.
void onUpdate(void* context, int, const char*, const char* table, sqlite3_int64) {
    const auto* listener = static_cast<const std::function<void(const char*)>*>(context);
    if (*listener) {
        (*listener)(table);
    }
}

}  // namespace

// The low byte of an extended code is its primary code: 2067, a broken unique constraint, is shown
// as 2067 & 0xff = 19. _diagnostic is built from _message and _sql after the arguments are moved
// into them, so the members' declaration order matters.
SqliteException::SqliteException(int extendedCode, std::string message, std::string sql)
    : AppException(std::string(databaseFailureMessage(classifySqliteResult(extendedCode))),
                   std::string(databaseFailureCode(classifySqliteResult(extendedCode)))),
      _extendedCode(extendedCode),
      _message(std::move(message)),
      _sql(std::move(sql)),
      _diagnostic("SqliteException(" + std::to_string(extendedCode & 0xff) + "): " + _message +
                  (_sql.empty() ? "" : " (while running: " + _sql + ")")) {}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& filePath, int busyTimeoutMs) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(filePath.c_str(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails, and the error must be read
        // from it before it is closed. With a null handle only the result code can describe the
        // failure.
        const std::string message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(result);
        const int code = handle != nullptr ? sqlite3_extended_errcode(handle) : result;
        sqlite3_close_v2(handle);
        throw SqliteException(code, message + " (" + filePath + ")", "");
    }
    sqlite3_extended_result_codes(handle, 1);
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(handle));
    sqlite3_update_hook(handle, &onUpdate, &connection->_changeListener);
    // The timeout comes first because switching the journal mode can itself meet a lock.
    connection->execute("PRAGMA busy_timeout = " + std::to_string(busyTimeoutMs) + ";");
    connection->execute("PRAGMA journal_mode=WAL;");
    // SQLite holds this setting per connection, not in the file, so every open must set it.
    connection->execute("PRAGMA foreign_keys=ON;");
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // Statements go before the handle: with one left open, sqlite3_close_v2 would put off the real
    // close.
    for (auto& [sql, statement] : _statements) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(_handle);
}

void SqliteConnection::fail(const std::string& sql) {
    throw SqliteException(sqlite3_extended_errcode(_handle), sqlite3_errmsg(_handle), sql);
}

void SqliteConnection::execute(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(_handle, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(_handle);
        sqlite3_free(error);
        throw SqliteException(sqlite3_extended_errcode(_handle), message, text);
    }
}

sqlite3_stmt* SqliteConnection::prepare(const std::string& sql, bool* cached) {
    if (const auto found = _statements.find(sql); found != _statements.end()) {
        *cached = true;
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(_handle, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK) {
        fail(sql);
    }
    // A text of only blanks or comments compiles without error to a null statement.
    if (statement == nullptr) {
        throw SqliteException(SQLITE_MISUSE, "The text holds no statement", sql);
    }
    // SQLite compiles only the first statement, so what follows it may be only blanks and
    // semicolons: "DELETE FROM a; " passes, "DELETE FROM a; DELETE FROM b" is refused, and so is a
    // trailing comment.
    for (; tail != nullptr && *tail != '\0'; ++tail) {
        if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != '\r' && *tail != ';') {
            sqlite3_finalize(statement);
            throw SqliteException(SQLITE_MISUSE, "Only one statement can run with arguments", sql);
        }
    }
    *cached = _statements.size() < kStatementCacheLimit;
    // Once 512 texts are kept, a new one is compiled for a single use and release finalizes it;
    // nothing is evicted.
    if (*cached) {
        _statements.emplace(sql, statement);
    }
    return statement;
}

void SqliteConnection::release(sqlite3_stmt* statement, bool cached) {
    if (cached) {
        // A kept statement must be reset before it can be bound again, and clearing drops the
        // pointers into the caller's argument texts.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    } else {
        sqlite3_finalize(statement);
    }
}

void SqliteConnection::bind(sqlite3_stmt* statement, const std::vector<SqlValue>& args, const std::string& sql) {
    // SQLite would treat an unbound parameter as NULL, so a short list is refused rather than run.
    if (static_cast<int>(args.size()) != sqlite3_bind_parameter_count(statement)) {
        throw SqliteException(SQLITE_RANGE,
                              "The statement takes " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                                  " values, given " + std::to_string(args.size()),
                              sql);
    }
    for (int i = 0; i < static_cast<int>(args.size()); ++i) {
        const SqlValue& value = args[static_cast<std::size_t>(i)];
        int result = SQLITE_OK;
        // The cases follow the order of SqlValue's alternatives (null, integer, real, text), so
        // the two must change together. SQLite counts parameters from 1, hence i + 1.
        switch (value.index()) {
            case 0:
                result = sqlite3_bind_null(statement, i + 1);
                break;
            case 1:
                result = sqlite3_bind_int64(statement, i + 1, std::get<std::int64_t>(value));
                break;
            case 2:
                // SQLite would store NaN as NULL without a word; raw statements refuse it as typed writes do.
                if (!std::isfinite(std::get<double>(value))) {
                    throw InvalidDataException("A real that is not finite (" + formatReal(std::get<double>(value)) +
                                               ") cannot be bound to: " + sql);
                }
                result = sqlite3_bind_double(statement, i + 1, std::get<double>(value));
                break;
            default: {
                const std::string& text = std::get<std::string>(value);
                // The values outlive the step, and the bindings are cleared before they go.
                result = sqlite3_bind_text64(statement, i + 1, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (result != SQLITE_OK) {
            fail(sql);
        }
    }
}

std::vector<ResultRow> SqliteConnection::query(const std::string& sql, const std::vector<SqlValue>& args) {
    std::vector<ResultRow> rows;
    std::shared_ptr<std::vector<std::string>> names;
    read(sql, args, [&](RowReader& reader) {
        // The names are taken once, at the first row, and shared by every row of the result.
        if (!names) {
            names = std::make_shared<std::vector<std::string>>();
            for (int i = 0; i < reader.columnCount(); ++i) {
                names->emplace_back(reader.columnName(i));
            }
        }
        std::vector<SqlValue> values;
        values.reserve(static_cast<std::size_t>(reader.columnCount()));
        for (int i = 0; i < reader.columnCount(); ++i) {
            values.push_back(reader.value());
        }
        rows.emplace_back(names, std::move(values));
    });
    return rows;
}

void SqliteConnection::read(const std::string& sql, const std::vector<SqlValue>& args,
                            const std::function<void(RowReader&)>& perRow) {
    bool cached = false;
    // Prepared outside the try: if prepare throws, there is no statement to release.
    sqlite3_stmt* statement = prepare(sql, &cached);
    try {
        bind(statement, args, sql);
        const int columns = sqlite3_column_count(statement);
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) {
                break;
            }
            if (step != SQLITE_ROW) {
                fail(sql);
            }
            RowReader reader(statement, columns);
            perRow(reader);
            // A reader that stops early read its columns against another statement's order.
            if (reader.position() != columns) {
                throw RowReadException("A row of " + std::to_string(columns) +
                                       " columns was read to column " + std::to_string(reader.position()) +
                                       ": " + sql);
            }
        }
    } catch (...) {
        release(statement, cached);
        throw;
    }
    release(statement, cached);
}

std::int64_t SqliteConnection::run(const std::string& sql, const std::vector<SqlValue>& args) {
    bool cached = false;
    sqlite3_stmt* statement = prepare(sql, &cached);
    try {
        bind(statement, args, sql);
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (step != SQLITE_DONE) {
            fail(sql);
        }
    } catch (...) {
        release(statement, cached);
        throw;
    }
    release(statement, cached);
    // Counts the rows the statement changed directly; rows removed by foreign-key cascades are not
    // included.
    return sqlite3_changes64(_handle);
}

void SqliteConnection::setChangeListener(std::function<void(const char*)> listener) {
    _changeListener = std::move(listener);
}

// Autocommit is off from BEGIN to COMMIT or ROLLBACK. SQLite can also roll back by itself after
// some errors, and this then returns false.
bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(_handle) == 0; }

}  // namespace corvane::db
