/*
 * Parses faults from JSON and keeps them in a list from which each request takes at most one.
 * Parsing touches no shared state; adding, clearing and taking all lock the same mutex. Faults are
 * tried in the order they were added, so the older of two matching ones is hit first.
 */
#include "tools/backend/server/fault_switches.h"

#include <algorithm>
#include <map>

namespace corvane::standin {

// On failure the result is empty and `error` says why; on success `error` is left untouched.
std::optional<Fault> FaultSwitches::fromJson(const nlohmann::json& value, std::string& error) {
    static const std::map<std::string, FaultKind> kinds{
        {"status", FaultKind::status},          {"hold", FaultKind::hold},
        {"drop_before", FaultKind::dropBefore}, {"drop_after", FaultKind::dropAfter},
        {"malformed", FaultKind::malformed},    {"slow", FaultKind::slow}};
    // The order matters: contains() must confirm a member before operator[] reads it from a const
    // object.
    if (!value.is_object() || !value.contains("kind") || !value["kind"].is_string() ||
        !value.contains("path") || !value["path"].is_string()) {
        error = "a fault needs a kind and a path";
        return std::nullopt;
    }
    auto kind = kinds.find(value["kind"].get<std::string>());
    if (kind == kinds.end()) {
        error = "unknown fault kind";
        return std::nullopt;
    }
    Fault fault;
    fault.kind = kind->second;
    fault.pathPrefix = value["path"].get<std::string>();
    try {
        fault.method = value.value("method", std::string());
        fault.user = value.value("user", std::string());
        fault.remaining = value.value("count", 1);
        // value() throws when a member has another type, which the catch below turns into an
        // error.
        fault.status = value.value("status", fault.kind == FaultKind::malformed ? 200 : 500);
        fault.body = value.value("body", std::string());
        fault.delayMs = value.value("delay_ms", fault.kind == FaultKind::hold ? 60000 : 0);
        fault.share = value.value("share", std::string());
    } catch (const nlohmann::json::exception&) {
        error = "a fault's fields have the wrong types";
        return std::nullopt;
    }
    // A count of 0 is refused because take() counts down only positive values and would let it hit
    // without end, as -1 does.
    if (fault.status < 100 || fault.status > 999 || fault.delayMs < 0 || fault.remaining == 0) {
        error = "a fault's status, count or delay is out of range";
        return std::nullopt;
    }
    return fault;
}

void FaultSwitches::add(Fault fault) {
    std::lock_guard lock(_mutex);
    _faults.push_back(std::move(fault));
}

void FaultSwitches::clear() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

void FaultSwitches::clearFor(const std::string& user) {
    std::lock_guard lock(_mutex);
    std::erase_if(_faults, [&user](const Fault& fault) { return fault.user == user; });
}

namespace {

// Empty names are skipped, since find() would report them in any subject. A fault with a share but
// no names matches nothing.
bool faultNamesShareIn(const Fault& fault, const std::string& subject) {
    return fault.share.empty() ||
           std::any_of(fault.shareNames.begin(), fault.shareNames.end(), [&subject](const std::string& name) {
               return !name.empty() && subject.find(name) != std::string::npos;
           });
}

}  // namespace

std::optional<Fault> FaultSwitches::take(const std::string& method, const std::string& path,
                                         const std::string& user, const std::string& subject) {
    std::lock_guard lock(_mutex);
    for (auto it = _faults.begin(); it != _faults.end(); ++it) {
        // rfind() with position 0 tests only the start of the path.
        if (path.rfind(it->pathPrefix, 0) != 0 || (!it->method.empty() && it->method != method) ||
            (!it->user.empty() && it->user != user) || !faultNamesShareIn(*it, subject)) {
            continue;
        }
        // Copied before the erase, which destroys the element. A count of 2 drops to 1 on the
        // first hit and is erased on the second.
        Fault hit = *it;
        if (it->remaining > 0 && --it->remaining == 0) {
            _faults.erase(it);
        }
        return hit;
    }
    return std::nullopt;
}

}  // namespace corvane::standin
