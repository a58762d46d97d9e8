#pragma once

#include <cstdint>

namespace corvane::tactics {

/// The part of a team's kit look that the board's arrows use: the primary colour, 32-bit ARGB.
struct KitLook {
    std::uint32_t primaryColor = 0xFFFFFFFF;

    friend constexpr bool operator==(const KitLook&, const KitLook&) = default;
};

}  // namespace corvane::tactics
