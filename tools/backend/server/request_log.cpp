/*
 * Keeps the newest requests of each caller in memory under one mutex and gives them back as JSON
 * with secrets masked. Recording stores the raw request; parsing and masking run in describe, when
 * entries reads the log. A separate count per caller tells how much begun work has not ended, so
 * beginWork and endWork must come in pairs.
 */
#include "tools/backend/server/request_log.h"

#include <set>

#include "tools/backend/server/outside_json.h"

namespace corvane::standin {

namespace {

// Each caller keeps its newest entries only, so a long run cannot grow without bound.
constexpr std::size_t kEntriesPerCaller = 1000;
constexpr const char* kMasked = "***";

// Walks objects and arrays to any depth. A key matches by its exact, case-sensitive name, and its
// whole value is replaced, even an object or array.
void maskSecrets(nlohmann::json& value) {
    static const std::set<std::string> secretKeys{
        "password", "refresh_token", "code_verifier", "auth_code", "access_token", "api_key", "key"};
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (secretKeys.count(key)) {
                member = kMasked;
            } else {
                maskSecrets(member);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) {
            maskSecrets(element);
        }
    }
}

}  // namespace

nlohmann::json RequestLog::describe(const HttpRequest& request) {
    static const std::set<std::string> secretHeaders{"authorization", "apikey", "cookie", "x-admin-token",
                                                     "x-sports-api-key"};
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : request.headers) {
        headers[name] = secretHeaders.count(name) ? kMasked : value;
    }
    nlohmann::json query = nlohmann::json::array();
    for (const auto& [key, value] : request.query) {
        query.push_back({key, key == "apikey" ? kMasked : value});
    }
    nlohmann::json body = parseOutsideJson(request.body);
    // A body that is not JSON is shown as text up to 4096 bytes; a longer one is replaced by its
    // size, such as "5000 bytes".
    if (body.is_discarded()) {
        body = request.body.size() > 4096 ? nlohmann::json(std::to_string(request.body.size()) + " bytes")
                                          : nlohmann::json(request.body);
    } else {
        maskSecrets(body);
    }
    return {{"method", request.method},
            {"path", request.path},
            {"query", query},
            {"headers", headers},
            {"body", body}};
}

void RequestLog::record(const std::string& user, const HttpRequest& request) {
    std::lock_guard lock(_mutex);
    auto& entries = _entries[user];
    entries.push_back(request);
    // A call adds one entry, so removing the oldest one is enough to hold the limit.
    if (entries.size() > kEntriesPerCaller) {
        entries.erase(entries.begin());
    }
}

nlohmann::json RequestLog::entries(const std::string& user, const std::string& pathPrefix) const {
    std::lock_guard lock(_mutex);
    nlohmann::json out = nlohmann::json::array();
    auto found = _entries.find(user);
    if (found == _entries.end()) {
        return out;
    }
    for (const HttpRequest& entry : found->second) {
        // True when the path starts with the prefix; an empty prefix matches every entry.
        if (entry.path.rfind(pathPrefix, 0) == 0) {
            out.push_back(describe(entry));
        }
    }
    return out;
}

void RequestLog::clear(const std::string& user) {
    std::lock_guard lock(_mutex);
    _entries.erase(user);
}

void RequestLog::beginWork(const std::string& user) {
    std::lock_guard lock(_mutex);
    ++_working[user];
}

void RequestLog::endWork(const std::string& user) {
    std::lock_guard lock(_mutex);
    auto found = _working.find(user);
    // The count is dropped at zero, so the map keeps only callers with running work. An end
    // without a begin changes nothing.
    if (found != _working.end() && --found->second <= 0) {
        _working.erase(found);
    }
}

int RequestLog::working(const std::string& user) const {
    std::lock_guard lock(_mutex);
    auto found = _working.find(user);
    return found == _working.end() ? 0 : found->second;
}

}  // namespace corvane::standin
