/*
 * Compares two JSON values by kind: numbers by value, lists element by element, objects by key,
 * everything else with the library's own equality. Objects and lists call back into `sameValue`
 * for what they hold, so the same rules reach every depth. Objects are first walked side by side,
 * and fall back to key lookups once their orders part.
 */
#include "core/json/json_equality.h"

#include <algorithm>

#include "core/json/json.h"

namespace corvane::json {
namespace {

bool skipped(const SameValueRules& rules, std::string_view key) {
    return std::find(rules.skippedKeys.begin(), rules.skippedKeys.end(), key) != rules.skippedKeys.end();
}

bool sameNumber(const OrderedJson& a, const OrderedJson& b) {
    // Mixed number kinds meet as doubles, so 1 equals 1.0, and -1 cannot wrap round to equal
    // 18446744073709551615. Integers of one kind are compared exactly below: 9007199254740992 and
    // 9007199254740993 differ, though they round to the same double.
    if (a.is_number_float() || b.is_number_float() || a.is_number_unsigned() != b.is_number_unsigned()) {
        return a.get<double>() == b.get<double>();
    }
    return a == b;
}

/// Members looked up by key: each counted member of `a` against `b`'s (or null where allowed), and
/// `b`'s members that `a` lacks.
bool sameMembersByKey(const OrderedJson& a, const OrderedJson& b, const SameValueRules& rules) {
    static const OrderedJson null;
    std::size_t counted = 0;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (skipped(rules, it.key())) {
            continue;
        }
        const auto other = b.find(it.key());
        if (other == b.end()) {
            if (!rules.absentIsNull || !it->is_null()) {
                return false;
            }
            continue;
        }
        ++counted;
        if (!sameValue(*it, *other, rules)) {
            return false;
        }
    }
    // The first pass never sees keys that only `b` has: {} against {"x":1} fails here, while {}
    // against {"x":null} passes under `absentIsNull`.
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (skipped(rules, it.key()) || a.contains(it.key())) {
            continue;
        }
        if (!rules.absentIsNull || !it->is_null()) {
            return false;
        }
    }
    return true;
}

bool sameObject(const OrderedJson& a, const OrderedJson& b, const SameValueRules& rules) {
    // Sizes settle it only when no rule can excuse a missing or extra member.
    if (a.size() != b.size() && !rules.absentIsNull && rules.skippedKeys.empty()) {
        return false;
    }
    // Rows of one encoder keep one key order: walk both together while the keys pair up, and look
    // keys up only where the orders part.
    if (a.size() == b.size()) {
        bool inStep = true;
        auto paired = b.begin();
        for (auto it = a.begin(); it != a.end(); ++it, ++paired) {
            // Skipped keys must pair up too; if they don't, the lookup starts again from the first
            // member.
            if (it.key() != paired.key()) {
                inStep = false;
                break;
            }
            if (!skipped(rules, it.key()) && !sameValue(*it, *paired, rules)) {
                return false;
            }
        }
        if (inStep) {
            return true;
        }
    }
    return sameMembersByKey(a, b, rules);
}

}  // namespace

bool sameValue(const OrderedJson& a, const OrderedJson& b, const SameValueRules& rules) {
    if (a.is_number() && b.is_number()) {
        return sameNumber(a, b);
    }
    if (a.is_object() && b.is_object()) {
        return sameObject(a, b, rules);
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameValue(a[i], b[i], rules)) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

}  // namespace corvane::json
