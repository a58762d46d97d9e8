/*
 * Builds SQL for typed writes and selects, runs it and raw SQL on one SQLite connection, and keeps
 * track of which tables changed. Changed names gather in one list. Outside a transaction, settle
 * hands them to the commit callback after the statement; inside one they wait for commit, and
 * rollback discards them. A session needs a successful open before its first query, and without a
 * connection the stored error is rethrown.
 */
#include "core/database/database_session.h"

#include <algorithm>
#include <stdexcept>

namespace corvane::db {

namespace {

// The shift is defined for an index below 64 only, so a table described this way can have at most
// 64 columns.
bool hasBit(std::uint64_t bits, std::size_t index) { return (bits & (std::uint64_t{1} << index)) != 0; }

}  // namespace

std::size_t DatabaseSession::WriteKeyHash::operator()(const WriteKey& key) const {
    return std::hash<const void*>{}(key.table) ^ (std::hash<std::uint64_t>{}(key.present) * 31) ^
           static_cast<std::size_t>(key.kind);
}

DatabaseSession::DatabaseSession(std::function<void(const std::vector<std::string>&)> onCommit)
    : _onCommit(std::move(onCommit)) {}

DatabaseSession::~DatabaseSession() = default;

void DatabaseSession::open(const std::string& filePath, int busyTimeoutMs) {
    _connection = SqliteConnection::open(filePath, busyTimeoutMs);
    // The listener captures this, so the session must stay at its address for as long as the
    // connection lives.
    _connection->setChangeListener([this](const char* table) { markChanged(table); });
}

void DatabaseSession::setUnavailable(std::exception_ptr error) {
    _connection.reset();
    _unavailable = std::move(error);
}

void DatabaseSession::close() {
    _connection.reset();
    // An earlier error is kept, so a session whose open failed goes on reporting that cause after
    // it is closed.
    if (!_unavailable) {
        _unavailable = std::make_exception_ptr(std::runtime_error("The database is closed"));
    }
}

SqliteConnection& DatabaseSession::connection() {
    if (_connection == nullptr) {
        std::rethrow_exception(_unavailable ? _unavailable
                                            : std::make_exception_ptr(std::runtime_error("The database is not open")));
    }
    return *_connection;
}

DatabaseSession::WriteKind DatabaseSession::writeKind(InsertMode mode) {
    switch (mode) {
        case InsertMode::insertOrReplace:
            return WriteKind::insertOrReplace;
        case InsertMode::insertOrIgnore:
            return WriteKind::insertOrIgnore;
        case InsertMode::insert:
            break;
    }
    return WriteKind::insert;
}

const std::string& DatabaseSession::writeStatement(const TableInfo& table, std::uint64_t present, WriteKind kind) {
    // The key uses the table's address, not its name, so a TableInfo must outlive the session and
    // must not be rebuilt at the same address with other columns.
    const WriteKey key{&table, present, kind};
    if (const auto found = _writeStatements.find(key); found != _writeStatements.end()) {
        return found->second;
    }
    std::string sql = kind == WriteKind::insertOrReplace  ? "INSERT OR REPLACE INTO "
                      : kind == WriteKind::insertOrIgnore ? "INSERT OR IGNORE INTO "
                                                          : "INSERT INTO ";
    sql += quoteIdentifier(table.sqlName);
    std::string names;
    std::string marks;
    std::string assignments;
    // Placeholders follow the table's column order, and the bound values must come in that order
    // too. For columns id, name, note and present bits 101, the text names id and note and has two
    // marks.
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (!hasBit(present, i)) {
            continue;
        }
        const std::string name = quoteIdentifier(table.columns[i].sqlName);
        names += (names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
        assignments += (assignments.empty() ? "" : ", ") + name + " = excluded." + name;
    }
    // SQLite has no form with an empty column list, so a row without any given value needs this
    // clause.
    if (names.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        sql += " (" + names + ") VALUES (" + marks + ")";
    }
    // The existing row is updated in place and columns not given keep their values, whereas INSERT
    // OR REPLACE would delete the row first. Only a clash on the primary key is handled; one on
    // another unique index still fails.
    if (kind == WriteKind::upsert && !assignments.empty()) {
        std::string keyColumns;
        for (std::size_t index : table.primaryKey) {
            keyColumns += (keyColumns.empty() ? "" : ", ") + quoteIdentifier(table.columns[index].sqlName);
        }
        sql += " ON CONFLICT (" + keyColumns + ") DO UPDATE SET " + assignments;
    }
    return _writeStatements.emplace(key, std::move(sql)).first->second;
}

void DatabaseSession::write(const TableInfo& table, const EncodedWrite& values, WriteKind kind) {
    if (!table.hasTypedTexts) {
        runChange(table.sqlName, writeStatement(table, values.present, kind), values.values);
        return;
    }
    runChange(table.sqlName, writeStatement(table, values.present, kind), withTypedTexts(table, values).values);
}

std::int64_t DatabaseSession::runChange(const std::string& table, const std::string& sql,
                                        const std::vector<SqlValue>& args) {
    std::int64_t changed = 0;
    try {
        changed = connection().run(sql, args);
        // A statement that touched no row, such as an ignored insert, does not name its table, so
        // it gives watchers no reason to run again.
        if (changed > 0) {
            markChanged(table);
        }
    } catch (...) {
        settle(false);
        throw;
    }
    // Kept outside the try block, so an exception from the commit callback is not taken for a
    // failed statement.
    settle(true);
    return changed;
}

std::int64_t DatabaseSession::updateRows(const TableInfo& table, const EncodedWrite& values, const Expr& where) {
    // An UPDATE with an empty SET list is a syntax error, so nothing to set counts as no row
    // changed.
    if (values.present == 0) {
        return 0;
    }
    std::string sql = "UPDATE " + quoteIdentifier(table.sqlName) + " SET ";
    bool first = true;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (hasBit(values.present, i)) {
            sql += (first ? "" : ", ") + quoteIdentifier(table.columns[i].sqlName) + " = ?";
            first = false;
        }
    }
    sql += " WHERE " + where.sql;
    std::vector<SqlValue> args = table.hasTypedTexts ? withTypedTexts(table, values).values : values.values;
    // The marks of SET stand before those of WHERE, so the arguments must be joined in the same
    // order. Two columns and a condition with one argument give three values, the condition's
    // last.
    args.insert(args.end(), where.args.begin(), where.args.end());
    return runChange(table.sqlName, sql, args);
}

