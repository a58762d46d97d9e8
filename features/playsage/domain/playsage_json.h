#pragma once

// Strict readers of the coach's JSON: a member of the wrong type reads as missing, never as a
// conversion.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json.h"

namespace corvane::playsage::detail {

/// The member of an object; nothing when `value` is not an object or lacks it.
inline const OrderedJson* member(const OrderedJson& value, std::string_view key) {
    if (!value.is_object()) {
        return nullptr;
    }
    const auto found = value.find(key);
    return found == value.end() ? nullptr : &*found;
}

inline bool absentOrNull(const OrderedJson& object, std::string_view key) {
    const OrderedJson* found = member(object, key);
    return found == nullptr || found->is_null();
}

inline const std::string* text(const OrderedJson& object, std::string_view key) {
    const OrderedJson* found = member(object, key);
    return found != nullptr && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

/// The list member, or an empty list when it is missing or no list.
inline const OrderedJson& listOrEmpty(const OrderedJson& object, std::string_view key) {
    static const OrderedJson empty = OrderedJson::array();
    const OrderedJson* found = member(object, key);
    return found != nullptr && found->is_array() ? *found : empty;
}

/// A finite number; JSON integers and fractions alike, never a boolean.
inline std::optional<double> number(const OrderedJson& object, std::string_view key) {
    const OrderedJson* found = member(object, key);
    if (found == nullptr || !found->is_number()) {
        return std::nullopt;
    }
    const double value = found->get<double>();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

inline std::optional<double> numberWithin(const OrderedJson& object, std::string_view key, double low,
                                          double high) {
    const auto value = number(object, key);
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

/// A JSON integer (1.0 is a fraction, not an integer).
inline std::optional<long long> integer(const OrderedJson& object, std::string_view key) {
    const OrderedJson* found = member(object, key);
    if (found == nullptr || !found->is_number_integer()) {
        return std::nullopt;
    }
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(INT64_MAX) ? std::nullopt : std::optional<long long>(value);
    }
    return found->get<long long>();
}

}  // namespace corvane::playsage::detail
