#pragma once

// Equality of JSON values as rows compare: object members in any order, numbers by value.
#include <span>
#include <string_view>

#include "core/json/json_fwd.h"

namespace corvane::json {

/// What a comparison leaves out, in objects at any depth.
struct SameValueRules {
    /// Members that do not count (bookkeeping such as times and versions).
    std::span<const std::string_view> skippedKeys{};
    /// Whether a missing member equals a null one.
    bool absentIsNull = false;
};

/// Whether two JSON values are equal regardless of the order of object members; an integer equals
/// the same real, NaN equals nothing, and values of different kinds (true and 1) differ.
bool sameValue(const OrderedJson& a, const OrderedJson& b, const SameValueRules& rules = {});

}  // namespace corvane::json
