// Each table's reader of a running statement: it reads SQLite's values, so it lives with the
// connection rather than with the table declarations.
#include "core/database/row_reader.h"
#include "core/database/tables/all_tables.h"

namespace corvane::db {

#define CORVANE_DB_DEFINE_READ(Name, RowName)      \
    RowName Name##Table::read(RowReader& reader) { \
        return reader.row<Name##Table>();          \
    }

CORVANE_DB_ALL_TABLES(CORVANE_DB_DEFINE_READ, CORVANE_DB_DEFINE_READ)

#undef CORVANE_DB_DEFINE_READ

}  // namespace corvane::db
