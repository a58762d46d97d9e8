/*
 * Turns stored values into text and reads typed values out of a result row by column name. The
 * plain readers pass through require, which rejects a missing or NULL column before decodeValue
 * converts the value. The optional readers ask isNull first and call the plain reader only when
 * there is something to decode. Each lookup by name ends in find, so they all share its matching
 * rules.
 */
#include "core/database/tables/sql_value.h"

#include <charconv>
#include <cmath>

#include "core/database/tables/column.h"
#include "core/database/tables/database_errors.h"

namespace corvane::db {

std::string formatReal(double value) {
    // NaN and the infinities are settled first, since their to_chars forms hold neither a point
    // nor an "e" and would come out as "inf.0".
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // to_chars writes 2.0 as "2", which would look like an integer, so ".0" is added; "1e+30"
    // already shows a real and stays.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string quoteIdentifier(std::string_view name) {
    // Built piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string(...).
    std::string out;
    out.reserve(name.size() + 2);
    out.push_back('"');
    for (char c : name) {
        out.push_back(c);
        if (c == '"') {
            out.push_back('"');
        }
    }
    out.push_back('"');
    return out;
}

std::string describe(const SqlValue& value) {
    // The case numbers are the positions of the alternatives in SqlValue; if that order changes,
    // std::get throws here.
    switch (value.index()) {
        case 0:
            return "NULL";
        case 1:
            return std::to_string(std::get<std::int64_t>(value));
        case 2:
            return formatReal(std::get<double>(value));
        default:
            return "'" + std::get<std::string>(value) + "'";
    }
}

ResultRow::ResultRow(std::shared_ptr<const std::vector<std::string>> names, std::vector<SqlValue> values)
    : _names(std::move(names)), _values(std::move(values)) {}

const SqlValue* ResultRow::find(std::string_view name, std::size_t hint) const {
    // A wrong hint costs only the scan below. Where two columns share a name, a matching hint
    // wins; otherwise the first is returned.
    if (hint < _values.size() && (*_names)[hint] == name) {
        return &_values[hint];
    }
    for (std::size_t i = 0; i < _values.size(); ++i) {
        if ((*_names)[i] == name) {
            return &_values[i];
        }
    }
    return nullptr;
}

bool ResultRow::isNull(std::string_view name) const {
    const SqlValue* value = find(name);
    // A missing column counts as NULL, so a misspelled name makes the optional readers give
    // nothing instead of failing. The db:: is needed because this member hides the free function.
    return value == nullptr || db::isNull(*value);
}

const SqlValue& ResultRow::require(std::string_view name) const {
    const SqlValue* value = find(name);
    if (value == nullptr) {
        throw RowReadException("The result has no column " + std::string(name));
    }
    if (db::isNull(*value)) {
        throw RowReadException("The column " + std::string(name) + " is NULL");
    }
    return *value;
}

std::string ResultRow::text(std::string_view name) const { return decodeValue(kinds::Text{}, require(name)); }
std::int64_t ResultRow::integer(std::string_view name) const { return decodeValue(kinds::Integer{}, require(name)); }
double ResultRow::real(std::string_view name) const { return decodeValue(kinds::Real{}, require(name)); }
bool ResultRow::boolean(std::string_view name) const { return decodeValue(kinds::Boolean{}, require(name)); }
Timestamp ResultRow::timestamp(std::string_view name) const { return decodeValue(kinds::DateTime{}, require(name)); }

std::optional<std::string> ResultRow::optionalText(std::string_view name) const {
    return isNull(name) ? std::nullopt : std::optional(text(name));
}
std::optional<std::int64_t> ResultRow::optionalInteger(std::string_view name) const {
    return isNull(name) ? std::nullopt : std::optional(integer(name));
}
std::optional<double> ResultRow::optionalReal(std::string_view name) const {
    return isNull(name) ? std::nullopt : std::optional(real(name));
}
std::optional<bool> ResultRow::optionalBoolean(std::string_view name) const {
    return isNull(name) ? std::nullopt : std::optional(boolean(name));
}
std::optional<Timestamp> ResultRow::optionalTimestamp(std::string_view name) const {
    return isNull(name) ? std::nullopt : std::optional(timestamp(name));
}

}  // namespace corvane::db
