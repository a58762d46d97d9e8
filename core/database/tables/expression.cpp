/*
 * Combines conditions while keeping each bound value matched to its placeholder.
 */
#include "core/database/tables/expression.h"

namespace corvane::db {

namespace {

// The parentheses keep an OR inside a later AND grouped as built. Arguments are appended left then
// right, matching the order of the "?" marks in the joined text.
Expr join(Expr left, const char* op, Expr right) {
    Expr out{"(" + left.sql + ") " + op + " (" + right.sql + ")", std::move(left.args)};
    out.args.insert(out.args.end(), std::make_move_iterator(right.args.begin()),
                    std::make_move_iterator(right.args.end()));
    return out;
}

}  // namespace

Expr operator&&(Expr left, Expr right) { return join(std::move(left), "AND", std::move(right)); }
Expr operator||(Expr left, Expr right) { return join(std::move(left), "OR", std::move(right)); }
Expr operator!(Expr expression) { return {"NOT (" + expression.sql + ")", std::move(expression.args)}; }
Expr everyRow() { return {"1", {}}; }

}  // namespace corvane::db
