#pragma once

// A request as the gateway sees it, copied out of the HTTP server so that a worker thread can
// serve it, and the reply it gives back.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/backend/server/rest_query.h"

namespace corvane::standin {

struct HttpRequest {
    std::string method;                          // upper case
    std::string path;                            // decoded, without the query
    QueryItems query;                            // decoded, in request order
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool loopback = false;

    std::string header(const std::string& name) const {
        auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
    std::string queryValue(const std::string& key) const {
        for (const auto& [k, v] : query) {
            if (k == key) {
                return v;
            }
        }
        return {};
    }
};

struct HttpReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    static HttpReply json(int status, std::string body) {
        return HttpReply{status, {{"Content-Type", "application/json; charset=utf-8"}}, std::move(body)};
    }
    static HttpReply empty(int status) { return HttpReply{status, {}, {}}; }
};

}  // namespace corvane::standin
