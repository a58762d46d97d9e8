/*
 * Converts single field values to and from JSON, to text and to hashes, with overloads that the
 * row templates select by kind tag. The tag is needed because DateTime and CalendarDate share the
 * C++ type Timestamp. Writing throws for a real without a JSON form, while reading reports an
 * unusable value as an empty optional and leaves it to the caller to raise the error that names
 * the row and column.
 */
#include "core/database/tables/row_codec.h"

#include <cmath>
#include <functional>

#include "core/time/timestamp.h"

namespace corvane::db::codec {

void writeJson(OrderedJson& out, const ColumnInfo&, kinds::Text, const std::string& value) { out = value; }
void writeJson(OrderedJson& out, const ColumnInfo&, kinds::Integer, std::int64_t value) { out = value; }
void writeJson(OrderedJson& out, const ColumnInfo& column, kinds::Real, double value) {
    // nlohmann would write null for NaN; a row whose real cannot be written is refused instead.
    if (!std::isfinite(value)) {
        throw InvalidDataException(column.fieldName + ": " + kNotFinite);
    }
    out = value;
}
void writeJson(OrderedJson& out, const ColumnInfo&, kinds::Boolean, bool value) { out = value; }
void writeJson(OrderedJson& out, const ColumnInfo&, kinds::DateTime, Timestamp value) {
    out = time::toEpochMilliseconds(value);
}
void writeJson(OrderedJson& out, const ColumnInfo&, kinds::CalendarDate, Timestamp value) {
    out = time::toEpochMilliseconds(value);
}

std::optional<std::string> readJson(kinds::Text, const OrderedJson& value) {
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}
// The unsigned case comes first because is_number_integer is also true for unsigned values, and a
// large one would not fit the signed result: 9223372036854775807 is read, 9223372036854775808
// gives nothing. A JSON 2.0 is held as a floating-point number and gives nothing either.
std::optional<std::int64_t> readJson(kinds::Integer, const OrderedJson& value) {
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(unsignedValue);
    }
    return value.is_number_integer() ? std::optional(value.get<std::int64_t>()) : std::nullopt;
}
// Whole numbers are accepted too, so a JSON 5 reads as 5.0.
std::optional<double> readJson(kinds::Real, const OrderedJson& value) {
    return value.is_number() ? std::optional(value.get<double>()) : std::nullopt;
}
std::optional<bool> readJson(kinds::Boolean, const OrderedJson& value) {
    return value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
}
// Takes epoch milliseconds, the form that writeJson produces, or ISO 8601 text. A floating-point
// number is neither and reads as nothing.
std::optional<Timestamp> readJson(kinds::DateTime, const OrderedJson& value) {
    if (auto milliseconds = readJson(kinds::Integer{}, value)) {
        return time::fromEpochMilliseconds(*milliseconds);
    }
    if (value.is_string()) {
        return time::parseIso8601(value.get<std::string>());
    }
    return std::nullopt;
}
std::optional<Timestamp> readJson(kinds::CalendarDate, const OrderedJson& value) {
    return readJson(kinds::DateTime{}, value);
}

std::string text(kinds::Text, const std::string& value) { return value; }
std::string text(kinds::Integer, std::int64_t value) { return std::to_string(value); }
std::string text(kinds::Real, double value) { return formatReal(value); }
std::string text(kinds::Boolean, bool value) { return value ? "true" : "false"; }
std::string text(kinds::DateTime, Timestamp value) { return time::toIso8601(value); }
std::string text(kinds::CalendarDate, Timestamp value) { return time::toIso8601(value); }

std::size_t hashOf(const std::string& value) { return std::hash<std::string>{}(value); }
std::size_t hashOf(std::int64_t value) { return std::hash<std::int64_t>{}(value); }
std::size_t hashOf(double value) { return std::hash<double>{}(value); }
std::size_t hashOf(bool value) { return value ? 1231 : 1237; }
std::size_t hashOf(Timestamp value) { return std::hash<std::int64_t>{}(value.time_since_epoch().count()); }

bool isFinite(kinds::Real, double value) { return std::isfinite(value); }

void failRead(const std::string& rowName, const ColumnInfo& column, const char* reason) {
    throw RowReadException(rowName + ": the non-nullable column " + column.sqlName + " " + reason);
}

}  // namespace corvane::db::codec
