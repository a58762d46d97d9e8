/*
 * Reads kit colours from stored integers or typed text, writes them back, and picks a readable ink
 * for a colour. Typed text is first brought to 6 or 8 digits and only then decoded.
 */
#include "features/teams/domain/kit_palette.h"

#include <algorithm>

#include "core/text/utf16.h"

namespace corvane::teams::KitPalette {

namespace {

std::optional<std::uint32_t> hexDigitsValue(std::string_view digits) {
    // 32 bits hold at most 8 digits; `tryParseHex` checks the length before it calls.
    std::uint32_t value = 0;
    for (const char c : digits) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = (value << 4) | digit;
    }
    return value;
}

}  // namespace

KitArgb fromStored(std::int64_t stored) {
    // A negative value keeps its low bits: -1 becomes 0xFFFFFFFF.
    return static_cast<KitArgb>(static_cast<std::uint64_t>(stored) & 0xFFFFFFFFu);
}

std::int64_t toStored(KitArgb color) {
    return static_cast<std::int64_t>(color);
}

std::optional<KitArgb> tryParseHex(std::string_view text) {
    std::string digits = text::trim(text);
    if (!digits.empty() && digits.front() == '#') {
        digits.erase(0, 1);
    }
    if (digits.size() == 3) {
        // The doubled form goes on to the six-digit branch, which adds full alpha: "#1AF" becomes
        // "11AAFF", then 0xFF11AAFF.
        digits = std::string{digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    }
    if (digits.size() == 8) {
        return hexDigitsValue(digits);
    }
    if (digits.size() == 6) {
        const auto rgb = hexDigitsValue(digits);
        return rgb ? std::optional<KitArgb>(0xFF000000u | *rgb) : std::nullopt;
    }
    return std::nullopt;
}

std::string hexRgb(KitArgb color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(6, '0');
    for (int i = 0; i < 6; ++i) {
        // The lowest four bits land in the last position; six steps stop at bit 23, which leaves
        // alpha out.
        out[static_cast<std::size_t>(5 - i)] = kDigits[(color >> (4 * i)) & 0xFu];
    }
    return out;
}

bool contains(const std::vector<KitArgb>& colors, KitArgb color) {
    return std::find(colors.begin(), colors.end(), color) != colors.end();
}

KitArgb inkOn(KitArgb color) {
    return kitLuminance(color) > 0.55 ? 0xFF111111u : 0xFFFFFFFFu;
}

}  // namespace corvane::teams::KitPalette
