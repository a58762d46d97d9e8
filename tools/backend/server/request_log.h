#pragma once

// What clients sent, per caller, so that tests can check a request after the fact. Secrets never
// leave it: keys and tokens in headers and credentials in bodies are masked in what it gives out.
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/backend/server/http_types.h"

namespace corvane::standin {

class RequestLog {
public:
    void record(const std::string& user, const HttpRequest& request);
    /// The entries of one caller ("anon" for requests without a user), oldest first.
    nlohmann::json entries(const std::string& user, const std::string& pathPrefix) const;
    void clear(const std::string& user);

    /// The caller's requests whose work has begun and not yet ended. A client that gave up on a
    /// request, or died, leaves that work running and changing data: tests wait until none is left.
    void beginWork(const std::string& user);
    void endWork(const std::string& user);
    int working(const std::string& user) const;

    /// The request's loggable form, secrets masked.
    static nlohmann::json describe(const HttpRequest& request);

private:
    mutable std::mutex _mutex;
    // Requests as they came: masking and parsing wait until a test reads them, so a large body
    // costs the request a copy only.
    std::map<std::string, std::vector<HttpRequest>> _entries;
    std::map<std::string, int> _working;
};

}  // namespace corvane::standin
