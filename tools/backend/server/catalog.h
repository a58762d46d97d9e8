#pragma once

// What the REST interface may name: the public schema's tables, views, columns, single-column
// foreign keys and callable functions, read from the database once at start. Every identifier of
// a request is looked up here before it reaches SQL.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane::standin {

class PgConnection;

struct ForeignKey {
    std::string table;            // the referencing table
    std::string column;           // its column
    std::string referencedTable;  // the referenced table
    std::string referencedColumn;
};

struct Relation {
    std::string name;
    std::vector<std::string> columns;
    std::map<std::string, std::string> columnTypes;
    std::vector<std::string> primaryKey;
    // A view writes through its own INSTEAD OF triggers, which decide what a duplicate does.
    bool view = false;

    bool hasColumn(const std::string& column) const { return columnTypes.count(column) > 0; }
};

struct FunctionArgument {
    std::string name;
    std::string type;  // as format_type writes it: "text", "jsonb", "text[]", …
    bool hasDefault = false;
};

struct Function {
    std::string name;
    std::vector<FunctionArgument> arguments;
    bool returnsSet = false;
    bool returnsVoid = false;
    bool returnsTable = false;  // a composite or table result, served as rows
};

class Catalog {
public:
    /// Reads the catalog through a connection of the database owner.
    static Catalog load(PgConnection& connection);

    const Relation* relation(const std::string& name) const;
    /// Functions of that name (overloads differ by their argument names).
    std::vector<const Function*> functions(const std::string& name) const;
    const std::vector<ForeignKey>& foreignKeys() const { return _foreignKeys; }

    void addRelation(Relation relation);
    void addForeignKey(ForeignKey key) { _foreignKeys.push_back(std::move(key)); }
    void addFunction(Function function);

private:
    std::map<std::string, Relation> _relations;
    std::multimap<std::string, Function> _functions;
    std::vector<ForeignKey> _foreignKeys;
};

}  // namespace corvane::standin
