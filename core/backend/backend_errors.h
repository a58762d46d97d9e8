#pragma once

// The failures of the backend client, typed so that the sync engine can classify them. Messages come
// from the backend's reply or from the client itself and never carry a key or a token.
#include <memory>
#include <stdexcept>
#include <string>

#include "core/json/json_fwd.h"

namespace corvane {

/// A REST query or remote procedure refused: the body's code (or the HTTP status as text when the
/// body has none) and its message.
class PostgrestError : public std::runtime_error {
public:
    PostgrestError(std::string code, std::string message, int httpStatus = 0)
        : std::runtime_error(code.empty() ? message : code + ": " + message)
        , _code(std::move(code))
        , _message(std::move(message))
        , _httpStatus(httpStatus) {}
    const std::string& code() const { return _code; }
    const std::string& message() const { return _message; }
    int httpStatus() const { return _httpStatus; }

private:
    std::string _code;
    std::string _message;
    int _httpStatus;
};

/// An object-storage request refused; `status` is the HTTP status as text.
class StorageError : public std::runtime_error {
public:
    StorageError(std::string status, std::string message)
        : std::runtime_error(message), _status(std::move(status)), _message(std::move(message)) {}
    const std::string& status() const { return _status; }
    const std::string& message() const { return _message; }

private:
    std::string _status;
    std::string _message;
};

/// No session, a refused grant or a token that could not be refreshed.
class BackendAuthError : public std::runtime_error {
public:
    BackendAuthError(std::string message, int httpStatus = 0)
        : std::runtime_error(std::move(message)), _httpStatus(httpStatus) {}
    int httpStatus() const { return _httpStatus; }

private:
    int _httpStatus;
};

/// The request did not reach the backend or its answer did not come back: a refused or dropped
/// connection, a TLS or protocol failure, or a transfer time-out.
class BackendNetworkError : public std::runtime_error {
public:
    BackendNetworkError(std::string message, bool timedOut = false)
        : std::runtime_error(std::move(message)), _timedOut(timedOut) {}
    bool timedOut() const { return _timedOut; }

private:
    bool _timedOut;
};

/// A reply that arrived but cannot be read: not JSON, or JSON of the wrong shape.
class BackendFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An edge function that answered with a status of 400 or more: the status, the reply body as JSON
/// (its text when it is not JSON, null when empty) and a reason text naming the function.
class EdgeFunctionError : public std::runtime_error {
public:
    EdgeFunctionError(int status, OrderedJson details, std::string reason);
    int status() const { return _status; }
    const OrderedJson& details() const { return *_details; }
    const std::string& reason() const { return _reason; }

private:
    int _status;
    // Shared and immutable: the header needs only the JSON forward declarations.
    std::shared_ptr<const OrderedJson> _details;
    std::string _reason;
};

}  // namespace corvane
