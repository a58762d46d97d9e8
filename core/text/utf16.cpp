/*
 * Measures, cuts, cleans, trims, splits and orders UTF-8 text. Functions that need whole
 * characters step through it with one strict decoder, which reports a malformed position as length
 * 0 and leaves the caller to decide what that byte means. A loop must then stop or advance by one
 * byte itself, or it would not end. Comparison and ASCII case mapping work on the bytes directly.
 */
#include "core/text/utf16.h"

#include <cstdint>
#include <optional>

namespace corvane::text {

namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes consumed; 0 means invalid at this position
};

// `at` must lie inside the text. The lead byte gives the length and the first bits, and each
// following byte adds six more: E2 82 AC gives 0x2, then 0x82, then 0x20AC, the euro sign.
Decoded decodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return {0xFFFD, 0};
    }
    if (at + length > text.size()) {
        return {0xFFFD, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            return {0xFFFD, 0};
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past the Unicode
    // range, and surrogates, which UTF-8 may not encode.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {0xFFFD, 0};
    }
    return {codePoint, length};
}

bool isSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

bool isLineBreak(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

/// Controls and bidi formatting characters, line breaks and tabs aside.
bool isDropped(char32_t c) {
    // True for tab, LF, CR and U+0085 as well, so a caller deals with these first, as typedText
    // does.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::string typedText(std::string_view typed, bool keepLines) {
    // Sanitizing first makes every decoded length nonzero, which the loop below relies on to
    // advance.
    const std::string text = sanitizeUtf8(typed);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        const char32_t c = decoded.codePoint;
        if (isLineBreak(c)) {
            out += keepLines ? '\n' : ' ';
            // CR LF is one break.
            at += c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : decoded.length;
            continue;
        }
        if (c == '\t') {
            out += ' ';
        } else if (!isDropped(c)) {
            out.append(text, at, decoded.length);
        }
        at += decoded.length;
    }
    return out;
}

}  // namespace

std::string oneLineText(std::string_view text) {
    return typedText(text, false);
}

std::string multiLineText(std::string_view text) {
    return typedText(text, true);
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        if (decoded.length == 0) {
            return false;
        }
        at += decoded.length;
    }
    return true;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        // An invalid byte counts as one unit, just as the U+FFFD that sanitizeUtf8 puts in its
        // place; U+1F600 counts as two.
        units += decoded.codePoint >= 0x10000 ? 2 : 1;
        at += decoded.length == 0 ? 1 : decoded.length;
    }
    return units;
}

std::string truncateUtf16(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const Decoded decoded = decodeAt(text, at);
        const std::size_t need = decoded.codePoint >= 0x10000 ? 2 : 1;
        // A character that would only half fit is left out whole: with `maxUnits` 2, "a" followed
        // by U+1F600 keeps just "a", since 1 + 2 exceeds 2.
        if (units + need > maxUnits) {
            break;
        }
        units += need;
        at += decoded.length == 0 ? 1 : decoded.length;
    }
    return std::string(text.substr(0, at));
}

std::string sanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        // Each invalid byte gets its own three-byte U+FFFD, so the result can outgrow the input: a
        // cut-off E2 82 becomes two of them.
        if (decoded.length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(text.substr(at, decoded.length));
            at += decoded.length;
        }
    }
    return out;
}

std::string trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const Decoded decoded = decodeAt(text, begin);
        if (decoded.length == 0 || !isSpace(decoded.codePoint)) {
            break;
        }
        begin += decoded.length;
    }
    // `end` moves only past content, so inner spaces stay and trailing ones fall off. Text of
    // spaces alone leaves `end` at `begin` and gives an empty result; an invalid byte counts as
    // content.
    std::size_t end = begin;
    for (std::size_t at = begin; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
        if (decoded.length == 0 || !isSpace(decoded.codePoint)) {
            end = at + length;
        }
        at += length;
    }
    return std::string(text.substr(begin, end - begin));
}

bool lessByUtf16(std::string_view a, std::string_view b) {
    const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    // Tested before the end of `a`, because equal texts reach both ends and neither may be less
    // than the other.
    if (mismatch.second == b.end()) {
        return false;
    }
    if (mismatch.first == a.end()) {
        return true;
    }
    // UTF-8 bytes sort by code point, which agrees with UTF-16 except between U+E000..U+FFFF (lead
    // byte 0xEE or 0xEF) and the supplementary planes (lead byte 0xF0 and above, surrogates in UTF-16).
    std::size_t start = static_cast<std::size_t>(mismatch.first - a.begin());
    // The first difference can fall inside a character, so step back to its lead byte. All bytes
    // before the mismatch are equal, so `start` fits both texts.
    while (start > 0 && (static_cast<unsigned char>(a[start]) & 0xC0U) == 0x80U) {
        --start;
    }
    const auto leadA = static_cast<unsigned char>(a[start]);
    const auto leadB = static_cast<unsigned char>(b[start]);
    const bool highBmpA = leadA == 0xEE || leadA == 0xEF;
    const bool highBmpB = leadB == 0xEE || leadB == 0xEF;
    // U+FF21 (EF BC A1) sorts after U+1F600 (F0 9F 98 80), because in UTF-16 0xFF21 exceeds the
    // lead surrogate 0xD83D.
    if (highBmpA && leadB >= 0xF0) {
        return false;
    }
    if (highBmpB && leadA >= 0xF0) {
        return true;
    }
    return static_cast<unsigned char>(*mismatch.first) < static_cast<unsigned char>(*mismatch.second);
}

namespace {

// Moves the ASCII letters from `first` to `last` by `shift`; every other byte stays.
std::string shiftedAscii(std::string_view text, char first, char last, int shift) {
    std::string result(text);
    for (char& c : result) {
        // Bytes of multi-byte characters are 0x80 and above, or negative where char is signed, so
        // they never fall within a letter range.
        if (c >= first && c <= last) {
            c = static_cast<char>(c + shift);
        }
    }
    return result;
}

}  // namespace

std::string upperAscii(std::string_view text) {
    return shiftedAscii(text, 'a', 'z', 'A' - 'a');
}

std::string lowerAscii(std::string_view text) {
    return shiftedAscii(text, 'A', 'Z', 'a' - 'A');
}

std::optional<std::string> trimmedOrNone(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string trimmed = trim(*text);
    return trimmed.empty() ? std::nullopt : std::optional<std::string>(std::move(trimmed));
}

}  // namespace corvane::text

namespace corvane::text {

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string current;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
        // Runs of spaces give no empty words, since a word is stored only once it has bytes; an
        // invalid byte stays in its word.
        if (decoded.length != 0 && isSpace(decoded.codePoint)) {
            if (!current.empty()) {
                words.push_back(std::move(current));
                // A moved-from string holds an unspecified value, so it is cleared before the next
                // word is gathered.
                current.clear();
            }
        } else {
            current.append(text.substr(at, length));
        }
        at += length;
    }
    if (!current.empty()) {
        words.push_back(std::move(current));
    }
    return words;
}

}  // namespace corvane::text
