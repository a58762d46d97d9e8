#include "core/database/row_reader.h"

#include <sqlite3.h>

#include "core/database/tables/database_errors.h"

namespace corvane::db {

const char* RowReader::columnName(int index) const {
    return sqlite3_column_name(_statement, index);
}

bool RowReader::columnIsNull(int index) const {
    return sqlite3_column_type(_statement, index) == SQLITE_NULL;
}

bool RowReader::nextIsNull() const {
    return _next < _count && columnIsNull(_next);
}

void RowReader::skip(int columns) {
    if (columns < 0 || columns > _count - _next) {
        throw RowReadException("The result has " + std::to_string(_count) + " columns, not " +
                               std::to_string(_next + columns));
    }
    _next += columns;
}

// One call into the statement per column: each column_* call takes the connection's mutex and
// checks for a failed allocation, while the value_* calls on its value are plain reads. The value is
// used on this thread only, while the statement stands on the row, which is what makes an
// unprotected value safe to read.
sqlite3_value* RowReader::current(bool required) const {
    return currentFor(required, nullptr, nullptr);
}

sqlite3_value* RowReader::currentField(const TableInfo& table, const ColumnInfo& column,
                                       bool nullable) const {
    return currentFor(!nullable, &table, &column);
}

sqlite3_value* RowReader::currentFor(bool required, const TableInfo* table, const ColumnInfo* column) const {
    const auto failure = [&](const char* reason) {
        return RowReadException(
            table != nullptr ? table->rowName + ": the non-nullable column " + column->sqlName + " " + reason
                             : "The column " + std::string(columnName(_next)) + " " + reason);
    };
    if (_next >= _count) {
        if (table != nullptr) {
            throw failure("is missing");
        }
        throw RowReadException("The result has no column " + std::to_string(_next) + " (it has " +
                               std::to_string(_count) + ")");
    }
    sqlite3_value* value = sqlite3_column_value(_statement, _next);
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        if (required) {
            throw failure("is NULL");
        }
        value = nullptr;
    }
    return value;
}

SqlValue RowReader::value() {
    sqlite3_value* value = current(false);
    return taken(value == nullptr ? SqlValue() : toSqlValue(value));
}

SqlValue RowReader::toSqlValue(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_value_int64(value));
        case SQLITE_FLOAT:
            return sqlite3_value_double(value);
        case SQLITE_NULL:
            return std::monostate{};
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
        }
    }
}

// Each kind takes its own storage class directly; any other class goes through the SqlValue and
// `decodeValue`, so a value reads here exactly as it does through ResultRow.

std::string RowReader::decode(kinds::Text kind, sqlite3_value* value) {
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        return decodeValue(kind, toSqlValue(value));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

std::int64_t RowReader::decode(kinds::Integer kind, sqlite3_value* value) {
    if (sqlite3_value_type(value) != SQLITE_INTEGER) {
        return decodeValue(kind, toSqlValue(value));
    }
    return static_cast<std::int64_t>(sqlite3_value_int64(value));
}

double RowReader::decode(kinds::Real kind, sqlite3_value* value) {
    if (sqlite3_value_type(value) != SQLITE_FLOAT) {
        return decodeValue(kind, toSqlValue(value));
    }
    return sqlite3_value_double(value);
}

bool RowReader::decode(kinds::Boolean kind, sqlite3_value* value) {
    if (sqlite3_value_type(value) != SQLITE_INTEGER) {
        return decodeValue(kind, toSqlValue(value));
    }
    return sqlite3_value_int64(value) != 0;
}

Timestamp RowReader::decode(kinds::DateTime, sqlite3_value* value) {
    return Timestamp{std::chrono::seconds{decode(kinds::Integer{}, value)}};
}

Timestamp RowReader::decode(kinds::CalendarDate kind, sqlite3_value* value) {
    return decodeValue(kind, toSqlValue(value));
}

}  // namespace corvane::db
