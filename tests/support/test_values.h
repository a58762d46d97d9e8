#pragma once

// Small values that many suites build their fixtures from.
#include <chrono>
#include <cstdint>
#include <limits>

#include "core/json/json.h"
#include "core/time/timestamp.h"

namespace corvane::testing {

/// The instant `milliseconds` after the Unix epoch.
inline Timestamp at(std::int64_t milliseconds) {
    return Timestamp{std::chrono::milliseconds{milliseconds}};
}

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// JSON written inline in a test; a typo fails the test with the parser's message.
inline OrderedJson j(const char* text) {
    return OrderedJson::parse(text);
}

}  // namespace corvane::testing
