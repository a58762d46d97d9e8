#pragma once

// A refusal of the REST interface in PostgREST's shape: an HTTP status and the body
// {"code","message","details","hint"}.
#include <stdexcept>
#include <string>

namespace corvane::standin {

struct RestError : std::runtime_error {
    RestError(int httpStatus, std::string errorCode, const std::string& message, std::string detailText = {},
              std::string hintText = {})
        : std::runtime_error(message)
        , status(httpStatus)
        , code(std::move(errorCode))
        , details(std::move(detailText))
        , hint(std::move(hintText)) {}
    int status;
    std::string code;
    std::string details;
    std::string hint;
};

/// The HTTP status PostgREST gives a database error of this SQLSTATE; `anonymous` turns a refused
/// privilege into 401 instead of 403.
int statusForSqlState(const std::string& sqlState, bool anonymous);

}  // namespace corvane::standin
