#pragma once

// The schema of the local database at version 38: the 28 tables in creation order, their 23 indexes
// and the three partial unique indexes on outside ids.
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/table_info.h"

namespace corvane::db {

struct IndexInfo {
    std::string name;
    std::string table;
    std::string createStatement;
};

/// A table or an index of the schema, in creation order.
struct SchemaEntity {
    enum class Kind { table, index };
    Kind kind;
    std::string name;
    std::string createStatement;
};

namespace AppSchema {

inline constexpr int schemaVersion = 38;

/// The 28 tables in creation order.
const std::vector<const TableInfo*>& tables();
/// The 23 indexes of the schema, created after the tables, each with its exact statement.
const std::vector<IndexInfo>& indexes();
/// The tables, then the indexes: the 51 entities that `createAll` creates.
std::vector<SchemaEntity> allSchemaEntities();
/// The three unique partial indexes that keep one live imported team, player or match per outside
/// source and id; created after the reference data, with IF NOT EXISTS.
const std::vector<IndexInfo>& externalIdIndexes();

const TableInfo* table(std::string_view sqlName);
/// Tables whose rows are deleted with a row of `sqlName`, through cascading foreign keys, all the
/// way down.
std::vector<std::string> cascadeChildren(std::string_view sqlName);

}  // namespace AppSchema

}  // namespace corvane::db
