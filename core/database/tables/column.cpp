/*
 * Turns column declarations into SQL definitions, and row values into stored values and back. The
 * describeColumn overloads share baseColumn and differ in how they treat presence and defaults;
 * ColumnInfo::definition later joins the parts into one clause. Encoding yields one storage form
 * per kind, while decoding also accepts other storage forms that convert cleanly and throws on
 * NULL. The date and boolean decoders build on the text and integer ones.
 */
#include "core/database/tables/column.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/database/tables/calendar_date_converter.h"
#include "core/database/tables/database_errors.h"

namespace corvane::db {

namespace {

using namespace std::chrono;

// Doubles each single quote so that the text cannot end the literal early: it's becomes 'it''s'.
std::string quoteText(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

// Skips leading spaces because from_chars does not, then requires the whole rest to be a number.
// An empty text, "12a", "+5" and a trailing space all throw, as does a number out of range for T.
template <typename T>
T parseNumber(const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && *begin == ' ') {
        ++begin;
    }
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc{} || result.ptr != end) {
        throw RowReadException("The stored text '" + text + "' is not a number");
    }
    return value;
}

// Drops the fraction, so 2.9 gives 2 and -2.9 gives -2. The range is tested before the cast
// because casting a double that does not fit is undefined. The upper bound, 2^63, is excluded
// since the largest integer is one less; the lower bound, -2^63, fits and is allowed.
std::int64_t truncated(double value) {
    if (!std::isfinite(value) || value >= 9.2233720368547758e18 || value < -9.2233720368547758e18) {
        throw RowReadException("The stored real " + formatReal(value) + " is no 64-bit integer");
    }
    return static_cast<std::int64_t>(value);
}

// Fills in what the describeColumn overloads have in common; requiredOnInsert and defaultLiteral
// are left for them to set. The constraint holds a single clause, and the foreign key is written
// last.
ColumnInfo baseColumn(std::string_view fieldName, ColumnKind kind, bool nullable, const ColumnExtra& extra) {
    const std::optional<ForeignKey>& key = extra.foreignKey;
    ColumnInfo column;
    column.fieldName = std::string(fieldName);
    column.sqlName = snakeCaseOf(fieldName);
    column.kind = kind;
    column.nullable = nullable;
    if (kind == ColumnKind::boolean) {
        column.constraint = "CHECK (\"" + column.sqlName + "\" IN (0, 1))";
    }
    column.textForm = extra.textForm;
    if (key) {
        column.parentTable = std::string(key->parentTable);
        column.constraint = "REFERENCES " + std::string(key->parentTable) + " (id) ON DELETE CASCADE";
    }
    return column;
}

// The literal must suit the column's kind, or a logic_error names the field. A boolean becomes 1
// or 0 to satisfy its check constraint.
std::string defaultLiteral(const ColumnInfo& column, const DefaultValue& value) {
    const auto mismatch = [&] {
        return std::logic_error("The default of " + column.fieldName + " does not fit its kind");
    };
    switch (column.kind) {
        case ColumnKind::text:
            if (const auto* text = std::get_if<std::string>(&value.value)) {
                return quoteText(*text);
            }
            throw mismatch();
        case ColumnKind::integer:
            if (const auto* integer = std::get_if<std::int64_t>(&value.value)) {
                return std::to_string(*integer);
            }
            throw mismatch();
        case ColumnKind::real:
            if (const auto* real = std::get_if<double>(&value.value)) {
                return formatReal(*real);
            }
            // Default(0) on a real column arrives as an integer, so it is widened here instead of
            // being refused.
            if (const auto* integer = std::get_if<std::int64_t>(&value.value)) {
                return formatReal(static_cast<double>(*integer));
            }
            throw mismatch();
        case ColumnKind::boolean:
            if (const auto* flag = std::get_if<bool>(&value.value)) {
                return *flag ? "1" : "0";
            }
            throw mismatch();
        // Neither date kind takes a constant default; both end in the throw below.
        case ColumnKind::dateTime:
        case ColumnKind::calendarDate:
            break;
    }
    throw mismatch();
}

}  // namespace

SqlValue encodeValue(kinds::Text, const std::string& value) { return value; }
SqlValue encodeValue(kinds::Integer, std::int64_t value) { return value; }
SqlValue encodeValue(kinds::Real, double value) {
    // SQLite would store NaN as NULL without a word; a value that cannot be stored is refused.
    if (!std::isfinite(value)) {
        throw InvalidDataException("A real that is not finite (" + formatReal(value) + ") cannot be stored");
    }
    return value;
}
SqlValue encodeValue(kinds::Boolean, bool value) { return std::int64_t{value ? 1 : 0}; }
// Stored as whole seconds, so a value read back can differ from the one written by less than a
// second.
SqlValue encodeValue(kinds::DateTime, Timestamp value) {
    return time::toDatabaseSeconds(value);
}
SqlValue encodeValue(kinds::CalendarDate, Timestamp value) { return CalendarDateConverter::toSql(value); }

