/*
 * Turns REST query strings and JSON bodies into PostgreSQL statements with numbered parameters. A
 * builder looks the table up in the catalog, parses select, filters and order into SQL text, and
 * appends request values to the statement's parameter list, whose order fixes the $n numbers.
 * Table and column names are checked against the catalog and quoted before they enter the text.
 * Reads and writes wrap their rows into one JSON array returned as text, so no rows come back as
 * []. Bad input is thrown as RestError before a statement exists, while statusForSqlState
 * translates errors the database itself reports.
 */
#include "tools/backend/server/rest_query.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "tools/backend/server/rest_error.h"

namespace corvane::standin {

namespace {

// One entry of a select list. For example, owner:users!owner_id(id,name) gives alias owner, column
// users, hint owner_id, embedded true and the two children id and name.
struct SelectItem {
    std::string alias;   // output name; empty for a plain column or "*"
    std::string column;  // a column, "*", or the embedded relation's name
    std::string hint;    // "!column" of an embedding
    bool embedded = false;
    std::vector<SelectItem> children;
};

// Builds the error without throwing it, so callers write the throw themselves.
RestError badRequest(const std::string& message, std::string details = {}) {
    return RestError(400, "PGRST100", message, std::move(details));
}

// These keys are options rather than filters. whereClause takes any other key as a column or a
// logic group, so a new option must be added here or it is refused as an unknown column.
bool isReservedKey(const std::string& key) {
    static const std::set<std::string> reserved{"select", "order",       "limit",
                                                "offset", "on_conflict", "columns"};
    return reserved.count(key) > 0;
}

const Relation& relationOrThrow(const Catalog& catalog, const std::string& table) {
    const Relation* relation = catalog.relation(table);
    if (!relation) {
        throw RestError(404, "PGRST205",
                        "Could not find the table 'public." + table + "' in the schema cache");
    }
    return *relation;
}

// Returns its own argument, so the check can sit inside the expression that quotes the name. 42703
// is PostgreSQL's code for an undefined column.
const std::string& columnOrThrow(const Relation& relation, const std::string& column) {
    if (!relation.hasColumn(column)) {
        throw RestError(400, "42703", "column " + relation.name + "." + column + " does not exist");
    }
    return column;
}

// The number is the list's size after the append, so the first value becomes $1. All parts of a
// statement must share one list and only append to it; inserting or removing a value would shift
// placeholders already written into the text.
std::string bindParam(std::vector<PgParam>& params, PgParam value) {
    params.push_back(std::move(value));
    return "$" + std::to_string(params.size());
}

// Splits at commas outside parentheses.
std::vector<std::string> splitTopLevel(const std::string& text) {
    std::vector<std::string> parts;
    int depth = 0;
    std::string current;
    for (char c : text) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
            // Checked at once, because text such as a)(b would be back at depth zero by the end.
            if (depth < 0) {
                throw badRequest("unbalanced parentheses in select", text);
            }
        }
        if (c == ',' && depth == 0) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (depth != 0) {
        throw badRequest("unbalanced parentheses in select", text);
    }
    // The last part is added even when empty, so empty text gives one empty part and a trailing
    // comma gives an extra one. parseSelect refuses both.
    parts.push_back(current);
    return parts;
}

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\n");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\n") - begin + 1);
}

std::vector<SelectItem> parseSelect(const std::string& text) {
    std::vector<SelectItem> items;
    for (const std::string& raw : splitTopLevel(text)) {
        std::string part = trimmed(raw);
        if (part.empty()) {
            throw badRequest("empty item in select", text);
        }
        SelectItem item;
        const auto open = part.find('(');
        // Alias and hint are looked for only in the text before the parenthesis, so a colon or an
        // exclamation mark belonging to a child is left for the recursive call.
        std::string head = open == std::string::npos ? part : part.substr(0, open);
        if (const auto colon = head.find(':'); colon != std::string::npos) {
            item.alias = trimmed(head.substr(0, colon));
            head = head.substr(colon + 1);
        }
        if (open != std::string::npos) {
            // The split has already checked the balance, but a(b)c is balanced and still wrong,
            // and it fails here. Text such as a(b)(c) passes this test and fails in the recursive
            // call, which sees b)(c. An empty pair of parentheses fails there too, as an empty
            // item.
            if (part.back() != ')') {
                throw badRequest("malformed embedding in select", part);
            }
            item.embedded = true;
            item.children = parseSelect(part.substr(open + 1, part.size() - open - 2));
            if (const auto bang = head.find('!'); bang != std::string::npos) {
                item.hint = trimmed(head.substr(bang + 1));
                head = head.substr(0, bang);
            }
        }
        item.column = trimmed(head);
        if (item.column.empty()) {
            throw badRequest("empty name in select", part);
        }
        items.push_back(std::move(item));
    }
    return items;
}

