/*
 * Reads the public schema of a PostgreSQL database into maps keyed by name and answers lookups
 * from them. Loading runs three queries in turn over one connection, for relations with their
 * columns, foreign keys and functions, and turns the text rows of each result into plain structs.
 * The finished catalog is returned by value. Lookups hand out pointers into its maps, so those
 * pointers must not outlive it.
 */
#include "tools/backend/server/catalog.h"

#include "tools/backend/server/pg_connection.h"

namespace corvane::standin {

namespace {

// Turns an SQL null into an empty string. The result refers either to the argument itself or to
// one shared static string, so nothing is copied and the row must outlive the reference.
const std::string& textOf(const std::optional<std::string>& value) {
    static const std::string empty;
    return value ? *value : empty;
}

}  // namespace

Catalog Catalog::load(PgConnection& connection) {
    Catalog catalog;
    // Positive attnum values leave out system columns, and ordering by them keeps columns in table
    // order. Primary key columns follow that order too, not the order inside the index.
    const PgResult columns = connection.exec(R"(
        select c.relname, a.attname, format_type(a.atttypid, a.atttypmod),
               coalesce((select true from pg_index i where i.indrelid = c.oid and i.indisprimary
                         and a.attnum = any (i.indkey)), false),
               c.relkind = 'v'
        from pg_class c
        join pg_namespace n on n.oid = c.relnamespace
        join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped
        where n.nspname = 'public' and c.relkind in ('r', 'v', 'm')
        order by c.relname, a.attnum)");
    std::map<std::string, Relation> relations;
    for (const auto& row : columns.rows) {
        // The first column row of a relation creates its entry and later rows find it again, so
        // setting the name and view flag repeatedly does no harm.
        Relation& relation = relations[textOf(row[0])];
        relation.name = textOf(row[0]);
        relation.columns.push_back(textOf(row[1]));
        relation.columnTypes[textOf(row[1])] = textOf(row[2]);
        relation.view = textOf(row[4]) == "t";
        if (textOf(row[3]) == "t") {
            relation.primaryKey.push_back(textOf(row[1]));
        }
    }
    for (auto& [name, relation] : relations) {
        catalog.addRelation(std::move(relation));
    }

    // PostgreSQL arrays count from 1, so conkey[1] is the first column. The length test drops
    // composite keys, since ForeignKey holds one column on each side.
    const PgResult keys = connection.exec(R"(
        select src.relname, sa.attname, dst.relname, da.attname
        from pg_constraint k
        join pg_class src on src.oid = k.conrelid
        join pg_class dst on dst.oid = k.confrelid
        join pg_namespace sn on sn.oid = src.relnamespace and sn.nspname = 'public'
        join pg_namespace dn on dn.oid = dst.relnamespace and dn.nspname = 'public'
        join pg_attribute sa on sa.attrelid = k.conrelid and sa.attnum = k.conkey[1]
        join pg_attribute da on da.attrelid = k.confrelid and da.attnum = k.confkey[1]
        where k.contype = 'f' and array_length(k.conkey, 1) = 1
        order by src.relname, sa.attname)");
    for (const auto& row : keys.rows) {
        catalog.addForeignKey({textOf(row[0]), textOf(row[1]), textOf(row[2]), textOf(row[3])});
    }

    // Only functions some caller's role may execute; helpers the project keeps to itself stay out.
    const PgResult functions = connection.exec(R"(
        select p.proname, coalesce(array_to_string(p.proargnames[1:p.pronargs], ','), ''),
               coalesce((select string_agg(format_type(t, null), ',' order by ord)
                         from unnest(p.proargtypes) with ordinality as u(t, ord)), ''),
               p.pronargdefaults, p.proretset, p.prorettype = 'void'::regtype,
               (select typtype from pg_type where oid = p.prorettype) = 'c' or p.proretset
        from pg_proc p
        join pg_namespace n on n.oid = p.pronamespace
        where n.nspname = 'public' and p.prokind = 'f'
          and (has_function_privilege('authenticated', p.oid, 'execute')
               or has_function_privilege('anon', p.oid, 'execute'))
          and p.pronargs = coalesce(array_length(p.proargnames, 1), 0) - (
              select count(*) from unnest(p.proargmodes) m where m in ('o', 't'))
        order by p.proname)");
    // The query keeps a function only if its input arguments are counted in proargnames, because
    // the two lists are paired by position below.
    for (const auto& row : functions.rows) {
        Function function;
        function.name = textOf(row[0]);
        std::vector<std::string> names;
        std::vector<std::string> types;
        // Cuts at commas: "a,b" gives two pieces and an empty text gives none. Types come from
        // format_type with a null modifier, so numeric arrives without a "(10,2)" that would be
        // cut in half.
        auto split = [](const std::string& text, std::vector<std::string>& out) {
            std::size_t start = 0;
            while (start < text.size()) {
                std::size_t comma = text.find(',', start);
                if (comma == std::string::npos) {
                    comma = text.size();
                }
                out.push_back(text.substr(start, comma - start));
                start = comma + 1;
            }
        };
        split(textOf(row[1]), names);
        split(textOf(row[2]), types);
        const std::size_t defaults =
            static_cast<std::size_t>(std::stoi(textOf(row[3]).empty() ? "0" : textOf(row[3])));
        for (std::size_t i = 0; i < types.size() && i < names.size(); ++i) {
            // PostgreSQL allows defaults only on the last input arguments. With 3 arguments and 1
            // default, i + 1 >= 3 holds for index 2 alone.
            function.arguments.push_back({names[i], types[i], i + defaults >= types.size()});
        }
        function.returnsSet = textOf(row[4]) == "t";
        function.returnsVoid = textOf(row[5]) == "t";
        // Also true for a set of plain values, since the query accepts proretset beside composite
        // types.
        function.returnsTable = textOf(row[6]) == "t";
        catalog.addFunction(std::move(function));
    }
    return catalog;
}

// Returns null for an unknown name, so callers must test the pointer before use.
const Relation* Catalog::relation(const std::string& name) const {
    auto found = _relations.find(name);
    return found == _relations.end() ? nullptr : &found->second;
}

std::vector<const Function*> Catalog::functions(const std::string& name) const {
    std::vector<const Function*> out;
    auto [begin, end] = _functions.equal_range(name);
    for (auto it = begin; it != end; ++it) {
        out.push_back(&it->second);
    }
    return out;
}

// A second relation of the same name replaces the first.
void Catalog::addRelation(Relation relation) {
    std::string name = relation.name;
    _relations[name] = std::move(relation);
}

// Unlike relations, functions of one name are kept side by side, which is how overloads survive.
void Catalog::addFunction(Function function) {
    std::string name = function.name;
    _functions.emplace(std::move(name), std::move(function));
}

}  // namespace corvane::standin
