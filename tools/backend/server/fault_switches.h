#pragma once

// Faults the tests switch on through the admin API: for the next N requests whose path starts with
// a prefix, answer with a status, hold the request, drop the connection before or after the work,
// garble the reply or slow it down. A fault may be kept to one user's requests, so that tests
// running side by side do not meet each other's faults, and to the requests that name one seeded
// share (its id or the id of what it shares, in the query or the body).
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace corvane::standin {

enum class FaultKind { status, hold, dropBefore, dropAfter, malformed, slow };

struct Fault {
    FaultKind kind = FaultKind::status;
    std::string pathPrefix;
    std::string method;  // empty for every method
    std::string user;    // the caller's user id; empty for every caller (tests run in parallel)
    int remaining = 1;   // requests still to hit; -1 for every request until cleared
    int status = 500;    // for status and malformed
    std::string body;    // the reply body of status and malformed
    int delayMs = 0;     // slow: added handling time; hold: when the connection is closed
    std::string share;   // the seeded share's id; empty for requests about anything
    std::vector<std::string> shareNames;  // the share's id and its entity's id, filled in by the admin API
};

class FaultSwitches {
public:
    /// Reads a fault from its admin form: {"kind","path","method","user","count","status","body",
    /// "delay_ms","share"}.
    static std::optional<Fault> fromJson(const nlohmann::json& value, std::string& error);

    void add(Fault fault);
    void clear();
    /// Only the faults kept to one user's requests, so that a test can end its own while others run.
    void clearFor(const std::string& user);
    /// The fault the request meets, counting it against the fault's remaining requests. `subject`
    /// is the request's query values and body, where a share-scoped fault looks for its share.
    std::optional<Fault> take(const std::string& method, const std::string& path, const std::string& user,
                              const std::string& subject = {});

private:
    std::mutex _mutex;
    std::vector<Fault> _faults;
};

}  // namespace corvane::standin