struct Join {
    const ForeignKey* key;
    bool toOne;  // the base row references the embedded one
};

// Looks for foreign keys in both directions between the base table and the embedded one. If
// orders.owner_id references users, embedding users in orders is to-one and embedding orders in
// users is to-many. A key from a table to itself meets the first test, so such an embedding is
// to-one.
Join findJoin(const Catalog& catalog, const std::string& base, const SelectItem& item) {
    std::vector<Join> candidates;
    for (const ForeignKey& key : catalog.foreignKeys()) {
        if (key.table == base && key.referencedTable == item.column) {
            candidates.push_back({&key, true});
        } else if (key.table == item.column && key.referencedTable == base) {
            candidates.push_back({&key, false});
        }
    }
    // The hint names the column that holds the foreign key, on whichever side that is. It narrows
    // the candidates before they are counted, which is how a client resolves the 300 answer below.
    if (!item.hint.empty()) {
        std::erase_if(candidates, [&](const Join& join) { return join.key->column != item.hint; });
    }
    if (candidates.empty()) {
        throw RestError(400, "PGRST200",
                        "Could not find a relationship between '" + base + "' and '" + item.column +
                            "' in the schema cache");
    }
    if (candidates.size() > 1) {
        throw RestError(300, "PGRST201",
                        "Could not embed because more than one relationship was found for '" + base +
                            "' and '" + item.column + "'",
                        {}, "Name the foreign key column with '!' to choose one");
    }
    return candidates.front();
}

// Builds the output columns for rows known as alias, calling itself for embedded relations. With
// base _a0, id,owner:users(name) on orders becomes, leaving out quotes, _a0.id, (select
// row_to_json(_e1) from (select _a1.name from public.users _a1 where _a1.id = _a0.owner_id) _e1)
// as owner.
std::string selectList(const Catalog& catalog, const Relation& relation, const std::string& alias,
                       const std::vector<SelectItem>& items, int& aliases) {
    std::vector<std::string> parts;
    for (const SelectItem& item : items) {
        if (!item.embedded) {
            if (item.column == "*") {
                parts.push_back(alias + ".*");
                continue;
            }
            std::string part = alias + "." + quoteIdentifier(columnOrThrow(relation, item.column));
            if (!item.alias.empty()) {
                part += " as " + quoteIdentifier(item.alias);
            }
            parts.push_back(part);
            continue;
        }
        const Relation& target = relationOrThrow(catalog, item.column);
        const Join join = findJoin(catalog, relation.name, item);
        // The counter is shared by reference through the whole recursion, so nested and
        // neighbouring subqueries get different names. Both names must be made before the
        // recursive call below, which may advance the counter.
        const std::string inner = "_a" + std::to_string(++aliases);
        const std::string row = "_e" + std::to_string(aliases);
        // Ties the subquery to the current outer row. In a to-one join the outer row holds the
        // foreign key; otherwise the embedded row holds it.
        const std::string condition = join.toOne
                                          ? inner + "." + quoteIdentifier(join.key->referencedColumn) +
                                                " = " + alias + "." + quoteIdentifier(join.key->column)
                                          : inner + "." + quoteIdentifier(join.key->column) + " = " + alias +
                                                "." + quoteIdentifier(join.key->referencedColumn);
        const std::string body = "(select " + selectList(catalog, target, inner, item.children, aliases) +
                                 " from public." + quoteIdentifier(target.name) + " " + inner + " where " +
                                 condition + ") " + row;
        const std::string name = quoteIdentifier(item.alias.empty() ? item.column : item.alias);
        // A to-one embedding without a match yields null, as a scalar subquery does. For to-many,
        // json_agg over no rows would also be null, so coalesce turns it into an empty array.
        if (join.toOne) {
            parts.push_back("(select row_to_json(" + row + ") from " + body + ") as " + name);
        } else {
            parts.push_back("coalesce((select json_agg(" + row + ") from " + body + "), '[]'::json) as " +
                            name);
        }
    }
    return parts.empty() ? alias + ".*" : [&] {
        std::string joined;
        for (const std::string& part : parts) {
            joined += (joined.empty() ? "" : ", ") + part;
        }
        return joined;
    }();
}

