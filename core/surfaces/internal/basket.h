#pragma once

// The basket's place at each end of the basketball court, metres.
namespace corvane::surfaces::internal {

inline constexpr double kBasketX = 7.5;
inline constexpr double kRingHeight = 3.05;
inline constexpr double kRingRadius = 0.225;

/// The basket centre's y: 1.575 for end 0, 26.425 for every other end.
constexpr double basketY(int end) {
    return end == 0 ? 1.575 : 26.425;
}

}  // namespace corvane::surfaces::internal
