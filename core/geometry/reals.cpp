#include "core/geometry/reals.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace corvane::geometry {

std::string realText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Plain digits between 1e-7 and 1e21, exponent form outside, as the stored texts read elsewhere.
    if (magnitude == 0.0 || (magnitude >= 1e-7 && magnitude < 1e21)) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
        std::string text(buffer, end);
        if (text.find('.') == std::string::npos) {
            text += ".0";
        }
        return text;
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string text(buffer, end);
    // "1e-08" becomes "1e-8": the exponent without padding zeros.
    const std::size_t e = text.find('e');
    std::size_t digits = e + 2;
    while (digits + 1 < text.size() && text[digits] == '0') {
        text.erase(digits, 1);
    }
    return text;
}

}  // namespace corvane::geometry