std::int64_t DatabaseSession::deleteRows(const TableInfo& table, const Expr& where) {
    return runChange(table.sqlName, "DELETE FROM " + quoteIdentifier(table.sqlName) + " WHERE " + where.sql, where.args);
}

void DatabaseSession::readEach(const SelectQuery& select, const std::function<void(RowReader&)>& perRow) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < select.table->columns.size(); ++i) {
        const ColumnInfo& column = select.table->columns[i];
        sql += i == 0 ? "" : ", ";
        if (std::ranges::find(select.leftOut, column.sqlName) == select.leftOut.end()) {
            sql += quoteIdentifier(column.sqlName);
        } else if (column.nullable) {
            // The NULL holds the column's place, so the columns after it keep their positions in
            // the row.
            sql += "NULL";
        } else {
            throw std::logic_error("Column " + column.sqlName + " cannot be left out: it is not nullable");
        }
    }
    sql += " FROM " + quoteIdentifier(select.table->sqlName);
    std::vector<SqlValue> args;
    if (select.where) {
        sql += " WHERE " + select.where->sql;
        args = select.where->args;
    }
    for (std::size_t i = 0; i < select.orderBy.size(); ++i) {
        sql += (i == 0 ? " ORDER BY " : ", ") + select.orderBy[i].sql;
    }
    // SQLite's grammar allows OFFSET only after LIMIT, so an offset without a limit is not used.
    if (select.limit) {
        sql += " LIMIT ?";
        args.emplace_back(*select.limit);
        if (select.offset) {
            sql += " OFFSET ?";
            args.emplace_back(*select.offset);
        }
    }
    connection().read(sql, args, perRow);
}

