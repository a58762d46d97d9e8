#pragma once

// Turns REST requests into SQL over the catalog: names only from the catalog, every value bound.
// Each builder gives one statement whose single text result is the reply's JSON.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/backend/server/catalog.h"
#include "tools/backend/server/pg_connection.h"

namespace corvane::standin {

using QueryItems = std::vector<std::pair<std::string, std::string>>;

struct SqlStatement {
    std::string sql;
    std::vector<PgParam> params;
};

enum class Conflict { none, mergeDuplicates, ignoreDuplicates };

struct WriteOptions {
    Conflict conflict = Conflict::none;
    std::vector<std::string> onConflict;  // columns; the primary key when empty
};

/// GET: `select=` with embedding by foreign key, filters, `order=`, `limit=`, `offset=`.
SqlStatement buildRead(const Catalog& catalog, const std::string& table, const QueryItems& query);
/// The number of rows a read's filters select, before `limit=` and `offset=`.
SqlStatement buildCount(const Catalog& catalog, const std::string& table, const QueryItems& query);
/// The read's `offset=`, 0 without one.
std::int64_t readOffset(const QueryItems& query);
/// POST: one object or an array of objects, optionally an upsert.
SqlStatement buildInsert(const Catalog& catalog, const std::string& table, const QueryItems& query,
                         const nlohmann::json& body, const WriteOptions& options);
/// PATCH: the body's columns on every row the filters select.
SqlStatement buildUpdate(const Catalog& catalog, const std::string& table, const QueryItems& query,
                         const nlohmann::json& body);
/// DELETE: every row the filters select.
SqlStatement buildDelete(const Catalog& catalog, const std::string& table, const QueryItems& query);
/// The arguments of the procedures `name` that are JSON wherever they appear: a body's array or
/// object for them need not be built (see `readOutsideJson`), as `buildCall` passes it on as sent.
std::set<std::string> passedOnArguments(const Catalog& catalog, const std::string& name);
/// rpc/<name>: the body's members as named arguments. `returnsNothing` tells a void function. A
/// JSON argument left discarded by the reader is read by PostgreSQL from `sentBody`, the body's text.
SqlStatement buildCall(const Catalog& catalog, const std::string& name, const nlohmann::json& body,
                       bool& returnsNothing, std::string_view sentBody = {});

/// A PostgreSQL array literal of texts, each element quoted.
std::string arrayLiteral(const std::vector<std::string>& elements);

}  // namespace corvane::standin
