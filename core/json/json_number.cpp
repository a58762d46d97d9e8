#include "core/json/json_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/json/json.h"

namespace corvane::json {

std::string formatFixedHalfAwayFromZero(double value, int places) {
    // 40 printed decimals settle every tie question for the places used here: a double whose
    // rounding at the 4th to 6th decimal is in doubt lies at least ~1e-23 from the tie point unless it
    // sits exactly on it, so the digits beyond the 40th cannot change the outcome.
    constexpr int kDigits = 40;
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", kDigits, std::fabs(value));
    if (length <= 0 || length >= static_cast<int>(sizeof buffer)) {
        return std::to_string(value);
    }
    std::string digits(buffer, static_cast<std::size_t>(length));
    const std::size_t point = digits.find('.');
    const std::size_t keep = point + static_cast<std::size_t>(places) + (places > 0 ? 1 : 0);
    const bool roundUp = digits[point + static_cast<std::size_t>(places) + 1] >= '5';
    digits.resize(keep);
    if (places == 0) {
        digits.resize(point);
    }
    if (roundUp) {
        int index = static_cast<int>(digits.size()) - 1;
        for (; index >= 0; --index) {
            char& c = digits[static_cast<std::size_t>(index)];
            if (c == '.') {
                continue;
            }
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        if (index < 0) {
            digits.insert(digits.begin(), '1');
        }
    }
    const bool negative = std::signbit(value) && digits.find_first_not_of("0.") != std::string::npos;
    return negative ? "-" + digits : digits;
}

bool isWholeBelow1e15(double value) {
    return std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15;
}

RoundedNumber roundFourPlaces(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    double rounded = 0;
    const double scaled = std::fabs(value) * 1e4;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // The product carries at most half an ulp of error; unless that could move it across the tie,
    // rounding the product gives the same digits as rounding the exact value, and k / 1e4 is then the
    // double nearest the four-place decimal (division rounds correctly). Near a tie, or beyond 2^51,
    // go through the exact decimal text.
    if (scaled < 0x1p51 && std::fabs(fraction - 0.5) > scaled * 0x1p-50 + 0x1p-60) {
        rounded = std::copysign((whole + (fraction > 0.5 ? 1.0 : 0.0)) / 1e4, value);
    } else {
        rounded = std::strtod(formatFixedHalfAwayFromZero(value, 4).c_str(), nullptr);
    }
    if (isWholeBelow1e15(rounded)) {
        return static_cast<std::int64_t>(rounded);
    }
    return rounded;
}

OrderedJson roundedJson(double value) {
    const RoundedNumber number = roundFourPlaces(value);
    if (const auto* integer = std::get_if<std::int64_t>(&number)) {
        return *integer;
    }
    return std::get<double>(number);
}

}  // namespace corvane::json
