#pragma once

// Values as SQLite holds them, and the rows a query returns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/time/timestamp.h"

namespace corvane::db {

/// NULL, an integer, a real or a text: the storage classes the system uses (no blobs).
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool isNull(const SqlValue& value) { return std::holds_alternative<std::monostate>(value); }

/// A real in its shortest decimal form that reads back exactly, with a point: 2.0, 0.5, 1.7778.
std::string formatReal(double value);

/// An identifier as SQL reads it: in double quotation marks, each embedded one doubled (`we"ird`
/// gives "we""ird"). Compiled table and column names hold none; names read from a file's schema may.
std::string quoteIdentifier(std::string_view name);

/// The value's text form for diagnostics: NULL, a number, or the text in single quotes.
std::string describe(const SqlValue& value);

/// SQL column names and values in column order, as a row or companion writes them.
using SqlColumns = std::vector<std::pair<std::string, SqlValue>>;

/// One row of a query's result: values under the names of the select's result columns. The names
/// are shared by all rows of one result.
class ResultRow {
public:
    ResultRow(std::shared_ptr<const std::vector<std::string>> names, std::vector<SqlValue> values);

    std::size_t size() const { return _values.size(); }
    const std::string& name(std::size_t index) const { return (*_names)[index]; }
    const SqlValue& at(std::size_t index) const { return _values[index]; }

    /// The value under `name`, or nullptr when the result has no such column. `hint` is the index
    /// where the name is expected; it is tried first.
    const SqlValue* find(std::string_view name, std::size_t hint = 0) const;
    bool isNull(std::string_view name) const;

    /// Readers by column name, converted as the storage rules say (a stored real read as an
    /// integer is truncated, a time is whole seconds, a boolean 0 or not). The plain readers fail
    /// with `RowReadException` when the column is missing or NULL; the optional ones give nothing.
    std::string text(std::string_view name) const;
    std::int64_t integer(std::string_view name) const;
    double real(std::string_view name) const;
    bool boolean(std::string_view name) const;
    Timestamp timestamp(std::string_view name) const;
    std::optional<std::string> optionalText(std::string_view name) const;
    std::optional<std::int64_t> optionalInteger(std::string_view name) const;
    std::optional<double> optionalReal(std::string_view name) const;
    std::optional<bool> optionalBoolean(std::string_view name) const;
    std::optional<Timestamp> optionalTimestamp(std::string_view name) const;

private:
    const SqlValue& require(std::string_view name) const;

    std::shared_ptr<const std::vector<std::string>> _names;
    std::vector<SqlValue> _values;
};

}  // namespace corvane::db
