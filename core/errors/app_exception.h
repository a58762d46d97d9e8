#pragma once

// Failures a user is meant to read. Screens never show `message` directly: they pass the error to
// the catalog labels, which turn a known `code` into the current language's text and fall back to the
// English message otherwise.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace corvane {

class AppException : public std::runtime_error {
public:
    explicit AppException(std::string message, std::optional<std::string> code = std::nullopt,
                          std::exception_ptr cause = nullptr)
        : std::runtime_error(message)
        , _message(std::move(message))
        , _code(std::move(code))
        , _cause(std::move(cause)) {}

    /// English text for codes without a localized text; may be empty when the code always has one.
    const std::string& message() const { return _message; }
    /// Stable snake_case failure code, some with a dotted family prefix ("nickname.", "share.").
    const std::optional<std::string>& code() const { return _code; }
    /// The underlying error, kept for diagnostics and never shown.
    const std::exception_ptr& cause() const { return _cause; }

    bool hasCode(const std::string& code) const { return _code && *_code == code; }

private:
    std::string _message;
    std::optional<std::string> _code;
    std::exception_ptr _cause;
};

/// The operation needs a signed-in account with cloud services, or an authentication step failed.
class AuthException : public AppException {
public:
    using AppException::AppException;
};

/// The input or the current state does not allow the operation.
class ValidationException : public AppException {
public:
    using AppException::AppException;
};

/// A failure of the program itself (a provider read before its override, a broken invariant); never
/// meant for the user, unlike `AppException`.
class UnimplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace corvane