std::vector<ResultRow> DatabaseSession::customSelect(std::string_view sql, const std::vector<SqlValue>& args) {
    return connection().query(std::string(sql), args);
}

void DatabaseSession::readEach(std::string_view sql, const std::vector<SqlValue>& args,
                               const std::function<void(RowReader&)>& perRow) {
    connection().read(std::string(sql), args, perRow);
}

std::int64_t DatabaseSession::customStatement(std::string_view sql, const std::vector<SqlValue>& args,
                                              const TableSet& writes) {
    std::int64_t changed = 0;
    try {
        changed = connection().run(std::string(sql), args);
        // The named tables are marked even when no row was changed; the caller's list is taken as
        // it is.
        for (const std::string& table : writes) {
            markChanged(table);
        }
    } catch (...) {
        settle(false);
        throw;
    }
    settle(true);
    return changed;
}

void DatabaseSession::execute(std::string_view sql) {
    try {
        connection().execute(sql);
    } catch (...) {
        settle(false);
        throw;
    }
    settle(true);
}

int DatabaseSession::userVersion() {
    const auto rows = connection().query("PRAGMA user_version", {});
    return rows.empty() ? 0 : static_cast<int>(std::get<std::int64_t>(rows.front().at(0)));
}

void DatabaseSession::setUserVersion(int version) {
    connection().execute("PRAGMA user_version = " + std::to_string(version));
}

void DatabaseSession::begin() {
    // IMMEDIATE takes the write lock at once, so a second process cannot leave us unable to upgrade
    // a read lock mid-transaction (which the busy time-out does not wait for).
    connection().execute("BEGIN IMMEDIATE");
    // Set only after BEGIN has succeeded. If it throws, the depth is unchanged and later
    // statements still settle on their own.
    _depth = 1;
    _changed.clear();
}

void DatabaseSession::commit() {
    try {
        connection().execute("COMMIT");
    } catch (...) {
        // A failed COMMIT, for instance on a busy file, can leave the transaction open, and the
        // next BEGIN would then fail.
        rollback();
        throw;
    }
    // The depth is reset and the list emptied before the callback runs, so statements the callback
    // issues on this session count as new work outside the transaction.
    _depth = 0;
    std::vector<std::string> changed;
    changed.swap(_changed);
    if (!changed.empty() && _onCommit) {
        _onCommit(changed);
    }
}

void DatabaseSession::rollback() {
    _depth = 0;
    _changed.clear();
    // SQLite ends the transaction by itself after some errors, such as a full disk, and ROLLBACK
    // would then fail for want of one.
    if (_connection != nullptr && _connection->inTransaction()) {
        try {
            _connection->execute("ROLLBACK");
        } catch (...) {
            // The transaction is gone either way; the body's own error is the one to report.
        }
    }
}

void DatabaseSession::markChanged(std::string_view table) {
    if (!_changed.empty() && _changed.back() == table) {
        return;  // the usual case: many rows of one table
    }
    // Each name is kept once, in the order of first change.
    if (std::find(_changed.begin(), _changed.end(), table) == _changed.end()) {
        _changed.emplace_back(table);
    }
}

void DatabaseSession::settle(bool succeeded) {
    // Inside a transaction the names stay listed even after a failed statement. If the body
    // catches the error and commits, its earlier changes are still reported.
    if (_depth > 0) {
        return;
    }
    std::vector<std::string> changed;
    // The list is emptied on failure too, so names from a failed statement do not leak into the
    // next report.
    changed.swap(_changed);
    if (succeeded && !changed.empty() && _onCommit) {
        _onCommit(changed);
    }
}

}  // namespace corvane::db
