#pragma once

// How a column is described and stored. The table headers declare their columns through
// table_macros.h; everything here is derived from that one declaration.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/database/tables/sql_value.h"
#include "core/time/timestamp.h"

namespace corvane::db {

enum class ColumnKind { text, integer, real, boolean, dateTime, calendarDate };

/// The column kinds: what a row holds and what SQLite stores.
namespace kinds {
/// TEXT.
struct Text {
    using Type = std::string;
    static constexpr ColumnKind kind = ColumnKind::text;
};
/// INTEGER, a signed 64-bit number (colours are 32-bit ARGB values held as non-negative integers).
struct Integer {
    using Type = std::int64_t;
    static constexpr ColumnKind kind = ColumnKind::integer;
};
/// REAL; only finite values can be written.
struct Real {
    using Type = double;
    static constexpr ColumnKind kind = ColumnKind::real;
};
/// INTEGER 1 or 0 under a check constraint; any stored value but 0 reads as true.
struct Boolean {
    using Type = bool;
    static constexpr ColumnKind kind = ColumnKind::boolean;
};
/// INTEGER whole seconds since the epoch in UTC; the sub-second part is dropped on write.
struct DateTime {
    using Type = Timestamp;
    static constexpr ColumnKind kind = ColumnKind::dateTime;
};
/// TEXT year-month-day through `CalendarDateConverter`; the row holds that day at 00:00 UTC.
struct CalendarDate {
    using Type = Timestamp;
    static constexpr ColumnKind kind = ColumnKind::calendarDate;
};
}  // namespace kinds

template <typename Kind, bool Nullable>
using FieldType = std::conditional_t<Nullable, std::optional<typename Kind::Type>, typename Kind::Type>;

/// The stored form of a value of each kind. A real that is not finite cannot be stored and throws
/// `InvalidDataException`; so does every other refusal of the storage rules.
SqlValue encodeValue(kinds::Text, const std::string& value);
SqlValue encodeValue(kinds::Integer, std::int64_t value);
SqlValue encodeValue(kinds::Real, double value);
SqlValue encodeValue(kinds::Boolean, bool value);
SqlValue encodeValue(kinds::DateTime, Timestamp value);
SqlValue encodeValue(kinds::CalendarDate, Timestamp value);

/// Reading a stored (non-NULL) value as each kind. Throws `FormatException` for a calendar date
/// that does not begin with year-month-day.
std::string decodeValue(kinds::Text, const SqlValue& value);
std::int64_t decodeValue(kinds::Integer, const SqlValue& value);
double decodeValue(kinds::Real, const SqlValue& value);
bool decodeValue(kinds::Boolean, const SqlValue& value);
Timestamp decodeValue(kinds::DateTime, const SqlValue& value);
Timestamp decodeValue(kinds::CalendarDate, const SqlValue& value);

/// The constant written after DEFAULT.
struct DefaultValue {
    std::variant<std::string, std::int64_t, double, bool> value;
};

/// A foreign key to the parent table's `id` that deletes the row with its parent.
struct ForeignKey {
    std::string_view parentTable;
};

/// How a text column stores what a coach typed: as given, as one line, as lines (see
/// `text::oneLineText` and `text::multiLineText`), or as JSON whose every text is one line (tags).
/// Every typed write cleans its texts this way, rows from sync included.
enum class TextForm { asGiven, oneLine, lines, oneLineJson };

/// What a declaration may say after the presence: a foreign key or a text form.
struct ColumnExtra {
    std::optional<ForeignKey> foreignKey;
    TextForm textForm = TextForm::asGiven;

    ColumnExtra() = default;
    ColumnExtra(ForeignKey key) : foreignKey(key) {}  // NOLINT: implicit, as the declarations write it
    ColumnExtra(TextForm form) : textForm(form) {}    // NOLINT: implicit, as the declarations write it
};

/// What the column declarations in the table headers say about presence and constraints.
namespace column_spec {
struct RequiredSpec {};
struct NullableSpec {};
/// NOT NULL without a default: required on insert.
inline constexpr RequiredSpec Required{};
/// NULL allowed, no default.
inline constexpr NullableSpec Nullable{};
/// NOT NULL with a constant default.
template <typename T>
DefaultValue Default(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return {value};
    } else if constexpr (std::is_integral_v<T>) {
        return {static_cast<std::int64_t>(value)};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {static_cast<double>(value)};
    } else {
        return {std::string(value)};
    }
}
inline constexpr ForeignKey References(std::string_view parentTable) { return {parentTable}; }
/// A name or label: kept on one line, without controls or bidi overrides.
inline constexpr TextForm OneLine = TextForm::oneLine;
/// A text of several lines (a note), without controls or bidi overrides.
inline constexpr TextForm Lines = TextForm::lines;
/// JSON whose texts (keys and values) are names or labels, each kept as `OneLine` keeps a name.
inline constexpr TextForm OneLineJson = TextForm::oneLineJson;
}  // namespace column_spec

/// The descriptor of one column.
struct ColumnInfo {
    std::string fieldName;  // lowerCamelCase: row field, companion slot, JSON key, failure label
    std::string sqlName;    // snake_case
    ColumnKind kind = ColumnKind::text;
    bool nullable = false;
    bool requiredOnInsert = false;  // NOT NULL and no default
    std::optional<std::string> defaultLiteral;
    std::string constraint;  // the boolean check or the foreign key, verbatim
    std::optional<std::string> parentTable;
    TextForm textForm = TextForm::asGiven;

    /// The column's definition in CREATE TABLE and ADD COLUMN: quoted name, type, NULL or NOT NULL,
    /// DEFAULT and the literal, then the constraint.
    std::string definition() const;
    /// "INTEGER", "REAL" or "TEXT".
    std::string_view sqlType() const;
};

ColumnInfo describeColumn(std::string_view fieldName, ColumnKind kind, bool nullable, column_spec::RequiredSpec,
                          ColumnExtra extra = {});
ColumnInfo describeColumn(std::string_view fieldName, ColumnKind kind, bool nullable, column_spec::NullableSpec,
                          ColumnExtra extra = {});
ColumnInfo describeColumn(std::string_view fieldName, ColumnKind kind, bool nullable, const DefaultValue& value,
                          ColumnExtra extra = {});

/// "displayName" gives "display_name", at compile time.
template <std::size_t N>
struct FieldName {
    char text[N]{};
    constexpr FieldName(const char (&name)[N]) {  // NOLINT: implicit, used as a template argument
        for (std::size_t i = 0; i < N; ++i) {
            text[i] = name[i];
        }
    }
};

template <FieldName Field>
struct SnakeCase {
    static constexpr std::size_t size = [] {
        std::size_t length = 0;
        for (char c : Field.text) {
            if (c == '\0') {
                break;
            }
            length += (c >= 'A' && c <= 'Z') ? 2 : 1;
        }
        return length;
    }();
    static constexpr std::array<char, size + 1> text = [] {
        std::array<char, size + 1> out{};
        std::size_t at = 0;
        for (char c : Field.text) {
            if (c == '\0') {
                break;
            }
            if (c >= 'A' && c <= 'Z') {
                out[at++] = '_';
                out[at++] = static_cast<char>(c - 'A' + 'a');
            } else {
                out[at++] = c;
            }
        }
        return out;
    }();
};

template <FieldName Field>
constexpr std::string_view snakeName() {
    return {SnakeCase<Field>::text.data(), SnakeCase<Field>::size};
}

/// The run-time form of the same rule.
std::string snakeCaseOf(std::string_view fieldName);

}  // namespace corvane::db
