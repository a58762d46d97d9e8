#pragma once

// Failures of the table layer. None of them is meant for the user; repositories turn what a user
// should read into `AppException`s.
#include <stdexcept>
#include <string>

namespace corvane::db {

/// A write refused before any statement ran: a missing required value, a real that is not finite,
/// or a value the storage rules cannot hold. Nothing was written.
class InvalidDataException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A stored row or a JSON object that does not make a row: a NULL or missing value for a
/// non-nullable column, or a value of the wrong type.
class RowReadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A text that is not in the expected form (a calendar date); carries the text it was given.
class FormatException : public std::runtime_error {
public:
    FormatException(const std::string& message, std::string source)
        : std::runtime_error(message + ": " + source), _message(message), _source(std::move(source)) {}

    const std::string& message() const { return _message; }
    const std::string& source() const { return _source; }

private:
    std::string _message;
    std::string _source;
};

/// A single-row read that found no row, or more than one.
class RowCountException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace corvane::db
