#pragma once

// The causes of a refused write that a coach is told about, each as the SQLite result code that
// `FailingSqliteWrites` makes a write fail with and the catalog text the coach then reads.
#include <sqlite3.h>

#include <array>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/errors/app_exception.h"
#include "l10n/app_localizations.h"

namespace corvane::testing {

struct RefusedWriteCause {
    int code;
    std::string_view (AppLocalizations::*text)() const;
};

inline constexpr std::array kRefusedWriteCauses = {
    RefusedWriteCause{SQLITE_FULL, &AppLocalizations::errorStorageFull},
    RefusedWriteCause{SQLITE_BUSY, &AppLocalizations::errorDataLocked},
    RefusedWriteCause{SQLITE_CORRUPT, &AppLocalizations::errorDataDamaged},
    RefusedWriteCause{SQLITE_READONLY, &AppLocalizations::errorDataReadOnly},
    // Any other failure of the write: the generic text.
    RefusedWriteCause{SQLITE_IOERR_WRITE, &AppLocalizations::errorDataFailed},
};

/// Each code a database failure carries (core/database/database_failure.h) and the catalog text it
/// shows, for doubles that throw the `AppException` a failed write throws.
struct DatabaseFailureText {
    const char* code;
    std::string_view (AppLocalizations::*text)() const;
};

inline constexpr std::array kDatabaseFailureTexts = {
    DatabaseFailureText{"database.disk_full", &AppLocalizations::errorStorageFull},
    DatabaseFailureText{"database.locked", &AppLocalizations::errorDataLocked},
    DatabaseFailureText{"database.damaged", &AppLocalizations::errorDataDamaged},
    DatabaseFailureText{"database.not_a_database", &AppLocalizations::errorDataDamaged},
    DatabaseFailureText{"database.read_only", &AppLocalizations::errorDataReadOnly},
    DatabaseFailureText{"database.cannot_open", &AppLocalizations::errorDataFailed},
    DatabaseFailureText{"database.failed", &AppLocalizations::errorDataFailed},
};

struct FailureAndText {
    std::exception_ptr error;
    std::string_view (AppLocalizations::*text)() const;
};

/// An `AppException` of each database failure code with SQLite's words as its message, then an
/// error without a code, which shows the generic text.
inline std::vector<FailureAndText> databaseFailuresAndTexts() {
    std::vector<FailureAndText> failures;
    for (const auto& known : kDatabaseFailureTexts) {
        failures.push_back({std::make_exception_ptr(AppException("SqliteException(13): raw", known.code)), known.text});
    }
    failures.push_back({std::make_exception_ptr(std::runtime_error("raw")), &AppLocalizations::errorActionFailed});
    return failures;
}

}  // namespace corvane::testing
