#pragma once

// Shared pieces of the geometry value types: their diagnostic number text, their hashing and the
// clamp of their coordinates.
#include <cstddef>
#include <functional>
#include <string>

namespace corvane::geometry {

/// A real in its shortest decimal form that reads back to the same value, whole values with ".0"
/// (1 gives "1.0", 0.5 gives "0.5", 1e21 gives "1e+21"). For diagnostics only.
std::string realText(double value);

/// A hash of a real consistent with IEEE equality: 0.0 and -0.0 hash alike.
inline std::size_t hashReal(double value) {
    return std::hash<double>{}(value == 0.0 ? 0.0 : value);
}

/// The lower bound for a value below it, the upper for a value above it, else the value itself (so
/// NaN stays NaN, where std::clamp requires ordered input).
constexpr double clampReal(double value, double lower, double upper) {
    if (value < lower) {
        return lower;
    }
    if (value > upper) {
        return upper;
    }
    return value;
}

inline std::size_t combineHash(std::size_t seed, std::size_t hash) {
    return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace corvane::geometry
