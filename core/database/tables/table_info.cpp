/*
 * Derives a table's SQL statements from its column list and cleans the typed texts of a write.
 * makeTableInfo turns the key's field names into column indexes, which createStatement later reads
 * back. Lookups go by field name, while the statements use the SQL name. withTypedTexts pairs the
 * present bits with the packed values, relying on both following the column order.
 */
#include "core/database/tables/table_info.h"

#include <algorithm>
#include <stdexcept>

#include "core/json/json_read.h"
#include "core/text/utf16.h"

namespace corvane::db {

std::string TableInfo::createStatement() const {
    std::string out = "CREATE TABLE IF NOT EXISTS \"" + sqlName + "\" (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        out += (i == 0 ? "" : ", ") + columns[i].definition();
    }
    out += ", PRIMARY KEY (";
    for (std::size_t i = 0; i < primaryKey.size(); ++i) {
        out += (i == 0 ? "\"" : ", \"") + columns[primaryKey[i]].sqlName + "\"";
    }
    return out + "));";
}

std::string TableInfo::addColumnStatement(std::string_view fieldName) const {
    const ColumnInfo* found = column(fieldName);
    if (found == nullptr) {
        throw std::logic_error(sqlName + " has no column " + std::string(fieldName));
    }
    return "ALTER TABLE \"" + sqlName + "\" ADD COLUMN " + found->definition() + ";";
}

std::string TableInfo::selectColumns(std::string_view alias) const {
    const std::string prefix(alias);
    std::string out;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string& name = columns[i].sqlName;
        // With the alias "s", the column sport_id gives "s"."sport_id" AS "s.sport_id". Without
        // the prefix, two joined tables that both have an id would return the same name twice, and
        // a lookup could give the wrong one.
        out += (i == 0 ? "\"" : ", \"") + prefix + "\".\"" + name + "\" AS \"" + prefix + "." + name + "\"";
    }
    return out;
}

const ColumnInfo* TableInfo::column(std::string_view fieldName) const {
    for (const ColumnInfo& candidate : columns) {
        if (candidate.fieldName == fieldName) {
            return &candidate;
        }
    }
    return nullptr;
}

std::vector<std::string> TableInfo::parentTables() const {
    std::vector<std::string> out;
    for (const ColumnInfo& candidate : columns) {
        // A table referenced by two columns is listed twice, in column order.
        if (candidate.parentTable) {
            out.push_back(*candidate.parentTable);
        }
    }
    return out;
}

TableInfo makeTableInfo(std::string_view sqlName, std::string_view rowName, std::string_view companionName,
                        std::vector<ColumnInfo> columns, std::initializer_list<std::string_view> primaryKeyFields) {
    // EncodedWrite marks present columns in a 64-bit mask, and shifting by 64 or more would be
    // undefined.
    if (columns.size() > 64) {
        throw std::logic_error("A table of more than 64 columns does not fit an encoded write");
    }
    TableInfo table{std::string(sqlName), std::string(rowName), std::string(companionName), std::move(columns), {}};
    for (std::string_view field : primaryKeyFields) {
        const ColumnInfo* found = table.column(field);
        if (found == nullptr) {
            throw std::logic_error(table.sqlName + ": the key names no column " + std::string(field));
        }
        // The position is kept rather than the pointer, because an index stays valid when the
        // description is copied.
        table.primaryKey.push_back(static_cast<std::size_t>(found - table.columns.data()));
    }
    table.hasTypedTexts = std::ranges::any_of(
        table.columns, [](const ColumnInfo& column) { return column.textForm != TextForm::asGiven; });
    return table;
}

std::string integrityMessage(const std::string& textForm, const std::vector<IntegrityFailure>& failures) {
    std::string out = "Sorry, " + textForm + " cannot be used for that because: \n";
    for (const IntegrityFailure& failure : failures) {
        out += "\u2022 " + failure.fieldName + ": " + failure.message + "\n";
    }
    return out;
}

namespace {

OrderedJson withOneLineTexts(const OrderedJson& value) {
    if (value.is_string()) {
        return text::oneLineText(value.get_ref<const std::string&>());
    }
    if (value.is_array()) {
        OrderedJson out = OrderedJson::array();
        for (const OrderedJson& element : value) {
            out.push_back(withOneLineTexts(element));
        }
        return out;
    }
    if (value.is_object()) {
        OrderedJson out = OrderedJson::object();
        for (const auto& [key, element] : value.items()) {
            // Keys are cleaned too. If two keys become equal, they merge into one entry that holds
            // the later value.
            out[text::oneLineText(key)] = withOneLineTexts(element);
        }
        return out;
    }
    return value;
}

/// The JSON with its texts cleaned; a text that is not JSON is cleaned as one line itself. A text
/// with nothing to clean stays byte for byte as it was written.
std::string oneLineJsonText(const std::string& text) {
    const auto parsed = json::parseOrdered(text);
    if (!parsed) {
        return text::oneLineText(text);
    }
    const OrderedJson cleaned = withOneLineTexts(*parsed);
    // Once anything was cleaned, the whole text is rewritten compactly, so its original spacing is
    // lost everywhere.
    return cleaned == *parsed ? text : json::compact(cleaned);
}

}  // namespace

EncodedWrite withTypedTexts(const TableInfo& table, const EncodedWrite& write) {
    EncodedWrite cleaned = write;
    std::size_t slot = 0;
    for (std::size_t i = 0; i < table.columns.size() && slot < cleaned.values.size(); ++i) {
        // Values are packed without gaps: with bits 0 and 2 set, column 0 takes slot 0 and column
        // 2 takes slot 1.
        if ((write.present & (std::uint64_t{1} << i)) == 0) {
            continue;
        }
        // The slot advances for each present column, even when the value is NULL or a number;
        // otherwise later columns would be cleaned by the form of another one.
        auto* text = std::get_if<std::string>(&cleaned.values[slot++]);
        if (text == nullptr) {
            continue;
        }
        switch (table.columns[i].textForm) {
            case TextForm::oneLine:
                *text = text::oneLineText(*text);
                break;
            case TextForm::lines:
                *text = text::multiLineText(*text);
                break;
            case TextForm::oneLineJson:
                *text = oneLineJsonText(*text);
                break;
            case TextForm::asGiven:
                break;
        }
    }
    return cleaned;
}

}  // namespace corvane::db