std::vector<std::string> parseList(const std::string& value) {
    if (value.size() < 2 || value.front() != '(' || value.back() != ')') {
        throw badRequest("in. needs a list in parentheses", value);
    }
    std::vector<std::string> elements;
    std::string current;
    bool quoted = false;
    // The bounds leave out the outer parentheses. Double quotes are dropped and protect commas, so
    // (a,"b,c") gives the two elements a and b,c.
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            elements.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // An empty pair of parentheses gives an empty list, which matches no row. With anything
    // between them the last element counts even if empty, so (,) gives two empty strings.
    if (value.size() > 2 || !current.empty()) {
        elements.push_back(current);
    }
    return elements;
}

// A value of a logic tree may be written in double quotes, to hold the commas, dots and
// parentheses that would end it otherwise; a backslash keeps the next character as it is.
std::string unquoted(const std::string& value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return value;
    }
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        // The bound keeps the closing quote from being taken as the escaped character. The quoted
        // text "a\"b" comes out as a"b.
        if (value[i] == '\\' && i + 2 < value.size()) {
            ++i;
        }
        out += value[i];
    }
    return out;
}

// Translates one filter into a condition. For column price and expression not.gte.5 it returns not
// (_a0.price >= $1), identifier quotes aside, with 5 added to the parameters. The operator must be
// one of those listed here; its text from the request is never copied into the SQL.
std::string filterSql(const Relation& relation, const std::string& alias, const std::string& column,
                      const std::string& expression, std::vector<PgParam>& params, bool inLogicTree = false) {
    if (column.find('.') != std::string::npos) {
        throw badRequest("filters on embedded resources are not served", column);
    }
    const std::string target = alias + "." + quoteIdentifier(columnOrThrow(relation, column));
    std::string rest = expression;
    bool negate = false;
    if (rest.rfind("not.", 0) == 0) {
        negate = true;
        rest = rest.substr(4);
    }
    // Only the first dot separates the operator, so eq.1.5 compares with 1.5.
    const auto dot = rest.find('.');
    if (dot == std::string::npos) {
        throw badRequest("\"failed to parse filter (" + expression + ")\"", column + "=" + expression);
    }
    const std::string op = rest.substr(0, dot);
    // Outside a logic tree quotes are part of the value. The list of an in filter is left as it is
    // even inside one, because parseList reads the quotes of its elements itself.
    const std::string value =
        inLogicTree && op != "in" ? unquoted(rest.substr(dot + 1)) : rest.substr(dot + 1);
    static const std::vector<std::pair<std::string, std::string>> comparisons{
        {"eq", "="}, {"neq", "<>"}, {"gt", ">"}, {"gte", ">="}, {"lt", "<"}, {"lte", "<="}};
    std::string sql;
    if (auto found =
            std::find_if(comparisons.begin(), comparisons.end(), [&](auto& c) { return c.first == op; });
        found != comparisons.end()) {
        sql = target + " " + found->second + " " + bindParam(params, value);
    } else if (op == "like" || op == "ilike") {
        std::string pattern = value;
        // The star is the wildcard that needs no escaping in a URL: a* becomes a%. Percent signs
        // and underscores already in the value keep their meaning as LIKE wildcards.
        std::replace(pattern.begin(), pattern.end(), '*', '%');
        sql = target + (op == "like" ? " like " : " ilike ") + bindParam(params, pattern);
    } else if (op == "in") {
        // The whole list is bound as one array literal, so the statement uses a single placeholder
        // whatever the number of elements.
        sql = target + " = any(" + bindParam(params, arrayLiteral(parseList(value))) + ")";
    } else if (op == "is") {
        // PostgreSQL takes a keyword after IS, not a parameter, so the value goes into the text
        // directly. This set is what limits it to the four keywords.
        static const std::set<std::string> allowed{"null", "true", "false", "unknown"};
        if (!allowed.count(value)) {
            throw badRequest("is. takes null, true, false or unknown", value);
        }
        sql = target + " is " + value;
    } else {
        throw badRequest("\"failed to parse filter (" + expression + ")\"", "unknown operator " + op);
    }
    // SQL's three-valued logic applies: where the column is null, the negation of a comparison is
    // null as well, so the row is not returned.
    return negate ? "not (" + sql + ")" : sql;
}

// How deep `or=(…)` and `and=(…)` may nest: each level is one recursion here.
constexpr int kMaxLogicDepth = 16;

