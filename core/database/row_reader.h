#pragma once

// Reads the current row of a running statement by position: each read takes the next column, in the
// order the statement selects them, straight from SQLite's buffer into the value. Hot list queries
// use it instead of ResultRow, which holds a copy of every value under its column name.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "core/database/tables/column.h"
#include "core/database/tables/sql_value.h"
#include "core/database/tables/table_info.h"
#include "core/time/timestamp.h"

struct sqlite3_stmt;
struct sqlite3_value;

namespace corvane::db {

namespace row_reader_detail {
template <typename T>
struct OptionalField : std::false_type {};
template <typename T>
struct OptionalField<std::optional<T>> : std::true_type {};
}  // namespace row_reader_detail

/// Valid only while the statement stands on its row (inside the callback that receives it), on the
/// connection's thread. Values convert as `decodeValue` says; a required read of a NULL or of a
/// column past the last one throws `RowReadException`. A one-column read that throws takes no column.
class RowReader {
public:
    RowReader(sqlite3_stmt* statement, int columnCount) : _statement(statement), _count(columnCount) {}

    int columnCount() const { return _count; }
    /// The name of a result column: its alias, else its own name.
    const char* columnName(int index) const;
    /// The index of the next column to read.
    int position() const { return _next; }
    /// Whether the next column is NULL; it stays the next one.
    bool nextIsNull() const;
    void skip(int columns = 1);

    /// The next column as SQLite holds it.
    SqlValue value();

    std::string text() { return read(kinds::Text{}); }
    std::int64_t integer() { return read(kinds::Integer{}); }
    double real() { return read(kinds::Real{}); }
    bool boolean() { return read(kinds::Boolean{}); }
    Timestamp timestamp() { return read(kinds::DateTime{}); }
    std::optional<std::string> optionalText() { return readOptional(kinds::Text{}); }
    std::optional<std::int64_t> optionalInteger() { return readOptional(kinds::Integer{}); }
    std::optional<Timestamp> optionalTimestamp() { return readOptional(kinds::DateTime{}); }

    /// The next column as a field of each kind.
    std::string read(kinds::Text kind) { return taken(decode(kind, current(true))); }
    std::int64_t read(kinds::Integer kind) { return taken(decode(kind, current(true))); }
    double read(kinds::Real kind) { return taken(decode(kind, current(true))); }
    bool read(kinds::Boolean kind) { return taken(decode(kind, current(true))); }
    Timestamp read(kinds::DateTime kind) { return taken(decode(kind, current(true))); }
    Timestamp read(kinds::CalendarDate kind) { return taken(decode(kind, current(true))); }
    template <typename Kind>
    std::optional<typename Kind::Type> readOptional(Kind kind) {
        sqlite3_value* value = current(false);
        return taken(value == nullptr ? std::nullopt : std::optional(decode(kind, value)));
    }

    /// The next columns as one row of `Table`, in its declared column order (the order
    /// `TableInfo::selectColumns` selects them).
    template <typename Table>
    typename Table::Row row() {
        typename Table::Row out{};
        const TableInfo& table = Table::info();
        std::size_t index = 0;
        Table::forEachField(out, [&](auto kind, auto& field) {
            constexpr bool nullable =
                row_reader_detail::OptionalField<std::remove_cvref_t<decltype(field)>>::value;
            sqlite3_value* value = currentField(table, table.columns[index++], nullable);
            if constexpr (nullable) {
                field = value == nullptr ? std::nullopt : std::optional(decode(kind, value));
            } else {
                field = decode(kind, value);
            }
            ++_next;
        });
        return out;
    }
    /// As `row`, or none with the table's columns passed over when its first key column is NULL
    /// (an outer join that found no row).
    template <typename Table>
    std::optional<typename Table::Row> optionalRow() {
        const TableInfo& table = Table::info();
        const int key = _next + static_cast<int>(table.primaryKey.empty() ? 0 : table.primaryKey.front());
        if (key < _count && columnIsNull(key)) {
            skip(static_cast<int>(table.columns.size()));
            return std::nullopt;
        }
        return row<Table>();
    }

private:
    bool columnIsNull(int index) const;
    /// The next column's value, nullptr for NULL. Throws when there is none, or (`required`) when it
    /// is NULL. A read takes the column only once it has succeeded.
    sqlite3_value* current(bool required) const;
    /// As `current`, failing in the words of a table's mapping.
    sqlite3_value* currentField(const TableInfo& table, const ColumnInfo& column, bool nullable) const;
    sqlite3_value* currentFor(bool required, const TableInfo* table, const ColumnInfo* column) const;
    template <typename T>
    T taken(T value) {
        ++_next;
        return value;
    }
    static SqlValue toSqlValue(sqlite3_value* value);
    static std::string decode(kinds::Text kind, sqlite3_value* value);
    static std::int64_t decode(kinds::Integer kind, sqlite3_value* value);
    static double decode(kinds::Real kind, sqlite3_value* value);
    static bool decode(kinds::Boolean kind, sqlite3_value* value);
    static Timestamp decode(kinds::DateTime kind, sqlite3_value* value);
    static Timestamp decode(kinds::CalendarDate kind, sqlite3_value* value);

    sqlite3_stmt* _statement;
    int _count;
    int _next = 0;
};

}  // namespace corvane::db
