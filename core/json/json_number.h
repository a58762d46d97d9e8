#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/json/json_fwd.h"

namespace corvane::json {

/// A number as the aggregate formats write it: an integer, or a real with at most four decimals.
using RoundedNumber = std::variant<std::int64_t, double>;

/// Rounds a real to four decimals, ties away from zero on its exact binary value (1.03125 gives
/// 1.0313); a result that is then whole and below 1e15 in magnitude becomes an integer (2.00004 gives
/// 2, -0.00004 gives 0). Non-finite values are returned unchanged.
RoundedNumber roundFourPlaces(double value);

/// `roundFourPlaces` as a JSON value (integer or real).
OrderedJson roundedJson(double value);

/// The text of a real in fixed notation with `places` decimals, the tie going away from zero on the
/// exact binary value (printf rounds ties to even, which the stored formats do not).
std::string formatFixedHalfAwayFromZero(double value, int places);

/// Whether a real is whole and small enough to be written as a 64-bit integer without loss.
bool isWholeBelow1e15(double value);

}  // namespace corvane::json