RestError logicTreeError(const std::string& tree) {
    return badRequest("\"failed to parse logic tree (" + tree + ")\"");
}

// The terms of a logic tree's group, split at commas outside parentheses and double quotes.
std::vector<std::string> logicTerms(const std::string& group, const std::string& tree) {
    std::vector<std::string> terms;
    std::string current;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const char c = group[i];
        if (quoted) {
            current += c;
            // Both characters are copied, so an escaped quote does not end the quoted part and
            // unquoted can later remove the backslash.
            if (c == '\\' && i + 1 < group.size()) {
                current += group[++i];
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth < 0) {
            throw logicTreeError(tree);
        } else if (c == ',' && depth == 0) {
            terms.push_back(trimmed(current));
            current.clear();
            continue;
        }
        // A closing parenthesis that leaves the depth at zero or above also gets here: the test
        // above lowers the depth and then fails. Parentheses and quotes stay in the term for
        // logicSql and filterSql to read.
        current += c;
    }
    if (depth != 0 || quoted) {
        throw logicTreeError(tree);
    }
    terms.push_back(trimmed(current));
    return terms;
}

// One group "(term,term,…)" joined by `joiner` ("or", "and"); a term is a filter "column.op.value"
// or a nested group "or(…)", "and(…)", either of them after "not.".
std::string logicSql(const Relation& relation, const std::string& alias, const std::string& joiner,
                     const std::string& group, std::vector<PgParam>& params, int depth,
                     const std::string& tree) {
    // The outermost group has depth 1, so sixteen levels are accepted and the seventeenth is
    // refused.
    if (depth > kMaxLogicDepth) {
        throw badRequest("logic trees nest at most " + std::to_string(kMaxLogicDepth) + " levels deep", tree);
    }
    // The minimum of three characters rejects an empty group, which would otherwise give the
    // invalid SQL text ().
    if (group.size() < 3 || group.front() != '(' || group.back() != ')') {
        throw logicTreeError(tree);
    }
    std::string sql;
    for (const std::string& term : logicTerms(group.substr(1, group.size() - 2), tree)) {
        std::string rest = term;
        // A leading not. is recognised only before a nested group. A single filter is negated
        // after its column, as in a.not.eq.1, and filterSql handles that.
        const bool negated =
            rest.rfind("not.", 0) == 0 && (rest.compare(4, 3, "or(") == 0 || rest.compare(4, 4, "and(") == 0);
        if (negated) {
            rest = rest.substr(4);
        }
        std::string part;
        if (rest.rfind("or(", 0) == 0 || rest.rfind("and(", 0) == 0) {
            // The text before the parenthesis can only be or or and at this point, so it can serve
            // as the SQL joiner.
            const auto open = rest.find('(');
            part =
                logicSql(relation, alias, rest.substr(0, open), rest.substr(open), params, depth + 1, tree);
            if (negated) {
                part = "not " + part;
            }
        } else {
            // A term needs a column before its first dot; everything after that dot goes to
            // filterSql, including later dots.
            const auto dot = rest.find('.');
            if (dot == std::string::npos || dot == 0) {
                throw logicTreeError(tree);
            }
            part = filterSql(relation, alias, rest.substr(0, dot), rest.substr(dot + 1), params, true);
        }
        sql += (sql.empty() ? "" : " " + joiner + " ") + part;
    }
    // The parentheses keep the group whole when the caller puts not before it or joins it to other
    // conditions. As a trace, or=(a.eq.1,and(b.gt.2,c.is.null)) becomes (a = $1 or (b > $2 and c
    // is null)), leaving out table aliases and quotes.
    return "(" + sql + ")";
}

std::string whereClause(const Relation& relation, const std::string& alias, const QueryItems& query,
                        std::vector<PgParam>& params) {
    std::string where;
    for (const auto& [key, value] : query) {
        if (isReservedKey(key)) {
            continue;
        }
        std::string condition;
        if (key == "or" || key == "and" || key == "not.or" || key == "not.and") {
            const bool negated = key.rfind("not.", 0) == 0;
            condition =
                logicSql(relation, alias, negated ? key.substr(4) : key, value, params, 1, key + "=" + value);
            if (negated) {
                condition = "not " + condition;
            }
        } else {
            condition = filterSql(relation, alias, key, value, params);
        }
        where += (where.empty() ? " where " : " and ") + condition;
    }
    return where;
}

