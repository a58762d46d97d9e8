/*
 * Maps SQLite result codes to a small set of causes and finds such a cause again in a caught
 * exception. One table ties each cause to its stable code and fallback text. The lookups by cause
 * and the search through an exception chain both read that table, so a code changed there changes
 * in both directions.
 */
#include "core/database/database_failure.h"

#include <sqlite3.h>

#include <array>

#include "core/errors/app_exception.h"

namespace corvane::db {

namespace {

struct CauseText {
    DatabaseFailure failure;
    std::string_view code;
    std::string_view message;
};

// The entry for other must stay last, because causeOf falls back to the last element for a value
// it does not find.
constexpr std::array kCauses = std::to_array<CauseText>({
    {DatabaseFailure::diskFull, "database.disk_full", "Not saved: the device's storage is full."},
    {DatabaseFailure::locked, "database.locked", "Not saved: another app is using the data."},
    {DatabaseFailure::damaged, "database.damaged", "The data file on this device is damaged."},
    {DatabaseFailure::notADatabase, "database.not_a_database", "The data file on this device is not a database."},
    {DatabaseFailure::cannotOpen, "database.cannot_open", "The data file on this device cannot be opened."},
    {DatabaseFailure::readOnly, "database.read_only", "Not saved: the data file is read-only."},
    {DatabaseFailure::other, "database.failed", "Something went wrong with the data. Try again."},
});

const CauseText& causeOf(DatabaseFailure failure) {
    for (const auto& cause : kCauses) {
        if (cause.failure == failure) {
            return cause;
        }
    }
    return kCauses.back();
}

}  // namespace

DatabaseFailure classifySqliteResult(int resultCode) {
    // A damaged file system is reported as an I/O error; it is a damaged file to the coach.
    if (resultCode == SQLITE_IOERR_CORRUPTFS) {
        return DatabaseFailure::damaged;
    }
    // Extended codes keep the primary code in their low byte. SQLITE_BUSY_SNAPSHOT, for example,
    // is 517, and 517 & 0xff is 5, which is SQLITE_BUSY.
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
        return DatabaseFailure::diskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseFailure::locked;
    case SQLITE_CORRUPT:
        return DatabaseFailure::damaged;
    case SQLITE_NOTADB:
        return DatabaseFailure::notADatabase;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DatabaseFailure::cannotOpen;
    case SQLITE_READONLY:
        return DatabaseFailure::readOnly;
    default:
        return DatabaseFailure::other;
    }
}

std::string_view databaseFailureCode(DatabaseFailure failure) {
    return causeOf(failure).code;
}

std::string_view databaseFailureMessage(DatabaseFailure failure) {
    return causeOf(failure).message;
}

std::optional<DatabaseFailure> databaseFailureOf(const std::exception_ptr& error) {
    // Wrapping errors keep the original as their cause; a short bound guards against a cycle.
    std::exception_ptr current = error;
    for (int depth = 0; current && depth < 8; ++depth) {
        try {
            std::rethrow_exception(current);
        } catch (const AppException& appError) {
            // An exception with no code, or with one that is not in the table, does not end the
            // search; its cause is tried next. The outermost match wins.
            if (appError.code()) {
                for (const auto& cause : kCauses) {
                    if (*appError.code() == cause.code) {
                        return cause.failure;
                    }
                }
            }
            // A null cause ends the loop, and the result is then nullopt.
            current = appError.cause();
        } catch (...) {
            // Other exception types offer no cause to follow, so the search stops at the first of
            // them.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace corvane::db
