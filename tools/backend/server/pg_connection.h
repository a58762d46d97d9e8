#pragma once

// A thin owner of one libpq connection: statements with bound text parameters, results as rows of
// optional texts, and server errors as PgError with their SQLSTATE.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;

namespace corvane::standin {

/// An error the server reported (or a broken connection, with SQLSTATE "08006").
struct PgError : std::runtime_error {
    PgError(std::string state, const std::string& message, std::string detailText = {},
            std::string hintText = {})
        : std::runtime_error(message)
        , sqlState(std::move(state))
        , detail(std::move(detailText))
        , hint(std::move(hintText)) {}
    std::string sqlState;
    std::string detail;
    std::string hint;
};

using PgParam = std::optional<std::string>;

struct PgResult {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;

    /// The first column of the first row, or nothing when there is no row or it is null.
    std::optional<std::string> scalar() const;
};

class PgConnection {
public:
    /// Connects with a libpq connection string; throws PgError when the server cannot be reached.
    explicit PgConnection(const std::string& conninfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    /// Runs one statement; every parameter is bound, never spliced into the text.
    PgResult exec(const std::string& sql, const std::vector<PgParam>& params = {});
    /// Runs a script of several statements without parameters (the SQL files).
    void execScript(const std::string& sql);
    /// False once the connection broke; the owner then drops it.
    bool healthy() const;

private:
    pg_conn* _conn = nullptr;
};

/// The SQL text of an identifier that came from the catalog: double-quoted, quotes doubled.
std::string quoteIdentifier(const std::string& name);

}  // namespace corvane::standin
