/*
 * Percent-encodes text for URL paths and queries and decodes it again. Query encoding reuses path
 * encoding for the runs between spaces, so both keep the same characters unescaped. The work is
 * done byte by byte, without checking that the text is UTF-8.
 */
#include "core/uri/percent_encoding.h"

#include <cctype>

namespace corvane {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string encodePathSegment(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // The unsigned value is needed for bytes above 0x7F: isalnum is undefined for negative
        // values, and the shift below must give an index from 0 to 15.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string encodeQueryComponent(const std::string& text) {
    std::string encoded;
    encoded.reserve(text.size());
    std::size_t start = 0;
    // Spaces become "+"; the runs between them are encoded as path segments, which keep the same
    // unreserved set.
    for (std::size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', start)) {
        // A literal "+" is escaped here, which keeps it apart from a space: "a b+c" becomes
        // "a+b%2Bc".
        encoded += encodePathSegment(text.substr(start, space - start));
        encoded.push_back('+');
        start = space + 1;
    }
    encoded += encodePathSegment(text.substr(start));
    return encoded;
}

std::string percentDecode(const std::string& text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both hex digits must lie inside the text; a cut-off "%4" at the end is copied as it
        // stands.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                // Skips the plus handling below, so an escaped "%2B" stays a plus even when
                // plusIsSpace is set. Decoded output is not read again: "%2541" gives "%41".
                continue;
            }
        }
        decoded.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return decoded;
}

}  // namespace corvane
