#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/column.h"

namespace corvane::db {

/// The description of one table, derived from its declaration: the columns in column order, the
/// primary key and the names of its three classes.
struct TableInfo {
    std::string sqlName;
    std::string rowName;
    std::string companionName;  // empty for a table without a companion
    std::vector<ColumnInfo> columns;
    std::vector<std::size_t> primaryKey;  // indexes into `columns`, in key order
    /// Whether a column keeps typed text in a form of its own (`TextForm`).
    bool hasTypedTexts = false;

    /// CREATE TABLE IF NOT EXISTS "name" (columns..., PRIMARY KEY (...));
    std::string createStatement() const;
    /// ALTER TABLE "name" ADD COLUMN <definition>; for a column of the current declaration.
    std::string addColumnStatement(std::string_view fieldName) const;
    /// The columns of the table for a joined select, each as "alias"."col" AS "alias.col", so that
    /// `map` with the prefix `alias` reads them.
    std::string selectColumns(std::string_view alias) const;

    const ColumnInfo* column(std::string_view fieldName) const;
    /// Tables this one references with a cascading foreign key.
    std::vector<std::string> parentTables() const;
};

/// Builds a table description; checks that the key names columns of the table.
TableInfo makeTableInfo(std::string_view sqlName, std::string_view rowName, std::string_view companionName,
                        std::vector<ColumnInfo> columns, std::initializer_list<std::string_view> primaryKeyFields);

/// One failure of the integrity check, under the column's field name.
struct IntegrityFailure {
    std::string fieldName;
    std::string message;

    bool operator==(const IntegrityFailure&) const = default;
};

inline constexpr const char* kValueRequired = "This value was required, but isn't present";
inline constexpr const char* kNotNullable =
    "This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.";
inline constexpr const char* kNotFinite = "This value is not a finite number";

/// The message of a refused write: the insertable's text form and each failure on its own line.
std::string integrityMessage(const std::string& textForm, const std::vector<IntegrityFailure>& failures);

/// The stored values of one write: a bit per column (in column order) for the values present, and
/// the values themselves in column order.
struct EncodedWrite {
    std::uint64_t present = 0;
    std::vector<SqlValue> values;
};

/// The write with the texts of its one-line and several-line columns cleaned (`TextForm`).
EncodedWrite withTypedTexts(const TableInfo& table, const EncodedWrite& write);

}  // namespace corvane::db
