#pragma once

// Conditions and orderings for typed queries. Identifiers come only from the compiled table
// descriptions; every value becomes a bound parameter.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/column.h"
#include "core/database/tables/sql_value.h"

namespace corvane::db {

/// A piece of SQL with its bound arguments, in the order of its "?" placeholders.
struct Expr {
    std::string sql;
    std::vector<SqlValue> args;
};

Expr operator&&(Expr left, Expr right);
Expr operator||(Expr left, Expr right);
Expr operator!(Expr expression);

/// A condition every row meets (an update or delete of the whole table says so explicitly).
Expr everyRow();

struct OrderingTerm {
    std::string sql;  // the quoted column and ASC or DESC
};

/// A typed reference to one column of one table, for conditions and orderings.
template <typename Kind>
class Column {
public:
    using Type = typename Kind::Type;

    constexpr Column(std::string_view table, std::string_view name) : _table(table), _name(name) {}

    constexpr std::string_view table() const { return _table; }
    constexpr std::string_view name() const { return _name; }
    /// "table"."column".
    std::string qualified() const { return quoteIdentifier(_table) + "." + quoteIdentifier(_name); }

    Expr equals(const Type& value) const { return compare("=", value); }
    Expr notEquals(const Type& value) const { return compare("<>", value); }
    Expr isSmallerThan(const Type& value) const { return compare("<", value); }
    Expr isSmallerOrEqual(const Type& value) const { return compare("<=", value); }
    Expr isBiggerThan(const Type& value) const { return compare(">", value); }
    Expr isBiggerOrEqual(const Type& value) const { return compare(">=", value); }
    Expr isNull() const { return {qualified() + " IS NULL", {}}; }
    Expr isNotNull() const { return {qualified() + " IS NOT NULL", {}}; }
    Expr isIn(const std::vector<Type>& values) const { return list("IN", values); }
    Expr isNotIn(const std::vector<Type>& values) const { return list("NOT IN", values); }

    OrderingTerm asc() const { return {qualified() + " ASC"}; }
    OrderingTerm desc() const { return {qualified() + " DESC"}; }

private:
    Expr compare(const char* op, const Type& value) const {
        return {qualified() + " " + op + " ?", {encodeValue(Kind{}, value)}};
    }
    Expr list(const char* op, const std::vector<Type>& values) const {
        Expr out{qualified() + " " + op + " (", {}};
        for (std::size_t i = 0; i < values.size(); ++i) {
            out.sql += i == 0 ? "?" : ", ?";
            out.args.push_back(encodeValue(Kind{}, values[i]));
        }
        out.sql += ")";
        return out;
    }

    std::string_view _table;
    std::string_view _name;
};

struct TableInfo;

/// What a single-table select reads: a condition, an ordering and a limit, over one table.
struct SelectQuery {
    const TableInfo* table = nullptr;
    std::optional<Expr> where;
    std::vector<OrderingTerm> orderBy;
    std::optional<std::int64_t> limit;
    std::optional<std::int64_t> offset;
    /// Nullable columns read as NULL, for lists that never show them (a tactic's stored document).
    std::vector<std::string> leftOut;
};

/// A typed single-table select over `Table`; conditions given twice are joined with AND.
template <typename Table>
class Query {
public:
    Query() { _spec.table = &Table::info(); }

    Query& where(Expr condition) {
        _spec.where = _spec.where ? std::move(*_spec.where) && std::move(condition) : std::move(condition);
        return *this;
    }
    Query& orderBy(OrderingTerm term) {
        _spec.orderBy.push_back(std::move(term));
        return *this;
    }
    Query& limit(std::int64_t count, std::optional<std::int64_t> offset = std::nullopt) {
        _spec.limit = count;
        _spec.offset = offset;
        return *this;
    }

    /// Reads `column` as NULL in every row; only a nullable column can be left out.
    template <typename Kind>
    Query& leaving(const Column<Kind>& column) {
        _spec.leftOut.emplace_back(column.name());
        return *this;
    }

    const SelectQuery& select() const { return _spec; }

private:
    SelectQuery _spec;
};

}  // namespace corvane::db
