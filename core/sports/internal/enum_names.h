#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace corvane::sports::internal {

/// The stored name of an enumeration value, from the names listed in value order.
template <typename Enum, std::size_t N>
constexpr std::string_view enumName(const std::array<std::string_view, N>& names, Enum value) {
    return names[static_cast<std::size_t>(value)];
}

/// The value whose stored name is exactly `text`, or nothing.
template <typename Enum, std::size_t N>
constexpr std::optional<Enum> enumNamed(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

}  // namespace corvane::sports::internal