std::int64_t parseCount(const std::string& key, const std::string& value) {
    std::int64_t out = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
    // Comparing the end pointer refuses trailing text such as 10x. Empty or overflowing input sets
    // the error code, and a negative number parses but fails the last test.
    if (error != std::errc() || end != value.data() + value.size() || out < 0) {
        throw badRequest(key + " must be a non-negative integer", value);
    }
    return out;
}

std::string orderClause(const Relation& relation, const std::string& alias, const std::string& order) {
    std::string sql;
    for (const std::string& raw : splitTopLevel(order)) {
        std::vector<std::string> pieces;
        std::size_t start = 0;
        const std::string term = trimmed(raw);
        // The comparison includes the end of the term, so even an empty term gives one piece and
        // front() below is valid. A trailing dot gives an empty last piece, which is refused as an
        // unknown modifier. The term name.desc.nullslast splits into a column and two modifiers.
        while (start <= term.size()) {
            const auto dot = term.find('.', start);
            pieces.push_back(term.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (dot == std::string::npos) {
                break;
            }
            start = dot + 1;
        }
        std::string part = alias + "." + quoteIdentifier(columnOrThrow(relation, pieces.front()));
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const std::string& modifier = pieces[i];
            if (modifier == "asc" || modifier == "desc") {
                part += " " + modifier;
            } else if (modifier == "nullsfirst") {
                part += " nulls first";
            } else if (modifier == "nullslast") {
                part += " nulls last";
            } else {
                throw badRequest("unknown order modifier", modifier);
            }
        }
        sql += (sql.empty() ? " order by " : ", ") + part;
    }
    return sql;
}

// The first item with the key wins. An absent key and an empty value both give empty text, so
// callers for whom the difference matters ask hasKey first: no select means all columns, while an
// empty select is an error.
std::string valueOf(const QueryItems& query, const std::string& key) {
    for (const auto& [k, v] : query) {
        if (k == key) {
            return v;
        }
    }
    return {};
}

bool hasKey(const QueryItems& query, const std::string& key) {
    return std::any_of(query.begin(), query.end(), [&](const auto& item) { return item.first == key; });
}

// Builds the select list of a write's answer. The alias _w must stay the name that wrapWrite gives
// the written rows. Embedded relations are read from their tables, and PostgreSQL shows those as
// they were when the statement began, before its own changes.
std::string returning(const Catalog& catalog, const Relation& relation, const QueryItems& query) {
    int aliases = 0;
    const std::string select = hasKey(query, "select") ? valueOf(query, "select") : "*";
    return selectList(catalog, relation, "_w", parseSelect(select), aliases);
}

std::vector<std::string> bodyColumns(const Relation& relation, const nlohmann::json& rows,
                                     const QueryItems& query) {
    std::vector<std::string> columns;
    // An explicit columns list decides alone: body keys outside it are not written, and a listed
    // column missing from the body is written as null.
    if (hasKey(query, "columns")) {
        // The platform's client quotes each name: columns="id","name".
        for (const std::string& column : splitTopLevel(valueOf(query, "columns"))) {
            std::string name = trimmed(column);
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
                name = name.substr(1, name.size() - 2);
            }
            columns.push_back(columnOrThrow(relation, name));
        }
        return columns;
    }
    // Otherwise the columns are the union of the keys of all rows, each once:
    // [{"a":1},{"a":2,"b":3}] gives a and b. The first row then has no b, and
    // json_populate_recordset fills it with null rather than the column's default.
    std::set<std::string> seen;
    for (const nlohmann::json& row : rows) {
        if (!row.is_object()) {
            throw badRequest("every row must be a JSON object");
        }
        for (const auto& [key, value] : row.items()) {
            if (seen.insert(key).second) {
                columns.push_back(columnOrThrow(relation, key));
            }
        }
    }
    return columns;
}

std::string joinQuoted(const std::vector<std::string>& columns, const std::string& prefix = {}) {
    std::string out;
    for (const std::string& column : columns) {
        out += (out.empty() ? "" : ", ") + prefix + quoteIdentifier(column);
    }
    return out;
}

// The write must end in a returning clause, since _w consists of the rows it returns, and list
// must be built against _w. PostgreSQL allows a data-changing statement in WITH only at the top
// level, so this text cannot itself be nested in a subquery.
std::string wrapWrite(const std::string& write, const std::string& list) {
    return "with _w as (" + write + ") select coalesce(json_agg(_r), '[]'::json)::text from (select " + list +
           " from _w) _r";
}

}  // namespace

