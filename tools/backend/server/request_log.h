#pragma once

// What clients sent, per caller, so that tests can check a request after the fact. Secrets never
// enter it: keys and tokens in headers and credentials in auth bodies are masked.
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

    /// The request's loggable form, secrets masked.
    static nlohmann::json describe(const HttpRequest& request);

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::vector<nlohmann::json>> _entries;
};

}  // namespace corvane::standin
