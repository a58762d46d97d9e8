#pragma once

// Why the local database failed, in the few causes a coach can act on. SQLite's own texts stay in
// the logs; screens show the catalog text of the cause's code.
#include <exception>
#include <optional>
#include <string_view>

namespace corvane::db {

enum class DatabaseFailure {
    diskFull,      ///< the device has no room for the write
    locked,        ///< another connection or program holds the file
    damaged,       ///< the file's pages or its file system are corrupt
    notADatabase,  ///< the file is not an SQLite database (or is encrypted)
    cannotOpen,    ///< the file or its folder cannot be opened: missing, no permission
    readOnly,      ///< the file, its folder or the connection refuses writes
    other,         ///< anything else (a constraint, an I/O error, a misuse)
};

/// The cause of an SQLite result code, extended or primary.
DatabaseFailure classifySqliteResult(int resultCode);

/// The stable `AppException` code of a cause: "database.disk_full", "database.locked",
/// "database.damaged", "database.not_a_database", "database.cannot_open", "database.read_only",
/// "database.failed".
std::string_view databaseFailureCode(DatabaseFailure failure);

/// The English fallback text of a cause.
std::string_view databaseFailureMessage(DatabaseFailure failure);

/// The cause a caught error carries: a database failure's own, or one found among an
/// `AppException`'s causes; none for any other error.
std::optional<DatabaseFailure> databaseFailureOf(const std::exception_ptr& error);

}  // namespace corvane::db