// Writes a PostgreSQL array literal. Every element is quoted, so commas, braces, empty strings and
// the word NULL stay plain text; only quotes and backslashes need escaping. No elements give {}.
std::string arrayLiteral(const std::vector<std::string>& elements) {
    std::string out = "{";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        out += i ? ",\"" : "\"";
        for (char c : elements[i]) {
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

SqlStatement buildRead(const Catalog& catalog, const std::string& table, const QueryItems& query) {
    const Relation& relation = relationOrThrow(catalog, table);
    SqlStatement statement;
    int aliases = 0;
    const std::string select = hasKey(query, "select") ? valueOf(query, "select") : "*";
    const std::string list = selectList(catalog, relation, "_a0", parseSelect(select), aliases);
    // The filters bind their values first, so limit and offset take the numbers after them. With
    // select=id, id=gt.5 and limit=10 the inner query ends in where _a0.id > $1 limit $2, quotes
    // aside, with the parameters 5 and 10.
    std::string sql = "select " + list + " from public." + quoteIdentifier(table) + " _a0" +
                      whereClause(relation, "_a0", query, statement.params);
    if (hasKey(query, "order")) {
        sql += orderClause(relation, "_a0", valueOf(query, "order"));
    }
    if (hasKey(query, "limit")) {
        sql += " limit " +
               bindParam(statement.params, std::to_string(parseCount("limit", valueOf(query, "limit"))));
    }
    if (hasKey(query, "offset")) {
        sql += " offset " +
               bindParam(statement.params, std::to_string(parseCount("offset", valueOf(query, "offset"))));
    }
    // Order, limit and offset sit in the subquery so that they act on the rows; outside it they
    // would act on the single aggregated row.
    statement.sql = "select coalesce(json_agg(_r), '[]'::json)::text from (" + sql + ") _r";
    return statement;
}

// Uses the same filters as buildRead but no limit or offset, so it counts all matching rows and
// not just the requested page.
SqlStatement buildCount(const Catalog& catalog, const std::string& table, const QueryItems& query) {
    const Relation& relation = relationOrThrow(catalog, table);
    SqlStatement statement;
    statement.sql = "select count(*)::text from public." + quoteIdentifier(table) + " _a0" +
                    whereClause(relation, "_a0", query, statement.params);
    return statement;
}

std::int64_t readOffset(const QueryItems& query) {
    return hasKey(query, "offset") ? parseCount("offset", valueOf(query, "offset")) : 0;
}

SqlStatement buildInsert(const Catalog& catalog, const std::string& table, const QueryItems& query,
                         const nlohmann::json& body, const WriteOptions& options) {
    const Relation& relation = relationOrThrow(catalog, table);
    // A single object is treated as a list of one row, so the rest of the function handles only
    // lists.
    const nlohmann::json rows = body.is_array() ? body : nlohmann::json::array({body});
    const std::vector<std::string> columns = bodyColumns(relation, rows, query);
    // An empty list, or rows without keys, ends here unless the query names columns.
    if (columns.empty()) {
        throw badRequest("a row needs at least one column");
    }
    SqlStatement statement;
    // All rows travel as one JSON parameter, and PostgreSQL converts the members to the column
    // types of the table's row type. The statement's parameter count therefore does not grow with
    // the number of rows.
    const std::string source = bindParam(statement.params, rows.dump());
    std::string write = "insert into public." + quoteIdentifier(table) + " (" + joinQuoted(columns) +
                        ") select " + joinQuoted(columns) + " from json_populate_recordset(null::public." +
                        quoteIdentifier(table) + ", " + source + "::json)";
    // PostgreSQL takes no ON CONFLICT on a view: its insert trigger merges a duplicate itself.
    if (options.conflict != Conflict::none && !relation.view) {
        std::vector<std::string> target =
            options.onConflict.empty() ? relation.primaryKey : options.onConflict;
        // Called only for its exception: the names may come from the request and must be real
        // columns.
        for (const std::string& column : target) {
            columnOrThrow(relation, column);
        }
        if (target.empty()) {
            throw badRequest("an upsert needs a primary key or on_conflict columns");
        }
        write += " on conflict (" + joinQuoted(target) + ")";
        std::vector<std::string> updates;
        // Conflict columns are left out of the update, as they already match. With columns id and
        // name and target id, the clause is on conflict (id) do update set name = excluded.name,
        // where excluded is the row that was to be inserted.
        for (const std::string& column : columns) {
            if (std::find(target.begin(), target.end(), column) == target.end()) {
                updates.push_back(quoteIdentifier(column) + " = excluded." + quoteIdentifier(column));
            }
        }
        // When only conflict columns were sent there is nothing to set, and an empty set list
        // would be invalid SQL. Rows skipped by do nothing are not returned, so they are absent
        // from the answer.
        if (options.conflict == Conflict::ignoreDuplicates || updates.empty()) {
            write += " do nothing";
        } else {
            std::string set;
            for (const std::string& update : updates) {
                set += (set.empty() ? "" : ", ") + update;
            }
            write += " do update set " + set;
        }
    }
    statement.sql = wrapWrite(write + " returning *", returning(catalog, relation, query));
    return statement;
}

SqlStatement buildUpdate(const Catalog& catalog, const std::string& table, const QueryItems& query,
                         const nlohmann::json& body) {
    const Relation& relation = relationOrThrow(catalog, table);
    if (!body.is_object()) {
        throw badRequest("the body of an update must be one JSON object");
    }
    const std::vector<std::string> columns = bodyColumns(relation, nlohmann::json::array({body}), query);
    if (columns.empty()) {
        throw badRequest("an update needs at least one column");
    }
    SqlStatement statement;
    // The body is bound before the filters and is always $1; filter values start at $2. The row
    // form of set takes all new values from one record, so they are converted to the column types
    // as in an insert.
    const std::string source = bindParam(statement.params, body.dump());
    std::string write = "update public." + quoteIdentifier(table) + " _a0 set (" + joinQuoted(columns) +
                        ") = (select " + joinQuoted(columns, "_s.") +
                        " from json_populate_record(null::public." + quoteIdentifier(table) + ", " + source +
                        "::json) _s)";
    write += whereClause(relation, "_a0", query, statement.params) + " returning _a0.*";
    statement.sql = wrapWrite(write, returning(catalog, relation, query));
    return statement;
}

SqlStatement buildDelete(const Catalog& catalog, const std::string& table, const QueryItems& query) {
    const Relation& relation = relationOrThrow(catalog, table);
    SqlStatement statement;
    // The returning clause gives the rows as they were before deletion, so the answer can still
    // show them.
    std::string write = "delete from public." + quoteIdentifier(table) + " _a0" +
                        whereClause(relation, "_a0", query, statement.params) + " returning _a0.*";
    statement.sql = wrapWrite(write, returning(catalog, relation, query));
    return statement;
}

std::set<std::string> passedOnArguments(const Catalog& catalog, const std::string& name) {
    std::set<std::string> json;
    std::set<std::string> other;
    for (const Function* candidate : catalog.functions(name)) {
        for (const FunctionArgument& argument : candidate->arguments) {
            (argument.type == "json" || argument.type == "jsonb" ? json : other).insert(argument.name);
        }
    }
    // A name stays only if every overload that declares it gives it a JSON type. With f(data
    // jsonb) and f(data text), data is in both sets and is removed, because the second overload
    // needs the value itself.
    std::erase_if(json, [&](const std::string& argument) { return other.contains(argument); });
    return json;
}

// Picks an overload by argument names and calls it with named arguments. The first candidate in
// catalog order wins if it knows every key of the body and every argument without a default is
// present. returnsNothing is set only once a candidate is found.
SqlStatement buildCall(const Catalog& catalog, const std::string& name, const nlohmann::json& body,
                       bool& returnsNothing, std::string_view sentBody) {
    if (!body.is_object()) {
        throw badRequest("the arguments of a procedure are one JSON object");
    }
    const Function* chosen = nullptr;
    for (const Function* candidate : catalog.functions(name)) {
        bool fits = true;
        for (const auto& [key, value] : body.items()) {
            fits =
                fits && std::any_of(candidate->arguments.begin(), candidate->arguments.end(),
                                    [&key = key](const FunctionArgument& argument) { return argument.name == key; });
        }
        for (const FunctionArgument& argument : candidate->arguments) {
            fits = fits && (argument.hasDefault || body.contains(argument.name));
        }
        if (fits) {
            chosen = candidate;
            break;
        }
    }
    if (!chosen) {
        std::string keys;
        for (const auto& [key, value] : body.items()) {
            keys += (keys.empty() ? "" : ", ") + key;
        }
        throw RestError(404, "PGRST202",
                        "Could not find the function public." + name + "(" + keys + ") in the schema cache");
    }
    SqlStatement statement;
    std::string arguments;
    std::optional<std::string> sent;
    for (const FunctionArgument& argument : chosen->arguments) {
        // An omitted argument has a default, as the choice above ensured, and named notation lets
        // PostgreSQL fill it in.
        if (!body.contains(argument.name)) {
            continue;
        }
        const nlohmann::json& value = body.at(argument.name);
        const bool json = argument.type == "json" || argument.type == "jsonb";
        if (json && value.is_discarded()) {
            // Left unbuilt by the reader: PostgreSQL takes the member from the body as it was sent.
            if (!sent) {
                // The reader skips a byte order mark; PostgreSQL's JSON has none.
                std::string_view text = sentBody;
                if (text.starts_with("\xEF\xBB\xBF")) {
                    text.remove_prefix(3);
                }
                // The body is bound once and its placeholder reused for further unbuilt arguments.
                // The first such argument, if nothing was bound before, reads ($1::jsonb ->
                // $2::text), followed by a cast to its type, with its name as $2.
                sent = bindParam(statement.params, std::string(text));
            }
            arguments += (arguments.empty() ? "" : ", ") + quoteIdentifier(argument.name) + " := (" + *sent +
                         "::jsonb -> " + bindParam(statement.params, argument.name) + "::text)::" +
                         argument.type;
            continue;
        }
        PgParam param;
        // JSON null becomes SQL null for every type, so this test must come before the JSON
        // branch, which would send the text null instead.
        if (value.is_null()) {
            param = std::nullopt;
        } else if (json) {
            param = value.dump();
        } else if (argument.type.ends_with("[]") && value.is_array()) {
            // Strings are taken without their JSON quotes and other elements as JSON text, so
            // [1,"a"] becomes {"1","a"}. The cast to the array type then converts the elements.
            std::vector<std::string> elements;
            for (const nlohmann::json& element : value) {
                elements.push_back(element.is_string() ? element.get<std::string>() : element.dump());
            }
            param = arrayLiteral(elements);
        } else if (value.is_string()) {
            // A string for a non-JSON argument is sent bare; dump would add quotes to it. Numbers
            // and booleans take the last branch, where their JSON text, such as 5 or true, is also
            // valid PostgreSQL input.
            param = value.get<std::string>();
        } else {
            param = value.dump();
        }
        // The type text comes from the catalog, never from the request.
        arguments += (arguments.empty() ? "" : ", ") + quoteIdentifier(argument.name) +
                     " := " + bindParam(statement.params, param) + "::" + argument.type;
    }
    const std::string call = "public." + quoteIdentifier(name) + "(" + arguments + ")";
    returnsNothing = chosen->returnsVoid;
    // A function returning a table is read in the from clause and its rows are collected into an
    // array. Any other result is converted as one value, so it is not wrapped in an array.
    if (chosen->returnsTable) {
        statement.sql = "select coalesce(json_agg(_f), '[]'::json)::text from " + call + " _f";
    } else {
        statement.sql = "select to_json(" + call + ")::text";
    }
    return statement;
}

int statusForSqlState(const std::string& state, bool anonymous) {
    auto starts = [&](const char* prefix) {
        return state.rfind(prefix, 0) == 0;
    };
    // Exact codes must be tested before the two-character classes that contain them. Duplicate key
    // 23505 gives 409 while the other 23 codes, such as 23502 for a missing value, fall to 400;
    // likewise 25006, a write in a read-only transaction, gives 405 but the rest of class 25 gives
    // 500.
    if (state == "42501") {
        return anonymous ? 401 : 403;
    }
    if (state == "23503" || state == "23505") {
        return 409;
    }
    if (state == "42883" || state == "42P01") {
        return 404;
    }
    // P0001 is what RAISE EXCEPTION reports by default, so a function's own refusal counts as the
    // client's error, unlike the other P0 codes below.
    if (state == "P0001") {
        return 400;
    }
    if (starts("08")) {
        return 503;
    }
    if (starts("0L") || starts("0P") || starts("28")) {
        return 403;
    }
    if (state == "25006") {
        return 405;
    }
    if (starts("22") || starts("23") || starts("42")) {
        return 400;
    }
    if (starts("P0") || starts("XX") || starts("25") || starts("40") || starts("53") || starts("54") ||
        starts("55") || starts("57") || starts("58") || starts("2D") || starts("38") || starts("39") ||
        starts("3B") || starts("F0") || starts("HV")) {
        return 500;
    }
    return 400;
}

}  // namespace corvane::standin