std::string decodeValue(kinds::Text, const SqlValue& value) {
    // These switches rely on the order of the alternatives in SqlValue: 1 is integer, 2 is real, 3
    // is text, and the default branch is NULL. Reordering the variant would break them without a
    // compile error here.
    switch (value.index()) {
        case 1:
            return std::to_string(std::get<std::int64_t>(value));
        case 2:
            return formatReal(std::get<double>(value));
        case 3:
            return std::get<std::string>(value);
        default:
            throw RowReadException("NULL read as text");
    }
}

std::int64_t decodeValue(kinds::Integer, const SqlValue& value) {
    switch (value.index()) {
        case 1:
            return std::get<std::int64_t>(value);
        case 2:
            return truncated(std::get<double>(value));
        case 3: {
            const std::string& text = std::get<std::string>(value);
            // An integer parse would stop at the point or exponent and throw, so such texts go
            // through double: "1e3" gives 1000 and "2.9" gives 2. Plain digits are parsed
            // directly, since a double cannot hold every integer above 2^53.
            if (text.find_first_of(".eE") != std::string::npos) {
                return truncated(parseNumber<double>(text));
            }
            return parseNumber<std::int64_t>(text);
        }
        default:
            throw RowReadException("NULL read as an integer");
    }
}

double decodeValue(kinds::Real, const SqlValue& value) {
    switch (value.index()) {
        case 1:
            return static_cast<double>(std::get<std::int64_t>(value));
        case 2:
            return std::get<double>(value);
        case 3:
            return parseNumber<double>(std::get<std::string>(value));
        default:
            throw RowReadException("NULL read as a real");
    }
}

bool decodeValue(kinds::Boolean, const SqlValue& value) {
    // A real is compared directly because the integer path would truncate 0.5 to 0 and read it as
    // false.
    if (const auto* real = std::get_if<double>(&value)) {
        return *real != 0.0;
    }
    return decodeValue(kinds::Integer{}, value) != 0;
}

Timestamp decodeValue(kinds::DateTime, const SqlValue& value) {
    return Timestamp{seconds{decodeValue(kinds::Integer{}, value)}};
}

// Throws RowReadException for NULL, but FormatException for text of the wrong shape, so callers
// may meet either.
Timestamp decodeValue(kinds::CalendarDate, const SqlValue& value) {
    return CalendarDateConverter::fromSql(decodeValue(kinds::Text{}, value));
}

std::string_view ColumnInfo::sqlType() const {
    switch (kind) {
        case ColumnKind::text:
        case ColumnKind::calendarDate:
            return "TEXT";
        case ColumnKind::real:
            return "REAL";
        default:
            return "INTEGER";
    }
}

// A boolean field isActive with default true gives "is_active" INTEGER NOT NULL DEFAULT 1 CHECK
// ("is_active" IN (0, 1)).
std::string ColumnInfo::definition() const {
    std::string out = "\"" + sqlName + "\" " + std::string(sqlType()) + (nullable ? " NULL" : " NOT NULL");
    if (defaultLiteral) {
        out += " DEFAULT " + *defaultLiteral;
    }
    if (!constraint.empty()) {
        out += " " + constraint;
    }
    return out;
}

// With no default to fall back on, a missing value has to be caught on insert, hence the flag.
ColumnInfo describeColumn(std::string_view fieldName, ColumnKind kind, bool nullable, column_spec::RequiredSpec,
                          ColumnExtra extra) {
    ColumnInfo column = baseColumn(fieldName, kind, nullable, extra);
    column.requiredOnInsert = true;
    return column;
}

ColumnInfo describeColumn(std::string_view fieldName, ColumnKind kind, bool nullable, column_spec::NullableSpec,
                          ColumnExtra extra) {
    return baseColumn(fieldName, kind, nullable, extra);
}

// The column is built first because choosing the literal needs its kind, and the error message its
// field name.
ColumnInfo describeColumn(std::string_view fieldName, ColumnKind kind, bool nullable, const DefaultValue& value,
                          ColumnExtra extra) {
    ColumnInfo column = baseColumn(fieldName, kind, nullable, extra);
    column.defaultLiteral = defaultLiteral(column, value);
    return column;
}

// Must stay in step with SnakeCase in column.h, or compile-time and run-time names would differ.
// Each ASCII capital gets its own underscore: canonicalX gives canonical_x, and userID would give
// user_i_d.
std::string snakeCaseOf(std::string_view fieldName) {
    std::string out;
    for (char c : fieldName) {
        if (c >= 'A' && c <= 'Z') {
            out += '_';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace corvane::db
