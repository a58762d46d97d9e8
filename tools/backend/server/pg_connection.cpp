/*
 * Holds one libpq connection from constructor to destructor and raises failures as PgError. exec()
 * sends one statement with text parameters and copies the whole reply into a PgResult, so no libpq
 * memory outlives the call. execScript() sends several statements at once and keeps no rows.
 * Errors that carry no SQLSTATE in exec() are given 08006, the same state a failed connect gets.
 */
#include "tools/backend/server/pg_connection.h"

#include <libpq-fe.h>

#include <memory>

namespace corvane::standin {

namespace {

// libpq returns null for a field the error does not have, often the detail or hint, and a
// std::string must not be built from null.
std::string pgField(const PGresult* result, int field) {
    const char* value = PQresultErrorField(result, field);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::optional<std::string> PgResult::scalar() const {
    if (rows.empty() || rows.front().empty()) {
        return std::nullopt;
    }
    return rows.front().front();
}

PgConnection::PgConnection(const std::string& conninfo) : _conn(PQconnectdb(conninfo.c_str())) {
    // PQconnectdb hands back an object even when it fails. It must be freed here, since the
    // destructor does not run for a constructor that throws, and the message is copied first
    // because PQfinish frees it.
    if (PQstatus(_conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(_conn);
        PQfinish(_conn);
        _conn = nullptr;
        throw PgError("08006", message);
    }
    // Notices of idempotent DDL ("does not exist, skipping") are not the stand-in's output.
    PQsetNoticeProcessor(
        _conn, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
    if (_conn) {
        PQfinish(_conn);
    }
}

bool PgConnection::healthy() const {
    // PQstatus gives the last known state without asking the server, so a lost link shows only
    // after a statement has failed on it.
    return _conn && PQstatus(_conn) == CONNECTION_OK;
}

PgResult PgConnection::exec(const std::string& sql, const std::vector<PgParam>& params) {
    // The pointers refer to the strings in `params`, which outlive the call; a null pointer binds
    // SQL NULL, unlike an empty string.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const PgParam& param : params) {
        // libpq reads a parameter up to its first NUL, so such a value would stand for a shorter
        // one; PostgreSQL's text type has no NUL either and refuses it the same way.
        if (param && param->find('\0') != std::string::npos) {
            throw PgError("22P05", "unsupported Unicode escape sequence", "\\u0000 cannot be converted to text.");
        }
        values.push_back(param ? param->c_str() : nullptr);
    }
    // No types are passed, so the server infers them from the statement, and parameters and
    // results travel as text. PQexecParams accepts a single statement only.
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(_conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                     nullptr, 0),
        &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        if (!result) {
            throw PgError("08006", PQerrorMessage(_conn));
        }
        std::string state = pgField(result.get(), PG_DIAG_SQLSTATE);
        throw PgError(state.empty() ? "08006" : state, pgField(result.get(), PG_DIAG_MESSAGE_PRIMARY),
                      pgField(result.get(), PG_DIAG_MESSAGE_DETAIL),
                      pgField(result.get(), PG_DIAG_MESSAGE_HINT));
    }
    PgResult out;
    // A command that returns no rows has zero columns and zero tuples, so the loops leave `out`
    // empty.
    const int columns = PQnfields(result.get());
    for (int c = 0; c < columns; ++c) {
        out.columns.emplace_back(PQfname(result.get(), c));
    }
    const int rows = PQntuples(result.get());
    out.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        auto& row = out.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // PQgetvalue gives an empty string for null as well, so only this test keeps the two
            // apart.
            if (PQgetisnull(result.get(), r, c)) {
                row.emplace_back(std::nullopt);
            } else {
                row.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                             static_cast<std::size_t>(PQgetlength(result.get(), r, c))));
            }
        }
    }
    return out;
}

void PgConnection::execScript(const std::string& sql) {
    // PQexec runs the whole text as one implicit transaction unless the script has its own begin
    // and commit. The first error skips the rest, and only the last result comes back.
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(_conn, sql.c_str()), &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw PgError(result ? pgField(result.get(), PG_DIAG_SQLSTATE) : "08006",
                      result ? pgField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : PQerrorMessage(_conn));
    }
}

// For example, a"b becomes "a""b", which PostgreSQL reads as one name.
std::string quoteIdentifier(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

}  // namespace corvane::standin
